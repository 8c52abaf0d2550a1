/*
 * Recomputes an estimate in three passes: the header's tax method, then the lines, then the totals
 * on the header. A line is measured against its former state in OldList and OldSlip, so a price or
 * rate already on it is replaced only when something it depends on has changed. The list hands out
 * line records that are worked on and written back with MeisaiList_Update. Estimate taxes come
 * from amounts summed per rate, not from the line taxes, which is why SettleLineTaxes exists as a
 * separate step for the caller. Slip and Model must be set before a recalculation.
 */
#include "documents/estimates/QBIPEstm_Calc.h"

#include "platform/db/FDQuery.h"
#include "shell/QBTextUtils.h"
#include "shell/TObj_List.h"
#include "slips/QBIPSLIP1_Calc.h"
#include "slips/TDMQBPRMSLIP.h"
#include "util/ssRound.h"

namespace {

constexpr long double EckHundred = 100.0L;
long double EcD(Currency C) { return static_cast<long double>(C.Raw()) / Currency::Scale; }
const Currency EckNoRate = Currency(99.9);

// Kinds 2 and 4 carry an amount only; CalcLine clears their unit price and quantity.
bool EcKindNoQty(int Kind) { return Kind == 2 || Kind == 4; }

} // namespace

QString EstmDeletedGoodsMark() { return QB_DELETED_GOODS_CD; }

// Answers 0 when there is no model or no control record, so callers cannot tell a missing setting
// from a stored 0.
int TEstmCalc::CtrlInt(const char* Column) const
{
    TFDQuery* q = nullptr;
    if (!Model || !Model->GetQuery_CTRL(q) || !q)
        return 0;
    return SlipCol_Int(q, Column);
}

int TEstmCalc::TradeKind(int Seq) const { return SlipTradeInt(Model, Seq, "KND_TRADE"); }

int TEstmCalc::TradeType(int Seq) const
{
    // A trade kind of another selection kind has no type on an estimate.
    if (SlipTradeInt(Model, Seq, "KND_SEL_TRADE") != 0)
        return 0;
    return SlipTradeInt(Model, Seq, "TRADE_TYPE");
}

// Walks the selectable trade kinds once, remembering the first as the fallback. With TRADE_NO 1,
// 2, 5 and a goods number of 5 the third one's TRADE_SEQ is returned; with 0 or 7 it is the first
// one's. An empty set gives 0, and CalcLine then leaves the line uncomputed.
int TEstmCalc::DefaultTradeSeq(const TMeisai_Rec& Line) const
{
    TFDQuery* q = nullptr;
    if (!Model->GetQuery_TradeDsp(0, q) || !q)
        return 0;
    int first = 0;
    for (q->First(); !q->Eof(); q->Next()) {
        const int seq = SlipCol_Int(q, "TRADE_SEQ");
        if (first == 0)
            first = seq;
        if (Line.WKG_UR_TRADE_NO != 0 && SlipCol_Int(q, "TRADE_NO") == Line.WKG_UR_TRADE_NO)
            return seq;
    }
    return first;
}

bool TEstmCalc::IsTaxable(const TMeisai_Rec& Line, const TSlip_Rec& Slip)
{
    return Line.KND_KAZEI == 1 && Slip.WKT_IS_JAPAN == 1;
}

// The result is 1 or 2 whenever the method is chosen anew. A method already set stays while the
// customer is unchanged, so a switch made on the screen survives recalculation. Otherwise the
// customer's value counts if it is 1 to 3, else the control setting; a 3 ends as 1. For example,
// customer 0 and control 2 give 2, while customer 3 gives 1 without asking the control setting.
void TEstmCalc::SetTaxMethod()
{
    TSlip_Rec& S = *Slip;
    if (OldSlip && S.CSTM_CD == OldSlip->CSTM_CD && S.KND_CMTX_SHIFT != 0)
        return;
    int v = S.WKT_KND_CMTX_SHIFT;
    if (v < 1 || v > 3)
        v = CtrlInt("KND_CMTX_SHIFT");
    if (v == 3 || v < 1 || v > 3)
        v = v == 2 ? 2 : 1;
    S.KND_CMTX_SHIFT = v;
}

