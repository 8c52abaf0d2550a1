#pragma once
// TFMQBSLSeikyu "請求一覧表": the invoices of the engine's current run, one
// row per invoice, for the issuing flow ("JIZEN", "KOUSIN") and the
// issued-invoice inquiry ("KAKUNIN", "RIREKI"). From it the user opens one
// invoice, prints the invoices or the list, and in the inquiry cancels the
// listed invoices in one go. The screen keeps no data of its own: it reads
// the engine's list and writes the engine's display and range fields.
#include "shell/TFMWGPR_011.h"

#include <functional>

class TaaInputDate;
class TDMQBDMSEIKYU;
class TPanel;
class TssButton;
class TssStringGrid;

class TFMQBSLSeikyu : public TFMWGPR_011 {
    Q_OBJECT

public:
    explicit TFMQBSLSeikyu(TComponent* AOwner = nullptr);
    ~TFMQBSLSeikyu() override;

    void Execute(TDMQBDMSEIKYU* LK_DMSEIKYU);
    // 13 an invoice chosen (iBilIndex), 115 "確認終了", 3 "ﾌﾙﾒﾆｭｰ", 121 other.
    Word Return() const { return Retkey; }

    TPanel* pnlHeader = nullptr;
    TPanel* pnlRangeBilYMD = nullptr;
    TaaInputDate* ipdMinBilYMD = nullptr;
    TaaInputDate* ipdMaxBilYMD = nullptr;
    TssStringGrid* sgrBody = nullptr;
    TPanel* pnlFooter = nullptr;
    TPanel* msgColumn = nullptr;
    TssButton* btnAllCancel = nullptr;
    TssButton* btnIchiranAll = nullptr;

    TDMQBDMSEIKYU* LK_DMSEIKYU = nullptr;
    QString sMenu;
    Word Retkey = 121;
    bool bNeedRePrt = false;
    bool bExecuteJoken = false;
    int vOldValue = 0;

    void Refresh();
    void FillGrid();
    void DrillDown(int Row);
    void btnIchiranAllClick();
    void btnAllCancelClick();
    void ToggleUtiwake();
    // Leaving the range panel: the new range rebuilds the list.
    void RangeExit();
    // Whether row Row (1..) may be opened.
    bool CanOpen(int Row) const;

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void mnuitmRefreshClick(TObject* Sender) override;

    // The history conditions dialog (tests replace it); empty: the dialog
    // of this folder. Answers 13 accepted, 3 cancelled.
    using TJokenFunc = std::function<int(TComponent* Owner, TDMQBDMSEIKYU* Engine)>;
    static void SetJokenFunc(TJokenFunc Func);
    // The customer information window (tests replace it).
    using TTokuInfoFunc = std::function<void(TComponent* Owner, int Code)>;
    static void SetTokuInfoFunc(TTokuInfoFunc Func);

    static bool IsClientMode();

private:
    void SetKeys();
    void SetAmountTitles();
    void RowCells(int Row);
    int OpenJoken();
    int DateOf(TaaInputDate* D) const;
    void ShowDate(TaaInputDate* D, int Ymd);
    void DateExit(TaaInputDate* D);
    void WriteOperationLog();
    void PageMove(int Dir);
    void MoveFocusBack();
    bool FocusInRange() const;
    // The focus has left the closing-date range: F1 goes, the range counts.
    void RangeLeft();
};
