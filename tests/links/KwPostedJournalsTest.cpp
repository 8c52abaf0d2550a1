// The posted journals: rebuilt from the slips that carry a journal number
// (sums, sides, signs, departments, the number ranges of a history file),
// the printed list's rows, and the inquiry screen driven by keys.
#include "KwSlipFixture.h"
#include "controls/ssButtons.h"
#include "controls/ssStringGrid.h"
#include "links/QBAPPastSlip.h"
#include "links/QBCFPastSlip.h"
#include "links/QBDMPastSlip.h"
#include "links/QBPRPastSlip.h"
#include "platform/vcl/ExtCtrls.h"
#include "shell/QBTextUtils.h"
#include "support/TestPrinting.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <memory>

namespace {

// Fixture for slips that already carry a journal number. A test writes slip lines with Posted,
// fills a search record through Period or a History row, lets a TDMPastSlip build its lists, and
// compares copies of the records taken with Journals and Lines. The order of those copies is part
// of what is checked, as screen and printout go by index.
class KwPosted : public KwSlipFixture {
protected:
    void SetUp() override
    {
        // A fatal assertion in the base set-up only leaves that function and would not stop this
        // one, so the outcome is asked for before anything builds on it.
        KwSlipFixture::SetUp();
        if (!HasFatalFailure())
            AllowOutput({"I1_4"});
    }
    // A posted slip line of journal No.
    void Posted(TKwTestSlip S, int No)
    {
        // Kind 0 marks a slip that is still pending, and such lines are not listed, so the default
        // is raised to 2. A test that needs a changed slip passes 1, which is kept. S is a copy,
        // so the caller's slip stays as it was. A pending line has to be written with AddSlip
        // directly.
        if (S.KwCnv == 0)
            S.KwCnv = 2;
        AddSlip(S);
        // Input kinds 1, 2 and 4 lie in the sales tables, and the others are taken for purchases.
        // AddSlip has to come first, because the number is put on the row it wrote, found by slip
        // id and line number.
        const bool sales = S.Inp == 1 || S.Inp == 2 || S.Inp == 4;
        Conn()->ExecSQL(QStringLiteral("UPDATE %1 SET JIDO_SIWAKE_NO = :N WHERE DENPYO_ID = :D AND MEISAI_NO = :M")
                            .arg(sales ? QStringLiteral("QB_URMEISAI") : QStringLiteral("QB_SIMEISAI")),
                        {No, S.Id, S.MeisaiNo});
    }
    // The rate is stored in hundredths of a percent: 1000 here comes back in a journal as 10, and
    // 800 as 8. Amounts not set by a test are 1000 with a tax of 100, on which the expected sums
    // rest.
    TKwTestSlip Slip(const char* Id, int Ymd = 20240410)
    {
        TKwTestSlip s;
        s.Id = QString::fromLatin1(Id);
        s.Ymd = Ymd;
        s.Rit = 1000;
        return s;
    }
    // The number range and the history row are left at the record's defaults, which means no bound
    // on the numbers. A test that needs one sets START_NO or END_NO afterwards, and each works
    // without the other.
    TAPPastMeisaiRec Period(int St = 20240401, int Ed = 20240630)
    {
        TAPPastMeisaiRec r;
        r.START_YMD = St;
        r.END_YMD = Ed;
        return r;
    }
    // The records are copied in list order, so a result can still be compared after the module has
    // been filled again for another search.
    std::vector<TPastSiwakeRec> Journals(const TDMPastSlip& DM)
    {
        std::vector<TPastSiwakeRec> v;
        for (int i = 0; i < DM.SiwakeList->Count(); ++i)
            v.push_back(DM.SiwakeList->Item<TPastSiwakeRec>(i));
        return v;
    }
    std::vector<TPastMeisaiRec> Lines(const TDMPastSlip& DM)
    {
        std::vector<TPastMeisaiRec> v;
        for (int i = 0; i < DM.MeisaiList->Count(); ++i)
            v.push_back(DM.MeisaiList->Item<TPastMeisaiRec>(i));
        return v;
    }
    // StNo may be greater than EdNo: that is how a file whose numbering started again at 1 is
    // stored, for example 999998 to 2.
    void History(int Rec, int StNo, int EdNo, int St = 20240401, int Ed = 20240630)
    {
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_SLIPFILE (REC_NO, MAKE_YMD, START_YMD, END_YMD, KND_RENDO_SYSTEM,"
                                       " ST_JIDO_SIWAKE_NO, ED_JIDO_SIWAKE_NO) VALUES (:R, 20240701, :S, :E, 2, :SN, :EN)"),
                        {Rec, St, Ed, StNo, EdNo});
    }
};

