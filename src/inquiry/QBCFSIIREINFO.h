#pragma once
// TFMQBCFSIIREINFO: "仕入先情報" - one supplier's contact data, payment
// terms, payables, unsettled bills, purchase debts and overdue payments.
// Read-only; "確認終了" closes. The e-book viewer edition shows contact data
// and terms only, in a smaller window.
#include "slips/QBCFPartnerInfo.h"

class TLabel;
class TFDQuery;
class QGroupBox;

// The supplier values the window shows.
struct TSiireInfoRec {
    int CSTM_CD = 0;
    QString CSTM_NM;
    QString BRANCH_NM;
    QString PHONENO;
    QString PHONENO2;
    QString FAXNO;
    int CLOSE_DAY = 0;
    int SIGHT = 0;
    int RCV_PAY_DAY = 0;
    Currency TODAY_ZAN;
    Currency TODAY_DRF_ZAN;
};

class TFMQBCFSIIREINFO : public TFMQBCFPartnerInfo {
    Q_OBJECT

public:
    explicit TFMQBCFSIIREINFO(TComponent* AOwner = nullptr);
    ~TFMQBCFSIIREINFO() override;

    // One supplier row; false when there is none (Rec then empty).
    bool GetSiireInfo(int CD, TSiireInfoRec& Rec);
    // Scheduled minus settled payments of the supplier up to the last day
    // of the last open month, cut to whole yen toward zero.
    Currency GetTairyu(int CD);
    void FillInfo() override;
    // Hides the amount rows (e-book viewer edition).
    void HideAmounts();

    void FormShow(TObject* Sender) override;

    QGroupBox* grpSiire = nullptr;
    QGroupBox* grpTerms = nullptr; // "約定": closing day, sight and payment day
    TLabel* lblCode = nullptr;
    TLabel* lblName = nullptr;
    TLabel* lblBranch = nullptr;
    TLabel* lblTel1 = nullptr;
    TLabel* lblTel2 = nullptr;
    TLabel* lblFax = nullptr;
    TLabel* lblCloseDay = nullptr;
    TLabel* lblSight = nullptr;
    TLabel* lblPayDay = nullptr;
    // The four amount rows: caption and value.
    TLabel* lblAmountCaption[4] = {};
    TLabel* lblZan = nullptr;
    TLabel* lblDrfZan = nullptr;
    TLabel* lblSaimu = nullptr;
    TLabel* lblTairyu = nullptr;
    TFDQuery* qrySiire = nullptr;
    TFDQuery* qryPay = nullptr;
};
