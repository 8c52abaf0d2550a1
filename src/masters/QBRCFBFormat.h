#pragma once
// TFMQBRCFBFormat "FBフォーマット情報": how one bank wants the firm-banking
// transfer file laid out (record length, CR-LF, end-of-file mark, the
// clearing-house number field), one QB_FBFORMAT row per bank.
#include "shell/TFMWGPR_031.h"

class TssEdit;
class TLabel;
class TaaMessageBar;
class TComboBox;
class TssButton;

class TFMQBRCFBFormat : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBRCFBFormat(TComponent* AOwner = nullptr);
    ~TFMQBRCFBFormat() override;

    // 13 after "ＯＫ" stored; 3 after "ｷｬﾝｾﾙ" or "ＯＫ" in confirmation mode;
    // 0 closed otherwise.
    Word Execute(int LK_BankCD, bool IsConfirm);

    TLabel* lblBank = nullptr;
    TaaMessageBar* msgBar = nullptr;
    TssEdit* edtRecLength = nullptr;
    TComboBox* cmbCrLf = nullptr;
    TComboBox* cmbEof = nullptr;
    TComboBox* cmbExchg = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnCancel = nullptr;
    Word RetKey = 0;

    void OKClick();
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

private:
    int FBankCD = 0;
    bool FIsConfirm = false;
    QString FEntry;
    bool Store();
};
