// Collection and payment management open from their menu ids: E3_3 and
// E4_3 the inquiry of their side (its first opening asks the conditions),
// E6_3 and E7_3 the print dialog of their side; none of them names itself
// in the guide line as missing any more.
#include "app/MenuFixture.h"
#include "app/QBMenuDispatch.h"
#include "controls/ssButtons.h"
#include "reports/QBAPKaishu.h"
#include "reports/QBCFKaishu.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

class KaishuMenu : public MenuIdsFixture {
protected:
    KaishuMenu() : MenuIdsFixture({"E3_3", "E4_3", "E6_3", "E7_3"}) {}
    void TearDown() override
    {
        TFMCFKaishu::SetConditionFunc(nullptr);
        MenuIdsFixture::TearDown();
    }
};

TEST_F(KaishuMenu, InquiriesAndPrintDialogsOfBothSides)
{
    RegisterBuiltMenuScreens();
    QList<std::pair<int, QString>> asked;
    TFMCFKaishu::SetConditionFunc([&asked](TFMCFKaishu* S, TAPKaishuRec&) -> Word {
        asked << std::pair{S->FMode, S->MenuString()};
        return 3;
    });
    for (const char* id : {"E3_3", "E4_3"}) {
        Menu->ExecuteMenuButton(Menu->FindMenuButton(QLatin1String(id)));
        for (int i = 0; i < 20 && asked.size() < (id[1] == '3' ? 1 : 2); ++i)
            Settle();
        Settle();
    }
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked.at(0), (std::pair{100, QStringLiteral("E3_3")}));
    EXPECT_EQ(asked.at(1), (std::pair{200, QStringLiteral("E4_3")}));
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(dynamic_cast<TFMCFKaishu*>(w) && w->isVisible()) << "a cancelled first dialog closes the inquiry";

    for (const char* id : {"E6_3", "E7_3"}) {
        QString title;
        QString menu;
        QTimer::singleShot(50, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = dynamic_cast<TFMAPKaishu*>(w); d && d->isVisible()) {
                    title = d->windowTitle();
                    menu = d->MenuString();
                    d->btnCancel->Click();
                }
        });
        Menu->ExecuteMenuButton(Menu->FindMenuButton(QLatin1String(id)));
        for (int i = 0; i < 20 && title.isEmpty(); ++i)
            Settle();
        EXPECT_EQ(title, id[1] == '6' ? QStringLiteral("売掛金回収管理表条件指定") : QStringLiteral("買掛金支払管理表条件指定"));
        EXPECT_EQ(menu, QLatin1String(id));
    }
    EXPECT_FALSE(Menu->GuideMessage().contains(QStringLiteral("管理表"))) << Menu->GuideMessage().toStdString();
}
