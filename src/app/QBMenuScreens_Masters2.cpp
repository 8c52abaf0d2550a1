// The unit prices, set goods, goods groups and customer categories: H3_2
// set goods, H3_6 the unit-price review list, H3_7 the unit-price
// correction, H4_1 goods groups, H6_3 customer categories; entry 13 of
// the master print menu (the set-goods list); the "新規登録" of the goods
// group and category lists.
#include "admin/QBMENUPrtMstr.h"
#include "app/QBMenuDispatch.h"
#include "app/TFMQBMENU01.h"
#include "masters/KENTO.h"
#include "masters/QBRCCATEGORY.h"
#include "masters/QBRCGOODSGRP.h"
#include "masters/QBRCPRICE.h"
#include "masters/QBRCSETGOODS.h"
#include "masters/QBWNCodeList.h"

#include <memory>

namespace {

// Gives the menu id a screen runs under, without its control prefix: "mniH3_2" and "btnH3_2" both
// become "H3_2". Only one prefix is cut, and the match is case-sensitive.
QString Masters2MenuId(const TQBMenuAction& A, const QString& Default)
{
    // An entry takes precedence even when its MenuId is empty: A.MenuString is then not consulted
    // and the result is Default.
    QString id = A.Entry ? A.Entry->MenuId : A.MenuString;
    if (id.startsWith(QLatin1String("mni")) || id.startsWith(QLatin1String("btn")))
        id = id.mid(3);
    // Tested after the cut, so an id that is nothing but "mni" also ends as Default.
    return id.isEmpty() ? Default : id;
}

} // namespace

void RegisterMasters2MenuScreens()
{
    RegisterMenuScreen(QStringLiteral("TFMQBRCSETGOODS"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        // The unique_ptr deletes the screen when the lambda returns, so nothing may keep using it
        // after Execute; the result is converted before that.
        std::unique_ptr<TFMQBRCSETGOODS> f(TFMWGPR_001::Create<TFMQBRCSETGOODS>(A.Owner));
        f->SetMenuString(Masters2MenuId(A, QStringLiteral("H3_2")));
        return static_cast<int>(f->Execute(A.Args.value(0, true).toBool()));
    });
    RegisterMenuScreen(QStringLiteral("TFMKENTO"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        std::unique_ptr<TFMKENTO> f(TFMWGPR_001::Create<TFMKENTO>(A.Owner));
        f->SetMenuString(Masters2MenuId(A, QStringLiteral("H3_6")));
        // 500 applies only when the action has no first argument; one that is present but not
        // numeric converts to 0.
        return static_cast<int>(f->Execute(A.Args.value(0, 500).toInt(), true));
    });
    RegisterMenuScreen(QStringLiteral("TFMQBRCPRICE"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        std::unique_ptr<TFMQBRCPRICE> f(TFMWGPR_001::Create<TFMQBRCPRICE>(A.Owner));
        f->SetMenuString(Masters2MenuId(A, QStringLiteral("H3_7")));
        f->Execute(A.Args.value(0, QStringLiteral("U")).toString());
        return 0;
    });
    RegisterMenuScreen(QStringLiteral("TFMQBRCGOODSGRP"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        std::unique_ptr<TFMQBRCGOODSGRP> f(TFMWGPR_001::Create<TFMQBRCGOODSGRP>(A.Owner));
        // A throwaway variable: the menu has no use for a code, unlike the list hooks below, which
        // pass on the caller's own.
        int code = 0;
        return static_cast<int>(f->Execute(true, code));
    });
    RegisterMenuScreen(QStringLiteral("TFMQBRCCATEGORY"), [](TFMQBMENU01* /*Menu*/, const TQBMenuAction& A) {
        std::unique_ptr<TFMQBRCCATEGORY> f(TFMWGPR_001::Create<TFMQBRCCATEGORY>(A.Owner));
        int code = 0;
        return static_cast<int>(f->Execute(true, code));
    });
    // Code refers to the list's variable, so it must stay valid until Execute returns.
    QBCodeListNewEntryHooks().insert(QStringLiteral("TFMWNCATEGORY"), [](TFMQBWNCodeList* List, int& Code) {
        std::unique_ptr<TFMQBRCCATEGORY> f(new TFMQBRCCATEGORY(List));
        return f->Execute(false, Code);
    });
    QBCodeListNewEntryHooks().insert(QStringLiteral("TFMQBWNGOODSGR"), [](TFMQBWNCodeList* List, int& Code) {
        std::unique_ptr<TFMQBRCGOODSGRP> f(new TFMQBRCGOODSGRP(List));
        return f->Execute(false, Code);
    });
    TFMQBMENUPRTMSTR::SetEntryFunc(13, [](TComponent* Owner) {
        std::unique_ptr<TFMKENTO> f(new TFMKENTO(Owner));
        // No menu action exists here, so the id is the first one listed for entry 13, or H3_2 if
        // there is none.
        f->SetMenuString(TFMQBMENUPRTMSTR::EntryMenuIds(13).value(0, QStringLiteral("H3_2")));
        // The same screen class as H3_6, started with 600 instead of that entry's default of 500.
        f->Execute(600, true);
    });
}
