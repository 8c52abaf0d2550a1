// The results inquiries and the stock results: the tables (differences and
// ratios from 1,000 yen, the fiscal-year and moving totals, the running
// totals), the months read per subject, the stock of the own warehouses,
// and the screens reopened on their tab and month.
#include "reports/QBCFJisseki.h"
#include "reports/QBCFStockJisseki.h"
#include "reports/QBDMJisseki.h"

#include "GridRows.h"
#include "SplitterDrag.h"
#include "SuiiFixture.h"
#include "controls/ssPageControl.h"
#include "core/TDM_CTRLINFO.h"
#include "controls/ssStringGrid.h"
#include "platform/chart/Chart.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/TFMWGPR_041.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// 36 months from April 2023 with the amounts of some months.
std::vector<TJissekiMonth> Table(const std::vector<std::pair<int, double>>& Amounts)
{
    // The months are keyed by their yyyymm number and MonthIndex turns it into a position counted
    // from April 2023, so 202404 lands at 12. The list's operator[] does not check its bounds, so
    // an amount may only name a month the list covers.
    std::vector<TJissekiMonth> l = TDMJisseki::EmptyMonths(202304);
    for (const auto& a : Amounts)
        l[TDMJisseki::MonthIndex(202304, a.first)].Uri = Currency(a.second);
    return l;
}

TEST(JissekiTables, DifferencesAndRatiosNeedAThousandYen)
{
    // the twelve months April 2024 to March 2025 against the year before
    const auto l = Table({{202404, 999}, {202304, 0},         // nothing shown
                          {202405, 1000}, {202305, 0},        // a difference, no ratio
                          {202406, 150000}, {202306, 100000}, // 50 more, 150.0 %
                          {202407, 0}, {202307, 2500},        // fell by 2
                          {202503, 10000}});
    // The last month shown is March 2025, so row 0 is April 2024 and row 11 is March 2025. Each
    // row takes its comparison from the position twelve months before.
    const auto rows = QBJisseki::MonthRows(l, 202503, false);
    // Twelve months, then the fiscal-year total in row 12 and the moving total in row 13.
    ASSERT_EQ(rows.size(), 14u);
    // The cells are in thousands of yen with blanks for what comes to nothing. In row 3 this year
    // is 0 and last year 2,500: the fall of 2,500 shows as -2, and the ratio stays blank because
    // there is no amount this year.
    const struct {
        int Row;
        const char* This;
        const char* Prev;
        const char* Diff;
        const char* Ratio;
    } cases[] = {{0, "", "", "", ""}, {1, "1", "", "1", ""}, {2, "150", "100", "50", "150.0"}, {3, "", "2", "-2", ""},
                 {11, "10", "", "10", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Row);
        EXPECT_EQ(rows[c.Row].This, QString::fromLatin1(c.This));
        EXPECT_EQ(rows[c.Row].Prev, QString::fromLatin1(c.Prev));
        EXPECT_EQ(rows[c.Row].Diff, QString::fromLatin1(c.Diff));
        EXPECT_EQ(rows[c.Row].Ratio, QString::fromLatin1(c.Ratio));
    }
    // "当 期": the fiscal year starting March 2025 holds March alone
    EXPECT_EQ(rows[12].Ym, QStringLiteral("当 期"));
    EXPECT_EQ(rows[12].This, QStringLiteral("10"));
    EXPECT_EQ(rows[12].Prev, QString());
    EXPECT_EQ(rows[12].Ratio, QString());
    // "移 動": all twelve months
    EXPECT_EQ(rows[13].Ym, QStringLiteral("移 動"));
    // The months add up to 999 + 1,000 + 150,000 + 10,000 = 161,999 yen, shown as 161: the rest
    // below a thousand is dropped, not rounded. The 999 that is blank in its own row still counts
    // here.
    EXPECT_EQ(rows[13].This, QStringLiteral("161"));
    EXPECT_EQ(rows[13].Prev, QStringLiteral("102"));
    EXPECT_EQ(rows[13].Diff, QStringLiteral("59"));
    // The ratio comes from the full yen amounts, 161,999 / 102,500 = 158.0 %. The thousands on
    // show, 161 / 102, would give 157.8.
    EXPECT_EQ(rows[13].Ratio, QStringLiteral("158.0"));

    // the running totals of the fiscal year from March 2025, the current
    // month: one filled month this year, eleven blanks
    const auto ruikei = QBJisseki::RuikeiRows(l, 202304, 202503, 202503, false);
    ASSERT_EQ(ruikei.size(), 12u);
    EXPECT_EQ(ruikei[0].This, QStringLiteral("10"));
    // Months after the current one stay blank; the total of 10 is not carried forward into them.
    for (int i = 1; i < 12; ++i)
        EXPECT_TRUE(ruikei[i].This.isEmpty()) << i;
    // Last year's side runs on through the whole year: 0 + 999 + 1,000 + 150,000 = 151,999 yen by
    // June 2024, shown as 151. The ratio is blank because this year has no figure in that row.
    EXPECT_EQ(ruikei[3].Prev, QStringLiteral("151")) << "March to June 2024";
    EXPECT_EQ(ruikei[3].Ratio, QString());
}

