// The results-forecast flow: the forecast rankings by customer and staff
// (rates, the cut-off under forecast priority, hidden and deleted
// customers, thousand-yen cells, views and counts coming back, bars beside
// rows while scrolling), the whole-company and per-key estimate graphs
// (the red threshold), the colour dialog, the controller's way back, and
// the supplier purchases graph.
#include "reports/F_Senryaku.h"
#include "reports/QBAPSenryakuGraph.h"
#include "reports/QBDMShiireTukibetu.h"
#include "reports/QBDMTukibetu.h"
#include "reports/QBDMUrExpect.h"
#include "reports/QBGREstmTukibetu.h"
#include "reports/QBGRShiireTukibetu.h"
#include "reports/QBGRUrExpect.h"
#include "reports/QBMCGyosekiYosoku.h"

#include "GridClick.h"
#include "GridRows.h"
#include "platform/vcl/StdCtrls.h"
#include "SenryakuFixture.h"
#include "SplitterDrag.h"
#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "controls/ssStringGrid.h"
#include "controls/ssSysWrappers.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/RadioButton.h"
#include "shell/QBSystemIni.h"

#include <QFontMetrics>
#include <QTimer>
#include <functional>

namespace {

using namespace QBUrExpect;

// Kind 0 is a money cell: yen become thousands, cut toward zero rather than rounded, so 1,234,567
// gives 1,234 and -1,500 gives -1, not -2. Kind 2 is a count and is not divided. A value whose cut
// result is 0 (999 yen, or a count of 0.5) leaves the cell blank instead of showing 0.
TEST(UrExpectCells, ThousandsCountsRatiosAndOrder)
{
    EXPECT_EQ(FormatAmountCell(0, Currency(-1500)), QStringLiteral("-1"));
    EXPECT_EQ(FormatAmountCell(0, Currency(999)), QString());
    EXPECT_EQ(FormatAmountCell(0, Currency(1234567)), QStringLiteral("1,234"));
    EXPECT_EQ(FormatAmountCell(2, Currency(0.5)), QString());
    EXPECT_EQ(FormatAmountCell(2, Currency(1200)), QStringLiteral("1,200"));
    // The ratio is the first value as a percentage of the second with one decimal, 150 / 100
    // giving 150.0. A zero on either side gives a blank: below the line it guards the division,
    // above it the cell follows the rule that zeros are not shown.
    EXPECT_EQ(FormatRatioCell(Currency(150), Currency(100)), QStringLiteral("150.0"));
    EXPECT_EQ(FormatRatioCell(Currency(1), Currency(0)), QString());
    EXPECT_EQ(FormatRatioCell(Currency(0), Currency(100)), QString());
    // Gak[4] is the total the ranking sorts on, largest first. Only code 2 has one here, so 3, 1,
    // 2 becomes 2, 1, 3: the two rows at zero fall back to ascending code, which keeps their order
    // the same from run to run.
    TUrExpectList l(3);
    l[0].Code = 3;
    l[1].Code = 1;
    l[2].Code = 2;
    l[2].Gak[4] = Currency(5);
    SortByTotal(l);
    EXPECT_EQ(l[0].Code, 2);
    EXPECT_EQ(l[1].Code, 1) << "equal totals by code";
    EXPECT_EQ(l[2].Code, 3);
}

// Ranking fixture: five customers and their monthly figures, chosen so that each has its own case
// (rate base, no base, hidden, no figures, deleted). The expected cells in the tests, and in the
// graph tests derived from this class, are worked out from these rows, so changing an amount here
// changes sums further down.
class Rankings : public SenryakuFixture {
protected:
    void SetUp() override
    {
        SenryakuFixture::SetUp();
        // A fatal failure in the base set-up only returns from that function. Without this check
        // the inserts below would go on against a half-built fixture.
        if (HasFatalFailure())
            return;
        // The third argument is the short name that F1 shows later. The 0 given for code 3 makes
        // that customer a hidden one.
        Customer(1, QStringLiteral("甲商事"), QStringLiteral("コウ"));
        Customer(2, QStringLiteral("乙商会"), QStringLiteral("オツ"));
        Customer(3, QStringLiteral("丙屋"), QStringLiteral("ヘイ"), 0);
        Customer(4, QStringLiteral("丁店"), QStringLiteral("テイ"));
        Customer(999999, QStringLiteral("削除得意先"));
        // 甲: results 500 in April; 1,000 open in June; its rate base of
        // the last twelve months 1,000 / 2,000.
        Estimate(1, 1, 202310, 2000000, 4, 500000);
        // Estimate takes the kind (1 customer, 2 staff), the code, the month, the estimated yen,
        // the number of estimates and the yen sold. Sold yen from October and April make 1,000,000
        // against 2,000,000 estimated, a rate of 50 %, which turns June's open 1,000,000 into a
        // forecast of 500,000.
        Estimate(1, 1, 202404, 0, 0, 500000);
        Estimate(1, 1, 202406, 1000000, 3, 0);
        // 乙: no rate base; a small negative result.
        Estimate(1, 2, 202404, 0, 0, -1500);
        // With no estimates in the twelve months before, this open amount has no rate to be
        // multiplied by, so it shows as an estimate but adds nothing to the forecast or the total.
        Estimate(1, 2, 202405, 3000000, 2, 0);
        // 丙 is hidden; 999999 holds the deleted customers.
        Estimate(1, 3, 202404, 0, 0, 700000);
        // Together with the 700,000 of the hidden customer this makes the 800 of the others row.
        Estimate(1, 999999, 202404, 0, 0, 100000);
    }
    void TearDown() override
    {
        // The base tear-down goes first so that the data module is still there while it runs. FDm
        // is null when a test opened no ranking, and deleting null does nothing.
        SenryakuFixture::TearDown();
        delete FDm;
    }
    // Opens a ranking through the same Execute call the controller uses. Rtn with Code, Yosoku and
    // State stands for coming back from a customer's graph: the values are those an earlier Return
    // handed out, and the screen takes up its view and row from them.
    QPointer<TFMGRUrExpect> Open(bool Customer = true, bool Rtn = false, int Code = 0, bool Yosoku = false, Word State = 3)
    {
        // The module is made by the first Open of a test and shared by later ones, as it is in the
        // program when the user comes back to a ranking. The screen only borrows it; TearDown
        // frees it.
        if (!FDm)
            FDm = Customer ? static_cast<TDMUrExpect*>(new TDMUrTokuExpect(nullptr)) : new TDMUrTantExpect(nullptr);
        TFMGRUrExpect* s = Customer ? static_cast<TFMGRUrExpect*>(TFMWGPR_001::Create<TFMGRUrTokuExpect>(nullptr))
                                    : TFMWGPR_001::Create<TFMGRUrTantExpect>(nullptr);
        // The lambda copies the arguments, and Shown does the calling, so Execute runs where the
        // helper can follow the screen as it appears.
        return Shown(s, [=, this] { s->Execute(FDm, Rtn, Code, Yosoku, State); });
    }
    // Owned by the fixture, not by the screens that use it.
    TDMUrExpect* FDm = nullptr;
};

TEST_F(Rankings, CustomerForecastRatesHiddenAndOthers)
{
    // Default arguments: customer ranking, fresh start, results priority. The three rows listed
    // are the customers that are neither hidden nor deleted.
    QPointer<TFMGRUrExpect> s = Open();
    TssStringGrid* g = s->sgrMeisai;
    ASSERT_EQ(s->FList.size(), 3);
    // Columns are rank, name, results, open estimates, forecast and total. 500 sold plus 1,000
    // open at 50 % gives 500 + 500 = 1,000.
    EXPECT_EQ(Row(g, 1), (QStringList{QStringLiteral("1"), QStringLiteral("甲商事"), QStringLiteral("500"), QStringLiteral("1,000"),
                                      QStringLiteral("500"), QStringLiteral("1,000")}));
    // A total of 0 ranks above the -1,500 of the next customer, so the row without figures comes
    // second and not last.
    EXPECT_EQ(Row(g, 2), (QStringList{QStringLiteral("2"), QStringLiteral("丁店"), QString(), QString(), QString(), QString()}))
        << "a customer without figures still has its row";
    // No rate base: forecast 0, the total is the results alone; -1,500 yen
    // shows as -1.
    EXPECT_EQ(Row(g, 3), (QStringList{QStringLiteral("3"), QStringLiteral("乙商会"), QStringLiteral("-1"), QStringLiteral("3,000"),
                                      QString(), QStringLiteral("-1")}));
    // 丙 (hidden) and the deleted customers make up the others row.
    EXPECT_EQ(s->sgrGoukei->Cells(1, 0), QStringLiteral("その他得意先"));
    EXPECT_EQ(s->sgrGoukei->Cells(2, 0), QStringLiteral("800"));
    // The company total is added in yen and cut afterwards: 500,000 - 1,500 + 800,000 = 1,298,500,
    // shown as 1,298. Adding the cells as displayed would give 500 - 1 + 800 = 1,299.
    EXPECT_EQ(s->sgrGoukei->Cells(2, 1), QStringLiteral("1,298"));
    // The flag is false because a hidden customer is in the others row beside the deleted ones;
    // the next test lists that customer and sees it turn true.
    EXPECT_FALSE(s->IsCntZero);
    // Bars: total and forecast per row; the customer without figures gets
    // empty points.
    EXPECT_DOUBLE_EQ(s->Series1->XValue(0), 1000);
    // Points are numbered from 0 in list order, so point 0 belongs to grid row 1. The bars lie
    // flat, which is why the amount is the X value, and they use the same thousand-yen figures as
    // the cells.
    EXPECT_DOUBLE_EQ(s->Series2->XValue(0), 500);
    EXPECT_TRUE(s->Series1->IsNull(1));
    EXPECT_DOUBLE_EQ(s->Series1->XValue(2), -1);

    // F8 shows counts in column 3, F1 the short names.
    s->btnF8->Click();
    EXPECT_EQ(g->Cells(3, 0), QStringLiteral("見積数"));
    // The 3 is the number of estimates given for June; the October ones lie in the past and are
    // not open.
    EXPECT_EQ(g->Cells(3, 1), QStringLiteral("3"));
    s->btnF1->Click();
    EXPECT_EQ(g->Cells(1, 0), QStringLiteral("略称"));
    EXPECT_EQ(g->Cells(1, 1), QStringLiteral("コウ"));

    // Forecast priority: April leaves the results and the rate base ends
    // with March (500 / 2,000).
    QTest::mouseClick(s->ragYosoku, Qt::LeftButton);
    QApplication::processEvents();
    // The change of priority sorts the list anew, so the row is looked up; the line after it fails
    // clearly if the customer is in neither place.
    const int row = s->FList.at(0).Code == 1 ? 1 : 2;
    EXPECT_EQ(s->FList.at(row - 1).Code, 1);
    EXPECT_EQ(g->Cells(2, row), QString());
    // June's 1,000 at the new rate: 500 / 2,000 is 25 %, so the forecast is 250. With April out of
    // the results, the total is that 250 alone.
    EXPECT_EQ(g->Cells(4, row), QStringLiteral("250"));
    EXPECT_EQ(g->Cells(5, row), QStringLiteral("250"));

    // Closing remembers the priority.
    s->btnF4->Click();
    Pump();
    // The choice is stored as 1 for forecast priority.
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("TFMAPSenryakuGraph"), QStringLiteral("Yusen")), QStringLiteral("1"));
}

