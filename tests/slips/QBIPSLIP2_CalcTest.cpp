// The arithmetic of the purchase slip screen on its own: a line's amount by
// trade class, the price reload, the line tax, the slip totals and a typed
// slip tax, the tax method of cash slips, the warehouse breakdown after a
// class change, the stock warnings, the rates of specified purchases, the
// checks before storing and the tax-only slip of method 3.
#include "TDMQBPRMSLIP_Fixture.h"

#include "slips/QBIPSLIP1_Calc.h"
#include "slips/QBIPSLIP2_Calc.h"

#include <memory>

class Sire2CalcTest : public SlipModelDb {
protected:
    static constexpr int kSire = 10;
    void SetUp() override
    {
        SlipModelDb::SetUp();
        if (HasFatalFailure())
            return;
        // Credit purchase kinds: 1 purchase, 2 return, 3 discount, 4 charges;
        // number 0 is the tax line.
        struct T {
            int Seq, No, Type, Knd;
            const char* Name;
            const char* Wtax;
        };
        for (const T& t : {T{601, 1, 601, 1, "仕入", "5"}, T{620, 2, 620, 3, "返品", "5"}, T{610, 3, 610, 2, "値引", "5"},
                           T{630, 4, 630, 4, "諸掛", "5"}, T{690, 0, 690, 1, "消費税", "5"}}) {
            Row("QB_TRADKIND", {{"TRADE_SEQ", t.Seq}, {"TRADE_NO", t.No}, {"TRADE_TYPE", t.Type}, {"KND_SEL_TRADE", 6},
                                {"KND_TRADE", t.Knd}, {"TRADE_SNM", QString::fromUtf8(t.Name)}, {"WTAX", t.Wtax},
                                {"DSP_ORDER", t.No}});
        }
        Row("QB_TRADKIND", {{"TRADE_SEQ", 501}, {"TRADE_NO", 1}, {"TRADE_TYPE", 501}, {"KND_SEL_TRADE", 5},
                            {"KND_TRADE", 1}, {"TRADE_SNM", "仕入"}, {"WTAX", "5"}});
        Row("QB_SIREMSTR", {{"CSTM_CD", kSire}, {"CSTM_NM", "仕入先"}, {"IS_USE_GENKIN", 1}, {"IS_USE_KAKE", 1}});
        Row("QB_GODSMSTR", {{"GOODS_SEQ", 1}, {"GOODS_CD", "A1"}, {"GOODS_NM", "商品A"}});
        C = std::make_unique<TQBIPSLIP2Calc>(M);
        C->LoadTrades(6);
        M->ZeiTbl[1] = Currency(10);
        M->ZeiTbl[2] = Currency(8);
        for (int i = 3; i <= 5; ++i)
            M->ZeiTbl[i] = Currency(99.9);
        TSlip_Rec& S = C->Slip_Rec;
        S.KND_DENPYO_INP = 6;
        S.KND_MEISAI_INP = 1;
        S.CSTM_CD = kSire;
        S.WKT_IS_JAPAN = 1;
        S.KND_CMTX_SHIFT = 1;
        S.WKT_KND_CMTX_SHIFT = 1;
        S.WK_KND_HASU = 1;
        S.WK_KND_CMTX_HASU = 1;
        S.TRD_YMD = 20240415;
        S.TANTO_CD = 999999;
        S.CLSS_CD = 999;
        C->TakeOld();
    }
    void TearDown() override
    {
        C.reset();
        SlipModelDb::TearDown();
    }
    // A goods line of trade kind Seq: price P (outside tax), 10 % by entry 1.
    static TMeisai_Rec Goods(int Seq, const char* Code, double Price)
    {
        TMeisai_Rec L{};
        L.TRADE_SEQ = Seq;
        StrToFixed(L.GOODS_CD, 16, QString::fromLatin1(Code));
        L.KND_KAZEI = 1;
        L.WKG_KND_SI_KAZEI = 1;
        L.WKG_SI_NUKI_PRC = Currency(Price);
        L.WKG_SI_KOMI_PRC = Currency(Price * 1.1);
        L.WKG_IS_USE_SI_CMTX_NO = 1;
        L.WKG_SI_CMTX_NO = 1;
        return L;
    }
    int Add(const TMeisai_Rec& L) { return MeisaiList_Add(C->MList, L); }
    TMeisai_Rec At(int i) const { return MeisaiList_Get(C->MList, i); }
    void Set(int i, const TMeisai_Rec& L) { MeisaiList_Update(C->MList, i, L); }

