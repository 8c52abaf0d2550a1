// The daily reports open from their menu ids: A2_4 and B1_4 the daily menu
// windows of the sales and the purchase side, A2_5 and B1_5 the batch print
// dialogs; none of them names itself in the guide line any more.
#include "app/MenuFixture.h"
#include "app/QBMenuDispatch.h"
#include "reports/QBAPNippoAllPrt.h"
#include "reports/QBWNNippoMenu.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

class DailyReportsMenu : public MenuFixture {
protected:
    void SetUp() override
    {
        CoreDbFixture::SetUp();
        if (!HasFatalFailure())
            OpenMenu({"A2_4", "A2_5", "B1_4", "B1_5"}, dmrYes);
    }
    template <class T>
    QPointer<T> Shown() const
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = dynamic_cast<T*>(w); s && s->isVisible())
                return s;
        return nullptr;
    }
    static void Settle()
    {
        for (int i = 0; i < 5; ++i) {
            QTest::qWait(20);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
};

TEST_F(DailyReportsMenu, TheMenuWindowsAndTheBatchPrintOpen)
{
    RegisterBuiltMenuScreens();
    for (const char* id : {"A2_4", "B1_4"}) {
        Menu->ExecuteMenuButton(Menu->FindMenuButton(QLatin1String(id)));
        Settle();
        QPointer<TFMWNNippoMenu> m = Shown<TFMWNNippoMenu>();
        ASSERT_NE(m, nullptr) << id;
        EXPECT_EQ(m->MenuString(), QLatin1String(id));
        EXPECT_EQ(m->FMode, id == QLatin1String("A2_4") ? 100 : 200);
        EXPECT_FALSE(Menu->GuideMessage().contains(QStringLiteral("日報"))) << Menu->GuideMessage().toStdString();
        m->btnF10->Click();
        Settle();
        EXPECT_FALSE(m && m->isVisible());
    }
    for (const char* id : {"A2_5", "B1_5"}) {
        Menu->ExecuteMenuButton(Menu->FindMenuButton(QLatin1String(id)));
        Settle();
        QPointer<TFMAPNippoAllPrt> d = Shown<TFMAPNippoAllPrt>();
        ASSERT_NE(d, nullptr) << id;
        EXPECT_EQ(d->MenuString(), QLatin1String(id));
        EXPECT_EQ(d->FMode, id == QLatin1String("A2_5") ? 100 : 200);
        d->btnCancel->Click();
        Settle();
        EXPECT_FALSE(d && d->isVisible());
    }
}
