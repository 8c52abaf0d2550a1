#pragma once
// TFMQBPRSuii: the printed trend report of one mode - per row the twelve
// months and the three totals on three lines (this term, the comparison
// term or the gross profit, and the ratio), abnormal ratios bold and red;
// two-key reports break the page after each group.
#include "report/QBPR_0xx.h"
#include "report/QBReportConds.h"
#include "reports/QBDMSuii.h"

class TFMQBPRSuii : public TFMQBPR_014 {
public:
    explicit TFMQBPRSuii(TComponent* AOwner = nullptr);
    ~TFMQBPRSuii() override;

    // 0 when there is nothing to print, -1 when the output was cancelled or
    // refused, 1 after the output.
    int Execute(int LK_ModeEx, const TAPSuiiRec& LK_APSuii);

    int FModeEx = 151;
    TAPSuiiRec FAPSuiiRec{};
    TDMSuii* DMSuii = nullptr;
    int FCurrentIdx = 0;
    TCFSuiiRec FCurrentRec{};
    bool FIsOneDimension = true;
    int FKndCyohyo = 0;   // 0 from the start of the term, 1 the latest twelve months, 2 gross profit
    int FMasterKnd = 1;
    int FSubMasterKnd = -1;
    int FRowNo = 1;

    TssQRLabel* qlblPeriod = nullptr;
    TssQRLabel* qlblKndSort = nullptr;
    TssQRLabel* qlblSecondMasterNm = nullptr;
    TssQRLabel* qlblSecondMasterCd = nullptr;
    TssQRLabel* qlblTitleNo = nullptr;
    TssQRLabel* qlblTitleCode = nullptr;
    TssQRLabel* qlblTitleName = nullptr;
    TssQRLabel* qlblTitleName2 = nullptr;
    TssQRLabel* qlblTitleMaster = nullptr;
    TssQRLabel* qlblTitleMonth[12] = {};
    TssQRLabel* qlblTitleSubTotal1 = nullptr;
    TssQRLabel* qlblTitleSubTotal2 = nullptr;
    TssQRLabel* qlblTitleTotal = nullptr;
    TssQRBand* qrbDetail = nullptr;
    TssQRLabel* qlblTitleMonthGak1 = nullptr;
    TssQRLabel* qlblTitleMonthGak2 = nullptr;
    TssQRLabel* qlblTitleLower = nullptr;
    TssQRLabel* qlblNo = nullptr;
    TssQRLabel* qlblCode = nullptr;
    TssQRLabel* qlblCode2 = nullptr;
    TssQRLabel* qlblName = nullptr;
    TssQRLabel* qlblName2 = nullptr;
    TssQRLabel* qlblMaster = nullptr;
    TssQRLabel* lblTotal = nullptr;

    // A figure label by its prefix ("qlblMonthGak1_", "qlblRate", ...) and
    // index.
    TssQRLabel* FigureLabel(const QString& Prefix, int Index) const;
    // The ratio style: bold red gothic when abnormal, else regular mincho.
    void StyleRatio(TssQRLabel* Label, Currency Ratio);

    // The key labels and column titles of FMasterKnd (done by Execute).
    void ArrangeKeyLabels();
    void SetColumnTitles();

    void qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport) override;
    void PageHeaderBand1BeforePrint(TssQRCustomBand* Sender, bool& PrintBand) override;

private:
    void DetailBeforePrint(bool& PrintBand);
};
