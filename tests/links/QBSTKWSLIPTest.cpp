// Journal making: grouping by posting rule, signs and sides of changed and
// corrected slips, the department split and its limit, numbering across
// the wrap after 999999, the marking transaction and the pending check.
#include "KwSlipFixture.h"

#include "shell/QBTextUtils.h"

// Stores slips with AddSlip, lets MakeList turn those up to an end date into journal entries, and
// compares the entries with the expected grouping, amounts and numbers. MakeJidosFile comes after
// MakeList on the same object: it writes the numbers and marks back to the slips, the last number
// to the control record and a row to QB_SLIPFILE. Fields a test does not set keep the defaults of
// TKwTestSlip, among them an amount of 1000 and the date 20240410 that the checks count on.
class KwSlip : public KwSlipFixture {};

TEST_F(KwSlip, PostingRulesGroupPartnersAndSlips)
{
    // Two slips are posted per case. Rule 1 joins partners 1 and 2 in one entry, rule 2 makes one
    // entry per partner, and rule 3 one per slip even for the same partner. Under rule 2, partner
    // 999999 on both slips still gives two entries: slips with that code are not joined.
    const struct {
        int Rule;
        int SecondCstm;
        int Entries;
    } cases[] = {{1, 2, 1}, {2, 2, 2}, {3, 1, 2}, {2, 999999, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "rule " << c.Rule << " partner " << c.SecondCstm);
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_URMEISAI"));
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_URDENPYO"));
        SetRules(c.Rule);
        TKwTestSlip a;
        a.Id = QStringLiteral("U000000000000001");
        // The first slip takes 999999 as well in the last case; with partner 1 here the two
        // entries would follow from different partners and show nothing about that code.
        a.Cstm = c.SecondCstm == 999999 ? 999999 : 1;
        AddSlip(a);
        TKwTestSlip b = a;
        b.Id = QStringLiteral("U000000000000002");
        b.Cstm = c.SecondCstm;
        AddSlip(b);
        TDMQBSTKWSLIP dm;
        EXPECT_TRUE(dm.MakeList(20240630));
        const auto e = Entries(dm);
        ASSERT_EQ(int(e.size()), c.Entries);
        EXPECT_EQ(dm.lstDenpyo->Count(), 2);
        // rule 1 carries no partner; rules 2 and 3 do
        EXPECT_EQ(e[0].TORI_CD, c.Rule == 1 ? 0 : a.Cstm);
        Currency total;
        for (const auto& x : e)
            total += x.TORI_GAKU;
        // Grouping must neither lose nor double an amount: two slips of 1000 make 2000, in one
        // entry or in two.
        EXPECT_EQ(total, Currency(2000));
    }
}

TEST_F(KwSlip, ChangedAndCorrectedSlipsKeepOrTurnTheirSignAndSides)
{
    TKwTestSlip ret; // a changed credit return: negated twice
    ret.Id = QStringLiteral("U000000000000001");
    ret.TradeSeq = 9003;
    ret.TradeType = 210;
    ret.Gak = -500;
    ret.Zei = -50;
    ret.KwCnv = 1;
    AddSlip(ret);
    TKwTestSlip sale; // a changed sale: negated
    sale.Id = QStringLiteral("U000000000000002");
    // The three slips have different dates, 10, 11 and 12 April, which fixes the order in which
    // the entries are checked below.
    sale.Ymd = 20240411;
    sale.KwCnv = 1;
    AddSlip(sale);
    TKwTestSlip bill; // a past-month correction of a bill receipt
    bill.Id = QStringLiteral("U000000000000003");
    bill.Ymd = 20240412;
    bill.Inp = 4;
    bill.TradeSeq = 9004;
    bill.TradeType = 410;
    bill.Dc = 1131;
    bill.Cc = 1122;
    bill.Zei = 0;
    bill.UpdDel = 3;
    AddSlip(bill);
    TDMQBSTKWSLIP dm;
    ASSERT_TRUE(dm.MakeList(20240630));
    const auto e = Entries(dm);
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].TRADE_TYPE, 210);
    // Negated twice, -500 becomes 500 and then -500 again, while the changed sale is negated once,
    // from 1000 to -1000.
    EXPECT_EQ(e[0].TORI_GAKU, Currency(-500));
    EXPECT_EQ(e[0].ZEI_GAKU, Currency(-50));
    EXPECT_EQ(e[1].TRADE_TYPE, 201);
    EXPECT_EQ(e[1].TORI_GAKU, Currency(-1000));
    EXPECT_EQ(e[1].KW_TRD_GAK, Currency(-1000));
    EXPECT_EQ(e[2].TRADE_TYPE, 410);
    // The correction has both its sides exchanged, debit 1131 and credit 1122 becoming 1122 and
    // 1131, and its amount negated.
    EXPECT_EQ(FixedToStr(e[2].DC_KCD), QStringLiteral("1122"));
    EXPECT_EQ(FixedToStr(e[2].CC_KCD), QStringLiteral("1131"));
    EXPECT_EQ(e[2].TORI_GAKU, Currency(-1000));
    // the trade summary of the changed sale is negated too
    const TKW_TRADE day = dm.lstTrade->Item<TKW_TRADE>(1);
    EXPECT_EQ(day.TRD_YMD, 20240411);
    EXPECT_EQ(day.UR_KAKE[0].TRD_GAK, Currency(-1000));
    // The amount is negative but the number of slips still counts up by one.
    EXPECT_EQ(day.UR_KAKE_KEI.KENSU, 1);
}