TEST_F(KwPosted, JournalsAddTheirLinesAndLeaveOutWhatWasNotPosted)
{
    // The slip with the higher id is written first, so that the order by slip id expected below
    // cannot come from the order of insertion.
    Posted(Slip("U000000000000002"), 7);
    TKwTestSlip b = Slip("U000000000000001");
    b.Gak = 500;
    b.Zei = 50;
    b.CstmNm = QStringLiteral("後");
    Posted(b, 7);
    TKwTestSlip c = Slip("U000000000000003", 20240411);
    Posted(c, 8);
    // pending (not passed) and number 0 lines are not posted journals
    TKwTestSlip pend = Slip("U000000000000004");
    pend.KwCnv = 0;
    // Each of these two slips misses one condition alone: this one has a number but is pending,
    // the next is passed on but has number 0. If either check were dropped, a third journal would
    // turn up.
    AddSlip(pend);
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_URMEISAI SET JIDO_SIWAKE_NO = 9 WHERE DENPYO_ID = 'U000000000000004'"));
    Posted(Slip("U000000000000005"), 0);

    TDMPastSlip dm;
    dm.MakeList(Period());
    const auto j = Journals(dm);
    ASSERT_EQ(j.size(), 2u);
    EXPECT_EQ(j[0].JIDO_SIWAKE_NO, 7);
    EXPECT_EQ(j[0].TRD_GAK, Currency(1500));
    EXPECT_EQ(j[0].CMTX_GAK, Currency(150));
    EXPECT_EQ(j[0].CMTX_RIT, Currency(10));
    EXPECT_EQ(FixedToStr(j[0].DC_ITEM_NM), QStringLiteral("売掛金"));
    EXPECT_EQ(j[0].DC_ITEM_CD, 1122);
    EXPECT_EQ(j[0].CC_ITEM_CD, 4111);
    EXPECT_EQ(j[0].TOP_DENPYO_IDX, 0);
    EXPECT_EQ(j[1].TOP_DENPYO_IDX, 2);
    const auto l = Lines(dm);
    ASSERT_EQ(l.size(), 3u);
    // lines by number, slip id, line number
    EXPECT_EQ(FixedToStr(l[0].DENPYO_ID), QStringLiteral("U000000000000001"));
    EXPECT_EQ(FixedToStr(l[1].DENPYO_ID), QStringLiteral("U000000000000002"));
    EXPECT_EQ(FixedToStr(l[0].TRADE_NM), QStringLiteral("掛売上"));
    EXPECT_EQ(FixedToStr(l[0].DENPYO_NO), QStringLiteral("000001"));
    int s = 0, e = 0;
    // Both bounds are inclusive, so a journal of one line gives the same index twice. For an
    // unknown number both are set to -1; the variables still hold 2 from the call before, which
    // shows that they are really written.
    dm.GetMeisaiIdx(7, s, e);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(e, 1);
    dm.GetMeisaiIdx(8, s, e);
    EXPECT_EQ(s, 2);
    EXPECT_EQ(e, 2);
    dm.GetMeisaiIdx(9, s, e);
    EXPECT_EQ(s, -1);
    EXPECT_EQ(e, -1);

    // the number range of a search
    TAPPastMeisaiRec r = Period();
    // With START_NO 8 and no END_NO the range is open upwards, so 7 drops out and 8 stays. Further
    // down END_NO 7 alone does the reverse.
    r.START_NO = 8;
    dm.MakeList(r);
    ASSERT_EQ(Journals(dm).size(), 1u);
    EXPECT_EQ(Journals(dm)[0].JIDO_SIWAKE_NO, 8);
    r = Period(20240401, 20240410);
    dm.MakeList(r);
    ASSERT_EQ(Journals(dm).size(), 1u) << "the trade dates bound it too";
    r = Period();
    r.END_NO = 7;
    dm.MakeList(r);
    ASSERT_EQ(Journals(dm).size(), 1u);
    EXPECT_EQ(Journals(dm)[0].JIDO_SIWAKE_NO, 7);
}

