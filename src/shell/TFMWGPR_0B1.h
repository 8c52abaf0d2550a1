#pragma once
// TFMWGPR_0B1: the base of the small grid-input windows (the quantity
// breakdown of a slip line ...): 601 pixels wide, a fixed border with the
// system menu only, and at the bottom the panel pnlFkey with six function
// keys btnF1..btnF6 laid out evenly. F1..F6 without Shift, Alt or Ctrl go to
// their button: when it has a click handler the key is consumed, and the
// handler runs when the button is shown and enabled.
#include "shell/TFMWGPR_001.h"

class TPanel;
class TssButton;
class TWGPR_ButtonBar;

class TFMWGPR_0B1 : public TFMWGPR_001 {
    Q_OBJECT

public:
    explicit TFMWGPR_0B1(TComponent* AOwner = nullptr);
    ~TFMWGPR_0B1() override;

    TPanel* pnlFkey = nullptr;
    TssButton* btnF1 = nullptr;
    TssButton* btnF2 = nullptr;
    TssButton* btnF3 = nullptr;
    TssButton* btnF4 = nullptr;
    TssButton* btnF5 = nullptr;
    TssButton* btnF6 = nullptr;

    // Function key No (1..6), nullptr outside.
    TssButton* FunctionButton(int No) const;

    void BeginFunctionButtonUpdate() override;
    void EndFunctionButtonUpdate() override;
    void ClearFunctionButtons() override;
    // No: 1..6; MsgID: string-table id of the caption (padded to 8 bytes);
    // MsgID < 1 clears caption and glyph and disables.
    void SetFunctionButton(int No, int MsgID) override;

    void FormShow(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormResize(TObject* Sender) override;
    // The zoom object of the form base keeps its name beside the handler.
    using TssFormFmBase::FormResize;

protected:

private:
    TWGPR_ButtonBar* FFuncBar = nullptr;
};
