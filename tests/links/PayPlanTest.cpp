// The payment plans: the calendar's marks and sums, the partners' approval
// states, approvals written to header and lines, the lines of a day; the
// line maintenance (ranges, holds carried to a later date and taken back)
// and the payment split (ranges, a total changed meanwhile); the payments
// made counted against the plans (a part payment takes its amount off the
// earliest open plan, not off an approved one, shows as a line of the
// payment slip, leaves the open amount as it was, and comes back when the
// payment or the purchase is corrected away; the plan's total and the
// payment rows stay as posted, so the schedules, overdue amounts and
// management lists read the same before and after).
#include "links/QBDMRvPayPlan.h"
#include "links/QBIPPayDetail.h"
#include "links/QBPayPlanSettle.h"
#include "links/QBRCPlanDetail.h"

#include "inquiry/QBCFSIIREINFO.h"
#include "report/QBReportConds.h"
#include "reports/QBDMKaishu.h"
#include "reports/QBDMYotei.h"
#include "slips/TDMQBPRMSLIP.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "controls/ssInputDate.h"
#include "controls/ssStringGrid.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDConnection.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"
#include "support/CoreDbFixture.h"
#include "support/LoginSession.h"
#include "support/WidgetFixture.h"

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "shell/QBGridUtils.h"
#include "../reports/GridClick.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

// Tests payment plans by seeding headers, slips and lines with plain SQL, working the data module,
// the two modal dialogs or the screens as a user would, and reading the rows back. The base
// fixture holds the global master module, the plan module and a hook that records messages and
// answers OK. Derived fixtures add window handling, or a posted payment for SettlePlanPayments to
// count against the plans. A header's amounts must agree with its lines, since dialogs and
// settlement move the difference from one to the other. Cases that need a fresh database call
// TearDown and SetUp themselves.
class PayPlan : public CoreDbFixture {
protected:
    void SetUp() override
    {
        CoreDbFixture::SetUp();
        // A fatal assertion leaves just the function it stands in, so a failure in the base has to
        // be asked for here. Without this the inserts below would run on a database that was not
        // set up.
        if (HasFatalFailure())
            return;
        Master = new TDMQB_MASTER(nullptr);
        // The global is published before the plan module is created and before a test opens a
        // screen, and it stays valid until TearDown clears it.
        DMQB_MASTER = Master;
        // The hook answers in place of a message box, so a test is not held up waiting for a
        // click, and the text can be checked afterwards. The lambda captures this fixture, so
        // TearDown has to put the old hook back before the fixture goes.
        OldHook = SetMessageDialogHook([this](const TQBMessageRequest& R) {
            Messages << R.Text;
            return dmrOk;
        });
        // The tests run the screens under both ids: D2_1 confirms without approving, D2_2
        // approves. Taking an id out of the update list alone is how the test of the update right
        // withdraws that right.
        for (const char* id : {"D2_1", "D2_2"}) {
            TLK_EXEINFO.UseMenuIdList->Add(QString::fromLatin1(id));
            TLK_EXEINFO.UpdateMenuIdList->Add(QString::fromLatin1(id));
            TLK_EXEINFO.OutputMenuIdList->Add(QString::fromLatin1(id));
        }
        // Suppliers 1 and 2 pay by deposit transfer; 3 is another's.
        for (int cd : {1, 2, 3})
            Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM, BRANCH_NM, KND_PAY1, KND_PAY2, "
                                           "TODAY_ZAN) VALUES (:C, :N, :B, 2, 2, 12345)"),
                            {cd, QStringLiteral("仕入先%1　 ").arg(cd), cd == 2 ? QStringLiteral("本店") : QString()});
        // The module is made last, when the global master and the suppliers are in place, and it
        // is the first thing TearDown deletes.
        DM = new TDMQBDMRvPayPlan(nullptr);
    }
    // Undoes SetUp in reverse order. GoogleTest calls this after a failed SetUp too; DM and Master
    // are null until they are created, and deleting null does nothing.
    void TearDown() override
    {
        delete DM;
        SetMessageDialogHook(OldHook);
        // Cleared before the delete, so the global does not point at a destroyed object.
        DMQB_MASTER = nullptr;
        delete Master;
        CoreDbFixture::TearDown();
    }
    int Int(const QString& Sql, const QVariantList& P = {}) { return Conn()->ExecSQLScalar(Sql, P).toInt(); }
    // Inserts one plan header, the row with IS_KAISHU 0. TRD_GAK is computed as the sum of the
    // four ways, so a header starts balanced: 8,000 by transfer and 2,000 in bills give 10,000.
    // PROC_YM comes from integer division, 20240510 / 100 = 202405.
    void Header(int Cstm, int Ymd, qint64 Cash, qint64 Yokin, qint64 Auto, qint64 Drft, int Admit = 0)
    {
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_AGEAMNT (IS_TOKUISAKI, CSTM_CD, IS_KAISHU, PROC_YM, PROC_YMD, TRD_GAK, "
                                       "CASH_GAK, YOKIN_GAK, WITHDROW_GAK, DRFT_GAK, IS_ADMIT) VALUES (0, :C, 0, :YM, :Y, :T, "
                                       ":CA, :YO, :WD, :DR, :A)"),
                        {Cst(Cstm), Ymd / 100, Ymd, double(Cash + Yokin + Auto + Drft), double(Cash), double(Yokin),
                         double(Auto), double(Drft), Admit});
    }
    static QVariant Cst(int C) { return C; }
    // The slip's id and number both follow from Seq (11 gives ID11 and 11), and its plan lines
    // refer to the same Seq through DENPYO_SEQ. UpdDel 3 makes the slip a correction, which the
    // inquiry shows in red.
    void Slip(int Seq, int Cstm, int TrdYmd, int UpdDel = 0)
    {
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_SIDENPYO (DENPYO_ID, DENPYO_SEQ, CSTM_CD, SLIP_NO, TRD_YMD, KND_UPD_DEL, "
                                       "KND_DENPYO_INP, CLSS_NM, TANTO_NM, DENPYO_OTLN) VALUES (:ID, :S, :C, :NO, :T, :U, 6, "
                                       "'部門', '担当', '摘要')"),
                        {QStringLiteral("ID%1").arg(Seq), Seq, Cstm, QString::number(Seq), TrdYmd, UpdDel});
    }
    // Inserts a plan line and leaves the header alone, so the caller keeps the two in step: lines
    // of 10,000 and 20,000 go with a header of 30,000. Minus 1 marks the reversing line, which
    // shares slip and day with the line it reverses.
    void Line(int Cstm, int Seq, int Ymd, qint64 Yotei, int Minus = 0)
    {
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_AGMEISAI (IS_TOKUISAKI, CSTM_CD, DENPYO_SEQ, IS_MINUS, YOTEI_YMD, "
                                       "YOTEI_GAK) VALUES (0, :C, :S, :M, :Y, :G)"),
                        {Cstm, Seq, Minus, Ymd, double(Yotei)});
    }
    // Supplier 1's plan of 10 May holding one slip's line of 100,000.
    void ClearPlans()
    {
        // The suppliers stay, so a loop over cases can seed new plans without a full TearDown and
        // SetUp.
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_AGMEISAI"));
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_AGEAMNT"));
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_SIDENPYO"));
    }
    void OneSlipPlan()
    {
        // Header and line both stand at 100,000 and the whole amount goes by transfer. The dialog
        // tests find this line by supplier 1, slip 11 and 10 May.
        Header(1, 20240510, 0, 100000, 0, 0);
        Slip(11, 1, 20240415);
        Line(1, 11, 20240510, 100000);
    }
    qint64 Yen(const QString& Sql, const QVariantList& P = {})
    {
        // Amounts are read as double and cut to whole yen; a double holds whole numbers exactly up
        // to 2^53, far above the sums used here.
        return qint64(Conn()->ExecSQLScalar(Sql, P).toDouble());
    }
    qint64 HeadYen(const char* Col, int Cstm, int Ymd)
    {
        // A column name cannot be bound as a parameter, so Col goes into the text and has to be a
        // plain column name. IS_KAISHU = 0 keeps the supplier's payment row out of the result. The
        // function also serves for UPD_SEQNO, which is no amount.
        return Yen(QStringLiteral("SELECT %1 FROM QB_AGEAMNT WHERE IS_TOKUISAKI = 0 AND CSTM_CD = :C AND IS_KAISHU = 0 AND "
                                  "PROC_YMD = :Y")
                       .arg(QString::fromLatin1(Col)),
                   {Cstm, Ymd});
    }
    template <class F>
    void Run(F& Form, const std::function<void()>& User, const std::function<void()>& Exec)
    {
        // The user's steps are queued before Exec is called, because Exec blocks in the dialog's
        // own event loop and the timer fires inside that loop. User is copied into the timer's
        // lambda; Form is taken by reference and has to outlive Exec.
        QTimer::singleShot(0, [&Form, User] {
            EXPECT_TRUE(WaitForWindowActive(&Form));
            User();
            // Closes a dialog that the steps left open, so that Exec can return. A failed ASSERT
            // inside User leaves just that lambda, so this line still runs and the test does not
            // hang.
            if (Form.isVisible())
                Form.Close();
        });
        Exec();
    }
    // Types into a field and leaves it as with Enter.
    template <class F>
    static void Enter(F& Form, TEdit* E, const QString& Text, const std::function<void()>& Exit)
    {
        // The order matters: entering the field first lets the dialog take its value on entry,
        // then the last key is set, since leaving by F1 is handled differently from leaving by
        // Enter. The exit handler is called directly through Exit, without waiting for the focus
        // to move.
        E->SetFocus();
        Form.SetLastKey(VK_RETURN);
        E->SetText(Text);
        Exit();
    }

    TDMQB_MASTER* Master = nullptr;
    TDMQBDMRvPayPlan* DM = nullptr;
    // The hook that was in force before the test, put back by TearDown.
    TQBMessageDialogHook OldHook;
    // Grows over the whole test, also across a TearDown and SetUp within it, so loops that count
    // messages clear it at the start of a case.
    QStringList Messages;
};