TEST_F(KwSlip, SixtyOneDepartmentsMakeTwoEntriesAndStaffCountsModuloThousand)
{
    for (int i = 0; i < 61; ++i) {
        TKwTestSlip s;
        s.Id = QStringLiteral("U%1").arg(i + 1, 15, 10, QLatin1Char('0'));
        s.CcReal = 51110000; // a profit-and-loss account
        s.ClssSlip = 1;
        s.Clss = i + 1;
        AddSlip(s);
    }
    TKwTestSlip staff;
    staff.Id = QStringLiteral("U999999999999999");
    staff.Ymd = 20240420;
    staff.CcReal = 51110000;
    // This slip takes its department from the staff code, of which the last three digits are used:
    // 1234 modulo 1000 is 234. Its later date keeps it in an entry of its own after the other two.
    staff.ClssSlip = 3;
    staff.Tanto = 1234;
    AddSlip(staff);
    TDMQBSTKWSLIP dm;
    ASSERT_TRUE(dm.MakeList(20240630));
    const auto e = Entries(dm);
    ASSERT_EQ(e.size(), 3u);
    // An entry holds at most 60 departments, so 61 split into 60 and 1. With several departments
    // BUMON_CD is -1 and the codes are in the lstClss record; with one it is that department's
    // code, here 61.
    EXPECT_EQ(e[0].BUMON_SU, 60);
    EXPECT_EQ(e[0].BUMON_CD, -1);
    EXPECT_EQ(e[1].BUMON_SU, 1);
    EXPECT_EQ(e[1].BUMON_CD, 61);
    EXPECT_EQ(e[0].TORI_GAKU + e[1].TORI_GAKU, Currency(61000));
    // The link amounts of the row that opened the second entry are counted
    // once, with the first entry.
    EXPECT_EQ(e[0].KW_TRD_GAK, Currency(61000));
    EXPECT_EQ(e[0].KW_TRD_GAK + e[1].KW_TRD_GAK, Currency(61000));
    EXPECT_EQ(e[2].BUMON_CD, 234);
    ASSERT_EQ(dm.lstClss->Count(), 1);
    const TKW_CLSS split = dm.lstClss->Item<TKW_CLSS>(0);
    EXPECT_EQ(split.SIWAK_NO, e[0].SIWAK_NO);
    // CLSS_REC counts from 0, so index 59 holds the sixtieth department.
    EXPECT_EQ(split.CLSS_REC[59].CLSS_CD, 60);
    EXPECT_EQ(split.CLSS_REC[0].NUKI, Currency(900));
}

