#pragma once
// The printed collection schedule ("入　金　予　定　表") or payment schedule
// ("支　払　予　定　表") of one month: two print lines per partner with the
// terms, balance, overdue amount and the six day ranges, then the closing
// rows. From the menu in staff mode each staff member gets pages of his
// own, ended by a staff subtotal and numbered from 1.
#include "report/QBPR_0xx.h"
#include "report/QBReportConds.h"
#include "reports/QBDMYotei.h"

#include <QList>

class TFMPRYotei : public TFMQBPR_012 {
public:
    explicit TFMPRYotei(TComponent* AOwner = nullptr);
    ~TFMPRYotei() override;

    // The record carries the month in YYYYMM. True unless the output was
    // cancelled or failed.
    bool Execute(int LK_Mode, bool LK_FromMenu, const TAPYoteiRec& LK_APYoteiRec);

    // The name cell: name "／" branch, or the name alone.
    static QString NameText(const TCFYoteiRec& Row);
    // The overdue cell: the amount in "(%15s)".
    static QString TairyuText(Currency Value);

    int FMode = 100;
    bool FFromMenu = false;
    TAPYoteiRec FAPYoteiRec{};
    bool FIsDspGepo = false;
    TDMYotei* FDMYotei = nullptr;
    QList<TCFYoteiRec> FList;
    QList<TCFYoteiRec> tmpList;
    int FRowNo = 0;
    bool bNewPage = false;

    TssQRBand* ssQRBand1 = nullptr;
    TssQRLabel* qrlMonth = nullptr;
    TssQRLabel* qrlOrder = nullptr;
    TssQRLabel* qrlTanto = nullptr;
    TssQRLabel* qrlNameHead = nullptr;
    TssQRLabel* qrlZanHead = nullptr;
    TssQRLabel* qrlYoteiHead = nullptr;
    TssQRLabel* qrlBilYmdHead = nullptr;
    TssQRLabel* qrlBilGakHead = nullptr;
    TssQRLabel* qrlNo = nullptr;
    TssQRLabel* qrlTantoCd = nullptr;
    TssQRLabel* qrlCstmCd = nullptr;
    TssQRLabel* qrlName = nullptr;
    TssQRLabel* qrlPhone = nullptr;
    TssQRLabel* qrlSite = nullptr;
    TssQRLabel* qrlBilYmd = nullptr;
    TssQRLabel* qrlZan = nullptr;
    TssQRLabel* qrlTairyu = nullptr;
    TssQRLabel* qrlYotei[6] = {};
    TssQRLabel* qrlBilGak = nullptr;

    void qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport) override;
    void PageHeaderBand1BeforePrint(TssQRCustomBand* Sender, bool& PrintBand) override;

private:
    void NeedData(bool& MoreData);
    void DetailBeforePrint(bool& PrintBand);
};
