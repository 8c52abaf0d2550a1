// The display list of the monthly report inquiry: competition ranks and
// the rank range, the other line and its count, the "none" key, and what
// the two grids show (titles, two-line cells, ratios, the total line and
// the F5 steps of the name cell).
#include "reports/QBCFGeppoList.h"

#include "controls/ssStringGrid.h"
#include "platform/vcl/FormatFloat.h"
#include "shell/QBTextUtils.h"

#include <QImage>

#include <gtest/gtest.h>

#include <utility>

namespace {

// A month row of customer Code for May 2024.
TCFGeppoRec Row(int Code, double Jun, int Ym = 202405)
{
    TCFGeppoRec r = EmptyGeppoRec();
    r.code = Code;
    r.proc_ym = Ym;
    r.jun_gak = Currency(Jun);
    r.sou_gak = Currency(Jun);
    r.cstm_tanto_cd = 999999;
    StrToFixed(r.name, 40, QStringLiteral("得意先%1").arg(Code));
    return r;
}

class GeppoList : public ::testing::Test {
protected:
    void SetUp() override
    {
        L.FMode = 101;
        InitAPGeppoRecSort(L.FFindRec, 101);
        L.FFindRec.LK_YYYYMM = 202405;
        L.SelNengetu = 202405;
        L.FTermFrom = 202404;
        L.FTermTo = 202503;
    }
    QStringList Flags() const
    {
        QStringList f;
        for (const TCFGeppoRec& r : L.FList)
            f << (FixedToStr(r.rec_flg).isEmpty() ? QString::number(r.code) : FixedToStr(r.rec_flg));
        return f;
    }
    void Rank(int From, int To)
    {
        L.FFindRec.LK_SortMode = gsmTogetuJunGaku;
        L.FFindRec.LK_AscendSort = false;
        L.FFindRec.LK_RankingStart = From;
        L.FFindRec.LK_RankingEnd = To;
    }
    TCFGeppoList L;
};

// The composition ratio is written from its count of ten-thousandths: the
// text FormatFloat gives the same ratio, for shares of every size and sign.
TEST(GeppoShareText, ReadsAsFormatFloatOfTheRatio)
{
    EXPECT_EQ(FormatShareText(Currency(5), Currency()), QStringLiteral("*"));
    EXPECT_EQ(FormatShareText(Currency(1), Currency(8)), QStringLiteral("12.5"));
    EXPECT_EQ(FormatShareText(Currency(-1), Currency(16)), QStringLiteral("-6.3"));
    std::uint64_t seed = 1;
    for (int i = 0; i < 2000; ++i) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        const auto x = static_cast<std::int64_t>(seed >> 17);
        const Currency v = Currency::FromRaw((x % (std::int64_t(1) << (i % 47 + 1))) * (i % 2 ? -1 : 1));
        const Currency base = Currency::FromRaw(1 + x % (std::int64_t(1) << (i % 31 + 1)));
        const double ratio = static_cast<double>(qRound64(v.ToDouble() * 100.0 / base.ToDouble() * 10000.0)) / 10000.0;
        EXPECT_EQ(FormatShareText(v, base), FormatFloat(QStringLiteral("#,##0.0"), ratio)) << v.Raw() << " " << base.Raw();
    }
}

TEST_F(GeppoList, EqualValuesShareARankAndTheRangeKeepsBoth)
{
    L.FList = {Row(1, 500), Row(2, 300), Row(3, 300), Row(4, 100)};
    Rank(0, 0);
    L.MakeDspList();
    EXPECT_EQ(Flags(), (QStringList{"1", "2", "3", "4", "T"}));
    EXPECT_EQ(L.FRanks, (QList<int>{1, 2, 2, 4}));
    L.FList = {Row(1, 500), Row(2, 300), Row(3, 300), Row(4, 100)};
    Rank(2, 3);
    L.MakeDspList();
    EXPECT_EQ(Flags(), (QStringList{"2", "3", "S", "O", "T"}));
    EXPECT_EQ(L.FRanks, (QList<int>{2, 2}));
    EXPECT_EQ(L.FRankStart, 2);
    EXPECT_EQ(L.FSumRec[1].code, 2);
    EXPECT_EQ(FixedToStr(L.FSumRec[1].name), QStringLiteral("  その他の得意先(     2件)"));
    EXPECT_EQ(L.FSumRec[1].jun_gak, Currency(600));
    EXPECT_EQ(L.FSumRec[2].jun_gak, Currency(1200));
    EXPECT_FALSE(L.IsCntZero);
}