TEST(JissekiTables, StockQuantities)
{
    // A quantity too small for a whole unit is blank, not 0. The next check shows that halves
    // round up and thousands are grouped, unlike the yen amounts, which are cut.
    EXPECT_EQ(TFMCFStockJisseki::QuantityText(Currency(0.05)), QString());
    EXPECT_EQ(TFMCFStockJisseki::QuantityText(Currency(1234.5)), QStringLiteral("1,235"));
    EXPECT_EQ(TFMCFStockJisseki::UnitCaption(QStringLiteral("個")), QStringLiteral("(単位    個)"));
    // Without a unit the brackets stay, and two more blanks stand where the full-width unit would
    // be, six in place of four.
    EXPECT_EQ(TFMCFStockJisseki::UnitCaption(QString()), QStringLiteral("(単位      )"));
    // The stock tables use the same month list, with the quantity held in Uri. Quantities are not
    // divided by a thousand: 10 - 25 gives -15, and 10 / 25 gives 40.0 %.
    auto l = Table({{202404, 10}, {202304, 25}});
    const auto rows = TFMCFStockJisseki::StockRows(l);
    ASSERT_EQ(rows.size(), 14u);
    EXPECT_EQ(rows[0].Diff, QStringLiteral("-15")) << "stock that fell";
    EXPECT_EQ(rows[0].Ratio, QStringLiteral("40.0"));
    // Stock is a level, so adding up months would mean nothing. The two total rows remain in the
    // list of 14 but are empty.
    EXPECT_TRUE(rows[12].Ym.isEmpty() && rows[13].This.isEmpty()) << "no totals";
}

// ---------------------------------------------------------------------------

class JissekiTestController : public TFMWGPR_041 {
public:
    // DoCreate and DoDestroy are called from this class's own constructor and destructor, so both
    // run while the whole object exists.
    JissekiTestController() : TFMWGPR_041(nullptr) { DoCreate(); }
    ~JissekiTestController() override { DoDestroy(); }
};

