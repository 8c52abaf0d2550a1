// The customer and supplier masters open from their menu ids (H1_1, H2_1)
// with the menu's id and F10 shown; the goods master of the same entry is
// not in this version and says so in the guide line.
#include "app/MenuFixture.h"
#include "app/QBMenuDispatch.h"
#include "controls/ssButtons.h"
#include "masters/QBRCGOODS.h"
#include "masters/QBRCCstmBase.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <memory>

class PartnerMenu : public MenuFixture {
protected:
    void SetUp() override
    {
        CoreDbFixture::SetUp();
        if (!HasFatalFailure())
            OpenMenu({"H1_1", "H2_1", "H3_1"}, dmrNo);
    }
};

TEST_F(PartnerMenu, TheCustomerAndSupplierMastersOpenFromTheirMenuIds)
{
    const struct {
        const char* Id;
        const char* Caption;
    } cases[] = {{"H1_1", "得意先台帳"}, {"H2_1", "仕入先台帳"}};
    for (const auto& c : cases) {
        QString caption, menu;
        bool f10 = false;
        QTimer::singleShot(0, [&] {
            auto* s = dynamic_cast<TFMQBRCCstmBase*>(QApplication::activeModalWidget());
            ASSERT_NE(s, nullptr) << c.Id;
            EXPECT_TRUE(WaitForWindowActive(s));
            // The screen is prepared by its first activation.
            for (int i = 0; i < 300 && s->btnF10->Caption().isEmpty(); ++i)
                QTest::qWait(10);
            caption = s->Caption();
            menu = s->FMenuString;
            f10 = s->btnF10->isEnabled();
            // Nothing typed: F10 goes back to the full menu without a question.
            s->btnF10Click();
            if (s->isVisible())
                s->Close();
        });
        Menu->ExecuteMenuButton(Menu->FindMenuButton(QString::fromLatin1(c.Id)));
        EXPECT_EQ(caption, QString::fromUtf8(c.Caption));
        EXPECT_EQ(menu, QString::fromLatin1(c.Id));
        EXPECT_TRUE(f10) << c.Id;
    }
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('|')).toStdString();

    // H3_1 of the same class is the goods master.
    QString goods;
    QTimer::singleShot(0, [&] {
        QWidget* w = QApplication::activeModalWidget();
        auto* g = dynamic_cast<TFMQBRCGOODS*>(w);
        EXPECT_NE(g, nullptr);
        if (g) {
            EXPECT_TRUE(WaitForWindowActive(g));
            goods = g->Caption();
        }
        if (w)
            w->close();
    });
    Menu->ExecuteMenuButton(Menu->FindMenuButton(QStringLiteral("H3_1")));
    EXPECT_EQ(goods, QStringLiteral("商品台帳"));
}
