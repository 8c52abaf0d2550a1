// The small masters - staff, departments, customer categories, goods
// groups - and their printed lists from the master print menu (entries
// 5 the category, 6 部門, 7 担当者, 10 倉庫, 11 商品組).
#include "admin/QBMENUPrtMstr.h"
#include "app/QBMenuDispatch.h"
#include "app/TFMQBMENU01.h"
#include "masters/APDaityo.h"
#include "masters/APDaityoTANT.h"
#include "masters/QBRCCLSS.h"
#include "masters/QBRCTANT.h"
#include "masters/QBWNCodeList.h"

#include <memory>

void RegisterSmallMasterScreens()
{
    // H6_2 部門の確認･登録･削除, browsing first; the department list's F5
    // opens it for a new department and takes its code back.
    RegisterMenuScreen(QStringLiteral("TFMQBRCCLSS"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        std::unique_ptr<TFMQBRCCLSS> f(new TFMQBRCCLSS(A.Owner));
        int code = 0;
        return static_cast<int>(f->execute(true, code));
    });
    // H6_1 担当者の確認･登録･削除, and the staff list's F5 likewise.
    RegisterMenuScreen(QStringLiteral("TFMQBRCTANT"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        std::unique_ptr<TFMQBRCTANT> f(new TFMQBRCTANT(A.Owner));
        int code = 0;
        return static_cast<int>(f->Execute(true, code));
    });
    QBCodeListNewEntryHooks().insert(QStringLiteral("TFMQBSLTANT"), [](TFMQBWNCodeList* List, int& Code) {
        std::unique_ptr<TFMQBRCTANT> f(new TFMQBRCTANT(List));
        const Word r = f->Execute(false, Code);
        if (Code < 0)
            Code = 0;
        return r;
    });
    QBCodeListNewEntryHooks().insert(QStringLiteral("TFMQBWNCLSS"), [](TFMQBWNCodeList* List, int& Code) {
        std::unique_ptr<TFMQBRCCLSS> f(new TFMQBRCCLSS(List));
        const Word r = f->execute(false, Code);
        if (Code < 0)
            Code = 0;
        return r;
    });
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
