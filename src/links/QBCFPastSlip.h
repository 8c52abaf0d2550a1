#pragma once
// TFMQBCFPastSlip: "ＫＷ計上済み仕訳の問合せ", the journals already passed to
// the accounting product, rebuilt from the slips for a trade-date and
// number range (menu I1_4), or exactly the journals of one journal file of
// the history ("仕訳データ作成履歴の確認", opened from the history screen
// with its record number). A title click sorts; a journal opens its slips;
// the tools search again, re-make a journal file of the history, export
// the grid, preview and print the list. Modeless; it frees itself on close.
#include "links/QBDMPastSlip.h"
#include "shell/TFMWGPR_011.h"

#include <QList>
#include <functional>

class TPanel;
class TssStringGrid;

class TFMQBCFPastSlip : public TFMWGPR_011 {
    Q_OBJECT

public:
    explicit TFMQBCFPastSlip(TComponent* AOwner = nullptr);
    ~TFMQBCFPastSlip() override;

    // 0 from the menu (the condition dialog opens first), a QB_SLIPFILE
    // REC_NO from the history.
    void Execute(int LK_RecNo);

    enum { colYmd, colWTax, colKind, colDcItem, colDcCode, colCcItem, colCcCode, colNo, colGak, colZei, colRate, kCols };

    TAPPastMeisaiRec APRec;
    TDMPastSlip* DMPastSlip = nullptr;
    QList<TPastSiwakeRec> wkSiwakeList;
    int SortCol = colNo;
    bool SortAsc = true;
    bool PreFlg = true;
    int SelNo = 0;
    int StIdx = -1;
    int EdIdx = -1;
    // grid column of each logical column
    QList<int> Cols;

    TPanel* pnlPeriod = nullptr;
    TPanel* pnlPeriodText = nullptr;
    TssStringGrid* sgrMain = nullptr;

    // ---- steps ----
    // Runs the first condition dialog when due, then builds and shows the
    // journals. False when the screen closes.
    bool RunActivation();
    void Rebuild();
    void WriteRows();
    // A title click on logical column Col.
    void SortBy(int Col);
    void OpenSlips();
    void ConditionSearch(); // tool 2
    void ExportList();      // tool 5
    void PrintList(bool Preview); // tools 6 and 7
    void ReMake();          // tool 1
    // The journal number of grid row Row (from 1); 0 for none.
    int RowNo(int Row) const;
    // Row texts of a journal, by logical column.
    static QStringList RowTexts(const TPastSiwakeRec& S);
    // Three-way order of two journals on logical column Col, ascending.
    static int Compare(const TPastSiwakeRec& A, const TPastSiwakeRec& B, int Col);

    // ---- what the screen opens (the program wires OpenSlipForm through
    // SlipFormWiring; tests replace the others) ----
    using TSlipStep = std::function<void(QString& ID, int& Kind, bool& IsEOF)>;
    std::function<void(const QString& Id, int Kind, TSlipStep Prev, TSlipStep Next)> OpenSlipForm;
    std::function<Word(TAPPastMeisaiRec& Rec)> CondAsk;
    std::function<Word(bool Preview)> PrintDialog;
    std::function<void()> ReMakeDialog;
    // Called for every new screen; the program sets it to wire the slip
    // display (which lives in another library).
    static std::function<void(TFMQBCFPastSlip*)>& SlipFormWiring();

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void FormResize(TObject* Sender) override;
    using TFMWGPR_011::FormResize;
    void mnuitmRefreshClick(TObject* Sender) override;

private:
    void SetKeys();
    bool FShown = false;
    bool FBuildDue = true;
    bool FColumnMoved = false;
    // the journal of the slips being browsed
    bool NeighbourSlip(const QString& Id, int Dir, QString& Next, int& Kind) const;
};