TEST_F(KwPosted, SalesAndPurchaseJournalsInterleaveByNumber)
{
    // Sales and purchases come from separate tables and are posted here in the order 3, 1, 2.
    // Appending one side to the other would give 1, 3, 2, so the expected order needs a real
    // merge, for the journals and for the lines alike.
    Posted(Slip("U000000000000001"), 3);
    Posted(Slip("U000000000000002"), 1);
    TKwTestSlip p = Slip("S000000000000001");
    p.Inp = 6;
    p.TradeSeq = 9005;
    p.TradeType = 601;
    Posted(p, 2);
    TDMPastSlip dm;
    dm.MakeList(Period());
    std::vector<int> journals, lines;
    for (const auto& j : Journals(dm))
        journals.push_back(j.JIDO_SIWAKE_NO);
    for (const auto& l : Lines(dm))
        lines.push_back(l.JIDO_SIWAKE_NO);
    EXPECT_EQ(journals, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(lines, (std::vector<int>{1, 2, 3}));
    int s = 0, e = 0;
    dm.GetMeisaiIdx(2, s, e);
    EXPECT_EQ(s, 1);
    EXPECT_EQ(FixedToStr(Lines(dm)[1].DENPYO_ID), QStringLiteral("S000000000000001"));
}

TEST_F(KwPosted, AHistoryFileWhoseNumbersWrappedSelectsOutsideTheGap)
{
    int k = 0;
    for (int no : {999998, 999999, 1, 2, 3, 500}) {
        const QString id = QStringLiteral("U%1").arg(++k, 15, 10, QLatin1Char('0'));
        TKwTestSlip s = Slip("");
        s.Id = id;
        Posted(s, no);
    }
    // With the start above the end the range means from 999998 upwards or up to 2, so 3 and 500
    // fall into the gap. The second file, 2 to 3, is an ordinary range over the same journals. The
    // result is ordered by number, which puts 1 and 2 before 999998 although they were posted
    // later.
    History(11, 999998, 2);
    History(12, 2, 3);
    TDMPastSlip dm;
    TAPPastMeisaiRec r;
    r.REC_NO = 11;
    // A start date that is plainly not the row's, to show that the dates are replaced by those of
    // the history row and not merely filled in where empty.
    r.START_YMD = 123;
    dm.SetAPRecByRecNO(r);
    EXPECT_EQ(r.REC_NO, 11);
    EXPECT_EQ(r.START_YMD, 20240401);
    EXPECT_EQ(r.START_NO, 999998);
    EXPECT_EQ(r.END_NO, 2);
    dm.MakeList(r);
    std::vector<int> nos;
    for (const auto& j : Journals(dm))
        nos.push_back(j.JIDO_SIWAKE_NO);
    EXPECT_EQ(nos, (std::vector<int>{1, 2, 999998, 999999}));
    r.REC_NO = 12;
    dm.SetAPRecByRecNO(r);
    dm.MakeList(r);
    nos.clear();
    for (const auto& j : Journals(dm))
        nos.push_back(j.JIDO_SIWAKE_NO);
    EXPECT_EQ(nos, (std::vector<int>{2, 3}));
    // a missing row: nothing
    r.REC_NO = 99;
    // The record still holds the values of file 12 at this point. They must be cleared when the
    // row is not found, or the following MakeList would list journals 2 and 3 again.
    dm.SetAPRecByRecNO(r);
    EXPECT_EQ(r.START_YMD, 0);
    EXPECT_EQ(r.END_NO, 0);
    dm.MakeList(r);
    EXPECT_TRUE(Journals(dm).empty());
}

TEST_F(KwPosted, SidesAndSignsFollowTheTradeTypeAndTheSlipState)
{
    // Cross swaps debit and credit, Sign applies to the journal's amount and tax, and Tax is the
    // amount before the sign. For 290 with "11" the journal has 4111 on the debit side, 1122 on
    // the credit side, -1000 and no tax. For a changed return the two reversals cancel out: -1
    // times -1 gives +1000.
    const struct {
        int Type, Seq, KwCnv, UpdDel;
        const char* WTax;
        bool Cross;
        int Sign;
        qint64 Tax;
    } cases[] = {
        {201, 9002, 2, 0, "11", false, 1, 100},  // plain credit sale
        {290, 9002, 2, 0, "11", true, -1, 0},    // 290 with "11": crosswise, no tax, negated
        {290, 9002, 2, 0, "1", false, 1, 0},     // 290 otherwise: no tax only
        {410, 9004, 1, 0, "11", true, 1, 100},   // a bill of a changed slip: crosswise, sign kept
        {410, 9004, 2, 3, "11", true, -1, 100},  // a bill of a deleted slip: crosswise and negated
        {201, 9002, 1, 0, "11", false, -1, 100}, // another kind of a changed slip: negated only
        {210, 9003, 2, 0, "11", false, -1, 100}, // a return lowers the total
        {210, 9003, 1, 0, "11", false, 1, 100},  // ... and a changed return raises it again
        {690, 9005, 2, 0, "11", false, 1, 0},
    };
    int k = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Type << "/" << c.KwCnv << "/" << c.UpdDel << "/" << c.WTax);
        // Each case posts to journal 5 again. With the slip of the case before still there, the
        // amounts would be added together.
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_URMEISAI"));
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_URDENPYO"));
        TKwTestSlip s = Slip("");
        s.Id = QStringLiteral("U%1").arg(++k, 15, 10, QLatin1Char('0'));
        s.TradeType = c.Type;
        s.TradeSeq = c.Seq;
        s.KwCnv = c.KwCnv;
        s.UpdDel = c.UpdDel;
        s.WTax = QString::fromLatin1(c.WTax);
        Posted(s, 5);
        TDMPastSlip dm;
        dm.MakeList(Period());
        const auto j = Journals(dm);
        ASSERT_EQ(j.size(), 1u);
        EXPECT_EQ(j[0].DC_ITEM_CD, c.Cross ? 4111 : 1122);
        EXPECT_EQ(j[0].CC_ITEM_CD, c.Cross ? 1122 : 4111);
        // The item names have to change sides along with the codes, or a crosswise journal would
        // show the name of the other account.
        EXPECT_EQ(FixedToStr(j[0].DC_ITEM_NM), c.Cross ? QStringLiteral("売上高") : QStringLiteral("売掛金"));
        EXPECT_EQ(j[0].TRD_GAK, Currency(c.Sign * 1000));
        EXPECT_EQ(j[0].CMTX_GAK, Currency(c.Sign * c.Tax));
        // the lines keep the stored amounts
        const auto l = Lines(dm);
        ASSERT_EQ(l.size(), 1u);
        EXPECT_EQ(l[0].TRD_GAK, Currency(1000));
        // The tax is compared without the sign: the line of a return shows 100 while its journal
        // shows -100. The lines of the types without tax show 0, although 100 was stored for them
        // too.
        EXPECT_EQ(l[0].CMTX_GAK, Currency(c.Tax));
        EXPECT_EQ(j[0].KIND, 1) << "kept for tax kind 1 and 11";
    }
}

