// The estimate arithmetic: line amounts by trade kind, the price rate, the
// line tax and the settling of the line taxes to the estimate tax.
#include "EstmScreenFixture.h"

#include "shell/TObj_List.h"
#include "slips/QBIPSLIP1_Calc.h"

namespace {

class EstmCalc : public EstmScreenDb {
protected:
    void SetUp() override
    {
        EstmScreenDb::SetUp();
        if (HasFatalFailure())
            return;
        MList = NewMeisaiList();
        OldList = NewMeisaiList();
        S.CSTM_CD = kCstm;
        S.WKT_IS_JAPAN = 1;
        S.KND_CMTX_SHIFT = 1;
        S.WK_KND_HASU = 1;
        S.WK_KND_CMTX_HASU = 1;
        O = S;
        C.Model = M;
        C.Slip = &S;
        C.OldSlip = &O;
        C.MList = MList;
        C.OldList = OldList;
    }
    void TearDown() override
    {
        MeisaiList_Free(MList);
        MeisaiList_Free(OldList);
        EstmScreenDb::TearDown();
    }
    // A line of goods G7 (price 1,000 yen, 10 %) on trade kind Seq.
    TMeisai_Rec Line(int Seq)
    {
        TMeisai_Rec L{};
        L.TRADE_SEQ = Seq;
        L.KND_KAZEI = 1;
        L.CMTX_RIT = Currency::FromRaw(999000);
        M->SetInfo_Goods(QStringLiteral("G7"), L, true);
        StrToFixed(L.GOODS_CD, 16, QStringLiteral("G7"));
        return L;
    }
    // Computes L as a line just entered (no former line).
    TMeisai_Rec Calc(TMeisai_Rec L)
    {
        MeisaiList_Clear(MList);
        MeisaiList_Clear(OldList);
        MeisaiList_Add(MList, L);
        C.Recalc(0);
        return MeisaiList_Get(MList, 0);
    }

