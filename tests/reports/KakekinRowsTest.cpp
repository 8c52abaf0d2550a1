// The rows of the balance lists: the previous balance as the totals imply
// it, the zero filter, the competition ranking and its range, what the
// others row gathers (out of scope, hidden, sundry, filtered), the closing
// rows of the inquiry and of the report, and the staff pages of the batch
// print.
#include "KakekinFixture.h"

#include <QHash>

using namespace QBKakekin;

namespace {

QString Name(const TKakekinRec& R)
{
    return FixedToStr(R.CstmNm);
}

// Gives the names in row order with the closing rows included, so one comparison pins which
// partners are listed, their order and which closing rows follow.
QStringList Labels(const TKakekinList& L)
{
    QStringList t;
    for (const TKakekinRec& r : L.Rows)
        t << Name(r);
    return t;
}

class KakekinRows : public KakekinFixture {
protected:
    // Each call builds from a new TDMKakekin, so a second list in the same test takes over nothing
    // from the module of the first. Mode 100 is the receivables side and 200 the payables side;
    // the defaults give the receivables inquiry without staff pages.
    TKakekinList Build(const TAPKakekinRec& C, TKakekinVariant V = TKakekinVariant::Inquiry, int Mode = 100,
                       bool Batch = false)
    {
        TDMKakekin dm;
        return dm.BuildKakekinList(Mode, C, kYm, V, Batch);
    }
};

TEST_F(KakekinRows, PreviousBalanceFollowsFromTheMonthsTotalsOnBothSides)
{
    for (bool sales : {true, false}) {
        SCOPED_TRACE(sales ? "receivables" : "payables");
        Partner(sales, {1, QStringLiteral("甲商事"), QStringLiteral("本店"), QStringLiteral("コ")});
        Partner(sales, {2, QStringLiteral("乙商会")});
        // Month-end 1,100; sales 600 less 100 returned = net 500; outer tax
        // 50 less 10 = 40; inner tax 30; collected 200 cash and 100 bank.
        Totals(sales, 1, {1100, 600, 100, 50, 10, 30, 200, 100});
        TKakekinList l = Build(Cond(), TKakekinVariant::Report, sales ? 100 : 200);
        ASSERT_EQ(l.PartnerCount, 2);
        const TKakekinRec& a = l.Rows.at(0);
        // The previous balance is worked back from the month-end: 1,100 + 300 collected - 500 net
        // sales - 40 outer tax = 860. The inner tax of 30 takes no part in it.
        EXPECT_EQ(a.ZenZan, Currency(860));
        EXPECT_EQ(a.KaishuGak, Currency(300));
        EXPECT_EQ(a.CasGak, Currency(200));
        EXPECT_EQ(a.YokinGak, Currency(100));
        EXPECT_EQ(a.SouGak, Currency(600));
        EXPECT_EQ(a.ModoriGak, Currency(100));
        EXPECT_EQ(a.JunGak, Currency(500));
        EXPECT_EQ(a.SotoTaxGak, Currency(40));
        EXPECT_EQ(a.UtiTaxGak, Currency(30));
        // The same sum read forwards from the row's own fields: 860 + 500 + 40 - 300 = 1,100.
        EXPECT_EQ(a.TouZan, a.ZenZan + a.JunGak + a.SotoTaxGak - a.KaishuGak);
        EXPECT_EQ(a.ProcYm, kYm);
        EXPECT_EQ(FixedToStr(a.BranchNm), QStringLiteral("本店"));
        EXPECT_EQ(FixedToStr(a.InitialWord), QStringLiteral("コ"));
        // A partner without totals in the month reads as zeros.
        const TKakekinRec& b = l.Rows.at(1);
        EXPECT_EQ(b.CstmCd, 2);
        // Month 0 tells a partner without totals from one whose totals for kYm happen to be zero.
        EXPECT_EQ(b.ProcYm, 0);
        for (int i = 0; i < AmountCount; ++i)
            EXPECT_EQ(Amount(b, i), Currency()) << i;
        EXPECT_EQ(Name(l.Rows.last()), QStringLiteral("合　　計"));
        // The second partner adds nothing, so the total is the first partner's 1,100.
        EXPECT_EQ(l.Rows.last().TouZan, Currency(1100));
    }
}

TEST_F(KakekinRows, ZeroFilterLooksOnlyAtCollectionSalesReturnsAndBalance)
{
    Partner(true, {1, QStringLiteral("前残だけ")});
    Partner(true, {2, QStringLiteral("残あり")});
    Partner(true, {3, QStringLiteral("取引なし")});
    // Previous -80 and outer tax 80: the month ends at 0.
    Totals(true, 1, {0, 0, 0, 80, 0, 0, 0, 0});
    Totals(true, 2, {500, 500, 0, 0, 0, 0, 0, 0});
    TAPKakekinRec c = Cond();
    TKakekinList shown = Build(c);
    EXPECT_EQ(shown.PartnerCount, 3);
    EXPECT_EQ(shown.Rows.at(0).ZenZan, Currency(-80));
    // With the filter on, partner 1 goes although its previous balance and tax are not zero:
    // collection, sales, returns and month-end balance are all 0. It joins partner 3 among the
    // others, hence the count of 2.
    c.KakekinZeroVisible = false;
    TKakekinList l = Build(c);
    ASSERT_EQ(l.PartnerCount, 1);
    EXPECT_EQ(l.Rows.at(0).CstmCd, 2);
    EXPECT_EQ(Labels(l), (QStringList{QStringLiteral("残あり"), QStringLiteral("　小　　計"),
                                      QStringLiteral("　その他の得意先（   2件）"), QStringLiteral("　合　　計")}));
    // A filtered partner's amounts move to the others row instead of vanishing, so the total still
    // agrees with the month's totals: -80 + 80 = 0.
    EXPECT_EQ(l.Others.ZenZan, Currency(-80));
    EXPECT_EQ(l.Others.SotoTaxGak, Currency(80));
}

TEST_F(KakekinRows, RankingRangesMoveRowsIntoOthers)
{
    struct TCase {
        const char* Name;
        QList<int> Balances;
        int Start, End;
        QStringList Ranks; // of the listed rows
        // How many partners the ranking range pushes out of the list and into the others row.
        int Others;
    };
    // Equal balances share a rank and the ranks after them are skipped. 900, 700, 700, 700, 200
    // rank 1, 2, 2, 2, 5, so a range from 3 keeps just the 5 and sends four partners to the
    // others. In the second case the ranks are 1, 2, 2, 4, and an upper bound of 2 keeps both tied
    // rows. An end of 0 means no upper bound.
    const TCase cases[] = {
        {"from rank 3", {900, 700, 700, 700, 200}, 3, 0, {QStringLiteral("5")}, 4},
        {"ties at the upper bound stay", {500, 300, 300, 100}, 1, 2, {"1", "2", "2"}, 1},
        {"start 0 counts as 1", {500, 300}, 0, 1, {"1"}, 1},
        {"no bounds", {10, 10, 10}, 0, 0, {"1", "1", "1"}, 0},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.Name);
        // Each case numbers its partners from 1 again, so the previous case's rows must go first;
        // left-over partners of a longer case would be ranked too.
        Exec(QStringLiteral("DELETE FROM QB_TOKUAMNT"));
        Exec(QStringLiteral("DELETE FROM QB_TOKULINK"));
        Exec(QStringLiteral("DELETE FROM QB_TOKUMSTR"));
        for (int i = 0; i < k.Balances.size(); ++i) {
            Partner(true, {i + 1, QStringLiteral("客%1").arg(i + 1)});
            // Month-end and net sales are equal, which makes the previous balance 0 and leaves the
            // ranking to the balances of the case.
            Totals(true, i + 1, {double(k.Balances.at(i)), double(k.Balances.at(i)), 0, 0, 0, 0, 0, 0});
        }
        TAPKakekinRec c = Cond();
        c.SortMode = ksmRanking;
        c.AscendSort = false;
        c.RankingStart = k.Start;
        c.RankingEnd = k.End;
        TKakekinList l = Build(c);
        // Ranks runs parallel to Rows, closing rows included, so it is cut to the partners before
        // comparing.
        EXPECT_EQ(l.Ranks.mid(0, l.PartnerCount), k.Ranks);
        EXPECT_EQ(l.OtherCount, k.Others);
        if (k.Others > 0) {
            EXPECT_EQ(l.OtherName, QStringLiteral("　その他の得意先（%1件）").arg(k.Others, 4));
        }
    }
}