// Checks the month grid: rows 0 and 1 are headings, row 2 holds the totals and day d stands in row
// d + 2. The mark tells the approval state of a day, leaving automatic debits out of the
// judgement.
TEST_F(PayPlan, CalendarMarksCountsAndSumsPerDay)
{
    // 10 May: automatic debits only; 11 May: one approved, one waiting;
    // 12 May: all waiting; 13 May: all approved; 14 May: nothing.
    Header(1, 20240510, 0, 0, 5000, 0);
    Header(2, 20240510, 0, 0, 7000, 0);
    Header(1, 20240511, 0, 10000, 0, 0, 1);
    Header(2, 20240511, 3000, 0, 0, 0);
    Header(1, 20240512, 0, 2000, 0, 500);
    Header(1, 20240513, 0, 1000, 0, 0, 1);
    TssStringGrid* g = DM->MakeCalendarGrid(20240531, 0);
    // 31 days and three rows above them make 34.
    ASSERT_EQ(g->RowCount(), 31 + 3);
    struct Case {
        int Day;
        QString Count, Sum, Withdrow, Cash, Yokin, Drft, Mark;
    } cases[] = {
        {10, "2", "12,000", "12,000", "", "", "", "－"}, {11, "2", "13,000", "", "3,000", "10,000", "", "△"},
        {12, "1", "2,000", "", "", "2,000", "500", ""},  {13, "1", "1,000", "", "", "1,000", "", "○"},
        {14, "", "0", "", "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Day);
        // 10 May is found in row 12, below two heading rows and the totals row.
        const int r = c.Day + 2;
        EXPECT_EQ(g->Cells(TDMQBDMRvPayPlan::cdCount, r), c.Count);
        // The sum leaves bills out: 12 May has 2,000 by transfer and 500 in bills and shows 2,000,
        // with the 500 in its own column.
        EXPECT_EQ(g->Cells(TDMQBDMRvPayPlan::cdSum, r), c.Sum);
        EXPECT_EQ(g->Cells(TDMQBDMRvPayPlan::cdWithdrow, r), c.Withdrow);
        EXPECT_EQ(g->Cells(TDMQBDMRvPayPlan::cdCash, r), c.Cash);
        EXPECT_EQ(g->Cells(TDMQBDMRvPayPlan::cdYokin, r), c.Yokin);
        EXPECT_EQ(g->Cells(TDMQBDMRvPayPlan::cdDrft, r), c.Drft);
        // The dash stands for a day with automatic debits alone, the triangle for a day approved
        // in part, the circle for one approved in full. A waiting day and a day without plans both
        // have an empty mark; the count tells them apart.
        EXPECT_EQ(g->Cells(TDMQBDMRvPayPlan::cdMark, r), c.Mark);
    }
    EXPECT_EQ(g->Cells(TDMQBDMRvPayPlan::cdDate, 2), QStringLiteral("合　計"));
    // 12,000 + 13,000 + 2,000 + 1,000 = 28,000, again without the 500 in bills.
    EXPECT_EQ(g->Cells(TDMQBDMRvPayPlan::cdSum, 2), QStringLiteral("28,000"));
    EXPECT_EQ(g->Cells(TDMQBDMRvPayPlan::cdDrft, 2), QStringLiteral("500"));
    EXPECT_EQ(g->Cells(TDMQBDMRvPayPlan::cdWeek, 3), QStringLiteral("水")); // 1 May 2024
    // 3 May 2024 is a Friday and a public holiday in Japan, coded 2, whereas an ordinary Saturday
    // such as 11 May is coded 1.
    EXPECT_EQ(g->Cells(TDMQBDMRvPayPlan::cdHoliday, 3 + 2), QStringLiteral("2")); // 3 May
    EXPECT_EQ(g->Cells(TDMQBDMRvPayPlan::cdHoliday, 3 + 10), QStringLiteral("1")); // 11 May, Saturday

    // A month without plans: every day with its weekday, totals of 0, and
    // a smaller grid keeps nothing of the larger one.
    g = DM->MakeCalendarGrid(20240229, 0);
    // 2024 is a leap year, so February gives 29 day rows.
    EXPECT_EQ(g->RowCount(), 29 + 3);
    // Rows 12 and 13 were filled for 10 and 11 May by the call before, so text here would be a
    // leftover.
    EXPECT_EQ(g->Cells(TDMQBDMRvPayPlan::cdCount, 12), QString());
    EXPECT_EQ(g->Cells(TDMQBDMRvPayPlan::cdMark, 13), QString());
    EXPECT_EQ(g->Cells(TDMQBDMRvPayPlan::cdSum, 2), QStringLiteral("0"));
    // Row 33 held 31 May. February ends in row 31, so this cell lies past the grid and has to read
    // empty.
    EXPECT_EQ(g->Cells(TDMQBDMRvPayPlan::cdDate, 31 + 2), QString());
}

// Checks the partners of one day with their three approval states, and then that a link group
// narrows the day grid, the calendar and the date range alike.
TEST_F(PayPlan, PartnerGridStatesAndTheLinkGroup)
{
    Header(1, 20240510, 0, 0, 5000, 0);
    Header(2, 20240510, 0, 8000, 0, 2000, 1);
    Header(3, 20240510, 100, 0, 0, 0);
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_AGEAMNT SET ADMIT_USER_ID = 'USER9' WHERE CSTM_CD = 2"));
    TssStringGrid* g = DM->MakeMainGrid(0, 20240510);
    ASSERT_EQ(g->RowCount(), 3 + 3);
    EXPECT_EQ(g->Cells(TDMQBDMRvPayPlan::mnCode, 3), QStringLiteral("000001"));
    // The supplier was stored with a full-width and a plain space after the name; both are
    // trimmed. Where a branch exists it follows after a full-width slash, as in the next row.
    EXPECT_EQ(g->Cells(TDMQBDMRvPayPlan::mnName, 3), QStringLiteral("仕入先1"));
    EXPECT_EQ(g->Cells(TDMQBDMRvPayPlan::mnName, 4), QStringLiteral("仕入先2／本店"));
    // State 9 is a partner paid by automatic debit alone, which needs no approval; 1 is approved
    // and 0 is waiting.
    EXPECT_EQ(g->Cells(TDMQBDMRvPayPlan::mnState, 3), QStringLiteral("9"));
    EXPECT_EQ(g->Cells(TDMQBDMRvPayPlan::mnState, 4), QStringLiteral("1"));
    EXPECT_EQ(g->Cells(TDMQBDMRvPayPlan::mnState, 5), QStringLiteral("0"));
    EXPECT_EQ(g->Cells(TDMQBDMRvPayPlan::mnOldUser, 4), QStringLiteral("USER9"));
    // Unlike the calendar's sum, the partner's total includes bills: 8,000 + 2,000.
    EXPECT_EQ(g->Cells(TDMQBDMRvPayPlan::mnTotal, 4), QStringLiteral("10,000"));
    // 5,000 + 10,000 + 100 for the three partners. With supplier 3 filtered out below, it falls to
    // 15,000.
    EXPECT_EQ(g->Cells(TDMQBDMRvPayPlan::mnTotal, 2), QStringLiteral("15,100"));

    // A user of link group 7 sees suppliers 1 and 2 only, also in the
    // calendar and the range.
    for (int cd : {1, 2})
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_SIRELINK (LINK_CD, CSTM_CD) VALUES (7, :C)"), {cd});
    // Supplier 3 is not in group 7, so this December plan must not stretch the range the group
    // sees, though it does once the group is lifted.
    Header(3, 20241231, 100, 0, 0, 0);
    TLK_EXEINFO.LinkCd = 7;
    g = DM->MakeMainGrid(0, 20240510);
    EXPECT_EQ(g->RowCount(), 3 + 2);
    EXPECT_EQ(g->Cells(TDMQBDMRvPayPlan::mnTotal, 2), QStringLiteral("15,000"));
    g = DM->MakeCalendarGrid(20240531, 0);
    EXPECT_EQ(g->Cells(TDMQBDMRvPayPlan::cdCount, 12), QStringLiteral("2"));
    // Of the two visible plans one is an automatic debit and the other is approved. The waiting
    // plan of supplier 3 would turn the circle into a triangle if it leaked in.
    EXPECT_EQ(g->Cells(TDMQBDMRvPayPlan::cdMark, 12), QStringLiteral("○"));
    int st = 0, ed = 0;
    DM->GetYoteiStEdYMD(st, ed);
    EXPECT_EQ(st, 20240401);
    // The range ends on 30 June for the group and moves to 31 December as soon as supplier 3's
    // plan counts.
    EXPECT_EQ(ed, 20240630);
    // LinkCd is global state. -1 lifts the restriction for the next call and leaves it lifted
    // after the test.
    TLK_EXEINFO.LinkCd = -1;
    DM->GetYoteiStEdYMD(st, ed);
    EXPECT_EQ(ed, 20241231);
}

// Loads a long day, a short one, an empty one and the long one again, comparing whole rows, so
// that a cell left over from an earlier day shows up whichever column it is in.
TEST_F(PayPlan, PartnerGridOfAnotherDayKeepsNothingOfTheDayBefore)
{
    // 10 May: 70 partners (the grid grows past its first step), the first
    // approved by USER9; 11 May: partner 2 alone, no approver; 12 May:
    // nobody.
    for (int cd = 4; cd <= 70; ++cd)
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM) VALUES (:C, :N)"),
                        {cd, QStringLiteral("仕入先%1").arg(cd)});
    for (int cd = 1; cd <= 70; ++cd)
        Header(cd, 20240510, 0, 1000 * cd, 0, 0, cd == 1 ? 1 : 0);
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_AGEAMNT SET ADMIT_USER_ID = 'USER9' WHERE CSTM_CD = 1"));
    Header(2, 20240511, 0, 0, 300, 0);
    // Joins the twelve columns of a row with bars. An empty row therefore reads as eleven bars.
    auto rowText = [](TssStringGrid* G, int R) {
        QStringList t;
        for (int c = 0; c < TDMQBDMRvPayPlan::kMainCols; ++c)
            t << G->Cells(c, R);
        return t.join(QLatin1Char('|')).toStdString();
    };
    TssStringGrid* g = DM->MakeMainGrid(0, 20240510);
    ASSERT_EQ(g->RowCount(), 3 + 70);
    // After number, code, name and approver come the total and the four ways, then the state twice
    // and the approver as it was read. The second copy of state and approver is what a restore can
    // go back to.
    EXPECT_EQ(rowText(g, 3), std::string("1|000001|仕入先1|USER9|1,000|0|0|1,000|0|1|1|USER9"));
    EXPECT_EQ(rowText(g, 72), std::string("70|000070|仕入先70||70,000|0|0|70,000|0|0|0|"));
    // 1,000 times the sum of 1 to 70, which is 2,485, gives 2,485,000.
    EXPECT_EQ(g->Cells(TDMQBDMRvPayPlan::mnTotal, 2), QStringLiteral("2,485,000"));
    // The plan screen marks an approval in the module's grid.
    g->SetCells(TDMQBDMRvPayPlan::mnState, 4, QStringLiteral("1"));
    g->SetCells(TDMQBDMRvPayPlan::mnUser, 4, QStringLiteral("USER1"));

    g = DM->MakeMainGrid(0, 20240511);
    ASSERT_EQ(g->RowCount(), 3 + 1);
    // Partner 2 now stands in row 3, where partner 1 with approver USER9 stood; neither USER9 nor
    // the old amounts may shine through. Its 300 is an automatic debit, hence state 9.
    EXPECT_EQ(rowText(g, 3), std::string("1|000002|仕入先2／本店||300|300|0|0|0|9|9|"));
    EXPECT_EQ(rowText(g, 2), std::string("||合　計||300|300|0|0|0|||"));
    // The rows the day no longer fills hold nothing when the grid grows.
    g->SetRowCount(73);
    for (int r : {4, 5, 40, 72})
        EXPECT_EQ(rowText(g, r), std::string("|||||||||||")) << r;

    g = DM->MakeMainGrid(0, 20240512);
    // A day without partners still has its two heading rows and a totals row, with zeros as sums.
    ASSERT_EQ(g->RowCount(), 3);
    EXPECT_EQ(rowText(g, 2), std::string("||合　計||0|0|0|0|0|||"));
    g = DM->MakeMainGrid(0, 20240510);
    ASSERT_EQ(g->RowCount(), 3 + 70);
    // State 0 and no approver: the row comes from the database again, and the approval marked by
    // hand above is gone.
    EXPECT_EQ(rowText(g, 4), std::string("2|000002|仕入先2／本店||2,000|0|0|2,000|0|0|0|"));
}

// Approving one partner for one day writes the header and its lines together, raises UPD_SEQNO on
// them and leaves one log entry. Withdrawing goes through the same method with state 0 and an
// empty user.
TEST_F(PayPlan, ApprovalWritesHeaderAndEveryLineOfTheDay)
{
    Header(1, 20240510, 0, 30000, 0, 0);
    Slip(11, 1, 20240415);
    Slip(12, 1, 20240416);
    Line(1, 11, 20240510, 10000);
    Line(1, 12, 20240510, 20000);
    // One of the two lines carries an FB_SEQ, so the counts of 2 below show that such a line
    // follows the approval like the other.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_AGMEISAI SET FB_SEQ = 5 WHERE DENPYO_SEQ = 12"));
    // Counted before the call, so the check rests on the difference and not on how many log
    // entries are there already.
    const int logs = Int(QStringLiteral("SELECT COUNT(*) FROM QB_LOGINFO"));
    ASSERT_TRUE(DM->UpdAgeAmntMeisai(0, 1, 1, 20240510, QStringLiteral("USER1")));
    EXPECT_EQ(Int(QStringLiteral("SELECT IS_ADMIT FROM QB_AGEAMNT WHERE CSTM_CD = 1")), 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT UPD_SEQNO FROM QB_AGEAMNT WHERE CSTM_CD = 1")), 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_AGMEISAI WHERE IS_ADMIT = 1 AND UPD_SEQNO = 1")), 2);
    // One entry for the whole approval, not one for each row written.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_LOGINFO")), logs + 1);
    ASSERT_TRUE(DM->UpdAgeAmntMeisai(0, 1, 0, 20240510, QString()));
    // The empty user clears the approver as well, so a waiting plan does not keep the name of the
    // one who approved it.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_AGEAMNT WHERE IS_ADMIT = 0 AND ADMIT_USER_ID = ''")), 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_AGMEISAI WHERE IS_ADMIT = 0")), 2);
}

// Checks the lines of a partner's day: heading in row 0, totals in row 1, lines from row 2. Slip
// 12 of 14 April comes before slip 11 of 15 April, although its sequence number is higher.
TEST_F(PayPlan, LineGridNetsAndKeepsTheReversingLineAfterItsLine)
{
    Header(1, 20240510, 0, 30000, 0, 0);
    Slip(11, 1, 20240415, 3);
    Slip(12, 1, 20240414);
    Line(1, 11, 20240510, 10000);
    Line(1, 11, 20240510, -10000, 1);
    Line(1, 12, 20240510, 30000);
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_AGMEISAI SET SOSAI_GAK = 1000, NEBIKI_GAK = 500, NEXT_HORYU_GAK = 2000, "
                                   "NEXT_YOTEI_YMD = 20240610 WHERE DENPYO_SEQ = 12"));
    TssStringGrid* g = DM->MakeDetailGrid(0, 1, 20240510);
    ASSERT_EQ(g->RowCount(), 2 + 3);
    EXPECT_EQ(g->Cells(TDMQBDMRvPayPlan::dtDenSeq, 2), QStringLiteral("12"));
    // 30,000 less 1,000 offset, 500 allowance and 2,000 held over leaves 26,500.
    EXPECT_EQ(g->Cells(TDMQBDMRvPayPlan::dtNet, 2), QStringLiteral("26,500"));
    // 10 June 2024 in the Japanese era calendar, year 6 of Reiwa, padded with blanks.
    EXPECT_EQ(g->Cells(TDMQBDMRvPayPlan::dtNextYmd, 2), QStringLiteral(" 6. 6.10"));
    EXPECT_EQ(g->Cells(TDMQBDMRvPayPlan::dtMinus, 3), QStringLiteral("0"));
    // The line and its reversal share slip and day, so IS_MINUS decides between them: the line in
    // row 3, its reversal right after it.
    EXPECT_EQ(g->Cells(TDMQBDMRvPayPlan::dtMinus, 4), QStringLiteral("1"));
    EXPECT_EQ(g->Cells(TDMQBDMRvPayPlan::dtNet, 4), QStringLiteral("-10,000"));
    EXPECT_EQ(g->Cells(TDMQBDMRvPayPlan::dtUpdDel, 4), QStringLiteral("3"));
    // The pair of slip 11 cancels out (10,000 - 10,000), so the total equals the net of slip 12.
    EXPECT_EQ(g->Cells(TDMQBDMRvPayPlan::dtNet, 1), QStringLiteral("26,500"));
    EXPECT_EQ(g->Cells(TDMQBDMRvPayPlan::dtOtln, 1), QStringLiteral("合　計"));
    EXPECT_EQ(DM->GetCstmNM(0, 2), QStringLiteral("仕入先2／本店"));
    EXPECT_EQ(DM->GetTodayZan(0, 2), QStringLiteral("12,345"));
    // An unknown supplier code gives an empty name and no error.
    EXPECT_EQ(DM->GetCstmNM(0, 99), QString());
}

