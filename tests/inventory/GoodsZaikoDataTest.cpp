// The monthly goods stock report data: counting of incoming and outgoing
// quantities, the previous month-end stock, which goods the query returns,
// the monthly amounts, the split into listed rows and the others row, the
// sort orders, and the two compositions (ranking, display condition,
// group subtotals, closing rows); remembered conditions out of range.
#include "GoodsZaikoFixture.h"

#include "shell/QBSystemIni.h"
#include "support/EnginePlan.h"

#include <QRegularExpression>

#include <map>

using namespace QBGoodsZaiko;

namespace {

// Several tests call Make more than once on this one FDM, so MakeZaikoList has to build its lists
// and sums anew on each call. In the split test, a sum kept from the first case would turn the
// expected 9 into 18 in the second.
class GoodsZaikoData : public GoodsZaikoDb {
protected:
    // MakeZaikoList for C from the menu or not; the rows by code.
    bool Make(const TAPZaikoRec& C, bool FromMenu = false)
    {
        // The flag matters in group mode: from the menu the group bounds form a range, otherwise
        // only the start group is listed. All inputs are assigned on every call, so nothing
        // lingers from an earlier Make.
        FDM.FromPrtMenu = FromMenu;
        FDM.FindZaikoRec = C;
        FDM.ThisMonth = kYm;
        FDM.LastMonth = kLastYm;
        return FDM.MakeZaikoList();
    }
    // Returns copies, so a test has to call it again after the next Make. The map orders the rows
    // by code, which lets tests compare its keys with an alphabetical list whatever the sort
    // condition; of two rows with the same code the last would win.
    std::map<QString, TCFZaikoRec> ByCode() const
    {
        std::map<QString, TCFZaikoRec> m;
        for (const TCFZaikoRec& r : FDM.GoodsList)
            m[Code(r)] = r;
        return m;
    }
    QStringList MainCodes() const
    {
        QStringList l;
        for (const TCFZaikoRec& r : FDM.MainDispList)
            l << Code(r);
        return l;
    }
    TDMGoodsZaiko FDM;
};

// The previous month-end stock is worked backwards from the current stock: incoming quantities are
// taken off, outgoing ones and losses are added back.
TEST_F(GoodsZaikoData, NetAndGrossCountingAndThePreviousStock)
{
    Goods(1, QStringLiteral("A1"));
    TZkMove m;
    m.UrSou = 7;
    m.UrMo = 1;
    m.TokuSou = 4;
    m.TokuMo = 2;
    m.TaSyu = 3;
    m.SiMo = 2;
    Move(1, 1, m);
    Goods(2, QStringLiteral("A2"));
    TZkMove p;
    p.Stock = 12;
    p.SiSou = 5;
    p.UrSou = 11;
    p.Loss = 2;
    Move(2, 1, p);
    ASSERT_TRUE(Make(Cond()));
    auto rows = ByCode();
    EXPECT_EQ(Units(rows[QStringLiteral("A1")].ur_su), 11) << "7 - 1 + 4 - 2 + 3";
    EXPECT_EQ(Units(rows[QStringLiteral("A1")].si_su), -2) << "purchase returns come off";
    EXPECT_EQ(Units(rows[QStringLiteral("A1")].urmo_su), 1);
    EXPECT_EQ(Units(rows[QStringLiteral("A1")].toku_syu_mo_su), 2);
    EXPECT_EQ(Units(rows[QStringLiteral("A2")].Last_stock_su), 20) << "12 - 5 + 11 + 2";
    EXPECT_EQ(rows[QStringLiteral("A2")].stock_su, Currency(120000)) << "the scale of the column is kept";
    // Setting 2 counts gross: a return is no longer taken off its own side but added to the
    // opposite one. For A1 the purchase return of 2 joins the outgoing 7 + 4 + 3, and the sales
    // return of 1 and the issue return of 2 make 3 incoming.
    Ctrl("KND_CALC_NYU_SYU_SU", 2);
    ASSERT_TRUE(Make(Cond()));
    rows = ByCode();
    EXPECT_EQ(Units(rows[QStringLiteral("A1")].ur_su), 16) << "7 + 4 + 2 + 3";
    EXPECT_EQ(Units(rows[QStringLiteral("A1")].si_su), 3) << "sales and issue returns come in";
}

TEST_F(GoodsZaikoData, WhichGoodsTheQueryReturnsAndWhatItSums)
{
    Goods(1, QStringLiteral("OWN"), 1, 0, 0, 1, -1, 5000, 4000);
    StockOf(1, 3);
    Move(1, 2, [] {
        TZkMove m;
        m.Stock = 4;
        return m;
    }());
    Move(1, 5, [] {
        TZkMove m;
        m.Stock = 100;
        return m;
    }());
    Goods(2, QStringLiteral("NOROWS"));
    Goods(3, QStringLiteral("CUSTONLY"));
    // A row of zeros in a customer's warehouse is enough to drop the item, while NOROWS, with no
    // warehouse row at all, stays in the list. The row decides, not its quantities.
    Move(3, 5, TZkMove{});
    Goods(4, QStringLiteral("NOSTOCK"), 1, 0, 0, 0);
    Goods(5, QStringLiteral("OTHERLINK"), 1, 0, 0, 1, 9);
    Goods(6, QStringLiteral("NOGROUP"), 7);
    // Written by hand because Goods would also add the QB_GODSAMNT rows. Without them the item is
    // dropped although it is stock-managed and in the user's link group.
    Row("QB_GODSMSTR", {{"GOODS_SEQ", 7}, {"GOODS_CD", QStringLiteral("NOTOTALS")}, {"IS_STOCK_SU", 1}, {"GOODS_GR", 1}});
    Row("QB_GODSLINK", {{"GOODS_SEQ", 7}, {"LINK_CD", -1}});
    // Monthly amounts: sales and purchases of April, another month ignored.
    auto moth = [this](int Toku, int Cstm, int Seq, int Ym, double Gak) {
        Row("QB_MOTHAMNT", {{"IS_TOKUISAKI", Toku}, {"CSTM_CD", Cstm}, {"GOODS_SEQ", Seq}, {"PROC_YM", Ym}, {"JUN_GAK", Gak}});
    };
    moth(1, 1, 1, kYm, 1200);
    moth(1, 2, 1, kYm, 300);
    moth(0, 1, 1, kYm, 800);
    moth(1, 1, 1, kLastYm, 99999);
    moth(1, 1, 4, kYm, 55);
    ASSERT_TRUE(Make(Cond()));
    const auto rows = ByCode();
    QStringList codes;
    for (const auto& [k, v] : rows)
        codes << k;
    // Goods whose group has no master row are listed all the same.
    EXPECT_EQ(codes, (QStringList{QStringLiteral("NOGROUP"), QStringLiteral("NOROWS"), QStringLiteral("OWN")}));
    const TCFZaikoRec& own = rows.at(QStringLiteral("OWN"));
    EXPECT_EQ(Units(own.stock_su), 7) << "own warehouses 1 and 2, not the customer's";
    EXPECT_EQ(own.jun_ur_gak, Currency(1500));
    EXPECT_EQ(own.jun_si_gak, Currency(800));
    EXPECT_EQ(own.stock_gak, Currency(5000));
    EXPECT_EQ(own.Last_stock_gak, Currency(4000));
    EXPECT_EQ(Units(own.mst_si_prc), 100) << "tax-exclusive master price";
    EXPECT_EQ(Units(own.last_si_prc), 90);
    EXPECT_EQ(own.si_last_ymd, 20240410);
    EXPECT_EQ(FixedToStr(own.goods_gr_nm), QStringLiteral("食品"));
    EXPECT_EQ(rows.at(QStringLiteral("NOROWS")).stock_su, Currency()) << "listed with empty sums";
    // Tax-inclusive prices and stock values.
    Ctrl("IS_DSP_STOCK_KOMI", 1);
    ASSERT_TRUE(Make(Cond()));
    EXPECT_EQ(Units(ByCode().at(QStringLiteral("OWN")).mst_si_prc), 110);
    EXPECT_EQ(ByCode().at(QStringLiteral("OWN")).stock_gak, Currency(5500));
}

// Which warehouse rows keep an item and which leave it out: only rows of
// the month count, a warehouse missing from the master is not an own one,
// and the monthly amounts of many customers sum exactly (fractions of a yen
// included), whatever kind a row other than sales has.
TEST_F(GoodsZaikoData, WarehouseRowsOfTheMonthAndMonthlyAmountsOfManyRows)
{
    auto lastMonth = [this](int Seq, int Soko, qlonglong Stock) {
        Row("QB_SOKOAMNT", {{"GOODS_SEQ", Seq}, {"SOKO_CD", Soko}, {"PROC_YM", kLastYm}, {"STOCK_SU", Stock * 10000}});
    };
    // The one unit sold in each row shows how many rows were summed: MIXED has three April rows
    // but comes out with 1 sold, from warehouse 2 alone.
    auto at = [this](int Seq, int Soko, qlonglong Stock) {
        TZkMove m;
        m.Stock = Stock;
        m.UrSou = 1;
        Move(Seq, Soko, m);
    };
    // A March row counts for nothing either way. LASTONLY is treated like goods without warehouse
    // rows and stays listed with zeros, whereas LASTOWNNOWCUST has only a customer's row in April
    // and drops out despite its own warehouse in March.
    Goods(1, QStringLiteral("LASTONLY"));
    lastMonth(1, 1, 50);
    Goods(2, QStringLiteral("UNKNOWNSOKO"));
    // Warehouse 9 has no row in QB_SOKOMSTR. Alone it drops the item; next to an own warehouse, as
    // in MIXED, its 1000 is merely left out of the sum.
    at(2, 9, 4);
    Goods(3, QStringLiteral("MIXED"));
    at(3, 5, 100);
    at(3, 2, 6);
    at(3, 9, 1000);
    Goods(4, QStringLiteral("LASTOWNNOWCUST"));
    lastMonth(4, 1, 8);
    at(4, 5, 3);
    Goods(5, QStringLiteral("OWNBOTH"));
    at(5, 1, 2);
    at(5, 2, 5);
    auto moth = [this](int Toku, int Cstm, int Seq, double Gak) {
        Row("QB_MOTHAMNT", {{"IS_TOKUISAKI", Toku}, {"CSTM_CD", Cstm}, {"GOODS_SEQ", Seq}, {"PROC_YM", kYm}, {"JUN_GAK", Gak}});
    };
    for (int c = 1; c <= 7; ++c)
        moth(1, c, 5, 100.25 * c);
    moth(0, 1, 5, 0.5);
    moth(0, 2, 5, 1234.0001);
    moth(2, 3, 5, 10);
    moth(0, 1, 3, -40);
    ASSERT_TRUE(Make(Cond()));
    const auto rows = ByCode();
    QStringList codes;
    for (const auto& [k, v] : rows)
        codes << k;
    EXPECT_EQ(codes, (QStringList{QStringLiteral("LASTONLY"), QStringLiteral("MIXED"), QStringLiteral("OWNBOTH")}));
    const TCFZaikoRec& last = rows.at(QStringLiteral("LASTONLY"));
    EXPECT_EQ(last.stock_su, Currency()) << "the month before does not count";
    EXPECT_EQ(last.ur_su, Currency());
    const TCFZaikoRec& mixed = rows.at(QStringLiteral("MIXED"));
    EXPECT_EQ(Units(mixed.stock_su), 6) << "the own warehouse only";
    EXPECT_EQ(Units(mixed.ur_su), 1);
    EXPECT_EQ(mixed.jun_ur_gak, Currency());
    EXPECT_EQ(mixed.jun_si_gak, Currency(-40));
    const TCFZaikoRec& both = rows.at(QStringLiteral("OWNBOTH"));
    EXPECT_EQ(Units(both.stock_su), 7);
    EXPECT_EQ(Units(both.ur_su), 2);
    // Each row's previous stock is its stock plus the unit sold: 2 + 1 and 5 + 1 make 9.
    EXPECT_EQ(Units(both.Last_stock_su), 9);
    EXPECT_EQ(both.jun_ur_gak, Currency(2807.0)) << "100.25 x (1 + ... + 7)";
    EXPECT_EQ(both.jun_si_gak, Currency(1244.5001)) << "0.5 + 1234.0001 + 10";
}

// The reads end the transaction they open, and inside the caller's open
// transaction they see its rows not yet committed and leave it open.
TEST_F(GoodsZaikoData, ReadsEndTheirTransactionAndKeepTheCallers)
{
    Goods(1, QStringLiteral("A"));
    StockOf(1, 3);
    ASSERT_TRUE(Make(Cond()));
    EXPECT_FALSE(Conn()->InTransaction());
    EXPECT_EQ(Units(ByCode().at(QStringLiteral("A")).stock_su), 3);
    // Inserted before the caller's transaction starts, so the rollback further down removes the
    // warehouse row only and the item itself is still found, with empty stock.
    Goods(2, QStringLiteral("NONE"));

    Conn()->StartTransaction();
    StockOf(2, 5);
    ASSERT_TRUE(Make(Cond()));
    EXPECT_EQ(Conn()->TransactionDepth(), 1);
    EXPECT_EQ(Units(ByCode().at(QStringLiteral("NONE")).stock_su), 5) << "the caller's row not yet committed";
    Conn()->Rollback();
    ASSERT_TRUE(Make(Cond()));
    EXPECT_EQ(ByCode().at(QStringLiteral("NONE")).stock_su, Currency());
    EXPECT_FALSE(Conn()->InTransaction());
    Exec(QStringLiteral("UPDATE QB_GODSMSTR SET IS_STOCK_SU = 0"));
    EXPECT_FALSE(Make(Cond()));
    EXPECT_FALSE(Conn()->InTransaction()) << "ended when no goods item qualifies too";
}

TEST_F(GoodsZaikoData, NoGoodsGivesFalse)
{
    Goods(1, QStringLiteral("X"), 1, 0, 0, 0);
    EXPECT_FALSE(Make(Cond()));
    EXPECT_TRUE(FDM.GoodsList.isEmpty());
    EXPECT_TRUE(FDM.MainDispList.isEmpty());
}

// Goods outside the condition are summed in TheOtherRec, whose goods_seq serves as their counter.
// A, B and C have no stock here, so the 9 found there can come from the sundry item only, which
// lies in group 1 and is not listed even when the range covers that group.
TEST_F(GoodsZaikoData, SplitByGroupOrCodeAndTheSundryItem)
{
    Goods(1, QStringLiteral("A"), 1);
    Goods(2, QStringLiteral("B"), 2);
    Goods(3, QStringLiteral("C"), 999);
    Goods(4, SundryGoodsCd(), 1);
    StockOf(4, 9);
    struct Case {
        const char* Name;
        bool Group;
        bool FromMenu;
        // -1 leaves the bound open. Outside the menu the start group alone applies, so start 2
        // lists B and counts A and C; from the menu the same bounds run from 2 upwards and take in
        // C of group 999 too.
        int StartGr, EndGr;
        const char* StartCd;
        const char* EndCd;
        QStringList Listed;
        int Counted;
    };
    const Case cases[] = {
        {"group of the inquiry: only the start group", true, false, 2, -1, "", "", {"B"}, 2},
        {"group range from the menu", true, true, 2, -1, "", "", {"B", "C"}, 1},
        {"group range with an end", true, true, -1, 2, "", "", {"A", "B"}, 1},
        {"code range", false, false, -1, -1, "B", "", {"B", "C"}, 1},
        {"code range with an end", false, false, -1, -1, "", "B", {"A", "B"}, 1},
        {"open code range", false, false, -1, -1, "", "", {"A", "B", "C"}, 0},
    };
    for (const Case& c : cases) {
        TAPZaikoRec r = Cond();
        r.GroupEnabled = c.Group;
        r.StartGroupCd = c.StartGr;
        r.EndGroupCd = c.EndGr;
        StrToFixed(r.StartGoodsCd, 16, QLatin1String(c.StartCd));
        StrToFixed(r.EndGoodsCd, 16, QLatin1String(c.EndCd));
        ASSERT_TRUE(Make(r, c.FromMenu)) << c.Name;
        QStringList expected = c.Listed;
        EXPECT_EQ(MainCodes(), expected) << c.Name;
        EXPECT_EQ(FDM.TheOtherRec.goods_seq, c.Counted) << c.Name << ": the sundry item is never counted";
        EXPECT_EQ(Units(FDM.TheOtherRec.stock_su), 9) << c.Name << ": the sundry item is always summed";
        EXPECT_EQ(Code(FDM.TheOtherRec), SundryGoodsCd());
    }
}

// A and B have equal stock, which makes the tie rule visible: in the ranking without groups they
// keep ascending code order whichever way the ranking runs. In group mode the groups themselves
// stay ascending and the direction turns only the order within a group, so descending codes give
// C, B of group 1 before D, A of group 2.
TEST_F(GoodsZaikoData, SortOrders)
{
    Goods(1, QStringLiteral("A"), 2);
    StockOf(1, 5);
    Goods(2, QStringLiteral("B"), 1);
    StockOf(2, 5);
    Goods(3, QStringLiteral("C"), 1);
    StockOf(3, 9);
    Goods(4, QStringLiteral("D"), 2);
    StockOf(4, 1);
    struct Case {
        bool Group;
        TZaikoSortMode Sort;
        bool Asc;
        QStringList Order;
    };
    const Case cases[] = {
        {false, zsmCode, true, {"A", "B", "C", "D"}},
        {false, zsmCode, false, {"D", "C", "B", "A"}},
        {false, zsmRanking, true, {"D", "A", "B", "C"}},
        {false, zsmRanking, false, {"C", "A", "B", "D"}},
        {true, zsmCode, true, {"B", "C", "A", "D"}},
        {true, zsmCode, false, {"C", "B", "D", "A"}},
        {true, zsmRanking, true, {"B", "C", "D", "A"}},
        {true, zsmRanking, false, {"C", "B", "A", "D"}},
    };
    for (const Case& c : cases) {
        TAPZaikoRec r = Cond();
        r.GroupEnabled = c.Group;
        r.SortMode = c.Sort;
        r.AscendSort = c.Asc;
        // Run as from the menu, because group mode would otherwise list the start group only and
        // the remaining goods would be missing from the order.
        ASSERT_TRUE(Make(r, true));
        EXPECT_EQ(MainCodes(), c.Order) << c.Group << " " << c.Sort << " " << c.Asc;
    }
}

TEST_F(GoodsZaikoData, RememberedConditionsOutOfRangeAreNormalised)
{
    // Both halves of the test use this one section, so the round trip at the end also shows that
    // the damaged values are overwritten.
    const QString sec = QStringLiteral("TFMCFGoodsZaiko");
    // Missing keys: the defaults, with the open rank bounds and the
    // normal display.
    TAPZaikoRec r = Cond();
    ReadZaikoConds(sec, r);
    EXPECT_TRUE(r.GroupEnabled);
    EXPECT_EQ(r.StartGroupCd, -1);
    EXPECT_EQ(r.RankingStart, 0);
    EXPECT_EQ(r.RankingEnd, 0);
    EXPECT_EQ(r.Jyoken, ekDefault);
    EXPECT_EQ(r.DecimalFormat, dffirst);
    // Damaged values.
    for (auto [k, v] : {std::pair{"Jyoken", "7"}, {"RankingStart", "-5"}, {"RankingEnd", "x"}, {"SortMode", "9"},
                        {"DecimalFormat", "12"}, {"GroupEnabled", "0"}})
        WriteCompanyIni(sec, QLatin1String(k), QLatin1String(v));
    // Each value is normalised by itself: an unknown choice falls back to its default, and a
    // negative or non-numeric rank becomes 0, the open bound. For the decimals a missing key gives
    // dffirst as above, but the out-of-range 12 takes the company's setting, which the fixture
    // holds at 2.
    ReadZaikoConds(sec, r);
    EXPECT_EQ(r.Jyoken, ekDefault);
    EXPECT_EQ(r.RankingStart, 0);
    EXPECT_EQ(r.RankingEnd, 0);
    EXPECT_EQ(r.SortMode, zsmCode);
    EXPECT_EQ(r.DecimalFormat, dfsecond) << "the company's sales decimals";
    // So the rows are listed, not all hidden.
    Goods(1, QStringLiteral("A"));
    r.YYYYMM = kYm;
    ASSERT_TRUE(Make(r));
    EXPECT_EQ(ComposeInquiry(FDM.FindZaikoRec, FDM.MainDispList, FDM.TheOtherRec).Listed, 1);
    // Round trip.
    TAPZaikoRec w = Cond();
    w.GroupEnabled = true;
    w.StartGroupCd = 2;
    w.EndGroupCd = 5;
    StrToFixed(w.StartGoodsCd, 16, QStringLiteral("AB-01"));
    w.SortMode = zsmRanking;
    w.AscendSort = false;
    w.RankingStart = 3;
    w.RankingEnd = 8;
    w.Jyoken = ekUnder;
    w.DecimalFormat = dfthird;
    WriteZaikoConds(sec, w);
    TAPZaikoRec back = Cond();
    ReadZaikoConds(sec, back);
    EXPECT_TRUE(back.GroupEnabled);
    EXPECT_EQ(back.StartGroupCd, 2);
    EXPECT_EQ(back.EndGroupCd, 5);
    EXPECT_EQ(FixedToStr(back.StartGoodsCd), QStringLiteral("AB-01"));
    EXPECT_EQ(FixedToStr(back.EndGoodsCd), QString());
    EXPECT_EQ(back.SortMode, zsmRanking);
    EXPECT_FALSE(back.AscendSort);
    EXPECT_EQ(back.RankingStart, 3);
    EXPECT_EQ(back.RankingEnd, 8);
    EXPECT_EQ(back.Jyoken, ekUnder);
    EXPECT_EQ(back.DecimalFormat, dfthird);
}

// ---- compositions (no database needed, but the fixture's company is) ----

QStringList Names(const TZaikoList& L)
{
    QStringList l;
    for (const TCFZaikoRec& r : L.Rows)
        l << FixedToStr(r.goods_nm);
    return l;
}

// Equal stock shares a place and the next place skips ahead: 70, 60, 60, 60, 20 rank 1, 2, 2, 2,
// 5. The bounds compare these shared ranks, so 2 to 2 lists three rows and sends P and T to the
// others.
TEST_F(GoodsZaikoData, RankingSharesPlacesAndRankBoundsSendRowsToOthers)
{
    const QList<TCFZaikoRec> rows = {Item("P", 70), Item("Q", 60), Item("R", 60), Item("S", 60), Item("T", 20)};
    TAPZaikoRec c = Cond();
    c.SortMode = zsmRanking;
    c.AscendSort = false;
    const TCFZaikoRec none = EmptyZaikoRec();
    for (bool report : {true, false}) {
        TZaikoList all = report ? ComposeReport(c, false, rows, none) : ComposeInquiry(c, rows, none);
        EXPECT_EQ(all.Ranks.mid(0, 5), (QStringList{"1", "2", "2", "2", "5"})) << report;
        c.RankingStart = 2;
        c.RankingEnd = 2;
        TZaikoList two = report ? ComposeReport(c, false, rows, none) : ComposeInquiry(c, rows, none);
        // The second round uses c again, and its first list needs open bounds.
        c.RankingStart = 0;
        c.RankingEnd = 0;
        EXPECT_EQ(two.Listed, 3) << report;
        EXPECT_EQ(two.OtherCount, 2);
        const QString pad = report ? QString() : QStringLiteral("　　 ");
        EXPECT_EQ(Names(two), (QStringList{"Q", "R", "S", pad + QStringLiteral("小　　計"),
                                           pad + QStringLiteral("その他商品（   2点）"), pad + QStringLiteral("合　　計")}))
            << report;
        EXPECT_EQ(Units(two.Rows.last().stock_su), 270) << "the total is subtotal and others";
        EXPECT_EQ(two.Rows.last().goods_cd[0], char16_t(0xFF9F));
    }
    // Start bound 11: ranks 1 to 10 go to the others row.
    QList<TCFZaikoRec> many;
    // Stock falls from 100 to 89 without ties, so the places run from 1 to 12. With the end bound
    // at 0, meaning open, places 11 and 12 are listed and ten rows go to the others.
    for (int i = 0; i < 12; ++i)
        many << Item(QStringLiteral("G%1").arg(i, 2, 10, QLatin1Char('0')), 100 - i);
    c.RankingStart = 11;
    const TZaikoList l = ComposeReport(c, false, many, none);
    EXPECT_EQ(l.Ranks.first(), QStringLiteral("11"));
    EXPECT_EQ(l.OtherCount, 10);
    EXPECT_EQ(ComposeInquiry(c, many, none).Ranks.first(), QStringLiteral("11"));
}

// A row exactly on its limit is kept; one ten-thousandth of a unit beyond hides it. With
// hattyu_stock_su at 50000, a stock of 50000 passes ekUnder and 50001 does not; with max_stock_su
// at 80000, 80000 passes ekOver and 79999 does not.
TEST_F(GoodsZaikoData, DisplayConditionKeepsRowsAtTheirLimits)
{
    TCFZaikoRec under = Item("U", 5);
    under.hattyu_stock_su = Currency(50000);
    TCFZaikoRec over = Item("O", 8);
    over.max_stock_su = Currency(80000);
    TCFZaikoRec still = EmptyZaikoRec();
    StrToFixed(still.goods_cd, 16, QStringLiteral("Z"));
    struct Case {
        TEnableKubun J;
        const TCFZaikoRec* Row;
        bool Hidden;
    };
    TCFZaikoRec above = under;
    above.stock_su = Currency(50001);
    TCFZaikoRec below = over;
    below.stock_su = Currency(79999);
    const Case cases[] = {{ekUnder, &under, false}, {ekUnder, &above, true}, {ekOver, &over, false},
                          {ekOver, &below, true},   {ekZeroDisable, &still, true}, {ekZeroDisable, &under, false},
                          {ekDefault, &still, false}};
    for (const Case& cs : cases) {
        TAPZaikoRec c = Cond();
        c.Jyoken = cs.J;
        EXPECT_EQ(IsExcludedByJyoken(c, *cs.Row), cs.Hidden) << cs.J << " " << Code(*cs.Row).toStdString();
    }
}

// AddToOtherRec adds the quantities of the sundry item but leaves goods_seq at 0. The others row
// depends on that count, so it is missing here and with it the subtotal, while the total still
// contains the 4: 6 + 4 = 10.
TEST_F(GoodsZaikoData, SundryItemAloneGivesNoOthersRowButCountsInTheTotal)
{
    TCFZaikoRec others = EmptyZaikoRec();
    TCFZaikoRec sundry = Item(SundryGoodsCd(), 4);
    AddToOtherRec(sundry, others);
    EXPECT_EQ(others.goods_seq, 0);
    const QList<TCFZaikoRec> rows = {Item("A", 6)};
    const TZaikoList r = ComposeReport(Cond(), false, rows, others);
    EXPECT_EQ(Names(r), (QStringList{"A", QStringLiteral("合　　計")}));
    EXPECT_EQ(Units(r.Rows.last().stock_su), 10);
    const TZaikoList q = ComposeInquiry(Cond(), rows, others);
    EXPECT_EQ(Names(q), (QStringList{"A", QStringLiteral("　　 合　　計")}));
    // Nothing listed: the inquiry still shows the total of what was
    // summed, the report nothing.
    EXPECT_EQ(Names(ComposeInquiry(Cond(), {}, others)), (QStringList{QStringLiteral("　　 合　　計")}));
    EXPECT_TRUE(ComposeReport(Cond(), false, {}, others).Rows.isEmpty());
    // The inquiry's lone total row depends on something having been summed; with an empty others
    // record it shows nothing either.
    EXPECT_TRUE(ComposeInquiry(Cond(), {}, EmptyZaikoRec()).Rows.isEmpty());
}

// D is the only row of group 3 and is hidden by the display condition. Its group therefore gets no
// subtotal, and D turns up in the others row, whose presence also brings in the subtotal of all
// listed goods.
TEST_F(GoodsZaikoData, ReportGroupModeEndsEveryGroupWithItsSubtotal)
{
    const QList<TCFZaikoRec> rows = {Item("A", 3, 1), Item("B", 4, 1), Item("C", 5, 2), Item("D", 0, 3)};
    TAPZaikoRec c = Cond();
    c.GroupEnabled = true;
    c.Jyoken = ekZeroDisable;
    TCFZaikoRec d = rows.at(3);
    // Item sets one unit sold, and with that movement ekZeroDisable would keep D despite its zero
    // stock.
    d.ur_su = Currency();
    QList<TCFZaikoRec> in = rows;
    in[3] = d;
    const TZaikoList l = ComposeReport(c, true, in, EmptyZaikoRec());
    EXPECT_EQ(Names(l), (QStringList{"A", "B", QStringLiteral("商品組　小計"), "C", QStringLiteral("商品組　小計"),
                                     QStringLiteral("商品　小計"), QStringLiteral("その他商品（   1点）"),
                                     QStringLiteral("合　　計")}));
    EXPECT_EQ(Units(l.Rows.at(2).stock_su), 7);
    EXPECT_EQ(l.Kinds.at(2), TZaikoRowKind::GroupSubtotal);
    // Ranking restarts in every group.
    c.Jyoken = ekDefault;
    c.SortMode = zsmRanking;
    c.AscendSort = false;
    const TZaikoList r = ComposeReport(c, true, {Item("A", 4, 1), Item("B", 3, 1), Item("C", 5, 2)}, EmptyZaikoRec());
    // Summary rows have an empty rank. The third entry closes group 1; the last two are the
    // subtotal of group 2 and the total, with no subtotal of all goods between them because there
    // is no others row.
    EXPECT_EQ(r.Ranks, (QStringList{"1", "2", "", "1", "", ""}));
    // Without the menu the group mode has no group subtotals.
    EXPECT_EQ(Names(ComposeReport(c, false, {Item("A", 4, 1)}, EmptyZaikoRec())),
              (QStringList{"A", QStringLiteral("合　　計")}));
}


// The ranked lists as the report and the inquiry show them, from the rows
// of the database: ties share a place, zero and negative stock rank below
// the rest (or above, ascending), stock summed over the own warehouses
// only, quarter units, an item without warehouse rows, the sundry item,
// groups, rank bounds and the display condition.
class GoodsZaikoRanked : public GoodsZaikoData {
protected:
    // Nine goods in three groups plus the sundry item. The stock amount is 100 x GOODS_SEQ, so the
    // amount in a summary row tells which goods were added: group 1, numbers 1 to 5, gives 1500,
    // and all nine give 4500.
    void SetUp() override
    {
        GoodsZaikoData::SetUp();
        if (HasFatalFailure())
            return;
        struct Item {
            int Seq;
            const char* Code;
            int Gr;
            qlonglong Stock; // x 10,000
            int UrSou;       // units sold
        };
        const Item items[] = {{1, "A01", 1, 50000, 1},   {2, "A02", 1, 50000, 0}, {3, "A03", 1, 0, 1},
                              {4, "A04", 1, -30000, 2},  {5, "A05", 1, 25000, 0}, {6, "B01", 2, 70000, 1},
                              {8, "B03", 2, 0, 0},       {9, "C01", 999, -10000, 1}};
        for (const Item& i : items) {
            Goods(i.Seq, QLatin1String(i.Code), i.Gr, 0, 0, 1, -1, 100.0 * i.Seq, 90.0 * i.Seq);
            // B03 keeps its master and totals rows but gets no warehouse row, and is expected in
            // the lists with zero stock.
            if (i.Seq == 8)
                continue;
            // Move takes whole units and could not store the 2.5 of A05, so the scaled value is
            // inserted directly.
            Row("QB_SOKOAMNT", {{"GOODS_SEQ", i.Seq}, {"SOKO_CD", 1}, {"PROC_YM", kYm}, {"STOCK_SU", i.Stock},
                                {"UR_SOU_SU", qlonglong(i.UrSou) * 10000}});
        }
        // B02: 3 and 4 in the own warehouses, 100 in the customer's.
        Goods(7, QStringLiteral("B02"), 2, 0, 0, 1, -1, 700, 630);
        for (auto [soko, stock] : {std::pair{1, 3}, {2, 4}, {5, 100}}) {
            TZkMove m;
            m.Stock = stock;
            m.SiSou = 1;
            Move(7, soko, m);
        }
        Goods(10, SundryGoodsCd(), 1);
        StockOf(10, 9);
        for (auto [seq, gak] : {std::pair{1, 1500}, {6, 700}, {9, 300}})
            Row("QB_MOTHAMNT", {{"IS_TOKUISAKI", 1}, {"CSTM_CD", 1}, {"GOODS_SEQ", seq}, {"PROC_YM", kYm}, {"JUN_GAK", gak}});
        Row("QB_MOTHAMNT", {{"IS_TOKUISAKI", 0}, {"CSTM_CD", 1}, {"GOODS_SEQ", 7}, {"PROC_YM", kYm}, {"JUN_GAK", 210}});
    }
    // One line a row: kind, rank, code (the label of a summary row), stock,
    // sold, previous stock, net sales and purchases, stock value and the
    // goods counted into a summary row.
    static QStringList Lines(const TZaikoList& L)
    {
        // Indexed by the numeric value of TZaikoRowKind, so the letters have to follow the order
        // of its enumerators: goods, group subtotal, subtotal, others, total.
        static const char kinds[] = {'G', 'g', 'S', 'O', 'T'};
        QStringList l;
        for (int i = 0; i < L.Rows.size(); ++i) {
            const TCFZaikoRec& r = L.Rows.at(i);
            const bool goods = L.Kinds.at(i) == TZaikoRowKind::Goods;
            // The call with three strings fills %1 to %3 at once and each later call the lowest
            // number left, so the order of the calls is the order of the fields. An empty rank
            // leaves two spaces after the letter of a summary row.
            l << QStringLiteral("%1 %2 %3 %4 %5 %6 %7/%8 %9 %10")
                     .arg(QString(QLatin1Char(kinds[static_cast<int>(L.Kinds.at(i))])), L.Ranks.at(i),
                          goods ? Code(r) : Name(r).trimmed())
                     .arg(Units(r.stock_su))
                     .arg(Units(r.ur_su))
                     .arg(Units(r.Last_stock_su))
                     .arg(r.jun_ur_gak.ToDouble())
                     .arg(r.jun_si_gak.ToDouble())
                     .arg(r.stock_gak.ToDouble())
                     .arg(r.goods_seq);
        }
        return l;
    }
};

// Every case ends in the same total, 31.5 in stock and 4500 in amount, because conditions, bounds
// and groups only move goods between the listed rows and the others. The 31.5 is 22.5 from the
// nine goods plus 9 from the sundry item.
TEST_F(GoodsZaikoRanked, RankedListsFromTheDatabase)
{
    struct Case {
        const char* Name;
        bool Report, FromMenu, Group, Asc;
        // A start group of -1 is open in a menu run; in group mode without the menu it matches no
        // group, and all nine goods go to the others. Start and End are rank bounds, 0 meaning
        // open.
        int StartGr, Start, End;
        TEnableKubun Jyoken;
        QStringList Lines;
    };
    // In the second case group 1 has the places 1, 1, 3, 4, 5, so ranks 2 to 3 leave A05 alone;
    // C01 is first in its group, falls outside, and its group has no subtotal. In the fifth case
    // ekZeroDisable hides A02 and A05, which have stock but no movement, and does so before the
    // ranking: A03, with stock 0 and one sale, moves up to place 4 right behind A01.
    const Case cases[] = {
        {"report by group, descending, open bounds", true, true, true, false, -1, 0, 0, ekDefault,
         {"G 1 A01 5 1 6 1500/0 100 1", "G 1 A02 5 0 5 0/0 200 2", "G 3 A05 2.5 0 2.5 0/0 500 5",
          "G 4 A03 0 1 1 0/0 300 3", "G 5 A04 -3 2 -1 0/0 400 4", "g  商品組　小計 9.5 4 13.5 1500/0 1500 5",
          "G 1 B01 7 1 8 700/0 600 6", "G 1 B02 7 0 5 0/210 700 7", "G 3 B03 0 0 0 0/0 800 8",
          "g  商品組　小計 14 1 13 700/210 2100 3", "G 1 C01 -1 1 0 300/0 900 9", "g  商品組　小計 -1 1 0 300/0 900 1",
          "T  合　　計 31.5 6 35.5 2500/210 4500 9"}},
        {"report by group, ranks 2 to 3", true, true, true, false, -1, 2, 3, ekDefault,
         {"G 3 A05 2.5 0 2.5 0/0 500 5", "g  商品組　小計 2.5 0 2.5 0/0 500 1", "G 3 B03 0 0 0 0/0 800 8",
          "g  商品組　小計 0 0 0 0/0 800 1", "S  商品　小計 2.5 0 2.5 0/0 1300 2",
          "O  その他商品（   7点） 29 6 33 2500/210 3200 7", "T  合　　計 31.5 6 35.5 2500/210 4500 9"}},
        {"report without groups, ascending", true, true, false, true, -1, 0, 0, ekDefault,
         {"G 1 A04 -3 2 -1 0/0 400 4", "G 2 C01 -1 1 0 300/0 900 9", "G 3 A03 0 1 1 0/0 300 3",
          "G 3 B03 0 0 0 0/0 800 8", "G 5 A05 2.5 0 2.5 0/0 500 5", "G 6 A01 5 1 6 1500/0 100 1",
          "G 6 A02 5 0 5 0/0 200 2", "G 8 B01 7 1 8 700/0 600 6", "G 8 B02 7 0 5 0/210 700 7",
          "T  合　　計 31.5 6 35.5 2500/210 4500 9"}},
        {"report in group mode without the menu: only the start group, here none", true, false, true, false, -1, 1, 4, ekDefault,
         {"O  その他商品（   9点） 31.5 6 35.5 2500/210 4500 9", "T  合　　計 31.5 6 35.5 2500/210 4500 9"}},
        {"inquiry, descending, ranks 1 to 4, moving goods only", false, false, false, false, -1, 1, 4, ekZeroDisable,
         {"G 1 B01 7 1 8 700/0 600 6", "G 1 B02 7 0 5 0/210 700 7", "G 3 A01 5 1 6 1500/0 100 1",
          "G 4 A03 0 1 1 0/0 300 3", "S  小　　計 19 3 20 2200/210 1700 4",
          "O  その他商品（   5点） 12.5 3 15.5 300/0 2800 5", "T  合　　計 31.5 6 35.5 2500/210 4500 9"}},
        {"inquiry of group 1, ascending, from rank 2", false, false, true, true, 1, 2, 0, ekDefault,
         {"G 2 A03 0 1 1 0/0 300 3", "G 3 A05 2.5 0 2.5 0/0 500 5", "G 4 A01 5 1 6 1500/0 100 1",
          "G 4 A02 5 0 5 0/0 200 2", "S  小　　計 12.5 2 14.5 1500/0 1100 4",
          "O  その他商品（   5点） 19 4 21 1000/210 3400 5", "T  合　　計 31.5 6 35.5 2500/210 4500 9"}},
    };
    for (const Case& c : cases) {
        TAPZaikoRec r = Cond();
        r.SortMode = zsmRanking;
        r.GroupEnabled = c.Group;
        r.StartGroupCd = c.StartGr;
        r.AscendSort = c.Asc;
        r.RankingStart = c.Start;
        r.RankingEnd = c.End;
        r.Jyoken = c.Jyoken;
        TDMGoodsZaiko dm;
        dm.ThisMonth = kYm;
        dm.LastMonth = kLastYm;
        dm.FromPrtMenu = c.FromMenu;
        dm.FindZaikoRec = r;
        ASSERT_TRUE(dm.MakeZaikoList()) << c.Name;
        const TZaikoList l = c.Report ? ComposeReport(dm.FindZaikoRec, c.FromMenu, dm.MainDispList, dm.TheOtherRec)
                                      : ComposeInquiry(dm.FindZaikoRec, dm.MainDispList, dm.TheOtherRec);
        EXPECT_EQ(Lines(l), c.Lines) << c.Name;
    }
}

// The month's reads start from the month's rows (or the warehouse master):
// none walks an index of a whole table in order, which would pass every
// month of the company's years.
TEST_F(GoodsZaikoData, TheMonthsReadsDoNotWalkAWholeIndexInOrder)
{
    for (QString sql : MonthReadStatements()) {
        SCOPED_TRACE(sql.toStdString());
        // Turns named parameters such as :P1 into positional marks for the plan request. The
        // pattern covers capitals, digits and underscores; a name in small letters would stay in
        // the text.
        sql.replace(QRegularExpression(QStringLiteral(":[A-Z0-9_]+")), QStringLiteral("?"));
        const QString plan = EnginePlan(*Conn(), sql);
        EXPECT_FALSE(plan.contains(QLatin1String(" ORDER "))) << plan.toStdString();
        // Needed beside the check above: the text returned for a statement that could not be
        // prepared has no ORDER in it and would otherwise pass.
        EXPECT_NE(plan, QStringLiteral("not prepared"));
    }
}

} // namespace
