// Bills receivable (C3_1) and payable (D3_1), and the receipt and payment
// slips that the stored-slip display controller shows and corrects.
#include "app/QBMenuDispatch.h"
#include "app/TFMQBMENU01.h"
#include "slips/QBCFDRFT.h"
#include "slips/QBIPSLIP5.h"

void RegisterBillsMenuScreens()
{
    RegisterMoneySlipDisplayScreens();
    RegisterMenuScreen(QStringLiteral("TFMQBCFDRFT"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        auto* f = new TFMQBCFDRFT(A.Owner);
        f->SetMenuString(A.MenuString);
        f->Execute(A.Args.value(0).toInt());
        return static_cast<int>(f->Return());
    });
}
