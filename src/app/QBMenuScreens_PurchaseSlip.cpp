// The purchase slip screen: B1_1 and B1_2 reach it through the slip-entry
// controller, stored purchase slips through the stored-slip display
// controller.
#include "slips/QBIPSLIP2.h"

void RegisterPurchaseSlipMenuScreens()
{
    RegisterPurchaseSlipScreens();
}
