// Collection management rows: the netting of what was due before and in
// the month against what was collected, the ratio texts, the buckets of
// later months, the target test (the "none" partner, the closing day, the
// zero filters, hidden partners), the orders and the report's and the
// inquiry's closing rows.
#include "KaishuFixture.h"
#include "platform/db/FDQuery.h"

using namespace QBKaishu;

namespace {

// Builds a row for April 2024 from three amounts. A negative Kurikoshi stands for a surplus and is
// entered as a collected bucket of the month before, with the sign turned; zero adds no older
// bucket. FinishKaishuRow comes last because it nets the sums that the buckets have built up.
TKaishuRec KsNetted(double Kurikoshi, double Togetu, double Jisseki)
{
    TKaishuRec r = EmptyKaishuRec();
    const int m = 202404;
    if (Kurikoshi > 0)
        AddKaishuBucket(r, 0, 202403, Currency(Kurikoshi), m, -1);
    if (Kurikoshi < 0)
        AddKaishuBucket(r, 1, 202403, Currency(-Kurikoshi), m, -1);
    AddKaishuBucket(r, 0, m, Currency(Togetu), m, 0);
    AddKaishuBucket(r, 1, m, Currency(Jisseki), m, 0);
    FinishKaishuRow(r);
    return r;
}

// Makes a row without the database. IsDsp is set to 1 because a row with 0 counts as hidden and
// could be left out for that reason alone; the default terms are closing day 20, sight 1, payment
// day 10.
TKaishuRec KsCoded(int Cd, const char16_t* Initial, int Tanto = 0, int Close = 20, int Sight = 1, int Pay = 10)
{
    TKaishuRec r = EmptyKaishuRec();
    r.CstmCd = Cd;
    r.TantoCd = Tanto;
    StrToFixed(r.InitialWord, 2, QString::fromUtf16(Initial));
    r.CloseDay = Close;
    r.Sight = Sight;
    r.RcvPayDay = Pay;
    r.IsDsp = 1;
    return r;
}

QString KsName(const TKaishuRec& R)
{
    return QString::fromUtf16(R.CstmNm);
}

double KsAmount(Currency C)
{
    return C.ToDouble();
}

// Gives the codes in list order, so one comparison checks both which partners are there and how
// they are sorted.
QList<int> KsCodes(const QList<TKaishuRec>& L)
{
    QList<int> c;
    for (const TKaishuRec& r : L)
        c << r.CstmCd;
    return c;
}

} // namespace

// What was collected goes against the older amount first and only the rest against the month's
// own. With 100 older, 50 due and 120 collected, 100 settles the older part, the remaining 20
// reduces the 50, and 30 stays overdue in Tairyu1.
TEST(KaishuNetting, OlderOverdueIsSettledFirst)
{
    // The ratio is collected over to collect: 10 of 20 gives 50.0, 30 of 150 gives 20.0. A surplus
    // larger than the month's amount, -80 against 50, leaves -30 to collect, nothing of the month,
    // and a ratio of -33.3.
    struct TCase {
        double Kurikoshi, Togetu, Jisseki;
        double Yokaishu, TogetuAfter, Tairyu2, Tairyu1;
        const char* Ratio;
    } cases[] = {
        {-30, 50, 10, 20, 20, 0, 10, "50.0"},   // a surplus used up against the month
        {100, 50, 120, 150, 50, 0, 30, "80.0"}, // the excess reduces the month's own
        {0, 0, 5, 0, 0, 0, -5, "*"},            // nothing to collect
        {-80, 50, 10, -30, 0, -30, -10, "-33.3"},
        {100, 50, 30, 150, 50, 70, 50, "20.0"},
    };
    for (const TCase& c : cases) {
        const TKaishuRec r = KsNetted(c.Kurikoshi, c.Togetu, c.Jisseki);
        const std::string at = std::to_string(c.Kurikoshi) + "/" + std::to_string(c.Togetu);
        EXPECT_EQ(r.Yokaishu.ToDouble(), c.Yokaishu) << at;
        EXPECT_EQ(r.Togetu.ToDouble(), c.TogetuAfter) << at;
        EXPECT_EQ(r.Tairyu2.ToDouble(), c.Tairyu2) << at;
        EXPECT_EQ(r.Tairyu1.ToDouble(), c.Tairyu1) << at;
        // Netting changes Togetu but must leave Kurikoshi as entered: -30 stays -30 although the
        // surplus has been used against the month.
        EXPECT_EQ(r.Kurikoshi.ToDouble(), c.Kurikoshi) << "the carried-over amount stays";
        EXPECT_EQ(KaishuRatioText(r), QString::fromUtf8(c.Ratio)) << at;
    }
}

