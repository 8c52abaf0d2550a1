// The master CSV exchange on the menu: I9_1 writes the master CSV files.
// I9_2 (reading them back) names the same dialog; until it reads files the
// menu keeps its guide line for it.
#include "app/QBMenuDispatch.h"
#include "app/TFMQBMENU01.h"
#include "links/QBIMPEXPTEXT.h"

#include <memory>

void RegisterMasterCsvMenuScreens()
{
    RegisterMenuScreen(QStringLiteral("TFMQBIMPEXPTEXT"), [](TFMQBMENU01* Menu, const TQBMenuAction& A) {
        if (A.MenuString != QStringLiteral("I9_1")) {
            if (Menu)
                Menu->ShowNotBuiltGuide(A.MenuString, A.Entry ? A.Entry->Caption : QString());
            return 0;
        }
        std::unique_ptr<TFMQBIMPEXPTEXT> f(new TFMQBIMPEXPTEXT(A.Owner));
        f->SetMenuString(A.MenuString);
        f->Execute();
        return 0;
    });
}