    std::unique_ptr<TQBIPSLIP2Calc> C;
};

TEST_F(Sire2CalcTest, AmountFollowsTheTradeClass)
{
    // Class 3 (return): quantity 5 at 200 gives minus 1,000.
    TMeisai_Rec ret = Goods(620, "A1", 200);
    ret.TRD_SU = Currency(5);
    Add(ret);
    // Class 4 (charges) of a goods priced 150 and no amount yet: 150.
    Add(Goods(630, "A1", 150));
    // Class 2 (discount): a line that turns into a minus class starts at
    // 0; the typed 300 is then kept negative.
    TMeisai_Rec disc = Goods(610, "A1", 0);
    disc.TRD_GAK = Currency(50);
    Add(disc);
    C->ReCalcSlip();
    EXPECT_EQ(At(2).TRD_GAK, Currency());
    disc = At(2);
    disc.TRD_GAK = TQBIPSLIP2Calc::AmountFromTyped(2, Currency(300));
    disc.WK_IS_TRD_GAK = true;
    Set(2, disc);
    C->ReCalcSlip();
    EXPECT_EQ(At(0).TRD_GAK, Currency(-1000));
    EXPECT_EQ(At(1).TRD_GAK, Currency(150));
    EXPECT_EQ(At(1).TRD_SU, Currency()) << "amount-only classes carry no quantity";
    EXPECT_EQ(At(2).TRD_GAK, Currency(-300));
    EXPECT_EQ(TQBIPSLIP2Calc::AmountForEdit(2, At(2).TRD_GAK), Currency(300)) << "shown positive while edited";

    // A typed amount of the class-4 line stays.
    TMeisai_Rec l = At(1);
    l.TRD_GAK = Currency(170);
    Set(1, l);
    C->ReCalcSlip();
    EXPECT_EQ(At(1).TRD_GAK, Currency(170));
}

TEST_F(Sire2CalcTest, PriceIsReloadedOnceWhenTheGoodsChange)
{
    TMeisai_Rec l = Goods(601, "A1", 100);
    l.TRD_SU = Currency(2);
    Add(l);
    C->ReCalcSlip();
    EXPECT_EQ(At(0).TRD_PRC1, Currency(100));
    EXPECT_EQ(At(0).TRD_GAK, Currency(200));
    // A hand-made price survives the same goods code.
    l = At(0);
    l.TRD_PRC1 = Currency(90);
    Set(0, l);
    C->ReCalcSlip();
    EXPECT_EQ(At(0).TRD_PRC1, Currency(90));
    EXPECT_EQ(At(0).TRD_GAK, Currency(180));
    // Other goods: their price.
    l = At(0);
    StrToFixed(l.GOODS_CD, 16, QStringLiteral("B2"));
    l.WKG_SI_NUKI_PRC = Currency(70);
    Set(0, l);
    C->ReCalcSlip();
    EXPECT_EQ(At(0).TRD_PRC1, Currency(70));
}

TEST_F(Sire2CalcTest, LineTaxHalfUpAndSlipTaxBySupplierRounding)
{
    TMeisai_Rec l = Goods(601, "A1", 1005);
    l.TRD_SU = Currency(1);
    Add(l);
    C->ReCalcSlip();
    EXPECT_EQ(At(0).CMTX_RIT, Currency(10));
    EXPECT_EQ(At(0).CMTX_GAK, Currency(101)) << "line tax half up whatever the supplier's rule";
    EXPECT_EQ(C->Slip_Rec.SOTO_CMTX_GAK, Currency(100)) << "slip tax truncated by the supplier's rule";
    EXPECT_EQ(C->Slip_Rec.TRD_GAK, Currency(1105));
    C->AdjustMeisaiCmtx();
    EXPECT_EQ(At(0).CMTX_GAK, Currency(100)) << "the line taxes add up to the slip tax";
}

