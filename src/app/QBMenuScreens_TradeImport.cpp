// The trade import on the menu: I7_2 runs the import controller (the
// start-up check runs it too, with IsCheckOnly, under "Z1_4"); the list of
// settings prints this workstation's import folder.
#include "admin/QBPRKinohani.h"
#include "app/QBMenuDispatch.h"
#include "app/TFMQBMENU01.h"
#include "links/QBDMImpTrade.h"
#include "links/QBMCImpTrade.h"

#include <memory>

void RegisterTradeImportMenuScreens()
{
    RegisterMenuScreen(QStringLiteral("TFMQBMCImpTrade"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        std::unique_ptr<TFMQBMCImpTrade> c(new TFMQBMCImpTrade(A.Owner));
        c->SetMenuString(A.MenuString);
        c->Execute(A.Args.value(0).toBool(), A.Args.value(1).toString());
        return 0;
    });
    TFMQBPRKinohani::SetImportFolderFunc([] {
        std::unique_ptr<TDMQBImpTrade> dm(new TDMQBImpTrade(nullptr));
        return dm->ImportFolder();
    });
}
