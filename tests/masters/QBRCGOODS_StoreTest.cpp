// The goods record: what a store writes (new and changed goods, prices and
// tax columns, stock rows, numbering), the checks and their numbers, a
// failed store answering false with nothing written, and deletion.
#include "masters/QBRCGOODS_Store.h"

#include "GoodsTestFixture.h"
#include "core/TDM_CTRLINFO.h"
#include "shell/QBTextUtils.h"
#include "shell/TObj_List.h"
#include "masters/QBSlipRecords.h"

#include <memory>

using namespace QBRCGOODS;

namespace {

// Fixture for the store tests: builds an input that passes the checks, stores it and reads columns
// back from the database. GoogleTest makes a new object for each TEST_F, so Last never carries
// over from one test to the next.
class GoodsStore : public GoodsDb {
protected:
    static TDisp_Rec Price(Currency Nuki, Currency Komi, Currency Tax = {}, const QString& Note = {})
    {
        // Arguments go in as excluded price, included price, tax, note. Nothing is computed here,
        // so a test can hand in an included price that contradicts the excluded one and see which
        // of them the store keeps.
        TDisp_Rec p;
        p.cNukiTanka = Nuki;
        p.cKomiTanka = Komi;
        p.cTaxofTanka = Tax;
        StrToFixed(p.sBikouofTanka, 26, Note);
        return p;
    }
    // Baseline that each test bends in one or two places. Group and supplier stay 0, meaning not
    // entered, and both tax rates count as chosen; clearing either Chosen flag makes the checks
    // refuse with 977 or 978.
    TGoodsStoreInput NewInput(const QString& Code)
    {
        TGoodsStoreInput in;
        in.IsNew = true;
        in.MenuId = QStringLiteral("H3_1");
        in.Rec.GOODS_CD = Code;
        in.Rec.GOODS_NM = QStringLiteral("りんご");
        in.Rec.GOODS_GR = 0;
        in.Rec.CSTM_CD = 0;
        in.UrTax.Chosen = true;
        in.SiTax.Chosen = true;
        // The price list has ten rows, so tests may index Prices directly. Only the first row
        // carries a note.
        for (int i = 0; i < 10; ++i)
            in.Prices << Price({}, {}, {}, i == 0 ? QStringLiteral("標準単価") : QString());
        return in;
    }
    // Last is replaced only when the store succeeds. After a false result it still holds the
    // previous goods, so read it only behind ASSERT_TRUE.
    bool Store(TGoodsStoreInput& In)
    {
        TGoodsMstr_Rec stored;
        const bool ok = StoreGoodsRecord(In, stored);
        if (ok)
            Last = stored;
        return ok;
    }
    // The column name is pasted into the SQL because a name cannot be a bound parameter; the code
    // is bound. Money and quantity columns come back as integers in ten-thousandths, so 110 reads
    // as 1100000.
    QVariant Col(const QString& Code, const QString& Column)
    {
        return Scalar(QStringLiteral("SELECT %1 FROM QB_GODSMSTR WHERE GOODS_CD = :C").arg(Column), {Code});
    }
    TGoodsMstr_Rec Last;
};

TEST_F(GoodsStore, ANewGoodsWithoutGroupAndSupplierGetsTheNoEntryCodesAndItsRows)
{
    AddGoods(7, QStringLiteral("OLD"));
    // Gives the existing goods the highest list position, so the new one must land at 40 + 1 = 41.
    // Its sequence follows in the same way, 7 + 1 = 8.
    Exec(QStringLiteral("UPDATE QB_GODSMSTR SET DSP_ORDER = 40"));
    TGoodsStoreInput in = NewInput(QStringLiteral("A-1  　"));
    in.Rec.SI_NUKI_PRC = Currency(100);
    in.Rec.SI_KOMI_PRC = Currency(110);
    ASSERT_TRUE(Store(in)) << (Boxes.empty() ? PlainBoxes.join('|').toStdString() : Boxes.back().Text.toStdString());
    EXPECT_EQ(Last.GOODS_SEQ, 8);
    EXPECT_EQ(Last.GOODS_CD, QStringLiteral("A-1")) << "trailing blanks of both widths go";
    EXPECT_EQ(Col("A-1", "DSP_ORDER").toInt(), 41);
    // Group 0 and supplier 0 of the input are not written as they stand: they become the no-entry
    // codes 999 and 999999.
    EXPECT_EQ(Col("A-1", "GOODS_GR").toInt(), 999);
    EXPECT_EQ(Col("A-1", "CSTM_CD").toInt(), 999999);
    EXPECT_EQ(Col("A-1", "SPECIAL_PRC_OTLN1").toString(), QStringLiteral("標準単価"));
    EXPECT_EQ(Col("A-1", "SI_KOMI_PRC").toLongLong(), 1100000);
    // Opening stock 0: a zero row per warehouse and month, valued months.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_SOKOAMNT WHERE GOODS_SEQ = 8 AND STOCK_SU = 0")), 4 * 4);
    // One valued row for each of the four months, holding the excluded purchase price 100 as
    // 1000000. The stock rows above are four times as many because they are also split by
    // warehouse.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSAMNT WHERE GOODS_SEQ = 8 AND SI_LAST_PRC_NUKI = 1000000")), 4);
    EXPECT_GE(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSLINK WHERE GOODS_SEQ = 8 AND LINK_CD = -1")), 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT IS_MASTER_UPDATE FROM QB_CTRLINFO")), 1);
    EXPECT_EQ(LogCount(), 1);
}

