#pragma once
// TFMQBWNFilterSelectDlg: "検索パターンの複写", picks the log search pattern
// whose conditions the registration screen copies.
#include "shell/TFMWGPR_031.h"

class TCICLogFilterCtrl;
class TLabel;
class TssButton;
class TssComboBox;

class TFMQBWNFilterSelectDlg : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBWNFilterSelectDlg(TComponent* AOwner = nullptr);

    // 13 when a pattern was chosen (its number in SelFilterUCD), else 3
    // (SelFilterUCD -1).
    int Execute(TCICLogFilterCtrl* LK_FilterControl);
    // Fills the list as Execute does without showing the dialog (tests).
    void Prepare(TCICLogFilterCtrl* LK_FilterControl);
    int SelFilterUCD() const { return FSelFilterUCD; }

    void btnOKClick();
    // F1 does not leave the list backwards, which also takes the combo
    // box's navigation keys; elsewhere the base's keys.
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

    TLabel* lblMsg = nullptr;
    TssComboBox* cbxFilter = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnCancel = nullptr;

private:
    int FSelFilterUCD = -1;
    TCICLogFilterCtrl* FFilterCtrl = nullptr;
    int RetKey = 3;
};
