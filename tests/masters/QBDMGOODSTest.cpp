// The goods data module: dependent rows of a deleted item (sets renumbered),
// the first stock rows of a new item, revaluation after a price change,
// stocktaking and the stock reads. Months: 59 = 202403, 60..62 = 202404..06.
#include "masters/QBDMGOODS.h"

#include "support/TDMQB_MASTER_LookupFixture.h"

#include <memory>

namespace {

// Fixture with five warehouses of three kinds (1, 2 and 999999 of kind 1, 5 of kind 2, 7 of kind
// 3) and a transaction that SetUp opens last. TearDown rolls it back, so what a test body writes
// does not reach the next test.
class GoodsDataModule : public LookupMasterDb {
protected:
    void SetUp() override
    {
        LookupMasterDb::SetUp();
        if (HasFatalFailure())
            return;
        DM = std::make_unique<TDMQBDMGOODS>();
        // Emptied first because the import test counts rows per warehouse: a sixth one would break
        // its 5 * 4.
        Exec(QStringLiteral("DELETE FROM QB_SOKOMSTR"));
        AddSoko(1, 1);
        AddSoko(2, 1);
        AddSoko(5, 2);
        AddSoko(7, 3);
        AddSoko(999999, 1);
        Conn()->StartTransaction();
    }
    void TearDown() override
    {
        if (Conn() && Conn()->InTransaction())
            Conn()->Rollback();
        DM.reset();
        LookupMasterDb::TearDown();
    }
    void AddSoko(int Cd, int Knd)
    {
        Exec(QStringLiteral("INSERT INTO QB_SOKOMSTR (SOKO_CD, SOKO_NM, KND_SOKO) VALUES (:C, :N, :K)"),
             {Cd, QStringLiteral("倉庫%1").arg(Cd), Knd});
    }
    // Kind 1 values stock at the price handed over; kind 2 keeps the rows of an item that has been
    // purchased. The revaluation test goes through both.
    void SetStockPrcKind(int Knd)
    {
        Exec(QStringLiteral("UPDATE QB_CTRLINFO SET KND_STOCK_PRC = :K"), {Knd});
    }
    qint64 Raw(const QString& Sql, const QVariantList& P = {}) { return Scalar(Sql, P).toLongLong(); }
    // "ym:stock:loss" of every month row of a warehouse.
    QStringList SokoRows(int Goods, int Soko)
    {
        // Quantities are stored times 10,000, so 12.25 reads as 122500. The order by month lets
        // tests pick a row by position: [1] is April as long as March is there.
        return Column(QStringLiteral("SELECT PROC_YM || ':' || STOCK_SU || ':' || LOSS_SU FROM QB_SOKOAMNT WHERE "
                                     "GOODS_SEQ = :G AND SOKO_CD = :S ORDER BY PROC_YM"),
                      {Goods, Soko});
    }
    // Gives "ym:price:tax-included price:value:tax-included value". Prices are stored times 10,000
    // (123.4567 reads as 1234567), while the casts read the values as whole amounts.
    QStringList GodsRows(int Goods)
    {
        return Column(QStringLiteral("SELECT PROC_YM || ':' || SI_LAST_PRC_NUKI || ':' || SI_LAST_PRC_KOMI || ':' || "
                                     "CAST(STOCK_GAK_NUKI AS BIGINT) || ':' || CAST(STOCK_GAK_KOMI AS BIGINT) FROM "
                                     "QB_GODSAMNT WHERE GOODS_SEQ = :G ORDER BY PROC_YM"),
                      {Goods});
    }
    TStock_Rec Rec(int Goods, int Soko, Currency Su, Currency Nuki = {}, Currency Komi = {})
    {
        TStock_Rec r;
        r.GOODS_SEQ = Goods;
        r.SOKO_CD = Soko;
        r.STOCK_SU = Su;
        r.SI_NUKI_PRC = Nuki;
        r.SI_KOMI_PRC = Komi;
        return r;
    }

