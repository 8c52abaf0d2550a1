// The sales slip input screen, opened by the slip-entry controller of menu
// A2_1 (credit sales) and A2_2 (cash sales), and the print menu of the
// slip documents that a shown cash slip offers with F7.
#include "documents/QBMENUSLIPPRINT.h"
#include "slips/QBIPSLIP1.h"

#include <memory>

void RegisterSalesSlipScreens()
{
    RegisterSalesSlipInputScreen();
    QBIPSLIP1Hooks().SlipPrintMenu = [](TComponent* Owner, int DispMenu, int& MenuNo) -> int {
        std::unique_ptr<TFMQBMENUSLIPPRINT> f(new TFMQBMENUSLIPPRINT(Owner));
        return f->Execute(DispMenu, MenuNo);
    };
}