TEST_F(GoodsStore, PricesAndTaxColumnsAsTheSettingsSay)
{
    // Sales not taxable: tax-included equals tax-excluded; price 5 alone
    // makes the special-price flag.
    TGoodsStoreInput a = NewInput(QStringLiteral("A"));
    a.UrTax.Kazei = 0;
    // A fixed purchase rate instead of one looked up by date: the use flag becomes 0 and 8 percent
    // is stored in hundredths as 800. The sales side stays by date, with flag 1 and 10000 in its
    // rate column.
    a.SiTax.ByDate = false;
    a.SiTax.FixedRate = 8;
    // The included price 999 is a deliberate contradiction. With sales not taxable the store
    // discards it and writes the excluded 100 to both columns, 1000000 each.
    a.Prices[0] = Price(Currency(100), Currency(999));
    // Index 4 is price 5. Its included price 0 is likewise replaced by 80.5, stored as 805000.
    a.Prices[4] = Price(Currency(80.5), Currency(0), {}, QStringLiteral("卸"));
    ASSERT_TRUE(Store(a));
    EXPECT_EQ(Col("A", "UR_KOMI_PRC1").toLongLong(), 1000000);
    EXPECT_EQ(Col("A", "UR_KOMI_PRC5").toLongLong(), 805000);
    EXPECT_EQ(Col("A", "IS_USE_SPECIAL_PRC").toInt(), 1);
    EXPECT_EQ(Col("A", "SPECIAL_PRC_OTLN5").toString(), QStringLiteral("卸"));
    EXPECT_EQ(Col("A", "UR_CMTX_NO").toInt(), 0);
    EXPECT_EQ(Col("A", "IS_USE_UR_CMTX_NO").toInt(), 1);
    EXPECT_EQ(Col("A", "UR_FIX_CMTX_RIT").toInt(), 10000);
    EXPECT_EQ(Col("A", "SI_CMTX_NO").toInt(), 0);
    EXPECT_EQ(Col("A", "IS_USE_SI_CMTX_NO").toInt(), 0);
    EXPECT_EQ(Col("A", "SI_FIX_CMTX_RIT").toInt(), 800);

    // Always tax-inclusive: price 1 only; the body price is included - tax.
    TGoodsStoreInput b = NewInput(QStringLiteral("B"));
    b.Rec.IS_UTIZEI = 1;
    // The excluded price handed in is 0 and gets derived: 1080 - 80 = 1000, stored as 10000000 in
    // both the excluded and the body price column.
    b.Prices[0] = Price(Currency(0), Currency(1080), Currency(80));
    // Row 4 is filled in to prove that it is dropped: price and note are stored empty, and the
    // special-price flag stays 0.
    b.Prices[3] = Price(Currency(5), Currency(5), {}, QStringLiteral("x"));
    ASSERT_TRUE(Store(b));
    EXPECT_EQ(Col("B", "UR_NUKI_PRC1").toLongLong(), 10000000);
    EXPECT_EQ(Col("B", "UR_KOMI_PRC1").toLongLong(), 10800000);
    EXPECT_EQ(Col("B", "UR_HONTAI_PRC").toLongLong(), 10000000);
    EXPECT_EQ(Col("B", "UR_PRC_CMTX").toLongLong(), 800000);
    EXPECT_EQ(Col("B", "UR_NUKI_PRC4").toLongLong(), 0);
    EXPECT_EQ(Col("B", "SPECIAL_PRC_OTLN4").toString(), QString());
    EXPECT_EQ(Col("B", "IS_USE_SPECIAL_PRC").toInt(), 0);
    EXPECT_EQ(Col("B", "UR_CMTX_NO").toInt(), 1);

    // The list position comes back from the columns.
    EXPECT_EQ(GoodsTaxRateIndex(1, 10000, {1000, 800}), 0);
    EXPECT_EQ(GoodsTaxRateIndex(0, 800, {1000, 800}), 2);
    EXPECT_EQ(GoodsTaxRateIndex(0, 500, {1000, 800}), -1);

    TGoodsMstr_Rec r;
    ASSERT_TRUE(LoadGoodsRecord(QStringLiteral("B"), r));
    // Loading undoes the ten-thousandths scaling: the column value 10800000 is 1080 again.
    EXPECT_EQ(r.UR_KOMI_PRC[0], Currency(1080));
    EXPECT_EQ(r.IS_UTIZEI, 1);
    EXPECT_FALSE(LoadGoodsRecord(QStringLiteral("NONE"), r));
}

