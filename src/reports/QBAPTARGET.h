#pragma once
// TFMAPTARGET ("選定条件の設定"): the conditions of the target lists - the
// period (three or six months, up to the month before the open month or up
// to the open month), the comparison (the previous year or the months just
// before), the threshold as a sales ratio (%) or a sales difference
// (thousand yen), and whether values at or above or at or below it are
// kept. OK remembers them in the list family's section of the company
// settings file.
#include "reports/QBDMTARGET.h"
#include "shell/TFMWGPR_031.h"

class QGroupBox;
class TssButton;
class TssEdit;
class TssRadioButton;
class TLabel;

class TFMAPTARGET : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMAPTARGET(TComponent* AOwner = nullptr);
    ~TFMAPTARGET() override;

    // Modal: 13 after OK (the conditions are stored), 3 otherwise.
    Word Execute(int LK_SEL_MENU, TDMQBDMTARGET* LK_DMQBDMTARGET);

    TTARGET_AP_INFO ARGET_AP_INFO;
    TDMQBDMTARGET* FDMQBDMTARGET = nullptr;
    int SEL_MENU = 0;
    Word RetKey = 3;
    QString FOldValue;

    QGroupBox* gbTerm = nullptr;
    TssRadioButton* rbtTerm[4] = {};
    QGroupBox* gbCompare = nullptr;
    TssRadioButton* rbtCompare1 = nullptr;
    TssRadioButton* rbtCompare2 = nullptr;
    QGroupBox* gbSearch = nullptr;
    QWidget* pnlSearchMode = nullptr;
    QWidget* pnlSearchHani = nullptr;
    TssRadioButton* rbtRate = nullptr;
    TssEdit* edtRate = nullptr;
    TssRadioButton* rbtAmnt = nullptr;
    TssEdit* edtAmnt = nullptr;
    TssRadioButton* rbtUpper = nullptr;
    TssRadioButton* rbtLower = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnCancel = nullptr;

    void FormShow(TObject* Sender) override;

private:
    void SwitchSearchMode();
    void ReadControls();
    void OK();
    TssEdit* ValueEdit() const;
};
