// The slow-moving stock ranking: which goods are listed (shipments that
// cancel out, goods without warehouse rows, other warehouse kinds), the
// order with its code tie-break, the idle days, the stored conditions and
// the dialog's cancel; the screen by keys and the stock flow of F2_3 there
// and back to the same row without reading again.
#include "reports/QBAPStockRank.h"
#include "reports/QBCFJisseki.h"
#include "reports/QBCFStockJisseki.h"
#include "reports/QBCFStockRank.h"
#include "reports/QBDMSenryaku.h"
#include "reports/QBMCGoodsStcokSenryaku.h"

#include "GridClick.h"
#include "SuiiFixture.h"
#include "controls/ssButtons.h"
#include "controls/ssStringGrid.h"
#include "platform/db/FDConnection.h"
#include "shell/QBSystemIni.h"
#include "shell/TFMWGPR_041.h"
#include "shell/TObj_List.h"
#include "support/WidgetFixture.h"
#include "util/ssStrUtils.h"

#include <QApplication>
#include <QMap>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

// Checks the slow-moving stock ranking at three levels: the list functions on hand-made rows, the
// data module's queries on seeded tables, and the screen driven by keys and mouse. The StockRank
// fixture seeds goods whose warehouse rows each stand for one case, and a test that needs more
// goods inserts them before it opens the screen. Open runs the screen under a small controller
// whose callback copies the screen's result into the fixture, where the tests read which key ended
// it and which goods were chosen. The last test leaves that controller out and runs the real stock
// flow instead.
class StockTestController : public TFMWGPR_041 {
public:
    // A unique_ptr owns this controller, so it is built directly and not through
    // TFMWGPR_001::Create. It therefore runs DoCreate itself, and the destructor pairs it with
    // DoDestroy.
    StockTestController() : TFMWGPR_041(nullptr) { DoCreate(); }
    ~StockTestController() override { DoDestroy(); }
};

// The group is fixed at 5, so a test can tell that BuildItems replaced it. The code doubles as the
// name, and fields not set here keep the row type's initial values.
TSenryakuStockRow SrRow(int Seq, const QString& Cd, double Gak, double Su)
{
    TSenryakuStockRow r;
    r.GoodsSeq = Seq;
    r.GoodsGr = 5;
    r.GoodsCd = Cd;
    r.GoodsNm = Cd;
    r.DspStockGak = Currency(Gak);
    r.StockSu = Currency(Su);
    return r;
}

// Gives the codes in the list's present order, so one comparison checks both which goods are
// listed and how they are sorted.
QStringList SrCodes(const TObj_List& L)
{
    QStringList r;
    for (int i = 0; i < L.Count(); ++i)
        r << FixedToStr(L.Item<TStockRankItem>(i).GoodsCd);
    return r;
}

TEST(StockRankList, ShippedGoodsLeaveAndTiesGoByCode)
{
    TObj_List l(sizeof(TStockRankItem));
    // Goods 3 (C) has the largest amount, 900, but stands in the shipped list {3}, so it must drop
    // out. The false turns goods groups off, which is why the group reads -1 below and not the 5
    // from SrRow.
    QBStockRank::BuildItems({SrRow(1, QStringLiteral("B"), 500, 3), SrRow(2, QStringLiteral("A"), 500, 1),
                             SrRow(3, QStringLiteral("C"), 900, 0), SrRow(4, QStringLiteral("AB"), 100, 7.5)},
                            {3}, false, l);
    EXPECT_EQ(l.Item<TStockRankItem>(0).GoodsGr, -1) << "without goods groups";
    QBStockRank::SortItems(l, false);
    // By amount: A and B tie at 500 and go by code, then AB with 100.
    EXPECT_EQ(SrCodes(l), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("AB")}));
    QBStockRank::SortItems(l, true);
    // By quantity the order turns round: AB 7.5, B 3, A 1. No tie is left for the code to settle.
    EXPECT_EQ(SrCodes(l), (QStringList{QStringLiteral("AB"), QStringLiteral("B"), QStringLiteral("A")}));
}