// The limit goes by the length of the text, not by the sign: 1000 of 100 would read 1,000.0 and is
// replaced by asterisks, while -100.0 has six characters and is kept.
TEST(KaishuNetting, RatioLimitsAndTermTexts)
{
    TKaishuRec r = EmptyKaishuRec();
    r.Yokaishu = Currency(100);
    r.Jisseki = Currency(1000);
    EXPECT_EQ(KaishuRatioText(r), QStringLiteral("****")) << "1,000.0 has seven characters";
    r.Jisseki = Currency(-100);
    EXPECT_EQ(KaishuRatioText(r), QStringLiteral("-100.0"));
    SetKaishuRatio(r);
    EXPECT_EQ(QString::fromUtf16(r.Ratio), QStringLiteral("-100.0"));
    QString t;
    FormatClosingDays(20, 1, 10, t);
    EXPECT_EQ(t, QStringLiteral("20  翌 月  10"));
    // For the closing day 99 reads as 末, and for the payment day 0 does so too.
    FormatClosingDays(99, 0, 0, t);
    EXPECT_EQ(t, QStringLiteral("末  当 月  末"));
    // The mode picks the word, 回収 for 100 and 支払 for 200. A payment day of one digit is padded
    // with a blank, as in the last caption.
    EXPECT_EQ(GetYakujoCaption(100, 1, 10), QStringLiteral("   翌月10日回収  小計"));
    EXPECT_EQ(GetYakujoCaption(200, 2, 99), QStringLiteral("2か月後末日支払  小計"));
    EXPECT_EQ(GetYakujoCaption(100, 9, 5), QStringLiteral(" 5日回収  小計")) << "no prefix past six months";
}

TEST(KaishuNetting, LaterBuckets)
{
    TKaishuRec r = EmptyKaishuRec();
    // A due bucket n months ahead goes to Yoteigak[n - 1], up to the sixth entry, which also takes
    // everything later: 60 at six months and 90 at nine make 150.
    AddKaishuBucket(r, 0, 202405, Currency(10), 202404, 1);
    AddKaishuBucket(r, 0, 202501, Currency(90), 202404, 9);
    AddKaishuBucket(r, 0, 202410, Currency(60), 202404, 6);
    AddKaishuBucket(r, 1, 202406, Currency(500), 202404, 2); // collected later: nowhere
    AddKaishuBucket(r, 2, 202404, Currency(7), 202404, 0);   // no such kind
    FinishKaishuRow(r);
    EXPECT_EQ(r.Yoteigak[0].ToDouble(), 10);
    EXPECT_EQ(r.Yoteigak[1].ToDouble(), 0);
    EXPECT_EQ(r.Yoteigak[5].ToDouble(), 150) << "six months and more in the sixth";
    EXPECT_EQ(r.Jisseki.ToDouble(), 0);
    EXPECT_EQ(r.Togetu.ToDouble(), 0);
}

