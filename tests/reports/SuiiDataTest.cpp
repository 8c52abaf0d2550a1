// The trend data: the period and the base rows read from the monthly
// totals (a key without totals, a customer whose staff member is missing,
// hidden customers), the ratios and totals of a selected month at the
// start of the term, thousands of yen, sorting and ranking with the others
// row, the two-key groups and the printed two-key list of no group.
#include "reports/QBDMSuii.h"

#include "SuiiFixture.h"

#include <memory>

using namespace QBSuii;

namespace {

class SuiiData : public SuiiFixture {
protected:
    void SetUp() override
    {
        SuiiFixture::SetUp();
        if (HasFatalFailure())
            return;
        FDM = std::make_unique<TDMSuii>(nullptr);
    }
    void TearDown() override
    {
        FDM.reset();
        SuiiFixture::TearDown();
    }
    const TCFSuiiRec* Find(const QString& Name1) const
    {
        for (const TCFSuiiRec& r : FDM->SuiiList())
            if (FixedToStr(r.Name1) == Name1)
                return &r;
        return nullptr;
    }
    QStringList Names() const
    {
        QStringList n;
        for (const TCFSuiiRec& r : FDM->SuiiList())
            n << FixedToStr(r.Name1);
        return n;
    }
    std::unique_ptr<TDMSuii> FDM;
};

// A shape and a base row for the list builder alone.
TSuiiShape SdShape(int DspIdx = 11, bool Uriage = true)
{
    TSuiiShape s;
    s.Mode = Uriage ? 151 : 162;
    s.IsUriage = Uriage;
    s.KeyKind = 1;
    s.DspIdx = DspIdx;
    return s;
}

TCFSuiiRec SdRow(const QString& Cd, double Month0, double Prev0 = 0)
{
    TCFSuiiRec r = EmptySuiiRec();
    StrToFixed(r.CD1, 16, Cd);
    StrToFixed(r.Name1, 40, QStringLiteral("得意先") + Cd);
    r.Month_Gak1[0] = Currency(Month0);
    r.Month_Gak2[0] = Currency(Prev0);
    return r;
}

TEST(SuiiList, RatiosOfTheFirstMonthAndTheCumulativeComparison)
{
    // The term's first month selected: only month 0 counts; the year total
    // is the first half; the second half has neither amount nor ratio.
    const TSuiiShape s = SdShape(0);
    TCFSuiiRec r = SdRow(QStringLiteral("000001"), 1500, 1000);
    r.Month_Gak1[3] = Currency(9999); // a later month: read, never counted
    r.Month_Gak2[3] = Currency(9999);
    CalcMonthRates(s, r);
    CalcTotals(s, r);
    EXPECT_EQ(r.Month_Rate[0], Currency(150));
    EXPECT_TRUE(r.Dsp_Rate[0]);
    EXPECT_FALSE(r.Dsp_Rate[3]);
    EXPECT_EQ(r.Total_Gak1[0], Currency(1500));
    EXPECT_EQ(r.Total_Gak1[2], r.Total_Gak1[0]);
    EXPECT_EQ(r.Total_Gak2[2], Currency(1000));
    EXPECT_EQ(r.Total_Gak1[1], Currency());
    EXPECT_FALSE(r.Total_Dsp_Rate[1]);
    EXPECT_TRUE(r.Total_Dsp_Rate[2]);

    // No ratio on a cumulative comparison amount of 0 or less, whatever
    // the sales; a ratio again once the sum turns positive.
    const TSuiiShape full = SdShape(11);
    TCFSuiiRec n = SdRow(QStringLiteral("000002"), 300, -100);
    n.Month_Gak2[1] = Currency(100); // cumulative 0
    n.Month_Gak2[2] = Currency(200); // cumulative 200
    n.Month_Gak1[1] = Currency(50);
    n.Month_Gak1[2] = Currency(50);
    CalcMonthRates(full, n);
    EXPECT_FALSE(n.Dsp_Rate[0]);
    EXPECT_FALSE(n.Dsp_Rate[1]);
    EXPECT_TRUE(n.Dsp_Rate[2]);
    EXPECT_EQ(n.Month_Rate[2], Currency(200)) << "400 of 200";
    // Gross profit: a negative profit shows no ratio.
    const TSuiiShape gross = SdShape(11, false);
    TCFSuiiRec g = SdRow(QStringLiteral("000003"), 1000, -10);
    CalcMonthRates(gross, g);
    EXPECT_FALSE(g.Dsp_Rate[0]);
    // A third of a percent rounds half away from zero to one decimal.
    EXPECT_EQ(CalcRate(Currency(3), Currency(1)), Currency(33.3));
    EXPECT_EQ(CalcRate(Currency(8), Currency(1)), Currency(12.5));
    EXPECT_EQ(RateText(Currency(1234.56)), QStringLiteral("1,234.6"));
}

TEST(SuiiList, ThousandsOfYenAreCutTowardZero)
{
    const struct {
        double Yen;
        double Thousands;
    } cases[] = {{1234567, 1234}, {-1999, -1}, {999, 0}, {-1000, -1}, {0, 0}, {1000.5, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(ToThousandYen(Currency(c.Yen)), Currency(c.Thousands)) << c.Yen;
}

TEST(SuiiList, SortRankRangeAndTheOthersRow)
{
    TSuiiShape s = SdShape(0);
    QList<TCFSuiiRec> base = {SdRow(QStringLiteral("000001"), 500000), SdRow(QStringLiteral("000002"), 300000),
                              SdRow(QStringLiteral("000003"), 300000), SdRow(QStringLiteral("000004"), 100000),
                              SdRow(QStringLiteral("999999"), 7000)};
    TAPSuiiRec c;
    InitAPSuiiRec(c);
    c.LK_SortMode = ssmGaku;
    c.LK_AscendSort = false;
    int count = 0;
    QList<TCFSuiiRec> l = BuildSuiiList(s, c, base, count);
    // Equal totals in descending order: the higher code first.
    ASSERT_GE(l.size(), 4);
    EXPECT_EQ(FixedToStr(l.at(1).CD1), QStringLiteral("000003"));
    EXPECT_EQ(FixedToStr(l.at(2).CD1), QStringLiteral("000002"));
    const QList<int> ranks = {l.at(0).Rank, l.at(1).Rank, l.at(2).Rank, l.at(3).Rank};
    EXPECT_EQ(ranks, (QList<int>{1, 2, 2, 4}));
    EXPECT_EQ(count, 0);
    // The "none" customer goes to the others row uncounted.
    EXPECT_EQ(FixedToStr(l.at(5).Name1), QStringLiteral("その他の得意先"));
    EXPECT_EQ(l.at(5).Total_Gak1[2], Currency(7)) << "thousands of yen";
    EXPECT_EQ(FixedToStr(l.last().Name1), QStringLiteral("【合計】"));
    EXPECT_EQ(l.last().Total_Gak1[2], Currency(1207));

    // Rank range 2 to 2 keeps both 300s; the others count 2.
    c.LK_RankingStart = 2;
    c.LK_RankingEnd = 2;
    l = BuildSuiiList(s, c, base, count);
    EXPECT_EQ(count, 2);
    ASSERT_EQ(l.size(), 5);
    EXPECT_EQ(FixedToStr(l.at(2).Name1), QStringLiteral("【小計】"));
    EXPECT_EQ(FixedToStr(l.at(3).Name1), QStringLiteral("その他の得意先（ 2件）"));
    EXPECT_EQ(l.at(3).Total_Gak1[2], Currency(607));
    EXPECT_EQ(l.at(4).Total_Gak1[2], Currency(1207));

    // Ascending code order numbers every row, the summary rows as well.
    InitAPSuiiRec(c);
    c.LK_TokiZeroDataCheck = true;
    base << SdRow(QStringLiteral("000005"), 0);
    l = BuildSuiiList(s, c, base, count);
    EXPECT_EQ(count, 1) << "the zero row is left out and counted";
    EXPECT_EQ(FixedToStr(l.first().CD1), QStringLiteral("000001"));
    for (int i = 0; i < l.size(); ++i)
        EXPECT_EQ(l.at(i).Rank, i + 1);
}

TEST(SuiiList, CodeRanges)
{
    const struct {
        const char* Code;
        const char* Start;
        const char* End;
        bool Out;
    } cases[] = {{"000005", "000003", "000009", false}, {"000002", "000003", "000009", true},
                 {"000010", "000003", "000009", true},  {"000003", "000003", "000003", false},
                 {"000004", "000003", "000003", true},  {"000002", "000003", "", true},
                 {"000010", "", "000009", true},        {"000010", "", "", false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsOutsideRange(QLatin1String(c.Code), QLatin1String(c.Start), QLatin1String(c.End)), c.Out)
            << c.Code << " " << c.Start << "-" << c.End;
    EXPECT_EQ(FormatKeyCode(1, QStringLiteral("12")), QStringLiteral("000012"));
    EXPECT_EQ(FormatKeyCode(4, QStringLiteral("7")), QStringLiteral("007"));
    EXPECT_EQ(FormatKeyCode(3, QStringLiteral("A-1")), QStringLiteral("A-1"));
}

TEST_F(SuiiData, PeriodAndBaseRowsFromTheTotals)
{
    const int first = KisyuIdx(60);
    const int ymFirst = Ym(first);
    Staff(10, QStringLiteral("佐藤"));
    Customer(1, QStringLiteral("甲商事"), 10);
    Customer(2, QStringLiteral("乙商会"), 77); // staff member 77 does not exist
    Customer(3, QStringLiteral("丙屋"));       // no totals at all
    Customer(4, QStringLiteral("丁店"), 999999, 0); // hidden in the user's group
    Sales(1, ymFirst, 1234567, 0, 1);
    Sales(1, ymFirst, 1000, 0, 2); // a second goods of the same month
    Sales(1, Ym(first - 12), 617784);
    Sales(2, ymFirst, -1999);
    Sales(4, ymFirst, 5000);
    Sales(1, Ym(first + 3), 8000); // after the selected month
    TAPSuiiRec c = Cond(ymFirst);
    FDM->MakeBaseSuiiList(151, c);
    EXPECT_EQ(FDM->SuiiTitleList().value(0).toInt(), ymFirst);
    EXPECT_EQ(FDM->SuiiTitleList().size(), 12);
    EXPECT_EQ(FDM->StartYM(), Ym(first - 12));
    EXPECT_EQ(FDM->EndYM(), Ym(first + 11));
    ASSERT_EQ(FDM->BaseList().size(), 4) << "a key with a missing staff member stays listed";
    FDM->ReConstSuiiList(c, false);
    EXPECT_EQ(FDM->SuiiDspIdx(), 0);
    const TCFSuiiRec* ko = Find(QStringLiteral("甲商事"));
    ASSERT_TRUE(ko);
    EXPECT_EQ(ko->Month_Gak1[0], Currency(1235)) << "1,235,567 yen";
    EXPECT_EQ(ko->Month_Gak2[0], Currency(617));
    EXPECT_EQ(ko->Month_Rate[0], Currency(200));
    EXPECT_EQ(ko->Month_Gak1[3], Currency(8)) << "later months are read";
    EXPECT_EQ(ko->Total_Gak1[2], Currency(1235));
    EXPECT_EQ(ko->CD3, 10);
    EXPECT_EQ(FixedToStr(ko->Name3), QStringLiteral("佐藤"));
    const TCFSuiiRec* otsu = Find(QStringLiteral("乙商会"));
    ASSERT_TRUE(otsu);
    EXPECT_EQ(otsu->Month_Gak1[0], Currency(-1));
    EXPECT_EQ(otsu->CD3, 77);
    EXPECT_TRUE(Find(QStringLiteral("丙屋"))) << "listed with zeros";
    EXPECT_FALSE(Find(QStringLiteral("丁店"))) << "hidden customers go to the others row";
    EXPECT_TRUE(Find(QStringLiteral("その他の得意先（ 1件）")));
    ShowHidden(true, true);
    FDM->ReConstSuiiList(c, false);
    EXPECT_TRUE(Find(QStringLiteral("丁店")));
    // The goods sequence of a goods code.
    Goods(5, QStringLiteral("G-5"), QStringLiteral("ねじ"));
    EXPECT_EQ(FDM->GetGoodsSeq(QStringLiteral("G-5")), 5);
    EXPECT_EQ(FDM->GetGoodsSeq(QStringLiteral("none")), 0);
}

TEST_F(SuiiData, AKeyNameIsCutAtThirtyTwoCharacters)
{
    // Goods names may hold 40 characters; the trend rows carry 32 of them.
    const int ym = Ym(KisyuIdx(60));
    const QString longName = QStringLiteral("あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらり");
    ASSERT_EQ(longName.size(), 40);
    Goods(1, QStringLiteral("A001"), longName);
    Sales(3, ym, 30000, 5000, 1);
    TAPSuiiRec c = Cond(ym);
    FDM->MakeBaseSuiiList(155, c);
    FDM->ReConstSuiiList(c, false);
    EXPECT_TRUE(Find(longName.left(32))) << Names().join(QLatin1Char('|')).toStdString();
}

TEST_F(SuiiData, GrossProfitAndTheLatestTwelveMonths)
{
    const int sel = Ym(60);
    Customer(1, QStringLiteral("甲商事"));
    Sales(1, sel, 10000, 2500);
    Sales(1, Ym(60 - 12), 99999, 99999); // a year before: not a period month
    TAPSuiiRec c = Cond(sel, 1);
    FDM->MakeBaseSuiiList(162, c);
    FDM->ReConstSuiiList(c, false);
    EXPECT_EQ(FDM->SuiiTitleList().last().toInt(), sel);
    EXPECT_EQ(FDM->SuiiDspIdx(), 11);
    const TCFSuiiRec* r = Find(QStringLiteral("甲商事"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Month_Gak1[11], Currency(10));
    EXPECT_EQ(r->Month_Gak2[11], Currency(2)) << "2,500 yen is 2 thousand";
    EXPECT_EQ(r->Month_Rate[11], Currency(25));
    EXPECT_EQ(r->Total_Gak1[2], Currency(10));
}

TEST_F(SuiiData, TwoKeyGroupsAndThePrintOfNoGroup)
{
    const int sel = Ym(60);
    Group(1, QStringLiteral("工具"));
    Group(2, QStringLiteral("部品"));
    Goods(11, QStringLiteral("A-1"), QStringLiteral("ハンマー"), 1);
    Goods(12, QStringLiteral("B-1"), QStringLiteral("ボルト"), 2);
    Goods(13, QStringLiteral("C-1"), QStringLiteral("謎の品"), 5); // group 5 has no master row
    Customer(1, QStringLiteral("甲商事"));
    Sales(1, sel, 4000, 0, 11, 999999, 1);
    Sales(1, sel, 6000, 0, 12, 999999, 2);
    TAPSuiiRec c = Cond(sel, 1);
    StrToFixed(c.LK_CodeStart2, 16, QStringLiteral("001"));
    StrToFixed(c.LK_CodeEnd2, 16, QStringLiteral("001"));
    FDM->MakeBaseSuiiList(156, c);
    EXPECT_EQ(FDM->BaseList().size(), 3) << "goods of a missing group stay listed";
    FDM->ReConstSuiiList(c, false);
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("ハンマー"), QStringLiteral("【商品組計】")}));
    EXPECT_EQ(FixedToStr(FDM->SuiiList().last().CD2), QStringLiteral("001"));
    // The print menu adds the company rows: the groups left out by the
    // range (2) in the others row, and the whole company.
    FDM->SetMenuString(QStringLiteral("E6_5"));
    FDM->ReConstSuiiList(c, true);
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("ハンマー"), QStringLiteral("【商品組計】"),
                                    QStringLiteral("【出力商品組合計】"), QStringLiteral("その他の商品組（ 2件）"),
                                    QStringLiteral("【全社合計】")}));
    EXPECT_EQ(FDM->SuiiList().last().Total_Gak1[2], Currency(10));
    // A range that holds no group: the inquiry shows the zero group
    // total, a print (from the inquiry or the menu) has nothing.
    StrToFixed(c.LK_CodeStart2, 16, QStringLiteral("009"));
    StrToFixed(c.LK_CodeEnd2, 16, QStringLiteral("009"));
    FDM->SetMenuString(QStringLiteral("E3_5"));
    FDM->ReConstSuiiList(c, false);
    EXPECT_EQ(Names(), QStringList{QStringLiteral("【商品組計】")});
    FDM->ReConstSuiiList(c, true);
    EXPECT_TRUE(FDM->SuiiList().isEmpty());
    FDM->SetMenuString(QStringLiteral("E6_5"));
    FDM->ReConstSuiiList(c, true);
    EXPECT_TRUE(FDM->SuiiList().isEmpty());
}

TEST_F(SuiiData, AbnormalValues)
{
    TAPSuiiRec c = Cond(Ym(60));
    c.LK_AbnormalLess = 80;
    c.LK_AbnormalMore = 150;
    EXPECT_TRUE(TDMSuii::IsAbnormalValue(c, Currency(150)));
    EXPECT_FALSE(TDMSuii::IsAbnormalValue(c, Currency(149.9)));
    EXPECT_FALSE(TDMSuii::IsAbnormalValue(c, Currency(80)));
    EXPECT_TRUE(TDMSuii::IsAbnormalValue(c, Currency(79.9)));
    c.LK_AbnormalLess = 0;
    EXPECT_FALSE(TDMSuii::IsAbnormalValue(c, Currency(0)));
}

} // namespace
