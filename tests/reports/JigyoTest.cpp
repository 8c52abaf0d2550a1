// The report by business category: where invoice-time tax, discounts and
// the ratios land in both groupings, the rate as the lines store it, the
// column pages of the trade-kind report, the drill-down from a cell to the
// slip inquiry's condition and back, and the reports in PDF files.
#include "reports/QBAPJigyo.h"
#include "reports/QBCFJigyo.h"
#include "reports/QBDMJigyo.h"
#include "reports/QBMCGEPO.h"
#include "reports/QBPRJigyo.h"
#include "reports/QBSLTradeKind.h"

#include "ReportsFixture.h"
#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssInputDate.h"
#include "controls/ssStringGrid.h"
#include "shell/QBSystemIni.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace QBJigyo;

namespace {

// Fixture for the tests below. On top of what ReportsFixture sets up it registers five trade kinds
// whose numbers, 1 to 5, the slip lines name in their first field and the drill-down tests expect
// back. The cash types 101 and 110 have the credit partners 201 and 210, and type 290 is the
// invoice-time tax on credit slips.
class Jigyo : public ReportsFixture {
protected:
    void SetUp() override
    {
        ReportsFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so the failure has
        // to be asked for here before trade kinds are written.
        if (HasFatalFailure())
            return;
        Kind(1, 101, QStringLiteral("現金売上"));
        Kind(2, 110, QStringLiteral("現金値引"));
        Kind(3, 201, QStringLiteral("掛売上"));
        Kind(4, 210, QStringLiteral("掛値引"));
        Kind(5, 290, QStringLiteral("消費税"));
    }
    // A condition for April 2024 at one rate. The braces zero every other field, so a test that
    // wants the trade-kind grid sets TotalKBN itself.
    TAPJigyoRec Rec(float Rate = 8.0f)
    {
        TAPJigyoRec r{};
        r.BeginYMD = 20240401;
        r.EndYMD = 20240430;
        r.Zeiritsu = Rate;
        r.KikanShitei = true;
        return r;
    }
    // The files lie in FDir, a QTemporaryDir that removes its folder when the fixture is
    // destroyed, so the tests leave no PDF or page image behind.
    QString Pdf(const QString& Name) { return FDir.path() + QLatin1Char('/') + Name; }
    QTemporaryDir FDir;
};

// The list holds two rows per category, cash then credit, for six categories, and then the cash
// and the credit total. The cash row of category n is at 2 * (n - 1): category 2 is l[2], its
// credit row l[3], and the totals are l[12] and l[13].
TEST_F(Jigyo, InvoiceTaxDiscountsAndRatiosByMonthlyCategory)
{
    // Category 1: cash 1 of a side total of 6; category 2: cash 5.
    Slip(true, QStringLiteral("A"), 1, 20240405, {{1, 101, 1000, 80, 1, 800, 1, 1}});
    Slip(true, QStringLiteral("B"), 1, 20240406, {{1, 101, 5000, 400, 1, 800, 1, 2}});
    // Credit of category 1: 10,000 sales, a discount of -2,000, 640 of
    // invoice-time tax.
    Slip(true, QStringLiteral("C"), 2, 20240407,
         {{3, 201, 10000, 800, 1, 800, 0, 1}, {4, 210, -2000, -160, 1, 800, 0, 1}, {5, 290, 640, 640, 1, 800, 0, 1}});
    // Not counted: another rate, no category, not taxable, a void slip.
    Slip(true, QStringLiteral("D"), 1, 20240408, {{1, 101, 9, 0, 1, 1000, 1, 1}, {1, 101, 9, 0, 1, 800, 1, 0},
                                                  {1, 101, 9, 0, 3, 800, 1, 1}});
    Slip(true, QStringLiteral("E"), 1, 20240408, {{1, 101, 9, 0, 1, 800, 1, 1}}, 0, 1);
    TDMJigyo dm;
    TList l;
    dm.AddUpMonthly(Rec(), l);
    ASSERT_EQ(l.size(), 14);
    EXPECT_EQ(l[0][0], 1000);
    EXPECT_EQ(l[0][9], 167) << "1 of 6 is 166.7 per mille, rounded";
    EXPECT_EQ(l[2][9], 833);
    EXPECT_EQ(l[1][0], 10000);
    EXPECT_EQ(l[1][3], 2000) << "the discount shows turned round";
    EXPECT_EQ(l[1][7], 640) << "invoice-time tax in the credit row";
    // The tax inside the amounts is 800 - 160 = 640, by chance the same figure as the invoice-time
    // tax. If the tax of the type 290 line were counted here too, the result would be 1280.
    EXPECT_EQ(l[1][6], 640) << "its own tax stays outside (内、消費税等)";
    // The discount enters with its stored minus although its column shows it positive. Adding up
    // the displayed figures would give 12640 instead of 8640.
    EXPECT_EQ(l[1][8], 10000 - 2000 + 640) << "the total carries the stored signs";
    EXPECT_EQ(l[12][8], 6000);
    EXPECT_EQ(l[12][9], 1000);
    EXPECT_EQ(l[13][7], 640);
    EXPECT_EQ(l[0][7], 0);

    // The same by trade kind on the screen's layout.
    TQBWorkGrid g;
    // The layout makes the columns that AddUpKind then fills. Two heading rows come first on the
    // screen, so list row i stands in grid row i + 2: the credit row of category 1 is row 3 and
    // the credit total row 15.
    dm.LayoutKindGrid(dm.MakeTradeKindList(), false, g);
    dm.AddUpKind(Rec(), false, g);
    // One column of row texts, one for each of the two cash trade kinds, and four for contained
    // tax, invoice-time tax, total and ratio. Credit kinds get no column of their own; their
    // amounts go under the cash partner, type 210 under type 110.
    ASSERT_EQ(g.ColCount(), 1 + 2 + 4) << "the cash trade kinds make the columns";
    EXPECT_EQ(g.Cells(InvoiceCol(g), 1), QStringLiteral("消費税等"));
    EXPECT_EQ(g.Cells(1, 2), QStringLiteral("1000"));
    EXPECT_EQ(g.Cells(RatioCol(g), 2), QStringLiteral("167"));
    EXPECT_EQ(g.Cells(2, 3), QStringLiteral("2000")) << "credit partner of the discount column";
    EXPECT_EQ(g.Cells(InvoiceCol(g), 3), QStringLiteral("640"));
    EXPECT_EQ(g.Cells(TaxCol(g), 3), QStringLiteral("640"));
    EXPECT_EQ(g.Cells(TotalCol(g), 3), QStringLiteral("8640"));
    EXPECT_EQ(g.Cells(RatioCol(g), 15), QStringLiteral("1000"));
}

// A float cannot hold 8.2 exactly; 8.2f lies just below it, and a hundred times that, cut off in
// double arithmetic, gives 819. The lines store 820, so a rate that is not rounded would find none
// of them.
TEST_F(Jigyo, ARateOfEightPointTwoFindsItsLinesAndAnEmptyPeriodShowsZeros)
{
    Rates({820});
    Slip(true, QStringLiteral("A"), 1, 20240405, {{1, 101, 3000, 0, 1, 820, 1, 3}});
    TDMJigyo dm;
    TList l;
    dm.AddUpMonthly(Rec(8.2f), l);
    EXPECT_EQ(l[4][0], 3000);
    EXPECT_EQ(RateRit(8.2f), 820);
    // The period does have a slip, but only at 8.2%, so at 8.0% nothing is left to count. The list
    // still holds the 3000 of the first run, which AddUpMonthly has to clear for HasData to be
    // false.
    TAPJigyoRec none = Rec();
    dm.AddUpMonthly(none, l);
    EXPECT_FALSE(HasData(l));
    EXPECT_EQ(l[12][9], 0);
    TQBWorkGrid g;
    dm.LayoutKindGrid(dm.MakeTradeKindList(), true, g);
    dm.AddUpKind(none, true, g);
    EXPECT_EQ(g.Cells(RatioCol(g), 13), QStringLiteral("0")) << "the report shows 0 for an empty side";
    TQBWorkGrid s;
    dm.LayoutKindGrid(dm.MakeTradeKindList(), false, s);
    dm.AddUpKind(none, false, s);
    EXPECT_EQ(s.Cells(RatioCol(s), 14), QStringLiteral("1000")) << "the screen shows 100.0";
}

// A page has ten column slots, and total and ratio share one. Seven trade kinds plus contained
// tax, invoice-time tax and total fill exactly ten; with eight the total becomes the eleventh and
// opens page 2.
TEST_F(Jigyo, TheTotalSlotMovesToTheSecondPageWithEightTradeKinds)
{
    TQBWorkGrid g;
    auto layout = [&](int Kinds) {
        TKindLists l;
        for (int i = 0; i < Kinds; ++i) {
            l.Titles << QStringLiteral("区分%1").arg(i + 1);
            l.Seqs << i + 1;
            l.Muko << QStringLiteral("0");
        }
        // The four closing titles follow the trade kinds in this fixed order, with 0 in Seqs and
        // "0" in Muko since no trade kind stands behind them. The printed headings are worded
        // differently: half-width brackets for the contained tax and two lines for the
        // invoice-time tax.
        l.Titles << QStringLiteral("（内、消費税等）") << QStringLiteral("請求時転嫁") << QStringLiteral("合計")
                 << QStringLiteral("構成比");
        for (int i = 0; i < 4; ++i) {
            l.Seqs << 0;
            l.Muko << QStringLiteral("0");
        }
        TDMJigyo dm;
        dm.LayoutKindGrid(l, true, g);
    };
    layout(7);
    EXPECT_EQ(TFMPRJigyo2::SlotHeading(g, 1, 8), QStringList{"(内、消費税等)"});
    EXPECT_EQ(TFMPRJigyo2::SlotHeading(g, 1, 9), (QStringList{"請求時転嫁", "　消費税等"}));
    EXPECT_EQ(TFMPRJigyo2::SlotHeading(g, 1, 10), (QStringList{"合計", "構成比"}));
    layout(8);
    EXPECT_EQ(TFMPRJigyo2::SlotHeading(g, 1, 10), (QStringList{"請求時転嫁", "　消費税等"}));
    EXPECT_EQ(TFMPRJigyo2::SlotHeading(g, 2, 1), (QStringList{"合計", "構成比"}));
    EXPECT_TRUE(TFMPRJigyo2::SlotHeading(g, 2, 2).isEmpty());
    // With eight trade kinds the contained tax sits in slot 9 of page 1. The same slot on page 2
    // must stay blank, or the heading would be printed over an empty column.
    EXPECT_TRUE(TFMPRJigyo2::SlotHeading(g, 2, 9).isEmpty()) << "the tax heading does not repeat";
}

// The condition asks for 8%, yet the only slip is at 10% and is printed: started from the menu,
// the report goes through the rates itself and keeps figures only where there are slips.
TEST_F(Jigyo, ThePrintFromTheMenuLeavesOutARateWithoutSlipsAndPrintsPdf)
{
    Slip(true, QStringLiteral("A"), 2, 20240405, {{3, 201, 4321, 345, 1, 1000, 0, 2}});
    const QString pdf = Pdf(QStringLiteral("jigyo.pdf"));
    {
        std::unique_ptr<TFMPRJigyo> r(TFMQBPR_001::Create<TFMPRJigyo>(nullptr));
        TAPJigyoRec rec = Rec();
        TTestPdfPrint out(pdf);
        EXPECT_TRUE(r->Execute(true, rec));
        ASSERT_EQ(r->Zei.size(), 3);
        EXPECT_EQ(r->Zei.at(0), -100000);
        // Zei still has three entries, but only one list of figures was kept, which is why the PDF
        // has a single page.
        EXPECT_EQ(r->FLists.size(), 1);
    }
    ASSERT_EQ(TestPdfPages(pdf), 1);
    const QString t = TestPdfText(pdf, 1);
    EXPECT_TRUE(t.contains(QStringLiteral("課税 10.0%"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("4,321")));
    // Category 2 is the only one with credit sales, so its share of that side is the whole.
    EXPECT_TRUE(t.contains(QStringLiteral("100.0")));
    EXPECT_TRUE(Render(pdf, 1, Pdf(QStringLiteral("jigyo-p1"))));
    // Nothing at any rate: nothing printed, False.
    Exec(QStringLiteral("DELETE FROM QB_URMEISAI"));
    std::unique_ptr<TFMPRJigyo2> r2(TFMQBPR_001::Create<TFMPRJigyo2>(nullptr));
    TAPJigyoRec rec = Rec();
    EXPECT_FALSE(r2->Execute(true, rec));
}

// A cell stands for a trade type, not a trade kind. When several kinds share the type, ChooseCell
// lets the user pick one, because the slip condition can name only a single trade kind number.
TEST_F(Jigyo, ACashCellWithTwoKindsAsksForOneAndReturnFillsTheSlipCondition)
{
    Kind(6, 101, QStringLiteral("現金売上２"), 0, QStringLiteral("1"), 0);
    Slip(true, QStringLiteral("A"), 1, 20240405, {{1, 101, 1000, 80, 1, 800, 1, 2}});
    Slip(true, QStringLiteral("B"), 1, 20240406, {{1, 101, 5000, 400, 1, 800, 1, 3}});
    // Answers in place of the condition dialog, with the same 13 that the dialog's Execute returns
    // after OK. The function is set on the class, not on one form, and captures this fixture, so
    // each test that sets it also takes it away at the end.
    TFMCFJigyo::SetConditionFunc([this](TFMCFJigyo*, TAPJigyoRec& R) {
        R = Rec(8.0f);
        return Word(13);
    });
    auto* f = TFMWGPR_001::Create<TFMCFJigyo>(nullptr);
    QPointer<TFMCFJigyo> guard(f);
    f->SetMenuString(QStringLiteral("E5_3"));
    f->Execute(TAPJigyoRec{}, false, QPoint(1, 2));
    ASSERT_TRUE(WaitForWindowActive(f));
    EXPECT_EQ(f->sgrJigyo->Cells(1, 4), QStringLiteral("1,000"));
    EXPECT_EQ(f->sgrJigyo->Cells(10, 4), QStringLiteral("16.7")) << "1 of 6";
    EXPECT_EQ(f->sgrJigyo->Cells(10, 14), QStringLiteral("100.0"));
    EXPECT_EQ(f->sgrJigyo->Cells(8, 4), QString()) << "no invoice-time tax on cash rows";
    // The total row and the total column do nothing.
    f->sgrJigyo->SetRow(14);
    f->sgrJigyo->SetCol(1);
    f->ChooseCell();
    f->sgrJigyo->SetRow(4);
    f->sgrJigyo->SetCol(9);
    f->ChooseCell();
    ASSERT_TRUE(guard);
    EXPECT_EQ(f->RetKey, 0);
    // 売上１ of category 2's cash row: two trade kinds of type 101.
    f->sgrJigyo->SetRow(4);
    f->sgrJigyo->SetCol(1);
    bool listed = false;
    // ChooseCell does not return while the modal list is open, so the answer is queued beforehand
    // and runs in the list's own event loop. If some other modal window comes up it is closed, so
    // that the test fails on listed instead of hanging.
    QTimer::singleShot(0, [&] {
        auto* sl = qobject_cast<TFMQBSLTradeKind*>(QApplication::activeModalWidget());
        if (!sl) {
            QWidget* w = QApplication::activeModalWidget();
            if (w)
                w->close();
            return;
        }
        listed = true;
        EXPECT_EQ(sl->TradeNames, (QStringList{"現金売上２", "現金売上"}));
        // The list has a heading in row 0, so row 2 is the second name, 現金売上 with number 1. The
        // kind added in this test comes first although its number is 6, so position in the list
        // and trade kind number must not be mixed up.
        sl->sgrList->SetRow(2);
        sl->btnOK->Click();
    });
    f->ChooseCell();
    EXPECT_TRUE(listed);
    TLK_APIPDT cond;
    DMQB_MASTER->InitializeLK_APIPDT(cond);
    TAPJigyoRec back{};
    QPoint point;
    ASSERT_EQ(f->RetKey, 13);
    // Return turns the chosen cell into the slip condition: the row gives cash or credit and the
    // category, the column gives the trade type, and rate and period come from the report's own
    // condition. The point hands back column and row, so the report can be reopened on the same
    // cell.
    EXPECT_EQ(f->Return(cond, back, point), 13);
    EXPECT_EQ(FixedToStr(cond.Menu, 2), QStringLiteral("UR"));
    EXPECT_TRUE(cond.Is_Genuri);
    EXPECT_EQ(cond.Genuri_Trade_Seq, 1);
    EXPECT_FALSE(cond.Is_Kakeuri);
    EXPECT_EQ(cond.Kind, 2);
    EXPECT_EQ(cond.Cmtx_Rit, 800);
    EXPECT_EQ(cond.St_Trd_YMD, 20240401);
    EXPECT_EQ(cond.Ed_Trd_YMD, 20240430);
    EXPECT_EQ(FixedToStr(cond.Order, 12), QStringLiteral("TRD_YMD"));
    EXPECT_EQ(point, QPoint(1, 4));
    EXPECT_EQ(back.Zeiritsu, 8.0f);
    QCoreApplication::processEvents();
    TFMCFJigyo::SetConditionFunc(nullptr);
}

// The look of both grids: flat, no line under the first heading row, and
// in the trade-kind grid the headings white on dark green.
TEST_F(Jigyo, TheGridsAreFlatAndTheTradeKindHeadingsReadWhite)
{
    Slip(true, QStringLiteral("A"), 1, 20240405, {{1, 101, 1000, 80, 1, 800, 1, 2}});
    TFMCFJigyo::SetConditionFunc([this](TFMCFJigyo*, TAPJigyoRec& R) {
        R = Rec(8.0f);
        // With TotalKBN at 1 the form shows the trade-kind grid sgrJigyo2, which is checked for
        // visibility before its look is tested.
        R.TotalKBN = 1;
        return Word(13);
    });
    auto* f = TFMWGPR_001::Create<TFMCFJigyo>(nullptr);
    QPointer<TFMCFJigyo> guard(f);
    f->SetMenuString(QStringLiteral("E5_3"));
    f->Execute(TAPJigyoRec{}, false, QPoint(1, 2));
    ASSERT_TRUE(WaitForWindowActive(f));
    ASSERT_TRUE(f->sgrJigyo2->isVisible());
    for (TssStringGrid* g : {f->sgrJigyo, f->sgrJigyo2}) {
        SCOPED_TRACE(g->objectName().toStdString());
        EXPECT_FALSE(g->Ctl3D);
        EXPECT_EQ(g->RowLine(0).Width(), 0) << "no line under the first heading row";
        EXPECT_GT(g->RowLine(1).Width(), 0);
    }
    for (int r : {0, 1}) {
        // A TColor keeps blue in the high byte and red in the low one. 3168521 is 0x305909, that
        // is red 9, green 89, blue 48.
        EXPECT_EQ(f->sgrJigyo2->RowColor(r), static_cast<TColor>(3168521)) << r;
        EXPECT_EQ(f->sgrJigyo2->RowFont(r).Color(), clWhite) << r;
    }
    EXPECT_NE(f->sgrJigyo2->RowFont(2).Color(), clWhite) << "data rows black";
    f->Close();
    QCoreApplication::processEvents();
    // Closing may already have released the form. The QPointer is null then and the delete does
    // nothing; otherwise the form is released here.
    delete guard.data();
    TFMCFJigyo::SetConditionFunc(nullptr);
}

// The row texts of the trade-kind grid as painted: white in the category
// rows, light yellow in the two total rows, like the rest of their rows;
// not the grey of a fixed column.
TEST_F(Jigyo, TheTradeKindRowTextsArePaintedWhiteAndTheTotalsLightYellow)
{
    Slip(true, QStringLiteral("A"), 1, 20240405, {{1, 101, 1000, 80, 1, 800, 1, 2}});
    TFMCFJigyo::SetConditionFunc([this](TFMCFJigyo*, TAPJigyoRec& R) {
        R = Rec(8.0f);
        R.TotalKBN = 1;
        return Word(13);
    });
    auto* f = TFMWGPR_001::Create<TFMCFJigyo>(nullptr);
    QPointer<TFMCFJigyo> guard(f);
    f->SetMenuString(QStringLiteral("E5_3"));
    f->Execute(TAPJigyoRec{}, false, QPoint(1, 2));
    ASSERT_TRUE(WaitForWindowActive(f));
    TssStringGrid* g = f->sgrJigyo2;
    ASSERT_TRUE(g->isVisible());
    ASSERT_EQ(g->FixedCols(), 1);
    const int rows = g->RowCount();
    // With at least six rows, rows - 3 is still a category row, clear of the headings above and
    // the two totals below.
    ASSERT_GE(rows, 6);
    const QColor yellow = ColorToQColor(static_cast<TColor>(0xE5FFFF));
    // The pixels are compared as well as CellColor, because the grid could report the right colour
    // and still paint the column in its fixed-cell colour.
    const QImage shot = g->grab().toImage();
    struct TCase {
        int Row;
        QColor Want;
    };
    const TCase cases[] = {{2, Qt::white}, {3, Qt::white}, {rows - 3, Qt::white}, {rows - 2, yellow}, {rows - 1, yellow}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Row);
        const TRect r = g->CellRect(0, c.Row);
        ASSERT_GT(r.Height(), 4);
        // Left in the cell, away from the right-aligned text and the lines.
        EXPECT_EQ(shot.pixelColor(r.Left + 3, r.Top + r.Height() / 2).rgb(), c.Want.rgb());
        EXPECT_EQ(ColorToQColor(g->CellColor(0, c.Row)).rgb(), c.Want.rgb());
        EXPECT_NE(g->ResolveCellFont(0, c.Row).Color, clWhite) << "black row text";
    }
    f->Close();
    QCoreApplication::processEvents();
    delete guard.data();
    TFMCFJigyo::SetConditionFunc(nullptr);
}

// A moved column must take its trade type along. If ChooseCell went by position, column 1 would
// still mean type 101 and the cell would give trade kind 1 instead of the discount's 2.
TEST_F(Jigyo, AMovedColumnKeepsItsPlaceAndItsTradeTypeAfterARefreshAndARestart)
{
    Slip(true, QStringLiteral("A"), 1, 20240405, {{1, 101, 1000, 80, 1, 800, 1, 2}, {2, 110, -300, -24, 1, 800, 1, 2}});
    // The layout the test leaves behind is not the next test's.
    struct TForget {
        ~TForget()
        {
            WriteSystemIni(QStringLiteral("TFMCFJigyo/sgrJigyo"), QStringLiteral("COL"), QString());
            WriteSystemIni(QStringLiteral("TFMCFJigyo/sgrJigyo"), QStringLiteral("WIDTH"), QString());
        }
    } forget;
    TFMCFJigyo::SetConditionFunc([this](TFMCFJigyo*, TAPJigyoRec& R) {
        R = Rec(8.0f);
        return Word(13);
    });
    // The lambda returns a value, and the ASSERT macros work only in functions returning void. It
    // therefore uses EXPECT, and the caller asserts the pointer.
    auto open = [] {
        auto* f = TFMWGPR_001::Create<TFMCFJigyo>(nullptr);
        f->SetMenuString(QStringLiteral("E5_3"));
        f->Execute(TAPJigyoRec{}, false, QPoint(1, 2));
        EXPECT_TRUE(WaitForWindowActive(f));
        return QPointer<TFMCFJigyo>(f);
    };
    // Grid row 4 is the cash row of category 2; 値引 moved to the front.
    auto expectMoved = [](TFMCFJigyo* f, const char* When) {
        SCOPED_TRACE(When);
        TssStringGrid* g = f->sgrJigyo;
        EXPECT_EQ(g->Cells(1, 0), QStringLiteral("値引"));
        EXPECT_EQ(g->Cells(1, 4), QStringLiteral("300"));
        EXPECT_EQ(g->Cells(2, 0), QStringLiteral("売上１"));
        EXPECT_EQ(g->Cells(2, 4), QStringLiteral("1,000"));
        EXPECT_EQ(g->Cells(4, 0), QStringLiteral("売上３"));
        EXPECT_EQ(g->Cells(5, 0), QStringLiteral("返品"));
        // The cell chosen is the discount's: its one trade kind, at once.
        g->SetRow(4);
        g->SetCol(1);
        f->ChooseCell();
        EXPECT_EQ(f->RetKey, 13);
        EXPECT_EQ(f->LK_TRADE_SEQ, 2);
    };
    QPointer<TFMCFJigyo> f = open();
    ASSERT_TRUE(f);
    ASSERT_EQ(f->sgrJigyo->Cells(4, 0), QStringLiteral("値引"));
    // 値引 goes from column 4 to 1, the three 売上 columns each move one to the right, and 返品 in
    // column 5 stays where it was.
    f->sgrJigyo->MoveColumn(4, 1);
    f->mnuitmRefreshClick(nullptr);
    expectMoved(f, "after a refresh");
    QCoreApplication::processEvents();
    EXPECT_TRUE(!f || !f->isVisible()) << "a chosen cell closes the screen";
    // This is a new form, so the column order it shows must have outlived the first one.
    f = open();
    ASSERT_TRUE(f);
    expectMoved(f, "after a restart");
    QCoreApplication::processEvents();
    TFMCFJigyo::SetConditionFunc(nullptr);
}

// TFMMCGEPO owns the round trip: it opens the report, passes the chosen cell's condition on to the
// slip inquiry, and opens the report again when the inquiry calls back. The inquiry is replaced by
// a function that records the condition and keeps the callback, so the test decides when the user
// returns.
TEST_F(Jigyo, TheControllerHandsTheDrillDownToTheSlipInquiryAndReopensOnTheCell)
{
    Slip(true, QStringLiteral("A"), 2, 20240405, {{3, 201, 1000, 80, 1, 800, 0, 1}});
    TFMCFJigyo::SetConditionFunc([this](TFMCFJigyo*, TAPJigyoRec& R) {
        R = Rec(8.0f);
        return Word(13);
    });
    TLK_APIPDT seen;
    int calls = 0;
    std::function<void(Word)> back;
    TFMMCGEPO::SetSlipInquiryFunc([&](TFMMCGEPO*, const TLK_APIPDT& Cond, std::function<void(Word)> Back) {
        ++calls;
        seen = Cond;
        back = std::move(Back);
    });
    auto* c = TFMWGPR_001::Create<TFMMCGEPO>(nullptr);
    QPointer<TFMMCGEPO> guard(c);
    c->SetMenuString(QStringLiteral("E5_3"));
    c->Execute(QStringLiteral("JIGYO"), 0, false);
    QPointer<TFMCFJigyo> f = c->FJigyo;
    ASSERT_TRUE(f);
    ASSERT_TRUE(WaitForWindowActive(f));
    // Row 3 is the credit row of category 1 and column 1 the sales, so the condition must name
    // trade kind 3 of type 201.
    f->sgrJigyo->SetRow(3);
    f->sgrJigyo->SetCol(1);
    f->ChooseCell();
    // The hand-over may need the event loop, so the test waits in steps of 20 ms, at most 400 ms
    // in all.
    for (int i = 0; i < 20 && calls == 0; ++i)
        QTest::qWait(20);
    ASSERT_EQ(calls, 1);
    EXPECT_TRUE(seen.Is_Kakeuri);
    EXPECT_EQ(seen.Kakeuri_Trade_Seq, 3);
    EXPECT_EQ(seen.Kind, 1);
    back(115);
    ASSERT_TRUE(guard);
    // The form is read from the controller again because the one that was left is not the one now
    // on the screen; the first pointer must not be used for these checks.
    QPointer<TFMCFJigyo> again = c->FJigyo;
    ASSERT_TRUE(again);
    ASSERT_TRUE(WaitForWindowActive(again));
    EXPECT_EQ(again->sgrJigyo->Row(), 3);
    EXPECT_EQ(again->sgrJigyo->Col(), 1);
    EXPECT_EQ(again->sgrJigyo->Cells(1, 3), QStringLiteral("1,000"))
        << again->FFromDenpyo << " " << again->FAPJigyoRec.Zeiritsu << " " << again->sgrJigyo->Cells(0, 3).toStdString()
        << " " << again->isVisible();
    again->btnF10->Click();
    for (int i = 0; i < 20 && guard; ++i)
        QTest::qWait(20);
    EXPECT_FALSE(guard) << "the controller releases itself";
    // The function refers to local variables of this test and must be gone before they are.
    TFMMCGEPO::SetSlipInquiryFunc(nullptr);
    TFMCFJigyo::SetConditionFunc(nullptr);
}

// The free period's dates stand each behind its caption, on one row.
TEST_F(Jigyo, TheFreePeriodDatesHaveTheirCaptions)
{
    TFMAPJigyo d;
    for (const auto& [text, date] : {std::pair{QStringLiteral("開始"), static_cast<QWidget*>(d.ipdBeginDate)},
                                     std::pair{QStringLiteral("終了"), static_cast<QWidget*>(d.ipdEndDate)}}) {
        SCOPED_TRACE(text.toStdString());
        TLabel* found = nullptr;
        // Only labels with the same parent as the date are searched, so their coordinates can be
        // compared directly with the date's.
        for (TLabel* l : date->parentWidget()->findChildren<TLabel*>(QString(), Qt::FindDirectChildrenOnly))
            if (l->Caption() == text)
                found = l;
        ASSERT_TRUE(found);
        EXPECT_LE(found->geometry().right(), date->x());
        EXPECT_GE(found->geometry().right(), date->x() - 12) << "right in front of it";
        EXPECT_TRUE(found->y() < date->geometry().bottom() && date->y() < found->geometry().bottom());
    }
    // More than 36 pixels between the two dates leave room for the caption of the second.
    EXPECT_LT(d.ipdBeginDate->geometry().right(), d.ipdEndDate->x() - 36);
}

TEST_F(Jigyo, TheFreePeriodDatesAreCorrectedSilently)
{
    // With Kikan at 0 the dialog opens on the free period, which the checked rdbKikan confirms and
    // which comes back as KikanShitei false.
    WriteCompanyIni(QStringLiteral("TFMAPJigyo"), QStringLiteral("Kikan"), QStringLiteral("0"));
    TFMAPJigyo d;
    TAPJigyoRec rec{};
    rec.Zeiritsu = 10.0f;
    // Queued before Execute, because Execute blocks in the dialog's event loop until a button ends
    // it.
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(WaitForWindowActive(&d));
        EXPECT_TRUE(d.rdbKikan->Checked());
        EXPECT_EQ(d.ipdBeginDate->Date()->SeirekiINT(), 20240401) << "the working date's month";
        EXPECT_EQ(d.ipdEndDate->Date()->SeirekiINT(), 20240430);
        EXPECT_EQ(d.cbxZeiritsu->Text(), QStringLiteral("10.0%"));
        // A begin after the end, confirmed with Enter: the end follows.
        d.ipdEndDate->Date()->SetSeirekiINT(20240420);
        d.ipdBeginDate->Date()->SetSeirekiINT(20240425);
        // The last key and the value on entry are set by hand, since CheckDate is called directly
        // here without the focus ever entering the date.
        d.SetLastKey(13);
        d.FOldValue = 20240401;
        EXPECT_TRUE(d.CheckDate(true));
        EXPECT_EQ(d.ipdEndDate->Date()->SeirekiINT(), 20240425);
        // A date outside the period is moved to its nearest limit, FirstDay or LastDay, and
        // CheckDate answers false. The begin after the end above counted as valid: there the other
        // date gave way, from 20240420 to 20240425.
        d.ipdBeginDate->Date()->SetSeirekiINT(20000101);
        EXPECT_FALSE(d.CheckDate(true));
        EXPECT_EQ(d.ipdBeginDate->Date()->SeirekiINT(), d.FirstDay);
        d.ipdEndDate->Date()->SetSeirekiINT(20301231);
        EXPECT_FALSE(d.CheckDate(false));
        EXPECT_EQ(d.ipdEndDate->Date()->SeirekiINT(), d.LastDay);
        d.btnOK->Click();
    });
    EXPECT_EQ(d.Execute(false, rec), 13);
    EXPECT_EQ(rec.BeginYMD, d.FirstDay);
    EXPECT_EQ(rec.EndYMD, 20240430) << "the end of the current month";
    EXPECT_EQ(rec.Zeiritsu, 10.0f);
    EXPECT_FALSE(rec.KikanShitei);
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("TFMAPJigyo"), QStringLiteral("Kikan")), QStringLiteral("0"));
}

