#pragma once
// TFMWGPR_091: the base of the selection lists (goods, customers, suppliers,
// accounts ...): client width 1008; the tool bar pnlTop with btnTb1..btnTb10
// at the top (Ctrl+F1..Ctrl+F10), at the bottom the guide line lblGuidemes
// (with imgGuideHeart), the number panel pnlMenuno at the bottom right
// holding the row-number field edtNo, and the function keys btnF1..btnF10
// (F1..F10 without Shift, Alt or Ctrl). A key presses its button only when
// the button is shown and enabled, and is then consumed.
#include "shell/TFMWGPR_001.h"

class TPanel;
class TLabel;
class TEdit;
class TssButton;
class TWGPR_ButtonBar;

class TFMWGPR_091 : public TFMWGPR_001 {
    Q_OBJECT

public:
    explicit TFMWGPR_091(TComponent* AOwner = nullptr);
    ~TFMWGPR_091() override;

    TPanel* pnlTop = nullptr;
    TssButton* btnTb1 = nullptr;
    TssButton* btnTb2 = nullptr;
    TssButton* btnTb3 = nullptr;
    TssButton* btnTb4 = nullptr;
    TssButton* btnTb5 = nullptr;
    TssButton* btnTb6 = nullptr;
    TssButton* btnTb7 = nullptr;
    TssButton* btnTb8 = nullptr;
    TssButton* btnTb9 = nullptr;
    TssButton* btnTb10 = nullptr;
    TPanel* pnlBaseGuide = nullptr;
    TPanel* pnlGuideMess = nullptr;
    TLabel* imgGuideHeart = nullptr;
    TLabel* lblGuidemes = nullptr;
    TPanel* pnlMenuno = nullptr;
    TEdit* edtNo = nullptr;
    TPanel* pnlBottom = nullptr;
    TssButton* btnF1 = nullptr;
    TssButton* btnF2 = nullptr;
    TssButton* btnF3 = nullptr;
    TssButton* btnF4 = nullptr;
    TssButton* btnF5 = nullptr;
    TssButton* btnF6 = nullptr;
    TssButton* btnF7 = nullptr;
    TssButton* btnF8 = nullptr;
    TssButton* btnF9 = nullptr;
    TssButton* btnF10 = nullptr;

    // Function key / tool button No (1..10), nullptr outside.
    TssButton* FunctionButton(int No) const;
    TssButton* ControlButton(int No) const;

    void BeginFunctionButtonUpdate() override;
    void EndFunctionButtonUpdate() override;
    void ClearFunctionButtons() override;
    void ClearControlButtons() override;
    // No: 1..10; MsgID: string-table id of the caption (function keys padded
    // to 8 bytes); MsgID < 1 clears caption and glyph and disables.
    void SetFunctionButton(int No, int MsgID) override;
    void SetControlButton(int No, int MsgID) override;

    void DspGuideMessage(int MsgID);
    void DspGuideMessage(const QString& Text);
    void ClearGuideMessage();
    QString GuideMessage() const;

    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormResize(TObject* Sender) override;
    // The zoom object of the form base keeps its name beside the handler.
    using TssFormFmBase::FormResize;

protected:

private:
    TWGPR_ButtonBar* FFuncBar = nullptr;
    TWGPR_ButtonBar* FToolBar = nullptr;
};