TEST_F(Sire2CalcTest, TypedSlipTaxIsKeptUntilTheComputedTaxChanges)
{
    TMeisai_Rec l = Goods(601, "A1", 1005);
    l.TRD_SU = Currency(1);
    Add(l);
    C->ReCalcSlip();
    ASSERT_TRUE(C->SlipTaxApplies());
    C->Slip_Rec.SOTO_CMTX_GAK = Currency(99);
    C->ReCalcSlip();
    EXPECT_EQ(C->Slip_Rec.SOTO_CMTX_GAK, Currency(99));
    EXPECT_EQ(C->Slip_Rec.TRD_GAK, Currency(1104));
    // A line change that alters the computed tax takes the computed one.
    l = At(0);
    l.TRD_SU = Currency(2);
    Set(0, l);
    C->ReCalcSlip();
    EXPECT_EQ(C->Slip_Rec.SOTO_CMTX_GAK, Currency(201));
}

TEST_F(Sire2CalcTest, TaxMethodOfCashSlipsAndSuppliers)
{
    struct Case {
        int Kind, SupplierMethod, Expected;
    };
    for (const Case& c : {Case{5, 3, 1}, Case{6, 3, 3}, Case{5, 2, 2}, Case{6, 0, 1}}) {
        C->Slip_Rec.KND_DENPYO_INP = c.Kind;
        C->Slip_Rec.WKT_KND_CMTX_SHIFT = c.SupplierMethod;
        C->Slip_Rec.KND_CMTX_SHIFT = 0;
        C->ReCalcSlip();
        EXPECT_EQ(C->Slip_Rec.KND_CMTX_SHIFT, c.Expected) << c.Kind << "/" << c.SupplierMethod;
    }
}

TEST_F(Sire2CalcTest, WarehousesSwapOnReturnAndEmptyOnAmountOnly)
{
    TMeisai_Rec l = Goods(601, "A1", 100);
    l.TRD_SU = Currency(3);
    l.WKG_IS_STOCK_SU = 1;
    Add(l);
    l = At(0);
    TSokoMeisai_Rec s{};
    s.FRI_SOKO_CD = 0;
    s.UKE_SOKO_CD = 5;
    s.KND_SOKO_UKE = 1;
    s.TRD_SU = Currency(3);
    l.Soko_List->Add(s);
    C->ReCalcSlip();
    l = At(0);
    l.TRADE_SEQ = 620; // return
    Set(0, l);
    C->ReCalcSlip();
    ASSERT_EQ(At(0).Soko_List->Count(), 1);
    const TSokoMeisai_Rec t = At(0).Soko_List->Item<TSokoMeisai_Rec>(0);
    EXPECT_EQ(t.FRI_SOKO_CD, 5);
    EXPECT_EQ(t.UKE_SOKO_CD, 0);
    EXPECT_EQ(t.KND_SOKO_FRI, 1);
    l = At(0);
    l.TRADE_SEQ = 610; // discount
    Set(0, l);
    C->ReCalcSlip();
    EXPECT_EQ(At(0).Soko_List->Count(), 0);
}

TEST_F(Sire2CalcTest, StockWarnings)
{
    struct Case {
        int Seq;
        double Stock, Qty, Low, High, Old;
        int Expected;
    };
    for (const Case& c : {Case{620, 2, 5, 0, 0, 0, 1}, Case{620, 8, 5, 10, 0, 0, 2}, Case{620, 12, 5, 10, 0, 0, 3},
                          Case{601, 18, 5, 0, 20, 0, 5}, Case{601, 25, 5, 0, 20, 0, 4}, Case{601, 18, 5, 0, 20, 5, 0},
                          Case{610, 0, 5, 0, 0, 0, 0}}) {
        TMeisai_Rec l = Goods(c.Seq, "A1", 1);
        l.WKG_IS_STOCK_SU = 1;
        l.WKG_IS_STOCK_MESSAGE = 1;
        l.WKST_STOCK_SU = Currency(c.Stock);
        l.TRD_SU = Currency(c.Qty);
        l.WKG_HATTYU_STOCK_SU = Currency(c.Low);
        l.WKG_MAX_STOCK_SU = Currency(c.High);
        EXPECT_EQ(C->StockWarning(l, Currency(c.Old)), c.Expected) << c.Seq << " " << c.Stock << " " << c.Old;
    }
}

