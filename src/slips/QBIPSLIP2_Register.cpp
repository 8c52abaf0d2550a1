// The purchase slip screen as the two slip controllers open it.
#include "slips/QBIPSLIP2.h"

#include "slips/QBMCSLIPDISP.h"
#include "slips/QBMCSLIPMAIN.h"

void RegisterPurchaseSlipScreens()
{
    RegisterSlipInputScreen(QStringLiteral("TFMQBIPSLIP2"), [](TFMQBMCSLIPMAIN* Controller) -> TFMWGPR_001* {
        auto* f = TFMWGPR_001::Create<TFMQBIPSLIP2>(Controller);
        f->SetMenuString(Controller->MenuString());
        f->LK_FMQBMCSLIPDISP = Controller->FMQBMCSLIPDISP;
        f->IsUseGoodsDict = Controller->IsUseGoodsDict;
        f->ExecuteIP(Controller->DMQBPRMSLIP);
        return f;
    });
    TSlipDisplayScreenClass cls;
    cls.Open = [](TFMQBMCSLIPDISP* Controller, TSlipDisplayCall& Call) -> TFMWGPR_001* {
        auto* f = TFMWGPR_001::Create<TFMQBIPSLIP2>(Controller);
        f->SetMenuString(Controller->MenuString());
        switch (Call.Way) {
        case sdwStored:
            f->ExecuteCR(Call.Model, Call.Modify, Call.Print, Call.OnPrevSlip, Call.OnNextSlip, Call.OnCloseSlip);
            break;
        case sdwWork:
            f->ExecuteReadDataCR(Call.Model, Call.Modify, Call.Print, Call.OnPrevSlipWK, Call.OnNextSlipWK,
                                 Call.OnCloseSlip);
            break;
        case sdwAuto: Call.AutoResult = f->ExecuteReadDataAuto(Call.Model, Call.Modify, Call.Print); break;
        case sdwCSV:
            f->ExecuteCSVDataCR(Call.Model, Call.Idx, Call.Modify, Call.Print, Call.OnPrevSlipCSV, Call.OnNextSlipCSV,
                                Call.OnCloseSlip);
            break;
        }
        return f;
    };
    cls.Return = [](TFMWGPR_001* Screen, bool& IsRN) -> Word {
        auto* f = dynamic_cast<TFMQBIPSLIP2*>(Screen);
        IsRN = false;
        return f ? f->Return(IsRN) : Word(0);
    };
    RegisterSlipDisplayScreen(QStringLiteral("TFMQBIPSLIP2"), cls);
}
