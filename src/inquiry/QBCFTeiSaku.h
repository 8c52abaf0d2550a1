#pragma once
// TFMQBCFTEISAKU: "訂正削除履歴", the correction chains and the deleted
// slips of one side in two tabs. The period is chosen from a list of
// months and fiscal years or narrowed by the condition dialog; a row opens
// its slip for display only, and the list of the active tab is exported,
// previewed or printed.
#include "core/QBMasterRecords.h"
#include "shell/TFMWGPR_011.h"

#include <QList>
#include <functional>

class TDMQBSTTeiSaku;
class TFMQBMCSLIPDISP;
class TssStringGrid;
class TssComboBox;
class TssPageControl;
class TssTabSheet;
class TPanel;
struct TTeiSaku_Rec;

// One entry of the period list: a month, or a fiscal year (ProcYM -1).
struct TPROCYMREC {
    int ProcYM = 0;
    int StartYMD = 0;
    int EndYMD = 0;
};

class TFMQBCFTEISAKU : public TFMWGPR_011 {
    Q_OBJECT

public:
    explicit TFMQBCFTEISAKU(TComponent* AOwner = nullptr);
    ~TFMQBCFTEISAKU() override;

    // Copies both conditions and the bounds, keeps the data module and
    // shows the screen modeless.
    void Execute(int Lk_Min_Trd_Ymd, int Lk_Max_Trd_Ymd, const TLK_APIPDT& pLK_APIPDT, const TLK_APIPDT& pIN_APIPDT,
                 TDMQBSTTeiSaku* LK_FMQBSTTEISAKU);
    // After the close: 121 after F10, else 0.
    Word Return() const { return wKey; }

    // The grid columns: 8 shown, 4 hidden.
    enum { colMark, colYmd, colUpdDel, colSlipNo, colKind, colName, colGak, colRno, colOtln, colCstm, colId, colKnd,
           kColCount };

    // ---- state ----
    TLK_APIPDT LK_APIPDT;
    TLK_APIPDT IN_APIPDT;
    int iMin_Trd_Ymd = 0;
    int iMax_Trd_Ymd = 0;
    int iStYMD = -1;
    int iEdYMD = -1;
    int iProcYM = 0;
    QList<TPROCYMREC> ListProcYM;
    TDMQBSTTeiSaku* DMQBSTTeiSaku = nullptr;
    TFMQBMCSLIPDISP* FMQBMCSLIPDISP = nullptr;
    Word wKey = 0;
    // Per grid row (from row 1): 1 when its chain holds a reversing minus
    // slip (drawn blue).
    QList<int> TeiPast;
    QList<int> SakuPast;
    // Column 5 shows the outline ("摘要") instead of the partner.
    bool bOutline = false;

    // ---- controls ----
    TPanel* pnlTerm = nullptr;
    TssComboBox* cmbProcYM = nullptr;
    TssPageControl* pageTeiSaku = nullptr;
    TssTabSheet* tbsTei = nullptr;
    TssTabSheet* tbsSaku = nullptr;
    TssStringGrid* grdTei = nullptr;
    TssStringGrid* grdSaku = nullptr;

    // ---- operations ----
    // Empties both grids, runs the history for LK_APIPDT, fills them and
    // writes the guide line of the active tab.
    void ReadHistory();
    // The period list for iMin_Trd_Ymd .. iMax_Trd_Ymd.
    void BuildPeriods();
    // The entry Index of the period list was chosen: its period is read.
    void ChoosePeriod(int Index);
    // F11 / F12: the nearest earlier (-1) or later (1) entry of the same
    // kind; nothing at either end.
    void StepPeriod(int Dir);
    // Tool 2.
    void ConditionSearch();
    // F6.
    void NextTab();
    // F7: column 5 between the partner and the outline.
    void ToggleOutline();
    // Enter or double-click on a row of the active tab.
    void OpenSlip();
    // Tool 5.
    void ExportList();
    // Tools 6 and 7: the list of the active tab.
    void PrintList(bool Preview);
    // The slip form's previous (-1) and next (1) keys: moves the cursor of
    // Grid one row, over one separator on the correction tab, and gives the
    // row's slip; false at either end.
    bool StepRow(TssStringGrid* Grid, int Dir, QString& Id, int& Kind);
    // The grid of the active tab, and whether it is the correction tab.
    TssStringGrid* ActiveGrid() const;
    bool IsTeiTab() const;
    // The period label's text.
    QString TermText() const;

    // The windows it opens (tests replace them).
    // The condition dialog: 13 with Cond edited, else 3.
    std::function<Word(int Min, int Max, TLK_APIPDT& Cond, TLK_APIPDT& Initial)> CondAsk;
    // The list report of kind "TEI" or "SAKU"; answers its word.
    std::function<Word(bool Preview, const QString& Kbn)> PrintOut;
    // Opens the slip of Id (kind Kind) for display only.
    std::function<void(const QString& Id, int Kind, int Print)> OpenSlipForm;

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void mnuitmRefreshClick(TObject* Sender) override;
    void FormResize(TObject* Sender) override;
    using TFMWGPR_011::FormResize;

private:
    TssStringGrid* MakeGrid(TssTabSheet* Page, const QString& Name);
    void FillGrid(TssStringGrid* Grid, const QList<TTeiSaku_Rec>& List, bool Tei);
    void SetHeadings();
    void SetKeys(bool InPeriodList);
    void WriteGuide();
    void SelectPeriodFor(int St, int Ed);
    void SelectQuietly(int Index);
    bool IsEBook() const;
    bool FLayoutLoaded = false;
    bool FQuiet = false;
};