TEST_F(KwPosted, DepartmentsOnlyOnAProfitAndLossSideByTheSlipsKind)
{
    // Expected is the department code given to the line, -1 meaning none. ClssSlip chooses the
    // source, but a code is given only if one side of the journal is a profit and loss account.
    // The ranges differ by side: 8111 on the debit side does not count, while 4111 on the credit
    // side does.
    const struct {
        int Dc, Cc, ClssSlip, Expected;
    } cases[] = {
        {1122, 4111, 1, 12},   // credit 4000 or more
        {5111, 1122, 1, 12},   // debit 4000..7999
        {8111, 1122, 1, -1},   // debit 8000 or more, credit below 4000
        {8111, 4111, 1, 12},   // ... with credit 4000 or more
        {1122, 3111, 1, -1},   // balance sheet only
        {1122, 4111, 2, 34},   // customer category
        {1122, 4111, 3, 56},   // staff 123056: the last three digits
        {1122, 4111, 0, -1},
    };
    int k = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Dc << "/" << c.Cc << "/" << c.ClssSlip);
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_URMEISAI"));
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_URDENPYO"));
        TKwTestSlip s = Slip("");
        s.Id = QStringLiteral("U%1").arg(++k, 15, 10, QLatin1Char('0'));
        s.Dc = c.Dc;
        s.Cc = c.Cc;
        s.ClssSlip = c.ClssSlip;
        // The three sources lead to different results, 12, 34 and 56, so a wrong choice of source
        // shows in the value. The staff code is cut to its last three digits: 123056 gives 056,
        // that is 56.
        s.Clss = 12;
        s.Tanto = 123056;
        Posted(s, 3);
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_URDENPYO SET CSTM_CAT = 34"));
        // the codes are seen by the unrestricted data group, as every code is
        for (const char* sql : {"UPDATE OR INSERT INTO QB_CLSSLINK (LINK_CD, CLSS_CD) VALUES (-1, 12) MATCHING (LINK_CD, CLSS_CD)",
                                "UPDATE OR INSERT INTO QB_CATELINK (LINK_CD, CSTM_CAT) VALUES (-1, 34) MATCHING (LINK_CD, CSTM_CAT)",
                                "UPDATE OR INSERT INTO QB_TANTLINK (LINK_CD, TANTO_CD) VALUES (-1, 123056) MATCHING (LINK_CD, TANTO_CD)"})
            Conn()->ExecSQL(QString::fromLatin1(sql));
        TDMPastSlip dm;
        dm.MakeList(Period());
        const auto l = Lines(dm);
        ASSERT_EQ(l.size(), 1u);
        EXPECT_EQ(l[0].CLSS_CD, c.Expected);
    }
}

