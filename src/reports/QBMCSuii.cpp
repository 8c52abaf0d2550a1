#include "reports/QBMCSuii.h"

#include "core/TDMQB_MASTER.h"
#include "reports/QBCFSuii.h"

#include <QTimer>

namespace {

TFMMCSuii::TSlipInquiryFunc& SuiiSlipInquiry()
{
    static TFMMCSuii::TSlipInquiryFunc f;
    return f;
}

} // namespace

void TFMMCSuii::SetSlipInquiryFunc(TSlipInquiryFunc Func)
{
    SuiiSlipInquiry() = std::move(Func);
}

TFMMCSuii::TFMMCSuii(TComponent* AOwner) : TFMWGPR_041(AOwner)
{
    SetName(QStringLiteral("FMMCSuii"));
    setProperty("QBClassName", QStringLiteral("TFMMCSuii"));
    InitAPSuiiRec(FAPSuiiRec);
    DoCreate();
}

TFMMCSuii::~TFMMCSuii()
{
    DoDestroy();
}

void TFMMCSuii::End()
{
    FAfterExecute = nullptr;
    Release();
}

void TFMMCSuii::Execute(const QString& Name, int Mode, bool IsPrint)
{
    if (Name != QLatin1String("SUII") || IsPrint) {
        if (OnScreenMissing)
            OnScreenMissing(Name, IsPrint);
        End();
        return;
    }
    // Until the trend menu window exists the menu opens the first report.
    FMode = Mode >= 151 && Mode <= 172 ? Mode : 151;
    InitAPSuiiRec(FAPSuiiRec);
    FPoint = QPoint(2, 1);
    OpenSuii(false);
}

void TFMMCSuii::OpenSuii(bool FromDenpyo)
{
    FSuii = TFMWGPR_001::Create<TFMQBCFSuii>(this);
    FSuii->SetMenuString(MenuString());
    FAfterExecute = [this](TObject*) { SuiiClosed(); };
    FSuii->Execute(FMode, FAPSuiiRec, FromDenpyo, FPoint);
}

void TFMMCSuii::SuiiClosed()
{
    if (DMQB_MASTER)
        DMQB_MASTER->InitializeLK_APIPDT(FAPIPDT);
    else
        FAPIPDT = TLK_APIPDT{};
    FLastReturn = FSuii ? FSuii->Return(FAPIPDT, FAPSuiiRec, FPoint, FDenStartYMD, FDenEndYMD) : 0;
    // 115 goes back to the trend menu window, which is not there yet: the
    // controller ends as for any other key.
    if (FLastReturn != 13) {
        End();
        return;
    }
    // F4 in the slip inquiry opens the trend inquiry again on the same
    // conditions and cell; any other end ends the trend reports.
    QPointer<TFMMCSuii> self(this);
    auto back = [self](Word Key) {
        if (!self)
            return;
        if (Key == 115)
            self->OpenSuii(true);
        else
            self->End();
    };
    FAfterExecute = nullptr;
    if (SuiiSlipInquiry()) {
        SuiiSlipInquiry()(this, FAPIPDT, back);
        return;
    }
    if (OnScreenMissing)
        OnScreenMissing(QStringLiteral("SLIPINQUIRY"), false);
    QTimer::singleShot(0, this, [back] { back(115); });
}