class PayPlanDialogs : public PayPlan {};

// Two amounts that each fit the line but together exceed it are accepted on leaving the fields and
// refused by OK.
TEST_F(PayPlanDialogs, LineOutsideItsBaseStoresNothing)
{
    OneSlipPlan();
    TFMQBRCPlanDetail f;
    f.SetMenuString(QStringLiteral("D2_1"));
    Word r = 0;
    Run(
        f,
        [&] {
            Enter(f, f.edtSosai, QStringLiteral("30000"), [&] { f.AmountExit(0); });
            Enter(f, f.edtNebiki, QStringLiteral("80000"), [&] { f.AmountExit(1); });
            // 100,000 - 30,000 - 80,000. The dialog shows the negative rest; it does not cut it to
            // zero.
            EXPECT_EQ(f.edtYoteiGak->Text(), QStringLiteral("-10,000"));
            f.OKClick();
            // OK was refused: the dialog stays open and the focus goes to the first amount for
            // correction.
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(QApplication::focusWidget(), f.edtSosai);
        },
        [&] { r = f.Execute(0, 1, 11, 0, 20240510); });
    // Run closed the dialog, which gives 3. A stored line gives 13, and the tests below tell the
    // two outcomes apart by these numbers.
    EXPECT_EQ(r, 3);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_AGMEISAI WHERE SOSAI_GAK <> 0 OR UPD_SEQNO <> 0")), 0);
    EXPECT_EQ(HeadYen("YOKIN_GAK", 1, 20240510), 100000);
}

// For a negative line the allowed range is turned round: amounts lie between the base and zero.
// The test takes such a plan through the line dialog and then through the split, both of which
// work on the same header.
TEST_F(PayPlanDialogs, AReversingPlanTakesAmountsBetweenItsBaseAndZero)
{
    // A return larger than the purchases: the line's base and the day's
    // total are -20,000.
    Header(1, 20240510, 0, -20000, 0, 0);
    Slip(11, 1, 20240415);
    Line(1, 11, 20240510, -20000);
    {
        TFMQBRCPlanDetail f;
        f.SetMenuString(QStringLiteral("D2_1"));
        Run(
            f,
            [&] {
                Enter(f, f.edtSosai, QStringLiteral("5000"), [&] { f.AmountExit(0); });
                // A positive amount is outside the range, so the field falls back to the 0 it had
                // on entry.
                EXPECT_EQ(f.edtSosai->Text(), QStringLiteral("0")) << "outside -20,000..0";
                Enter(f, f.edtSosai, QStringLiteral("-5,000"), [&] { f.AmountExit(0); });
                EXPECT_EQ(f.edtYoteiGak->Text(), QStringLiteral("-15,000"));
                // A hold date not after the plan date is refused on leaving it.
                Enter(f, f.edtHoryuGak, QStringLiteral("-1000"), [&] { f.AmountExit(3); });
                // Entering a hold makes the dialog propose a date one month after the plan's, 10
                // June for 10 May.
                EXPECT_EQ(f.NextDate(), 20240610);
                f.ipdNextDate->SetFocus();
                // OldDate is what DateExit puts back when it refuses a date. The handler is called
                // directly here, so the value on entry is set by hand.
                f.OldDate = f.NextDate();
                f.SetLastKey(VK_RETURN);
                // The plan's own day is tried as hold date; a hold has to go to a later day.
                f.ipdNextDate->Date()->SetSeirekiINT(20240510);
                f.DateExit();
                EXPECT_EQ(f.NextDate(), 20240610);
                f.OKClick();
            },
            [&] { f.Execute(0, 1, 11, 0, 20240510); });
        EXPECT_EQ(f.FRetKey, 13);
    }
    // -20,000 less the offset of -5,000 and the hold of -1,000 is -14,000.
    EXPECT_EQ(HeadYen("TRD_GAK", 1, 20240510), -14000);
    // 10 June had no header, so storing the hold created one with the held amount.
    EXPECT_EQ(HeadYen("TRD_GAK", 1, 20240610), -1000);

    TFMQBIPPayDetail s;
    s.SetMenuString(QStringLiteral("D2_1"));
    Run(
        s,
        [&] {
            EXPECT_EQ(s.pnlTotal->Caption(), QStringLiteral("-14,000"));
            Enter(s, s.edtCash, QStringLiteral("1000"), [&] { s.AmountExit(0); });
            // Same rule as in the line dialog: 1,000 lies outside -14,000 to 0 and is put back.
            EXPECT_EQ(s.edtCash->Text(), QStringLiteral("0"));
            Enter(s, s.edtCash, QStringLiteral("-4000"), [&] { s.AmountExit(0); });
            Enter(s, s.edtYokin, QStringLiteral("-10000"), [&] { s.AmountExit(1); });
            // The bills field is computed as what the other ways leave: -14,000 + 4,000 + 10,000 =
            // 0.
            EXPECT_EQ(s.edtDrft->Text(), QStringLiteral("0"));
            s.OKClick();
        },
        [&] { s.Execute(false, 1, 20240510); });
    EXPECT_EQ(s.FRetKey, 13);
    EXPECT_EQ(HeadYen("CASH_GAK", 1, 20240510), -4000);
    EXPECT_EQ(HeadYen("YOKIN_GAK", 1, 20240510), -10000);
}

// Follows a hold to a day that already has an approved plan and back again. Header amounts, the
// carried line and the approval of the target day have to move together, otherwise lines and
// headers drift apart.
TEST_F(PayPlanDialogs, HoldGoesToTheNextMonthAndComesBack)
{
    Header(1, 20240510, 0, 100000, 0, 0);
    Header(1, 20240610, 0, 5000, 0, 0, 1);
    Slip(11, 1, 20240415);
    Line(1, 11, 20240510, 100000);
    {
        TFMQBRCPlanDetail f;
        f.SetMenuString(QStringLiteral("D2_1"));
        Word r = 0;
        Run(
            f,
            [&] {
                Enter(f, f.edtHoryuGak, QStringLiteral("40000"), [&] { f.AmountExit(3); });
                EXPECT_EQ(f.NextDate(), 20240610);
                f.OKClick();
            },
            [&] { r = f.Execute(0, 1, 11, 0, 20240510); });
        EXPECT_EQ(r, 13);
    }
    // 100,000 less the 40,000 held; the total and the transfer amount fall alike.
    EXPECT_EQ(HeadYen("YOKIN_GAK", 1, 20240510), 60000);
    EXPECT_EQ(HeadYen("TRD_GAK", 1, 20240510), 60000);
    // The 5,000 that stood there plus the 40,000 carried over.
    EXPECT_EQ(HeadYen("YOKIN_GAK", 1, 20240610), 45000);
    // The hold withdrew the approval of 10 June.
    EXPECT_EQ(Int(QStringLiteral("SELECT IS_ADMIT FROM QB_AGEAMNT WHERE PROC_YMD = 20240610")), 0);
    EXPECT_EQ(Yen(QStringLiteral("SELECT PREV_HORYU_GAK FROM QB_AGMEISAI WHERE YOTEI_YMD = 20240610 AND DENPYO_SEQ = 11")),
              40000);
    EXPECT_EQ(Int(QStringLiteral("SELECT NEXT_YOTEI_YMD FROM QB_AGMEISAI WHERE YOTEI_YMD = 20240510")), 20240610);

    // The carried line gets an offset of its own; removing the hold takes
    // its net (40,000 less 3,000) off 10 June.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_AGMEISAI SET SOSAI_GAK = 3000 WHERE YOTEI_YMD = 20240610"));
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_AGEAMNT SET YOKIN_GAK = YOKIN_GAK - 3000, TRD_GAK = TRD_GAK - 3000 WHERE "
                                   "PROC_YMD = 20240610"));
    {
        TFMQBRCPlanDetail f;
        f.SetMenuString(QStringLiteral("D2_1"));
        Word r = 0;
        Run(
            f,
            [&] {
                EXPECT_TRUE(f.ipdNextDate->Enabled());
                Enter(f, f.edtHoryuGak, QStringLiteral("0"), [&] { f.AmountExit(3); });
                // Without a hold there is no day to hold to, so the date empties with the amount.
                EXPECT_EQ(f.NextDate(), 0);
                f.OKClick();
            },
            [&] { r = f.Execute(0, 1, 11, 0, 20240510); });
        EXPECT_EQ(r, 13);
    }
    EXPECT_EQ(HeadYen("YOKIN_GAK", 1, 20240510), 100000);
    // 42,000 - 37,000 leaves the 5,000 that was there before the hold.
    EXPECT_EQ(HeadYen("YOKIN_GAK", 1, 20240610), 5000);
    // The carried line is deleted with the hold; just the line of 10 May remains.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_AGMEISAI")), 1);
}

// Works with real focus changes, because what is tested is the leaving of the date entry itself.
TEST_F(PayPlanDialogs, AHoldDateLeftBlankOrHalfTypedComesBack)
{
    // 40,000 of the line of 10 May is held over to 15 July (a Monday). The
    // user clears the hold date, or types it only in part, and leaves it:
    // 15 July comes back, the entry keeps the focus, nothing is said, and
    // "ＯＫ" keeps the hold where it was.
    struct Case {
        const char* Name;
        // Edits the date the way the case names it; the result has to be an incomplete date, which
        // the entry reports as 0.
        std::function<void(TaaInputDate*)> Type;
    };
    const Case cases[] = {
        {"cleared", [](TaaInputDate* D) { D->Clear(); }},
        {"year only",
         [](TaaInputDate* D) {
             D->MonthEdit()->SetText(QString());
             D->DayEdit()->SetText(QString());
         }},
        {"day cleared", [](TaaInputDate* D) { D->DayEdit()->SetText(QString()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ClearPlans();
        Messages.clear();
        Header(1, 20240510, 0, 60000, 0, 0);
        Header(1, 20240715, 0, 40000, 0, 0);
        Slip(11, 1, 20240415);
        // The lines are seeded as a stored hold leaves them: 100,000 with 40,000 held on 10 May,
        // and a carried line on 15 July with no amount of its own. That is why the headers read
        // 60,000 and 40,000.
        Line(1, 11, 20240510, 100000);
        Line(1, 11, 20240715, 0);
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_AGMEISAI SET NEXT_HORYU_GAK = 40000, NEXT_YOTEI_YMD = 20240715 WHERE "
                                       "YOTEI_YMD = 20240510"));
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_AGMEISAI SET PREV_HORYU_GAK = 40000 WHERE YOTEI_YMD = 20240715"));
        TFMQBRCPlanDetail f;
        f.SetMenuString(QStringLiteral("D2_1"));
        Word r = 0;
        Run(
            f,
            [&] {
                ASSERT_TRUE(f.ipdNextDate->Enabled());
                f.ipdNextDate->DayEdit()->setFocus();
                FlushScreenEvents();
                // The date entry is made of several edits, so the focus is on one of its children
                // and not on the entry itself.
                ASSERT_TRUE(f.ipdNextDate->isAncestorOf(QApplication::focusWidget()));
                c.Type(f.ipdNextDate);
                ASSERT_EQ(f.NextDate(), 0);
                f.SetLastKey(VK_RETURN);
                // Moving the focus to the button triggers the exit handling, which has to call the
                // focus back.
                f.btnOK->setFocus();
                FlushScreenEvents();
                EXPECT_TRUE(f.ipdNextDate->isAncestorOf(QApplication::focusWidget()))
                    << (QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName()) : "none");
                EXPECT_EQ(f.NextDate(), 20240715);
                // The weekday caption must follow the restored date, 15 July 2024 being a Monday.
                EXPECT_EQ(f.lblNextWeek->Caption(), QStringLiteral("(月)に予定"));
                EXPECT_TRUE(Messages.isEmpty());
                f.OKClick();
            },
            [&] { r = f.Execute(0, 1, 11, 0, 20240510); });
        EXPECT_EQ(r, 13);
        EXPECT_EQ(Int(QStringLiteral("SELECT NEXT_YOTEI_YMD FROM QB_AGMEISAI WHERE YOTEI_YMD = 20240510")), 20240715);
        EXPECT_EQ(Yen(QStringLiteral("SELECT PREV_HORYU_GAK FROM QB_AGMEISAI WHERE YOTEI_YMD = 20240715")), 40000);
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_AGMEISAI")), 2);
        EXPECT_EQ(HeadYen("YOKIN_GAK", 1, 20240715), 40000);
        // 10 June is the date the dialog proposes for a new hold. A third header would mean that
        // the proposal had replaced 15 July.
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_AGEAMNT")), 2) << "no header at 10 June";
    }
}

// A hold without a date is loaded as it is; OK must not fill in the proposed date, which would
// carry 40,000 to a day nobody chose.
TEST_F(PayPlanDialogs, OKStoresTheHoldDateAsItStands)
{
    // A line holding 40,000 without a hold date (left so elsewhere): the
    // user changes only the offset, so "ＯＫ" finds hold and hold date as
    // loaded and moves nothing to another day.
    OneSlipPlan();
    // No condition is needed, as one line and one header exist.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_AGMEISAI SET NEXT_HORYU_GAK = 40000"));
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_AGEAMNT SET YOKIN_GAK = 60000, TRD_GAK = 60000"));
    TFMQBRCPlanDetail f;
    f.SetMenuString(QStringLiteral("D2_1"));
    Word r = 0;
    Run(
        f,
        [&] {
            Enter(f, f.edtSosai, QStringLiteral("1000"), [&] { f.AmountExit(0); });
            f.OKClick();
        },
        [&] { r = f.Execute(0, 1, 11, 0, 20240510); });
    EXPECT_EQ(r, 13);
    EXPECT_EQ(Yen(QStringLiteral("SELECT SOSAI_GAK FROM QB_AGMEISAI")), 1000);
    EXPECT_EQ(Int(QStringLiteral("SELECT NEXT_YOTEI_YMD FROM QB_AGMEISAI")), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_AGMEISAI")), 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_AGEAMNT")), 1);
    // 60,000 less the new offset of 1,000; the hold was already taken off the header and is not
    // taken off twice.
    EXPECT_EQ(HeadYen("TRD_GAK", 1, 20240510), 59000);
}