TEST_F(Rankings, HiddenCustomersAreListedWhenTheSwitchIsOn)
{
    // The switch is set before the screen opens, since the list is built from it then.
    ShowHidden(true, true);
    QPointer<TFMGRUrExpect> s = Open();
    ASSERT_EQ(s->FList.size(), 4);
    // With 700,000 sold and nothing open, this customer comes in second, behind the total of
    // 1,000.
    EXPECT_EQ(s->sgrMeisai->Cells(1, 2), QStringLiteral("丙屋"));
    // The 700 moved from the others row to the customer's own row, leaving the 100 of the deleted
    // customers. Each yen is counted in one of the two places, so the company total is not touched
    // by the switch.
    EXPECT_EQ(s->sgrGoukei->Cells(2, 0), QStringLiteral("100"));
    EXPECT_TRUE(s->IsCntZero) << "only the deleted customers are in the others row";
}

TEST_F(Rankings, CountsInTheNextYearViewComeBackWithTheRow)
{
    // Covers the round trip of a view: Return hands out code, priority and state, and a new screen
    // opened with them has to look like the one that was left.
    QPointer<TFMGRUrExpect> s = Open();
    s->btnF7->Click();
    s->btnF8->Click();
    EXPECT_EQ(s->FPeriod, 2);
    // The next year's view has no bars, so the series is both emptied and switched off.
    EXPECT_TRUE(s->Series1->Count() == 0 && !s->Series1->Active);
    s->sgrMeisai->SetFocus();
    s->sgrMeisai->SetRow(3);
    Key(s->sgrMeisai, Qt::Key_Return);
    // The variables start with values other than those expected, so a Return that leaves one of
    // them unwritten is noticed.
    int code = 0;
    bool yosoku = true;
    Word state = 0;
    ASSERT_TRUE(s);
    // Enter closes the screen but must not free it, because the caller reads the choice from it
    // afterwards. 13 is the key code of Enter, the key that ended the screen.
    EXPECT_EQ(s->Return(code, yosoku, state), 13);
    EXPECT_EQ(code, 2);
    // The state packs the view into one number. The test hands it back unchanged below and judges
    // it by the view it restores.
    EXPECT_EQ(state, 12);
    EXPECT_FALSE(yosoku);

    QPointer<TFMGRUrExpect> again = Open(true, true, code, yosoku, state);
    EXPECT_EQ(again->FPeriod, 2);
    // False means that the estimate column shows counts instead of amounts.
    EXPECT_FALSE(again->FMtmZn);
    EXPECT_EQ(again->sgrMeisai->Cells(3, 0), QStringLiteral("見積数"));
    // The row is found again through the customer's code, 2, which stands in row 3.
    EXPECT_EQ(again->sgrMeisai->Row(), 3);
}

