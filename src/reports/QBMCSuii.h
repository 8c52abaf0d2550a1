#pragma once
// TFMMCSuii: the controller of the trend tables (E3_5 the inquiry, E6_5
// the batch print). From the menu it opens the trend menu, the chosen
// table's inquiry, and from a cell of the inquiry the slips of that month
// in the slip inquiry, whose F4 opens the inquiry again on the same
// conditions and cell; F4 in the inquiry goes back to the menu. With the
// print flag it opens the batch print of the trend tables. It releases
// itself when the user leaves.
#include "core/QBMasterRecords.h"
#include "report/QBReportConds.h"
#include "shell/TFMWGPR_041.h"

#include <QPoint>
#include <QPointer>
#include <functional>

class TFMQBCFSuii;
class TFMWNSuiiMenu;
class TFMAPSuiiAllPrt;

class TFMMCSuii : public TFMWGPR_041 {
    Q_OBJECT

public:
    explicit TFMMCSuii(TComponent* AOwner = nullptr);
    ~TFMMCSuii() override;

    // LK_Name "SUII" (any other name: the slip drill-down); LK_Mode 100
    // the menu or the batch print (LK_Print), else a trend mode 151..172.
    void Execute(const QString& LK_Name, int LK_Mode, bool LK_Print);

    // The slip inquiry of a drill-down (as TFMMCGEPO's), its trade dates
    // bounded to the cell's MinYmd..MaxYmd: Back runs with its end key when
    // it has ended.
    using TSlipInquiryFunc = std::function<void(TFMWGPR_041* Controller, const TLK_APIPDT& Cond, int MinYmd, int MaxYmd,
                                                std::function<void(Word Key)> Back)>;
    static TSlipInquiryFunc SetSlipInquiryFunc(TSlipInquiryFunc Func);

    int FMode = 100;
    int FSelNo = 0;
    QPoint FPoint{2, 1};
    int FDenStartYMD = 0;
    int FDenEndYMD = 0;
    bool FIsFromDenpyo = false;
    Word FLastReturn = 0;
    TAPSuiiRec FAPSuii{};
    TLK_APIPDT FAPIPDT;
    QPointer<TFMQBCFSuii> FMQBCFSuii;
    QPointer<TFMWNSuiiMenu> FMWNSuiiMenu;
    QPointer<TFMAPSuiiAllPrt> FMAPSuiiAllPrt;

private:
    void End();
    // Execute once the screen that just closed is gone.
    void ExecuteLater(const QString& Name, int Mode);
    void AfterSuiiMenu();
    void AfterSuiiAllPrt();
    void AfterCFSuii();
    void AfterSuiiSlip(Word Key);
};