// IsOutOfTarget answers true for a row that is left out. One row and one set of conditions are
// changed step by step, so each expectation rests on the assignments before it; a line added in
// the middle affects the ones that follow.
TEST(KaishuTarget, FiltersByCaller)
{
    TAPKaishuRec c;
    InitAPKaishuRec(c);
    c.TantoEnabled = false;
    bool msg = false;
    TKaishuRec r = KsCoded(5, u"ｱ", 3);
    EXPECT_FALSE(IsOutOfTarget(r, c, TKaishuCaller::Inquiry, false, msg));
    r.CstmCd = kKaishuSundryCd;
    EXPECT_TRUE(IsOutOfTarget(r, c, TKaishuCaller::Inquiry, true, msg)) << "the none partner";
    r.CstmCd = 5;
    // The closing day: 99 matches only 99.
    c.BilDay = 99;
    r.CloseDay = 99;
    EXPECT_FALSE(IsOutOfTarget(r, c, TKaishuCaller::Inquiry, false, msg));
    // A closing day of 0 is not taken for the month end here, so it fails the condition 99.
    r.CloseDay = 0;
    EXPECT_TRUE(IsOutOfTarget(r, c, TKaishuCaller::Inquiry, false, msg));
    // 0 switches the closing day condition off again; otherwise it would decide the staff checks
    // below.
    c.BilDay = 0;
    // Staff: a range from the menu, one staff member otherwise.
    c.StartTantoCd = 2;
    c.EndTantoCd = 4;
    // The row has staff code 3. From the menu the range 2 to 4 admits it, while the plain report
    // compares with the start code alone, and 3 is not 2. TantoEnabled is still false, so the
    // codes restrict without that switch.
    EXPECT_FALSE(IsOutOfTarget(r, c, TKaishuCaller::ReportFromMenu, false, msg));
    EXPECT_TRUE(IsOutOfTarget(r, c, TKaishuCaller::Report, false, msg));
    c.StartTantoCd = 3;
    EXPECT_FALSE(IsOutOfTarget(r, c, TKaishuCaller::Inquiry, false, msg));
    // The partner range does not hold in the inquiry's staff mode.
    c.StartCstmCd = 6;
    EXPECT_TRUE(IsOutOfTarget(r, c, TKaishuCaller::Inquiry, false, msg));
    c.TantoEnabled = true;
    // The row's code 5 lies below the start code 6. In staff mode the inquiry ignores that, but
    // the report still applies it.
    EXPECT_FALSE(IsOutOfTarget(r, c, TKaishuCaller::Inquiry, false, msg));
    EXPECT_TRUE(IsOutOfTarget(r, c, TKaishuCaller::Report, false, msg));
    // Clears the partner and staff limits, so that the checks below turn on the zero filters and
    // the hidden flag only.
    InitAPKaishuRec(c);
    // Zero filters and the hidden partner.
    c.TairyuZeroVisible = false;
    EXPECT_TRUE(IsOutOfTarget(r, c, TKaishuCaller::Inquiry, false, msg)) << "no positive overdue";
    // A positive amount in Tairyu2 is enough for the overdue filter, with Tairyu1 still 0.
    r.Tairyu2 = Currency(1);
    EXPECT_FALSE(IsOutOfTarget(r, c, TKaishuCaller::Inquiry, false, msg));
    c.KakekinZeroVisible = false;
    EXPECT_TRUE(IsOutOfTarget(r, c, TKaishuCaller::Inquiry, false, msg)) << "no current balance";
    // Needed before the hidden check: the zero balance filter is still on and would leave the row
    // out by itself.
    r.TodayZan = Currency(1);
    r.IsDsp = 0;
    EXPECT_TRUE(IsOutOfTarget(r, c, TKaishuCaller::Inquiry, false, msg));
    EXPECT_FALSE(IsOutOfTarget(r, c, TKaishuCaller::Inquiry, true, msg)) << "hidden partners listed by the switch";
    // None of the calls so far has set the mark, since Yokaishu was 0 throughout.
    EXPECT_FALSE(msg);
    r.Yokaishu = Currency(-1);
    r.CstmCd = kKaishuSundryCd;
    EXPECT_TRUE(IsOutOfTarget(r, c, TKaishuCaller::Inquiry, true, msg));
    EXPECT_TRUE(msg) << "a negative amount to collect is noted also when left out";
}

TEST(KaishuSort, OrdersAndTies)
{
    // Partners 2 and 3 share initial and due term, which leaves the code to decide between them.
    // Partner 1 has the lowest sight but the latest payment day, so it shows which of the two is
    // compared first.
    QList<TKaishuRec> l = {KsCoded(3, u"ｶ", 2, 20, 1, 10), KsCoded(1, u"ｱ", 2, 25, 0, 31), KsCoded(2, u"ｶ", 1, 20, 1, 10),
                           KsCoded(4, u"ｱｲ", 1, 10, 1, 10)};
    TAPKaishuRec c;
    InitAPKaishuRec(c);
    SortKaishuList(l, c, false);
    EXPECT_EQ(KsCodes(l), (QList<int>{1, 2, 3, 4}));
    c.AscendSort = false;
    SortKaishuList(l, c, false);
    // Without another key the code itself is reversed; in the two other orders it only breaks ties
    // and then stays ascending in both directions.
    EXPECT_EQ(KsCodes(l), (QList<int>{4, 3, 2, 1}));
    c.SortMode = kismInitial;
    SortKaishuList(l, c, false);
    EXPECT_EQ(KsCodes(l), (QList<int>{2, 3, 4, 1})) << "equal initials by code ascending";
    c.AscendSort = true;
    SortKaishuList(l, c, false);
    EXPECT_EQ(KsCodes(l), (QList<int>{1, 4, 2, 3}));
    c.SortMode = kismYakutei;
    SortKaishuList(l, c, false);
    EXPECT_EQ(KsCodes(l), (QList<int>{4, 2, 3, 1})) << "day, sight, closing day, code";
    c.AscendSort = false;
    SortKaishuList(l, c, false);
    // Descending puts payment day 31 first and closing day 10 last; 2 and 3 are equal in all three
    // term values and keep ascending codes.
    EXPECT_EQ(KsCodes(l), (QList<int>{1, 2, 3, 4}));
    SortKaishuList(l, c, true);
    // Staff codes stay ascending although the order is descending: 2 and 4 belong to staff 1, then
    // 1 and 3 to staff 2. The term order applies within each.
    EXPECT_EQ(KsCodes(l), (QList<int>{2, 4, 1, 3})) << "staff first";
}