TEST(StockRankList, IdleDaysRunToTheLaterDate)
{
    // The days run from the first date to the later of the other two: 1 January to 20 January is
    // 19.
    EXPECT_EQ(QBStockRank::FormatIdleDays(20240101, 20240110, 20240120), QStringLiteral(" 19日"));
    // Here the middle date is the later one. 2024 is a leap year, so 1 January to 1 March is 31 +
    // 29 = 60 days.
    EXPECT_EQ(QBStockRank::FormatIdleDays(20240101, 20240301, 20240120), QStringLiteral(" 60日"));
    // A last trade date of 0 means there is none, and gives empty text, not a huge count of days.
    EXPECT_EQ(QBStockRank::FormatIdleDays(0, 20240301, 20240120), QString());
    EXPECT_EQ(QBStockRank::FormatTradeDate(0), QString());
}

class StockRank : public SuiiFixture {
protected:
    void SetUp() override
    {
        SuiiFixture::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so this one has to
        // stop by itself before it uses the data modules.
        if (HasFatalFailure())
            return;
        // FCur is a month index, not a date. Ym turns an index into year and month as yyyymm, so
        // FCur - 1 is the month before, also across a year's end.
        FCur = DM_MOSINFO->Tougetu();
        // The work date is the 10th and the last processing date below is the 20th. They differ on
        // purpose: the idle days show which of the two was used.
        TLK_EXEINFO.WorkYmd = Ym(FCur) * 100 + 10;
        Exec(QStringLiteral("UPDATE QB_CTRLINFO SET LAST_PROC_YMD = :D, KND_STOCK_PRC = 0, IS_DSP_STOCK_KOMI = 0, IS_USE_GR = 1"),
             {Ym(FCur) * 100 + 20});
        // The row was changed by plain SQL, so the data module has to read it again before a
        // screen relies on it.
        DM_CTRLINFO->Refresh();
        Exec(QStringLiteral("UPDATE OR INSERT INTO QB_SOKOMSTR (SOKO_CD, SOKO_NM, KND_SOKO) VALUES (1, '本社', 1) MATCHING (SOKO_CD)"));
        Exec(QStringLiteral("UPDATE OR INSERT INTO QB_SOKOMSTR (SOKO_CD, SOKO_NM, KND_SOKO) VALUES (2, '預け', 2) MATCHING (SOKO_CD)"));
        // A: shipped and returned (sums to 0), 2 in stock; B: no warehouse
        // row; C: shipped; D: shipped only from a consignment warehouse but
        // held in the own one; E: not stock-managed.
        Item(11, "A", 5000, Ym(FCur) * 100 + 1);
        Item(12, "B", 5000, 0);
        Item(13, "C", 9000, 0);
        Item(14, "D", 100, 0);
        Item(15, "E", 99999, 0, 0);
        // Quantities are whole numbers with four implied decimals: 20000 is 2 and 15000 is 1.5.
        // A's return of -1 this month and its shipment of 1 last month cancel out over three
        // months, but a period of this month alone sees only the return.
        Soko(11, 1, FCur, 20000, -10000);
        Soko(11, 1, FCur - 1, 0, 10000);
        // C has no row for the current month, so in a one-month period it counts as unshipped with
        // a stock of 0.
        Soko(13, 1, FCur - 1, 30000, 10000);
        Soko(14, 1, FCur, 15000, 0);
        Soko(14, 2, FCur, 0, 40000);
    }
    // The goods row must exist before the UPDATE can set its stock flag and last trade date, so
    // Goods runs first. The monthly row is for the current month only. Its price 1234567 also has
    // four implied decimals: 123.4567, shown as 123 where decimals are off. A LastTrade of 0
    // leaves the date and idle-day cells empty.
    void Item(int Seq, const char* Cd, double StockGak, int LastTrade, int Stock = 1)
    {
        Goods(Seq, QLatin1String(Cd), QStringLiteral("品") + QLatin1String(Cd), 5);
        Exec(QStringLiteral("UPDATE QB_GODSMSTR SET IS_STOCK_SU = :S, LAST_TRADE_YMD = :L WHERE GOODS_SEQ = :Q"),
             {Stock, LastTrade, Seq});
        Exec(QStringLiteral("INSERT INTO QB_GODSAMNT (GOODS_SEQ, PROC_YM, STOCK_GAK_NUKI, SI_LAST_PRC_NUKI) VALUES (:S, :Y, :G, :P)"),
             {Seq, Ym(FCur), StockGak, 1234567});
    }
    // Adds one warehouse's stock and shipped quantity for one month. Idx is a month index like
    // FCur, and a negative UrSu is a return.
    void Soko(int Seq, int SokoCd, int Idx, qint64 StockSu, qint64 UrSu)
    {
        Exec(QStringLiteral("INSERT INTO QB_SOKOAMNT (GOODS_SEQ, SOKO_CD, PROC_YM, STOCK_SU, UR_SOU_SU) VALUES (:G, :S, :Y, :Q, :U)"),
             {Seq, SokoCd, Ym(Idx), StockSu, UrSu});
    }
    // Replaces the controller of an earlier call, so a second Open in one test is a new visit that
    // knows only what was stored. The result is a QPointer because the screen can be gone after a
    // closing key.
    QPointer<TFMCFStockRank> Open(bool FromMenu, const QString& Code = QString(), TAPStockRec Rec = InitAPStockRec())
    {
        FCtl = std::make_unique<StockTestController>();
        FCtl->SetMenuString(QStringLiteral("F2_3"));
        QPointer<TFMCFStockRank> s = TFMWGPR_001::Create<TFMCFStockRank>(FCtl.get());
        // Set before Execute so that no result is missed. The screen is captured as a QPointer,
        // and if it is already gone nothing is copied. FKey and FCode are not reset by a new Open:
        // they hold the last result until another screen returns.
        FCtl->FAfterExecute = [this, s](TObject*) {
            if (s)
                FKey = s->Return(FCode, FRec);
        };
        s->Execute(&FDM, FromMenu, Code, Rec);
        EXPECT_TRUE(WaitForWindowActive(s));
        FlushScreenEvents();
        return s;
    }
    void TearDown() override
    {
        // The controller must go before the base cleans up. Left to the member destructors, it
        // would outlive that cleanup.
        FCtl.reset();
        SuiiFixture::TearDown();
    }
    int FCur = 0;
    // Screens get the address of this module, so it is declared before FCtl and is destroyed after
    // it.
    TDMSenryaku FDM;
    std::unique_ptr<StockTestController> FCtl;
    // The key that ended the screen: 0 until one has returned, then 13 for Enter or 115 for F4.
    Word FKey = 0;
    QString FCode;
    TAPStockRec FRec;
};