TEST_F(Sire2CalcTest, SpecifiedPurchasesRefuseOldRates)
{
    C->Slip_Rec.WKT_IS_JAPAN = 0;
    TMeisai_Rec l = Goods(601, "A1", 1);
    l.WKG_IS_REVERSE_KAZEI_FUKAZEI = 1;
    l.WKG_KND_UR_KAZEI = 1;
    l.CMTX_RIT = Currency(5);
    EXPECT_EQ(C->LineWTax(l, C->Slip_Rec), QStringLiteral("57"));
    EXPECT_FALSE(C->CheckReverseRate(l));
    l.CMTX_RIT = Currency(10);
    EXPECT_TRUE(C->CheckReverseRate(l));
    l.WKG_IS_REVERSE_KAZEI_FUKAZEI = 0;
    l.CMTX_RIT = Currency(5);
    EXPECT_TRUE(C->CheckReverseRate(l)) << "ordinary import line";
}

// A quantity times price beyond nine digits leaves the line's amount cut to
// 999,999,999, which alone would pass; the check before storing refuses it
// with the amount check's text, for a return's negative product too.
TEST_F(Sire2CalcTest, AnAmountBeyondNineDigitsIsRefusedBeforeStoring)
{
    const int work = 20240420;
    OpenMonth(202404);
    for (int seq : {601, 620}) {
        SCOPED_TRACE(seq);
        MeisaiList_Clear(C->MList);
        TMeisai_Rec l = Goods(seq, "A1", 600000000);
        l.TRD_PRC1 = Currency(600000000);
        l.TRD_SU = Currency(2);
        Add(l);
        C->ReCalcSlip();
        ASSERT_EQ(std::llabs(At(0).TRD_GAK.Raw()), Currency(999999999).Raw());
        const TSire2CheckResult r = C->CheckBeforeUpdate(work, work);
        EXPECT_FALSE(r.Ok);
        EXPECT_EQ(r.Text, QStringLiteral("金額(数量×単価)の自動計算の結果が有効桁数を超えています。"));
        EXPECT_EQ(r.Row, 0);
    }
}

TEST_F(Sire2CalcTest, ChecksBeforeStoring)
{
    const int work = 20240420;
    OpenMonth(202404);
    // No lines.
    TSire2CheckResult r = C->CheckBeforeUpdate(work, work);
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Text, QStringLiteral("明細が入力されていません。"));
    EXPECT_EQ(r.Focus, sfGrid);
    // Two lines at rates not in the table: both once, sorted, one box.
    for (double rate : {7.0, 3.0, 7.0}) {
        TMeisai_Rec l = Goods(601, "A1", 100);
        l.TRD_SU = Currency(1);
        l.WKG_IS_USE_SI_CMTX_NO = 0;
        l.WKG_SI_FIX_CMTX_RIT = Currency(rate);
        Add(l);
    }
    C->ReCalcSlip();
    r = C->CheckBeforeUpdate(work, work);
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.ErrorNo, 975);
    EXPECT_TRUE(r.Text.contains(QStringLiteral("・ 3.0%\r\n・ 7.0%\r\n"))) << qPrintable(r.Text);
    EXPECT_TRUE(r.Text.contains(QStringLiteral("「44 消費税情報」")));
    EXPECT_EQ(r.Row, 0);
    // Usable rates pass; a date after the working date does not.
    for (int i = 0; i < 3; ++i) {
        TMeisai_Rec l = At(i);
        l.CMTX_RIT = Currency(10);
        l.WK_CMTX_NO = 1;
        Set(i, l);
    }
    r = C->CheckBeforeUpdate(work, work);
    EXPECT_TRUE(r.Ok) << qPrintable(r.Text);
    C->Slip_Rec.TRD_YMD = work + 1;
    r = C->CheckBeforeUpdate(work, work);
    EXPECT_EQ(r.Text, QStringLiteral("本日の日付を超えています。"));
    EXPECT_EQ(r.Focus, sfDate);
    // A supplier that takes no credit purchases.
    C->Slip_Rec.TRD_YMD = work;
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_SIREMSTR SET IS_USE_KAKE = 0"));
    M->CloseDataSets();
    r = C->CheckBeforeUpdate(work, work);
    EXPECT_EQ(r.Text, QStringLiteral("無効な取引先コードが入力されています。"));
}

