// Every strategy question of menu page F from F2 to F7 opens its first
// screen from the real main menu, with the menu's id; F10 there ends the
// flow, and a second click while the flow runs brings its screen to the
// front instead of starting another.
#include "MenuFixture.h"
#include "reports/QBCFBunpu.h"
#include "reports/QBCFJuni.h"
#include "reports/QBCFStockRank.h"
#include "reports/QBCFTARGET.h"
#include "reports/QBGRUrExpect.h"

#include <QTest>
#include <functional>

// Clicks each strategy entry on the real menu and checks which screen appears, under which id, and
// that F10 takes it away. One table pairs menu ids with a lookup by screen class, and a single
// loop clicks, looks up, checks and closes. Several ids share a class, so a screen has to be gone
// before the next pass, or the lookup could return the previous one.
class StrategyMenu : public MenuIdsFixture {
protected:
    StrategyMenu()
        : MenuIdsFixture({"F2_1", "F2_2", "F2_3", "F3_1", "F3_2", "F4_1", "F4_2", "F5_1", "F5_2", "F5_3", "F7_1", "F7_2",
                          "F7_3", "F7_4", "F7_5", "F7_6"})
    {
    }
    void TearDown() override
    {
        // The choose function is static and outlives the fixture; left set, it would answer for
        // later tests too.
        TFMCFTARGET::SetChooseFunc(nullptr);
        MenuIdsFixture::TearDown();
    }
    // Counts visible top-level windows that are T or derive from it, so a hidden one still waiting
    // for deletion does not add to the result.
    template <class T>
    static int CountShown()
    {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (dynamic_cast<T*>(w) && w->isVisible())
                ++n;
        return n;
    }
};

TEST_F(StrategyMenu, EveryQuestionOpensItsFirstScreen)
{
    // The target lists' first choice: staff 1, goods "G1", customer 1.
    TFMCFTARGET::SetChooseFunc([](TFMCFTARGET*, int, int& Code, QString& Goods) {
        // Both outputs are filled whichever list asks, so one stub serves the staff, goods and
        // customer choices.
        Code = 1;
        Goods = QStringLiteral("G1");
        return Word(13);
    });
    // Goods groups and staff in use: their questions are usable.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET IS_USE_GR = 1, IS_USE_TANTO = 1"));
    // The SQL above bypasses the loaded control record, so it is reread before the menu refresh
    // that depends on it.
    DM_CTRLINFO->Refresh();
    Menu->RefreshMenu(false);
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_GODSMSTR (GOODS_SEQ, GOODS_CD, GOODS_NM) VALUES (1, 'G1', '品')"));
    const struct {
        const char* Id;
        std::function<TFMWGPR_001*()> Find;
    } cases[] = {
        {"F2_1", [] { return Shown<TFMCFGoodsBunpu>().data(); }},
        {"F2_2", [] { return Shown<TFMCFGoodsBunpu>().data(); }},
        {"F2_3", [] { return Shown<TFMCFStockRank>().data(); }},
        {"F3_1", [] { return Shown<TFMCFGroupBunpu>().data(); }},
        {"F3_2", [] { return Shown<TFMCFGroupBunpu>().data(); }},
        {"F4_1", [] { return Shown<TFMCFTantoJuni>().data(); }},
        {"F4_2", [] { return Shown<TFMGRUrTantExpect>().data(); }},
        {"F5_1", [] { return Shown<TFMCFCstmBunpu>().data(); }},
        {"F5_2", [] { return Shown<TFMCFCstmBunpu>().data(); }},
        {"F5_3", [] { return Shown<TFMGRUrTokuExpect>().data(); }},
        {"F7_1", [] { return Shown<TFMCFTARGET>().data(); }},
        {"F7_2", [] { return Shown<TFMCFTARGET>().data(); }},
        {"F7_3", [] { return Shown<TFMCFTARGET>().data(); }},
        {"F7_4", [] { return Shown<TFMCFTARGET>().data(); }},
        {"F7_5", [] { return Shown<TFMCFTARGET>().data(); }},
        {"F7_6", [] { return Shown<TFMCFTARGET>().data(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Id);
        Menu->ExecuteMenuButton(Menu->FindMenuButton(QLatin1String(c.Id)));
        Settle();
        QPointer<TFMWGPR_001> s = c.Find();
        if (!s) {
            QStringList shown;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible())
                    shown << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(':') + w->windowTitle();
            ADD_FAILURE() << qPrintable(Messages.join(QLatin1Char('|'))) << " / " << qPrintable(Menu->GuideMessage())
                          << " / " << qPrintable(shown.join(QLatin1Char(',')));
            // The checks below dereference s, so a missing screen gives up this id only and the
            // other ids still run.
            continue;
        }
        EXPECT_EQ(s->MenuString(), QLatin1String(c.Id));
        EXPECT_FALSE(Menu->GuideMessage().contains(QStringLiteral("まだ用意されていません"))) << qPrintable(Menu->GuideMessage());
        // F2_1 and F2_2 both look up TFMCFGoodsBunpu, so the class alone cannot tell them apart;
        // the view flag can.
        if (QLatin1String(c.Id) == QLatin1String("F2_2")) {
            EXPECT_TRUE(static_cast<TFMCFBunpu*>(s.data())->IsArariView());
        }
        if (QLatin1String(c.Id) == QLatin1String("F2_3")) {
            // a second click: the same screen, no second flow
            Menu->ExecuteMenuButton(Menu->FindMenuButton(QLatin1String(c.Id)));
            Settle();
            EXPECT_EQ(CountShown<TFMCFStockRank>(), 1);
        }
        QTest::keyClick(s, Qt::Key_F10);
        Settle();
        // The QPointer turns null on deletion, so a freed screen and a merely hidden one both
        // pass.
        EXPECT_FALSE(s && s->isVisible());
    }
}