// Seeds one customer, staff member, goods item and goods group with sales in three months, opens a
// results screen under its own controller and keeps what the screen hands back when it closes.
class Jisseki : public SuiiFixture {
protected:
    void SetUp() override
    {
        SuiiFixture::SetUp();
        // A fatal failure in the base SetUp leaves only that function, so without this check the
        // seeding would go on with a half-prepared fixture.
        if (HasFatalFailure())
            return;
        // FCur counts months, so FCur - 12 is the same month a year earlier; Ym turns such a count
        // into yyyymm.
        FCur = DM_MOSINFO->Tougetu();
        // The working date is the 10th of the current month as yyyymmdd: 202503 * 100 + 10 =
        // 20250310.
        TLK_EXEINFO.WorkYmd = Ym(FCur) * 100 + 10;
        Staff(7, QStringLiteral("山田"));
        Customer(1, QStringLiteral("甲商事"), 7);
        Group(5, QStringLiteral("文具"));
        Goods(11, QStringLiteral("PEN"), QStringLiteral("ペン"), 5);
        // The arguments after the month are the sales, the gross profit, then the goods, staff and
        // group. All three sales share them, so each subject finds the same figures: 300,000 now
        // against 200,000 a year ago.
        Sales(1, Ym(FCur), 300000, 30000, 11, 7, 5);
        Sales(1, Ym(FCur - 12), 200000, 10000, 11, 7, 5);
        Sales(1, Ym(FCur - 2), 50000, 5000, 11, 7, 5);
    }
    template <class T>
    QPointer<T> Open(const QString& Code, int Trans = 0, int Nengetu = 0, int Tab = 0, Word Btn = 117)
    {
        FCtl = std::make_unique<JissekiTestController>();
        QPointer<T> s = TFMWGPR_001::Create<T>(FCtl.get());
        // Set before Execute so that closing the screen is caught. The QPointer is copied into the
        // callback and turns null if the screen is deleted, so Return is called only on a living
        // screen.
        FCtl->FAfterExecute = [this, s](TObject*) {
            if (s)
                FKey = s->Return(FName, FNengetu, FTab, FBtn);
        };
        s->Execute(&FDM, Trans, Code, Nengetu, Tab, Btn);
        // The key clicks in the tests need an active window, and the flush that follows lets the
        // pending layout and paint events finish before anything is measured.
        EXPECT_TRUE(WaitForWindowActive(s));
        FlushScreenEvents();
        return s;
    }
    void TearDown() override
    {
        // The controller goes first, while everything the base fixture set up is still there.
        FCtl.reset();
        SuiiFixture::TearDown();
    }
    int FCur = 0;
    // The screens are given this object's address. Declared before FCtl, it is destroyed after it
    // and so outlives them.
    TDMJisseki FDM;
    std::unique_ptr<JissekiTestController> FCtl;
    Word FKey = 0;
    QString FName;
    int FNengetu = 0;
    // Starts at -1 because 0 is a real tab: a test can tell the first tab from nothing returned.
    int FTab = -1;
    Word FBtn = 0;
};

TEST_F(Jisseki, EachSubjectReadsItsOwnRows)
{
    // With the list beginning 23 months back, position 23 is the current month and position 11 the
    // same month a year earlier.
    const int begin = Ym(FCur - 23);
    // The last three codes match nothing and must leave the months at zero: a customer that was
    // not seeded, a goods code with a quote and SQL words in it, which has to be taken as a plain
    // value, and a customer code that is not a number.
    const struct {
        TJissekiSubject Subject;
        const char* Code;
        double This;
    } cases[] = {{TJissekiSubject::jsCstm, "1", 300000}, {TJissekiSubject::jsTanto, "7", 300000},
                 {TJissekiSubject::jsGoods, "PEN", 300000}, {TJissekiSubject::jsGroup, "5", 300000},
                 {TJissekiSubject::jsCstm, "2", 0}, {TJissekiSubject::jsGoods, "PEN' OR 1=1 --", 0},
                 {TJissekiSubject::jsCstm, "x", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Code);
        // A fresh list for each case, as LoadMonths writes into it and amounts of the case before
        // would hide a subject that reads nothing.
        auto l = TDMJisseki::EmptyMonths(begin);
        FDM.LoadMonths(c.Subject, QString::fromLatin1(c.Code), begin, Ym(FCur), l);
        EXPECT_EQ(l[23].Uri, Currency(c.This));
        EXPECT_EQ(l[23].Ym, Ym(FCur));
        EXPECT_EQ(l[11].Uri, Currency(c.This == 0 ? 0 : 200000));
        EXPECT_EQ(l[23].Arari, Currency(c.This == 0 ? 0 : 30000));
    }
}

// The legend captions of the three tabs stand four pixels smaller than the
// screen's font (the font's negative pixel height raised by 4).
TEST_F(Jisseki, TheLegendCaptionsStandFourPixelsSmaller)
{
    QPointer<TFMCFCstmJisseki> s = Open<TFMCFCstmJisseki>(QStringLiteral("1"));
    ASSERT_TRUE(s);
    for (int t = 0; t < 3; ++t)
        for (TLabel* l : {s->lblLegendPrev[t], s->lblLegendCur[t]}) {
            ASSERT_NE(l, nullptr);
            EXPECT_EQ(l->Font().Height(), s->Font().Height() + 4) << t;
        }
}

