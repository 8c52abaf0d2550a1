// The daily reports open from their menu ids: A2_4 and B1_4 the daily menu
// windows of the sales and the purchase side, A2_5 and B1_5 the batch print
// dialogs; none of them names itself in the guide line any more.
#include "app/MenuFixture.h"
#include "app/QBMenuDispatch.h"
#include "reports/QBAPNippoAllPrt.h"
#include "reports/QBWNNippoMenu.h"
#include "support/WidgetFixture.h"

#include <QPointer>

class DailyReportsMenu : public MenuIdsFixture {
protected:
    DailyReportsMenu() : MenuIdsFixture({"A2_4", "A2_5", "B1_4", "B1_5"}) {}
};

TEST_F(DailyReportsMenu, TheMenuWindowsAndTheBatchPrintOpen)
{
    RegisterBuiltMenuScreens();
    ExpectSideMenuWindows<TFMWNNippoMenu>("A2_4", "B1_4", [this](TFMWNNippoMenu*) {
        EXPECT_FALSE(Menu->GuideMessage().contains(QStringLiteral("日報"))) << Menu->GuideMessage().toStdString();
    });
    for (const char* id : {"A2_5", "B1_5"}) {
        QPointer<TFMAPNippoAllPrt> d = RunEntry<TFMAPNippoAllPrt>(id);
        ASSERT_NE(d, nullptr) << id;
        EXPECT_EQ(d->MenuString(), QLatin1String(id));
        EXPECT_EQ(d->FMode, id == QLatin1String("A2_5") ? 100 : 200);
        d->btnCancel->Click();
        Settle();
        EXPECT_FALSE(d && d->isVisible());
    }
}
