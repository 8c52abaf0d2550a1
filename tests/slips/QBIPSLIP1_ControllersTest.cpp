// The sales slip screen under its controllers: started from the slip-entry
// menu, a stored slip shown from it through the slip display controller and
// closed again, then the entry screen closed with F10. Every screen that
// closes is freed; the ones still open stay usable.
#include "QBIPSLIP1_Fixture.h"

#include "slips/QBMCSLIPDISP.h"
#include "slips/QBMCSLIPMAIN.h"

#include <QPointer>

class SalesSlipControllers : public SalesSlipKeys {
protected:
    void SetUp() override
    {
        SalesSlipKeys::SetUp();
        if (HasFatalFailure())
            return;
        RegisterSalesSlipInputScreen();
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            w->hide();
        Flush();
        UnregisterSlipDisplayScreen(QStringLiteral("TFMQBIPSLIP1"));
        UnregisterSlipInputScreen(QStringLiteral("TFMQBIPSLIP1"));
        SalesSlipKeys::TearDown();
    }
    static void Flush() { FlushScreenEvents(); }
    static void Press(int K)
    {
        SalesKeys::Key(K);
        Flush();
    }
    static void Activate(QWidget* W) { ActivateShownWindow(W); }
};

TEST_F(SalesSlipControllers, FromTheMenuAShownSlipAndTheEntryScreenAreFreedWhenClosed)
{
    const QString stored = StoreCreditSlip(20240410, 1);
    ASSERT_FALSE(stored.isEmpty());

    // Menu 1 (credit sales) with the code pattern chosen beforehand.
    QPointer<TFMQBMCSLIPMAIN> c = new TFMQBMCSLIPMAIN(nullptr);
    c->SubMenuNo = 2;
    c->Execute(1);
    QPointer<TFMQBIPSLIP1> entry = c->findChild<TFMQBIPSLIP1*>();
    ASSERT_TRUE(entry);
    Activate(entry);
    ASSERT_EQ(SalesKeys::Focus(), entry->edtCstmCD) << FocusName(entry);

    // F6 on the customer code shows the last slips through the display
    // controller the entry screen got from its controller.
    Press(Qt::Key_F6);
    TFMQBMCSLIPDISP* disp = c->FMQBMCSLIPDISP;
    QPointer<TFMQBIPSLIP1> shown = dynamic_cast<TFMQBIPSLIP1*>(disp->ScreenOnShow());
    ASSERT_TRUE(shown) << Texts().join('\n').toStdString();
    EXPECT_NE(shown, entry);
    EXPECT_EQ(FixedToStr(shown->Slip_Rec.DENPYO_ID), stored);

    // F4 "確認終了" closes the shown slip: it is freed, the entry screen
    // stays and takes keys again.
    Activate(shown);
    Press(Qt::Key_F4);
    EXPECT_FALSE(shown);
    EXPECT_EQ(disp->ScreenOnShow(), nullptr);
    ASSERT_TRUE(entry);
    ASSERT_TRUE(c);
    EXPECT_TRUE(entry->isVisible());
    Activate(entry);
    entry->edtCstmCD->SetFocus();
    Press(Qt::Key_F6);
    shown = dynamic_cast<TFMQBIPSLIP1*>(disp->ScreenOnShow());
    ASSERT_TRUE(shown) << "the last slips show again";
    Activate(shown);
    Press(Qt::Key_F4);
    EXPECT_FALSE(shown);

    // F10 closes the entry screen: its controller ends and both are freed.
    Activate(entry);
    Press(Qt::Key_F10);
    Flush();
    EXPECT_FALSE(entry);
    EXPECT_FALSE(c);
}