// The legends carry the bare words of the year (period on the third tab)
// and the figure shown; F7 changes the figure.
TEST_F(Jisseki, TheLegendCaptionsNameTheYearAndTheFigure)
{
    QPointer<TFMCFCstmJisseki> s = Open<TFMCFCstmJisseki>(QStringLiteral("1"));
    ASSERT_TRUE(s);
    // Indexed by figure (sales, then gross profit), tab, and previous or current.
    const char* want[2][3][2] = {{{"前年売上", "当年売上"}, {"前年売上", "当年売上"}, {"前期売上", "当期売上"}},
                                 {{"前年粗利", "当年粗利"}, {"前年粗利", "当年粗利"}, {"前期粗利", "当期粗利"}}};
    for (int m = 0; m < 2; ++m) {
        for (int t = 0; t < 3; ++t) {
            EXPECT_EQ(s->lblLegendPrev[t]->Caption(), QString::fromUtf8(want[m][t][0])) << m << t;
            EXPECT_EQ(s->lblLegendCur[t]->Caption(), QString::fromUtf8(want[m][t][1])) << m << t;
        }
        // The click after the first pass brings up gross profit for the second; the click after
        // the second goes back to sales.
        s->btnF7->Click();
        FlushScreenEvents();
    }
}

// Each tab's table fills the tab's height with its rows, and again after the
// window is resized.
TEST_F(Jisseki, EachTablesRowsFillItsHeight)
{
    QPointer<TFMCFCstmJisseki> s = Open<TFMCFCstmJisseki>(QStringLiteral("1"));
    ASSERT_TRUE(s);
    TssStringGrid* grids[] = {s->sgrTsuki, s->sgrSuii, s->sgrRuikei};
    TssTabSheet* tabs[] = {s->tabTsuki, s->tabSuii, s->tabRuikei};
    int before = 0;
    for (int t = 0; t < 3; ++t) {
        s->pgcMain->SetActivePage(tabs[t]);
        FlushScreenEvents();
        EXPECT_TRUE(RowsFillTheGrid(grids[t])) << "tab " << t;
        if (t == 0)
            before = grids[t]->DefaultRowHeight();
    }
    // The loop ends on the third tab, so the first is brought back before measuring. Its number of
    // rows does not change, so the added height must show as taller rows than before.
    s->resize(s->width(), s->height() + 150);
    s->pgcMain->SetActivePage(s->tabTsuki);
    FlushScreenEvents();
    EXPECT_TRUE(RowsFillTheGrid(s->sgrTsuki)) << "after the resize";
    EXPECT_GT(s->sgrTsuki->DefaultRowHeight(), before);
}

TEST_F(Jisseki, ReopenedOnTheThirdTabWithItsMonth)
{
    const int m = Ym(FCur);
    // Button 118 opens the gross profit view and 117, the default of Open, the sales view.
    QPointer<TFMCFCstmJisseki> s = Open<TFMCFCstmJisseki>(QStringLiteral("1"), 2, m, 2, 118);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->pgcMain->ActivePage(), s->tabRuikei);
    EXPECT_TRUE(s->IsArariView());
    EXPECT_EQ(s->windowTitle(), QStringLiteral("得意先粗利実績 累計残高"));
    EXPECT_EQ(s->pnlItemCode->Caption(), QStringLiteral(" 000001"));
    EXPECT_EQ(s->pnlItemName->Caption(), QStringLiteral(" 甲商事／甲商事支店"));
    const int row = s->sgrRuikei->Row();
    // The month list begins 23 months before the current month, so the selected row must lead to
    // position 23. Offset and grid row therefore add up to 12 wherever the fiscal year starts: if
    // it starts this month, 11 + row 1; if eleven months ago, 0 + row 12.
    EXPECT_EQ(s->Months()[QBJisseki::KisyuOffset(Ym(FCur - 23), Ym(KisyuIdx(FCur))) + row + 11].Ym, m);
    // F7 back to sales keeps the tab; F6 goes round to the first tab
    QTest::keyClick(s, Qt::Key_F7);
    EXPECT_FALSE(s->IsArariView());
    EXPECT_EQ(s->pgcMain->ActivePage(), s->tabRuikei);
    // The first tab's grid is filled although the third is showing. Row 0 holds the headings, so
    // row 12 is the current month: 300,000 against 200,000 yen.
    EXPECT_EQ(s->sgrTsuki->Cells(1, 12), QStringLiteral("300"));
    EXPECT_EQ(s->sgrTsuki->Cells(3, 12), QStringLiteral("100"));
    EXPECT_EQ(s->sgrTsuki->Cells(4, 12), QStringLiteral("150.0"));
    QTest::keyClick(s, Qt::Key_F6);
    EXPECT_EQ(s->pgcMain->ActivePage(), s->tabTsuki);
    EXPECT_EQ(s->windowTitle(), QStringLiteral("得意先売上実績 各月発生"));
    QTest::keyClick(s, Qt::Key_F4);
    FlushScreenEvents();
    EXPECT_EQ(FKey, 115);
    EXPECT_EQ(FTab, 0);
    // The button handed back follows the view at closing: 117 for sales, though the screen was
    // opened with 118.
    EXPECT_EQ(FBtn, 117);
    EXPECT_EQ(FName, QStringLiteral("甲商事／甲商事支店"));
}

