// Reading the peer PCs' trade data on the main installation: I7_1 runs the
// read-data controller; the main menu asks it the same way whether peer
// data waits before invoicing, a company change or closing ("CheckMenu")
// and before the monthly update ("CheckMoth"). The checks answer 1 when the
// caller may go on, else 0.
#include "app/QBMenuDispatch.h"
#include "app/TFMWGPR_171.h"
#include "peer/QBMCReadData.h"

#include <memory>

void RegisterPeerReadMenuScreens()
{
    RegisterMenuScreen(QStringLiteral("TFMQBMCReadData"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        std::unique_ptr<TFMQBMCReadData> c(new TFMQBMCReadData(A.Owner));
        const QString call = A.Entry ? A.Entry->Call : QString();
        const bool isPack = A.Args.value(0).toBool();
        if (call == QLatin1String("CheckMoth"))
            return c->CheckMoth() ? 1 : 0;
        if (call == QLatin1String("CheckMenu"))
            return c->CheckMenu(isPack) ? 1 : 0;
        return c->Execute(isPack) ? 1 : 0;
    });
}