TEST_F(GoodsStore, OpeningStockByWarehouseAndTheOwnStockOfTheGoods)
{
    TObj_List list(sizeof(TSokoMeisai_Rec));
    // Two warehouses, 60 and 40, add up to the opening stock of 100. Only the 60 of the first
    // counts as own stock, which is why JiStockSu is 60 below.
    for (auto [cd, knd, su] : {std::tuple{1, 1, 60.0}, {5, 2, 40.0}}) {
        TSokoMeisai_Rec s{};
        s.UKE_SOKO_CD = cd;
        s.KND_SOKO_UKE = knd;
        s.TRD_SU = Currency(su);
        list.Add(&s);
    }
    TGoodsStoreInput in = NewInput(QStringLiteral("S"));
    in.Rec.IS_STOCK_SU = 1;
    in.OpeningStock = Currency(100);
    in.JiStockSu = Currency(60);
    // The input holds only a pointer to the list, so the list has to outlive the Store call.
    in.SokoStockList = &list;
    in.Rec.SI_NUKI_PRC = Currency(2.5);
    in.Rec.SI_KOMI_PRC = Currency(2.75);
    ASSERT_TRUE(Store(in));
    const int seq = Last.GOODS_SEQ;
    // Each warehouse has a row per month with the same quantity; DISTINCT folds them into one line
    // per warehouse.
    EXPECT_EQ(Column(QStringLiteral("SELECT DISTINCT SOKO_CD || '=' || STOCK_SU FROM QB_SOKOAMNT WHERE GOODS_SEQ = :G"),
                     {seq}),
              (QStringList{"1=600000", "5=400000"}));
    EXPECT_EQ(Col("S", "JI_STOCK_SU").toLongLong(), 600000);
    // The value follows the own stock, not the total: 60 x 2.5 = 150, where 100 would give 250.
    // Unlike the price columns, this amount is not scaled.
    EXPECT_EQ(Int(QStringLiteral("SELECT MIN(CAST(STOCK_GAK_NUKI AS INTEGER)) FROM QB_GODSAMNT WHERE GOODS_SEQ = :G"), {seq}),
              150);
    const TGoodsStockView v = LoadGoodsStock(seq);
    EXPECT_EQ(v.StockSu, Currency(100));
    EXPECT_EQ(v.JiStockSu, Currency(60));

    // A correction revalues the stock at the new purchase price and leaves
    // the own stock column to the postings.
    TGoodsStoreInput c = NewInput(QStringLiteral("S"));
    // No opening stock, own stock or warehouse list is given this time. The stored own stock of 60
    // is valued at the new price, 60 x 3 = 180, and the quantity itself must stay as it was.
    c.IsNew = false;
    c.Rec.IS_STOCK_SU = 1;
    c.Rec.SI_NUKI_PRC = Currency(3);
    c.Rec.SI_KOMI_PRC = Currency(3.3);
    ASSERT_TRUE(Store(c));
    EXPECT_EQ(Last.GOODS_SEQ, seq);
    EXPECT_EQ(Int(QStringLiteral("SELECT MIN(CAST(STOCK_GAK_NUKI AS INTEGER)) FROM QB_GODSAMNT WHERE GOODS_SEQ = :G"), {seq}),
              180);
    EXPECT_EQ(Col("S", "JI_STOCK_SU").toLongLong(), 600000);
    EXPECT_EQ(LogCount(), 2);
}

