// The schedule rows: the day buckets, the overdue amount and the fold of
// advance payments, the query over the partner masters, buckets and link
// rows, the sort orders, the others filter and both compositions, and the
// remembered conditions.
#include "reports/QBDMYotei.h"

#include "YoteiFixture.h"
#include "shell/QBSystemIni.h"

using namespace QBYotei;

namespace {

// Builds a row that passes the others filter under an open condition. is_dsp has to be 1, because
// a row with 0 is moved to the others; an empty name becomes P and the code, so tests can compare
// names.
TCFYoteiRec Row(int Cd, const QString& Nm = QString(), int Tanto = 999999)
{
    TCFYoteiRec r = EmptyYoteiRec();
    r.cstm_cd = Cd;
    StrToFixed(r.cstm_nm, 32, Nm.isEmpty() ? QStringLiteral("P%1").arg(Cd) : Nm);
    r.tanto_cd = Tanto;
    r.is_dsp = 1;
    return r;
}

QList<int> Codes(const QList<TCFYoteiRec>& L)
{
    QList<int> c;
    for (const TCFYoteiRec& r : L)
        c << r.cstm_cd;
    return c;
}

QStringList Names(const QList<TCFYoteiRec>& L)
{
    QStringList n;
    for (const TCFYoteiRec& r : L)
        n << QString::fromUtf16(r.cstm_nm);
    return n;
}

// A condition without staff mode and otherwise as InitAPYoteiRec leaves it; the filter and compose
// tests rely on it keeping an ordinary partner.
TAPYoteiRec Open()
{
    TAPYoteiRec c;
    InitAPYoteiRec(c);
    c.TantoEnabled = false;
    return c;
}

} // namespace

