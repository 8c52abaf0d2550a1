#pragma once
// TFMQBRCFilterControl: "ログの検索パターンの事前登録" (menu "I10_2"), the
// registration of log search patterns: the pattern names on the left, the
// conditions of the selected one on the right. "登録"/"修正" enter the edit
// state, "ＯＫ" stores, "削除" deletes, "上に移動"/"下に移動" reorder, and
// "他の検索パターンから複写" copies another pattern's conditions.
//
// Every store runs in one transaction of the company connection together
// with its operation-log record, needs the update right of the screen's
// menu (CanUpdateMenu), and reports a failure: the screen then stays in the
// edit state with the user's input on screen.
#include "shell/TFMWGPR_011.h"

#include <functional>

class QGroupBox;
class TCICLogFilter;
class TCICLogFilterCtrl;
class TFRMQBRcFilterPattern;
class TPanel;
class TssButton;
class TssEdit;
class TssStringGrid;

// The copy-source dialog: answers 13 with the chosen pattern's number in
// SelUCD, else 3. Tests replace it.
using TFilterControlCopySelectFunc = std::function<int(TCICLogFilterCtrl* FilterCtrl, int& SelUCD)>;
// The list print ("印刷"); default: the print selection dialog
// TFMQBDLGPrtPreSel in mode 300 (search-pattern list).
using TFilterControlPrintFunc = std::function<void()>;

class TFMQBRCFilterControl : public TFMWGPR_011 {
    Q_OBJECT

public:
    explicit TFMQBRCFilterControl(TComponent* AOwner = nullptr);
    ~TFMQBRCFilterControl() override;

    // Takes the update right of the menu and shows the screen modally.
    void Execute();

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void mnuitmRefreshClick(TObject* Sender) override;

    // ---- the actions (tool buttons, buttons) ----
    void btnNewClick();    // "登録"
    void btnModifyClick(); // "修正"
    void btnDeleteClick(); // "削除"
    void btnUpClick();     // "上に移動"
    void btnDownClick();   // "下に移動"
    // "ＯＫ": True when the pattern was stored.
    bool btnOKClick();
    void btnCancelClick();
    void sbtnCopyClick();
    // Selects a grid row (1-based below the header) and shows its pattern.
    void SelectRow(int Row);

    bool IsEditState() const { return FIsEdit; }
    // The pattern of a grid row, or nil (an empty or added row).
    TCICLogFilter* RowFilter(int Row) const;

    static void SetCopySelectFunc(const TFilterControlCopySelectFunc& Func);
    static void SetPrintFunc(const TFilterControlPrintFunc& Func);

    // ---- components ----
    TssStringGrid* sgrPattern = nullptr;
    TPanel* pnlPattern = nullptr;
    TssEdit* edtPattern = nullptr;
    QGroupBox* grxFilter = nullptr;
    TPanel* pnlFilterPattern = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnCancel = nullptr;
    TssButton* sbtnCopy = nullptr;
    TFRMQBRcFilterPattern* FFrame = nullptr;

private:
    TCICLogFilterCtrl* FFilterCtrl = nullptr;
    bool FIsFirst = true;
    bool FIsEdit = false;
    bool FIsNewRow = false;
    bool FLockWritten = false;

    // Enter (forward) and F1 (backward) in the edit state.
    void MoveField(bool Forward);
    void MakeList();
    void SetViewState();
    void SetEditState();
    void SetButtons();
    // Store (Delete false) or delete in one transaction with the log
    // record; reports a failure and answers false.
    bool StoreFilter(TCICLogFilter* Filter, bool Delete);
    int PatternRowCount() const;
};
