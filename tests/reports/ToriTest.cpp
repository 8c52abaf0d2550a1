// The report by trade class: the class filters, the day table of a month
// that runs over two calendar months, signs of discounts, the bank
// columns, void trade kinds, the transfer-fee tax column, the tax groups of
// the batch print, the pages across of the trade-kind report, the job
// count of the batch print - the printed ones looked at in PDF files - and
// the colours of the inquiry's grids.
#include "reports/QBAPTori.h"
#include "reports/QBCFTori.h"
#include "reports/QBDMTori.h"
#include "reports/QBPRTori.h"
#include "reports/QBPRTori2.h"
#include "reports/QBReportsCommon.h"
#include "reports/QBSLTradeKind.h"

#include "ReportsFixture.h"
#include "controls/ssComboBox.h"
#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssMsgBar.h"
#include "controls/ssStringGrid.h"
#include "shell/QBSystemIni.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTest>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

using namespace QBTori;

namespace {

// Plain value checks on the date and sign helpers. They use TEST rather than the fixture, since
// nothing here reads stored slips or opens a window.
TEST(ToriDays, AMonthFromThe21stToThe20thShowsMonthAndDayOnItsFirstDays)
{
    const QList<int> t = MakeDateTbl(20240421, 20240520);
    ASSERT_EQ(t.size(), 30);
    EXPECT_EQ(t.first(), 20240421);
    // The 21st to the 30th of April take indexes 0 to 9, so index 10 is the 1st of May, and 10 +
    // 20 days give the 30 entries.
    EXPECT_EQ(t.at(10), 20240501);
    EXPECT_EQ(t.last(), 20240520);
    // Month and day print a blank for a leading zero.
    EXPECT_EQ(DayText(t, 0), QStringLiteral(" 4/21"));
    // A day inside a run of the same month shows the day alone, padded to the width of the entries
    // with a month.
    EXPECT_EQ(DayText(t, 1), QStringLiteral("   22"));
    EXPECT_EQ(DayText(t, 10), QStringLiteral(" 5/ 1"));
    EXPECT_EQ(DayText(t, 11), QStringLiteral("    2"));
    // Just the end of the label is compared. The range in brackets comes from the first and last
    // entry of the table, in the same blank-padded form as DayText.
    EXPECT_TRUE(ToriMonthLabel(202404, t).endsWith(QStringLiteral("( 4/21～ 5/20)"))) << ToriMonthLabel(202404, t).toStdString();
    // The 21st to the 29th of February are 9 days and the 1st to the 20th of March 20 more. A
    // common year would give 28.
    EXPECT_EQ(MakeDateTbl(20240221, 20240320).size(), 29) << "a leap February";
    // Goods classes turn the discount and return columns round.
    EXPECT_EQ(ShownCategoryValue(3, 3, -2500), 2500);
    // The turn depends on both class and column: class 3 keeps the sign in column 2, and class 4
    // keeps it in column 3.
    EXPECT_EQ(ShownCategoryValue(3, 2, -2500), -2500);
    EXPECT_EQ(ShownCategoryValue(4, 3, -2500), -2500);
    // Rates are compared as whole hundredths of a percent, so 8.2 becomes 820. The slips below
    // carry their rate in this form, 800 for 8 %.
    EXPECT_EQ(ZeiToRit(Currency(8.2)), 820);
}

// Adds a temporary directory for each test to the shared report fixture. QTemporaryDir removes it
// with its contents when the fixture goes, so a PDF has to be read within the test that wrote it.
class Tori : public ReportsFixture {
protected:
    QString Pdf(const QString& Name) { return FDir.path() + QLatin1Char('/') + Name; }
    QTemporaryDir FDir;
};

// One sale and one purchase carry the same last value, 4. Class 1 must count the sale, while class
// 6 must drop the purchase of 3000 and keep the 500 of the next day, whose last value is 1.
TEST_F(Tori, ClassOneCountsShiftKindFourClassSixDoesNot)
{
    Kind(1, 201, QStringLiteral("掛売上"));
    Kind(2, 601, QStringLiteral("掛仕入"));
    Slip(true, QStringLiteral("U1"), 2, 20240410, {{1, 201, 1000, 80, 1, 800, 4}});
    Slip(false, QStringLiteral("S1"), 2, 20240410, {{2, 601, 3000, 240, 1, 800, 4}});
    Slip(false, QStringLiteral("S2"), 2, 20240411, {{2, 601, 500, 40, 1, 800, 1}});
    TDMTori dm;
    // The third argument is false for rows that go to CalcCategory and true for rows that go to
    // FillKindGrids. The last one is the tax rate in percent, matched against the 800 on the slip.
    const QList<TRow> sales = dm.ReadRows(1, 202404, false, false, Currency(8));
    ASSERT_EQ(sales.size(), 1);
    EXPECT_EQ(sales.at(0).Gak, 1000);
    const QList<TRow> purchases = dm.ReadRows(6, 202404, false, false, Currency(8));
    ASSERT_EQ(purchases.size(), 1);
    EXPECT_EQ(purchases.at(0).Date, 20240411);
    EXPECT_TRUE(dm.ReadRows(2, 202404, false, false, Currency(8)).isEmpty()) << "shift 4 is not invoice-time";
    // The tax choice is a bound rate: 10 % finds nothing.
    EXPECT_TRUE(dm.ReadRows(1, 202404, false, false, Currency(10)).isEmpty());
}

// Runs the same two details through both ways of building the month: CalcCategory for the fixed
// columns, then ReadKindCols, LayoutKindGrid, FillKindGrids and CleanKindGrid for one column per
// trade kind.
TEST_F(Tori, AStoredDiscountShowsPositiveInBothLayouts)
{
    Kind(1, 101, QStringLiteral("現金売上"));
    Kind(2, 110, QStringLiteral("値引"));
    Slip(true, QStringLiteral("U1"), 1, 20240405, {{1, 101, 10000, 800}, {2, 110, -2500, -200}});
    TDMTori dm;
    const QList<int> days = MakeDateTbl(202404);
    ASSERT_EQ(days.size(), 30);
    TCategory cat;
    const QList<TRow> rows = dm.ReadRows(3, 202404, false, false, Currency(8));
    // The range from 0 to the row count covers the whole list. The bank list stays empty for this
    // class; the class 4 test passes the numbers from ReadBanks.
    CalcCategory(3, rows, 0, static_cast<int>(rows.size()), days, {}, true, cat);
    // Data is indexed by position in the day table, starting at 0, so the 5th of April is 4. The
    // month total follows the last day, at index 30 in a month of 30 days.
    EXPECT_EQ(ShownCategoryValue(3, 3, cat.Data[4][3]), 2500);
    EXPECT_EQ(ShownCategoryValue(3, 3, cat.Data[30][3]), 2500) << "the month total";
    // Tax is summed with its stored signs: 800 of the sale less 200 of the discount. Turning the
    // discount's sign is a matter of display and must not reach this sum.
    EXPECT_EQ(cat.Data[4][6], 600) << "the day's tax";
    EXPECT_EQ(ShownCategoryValue(3, 3, cat.SumTax[3]), 200);

    const TKindCols cols = dm.ReadKindCols(3);
    ASSERT_EQ(cols.Titles, (QStringList{"日付", "現金売上", "値引", "内消費税等"}));
    QStringList texts;
    for (int d = 0; d < days.size(); ++d)
        texts << DayText(days, d);
    QVector<TQBWorkGrid> g(1);
    // The layout comes first because it sets up the headings and day rows that FillKindGrids then
    // fills. Grid row 0 is the heading, so here a day's row equals its number in the month: the
    // 5th is row 5.
    LayoutKindGrid(3, cols, texts, g[0]);
    QVector<bool> reached;
    // The vector of flags goes in empty and is indexed afterwards, so FillKindGrids gives it its
    // size, with an entry for the one grid used here.
    FillKindGrids(3, cols, days, dm.ReadRows(3, 202404, true, false, Currency(8)), {}, g, reached);
    // Must follow the filling, as it takes out the working rows that the sums needed. The row
    // count below holds after this step.
    CleanKindGrid(3, g[0]);
    EXPECT_EQ(g[0].Cells(2, 5), QStringLiteral("2500"));
    EXPECT_EQ(g[0].Cells(2, 31), QStringLiteral("2500")) << "the total row";
    EXPECT_EQ(g[0].Cells(0, 31), QStringLiteral("   計"));
    EXPECT_EQ(g[0].Cells(3, 5), QStringLiteral("600"));
    EXPECT_EQ(g[0].Cells(0, 32), QStringLiteral("内消費税等"));
    EXPECT_EQ(g[0].Cells(3, 32), QString()) << "no tax of the tax column";
    EXPECT_EQ(g[0].RowCount(), 33) << "heading, 30 days, total and tax; the working rows are gone";
    EXPECT_TRUE(reached[0]);
}

// The fixed layout has room for ten banks and gathers the rest in one column, while the trade-kind
// layout grows with the number of banks. Eleven banks are the smallest number that shows the
// difference.
TEST_F(Tori, TheEleventhBankIsOthersInTheCategoryLayoutAndAColumnOfItsOwnByTradeKind)
{
    Kind(1, 401, QStringLiteral("現金入金"));
    Kind(2, 402, QStringLiteral("預金入金"));
    for (int b = 1; b <= 11; ++b)
        Bank(b, 2, 100 + b, QStringLiteral("%1").arg(b));
    // The last argument names the bank by its sequence number. The third slip is a cash receipt
    // and names none.
    Slip(true, QStringLiteral("N1"), 3, 20240402, {{2, 402, 7000, 0}}, 11);
    Slip(true, QStringLiteral("N2"), 3, 20240402, {{2, 402, 3000, 0}}, 2);
    Slip(true, QStringLiteral("N3"), 3, 20240402, {{1, 401, 500, 0}});
    TDMTori dm;
    QList<int> seqs;
    QStringList heads;
    dm.ReadBanks(seqs, heads);
    ASSERT_EQ(seqs.size(), 11);
    // The heading joins the two numbers of the bank: 101 and 1 give 1011. For the eleventh bank
    // 111 and 11 give the 11111 checked below.
    EXPECT_EQ(heads.at(0), QStringLiteral("普通預金(1011)"));
    const QList<int> days = MakeDateTbl(202404);
    TCategory cat;
    const QList<TRow> rows = dm.ReadRows(4, 202404, false, false, Currency());
    CalcCategory(4, rows, 0, static_cast<int>(rows.size()), days, seqs, true, cat);
    // Index 1 is the 2nd of April. Cash stands in column 0, banks 1 to 10 in the column of their
    // number, and a later bank in column 11.
    EXPECT_EQ(cat.Data[1][0], 500);
    EXPECT_EQ(cat.Data[1][2], 3000);
    EXPECT_EQ(cat.Data[1][11], 7000) << "その他";
    EXPECT_EQ(CategoryHeadings(4, heads, QStringLiteral("(     )")).at(11), QStringLiteral("その他"));

    const TKindCols cols = dm.ReadKindCols(4);
    // The date, two trade kinds, eleven banks and one closing column make 15. The banks therefore
    // take indexes 3 to 13, with the eleventh at 13.
    ASSERT_EQ(cols.Titles.size(), 1 + 2 + 11 + 1);
    EXPECT_EQ(cols.Titles.at(13), QStringLiteral("普通預金(11111)"));
    QVector<TQBWorkGrid> g(1);
    LayoutKindGrid(4, cols, QStringList(days.size(), QString()), g[0]);
    QVector<bool> reached;
    FillKindGrids(4, cols, days, dm.ReadRows(4, 202404, true, false, Currency()), {}, g, reached);
    EXPECT_EQ(g[0].Cells(13, 2), QStringLiteral("7000"));
    // The column after the last bank stays at zero, so the 7000 is not counted a second time
    // there.
    EXPECT_EQ(g[0].Cells(14, 2), QStringLiteral("0")) << "the eleventh bank has its own column";
    EXPECT_EQ(g[0].Cells(1, 2), QStringLiteral("500"));
}

// Two of the three kinds are void, marked by the 1 in their fourth argument. One of them still has
// a slip of 50 in the month; dropping its column would hide that amount, so just the empty one may
// go.
TEST_F(Tori, AVoidTradeKindWithoutAmountsLosesItsColumn)
{
    Kind(1, 201, QStringLiteral("掛売上"));
    Kind(2, 202, QStringLiteral("旧区分"), 1);
    Kind(3, 203, QStringLiteral("旧区分２"), 1);
    Slip(true, QStringLiteral("U1"), 2, 20240410, {{1, 201, 1000, 80}, {3, 203, 50, 4}});
    TDMTori dm;
    const TKindCols cols = dm.ReadKindCols(1);
    const QList<int> days = MakeDateTbl(202404);
    QVector<TQBWorkGrid> g(1);
    LayoutKindGrid(1, cols, QStringList(days.size(), QString()), g[0]);
    QVector<bool> reached;
    FillKindGrids(1, cols, days, dm.ReadRows(1, 202404, true, false, Currency(8)), {}, g, reached);
    // The headings are compared after this step, when columns without a use in the month have been
    // taken out.
    CleanKindGrid(1, g[0]);
    QStringList heads;
    for (int c = 0; c < g[0].ColCount(); ++c)
        heads << g[0].Cells(c, 0);
    EXPECT_EQ(heads, (QStringList{"日付", "掛売上", "旧区分２", "内消費税等"}));
}

// Opens the inquiry on a month without fees, then stores a taxed fee while the form is open, so
// that the same form has to grow by one column.
TEST_F(Tori, ClassTenShowsTheTransferFeeTaxColumnOnlyWithTaxedFees)
{
    Kind(1, 826, QStringLiteral("振込料"), 0, QStringLiteral("0"));
    Kind(2, 810, QStringLiteral("支払手形"), 0, QStringLiteral("0"));
    // The hook takes the place of the condition dialog: it fills the record and returns 13, the
    // value the dialog's own Execute gives after OK. Without it the form would stop at a modal
    // dialog.
    TFMCFTori::SetConditionFunc([](TFMCFTori*, TAPToriRec& R) {
        R.TrhkKbn = 10;
        R.TotalKBN = 0;
        return Word(13);
    });
    auto* f = TFMWGPR_001::Create<TFMCFTori>(nullptr);
    QPointer<TFMCFTori> guard(f);
    f->SetMenuString(QStringLiteral("E5_2"));
    f->Execute(0);
    EXPECT_TRUE(WaitForWindowActive(f));
    EXPECT_EQ(f->sgrTrhkKbn->ColCount(), 12);
    EXPECT_FALSE(f->FIsPrtPayFri);
    Slip(false, QStringLiteral("P1"), 3, 20240412, {{1, 826, 660, 60, 1, 1000}});
    // The slip was stored after the first build, so the month must be read again before the grid
    // can show it.
    f->MonthChosen();
    EXPECT_TRUE(f->FIsPrtPayFri);
    EXPECT_EQ(f->sgrTrhkKbn->ColCount(), 13);
    // Cells takes the column first, then the row: column 3 on the 12th of April. The fee of 660
    // and its tax of 60 stand side by side in columns 3 and 4.
    EXPECT_EQ(f->sgrTrhkKbn->Cells(3, 12), QStringLiteral("660"));
    EXPECT_EQ(f->sgrTrhkKbn->Cells(4, 12), QStringLiteral("60"));
    EXPECT_EQ(f->sgrTrhkKbn->Cells(0, 31), QStringLiteral("   計"));
    EXPECT_EQ(f->sgrTrhkKbn->Cells(3, 32), QStringLiteral("60")) << "the tax row under the fee";
    EXPECT_EQ(f->Caption(), QStringLiteral("取引区分月報(現金預金支払以外)"));
    f->Close();
    QCoreApplication::processEvents();
    // The hook is static and would outlive this test. Left set, it would answer the condition
    // dialog for the inquiries that later tests open.
    TFMCFTori::SetConditionFunc(nullptr);
}

// Builds each of the two grids three times, in the opening month, the month before and the opening
// month again, because colours set for one total row could stay behind when the number of days
// changes.
TEST_F(Tori, TheInquiryPaintsHeadingsFixedDaysWhiteAndOnlyTheTotalRowPaleYellowInEveryBuild)
{
    Kind(1, 101, QStringLiteral("現金売上"));
    Slip(true, QStringLiteral("U1"), 1, 20240405, {{1, 101, 10000, 800}});
    // TColor keeps red in the lowest byte, so this is blue E5 with full green and red, a pale
    // yellow.
    const TColor totalColor = static_cast<TColor>(0xE5FFFF);
    // Every cell's colour against what it should be; the mismatches.
    auto wrongCells = [&](TssStringGrid* g, int Days) {
        QStringList wrong;
        // Row 0 is the heading and the days start at row 1, so the total of a month of 30 days is
        // row 31. The tax row below it counts as an ordinary white row.
        const int total = Days + 1;
        for (int r = 0; r < g->RowCount(); ++r)
            for (int c = 0; c < g->ColCount(); ++c) {
                const TColor want = r == 0 ? g->FixedColor() : r == total ? totalColor : clWhite;
                if (g->CellColor(c, r) != want)
                    wrong << QStringLiteral("(%1,%2)=%3").arg(c).arg(r).arg(static_cast<qint64>(g->CellColor(c, r)), 0, 16);
            }
        // Both colours are resolved to RGB first, so a system colour that comes out as black
        // passes as well as clBlack itself.
        if (ColorToRGB(g->ResolveCellFont(0, total).Color) != ColorToRGB(clBlack))
            wrong << QStringLiteral("total text not black");
        return wrong.join(QLatin1Char(' ')).toStdString();
    };
    const struct {
        int TotalKBN;
        const char* Name;
    } layouts[] = {{0, "category grid"}, {1, "trade-kind grid"}};
    for (const auto& l : layouts) {
        SCOPED_TRACE(l.Name);
        // The value is captured by copy, so the stored hook does not depend on the loop variable.
        TFMCFTori::SetConditionFunc([kbn = l.TotalKBN](TFMCFTori*, TAPToriRec& R) {
            R.TrhkKbn = 3;
            R.Zei = Currency(8);
            R.TotalKBN = kbn;
            return Word(13);
        });
        auto* f = TFMWGPR_001::Create<TFMCFTori>(nullptr);
        QPointer<TFMCFTori> guard(f);
        f->SetMenuString(QStringLiteral("E5_2"));
        f->Execute(0);
        ASSERT_TRUE(WaitForWindowActive(f));
        TssStringGrid* g = f->VisibleGrid();
        ASSERT_EQ(g, l.TotalKBN == 1 ? f->sgrTrhkKbn2 : f->sgrTrhkKbn);
        // The opening month is taken from the form and its length worked out from it, so the row
        // numbers below do not rest on a fixed month.
        const int firstYM = f->SelectedYM();
        const int firstDays = static_cast<int>(MakeDateTbl(firstYM).size());
        ASSERT_EQ(g->RowCount(), firstDays + 3) << "days, heading, total and tax";
        EXPECT_EQ(g->Cells(0, firstDays + 1), QStringLiteral("   計"));
        EXPECT_EQ(wrongCells(g, firstDays), "") << "first build";
        // The month before has another number of days: the old total row
        // is an ordinary row of that build, and back again the tax row.
        f->StepMonth(-1);
        const int otherDays = static_cast<int>(MakeDateTbl(f->SelectedYM()).size());
        ASSERT_NE(f->SelectedYM(), firstYM);
        // With months of equal length the total row would not move and the colour check would
        // prove nothing. From April to March it moves from row 31 to row 32, which was the tax
        // row.
        ASSERT_NE(otherDays, firstDays);
        ASSERT_EQ(g->RowCount(), otherDays + 3);
        EXPECT_EQ(wrongCells(g, otherDays), "") << "the month before";
        f->StepMonth(1);
        ASSERT_EQ(f->SelectedYM(), firstYM);
        EXPECT_EQ(wrongCells(g, firstDays), "") << "back in the first month";
        f->Close();
        // Lets the events left by closing run before the next layout opens its own form.
        QCoreApplication::processEvents();
    }
    TFMCFTori::SetConditionFunc(nullptr);
}

// No slips are stored here, as the test is about focus alone. The control F1 goes to is not named;
// a Tab from it has to lead back to the grid.
TEST_F(Tori, F1StepsBackFromTheGridAndEnterMovesOn)
{
    TFMCFTori::SetConditionFunc([](TFMCFTori*, TAPToriRec& R) {
        R.TrhkKbn = 4;
        R.TotalKBN = 0;
        return Word(13);
    });
    auto* f = TFMWGPR_001::Create<TFMCFTori>(nullptr);
    QPointer<TFMCFTori> guard(f);
    f->SetMenuString(QStringLiteral("E5_2"));
    f->Execute(0);
    EXPECT_TRUE(WaitForWindowActive(f));
    f->sgrTrhkKbn->SetFocus();
    QApplication::processEvents();
    ASSERT_TRUE(f->sgrTrhkKbn->hasFocus());
    QTest::keyClick(f->sgrTrhkKbn, Qt::Key_F1);
    QApplication::processEvents();
    QWidget* back = QApplication::focusWidget();
    EXPECT_NE(back, f->sgrTrhkKbn) << "F1 leaves the grid";
    EXPECT_TRUE(back && f->isAncestorOf(back));
    // The control it went to is the one before the grid: Tab comes back.
    QTest::keyClick(back, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(f->sgrTrhkKbn->hasFocus());
    // Enter in the grid moves on to the next control, as Tab does.
    const int row = f->sgrTrhkKbn->Row();
    QTest::keyClick(f->sgrTrhkKbn, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(f->sgrTrhkKbn->hasFocus()) << "Enter leaves the grid";
    EXPECT_EQ(f->sgrTrhkKbn->Row(), row) << "and does not move its cursor";
    f->Close();
    QCoreApplication::processEvents();
    TFMCFTori::SetConditionFunc(nullptr);
}

// Checks that headings and amounts move together, and that the order survives both a rebuild in
// the same form and a new form that can know it just from the stored layout.
TEST_F(Tori, AColumnMovedToTheFrontStaysThereAfterANewMonthAndARestart)
{
    Kind(1, 101, QStringLiteral("現金売上"));
    Kind(2, 120, QStringLiteral("返品"));
    Slip(true, QStringLiteral("U1"), 1, 20240405, {{1, 101, 10000, 800}, {2, 120, -3000, -240}});
    // The layout the test leaves behind is not the next test's.
    struct TForget {
        // A destructor does this because a failed ASSERT leaves the test early. The stored order
        // and widths are emptied on that way out too.
        ~TForget()
        {
            WriteSystemIni(QStringLiteral("TFMCFTori/sgrTrhkKbn/0"), QStringLiteral("COL"), QString());
            WriteSystemIni(QStringLiteral("TFMCFTori/sgrTrhkKbn/0"), QStringLiteral("WIDTH"), QString());
        }
    } forget;
    TFMCFTori::SetConditionFunc([](TFMCFTori*, TAPToriRec& R) {
        R.TrhkKbn = 3;
        R.Zei = Currency(8);
        R.TotalKBN = 0;
        return Word(13);
    });
    // Each call makes a new form, which stands for a restart of the program. The QPointer turns
    // null if the form is deleted, which the asserts after each call check.
    auto open = [] {
        auto* f = TFMWGPR_001::Create<TFMCFTori>(nullptr);
        f->SetMenuString(QStringLiteral("E5_2"));
        f->Execute(0);
        EXPECT_TRUE(WaitForWindowActive(f));
        return QPointer<TFMCFTori>(f);
    };
    // Row 5 is the 5th of April; the columns of the cash sales, 返品 the fifth.
    auto expectMoved = [](TFMCFTori* f, const char* When) {
        SCOPED_TRACE(When);
        TssStringGrid* g = f->sgrTrhkKbn;
        EXPECT_EQ(g->Cells(1, 0), QStringLiteral("返品"));
        EXPECT_EQ(g->Cells(1, 5), QStringLiteral("3,000"));
        // Moving column 5 to place 1 pushes the former columns 1 to 4 one place to the right.
        // Columns 6 and 7 lie behind the move and keep their places.
        EXPECT_EQ(g->Cells(2, 0), QStringLiteral("売上１"));
        EXPECT_EQ(g->Cells(2, 5), QStringLiteral("10,000"));
        EXPECT_EQ(g->Cells(5, 0), QStringLiteral("値引"));
        EXPECT_EQ(g->Cells(6, 0), QStringLiteral("諸掛"));
        EXPECT_EQ(g->Cells(7, 0), QStringLiteral("内消費税等"));
        // The tax of the sale less that of the return, 800 - 240. The tax column is summed with
        // signs although the return itself shows as a positive 3,000.
        EXPECT_EQ(g->Cells(7, 5), QStringLiteral("560"));
    };
    QPointer<TFMCFTori> f = open();
    ASSERT_TRUE(f);
    // Pins the order before the move. A layout left over from elsewhere would stop the test here
    // instead of letting the later checks pass by chance.
    ASSERT_EQ(f->sgrTrhkKbn->Cells(5, 0), QStringLiteral("返品"));
    ASSERT_EQ(f->sgrTrhkKbn->Cells(5, 5), QStringLiteral("3,000"));
    f->sgrTrhkKbn->MoveColumn(5, 1);
    expectMoved(f, "as moved");
    // Rebuilding the grid writes headings and amounts anew, so the moved order has to be applied
    // again to both.
    f->MonthChosen();
    expectMoved(f, "after a new build of the month");
    f->Close();
    QCoreApplication::processEvents();
    f = open();
    ASSERT_TRUE(f);
    expectMoved(f, "after a restart");
    f->Close();
    QCoreApplication::processEvents();
    TFMCFTori::SetConditionFunc(nullptr);
}

// Follows one tax choice through a change from sales to purchases and then to a class without tax,
// and checks what OK writes into the record.
TEST_F(Tori, TheConditionDialogKeepsTheTaxPositionAcrossSidesAndEmptiesItForMoneyClasses)
{
    TFMAPTori d;
    TAPToriRec rec;
    InitAPToriRec(rec);
    Word key = 0;
    // Execute blocks in the dialog's own event loop, so the steps are queued beforehand and run
    // once that loop has started.
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(WaitForWindowActive(&d));
        // 5 %, 8 %, 10 %, export, non-taxable, not subject; the standard
        // rate is the first of the new table.
        EXPECT_EQ(d.cbxZei->ItemCount(), 6);
        EXPECT_EQ(d.cbxZei->ItemIndex(), 0);
        d.cbxZei->SetItemIndex(3);
        EXPECT_EQ(d.cbxZei->Text(), QStringLiteral("輸  出"));
        // The buttons count from 0 and the classes from 1, so this is class 6. The list gets other
        // wording for purchases, but the chosen position 3 stays.
        d.rdbKbn[5]->SetChecked(true);
        EXPECT_EQ(d.cbxZei->ItemIndex(), 3);
        EXPECT_EQ(d.cbxZei->Text(), QStringLiteral("輸  入"));
        d.rdbKbn[3]->SetChecked(true);
        EXPECT_FALSE(d.cbxZei->isEnabled());
        EXPECT_EQ(d.cbxZei->ItemCount(), 0);
        d.rdbTori->SetChecked(true);
        d.btnOK->Click();
    });
    key = d.Execute(rec, false);
    EXPECT_EQ(key, 13);
    EXPECT_EQ(rec.TrhkKbn, 4);
    // A money class has no tax choice, and OK must clear what was there before: rate zero,
    // position -1 and an empty name.
    EXPECT_EQ(rec.Zei, Currency());
    EXPECT_EQ(rec.ZeiIX, -1);
    EXPECT_EQ(FixedToStr(rec.ZeiNM, 32), QString());
    EXPECT_EQ(rec.TotalKBN, 1);
}

// Conditions stored with a rate other than the standard one: a click on a
// money class empties the list, and the click back on a goods class starts
// again from the standard rate, which OK then stores.
TEST_F(Tori, BackFromAMoneyClassTheConditionDialogShowsAndStoresTheStandardRate)
{
    // The first two cases return to the class they started from; the last two return to a
    // different one, 2 to 8 and 7 to 3.
    const struct {
        int From;
        int Money;
        int Back;
    } cases[] = {{1, 4, 1}, {6, 9, 6}, {2, 5, 8}, {7, 10, 3}};
    for (const auto& c : cases) {
        TFMAPTori d;
        TAPToriRec rec;
        InitAPToriRec(rec);
        rec.TrhkKbn = c.From;
        rec.ZeiIX = 2;
        // Both start at -1, so if the window never becomes active the comparison with position 2
        // fails instead of passing on a leftover value.
        int shown = -1;
        int standard = -1;
        QString standardText;
        QTimer::singleShot(0, [&] {
            // Closing the dialog ends Execute. A plain return would leave the test waiting in the
            // modal loop.
            if (!WaitForWindowActive(&d))
                return d.Close();
            shown = d.cbxZei->ItemIndex();
            // The click goes near the left edge, as the centre, which mouseClick takes by default,
            // may lie beyond the text of a wide radio button.
            QTest::mouseClick(d.rdbKbn[c.Money - 1], Qt::LeftButton, {}, QPoint(8, 8));
            EXPECT_EQ(d.cbxZei->ItemCount(), 0);
            QTest::mouseClick(d.rdbKbn[c.Back - 1], Qt::LeftButton, {}, QPoint(8, 8));
            EXPECT_TRUE(d.rdbKbn[c.Back - 1]->Checked());
            standard = d.iSyokiIndex;
            EXPECT_EQ(d.cbxZei->ItemIndex(), standard) << c.From << " > " << c.Money << " > " << c.Back;
            standardText = d.cbxZei->Text();
            QTest::mouseClick(d.btnOK, Qt::LeftButton);
            // If OK was refused, Cancel ends the modal loop, and the test fails on the return
            // value instead of hanging.
            if (d.ModalResult() == mrNone && d.isVisible())
                d.btnCancel->Click();
        });
        EXPECT_EQ(d.Execute(rec, false), 13);
        EXPECT_EQ(shown, 2) << "the stored position shows on opening";
        // If position 2 were the standard rate, a dialog that simply kept the old position would
        // pass too.
        ASSERT_NE(standard, 2) << "the stored rate must differ from the standard one";
        EXPECT_EQ(rec.TrhkKbn, c.Back);
        EXPECT_EQ(rec.ZeiIX, standard);
        // Position, rate and name are stored separately, so each is compared with what the dialog
        // held at the standard position.
        EXPECT_EQ(rec.Zei, d.FZeiValues.value(standard));
        EXPECT_FALSE(standardText.isEmpty());
        EXPECT_EQ(FixedToStr(rec.ZeiNM, 32), standardText);
    }
}

// Covers the three outcomes of a search by code: one match returns its number 5, no match returns
// 0, and two matches open the list.
TEST_F(Tori, TheTradeKindListAnswersAtOnceForOneKindAndListsSeveral)
{
    Kind(5, 101, QStringLiteral("現金売上Ａ"));
    Kind(6, 102, QStringLiteral("現金売上Ｂ"), 0, QStringLiteral("1"), 2);
    Kind(7, 102, QStringLiteral("現金売上Ｃ"), 0, QStringLiteral("1"), 1);
    // No timer is queued for these two calls, so a window opened by mistake would block the test
    // here.
    EXPECT_EQ(TFMQBSLTradeKind(nullptr).Execute(101), 5);
    EXPECT_EQ(TFMQBSLTradeKind(nullptr).Execute(103), 0);
    TFMQBSLTradeKind sl(nullptr);
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(WaitForWindowActive(&sl));
        EXPECT_EQ(sl.sgrList->Cells(0, 1), QStringLiteral("現金売上Ｃ")) << "display order";
        // Row 0 is the heading. Row 2 is the second kind in display order, which is number 6,
        // although it was stored before number 7.
        sl.sgrList->SetRow(2);
        sl.btnOK->Click();
    });
    EXPECT_EQ(sl.Execute(102), 6);
    EXPECT_EQ(TFMQBSLTradeKind::CategoryName(821), QStringLiteral("値引"));
}

