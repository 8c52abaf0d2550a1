// The peer exchange's screens open from the real main menu: mniZ2_1 the
// peer PC registration on the master, I5_2 the peer PC status list; each
// carries its menu id and closes with F10.
#include "app/MenuFixture.h"
#include "app/QBMenuDispatch.h"
#include "controls/ssButtons.h"
#include "controls/ssStringGrid.h"
#include "peer/QBCFQBPC.h"
#include "peer/QBRCQBPC.h"
#include "peer/QB_PtoP.h"
#include "support/WidgetFixture.h"

#include <QAction>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Opens two modal screens from the menu of a PC set up as the exchange's master with one
// registered peer. SetUp writes the registration to a temporary folder, gives the menu a function
// that reads the peer count from it, and refreshes the menu once the PC's state is set. Open then
// runs one entry and hands the modal window to a check supplied by the test. The folder and the
// count function are shared settings, so TearDown clears them.
class PeerExchangeMenu : public MenuFixture {
protected:
    QTemporaryDir Tmp;
    void SetUp() override
    {
        CoreDbFixture::SetUp();
        if (HasFatalFailure())
            return;
        SetMasterP2PFolder(Tmp.path());
        // One registered peer: the status list is offered.
        WriteMstPcIniString(QStringLiteral("INFO"), QStringLiteral("PC"), QStringLiteral("1"));
        WriteMstPcIniString(QStringLiteral("PC"), QStringLiteral("PC001"), QStringLiteral("192.168.0.5"));
        // The count is read from the file at each call, so the menu sees what is registered at
        // that moment.
        TFM_CommonMenu::SetMstPcFunc([] { return ReadMstPcIniString(QStringLiteral("INFO"), QStringLiteral("PC")); });
        OpenMenu({"Z2_1", "I5_2"}, dmrNo, false);
        // The master PC of the exchange.
        TLK_EXEINFO.PeerState() = 0;
        // PeerState is set after the menu was opened, so the menu has to be refreshed to take the
        // new state into account.
        Menu->RefreshMenu(false);
    }
    void TearDown() override
    {
        SetMasterP2PFolder(QString());
        TFM_CommonMenu::SetMstPcFunc({});
        MenuFixture::TearDown();
    }
    // The menu call does not return while the modal screen is open. The check is therefore queued
    // first and runs inside the screen's own event loop.
    void Open(QObject* Sender, const std::function<void(QWidget* Modal)>& Check)
    {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            // Waits for up to 200 times 20 ms, about four seconds, and handles events meanwhile so
            // that the screen can come up.
            for (int i = 0; i < 200 && !QApplication::activeModalWidget(); ++i)
                QTest::qWait(20);
            QWidget* w = QApplication::activeModalWidget();
            // A failed assertion leaves only the lambda. The flag then stays false and the
            // expectation after the menu call reports it with the menu's messages.
            ASSERT_NE(w, nullptr);
            EXPECT_TRUE(WaitForWindowActive(w));
            seen = true;
            Check(w);
            // A check normally closes the screen with F10. If it stopped early, closing here lets
            // the menu call return.
            if (w->isVisible())
                w->close();
        });
        Menu->ExecuteMenuButton(Sender);
        QApplication::processEvents();
        EXPECT_TRUE(seen) << Messages.join(u'|').toStdString() << " / " << Menu->GuideMessage().toStdString();
    }
};

TEST_F(PeerExchangeMenu, RegistrationAndStatusListOpenFromTheMenu)
{
    ASSERT_TRUE(HasMenuScreen(QStringLiteral("TFMQBRCQBPC")));
    ASSERT_TRUE(HasMenuScreen(QStringLiteral("TFMQBCFQBPC")));
    ASSERT_TRUE(Menu->mniZ2_1->isEnabled());
    Open(Menu->mniZ2_1, [](QWidget* w) {
        auto* f = dynamic_cast<TFMQBRCQBPC*>(w);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("ピアＰＣの登録"));
        EXPECT_EQ(f->MenuString(), QStringLiteral("Z2_1"));
        EXPECT_TRUE(f->FIsCanUpdate);
        EXPECT_TRUE(f->btnTb7->isEnabled()) << "共有設定 with the update and output rights";
        f->btnF10->Click();
    });
    TssButton* b = Menu->FindMenuButton(QStringLiteral("I5_2"));
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isEnabled());
    Open(b, [](QWidget* w) {
        auto* f = dynamic_cast<TFMQBCFQBPC*>(w);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->MenuString(), QStringLiteral("I5_2"));
        // The expected row count goes with the one peer written in SetUp, so a change to one needs
        // a change to the other.
        EXPECT_EQ(f->sgrQBPC->RowCount(), 2);
        f->btnF10->Click();
    });
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'|').toStdString();
}

} // namespace