TEST_F(StockRank, ListsUnshippedStockLargestFirst)
{
    QPointer<TFMCFStockRank> s = Open(true);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->windowTitle(), QStringLiteral("商品在庫数量順位表"));
    EXPECT_EQ(s->pnlTitle->Caption(), QStringLiteral(" 過去３か月間出荷実績のない商品"));
    // Of the five seeded goods, C leaves as shipped and E as not stock-managed.
    ASSERT_EQ(s->Count(), 3);
    // equal amounts: the smaller code first; D's consignment shipment does
    // not count
    EXPECT_EQ(FixedToStr(s->ItemAt(0).GoodsCd), QStringLiteral("A"));
    EXPECT_EQ(FixedToStr(s->ItemAt(1).GoodsCd), QStringLiteral("B"));
    EXPECT_EQ(FixedToStr(s->ItemAt(2).GoodsCd), QStringLiteral("D"));
    EXPECT_EQ(s->ItemAt(0).StockSu, Currency(2));
    EXPECT_EQ(s->ItemAt(1).StockSu, Currency()) << "no warehouse row: 0";
    EXPECT_EQ(s->sgrStock->Cells(4, 0), QStringLiteral("最終仕入単価"));
    EXPECT_EQ(s->sgrStock->Cells(5, 0), QStringLiteral("現在在庫金額"));
    EXPECT_EQ(s->sgrStock->Cells(1, 1), QStringLiteral("005"));
    // The stored 1234567 is 123.4567, cut to whole units because decimals are off.
    EXPECT_EQ(s->sgrStock->Cells(4, 1), QStringLiteral("123"));
    EXPECT_EQ(s->sgrStock->Cells(5, 1), QStringLiteral("5,000"));
    // From the 1st to the 20th is 19 days. The work date, the 10th, would have given 9.
    EXPECT_EQ(s->sgrStock->Cells(7, 1), QStringLiteral(" 19日")) << "counted to the last processing date";
    // Row 2 is B, whose last trade date is 0, so both the date and the idle days stay empty.
    EXPECT_EQ(s->sgrStock->Cells(6, 2), QString());
    EXPECT_EQ(s->sgrStock->Cells(7, 2), QString());
    EXPECT_EQ(s->GuideMessage(), QStringLiteral("問い合わせる商品を選択してください。"));
    // a double click on the header chooses no goods
    s->sgrStock->SetFocus();
    DoubleClickCell(s->sgrStock, 3, 0);
    EXPECT_TRUE(s && s->isVisible());
    EXPECT_EQ(FKey, 0);
    // Enter on the second row goes back to the controller with its code
    s->sgrStock->SetFocus();
    QTest::keyClick(s->sgrStock, Qt::Key_Down);
    QTest::keyClick(s, Qt::Key_Return);
    FlushScreenEvents();
    EXPECT_EQ(FKey, 13);
    EXPECT_EQ(FCode, QStringLiteral("B"));
}

