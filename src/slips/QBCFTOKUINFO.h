#pragma once
// TFMQBCFTOKUINFO: "得意先情報" - one customer's contact data, billing terms,
// balances, last invoice and overdue receipts, and the same for its bill-to
// customer when that is another customer. Read-only; "確認終了" closes.
#include "slips/QBCFPartnerInfo.h"

class TLabel;
class TFDQuery;
class QGroupBox;

// The customer values the window shows.
struct TTokuRec {
    int CSTM_CD = 0;
    int BIL_CSTM_CD = 0;
    char16_t CSTM_NM[33] = {};
    char16_t BRANCH_NM[33] = {};
    char16_t PHONENO[21] = {};
    char16_t PHONENO2[21] = {};
    char16_t FAXNO[21] = {};
    int BIL_DAY1 = 0;
    int SIGHT1 = 0;
    int RCV_PAY_DAY1 = 0;
    int BIL_DAY2 = 0;
    int SIGHT2 = 0;
    int RCV_PAY_DAY2 = 0;
    Currency TODAY_ZAN;
    Currency TODAY_DRF_ZAN;
    int BIL_LAST_PRT_YMD = 0;
    Currency BIL_LAST_PRT_GAK;
    int IS_BIL_TARGET = 0;
};

// The value labels of one group ("得意先" or "請求先").
struct TTokuInfoLabels {
    QGroupBox* Group = nullptr;
    TLabel* Code = nullptr;
    TLabel* Name = nullptr;
    TLabel* Branch = nullptr;
    TLabel* Tel1 = nullptr;
    TLabel* Tel2 = nullptr;
    TLabel* Fax = nullptr;
    TLabel* BilDay[2] = {};
    TLabel* Sight[2] = {};
    TLabel* RcvDay[2] = {};
    TLabel* Zan = nullptr;
    TLabel* DrfZan = nullptr;
    TLabel* Saiken = nullptr;
    TLabel* LastYmd = nullptr;
    TLabel* LastGak = nullptr;
    TLabel* Tairyu = nullptr;
};

class TFMQBCFTOKUINFO : public TFMQBCFPartnerInfo {
    Q_OBJECT

public:
    explicit TFMQBCFTOKUINFO(TComponent* AOwner = nullptr);
    ~TFMQBCFTOKUINFO() override;

    // One customer row; false when there is none (Rec then empty).
    bool Get_TokuInfo(int CD, TTokuRec& Rec);
    // Scheduled minus collected receipts of the customer up to the end of
    // the last open month, cut to whole yen.
    Currency Get_Tairyu(int CD);
    // The customer's group and, when it is billed through another
    // customer, the bill-to customer's.
    void FillInfo() override;

    void FormShow(TObject* Sender) override;

    TTokuInfoLabels FToku;
    TTokuInfoLabels FBill;
    TFDQuery* qryToku = nullptr;
    TFDQuery* qryKaishu = nullptr;

    Currency WK_SAIKENZAN;
    Currency WK_YOTEIGAKU;
    Currency WK_KAISHUGAKU;
    Currency WK_YO_KAISHUGAKU;

private:
    void BuildGroup(TTokuInfoLabels& L, const QString& Title, int Left);
    void ClearGroup(TTokuInfoLabels& L);
    void ShowContact(TTokuInfoLabels& L, const TTokuRec& R);
    void ShowTermsAndAmounts(TTokuInfoLabels& L, const TTokuRec& R);
};
