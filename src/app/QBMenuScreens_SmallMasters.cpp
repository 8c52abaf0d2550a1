// The small masters - staff, departments, customer categories, goods
// groups - and their printed lists from the master print menu (entries
// 5 the category, 6 部門, 7 担当者, 10 倉庫, 11 商品組).
#include "admin/QBMENUPrtMstr.h"
#include "app/QBMenuDispatch.h"
#include "app/TFMQBMENU01.h"
#include "masters/APDaityo.h"
#include "masters/APDaityoTANT.h"

#include <memory>

void RegisterSmallMasterScreens()
{
    for (auto [entry, mode] : {std::pair{5, 300}, std::pair{6, 200}, std::pair{10, 400}, std::pair{11, 100}}) {
        TFMQBMENUPRTMSTR::SetEntryFunc(entry, [entry, mode](TComponent* Owner) {
            std::unique_ptr<TFMAPDaityo> f(new TFMAPDaityo(Owner));
            f->SetMenuString(TFMQBMENUPRTMSTR::EntryMenuIds(entry).value(0));
            f->Execute(mode);
        });
    }
    TFMQBMENUPRTMSTR::SetEntryFunc(7, [](TComponent* Owner) {
        std::unique_ptr<TFMAPDaityoTANT> f(new TFMAPDaityoTANT(Owner));
        f->SetMenuString(TFMQBMENUPRTMSTR::EntryMenuIds(7).value(0));
        f->Execute();
    });
}