// The list asks for the choice in the screens' sunken, window-coloured
// message bar above the category panel, not in a plain label.
TEST_F(Tori, TheTradeKindListAsksInAMessageBar)
{
    TFMQBSLTradeKind sl(nullptr);
    const QString text = QStringLiteral("選択してください。");
    TaaMessageBar* bar = nullptr;
    // The bar is looked for by its class and caption. The search asks for plain widgets and tests
    // the class by dynamic_cast, so it relies on C++ type information alone.
    for (QWidget* w : sl.findChildren<QWidget*>())
        if (auto* b = dynamic_cast<TaaMessageBar*>(w); b && b->Caption() == text)
            bar = b;
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->parentWidget(), &sl);
    EXPECT_EQ(bar->ImageType(), TssMsgBarImageType::itNone);
    EXPECT_EQ(bar->BevelOuter(), TPanelBevel::bvLowered) << "the bar's sunken frame";
    EXPECT_EQ(bar->BevelInner(), TPanelBevel::bvLowered);
    EXPECT_EQ(bar->Color(), clWindow);
    const QFontMetrics fm(bar->MessageLabel()->font());
    EXPECT_LE(fm.horizontalAdvance(text), bar->width());
    EXPECT_GE(bar->height(), fm.height());
    // Geometry is relative to the parent widget, which is why the bar's parent is checked before
    // its place is compared with the panel and the list.
    for (QWidget* w : {static_cast<QWidget*>(sl.pnlType), static_cast<QWidget*>(sl.sgrList)})
        EXPECT_FALSE(bar->geometry().intersects(w->geometry())) << w->objectName().toStdString();
    // The bar has a label of its own inside, so just labels placed directly on the dialog count as
    // plain ones.
    for (const QLabel* l : sl.findChildren<QLabel*>())
        EXPECT_FALSE(l->parentWidget() == &sl && l->text() == text) << "no plain label besides the bar";
}