// On an approved day the dialog opens for reading: fields disabled, a message saying so, and OK
// storing nothing.
TEST_F(PayPlanDialogs, ApprovedOrTransferredLinesAreClosed)
{
    Header(1, 20240510, 0, 100000, 0, 0, 1);
    Slip(11, 1, 20240415);
    Line(1, 11, 20240510, 100000);
    TFMQBRCPlanDetail f;
    f.SetMenuString(QStringLiteral("D2_1"));
    Word r = 0;
    Run(
        f,
        [&] {
            EXPECT_FALSE(f.edtSosai->Enabled());
            EXPECT_TRUE(f.pnlMessage->Caption().contains(QStringLiteral("承認済み")));
            f.OKClick();
        },
        [&] { r = f.Execute(0, 1, 11, 0, 20240510); });
    // OK does not answer 13 here, since no line was stored.
    EXPECT_EQ(r, 3);
    // A line that no longer exists answers 13 at once.
    TFMQBRCPlanDetail g;
    // Called without Run, because it returns before the dialog waits for a user. A caller sees the
    // same answer as after a change.
    EXPECT_EQ(g.Execute(0, 1, 99, 0, 20240510), 13);
}

// Each case changes the rows behind the open dialog and then presses OK with an allowance typed
// in.
TEST_F(PayPlanDialogs, ARefusedLineStoreReloadsAndPlacesTheFocusAgain)
{
    // Another workstation changes the line or approves the day while the
    // dialog is open: "ＯＫ" says so, the dialog shows the current line and
    // the focus goes where a first load puts it.
    struct Case {
        const char* Name;
        // The first statement changes the line and raises its UPD_SEQNO, the second changes just
        // the header's approval. A check of the line alone would miss the second.
        const char* Meanwhile;
        const char* Says;
        const char* Focus;
        bool Enabled;
    };
    const Case cases[] = {
        {"line changed", "UPDATE QB_AGMEISAI SET SOSAI_GAK = 2000, UPD_SEQNO = UPD_SEQNO + 1",
         "の金額が変更されました。\n最新の状態で再表示します。", "edtSosai", true},
        {"day approved", "UPDATE QB_AGEAMNT SET IS_ADMIT = 1", "の承認処理が行われたため、更新できません。\n最新の状態で再表示します。",
         "btnOK", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ClearPlans();
        Messages.clear();
        OneSlipPlan();
        TFMQBRCPlanDetail f;
        f.SetMenuString(QStringLiteral("D2_1"));
        Word r = 0;
        Run(
            f,
            [&] {
                Enter(f, f.edtNebiki, QStringLiteral("30000"), [&] { f.AmountExit(1); });
                Conn()->ExecSQL(QString::fromLatin1(c.Meanwhile));
                // The focus is moved to OK on purpose, so that finding it on edtSosai afterwards
                // proves it was placed anew. On the approved day the amounts are disabled and it
                // stays with OK.
                f.btnOK->SetFocus();
                FlushScreenEvents();
                f.OKClick();
                FlushScreenEvents();
                ASSERT_EQ(Messages.size(), 1);
                // The message begins with a part that names what was changed, so its end is
                // compared.
                EXPECT_TRUE(Messages[0].endsWith(QString::fromUtf8(c.Says))) << qPrintable(Messages[0]);
                EXPECT_TRUE(f.isVisible());
                // The typed 30,000 is dropped on reload; keeping it would mix an old entry with a
                // line it was not typed for.
                EXPECT_EQ(f.edtNebiki->Text(), QStringLiteral("0")) << "the current line";
                EXPECT_EQ(f.edtSosai->Enabled(), c.Enabled);
                EXPECT_EQ(QApplication::focusWidget(), dynamic_cast<QWidget*>(f.FindComponent(QString::fromLatin1(c.Focus))))
                    << (QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName()) : "none");
            },
            [&] { r = f.Execute(0, 1, 11, 0, 20240510); });
        EXPECT_EQ(r, 3);
        // Neither the line nor the header took over the allowance.
        EXPECT_EQ(Yen(QStringLiteral("SELECT NEBIKI_GAK FROM QB_AGMEISAI")), 0) << "nothing stored";
        EXPECT_EQ(HeadYen("TRD_GAK", 1, 20240510), 100000);
    }
}

// The same outside changes as in the test of OK, but noticed as soon as the window becomes active
// again and without a message being asked for.
TEST_F(PayPlanDialogs, ComingBackToTheLineDialogShowsTheStoredLine)
{
    // The user types an allowance, goes to another window and comes back:
    // the typed amount stays while the stored line is as it was; a line
    // changed meanwhile is shown as stored; a line deleted meanwhile closes
    // the dialog with 13.
    struct Case {
        const char* Name;
        const char* Meanwhile;
        // Null for the case in which the dialog closes and there is no field left to compare.
        const char* Nebiki;
        const char* Sosai;
        Word Result;
    };
    const Case cases[] = {
        {"nothing changed", "", "30,000", "0", 3},
        {"line changed", "UPDATE QB_AGMEISAI SET SOSAI_GAK = 2000, UPD_SEQNO = UPD_SEQNO + 1", "0", "2,000", 3},
        {"day approved", "UPDATE QB_AGEAMNT SET IS_ADMIT = 1", "0", "0", 3},
        {"line deleted", "DELETE FROM QB_AGMEISAI", nullptr, nullptr, 13},
    };
    // A plain window to switch to. It lives outside the loop and is hidden after each case.
    QWidget other;
    other.setWindowTitle(QStringLiteral("other"));
    other.resize(200, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ClearPlans();
        OneSlipPlan();
        TFMQBRCPlanDetail f;
        f.SetMenuString(QStringLiteral("D2_1"));
        Word r = 0;
        Run(
            f,
            [&] {
                Enter(f, f.edtNebiki, QStringLiteral("30000"), [&] { f.AmountExit(1); });
                ASSERT_EQ(f.edtNebiki->Text(), QStringLiteral("30,000"));
                // An empty statement means that nothing happens in the meantime.
                if (*c.Meanwhile)
                    Conn()->ExecSQL(QString::fromLatin1(c.Meanwhile));
                other.show();
                // Away and back: the second activation is the one on which the dialog looks at the
                // stored line again.
                ActivateShownWindow(&other);
                ActivateShownWindow(&f);
                FlushScreenEvents();
                if (!c.Nebiki) {
                    // The result is set before Run looks at the window, so 13 comes from the
                    // dialog and not from being closed by the test.
                    EXPECT_EQ(f.FRetKey, 13) << "closing on its own";
                    return;
                }
                EXPECT_TRUE(f.isVisible());
                EXPECT_EQ(f.edtNebiki->Text(), QString::fromUtf8(c.Nebiki));
                EXPECT_EQ(f.edtSosai->Text(), QString::fromUtf8(c.Sosai));
            },
            [&] { r = f.Execute(0, 1, 11, 0, 20240510); });
        EXPECT_EQ(r, c.Result);
        other.hide();
    }
}

// The split's bills amount is not typed but is the rest of the total, so a sum above the total
// shows as negative bills and keeps OK from storing.
TEST_F(PayPlanDialogs, SplitMustStayWithinTheTotal)
{
    Header(1, 20240510, 0, 100000, 0, 0);
    TFMQBIPPayDetail f;
    f.SetMenuString(QStringLiteral("D2_1"));
    Word r = 0;
    Run(
        f,
        [&] {
            Enter(f, f.edtCash, QStringLiteral("60000"), [&] { f.AmountExit(0); });
            Enter(f, f.edtYokin, QStringLiteral("50000"), [&] { f.AmountExit(1); });
            // 100,000 - 60,000 - 50,000. Each amount alone is within the total, so leaving the
            // fields did not object.
            EXPECT_EQ(f.edtDrft->Text(), QStringLiteral("-10,000"));
            f.OKClick();
            EXPECT_TRUE(f.isVisible());
            // As in the line dialog, a refused OK goes to the first entry.
            EXPECT_EQ(QApplication::focusWidget(), f.edtCash);
            // A value beyond the total is refused on leaving the field.
            Enter(f, f.edtWithDrow, QStringLiteral("100001"), [&] { f.AmountExit(2); });
            // One yen above the total is enough for the field to go back to its value on entry.
            EXPECT_EQ(f.edtWithDrow->Text(), QStringLiteral("0"));
            Enter(f, f.edtYokin, QStringLiteral("30000"), [&] { f.AmountExit(1); });
            // 100,000 - 60,000 - 30,000; the rest is no longer negative and OK may store.
            EXPECT_EQ(f.edtDrft->Text(), QStringLiteral("10,000"));
            f.OKClick();
        },
        [&] { r = f.Execute(false, 1, 20240510); });
    EXPECT_EQ(r, 13);
    EXPECT_EQ(HeadYen("CASH_GAK", 1, 20240510), 60000);
    EXPECT_EQ(HeadYen("YOKIN_GAK", 1, 20240510), 30000);
    EXPECT_EQ(HeadYen("DRFT_GAK", 1, 20240510), 10000);
    // The split distributes the total and does not change it.
    EXPECT_EQ(HeadYen("TRD_GAK", 1, 20240510), 100000);
}

// The entries fit the total the dialog was opened with, but the header has grown since. Storing
// them would leave 5,000 of the plan without a way of payment.
TEST_F(PayPlanDialogs, SplitOfAChangedTotalIsRefused)
{
    Header(1, 20240510, 0, 100000, 0, 0);
    TFMQBIPPayDetail f;
    f.SetMenuString(QStringLiteral("D2_1"));
    Word r = 0;
    Run(
        f,
        [&] {
            Enter(f, f.edtCash, QStringLiteral("1000"), [&] { f.AmountExit(0); });
            Enter(f, f.edtYokin, QStringLiteral("99000"), [&] { f.AmountExit(1); });
            // Slip posting elsewhere adds 5,000 meanwhile.
            Conn()->ExecSQL(QStringLiteral("UPDATE QB_AGEAMNT SET TRD_GAK = 105000, YOKIN_GAK = 105000"));
            f.OKClick();
            EXPECT_TRUE(f.isVisible());
            // After the refusal the dialog shows the total as it now stands.
            EXPECT_EQ(f.pnlTotal->Caption(), QStringLiteral("105,000"));
            f.ReCalcClick();
            // Recalculating assigns the whole new total to the transfer, the way supplier 1 is
            // paid.
            EXPECT_EQ(f.edtYokin->Text(), QStringLiteral("105,000"));
        },
        [&] { r = f.Execute(false, 1, 20240510); });
    EXPECT_NE(r, 13);
    EXPECT_TRUE(Messages.contains(
        QStringLiteral("他のクライアントの処理により、「支払予定額計」が変更されました。\n最新の状態で再表示します。")));
    // The typed 1,000 in cash did not reach the header.
    EXPECT_EQ(HeadYen("CASH_GAK", 1, 20240510), 0);
}