TEST_F(Jisseki, TheSubjectWordOfEachScreenAndTheCustomersStaffLine)
{
    // The subject word beside the code; a customer's line moves up above
    // the staff line when staff are used.
    struct TCase {
        const char* Name;
        // A function, not an open screen, because the staff setting of the case must be in place
        // before the screen is created.
        std::function<QPointer<TFMCFJisseki>()> Open;
        bool Staff;
        QString Word;
        bool Up;
    };
    const TCase cases[] = {
        {"customer, staff used", [this] { return QPointer<TFMCFJisseki>(Open<TFMCFCstmJisseki>(QStringLiteral("1"))); },
         true, QStringLiteral("得意先"), true},
        {"customer, no staff", [this] { return QPointer<TFMCFJisseki>(Open<TFMCFCstmJisseki>(QStringLiteral("1"))); },
         false, QStringLiteral("得意先"), false},
        {"staff", [this] { return QPointer<TFMCFJisseki>(Open<TFMCFTantoJisseki>(QStringLiteral("7"))); }, true,
         QStringLiteral("担当者"), false},
        {"goods", [this] { return QPointer<TFMCFJisseki>(Open<TFMCFGoodsJisseki>(QStringLiteral("PEN"))); }, true,
         QStringLiteral("商品"), false},
        {"goods group", [this] { return QPointer<TFMCFJisseki>(Open<TFMCFGroupJisseki>(QStringLiteral("5"))); }, true,
         QStringLiteral("商品組"), false},
        {"stock", [this] { return QPointer<TFMCFJisseki>(Open<TFMCFStockJisseki>(QStringLiteral("PEN"))); }, true,
         QString(), false},
    };
    // -1 until the first case without the raised line has set it; the later single-line screens
    // must then match that position.
    int singleTop = -1;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_USE_TANTO = :T"), {c.Staff ? 1 : 0});
        // The setting is changed in the table directly, so DM_CTRLINFO has to read it again before
        // the screen opens.
        DM_CTRLINFO->Refresh();
        QPointer<TFMCFJisseki> s = c.Open();
        ASSERT_TRUE(s);
        ASSERT_TRUE(s->lblItem);
        EXPECT_EQ(s->lblItem->Caption(), c.Word);
        EXPECT_TRUE(s->lblItem->isVisible());
        EXPECT_EQ(s->lblItem->y() - s->pnlItemCode->y(), 4) << "on the line of the code";
        EXPECT_EQ(s->pnlItemName->y(), s->pnlItemCode->y());
        if (auto* cstm = qobject_cast<TFMCFCstmJisseki*>(s.data())) {
            EXPECT_EQ(cstm->lblTanto->isVisible(), c.Staff);
            if (c.Staff) {
                // The + 1 lets the bottom of the code panel touch the top of the staff panel but
                // not overlap it.
                EXPECT_LT(s->pnlItemCode->y() + s->pnlItemCode->height(), cstm->pnlTantoCode->y() + 1);
            }
        }
        if (!c.Up) {
            if (singleTop < 0)
                singleTop = s->pnlItemCode->y();
            EXPECT_EQ(s->pnlItemCode->y(), singleTop);
        } else {
            EXPECT_EQ(s->pnlItemCode->y(), 70);
        }
        // Closes this screen before the next case changes the setting.
        FCtl.reset();
    }
    EXPECT_EQ(singleTop, 86) << "16 pixels lower than the line above the staff";
}