TEST_F(StockRank, PagingKeysMoveTheCursorRowWithThePage)
{
    // Forty more unshipped goods: several pages of rows.
    for (int i = 0; i < 40; ++i) {
        // The amounts fall from 1000 to 961, so these goods sort after A and B and before D with
        // 100, in the order of their codes.
        const QByteArray cd = QByteArray("P") + QByteArray::number(100 + i);
        Item(100 + i, cd.constData(), 1000 - i, 0);
        Soko(100 + i, 1, FCur, 10000, 0);
    }
    QPointer<TFMCFStockRank> s = Open(true);
    ASSERT_TRUE(s);
    ASSERT_GT(s->Count(), 40);
    TssStringGrid* g = s->sgrStock;
    g->SetFocus();
    ASSERT_EQ(g->Row(), 1);
    // Without more rows than fit on one page, F3 would have nothing to scroll and the checks below
    // would prove nothing.
    ASSERT_GT(g->RowCount(), g->VisibleRowCount() + 2);
    const auto inSight = [g] { return g->Row() >= g->TopRow() && g->Row() < g->TopRow() + g->VisibleRowCount(); };
    QTest::keyClick(s, Qt::Key_F3);
    FlushScreenEvents();
    EXPECT_GT(g->TopRow(), 1) << "F3 shows the next page";
    EXPECT_GT(g->Row(), 1) << "the cursor row goes with the page";
    EXPECT_TRUE(inSight()) << "row " << g->Row() << " top " << g->TopRow();
    const int paged = g->Row();
    QTest::keyClick(s, Qt::Key_F2);
    FlushScreenEvents();
    EXPECT_LT(g->Row(), paged) << "F2 takes the cursor a page back";
    EXPECT_TRUE(inSight());
    QTest::keyClick(s, Qt::Key_F3);
    FlushScreenEvents();
    // Enter takes the goods of the row in sight.
    const QString shown = FixedToStr(s->ItemAt(g->Row() - 1).GoodsCd);
    // The expected code was read before this key, while the screen is sure to exist. ItemAt counts
    // from 0 but grid row 0 is the header, hence Row() - 1.
    QTest::keyClick(s, Qt::Key_Return);
    FlushScreenEvents();
    EXPECT_EQ(FKey, 13);
    EXPECT_EQ(FCode, shown);
}

