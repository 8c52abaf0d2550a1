// The unit-price row: filling from the goods row and its reservation, the
// tax arithmetic of a changed price in both modes, the keep flags, the
// whole-yen rule of body prices, the changed and empty-reservation tests
// and the stored values.
#include "masters/QBRCPRICERec.h"

#include "shell/QBTextUtils.h"

#include <gtest/gtest.h>

namespace qbrcprice_rec_test {

using namespace QBRCPRICE;
using QBRCPRICE::TDisp_Rec;

// 8 % until the end of April 2024, 10 % from May (tax number 1).
bool Rate(int No, int Ymd, int& Rit)
{
    // Any tax number but 1 has no rate: the lookup returns false and leaves Rit as it was.
    if (No != 1)
        return false;
    // Rates are counted in hundredths of a percent, so 800 is 8 %. Dates are whole numbers of the
    // form yyyymmdd, which compare in calendar order: 20240415 gives 800 and 20240601 gives 1000.
    Rit = Ymd < 20240501 ? 800 : 1000;
    return true;
}

// A taxable goods at a fixed 10 % with prices 1000 / 1100 (no decimals).
TGoodsRow Goods()
{
    TGoodsRow g;
    g.GOODS_SEQ = 7;
    g.GOODS_CD = QStringLiteral("A-1");
    g.KND_UR_KAZEI = 1;
    g.KND_SI_KAZEI = 1;
    // The fixed rate serves current and reserved prices alike. Only a test that sets
    // IS_USE_UR_CMTX_NO gets its selling rate from Rate by date.
    g.UR_FIX_CMTX_RIT = 1000;
    g.SI_FIX_CMTX_RIT = 1000;
    g.UR_NUKI_PRC1 = Currency(1000);
    g.UR_KOMI_PRC1 = Currency(1100);
    g.SI_NUKI_PRC = Currency(600);
    g.SI_KOMI_PRC = Currency(660);
    return g;
}

TDisp_Rec Fill(const TGoodsRow& G, bool IsInt = false)
{
    // The two dates lie on either side of the rate change in Rate, so a goods on tax number 1 has
    // 8 % for its current prices and 10 % for its reserved ones.
    return FillRec(G, 20240415, 20240601, IsInt, Rate);
}

} // namespace