TEST_F(KakekinRows, OthersGatherSundryHiddenAndOutOfScopePartners)
{
    Partner(true, {1, QStringLiteral("範囲内"), {}, {}, 5});
    Partner(true, {2, QStringLiteral("非表示"), {}, {}, 5, 0});
    Partner(true, {3, QStringLiteral("他担当"), {}, {}, 6});
    Partner(true, {999999, QStringLiteral("諸口")});
    // Not in the user's group: in no row at all.
    Exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM) VALUES (4, '他部門')"));
    // The amount is far above the others: if partner 4 slipped into a row, the total would read
    // 10,600 instead of 1,600.
    Totals(true, 4, {9000, 9000, 0, 0, 0, 0, 0, 0});
    for (int cd : {1, 2, 3})
        Totals(true, cd, {100.0 * cd, 100.0 * cd, 0, 0, 0, 0, 0, 0});
    Totals(true, 999999, {1000, 1000, 0, 0, 0, 0, 0, 0});
    struct TCase {
        const char* Name;
        bool Tanto;
        int Start, End;
        bool ShowHidden;
        QList<int> Listed;
        // Partners counted in the others row. The sundry partner 999999 is left out here although
        // its 1,000 is part of OthersBalance.
        int Count;
        int OthersBalance;
    };
    // The balances are 100, 200 and 300 for partners 1 to 3 and 1,000 for the sundry one. With
    // staff 5 and hidden partners off, just partner 1 is listed and the others hold 200 + 300 +
    // 1,000 = 1,500; listing the hidden partner 2 leaves 300 + 1,000 = 1,300. A bound of -1 is
    // open, yet even an open code range does not list the sundry partner.
    const TCase cases[] = {
        {"staff 5, hidden off", true, 5, -1, false, {1}, 2, 1500},
        {"staff 5, hidden listed", true, 5, -1, true, {1, 2}, 1, 1300},
        {"codes 2 to 3", false, 2, 3, false, {3}, 2, 1300},
        {"codes from 3", false, 3, -1, true, {3}, 2, 1300},
        {"codes to 1", false, -1, 1, true, {1}, 2, 1500},
        {"every code", false, -1, -1, true, {1, 2, 3}, 0, 1000},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.Name);
        ShowHidden(true, k.ShowHidden);
        TAPKakekinRec c = Cond();
        // One Start and End pair serves both kinds of case: it goes to the staff bounds or to the
        // code bounds, and the other pair stays as Cond() set it.
        c.TantoEnabled = k.Tanto;
        (k.Tanto ? c.StartTantoCd : c.StartCstmCd) = k.Start;
        (k.Tanto ? c.EndTantoCd : c.EndCstmCd) = k.End;
        TKakekinList l = Build(c);
        QList<int> listed;
        for (int i = 0; i < l.PartnerCount; ++i)
            listed << l.Rows.at(i).CstmCd;
        EXPECT_EQ(listed, k.Listed);
        EXPECT_EQ(l.OtherCount, k.Count) << "the sundry partner is never counted";
        EXPECT_EQ(l.Others.TouZan, Currency(k.OthersBalance));
        EXPECT_EQ(l.Rows.last().TouZan, Currency(1600)) << "the total holds every partner of the group";
    }
}

