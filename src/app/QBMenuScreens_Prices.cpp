// The price screens of the menu: H3_3 customer prices by goods, H3_4 by
// customer, H3_5 the customer price list (also entry 14 of the master print
// menu). Each takes the menu id it was opened under for its rights and log.
#include "admin/QBMENUPrtMstr.h"
#include "app/QBMenuDispatch.h"
#include "app/TFMQBMENU01.h"
#include "masters/QBAPDaityoGodsPrc.h"
#include "masters/QBRCTOKUTANGOODS.h"
#include "masters/QBRCTOKUTANTOKU.h"

#include <memory>

namespace {

QString PriceMenuId(const TQBMenuAction& A, const QString& Default)
{
    QString id = A.Entry ? A.Entry->MenuId : A.MenuString;
    if (id.startsWith(QLatin1String("mni")))
        id = id.mid(3);
    return id.isEmpty() ? Default : id;
}

} // namespace

void RegisterPriceMenuScreens()
{
    RegisterMenuScreen(QStringLiteral("TFMQBRCTOKTAN"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        std::unique_ptr<TFMQBRCTOKTAN> f(TFMWGPR_001::Create<TFMQBRCTOKTAN>(A.Owner));
        f->SetMenuString(PriceMenuId(A, QStringLiteral("H3_3")));
        return static_cast<int>(f->Execute(true));
    });
    RegisterMenuScreen(QStringLiteral("TFMQBRCTOKTAN2"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        std::unique_ptr<TFMQBRCTOKTAN2> f(TFMWGPR_001::Create<TFMQBRCTOKTAN2>(A.Owner));
        f->SetMenuString(PriceMenuId(A, QStringLiteral("H3_4")));
        return static_cast<int>(f->Execute(true));
    });
    RegisterMenuScreen(QStringLiteral("TFMAPDaityoGodsPrc"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        std::unique_ptr<TFMAPDaityoGodsPrc> f(TFMWGPR_001::Create<TFMAPDaityoGodsPrc>(A.Owner));
        f->SetMenuString(PriceMenuId(A, QStringLiteral("H3_5")));
        f->Execute();
        return 0;
    });
    TFMQBMENUPRTMSTR::SetEntryFunc(14, [](TComponent* Owner) {
        std::unique_ptr<TFMAPDaityoGodsPrc> f(new TFMAPDaityoGodsPrc(Owner));
        f->SetMenuString(TFMQBMENUPRTMSTR::EntryOutputMenuId(14));
        f->Execute();
    });
}