// F1 steps back to the previous entry that can be used, so its target depends on which fields the
// line's state leaves enabled. The three suppliers give three such states.
TEST_F(PayPlanDialogs, F1GoesWhereEachDialogSends)
{
    // Supplier 1: a free line with a hold carried to 10 June; supplier 2: a
    // line whose carried amount was held on once more; supplier 3: an
    // approved day.
    Header(1, 20240510, 0, 100000, 0, 0);
    Header(2, 20240510, 0, 100000, 0, 0);
    Header(3, 20240510, 0, 100000, 0, 0, 1);
    Slip(11, 1, 20240415);
    Slip(12, 2, 20240415);
    Slip(13, 3, 20240415);
    Line(1, 11, 20240510, 100000);
    Line(2, 12, 20240510, 100000);
    Line(2, 12, 20240610, 0);
    Line(3, 13, 20240510, 100000);
    // Slip 12 has two lines, and the day condition keeps its carried line of 10 June out; that one
    // gets its own hold next.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_AGMEISAI SET NEXT_HORYU_GAK = 1000, NEXT_YOTEI_YMD = 20240610 WHERE "
                                   "YOTEI_YMD = 20240510 AND DENPYO_SEQ IN (11, 12)"));
    // Supplier 2's carried amount is itself held on to July, so the first hold can no longer be
    // changed freely from 10 May.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_AGMEISAI SET PREV_HORYU_GAK = 1000, NEXT_HORYU_GAK = 500, NEXT_YOTEI_YMD = "
                                   "20240710 WHERE YOTEI_YMD = 20240610"));
    struct Case {
        int Cstm;
        const char* From;
        const char* To;
    };
    // F1 on the control From of the shown dialog F moves the focus to To.
    auto pressF1 = [this](auto& F, const Case& C, const std::function<void()>& Exec) {
        F.SetMenuString(QStringLiteral("D2_1"));
        Run(
            F,
            [&] {
                // The controls are looked up by component name, which lets the case table stay
                // free of pointers to a dialog that does not exist yet. A wrong name gives null
                // and stops at the assertion.
                auto* from = dynamic_cast<QWidget*>(F.FindComponent(QString::fromLatin1(C.From)));
                ASSERT_TRUE(from);
                from->setFocus();
                FlushScreenEvents();
                QTest::keyClick(from, Qt::Key_F1);
                FlushScreenEvents();
                EXPECT_EQ(QApplication::focusWidget(), dynamic_cast<QWidget*>(F.FindComponent(QString::fromLatin1(C.To))))
                    << (QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName()) : "none");
            },
            Exec);
    };
    // The first entry has nowhere to go back to and keeps the focus. From OK, supplier 1 goes to
    // the hold, supplier 2 skips the closed hold, and supplier 3, with the amounts closed, goes to
    // the cancel button.
    const Case lineCases[] = {
        {1, "edtSosai", "edtSosai"},       {1, "edtNebiki", "edtSosai"},   {1, "edtHoryuGak", "edtWaribiki"},
        {1, "btnOK", "edtHoryuGak"},       {2, "btnOK", "edtWaribiki"},    {3, "btnOK", "btnCancel"},
    };
    for (const Case& c : lineCases) {
        SCOPED_TRACE(std::string("line maintenance ") + std::to_string(c.Cstm) + " " + c.From);
        TFMQBRCPlanDetail f;
        // Slips 11, 12 and 13 belong to suppliers 1, 2 and 3, so the slip is 10 plus the supplier.
        pressF1(f, c, [&] { f.Execute(0, c.Cstm, 10 + c.Cstm, 0, 20240510); });
    }
    // Leaving a field with F1 puts back its value on entry.
    {
        TFMQBRCPlanDetail f;
        f.SetMenuString(QStringLiteral("D2_1"));
        Run(
            f,
            [&] {
                f.edtNebiki->setFocus();
                FlushScreenEvents();
                f.edtNebiki->SetText(QStringLiteral("5000"));
                QTest::keyClick(f.edtNebiki, Qt::Key_F1);
                FlushScreenEvents();
                EXPECT_EQ(QApplication::focusWidget(), f.edtSosai);
                EXPECT_EQ(f.edtNebiki->Text(), QStringLiteral("0"));
                // 100,000 less the hold of 1,000. Had the typed 5,000 still counted, this would
                // read 94,000.
                EXPECT_EQ(f.edtYoteiGak->Text(), QStringLiteral("99,000"));
            },
            [&] { f.Execute(0, 1, 11, 0, 20240510); });
    }

    // From OK, F1 goes to the automatic debit and passes over the bills, which are computed and
    // not entered.
    const Case splitCases[] = {
        {1, "edtCash", "edtCash"}, {1, "edtYokin", "edtCash"}, {1, "btnOK", "edtWithDrow"}, {3, "btnOK", "btnCancel"},
    };
    for (const Case& c : splitCases) {
        SCOPED_TRACE(std::string("split ") + std::to_string(c.Cstm) + " " + c.From);
        TFMQBIPPayDetail f;
        pressF1(f, c, [&] { f.Execute(false, c.Cstm, 20240510); });
    }
}

// ---- the screens of the flow ----

#include "links/QBCFCalendar.h"
#include "links/QBCFPlanDetail.h"
#include "links/QBCFRvPayPlan.h"
#include "links/QBMCRvPayPlan.h"

#include <QPointer>
#include <QImage>
#include <memory>

// Adds window handling for the screens that are not modal. They and their controller delete
// themselves when closed, so the tests hold them in QPointer, which turns null with the object.
class PayPlanScreens : public PayPlan {
protected:
    static void Activate(QWidget* W)
    {
        EXPECT_TRUE(WaitForWindowActive(W));
        FlushScreenEvents();
    }
    // The controller of D2_2 with its calendar shown and active.
    static QPointer<TFMQBCFCalendar> OpenCalendar()
    {
        QPointer<TFMQBMCRvPayPlan> c = TFMWGPR_001::Create<TFMQBMCRvPayPlan>(nullptr);
        c->SetMenuString(QStringLiteral("D2_2"));
        c->Execute();
        QPointer<TFMQBCFCalendar> cal = c->FMQBCFCalendar;
        // A calendar that did not open is returned as null, and the caller's assertion reports it.
        if (cal)
            Activate(cal);
        return cal;
    }
};

// Walks the whole approval under D2_2: empty month, month with plans, one day, approving,
// restoring, approving in bulk, stepping days, back to the calendar and out.
TEST_F(PayPlanScreens, ApprovalFlowFromCalendarToDayAndBack)
{
    Header(1, 20240510, 0, 30000, 0, 0);
    Header(2, 20240510, 0, 0, 7000, 0);
    Slip(11, 1, 20240415);
    Line(1, 11, 20240510, 30000);
    QPointer<TFMQBMCRvPayPlan> c = TFMWGPR_001::Create<TFMQBMCRvPayPlan>(nullptr);
    c->SetMenuString(QStringLiteral("D2_2"));
    c->Execute();
    QPointer<TFMQBCFCalendar> cal = c->FMQBCFCalendar;
    ASSERT_TRUE(cal);
    Activate(cal);
    EXPECT_EQ(cal->windowTitle(), QStringLiteral("出納承認処理（カレンダー表示）"));
    // The calendar opens in April with the 15th chosen, row 17.
    EXPECT_EQ(cal->sgrCalendar->Row(), 15 + 2) << "the working date's day";
    // April has no plans: its days cannot be chosen.
    cal->ChooseDay();
    EXPECT_TRUE(cal->isVisible());
    cal->StepMonth(1);
    EXPECT_EQ(cal->FStartDate, 20240501);
    // Another month starts on its first day, which is row 3.
    EXPECT_EQ(cal->sgrCalendar->Row(), 3);
    EXPECT_EQ(cal->sgrCalendar->Cells(TDMQBDMRvPayPlan::cdCount, 12), QStringLiteral("2"));
    // Two plans but no mark: one is an automatic debit and the other still waits.
    EXPECT_EQ(cal->sgrCalendar->Cells(TDMQBDMRvPayPlan::cdMark, 12), QString());
    cal->sgrCalendar->SetRow(12);
    cal->ChooseDay();
    // The screens are closed and deleted through queued events, so these have to run before the
    // pointers are looked at.
    FlushScreenEvents();
    // Both outcomes count as gone: the object deleted, or still there but hidden.
    EXPECT_TRUE(!cal || !cal->isVisible());
    QPointer<TFMQBCFRvPayPlan> plan = c->FMQBCFRvPayPlan;
    ASSERT_TRUE(plan);
    Activate(plan);
    EXPECT_EQ(c->DMQBDMRvPayPlan->DspYMD(), 20240510);
    ASSERT_EQ(plan->sgrMain->RowCount(), 5);
    EXPECT_EQ(plan->sgrMain->Cells(1, 3), QStringLiteral("000001"));
    // Supplier 2 pays by automatic debit only: state 9 stays.
    plan->ToggleApproval(4);
    EXPECT_EQ(plan->FDataGrid->Cells(TDMQBDMRvPayPlan::mnState, 4), QStringLiteral("9"));
    plan->ToggleApproval(3);
    // A toggle is stored at once, header and lines, without a separate save.
    EXPECT_EQ(Int(QStringLiteral("SELECT IS_ADMIT FROM QB_AGEAMNT WHERE CSTM_CD = 1")), 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT IS_ADMIT FROM QB_AGMEISAI WHERE CSTM_CD = 1")), 1);
    EXPECT_EQ(plan->sgrMain->Cells(3, 3), QStringLiteral("USER1"));
    // "戻す" rewrites the state read (waiting).
    plan->RestoreAll();
    EXPECT_EQ(Int(QStringLiteral("SELECT IS_ADMIT FROM QB_AGEAMNT WHERE CSTM_CD = 1")), 0);
    // Supplier 2 was not touched at all: rewriting even the same state would have raised its
    // UPD_SEQNO.
    EXPECT_EQ(Int(QStringLiteral("SELECT UPD_SEQNO FROM QB_AGEAMNT WHERE CSTM_CD = 2")), 0);
    plan->AdmitAll();
    // Approving in bulk passes over state 9 too, so one of the two headers is approved.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_AGEAMNT WHERE IS_ADMIT = 1")), 1);
    // "＜" and "＞" step one day, also to days without plans.
    plan->StepDay(1);
    EXPECT_EQ(c->DMQBDMRvPayPlan->DspYMD(), 20240511);
    // The module's grid has three rows for a day without plans; the screen shows a fourth, blank
    // one below its headings.
    EXPECT_EQ(plan->sgrMain->RowCount(), 4);
    EXPECT_FALSE(plan->btnTb3->Enabled());
    plan->StepDay(-1);
    plan->btnF4->Click();
    FlushScreenEvents();
    EXPECT_TRUE(!plan || !plan->isVisible());
    // The pointer is fetched from the controller again, as the calendar chosen from before was
    // closed.
    cal = c->FMQBCFCalendar;
    ASSERT_TRUE(cal);
    Activate(cal);
    EXPECT_EQ(cal->FStartDate, 20240501) << "the month of the day last shown";
    // The day just left, 10 May, is chosen again.
    EXPECT_EQ(cal->sgrCalendar->Row(), 12);
    // The sole plan that needs approval has it, so the automatic debit no longer keeps the day
    // from its circle.
    EXPECT_EQ(cal->sgrCalendar->Cells(TDMQBDMRvPayPlan::cdMark, 12), QStringLiteral("○"));
    cal->btnF10->Click();
    FlushScreenEvents();
    EXPECT_FALSE(c) << "the controller released itself";
}

// Coming back from another window to the calendar or to the day reads them
// again: a plan added meanwhile counts in the month, an approval given
// meanwhile shows on the day.
TEST_F(PayPlanScreens, ADoubleClickOpensOnlyTheDayItIsOn)
{
    Header(1, 20240510, 0, 30000, 0, 0);
    QPointer<TFMQBMCRvPayPlan> c = TFMWGPR_001::Create<TFMQBMCRvPayPlan>(nullptr);
    c->SetMenuString(QStringLiteral("D2_1"));
    c->Execute();
    QPointer<TFMQBCFCalendar> cal = c->FMQBCFCalendar;
    ASSERT_TRUE(cal);
    Activate(cal);
    cal->StepMonth(1);
    // 10 May is selected and has plans, so a double click that opened the selected day, wherever
    // the mouse was, would be caught in the loop.
    cal->sgrCalendar->SetRow(12);
    ASSERT_FALSE(cal->sgrCalendar->Cells(TDMQBDMRvPayPlan::cdCount, 12).isEmpty());
    // The headings and the totals row open nothing, the chosen day staying
    // selected below them.
    for (int row : {0, 1, 2}) {
        SCOPED_TRACE(row);
        DoubleClickCell(cal->sgrCalendar, 1, row);
        FlushScreenEvents();
        ASSERT_TRUE(cal);
        EXPECT_TRUE(cal->isVisible());
        // The controller has not created the day screen.
        EXPECT_FALSE(c->FMQBCFRvPayPlan);
    }
    DoubleClickCell(cal->sgrCalendar, 1, 12);
    FlushScreenEvents();
    QPointer<TFMQBCFRvPayPlan> plan = c->FMQBCFRvPayPlan;
    ASSERT_TRUE(plan);
    EXPECT_EQ(c->DMQBDMRvPayPlan->DspYMD(), 20240510);
    plan->btnF10->Click();
    FlushScreenEvents();
}

// Rows are changed by SQL while a screen is open; the screen must show them after being activated
// again, without a key or button.
TEST_F(PayPlanScreens, ComingBackFromAnotherWindowReadsTheMonthAndTheDayAgain)
{
    Header(1, 20240510, 0, 30000, 0, 0);
    QWidget other;
    other.setWindowTitle(QStringLiteral("other"));
    other.resize(200, 100);
    other.show();
    QPointer<TFMQBMCRvPayPlan> c = TFMWGPR_001::Create<TFMQBMCRvPayPlan>(nullptr);
    c->SetMenuString(QStringLiteral("D2_1"));
    c->Execute();
    QPointer<TFMQBCFCalendar> cal = c->FMQBCFCalendar;
    ASSERT_TRUE(cal);
    Activate(cal);
    cal->StepMonth(1);
    ASSERT_EQ(cal->FStartDate, 20240501);
    EXPECT_EQ(cal->sgrCalendar->Cells(TDMQBDMRvPayPlan::cdCount, 12), QStringLiteral("1"));
    // Added behind the calendar's back, so the count stays at 1 until the window comes back.
    Header(2, 20240510, 0, 5000, 0, 0);
    ActivateShownWindow(&other);
    ActivateShownWindow(cal);
    EXPECT_EQ(cal->sgrCalendar->Cells(TDMQBDMRvPayPlan::cdCount, 12), QStringLiteral("2"));
    cal->sgrCalendar->SetRow(12);
    cal->ChooseDay();
    FlushScreenEvents();
    QPointer<TFMQBCFRvPayPlan> plan = c->FMQBCFRvPayPlan;
    ASSERT_TRUE(plan);
    Activate(plan);
    ASSERT_EQ(plan->sgrMain->RowCount(), 5);
    // Column 9 is the approval mark; empty means waiting.
    EXPECT_EQ(plan->sgrMain->Cells(9, 3), QString());
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_AGEAMNT SET IS_ADMIT = 1, ADMIT_USER_ID = 'USER2' WHERE CSTM_CD = 1"));
    ActivateShownWindow(&other);
    ActivateShownWindow(plan);
    EXPECT_EQ(plan->sgrMain->Cells(9, 3), QStringLiteral("○"));
    // The approver is read along with the mark, so the two do not contradict each other.
    EXPECT_EQ(plan->sgrMain->Cells(3, 3), QStringLiteral("USER2"));
    plan->btnF10->Click();
    FlushScreenEvents();
    EXPECT_FALSE(c);
}

// The calendar's amount column stands on light yellow from the totals row
// down; the totals row is white elsewhere, as the days are.
TEST_F(PayPlanScreens, OnlyTheCalendarsAmountColumnIsYellow)
{
    Header(1, 20240510, 0, 30000, 0, 0);
    QPointer<TFMQBCFCalendar> cal = OpenCalendar();
    ASSERT_TRUE(cal);
    TssStringGrid* g = cal->sgrCalendar;
    const int current = g->Row();
    // The selected row is painted in its own colour, so a day row other than the current one is
    // sampled.
    const int day = current == 4 ? 5 : 4;
    const QImage img = g->grab().toImage();
    const QColor yellow(255, 255, 229);
    const struct {
        int Col, Row;
        bool Yellow;
    } cells[] = {
        {0, 2, false}, {2, 2, false}, {3, 2, true}, {4, 2, false}, {7, 2, false},
        {0, day, false}, {3, day, true}, {5, day, false},
    };
    for (const auto& cell : cells) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(cell.Col).arg(cell.Row).toStdString());
        const TRect r = g->CellRect(cell.Col, cell.Row);
        // Three pixels in from the cell's corner is past the grid line and above the text, where
        // the ground colour is seen.
        const QColor at = img.pixelColor(r.Left + 3, r.Top + 3);
        EXPECT_EQ(at == yellow, cell.Yellow) << at.name().toStdString();
        if (!cell.Yellow) {
            // Not being yellow is not enough: the other cells have to be plain white, which also
            // catches a tinted totals row.
            EXPECT_EQ(at, QColor(Qt::white)) << at.name().toStdString();
        }
    }
    cal->btnF10->Click();
    FlushScreenEvents();
}