TEST_F(Rankings, DoubleClickChoosesOnlyTheRowClicked)
{
    QPointer<TFMGRUrExpect> s = Open();
    TssStringGrid* g = s->sgrMeisai;
    g->SetFocus();
    // Row 2 is selected first, so a double click that wrongly used the selected row, and not the
    // one under the mouse, would show up in both steps below.
    g->SetRow(2);
    DoubleClickCell(g, 1, 0);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->isVisible()) << "a double click on the header chooses nothing";
    DoubleClickCell(g, 1, 3);
    ASSERT_TRUE(s);
    int code = 0;
    bool yosoku = false;
    Word state = 0;
    // A double click ends the screen with the same code as Enter, so the caller needs no separate
    // case for it.
    EXPECT_EQ(s->Return(code, yosoku, state), 13);
    // Grid row 3 is list entry 2, as the header takes grid row 0.
    EXPECT_EQ(code, s->FList.at(2).Code) << "the row clicked is the one chosen";
}

// The note on the deleted customers opens from the others row only, not
// from the company total under it.
TEST_F(Rankings, TheOthersNoteOpensFromTheOthersRowOnly)
{
    QPointer<TFMGRUrExpect> s = Open();
    // The others row must hold a figure, or the second double click would prove nothing.
    ASSERT_FALSE(s->sgrGoukei->Cells(2, 0).isEmpty());
    int notes = 0;
    // The hook is replaced with a counter, so the test can count the calls without a message that
    // waits for an answer.
    s->OtherNote = [&notes](bool, bool) { ++notes; };
    // The arguments are column, then row: row 1 of the totals grid is the company total, row 0 the
    // others row.
    DoubleClickCell(s->sgrGoukei, 2, 1);
    EXPECT_EQ(notes, 0) << "the company total";
    DoubleClickCell(s->sgrGoukei, 2, 0);
    EXPECT_EQ(notes, 1) << "the others row";
}