// The steps build on each other: trade kind and tax class decide the line's tax method, that
// decides which price is taken, and price and quantity give the amount the tax is computed from.
void TEstmCalc::CalcLine(int Index, TMeisai_Rec& L) const
{
    const TSlip_Rec& S = *Slip;
    const TSlip_Rec Empty{};
    const TSlip_Rec& O = OldSlip ? *OldSlip : Empty;
    const TMeisai_Rec P = PreviousLine(Index);
    const bool goods = HasRealGoods(L);
    const bool utizei = L.WKG_IS_UTIZEI == 1;

    if (L.TRADE_SEQ == 0 && goods)
        L.TRADE_SEQ = DefaultTradeSeq(L);
    // The goods overrule the line's tax class where they fix one. In the remaining cases the class
    // already on the line stays.
    if (goods) {
        if (utizei)
            L.KND_KAZEI = 1;
        else if (L.WKG_KND_UR_KAZEI == 0 || L.WKG_KND_UR_KAZEI == 2)
            L.KND_KAZEI = L.WKG_KND_UR_KAZEI;
        else if (S.WKT_IS_JAPAN != 1 && L.WKG_IS_REVERSE_KAZEI_FUKAZEI == 1)
            L.KND_KAZEI = 2;
    }
    if (L.TRADE_SEQ == 0 || !goods)
        return;

    const bool taxable = IsTaxable(L, S);
    // Goods always priced with tax get method 4 whatever the header says, and untaxed lines get 1,
    // so only ordinary taxable lines follow the header's method.
    L.KND_CMTX_SHIFT = utizei ? 4 : (taxable ? S.KND_CMTX_SHIFT : 1);
    const int kind = TradeKind(L.TRADE_SEQ);
    const int pkind = TradeKind(P.TRADE_SEQ);
    const int prcKeta = L.WKG_UR_PRICE_KETA;
    const int suKeta = L.WKG_UR_SURYO_KETA;

    const bool cstmChanged = S.CSTM_CD != O.CSTM_CD;
    const bool useCstmPrc = CtrlInt("IS_USE_CSTM_PRC") == 1;
    const bool rate = S.WKT_IS_USE_PRC_RIT == 1;
    // When none of these conditions holds, the unit price on the line is kept, including one typed
    // by hand. A new customer alone reprices only if customer prices are in use or a price rate
    // applies to the new or the former customer.
    const bool reprice = FixedToStr(L.GOODS_CD) != FixedToStr(P.GOODS_CD) || L.KND_CMTX_SHIFT != P.KND_CMTX_SHIFT
                         || (EcKindNoQty(pkind) && !EcKindNoQty(kind)) || (cstmChanged && useCstmPrc && !rate)
                         || (cstmChanged && (rate || O.WKT_IS_USE_PRC_RIT == 1));
    if (reprice) {
        L.UR_PRC_CMTX = Currency();
        const bool komi = L.KND_CMTX_SHIFT == 2 || L.KND_CMTX_SHIFT == 4;
        const Currency price = komi ? L.WKG_UR_KOMI_PRC1 : L.WKG_UR_NUKI_PRC1;
        if (utizei) {
            L.TRD_PRC1 = Model->ProcHasuu_Tanka(prcKeta, EcD(L.WKG_UR_HONTAI_PRC + L.WKG_UR_PRC_CMTX));
            L.UR_PRC_CMTX = L.WKG_UR_PRC_CMTX;
        } else if (!useCstmPrc || rate) {
            // With a rate of 80 a list price of 1000 becomes 1000 * 80 / 100 = 800, then rounded
            // to the goods' price digits.
            L.TRD_PRC1 = rate ? Model->ProcHasuu_Tanka(prcKeta, EcD(price) * EcD(S.WKT_PRC_RIT) / EckHundred)
                              : Model->ProcHasuu_Tanka(prcKeta, EcD(price));
        } else {
            TFDQuery* q = nullptr;
            if (L.GOODS_SEQ != 0 && Model->GetQuery_GodsPrce(S.CSTM_CD, L.GOODS_SEQ, q) && q) {
                TField* f = q->FindField(komi && L.KND_CMTX_SHIFT == 2 ? QStringLiteral("KOMI_PRC")
                                                                       : QStringLiteral("NUKI_PRC"));
                // The field is read as an integer in ten-thousandths: 1234500 means 123.45.
                const long double v = f ? static_cast<long double>(f->GetAsLargeInt()) / 10000.0L : 0;
                L.TRD_PRC1 = Model->ProcHasuu_Tanka(prcKeta, RoundDown(-5, static_cast<double>(v)));
            } else {
                L.TRD_PRC1 = Model->ProcHasuu_Tanka(prcKeta, EcD(price));
            }
        }
        L.WK_IS_URI_PRC = true;
    }
    // The price is kept aside before it is cleared, because a line of kind 4 takes it over as its
    // amount: price 5000 becomes amount 5000 with price and quantity 0. WK_IS_TRD_GAK then stops
    // the next run from replacing that amount with the cleared price.
    const Currency U = L.TRD_PRC1;
    if (EcKindNoQty(kind)) {
        L.TRD_PRC1 = Currency();
        L.WK_IS_URI_PRC = false;
    }
    L.TRD_PRC1 = Model->ProcHasuu_Tanka(prcKeta, EcD(L.TRD_PRC1));
    if (EcKindNoQty(kind)) {
        L.TRD_SU = Currency();
        L.WK_IS_SUURYO = false;
    }
    L.TRD_SU = Model->ProcHasuu_Suu(suKeta, EcD(L.TRD_SU));

    if (kind == 4 && !L.WK_IS_TRD_GAK) {
        L.TRD_GAK = Model->ProcHasuu_GAK(S.WK_KND_HASU, EcD(U));
        // Both factors must be non-zero; otherwise an amount entered directly is left alone. Kind
        // 3 turns the sign: 200 * 3 gives -600.
        L.WK_IS_TRD_GAK = true;
    } else if (L.TRD_PRC1 != Currency() && L.TRD_SU != Currency()) {
        Currency g = Model->ProcHasuu_GAK(S.WK_KND_HASU, EcD(L.TRD_PRC1) * EcD(L.TRD_SU));
        L.TRD_GAK = kind == 3 ? -g : g;
        L.WK_IS_TRD_GAK = true;
    } else if ((kind == 2 || kind == 3) != (pkind == 2 || pkind == 3)) {
        // A line that turns into or out of a discount or return starts its
        // amount again, also when it had no trade kind before; a line just
        // added to the list turns from an empty one.
        L.TRD_GAK = Currency();
        L.WK_IS_TRD_GAK = true;
    }

    const bool wasTaxable = IsTaxable(P, O);
    // The goods' rate is fetched again only when the goods changed or the line has just become
    // taxable; otherwise the rate on the line goes on to SettleLineRate.
    if (!(FixedToStr(L.GOODS_CD) == FixedToStr(P.GOODS_CD) && wasTaxable == taxable) && taxable)
        TakeGoodsRate(Model, L.WKG_IS_USE_UR_CMTX_NO == 1, L.WKG_UR_CMTX_NO, L.WKG_UR_FIX_CMTX_RIT, L);
    SettleLineRate(Model, taxable, L);

    // Lines are rounded with the fixed mode 2 but the estimate's taxes with WK_KND_CMTX_HASU, so
    // the two need not add up until SettleLineTaxes has run.
    L.CMTX_GAK = Model->ProcHasuu_CMTX_GAK(2, TSalesSlipCalc::LineTaxUnrounded(L, kind, utizei));
}