// Enter in the list, as the user presses it (through the dialog's own key
// handling), takes the row the cursor stands on and closes; it does not
// walk on to ＯＫ.
TEST_F(Tori, EnterInTheTradeKindListChoosesTheRowUnderTheCursor)
{
    Kind(6, 102, QStringLiteral("現金売上Ｂ"), 0, QStringLiteral("1"), 2);
    Kind(7, 102, QStringLiteral("現金売上Ｃ"), 0, QStringLiteral("1"), 1);
    Kind(8, 102, QStringLiteral("現金売上Ｄ"), 0, QStringLiteral("1"), 3);
    // The display orders 1, 2 and 3 belong to numbers 7, 6 and 8. Going by the order of storing
    // would give 6, 7, 8 and fail the first two cases.
    const struct {
        int Downs;
        int Seq;
    } cases[] = {{0, 7}, {1, 6}, {2, 8}};
    for (const auto& c : cases) {
        TFMQBSLTradeKind sl(nullptr);
        QWidget* focus = nullptr;
        QTimer::singleShot(0, [&] {
            if (!WaitForWindowActive(&sl))
                return sl.Close();
            // Noted before the first key, since the dialog has closed by the time Execute returns
            // and the comparison is made.
            focus = QApplication::focusWidget();
            for (int i = 0; i < c.Downs; ++i)
                QTest::keyClick(sl.sgrList, Qt::Key_Down);
            QTest::keyClick(sl.sgrList, Qt::Key_Return);
            // Not closing here means Enter did not choose: leave the case.
            if (sl.ModalResult() == mrNone)
                sl.btnCancel->Click();
        });
        EXPECT_EQ(sl.Execute(102), c.Seq) << c.Downs << " rows down";
        EXPECT_EQ(focus, sl.sgrList) << "the list has the focus when it opens";
    }
}

