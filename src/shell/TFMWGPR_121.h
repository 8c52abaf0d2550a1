#pragma once
// TFMWGPR_121: the base of the small selection lists (staff, departments,
// categories, goods groups, warehouses, units, banks ...), on the list
// window TFMWGPR_021: the number panel pnlMenuno with edtNo at the right of
// the guide line, and a tool bar pnlTop of four buttons btnTb1..btnTb4
// (Ctrl+F1..Ctrl+F4), hidden until SetToolbarVisible(true).
#include "shell/TFMWGPR_021.h"

class TEdit;

class TFMWGPR_121 : public TFMWGPR_021 {
    Q_OBJECT

public:
    explicit TFMWGPR_121(TComponent* AOwner = nullptr);
    ~TFMWGPR_121() override;

    TPanel* pnlTop = nullptr;
    TssButton* btnTb1 = nullptr;
    TssButton* btnTb2 = nullptr;
    TssButton* btnTb3 = nullptr;
    TssButton* btnTb4 = nullptr;
    TPanel* pnlMenuno = nullptr;
    TEdit* edtNo = nullptr;

    // Tool button No (1..4), nullptr outside.
    TssButton* ControlButton(int No) const;
    void ClearControlButtons() override;
    // No: 1..4; MsgID: string-table id of the caption; < 1 clears and
    // disables.
    void SetControlButton(int No, int MsgID) override;
    // Shows or hides the tool bar; a hidden bar's keys press nothing.
    void SetToolbarVisible(bool Value);
    bool ToolbarVisible() const;

    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormResize(TObject* Sender) override;

private:
    TWGPR_ButtonBar* FToolBar = nullptr;
};
