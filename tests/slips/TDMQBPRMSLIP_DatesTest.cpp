// TDMQBPRMSLIP: the closing that takes a trade up, the collection or
// payment date by the partner's terms (month ends, short months, sights of
// several months, non-business days) and whether a slip gets scheduled
// dates at all.
#include "SlipSvcFixture.h"

#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/db/FDConnection.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"
#include "slips/TDMQBPRMSLIP.h"

#include <gtest/gtest.h>
#include <memory>

// A company database with the slip model on it (month 60 = April 2024).
class SlipDatesDb : public SlipSvcMsgDb {
protected:
    // A slip with the partner's closing days and terms.
    static TSlip_Rec Terms(int Day1, int Day2, int Sight1 = 0, int Pay1 = 0, int Sight2 = 0, int Pay2 = 0,
                           int Holiday = 0)
    {
        TSlip_Rec s{};
        s.WKT_BIL_DAY1 = Day1;
        s.WKT_BIL_DAY2 = Day2;
        s.WKT_SIGHT1 = Sight1;
        s.WKT_RCV_PAY_DAY1 = Pay1;
        s.WKT_SIGHT2 = Sight2;
        s.WKT_RCV_PAY_DAY2 = Pay2;
        s.WKT_KND_RCV_PAY_HOLIDAY = Holiday;
        return s;
    }
};