// Runs the batch three times with one report object: sales with zero pages, sales without them,
// and both sides with them. The job count and tax groups are checked as the choices change.
TEST_F(Tori, BatchWithZeroPagesPrintsClassOneInSixTaxGroups)
{
    Kind(1, 201, QStringLiteral("掛売上"));
    Slip(true, QStringLiteral("U1"), 2, 20240410, {{1, 201, 12345, 987, 1, 800, 1}});
    std::unique_ptr<TFMPRTori> r(TFMQBPR_001::Create<TFMPRTori>(nullptr));
    TAPTori2Rec rec{};
    rec.YYYYMM = 202404;
    rec.UriChecked = true;
    rec.ZeroPrint = true;
    const QString pdf = Pdf(QStringLiteral("tori1.pdf"));
    QStringList labels;
    int jobs = 0;
    // The hook is called once for each job and its result stands for the printing. The jobs of
    // other classes are counted but not printed, so the PDF holds class 1 alone.
    r->OnPrintJob = [&](TFMPRTori* R) {
        ++jobs;
        if (R->Kbn() != 1)
            return true;
        // The rows of one tax group follow each other, so a label is added just when it differs
        // from the last one. The result is the list of groups in printing order.
        for (const TPRToriRec& row : R->FList)
            if (labels.isEmpty() || labels.last() != FixedToStr(row.ZeiNM, 20))
                labels << FixedToStr(row.ZeiNM, 20);
        // Six tax groups of 30 days and two closing rows each, 192 rows in all, although a single
        // day has an amount.
        EXPECT_EQ(R->FList.size(), 6 * (30 + 2));
        // Has to live while PrintReport runs. The return value is worked out before this object
        // goes out of scope.
        TTestPdfPrint out(pdf);
        return R->PrintReport();
    };
    EXPECT_TRUE(r->Execute(true, rec));
    EXPECT_EQ(jobs, 3);
    EXPECT_EQ(labels, (QStringList{"課税 5.0 %", "課税 8.0 %", "課税 10.0 %", "輸出", "非課税", "不課税"}));
    ASSERT_EQ(TestPdfPages(pdf), 6);
    // Each group takes a page of its own, so the second one, 8 %, is page 2. The slip with rate
    // 800 must appear there.
    const QString p2 = TestPdfText(pdf, 2);
    EXPECT_TRUE(p2.contains(QStringLiteral("課税 8.0 %"))) << p2.toStdString();
    EXPECT_TRUE(p2.contains(QStringLiteral("12,345")));
    // The first day prints without leading zeros. The pattern allows a blank before the day, as
    // text read back from a PDF may or may not keep it.
    EXPECT_TRUE(p2.contains(QRegularExpression(QStringLiteral("(^|\\s)4/\\s*1\\b")))) << p2.toStdString();
    EXPECT_FALSE(p2.contains(QStringLiteral("04/01")));
    EXPECT_TRUE(TestPdfText(pdf, 1).contains(QStringLiteral("課税 5.0 %")));
    EXPECT_TRUE(TestPdfText(pdf, 6).contains(QStringLiteral("不課税")));
    EXPECT_TRUE(Render(pdf, 2, Pdf(QStringLiteral("tori1-p2"))));
    // Without zero pages only the 8 % group of class 1 prints.
    rec.ZeroPrint = false;
    jobs = 0;
    labels.clear();
    // Replaces the first hook. This one prints nothing and gathers the labels of whatever job
    // comes, so a job too many would show in the list as well as in the count.
    r->OnPrintJob = [&](TFMPRTori* R) {
        ++jobs;
        for (const TPRToriRec& row : R->FList)
            if (labels.isEmpty() || labels.last() != FixedToStr(row.ZeiNM, 20))
                labels << FixedToStr(row.ZeiNM, 20);
        return true;
    };
    EXPECT_EQ(r->Get_PrintCount(rec), 1);
    EXPECT_TRUE(r->Execute(true, rec));
    EXPECT_EQ(jobs, 1);
    EXPECT_EQ(labels, QStringList{"課税 8.0 %"});
    rec.ZeroPrint = true;
    rec.SireChecked = true;
    jobs = 0;
    // The count is asked for before the run and compared with the jobs that really came, so the
    // two ways of deciding what prints must agree: 3 jobs for sales and 3 for purchases.
    const int count = r->Get_PrintCount(rec);
    EXPECT_TRUE(r->Execute(true, rec));
    EXPECT_EQ(count, jobs);
    EXPECT_EQ(count, 6);
}

