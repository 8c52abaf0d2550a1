#include "slips/QBIPSLIP6.h"

#include "slips/QBMCSLIPDISP.h"

TFMQBIPSLIP6::TFMQBIPSLIP6(TComponent* AOwner) : TFMQBIPSLIP5(AOwner, true)
{
    DoCreate();
}

TFMQBIPSLIP6::~TFMQBIPSLIP6()
{
    DoDestroy();
}

void RegisterMoneySlipDisplayScreens()
{
    // Stored, imported and CSV receipts (kind 4) and payments (kind 8) open
    // here from the stored-slip display controller.
    RegisterSlipDisplayScreen(QStringLiteral("TFMQBIPSLIP5"), GoodsSlipDisplayScreenClass<TFMQBIPSLIP5>());
    RegisterSlipDisplayScreen(QStringLiteral("TFMQBIPSLIP6"), GoodsSlipDisplayScreenClass<TFMQBIPSLIP6>());
}
