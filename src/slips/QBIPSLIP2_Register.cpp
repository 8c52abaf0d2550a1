// The purchase slip screen as the two slip controllers open it.
#include "slips/QBIPSLIP2.h"
#include "slips/QBIPSlipFrame_Register.h"

void RegisterPurchaseSlipScreens() { RegisterGoodsSlipScreens<TFMQBIPSLIP2>(QStringLiteral("TFMQBIPSLIP2")); }