class KaishuRows : public KaishuFixture {};

TEST_F(KaishuRows, BucketsOfEveryMonthAndPartnersWithout)
{
    Partner(true, KPartner(1, QStringLiteral("甲商事")));
    Partner(true, KPartner(2, QStringLiteral("乙商会")));
    Partner(true, KPartner(999999, QStringLiteral("諸口")));
    Partner(false, KPartner(1, QStringLiteral("仕入先甲")));
    Partner(true, KPartner(8, QStringLiteral("他グループ")), 9);
    // With the 5 from three months back below, 105 is carried over and 155 is to collect. The 120
    // collected settles the 105 and takes 15 off the 50, leaving 35.
    Netting(true, 1, 100, 50, 120);
    Age(true, 1, 0, 1, 30);
    Age(true, 1, 0, 9, 70);
    Age(true, 1, 1, 2, 500);
    Age(true, 1, 0, -3, 5);
    // The supplier has the same code 1 as a customer. Its 999 must show up on side 200 only, so
    // the side has to be part of the match.
    Age(false, 1, 0, 0, 999);
    Age(true, 999999, 0, 0, 40);
    const QList<TKaishuRec> rows = Rows();
    ASSERT_EQ(KsCodes(rows), (QList<int>{1, 2, 999999})) << "only the user's group";
    const TKaishuRec& a = rows.at(0);
    EXPECT_EQ(KsName(a), QStringLiteral("甲商事"));
    EXPECT_EQ(KsAmount(a.Kurikoshi), 105);
    EXPECT_EQ(KsAmount(a.Yokaishu), 155);
    EXPECT_EQ(KsAmount(a.Jisseki), 120);
    EXPECT_EQ(KsAmount(a.Tairyu2), 0);
    EXPECT_EQ(KsAmount(a.Tairyu1), 35);
    EXPECT_EQ(KsAmount(a.Yoteigak[0]), 30);
    EXPECT_EQ(KsAmount(a.Yoteigak[5]), 70);
    EXPECT_EQ(KsAmount(a.Yoteigak[1]), 0) << "collected later shows nowhere";
    EXPECT_EQ(KsAmount(a.TodayZan), 100);
    EXPECT_EQ(a.CloseDay, 20);
    EXPECT_EQ(a.IsDsp, 1);
    EXPECT_EQ(KsAmount(rows.at(1).Yokaishu), 0) << "no buckets, zero amounts";
    EXPECT_EQ(KsAmount(Rows(200).at(0).Togetu), 999) << "the supplier side";

    // The inquiry: the none partner's amounts in the others row, uncounted.
    QList<TKaishuRec> l = rows;
    // The call removes the none partner from l and returns the closing rows apart. Its 40 still
    // counts in the total, 155 + 40 = 195, though the number of others stays 0.
    TKaishuSummary s = MakeInquirySubTotal(l, 100, Cond(), false);
    EXPECT_EQ(KsCodes(l), (QList<int>{1, 2}));
    EXPECT_EQ(s.OtherCount, 0);
    EXPECT_TRUE(s.OthersExist);
    EXPECT_EQ(KsAmount(s.Others.Togetu), 40);
    EXPECT_EQ(KsName(s.Others), QStringLiteral("　その他の得意先（   0件）"));
    EXPECT_EQ(KsAmount(s.Total.Yokaishu), 195);
    EXPECT_EQ(s.Shown(true).size(), 3);
}

