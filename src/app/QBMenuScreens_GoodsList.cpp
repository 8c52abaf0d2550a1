// The goods screens of the data side that open from a menu: the bulk goods
// deletion (mniZ2_5 商品の一括削除) and the goods master list of the master
// print menu (its entry 12 商品).
#include "admin/QBMENUPrtMstr.h"
#include "app/QBMenuDispatch.h"
#include "app/TFMQBMENU01.h"
#include "masters/APDaityoGods.h"
#include "masters/QBDLGoods.h"

#include <memory>

void RegisterGoodsListScreens()
{
    RegisterMenuScreen(QStringLiteral("TFMQBDLGoods"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        std::unique_ptr<TFMQBDLGoods> f(new TFMQBDLGoods(A.Owner));
        QString id = A.Entry ? A.Entry->MenuId : A.MenuString;
        if (id.startsWith(QLatin1String("mni")))
            id = id.mid(3);
        f->SetMenuString(id.isEmpty() ? QStringLiteral("Z2_5") : id);
        f->Execute();
        return 0;
    });
    TFMQBMENUPRTMSTR::SetEntryFunc(12, [](TComponent* Owner) {
        std::unique_ptr<TFMAPDaityoGods> f(new TFMAPDaityoGods(Owner));
        f->SetMenuString(TFMQBMENUPRTMSTR::EntryMenuIds(12).value(0, QStringLiteral("H3_1")));
        f->Execute();
    });
}