TEST_F(KwSlip, NumbersWrapAfter999999AndTheMarkingStoresTheLast)
{
    SetCtrl(QStringLiteral("LAST_JIDOSIWAKE_NO = 999998"));
    // One entry per slip, so that the three slips use up three numbers: 999999, then 1 and 2. The
    // 0 found later on the fourth slip's line means that it has no number.
    SetRules(3);
    for (int i = 0; i < 3; ++i) {
        TKwTestSlip s;
        s.Id = QStringLiteral("U%1").arg(i + 1, 15, 10, QLatin1Char('0'));
        AddSlip(s);
    }
    TKwTestSlip later; // after the end of the made file: stays pending
    later.Id = QStringLiteral("U000000000000009");
    later.Ymd = 20240520;
    AddSlip(later);
    TDMQBSTKWSLIP dm;
    ASSERT_TRUE(dm.MakeList(20240430));
    const auto e = Entries(dm);
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].SIWAK_NO, 999999);
    EXPECT_EQ(e[1].SIWAK_NO, 1);
    EXPECT_EQ(e[2].SIWAK_NO, 2);
    // MakeJidosFile needs a drive to write to, so the medium is set before it is called.
    UseMedium(QStringLiteral("C"));
    ASSERT_TRUE(dm.MakeJidosFile(20240430));
    // The stored number is the last one given out, 2, not the highest, 999999; the next run goes
    // on from there.
    EXPECT_EQ(CtrlInt("LAST_JIDOSIWAKE_NO"), 2);
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT LIST(JIDO_SIWAKE_NO, ',') FROM (SELECT JIDO_SIWAKE_NO FROM QB_URMEISAI "
                                                   "ORDER BY DENPYO_ID)"))
                  .toString(),
              QStringLiteral("999999,1,2,0"));
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT LIST(KND_KW_CNV, ',') FROM (SELECT KND_KW_CNV FROM QB_URDENPYO "
                                                   "ORDER BY DENPYO_ID)"))
                  .toString(),
              QStringLiteral("2,2,2,0"));
    // After the wrap the first number of the file is greater than its last, so the slip count of 3
    // cannot be had by subtracting them.
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT ST_JIDO_SIWAKE_NO || ',' || ED_JIDO_SIWAKE_NO || ',' || SLIP_CNT || ',' "
                                                   "|| START_YMD || ',' || END_YMD || ',' || FILE_NM FROM QB_SLIPFILE"))
                  .toString(),
              QStringLiteral("999999,2,3,20240410,20240410,KW1jidos"));
}

TEST_F(KwSlip, NothingMarkedWhenTheMediumIsCancelled)
{
    SetCtrl(QStringLiteral("LAST_JIDOSIWAKE_NO = 41"));
    TKwTestSlip s;
    s.Id = QStringLiteral("U000000000000001");
    AddSlip(s);
    TDMQBSTKWSLIP dm;
    ASSERT_TRUE(dm.MakeList(20240630));
    // Returning false with an empty drive plays the user cancelling the choice. MakeList has
    // already succeeded, so what is checked afterwards is that numbers and marks are written only
    // once a medium is chosen.
    QBDialogHooks().SelectDrive = [](const QString&, const QString&, unsigned, const QString&, QString& Drive) {
        Drive.clear();
        return false;
    };
    EXPECT_FALSE(dm.MakeJidosFile(20240630));
    EXPECT_EQ(CtrlInt("LAST_JIDOSIWAKE_NO"), 41);
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT KND_KW_CNV FROM QB_URDENPYO")).toInt(), 0);
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_SLIPFILE")).toInt(), 0);
}

TEST_F(KwSlip, PendingCheckAndDates)
{
    EXPECT_FALSE(TDMQBSTKWSLIP().CheckTairyu(true));
    TKwTestSlip s;
    s.Id = QStringLiteral("U000000000000001");
    s.Ymd = 20240502;
    AddSlip(s);
    TKwTestSlip p;
    p.Id = QStringLiteral("S000000000000001");
    p.Inp = 6;
    p.TradeSeq = 9005;
    p.TradeType = 601;
    p.Ymd = 20240415;
    AddSlip(p);
    TDMQBSTKWSLIP dm;
    EXPECT_TRUE(dm.CheckTairyu(true));
    EXPECT_TRUE(dm.CheckTairyu(false));
    const TKW_TRDYMD d = dm.GetTrdYMD();
    // The first date comes from the purchase slip p and the last from the sales slip s, so both
    // sides count towards the range.
    EXPECT_EQ(d.FIRST_YMD, 20240415);
    EXPECT_EQ(d.LAST_YMD, 20240502);
    // same-PC operation does not check at start and exit
    SetCtrl(QStringLiteral("KND_RENDO = 1"));
    // The same object follows the changed control record without being made anew. False asks as
    // the program does at start and exit, true asks regardless of the kind of operation.
    EXPECT_FALSE(dm.CheckTairyu(false));
    EXPECT_TRUE(dm.CheckTairyu(true));
    // the link off
    SetCtrl(QStringLiteral("RENDO_START_YMD = 0"));
    EXPECT_FALSE(dm.CheckTairyu(true));
    // first pending date of the list: the purchase side's
    SetCtrl(QStringLiteral("RENDO_START_YMD = 20240401"));
    ASSERT_TRUE(dm.MakeList(20240630));
    EXPECT_EQ(dm.recRendo.QB_TAIRYU_YMD, 20240415);
    EXPECT_EQ(dm.recRendo.QB_TRD_YMD, 20240502);
}
