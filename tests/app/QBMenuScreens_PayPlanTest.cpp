// D2_1 (confirmation) and D2_2 (approval) open the plan calendar from the
// real main menu (shown with firm banking on), each with its menu id and
// caption; Enter opens the partners of the day, F10 ends the flow.
#include "app/MenuFixture.h"
#include "core/TDM_CTRLINFO.h"
#include "links/QBCFCalendar.h"
#include "links/QBCFRvPayPlan.h"
#include "links/QBDMRvPayPlan.h"
#include "platform/db/FDConnection.h"
#include "support/WidgetFixture.h"

// Seeds the test database with a single planned payment, then walks from the menu through the
// calendar to the partners of the day by key presses, once for each of the two ids. The steps in
// SetUp depend on their order: the control flag is stored and reread before the menu is opened,
// and the payment is dated with the day the calendar's own data module reports. The test then
// finds that row again as a count in the calendar and as a partner line in the list. Both windows
// must be gone before the next id is run from the same menu.
class PayPlanMenu : public MenuFixture {
protected:
    void SetUp() override
    {
        CoreDbFixture::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so the failure has to be
        // asked for here before the connection is used.
        if (HasFatalFailure())
            return;
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET IS_USE_FIRM_BANKING = 1"));
        DM_CTRLINFO->Refresh();
        OpenMenu({"D2_1", "D2_2"}, dmrYes);
        // One plan on the day the calendar opens on.
        Day = TDMQBDMRvPayPlan(nullptr).DspYMD();
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM) VALUES (5, 'S')"));
        // Day is a number of the form yyyymmdd, and Day / 100 cuts off the day: 20240315 gives the
        // month 202403. Partner 5 is the supplier inserted just before.
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_AGEAMNT (IS_TOKUISAKI, CSTM_CD, IS_KAISHU, PROC_YMD, PROC_YM, TRD_GAK, "
                                       "YOKIN_GAK) VALUES (0, 5, 0, :D, :M, 1000, 1000)"),
                        {Day, Day / 100});
    }
    int Day = 0;
};

TEST_F(PayPlanMenu, BothEntriesOpenTheCalendarAndTheDay)
{
    struct Case {
        const char* Id;
        QString Calendar, Partners;
    } cases[] = {
        {"D2_1", QStringLiteral("支払予定額の確定（カレンダー表示）"), QStringLiteral("支払予定額の確定（支払先別表示）")},
        {"D2_2", QStringLiteral("出納承認処理（カレンダー表示）"), QStringLiteral("出納承認処理（支払先別表示）")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Id);
        QPointer<TFMQBCFCalendar> cal = RunEntry<TFMQBCFCalendar>(c.Id);
        ASSERT_TRUE(cal);
        EXPECT_TRUE(WaitForWindowActive(cal));
        EXPECT_EQ(cal->windowTitle(), c.Calendar);
        EXPECT_EQ(cal->MenuString(), QString::fromLatin1(c.Id));
        // Cells takes the column first, then the row. The selected row is the plan's day, so its
        // count is the one row from SetUp.
        EXPECT_EQ(cal->sgrCalendar->Cells(TDMQBDMRvPayPlan::cdCount, cal->sgrCalendar->Row()), QStringLiteral("1"));
        QTest::keyClick(cal->sgrCalendar, Qt::Key_Return);
        Settle();
        QPointer<TFMQBCFRvPayPlan> plan = Shown<TFMQBCFRvPayPlan>();
        ASSERT_TRUE(plan);
        EXPECT_TRUE(WaitForWindowActive(plan));
        EXPECT_EQ(plan->windowTitle(), c.Partners);
        EXPECT_EQ(plan->MenuString(), QString::fromLatin1(c.Id));
        EXPECT_EQ(plan->sgrMain->RowCount(), 4);
        // Column 1 of row 3, the last of the four rows. Partner code 5 is shown padded with zeros
        // to six digits.
        EXPECT_EQ(plan->sgrMain->Cells(1, 3), QStringLiteral("000005"));
        QTest::keyClick(plan->sgrMain, Qt::Key_F10);
        Settle();
        EXPECT_FALSE(Shown<TFMQBCFRvPayPlan>());
        EXPECT_FALSE(Shown<TFMQBCFCalendar>());
    }
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join('|').toStdString();
}