TEST_F(KakekinRows, RatesOfPreviousBalances)
{
    struct TCase {
        double Zen, Kaishu;
        const char* Rate;
    };
    // The rate is collection / previous balance * 100 with one decimal, so 1 against 3 gives 33.3.
    // It takes the sign of the previous balance, is not capped (123,456 against 10 gives
    // 1234560.0), and a previous balance of 0 gives an asterisk instead of a division.
    for (const TCase& k : {TCase{400, 100, "25.0"}, TCase{-400, 100, "-25.0"}, TCase{0, 100, "*"},
                           TCase{200, 150, "75.0"}, TCase{10, 123456, "1234560.0"}, TCase{3, 1, "33.3"},
                           TCase{-8, 12345, "-154312.5"}}) {
        TKakekinRec r = EmptyKakekinRec();
        r.ZenZan = Currency(k.Zen);
        r.KaishuGak = Currency(k.Kaishu);
        EXPECT_EQ(KakekinRate(r), QLatin1String(k.Rate)) << k.Zen;
    }
}

TEST_F(KakekinRows, ClosingRowsOfAnEmptyListDifferBetweenInquiryAndReport)
{
    TKakekinList inq = Build(Cond());
    EXPECT_TRUE(inq.Rows.isEmpty());
    TKakekinList rep = Build(Cond(), TKakekinVariant::Report);
    // Without partners the report's others row carries no count and no subtotal row comes before
    // it, unlike a list that has partners.
    EXPECT_EQ(Labels(rep), (QStringList{QStringLiteral("その他の得意先"), QStringLiteral("合　　計")}));
    EXPECT_EQ(rep.Kinds, (QList<TKakekinRowKind>{TKakekinRowKind::Others, TKakekinRowKind::Total}));
    TKakekinList sire = Build(Cond(), TKakekinVariant::Report, 200);
    EXPECT_EQ(Name(sire.Rows.first()), QStringLiteral("その他の仕入先"));
    // Every partner filtered away: the inquiry shows others and total only.
    Partner(true, {1, QStringLiteral("零")});
    TAPKakekinRec c = Cond();
    c.KakekinZeroVisible = false;
    // The one partner has no totals and is filtered, so the others count 1; with no row listed the
    // subtotal is dropped as well.
    EXPECT_EQ(Labels(Build(c)), (QStringList{QStringLiteral("　その他の得意先（   1件）"), QStringLiteral("　合　　計")}));
}

