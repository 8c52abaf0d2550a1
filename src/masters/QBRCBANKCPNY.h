#pragma once
// The registration dialogs of one bank (TFMQBRCBANKCPNY "銀行の登録" /
// "銀行の修正") and of one branch (TFMQBRCBANKBROF "支店の登録" / "支店の修正"):
// code, name and its half-width reading (filled from the name's input-method
// reading), stored through TDMQBDMBank.
// TFMQBRCBANKBase holds the dialog they share.
#include "shell/TFMWGPR_031.h"

class TssEdit;
class TssKanaEdit;
class TLabel;
class TssButton;
class TDMQBDMBank;

class TFMQBRCBANKBase : public TFMWGPR_031 {
    Q_OBJECT

public:
    TFMQBRCBANKBase(TComponent* AOwner, bool IsBrof);
    ~TFMQBRCBANKBase() override;

    TssEdit* edtCode = nullptr;
    TssKanaEdit* edtName = nullptr;
    TssEdit* edtKana = nullptr;
    TLabel* imgHeart = nullptr;
    TLabel* lblGuide = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnCancel = nullptr;
    TDMQBDMBank* DMBank = nullptr;
    Word RetKey = 0;

    void OKClick();
    void CodeExit();

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

protected:
    bool FIsBrof;
    bool FIsTouroku = true;
    int FOpenCode = -1;
    int FBankCD = 0;
    QString FEntry;
    int MaxCode() const { return FIsBrof ? 999 : 9999; }
    bool Exists(int Code);
    bool Store(int Code);
    void LoadNames(int Code);
    void Guide(const QString& Text);
};

class TFMQBRCBANKCPNY : public TFMQBRCBANKBase {
    Q_OBJECT

public:
    explicit TFMQBRCBANKCPNY(TComponent* AOwner = nullptr);
    // 13 stored (LK_BANKCD the code stored), 3 cancelled, 0 otherwise.
    Word Execute(bool LK_ISTouroku, int& LK_BANKCD);
    bool Delete_BANKCPNY(int LK_BANKCD);
};

class TFMQBRCBANKBROF : public TFMQBRCBANKBase {
    Q_OBJECT

public:
    explicit TFMQBRCBANKBROF(TComponent* AOwner = nullptr);
    Word Execute(bool LK_IsTouroku, int LK_BankCD, int& LK_BankBoCO);
    bool Delete_BANKCPNY(int LK_BANKCD, int LK_BANKBoCD);
};