namespace qbrcprice_rec_test {

using namespace QBRCPRICE;

TEST(QBRCPRICERec, TaxOfATaxExcludedPriceAndItsBodyPrice)
{
    TDisp_Rec r = Fill(Goods());
    // The tax is taken out of the tax-included price, 1100 x 10 / 110 = 100, and the body price is
    // what remains, 1100 - 100 = 1000.
    EXPECT_EQ(r.UR_PRC_CMTX, Currency(100));
    EXPECT_EQ(r.UR_HONTAI_PRC, Currency(1000));
    EXPECT_EQ(r.SI_PRC_CMTX_GAK, Currency(60));
    EXPECT_EQ(r.SI_HONTAI_PRC, Currency(600));
    // The tax comes from the already rounded 1099, not from 999. Together with the body price it
    // must add up to the tax-included price again: 999 + 100 = 1099.
    ASSERT_TRUE(ApplyPrice(r, pcUrNuki, Currency(999), false));
    EXPECT_EQ(r.UR_KOMI_PRC, Currency(1099)) << "999 + 99.9 rounded";
    EXPECT_EQ(r.UR_PRC_CMTX, Currency(100)) << "99.909... rounded";
    EXPECT_EQ(r.UR_HONTAI_PRC, Currency(999));

    // Whole-yen taxes with two price decimals.
    TGoodsRow g = Goods();
    g.UR_PRICE_KETA = 2;
    TDisp_Rec d = Fill(g, true);
    // Only the tax is cut to a whole number. The body price takes up the decimals, 1100.5 - 100 =
    // 1000.5, so that both still sum to the price.
    ASSERT_TRUE(ApplyPrice(d, pcUrKomi, Currency(1100.5), true));
    EXPECT_EQ(d.UR_PRC_CMTX, Currency(100)) << "100.045... to a whole number";
    EXPECT_EQ(d.UR_HONTAI_PRC, Currency(1000.5));
}

TEST(QBRCPRICERec, ANonTaxableGoodsStoresItsTaxExcludedPriceAsBoth)
{
    TGoodsRow g = Goods();
    g.KND_UR_KAZEI = 0;
    g.UR_KOMI_PRC1 = Currency(1000);
    TDisp_Rec r = Fill(g);
    EXPECT_EQ(r.UR_KOMI_PRC, Currency()) << "not shown";
    ASSERT_TRUE(ApplyPrice(r, pcUrNuki, Currency(500), false));
    EXPECT_EQ(r.UR_KOMI_PRC, Currency());
    EXPECT_EQ(r.UR_HONTAI_PRC, Currency());
    EXPECT_EQ(r.UR_PRC_CMTX, Currency());
    // The tax-included price is empty on the screen but must not be stored as 0, so the
    // tax-excluded one is written to both columns.
    const TGodsValues v = GodsValues(r);
    EXPECT_EQ(v.UR_NUKI_PRC1, Currency(500));
    EXPECT_EQ(v.UR_KOMI_PRC1, Currency(500));
}

TEST(QBRCPRICERec, WithoutAReservationEveryKeepFlagIsSetAndPricesFollow)
{
    TGoodsRow g = Goods();
    TDisp_Rec r = Fill(g);
    EXPECT_EQ(r.IS_KEEP_NUKI, 1);
    EXPECT_EQ(r.IS_KEEP_KOMI, 1);
    EXPECT_EQ(r.IS_KEEP_HONTAI, 1);
    EXPECT_TRUE(IsEmptyReservation(r));
    // Kept reserved prices move along with a new current price.
    ASSERT_TRUE(ApplyPrice(r, pcUrNuki, Currency(1200), false));
    // With the keep flags set the reserved side is recomputed from the new price, 1200 x 1.1 =
    // 1320. It stays equal to the current side and so still counts as empty.
    EXPECT_EQ(r.RSV_UR_NUKI_PRC, Currency(1200));
    EXPECT_EQ(r.RSV_UR_KOMI_PRC, Currency(1320));
    EXPECT_TRUE(IsEmptyReservation(r));
}

TEST(QBRCPRICERec, ReservedTaxesUseTheRevisionDatesRate)
{
    TGoodsRow g = Goods();
    g.IS_USE_UR_CMTX_NO = 1;
    g.UR_CMTX_NO = 1;
    // 1080 is 1000 at 8 %. The current tax is therefore 1080 x 8 / 108 = 80, while the reserved
    // side splits the same 1080 at 10 % and gets another body price, 1080 - 98 = 982.
    g.UR_KOMI_PRC1 = Currency(1080);
    TDisp_Rec r = Fill(g);
    EXPECT_EQ(r.UR_CMTX_RIT, Currency(8));
    EXPECT_EQ(r.RSV_UR_CMTX_RIT, Currency(10));
    EXPECT_EQ(r.UR_PRC_CMTX, Currency(80));
    EXPECT_EQ(r.RSV_UR_PRC_CMTX, Currency(98)) << "1080 x 10 / 110 rounded";
    EXPECT_EQ(r.RSV_UR_HONTAI_PRC, Currency(982));
    // A reserved tax-excluded price, then emptied again.
    ASSERT_TRUE(ApplyReserved(r, pcUrNuki, false, Currency(1200), false));
    EXPECT_EQ(r.RSV_UR_KOMI_PRC, Currency(1320));
    EXPECT_EQ(r.IS_KEEP_NUKI, 0);
    EXPECT_FALSE(IsEmptyReservation(r));
    EXPECT_EQ(r.UR_NUKI_PRC, Currency(1000)) << "the current price stays";
    // The third argument says that the cell was emptied; the amount beside it does not count. The
    // reserved price falls back to the current 1000 and its tax is computed anew.
    ASSERT_TRUE(ApplyReserved(r, pcUrNuki, true, Currency(), false));
    EXPECT_EQ(r.RSV_UR_NUKI_PRC, Currency(1000));
    EXPECT_EQ(r.RSV_UR_KOMI_PRC, Currency(1100)) << "the current price with the new rate's tax";
    EXPECT_EQ(r.RSV_UR_PRC_CMTX, Currency(100));
    EXPECT_EQ(r.IS_KEEP_NUKI, 1);

    // At one rate an emptied reservation is empty again.
    TDisp_Rec s = Fill(Goods());
    // Here current and reserved rates are both 10 %, so going back to the current 1000 also gives
    // back 1100, and nothing distinguishes the reservation from the current prices.
    ASSERT_TRUE(ApplyReserved(s, pcUrNuki, false, Currency(1500), false));
    EXPECT_FALSE(IsEmptyReservation(s));
    ASSERT_TRUE(ApplyReserved(s, pcUrNuki, true, Currency(), false));
    EXPECT_TRUE(IsEmptyReservation(s));
    const TRsvValues v = RsvValues(s);
    EXPECT_EQ(v.IS_KEEP_NUKI_PRC, 1);
    EXPECT_EQ(v.UR_NUKI_PRC, Currency()) << "kept prices are stored as 0";
}

TEST(QBRCPRICERec, FilledFromAStoredReservation)
{
    TGoodsRow g = Goods();
    g.HasRsv = true;
    g.RSV_IS_KEEP_NUKI_PRC = 0;
    g.RSV_IS_KEEP_KOMI_PRC = 0;
    g.RsvNukiSet = g.RsvKomiSet = true;
    g.RSV_UR_NUKI_PRC = Currency(1300);
    g.RSV_UR_KOMI_PRC = Currency(1430);
    const TDisp_Rec r = Fill(g);
    EXPECT_EQ(r.RSV_UR_NUKI_PRC, Currency(1300));
    EXPECT_EQ(r.RSV_UR_KOMI_PRC, Currency(1430));
    // The reserved tax is derived from the reserved tax-included price, 1430 x 10 / 110 = 130; the
    // goods row brings none along.
    EXPECT_EQ(r.RSV_UR_PRC_CMTX, Currency(130));
    EXPECT_EQ(r.IS_KEEP_NUKI, 0);
    EXPECT_EQ(r.IS_KEEP_KOMI, 0);
    EXPECT_FALSE(IsEmptyReservation(r));
}

TEST(QBRCPRICERec, AnAlwaysTaxIncludedGoodsKeepsWholeYenTaxesOnItsBodyPrice)
{
    TGoodsRow g = Goods();
    g.IS_UTIZEI = 1;
    g.UR_NUKI_PRC1 = Currency(1000);
    g.UR_HONTAI_PRC = Currency(1000);
    g.UR_PRC_CMTX = Currency(100);
    g.UR_PRICE_KETA = 1;
    TDisp_Rec r = Fill(g, true);
    EXPECT_EQ(r.UR_NUKI_PRC, Currency()) << "shown empty";
    EXPECT_EQ(r.UR_HONTAI_PRC, Currency(1000)) << "the stored body price";
    const TDisp_Rec before = r;
    // The tax would be 1100 - 1000.5 = 99.5, which is not whole. A refused price must leave the
    // record exactly as it was, which the comparison with the earlier copy proves.
    EXPECT_FALSE(ApplyPrice(r, pcUrHontai, Currency(1000.5), true)) << "message 449";
    EXPECT_EQ(r.UR_HONTAI_PRC, Currency(1000));
    EXPECT_FALSE(IsChanged(r, before));
    // The tax is the rest of the tax-included price, 1100 - 990 = 110, and not the 100 that the
    // rate would give.
    ASSERT_TRUE(ApplyPrice(r, pcUrHontai, Currency(990), true));
    EXPECT_EQ(r.UR_PRC_CMTX, Currency(110));
    EXPECT_EQ(r.RSV_UR_HONTAI_PRC, Currency(990)) << "a kept body price follows";
    EXPECT_EQ(GodsValues(r).UR_NUKI_PRC1, Currency(990)) << "the body price is price 1";
    // A reserved body price.
    ASSERT_TRUE(ApplyReserved(r, pcUrHontai, false, Currency(950), true));
    EXPECT_EQ(r.RSV_UR_PRC_CMTX, Currency(150));
    EXPECT_EQ(r.IS_KEEP_HONTAI, 0);
    const TRsvValues v = RsvValues(r);
    // The stored flags are not those of the screen: a reserved body price is written with the
    // tax-included flag at 0 and the tax-excluded one still at 1.
    EXPECT_EQ(v.IS_UTIZEI_PRC, 1);
    EXPECT_EQ(v.IS_KEEP_NUKI_PRC, 1);
    EXPECT_EQ(v.IS_KEEP_KOMI_PRC, 0);
    EXPECT_EQ(v.UR_HONTAI_PRC, Currency(950));
    EXPECT_EQ(v.UR_PRC_CMTX, Currency(150));
    EXPECT_EQ(v.UR_NUKI_PRC, Currency());
    EXPECT_FALSE(ApplyReserved(r, pcUrHontai, false, Currency(950.5), true)) << "449 in reservation too";
}

TEST(QBRCPRICERec, APurchasePriceChangeStoresTheLoadedSellingTaxes)
{
    TGoodsRow g = Goods();
    // The stored body price and tax are 0. Filling works them out from 1100, and they are written
    // even when only the purchase price changes.
    g.UR_HONTAI_PRC = Currency(0);
    g.UR_PRC_CMTX = Currency(0);
    TDisp_Rec r = Fill(g);
    const TDisp_Rec old = r;
    ASSERT_TRUE(ApplyPrice(r, pcSiNuki, Currency(700), false));
    EXPECT_EQ(r.SI_KOMI_PRC, Currency(770));
    EXPECT_TRUE(IsChanged(r, old));
    const TGodsValues v = GodsValues(r);
    EXPECT_EQ(v.UR_HONTAI_PRC, Currency(1000)) << "computed at loading";
    EXPECT_EQ(v.UR_PRC_CMTX, Currency(100));
    EXPECT_EQ(v.SI_KOMI_PRC, Currency(770));
    const TStock_Rec s = StockValues(r);
    EXPECT_EQ(s.GOODS_SEQ, 7);
    EXPECT_EQ(s.SI_NUKI_PRC, Currency(700));
    EXPECT_EQ(s.SI_KOMI_PRC, Currency(770));
    // A purchase side that is not taxable stores its tax-excluded price twice.
    TGoodsRow n = Goods();
    // A purchase kind of 2 bears no tax, as kind 0 does on the selling side: 650 stays 650 in both
    // columns instead of becoming 715.
    n.KND_SI_KAZEI = 2;
    TDisp_Rec t = Fill(n);
    ASSERT_TRUE(ApplyPrice(t, pcSiNuki, Currency(650), false));
    EXPECT_EQ(t.SI_KOMI_PRC, Currency());
    EXPECT_EQ(StockValues(t).SI_KOMI_PRC, Currency(650));
    EXPECT_EQ(GodsValues(t).SI_KOMI_PRC, Currency(650));
}

} // namespace qbrcprice_rec_test
