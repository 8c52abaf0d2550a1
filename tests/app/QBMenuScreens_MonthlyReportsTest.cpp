// The monthly reports and the trend tables open from their menu ids:
// E3_1 the sales menu window, E4_1 the purchase one, E3_5 the trend menu
// window, E6_1/E7_1 the batch print of the monthly reports of each side,
// E6_5 the batch print of the trends and I3_1 the choice of the past
// results.
#include "app/MenuFixture.h"
#include "app/QBMenuDispatch.h"
#include "reports/QBAPGeppoAllPrt.h"
#include "reports/QBAPSuiiAllPrt.h"
#include "reports/QBCFSuii.h"
#include "reports/QBSLJISSEKI.h"
#include "reports/QBWNSuiiMenu.h"
#include "reports/QBWNGepoMenu.h"
#include "support/WidgetFixture.h"

#include <QPointer>
#include <QTest>
#include <QTimer>

class MonthlyReportsMenu : public MenuIdsFixture {
protected:
    MonthlyReportsMenu() : MenuIdsFixture({"E3_1", "E4_1", "E3_5", "E6_5", "E6_1", "E7_1", "I3_1"}) {}
    void TearDown() override
    {
        TFMQBCFSuii::SetConditionFunc(nullptr);
        MenuIdsFixture::TearDown();
    }
};

TEST_F(MonthlyReportsMenu, TheMenuWindowsAndTheBatchPrints)
{
    RegisterBuiltMenuScreens();
    ExpectSideMenuWindows<TFMWNGepoMenu>("E3_1", "E4_1");
    Menu->ExecuteMenuButton(Menu->FindMenuButton(QStringLiteral("E3_5")));
    Settle();
    QPointer<TFMWNSuiiMenu> trend = Shown<TFMWNSuiiMenu>();
    ASSERT_NE(trend, nullptr);
    EXPECT_EQ(trend->MenuString(), QStringLiteral("E3_5"));
    trend->btnF10->Click();
    Settle();
    Menu->ExecuteMenuButton(Menu->FindMenuButton(QStringLiteral("E6_5")));
    Settle();
    QPointer<TFMAPSuiiAllPrt> suii = Shown<TFMAPSuiiAllPrt>();
    ASSERT_NE(suii, nullptr);
    EXPECT_EQ(suii->MenuString(), QStringLiteral("E6_5"));
    suii->btnCancel->Click();
    Settle();
    for (const char* id : {"E6_1", "E7_1"}) {
        Menu->ExecuteMenuButton(Menu->FindMenuButton(QLatin1String(id)));
        Settle();
        QPointer<TFMAPGeppoAllPrt> d = Shown<TFMAPGeppoAllPrt>();
        ASSERT_NE(d, nullptr) << id;
        EXPECT_EQ(d->MenuString(), QLatin1String(id));
        EXPECT_EQ(d->FMode, id == QLatin1String("E6_1") ? 100 : 200);
        d->btnCancel->Click();
        Settle();
        EXPECT_FALSE(d && d->isVisible());
    }
    // I3_1: the modal choice, closed by F10.
    QTimer::singleShot(0, [this] {
        for (int i = 0; i < 100 && !Shown<TFMQBSLJISSEKI>(); ++i)
            QTest::qWait(20);
        QPointer<TFMQBSLJISSEKI> j = Shown<TFMQBSLJISSEKI>();
        EXPECT_NE(j, nullptr);
        if (j) {
            EXPECT_EQ(j->MenuString(), QStringLiteral("I3_1"));
            j->btnF10->Click();
        }
    });
    Menu->ExecuteMenuButton(Menu->FindMenuButton(QStringLiteral("I3_1")));
    Settle();
    EXPECT_FALSE(Menu->GuideMessage().contains(QStringLiteral("実績"))) << Menu->GuideMessage().toStdString();
}