TEST_F(KwPosted, TheDataGroupHidesDepartmentsCategoriesAndStaffWhateverTheLinkSetting)
{
    // Data group 5 sees department 1, category 2 and staff 10; the
    // unrestricted group -1 sees every code, the "none" codes included.
    for (const char* sql :
         {"INSERT INTO QB_CLSSLINK (LINK_CD, CLSS_CD) VALUES (5, 1)", "INSERT INTO QB_CLSSLINK (LINK_CD, CLSS_CD) VALUES (-1, 1)",
          "INSERT INTO QB_CLSSLINK (LINK_CD, CLSS_CD) VALUES (-1, 2)", "INSERT INTO QB_CATELINK (LINK_CD, CSTM_CAT) VALUES (5, 2)",
          "INSERT INTO QB_CATELINK (LINK_CD, CSTM_CAT) VALUES (-1, 2)", "INSERT INTO QB_CATELINK (LINK_CD, CSTM_CAT) VALUES (-1, 3)",
          "INSERT INTO QB_TANTLINK (LINK_CD, TANTO_CD) VALUES (5, 10)", "INSERT INTO QB_TANTLINK (LINK_CD, TANTO_CD) VALUES (-1, 10)",
          "INSERT INTO QB_TANTLINK (LINK_CD, TANTO_CD) VALUES (-1, 20)",
          "UPDATE OR INSERT INTO QB_CLSSLINK (LINK_CD, CLSS_CD) VALUES (-1, 999) MATCHING (LINK_CD, CLSS_CD)",
          "UPDATE OR INSERT INTO QB_TANTLINK (LINK_CD, TANTO_CD) VALUES (-1, 999999) MATCHING (LINK_CD, TANTO_CD)"})
        Conn()->ExecSQL(QString::fromLatin1(sql));
    // Slip and journal share the number, so the lists below name the slips directly. Kind tells
    // which of the three codes decides, and the others are ignored. Slip 3 has kind 0 and stays
    // visible although its three codes are all outside group 5. Slips 4 and 9 carry the "none"
    // codes, which group 5 is not linked with.
    const struct {
        int No, Kind, Clss, Cat, Tanto;
    } slips[] = {
        {1, 1, 1, 0, 0},      {2, 1, 2, 0, 0},      {3, 0, 2, 3, 20}, // kind 0: never hidden
        {4, 1, 999, 0, 0},    {5, 2, 0, 2, 0},      {6, 2, 0, 3, 0},
        {7, 3, 0, 0, 10},     {8, 3, 0, 0, 20},     {9, 3, 0, 0, 999999},
    };
    for (const auto& c : slips) {
        TKwTestSlip s = Slip("");
        s.Id = QStringLiteral("U%1").arg(c.No, 15, 10, QLatin1Char('0'));
        s.ClssSlip = c.Kind;
        s.Clss = c.Clss;
        s.Tanto = c.Tanto;
        s.Cstm = 50; // a partner no data group is linked with
        Posted(s, c.No);
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_URDENPYO SET CSTM_CAT = :C WHERE DENPYO_ID = :D"), {c.Cat, s.Id});
    }
    // A new module is made for each call, so no list or setting read under an earlier data group
    // can carry over into the next result.
    auto shown = [this] {
        TDMPastSlip dm;
        dm.MakeList(Period());
        std::vector<int> nos;
        for (const auto& j : Journals(dm))
            nos.push_back(j.JIDO_SIWAKE_NO);
        return nos;
    };
    // The link setting must make no difference: the same slips are expected for each of its
    // values. Group 5 sees one slip by department (1), one by category (5), one by staff (7) and
    // the one without a kind (3).
    for (int setting : {0, 1, 2}) {
        SCOPED_TRACE(setting);
        SetCtrl(QStringLiteral("KND_RENDO_LINK = %1").arg(setting));
        TLK_EXEINFO.LinkCd = 5;
        EXPECT_EQ(shown(), (std::vector<int>{1, 3, 5, 7}));
        TLK_EXEINFO.LinkCd = -1;
        EXPECT_EQ(shown(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    }
    // the lines follow the journals
    TLK_EXEINFO.LinkCd = 5;
    // The group is set to 5 again because the loop leaves it at -1. Each visible journal has one
    // line, so four journals give four lines; the hidden slips must not come back through the line
    // list.
    TDMPastSlip dm;
    dm.MakeList(Period());
    EXPECT_EQ(Lines(dm).size(), 4u);
}

// The journals are summed by the statement in groups of a slip, trade kind
// and tax kind; each group is signed on its own and the journal's last line
// over its slips gives the descriptive fields. A number met on both sides is
// listed once for each side. The lines are read only when asked for.
TEST_F(KwPosted, JournalsSumMixedGroupsAndTakeTheirLastLine)
{
    auto line = [&](const char* Id, int MeisaiNo, int Type, int Seq, qint64 Gak, qint64 Zei, const char* WTax) {
        TKwTestSlip s = Slip(Id);
        s.MeisaiNo = MeisaiNo;
        s.TradeType = Type;
        s.TradeSeq = Seq;
        s.Gak = Gak;
        s.Zei = Zei;
        s.WTax = QString::fromLatin1(WTax);
        return s;
    };
    // journal 5: a sale, a return and a 290 "11" of one slip, then a sale of
    // a later slip on another day, account and rate
    Posted(line("U000000000000001", 1, 201, 9002, 1000, 100, "11"), 5);
    Posted(line("U000000000000001", 2, 210, 9003, 300, 30, "11"), 5);
    Posted(line("U000000000000001", 3, 290, 9002, 50, 5, "11"), 5);
    // Date, debit account and rate differ from those of the first slip, so each of these fields
    // shows which line it was taken from. The line number is 1, lower than the 3 on the earlier
    // slip: the slip id has to decide before the line number.
    TKwTestSlip later = line("U000000000000002", 1, 201, 9002, 200, 20, "11");
    later.Ymd = 20240412;
    later.Dc = 1135;
    later.Rit = 800;
    Posted(later, 5);
    // journal 6: the first slip's fourth line, a 290 "11" of a third sales
    // slip, and a purchase listed apart
    Posted(line("U000000000000001", 4, 201, 9002, 70, 7, "11"), 6);
    Posted(line("U000000000000003", 1, 290, 9002, 10, 1, "11"), 6);
    TKwTestSlip buy = line("S000000000000001", 1, 601, 9005, 400, 40, "1");
    buy.Inp = 6;
    buy.Dc = 5111;
    buy.Cc = 2111;
    buy.Ymd = 20240415;
    Posted(buy, 6);

    TDMPastSlip dm;
    dm.MakeJournals(Period());
    const auto j = Journals(dm);
    ASSERT_EQ(j.size(), 3u);
    // Each group is signed before adding: 1000 - 300 - 50 + 200 gives 850. The tax is 100 - 30 + 0
    // + 20, that is 90. Signing the whole sum by the type of one line would give another result.
    EXPECT_EQ(j[0].TRD_GAK, Currency(1000 - 300 - 50 + 200));
    EXPECT_EQ(j[0].CMTX_GAK, Currency(100 - 30 + 20)) << "no tax of the 290 line";
    EXPECT_EQ(j[0].TRD_YMD, 20240412);
    EXPECT_EQ(j[0].DC_ITEM_CD, 1135) << "the later slip's line is the last, whatever its line number";
    EXPECT_EQ(j[0].CC_ITEM_CD, 4111);
    EXPECT_EQ(j[0].CMTX_RIT, Currency(8));
    EXPECT_EQ(j[1].JIDO_SIWAKE_NO, 6);
    EXPECT_EQ(j[1].TRD_GAK, Currency(70 - 10)) << "the sales side's own sum";
    EXPECT_EQ(j[1].CMTX_GAK, Currency(7));
    EXPECT_EQ(j[1].DC_ITEM_CD, 4111) << "the 290 line is its last, crosswise";
    EXPECT_EQ(j[1].CC_ITEM_CD, 1122);
    EXPECT_EQ(j[1].KND_DENPYO_INP, 2);
    EXPECT_EQ(j[2].JIDO_SIWAKE_NO, 6);
    EXPECT_EQ(j[2].TRD_GAK, Currency(400)) << "the purchase side's own sum";
    EXPECT_EQ(j[2].CMTX_GAK, Currency(40));
    EXPECT_EQ(j[2].DC_ITEM_CD, 5111);
    EXPECT_EQ(j[2].CC_ITEM_CD, 2111);
    EXPECT_EQ(FixedToStr(j[2].WTAX), QStringLiteral("1"));
    EXPECT_EQ(j[2].KND_DENPYO_INP, 6);
    EXPECT_EQ(j[2].TRD_YMD, 20240415);
    EXPECT_EQ(j[0].TOP_DENPYO_IDX, 0);
    EXPECT_EQ(j[1].TOP_DENPYO_IDX, 4);
    EXPECT_EQ(j[2].TOP_DENPYO_IDX, 5) << "the number's next line";

    // no line is read until asked for
    EXPECT_EQ(dm.MeisaiList->Count(), 0);
    // The journals alone are not enough for this lookup. It searches the lines that have been
    // read, so before ReadLines even an existing number gives -1.
    int s = 0, e = 0;
    dm.GetMeisaiIdx(5, s, e);
    EXPECT_EQ(s, -1);
    // one journal's lines for the slip display
    dm.ReadLines(6);
    ASSERT_EQ(dm.MeisaiList->Count(), 3);
    // With one journal read, the indexes count from its own first line: 0 to 2 here, not the 4
    // that TOP_DENPYO_IDX gives for the whole list. The two may be mixed only after all lines have
    // been read.
    dm.GetMeisaiIdx(6, s, e);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(e, 2);
    dm.GetMeisaiIdx(5, s, e);
    EXPECT_EQ(s, -1) << "journal 5's lines are not read";
    EXPECT_EQ(FixedToStr(Lines(dm)[0].DENPYO_ID), QStringLiteral("S000000000000001")) << "by slip id";
    // every line for the printed list: the journals' first lines are where
    // the counts put them
    dm.ReadLines();
    const auto l = Lines(dm);
    ASSERT_EQ(l.size(), 7u);
    // The third row is left out of this loop because it shares number 6 with the second. The
    // lookup gives 4 as the start for both, while the third row's index is 5; for that one just
    // the number at its index is compared.
    for (const auto& x : {j[0], j[1]}) {
        dm.GetMeisaiIdx(x.JIDO_SIWAKE_NO, s, e);
        EXPECT_EQ(s, x.TOP_DENPYO_IDX);
        EXPECT_EQ(l[s].JIDO_SIWAKE_NO, x.JIDO_SIWAKE_NO);
    }
    EXPECT_EQ(l[j[2].TOP_DENPYO_IDX].JIDO_SIWAKE_NO, 6);
    dm.GetMeisaiIdx(6, s, e);
    EXPECT_EQ(e, 6);
    EXPECT_EQ(l[3].MEISAI_NO, 1) << "U…002 after U…001's three lines";
    // MakeList gives the same journals with their lines
    TDMPastSlip all;
    all.MakeList(Period());
    const auto j2 = Journals(all);
    ASSERT_EQ(j2.size(), j.size());
    // The records are compared byte by byte, padding and the unused ends of fixed texts included.
    // Both ways of building the list therefore have to fill a record alike, down to the bytes that
    // no field shows.
    for (size_t i = 0; i < j.size(); ++i)
        EXPECT_EQ(std::memcmp(&j[i], &j2[i], sizeof j[i]), 0) << i;
    EXPECT_EQ(all.MeisaiList->Count(), 7);
}

// A journal number met under two department kinds is listed once for each
// kind, each row with the sum and the last line of its own slips; a slip of
// another data group leaves its amount out; the numbers of a history file
// that ran past 999999 keep their sums.
TEST_F(KwPosted, JournalsOverDepartmentKindsDataGroupsAndAWrap)
{
    SetCtrl(QStringLiteral("KND_RENDO_LINK = 1"));
    // Group 5 is linked below with department 1 and category 2. The first two slips of number
    // 999999 are therefore visible, each by its own kind, and the third with department 3 is not:
    // its 5000 must appear in neither row.
    TLK_EXEINFO.LinkCd = 5;
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_CLSSLINK (LINK_CD, CLSS_CD) VALUES (5, 1)"));
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_CATELINK (LINK_CD, CSTM_CAT) VALUES (5, 2)"));
    TKwTestSlip byClss = Slip("U000000000000001");
    byClss.ClssSlip = 1;
    byClss.Clss = 1;
    Posted(byClss, 999999);
    TKwTestSlip byCat = Slip("U000000000000002");
    byCat.ClssSlip = 2;
    byCat.Ymd = 20240412;
    byCat.Gak = 600;
    byCat.Zei = 60;
    Posted(byCat, 999999);
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_URDENPYO SET CSTM_CAT = 2 WHERE DENPYO_ID = 'U000000000000002'"));
    TKwTestSlip hidden = Slip("U000000000000003");
    hidden.ClssSlip = 1;
    hidden.Clss = 3;
    hidden.Gak = 5000;
    Posted(hidden, 999999);
    TKwTestSlip wrapped = Slip("U000000000000004");
    wrapped.Gak = 70;
    Posted(wrapped, 1);
    TKwTestSlip outside = Slip("U000000000000005");
    Posted(outside, 500);
    History(21, 999999, 1);

    TDMPastSlip dm;
    // Apart from the row number the record stays at its defaults; dates and number range come from
    // history row 21. That range runs from 999999 to 1, so journal 500 lies in the gap.
    TAPPastMeisaiRec r;
    r.REC_NO = 21;
    dm.SetAPRecByRecNO(r);
    dm.MakeJournals(r);
    const auto j = Journals(dm);
    ASSERT_EQ(j.size(), 3u);
    EXPECT_EQ(j[0].JIDO_SIWAKE_NO, 1);
    EXPECT_EQ(j[0].TRD_GAK, Currency(70));
    const struct {
        int TrdYmd;
        qint64 Gak, Zei;
    } rows[] = {{20240410, 1000, 100}, {20240412, 600, 60}}; // by department, then by category
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // Row 0 is journal 1, so the two rows of number 999999 follow at 1 and 2. Their sums stay
        // apart, 1000 and 600; one row for the number would show 1600.
        const TPastSiwakeRec& row = j[size_t(i) + 1];
        EXPECT_EQ(row.JIDO_SIWAKE_NO, 999999);
        EXPECT_EQ(row.TRD_YMD, rows[i].TrdYmd) << "the last line of its own slips";
        EXPECT_EQ(row.TRD_GAK, Currency(rows[i].Gak)) << "its own kind's slips, not the other group's slip";
        EXPECT_EQ(row.CMTX_GAK, Currency(rows[i].Zei));
    }
    dm.MakeList(r);
    const auto listed = Journals(dm);
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[1].TOP_DENPYO_IDX, 1);
    EXPECT_EQ(listed[2].TOP_DENPYO_IDX, 2);
    const auto l = Lines(dm);
    ASSERT_EQ(l.size(), 3u);
    // Both kinds deliver their code in the same field: 1 is the department of the first slip, 2
    // the customer category of the second.
    EXPECT_EQ(l[1].CLSS_CD, 1);
    EXPECT_EQ(l[2].CLSS_CD, 2);
}

