// The correction and deletion history opens from its four menu ids, each
// on its side and under its own menu id.
#include "app/QBMenuDispatch.h"
#include "core/TDMQB_MASTER.h"
#include "inquiry/QBCFTeiSaku.h"
#include "support/CoreDbFixture.h"

#include <QApplication>
#include <QPointer>
#include <gtest/gtest.h>

// Builds a menu action by hand for each history id, runs it without a menu window, and checks the
// title and menu id of the screen that appears. Every pass looks for the same class, so it ends by
// closing its screen and waiting until it is freed.
class TeiSakuMenuScreens : public CoreDbFixture {};

TEST_F(TeiSakuMenuScreens, EveryHistoryMenuIdOpensTheScreenOfItsSide)
{
    TDMQB_MASTER master(nullptr);
    DMQB_MASTER = &master;
    RegisterBuiltMenuScreens();
    // The E and G entries of one side expect the same title, so only the menu id check below
    // separates btnE1_3 from btnG1_3.
    struct {
        const char* Name;
        const char* Caption;
    } cases[] = {{"btnE1_3", "訂正削除履歴（得意先元帳）"},
                 {"btnE2_3", "訂正削除履歴（仕入先元帳）"},
                 {"btnG1_3", "訂正削除履歴（得意先元帳）"},
                 {"btnG2_3", "訂正削除履歴（仕入先元帳）"}};
    for (const auto& c : cases) {
        const TQBMenuEntry* e = FindMenuEntry(QString::fromLatin1(c.Name));
        ASSERT_NE(e, nullptr) << c.Name;
        ASSERT_TRUE(HasMenuScreen(e->ClassName)) << c.Name;
        TQBMenuAction a;
        a.Entry = e;
        a.MenuString = MenuIdOfName(e->Name);
        a.Args = e->Args;
        int result = -1;
        ASSERT_TRUE(RunMenuScreen(nullptr, a, result)) << c.Name;
        QPointer<TFMQBCFTEISAKU> shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = dynamic_cast<TFMQBCFTEISAKU*>(w); s && s->isVisible())
                shown = s;
        ASSERT_TRUE(shown) << c.Name;
        EXPECT_EQ(shown->windowTitle(), QString::fromUtf8(c.Caption)) << c.Name;
        EXPECT_EQ(shown->MenuString(), a.MenuString) << c.Name;
        shown->Close();
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            // processEvents alone does not deliver deferred deletes posted at this level, so they
            // are sent explicitly; repeating gives a deletion that posts another time to finish.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        EXPECT_FALSE(shown) << c.Name << " ends with its controller";
    }
    DMQB_MASTER = nullptr;
}