TEST_F(KakekinRows, BatchStaffModeSubtotalsEachStaffAndRestartsRanks)
{
    Tanto(5, QStringLiteral("佐藤"));
    Tanto(6, QStringLiteral("鈴木"));
    Tanto(7, QStringLiteral("高橋"));
    Partner(true, {1, QStringLiteral("A"), {}, {}, 5});
    Partner(true, {2, QStringLiteral("B"), {}, {}, 5});
    Partner(true, {3, QStringLiteral("C"), {}, {}, 6}); // all zero: no subtotal for staff 6
    Partner(true, {4, QStringLiteral("D"), {}, {}, 7});
    Partner(true, {5, QStringLiteral("E"), {}, {}, 8}); // out of the range
    Totals(true, 1, {300, 300, 0, 0, 0, 0, 0, 0});
    Totals(true, 2, {200, 200, 0, 0, 0, 0, 0, 0});
    Totals(true, 4, {400, 400, 0, 0, 0, 0, 0, 0});
    Totals(true, 5, {50, 50, 0, 0, 0, 0, 0, 0});
    TAPKakekinRec c = Cond();
    c.TantoEnabled = true;
    c.StartTantoCd = 5;
    c.EndTantoCd = 7;
    c.KakekinZeroVisible = false;
    c.SortMode = ksmRanking;
    c.AscendSort = false;
    TKakekinList l = Build(c, TKakekinVariant::Report, 100, true);
    // C is filtered as all zero and E's staff 8 is out of the range, so both land in the others
    // and staff 6 gets neither row nor subtotal. The total is 300 + 200 + 400 + 50 = 950.
    EXPECT_EQ(Labels(l), (QStringList{"A", "B", QStringLiteral("担当者　小計"), "D", QStringLiteral("担当者　小計"),
                                      QStringLiteral("得意先　小計"), QStringLiteral("その他の得意先（   2件）"),
                                      QStringLiteral("合　　計")}));
    // Subtotal rows hold an empty rank, which keeps Ranks in step with Rows; D starts again at 1
    // because its staff group is new.
    EXPECT_EQ(l.Ranks.mid(0, 5), (QStringList{"1", "2", "", "1", ""}));
    EXPECT_EQ(l.Rows.at(2).TouZan, Currency(500));
    EXPECT_EQ(l.Rows.at(4).TouZan, Currency(400));
    EXPECT_EQ(FixedToStr(l.Rows.at(0).TantoNm), QStringLiteral("佐藤"));
    EXPECT_EQ(l.Rows.last().TouZan, Currency(950));
    // The inquiry lists one staff and never subtotals by staff.
    c.StartTantoCd = 5;
    TKakekinList inq = Build(c);
    // EndTantoCd is still 7 and D of staff 7 has a balance, yet just A and B of staff 5 are
    // listed: outside the batch print the start code alone picks the staff.
    EXPECT_EQ(inq.PartnerCount, 2);
    EXPECT_FALSE(inq.Kinds.contains(TKakekinRowKind::StaffSubtotal));
}

} // namespace