    TSlip_Rec S{}, O{};
    TObj_List* MList = nullptr;
    TObj_List* OldList = nullptr;
    TEstmCalc C;
};

TEST_F(EstmCalc, AmountsFollowTheTradeKind)
{
    // A discount line whose amount is typed as 500 keeps -500 (the amount
    // field turns the sign); its tax at 10 % is -50.
    TMeisai_Rec d = Calc(Line(2));
    MeisaiList_Copy(MList, OldList);
    d.TRD_GAK = Currency(-500);
    d.WK_IS_TRD_GAK = true;
    MeisaiList_Update(MList, 0, d);
    C.Recalc(0);
    d = MeisaiList_Get(MList, 0);
    EXPECT_EQ(d.TRD_GAK, Currency(-500));
    EXPECT_EQ(d.CMTX_GAK, Currency(-50));
    EXPECT_EQ(d.TRD_SU, Currency());
    EXPECT_EQ(d.TRD_PRC1, Currency());

    // A return of 2 at 300: -600.
    TMeisai_Rec r = Line(3);
    r.TRD_SU = Currency(2);
    r = Calc(r);
    ASSERT_EQ(r.TRD_PRC1, Currency(1000)); // the goods' price first
    MeisaiList_Copy(MList, OldList);
    r.TRD_PRC1 = Currency(300);
    MeisaiList_Update(MList, 0, r);
    C.Recalc(0);
    r = MeisaiList_Get(MList, 0);
    EXPECT_EQ(r.TRD_GAK, Currency(-600));
    EXPECT_EQ(r.CMTX_GAK, Currency(-60));

    // Kind 4 without a typed amount takes the goods' price as amount and
    // keeps no quantity or price.
    const TMeisai_Rec k = Calc(Line(4));
    EXPECT_EQ(k.TRD_GAK, Currency(1000));
    EXPECT_EQ(k.TRD_SU, Currency());
    EXPECT_EQ(k.TRD_PRC1, Currency());

    EXPECT_EQ(S.SOTO_TRD_GAK, Currency(1000));
    EXPECT_EQ(S.SOTO_CMTX_GAK, Currency(100));
    EXPECT_EQ(S.EST_GOKEI_GAK, Currency(1100));
}

// A line that joins the estimate as a discount or a return is measured
// against an empty former line: an amount typed before its goods starts
// again; other kinds keep it.
TEST_F(EstmCalc, ANewDiscountOrReturnLineStartsItsAmountAgain)
{
    for (const auto& [seq, amount] : {std::pair{2, Currency()}, {3, Currency()}, {4, Currency(-700)}}) {
        SCOPED_TRACE(seq);
        TMeisai_Rec l = Line(seq);
        l.TRD_GAK = Currency(-700);
        l.WK_IS_TRD_GAK = true;
        EXPECT_EQ(Calc(l).TRD_GAK, amount);
    }
}

TEST_F(EstmCalc, ALineTurningIntoADiscountOrReturnStartsItsAmountAgain)
{
    // A row that held an amount but no goods, and so no trade kind, gets
    // goods of a discount or a return: the amount starts again.
    // The same amount on a kind that is neither stays.
    const struct {
        int Seq;
        Currency Amount;
    } cases[] = {{2, Currency()}, {3, Currency()}, {4, Currency(-700)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Seq);
        TMeisai_Rec former{};
        former.KND_KAZEI = 1;
        former.CMTX_RIT = Currency::FromRaw(999000);
        former.TRD_GAK = Currency(-700);
        former.WK_IS_TRD_GAK = true;
        MeisaiList_Clear(MList);
        MeisaiList_Clear(OldList);
        MeisaiList_Add(MList, former);
        C.Recalc(0);
        ASSERT_EQ(MeisaiList_Get(MList, 0).TRD_GAK, Currency(-700)); // a line without goods keeps its amount
        MeisaiList_Copy(MList, OldList);
        TMeisai_Rec l = Line(c.Seq);
        l.TRD_GAK = Currency(-700);
        l.WK_IS_TRD_GAK = true;
        MeisaiList_Update(MList, 0, l);
        C.Recalc(0);
        EXPECT_EQ(MeisaiList_Get(MList, 0).TRD_GAK, c.Amount);
    }
}

TEST_F(EstmCalc, PriceRateAndTaxMethod)
{
    S.WKT_IS_USE_PRC_RIT = 1;
    S.WKT_PRC_RIT = Currency(90);
    TMeisai_Rec L = Line(1);
    L.TRD_SU = Currency(1);
    L = Calc(L);
    EXPECT_EQ(L.TRD_PRC1, Currency(900));
    EXPECT_EQ(L.TRD_GAK, Currency(900));
    EXPECT_EQ(L.CMTX_RIT, Currency(10));

    // Tax included (method 2): 1,100 at 10 % holds 100.
    S.WKT_IS_USE_PRC_RIT = 0;
    S.KND_CMTX_SHIFT = 2;
    O = S;
    L = Line(1);
    L.TRD_SU = Currency(1);
    L.WKG_UR_KOMI_PRC1 = Currency(1100);
    L = Calc(L);
    EXPECT_EQ(L.KND_CMTX_SHIFT, 2);
    EXPECT_EQ(L.TRD_GAK, Currency(1100));
    EXPECT_EQ(L.CMTX_GAK, Currency(100));
    EXPECT_EQ(S.UTI_CMTX_GAK, Currency(100));
    EXPECT_EQ(S.EST_GOKEI_GAK, Currency(1100));
}

TEST_F(EstmCalc, LineTaxesAreSettledOnTheLastLine)
{
    MeisaiList_Clear(MList);
    for (int g : {333, 333, 334}) {
        TMeisai_Rec L = Line(1);
        L.TRD_SU = Currency(1);
        L.WKG_UR_NUKI_PRC1 = Currency(g);
        MeisaiList_Add(MList, L);
    }
    C.Recalc(-1);
    EXPECT_EQ(MeisaiList_Get(MList, 2).CMTX_GAK, Currency(33));
    EXPECT_EQ(S.EST_CMTX_GAK, Currency(100));
    C.SettleLineTaxes();
    EXPECT_EQ(MeisaiList_Get(MList, 0).CMTX_GAK, Currency(33));
    EXPECT_EQ(MeisaiList_Get(MList, 1).CMTX_GAK, Currency(33));
    EXPECT_EQ(MeisaiList_Get(MList, 2).CMTX_GAK, Currency(34));
    C.SetTradeTypes();
    EXPECT_EQ(MeisaiList_Get(MList, 0).TRADE_TYPE, 201);
}

TEST_F(EstmCalc, ExportCustomerCarriesNoTax)
{
    S.WKT_IS_JAPAN = 0;
    O = S;
    TMeisai_Rec L = Line(1);
    L.TRD_SU = Currency(2);
    L = Calc(L);
    EXPECT_EQ(L.TRD_GAK, Currency(2000));
    EXPECT_EQ(L.CMTX_GAK, Currency());
    EXPECT_EQ(L.CMTX_RIT, Currency());
    EXPECT_EQ(S.EST_CMTX_GAK, Currency());
}

// A line's trade kind as the estimate and the sales slip look it up: none
// for 0 or a trade kind that is not there; a trade kind of the sales has no
// type on an estimate, though the sales slip reads it.
TEST_F(EstmCalc, TradeLookupsOfNoneUnknownAndSalesTradeKinds)
{
    Row("QB_TRADKIND", {{"TRADE_SEQ", 11}, {"TRADE_NO", 5}, {"TRADE_TYPE", 101}, {"KND_SEL_TRADE", 2},
                        {"KND_TRADE", 1}, {"TRADE_SNM", QStringLiteral("掛売上")}, {"WTAX", "11"}, {"DSP_ORDER", 5}});
    M->CloseDataSets();
    TSalesSlipCalc Sales;
    Sales.Model = M;
    const struct {
        int Seq, Kind, EstmType, SalesType, No;
        const char* WTax;
    } cases[] = {{0, 0, 0, 0, 0, ""}, {99, 0, 0, 0, 0, ""}, {3, 3, 220, 220, 3, "1"}, {11, 1, 0, 101, 5, "11"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Seq);
        EXPECT_EQ(C.TradeKind(c.Seq), c.Kind);
        EXPECT_EQ(C.TradeType(c.Seq), c.EstmType);
        EXPECT_EQ(Sales.TradeKind(c.Seq), c.Kind);
        EXPECT_EQ(Sales.TradeType(c.Seq), c.SalesType);
        EXPECT_EQ(Sales.TradeNo(c.Seq), c.No);
        EXPECT_EQ(Sales.TradeWTax(c.Seq), QString::fromLatin1(c.WTax));
    }
}

} // namespace