// A correction that keeps the stored slip as history may not move it into
// another fiscal year (months: March 2024 open, April the next year's); the
// purchase screen's box carries its own number.
TEST_F(Sire2CalcTest, CorrectionKeptAsHistoryAcrossTheFiscalYearIsRefused)
{
    OpenMonth(202403);
    TMeisai_Rec l = Goods(601, "A1", 100);
    l.TRD_SU = Currency(1);
    l.CMTX_RIT = Currency(10);
    l.WK_CMTX_NO = 1;
    Add(l);
    C->ReCalcSlip();
    const struct {
        const char* Name;
        TSlip_Mode Mode;
        int OldYmd, NewYmd;
        bool Refused;
    } cases[] = {{"correction into the next year", SMode_Edit, 20240315, 20240415, true},
                 {"correction back into the year before", SMode_Edit, 20240415, 20240315, true},
                 {"correction within the year", SMode_Edit, 20240405, 20240415, false},
                 {"new slip", SMode_New, 20240315, 20240415, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        M->Clear_OldList();
        TSlip_Rec old = C->Slip_Rec;
        old.Meisai_List = nullptr;
        old.TRD_YMD = c.OldYmd;
        old.INP_DATE = 0;
        old.KND_UPD_DEL = 0;
        M->Add_OldRec(old);
        M->Mode = c.Mode;
        C->Slip_Rec.TRD_YMD = c.NewYmd;
        const TSire2CheckResult r = C->CheckBeforeUpdate(20240420, 20240420);
        if (c.Refused) {
            EXPECT_FALSE(r.Ok);
            EXPECT_EQ(r.ErrorNo, 252);
            EXPECT_EQ(r.Text, QStringLiteral("期をまたぐ伝票の訂正はできません。"));
            EXPECT_EQ(r.Focus, sfDate);
        } else {
            EXPECT_NE(r.Text, QStringLiteral("期をまたぐ伝票の訂正はできません。"));
        }
    }
    M->Clear_OldList();
    M->Mode = SMode_New;
}

TEST_F(Sire2CalcTest, PayableCheckOfACorrectionCountsTheDifference)
{
    OpenMonth(202404);
    // The balance holds the stored slip of 99,999,999,800 already; its
    // correction to the same amount must pass.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_SIREMSTR SET TODAY_ZAN = 99999999800"));
    M->CloseDataSets();
    TMeisai_Rec l = Goods(601, "A1", 0);
    l.TRD_GAK = Currency(500);
    l.WK_IS_TRD_GAK = true;
    l.KND_KAZEI = 0;
    l.WKG_KND_SI_KAZEI = 0;
    Add(l);
    C->ReCalcSlip();
    ASSERT_EQ(C->Slip_Rec.TRD_GAK, Currency(500));
    TSire2CheckResult r = C->CheckBeforeUpdate(20240420, 20240420);
    EXPECT_FALSE(r.Ok) << "a new slip would pass the limit";
    EXPECT_EQ(r.Text, QStringLiteral("買掛金残高が有効桁数を超えています。"));

    TSlip_Rec old = C->Slip_Rec;
    old.Meisai_List = nullptr;
    M->Add_OldRec(old);
    M->Mode = SMode_Edit;
    r = C->CheckBeforeUpdate(20240420, 20240420);
    EXPECT_TRUE(r.Ok) << qPrintable(r.Text);
}

TEST_F(Sire2CalcTest, MethodThreeWithoutLinesStoresOnlyTheTaxSlip)
{
    OpenMonth(202404);
    C->Slip_Rec.KND_CMTX_SHIFT = 3;
    C->Slip_Rec.WKT_KND_CMTX_SHIFT = 3;
    C->ReCalcSlip();
    ASSERT_TRUE(C->SlipTaxApplies());
    EXPECT_EQ(C->Slip_Rec.WK_CMTX_NO, 1);
    EXPECT_FALSE(C->CheckBeforeUpdate(20240420, 20240420).Ok) << "no lines and no tax";
    C->Slip_Rec.SOTO_CMTX_GAK = Currency(500);
    C->ReCalcSlip();
    EXPECT_EQ(C->Slip_Rec.SOTO_CMTX_GAK, Currency(500));
    EXPECT_TRUE(C->CheckBeforeUpdate(20240420, 20240420).Ok);

    M->ClearSlipList();
    M->Menu = SMenu_KakeSiire;
    M->SetDefaultData();
    C->WriteToModel(0);
    EXPECT_TRUE(C->MakeCmtxSlip(0));
    ASSERT_EQ(M->GetSlipCount(), 1) << "the empty slip gives way to the tax-only slip";
    const TSlip_Rec t = M->GetSlipRec(0);
    EXPECT_EQ(t.KND_DENPYO_INP, 6);
    EXPECT_EQ(t.KND_CMTX_SHIFT, 0);
    EXPECT_EQ(t.TRD_GAK, Currency(500));
    ASSERT_EQ(LineCount(t), 1);
    const TMeisai_Rec tl = Line(t, 0);
    EXPECT_EQ(tl.KND_REC, 5);
    EXPECT_EQ(tl.CMTX_GAK, Currency(500));
    EXPECT_EQ(tl.TRD_GAK, Currency());
    EXPECT_EQ(tl.CMTX_RIT, Currency(10));
}

// The rate of goods that take theirs from the tax table, as the sales and
// purchase slips and the estimate take it: the entry named, else the first
// one (no entry, one beyond the table); an unused entry stays the line's
// entry with the first one's rate; a fixed rate has no
// entry; then a taxable line finds the entry of a rate it has none for, and
// an untaxed line has none.
TEST_F(Sire2CalcTest, GoodsTakeTheirTableRateOrTheFirstEntry)
{
    const struct {
        int No;
        Currency Rate;
        int Entry;
    } cases[] = {{2, Currency(8), 2}, {1, Currency(10), 1}, {0, Currency(10), 1}, {6, Currency(10), 1},
                 {-1, Currency(10), 1}, {3, Currency(10), 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.No);
        TMeisai_Rec L{};
        L.WK_CMTX_NO = 4;
        TakeGoodsRate(M, true, c.No, Currency(3), L);
        EXPECT_EQ(L.CMTX_RIT, c.Rate);
        EXPECT_EQ(L.WK_CMTX_NO, c.Entry);
    }
    TMeisai_Rec L{};
    L.WK_CMTX_NO = 2;
    TakeGoodsRate(M, false, 2, Currency(8), L);
    EXPECT_EQ(L.CMTX_RIT, Currency(8));
    EXPECT_EQ(L.WK_CMTX_NO, 0);
    SettleLineRate(M, true, L);
    EXPECT_EQ(L.WK_CMTX_NO, 2);
    L.WK_CMTX_NO = 5;
    SettleLineRate(M, true, L);
    EXPECT_EQ(L.WK_CMTX_NO, 5) << "an entry it has is kept";
    SettleLineRate(M, false, L);
    EXPECT_EQ(L.CMTX_RIT, Currency());
    EXPECT_EQ(L.WK_CMTX_NO, 0);
}