// The two heading rows stand still; the totals row scrolls away with the
// days and cannot be chosen.
TEST_F(PayPlanScreens, TheCalendarsTotalsRowScrollsWithTheDays)
{
    Header(1, 20240510, 0, 30000, 0, 0);
    QPointer<TFMQBCFCalendar> cal = OpenCalendar();
    ASSERT_TRUE(cal);
    TssStringGrid* g = cal->sgrCalendar;
    // With three fixed rows the totals would stay in view, and the top row set next could not push
    // them out.
    EXPECT_EQ(g->FixedRows(), 2);
    g->SetTopRow(5);
    EXPECT_EQ(g->TopRow(), 5) << "the totals row is gone from view";
    g->SetRow(2);
    cal->ChooseDay();
    EXPECT_TRUE(cal->isVisible()) << "the totals row is no day";
    cal->btnF10->Click();
    FlushScreenEvents();
}

// Under D2_1 the day screen is for reading. The three suppliers give the marks for approved,
// automatic debit and waiting.
TEST_F(PayPlanScreens, ConfirmationShowsMarksAndCannotApprove)
{
    Header(1, 20240510, 0, 30000, 0, 0, 1);
    Header(2, 20240510, 0, 0, 7000, 0);
    Header(3, 20240510, 100, 0, 0, 0);
    TDMQBDMRvPayPlan* dm = DM;
    // The day is handed over in the module, so it has to be set before Execute, which reads the
    // partners of that day.
    dm->SetDspYMD(20240510);
    QPointer<TFMQBCFRvPayPlan> plan = TFMWGPR_001::Create<TFMQBCFRvPayPlan>(nullptr);
    plan->SetMenuString(QStringLiteral("D2_1"));
    int opened = 0;
    // Stands in for the line inquiry and notes which partner it was asked for, so that no modal
    // window opens.
    plan->RunLineInquiry = [&](int, int Cstm) { opened = Cstm; };
    plan->Execute(dm);
    Activate(plan);
    EXPECT_FALSE(plan->btnAdmitAll->isVisible());
    EXPECT_EQ(plan->sgrMain->Cells(9, 3), QStringLiteral("○"));
    EXPECT_EQ(plan->sgrMain->Cells(9, 4), QStringLiteral("－"));
    EXPECT_EQ(plan->sgrMain->Cells(9, 5), QString());
    plan->ToggleApproval(5);
    // Supplier 3 is waiting, so a toggle that was let through would have shown here as 1.
    EXPECT_EQ(Int(QStringLiteral("SELECT IS_ADMIT FROM QB_AGEAMNT WHERE CSTM_CD = 3")), 0);
    plan->sgrMain->SetRow(5);
    plan->OpenLines();
    EXPECT_EQ(opened, 3);
    EXPECT_EQ(plan->sgrMain->Row(), 5) << "the partner's row again after the inquiry";
    plan->btnF10->Click();
    FlushScreenEvents();
    EXPECT_FALSE(plan);
}

// In confirmation mode a double click opens the lines also on the approval
// column; stepping the day keeps the partner last opened chosen when it has
// a plan on the new day too, else the first partner.
TEST_F(PayPlanScreens, TheOpenedPartnerStaysChosenFromDayToDay)
{
    for (int cstm : {1, 2, 3})
        Header(cstm, 20240510, 0, 1000 * cstm, 0, 0);
    Header(1, 20240511, 0, 500, 0, 0);
    Header(3, 20240511, 0, 700, 0, 0);
    Header(1, 20240512, 0, 900, 0, 0);
    TDMQBDMRvPayPlan* dm = DM;
    dm->SetDspYMD(20240510);
    QPointer<TFMQBCFRvPayPlan> plan = TFMWGPR_001::Create<TFMQBCFRvPayPlan>(nullptr);
    plan->SetMenuString(QStringLiteral("D2_1"));
    int opened = 0;
    plan->RunLineInquiry = [&](int, int Cstm) { opened = Cstm; };
    plan->Execute(dm);
    Activate(plan);
    ASSERT_EQ(plan->sgrMain->Cells(1, 5), QStringLiteral("000003"));
    // The double click opens the lines of supplier 3 and makes this partner the remembered one.
    DoubleClickCell(plan->sgrMain, 9, 5);
    EXPECT_EQ(opened, 3) << "a double click on the approval column";
    const struct {
        int Dir;
        int Ymd;
        QString Chosen;
    } steps[] = {
        {1, 20240511, QStringLiteral("000003")}, // 1 and 3 that day
        {1, 20240512, QStringLiteral("000001")}, // 3 has none: the first
        {-1, 20240511, QStringLiteral("000003")},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.Ymd);
        plan->StepDay(s.Dir);
        ASSERT_EQ(dm->DspYMD(), s.Ymd);
        EXPECT_EQ(plan->sgrMain->Cells(1, plan->sgrMain->Row()), s.Chosen);
    }
    plan->btnF10->Click();
    FlushScreenEvents();
}

// Paints a small grid to a picture and looks at pixels, since a grid line running through a merged
// heading cannot be seen from the cells' text.
TEST_F(PayPlanScreens, MergedHeadingsAreNotCutByTheGridLines)
{
    // "行" over two rows, "出納" over three columns, three cells below it.
    std::unique_ptr<TssStringGrid> g(MakePlanGrid(nullptr, nullptr, QStringLiteral("sgrHead"), 4, 3));
    // Without a border and scroll bars the picture starts at the first cell, so CellRect gives
    // pixel positions in it directly. Four columns of 60 fit the width of 300.
    g->SetBorderStyle(TBorderStyle::bsNone);
    g->SetScrollBars(TScrollStyle::ssNone);
    g->SetRowCount(4);
    g->resize(300, 120);
    for (int c = 0; c < 4; ++c)
        g->SetColWidths(c, 60);
    // An entry gives first column, first row, last column and last row, both ends included: 1,0 to
    // 3,0 spans three columns in the upper row.
    const QList<TPlanHeadCell> heads{{0, 0, 0, 1, QStringLiteral("行")},
                                     {1, 0, 3, 0, QStringLiteral("出納")},
                                     {1, 1, 1, 1, QStringLiteral("現金")},
                                     {2, 1, 2, 1, QStringLiteral("預金")},
                                     {3, 1, 3, 1, QStringLiteral("手形")}};
    // The grid draws cell by cell, so each cell of a merged heading is asked for separately and
    // has to leave out the lines on its inner sides.
    g->OnDrawCell = [&](TObject*, int ACol, int ARow, TRect Rect, TGridDrawState) {
        if (ARow < 2)
            PlanPaintHeading(g.get(), ACol, ARow, Rect, heads);
    };
    const QImage img = g->grab().toImage();
    const TColor head = ColorToRGB(kPlanHeadColor);
    auto at = [&img](int X, int Y) { return QColorToColor(img.pixelColor(X, Y)); };
    // Down the left of "行" from its top to its bottom: the heading's ground
    // only, no line between its two rows.
    const TRect a = g->CellRect(0, 0), b = g->CellRect(0, 1);
    // Runs through the border between rows 0 and 1, where the grid line would be.
    for (int y = a.Top; y < b.Bottom; ++y)
        ASSERT_EQ(at(a.Left + 2, y), head) << "y " << y;
    // Along the top of "出納" over its three columns: no line between them.
    const TRect l = g->CellRect(1, 0), r = g->CellRect(3, 0);
    // Stops two pixels before the right end, where the line that closes the heading is allowed.
    for (int x = l.Left; x < r.Right - 2; ++x)
        ASSERT_EQ(at(x, l.Top + 1), head) << "x " << x;
    // The cells below it are separated from it and from each other.
    EXPECT_NE(at(g->CellRect(2, 0).Left + 5, g->CellRect(2, 1).Top - 1), head);
    // The counterpart to the loops: a heading painted over everything would pass them, but not
    // these two checks for lines that must be there.
    EXPECT_NE(at(g->CellRect(2, 1).Left - 1, g->CellRect(2, 1).Top + 5), head);
}

// With D2_2 usable but not updatable the screen opens, and both ways of approving are refused with
// a message.
TEST_F(PayPlanScreens, ApprovingNeedsTheUpdateRight)
{
    Header(1, 20240510, 0, 30000, 0, 0);
    const int i = TLK_EXEINFO.UpdateMenuIdList->IndexOf(QStringLiteral("D2_2"));
    // Stops the test when the id is not in the list, before a negative index could reach Delete.
    ASSERT_GE(i, 0);
    TLK_EXEINFO.UpdateMenuIdList->Delete(i);
    DM->SetDspYMD(20240510);
    QPointer<TFMQBCFRvPayPlan> plan = TFMWGPR_001::Create<TFMQBCFRvPayPlan>(nullptr);
    plan->SetMenuString(QStringLiteral("D2_2"));
    plan->Execute(DM);
    Activate(plan);
    plan->ToggleApproval(3);
    plan->AdmitAll();
    // One header exists, and the sum is 0 just when it is neither approved nor written.
    EXPECT_EQ(Int(QStringLiteral("SELECT IS_ADMIT + UPD_SEQNO FROM QB_AGEAMNT")), 0);
    // The grid must not run ahead of the database: the refused toggle leaves its state alone too.
    EXPECT_EQ(plan->FDataGrid->Cells(TDMQBDMRvPayPlan::mnState, 3), QStringLiteral("0"));
    EXPECT_TRUE(Messages.contains(QStringLiteral("当メニューの更新権限がないため、承認できません。")));
    plan->btnF10->Click();
    FlushScreenEvents();
    // The list is global, so the right is given back for whatever uses it next.
    TLK_EXEINFO.UpdateMenuIdList->Add(QStringLiteral("D2_2"));
}

// In approval mode too a double click opens the lines, also on the
// approval column.
TEST_F(PayPlanScreens, ADoubleClickOnTheApprovalColumnOpensTheLines)
{
    Header(1, 20240510, 0, 30000, 0, 0);
    DM->SetDspYMD(20240510);
    QPointer<TFMQBCFRvPayPlan> plan = TFMWGPR_001::Create<TFMQBCFRvPayPlan>(nullptr);
    plan->SetMenuString(QStringLiteral("D2_2"));
    int opened = 0;
    plan->RunLineInquiry = [&](int, int Cstm) { opened = Cstm; };
    plan->Execute(DM);
    Activate(plan);
    ASSERT_EQ(plan->sgrMain->Cells(1, 3), QStringLiteral("000001"));
    DoubleClickCell(plan->sgrMain, 9, 3);
    EXPECT_EQ(opened, 1);
    plan->btnF10->Click();
    FlushScreenEvents();
}

// Once a line has been changed, the day's split may no longer fit, so closing the inquiry asks for
// the split first. Line dialog and split dialog are replaced by stubs that count and answer.
TEST_F(PayPlanScreens, InquiryAsksForTheSplitAfterALineChanged)
{
    Header(1, 20240510, 0, 30000, 0, 0);
    Slip(11, 1, 20240415, 3);
    Slip(12, 1, 20240416);
    Line(1, 11, 20240510, 10000);
    Line(1, 12, 20240510, 20000);
    DM->SetDspYMD(20240510);
    TFMQBCFPlanDetail f;
    f.SetMenuString(QStringLiteral("D2_1"));
    QList<int> edited;
    int splits = 0;
    Word splitAnswer = 3;
    f.RunLineEdit = [&](int, int, int DenSeq, int, int) -> Word {
        edited << DenSeq;
        // 13 reports the line as stored, which is what makes the split due.
        return 13;
    };
    f.RunSplitInput = [&](bool, int, int) -> Word {
        ++splits;
        // 3 means that the split was left without storing.
        return splitAnswer;
    };
    Run(
        f,
        [&] {
            EXPECT_EQ(f.sgrTitle->Cells(2, 1), QStringLiteral("仕入先1"));
            EXPECT_TRUE(f.pnlMessage->isVisible()) << "the correction of a past month is red";
            // Row 2 is slip 11, seeded as a correction with 3; red marks it in the grid as well as
            // in the message.
            EXPECT_TRUE(f.IsRedRow(2));
            // The totals row cannot be selected.
            f.sgrDetail->SetRow(1);
            // Selecting row 1 is pushed on to the first line.
            EXPECT_EQ(f.sgrDetail->Row(), 2);
            // A double click on the heading or the totals row opens nothing,
            // on a line that line.
            f.sgrDetail->SetRow(3);
            DoubleClickCell(f.sgrDetail, 1, 1);
            DoubleClickCell(f.sgrDetail, 1, 0);
            EXPECT_TRUE(edited.isEmpty());
            DoubleClickCell(f.sgrDetail, 1, 2);
            EXPECT_EQ(edited, QList<int>{11});
            edited.clear();
            f.sgrDetail->SetRow(3);
            f.OpenLine();
            EXPECT_EQ(edited, QList<int>{12});
            f.SwitchView();
            EXPECT_EQ(f.sgrSousai->Row(), 3) << "the same line in the offset view";
            // No hold and no hold date: a zero followed by an empty date pattern.
            EXPECT_EQ(f.sgrSousai->Cells(5, 3), QStringLiteral("0(  .  .  )"));
            f.Close();
            FlushScreenEvents();
            // Closing is refused as long as the split is open and can still be stored.
            EXPECT_TRUE(f.isVisible()) << "the split was not stored";
            EXPECT_EQ(splits, 1);
            // Approved elsewhere: the split cannot be stored, the inquiry closes.
            Conn()->ExecSQL(QStringLiteral("UPDATE QB_AGEAMNT SET IS_ADMIT = 1"));
            // The stub still answers 3, but an approved plan takes no split, so insisting on one
            // would lock the user in.
            f.Close();
        },
        [&] { f.Execute(0, 1, DM); });
    // Closed by that second attempt (a third would have asked again).
    EXPECT_EQ(splits, 2);
}

