// The trade import on the menu: I7_2 runs the import controller (the
// start-up check runs it too, with IsCheckOnly, under "Z1_4"); the list of
// settings prints this workstation's import folder; the system control
// settings choose the kinds of trade data read.
#include "admin/QBPRKinohani.h"
#include "admin/QBRCSYSCTRL.h"
#include "app/QBMenuDispatch.h"
#include "app/TFMQBMENU01.h"
#include "links/QBDMImpTrade.h"
#include "links/QBMCImpTrade.h"
#include "links/QBWNImpoertTrdCSV.h"

#include <memory>

void RegisterTradeImportMenuScreens()
{
    RegisterMenuScreen(QStringLiteral("TFMQBMCImpTrade"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        std::unique_ptr<TFMQBMCImpTrade> c(new TFMQBMCImpTrade(A.Owner));
        c->SetMenuString(A.MenuString);
        c->Execute(A.Args.value(0).toBool(), A.Args.value(1).toString());
        return 0;
    });
    TFMQBRCSYSCTRL::ImportSettingsProc() = [](TFMQBRCSYSCTRL* Screen) {
        std::unique_ptr<TFMQBWNImpoertTrdCSV> w(new TFMQBWNImpoertTrdCSV(Screen));
        w->SetMenuString(Screen->MenuString());
        TImportCsv_Rec rec;
        w->Get_ImportCsvInfo(rec);
        // A store that failed (its message shown) opens the window again
        // on what was chosen.
        while (w->Execute_IP(rec) == 13 && !w->Set_ImportCsvInfo(rec, true)) {
        }
    };
    TFMQBPRKinohani::SetImportFolderFunc([] {
        std::unique_ptr<TDMQBImpTrade> dm(new TDMQBImpTrade(nullptr));
        return dm->ImportFolder();
    });
}