// F1 on a later part of a free-period date only moves inside the date: when
// the date is then left elsewhere it is checked like any date left forwards,
// and what was typed stays. F1 out of its era part gives the date its value
// on entry back, after which the date check still keeps it in the period.
TEST_F(Jigyo, AFreePeriodDateLeftAfterF1IsRestoredOnlyWhenF1LeftItAndIsCheckedEitherWay)
{
    WriteCompanyIni(QStringLiteral("TFMAPJigyo"), QStringLiteral("Kikan"), QStringLiteral("0"));
    TFMAPJigyo d;
    TAPJigyoRec rec{};
    rec.Zeiritsu = 10.0f;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(WaitForWindowActive(&d));
        ASSERT_TRUE(d.rdbKikan->Checked());
        // FirstDay has to differ from the begin's value on entry. Otherwise the second case could
        // not tell a date moved to the limit from one merely restored.
        ASSERT_LT(d.FirstDay, 20240401);
        ASSERT_EQ(d.LastDay, 20240430);
        enum Part { Day, Era };
        const struct {
            const char* Name;
            bool Begin;
            int OnEntry;  // the date the field holds when it is entered
            int Typed;
            Part F1On;
            int Kept;
            bool FocusBack;  // the check failed and took the focus back
        } cases[] = {
            {"F1 to the month, a valid begin", true, 20240401, 20240415, Day, 20240415, false},
            {"F1 to the month, a begin before the period", true, 20240401, 20000101, Day, d.FirstDay, true},
            {"F1 to the month, an end after the period", false, 20240430, 20301231, Day, 20240430, true},
            {"F1 to the month, a valid end", false, 20240430, 20240415, Day, 20240415, false},
            {"F1 to the month, an end before the begin", false, 20240430, 20240405, Day, 20240430, true},
            {"F1 out of the begin", true, 20240401, 20240420, Era, 20240401, false},
            {"F1 out of an end held after the period", false, 20301231, 20240420, Era, 20240430, true},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.Name);
            TaaInputDate* date = c.Begin ? d.ipdBeginDate : d.ipdEndDate;
            d.ipdBeginDate->Date()->SetSeirekiINT(20240410);
            d.ipdEndDate->Date()->SetSeirekiINT(20240420);
            date->Date()->SetSeirekiINT(c.OnEntry);
            // The focus goes elsewhere first, so that each case truly enters the date. Without
            // that, a case starting with the focus still inside would keep the entry value of the
            // case before. OnEntry must be set before entering and Typed after it.
            d.cbxZeiritsu->setFocus();
            QCoreApplication::processEvents();
            date->YearEdit()->setFocus(); // entering remembers the date shown
            QCoreApplication::processEvents();
            date->Date()->SetSeirekiINT(c.Typed);
            QWidget* part = c.F1On == Day ? static_cast<QWidget*>(date->DayEdit()) : date->NengoCombo();
            part->setFocus();
            QCoreApplication::processEvents();
            QTest::keyClick(part, Qt::Key_F1);
            QCoreApplication::processEvents();
            if (c.F1On == Day) {
                ASSERT_TRUE(date->isAncestorOf(QApplication::focusWidget())) << "F1 stays inside the date";
                d.cbxZeiritsu->setFocus(); // then a click elsewhere
                QCoreApplication::processEvents();
            }
            EXPECT_EQ(date->Date()->SeirekiINT(), c.Kept);
            // After a refused date the focus is back inside it; after an accepted one it stays
            // outside.
            EXPECT_EQ(date->isAncestorOf(QApplication::focusWidget()), c.FocusBack);
        }
        // Ends the dialog's event loop so that Execute below returns.
        d.btnCancel->Click();
    });
    d.Execute(false, rec);
}

} // namespace
