#pragma once
// The printed receivables or payables balance list of one month: one line
// per listed partner with an optional breakdown of what was collected or
// paid under it, the closing lines, and in the batch print by staff a
// subtotal line and a new page per staff.
#include "report/QBPR_0xx.h"
#include "report/QBReportConds.h"
#include "reports/QBDMKakekin.h"

#include <QList>
#include <QStringList>

class TssQRSubDetail;

// One breakdown line under a partner line.
struct TUchiwakeRec {
    QString UchiwakeName;
    Currency UchiwakeGak;
};

class TFMPRKakekin : public TFMQBPR_013 {
public:
    explicit TFMPRKakekin(TComponent* AOwner = nullptr);
    ~TFMPRKakekin() override;

    // LK_FromMenu: the batch print of the monthly reports (a range of
    // staff, a page group per staff when TantoEnabled). The record carries
    // the month in YYYYMM. True unless the output was cancelled or failed.
    bool Execute(int LK_Mode, bool LK_FromMenu, const TAPKakekinRec& LK_APKakekinRec);

    // The breakdown lines of a partner row, in print order (zeros left out).
    static QList<TUchiwakeRec> MakeUchiwake(int Mode, const TKakekinRec& Row);
    // The name column of a row: the name alone, or in the 30-line layout
    // name "／" branch when the branch is not empty.
    static QString NameText(const TKakekinRec& Row, bool ThirtyLines);
    // The inner tax cell: "(" the amount right-aligned in twelve places ")",
    // empty for 0.
    static QString UtiTaxText(Currency Value);

    int FMode = 100;
    bool FFromMenu = false;
    TAPKakekinRec FAPKakekinRec{};
    TDMKakekin* FDMKakekin = nullptr;
    TKakekinList FList;
    QList<TKakekinRec> tmpList;
    QList<TKakekinRowKind> tmpKinds;
    QStringList RankList;
    QStringList tmpRankList;
    int GyoCount = 30;
    int FRowNo = 0;
    bool bNewPage = false;
    QList<TUchiwakeRec> FUchiwakeVal;
    int FUchiwakeCnt = 0;

    TssQRBand* ssQRBand1 = nullptr;
    TssQRSubDetail* ssQRSubDetail1 = nullptr;
    TssQRLabel* qrlOrder = nullptr;
    TssQRLabel* qrlTanto = nullptr;
    TssQRLabel* qrlNoHead = nullptr;
    TssQRLabel* qrlNameHead1 = nullptr;
    TssQRLabel* qrlNameHead2 = nullptr;
    // Detail: number, initial, code, name, branch, then the nine amounts.
    TssQRLabel* qrlNo = nullptr;
    TssQRLabel* qrlInitial = nullptr;
    TssQRLabel* qrlCode = nullptr;
    TssQRLabel* qrlName = nullptr;
    TssQRLabel* qrlBranch = nullptr;
    TssQRLabel* qrlCells[9] = {};
    TssQRLabel* qrlHeads[9] = {};
    TssQRLabel* qrlHeadsB[9] = {};
    TssQRLabel* qrlUchiwakeName = nullptr;
    TssQRLabel* qrlUchiwakeGak = nullptr;
    // The 29 rules between the 30 rows of the 30-line layout.
    std::vector<TssQRShape*> Rules30;

    void qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport) override;
    void PageHeaderBand1BeforePrint(TssQRCustomBand* Sender, bool& PrintBand) override;

private:
    int FLinesOnPage = 0;
    QString FTantoText;
    void ApplyLayout();
    void BuildList();
    void ResetRowNo();
    void DetailBeforePrint(bool& PrintBand);
    void SubDetailBeforePrint(bool& PrintBand);
    // A new page when the current one holds GyoCount lines.
    void BreakWhenFull();
};