TEST_F(GoodsStore, AutomaticNumberingAdvancesTheDefaultCode)
{
    // The next code is padded with zeros to the given width, so "12" becomes 000000013. After all
    // nines it starts again at 1, not 0. Sixteen digits do not fit a 32-bit integer, hence the
    // long cases.
    const struct {
        const char* Code;
        int Keta;
        const char* Next;
    } cases[] = {
        {"999999999", 9, "000000001"},
        {"000000041", 9, "000000042"},
        {"12", 9, "000000013"},
        {"9999999999999999", 16, "0000000000000001"},
        {"0000000000000099", 16, "0000000000000100"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NextDefaultGoodsCD(QLatin1String(c.Code), c.Keta), QLatin1String(c.Next)) << c.Code;

    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET KND_GOODS_CD = 1, DEF_GOODS_CD = '000000041'"));
    TGoodsStoreInput in = NewInput(QStringLiteral("000000041"));
    in.AutoCD = true;
    in.GoodsKeta = 9;
    ASSERT_TRUE(Store(in));
    EXPECT_EQ(DM_CTRLINFO->AsString(QStringLiteral("DEF_GOODS_CD")), QStringLiteral("000000042"));
    // Typed codes: the control row is left alone.
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET KND_GOODS_CD = 2"));
    TGoodsStoreInput t = NewInput(QStringLiteral("000000050"));
    // AutoCD is still true here, so it is the kind 2 in the control row that keeps the default
    // code from advancing.
    t.AutoCD = true;
    t.GoodsKeta = 9;
    ASSERT_TRUE(Store(t));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT DEF_GOODS_CD FROM QB_CTRLINFO")).toString(), QStringLiteral("000000042"));
}

TEST_F(GoodsStore, AFailedStoreAnswersFalseAndWritesNothing)
{
    AddGoods(1, QStringLiteral("DUP"));
    // Counted after AddGoods, so the comparison below holds whatever link rows the database
    // already has.
    const int links = Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSLINK"));
    TGoodsStoreInput in = NewInput(QStringLiteral("DUP"));
    EXPECT_FALSE(Store(in));
    ASSERT_FALSE(Boxes.empty());
    EXPECT_EQ(Boxes.back().Text, QStringLiteral("すでに登録されています。"));
    EXPECT_EQ(Boxes.back().ErrNo, 397);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSMSTR")), 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_SOKOAMNT")), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSLINK")), links);
    EXPECT_EQ(LogCount(), 0);
    // A refused store must also close its transaction; one left open would take in the statements
    // that follow on this connection.
    EXPECT_FALSE(Conn()->InTransaction());

    // A correction of a goods another workstation deleted.
    TGoodsStoreInput gone = NewInput(QStringLiteral("GONE"));
    gone.IsNew = false;
    EXPECT_FALSE(Store(gone));
    EXPECT_EQ(Boxes.back().ErrNo, 398);

    // No update right, or a peer PC: refused before anything.
    TLK_EXEINFO.UpdateMenuIdList->Clear();
    TGoodsStoreInput r = NewInput(QStringLiteral("R"));
    EXPECT_FALSE(Store(r));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSMSTR")), 1);
}

