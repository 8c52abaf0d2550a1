// The input monitor print opens from its four menu ids with the business
// of the id ticked, and E8_2 opens the print dialog of the report by trade
// class through the report controller.
#include "app/MenuFixture.h"
#include "app/QBMenuDispatch.h"
#include "app/TFMWGPR_171.h"
#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "reports/QBAPTori2.h"
#include "reports/QBPSSLIP.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

// Opens print dialogs by menu id and checks that each one received its id. The input monitor
// dialog stays open after the menu call returns, so it is looked up, checked and cancelled in
// sequence. The trade class dialog is modal and has to be handled by a timer while it runs. The
// last test takes the peer window's dispatch instead of the main menu and expects the same input
// monitor dialog.
class InputMonitorMenu : public MenuFixture {
protected:
    void SetUp() override
    {
        CoreDbFixture::SetUp();
        if (!HasFatalFailure())
            OpenMenu({"A2_6", "B1_6", "C1_6", "D1_6", "E8_2"}, dmrOk);
    }
};

TEST_F(InputMonitorMenu, EachMenuIdTicksItsOwnBusiness)
{
    RegisterBuiltMenuScreens();
    const struct {
        const char* Id;
        // Index into chkPrt, which does not follow the order of the ids: B1_6 ticks box 2 and C1_6
        // box 1.
        int Ticked;
    } cases[] = {{"A2_6", 0}, {"B1_6", 2}, {"C1_6", 1}, {"D1_6", 3}};
    for (const auto& c : cases) {
        Menu->ExecuteMenuButton(Menu->FindMenuButton(QLatin1String(c.Id)));
        Settle();
        // A QPointer turns null when its object is deleted, which is how the end of the dialog is
        // seen below without touching a dead pointer.
        QPointer<TFMQBPSSLIP> ps = Shown<TFMQBPSSLIP>();
        ASSERT_NE(ps, nullptr) << c.Id << Messages.join('|').toStdString();
        EXPECT_EQ(ps->MenuString(), QLatin1String(c.Id));
        // Looks at the other boxes too: for A2_6, box 0 must be ticked and boxes 1 to 4 must not.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(ps->chkPrt[i]->Checked(), i == c.Ticked) << c.Id << " box " << i;
        ps->btnCancel->click();
        Settle();
        EXPECT_TRUE(ps.isNull()) << "the dialog frees itself when closed";
    }
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join('|').toStdString();
}

TEST_F(InputMonitorMenu, E8_2OpensTheTradeClassPrintDialog)
{
    RegisterBuiltMenuScreens();
    QString menuId;
    bool opened = false;
    // The dialog is modal: it is looked for while it runs.
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QPointer<TFMAPTori2> d = Shown<TFMAPTori2>();
        if (!d)
            return;
        opened = true;
        // Stopped before the click, so that no further tick handles the dialog again while it
        // closes.
        poll.stop();
        menuId = d->MenuString();
        d->btnCancel->click();
    });
    poll.start();
    Menu->ExecuteMenuButton(Menu->FindMenuButton(QStringLiteral("E8_2")));
    // Allows for a dialog that appears after the menu call has returned: up to 100 rounds of
    // events, ending early once the timer has seen it.
    for (int i = 0; i < 100 && !opened; ++i)
        Settle();
    poll.stop();
    Settle();
    EXPECT_TRUE(opened) << Messages.join('|').toStdString();
    EXPECT_EQ(menuId, QStringLiteral("E8_2"));
    EXPECT_EQ(Shown<TFMAPTori2>(), nullptr);
}

TEST_F(InputMonitorMenu, ThePeerWindowOpensTheSameDialog)
{
    RegisterBuiltMenuScreens();
    TFMWGPR_171 peer(nullptr);
    auto* b = new TssButton(&peer, &peer);
    // The id travels in the button's name: "btnB1_6" has to arrive in the dialog as the menu
    // string "B1_6".
    b->SetName(QStringLiteral("btnB1_6"));
    b->SetEnabled(true);
    TPeerMenuDispatchHooks hooks;
    PeerMenuDispatch(&peer, b, hooks);
    Settle();
    QPointer<TFMQBPSSLIP> ps = Shown<TFMQBPSSLIP>();
    ASSERT_NE(ps, nullptr) << Messages.join('|').toStdString();
    EXPECT_EQ(ps->MenuString(), QStringLiteral("B1_6"));
    EXPECT_TRUE(ps->chkPrt[2]->Checked());
    ps->btnCancel->click();
    Settle();
    EXPECT_TRUE(ps.isNull());
}