TEST_F(StockRank, FirstUseTakesTheDefaultWidthsAndAStoredLayoutReplacesThem)
{
    QPointer<TFMCFStockRank> s = Open(true);
    ASSERT_TRUE(s);
    const QList<int> defaults{38, 40, 150, 393, 110, 110, 78, 60, 0};
    QList<int> widths;
    for (int c = 0; c < s->sgrStock->ColCount(); ++c)
        widths << s->sgrStock->ColWidths(c);
    EXPECT_EQ(widths, defaults);
    // A wider name column is kept for the next visit; the last column
    // stays hidden.
    s->sgrStock->SetColWidths(3, 300);
    // The hidden column is widened on purpose: the next visit must bring it back to 0, while the
    // name column keeps its 300.
    s->sgrStock->SetColWidths(8, 40);
    QTest::keyClick(s, Qt::Key_F4);
    FlushScreenEvents();
    EXPECT_EQ(FKey, 115);
    s = Open(true);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->sgrStock->ColWidths(3), 300);
    EXPECT_EQ(s->sgrStock->ColWidths(2), 150);
    EXPECT_EQ(s->sgrStock->ColWidths(8), 0);
}

TEST_F(StockRank, ADraggedColumnKeepsItsTextsWidthAndAlignmentThroughF5TheRefreshAndANewVisit)
{
    // The first-use layout, whatever an earlier test stored; and the
    // layout this test leaves behind is not the next test's.
    struct TForget {
        TForget() { Clear(); }
        // A destructor also runs when a failed ASSERT leaves the test early, so the moved layout
        // is cleared in that case too.
        ~TForget() { Clear(); }
        static void Clear()
        {
            WriteSystemIni(QStringLiteral("TFMCFStockRank/sgrStock"), QStringLiteral("COL"), QString());
            WriteSystemIni(QStringLiteral("TFMCFStockRank/sgrStock"), QStringLiteral("WIDTH"), QString());
        }
    } forget;
    struct TCol {
        const char* Head;
        const char* FirstRow;
        int Width;
        TAlignment Align;
    };
    // The name column dragged to the front: the first four grid columns
    // after the move; goods A heads the list.
    const TCol moved[] = {{"商品名", "品A", 393, TAlignment::taLeftJustify},
                          {"順位", "1", 38, TAlignment::taRightJustify},
                          {"組", "005", 40, TAlignment::taCenter},
                          {"コード", "A", 150, TAlignment::taLeftJustify}};
    // The traces add the step and the column to a failure message, since the same checks run four
    // times.
    auto expectMoved = [&moved](TFMCFStockRank* s, const char* When) {
        SCOPED_TRACE(When);
        for (int c = 0; c < 4; ++c) {
            SCOPED_TRACE(c);
            EXPECT_EQ(s->sgrStock->Cells(c, 0), QString::fromUtf8(moved[c].Head));
            EXPECT_EQ(s->sgrStock->Cells(c, 1), QString::fromUtf8(moved[c].FirstRow));
            EXPECT_EQ(s->sgrStock->ColWidths(c), moved[c].Width);
            EXPECT_EQ(s->sgrStock->ColAlignment(c), moved[c].Align);
        }
        EXPECT_EQ(s->sgrStock->Cells(5, 0), QStringLiteral("現在在庫金額")) << "the columns behind stay";
        EXPECT_EQ(s->sgrStock->ColWidths(8), 0);
    };
    QPointer<TFMCFStockRank> s = Open(true);
    ASSERT_TRUE(s);
    ASSERT_EQ(s->sgrStock->Cells(3, 0), QStringLiteral("商品名"));
    // The name column goes to the front and the three before it shift right by one: widths 38, 40,
    // 150, 393 become 393, 38, 40, 150.
    s->sgrStock->MoveColumn(3, 0);
    expectMoved(s, "right after the drag");
    // The click on OK is queued before F5 is pressed, so that it can fire while the conditions
    // dialog is open. The test has no pointer to the dialog and looks for it among the top-level
    // windows.
    QTimer::singleShot(100, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = dynamic_cast<TFMAPStockRank*>(w); d && d->isVisible())
                d->btnOK->Click();
    });
    QTest::keyClick(s, Qt::Key_F5);
    FlushScreenEvents();
    ASSERT_TRUE(s);
    expectMoved(s, "after F5");
    s->mnuitmRefreshClick(nullptr);
    expectMoved(s, "after the refresh");
    QTest::keyClick(s, Qt::Key_F4);
    FlushScreenEvents();
    EXPECT_EQ(FKey, 115);
    s = Open(true);
    ASSERT_TRUE(s);
    expectMoved(s, "on the next visit");
    // Closing here lets the screen finish with its layout before the forget object clears the
    // stored one at the end of the test.
    QTest::keyClick(s, Qt::Key_F4);
    FlushScreenEvents();
}