// ---- payments made ------------------------------------------------------------

TEST(PlanPaymentTakes, EarliestPlansFirstAndNeverMoreThanAPlanOrThePayments)
{
    struct Case {
        const char* Name;
        QList<TPlanOpen> Plans;
        qint64 Paid;
        QList<qint64> Takes;
    } cases[] = {
        {"part payment", {{20270201, 18150}}, 10000, {10000}},
        {"over two plans", {{20270201, 5000}, {20270301, 8000}}, 10000, {5000, 5000}},
        {"more than owed", {{20270201, 5000}, {20270301, 8000}}, 20000, {5000, 8000}},
        {"nothing paid", {{20270201, 5000}}, 0, {0}},
        {"payments corrected away", {{20270201, 5000}}, -3000, {0}},
        {"a plan below zero takes nothing", {{20270201, -3000}, {20270301, 8000}}, 4000, {0, 4000}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlanPaymentTakes(c.Plans, c.Paid), c.Takes) << c.Name;
}

// Supplier 1 (paid by deposit transfer) with a purchase of 18,150 due on
// Monday 2027-02-01 (its month end was a Sunday), a cash plan of 3,000
// already approved on 01-29, and a payment slip of 10,000 of 2026-12-20.
class PlanSettle : public PayPlan {
protected:
    void SetUp() override
    {
        PayPlan::SetUp();
        if (HasFatalFailure())
            return;
        // The purchase is written by the shared helper, with input kind 6. The payment slip needs
        // kind 8, which the helper does not offer, and so gets its own insert.
        Slip(10, 1, 20261215);
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_SIDENPYO (DENPYO_ID, DENPYO_SEQ, CSTM_CD, SLIP_NO, TRD_YMD, "
                                       "KND_DENPYO_INP, DENPYO_OTLN) VALUES ('ID20', 20, 1, '20', 20261220, 8, '')"));
        Header(1, 20270201, 0, 18150, 0, 0);
        Line(1, 10, 20270201, 18150);
        Header(1, 20270129, 3000, 0, 0, 0, 1);
        // The payment row differs from a plan header by IS_KAISHU 1. It is the posted figure that
        // settling reads and leaves as it is.
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_AGEAMNT (IS_TOKUISAKI, CSTM_CD, IS_KAISHU, PROC_YM, PROC_YMD, TRD_GAK) "
                                       "VALUES (0, 1, 1, 202612, 20261220, 10000)"));
    }
    void sql(const QString& S) { Conn()->ExecSQL(S); }
    // Plan and split of a date, "TRD_GAK/YOKIN_GAK/CASH_GAK/UPD_SEQNO".
    QString plan(int Ymd)
    {
        return QStringLiteral("%1/%2/%3/%4")
            .arg(HeadYen("TRD_GAK", 1, Ymd))
            .arg(HeadYen("YOKIN_GAK", 1, Ymd))
            .arg(HeadYen("CASH_GAK", 1, Ymd))
            .arg(HeadYen("UPD_SEQNO", 1, Ymd));
    }
    // The fixture inserts one payment row, so the supplier or day need not be named.
    qint64 paidRow() { return Yen(QStringLiteral("SELECT TRD_GAK FROM QB_AGEAMNT WHERE IS_KAISHU = 1")); }
    // What the supplier still owes by the plans: plans less payments.
    qint64 open()
    {
        return Yen(QStringLiteral("SELECT SUM(CASE WHEN IS_KAISHU = 0 THEN TRD_GAK ELSE -TRD_GAK END) FROM QB_AGEAMNT"));
    }
    // 20 is the payment slip. Its lines among the plan lines are the record of what was taken from
    // which plan.
    int paymentLines() { return Int(QStringLiteral("SELECT COUNT(*) FROM QB_AGMEISAI WHERE DENPYO_SEQ = 20")); }
};

TEST_F(PlanSettle, APartPaymentLeavesTheBalanceToPay)
{
    ASSERT_EQ(open(), 11150);
    ASSERT_TRUE(SettlePlanPayments(QStringLiteral("D2_1"))) << Messages.join(u'|').toStdString();
    // The transfer asks for the balance; the purchases and the payment stay
    // as posted.
    EXPECT_EQ(plan(20270201), QStringLiteral("18150/8150/0/1"));
    // The approved plan is the cashier's: payments leave it alone.
    EXPECT_EQ(plan(20270129), QStringLiteral("3000/0/3000/0"));
    EXPECT_EQ(paidRow(), 10000);
    EXPECT_EQ(open(), 11150);
    // The plan's lines: the purchase and the payment slip, netting to the plan.
    TssStringGrid* g = DM->MakeDetailGrid(0, 1, 20270201);
    // Heading, totals, purchase and payment. The payment's line is what makes the lines net to
    // 8,150, the amount the transfer asks for.
    ASSERT_EQ(g->RowCount(), 4);
    EXPECT_EQ(g->Cells(TDMQBDMRvPayPlan::dtNet, 1), QStringLiteral("8,150"));
    EXPECT_EQ(g->Cells(TDMQBDMRvPayPlan::dtSlipNo, 3), QStringLiteral("20"));
    EXPECT_EQ(g->Cells(TDMQBDMRvPayPlan::dtNet, 3), QStringLiteral("-10,000"));
    // Counted once: a second run changes nothing.
    ASSERT_TRUE(SettlePlanPayments(QStringLiteral("D2_1")));
    // The number is still 1, so the second run did not even rewrite the header.
    EXPECT_EQ(plan(20270201), QStringLiteral("18150/8150/0/1"));
    EXPECT_EQ(paidRow(), 10000);
}

// In the server edition a plan that another workstation works on stays as
// it is, also when that is this user's second workstation on this
// computer; once that workstation was killed, the payment is counted and
// its row is gone.
TEST_F(PlanSettle, APlanTheSameUsersOtherWorkstationHoldsStaysAsItIs)
{
    // The global edition is switched to 4 to have plan locks in force, and switched back by
    // Restore below.
    TLK_EXEINFO.Edition = 4;
    TDMQB_LOCK lock;
    DMQB_LOCK = &lock;
    // A destructor does the cleaning up, so it also happens when an ASSERT leaves the test early.
    // Being declared after lock, it runs first and clears the global pointer while the lock object
    // still exists.
    struct Restore {
        ~Restore()
        {
            DMQB_LOCK = nullptr;
            TLK_EXEINFO.Edition = 2;
        }
    } restore;
    const QString before = plan(20270201);
    {
        // A second login with the same user and the same computer name. User and computer alone
        // cannot tell the two workstations apart, so a lock compared by these would be taken for
        // one's own.
        TLoginSession twin(*Conn(), TLK_EXEINFO.UserID, TLK_EXEINFO.ComputerName());
        TLOCK_AGE r, h;
        r.CSTM_CD = 1;
        r.RCV_PAY_YOTEI_YMD = 20270201;
        SetLockText(r.COMPUTER_NM, TLK_EXEINFO.ComputerName());
        SetLockText(r.USER_ID, TLK_EXEINFO.UserID);
        SetLockText(r.LOCK_MENU, QStringLiteral("D2_2"));
        ASSERT_TRUE(twin.Lock().LockAge(r, h));
        // Passing over a locked plan is no failure: the run succeeds and leaves the payment for a
        // later one.
        ASSERT_TRUE(SettlePlanPayments(QStringLiteral("D2_1"))) << Messages.join(u'|').toStdString();
        EXPECT_EQ(plan(20270201), before);
        EXPECT_EQ(paymentLines(), 0);
        // Ends the other session without releasing its lock, as a crash would.
        twin.Kill();
    }
    ASSERT_TRUE(SettlePlanPayments(QStringLiteral("D2_1"))) << Messages.join(u'|').toStdString();
    EXPECT_EQ(plan(20270201), QStringLiteral("18150/8150/0/1"));
    // Neither the row of the killed session nor one from this run's own locking may remain.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_LOCKAGE")), 0);
}