// Enter off the detail grid moves the focus on; it chooses nothing.
TEST_F(Rankings, EnterOffTheListMovesTheFocusOn)
{
    QPointer<TFMGRUrExpect> s = Open();
    ASSERT_TRUE(s);
    s->sgrGoukei->SetFocus();
    QApplication::processEvents();
    // The focus has to be on the totals grid before the key is sent; otherwise the last check
    // would pass without the key doing anything.
    ASSERT_TRUE(s->sgrGoukei->hasFocus());
    QTest::keyClick(s->sgrGoukei, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_TRUE(s);
    // Still visible means that Enter was not taken as a choice, which would have closed the
    // screen.
    EXPECT_TRUE(s->isVisible());
    EXPECT_FALSE(s->sgrGoukei->hasFocus());
}

// Paging keys pressed off the list page the list at once.
TEST_F(Rankings, PagingKeysOffTheListPageItOnTheFirstPress)
{
    // Sixty more customers make the list longer than one page. Their results fall from 90,000 yen
    // (code 10) to 31,000 (code 69), so no two totals among them are equal and the order is fixed.
    for (int c = 10; c < 70; ++c) {
        Customer(c, QStringLiteral("得意先%1").arg(c));
        Estimate(1, c, 202404, 0, 0, 1000.0 * (100 - c));
    }
    QPointer<TFMGRUrExpect> s = Open();
    ASSERT_TRUE(s);
    TssStringGrid* g = s->sgrMeisai;
    const int last = g->RowCount() - 1;
    // To is the exact row for End and Home. A page's length depends on the grid's height, so for
    // the paging keys it is only a mark: -1 expects a row further down, -2 one further up.
    const struct {
        Qt::Key Key;
        int From;
        int To;
    } cases[] = {{Qt::Key_End, 1, last}, {Qt::Key_Home, last, 1}, {Qt::Key_PageDown, 1, -1}, {Qt::Key_PageUp, last, -2}};
    for (const auto& k : cases) {
        // The start row is set before the focus leaves the grid, so each key has room to move in
        // its direction.
        g->SetRow(k.From);
        s->ragYosoku->SetFocus();
        QApplication::processEvents();
        // The focus lands on the checked button of the option pair.
        QWidget* f = QApplication::focusWidget();
        ASSERT_TRUE(f && f->parentWidget() == s->ragYosoku->parentWidget());
        // The key goes to the widget that really has the focus, as it would for a user. One press
        // must do two things: move the focus to the list and page it.
        QTest::keyClick(f, k.Key);
        QApplication::processEvents();
        EXPECT_TRUE(g->hasFocus()) << k.Key;
        if (k.To > 0)
            EXPECT_EQ(g->Row(), k.To) << k.Key;
        else if (k.To == -1)
            EXPECT_GT(g->Row(), k.From) << k.Key;
        else
            EXPECT_LT(g->Row(), k.From) << k.Key;
    }
}

TEST_F(Rankings, StaffRankingListsEveryStaffMemberAndCollects999999)
{
    Tanto(1, QStringLiteral("山田"));
    Tanto(2, QStringLiteral("鈴木"));
    // The deleted staff members' row 999999 is there from the start.
    Exec(QStringLiteral("INSERT INTO QB_TANTLINK (LINK_CD, TANTO_CD) VALUES (7, 999999)"));
    // Kind 2 holds the staff figures, apart from the customer figures of the set-up, which do not
    // appear in this ranking.
    Estimate(2, 1, 202404, 0, 0, 400000);
    Estimate(2, 999999, 202404, 0, 0, 90000);
    QPointer<TFMGRUrExpect> s = Open(false);
    // Two rows: the second staff member is listed without any figures, and 999999 is kept out of
    // the list and goes to the others row.
    ASSERT_EQ(s->FList.size(), 2);
    EXPECT_EQ(s->sgrMeisai->Cells(1, 0), QStringLiteral("担当者名"));
    EXPECT_EQ(s->sgrMeisai->Cells(1, 1), QStringLiteral("山田"));
    EXPECT_EQ(s->sgrMeisai->Cells(1, 2), QStringLiteral("鈴木"));
    EXPECT_EQ(s->sgrGoukei->Cells(1, 0), QStringLiteral("その他担当者"));
    EXPECT_EQ(s->sgrGoukei->Cells(2, 0), QStringLiteral("90"));
    // 400,000 listed plus 90,000 in the others row.
    EXPECT_EQ(s->sgrGoukei->Cells(2, 1), QStringLiteral("490"));
    EXPECT_EQ(s->Caption(), QStringLiteral("担当者売上予測順位表"));
}

TEST_F(Rankings, BarsStayBesideTheirRowsWhileScrolling)
{
    for (int c = 10; c < 70; ++c) {
        Customer(c, QStringLiteral("得意先%1").arg(c));
        Estimate(1, c, 202404, 0, 0, 1000.0 * (100 - c));
    }
    QPointer<TFMGRUrExpect> s = Open();
    // There must be more rows than fit, or the scrolling below would not move anything.
    ASSERT_GT(s->FList.size(), s->sgrMeisai->VisibleRowCount());
    // Compares the bars with the rows in one coordinate system, the chart's, for the rows now on
    // screen. It is called again after each way of moving the list or changing its width.
    auto check = [&](const char* When) {
        // The picture itself is dropped. The call draws the chart at the present scroll position
        // before the bar rectangles are read.
        s->chtGraph->Image();
        TssStringGrid* g = s->sgrMeisai;
        const int top = g->TopRow();
        const int visible = g->VisibleRowCount();
        // Grid and chart have different parents, so both corners are taken to the screen's
        // coordinates, and the difference is the grid's corner as seen from the chart.
        const QPoint origin = g->mapTo(s, QPoint(0, 0)) - s->chtGraph->mapTo(s, QPoint(0, 0));
        // CellRect counts from inside the border. The border is half the difference of the two
        // heights: 404 outside and 400 inside gives 2 pixels.
        const int frame = (g->height() - g->ClientHeight()) / 2;
        for (int row = top; row < top + visible && row <= s->FList.size(); ++row) {
            const TRect c = g->CellRect(0, row);
            const int rowMid = origin.y() + frame + (c.Top + c.Bottom) / 2;
            const QRect b = static_cast<TBarSeries*>(s->Series1)->BarBounds(row - 1);
            const QRect b2 = static_cast<TBarSeries*>(s->Series2)->BarBounds(row - 1);
            // The two bars of a row lie one under the other, the total above the forecast, and it
            // is the pair's middle that has to meet the row. QRect's bottom is the last pixel
            // inside, hence the 1: a pair from 40 to 59 has its middle at (40 + 60) / 2 = 50.
            const int barMid = (b.top() + b2.bottom() + 1) / 2;
            // Two pixels are allowed for the rounding of both midpoints.
            EXPECT_NEAR(barMid, rowMid, 2) << When << " row " << row;
        }
        // A row above the screen has its bar above the plot (cut off).
        if (top > 1) {
            // The row just above the screen is grid row top - 1, which is bar top - 2.
            EXPECT_LT(static_cast<TBarSeries*>(s->Series2)->BarBounds(top - 2).bottom(),
                      s->chtGraph->Chart()->ChartRect().top() + 1);
        }
    };
    check("at the start");
    s->scbMain->SetPosition(20);
    QApplication::processEvents();
    // The scroll bar counts from 0 and the rows from 1, because of the header, so position 20 puts
    // row 21 at the top.
    EXPECT_EQ(s->sgrMeisai->TopRow(), 21);
    check("after scrolling");
    KeepImage(s->grab().toImage(), QStringLiteral("ranking-scrolled"));
    // Paging with the keyboard moves the grid first and not the scroll bar, the other direction of
    // the same link.
    s->sgrMeisai->SetFocus();
    Key(s->sgrMeisai, Qt::Key_PageDown);
    check("after a page down");

    // The splitter: the amount columns take the room, rank and name keep
    // theirs, the totals follow, the chart starts after the bar and the
    // bars stay beside their rows.
    TssStringGrid* g = s->sgrMeisai;
    // Taken before the drag: only the amount columns may change their width.
    const int w0 = g->ColWidths(0), w1 = g->ColWidths(1), before = g->Width();
    DragSplitter(s->ssSplitter1, 90);
    EXPECT_EQ(g->Width(), before + 90);
    EXPECT_EQ(g->ColWidths(0), w0);
    EXPECT_EQ(g->ColWidths(1), w1);
    int cols = 0;
    for (int c = 0; c < g->ColCount(); ++c) {
        // Each column also takes a grid line. The sum has to equal the client width exactly; less
        // would leave a strip at the right, more would cut off the last column.
        cols += g->ColWidths(c) + g->GridLineWidth();
        EXPECT_EQ(s->sgrGoukei->ColWidths(c), g->ColWidths(c)) << "totals column " << c;
    }
    EXPECT_EQ(cols, g->ClientWidth());
    EXPECT_EQ(s->sgrGoukei->Width(), g->Width());
    EXPECT_EQ(s->chtGraph->x(), s->ssSplitter1->x() + s->ssSplitter1->width());
    check("after the splitter moved");
    KeepImage(s->grab().toImage(), QStringLiteral("ranking-split"));
    // Dragged far: the list takes 90 % of the graph area at the most.
    DragSplitter(s->ssSplitter1, 2000);
    // Taken after the drag, from the two edges that the splitter does not move.
    const int area = s->scbMain->x() - 3 - g->x(); // the width the list and chart share
    EXPECT_LE(g->Width(), area * 90 / 100);
    check("at the widest");
}

// The legend's second caption changes with the view (予測(B), 売上予測,
// 前年実績); each caption shows whole and the swatch after it stands clear,
// on the customer and the staff ranking alike.
TEST_F(Rankings, TheLegendCaptionsShowWholeInEveryView)
{
    for (bool customer : {true, false}) {
        SCOPED_TRACE(customer ? "customer" : "staff");
        QPointer<TFMGRUrExpect> s = Open(customer);
        ASSERT_TRUE(s);
        const struct {
            // The button that brings up the view, the period it must set, and the caption the
            // legend must then show.
            TssButton* Key;
            int Period;
            const char* Under;
        } views[] = {{s->btnF5, 0, "前年実績"}, {s->btnF7, 2, "売上予測"}, {s->btnF6, 1, "予測(B)"}};
        for (const auto& v : views) {
            SCOPED_TRACE(v.Under);
            v.Key->Click();
            QApplication::processEvents();
            ASSERT_EQ(s->FPeriod, v.Period);
            EXPECT_EQ(s->lblTokUnder->Caption(), QString::fromUtf8(v.Under));
            QWidget* previous = nullptr;
            // Children come in the order they were added to the panel, and the test relies on that
            // being their order from left to right.
            for (QObject* o : s->pnlLegend->children()) {
                auto* w = qobject_cast<QWidget*>(o);
                // Hidden parts take no room in the legend and would give false overlaps.
                if (!w || w->isHidden())
                    continue;
                if (previous) {
                    // QRect's right is the last pixel inside, so the next widget may begin one
                    // pixel after it at the earliest.
                    EXPECT_GE(w->x(), previous->geometry().right() + 1) << "overlaps what stands before it";
                }
                if (auto* l = dynamic_cast<TLabel*>(w)) {
                    // The text is measured in the label's own font, so the check follows the font
                    // of the machine it runs on.
                    EXPECT_GE(l->width(), QFontMetrics(l->font()).horizontalAdvance(l->Caption()))
                        << l->Caption().toStdString();
                }
                previous = w;
            }
            // Fails when nothing was visible, in which case the checks in the loop never ran.
            ASSERT_NE(previous, nullptr);
            EXPECT_GE(s->pnlLegend->width(), previous->geometry().right() + 1) << "the panel holds the last caption";
        }
        // The customer ranking is closed and its events worked off before the staff ranking opens,
        // so that only one of them is up at a time.
        s->Close();
        Pump();
    }
}

// Builds on the ranking data, so the customers and their figures are there for the graphs as well.
// Staff figures are added by each test that needs them.
class EstimateGraphs : public Rankings {
protected:
    // The whole-company graph, opened as its menu entry opens it.
    QPointer<TFMGRZenTukibetu> OpenCompanyGraph()
    {
        FCompanyDm = new TDMZenTukibetu(nullptr);
        QPointer<TFMGRZenTukibetu> s = TFMWGPR_001::Create<TFMGRZenTukibetu>(nullptr);
        // Entered in the fixture's list of open screens before it is shown, so a test that stops
        // at an assertion still leaves it known there.
        FOpen << s.data();
        s->Execute(FCompanyDm, false, 0, false, 3);
        return s;
    }
    // Freed by the test once the graph is closed.
    TDMZenTukibetu* FCompanyDm = nullptr;
};

// The whole-company graph keeps its rows at 25 px, also after a resize,
// while one key's graph fits its sixteen rows to the grid.
TEST_F(EstimateGraphs, TheCompanyGraphsRowsStand25Px)
{
    QPointer<TFMGRZenTukibetu> s = OpenCompanyGraph();
    // The pointer is tested before the wait, which needs a living screen.
    ASSERT_TRUE(s && WaitForWindowActive(s));
    QApplication::processEvents();
    TssStringGrid* g = s->sgrTant;
    ASSERT_EQ(g->RowCount(), 16);
    // 0 checks the screen as it opened, 150 after it has grown; a height derived from the grid's
    // size would differ between the two.
    for (int grow : {0, 150}) {
        SCOPED_TRACE(grow);
        s->resize(s->width(), s->height() + grow);
        QApplication::processEvents();
        for (int r = 0; r < g->RowCount(); ++r)
            EXPECT_EQ(g->RowHeights(r), 25) << "row " << r << " in a grid of " << g->ClientHeight() << " px";
    }
    // The screen has to be closed and its events handled before the module goes, because the
    // screen works on that module.
    s->Close();
    Pump();
    delete FCompanyDm;
}


TEST_F(EstimateGraphs, ThresholdPaintsRatesBelowItRed)
{
    Tanto(1, QStringLiteral("山田"));
    // 299,000 of 1,000,000 is 29.9 %, just under the threshold, and the month after it is 30.0 %,
    // exactly on it. April 2023 also lies one month before the twelve months of the results row,
    // so it must not lower the 30.0 there.
    Estimate(2, 1, 202304, 1000000, 2, 299000);
    Estimate(2, 1, 202305, 1000000, 2, 300000);
    Estimate(2, 1, 202406, 2000000, 5, 0);
    // The threshold is stored as percent times 100, so 3000 is 30.0 %. It is written before the
    // screen opens so that the screen finds it.
    WriteCompanyIni(QStringLiteral("TFMAPSenryakuGraph"), QStringLiteral("SeiyakuRituTant"), QStringLiteral("3000"));
    auto* dm = new TDMTantTukibetu(nullptr);
    QPointer<TFMGRTantTukibetu> s = TFMWGPR_001::Create<TFMGRTantTukibetu>(nullptr);
    FOpen << s.data();
    s->Execute(dm, 1, false);
    ASSERT_TRUE(WaitForWindowActive(s));
    QApplication::processEvents();
    EXPECT_EQ(s->pnlTantocd->Caption(), QStringLiteral("000001"));
    EXPECT_EQ(s->pnlTantoMei->Caption(), QStringLiteral(" 山田"));
    TssStringGrid* g = s->sgrTant;
    // The sixteen rows fill the grid, also after a resize.
    EXPECT_TRUE(RowsFillTheGrid(g));
    // Kept to show that the rows really grew: filling the grid alone would not tell whether the
    // height had been worked out again.
    const int rowH = g->DefaultRowHeight();
    s->resize(s->width(), s->height() + 150);
    QApplication::processEvents();
    EXPECT_TRUE(RowsFillTheGrid(g)) << "after the resize";
    EXPECT_GT(g->DefaultRowHeight(), rowH);
    // Results: May 2023 .. April 2024 - 1,000 estimated, 300 sold.
    EXPECT_EQ(g->Cells(1, 1), QStringLiteral("2"));
    EXPECT_EQ(g->Cells(2, 1), QStringLiteral("1,000"));
    EXPECT_EQ(g->Cells(4, 1), QStringLiteral("30.0"));
    // June is forecast at the results' rate: 2,000 x 30.0 %.
    EXPECT_EQ(g->Cells(4, 4), QStringLiteral("30.0"));
    // Row 1 is the results row and the months start at row 2 with April, so June is row 4. 2,000 x
    // 30.0 % = 600, and as no other month sells anything, both total rows repeat it.
    EXPECT_EQ(g->Cells(5, 4), QStringLiteral("600"));
    EXPECT_EQ(g->Cells(5, 14), QStringLiteral("600"));
    EXPECT_EQ(g->Cells(5, 15), QStringLiteral("600"));
    EXPECT_EQ(g->CellFont(4, 4).Color(), clBlack) << "30.0 is not below 30.0";
    // The previous year: April 29.9 red, May 30.0 black.
    s->btnF5->Click();
    EXPECT_EQ(g->Cells(4, 2), QStringLiteral("29.9"));
    // Only a rate strictly below the threshold is red: 29.9 is, 30.0 is not.
    EXPECT_EQ(g->CellFont(4, 2).Color(), clSenryakuRed);
    EXPECT_EQ(g->Cells(4, 3), QStringLiteral("30.0"));
    EXPECT_EQ(g->CellFont(4, 3).Color(), clBlack);
    EXPECT_EQ(g->Cells(4, 1), QStringLiteral("30.0")) << "row 1 keeps the current results";
    // A picture of the chart shows the forecast bar in grey.
    s->btnF6->Click();
    const QImage img = s->chtTant->Image();
    // Point 2 is June, the third month of a fiscal year that starts in April.
    const QRect bar = static_cast<TBarSeries*>(s->barserTant2)->BarBounds(2);
    // An empty rectangle has no useful centre, so the colour test would read some unrelated pixel.
    ASSERT_FALSE(bar.isEmpty());
    EXPECT_EQ(img.pixelColor(bar.center()), ColorToQColor(clSenryakuPrev));
    s->btnF4->Click();
    QApplication::processEvents();
    // 115 is the key code of F4. The screen is closed by now but still exists, so that its result
    // can be read.
    EXPECT_EQ(s->Return(), 115);
    delete dm;
}

// On the staff and customer graphs a month's estimate and sales bars stand
// apart by 8 % of a bar's width each way; the company graph keeps them
// touching.
TEST_F(EstimateGraphs, TheTwoBarsOfAMonthStandApartOnTheKeyGraphs)
{
    Tanto(1, QStringLiteral("山田"));
    Estimate(2, 1, 202305, 1000000, 2, 300000);
    Estimate(2, 1, 202406, 2000000, 5, 0);
    auto* tantDm = new TDMTantTukibetu(nullptr);
    auto* tokuDm = new TDMTokuTukibetu(nullptr);
    auto* zenDm = new TDMZenTukibetu(nullptr);
    QPointer<TFMGRTantTukibetu> tant = TFMWGPR_001::Create<TFMGRTantTukibetu>(nullptr);
    QPointer<TFMGRTokuTukibetu> toku = TFMWGPR_001::Create<TFMGRTokuTukibetu>(nullptr);
    QPointer<TFMGRZenTukibetu> zen = TFMWGPR_001::Create<TFMGRZenTukibetu>(nullptr);
    FOpen << tant.data() << toku.data() << zen.data();
    // One row per kind of graph. The base type is enough, as the chart and its two series belong
    // to what the three screens share.
    struct Case {
        const char* name;
        TFMGREstmTukibetu* screen;
        std::function<void()> open;
        double gapPercent; // of a bar's width
    };
    // The opening calls are kept as functions, so each screen is shown only when its turn comes
    // and not while another is still up.
    const Case cases[] = {
        {"staff", tant.data(), [&] { tant->Execute(tantDm, 1, false); }, 16},
        {"customer", toku.data(), [&] { toku->Execute(tokuDm, 1, false); }, 16},
        {"company", zen.data(), [&] { zen->Execute(zenDm, false, 0, false, 3); }, 0},
    };
    for (const Case& c : cases) {
        c.open();
        ASSERT_TRUE(WaitForWindowActive(c.screen)) << c.name;
        // Wide enough for bars of some twenty pixels, so that 8 % of one shows.
        c.screen->resize(1600, 900);
        QApplication::processEvents();
        const QImage img = c.screen->chtTant->Image();
        // June: its estimate in orange, its forecast in grey.
        const QRect est = static_cast<TBarSeries*>(c.screen->barserTant1)->BarBounds(2);
        // Both rectangles are read after the picture is drawn at the new size, so they fit the
        // pixels looked at below.
        const QRect sales = static_cast<TBarSeries*>(c.screen->barserTant2)->BarBounds(2);
        ASSERT_FALSE(est.isEmpty()) << c.name;
        ASSERT_FALSE(sales.isEmpty()) << c.name;
        // 16 % of 18 pixels is 2.88. With the tolerance of 1 the gap can then only be 2 or 3, so
        // the background check below does run for the key graphs; narrower bars could slip past
        // it.
        ASSERT_GE(est.width(), 18) << c.name;
        EXPECT_EQ(sales.width(), est.width()) << c.name;
        // The free pixels between the bars: 0 when they touch, negative when they overlap.
        const int gap = sales.left() - (est.right() + 1);
        // 8 % from each bar makes 16 % of a width, so 20 pixel bars stand about 3 apart.
        EXPECT_NEAR(gap, est.width() * c.gapPercent / 100.0, 1) << c.name << ", bar width " << est.width();
        if (gap >= 2) {
            // Looks at the middle of the gap near the foot of the estimate bar, where a bar drawn
            // too wide would show its colour. The company graph, at a gap of 0 or 1, does not come
            // here.
            EXPECT_EQ(img.pixelColor(est.right() + 1 + gap / 2, est.bottom() - 1), QColor(Qt::white))
                << c.name << ": the chart's background shows between the bars";
        }
        EXPECT_EQ(img.pixelColor(est.center()), ColorToQColor(clSenryakuYosoku)) << c.name;
        EXPECT_EQ(img.pixelColor(sales.center()), ColorToQColor(clSenryakuPrev)) << c.name;
        c.screen->Close();
        Pump();
    }
    // The modules are freed last, after the loop has closed the screens that use them.
    delete tantDm;
    delete tokuDm;
    delete zenDm;
}

// The staff graph goes back to the current fiscal year after the colour
// dialog closes, and reads the estimates again.
TEST_F(EstimateGraphs, TheColourDialogBringsBackTheCurrentYear)
{
    Tanto(1, QStringLiteral("山田"));
    Estimate(2, 1, 202305, 1000000, 2, 300000);
    auto* dm = new TDMTantTukibetu(nullptr);
    QPointer<TFMGRTantTukibetu> s = TFMWGPR_001::Create<TFMGRTantTukibetu>(nullptr);
    FOpen << s.data();
    s->Execute(dm, 1, false);
    ASSERT_TRUE(WaitForWindowActive(s));
    QApplication::processEvents();
    TssStringGrid* g = s->sgrTant;
    // Mode 13 is the current fiscal year on this screen and 1, after F5, the comparison with the
    // previous one.
    EXPECT_EQ(s->FMode, 13);
    EXPECT_EQ(g->Cells(2, 1), QStringLiteral("1,000"));
    s->btnF5->Click();
    EXPECT_EQ(s->FMode, 1);
    // Estimated while the dialog was open: seen after it.
    Estimate(2, 1, 202305, 1500000, 3, 300000);
    // The dialog is modal, so the click that opens it does not return until it is closed. The
    // answer is therefore queued beforehand and runs inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        // Waits up to 100 x 20 ms, two seconds, for the dialog to become the active window.
        for (int i = 0; i < 100 && !qobject_cast<TFMAPSenryakuGraph*>(QApplication::activeWindow()); ++i)
            QTest::qWait(20);
        auto* d = qobject_cast<TFMAPSenryakuGraph*>(QApplication::activeWindow());
        ASSERT_NE(d, nullptr);
        // Even a cancelled dialog brings the screen back to the current year and makes it read
        // again.
        d->btnCancel->Click();
    });
    s->btnTb2->Click();
    // The screen becomes active again once the dialog is gone.
    ActivateShownWindow(s);
    QApplication::processEvents();
    EXPECT_EQ(s->FMode, 13) << "back on the current fiscal year";
    // F5 offers the comparison again, so the caption went back together with the mode.
    EXPECT_TRUE(s->btnF5->Caption().contains(QStringLiteral("前年比較")));
    EXPECT_EQ(g->Cells(1, 1), QStringLiteral("3"));
    // 1,500 and not 2,500: the second entry replaced the month's figures. The old 1,000 here would
    // mean that the screen had kept what it read at the start.
    EXPECT_EQ(g->Cells(2, 1), QStringLiteral("1,500"));
    s->btnF4->Click();
    QApplication::processEvents();
    delete dm;
}