// The stock and the period's shipments from the warehouse rows: rows
// of several warehouses, of other kinds, outside the period or missing.
TEST_F(StockRank, WarehouseRowsAtTheEdges)
{
    // Goods H uses the month FCur - 3, which must still be a valid index.
    ASSERT_GE(FCur, 3);
    Exec(QStringLiteral("UPDATE OR INSERT INTO QB_SOKOMSTR (SOKO_CD, SOKO_NM, KND_SOKO) VALUES (3, '倉庫', 1) MATCHING (SOKO_CD)"));
    // F: two own warehouses, a shipment and a return that cancel out;
    // G: only a consignment warehouse holds it this month; H: shipped only
    // before the period, no row this month; I: shipped in the period's
    // first month; J: no monthly goods row.
    Item(16, "F", 700, 0);
    Soko(16, 1, FCur, 10000, 10000);
    // F's stock is 1 + 2.5 = 3.5 over both own warehouses, and its shipments 1 - 1 = 0, so it
    // counts as unshipped.
    Soko(16, 3, FCur, 25000, -10000);
    Item(17, "G", 800, 0);
    Soko(17, 2, FCur, 50000, 0);
    Item(18, "H", 300, 0);
    Soko(18, 1, FCur - 3, 40000, 10000);
    Item(19, "I", 200, 0);
    Soko(19, 1, FCur - 2, 10000, 10000);
    Soko(19, 1, FCur, 10000, 0);
    Item(20, "J", 100, 0);
    // Item always adds a monthly row, so J's is taken out again to leave goods without one.
    Exec(QStringLiteral("DELETE FROM QB_GODSAMNT WHERE GOODS_SEQ = 20"));

    FDM.OpenStock(Ym(FCur - 2), Ym(FCur), false, false);
    // A QMap keeps its keys sorted, so the comparison checks which goods are there and not the
    // order of the rows.
    QMap<int, Currency> stock;
    for (const TSenryakuStockRow& r : FDM.StockRows())
        stock.insert(r.GoodsSeq, r.StockSu);
    EXPECT_EQ(stock.keys(), (QList<int>{11, 12, 14, 16, 18})) << "G, held only in a consignment warehouse, is not listed";
    EXPECT_EQ(stock.value(11), Currency(2));
    EXPECT_EQ(stock.value(12), Currency()) << "no warehouse row: 0";
    EXPECT_EQ(stock.value(14), Currency(1.5)) << "the consignment warehouse's stock is not counted";
    EXPECT_EQ(stock.value(16), Currency(3.5)) << "the own warehouses summed";
    EXPECT_EQ(stock.value(18), Currency()) << "no row this month, nothing shipped in the period";
    // H is missing here because its shipment lies one month before the period. F and A are missing
    // because theirs add up to 0.
    EXPECT_EQ(FDM.ShippedGoods(), (std::vector<int>{13, 19}));
    EXPECT_TRUE(FDM.IsOpen());
    EXPECT_FALSE(FDManager()->FindConnection(QStringLiteral("DB_QB2"))->InTransaction()) << "the reads' transaction ended";

    // one month: I's shipment lies before it
    FDM.OpenStock(Ym(FCur), Ym(FCur), false, false);
    // Without this, goods from the first period would stay in the map and hide that they are no
    // longer listed.
    stock.clear();
    for (const TSenryakuStockRow& r : FDM.StockRows())
        stock.insert(r.GoodsSeq, r.StockSu);
    EXPECT_EQ(stock.keys(), (QList<int>{12, 13, 14, 16, 18, 19}));
    // Only A's return of -1 falls in this month. A sum other than 0 counts as shipped, even when
    // it is negative.
    EXPECT_EQ(FDM.ShippedGoods(), (std::vector<int>{11}));
}

