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
    RegisterSlipDisplayScreen(QStringLiteral("TFMQBIPSLIP2"), GoodsSlipDisplayScreenClass<TFMQBIPSLIP2>());
}
