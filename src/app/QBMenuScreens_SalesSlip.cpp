// The sales slip input screen, opened by the slip-entry controller of menu
// A2_1 (credit sales) and A2_2 (cash sales).
#include "slips/QBIPSLIP1.h"

void RegisterSalesSlipScreens()
{
    RegisterSalesSlipInputScreen();
}