TEST_F(StockRank, StoredMonthAloneRanksByQuantityWithDecimals)
{
    // Only the month is stored. That is enough to count as saved conditions, and the missing sort
    // mode and decimals are read as by quantity and with decimals.
    WriteCompanyIni(QStringLiteral("TFMCFSTOCKRANK"), QStringLiteral("Month"), QStringLiteral("1"));
    ASSERT_TRUE(QBStockRankConds::HasSavedConditions());
    const TAPStockRec r = QBStockRankConds::ReadSavedConditions();
    EXPECT_EQ(r.Month, TStockMonth::smOneMonth);
    EXPECT_EQ(r.SortMode, TStockSortMode::ssmQuantity);
    EXPECT_EQ(r.Decimal, F_Senryaku::TDecimalFormat::dfDecimal);
    QPointer<TFMCFStockRank> s = Open(true);
    ASSERT_TRUE(s);
    // one month: C's shipment of the month before no longer counts (it has
    // no warehouse row this month), A's return of this month does
    ASSERT_EQ(s->Count(), 3);
    EXPECT_EQ(FixedToStr(s->ItemAt(0).GoodsCd), QStringLiteral("D"));
    EXPECT_EQ(FixedToStr(s->ItemAt(1).GoodsCd), QStringLiteral("B"));
    EXPECT_EQ(FixedToStr(s->ItemAt(2).GoodsCd), QStringLiteral("C"));
    // D leads with 1.5. B and C both have 0, so their codes decide the order.
    EXPECT_EQ(s->ItemAt(0).StockSu, Currency(1.5));
    EXPECT_EQ(s->sgrStock->Cells(5, 0), QStringLiteral("現在在庫数量"));
    EXPECT_EQ(s->sgrStock->Cells(4, 1), QStringLiteral("123.4567"));
    QTest::keyClick(s, Qt::Key_F4);
    FlushScreenEvents();
    EXPECT_EQ(FKey, 115);
}

TEST_F(StockRank, EmptyListAndCancelledConditions)
{
    Exec(QStringLiteral("UPDATE QB_GODSMSTR SET IS_STOCK_SU = 0"));
    QPointer<TFMCFStockRank> s = Open(true);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Count(), 0);
    // An empty list still keeps the header and one blank row, so the row count cannot tell whether
    // there are goods.
    EXPECT_EQ(s->sgrStock->RowCount(), 2);
    EXPECT_EQ(s->GuideMessage(), QStringLiteral("該当する商品はありません。"));
    QTest::keyClick(s, Qt::Key_Return);
    FlushScreenEvents();
    EXPECT_TRUE(s && s->isVisible()) << "Enter does nothing on an empty list";
    // F5, then cancel: nothing stored
    QTimer::singleShot(100, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = dynamic_cast<TFMAPStockRank*>(w); d && d->isVisible())
                d->btnCancel->Click();
    });
    QTest::keyClick(s, Qt::Key_F5);
    FlushScreenEvents();
    EXPECT_FALSE(QBStockRankConds::HasSavedConditions());
    // F5, six months by quantity, OK: stored and shown
    QTimer::singleShot(100, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = dynamic_cast<TFMAPStockRank*>(w); d && d->isVisible()) {
                d->rbtMonth6->SetChecked(true);
                // The list index counts from 0 while the stored sort mode is "2" for this entry,
                // so the two must not be mixed up.
                d->cbxSort->SetItemIndex(1);
                d->btnOK->Click();
            }
    });
    QTest::keyClick(s, Qt::Key_F5);
    FlushScreenEvents();
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("TFMCFSTOCKRANK"), QStringLiteral("Month")), QStringLiteral("6"));
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("TFMCFSTOCKRANK"), QStringLiteral("SortMode")), QStringLiteral("2"));
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("TFMCFSTOCKRANK"), QStringLiteral("Decimal")), QStringLiteral("0"));
    // The list is still empty, but the captions have to follow the new conditions all the same.
    EXPECT_EQ(s->pnlTitle->Caption(), QStringLiteral(" 過去６か月間出荷実績のない商品"));
    EXPECT_EQ(s->pnlSort->Caption(), QStringLiteral(" 在庫数量の多い順"));
}