TEST_F(KwPosted, TheListClosesOddJournalsWithABlankRowAndEndsWithItsMark)
{
    // journal 1: one line (odd), journal 2: two lines (even), journal 3: one
    Posted(Slip("U000000000000001"), 1);
    Posted(Slip("U000000000000002"), 2);
    Posted(Slip("U000000000000003"), 2);
    TKwTestSlip notTaxed = Slip("U000000000000004");
    notTaxed.WTax = QStringLiteral("0");
    Posted(notTaxed, 3);
    // tax accounted separately: the tax of taxable kinds is shown
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_URDENPYO SET KND_CMTXACC = 1"));
    TDMPastSlip dm;
    dm.MakeList(Period());
    const QList<TPrtImage_Rec> img = TFMQBPRPastSlip::MakeImage(dm);
    QString kinds;
    for (const auto& r : img)
        kinds += QChar(r.sPrtKbn);
    // S is a journal row, M one of its lines, L the blank row and X the end mark. Journal 1 has
    // one line and gives SML, journal 2 has two and gives SMM. Journal 3 is odd as well, but comes
    // last, so X follows its line directly.
    EXPECT_EQ(kinds, QStringLiteral("SMLSMMSMX")) << "no blank row before the end mark";

    const auto s = TFMQBPRPastSlip::RowTexts(img[0], true);
    EXPECT_EQ(s.value(QStringLiteral("sNo")), QStringLiteral("QB000001"));
    // The account code is padded with blanks to seven places inside the brackets, so the three
    // blanks after 1122 belong to the expected text.
    EXPECT_EQ(s.value(QStringLiteral("sDcItem")), QStringLiteral("売掛金(1122   )"));
    EXPECT_EQ(s.value(QStringLiteral("sWTax")), QStringLiteral("11:1"));
    EXPECT_EQ(s.value(QStringLiteral("sRate")), QStringLiteral("10.0%"));
    EXPECT_EQ(s.value(QStringLiteral("sZei")), QStringLiteral("（100）"));
    const auto m = TFMQBPRPastSlip::RowTexts(img[1], true);
    EXPECT_EQ(m.value(QStringLiteral("mSlipNo")), QStringLiteral("000001"));
    EXPECT_EQ(m.value(QStringLiteral("mTrdNm")), QStringLiteral("掛売上"));
    EXPECT_TRUE(m.value(QStringLiteral("mClss")).isEmpty());
    EXPECT_EQ(TFMQBPRPastSlip::RowTexts(img.last(), false).value(QStringLiteral("mMark")), QStringLiteral("－ 以 下 余 白　－"));

    // a journal whose tax is not shown prints no tax on its lines either
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("list.pdf"));
    {
        // The print target lives in a block of its own, so that it is gone, and the document
        // finished, before the text is read back from the file.
        TTestPdfPrint p(pdf);
        std::unique_ptr<TFMQBPRPastSlip> list(TFMQBPR_001::Create<TFMQBPRPastSlip>(nullptr));
        EXPECT_EQ(list->Execute(&dm, Period()), 13);
    }
    // An aid for looking at the printout, without influence on the result. QFile::copy does not
    // replace an existing file, so an older copy has to be removed to get a new one.
    if (qEnvironmentVariableIsSet("QB_KEEP_PDF"))
        QFile::copy(pdf, QStringLiteral("/tmp/i77/list.pdf"));
    const QString text = TestPdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("計上済み仕訳の確認リスト"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("QB000003")));
    EXPECT_TRUE(text.contains(QStringLiteral("以下余白"))) << text.toStdString();
    // The row texts have full-width brackets, and blanks within the end mark; the text read back
    // is searched with half-width brackets and without those blanks. Journal 3 has tax kind "0"
    // and must add nothing: showing its tax in its row and line would make six hits instead of
    // four.
    EXPECT_EQ(text.count(QStringLiteral("(100)")), 4) << "journal 1 and the lines of journals 1 and 2";
    EXPECT_EQ(text.count(QStringLiteral("(200)")), 1) << "journal 2";
}