TEST(YoteiBuckets, DaysFallInTheirRanges)
{
    // The second argument of YoteiBucket is the first day of the schedule month in yyyymmdd form.
    const int first = 20240501;
    const struct {
        // Holds both edges of each range: five buckets of five days, then 26 to the end of the
        // month. Day 25 must give bucket 4 and day 26 bucket 5, and day 31 stays in 5.
        int Day;
        int Bucket;
    } cases[] = {{1, 0}, {5, 0}, {6, 1}, {10, 1}, {11, 2}, {15, 2}, {16, 3}, {20, 3}, {21, 4}, {25, 4}, {26, 5}, {31, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(YoteiBucket(20240500 + c.Day, first), c.Bucket) << "day " << c.Day;
}

TEST(YoteiBuckets, OverdueCollectionsInsideTheMonthAndTheFold)
{
    const int first = 20240401;
    // Overdue -80 against 30 (day 2), 40 (day 9) and 25 (day 18).
    TCFYoteiRec r = EmptyYoteiRec();
    // Before the month, a scheduled amount adds to the overdue sum and a settled one takes from
    // it: 20 - 100 = -80.
    AddAgeAmount(r, 0, 20240310, Currency(20), first);
    AddAgeAmount(r, 1, 20240315, Currency(100), first);
    AddAgeAmount(r, 0, 20240402, Currency(30), first);
    AddAgeAmount(r, 0, 20240409, Currency(40), first);
    AddAgeAmount(r, 0, 20240418, Currency(25), first);
    // Settled inside the month: counted nowhere; another kind is ignored.
    AddAgeAmount(r, 1, 20240405, Currency(999), first);
    // Kind 2 is neither scheduled nor settled. It is dated before the month, where a known kind
    // would have changed the overdue amount.
    AddAgeAmount(r, 2, 20240305, Currency(999), first);
    EXPECT_EQ(r.tairyu_gak, Currency(-80));
    // The 80 paid in advance is used up from the earliest bucket on: 30 leaves 50, 40 leaves 10,
    // and the last 10 cuts the 25 of day 18 to 15. The overdue amount then becomes zero.
    FoldAdvance(r);
    EXPECT_EQ(Buckets(r), (QList<double>{0, 0, 0, 15, 0, 0}));
    EXPECT_EQ(r.tairyu_gak, Currency());

    // More paid in advance than falls due: everything used up, the rest dropped.
    TCFYoteiRec big = EmptyYoteiRec();
    // 500 in advance meets only 30 + 40 = 70 due. The buckets stop at zero and do not go negative,
    // and the remaining 430 is not kept in the overdue amount either.
    big.tairyu_gak = Currency(-500);
    big.yotei_gak[0] = Currency(30);
    big.yotei_gak[5] = Currency(40);
    FoldAdvance(big);
    EXPECT_EQ(Buckets(big), (QList<double>{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(big.tairyu_gak, Currency());

    // A positive overdue amount stays as it is.
    TCFYoteiRec pos = EmptyYoteiRec();
    pos.tairyu_gak = Currency(12.5);
    pos.yotei_gak[2] = Currency(7);
    FoldAdvance(pos);
    EXPECT_EQ(pos.tairyu_gak, Currency(12.5));
    EXPECT_EQ(pos.yotei_gak[2], Currency(7));
}

TEST(YoteiSort, OrdersAndTies)
{
    // Builds a row with just the sort keys under test. Staff defaults to 1, so only partner 1,
    // given staff 2 below, reacts to the staff-first order.
    auto make = [](int Cd, const QString& Ini, int Pay, int Sight, int Close, int Tanto = 1) {
        TCFYoteiRec r = Row(Cd, QString(), Tanto);
        StrToFixed(r.initial, 2, Ini);
        r.rcv_pay_day = Pay;
        r.sight = Sight;
        r.close_day = Close;
        return r;
    };
    // The rows contain ties on purpose: 5 and 9 share an initial, as do 2 and 7, while 5 and 7
    // have equal terms and can only be told apart by code.
    const QList<TCFYoteiRec> base = {make(5, QStringLiteral("ｱ"), 10, 1, 20), make(2, QStringLiteral("ｶ"), 10, 1, 31),
                                     make(9, QStringLiteral("ｱ"), 5, 2, 20), make(1, QStringLiteral("ｱｲ"), 10, 0, 20, 2),
                                     make(7, QStringLiteral("ｶ"), 10, 1, 20)};
    // In the ysmYakutei cases the paying day counts first, then the months, then the closing day:
    // 9 pays on day 5, 1 has 0 months, 5 and 7 close on 20 and 2 on 31, giving 9, 1, 5, 7, 2.
    // Descending turns the keys round but leaves the tie 5, 7 in ascending code.
    struct TCase {
        TYoteiSortMode Mode;
        bool Asc;
        bool TantoFirst;
        QList<int> Expect;
    } cases[] = {
        {ysmCode, true, false, {1, 2, 5, 7, 9}},
        {ysmCode, false, false, {9, 7, 5, 2, 1}},
        {ysmInitial, true, false, {5, 9, 1, 2, 7}},
        // Descending by initial, equal initials still in ascending code.
        {ysmInitial, false, false, {2, 7, 1, 5, 9}},
        {ysmYakutei, true, false, {9, 1, 5, 7, 2}},
        {ysmYakutei, false, false, {2, 5, 7, 1, 9}},
        {ysmCode, false, true, {9, 7, 5, 2, 1}},
    };
    for (const TCase& c : cases) {
        // SortYoteiRows sorts in place, so each case starts from a fresh copy of the unsorted
        // rows.
        QList<TCFYoteiRec> l = base;
        TAPYoteiRec cond = Open();
        cond.SortMode = c.Mode;
        cond.AscendSort = c.Asc;
        SortYoteiRows(l, cond, c.TantoFirst);
        EXPECT_EQ(Codes(l), c.Expect) << "mode " << c.Mode << " asc " << c.Asc;
    }
    // Staff first: staff 1 before staff 2 whatever the order within.
    QList<TCFYoteiRec> l = base;
    // Partner 5 moves to staff 3. The staff groups are now 2, 7, 9 for staff 1, then 1 for staff
    // 2, then 5, an order that sorting by code alone could not give.
    l[0].tanto_cd = 3;
    TAPYoteiRec cond = Open();
    SortYoteiRows(l, cond, true);
    EXPECT_EQ(Codes(l), (QList<int>{2, 7, 9, 1, 5}));
}

TEST(YoteiOthers, FilterByCaller)
{
    // The starting row has staff 3, code 50, and a balance and overdue amount other than zero, so
    // it passes under an open condition and each case below changes what is to be tested.
    TCFYoteiRec r = Row(50, QString(), 3);
    r.kake_zan = Currency(100);
    r.tairyu_gak = Currency(10);
    // Set changes the condition, the row or both; the three flags say whether the row then counts
    // as one of the others for each caller.
    struct TCase {
        const char* What;
        std::function<void(TAPYoteiRec&, TCFYoteiRec&)> Set;
        // The callers read the staff codes differently. For a row of staff 3, start 1 and end 5
        // make it an other for the inquiry and its report, which want exactly staff 1, but not
        // from the menu, where 1 to 5 is a range. The end code therefore matters from the menu
        // alone. In staff mode the inquiry also disregards the partner range, while both reports
        // apply it.
        bool Inquiry, Report, Menu;
    } cases[] = {
        {"plain", [](TAPYoteiRec&, TCFYoteiRec&) {}, false, false, false},
        {"sundry", [](TAPYoteiRec&, TCFYoteiRec& R) { R.cstm_cd = 999999; }, true, true, true},
        {"other staff", [](TAPYoteiRec& C, TCFYoteiRec&) { C.StartTantoCd = 4; }, true, true, true},
        {"staff in range from the menu", [](TAPYoteiRec& C, TCFYoteiRec&) { C.StartTantoCd = 1; C.EndTantoCd = 5; },
         true, true, false},
        {"staff above the end", [](TAPYoteiRec& C, TCFYoteiRec&) { C.EndTantoCd = 2; }, false, false, true},
        {"partner range, staff mode", [](TAPYoteiRec& C, TCFYoteiRec&) { C.TantoEnabled = true; C.StartCstmCd = 60; },
         false, true, true},
        {"partner range", [](TAPYoteiRec& C, TCFYoteiRec&) { C.EndCstmCd = 49; }, true, true, true},
        {"zero balance hidden", [](TAPYoteiRec& C, TCFYoteiRec& R) { C.KakekinZeroVisible = false; R.kake_zan = Currency(); },
         true, true, true},
        {"zero balance shown", [](TAPYoteiRec&, TCFYoteiRec& R) { R.kake_zan = Currency(); }, false, false, false},
        {"zero overdue hidden", [](TAPYoteiRec& C, TCFYoteiRec& R) { C.TairyuZeroVisible = false; R.tairyu_gak = Currency(); },
         true, true, true},
        {"hidden in the group", [](TAPYoteiRec&, TCFYoteiRec& R) { R.is_dsp = 0; }, true, true, true},
    };
    for (const TCase& c : cases) {
        // Condition and row are made anew for each case, so one case's changes cannot leak into
        // the next.
        TAPYoteiRec cond = Open();
        TCFYoteiRec row = r;
        c.Set(cond, row);
        EXPECT_EQ(IsOtherPartner(row, cond, TYoteiCaller::Inquiry, false), c.Inquiry) << c.What;
        EXPECT_EQ(IsOtherPartner(row, cond, TYoteiCaller::Report, false), c.Report) << c.What;
        EXPECT_EQ(IsOtherPartner(row, cond, TYoteiCaller::ReportFromMenu, false), c.Menu) << c.What;
    }
    // The same hidden row counted as an other in the table above, where the last argument was
    // false.
    TCFYoteiRec hidden = r;
    hidden.is_dsp = 0;
    EXPECT_FALSE(IsOtherPartner(hidden, Open(), TYoteiCaller::Inquiry, true)) << "the switch lists hidden partners";
}

TEST(YoteiCompose, ReportStaffSubtotalsAndClosingRows)
{
    TAPYoteiRec cond = Open();
    cond.TantoEnabled = true;
    cond.EndTantoCd = 2;
    QList<TCFYoteiRec> l;
    // The second bucket gets half the balance, so the totals can be checked on a bucket as well as
    // on the balance.
    auto add = [&](int Cd, int Tanto, double Zan) {
        TCFYoteiRec r = Row(Cd, QString(), Tanto);
        r.kake_zan = Currency(Zan);
        r.yotei_gak[1] = Currency(Zan / 2);
        l << r;
    };
    add(1, 1, 100);
    add(2, 1, 50);
    add(3, 2, 30);
    add(4, 3, 7);   // staff out of range: others
    add(999999, 999999, 1);
    // Sorting by staff comes before composing: it brings P1 and P2 together, so that one subtotal
    // can follow them.
    SortYoteiRows(l, cond, true);
    ComposeYoteiReport(l, 100, cond, true, false);
    // Two partners end up in the others row, P4 and the sundry partner 999999, yet the label
    // counts one: the sundry partner adds its amount but not to the number.
    EXPECT_EQ(Names(l), (QStringList{"P1", "P2", "担当者　小計", "P3", "担当者　小計", "得意先　小計",
                                     "その他の得意先（   1件）", "合　　計"}));
    // Staff subtotals carry the code -1 and the closing rows 999999, which tells both apart from
    // partner rows.
    EXPECT_EQ(Codes(l), (QList<int>{1, 2, -1, 3, -1, 999999, 999999, 999999}));
    EXPECT_EQ(l[2].tanto_cd, 1);
    // The sums build on each other: 100 + 50 = 150 for staff 1, plus 30 of staff 2 gives the
    // subtotal 180, the others are 7 + 1 = 8, and the total is 188. The staff subtotals are not
    // added in again.
    EXPECT_EQ(l[2].kake_zan, Currency(150));
    EXPECT_EQ(l[4].tanto_cd, 2);
    EXPECT_EQ(l[5].kake_zan, Currency(180));
    EXPECT_EQ(l[6].kake_zan, Currency(8));
    EXPECT_EQ(l[7].kake_zan, Currency(188));
    EXPECT_EQ(l[7].yotei_gak[1], Currency(94));

    // From the inquiry: no staff subtotals, the plain subtotal label.
    QList<TCFYoteiRec> m = {Row(1), Row(999999)};
    m[1].kake_zan = Currency(5);
    ComposeYoteiReport(m, 200, Open(), false, false);
    EXPECT_EQ(Names(m), (QStringList{"P1", "小　　計", "その他の仕入先", "合　　計"}))
        << "the sundry partner alone makes an others row without a count";

    // Nothing at all: no rows; nothing gathered: the total alone.
    QList<TCFYoteiRec> none;
    // An empty list stays empty; a total row of zeros is not added.
    ComposeYoteiReport(none, 100, Open(), false, false);
    EXPECT_TRUE(none.isEmpty());
    // Without others a subtotal would only repeat the total, so it is left out.
    QList<TCFYoteiRec> one = {Row(1)};
    ComposeYoteiReport(one, 100, Open(), false, false);
    EXPECT_EQ(Names(one), (QStringList{"P1", "合　　計"}));
}

TEST(YoteiCompose, InquirySummaryRows)
{
    QList<TCFYoteiRec> l = {Row(1), Row(2), Row(3), Row(999999)};
    l[0].kake_zan = Currency(10);
    l[1].is_dsp = 0;
    l[1].kake_zan = Currency(4);
    l[3].kake_zan = Currency(1);
    // Works on the list in place: partner 2, hidden, and the sundry partner leave it, and their
    // amounts go to the summary. The total is 10 + 4 + 1 = 15, of which the others are 5.
    TYoteiSummary s = ComposeYoteiInquiry(l, 100, Open(), false);
    EXPECT_EQ(Codes(l), (QList<int>{1, 3}));
    EXPECT_EQ(s.OtherCount, 1);
    // The others row has the number 1 in its code field, equal to the count here, and not the
    // 999999 of the sundry partner.
    EXPECT_EQ(s.Others.cstm_cd, 1);
    // The flag of Shown chooses the wording, true for customers and false for suppliers. Unlike
    // the report's, the inquiry's labels begin with blanks.
    EXPECT_EQ(Names(s.Shown(true)), (QStringList{"　　 小　　計", "　　 その他の得意先（   1件）", "　　 合　　計"}));
    EXPECT_EQ(s.Total.kake_zan, Currency(15));

    QList<TCFYoteiRec> only = {Row(999999)};
    only[0].tairyu_gak = Currency(3);
    // No row is kept, so there is no subtotal, and with only the sundry partner the others label
    // has no count.
    s = ComposeYoteiInquiry(only, 200, Open(), false);
    EXPECT_TRUE(only.isEmpty());
    EXPECT_EQ(Names(s.Shown(false)), (QStringList{"　　 その他の仕入先", "　　 合　　計"}));

    // Others first, last and side by side: the kept rows close up in order
    // and only they make the subtotal.
    QList<TCFYoteiRec> mixed;
    for (int cd = 1; cd <= 7; ++cd) {
        mixed << Row(cd);
        mixed.last().kake_zan = Currency(cd);
        // Hidden are the first row, the neighbours 3 and 4, and the last row, the places where
        // removing rows while walking the list could skip one.
        mixed.last().is_dsp = (cd == 1 || cd == 3 || cd == 4 || cd == 7) ? 0 : 1;
    }
    s = ComposeYoteiInquiry(mixed, 100, Open(), false);
    EXPECT_EQ(Names(mixed), (QStringList{"P2", "P5", "P6"}));
    EXPECT_EQ(s.OtherCount, 4);
    EXPECT_EQ(s.Subtotal.kake_zan, Currency(2 + 5 + 6));
    EXPECT_EQ(s.Others.kake_zan, Currency(1 + 3 + 4 + 7));

    QList<TCFYoteiRec> plain = {Row(1)};
    s = ComposeYoteiInquiry(plain, 100, Open(), false);
    EXPECT_EQ(Names(s.Shown(true)), (QStringList{"　　 合　　計"}));
    QList<TCFYoteiRec> empty;
    s = ComposeYoteiInquiry(empty, 100, Open(), false);
    // With neither kept rows nor others, the total is left out as well.
    EXPECT_TRUE(s.Shown(false).isEmpty());
}

class YoteiRows : public YoteiFixture {};

TEST_F(YoteiRows, QueryBuildsOneRowPerPartnerOfTheUsersGroup)
{
    Tanto(3, QStringLiteral("山田"));
    // The fields after the branch are shown, closing day 20, one month and paying day 10; the
    // query must return each of them in its own field below.
    Partner(true, {1, QStringLiteral("甲商事"), 1000, 3, QStringLiteral("ｺｳ"), QStringLiteral("本店"), 1, 20, 1, 10,
                   QStringLiteral("03-1111")});
    Partner(true, Simple(2, QStringLiteral("乙商会"), 0));
    // Link code 8 puts this partner in another group than the user's 7, so it must not be loaded.
    Partner(true, Simple(4, QStringLiteral("他の組"), 10), 8);
    // The supplier deliberately has code 1 like the first customer, so a query that mixed the two
    // sides would show wrong amounts.
    Partner(false, {1, QStringLiteral("丙製作所"), 300, 999999, QString(), QString(), 1, 31, 2, 25, QString()});
    // Scheduled 100 on the 3rd of the month before, collected 150 before
    // the month, 30 on day 4 and 40 on day 12: the advance is folded.
    Age(true, 1, 0, 20240303, 100);
    // 100 scheduled less 150 collected before April leaves -50. Folding takes all 30 of day 4 and
    // then 20 of the 40 on day 12, which leaves 20 in the third bucket.
    Age(true, 1, 1, 20240325, 150);
    Age(true, 1, 0, 20240404, 30);
    Age(true, 1, 0, 20240412, 40);
    Age(true, 1, 1, 20240410, 70);  // collected inside the month
    Age(true, 1, 0, 20240505, 999); // after the month
    Age(false, 1, 0, 20240426, 60); // the supplier of the same code
    Age(false, 1, 0, 20240320, 11);
    TDMYotei dm;
    // The last argument is the staff-break mode. With false the staff name stays empty although
    // the code 3 is filled in.
    QList<TCFYoteiRec> rows = dm.LoadYoteiRows(100, kYm, false);
    ASSERT_EQ(Codes(rows), (QList<int>{1, 2})) << "only the user's link group";
    const TCFYoteiRec& a = rows.at(0);
    EXPECT_EQ(Nm(a), QStringLiteral("甲商事"));
    EXPECT_EQ(a.tairyu_gak, Currency());
    EXPECT_EQ(Buckets(a), (QList<double>{0, 0, 20, 0, 0, 0}));
    EXPECT_EQ(a.kake_zan, Currency(1000));
    EXPECT_EQ(a.tanto_cd, 3);
    EXPECT_EQ(QString::fromUtf16(a.tanto_nm), QString()) << "names only in staff-break mode";
    EXPECT_EQ(QString::fromUtf16(a.initial), QStringLiteral("ｺｳ"));
    EXPECT_EQ(QString::fromUtf16(a.branch_nm), QStringLiteral("本店"));
    EXPECT_EQ(QString::fromUtf16(a.phone_no), QStringLiteral("03-1111"));
    EXPECT_EQ(a.close_day, 20);
    EXPECT_EQ(a.sight, 1);
    EXPECT_EQ(a.rcv_pay_day, 10);
    // These two values come from the fixed last invoice that the fixture writes for each sales
    // partner.
    EXPECT_EQ(a.seikyu_ymd, 20240320);
    EXPECT_EQ(a.seikyu_zan, Currency(5000));
    EXPECT_EQ(a.is_dsp, 1);
    // No bucket rows: a row of zeros.
    EXPECT_EQ(Buckets(rows.at(1)), (QList<double>{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(rows.at(1).tairyu_gak, Currency());

    // The same code on the payment side: 11 from 20 March is overdue and 60 from 26 April falls in
    // the last bucket. A positive overdue amount is not folded.
    rows = dm.LoadYoteiRows(200, kYm, true);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.at(0).tairyu_gak, Currency(11));
    EXPECT_EQ(Buckets(rows.at(0)), (QList<double>{0, 0, 0, 0, 0, 60}));
    EXPECT_EQ(rows.at(0).seikyu_zan, Currency()) << "payables carry no invoice";
    EXPECT_EQ(rows.at(0).close_day, 31);
    EXPECT_EQ(rows.at(0).rcv_pay_day, 25);

    rows = dm.LoadYoteiRows(100, kYm, true);
    EXPECT_EQ(QString::fromUtf16(rows.at(0).tanto_nm), QStringLiteral("山田"));
    // The month before: the April amounts are past its end.
    rows = dm.LoadYoteiRows(100, 202403, false);
    // Seen from March, the 100 of 3 March is inside the month and goes to the first bucket. The
    // 150 collected on 25 March is inside it too and counts nowhere, so nothing is overdue or in
    // advance.
    EXPECT_EQ(Buckets(rows.at(0)), (QList<double>{100, 0, 0, 0, 0, 0}));
    EXPECT_EQ(rows.at(0).tairyu_gak, Currency());
}

TEST_F(YoteiRows, LastPartnerIsFoldedToo)
{
    Partner(true, Simple(1, QStringLiteral("A"), 1));
    Partner(true, Simple(2, QStringLiteral("B"), 1));
    // Both partners get the same amounts, -50 in advance against 80 due. A loader that folded a
    // partner only on reaching the next one would leave the second at -50 and 80 in place of 0 and
    // 30.
    for (int cd : {1, 2}) {
        Age(true, cd, 1, 20240320, 50);
        Age(true, cd, 0, 20240402, 80);
    }
    TDMYotei dm;
    const QList<TCFYoteiRec> rows = dm.LoadYoteiRows(100, kYm, false);
    ASSERT_EQ(rows.size(), 2);
    for (const TCFYoteiRec& r : rows) {
        EXPECT_EQ(r.tairyu_gak, Currency()) << r.cstm_cd;
        EXPECT_EQ(r.yotei_gak[0], Currency(30)) << r.cstm_cd;
    }
}

TEST_F(YoteiRows, RememberedConditionsAreNormalised)
{
    const QString sec = QStringLiteral("TFMCFYotei/100");
    // Nothing has been stored in this section yet, which is how the screens recognise a first use.
    EXPECT_FALSE(HasYoteiConditions(sec));
    TAPYoteiRec r = Open();
    r.StartTantoCd = 12;
    r.SortMode = ysmYakutei;
    r.AscendSort = false;
    r.TairyuZeroVisible = false;
    WriteYoteiConditions(sec, r);
    EXPECT_TRUE(HasYoteiConditions(sec));
    // The order is stored as the number of the enumerator, here 2 for ysmYakutei.
    EXPECT_EQ(ReadCompanyIni(sec, QStringLiteral("SortMode")), QStringLiteral("2"));
    TAPYoteiRec back;
    // The record starts from the defaults before reading, so the values checked below that differ
    // from them must come from the stored section.
    InitAPYoteiRec(back);
    ReadYoteiConditions(sec, back);
    EXPECT_FALSE(back.TantoEnabled);
    EXPECT_EQ(back.StartTantoCd, 12);
    EXPECT_EQ(back.SortMode, ysmYakutei);
    EXPECT_FALSE(back.AscendSort);
    EXPECT_TRUE(back.KakekinZeroVisible);
    EXPECT_FALSE(back.TairyuZeroVisible);
    // Values out of range or not numbers.
    WriteCompanyIni(sec, QStringLiteral("SortMode"), QStringLiteral("7"));
    // A code below zero is read back as -1, the value for a limit that is not set.
    WriteCompanyIni(sec, QStringLiteral("StartCstmCd"), QStringLiteral("-40"));
    WriteCompanyIni(sec, QStringLiteral("AscendSort"), QStringLiteral("x"));
    // Reads into the same record, which still holds ysmYakutei and a descending order from before.
    // The defaults found afterwards were therefore set by the reading and are not just untouched
    // fields.
    ReadYoteiConditions(sec, back);
    EXPECT_EQ(back.SortMode, ysmCode);
    EXPECT_EQ(back.StartCstmCd, -1);
    EXPECT_TRUE(back.AscendSort);
}

TEST_F(YoteiRows, HiddenPartnersFollowTheCompanySwitch)
{
    TYoteiPartner hidden = Simple(1, QStringLiteral("隠し"), 10);
    hidden.IsDsp = 0;
    Partner(false, hidden);
    Partner(false, Simple(2, QStringLiteral("見え"), 20));
    // One data module serves both passes, so the second pass also shows that a change of the
    // switch takes effect without creating it again.
    TDMYotei dm;
    for (bool on : {false, true}) {
        // The first argument selects the payment side, the one that IsDspGepo(200) asks about
        // below.
        ShowHidden(false, on);
        QList<TCFYoteiRec> rows = dm.LoadYoteiRows(200, kYm, false);
        // Composing removes the others from rows, so the codes checked next are the partners left
        // for display. The hidden partner is either kept there or counted in OtherCount, not both.
        const TYoteiSummary s = ComposeYoteiInquiry(rows, 200, Open(), TDMYotei::IsDspGepo(200));
        EXPECT_EQ(Codes(rows), on ? (QList<int>{1, 2}) : (QList<int>{2})) << on;
        EXPECT_EQ(s.OtherCount, on ? 0 : 1) << on;
    }
}
