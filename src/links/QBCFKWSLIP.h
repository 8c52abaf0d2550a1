#pragma once
// TFMQBCFKWSLIP: "滞留仕訳データ一覧", the journal entries that journal making
// would produce from the pending slips up to a chosen date, and the number
// of slips per day and trade kind. A journal row opens the slips behind it;
// the tools make the journal data, choose the end date again, open the
// detail settings, export the grid and print the check lists. Menu I1_1
// shows it ("DP"); menu I1_2 ("PR") builds the list up to the last
// processing date and opens the print settings at once.
#include "shell/TFMWGPR_011.h"

#include <QList>
#include <QString>
#include <functional>

class TDMQBSTKWSLIP;
class TObj_List;
class TssPageControl;
class TssStringGrid;
class TssTabSheet;
class TPanel;

class TFMQBCFKWSLIP : public TFMWGPR_011 {
    Q_OBJECT

public:
    explicit TFMQBCFKWSLIP(TComponent* AOwner = nullptr);
    ~TFMQBCFKWSLIP() override;

    void Execute(const QString& pstKbn);
    Word Return() const { return wKey; }

    enum { colYmd, colWTax, colJigyo, colDcItem, colDcCode, colCcItem, colCcCode, colText, colGaku, colZei, colRate,
           colTekiyo, colToriNm, kSiwakCols };
    enum { kTradeCols = 8 };

    TDMQBSTKWSLIP* DMQBSTKWSLIP = nullptr;
    QString stKbn;
    Word wKey = 0;
    int iEndYMD = 0;
    bool bFirst = true;
    // The slip lines of the journal opened last, sorted.
    TObj_List* wkDenpyoList = nullptr;
    // Column 7 shows the partner name (else the ledger description).
    bool bToriNm = false;
    // The slip display is open (tool 1 waits).
    bool bSlipOpen = false;

    TPanel* pnlPeriod = nullptr;
    TPanel* pnlPeriodText = nullptr;
    TssPageControl* pageMain = nullptr;
    TssTabSheet* tbsSiwak = nullptr;
    TssTabSheet* tbsTrade = nullptr;
    TssStringGrid* grdSiwak = nullptr;
    TssStringGrid* grdTrade = nullptr;

    // ---- steps ----
    // Empties the grids, checks for pending slips, asks the end date the
    // first time, builds and shows the list. False when the screen closes.
    bool RunActivation();
    // Builds the list up to iEndYMD and fills both grids.
    void Rebuild();
    void FillGrids();
    void ClearGrids();
    void ConditionSearch();   // tool 2
    void MakeJournalData();   // tool 1
    void OpenDetailSettings(); // tool 3
    void ExportList();        // tool 5
    void PrintLists();        // tool 7
    void ToggleText();        // F7
    void OpenSlips();         // Enter / double-click on a journal row
    bool IsSiwakTab() const;
    TssStringGrid* ActiveGrid() const;
    // The slip ids of wkDenpyoList after (Dir 1) or before (-1) Id.
    bool NeighbourSlip(const QString& Id, int Dir, QString& Next, int& Kind) const;

    // ---- what the screen opens (the program sets OpenSlipForm; tests
    // replace the others) ----
    using TSlipStep = std::function<void(QString& ID, int& Kind, bool& IsEOF)>;
    // Shows the slip Id of Kind; Done(stored) when the display closes.
    std::function<void(const QString& Id, int Kind, TSlipStep Prev, TSlipStep Next, std::function<void(bool Stored)> Done)>
        OpenSlipForm;
    // The end-date dialog: 13 with End set, else 3.
    std::function<Word(int First, int Last, int& End)> CondAsk;
    std::function<Word()> MakeDialog;
    std::function<void()> SettingsDialog;
    std::function<void()> PrintDialog;

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void mnuitmRefreshClick(TObject* Sender) override;
    void FormResize(TObject* Sender) override;
    using TFMWGPR_011::FormResize;

private:
    TssStringGrid* MakeGrid(TssTabSheet* Page, const QString& Name, int Cols);
    void SetKeys();
    void SetTool(int No, const QString& Caption, bool Shown);
    bool MayMake() const;
    void SetTradeHeadings();
    void SetSiwakHeadings();
    bool FLayoutLoaded = false;

public:
    // SIWAK_NO of each journal row (from row 1).
    QList<int> RowSiwakNo;
};
