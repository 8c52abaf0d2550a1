#pragma once
// TFMMCSuii: the controller of the trend reports. Started from the menu it
// opens the trend inquiry (the sales trend by customer until the trend
// menu window exists), hands a month's slips to the slip inquiry and opens
// the inquiry again on the same conditions and cell afterwards. The batch
// print of the trend reports is named through OnScreenMissing.
#include "core/QBMasterRecords.h"
#include "report/QBReportConds.h"
#include "shell/TFMWGPR_041.h"

#include <QPoint>
#include <QPointer>
#include <functional>

class TFMQBCFSuii;

class TFMMCSuii : public TFMWGPR_041 {
    Q_OBJECT

public:
    explicit TFMMCSuii(TComponent* AOwner = nullptr);
    ~TFMMCSuii() override;

    // Name "SUII"; Mode a trend mode (151..172), or 100 from the menu;
    // IsPrint the batch print.
    void Execute(const QString& Name, int Mode, bool IsPrint);

    std::function<void(const QString& Name, bool IsPrint)> OnScreenMissing;

    // The slip inquiry of a drill-down (as TFMMCGEPO's): Back runs with its
    // end key when it has ended.
    using TSlipInquiryFunc =
        std::function<void(TFMWGPR_041* Controller, const TLK_APIPDT& Cond, std::function<void(Word Key)> Back)>;
    static void SetSlipInquiryFunc(TSlipInquiryFunc Func);

    int FMode = 151;
    Word FLastReturn = 0;
    TLK_APIPDT FAPIPDT;
    TAPSuiiRec FAPSuiiRec{};
    QPoint FPoint{2, 1};
    int FDenStartYMD = 0;
    int FDenEndYMD = 0;
    QPointer<TFMQBCFSuii> FSuii;

private:
    void End();
    void OpenSuii(bool FromDenpyo);
    void SuiiClosed();
};