TEST_F(GeppoList, ARankStartAboveEveryRankLeavesNoDetailAndNoSubtotal)
{
    L.FList = {Row(1, 500), Row(2, 300)};
    Rank(5, 0);
    L.MakeDspList();
    EXPECT_EQ(Flags(), (QStringList{"O", "T"}));
    EXPECT_EQ(L.FRankStart, -1);
}

TEST_F(GeppoList, TheNoneKeyIsNeverALineNorCounted)
{
    L.FList = {Row(1, 100), Row(999999, 40)};
    L.MakeDspList();
    EXPECT_EQ(Flags(), (QStringList{"1", "S", "O", "T"})) << "the other line shows for its figures";
    EXPECT_EQ(L.FSumRec[1].code, 0);
    EXPECT_EQ(FixedToStr(L.FSumRec[1].name), QStringLiteral("  その他の得意先"));
    EXPECT_EQ(L.FSumRec[2].jun_gak, Currency(140));
    // Without figures the other line goes.
    L.FList = {Row(1, 100), Row(999999, 0)};
    L.MakeDspList();
    EXPECT_EQ(Flags(), (QStringList{"1", "T"}));
}

TEST_F(GeppoList, MonthRowsMergeIntoMonthPreviousYearAndTermFigures)
{
    L.FList = {Row(1, 100), Row(1, 20, 202404), Row(1, 7, 202305), Row(1, 3, 202304), Row(2, 0, 0)};
    L.MakeDspList();
    ASSERT_EQ(Flags(), (QStringList{"1", "2", "T"}));
    const TCFGeppoRec& a = L.FList.at(0);
    EXPECT_EQ(a.jun_gak, Currency(100));
    EXPECT_EQ(a.zen_jun_gak, Currency(7));
    EXPECT_EQ(a.rui_jun_gak, Currency(120));
    EXPECT_EQ(a.rui_zen_jun_gak, Currency(10));
    // Both zero options: keys without figures go, uncounted lines stay out.
    L.FList = {Row(1, 100), Row(2, 0, 0)};
    L.FFindRec.LK_TogetuZeroDataVisible = true;
    L.FFindRec.LK_TokiZeroDataVisible = true;
    L.MakeDspList();
    EXPECT_EQ(Flags(), (QStringList{"1", "T"})) << "a counted other line without figures is not shown";
}