// The columns of one wide grid are spread over pages, each of which repeats all the day rows.
TEST_F(Tori, ThirtyTradeKindColumnsPrintThreePagesAcross)
{
    // The thirty kinds share three codes, ten kinds to each, so a column must belong to the kind
    // and not to its code.
    for (int i = 1; i <= 30; ++i)
        Kind(i, i <= 10 ? 201 : i <= 20 ? 202 : 290, QStringLiteral("区分%1").arg(i));
    // Just the last kind has an amount. The other 29 are empty but not void, and so they keep
    // their columns.
    Slip(true, QStringLiteral("U1"), 2, 20240410, {{30, 290, 100, 0, 1, 800, 0}});
    std::unique_ptr<TFMPRTori2> r(TFMQBPR_001::Create<TFMPRTori2>(nullptr));
    TAPTori2Rec rec{};
    rec.YYYYMM = 202404;
    rec.TrhkKbn = 2;
    rec.Zei = Currency(8);
    StrToFixed(rec.ZeiNM, 32, QStringLiteral(" 8.0%"));
    const QString pdf = Pdf(QStringLiteral("tori2.pdf"));
    {
        // The inner block ends the print target before the file is opened for reading below.
        TTestPdfPrint out(pdf);
        EXPECT_TRUE(r->Execute(false, rec));
    }
    // The date column and the thirty kinds.
    EXPECT_EQ(r->DataGrid[0].ColCount(), 31);
    // Twelve kinds fit on a page: 1 to 12, 13 to 24, and 25 to 30 on the third. The checks on 12
    // and 13 and on 24 and 25 pin both page breaks.
    EXPECT_EQ(r->FMaxPageCount[0], 3);
    const auto lines = r->PrintLines();
    ASSERT_EQ(lines.size(), 3 * 31) << "30 days and the total on every page";
    ASSERT_EQ(TestPdfPages(pdf), 3);
    const QString p3 = TestPdfText(pdf, 3);
    EXPECT_TRUE(p3.contains(QStringLiteral("区分25"))) << TestPdfText(pdf, 2).left(700).toStdString() << TestPdfText(pdf, 1).left(700).toStdString();
    EXPECT_TRUE(p3.contains(QStringLiteral("区分30")));
    EXPECT_FALSE(p3.contains(QStringLiteral("区分24")));
    EXPECT_TRUE(p3.contains(QStringLiteral("課税 8.0 %")));
    EXPECT_TRUE(TestPdfText(pdf, 1).contains(QStringLiteral("区分12")));
    EXPECT_FALSE(TestPdfText(pdf, 1).contains(QStringLiteral("区分13")));
    EXPECT_TRUE(Render(pdf, 3, Pdf(QStringLiteral("tori2-p3"))));
}

} // namespace