// What has been taken is known from the lines under the payment slip, so the test changes that
// slip before the first run and then settles twice.
TEST_F(PlanSettle, APaymentIsTakenOnceWhateverBecameOfItsSlip)
{
    struct Case {
        const char* Name;
        QString Change;
        QString Plan;
    } cases[] = {
        // The take shows under the void slip, and is known as taken.
        {"the payment slip void", QStringLiteral("UPDATE QB_SIDENPYO SET IS_MUKO = 1 WHERE DENPYO_SEQ = 20"),
         QStringLiteral("18150/8150/0/1")},
        // A payment row without any payment slip takes nothing.
        {"no payment slip", QStringLiteral("DELETE FROM QB_SIDENPYO WHERE DENPYO_SEQ = 20"), QStringLiteral("18150/18150/0/0")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case needs the payment uncounted, so the fixture is built anew within the test.
        TearDown();
        SetUp();
        sql(c.Change);
        // The second run has to find the take of the first, also under a void slip; otherwise the
        // transfer would fall by another 10,000. Without a payment slip both runs leave the header
        // at sequence 0.
        for (int run = 0; run < 2; ++run) {
            ASSERT_TRUE(SettlePlanPayments(QStringLiteral("D2_1"))) << Messages.join(u'|').toStdString();
            EXPECT_EQ(plan(20270201).toStdString(), c.Plan.toStdString()) << "run " << run;
        }
        EXPECT_EQ(paidRow(), 10000);
    }
}

// After settling, total and ways differ by the amount paid. Both dialogs have to respect that
// difference when they write the header.
TEST_F(PlanSettle, TheSplitAndTheLinesOfASettledPlanWorkOnTheBalance)
{
    ASSERT_TRUE(SettlePlanPayments(QStringLiteral("D2_1")));
    {
        TFMQBIPPayDetail f;
        f.SetMenuString(QStringLiteral("D2_1"));
        Word r = 0;
        Run(
            f,
            [&] {
                // What the payment paid is not asked for again, in bills
                // or otherwise.
                EXPECT_EQ(f.pnlTotal->Caption(), QStringLiteral("8,150"));
                EXPECT_EQ(f.edtDrft->Text(), QStringLiteral("0"));
                Enter(f, f.edtCash, QStringLiteral("1000"), [&] { f.AmountExit(0); });
                Enter(f, f.edtYokin, QStringLiteral("7150"), [&] { f.AmountExit(1); });
                // 1,000 + 7,150 uses up the balance exactly.
                EXPECT_EQ(f.edtDrft->Text(), QStringLiteral("0"));
                f.OKClick();
            },
            [&] { r = f.Execute(false, 1, 20270201); });
        EXPECT_EQ(r, 13);
    }
    // The split changes the ways and keeps the total; sequence 2 counts the settling and the
    // split.
    EXPECT_EQ(plan(20270201), QStringLiteral("18150/7150/1000/2"));
    {
        // An allowance of 150 on the purchase.
        TFMQBRCPlanDetail f;
        f.SetMenuString(QStringLiteral("D2_1"));
        Word r = 0;
        Run(
            f,
            [&] {
                Enter(f, f.edtNebiki, QStringLiteral("150"), [&] { f.AmountExit(1); });
                f.OKClick();
            },
            [&] { r = f.Execute(0, 1, 10, 0, 20270201); });
        EXPECT_EQ(r, 13);
    }
    // Adds up the four ways, so the checks hold whichever way the allowance is taken from.
    const auto ways = [this] {
        return HeadYen("CASH_GAK", 1, 20270201) + HeadYen("YOKIN_GAK", 1, 20270201) + HeadYen("WITHDROW_GAK", 1, 20270201)
            + HeadYen("DRFT_GAK", 1, 20270201);
    };
    // The purchase less its allowance stays the plan's total; the payment
    // stays taken off its ways.
    EXPECT_EQ(HeadYen("TRD_GAK", 1, 20270201), 18000);
    // 8,150 less the allowance of 150, while the total goes from 18,150 to 18,000: the 10,000
    // between them is kept.
    EXPECT_EQ(ways(), 8000);
    // 18,000 + 3,000 - 10,000.
    EXPECT_EQ(open(), 11000);
    ASSERT_TRUE(SettlePlanPayments(QStringLiteral("D2_1")));
    // Another run sees the payment as already taken, although total and ways have changed since.
    EXPECT_EQ(ways(), 8000);
    EXPECT_EQ(paidRow(), 10000);
}

// Settling also works backwards: each run compares what is taken with what may be taken now, and
// returns the excess to the plan.
TEST_F(PlanSettle, WhatACorrectionTakesAwayComesBack)
{
    struct Case {
        const char* Name;
        QString Correction;
        QString Plan;
        qint64 Paid;
    } cases[] = {
        // The payment deleted: the plan asks for the whole purchase again.
        {"payment deleted", QStringLiteral("UPDATE QB_AGEAMNT SET TRD_GAK = TRD_GAK - 10000 WHERE IS_KAISHU = 1"),
         QStringLiteral("18150/18150/0/2"), 0},
        // The purchase deleted: nothing is owed, the payment stands paid
        // in advance.
        {"purchase deleted",
         QStringLiteral("UPDATE QB_AGEAMNT SET TRD_GAK = TRD_GAK - 18150, YOKIN_GAK = YOKIN_GAK - 18150 WHERE IS_KAISHU = 0 "
                        "AND PROC_YMD = 20270201"),
         QStringLiteral("0/0/0/2"), 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TearDown();
        SetUp();
        ASSERT_TRUE(SettlePlanPayments(QStringLiteral("D2_1")));
        const qint64 owed = open();
        // With the purchase deleted, the transfer goes from 8,150 to -10,000 for a moment; giving
        // back the 10,000 taken brings it to 0. With the payment deleted, the same 10,000 raises
        // it from 8,150 to 18,150.
        sql(c.Correction);
        const qint64 corrected = open();
        ASSERT_TRUE(SettlePlanPayments(QStringLiteral("D2_1"))) << Messages.join(u'|').toStdString();
        EXPECT_EQ(plan(20270201), c.Plan);
        EXPECT_EQ(paidRow(), c.Paid);
        // The take was given back whole, so its line is removed, not left at zero.
        EXPECT_EQ(paymentLines(), 0);
        // The correction changes what is owed, the settling after it does not.
        EXPECT_EQ(open(), corrected);
        // Guards the case itself: a correction that matched no row would leave the open amount as
        // it was.
        EXPECT_NE(owed, corrected);
    }
}

// Supplier 1 owes four purchases (2024-03-31 30,000, 04-15 20,000, 05-10
// 40,000, 08-31 50,000) and paid by hand on 04-10. Counting the payment
// against the plans changes what the plan screens ask for, and nothing of
// what the other readers of the due-date rows show: the supplier
// information's overdue payments (up to the end of processing month 62,
// 2024-06-30), the slip model's overdue amount, the payment schedule of
// 2024-04 and the payment management list of 2024-04 give the figures of
// the payments and purchases as they were posted, before and after.
class PlanSettleReaders : public PayPlan {
protected:
    void SetUp() override
    {
        PayPlan::SetUp();
        if (HasFatalFailure())
            return;
        // -1 is the link code of a user without a link group, and supplier 1 is linked under it
        // for the readers that go through this table.
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_SIRELINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (-1, 1, 1)"));
        const int due[] = {20240331, 20240415, 20240510, 20240831};
        const qint64 gak[] = {30000, 20000, 40000, 50000};
        for (int i = 0; i < 4; ++i) {
            Slip(11 + i, 1, due[i] - 30);
            Header(1, due[i], 0, gak[i], 0, 0);
            Line(1, 11 + i, due[i], gak[i]);
        }
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_SIDENPYO (DENPYO_ID, DENPYO_SEQ, CSTM_CD, SLIP_NO, TRD_YMD, "
                                       "KND_DENPYO_INP, DENPYO_OTLN) VALUES ('ID20', 20, 1, '20', 20240410, 8, '')"));
    }
    // Adds the payment row of 10 April that belongs to slip 20. To be called once after SetUp and
    // before the first reading.
    void Paid(qint64 Gak)
    {
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_AGEAMNT (IS_TOKUISAKI, CSTM_CD, IS_KAISHU, PROC_YM, PROC_YMD, TRD_GAK) "
                                       "VALUES (0, 1, 1, 202404, 20240410, :G)"),
                        {double(Gak)});
    }
    // C has to point at no fewer than N amounts. They are written as whole yen without grouping,
    // which keeps the expected texts short.
    static QString Yens(const Currency* C, int N)
    {
        QStringList l;
        for (int i = 0; i < N; ++i)
            l << QString::number(qint64(C[i].ToDouble()));
        return l.join(u',');
    }
    // What each reader shows for supplier 1.
    QString Readers()
    {
        QStringList out;
        {
            TFMQBCFSIIREINFO f(nullptr);
            f.FCode = 1;
            f.FillInfo();
            out << QStringLiteral("info %1").arg(f.lblTairyu->Caption());
        }
        {
            TDMQBPRMSLIP m(nullptr);
            // On 9 April just the March plan is due and the payment is a day away: 30,000. By 30
            // June, 90,000 is due, and 25,000 paid leaves 65,000, the same figure as the supplier
            // information.
            out << QStringLiteral("slip %1 %2")
                       .arg(qint64(m.Get_TairyuGak(0, 1, 20240409).ToDouble()))
                       .arg(qint64(m.Get_TairyuGak(0, 1, 20240630).ToDouble()));
        }
        {
            TDMYotei dm;
            const QList<TCFYoteiRec> rows = dm.LoadYoteiRows(200, 202404, false);
            // With another number of rows the text names that number, so the comparison fails with
            // a readable reason and rows[0] is not touched.
            if (rows.size() == 1)
                out << QStringLiteral("schedule %1 [%2]")
                           .arg(qint64(rows[0].tairyu_gak.ToDouble()))
                           .arg(Yens(rows[0].yotei_gak, 6));
            else
                out << QStringLiteral("schedule rows %1").arg(rows.size());
        }
        {
            TAPKaishuRec cond;
            InitAPKaishuRec(cond);
            cond.YYYYMM = 202404;
            TDMKaishu dm;
            const QList<TKaishuRec> rows = dm.LoadKaishuRows(200, cond, DM_MOSINFO->YMToProcIdx(202404));
            if (rows.size() == 1) {
                const TKaishuRec& r = rows[0];
                // For 25,000 paid: 30,000 carried and 20,000 of the month make 50,000 to pay. The
                // payment goes against the carried amount first, leaving 5,000 of it and the
                // month's 20,000.
                const Currency a[] = {r.Kurikoshi, r.Togetu, r.Yokaishu, r.Jisseki, r.Tairyu1, r.Tairyu2};
                out << QStringLiteral("management %1 [%2]").arg(Yens(a, 6), Yens(r.Yoteigak, 6));
            } else
                out << QStringLiteral("management rows %1").arg(rows.size());
        }
        return out.join(QStringLiteral(" | "));
    }
    // The deposit transfers the plans ask for, by date.
    QString ToPay()
    {
        QStringList l;
        for (int y : {20240331, 20240415, 20240510, 20240831})
            l << QString::number(HeadYen("YOKIN_GAK", 1, y));
        return l.join(u',');
    }
};

TEST_F(PlanSettleReaders, EveryOtherReaderShowsThePostedFiguresBeforeAndAfterSettling)
{
    struct Case {
        const char* Name;
        qint64 Paid;
        QString Shown; // management: carried, month, to pay, paid, overdue 1 and 2 [months ahead]
        QString ToPay;
    } cases[] = {
        {"less than the oldest plan", 25000,
         QStringLiteral("info 65,000 | slip 30000 65000 | schedule 30000 [0,0,20000,0,0,0] | management "
                        "30000,20000,50000,25000,20000,5000 [40000,0,0,50000,0,0]"),
         QStringLiteral("5000,20000,40000,50000")},
        {"more than the plans due by the check date", 120000,
         QStringLiteral("info -30,000 | slip 30000 -30000 | schedule 30000 [0,0,20000,0,0,0] | management "
                        "30000,20000,50000,120000,-70000,0 [40000,0,0,50000,0,0]"),
         QStringLiteral("0,0,0,20000")},
    };
    // 25,000 stays within the March plan and leaves 5,000 of it. 120,000 uses up 30,000, 20,000
    // and 40,000, and the remaining 30,000 brings the August plan from 50,000 to 20,000.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TearDown();
        SetUp();
        Paid(c.Paid);
        // The expected text is checked before settling too; otherwise figures wrong from the start
        // would pass as unchanged.
        EXPECT_EQ(Readers().toStdString(), c.Shown.toStdString()) << "before";
        ASSERT_TRUE(SettlePlanPayments(QStringLiteral("D2_1"))) << Messages.join(u'|').toStdString();
        EXPECT_EQ(ToPay().toStdString(), c.ToPay.toStdString());
        EXPECT_EQ(Readers().toStdString(), c.Shown.toStdString()) << "after";
        // Counted once: another run takes nothing more.
        ASSERT_TRUE(SettlePlanPayments(QStringLiteral("D2_1")));
        EXPECT_EQ(ToPay().toStdString(), c.ToPay.toStdString());
        EXPECT_EQ(Readers().toStdString(), c.Shown.toStdString()) << "after a second run";
    }
}

// The amounts of both dialogs are calculator entries: entering one selects
// it, typing groups the digits as they come, letters are not taken and the
// digits stop at the field's width.
TEST_F(PayPlanDialogs, AmountsAreTypedAsCalculatorEntries)
{
    OneSlipPlan();
    struct Case {
        TEdit* Field;
        QString Typed, Shown;
    };
    // The events are processed before looking at the selection, so that what entering the field
    // sets off is done. Typing then replaces the selected amount and does not add to it.
    auto typeInto = [](const Case& C) {
        SCOPED_TRACE(C.Typed.toStdString());
        C.Field->SetFocus();
        QApplication::processEvents();
        EXPECT_EQ(C.Field->selectedText(), C.Field->text()) << "selected on entry";
        QTest::keyClicks(C.Field, C.Typed);
        EXPECT_EQ(C.Field->text(), C.Shown);
        EXPECT_EQ(C.Field->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    };
    {
        TFMQBRCPlanDetail f;
        f.SetMenuString(QStringLiteral("D2_1"));
        Run(
            f,
            [&] {
                // Built inside the user's steps, where the dialog is loaded. 1a2345 loses its
                // letter and becomes 12,345; of the ten digits typed into the allowance, nine fit.
                const Case cases[] = {
                    {f.edtSosai, QStringLiteral("1a2345"), QStringLiteral("12,345")},
                    {f.edtWaribiki, QStringLiteral("x7"), QStringLiteral("7")},
                    {f.edtHoryuGak, QStringLiteral("4000"), QStringLiteral("4,000")},
                    // beyond the base: the last, its exit would keep the focus
                    {f.edtNebiki, QStringLiteral("1234567890"), QStringLiteral("123,456,789")},
                };
                for (const Case& c : cases)
                    typeInto(c);
            },
            [&] { f.Execute(0, 1, 11, 0, 20240510); });
    }
    TFMQBIPPayDetail s;
    s.SetMenuString(QStringLiteral("D2_1"));
    Run(
        s,
        [&] {
            // The split's transfer field is wider and takes eleven of the twelve digits. It comes
            // last for the same reason as the allowance above, being beyond the total.
            const Case cases[] = {
                {s.edtCash, QStringLiteral("6b0000"), QStringLiteral("60,000")},
                {s.edtWithDrow, QStringLiteral("5"), QStringLiteral("5")},
                {s.edtYokin, QStringLiteral("123456789012"), QStringLiteral("12,345,678,901")},
            };
            for (const Case& c : cases)
                typeInto(c);
        },
        [&] { s.Execute(false, 1, 20240510); });
}

// The amounts stand in captioned group boxes; the split's group, its total
// and its message take the heading colour.
TEST_F(PayPlanDialogs, TheAmountsStandInTheirGroupBoxes)
{
    OneSlipPlan();
    // Finds a group box by its title, as it is not a named member of the dialogs. Null when none
    // has that title, which the callers assert against.
    auto group = [](QWidget* Form, const QString& Title) -> QGroupBox* {
        for (QGroupBox* g : Form->findChildren<QGroupBox*>())
            if (g->title() == Title)
                return g;
        return nullptr;
    };
    {
        TFMQBRCPlanDetail f;
        f.SetMenuString(QStringLiteral("D2_1"));
        Run(
            f,
            [&] {
                QGroupBox* g = group(&f, QStringLiteral("支払予定額"));
                ASSERT_NE(g, nullptr);
                // geometry() counts from the parent widget, so the comparison is meaningful as
                // long as box and fields share one parent.
                for (TEdit* e : {f.edtTradeGak, f.edtSosai, f.edtHoryuGak, f.edtYoteiGak})
                    EXPECT_TRUE(g->geometry().contains(e->geometry())) << e->objectName().toStdString();
            },
            [&] { f.Execute(0, 1, 11, 0, 20240510); });
    }
    TFMQBIPPayDetail s;
    s.SetMenuString(QStringLiteral("D2_1"));
    Run(
        s,
        [&] {
            QGroupBox* g = group(&s, QStringLiteral("支払内訳"));
            ASSERT_NE(g, nullptr);
            for (TEdit* e : {s.edtCash, s.edtDrft})
                EXPECT_TRUE(g->geometry().contains(e->geometry())) << e->objectName().toStdString();
            const QColor head = ColorToQColor(GetHeadPanelColor());
            EXPECT_EQ(g->palette().color(QPalette::Window), head);
            // A palette colour alone is not painted by a child widget; filling the background has
            // to be switched on as well for the heading colour to show.
            EXPECT_TRUE(g->autoFillBackground());
            EXPECT_EQ(s.pnlTotal->Color(), GetHeadPanelColor());
            EXPECT_EQ(s.pnlMessage->Color(), GetHeadPanelColor());
        },
        [&] { s.Execute(false, 1, 20240510); });
}
