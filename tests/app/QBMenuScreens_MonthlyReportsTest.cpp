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

#include <QApplication>
#include <QPointer>
#include <QTest>

class MonthlyReportsMenu : public MenuFixture {
protected:
    void SetUp() override
    {
        CoreDbFixture::SetUp();
        if (!HasFatalFailure())
            OpenMenu({"E3_1", "E4_1", "E3_5", "E6_5"}, dmrYes);
    }
    void TearDown() override
    {
        TFMQBCFSuii::SetConditionFunc(nullptr);
        MenuFixture::TearDown();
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

TEST_F(MonthlyReportsMenu, TheMenuWindowsTheTrendInquiryAndTheTrendPrintGuide)
{
    RegisterBuiltMenuScreens();
    for (const char* id : {"E3_1", "E4_1"}) {
        Menu->ExecuteMenuButton(Menu->FindMenuButton(QLatin1String(id)));
        Settle();
        QPointer<TFMWNGepoMenu> m = Shown<TFMWNGepoMenu>();
        ASSERT_NE(m, nullptr) << id;
        EXPECT_EQ(m->MenuString(), QLatin1String(id));
        EXPECT_EQ(m->FMode, id == QLatin1String("E3_1") ? 100 : 200);
        m->btnF10->Click();
        Settle();
        EXPECT_FALSE(m && m->isVisible());
    }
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