TEST_F(GoodsStore, ChecksRefuseWithTheirNumbersAndFields)
{
    // One refusal: Set spoils a valid input in a single respect, and ErrNo and Field are what the
    // checks must report for it.
    struct Case {
        const char* Name;
        std::function<void(TGoodsStoreInput&)> Set;
        int ErrNo;
        TGoodsField Field;
    };
    const Case cases[] = {
        {"empty code", [](TGoodsStoreInput& i) { i.Rec.GOODS_CD = QStringLiteral("  "); }, 396, TGoodsField::Code},
        {"purchase rate", [](TGoodsStoreInput& i) { i.SiTax.Chosen = false; }, 977, TGoodsField::SiTaxRate},
        {"sales rate", [](TGoodsStoreInput& i) { i.UrTax.Chosen = false; }, 978, TGoodsField::UrTaxRate},
        {"max below min",
         [](TGoodsStoreInput& i) {
             // A maximum of 10 against a reorder level of 20; the failure points at the minimum
             // field.
             i.Rec.MAX_STOCK_SU = Currency(10);
             i.Rec.HATTYU_STOCK_SU = Currency(20);
         },
         383, TGoodsField::MinStock},
        {"stock value new",
         [](TGoodsStoreInput& i) {
             i.Rec.IS_STOCK_SU = 1;
             i.OpeningStock = Currency(1000000);
             // The price passes on its own, but 1000000 x 100000.0001 = 100000000100 is too large
             // as a stock value. The next case has the same figures as a correction, which gets
             // its own number and points at the price instead of the opening stock.
             i.Rec.SI_NUKI_PRC = Currency(100000.0001);
         },
         384, TGoodsField::OpeningStock},
        {"stock value correction",
         [](TGoodsStoreInput& i) {
             i.IsNew = false;
             i.Rec.IS_STOCK_SU = 1;
             i.OpeningStock = Currency(1000000);
             i.Rec.SI_NUKI_PRC = Currency(100000.0001);
         },
         385, TGoodsField::SiNukiPrice},
        {"purchase price", [](TGoodsStoreInput& i) { i.Rec.SI_NUKI_PRC = Currency(1000000000); }, 386,
         TGoodsField::SiNukiPrice},
        {"purchase price with decimals",
         [](TGoodsStoreInput& i) {
             i.Rec.SI_PRICE_KETA = 2;
             // With decimals in use the price limit is lower: 10 million is refused here, far
             // below the amount in the case before. The negative value shows that the sign does
             // not matter.
             i.Rec.SI_KOMI_PRC = Currency(-10000000);
         },
         389, TGoodsField::SiKomiPrice},
        {"sales price row 3",
         [](TGoodsStoreInput& i) { i.Prices[2].cNukiTanka = Currency(1000000000); }, 391, TGoodsField::PriceRow},
        {"sales tax, always inclusive with decimals",
         [](TGoodsStoreInput& i) {
             i.Rec.IS_UTIZEI = 1;
             i.Rec.UR_PRICE_KETA = 1;
             i.Prices[0].cTaxofTanka = Currency(10000000);
         },
         395, TGoodsField::PriceRow},
        {"reverse flag",
         [](TGoodsStoreInput& i) {
             i.SiTax.Kazei = 0;
             i.Rec.IS_UTIZEI = 1;
             i.Rec.IS_REVERSE_KAZEI_FUKAZEI = 1;
         },
         1016, TGoodsField::ReverseKazei},
    };
    for (const Case& c : cases) {
        TGoodsStoreInput in = NewInput(QStringLiteral("C"));
        c.Set(in);
        TGoodsCheckFailure f;
        // The chain stops at the first check that refuses, so f describes that check alone. A case
        // must therefore pass the checks ahead of the one it is meant for.
        const bool ok = CheckBeforeStore(in, f) && CheckGoodsStock(in, f) && CheckGoodsPrices(in, f);
        EXPECT_FALSE(ok) << c.Name;
        EXPECT_EQ(f.ErrNo, c.ErrNo) << c.Name;
        EXPECT_EQ(f.Field, c.Field) << c.Name;
    }
    TGoodsStoreInput fine = NewInput(QStringLiteral("C"));
    // With four decimals this is the largest amount below 1000000000, the value refused with 386
    // above.
    fine.Rec.SI_NUKI_PRC = Currency(999999999.9999);
    TGoodsCheckFailure f;
    EXPECT_TRUE(CheckBeforeStore(fine, f) && CheckGoodsStock(fine, f) && CheckGoodsPrices(fine, f));
}