TEST_F(KaishuRows, TheStatementBindsTheLinkCode)
{
    TDMKaishu dm;
    dm.SetSQL(100, Cond());
    const QString sql = dm.qryAgeamnt->SQL->Text();
    EXPECT_TRUE(sql.contains(QStringLiteral(":LINK_CD"))) << sql.toStdString();
    // 7 is the link code set by the fixture; this text would appear if the value were written into
    // the statement.
    EXPECT_FALSE(sql.contains(QStringLiteral("= 7")));
}

TEST(KaishuReportRows, ClosingRows)
{
    // Leaves the name empty, so partner lines appear as empty strings among the captions when the
    // names are compared further down.
    auto partner = [](int Cd, int Tanto, int Sight, int Pay, double Yokaishu) {
        TKaishuRec r = KsCoded(Cd, u"ｱ", Tanto, 20, Sight, Pay);
        r.Yokaishu = Currency(Yokaishu);
        r.TodayZan = Currency(1);
        return r;
    };
    TAPKaishuRec c;
    InitAPKaishuRec(c);
    c.TantoEnabled = false;
    // Nothing left out: the total alone.
    QList<TKaishuRec> l = {partner(1, 1, 1, 10, 10), partner(2, 1, 1, 10, 20)};
    TKaishuReportInfo info = MakeReportSubTotal(l, 100, c, false, false);
    // Unlike the inquiry's function, this one appends the closing rows to the list itself: two
    // partners and the total.
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(KsName(l.at(2)), QStringLiteral("合　　計"));
    EXPECT_EQ(KsAmount(l.at(2).Yokaishu), 30);
    EXPECT_TRUE(info.ExistTarget);

    // Due-term order under the staff break: the due-term subtotal of a
    // group comes before its staff subtotal.
    c.TantoEnabled = true;
    c.SortMode = kismYakutei;
    // Staff 1 has two different terms, so two term subtotals come before its staff subtotal of 10
    // + 20 = 30. Partner 4 has staff code 3, above the end code 2, and moves to the others row.
    // The total is 30 + 5 - 7 = 28.
    l = {partner(1, 1, 1, 10, 10), partner(2, 1, 2, 10, 20), partner(3, 2, 1, 10, 5), partner(4, 3, 1, 10, -7)};
    c.EndTantoCd = 2;
    info = MakeReportSubTotal(l, 100, c, true, false);
    QStringList names;
    for (const TKaishuRec& r : l)
        names << KsName(r);
    EXPECT_EQ(names, (QStringList{QString(), QStringLiteral("   翌月10日回収  小計"), QString(),
                                  QStringLiteral("2か月後10日回収  小計"), QStringLiteral("担当者　小計"), QString(),
                                  QStringLiteral("   翌月10日回収  小計"), QStringLiteral("担当者　小計"),
                                  QStringLiteral("得意先　小計"), QStringLiteral("その他の得意先（   1件）"),
                                  QStringLiteral("合　　計")}));
    // Closing rows are told apart by special codes in CstmCd, and a staff subtotal keeps the staff
    // code of its group.
    EXPECT_EQ(l.at(4).CstmCd, kKaishuStaffSubtotalCd);
    EXPECT_EQ(l.at(4).TantoCd, 1);
    EXPECT_EQ(KsAmount(l.at(4).Yokaishu), 30);
    EXPECT_EQ(l.at(1).CstmCd, kKaishuTermSubtotalCd);
    EXPECT_EQ(KsAmount(l.last().Yokaishu), 28);
    EXPECT_TRUE(info.TairyuMsg) << "the left-out partner's negative amount";

    // Every partner left out: others and total; with nothing in them none.
    l = {partner(7, 9, 1, 10, 3)};
    info = MakeReportSubTotal(l, 200, c, true, false);
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(KsName(l.at(0)), QStringLiteral("その他の仕入先（   1件）"));
    // ExistTarget answers whether a partner line remains, not whether the list has rows: others
    // and total are there, yet it is false.
    EXPECT_FALSE(info.ExistTarget);
    // The none partner is left out without being counted, and with nothing to collect it gives no
    // others row and no total either.
    TKaishuRec none = partner(999999, 9, 1, 10, 0);
    l = {none};
    MakeReportSubTotal(l, 100, c, true, false);
    EXPECT_TRUE(l.isEmpty());
}
