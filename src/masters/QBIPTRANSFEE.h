#pragma once
// TFMQBIPTRANSFEE "振込手数料情報": the transfer fees one branch of an own
// bank charges, in up to six amount brackets with four fees each, once for
// fees borne by the company (kind 1) and once for fees borne by the payee
// (kind 2), and the other banks (up to six) to which the same-bank fee
// applies. TFMQBWNBankFeeGuide explains that list.
#include "platform/rtl/Currency.h"
#include "shell/TFMWGPR_031.h"
#include "shell/TObj_List.h"

#include <array>

class TssEdit;
class TLabel;
class TaaMessageBar;
class TssButton;
class TssTabControl;

struct TTransFeeRec {
    int BANK_CD = 0;
    int BANK_BO_CD = 0;
    int KND_PAY_FEE = 0;
    Currency TRD_GAK;
    Currency DOTEN_FEE;
    Currency TATEN_FEE;
    Currency DENSIN_FEE;
    Currency BUNSHO_FEE;
};

class TFMQBIPTRANSFEE : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBIPTRANSFEE(TComponent* AOwner = nullptr);
    ~TFMQBIPTRANSFEE() override;

    // 13 after "ＯＫ" (stored, or in display mode), 3 otherwise.
    Word Execute(int LK_BANKCD, int LK_BANKBOCD, bool LK_IsDspMode);

    static constexpr int kRows = 6;
    TLabel* lblHead = nullptr;
    TssTabControl* tabKind = nullptr;
    std::array<TLabel*, kRows> lblFrom{};
    std::array<TssEdit*, kRows - 1> edtBound{};
    std::array<std::array<TssEdit*, 4>, kRows> edtFee{};
    std::array<TssEdit*, 6> edtBank{};
    std::array<TLabel*, 6> lblBankNm{};
    std::array<TssButton*, 6> btnBankList{};
    TssButton* btnGuide = nullptr;
    TaaMessageBar* msgWarn = nullptr;
    TaaMessageBar* msgInfo = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnCancel = nullptr;

    TObj_List FTouhoFeeList{int(sizeof(TTransFeeRec))};
    TObj_List FSenpoFeeList{int(sizeof(TTransFeeRec))};
    Word RetKey = 3;

    void OKClick();
    // Tests and collects the shown tab; false after its message.
    bool CheckTab();
    void CollectTab();
    // Changes to tab Index (the shown one is tested first in edit mode).
    bool ChangeTab(int Index);
    void ShowList();
    void BoundExit(int Row);
    // Whether bank field n (0-based) is valid; Name gets the bank's name.
    bool BankValid(int n, QString* Name = nullptr);
    void BankExit(int n);
    void BankList(int n);

    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

private:
    int FBankCD = 0;
    int FBankBoCD = 0;
    bool FIsDspMode = false;
    int FTab = 0;
    QString FEntry;
    TObj_List& CurrentList() { return FTab == 0 ? FTouhoFeeList : FSenpoFeeList; }
    void LoadLists();
    bool Store();
};

class TFMQBWNBankFeeGuide : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBWNBankFeeGuide(TComponent* AOwner = nullptr);
    ~TFMQBWNBankFeeGuide() override;
    void Execute();
    TssButton* btnClose = nullptr;
};
