// The master CSV exchange on the menu: I9_1 writes the master CSV files,
// I9_2 reads one back; both open the same dialog, whose menu id decides
// which panel it shows.
#include "app/QBMenuDispatch.h"
#include "app/TFMQBMENU01.h"
#include "links/QBIMPEXPTEXT.h"

#include <memory>

void RegisterMasterCsvMenuScreens()
{
    RegisterMenuScreen(QStringLiteral("TFMQBIMPEXPTEXT"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        std::unique_ptr<TFMQBIMPEXPTEXT> f(new TFMQBIMPEXPTEXT(A.Owner));
        f->SetMenuString(A.MenuString);
        f->Execute();
        return 0;
    });
}
