// The price screens open from their menu ids: H3_3 customer prices by
// goods, H3_4 by customer (both with F10 shown and the menu's id for their
// rights), H3_5 the customer price list.
#include "app/MenuFixture.h"
#include "app/QBMenuDispatch.h"
#include "controls/ssButtons.h"
#include "masters/QBAPDaityoGodsPrc.h"
#include "masters/QBRCTOKUTANBase.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <memory>

// Opens the three price screens one after the other through the menu's buttons. They run modally,
// so a zero timer is queued before each menu call; it reads the open screen, copies what is to be
// checked into local variables and closes the screen, which lets the call return. The comparisons
// are made afterwards on those copies.
class PriceMenu : public MenuFixture {
protected:
    void SetUp() override
    {
        CoreDbFixture::SetUp();
        if (!HasFatalFailure())
            OpenMenu({"H3_3", "H3_4", "H3_5"}, dmrNo);
    }
};

TEST_F(PriceMenu, ThePriceScreensOpenFromTheirMenuIds)
{
    const struct {
        const char* Id;
        const char* Caption;
    } cases[] = {{"H3_3", "得意先別商品単価(商品毎)"}, {"H3_4", "得意先別商品単価(得意先毎)"}};
    for (const auto& c : cases) {
        QString caption, menu;
        bool f10 = false, upd = false;
        QTimer::singleShot(0, [&] {
            // Both entries are read through the base class they share, so one lambda serves the
            // two ids and the caption tells the screens apart.
            auto* s = dynamic_cast<TFMQBRCTokTanBase*>(QApplication::activeModalWidget());
            ASSERT_NE(s, nullptr) << c.Id;
            EXPECT_TRUE(WaitForWindowActive(s));
            caption = s->Caption();
            menu = s->FMenuString;
            f10 = s->btnF10->isEnabled();
            upd = s->Updatable();
            // F10 is used to leave, so the button's state has to be read before this click.
            s->btnF10->Click();
        });
        Menu->ExecuteMenuButton(Menu->FindMenuButton(QString::fromLatin1(c.Id)));
        EXPECT_EQ(caption, QString::fromUtf8(c.Caption));
        EXPECT_EQ(menu, QString::fromLatin1(c.Id));
        EXPECT_TRUE(f10) << c.Id;
        EXPECT_TRUE(upd) << c.Id;
    }
    QString list;
    QTimer::singleShot(0, [&] {
        auto* d = dynamic_cast<TFMAPDaityoGodsPrc*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(WaitForWindowActive(d));
        // Caption and menu id are joined so that one comparison covers both. The text stays empty
        // if the screen was not reached.
        list = d->Caption() + d->FMenuString;
        d->Close();
    });
    Menu->ExecuteMenuButton(Menu->FindMenuButton(QStringLiteral("H3_5")));
    EXPECT_EQ(list, QStringLiteral("得意先別商品単価一覧表H3_5"));
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('|')).toStdString();
}
