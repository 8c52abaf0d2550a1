#pragma once
// TFMQBAPESTMINFO "入力定義": the company-wide choice of the fields the
// estimate input screen stops at with Enter, and of the line field entered
// first (QB_CTRLINFO IS_INP_EST_* and KND_FIRST_INP_EST_MEISAI). The
// settings are shared by every user: without the update right of the
// screen's menu they are shown read-only and "ＯＫ" stores nothing.
#include "shell/TFMWGPR_031.h"

#include <vector>

class TButton;
class TCheckBox;
class TRadioButton;
class TaaMessageBar;
class QGroupBox;

class TFMQBAPESTMINFO : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBAPESTMINFO(TComponent* AOwner = nullptr);
    ~TFMQBAPESTMINFO() override;

    // 13 when the settings were stored.
    Word Execute();

    // The sunken guidance line, with the sample of the mark in its text.
    TaaMessageBar* mesBar = nullptr;
    TCheckBox* chkMark = nullptr;
    QGroupBox* gbxItems = nullptr;
    QGroupBox* gbxFirst = nullptr;
    TCheckBox* chkCstmNM = nullptr;
    TCheckBox* chkBranchNM = nullptr;
    TCheckBox* chkAiteTanto = nullptr;
    TCheckBox* chkEstNo = nullptr;
    TCheckBox* chkEstYMD = nullptr;
    TCheckBox* chkKenmei = nullptr;
    TCheckBox* chkWtax = nullptr;
    TCheckBox* chkGoodsNM = nullptr;
    TCheckBox* chkGoodsType = nullptr;
    TCheckBox* chkGoodsUnit = nullptr;
    TCheckBox* chkCmtxRit = nullptr;
    TCheckBox* chkOtln = nullptr;
    TRadioButton* radFirst1 = nullptr;
    TRadioButton* radFirst2 = nullptr;
    TRadioButton* radFirst3 = nullptr;
    TButton* btnOK = nullptr;
    TButton* btnCancel = nullptr;
    Word RetKey = 0;

    // Reads the control row into the controls.
    void LoadSettings();
    // Writes the 13 columns in one update; false (nothing written) without
    // the update right or when the database refused it.
    bool StoreSettings();
    void OkClick();

    void FormShow(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

private:
    struct TItem {
        TCheckBox* Box;
        const char* Column;
    };
    std::vector<TItem> FItems;
    std::vector<QWidget*> FOrder;
    bool FReadOnly = false;
};
