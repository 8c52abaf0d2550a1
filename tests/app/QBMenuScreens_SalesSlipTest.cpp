// The sales slip screen opens from menu A2_1: the slip-entry controller asks
// the input method, and the credit-sales screen of the controller's model
// comes up with the menu's id.
#include "app/MenuFixture.h"
#include "app/QBMenuDispatch.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"
#include "slips/QBIPSLIP1.h"
#include "slips/QBMENUSLIP1.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <memory>

// Runs the sales slip entry in two stages: a modal dialog that asks for the input method, then a
// slip screen that is looked for once the menu call has returned. The dialog is answered from a
// timer queued before the call, and the slip screen is searched for among the top-level windows.
// TearDown closes slip screens that are still open before the menu goes.
class SalesSlipMenu : public MenuFixture {
protected:
    void SetUp() override
    {
        CoreDbFixture::SetUp();
        if (!HasFatalFailure())
            OpenMenu({"A2_1"}, dmrYes);
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = dynamic_cast<TFMQBIPSLIP1*>(w))
                s->close();
        QApplication::processEvents();
        MenuFixture::TearDown();
    }
};

TEST_F(SalesSlipMenu, A2_1OpensTheCreditSalesSlipScreen)
{
    bool asked = false;
    QTimer::singleShot(0, [&] {
        auto* d = dynamic_cast<TFMQBMENUIPSLIPBase*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        asked = true;
        // The keys below go to whichever widget has the focus, so the dialog must be active first.
        EXPECT_TRUE(WaitForWindowActive(d));
        // 2: the entry by code.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        // If the keys did not end the dialog, closing it here lets the menu call return.
        if (d->isVisible())
            d->Close();
    });
    Menu->ExecuteMenuButton(Menu->FindMenuButton(QStringLiteral("A2_1")));
    EXPECT_TRUE(asked);
    TFMQBIPSLIP1* screen = nullptr;
    // Looks up to 300 times with 10 ms between, about three seconds, and accepts only a visible
    // screen.
    for (int i = 0; i < 300 && !screen; ++i) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = dynamic_cast<TFMQBIPSLIP1*>(w); s && s->isVisible())
                screen = s;
        if (!screen)
            QTest::qWait(10);
    }
    ASSERT_NE(screen, nullptr) << Messages.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(WaitForWindowActive(screen));
    // The screen can be visible before its caption is set, so the caption gets a wait of its own.
    for (int i = 0; i < 300 && screen->Caption().isEmpty(); ++i)
        QTest::qWait(10);
    EXPECT_EQ(screen->Caption(), QStringLiteral("本日の掛売上げ・取引の入力"));
    EXPECT_EQ(screen->FMenuString, QStringLiteral("A2_1"));
    // The 2 typed into the dialog has to arrive in the slip record as the input kind.
    EXPECT_EQ(screen->Slip_Rec.KND_DENPYO_INP, 2);
    screen->Close();
    QApplication::processEvents();
}