TEST_F(EstimateGraphs, ColourDialogStoresItsOwnKey)
{
    // A value under the staff key, different from what is typed below, shows whether the dialog
    // for the customer graphs reads or writes the wrong key.
    WriteCompanyIni(QStringLiteral("TFMAPSenryakuGraph"), QStringLiteral("SeiyakuRituTant"), QStringLiteral("1234"));
    TFMAPSenryakuGraph d;
    // Queued before Execute, which holds the test until the dialog closes.
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(WaitForWindowActive(&d));
        // The customer key has no value yet, so the field shows 0.0 and not the 12.34 of the staff
        // key.
        EXPECT_EQ(d.edtRitu->Text(), QStringLiteral("0.0"));
        // Selecting everything makes the typed text replace the old value instead of being added
        // to it.
        d.edtRitu->selectAll();
        QTest::keyClicks(d.edtRitu, QStringLiteral("25.0"));
        Key(d.edtRitu, Qt::Key_Return);
        d.btnOK->Click();
    });
    d.Execute(QStringLiteral("Toku"));
    // The name given to Execute is the end of the key. 25.0 % is stored as 2500.
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("TFMAPSenryakuGraph"), QStringLiteral("SeiyakuRituToku")), QStringLiteral("2500"));
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("TFMAPSenryakuGraph"), QStringLiteral("SeiyakuRituTant")), QStringLiteral("1234"));
    TFMAPSenryakuGraph again;
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(WaitForWindowActive(&again));
        // The way back: 2500 is read and shown as 25.0.
        EXPECT_EQ(again.edtRitu->Text(), QStringLiteral("25.0"));
        again.edtRitu->selectAll();
        // The field is emptied before Cancel, so a dialog that stored on every way out would be
        // found by the value changing.
        Key(again.edtRitu, Qt::Key_Backspace);
        again.btnCancel->Click();
    });
    again.Execute(QStringLiteral("Toku"));
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("TFMAPSenryakuGraph"), QStringLiteral("SeiyakuRituToku")), QStringLiteral("2500"))
        << "cancelled";
    // A blank entry stores 0: no ratio is red any more.
    TFMAPSenryakuGraph blank;
    // The same emptied field, now left with OK. It has to end as a stored 0 and not as a missing
    // or unreadable value.
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(WaitForWindowActive(&blank));
        blank.edtRitu->selectAll();
        Key(blank.edtRitu, Qt::Key_Backspace);
        blank.btnOK->Click();
    });
    blank.Execute(QStringLiteral("Toku"));
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("TFMAPSenryakuGraph"), QStringLiteral("SeiyakuRituToku")), QStringLiteral("0"));
}