TEST_F(KwPosted, AnEmptyListPrintsNothing)
{
    TDMPastSlip dm;
    dm.MakeList(Period());
    std::unique_ptr<TFMQBPRPastSlip> list(TFMQBPR_001::Create<TFMQBPRPastSlip>(nullptr));
    // No print target is set up here: the call has to return 0 for a module without journals and
    // not start printing.
    EXPECT_EQ(list->Execute(&dm, Period()), 0);
}

TEST(KwPostedCondition, OkTakesOnlyConditionsThatHold)
{
    // Number 0 means no bound, so 5 to 0 is accepted while 5 to 3 is not, and equal bounds are
    // valid. The latest end date allowed is 20240630, passed below. An end date of 0 also lies
    // before the start but must be reported as cfEnd, so the missing end has to be found before
    // the two dates are compared.
    const struct {
        int St, Ed, StNo, EdNo, Expected;
    } cases[] = {
        {20240401, 20240630, 0, 0, TFMQBAPPastSlip::cfOk},       {0, 20240630, 0, 0, TFMQBAPPastSlip::cfStart},
        {20240401, 0, 0, 0, TFMQBAPPastSlip::cfEnd},             {20240501, 20240430, 0, 0, TFMQBAPPastSlip::cfStart},
        {20240401, 20240701, 0, 0, TFMQBAPPastSlip::cfEnd},      {20240401, 20240630, 5, 3, TFMQBAPPastSlip::cfStartNo},
        {20240401, 20240630, 5, 0, TFMQBAPPastSlip::cfOk},       {20240401, 20240630, 0, 3, TFMQBAPPastSlip::cfOk},
        {20240401, 20240630, -1, 0, TFMQBAPPastSlip::cfStartNo}, {20240401, 20240630, 3, 3, TFMQBAPPastSlip::cfOk},
    };
    for (const auto& c : cases) {
        TAPPastMeisaiRec r;
        r.START_YMD = c.St;
        r.END_YMD = c.Ed;
        r.START_NO = c.StNo;
        r.END_NO = c.EdNo;
        EXPECT_EQ(TFMQBAPPastSlip::CheckConditions(r, 20240630), c.Expected) << c.St << " " << c.Ed << " " << c.StNo << " " << c.EdNo;
    }
}

} // namespace