    std::unique_ptr<TDMQBDMGOODS> DM;
};

TEST_F(GoodsDataModule, DeletingAComponentKeepsEverySetNumberedWithoutGaps)
{
    const int X = 10, A = 11, B = 12, C = 13, SET1 = 20, SET2 = 21;
    auto comp = [&](int Set, int Eda, int Goods) {
        Exec(QStringLiteral("INSERT INTO QB_GODSSET (SET_GOODS_SEQ, SET_EDA_NO, GOODS_SEQ, GOODS_SU) VALUES (:S, :E, :G, "
                            "10000)"),
             {Set, Eda, Goods});
    };
    // SET1: A, X, B, X, C; SET2: X, A; X itself is a set of A and B.
    comp(SET1, 1, A);
    // SET1 holds X twice and not side by side, so a renumbering that lowers the later lines by one
    // just once would leave a gap.
    comp(SET1, 2, X);
    comp(SET1, 3, B);
    comp(SET1, 4, X);
    comp(SET1, 5, C);
    comp(SET2, 1, X);
    comp(SET2, 2, A);
    comp(X, 1, A);
    comp(X, 2, B);
    Exec(QStringLiteral("INSERT INTO QB_GODSPRCE (CSTM_CD, GOODS_SEQ, NUKI_PRC) VALUES (1, :G, 5)"), {X});
    Exec(QStringLiteral("INSERT INTO QB_GODSPRCE (CSTM_CD, GOODS_SEQ, NUKI_PRC) VALUES (1, :G, 5)"), {A});
    Exec(QStringLiteral("INSERT INTO QB_GODSRSVT (CSTM_CD, GOODS_SEQ) VALUES (1, :G)"), {X});
    Exec(QStringLiteral("INSERT INTO QB_GODSRSVU (GOODS_SEQ, PRC_NO) VALUES (:G, 1)"), {X});
    Exec(QStringLiteral("INSERT INTO QB_CSTMTRAD (IS_TOKUISAKI, CSTM_CD, GOODS_SEQ) VALUES (1, 1, :G)"), {X});

    DM->DelGoods(X);

    EXPECT_EQ(Column(QStringLiteral("SELECT SET_EDA_NO || '=' || GOODS_SEQ FROM QB_GODSSET WHERE SET_GOODS_SEQ = :S "
                                    "ORDER BY SET_EDA_NO"),
                     {SET1}),
              (QStringList{"1=11", "2=12", "3=13"}));
    EXPECT_EQ(Column(QStringLiteral("SELECT SET_EDA_NO || '=' || GOODS_SEQ FROM QB_GODSSET WHERE SET_GOODS_SEQ = :S"),
                     {SET2}),
              (QStringList{"1=11"}));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSSET WHERE SET_GOODS_SEQ = :S"), {X}), 0);
    for (const char* t : {"QB_GODSPRCE", "QB_GODSRSVT", "QB_GODSRSVU", "QB_CSTMTRAD"})
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE GOODS_SEQ = :G").arg(QLatin1String(t)), {X}), 0) << t;
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSPRCE WHERE GOODS_SEQ = :G"), {A}), 1) << "others stay";
}

TEST_F(GoodsDataModule, NewItemGetsFourMonthsPerWarehouseAndValuedMonths)
{
    DM->SokoAmntRecIns(Rec(3, 1, Currency(5)));
    DM->SokoAmntRecIns(Rec(3, 2, Currency(0)));
    // 7.5 x 123.4567 = 925.925... -> 926; tax-included 7.5 x 135.8 = 1018.5 -> 1019.
    DM->GodsAmntRecIns(Rec(3, 0, Currency(7.5), Currency(123.4567), Currency(135.8)));
    EXPECT_EQ(SokoRows(3, 1), (QStringList{"202403:50000:0", "202404:50000:0", "202405:50000:0", "202406:50000:0"}));
    EXPECT_EQ(SokoRows(3, 2), (QStringList{"202403:0:0", "202404:0:0", "202405:0:0", "202406:0:0"}));
    EXPECT_EQ(GodsRows(3), (QStringList{"202403:1234567:1358000:926:1019", "202404:1234567:1358000:926:1019",
                                        "202405:1234567:1358000:926:1019", "202406:1234567:1358000:926:1019"}));
    EXPECT_EQ(Int(QStringLiteral("SELECT MIN(KND_SI_LAST_CMTX) FROM QB_GODSAMNT WHERE GOODS_SEQ = 3")), 1);

    // A second insert of the same rows breaks the key: the caller rolls back.
    EXPECT_ANY_THROW(DM->SokoAmntRecIns(Rec(3, 1, Currency(1))));
}

TEST_F(GoodsDataModule, ImportRowsGoToEveryWarehouseAndStockToTheCollectingOne)
{
    // The record names warehouse 0, which is not in the master. The rows are made for the
    // warehouses listed there: 5 with 4 months each, 20 in total.
    DM->SokoAmntRecInsForText(Rec(4, 0, Currency()));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_SOKOAMNT WHERE GOODS_SEQ = 4")), 5 * 4);
    DM->SokoAmntRecUpdForText(Rec(4, 0, Currency(12.25)));
    EXPECT_EQ(SokoRows(4, 999999), (QStringList{"202403:122500:0", "202404:122500:0", "202405:122500:0", "202406:122500:0"}));
    EXPECT_EQ(Int(QStringLiteral("SELECT SUM(STOCK_SU) FROM QB_SOKOAMNT WHERE GOODS_SEQ = 4 AND SOKO_CD <> 999999")), 0);
}

TEST_F(GoodsDataModule, RevaluationFollowsTheStockPriceKind)
{
    DM->SokoAmntRecIns(Rec(3, 1, Currency(2)));
    DM->SokoAmntRecIns(Rec(3, 5, Currency(100))); // customers' stock is no value
    DM->GodsAmntRecIns(Rec(3, 0, Currency(2), Currency(100), Currency(110)));
    // Only June differs, 3 instead of 2, so the expected values tell whether a month is valued
    // with its own stock.
    Exec(QStringLiteral("UPDATE QB_SOKOAMNT SET STOCK_SU = 30000 WHERE GOODS_SEQ = 3 AND SOKO_CD = 1 AND PROC_YM = 202406"));

    SetStockPrcKind(1);
    // The quantity in the record is empty; it is taken from the warehouse rows. March to May: 2 x
    // 50.5 = 101 and 2 x 55.55 = 111.1 -> 111. June: 3 x 50.5 = 151.5 -> 152 and 3 x 55.55 =
    // 166.65 -> 167. Counting warehouse 5 as well would give 102 x 50.5 for March.
    DM->GodsAmntRecUpd(Rec(3, 0, Currency(), Currency(50.5), Currency(55.55)));
    EXPECT_EQ(GodsRows(3), (QStringList{"202403:505000:555500:101:111", "202404:505000:555500:101:111",
                                        "202405:505000:555500:101:111", "202406:505000:555500:152:167"}));

    // Valued at the last purchase price: a purchased item keeps its rows.
    SetStockPrcKind(2);
    Exec(QStringLiteral("UPDATE QB_GODSAMNT SET SI_LAST_YMD = 20240601 WHERE GOODS_SEQ = 3 AND PROC_YM = 202406"));
    const QStringList before = GodsRows(3);
    DM->GodsAmntRecUpd(Rec(3, 0, Currency(), Currency(1), Currency(1)));
    EXPECT_EQ(GodsRows(3), before);
    // ... an item never purchased follows the master's new price.
    Exec(QStringLiteral("UPDATE QB_GODSAMNT SET SI_LAST_YMD = 0 WHERE GOODS_SEQ = 3"));
    DM->GodsAmntRecUpd(Rec(3, 0, Currency(), Currency(1), Currency(1)));
    EXPECT_EQ(GodsRows(3).last(), QStringLiteral("202406:10000:10000:3:3"));
}

TEST_F(GoodsDataModule, StocktakingSetsTheCountAndCarriesLaterMonths)
{
    SetStockPrcKind(1);
    Exec(QStringLiteral("INSERT INTO QB_GODSMSTR (GOODS_SEQ, GOODS_CD, SI_NUKI_PRC, SI_KOMI_PRC) VALUES (3, 'G3', 1000000, "
                        "1100000)"));
    DM->SokoAmntRecIns(Rec(3, 1, Currency(10)));
    DM->SokoAmntRecIns(Rec(3, 2, Currency(4)));
    DM->GodsAmntRecIns(Rec(3, 0, Currency(14), Currency(100), Currency(110)));
    // May: 3 sold, 1 returned by the customer, 2 bought, its own count lost
    // 1; June: 1 moved in.
    Exec(QStringLiteral("UPDATE QB_SOKOAMNT SET UR_SOU_SU = 30000, UR_MO_SU = 10000, SI_SOU_SU = 20000, LOSS_SU = 10000 "
                        "WHERE GOODS_SEQ = 3 AND SOKO_CD = 1 AND PROC_YM = 202405"));
    Exec(QStringLiteral("UPDATE QB_SOKOAMNT SET JISOKO_NYU_SU = 10000 WHERE GOODS_SEQ = 3 AND SOKO_CD = 1 AND PROC_YM = "
                        "202406"));

    // The arguments are item, month, counted quantity and warehouse. The count replaces the
    // month's stock, the shortfall is added to its loss, and the later months are rebuilt from
    // their movements.
    DM->StockRecUpd_Tana(3, 202404, Currency(8), 1);
    // April: counted 8 of 10 (loss 2); May 8 - 2 + 2 - 1 = 7, keeping its
    // own loss of 1; June 8.
    EXPECT_EQ(SokoRows(3, 1),
              (QStringList{"202403:100000:0", "202404:80000:20000", "202405:70000:10000", "202406:80000:0"}));
    // The value covers both warehouses, with 4 more in warehouse 2: April (8 + 4) x 100 = 1200,
    // May (7 + 4) x 100 = 1100, June 12 x 100 = 1200. March lies before the count and stays at 14
    // x 100.
    EXPECT_EQ(GodsRows(3), (QStringList{"202403:1000000:1100000:1400:1540", "202404:1000000:1100000:1200:1320",
                                        "202405:1000000:1100000:1100:1210", "202406:1000000:1100000:1200:1320"}));
    // The same count again adds nothing to the loss; the later months are
    // carried again.
    DM->StockRecUpd_Tana(3, 202404, Currency(8), 1);
    // The difference is taken from the stored stock, now 8, so 8 - 8 adds 0 to the loss of 2. The
    // next count of 7.5 adds 0.5 and makes it 2.5.
    EXPECT_EQ(SokoRows(3, 1)[1], QStringLiteral("202404:80000:20000"));
    // Another count of the month adds its own difference.
    DM->StockRecUpd_Tana(3, 202404, Currency(7.5), 1);
    EXPECT_EQ(SokoRows(3, 1)[1], QStringLiteral("202404:75000:25000"));
}

TEST_F(GoodsDataModule, StocktakingOutsideOwnStockChangesNoValueAndSkipsToTheNextRow)
{
    SetStockPrcKind(1);
    Exec(QStringLiteral("INSERT INTO QB_GODSMSTR (GOODS_SEQ, GOODS_CD, SI_NUKI_PRC, SI_KOMI_PRC) VALUES (3, 'G3', 1000000, "
                        "1100000)"));
    DM->SokoAmntRecIns(Rec(3, 5, Currency(4)));
    DM->GodsAmntRecIns(Rec(3, 0, Currency(0), Currency(100), Currency(110)));
    const QStringList before = GodsRows(3);
    // Warehouse 5 is of kind 2, outside the valued stock. Counting 1 of 4 still books a loss of 3
    // and carries 1 into May and June.
    DM->StockRecUpd_Tana(3, 202404, Currency(1), 5);
    EXPECT_EQ(SokoRows(3, 5), (QStringList{"202403:40000:0", "202404:10000:30000", "202405:10000:0", "202406:10000:0"}));
    EXPECT_EQ(GodsRows(3), before);

    // No row for the month itself: the count goes to the first later one.
    Exec(QStringLiteral("DELETE FROM QB_SOKOAMNT WHERE GOODS_SEQ = 3 AND PROC_YM = 202404"));
    // With April gone, May takes the count: it held 1, so a count of 2 gives a loss of 1 - 2 = -1,
    // a surplus. March keeps its 4.
    DM->StockRecUpd_Tana(3, 202404, Currency(2), 5);
    EXPECT_EQ(SokoRows(3, 5), (QStringList{"202403:40000:0", "202405:20000:-10000", "202406:20000:0"}));
}

TEST_F(GoodsDataModule, StockReadsOfTheLatestOpenMonth)
{
    EXPECT_EQ(DM->Get_AllStockSu(3), (TStocks{}));
    EXPECT_EQ(DM->Get_SiLastYMD(3), 0);
    EXPECT_EQ(DM->Get_SiLastPrcNuki(3), Currency());
    DM->SokoAmntRecIns(Rec(3, 1, Currency(1.5)));
    DM->SokoAmntRecIns(Rec(3, 2, Currency(2)));
    DM->SokoAmntRecIns(Rec(3, 5, Currency(3)));
    DM->SokoAmntRecIns(Rec(3, 7, Currency(-0.25)));
    // The other months get a different stock, so that a read of any month but June would give a
    // wrong sum.
    Exec(QStringLiteral("UPDATE QB_SOKOAMNT SET STOCK_SU = 999 WHERE GOODS_SEQ = 3 AND PROC_YM <> 202406"));
    DM->GodsAmntRecIns(Rec(3, 0, Currency(3.5), Currency(12.3456), Currency(13)));
    Exec(QStringLiteral("UPDATE QB_GODSAMNT SET SI_LAST_YMD = 20240610 WHERE GOODS_SEQ = 3 AND PROC_YM = 202406"));
    const TStocks s = DM->Get_AllStockSu(3);
    // The index is the warehouse kind: 1.5 + 2 = 3.5 for kind 1, 3 for kind 2, -0.25 for kind 3.
    // Index 0 holds the total, 6.25.
    EXPECT_EQ(s[1], Currency(3.5));
    EXPECT_EQ(s[2], Currency(3));
    EXPECT_EQ(s[3], Currency(-0.25));
    EXPECT_EQ(s[0], Currency(6.25));
    EXPECT_EQ(DM->Get_SiLastYMD(3), 20240610);
    EXPECT_EQ(DM->Get_SiLastPrcNuki(3), Currency(12.3456));
}

TEST_F(GoodsDataModule, AValueBeyondTheColumnsIsRefusedNotWritten)
{
    // Halves round away from zero on both sides: 0.5 gives 1 and -0.5 gives -1, while 0.4999 gives
    // 0.
    EXPECT_EQ(TDMQBDMGOODS::StockValue(Currency(0.5), Currency(1)), 1);
    EXPECT_EQ(TDMQBDMGOODS::StockValue(Currency(-0.5), Currency(1)), -1);
    EXPECT_EQ(TDMQBDMGOODS::StockValue(Currency(0.4999), Currency(1)), 0);
    // 900,000,000 x 99,999,999,999 is about 9 x 10^19, beyond a signed 64-bit integer, which ends
    // near 9.2 x 10^18.
    EXPECT_ANY_THROW(TDMQBDMGOODS::StockValue(Currency(900000000), Currency(99999999999LL)));
    EXPECT_ANY_THROW(DM->GodsAmntRecIns(Rec(3, 0, Currency(900000000), Currency(99999999999LL), Currency(1))));
    // The refused call leaves no month behind; an item written in part would show here as 1 to 3
    // rows.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSAMNT WHERE GOODS_SEQ = 3")), 0);
}

} // namespace