TEST_F(StockRank, TheStockFlowThereAndBack)
{
    auto* c = TFMWGPR_001::Create<TFMQBMCGoodsStcokSenryaku>(nullptr);
    // The flow has no owner and releases itself at the end, so the test watches it through a
    // QPointer. The plain pointer c must not be used after the flow has ended.
    QPointer<TFMQBMCGoodsStcokSenryaku> flow(c);
    c->SetMenuString(QStringLiteral("F2_3"));
    c->Execute(QString(), true);
    FlushScreenEvents();
    QPointer<TFMCFStockRank> rank = c->FMCFStockRank;
    ASSERT_TRUE(rank);
    ASSERT_TRUE(WaitForWindowActive(rank));
    // One row down from A is B, whose name the next screen must show.
    QTest::keyClick(rank->sgrStock, Qt::Key_Down);
    QTest::keyClick(rank, Qt::Key_Return);
    FlushScreenEvents();
    QPointer<TFMCFStockJisseki> stock = c->FMCFStockJisseki;
    ASSERT_TRUE(stock);
    ASSERT_TRUE(WaitForWindowActive(stock));
    EXPECT_EQ(stock->pnlItemName->Caption(), QStringLiteral(" 品B"));
    // F6 the second tab; tool-bar button 1: the goods' sales on that tab,
    // without a monthly report
    QTest::keyClick(stock, Qt::Key_F6);
    ASSERT_EQ(stock->SelTab(), 1);
    stock->btnTb1->Click();
    FlushScreenEvents();
    QPointer<TFMCFGoodsJisseki> sales = c->FMCFGoodsJisseki;
    ASSERT_TRUE(sales);
    ASSERT_TRUE(WaitForWindowActive(sales));
    // The button passes if it is disabled or has no caption. It fails only when it is both enabled
    // and labelled.
    EXPECT_FALSE(sales->btnTb1->isEnabled() && !sales->btnTb1->Caption().isEmpty());
    EXPECT_EQ(sales->SelTab(), 1);
    QTest::keyClick(sales, Qt::Key_F4);
    FlushScreenEvents();
    // The screens are fetched from the controller again after each step back, since the earlier
    // one may have been replaced.
    stock = c->FMCFStockJisseki;
    ASSERT_TRUE(stock);
    ASSERT_TRUE(WaitForWindowActive(stock));
    QTest::keyClick(stock, Qt::Key_F4);
    FlushScreenEvents();
    rank = c->FMCFStockRank;
    ASSERT_TRUE(rank);
    ASSERT_TRUE(WaitForWindowActive(rank));
    EXPECT_EQ(rank->sgrStock->Row(), 2) << "the same goods row again";
    QTest::keyClick(rank, Qt::Key_F10);
    FlushScreenEvents();
    // An object released with deleteLater goes only when its DeferredDelete event is delivered.
    // The loop forces that, stops as soon as the flow is gone and gives up after five rounds of 20
    // ms.
    for (int i = 0; i < 5 && flow; ++i) {
        QTest::qWait(20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_FALSE(flow) << "the flow released itself";
}

} // namespace
