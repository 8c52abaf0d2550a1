// Inventory: the stock slip entries B4_1 (issues to customers), B4_2
// (receipts from suppliers), B4_3 (transfers between warehouses) through
// their controller, and the warehouse master H8_1.
#include "app/QBMenuDispatch.h"
#include "app/TFMQBMENU01.h"
#include "inventory/QBMCNYUSYUMAIN.h"
#include "inventory/QBCFSTOCK.h"
#include "inventory/QBMCNyuSyu.h"
#include "inventory/QBPSSTOCK.h"
#include "inventory/QBRCSOKO.h"
#include "inventory/QBPSTANAOROSI.h"
#include "inventory/QBRCTANAOROSI.h"

#include <memory>

void RegisterInventoryMenuScreens()
{
    RegisterMenuScreen(QStringLiteral("TFMQBMCNYUSYUMAIN"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        auto* c = TFMWGPR_001::Create<TFMQBMCNYUSYUMAIN>(A.Owner);
        c->SetMenuString(A.MenuString);
        if (A.SubMenuNo > 0)
            c->SubMenuNo = A.SubMenuNo;
        c->Execute(A.Args.value(0).toInt());
        return 0;
    });
    // B4_4: the stock slip inquiry; its controller releases itself.
    RegisterMenuScreen(QStringLiteral("TFMQBMCNyuSyu"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        auto* c = TFMWGPR_001::Create<TFMQBMCNyuSyu>(A.Owner);
        c->SetMenuString(A.MenuString);
        c->Execute();
        return 0;
    });
    // B2_1: the stock list inquiry, modeless; it frees itself.
    RegisterMenuScreen(QStringLiteral("TFMQBCFSTOCK"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        auto* f = TFMWGPR_001::Create<TFMQBCFSTOCK>(A.Owner);
        f->SetMenuString(A.MenuString);
        f->Execute();
        return 0;
    });
    // B2_2: the stock list print settings, modeless; they free themselves.
    RegisterMenuScreen(QStringLiteral("TFMQBPSSTOCK"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        auto* f = TFMWGPR_001::Create<TFMQBPSSTOCK>(A.Owner);
        f->SetMenuString(A.MenuString);
        f->Execute();
        return 0;
    });
    RegisterMenuScreen(QStringLiteral("TFMQBRCSOKO"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        std::unique_ptr<TFMQBRCSOKO> f(new TFMQBRCSOKO(A.Owner));
        return static_cast<int>(f->Execute());
    });
    // B3_1: the stocktaking sheet's print settings, modeless; they free
    // themselves when closed.
    RegisterMenuScreen(QStringLiteral("TFMQBPSTANAOROSI"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        auto* f = TFMWGPR_001::Create<TFMQBPSTANAOROSI>(A.Owner);
        f->SetMenuString(A.MenuString);
        f->ExecuteShow();
        return 0;
    });
    // B3_2: the stocktaking count entry, modeless.
    RegisterMenuScreen(QStringLiteral("TFMQBRCTANAOROSI"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        auto* f = TFMWGPR_001::Create<TFMQBRCTANAOROSI>(A.Owner);
        f->SetMenuString(A.MenuString);
        f->Execute();
        return 0;
    });
}