// The operation log names the screen's menu as it was opened (a slip's
// goods list opens the goods master under the slip's menu), the right
// stays the goods master's own.
TEST_F(GoodsStore, TheLogNamesTheMenuTheScreenWasOpenedFrom)
{
    const auto menuSeq = [this](const char* Id) {
        return Int(QStringLiteral("SELECT MENU_SEQ FROM QB_MENUMSTR WHERE MENU_ID = :I"), {QString::fromLatin1(Id)});
    };
    // If both menus had the same number, the comparison in the loop could not tell them apart.
    ASSERT_NE(menuSeq("A2_1"), menuSeq("H3_1"));
    AddGoods(3, QStringLiteral("DEL"), QStringLiteral("消す"));
    AddGoods(4, QStringLiteral("DEL2"), QStringLiteral("消す2"));
    Answer = dmrYes;
    struct Case {
        int Seq;
        const char* Code;
        const char* LogMenu;
        // An empty log menu falls back to the menu that supplies the right, H3_1.
        const char* Logged;
    } cases[] = {{3, "DEL", "A2_1", "A2_1"}, {4, "DEL2", "", "H3_1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Code);
        // Emptied on each round, so that MAX sees only the entry of this deletion.
        Exec(QStringLiteral("DELETE FROM QB_LOGINFO"));
        ASSERT_EQ(DeleteGoodsRecord(c.Seq, QString::fromLatin1(c.Code), QStringLiteral("消す"), QStringLiteral("H3_1"),
                                    QString::fromLatin1(c.LogMenu)),
                  TGoodsDeleteResult::Deleted);
        EXPECT_EQ(Int(QStringLiteral("SELECT MAX(MENU_SEQ) FROM QB_LOGINFO WHERE KND_PROC = 7")), menuSeq(c.Logged));
    }
}

TEST_F(GoodsStore, DeletionDetachesSlipLinesAndRespectsTheAnswer)
{
    AddGoods(3, QStringLiteral("DEL"), QStringLiteral("消す"));
    // Rows in dependent tables, to show that the deletion clears them along with the master row.
    Exec(QStringLiteral("INSERT INTO QB_GODSPRCE (CSTM_CD, GOODS_SEQ) VALUES (1, 3)"));
    Exec(QStringLiteral("INSERT INTO QB_SOKOAMNT (GOODS_SEQ, SOKO_CD, PROC_YM) VALUES (3, 1, 202404)"));

    Answer = dmrNo;
    EXPECT_EQ(DeleteGoodsRecord(3, QStringLiteral("DEL"), QStringLiteral("消す"), QStringLiteral("H3_1")),
              TGoodsDeleteResult::Declined);
    EXPECT_EQ(Boxes.back().Text, QStringLiteral("DEL：消すを削除しますか？"));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSMSTR")), 1);

    Answer = dmrYes;
    EXPECT_EQ(DeleteGoodsRecord(3, QStringLiteral("DEL"), QStringLiteral("消す"), QStringLiteral("H3_1")),
              TGoodsDeleteResult::Deleted);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSMSTR")), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSPRCE")), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_SOKOAMNT")), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSLINK WHERE GOODS_SEQ = 3")), 0);
    // One entry after two calls: the declined attempt has logged nothing.
    EXPECT_EQ(LogCount(), 1);

    // Deleted meanwhile elsewhere: told, nothing logged.
    EXPECT_EQ(DeleteGoodsRecord(3, QStringLiteral("DEL"), QStringLiteral("消す"), QStringLiteral("H3_1")),
              TGoodsDeleteResult::Failed);
    EXPECT_EQ(Boxes.back().ErrNo, 382);
    EXPECT_EQ(LogCount(), 1);
    EXPECT_EQ(DeletedGoodsCode().size(), 16);
}

TEST_F(GoodsStore, ReservedPricesNoticeOnlyWhenTheSalesSettingsChanged)
{
    AddGoods(4, QStringLiteral("R"));
    EXPECT_FALSE(ShowReservedPriceNotice(4, 1, 0, 0)) << "no reserved prices";
    Exec(QStringLiteral("INSERT INTO QB_GODSRSVU (GOODS_SEQ, PRC_NO) VALUES (4, 1)"));
    EXPECT_FALSE(ShowReservedPriceNotice(4, 1, 0, 0)) << "nothing changed";
    // Only the last argument differs from the call before, 2 instead of 0, and that change is
    // enough to bring up the notice.
    EXPECT_TRUE(ShowReservedPriceNotice(4, 1, 0, 2));
    EXPECT_TRUE(Boxes.back().Text.startsWith(QStringLiteral("売上単価を予約している商品です。")));
}

} // namespace
