// The monthly reports and the trend inquiry open from their menu ids:
// E3_1 the sales menu window, E4_1 the purchase one, E3_5 the trend
// inquiry of sales by customer (its first opening asks the conditions),
// while E6_5, the batch print of the trends, still names itself in the
// guide line.
#include "app/MenuFixture.h"
#include "app/QBMenuDispatch.h"
#include "reports/QBCFSuii.h"
#include "reports/QBWNGepoMenu.h"
#include "support/WidgetFixture.h"

class MonthlyReportsMenu : public MenuIdsFixture {
protected:
    MonthlyReportsMenu() : MenuIdsFixture({"E3_1", "E4_1", "E3_5", "E6_5"}) {}
    void TearDown() override
    {
        TFMQBCFSuii::SetConditionFunc(nullptr);
        MenuIdsFixture::TearDown();
    }
};

TEST_F(MonthlyReportsMenu, TheMenuWindowsTheTrendInquiryAndTheTrendPrintGuide)
{
    RegisterBuiltMenuScreens();
    ExpectSideMenuWindows<TFMWNGepoMenu>("E3_1", "E4_1");
    int mode = 0;
    QString menu;
    TFMQBCFSuii::SetConditionFunc([&](TFMQBCFSuii* S, TAPSuiiRec&) {
        mode = S->FModeEx;
        menu = S->MenuString();
        return false;
    });
    Menu->ExecuteMenuButton(Menu->FindMenuButton(QStringLiteral("E3_5")));
    for (int i = 0; i < 50 && mode == 0; ++i)
        Settle();
    EXPECT_EQ(mode, 151);
    EXPECT_EQ(menu, QStringLiteral("E3_5"));
    Settle();
    EXPECT_EQ(Shown<TFMQBCFSuii>(), nullptr) << "a cancelled first dialog closes the inquiry";
    Menu->ExecuteMenuButton(Menu->FindMenuButton(QStringLiteral("E6_5")));
    Settle();
    EXPECT_TRUE(Menu->GuideMessage().contains(QStringLiteral("売上・粗利推移表の印刷"))) << Menu->GuideMessage().toStdString();
}
