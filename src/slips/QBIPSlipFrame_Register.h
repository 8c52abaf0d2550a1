#pragma once
// How the goods slip screens (the sales and the purchase slip) make
// themselves known to the two slip controllers.
#include "slips/QBMCSLIPDISP.h"
#include "slips/QBMCSLIPMAIN.h"

#include <QString>
#include <functional>
#include <utility>

// Registers TScreen under ClassName with the slip-entry controller (a new
// slip: the controller's menu id, display controller and goods dictionary
// setting handed on, then ExecuteIP on its model) and with the stored-slip
// display controller, which the screen gets as its display controller too
// (the review of the slip just stored, "直前確認").
template <class TScreen>
void RegisterGoodsSlipScreens(const QString& ClassName)
{
    RegisterSlipInputScreen(ClassName, [](TFMQBMCSLIPMAIN* Controller) -> TFMWGPR_001* {
        auto* f = TFMWGPR_001::Create<TScreen>(Controller);
        f->SetMenuString(Controller->MenuString());
        f->LK_FMQBMCSLIPDISP = Controller->FMQBMCSLIPDISP;
        f->IsUseGoodsDict = Controller->IsUseGoodsDict;
        f->ExecuteIP(Controller->DMQBPRMSLIP);
        return f;
    });
    RegisterSlipDisplayScreen(ClassName, GoodsSlipDisplayScreenClass<TScreen>([](TScreen* F, TFMQBMCSLIPDISP* Controller) {
                                  F->LK_FMQBMCSLIPDISP = Controller;
                              }));
}
