// The consumption-tax amount dialog by keys: a typed tax accepted with
// Enter, F1 leaving the caller's line alone, F2 stepping through the used
// rates of the table, the label of an unused rate, and the read-only
// display.
#include "slips/QBIPSlipCMTX.h"

#include "TDMQBPRMSLIP_Fixture.h"
#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "platform/vcl/StdCtrls.h"
#include "support/WidgetFixture.h"

#include <QTimer>

// Drives the modal tax dialog with real key presses and checks the returned key code together with
// what reached the caller's line. The fixture prepares a rate table, a slip and a line, and its
// Run helper opens the dialog and lets a lambda act inside the modal loop. Entry goes through
// Exeucte, which may write the line, while the display test calls Execute_Disp itself.
struct CmtxKeys : WidgetFixture {
    using WidgetFixture::Focus;
    using WidgetFixture::Key;
    using WidgetFixture::Process;
    using WidgetFixture::Type;
};

class QBIPSlipCMTXTest : public SlipModelDb {
protected:
    void SetUp() override
    {
        SlipModelDb::SetUp();
        if (HasFatalFailure())
            return;
        // Only rates 1 and 2 count as used; 99.9 marks the rest as unused, so F2 has just two
        // stops.
        M->ZeiTbl[1] = Currency(10);
        M->ZeiTbl[2] = Currency(8);
        for (int i = 3; i <= 5; ++i)
            M->ZeiTbl[i] = Currency(99.9);
        S.KND_DENPYO_INP = 6;
        L.TRD_GAK = Currency(1000);
        L.CMTX_GAK = Currency(100);
        L.CMTX_RIT = Currency(10);
        L.WK_CMTX_NO = 1;
        L.KND_CMTX_SHIFT = 1;
    }
    // Runs Act on the dialog once it is active; closes it when Act did not.
    Word Run(TMeisai_Rec& Line, bool F2, const std::function<void(TFMQBIPSlipCMTX&)>& Act)
    {
        TFMQBIPSlipCMTX d;
        // Queued before Exeucte, because that call blocks until the dialog closes; the lambda then
        // runs from the dialog's own event loop. The closing Close keeps a failed key from hanging
        // the test.
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(WaitForWindowActive(&d));
            Act(d);
            if (d.isVisible())
                d.Close();
        });
        return d.Exeucte(M, S, Line, QPoint(), F2);
    }
    TSlip_Rec S{};
    TMeisai_Rec L{};
};

TEST_F(QBIPSlipCMTXTest, TypedTaxIsTakenWithEnterAndDroppedWithF1)
{
    // A copy, so that the accepted 95 does not leak into the second run, which must start from 100
    // again.
    TMeisai_Rec line = L;
    const Word r = Run(line, false, [](TFMQBIPSlipCMTX& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("消費税額の入力"));
        EXPECT_EQ(d.lblZeiGakT->Caption(), QStringLiteral("消費税等"));
        EXPECT_EQ(d.lblZeiRit->Caption(), QStringLiteral("(10.0%)"));
        EXPECT_FALSE(d.btnF2->isVisible());
        EXPECT_EQ(CmtxKeys::Focus(), d.edtZeiGak);
        // Selecting the 100 first makes the typed digits replace it instead of joining it.
        d.edtZeiGak->SelectAll();
        CmtxKeys::Type(QStringLiteral("95"));
        CmtxKeys::Key(Qt::Key_Return);
    });
    EXPECT_EQ(r, 13);
    EXPECT_EQ(line.CMTX_GAK, Currency(95));

    line = L;
    const Word r2 = Run(line, false, [](TFMQBIPSlipCMTX& d) {
        d.edtZeiGak->SelectAll();
        CmtxKeys::Type(QStringLiteral("77"));
        CmtxKeys::Key(Qt::Key_F1);
    });
    EXPECT_EQ(r2, 112);
    EXPECT_EQ(line.CMTX_GAK, Currency(100)) << "the caller's line is unchanged";
}

TEST_F(QBIPSlipCMTXTest, TabAcceptsAndF2StepsThroughTheUsedRates)
{
    TMeisai_Rec line = L;
    QStringList labels;
    const Word r = Run(line, true, [&](TFMQBIPSlipCMTX& d) {
        EXPECT_TRUE(d.btnF2->isVisible());
        // Three presses, not two: from rate 1 the steps go 2, 1, 2. Ending on rate 2 leaves a
        // number and a rate that differ from the start, so the write-back can be seen.
        for (int i = 0; i < 3; ++i) {
            CmtxKeys::Key(Qt::Key_F2);
            labels << d.lblZeiRit->Caption();
        }
        CmtxKeys::Key(Qt::Key_Tab);
    });
    EXPECT_EQ(r, 13);
    EXPECT_EQ(labels, (QStringList{QStringLiteral("(8.0%)"), QStringLiteral("(10.0%)"), QStringLiteral("(8.0%)")}));
    EXPECT_EQ(line.WK_CMTX_NO, 2);
    EXPECT_EQ(line.CMTX_RIT, Currency(8));
    EXPECT_EQ(line.CMTX_GAK, Currency(100)) << "the tax is not recomputed here";
    EXPECT_TRUE(TFMQBIPSlipCMTX::RateLabel(Currency(99.9)).isEmpty());
}

TEST_F(QBIPSlipCMTXTest, DisplayShowsOnlyAndIncludedTaxHeading)
{
    L.KND_CMTX_SHIFT = 2;
    // Only Enter or F4 closes the read-only dialog; nothing is accepted.
    for (const Qt::Key key : {Qt::Key_F4, Qt::Key_Return}) {
        SCOPED_TRACE(key);
        TFMQBIPSlipCMTX d;
        bool closed = false;
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(WaitForWindowActive(&d));
            EXPECT_EQ(d.lblZeiGakT->Caption(), QStringLiteral("(内、消費税等)"));
            EXPECT_FALSE(d.btnF1->isVisible());
            EXPECT_EQ(d.btnF4->Caption(), QStringLiteral("確認終了"));
            EXPECT_FALSE(d.pnlZeiGak->isEnabled());
            CmtxKeys::Key(key);
            CmtxKeys::Process();
            // Either sign counts as closed, since the modal result can be set while the window is
            // still showing.
            closed = !d.isVisible() || d.ModalResult() != mrNone;
            if (d.isVisible())
                d.Close();
        });
        d.Execute_Disp(M, S, L, QPoint());
        EXPECT_TRUE(closed);
        EXPECT_EQ(d.RetKey, 0);
    }
}
