// The payment plans on the menu: D2_1 (confirmation of the planned amounts)
// and D2_2 (the cashier's approval) run one controller; it releases itself
// when the flow ends.
#include "app/QBMenuDispatch.h"
#include "app/TFMQBMENU01.h"
#include "links/QBMCRvPayPlan.h"

void RegisterPayPlanMenuScreens()
{
    RegisterMenuScreen(QStringLiteral("TFMQBMCRvPayPlan"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        auto* c = TFMWGPR_001::Create<TFMQBMCRvPayPlan>(A.Owner);
        c->SetMenuString(A.MenuString.isEmpty() ? QStringLiteral("D2_1") : A.MenuString);
        c->Execute();
        return 0;
    });
}