TEST_F(Jisseki, EachTabsSplitterWidensItsAmountColumns)
{
    QPointer<TFMCFCstmJisseki> s = Open<TFMCFCstmJisseki>(QStringLiteral("1"));
    ASSERT_TRUE(s);
    const struct {
        int Tab;
        TssStringGrid* Grid;
        // The column of the ratio, which differs between the two tables.
        int Ratio;
    } tabs[] = {{0, s->sgrTsuki, 4}, {2, s->sgrRuikei, 3}};
    for (const auto& t : tabs) {
        SCOPED_TRACE(t.Tab);
        s->pgcMain->SetActivePage(t.Tab == 0 ? s->tabTsuki : s->tabRuikei);
        QApplication::processEvents();
        TssStringGrid* g = t.Grid;
        TssSplitter* bar = s->Splitter(t.Tab);
        ASSERT_TRUE(bar->isVisible());
        const int month = g->ColWidths(0), ratio = g->ColWidths(t.Ratio), width = g->Width();
        DragSplitter(bar, 60);
        EXPECT_EQ(g->Width(), width + 60);
        EXPECT_EQ(g->ColWidths(0), month) << "年月 keeps its width";
        EXPECT_EQ(g->ColWidths(t.Ratio), ratio) << "対比 keeps its width";
        // The columns with one grid line each must fill the client width exactly. As the month and
        // ratio columns kept theirs, the 60 pixels went to the amount columns.
        int cols = 0;
        for (int c = 0; c < g->ColCount(); ++c)
            cols += g->ColWidths(c) + g->GridLineWidth();
        EXPECT_EQ(cols, g->ClientWidth());
        // All three charts are listed, though the middle tab is not tried, so that the tab number
        // can serve as the index.
        TChartView* views[] = {s->chtTsuki, s->chtSuii, s->chtRuikei};
        EXPECT_EQ(views[t.Tab]->x(), bar->x() + bar->width()) << "the chart follows";
    }
    // A picture is saved only when this variable names a folder; otherwise the test leaves no
    // file.
    const QString keep = qEnvironmentVariable("QB_REPORTS_PNG_DIR");
    if (!keep.isEmpty())
        s->grab().toImage().save(keep + QStringLiteral("/jisseki-split.png"));
}