// The whole-company graph's legend captions stand four pixels smaller
// than the screen's font (the font's negative pixel height raised by 4).
TEST_F(EstimateGraphs, TheCompanyGraphsLegendCaptionsStandFourPixelsSmaller)
{
    QPointer<TFMGRZenTukibetu> s = OpenCompanyGraph();
    ASSERT_TRUE(s && WaitForWindowActive(s));
    QApplication::processEvents();
    ASSERT_NE(s->pnlLegend1, nullptr);
    // Counted so that an empty legend, for which the loop checks nothing, does not pass.
    int captions = 0;
    for (TLabel* l : s->pnlLegend1->findChildren<TLabel*>()) {
        if (l->Caption().isEmpty())
            continue;
        ++captions;
        // A negative height is the size of the characters in pixels, so adding 4 makes them
        // smaller: -16 becomes -12.
        EXPECT_EQ(l->Font().Height(), s->Font().Height() + 4) << l->Caption().toStdString();
    }
    EXPECT_EQ(captions, 3);
    s->Close();
    Pump();
    delete FCompanyDm;
}

TEST_F(EstimateGraphs, CompanyGraphWithoutEstimates)
{
    // Removes the figures of the ranking set-up, leaving the graph nothing to read.
    Exec(QStringLiteral("DELETE FROM QB_ESTMAMNT"));
    QPointer<TFMGRZenTukibetu> s = OpenCompanyGraph();
    ASSERT_TRUE(s && WaitForWindowActive(s));
    QApplication::processEvents();
    for (int r = 1; r <= 15; ++r)
        for (int c = 1; c <= 5; ++c)
            EXPECT_EQ(s->sgrTant->Cells(c, r), QString()) << c << "," << r;
    // The two series treat an empty month differently: the estimate point is left out, while the
    // sales point is there with a value.
    for (int i = 0; i < 12; ++i) {
        EXPECT_TRUE(s->barserTant1->IsNull(i));
        EXPECT_FALSE(s->barserTant2->IsNull(i));
    }
    // Without figures there is no largest value to scale by, so the axis keeps a top of 1,000 and
    // does not shrink to nothing.
    EXPECT_DOUBLE_EQ(s->chtTant->Chart()->LeftAxis()->Maximum(), 1000);
    s->Close();
    Pump();
    delete FCompanyDm;
}

