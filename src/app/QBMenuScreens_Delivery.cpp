// Delivery notes on the menu: A3_1 the batch print, A3_2 the styles, G3_1
// and G3_2 the issue history and the reprint, and the delivery note the
// slip model prints after a sales slip is stored.
#include "app/QBMenuDispatch.h"
#include "app/TFMQBMENU01.h"
#include "documents/QBMCNOHIN.h"
#include "documents/QBSLNOHINSTYLE.h"
#include "shell/TFMWGPR_001.h"
#include "slips/QBSlipDialogHooks.h"
#include "slips/TDMQBPRMSLIP.h"
#include "slips/TDMQBPRMSLIP_Store.h"

#include <QPointer>
#include <memory>

void RegisterDeliveryMenuScreens()
{
    TSlipPrintHooks hooks;
    hooks.PrintDLV = [](TDMQBPRMSLIP* Owner, const QString& ID) {
        auto* c = TFMWGPR_001::Create<TFMMCNOHIN>(Owner ? dynamic_cast<TComponent*>(Owner->Owner()) : nullptr);
        if (Owner)
            c->SetMenuString(Owner->MenuString());
        c->Execute_Denpyo(ID);
    };
    TDMQBPRMSLIP_Store::SetPrintHooks(hooks);
    // The after-save dialog of slip entry opens the style of the customer's
    // layout (0: the general style with every layout to choose from).
    QBSlipDialogHooks().NohinStyle = [](TComponent* Owner, int Layout) {
        std::unique_ptr<TFMQBSLNOHINSTYLE> f(new TFMQBSLNOHINSTYLE(Owner));
        f->iLayout = Layout > 0 ? Layout : 0;
        f->Execute();
        return f->Retkey;
    };

    RegisterMenuScreen(QStringLiteral("TFMMCNOHIN"), [](TFMQBMENU01* Menu, const TQBMenuAction& A) {
        QPointer<TFMQBMENU01> menu(Menu);
        auto* c = TFMWGPR_001::Create<TFMMCNOHIN>(A.Owner);
        const QString id = A.Entry ? A.Entry->MenuId : QString();
        const QString caption = A.Entry ? A.Entry->Caption : QString();
        c->OnScreenMissing = [menu, id, caption](const QString&) {
            if (menu)
                menu->ShowNotBuiltGuide(id, caption);
        };
        const QString call = A.Entry ? A.Entry->Call : QString();
        if (call == QLatin1String("Execute_Rireki"))
            c->Execute_Rireki();
        else if (call == QLatin1String("Execute_Dencho_Joken"))
            c->Execute_Dencho_Joken();
        else
            c->Execute();
        return 0;
    });
    RegisterMenuScreen(QStringLiteral("TFMQBSLNOHINSTYLE"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        std::unique_ptr<TFMQBSLNOHINSTYLE> f(new TFMQBSLNOHINSTYLE(A.Owner));
        f->iLayout = 0;
        f->Execute();
        return 0;
    });
}
