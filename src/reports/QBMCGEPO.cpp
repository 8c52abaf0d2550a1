#include "reports/QBMCGEPO.h"

#include "core/TDMQB_MASTER.h"
#include "inventory/QBAPGoodsZaiko.h"
#include "inventory/QBCFGoodsZaiko.h"
#include "reports/QBAPJigyo.h"
#include "reports/QBCFJigyo.h"
#include "reports/QBCFTori.h"
#include "reports/QBCKKakekin.h"
#include "reports/QBAPYotei.h"
#include "reports/QBCFYotei.h"

#include <QTimer>
#include <memory>

namespace {

TFMMCGEPO::TSlipInquiryFunc& GepoSlipInquiry()
{
    static TFMMCGEPO::TSlipInquiryFunc f;
    return f;
}

} // namespace

void TFMMCGEPO::SetSlipInquiryFunc(TSlipInquiryFunc Func)
{
    GepoSlipInquiry() = std::move(Func);
}

TFMMCGEPO::TFMMCGEPO(TComponent* AOwner) : TFMWGPR_041(AOwner)
{
    SetName(QStringLiteral("FMMCGEPO"));
    setProperty("QBClassName", QStringLiteral("TFMMCGEPO"));
    DoCreate();
}

TFMMCGEPO::~TFMMCGEPO()
{
    DoDestroy();
}

void TFMMCGEPO::End()
{
    FAfterExecute = nullptr;
    Release();
}

void TFMMCGEPO::Execute(const QString& Name, int Mode, bool IsPrint)
{
    FName = Name;
    FMode = Mode;
    FIsPrint = IsPrint;
    if (Name == QLatin1String("TORIHIKI") && !IsPrint) {
        FTori = TFMWGPR_001::Create<TFMCFTori>(this);
        FTori->SetMenuString(MenuString());
        FAfterExecute = [this](TObject*) {
            FLastReturn = FTori ? FTori->Return() : 0;
            End();
        };
        FTori->Execute(Mode);
        return;
    }
    if (Name == QLatin1String("JIGYO") && IsPrint) {
        {
            std::unique_ptr<TFMAPJigyo> d(new TFMAPJigyo(this));
            d->SetMenuString(MenuString());
            TAPJigyoRec rec{};
            d->Execute(true, rec);
        }
        End();
        return;
    }
    if (Name == QLatin1String("JIGYO")) {
        OpenJigyo(false);
        return;
    }
    if (Name == QLatin1String("KAKEKIN") && !IsPrint && (Mode == 100 || Mode == 200)) {
        InitAPKakekinRec(FAPKakekinRec);
        FPoint = QPoint(2, 1);
        OpenKakekin(false);
        return;
    }
    if (Name == QLatin1String("YOTEI") && IsPrint && (Mode == 100 || Mode == 200)) {
        {
            std::unique_ptr<TFMAPYotei> d(new TFMAPYotei(this));
            d->SetMenuString(MenuString());
            TAPYoteiRec rec;
            InitAPYoteiRec(rec);
            d->Execute(Mode, rec, true);
        }
        End();
        return;
    }
    if (Name == QLatin1String("YOTEI") && (Mode == 100 || Mode == 200)) {
        FYotei = TFMWGPR_001::Create<TFMCFYotei>(this);
        FYotei->SetMenuString(MenuString());
        FAfterExecute = [this](TObject*) {
            FLastReturn = FYotei ? FYotei->Return(0) : 0;
            End();
        };
        FYotei->Execute(Mode);
        return;
    }
    if (Name == QLatin1String("GODSZAIKO")) {
        OpenGoodsZaiko(IsPrint);
        return;
    }
    if (OnScreenMissing)
        OnScreenMissing(Name, IsPrint);
    End();
}

void TFMMCGEPO::OpenGoodsZaiko(bool IsPrint)
{
    if (IsPrint) {
        {
            std::unique_ptr<TFMAPGoodsZaiko> d(new TFMAPGoodsZaiko(this));
            d->SetMenuString(MenuString());
            TAPZaikoRec rec;
            InitAPZaikoRec(rec);
            d->Execute(rec, true);
        }
        End();
        return;
    }
    FGoodsZaiko = TFMWGPR_001::Create<TFMCFGoodsZaiko>(this);
    FGoodsZaiko->SetMenuString(MenuString());
    FAfterExecute = [this](TObject*) {
        FLastReturn = FGoodsZaiko ? FGoodsZaiko->Return() : 0;
        End();
    };
    FGoodsZaiko->Execute();
}

void TFMMCGEPO::OpenJigyo(bool FromDenpyo)
{
    FJigyo = TFMWGPR_001::Create<TFMCFJigyo>(this);
    FJigyo->SetMenuString(MenuString());
    FAfterExecute = [this](TObject*) { JigyoClosed(); };
    FJigyo->Execute(FAPJigyoRec, FromDenpyo, FPoint);
}

void TFMMCGEPO::JigyoClosed()
{
    if (DMQB_MASTER)
        DMQB_MASTER->InitializeLK_APIPDT(FAPIPDT);
    else
        FAPIPDT = TLK_APIPDT{};
    FLastReturn = FJigyo ? FJigyo->Return(FAPIPDT, FAPJigyoRec, FPoint) : 0;
    if (FLastReturn != 13) {
        End();
        return;
    }
    QPointer<TFMMCGEPO> self(this);
    auto back = [self] {
        if (self)
            self->OpenJigyo(true);
    };
    if (GepoSlipInquiry()) {
        GepoSlipInquiry()(this, FAPIPDT, back);
        return;
    }
    if (OnScreenMissing)
        OnScreenMissing(QStringLiteral("SLIPINQUIRY"), false);
    // The inquiry opens again once the closed one is gone.
    QTimer::singleShot(0, this, back);
}

void TFMMCGEPO::OpenKakekin(bool FromDenpyo)
{
    FKakekin = TFMWGPR_001::Create<TFMCKKakekin>(this);
    FKakekin->SetMenuString(MenuString());
    FAfterExecute = [this](TObject*) { KakekinClosed(); };
    FKakekin->Execute(FMode, FAPKakekinRec, FromDenpyo, FPoint);
}

void TFMMCGEPO::KakekinClosed()
{
    if (DMQB_MASTER)
        DMQB_MASTER->InitializeLK_APIPDT(FAPIPDT);
    else
        FAPIPDT = TLK_APIPDT{};
    FLastReturn = FKakekin ? FKakekin->Return(FAPIPDT, FAPKakekinRec, FPoint) : 0;
    if (FLastReturn != 13) {
        End();
        return;
    }
    QPointer<TFMMCGEPO> self(this);
    auto back = [self] {
        if (self)
            self->OpenKakekin(true);
    };
    if (GepoSlipInquiry()) {
        GepoSlipInquiry()(this, FAPIPDT, back);
        return;
    }
    if (OnScreenMissing)
        OnScreenMissing(QStringLiteral("SLIPINQUIRY"), false);
    // The list opens again once the closed one is gone.
    QTimer::singleShot(0, this, back);
}
