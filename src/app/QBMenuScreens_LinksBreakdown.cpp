// Menu I2_1: the print settings of the account breakdown statements
// ("TFMQBPSUTIWAKE"), modeless; the screen frees itself when closed.
#include "app/QBMenuDispatch.h"
#include "app/TFMQBMENU01.h"
#include "links/QBPSUTIWAKE.h"

void RegisterLinksBreakdownMenuScreens()
{
    RegisterMenuScreen(QStringLiteral("TFMQBPSUTIWAKE"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        auto* f = TFMWGPR_001::Create<TFMQBPSUTIWAKE>(A.Owner);
        f->SetMenuString(A.MenuString.isEmpty() ? QStringLiteral("I2_1") : A.MenuString);
        f->Execute();
        return 0;
    });
}