TEST_F(GeppoList, TheGridsShowTwoLineCellsRatiosAndTheNameSteps)
{
    TssStringGrid gepo;
    TssStringGrid kanni;
    gepo.SetColCount(TCFGeppoList::GepoColCount(0));
    kanni.SetColCount(TCFGeppoList::KanniColCount(0));
    L.sgrGepo = &gepo;
    L.sgrKanni = &kanni;
    int guide = 0;
    L.GuideMessage = [&](int Id) { guide = Id; };
    L.SetGridTitle(0, gepo.ColCount(), &gepo);
    L.SetGridTitle(0, kanni.ColCount(), &kanni);
    EXPECT_EQ(gepo.Cells(1, 0), QStringLiteral("得意先名\r\n得意先コード  頭"));
    EXPECT_EQ(gepo.Cells(2, 0), QStringLiteral("総売上高\r\n"));
    EXPECT_EQ(gepo.Cells(12, 0), QStringLiteral("構成比\r\n累計構成比"));
    EXPECT_EQ(kanni.Cells(3, 0), QStringLiteral("前年実績\r\n"));
    TCFGeppoRec a = Row(1, 300);
    a.arari_gak = Currency(-30);
    StrToFixed(a.initial, 2, QStringLiteral("ｺ"));
    L.FList = {a, Row(2, 100), Row(2, 200, 202305)};
    L.DispList();
    ASSERT_EQ(gepo.RowCount(), 4);
    EXPECT_EQ(gepo.Cells(0, 1), QStringLiteral("1\r\n"));
    EXPECT_EQ(gepo.Cells(1, 1), QStringLiteral("得意先1\r\n000001        ｺ "));
    EXPECT_EQ(gepo.Cells(5, 1), QStringLiteral("300\r\n300"));
    EXPECT_EQ(gepo.Cells(7, 1), QStringLiteral("*\r\n*")) << "no previous year";
    EXPECT_EQ(gepo.Cells(9, 1), QStringLiteral("-10.0\r\n-10.0")) << "a loss gives a negative ratio";
    EXPECT_EQ(gepo.Cells(7, 2), QStringLiteral("50.0\r\n50.0"));
    EXPECT_EQ(gepo.Cells(12, 1), QStringLiteral("75.0\r\n75.0"));
    EXPECT_EQ(gepo.Cells(12, 3), QStringLiteral("100.0\r\n100.0"));
    EXPECT_EQ(gepo.Cells(1, 3), QStringLiteral("  合　　計\r\n"));
    EXPECT_EQ(gepo.Cells(0, 3), QStringLiteral("3\r\n")) << "code order numbers the closing lines";
    EXPECT_EQ(kanni.Cells(0, 3), gepo.Cells(0, 3));
    EXPECT_EQ(kanni.Cells(1, 3), gepo.Cells(1, 3));
    EXPECT_EQ(kanni.Cells(2, 1), QStringLiteral("300\r\n300"));
    EXPECT_EQ(L.MeisaiEnd, 2);
    EXPECT_EQ(guide, 1060);
    // F5: branch name, staff, code again.
    EXPECT_EQ(L.ToggleNameCell(), 5412);
    EXPECT_EQ(gepo.Cells(1, 1), QStringLiteral("得意先1\r\n")) << "no branch name";
    EXPECT_EQ(L.ToggleNameCell(), 3620);
    EXPECT_EQ(gepo.Cells(1, 1), QStringLiteral("得意先1\r\n")) << "staff 999999 shows no staff";
    EXPECT_EQ(gepo.Cells(1, 0), QStringLiteral("得意先名\r\n担当者"));
    EXPECT_EQ(L.ToggleNameCell(), 3618);
    EXPECT_EQ(gepo.Cells(1, 0), QStringLiteral("得意先名\r\n得意先コード  頭"));
}

// Where the grid paints a cell's text: the band of rows holding ink.
// Returns {-1, -1} for a cell with none.
std::pair<int, int> InkBand(TssStringGrid& Grid, const QImage& Shot, int Col, int Row)
{
    const TRect cell = Grid.CellRect(Col, Row);
    const QPoint o = Grid.ClientOrigin();
    int top = -1;
    int bottom = -1;
    for (int y = cell.Top + 1; y < cell.Bottom - 1; ++y)
        for (int x = cell.Left + 1; x < cell.Right - 1; ++x)
            if (qGray(Shot.pixel(x + o.x(), y + o.y())) < 128) {
                if (top < 0)
                    top = y - cell.Top;
                bottom = y - cell.Top;
                break;
            }
    return {top, bottom};
}

