// The peer exchange's screens of the main installation: mniZ2_1 the peer PC
// registration (also reached from the company selection) and I5_2 the peer
// PC status list.
#include "app/QBMenuDispatch.h"
#include "app/TFMQBMENU01.h"
#include "app/TFMWGPR_171.h"
#include "peer/QBCFQBPC.h"
#include "peer/QBRCQBPC.h"

#include <memory>

void RegisterPeerMenuScreens()
{
    RegisterMenuScreen(QStringLiteral("TFMQBRCQBPC"), [](TFMQBMENU01* Menu, const TQBMenuAction& A) {
        {
            std::unique_ptr<TFMQBRCQBPC> f(new TFMQBRCQBPC(A.Owner));
            f->Execute();
        }
        // The registered PCs and the master set-up open the reading of
        // peer data and the status list at once.
        if (Menu)
            Menu->RefreshMenu(false);
        return 0;
    });
    RegisterMenuScreen(QStringLiteral("TFMQBCFQBPC"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        std::unique_ptr<TFMQBCFQBPC> f(new TFMQBCFQBPC(A.Owner));
        f->Execute();
        return 0;
    });
}