// The tax method comes first because CalcLine copies it into the lines, and the totals last
// because they read the finished list. If the caller does not refresh OldSlip and OldList
// afterwards, the next run sees the same changes again and reprices over typed prices.
void TEstmCalc::Recalc(int Index)
{
    SetTaxMethod();
    const int n = MList ? MList->Count() : 0;
    if (Index < 0) {
        for (int i = 0; i < n; ++i) {
            TMeisai_Rec L = MeisaiList_Get(MList, i);
            CalcLine(i, L);
            MeisaiList_Update(MList, i, L);
        }
    } else if (Index < n) {
        TMeisai_Rec L = MeisaiList_Get(MList, Index);
        CalcLine(Index, L);
        MeisaiList_Update(MList, Index, L);
    }
    SetTotals();
}

void TEstmCalc::SumByTaxRate(TEstmTaxSums& Sums) const
{
    Sums = TEstmTaxSums{};
    const TSlip_Rec& S = *Slip;
    const int cnt = MList ? MList->Count() : 0;
    for (int i = 0; i < cnt; ++i) {
        const TMeisai_Rec L = MeisaiList_Get(MList, i);
        if (L.KND_CMTX_SHIFT == 3)
            continue;
        // The number indexes the sums, so a line whose rate is not found as 1 to 5 is left out of
        // them.
        const int n = Model->SearchZeiNo(L.CMTX_RIT);
        if (n < 1 || n > 5)
            continue;
        if (L.WKG_IS_UTIZEI == 1 || L.KND_CMTX_SHIFT == 4)
            Sums.UtizeiGoodsTax += L.CMTX_GAK;
        else if (L.KND_CMTX_SHIFT == 1)
            Sums.SotoGak[n] += L.TRD_GAK;
        else if (L.KND_CMTX_SHIFT == 2)
            Sums.UtiGak[n] += L.TRD_GAK;
    }
    for (int n = 1; n <= 5; ++n) {
        const long double r = EcD(Model->ZeiTbl[n]);
        if (Model->ZeiTbl[n] >= EckNoRate)
            continue;
        // Each rate is rounded once, on its sum. At 10 percent, 1000 without tax gives 1000 * 10 /
        // 100 = 100, and 1100 with tax contains 1100 * 10 / 110 = 100.
        Sums.SotoTax[n] = Model->ProcHasuu_CMTX_GAK(S.WK_KND_CMTX_HASU, EcD(Sums.SotoGak[n]) * r / EckHundred);
        Sums.UtiTax[n] = Model->ProcHasuu_CMTX_GAK(S.WK_KND_CMTX_HASU, EcD(Sums.UtiGak[n]) * r / (EckHundred + r));
    }
}