// The line number and the closing lines' names stand on the upper line of
// the 40-pixel row, level with the month figures, in both grids and in
// either order (ranks in amount order).
TEST_F(GeppoList, NumbersAndClosingNamesArePaintedOnTheUpperLine)
{
    struct Case {
        const char* Order;
        bool Ranking;
    };
    for (const Case& c : {Case{"code order", false}, Case{"amount order", true}}) {
        SCOPED_TRACE(c.Order);
        TssStringGrid gepo;
        TssStringGrid kanni;
        gepo.SetColCount(TCFGeppoList::GepoColCount(0));
        kanni.SetColCount(TCFGeppoList::KanniColCount(0));
        L.sgrGepo = &gepo;
        L.sgrKanni = &kanni;
        for (TssStringGrid* g : {&gepo, &kanni})
            g->SetFixedCols(2); // number and name stay in sight, as on the screen
        if (c.Ranking)
            Rank(1, 9999);
        L.SetGridGeometry();
        L.SetGridTitle(0, gepo.ColCount(), &gepo);
        L.SetGridTitle(0, kanni.ColCount(), &kanni);
        L.FList = {Row(1, 300), Row(2, 100)};
        L.DispList();
        for (TssStringGrid* g : {&gepo, &kanni}) {
            SCOPED_TRACE(g == &gepo ? "detail grid" : "summary grid");
            ASSERT_EQ(g->RowCount(), 4);
            g->resize(900, 260);
            const QImage shot = g->grab().toImage();
            const int half = g->RowHeights(1) / 2;
            ASSERT_EQ(half, 20);
            const int total = g->RowCount() - 1;
            // A number in column 0 on a detail line and on the total line
            // (numbered in code order only), the total's name in column 1.
            const std::pair<int, int> bands[] = {InkBand(*g, shot, 0, 1), InkBand(*g, shot, 1, total),
                                                 InkBand(*g, shot, 0, total)};
            for (int i = 0; i < 3; ++i) {
                SCOPED_TRACE(i);
                if (i == 2 && c.Ranking) {
                    EXPECT_EQ(bands[i].first, -1) << "amount order leaves the closing lines unnumbered";
                    continue;
                }
                ASSERT_GE(bands[i].first, 0) << "the text is painted";
                EXPECT_LT(bands[i].second, half) << "ink from " << bands[i].first << " to " << bands[i].second;
            }
        }
    }
}

// A shorter list after a longer one (another month, new conditions, a
// refresh) leaves no empty rows below the total line in either grid.
TEST_F(GeppoList, BothGridsShrinkToAShorterList)
{
    TssStringGrid gepo;
    TssStringGrid kanni;
    gepo.SetColCount(TCFGeppoList::GepoColCount(0));
    kanni.SetColCount(TCFGeppoList::KanniColCount(0));
    L.sgrGepo = &gepo;
    L.sgrKanni = &kanni;
    L.SetGridTitle(0, gepo.ColCount(), &gepo);
    L.SetGridTitle(0, kanni.ColCount(), &kanni);
    L.FList = {Row(1, 300), Row(2, 100), Row(3, 50), Row(4, 20)};
    L.DispList();
    const int longer = gepo.RowCount();
    EXPECT_EQ(kanni.RowCount(), longer);
    L.FList = {Row(1, 300)};
    L.DispList();
    EXPECT_LT(gepo.RowCount(), longer);
    EXPECT_EQ(kanni.RowCount(), gepo.RowCount());
    EXPECT_EQ(kanni.Cells(1, kanni.RowCount() - 1), gepo.Cells(1, gepo.RowCount() - 1)) << "the total line closes both";
}

TEST_F(GeppoList, GridKindsAndColumnCounts)
{
    const QList<std::tuple<int, int, int, int>> table = {
        {101, 0, 13, 9}, {104, 1, 14, 9}, {103, 2, 9, 8}, {105, 3, 10, 8}, {201, 4, 9, 8},
        {204, 5, 10, 8}, {222, 6, 7, 6}, {202, 7, 8, 6},  {140, 0, 13, 9}};
    for (auto [mode, kind, gepo, kanni] : table) {
        EXPECT_EQ(TCFGeppoList::GridKind(mode), kind) << mode;
        EXPECT_EQ(TCFGeppoList::GepoColCount(kind), gepo) << mode;
        EXPECT_EQ(TCFGeppoList::KanniColCount(kind), kanni) << mode;
    }
}

} // namespace