TEST_F(Jisseki, StockOfTheOwnWarehousesMonthByMonth)
{
    Exec(QStringLiteral("UPDATE QB_GODSMSTR SET GOODS_UNIT = '本' WHERE GOODS_SEQ = 11"));
    Exec(QStringLiteral("UPDATE OR INSERT INTO QB_SOKOMSTR (SOKO_CD, SOKO_NM, KND_SOKO) VALUES (1, '本社', 1) MATCHING (SOKO_CD)"));
    Exec(QStringLiteral("UPDATE OR INSERT INTO QB_SOKOMSTR (SOKO_CD, SOKO_NM, KND_SOKO) VALUES (2, '預け', 2) MATCHING (SOKO_CD)"));
    // Raw counts ten-thousandths, so 120000 is 12 and 500 is 0.05. MATCHING lets two warehouses
    // share one month's goods row, and a Soko of 0 writes that row alone.
    const auto stock = [this](int Idx, int Soko, qint64 Raw) {
        Exec(QStringLiteral("UPDATE OR INSERT INTO QB_GODSAMNT (GOODS_SEQ, PROC_YM) VALUES (11, :Y) MATCHING (GOODS_SEQ, PROC_YM)"),
             {Ym(Idx)});
        if (Soko > 0)
            Exec(QStringLiteral("INSERT INTO QB_SOKOAMNT (GOODS_SEQ, SOKO_CD, PROC_YM, STOCK_SU) VALUES (11, :S, :Y, :Q)"),
                 {Soko, Ym(Idx), Raw});
    };
    stock(FCur, 1, 120000);     // 12 in the own warehouse
    stock(FCur, 2, 990000);     // another kind: not counted
    stock(FCur - 1, 2, 50000);  // only elsewhere: 0
    stock(FCur - 2, 1, 500);    // 0.05: blank cell, a bar on the first tab only
    stock(FCur - 12, 1, 30000); // 3 a year earlier
    stock(FCur - 3, 0, 0);      // a month without warehouse rows

    QPointer<TFMCFStockJisseki> s = Open<TFMCFStockJisseki>(QStringLiteral("PEN"), 5, 0, 1);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->pgcMain->PageCount(), 2);
    EXPECT_EQ(s->pgcMain->ActivePage(), s->tabSuii);
    EXPECT_EQ(s->windowTitle(), QStringLiteral("商品在庫数量 推移グラフ"));
    EXPECT_EQ(s->lblTan_i_new->Caption(), QStringLiteral("(単位    本)"));
    EXPECT_EQ(s->pnlItemName->Caption(), QStringLiteral(" ペン"));
    const auto& m = s->Months();
    // 12, not 111: the 99 in the warehouse of the other kind are left out.
    EXPECT_EQ(m[23].Uri, Currency(12));
    EXPECT_EQ(m[22].Uri, Currency());
    EXPECT_EQ(m[21].Uri, Currency(0.05));
    EXPECT_EQ(s->sgrTsuki->Cells(1, 12), QStringLiteral("12"));
    EXPECT_EQ(s->sgrTsuki->Cells(2, 12), QStringLiteral("3"));
    EXPECT_EQ(s->sgrTsuki->Cells(3, 12), QStringLiteral("9"));
    EXPECT_EQ(s->sgrTsuki->Cells(1, 10), QString()) << "0.05 shows blank";
    // the bars: 0.05 on the first tab, not on the trend
    TChart* first = s->Chart(0);
    TChart* trend = s->Chart(1);
    ASSERT_EQ(first->SeriesCount(), 2);
    ASSERT_EQ(trend->SeriesCount(), 2);
    // Months can be missing from a series, so a point is looked up by its X value and not by its
    // index.
    const auto has = [](TChartSeries* S, double X) {
        for (int i = 0; i < S->Count(); ++i)
            if (S->XValue(i) == X)
                return true;
        return false;
    };
    // The same month, two back, has two X values: 9 on the first tab, which counts its twelve
    // months from 0, and 21 on the trend, which counts from the start of the month list.
    EXPECT_TRUE(has(first->Series(1), 9));
    EXPECT_FALSE(has(trend->Series(1), 21));
    EXPECT_TRUE(has(trend->Series(1), 23));
    EXPECT_FALSE(has(first->Series(1), 10)) << "stock held elsewhere counts 0";
    // tool-bar button 1: the goods' sales
    s->btnTb1->Click();
    FlushScreenEvents();
    // The button closes the screen with its own key, and the tab and view go along so that the
    // next screen can open on them.
    EXPECT_EQ(FKey, 129);
    EXPECT_EQ(FTab, 1);
    EXPECT_EQ(FBtn, 117);
}

// The stock screen's legends name the year's stock in the year's colour,
// the same bare words as the base's legends.
TEST_F(Jisseki, TheStockLegendsNameTheYearsStockInItsColour)
{
    QPointer<TFMCFStockJisseki> s = Open<TFMCFStockJisseki>(QStringLiteral("PEN"));
    ASSERT_TRUE(s);
    for (int t = 0; t < 2; ++t) {
        EXPECT_EQ(s->lblLegendPrev[t]->Caption(), QStringLiteral("前年在庫")) << t;
        EXPECT_EQ(s->lblLegendCur[t]->Caption(), QStringLiteral("当年在庫")) << t;
        EXPECT_EQ(s->lblLegendPrev[t]->Font().Color, static_cast<TColor>(9474192)) << "grey " << t;
        EXPECT_EQ(s->lblLegendCur[t]->Font().Color, static_cast<TColor>(15045957)) << "blue " << t;
    }
}

TEST_F(Jisseki, AnUnknownGoodsCodeShowsNothing)
{
    // The screen still opens for a code that is not in the goods table. Its unit caption is wholly
    // empty, without the brackets UnitCaption gives for goods that have no unit, and the name
    // keeps only its leading blank.
    QPointer<TFMCFStockJisseki> s = Open<TFMCFStockJisseki>(QStringLiteral("NONE"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->lblTan_i_new->Caption(), QString());
    EXPECT_EQ(s->pnlItemName->Caption(), QStringLiteral(" "));
    EXPECT_EQ(s->sgrTsuki->Cells(1, 12), QString());
}

} // namespace
