#pragma once
// The printed collection management list ("売掛金回収管理表") or payment
// management list ("買掛金支払管理表") of one month: a line per listed
// partner with what was to collect, what was collected, the ratio, the
// overdue amounts, the due term and the next six months' schedule, then the
// closing lines. From the menu's print dialog in staff mode each staff
// member gets pages of his own, ended by a staff subtotal and numbered from
// 1; in due-term order every run of one due term ends with its subtotal.
#include "report/QBPR_0xx.h"
#include "report/QBReportConds.h"
#include "reports/QBDMKaishu.h"

#include <QList>

class TFMPRKaishu : public TFMQBPR_015 {
public:
    explicit TFMPRKaishu(TComponent* AOwner = nullptr);
    ~TFMPRKaishu() override;

    // The record carries the month in YYYYMM. What the print route answers:
    // false when the output was cancelled or refused, true otherwise (also
    // with nothing to print).
    bool Execute(int LK_Mode, bool LK_FromMenu, const TAPKaishuRec& LK_APKaishuRec);

    // The name cell: name "／" branch, or the name alone.
    static QString NameText(const TKaishuRec& Row);

    int FMode = 100;
    bool FFromMenu = false;
    TAPKaishuRec FAPKaishuRec{};
    TDMKaishu* FDMKaishu = nullptr;
    QList<TKaishuRec> FList;
    QList<TKaishuRec> tmpList;
    int FRowNo = 0;
    bool bNewPage = false;
    bool bTairyuMsg = false;
    bool bIs_ExistTarget = false;
    bool FIsDspGepo = false;

    TssQRBand* ssQRBand1 = nullptr;
    TssQRLabel* qrlPrintKikan = nullptr;
    TssQRLabel* qrlTantoName = nullptr;
    TssQRLabel* qrlSortName = nullptr;
    TssQRLabel* qrlBilDay = nullptr;
    TssQRLabel* qrlNameHead = nullptr;
    TssQRLabel* qrlYokaishuHead = nullptr;
    TssQRLabel* qrlJissekiHead = nullptr;
    TssQRLabel* qrlRatioHead = nullptr;
    TssQRLabel* qrlSightHead = nullptr;
    TssQRLabel* qrlYoteiHead = nullptr;
    TssQRLabel* qrlNo = nullptr;
    TssQRLabel* qrlCstmCode = nullptr;
    TssQRLabel* qrlHead = nullptr;
    TssQRLabel* qrlName = nullptr;
    TssQRLabel* qrlYokaishu = nullptr;
    TssQRLabel* qrlJisseki = nullptr;
    TssQRLabel* qrlRatio = nullptr;
    TssQRLabel* qrlTairyu2 = nullptr;
    TssQRLabel* qrlTairyu1 = nullptr;
    TssQRLabel* qrlSight = nullptr;
    TssQRLabel* qrlYoteigak[6] = {};

    void qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport) override;
    void PageHeaderBand1BeforePrint(TssQRCustomBand* Sender, bool& PrintBand) override;

private:
    void PageFooterBand1BeforePrint();
    void SetHeadings();
    void MakeReportData();
    void NeedData(bool& MoreData);
    void DetailBeforePrint(bool& PrintBand);
};
