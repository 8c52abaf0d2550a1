// The ledger prints on the menu: E1_2 customer ledgers and E2_2 supplier
// ledgers (and, on the peer PC, the e-book tab's G1_2 and G2_2). The print
// dialog runs alone; choosing the entry again brings the open one to the
// front.
#include "app/QBMenuDispatch.h"
#include "app/TFMQBMENU01.h"
#include "app/TFMWGPR_171.h"
#include "inquiry/QBPSMOTO.h"
#include "shell/TFMWGPR_001.h"

void RegisterLedgerMenuScreens()
{
    RegisterMenuScreen(QStringLiteral("TFMQBPSMOTO"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        if (A.Owner)
            for (QObject* o : A.Owner->children())
                if (auto* open = dynamic_cast<TFMQBPSMOTO*>(o); open && open->isVisible()) {
                    open->raise();
                    open->activateWindow();
                    return 0;
                }
        auto* f = TFMWGPR_001::Create<TFMQBPSMOTO>(A.Owner);
        f->Execute(A.Args.value(0).toString(), A.Args.value(1).toBool());
        return 0;
    });
}