// F1_1: company graph -> customer ranking -> a customer's monthly graph
// -> F4 back to the ranking in its view on its row -> F4 back to the
// company graph -> F10.
TEST_F(EstimateGraphs, ControllerWalksBackWithViewAndRow)
{
    // The controller frees itself when the flow ends, so it is held by a QPointer that turns null
    // at that moment. The screens are held the same way, as the controller replaces them on the
    // way.
    QPointer<TFMQBMCGyosekiYosoku> c = TFMWGPR_001::Create<TFMQBMCGyosekiYosoku>(nullptr);
    c->SetMenuString(QStringLiteral("F1_1"));
    c->Execute(QString());
    QPointer<TFMGRZenTukibetu> z = c->FMGRZenTukibetu;
    ASSERT_TRUE(z && WaitForWindowActive(z));
    QApplication::processEvents();
    // Leaves the first view, so that coming back to it later can be told from a fresh start.
    z->btnF7->Click();
    Key(z, Qt::Key_F1, Qt::ControlModifier);
    // The controller opens the next screen while events are handled, not inside the key press. The
    // loop gives it up to 50 rounds and the assertion after it reports if nothing came.
    for (int i = 0; i < 50 && !c->FMGRUrTokuExpect; ++i)
        QApplication::processEvents();
    QPointer<TFMGRUrTokuExpect> r = c->FMGRUrTokuExpect;
    ASSERT_TRUE(r && WaitForWindowActive(r));
    QApplication::processEvents();
    r->btnF8->Click();
    r->sgrMeisai->SetFocus();
    // The row is searched by name, since its place depends on the ranking. 0 is the header and so
    // means not found.
    int otsu = 0;
    for (int row = 1; row < r->sgrMeisai->RowCount(); ++row)
        if (r->sgrMeisai->Cells(1, row) == QStringLiteral("乙商会"))
            otsu = row;
    ASSERT_GT(otsu, 0);
    r->sgrMeisai->SetRow(otsu);
    Key(r->sgrMeisai, Qt::Key_Return);
    for (int i = 0; i < 50 && !c->FMGRTokuTukibetu; ++i)
        QApplication::processEvents();
    QPointer<TFMGRTokuTukibetu> m = c->FMGRTokuTukibetu;
    ASSERT_TRUE(m && WaitForWindowActive(m));
    QApplication::processEvents();
    // The code of the chosen row arrived in the monthly graph.
    EXPECT_EQ(m->FCode, 2);
    EXPECT_EQ(m->pnlTantoMei->Caption(), QStringLiteral(" 乙商会"));
    Key(m, Qt::Key_F4);
    // Going back builds a new ranking, and the controller's pointer may still name the old one for
    // a while. The wait ends only when it is set and differs from the old one.
    for (int i = 0; i < 50 && (!c->FMGRUrTokuExpect || c->FMGRUrTokuExpect == r); ++i)
        QApplication::processEvents();
    QPointer<TFMGRUrTokuExpect> r2 = c->FMGRUrTokuExpect;
    ASSERT_TRUE(r2 && WaitForWindowActive(r2));
    QApplication::processEvents();
    EXPECT_NE(r2.data(), r.data());
    // F8 had switched to counts before the customer was chosen, and the new screen shows counts
    // again.
    EXPECT_FALSE(r2->FMtmZn);
    EXPECT_EQ(r2->sgrMeisai->Row(), otsu);
    // The ranking's module lives through the visit to the monthly graph with its query open; only
    // the screen is made anew.
    EXPECT_TRUE(c->FMDMUrTokuExpect->qryTouki->Active()) << "the ranking's module is kept";
    EXPECT_EQ(c->FMDMTokuTukibetu, nullptr) << "the monthly graph's module went with it";
    r2->btnF4->Click();
    for (int i = 0; i < 50 && (!c->FMGRZenTukibetu || c->FMGRZenTukibetu == z); ++i)
        QApplication::processEvents();
    QPointer<TFMGRZenTukibetu> z2 = c->FMGRZenTukibetu;
    ASSERT_TRUE(z2 && WaitForWindowActive(z2));
    QApplication::processEvents();
    // 118 is the key code of F7, the button pressed at the start.
    EXPECT_EQ(z2->FBtnState, 118) << "the view it was left in";
    z2->btnF10->Click();
    // F10 ends the whole flow instead of going back one screen, so the wait is for the controller
    // itself to go.
    for (int i = 0; i < 50 && c; ++i)
        QApplication::processEvents();
    EXPECT_FALSE(c);
}

TEST_F(EstimateGraphs, ThePriorityReadAfterTheCompanyGraph)
{
    // 1 counts as forecast priority, also with blanks around it; a different number or text does
    // not.
    const struct {
        const char* Yusen;
        bool Forecast;
    } cases[] = {{"", true}, {"1", true}, {" 1 ", true}, {"2", false}, {"0", false}, {"x", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Yusen);
        WriteCompanyIni(QStringLiteral("TFMAPSenryakuGraph"), QStringLiteral("Yusen"), QLatin1String(c.Yusen));
        EXPECT_EQ(YusenForecastAfterCompanyGraph(), c.Forecast);
    }
    // A missing key is a case of its own and also gives forecast priority, so a company that never
    // chose starts with it.
    DeleteCompanyIniKey(QStringLiteral("TFMAPSenryakuGraph"), QStringLiteral("Yusen"));
    EXPECT_TRUE(YusenForecastAfterCompanyGraph()) << "no key";
}