void TEstmCalc::SetTotals()
{
    TSlip_Rec& S = *Slip;
    const TSalesSlipCalc::TLineTotals t = TSalesSlipCalc::SumLines(Model, MList);
    TEstmTaxSums sums;
    SumByTaxRate(sums);
    const Currency sotoTax = sums.SotoTaxTotal();
    const Currency utiTax = sums.UtiTaxTotal();
    S.SOTO_TRD_GAK = t.Soto;
    S.UTI_TRD_GAK = t.Uti;
    S.ARARI_GAK = t.Arari;
    S.SOTO_CMTX_GAK = sotoTax;
    S.UTI_CMTX_GAK = utiTax;
    // Tax contained in the prices is not added again: 1000 plus 100 tax and 1100 including 100
    // total 2200, while EST_CMTX_GAK shows 200.
    S.EST_GOKEI_GAK = t.Soto + sotoTax + t.Uti;
    S.EST_CMTX_GAK = sotoTax + utiTax;
    S.ARARI_RIT = t.ProfitRate();
}

// The sums are taken afresh from the list, so the lines must already be recalculated.
void TEstmCalc::SettleLineTaxes()
{
    TEstmTaxSums sums;
    SumByTaxRate(sums);
    TSalesSlipCalc::SettleLineTaxes(Model, *Slip, MList, sums);
}

void TEstmCalc::SetTradeTypes()
{
    const int cnt = MList ? MList->Count() : 0;
    for (int i = 0; i < cnt; ++i) {
        TMeisai_Rec L = MeisaiList_Get(MList, i);
        L.TRADE_TYPE = TradeType(L.TRADE_SEQ);
        MeisaiList_Update(MList, i, L);
    }
}
