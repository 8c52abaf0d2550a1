#pragma once
// TFMWGPR_0C1: the base of the small modal windows of slip entry that are
// driven by a bar of eight function keys at the bottom (the quantity
// breakdown list, the customer goods price entry). 801 pixels wide, a
// single-line border with the system menu only, and the panel pnlFkey with
// btnF1..btnF8 laid out evenly: with W = client width - 16, the first
// W mod 8 buttons are W div 8 + 1 wide and the others W div 8, the first at
// x = 1 and each further one 2 pixels after the one before.
//
// Every button starts disabled without caption or glyph; SetFunctionButton
// gives it its caption (padded to 8 bytes), its glyph and enables it. F1..F8
// without Shift, Alt or Ctrl go to their button: when it has a click handler
// the key is consumed, and the handler runs when the button is enabled.
#include "shell/TFMWGPR_001.h"

class TPanel;
class TssButton;
class TWGPR_ButtonBar;

class TFMWGPR_0C1 : public TFMWGPR_001 {
    Q_OBJECT

public:
    explicit TFMWGPR_0C1(TComponent* AOwner = nullptr);
    ~TFMWGPR_0C1() override;

    TPanel* pnlFkey = nullptr;
    TssButton* btnF1 = nullptr;
    TssButton* btnF2 = nullptr;
    TssButton* btnF3 = nullptr;
    TssButton* btnF4 = nullptr;
    TssButton* btnF5 = nullptr;
    TssButton* btnF6 = nullptr;
    TssButton* btnF7 = nullptr;
    TssButton* btnF8 = nullptr;

    // btnFkey[No] (1..8), nullptr outside.
    TssButton* btnFkey(int No) const;

    void BeginFunctionButtonUpdate() override;
    void EndFunctionButtonUpdate() override;
    void ClearFunctionButtons() override;
    // No: 1..8; MsgID: string-table id of the caption (padded to 8 bytes);
    // MsgID < 1 empties the caption, hides the glyph and disables.
    void SetFunctionButton(int No, int MsgID) override;
    // The same with a caption text (an empty text clears).
    void SetFunctionText(int No, const QString& Caption);

    void FormShow(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormResize(TObject* Sender) override;
    using TssFormFmBase::FormResize;

    // The height of the key bar.
    static int KeysHeight();

private:
    TWGPR_ButtonBar* FFuncBar = nullptr;
};
