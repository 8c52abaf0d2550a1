#pragma once
// TFMWGPR_081: the company-selection base (and, created hidden as the third
// application form at start, the program's spare top-level form). It has
// the menu bar ("ﾌｧｲﾙ(&F)" with "終了(&X)", "会社の登録・削除(&T)" with the
// register and delete items, "ﾍﾙﾌﾟ(&H)" with the version item), the tool bar
// btnTb1..btnTb7 (Ctrl+F1..Ctrl+F7), the guide line lblGuidemes and the
// function key btnF10 "終了" (F10). The peer program leaves the captions of
// these forms as they are (they already name the peer PC).
#include "shell/TFMWGPR_001.h"

class TPanel;
class TLabel;
class TssButton;
class TWGPR_ButtonBar;
class QMenuBar;
class QMenu;
class QAction;

class TFMWGPR_081 : public TFMWGPR_001 {
    Q_OBJECT

public:
    explicit TFMWGPR_081(TComponent* AOwner = nullptr);
    ~TFMWGPR_081() override;

    QMenuBar* mnuTop = nullptr;
    QMenu* mnuitmFile = nullptr;
    QAction* mnuitmExit = nullptr;
    QMenu* mnuitmCompany = nullptr;
    QAction* mnuitmRegist = nullptr;
    QAction* mnuitmDelete = nullptr;
    QMenu* mnuitmHELP = nullptr;
    QAction* mnuitmVersion = nullptr;
    TPanel* pnlTop = nullptr;
    TssButton* btnTb1 = nullptr;
    TssButton* btnTb2 = nullptr;
    TssButton* btnTb3 = nullptr;
    TssButton* btnTb4 = nullptr;
    TssButton* btnTb5 = nullptr;
    TssButton* btnTb6 = nullptr;
    TssButton* btnTb7 = nullptr;
    TPanel* pnlGuideMess = nullptr;
    TLabel* imgGuideHeart = nullptr;
    TLabel* lblGuidemes = nullptr;
    TPanel* pnlBottom = nullptr;
    TssButton* btnF10 = nullptr;

    // Tool button No (1..7), nullptr outside.
    TssButton* ControlButton(int No) const;
    // No: 1..7; MsgID: string-table id of the caption; < 1 clears and
    // disables.
    void SetControlButton(int No, int MsgID) override;
    void ClearControlButtons() override;
    // Only key 10 exists; MsgID as above (padded to 8 bytes).
    void SetFunctionButton(int No, int MsgID) override;
    void ClearFunctionButtons() override;

    void DspGuideMessage(int MsgID);
    void DspGuideMessage(const QString& Text);

    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormResize(TObject* Sender) override;
    // The zoom object of the form base keeps its name beside the handler.
    using TssFormFmBase::FormResize;

protected:

private:
    TWGPR_ButtonBar* FToolBar = nullptr;
};
