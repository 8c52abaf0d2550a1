// The stock list screens open from their menu ids: B2_1 the inquiry and
// B2_2 the print settings, each modeless with the menu's id, and each
// closes and frees itself.
#include "app/MenuFixture.h"
#include "app/QBMenuDispatch.h"
#include "inventory/QBCFSTOCK.h"
#include "inventory/QBPSSTOCK.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

class StockListMenu : public MenuIdsFixture {
protected:
    StockListMenu() : MenuIdsFixture({"B2_1", "B2_2"}) {}
};

TEST_F(StockListMenu, B2_1OpensTheInquiryAndB2_2ThePrintSettings)
{
    RegisterBuiltMenuScreens();
    Menu->ExecuteMenuButton(Menu->FindMenuButton(QStringLiteral("B2_1")));
    Settle();
    QPointer<TFMQBCFSTOCK> cf = Shown<TFMQBCFSTOCK>();
    ASSERT_NE(cf, nullptr) << Messages.join('|').toStdString();
    EXPECT_EQ(cf->MenuString(), QStringLiteral("B2_1"));
    EXPECT_GE(cf->RefreshCount, 1) << "the list is read on first activation";
    cf->btnF10->click();
    Settle();
    EXPECT_TRUE(cf.isNull()) << "the inquiry frees itself when closed";

    Menu->ExecuteMenuButton(Menu->FindMenuButton(QStringLiteral("B2_2")));
    Settle();
    QPointer<TFMQBPSSTOCK> ps = Shown<TFMQBPSSTOCK>();
    ASSERT_NE(ps, nullptr) << Messages.join('|').toStdString();
    EXPECT_EQ(ps->MenuString(), QStringLiteral("B2_2"));
    ps->btnCancel->click();
    Settle();
    EXPECT_TRUE(ps.isNull()) << "the print settings free themselves when closed";
}