// Sits directly on the base fixture, without the customers and estimates of the rankings.
class SupplierGraph : public SenryakuFixture {};

TEST_F(SupplierGraph, MonthsTotalsAndTheCumulativeLine)
{
    // The working date decides both windows: the twelve months end with April 2024, and the fiscal
    // year has only just begun.
    TLK_EXEINFO.WorkYmd = 20240415; // the first month of the fiscal year
    Supplier(5, QStringLiteral("乙商事"), QStringLiteral("本店"), 999999);
    Purchase(5, 202304, 800000);
    Purchase(5, 202305, 500000);
    Purchase(5, 202403, 200000);
    Purchase(5, 202404, 1000000);
    // Another supplier with a large amount in the same month; any sum that took it in would be far
    // off.
    Purchase(6, 202404, 9990000);
    auto* dm = new TDMShiireTukibetu(nullptr);
    QPointer<TFMGRShiireTukibetu> s = TFMWGPR_001::Create<TFMGRShiireTukibetu>(nullptr);
    s->Execute(dm, 5, false, 1, 0);
    ASSERT_TRUE(WaitForWindowActive(s));
    QApplication::processEvents();
    EXPECT_EQ(s->pnlCstmcd->Caption(), QStringLiteral("000005"));
    EXPECT_EQ(s->pnlCstmMei->Caption(), QStringLiteral(" 乙商事／本店"));
    // Staff code 999999 is shown as a blank, not as a number.
    EXPECT_EQ(s->pnlTantocd->Caption(), QString());
    TssStringGrid* g = s->Tuki.Grid;
    // Rows 1 to 12 are May 2023 to April 2024. The year is written in the Japanese era, so 6. 4 is
    // April of Reiwa 6, 2024.
    EXPECT_EQ(g->Cells(0, 12), QStringLiteral(" 6. 4"));
    EXPECT_EQ(g->Cells(1, 12), QStringLiteral("1,000"));
    EXPECT_EQ(g->Cells(2, 12), QStringLiteral("800"));
    // This year's 1,000 against 800 a year before is 125.0 %.
    EXPECT_EQ(g->Cells(4, 12), QStringLiteral("125.0"));
    EXPECT_EQ(g->Cells(4, 2), QString()) << "no purchases a year before";
    // The fiscal year to date is April alone; the rolling total twelve
    // months.
    EXPECT_EQ(g->Cells(1, 13), QStringLiteral("1,000"));
    EXPECT_EQ(g->Cells(2, 13), QStringLiteral("800"));
    // 500 + 200 + 1,000 = 1,700 for the twelve months. The twelve before them hold only the 800 of
    // April 2023, so the ratio is 212.5.
    EXPECT_EQ(g->Cells(1, 14), QStringLiteral("1,700"));
    EXPECT_EQ(g->Cells(4, 14), QStringLiteral("212.5"));
    EXPECT_EQ(s->barserTuki2->Label(12), QStringLiteral("均"));
    // The bar after the twelve months is the monthly average: 1,700 / 12 = 141.67, cut to 141.
    EXPECT_DOUBLE_EQ(s->barserTuki2->YValue(12), 141);
    TssStringGrid* k = s->Ruike.Grid;
    EXPECT_EQ(k->Cells(1, 1), QStringLiteral("1,000"));
    EXPECT_EQ(k->Cells(3, 1), QStringLiteral("125.0"));
    EXPECT_EQ(k->Cells(1, 2), QString()) << "after the working date's month";
    // The previous year runs on past the working month: 800 in April plus 500 in May is 1,300.
    // This year's side stays blank there, as it would otherwise look like a month without
    // purchases.
    EXPECT_EQ(k->Cells(2, 2), QStringLiteral("1,300"));
    EXPECT_FALSE(s->linserRuike2->IsNull(0));
    // The current year's line ends at April, while the previous year's line has all twelve points.
    EXPECT_TRUE(s->linserRuike2->IsNull(1));
    EXPECT_EQ(s->linserRuike1->Count(), 12);
    s->btnF6->Click();
    EXPECT_EQ(s->Caption(), QStringLiteral("仕入先仕入実績　累計残高"));
    s->btnF10->Click();
    QApplication::processEvents();
    // F10 closes the screen without freeing it; Return still has to be read from it, and the test
    // frees it below.
    ASSERT_TRUE(s);
    int code = 0, row = 0, tab = 0;
    EXPECT_EQ(s->Return(code, row, tab), 121);
    // The tab in use when the screen was left, here the cumulative one that F6 brought up.
    EXPECT_EQ(tab, 1);
    EXPECT_FALSE(dm->qrysiire->Active());
    // The screen is deleted before the module it reads from.
    delete s.data();
    delete dm;
}


// The supplier row stands at the top above the staff row, or lower down on
// its own when no staff are used.
TEST_F(SupplierGraph, TheSupplierRowMovesDownWithoutStaff)
{
    TLK_EXEINFO.WorkYmd = 20240415;
    Tanto(1, QStringLiteral("山田"));
    Supplier(5, QStringLiteral("乙商事"), QString(), 1);
    const struct {
        bool Staff;
        int LabelTop;
        // Without staff both tops are 16 pixels lower (8 to 24 and 5 to 21), so label and panels
        // keep their places relative to each other.
        int PanelTop;
    } cases[] = {{true, 8, 5}, {false, 24, 21}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Staff);
        Exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_USE_TANTO = :T"), {c.Staff ? 1 : 0});
        // The table was changed behind the module's back, so the control record is read again
        // before a screen asks it whether staff are used.
        DM_CTRLINFO->Refresh();
        auto* dm = new TDMShiireTukibetu(nullptr);
        QPointer<TFMGRShiireTukibetu> s = TFMWGPR_001::Create<TFMGRShiireTukibetu>(nullptr);
        s->Execute(dm, 5, false, 1, 0);
        ASSERT_TRUE(WaitForWindowActive(s));
        QApplication::processEvents();
        EXPECT_EQ(s->lblCstm->y(), c.LabelTop);
        EXPECT_EQ(s->pnlCstmcd->y(), c.PanelTop);
        EXPECT_EQ(s->pnlCstmMei->y(), c.PanelTop);
        EXPECT_EQ(s->lblTanto->isVisible(), c.Staff);
        EXPECT_EQ(s->pnlTantocd->isVisible(), c.Staff);
        EXPECT_EQ(s->pnlTantoMei->isVisible(), c.Staff);
        if (c.Staff) {
            // The staff row under the supplier row, inside the top strip.
            EXPECT_GE(s->pnlTantocd->y(), s->pnlCstmcd->geometry().bottom() + 1);
            EXPECT_LE(s->pnlTantoMei->geometry().bottom(), s->pnlTantoMei->parentWidget()->height() - 1);
        }
        // Each round builds its own screen and module, since the layout is checked on a screen
        // opened under the new setting.
        delete s.data();
        delete dm;
    }
}

} // namespace