TEST_F(SlipDatesDb, MonthEndDayNumbers)
{
    struct Case {
        int Y, M, D;
        bool MonthEnd;
    };
    const Case cases[] = {
        {2024, 2, 29, true},  {2023, 2, 29, true},  {2024, 2, 28, false}, {2023, 2, 28, false},
        {2024, 1, 30, true},  {2024, 1, 31, true},  {2024, 1, 29, false}, {2024, 4, 30, true},
        {2024, 4, 0, true},   {2024, 4, 99, true},  {2024, 2, -1, true},  {2024, 12, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(M()->IsMatubi(c.Y, c.M, c.D), c.MonthEnd) << c.Y << "-" << c.M << " day " << c.D;
}

TEST_F(SlipDatesDb, ClosingThatTakesUpATrade)
{
    struct Case {
        int Day1, Day2;
        int Trade;
        int Closing;
        int No;
    };
    const Case cases[] = {
        // one closing day
        {20, 0, 20240415, 20240420, 1},
        {20, 0, 20240420, 20240420, 1},
        {20, 0, 20240425, 20240520, 1},
        // two closing days, the second later in the month
        {10, 25, 20240405, 20240410, 1},
        {10, 25, 20240412, 20240425, 2},
        {10, 25, 20240428, 20240510, 1},
        // the second earlier than the first
        {25, 10, 20240405, 20240410, 2},
        {25, 10, 20240412, 20240425, 1},
        {25, 10, 20240428, 20240510, 2},
        // month ends: 99, 0, 30 and 31 stand for the last day
        {99, 0, 20240210, 20240229, 1},
        {99, 0, 20230210, 20230228, 1},
        {0, 0, 20240410, 20240430, 1},
        {30, 0, 20240115, 20240131, 1},
        {31, 0, 20240415, 20240430, 1},
        {29, 0, 20230215, 20230228, 1}, // 29 is the end of every February
        // day 31 and 29 carried into a shorter month
        {29, 0, 20240130, 20240229, 1},
        {29, 0, 20230130, 20230228, 1},
        {15, 99, 20240220, 20240229, 2},
        {15, 99, 20241231, 20241231, 2},
        {20, 0, 20241225, 20250120, 1}, // into the next year
    };
    for (const Case& c : cases) {
        int no = 0;
        EXPECT_EQ(M()->Get_BIL_PRT_YOTEI_YMD(c.Trade, Terms(c.Day1, c.Day2), no), c.Closing)
            << c.Day1 << "/" << c.Day2 << " trade " << c.Trade;
        EXPECT_EQ(no, c.No) << c.Day1 << "/" << c.Day2 << " trade " << c.Trade;
    }
}

TEST_F(SlipDatesDb, AnImpossibleTradeDateRaisesTheDateConversionError)
{
    int no = 0;
    EXPECT_THROW(M()->Get_BIL_PRT_YOTEI_YMD(20240230, Terms(20, 0), no), Exception);
    EXPECT_THROW(M()->Get_RCV_PAY_YOTEI_YMD(0, Terms(20, 0, 1, 10)), Exception);
}

TEST_F(SlipDatesDb, CollectionDateByTheTermsOfTheClosingUsed)
{
    struct Case {
        TSlip_Rec Terms;
        int Trade;
        int Expected;
        const char* Why;
    };
    const Case cases[] = {
        {Terms(20, 0, 1, 10), 20240415, 20240510, "next month's 10th"},
        {Terms(20, 0, 1, 10), 20240425, 20240510, "invoiced in May, but the sight counts from the trade month"},
        {Terms(20, 0, 0, 5), 20240420, 20240505, "payment day passed in the trade month: next month"},
        {Terms(20, 0, 0, 25), 20240415, 20240425, "same month"},
        {Terms(99, 0, 2, 99), 20231215, 20240229, "next-next month's end, leap February"},
        {Terms(99, 0, 2, 99), 20241215, 20250228, "next-next month's end, common February"},
        {Terms(99, 0, 1, 31), 20240115, 20240229, "day 31 in February"},
        {Terms(99, 0, 1, 30), 20240315, 20240430, "day 30 in a 30-day month"},
        {Terms(99, 0, 1, 30), 20240415, 20240531, "30 stands for the end also of a 31-day month"},
        {Terms(99, 0, 3, 10), 20241115, 20250210, "into the next year"},
        {Terms(10, 25, 1, 10, 2, 99), 20240405, 20240510, "first closing day: its own sight and day"},
        {Terms(10, 25, 1, 10, 2, 99), 20240412, 20240630, "second closing day: its own sight and day"},
        {Terms(10, 25, 1, 10, 2, 99), 20240428, 20240510, "after both: the first closing's terms"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(M()->Get_RCV_PAY_YOTEI_YMD(c.Trade, c.Terms), c.Expected) << c.Why;
}

TEST_F(SlipDatesDb, CollectionOnANonBusinessDayMovesByTheHolidayRule)
{
    struct Case {
        int Holiday;
        int Trade;
        int Expected;
    };
    const Case cases[] = {
        // 2024-08-10 is a Saturday; the 11th a holiday on a Sunday, the 12th its substitute.
        {0, 20240715, 20240810},
        {2, 20240715, 20240813},
        {1, 20240715, 20240809},
        // 2025-01-02: the 2nd and 3rd of January are no business days.
        {2, 20241210, 20250106},
        {1, 20241210, 20241231},
        // 2024-04-10 is a Wednesday: stays.
        {1, 20240315, 20240410},
        {2, 20240315, 20240410},
        // 2024-05-05 (Sunday, holiday), 05-06 substitute holiday.
        {2, 20240415, 20240507},
        {1, 20240415, 20240502},
    };
    for (const Case& c : cases) {
        const int payDay = c.Trade == 20241210 ? 2 : (c.Trade == 20240415 ? 5 : 10);
        EXPECT_EQ(M()->Get_RCV_PAY_YOTEI_YMD(c.Trade, Terms(99, 0, 1, payDay, 0, 0, c.Holiday)), c.Expected)
            << "rule " << c.Holiday << " trade " << c.Trade;
    }
}

// ---- which slips get scheduled dates ----------------------------------------------

TEST_F(SlipDatesDb, ScheduledDatesOfOrdinaryAndMinusSlips)
{
    struct Case {
        int Kind;
        int UpdDel;
        int Muko;
        int BilPrtYmd;
        int LastPrtYmd;
        bool Expected;
        const char* Why;
    };
    const Case cases[] = {
        {1, 0, 0, 0, 0, false, "cash sales"},
        {5, 0, 0, 0, 0, false, "cash purchase"},
        {2, 0, 1, 0, 0, false, "void slip"},
        {2, 0, 0, 0, 0, true, "credit sales"},
        {6, 0, 0, 0, 0, true, "credit purchase"},
        {4, 6, 0, 0, 0, true, "corrected receipt"},
        {8, 0, 0, 0, 0, true, "payment"},
        {6, 5, 0, 20240420, 20240420, true, "minus slip of a credit purchase"},
        {8, 3, 0, 20240420, 20240420, true, "minus slip of a payment"},
        {2, 5, 0, 0, 0, false, "minus slip of a credit sale never invoiced"},
        {4, 3, 0, 0, 20240420, false, "minus receipt never invoiced"},
        {4, 3, 0, 20240420, 20240420, false, "minus receipt on the last invoice, inside the open months"},
        {2, 5, 0, 20240401, 20240401, false, "on the first open day"},
        {2, 5, 0, 20240420, 20240520, true, "not the customer's last invoice"},
        {4, 3, 0, 20240331, 20240331, true, "invoice before the first open month"},
    };
    for (const Case& c : cases) {
        TSlip_Rec s{};
        s.KND_DENPYO_INP = c.Kind;
        s.KND_UPD_DEL = c.UpdDel;
        s.IS_MUKO = c.Muko;
        s.BIL_PRT_YMD = c.BilPrtYmd;
        s.WKT_BIL_LAST_PRT_YMD = c.LastPrtYmd;
        s.TRD_YMD = 20240425;
        EXPECT_EQ(M()->IsSetBilYotei(s), c.Expected) << c.Why;
        EXPECT_EQ(M()->IsSetRcvYotei(s), c.Expected) << c.Why;
    }
    EXPECT_TRUE(Shown.isEmpty());
}

TEST_F(SlipDatesDb, AMinusSlipWhoseInvoiceDateTheLinkRefusesGetsNewDatesSilently)
{
    // Receipts are linked from 2020; the accounting product accepts from
    // 2024-05-01 on.
    SetCtrl({QStringLiteral("RENDO_START_YMD"), QStringLiteral("KND_RENDO"), QStringLiteral("KND_UR_RCV_SLIP")},
            {20200101, 1, 3});
    TLK_EXEINFO.KwStInpYmd = 20240501;
    TSlip_Rec s{};
    s.KND_DENPYO_INP = 4;
    s.KND_UPD_DEL = 3;
    s.TRD_YMD = 20240520;
    s.BIL_PRT_YMD = 20240420;
    s.WKT_BIL_LAST_PRT_YMD = 20240420;
    M()->NoDispMessage = false;
    EXPECT_TRUE(M()->IsSetBilYotei(s));
    EXPECT_TRUE(Shown.isEmpty()) << "the invoice date is checked silently";
    EXPECT_FALSE(M()->NoDispMessage);
    // A storing run that suppresses messages keeps suppressing them.
    M()->NoDispMessage = true;
    EXPECT_TRUE(M()->IsSetRcvYotei(s));
    EXPECT_TRUE(M()->NoDispMessage);

    // Accepted from April on: the minus receipt keeps the old dates.
    TLK_EXEINFO.KwStInpYmd = 20240401;
    EXPECT_FALSE(M()->IsSetBilYotei(s));
}

// ---- due-date bucket of a credit purchase -------------------------------------------

TEST_F(SlipDatesDb, DueDateBucketOfACreditPurchaseByTheSuppliersTerms)
{
    // Supplier 300: closing on the 20th, paid on the 10th of the next month;
    // cash up to 5,000 yen, the rest in bills.
    TSlip_Rec s = Terms(20, 0, 1, 10);
    s.KND_DENPYO_INP = 6;
    s.CSTM_CD = 300;
    s.TRD_YMD = 20240415;
    s.TRD_GAK = Currency(6000);
    s.WK_RCVPAYINFO.MAX_GAK = Currency(5000);
    s.WK_RCVPAYINFO.KND_1 = 1;
    s.WK_RCVPAYINFO.KND_2 = 4;

    // No scheduled date on the slip: computed from the terms; no stored bucket.
    int ymd = 0;
    TAgeUtiwake u;
    ASSERT_TRUE(M()->Calc_AgeUtiwake(s, ymd, u));
    EXPECT_EQ(ymd, 20240510);
    EXPECT_EQ(u.CASH_GAK, Currency(5000));
    EXPECT_EQ(u.DRFT_GAK, Currency(1000));

    // A stored bucket on the slip's own date: the amount is added to its split.
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_AGEAMNT (IS_TOKUISAKI, CSTM_CD, IS_KAISHU, PROC_YMD, PROC_YM, TRD_GAK, "
                                   "CASH_GAK, DRFT_GAK) VALUES (0, 300, 0, 20240531, 202405, 3000, 1000, 2000)"));
    // ... the customer's plan of the same code and date is another bucket.
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_AGEAMNT (IS_TOKUISAKI, CSTM_CD, IS_KAISHU, PROC_YMD, PROC_YM, TRD_GAK, "
                                   "CASH_GAK) VALUES (1, 300, 0, 20240531, 202405, 9000, 9000)"));
    s.RCV_PAY_YOTEI_YMD = 20240531;
    ASSERT_TRUE(M()->Calc_AgeUtiwake(s, ymd, u));
    EXPECT_EQ(ymd, 20240531);
    EXPECT_EQ(u.CASH_GAK, Currency(5000));
    EXPECT_EQ(u.DRFT_GAK, Currency(4000));
    EXPECT_EQ(u.YOKIN_GAK, Currency());

    // The slip before a correction leaves the bucket it was posted to: its
    // old date, the amount taken out (from the second way first).
    s.KND_UPD_DEL = 4;
    s.RCV_PAY_YOTEI_YMD = 20240610;
    s.WK_OLD_RCV_PAY_YOTEI_YMD = 20240531;
    s.TRD_GAK = Currency(2500);
    ASSERT_TRUE(M()->Calc_AgeUtiwake(s, ymd, u));
    EXPECT_EQ(ymd, 20240531);
    EXPECT_EQ(u.CASH_GAK, Currency(500));
    EXPECT_EQ(u.DRFT_GAK, Currency());

    // The corrected slip (6) posts to its own date.
    s.KND_UPD_DEL = 6;
    ASSERT_TRUE(M()->Calc_AgeUtiwake(s, ymd, u));
    EXPECT_EQ(ymd, 20240610);
    EXPECT_EQ(u.CASH_GAK, Currency(2500));

    // Nothing to post: the slip before a deletion, and other kinds.
    s.KND_UPD_DEL = 2;
    EXPECT_FALSE(M()->Calc_AgeUtiwake(s, ymd, u));
    s.KND_UPD_DEL = 0;
    for (int kind : {2, 5, 8}) {
        s.KND_DENPYO_INP = kind;
        EXPECT_FALSE(M()->Calc_AgeUtiwake(s, ymd, u)) << kind;
    }
}

// A purchase paid at the end of the next month: where that month ends on a
// Sunday or a Saturday, the payment date moves by the supplier's rule.
TEST_F(SlipDatesDb, MonthEndPaymentOnAWeekendMovesByTheHolidayRule)
{
    struct Case {
        int Trade;
        int Holiday;
        int Expected;
    };
    const Case cases[] = {
        // 2027-01-31 is a Sunday.
        {20261215, 0, 20270131},
        {20261215, 2, 20270201},
        {20261215, 1, 20270129},
        // 2027-02-28 is a Sunday too; March 1 a Monday.
        {20270110, 2, 20270301},
        {20270110, 1, 20270226},
        // 2027-07-31 is a Saturday: on to Monday August 2, back to Friday.
        {20270620, 0, 20270731},
        {20270620, 2, 20270802},
        {20270620, 1, 20270730},
        // 2027-03-31 is a Wednesday: stays.
        {20270205, 2, 20270331},
        {20270205, 1, 20270331},
    };
    for (const Case& c : cases)
        EXPECT_EQ(M()->Get_RCV_PAY_YOTEI_YMD(c.Trade, Terms(99, 0, 1, 99, 0, 0, c.Holiday)), c.Expected)
            << "rule " << c.Holiday << " trade " << c.Trade;
}
