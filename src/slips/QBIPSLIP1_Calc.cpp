/*
 * Recomputes a sales slip's lines and derives its totals and consumption tax from them.
 * RecalcLines copies a line out of MList, passes it through the goods or the amount calculation,
 * writes it back and then sets the totals on Slip. What changed is judged against OldSlip and
 * OldList, which are read here and not refreshed, so the caller must renew them after a
 * recalculation. Tax is worked out twice, per line and per sum of a tax rate. SpreadSlipTax
 * reconciles the two and has to come last, because a further recalculation restores the separately
 * rounded line taxes.
 */
#include "slips/QBIPSLIP1_Calc.h"

#include "core/TDMQB_MASTER.h"
#include "platform/db/FDQuery.h"
#include "shell/QBTextUtils.h"
#include "shell/TObj_List.h"
#include "slips/TDMQBPRMSLIP.h"
#include "util/ssRound.h"

namespace {

constexpr long double kHundred = 100.0L;

// Rates come out as percentages, not fractions, which is why the formulas below divide by kHundred
// or by kHundred plus the rate.
long double D(Currency C)
{
    return static_cast<long double>(C.Raw()) / Currency::Scale;
}

// These trade kinds carry no unit price or quantity: CalcGoodsLine zeroes both for them and works
// from the amount.
bool IsKind24(int K)
{
    return K == 2 || K == 4;
}

// When a line crosses the border of this group its amount is reset to zero, so going from kind 1
// to 3 clears a typed amount while going from 2 to 3 keeps it.
bool IsKind23(int K)
{
    return K == 2 || K == 3;
}

// A rate of 99.9 percent or more marks an unused tax-table entry.
const Currency kUnusedRate = Currency::FromRaw(999000);

} // namespace

// ---- trade lookups -------------------------------------------------------------

namespace {

// Seq 0 never reaches the model. The condition is evaluated before q is read, so q already holds
// what the call put there.
TFDQuery* TradeOfSeq(TDMQBPRMSLIP* Model, int Seq)
{
    TFDQuery* q = nullptr;
    return Seq != 0 && Model->GetQuery_TradeBySEQ(Seq, q) ? q : nullptr;
}

} // namespace

int SlipTradeInt(TDMQBPRMSLIP* Model, int Seq, const char* Column)
{
    TFDQuery* q = TradeOfSeq(Model, Seq);
    return q ? SlipCol_Int(q, Column) : 0;
}

QString SlipTradeStr(TDMQBPRMSLIP* Model, int Seq, const char* Column)
{
    TFDQuery* q = TradeOfSeq(Model, Seq);
    return q ? SlipCol_Str(q, Column) : QString();
}

// With entry 3 unused, No 3 gives WK_CMTX_NO 3 but the rate of entry 1; No 7 gives entry 1 for
// both. The range test comes first in the condition because No is used as an index into ZeiTbl.
void TakeGoodsRate(TDMQBPRMSLIP* Model, bool UseTable, int No, Currency Fixed, TMeisai_Rec& L)
{
    if (!UseTable) {
        L.CMTX_RIT = Fixed;
        L.WK_CMTX_NO = 0;
        return;
    }
    // The goods keep their entry even when it is unused: its rate is then
    // the first entry's, and F2 steps on from the goods' own entry.
    const bool inTable = No >= 1 && No <= 5;
    L.WK_CMTX_NO = inTable ? No : 1;
    L.CMTX_RIT = inTable && Model->ZeiTbl[No] < kUnusedRate ? Model->ZeiTbl[No] : Model->ZeiTbl[1];
}

void SettleLineRate(TDMQBPRMSLIP* Model, bool Taxable, TMeisai_Rec& L)
{
    if (Taxable) {
        // An entry already set is left alone, so the one TakeGoodsRate kept for goods with an
        // unused entry is not replaced by a search on the rate.
        if (L.WK_CMTX_NO == 0)
            L.WK_CMTX_NO = Model->SearchZeiNo(L.CMTX_RIT);
    } else {
        L.CMTX_RIT = Currency();
        L.WK_CMTX_NO = 0;
    }
}

int TSalesSlipCalc::SelKind() const
{
    return Slip->KND_DENPYO_INP == 1 ? 1 : 2;
}

int TSalesSlipCalc::TradeKind(int Seq) const { return SlipTradeInt(Model, Seq, "KND_TRADE"); }

int TSalesSlipCalc::TradeType(int Seq) const { return SlipTradeInt(Model, Seq, "TRADE_TYPE"); }

int TSalesSlipCalc::TradeNo(int Seq) const { return SlipTradeInt(Model, Seq, "TRADE_NO"); }

QString TSalesSlipCalc::TradeWTax(int Seq) const { return SlipTradeStr(Model, Seq, "WTAX").left(2); }

// Walks the trades of the current selection kind and returns the first match. A failed query gives
// 0, just as an unknown number does.
int TSalesSlipCalc::TradeSeqOfNo(int No) const
{
    TFDQuery* q = nullptr;
    if (No == 0 || !Model->GetQuery_Trade(SelKind(), q))
        return 0;
    for (q->First(); !q->Eof(); q->Next())
        if (SlipCol_Int(q, "TRADE_NO") == No)
            return SlipCol_Int(q, "TRADE_SEQ");
    return 0;
}

int TSalesSlipCalc::DefaultTradeSeq(const TMeisai_Rec& Line) const
{
    const int seq = TradeSeqOfNo(Line.WKG_UR_TRADE_NO);
    if (seq != 0 && Model->IsDsp(seq))
        return seq;
    return Model->GetTradeSeqOnTop(SelKind());
}

// ---- small rules -------------------------------------------------------------------

bool TSalesSlipCalc::IsTaxableDomestic(const TMeisai_Rec& Line, const TSlip_Rec& Slip)
{
    return Line.KND_KAZEI == 1 && Slip.WKT_IS_JAPAN == 1;
}

// The tax is taken out of a tax-inclusive amount: 1100 at 10 percent contains 1100 * 10 / 110 =
// 100, leaving 1000. At rate 0 the amount comes back unchanged.
Currency TSalesSlipCalc::TaxExcluded(Currency Rate, Currency Amount)
{
    const double tax = RoundOff(-1, static_cast<double>(D(Amount) * D(Rate) / (kHundred + D(Rate))));
    return Amount - Currency(tax);
}

long double TSalesSlipCalc::LineTaxUnrounded(const TMeisai_Rec& L, int Kind, bool Utizei)
{
    const long double rate = D(L.CMTX_RIT);
    if (Utizei) {
        // Without a quantity or unit price there is no unit tax to multiply, so the tax is taken
        // out of the amount: 1080 at 8 percent gives 1080 * 8 / 108 = 80. The amount brings its
        // own sign.
        if (L.TRD_SU == Currency() || L.TRD_PRC1 == Currency() || IsKind24(Kind))
            return D(L.TRD_GAK) * rate / (kHundred + rate);
        // The quantity of a return stays as entered while its amount is negated, so the sign has
        // to be set here: unit tax 8 times 3 gives -24.
        if (Kind == 3)
            return -(D(L.UR_PRC_CMTX) * D(L.TRD_SU));
        return D(L.UR_PRC_CMTX) * D(L.TRD_SU);
    }
    if (L.KND_CMTX_SHIFT == 1)
        return D(L.TRD_GAK) * rate / kHundred;
    if (L.KND_CMTX_SHIFT == 2)
        return D(L.TRD_GAK) * rate / (kHundred + rate);
    return 0;
}

bool TSlipLinesCalc::HasRealGoods(const TMeisai_Rec& Line)
{
    const QString code = FixedToStr(Line.GOODS_CD);
    return !code.isEmpty() && code != QB_DELETED_GOODS_CD;
}

// Reads the tax code in WTAX, so outside an import it has to run after GetTaxKindCode has filled
// that field for the current trade.
bool TSalesSlipCalc::KindApplies(const TMeisai_Rec& Line) const
{
    if (!IsTaxableDomestic(Line, *Slip))
        return false;
    const int table = Model->GetJigyoTableNo(Slip->TRD_YMD);
    if (table != 1 && table != 2)
        return false;
    const QString w = FixedToStr(Line.WTAX);
    return w == QLatin1String("1") || w == QLatin1String("11");
}

bool TSlipLinesCalc::HasPreviousLine(int Index) const
{
    return OldList && Index >= 0 && Index < OldList->Count();
}

// A line without a former state compares as one with no goods and no trade, so entering goods on
// it counts as a change and brings in price and rate. Lines are matched by position.
TMeisai_Rec TSlipLinesCalc::PreviousLine(int Index) const
{
    if (HasPreviousLine(Index))
        return MeisaiList_Get(OldList, Index);
    return TMeisai_Rec{};
}

// ---- one goods line ------------------------------------------------------------

void TSalesSlipCalc::CalcGoodsLine(int Index, TMeisai_Rec& L) const
{
    const TMeisai_Rec P = PreviousLine(Index);
    const TSlip_Rec& S = *Slip;
    // Without an old slip the slip is compared with itself, so customer, date or business kind
    // cannot count as changed.
    const TSlip_Rec& O = OldSlip ? *OldSlip : S;

    if (L.TRADE_SEQ == 0)
        L.TRADE_SEQ = DefaultTradeSeq(L);
    // Looked up only while empty. Code that changes TRADE_SEQ must also clear this field, or the
    // tax kind is still decided from the former trade's code.
    if (FixedToStr(L.WK_TRADE_WTAX).isEmpty())
        StrToFixed(L.WK_TRADE_WTAX, 3, TradeWTax(L.TRADE_SEQ));
    const QString tradeWTax = FixedToStr(L.WK_TRADE_WTAX);
    const bool hasCode = !FixedToStr(L.GOODS_CD).isEmpty();

    // Tax kind: later rules win.
    if (L.WKG_IS_UTIZEI == 1)
        L.KND_KAZEI = 1;
    if ((L.WKG_KND_UR_KAZEI == 0 || L.WKG_KND_UR_KAZEI == 2) && hasCode)
        L.KND_KAZEI = L.WKG_KND_UR_KAZEI;
    if (S.WKT_IS_JAPAN != 1 && L.WKG_KND_UR_KAZEI == 1 && L.WKG_IS_UTIZEI != 1 && L.WKG_IS_REVERSE_KAZEI_FUKAZEI == 1)
        L.KND_KAZEI = 2;
    // The trade has the last word over the goods and the slip: code 0 forces tax kind 2, and a
    // code that is not taxable for sales forces 0.
    if (tradeWTax == QLatin1String("0"))
        L.KND_KAZEI = 2;
    else if (!Model->IsUriageKazei(tradeWTax))
        L.KND_KAZEI = 0;

    const int kind = TradeKind(L.TRADE_SEQ);
    const int prevKind = TradeKind(P.TRADE_SEQ);
    if (!IsImport) {
        QString code;
        GetTaxKindCode(kind, L.KND_KAZEI, S.WKT_IS_JAPAN == 1, tradeWTax, code);
        StrToFixed(L.WTAX, 2, code);
    }
    // Such a line has its trade, tax kind and tax code settled but keeps its price, amount and tax
    // as they are.
    if (L.TRADE_SEQ == 0 || !HasRealGoods(L))
        return;

    const bool td = IsTaxableDomestic(L, S);
    const bool wasTd = IsTaxableDomestic(P, O);
    const bool utizei = L.WKG_IS_UTIZEI == 1;
    if (utizei)
        L.KND_CMTX_SHIFT = 4;
    else if (td)
        L.KND_CMTX_SHIFT = S.KND_CMTX_SHIFT;
    else
        L.KND_CMTX_SHIFT = 1;
    // Under methods 2 and 4 the unit prices include tax. This picks the price columns and decides
    // whether tax must come out of the gross profit.
    const bool komi = L.KND_CMTX_SHIFT == 2 || L.KND_CMTX_SHIFT == 4;

    // Sales price.
    const QString code = FixedToStr(L.GOODS_CD);
    const bool cstmPrc = Model->CtrlInteger(QStringLiteral("IS_USE_CSTM_PRC")) == 1;
    bool reprice = false;
    // Copied and imported lines keep the sales price they bring. Otherwise a price typed by hand
    // survives until the goods, tax method or relevant customer changes, or the line leaves kind 2
    // or 4, where its price had been zeroed. Going from kind 1 to 3 alone keeps it.
    if (!IsCopyEstm && !IsImport) {
        reprice = code != FixedToStr(P.GOODS_CD) || L.KND_CMTX_SHIFT != P.KND_CMTX_SHIFT
                  || (!IsKind24(kind) && IsKind24(prevKind))
                  || (S.CSTM_CD != O.CSTM_CD && (cstmPrc || S.WKT_IS_USE_PRC_RIT == 1 || O.WKT_IS_USE_PRC_RIT == 1));
    }
    if (reprice) {
        const Currency base = komi ? L.WKG_UR_KOMI_PRC1 : L.WKG_UR_NUKI_PRC1;
        // Cleared first so that a unit tax remains only on goods priced with tax.
        L.UR_PRC_CMTX = Currency();
        long double price = D(base);
        TFDQuery* q = nullptr;
        // The first source that applies wins: the goods' own net price plus unit tax, the slip's
        // price percentage (1000 at 80 gives 800), the customer's price, and last the base price
        // of the goods.
        if (utizei) {
            price = D(L.WKG_UR_HONTAI_PRC) + D(L.WKG_UR_PRC_CMTX);
            L.UR_PRC_CMTX = L.WKG_UR_PRC_CMTX;
        } else if (S.WKT_IS_USE_PRC_RIT == 1) {
            price = D(base) * D(S.WKT_PRC_RIT) / kHundred;
        } else if (cstmPrc && Model->GetQuery_GodsPrce(S.CSTM_CD, L.GOODS_SEQ, q)) {
            // The column holds the raw scaled integer of a Currency, so it goes through FromRaw
            // and not through a plain conversion.
            const qint64 stored = q->FieldByName(L.KND_CMTX_SHIFT == 2 ? QStringLiteral("KOMI_PRC")
                                                                        : QStringLiteral("NUKI_PRC"))
                                      ->GetAsLargeInt();
            price = static_cast<long double>(Currency::FromRaw(stored).Raw()) / Currency::Scale;
        }
        L.TRD_PRC1 = Model->ProcHasuu_Tanka(L.WKG_UR_PRICE_KETA, price);
        L.WK_IS_URI_PRC = true;
    }
    // Must be read before the price is cleared below, since kind 4 uses the price as its amount: a
    // price of 500 ends as price 0 and amount 500.
    const Currency kind4Amount = L.TRD_PRC1;
    if (IsKind24(kind)) {
        L.TRD_PRC1 = Currency();
        L.WK_IS_URI_PRC = false;
    }
    // Rounds again even without repricing, so that typed prices also follow the goods' price
    // digits.
    L.TRD_PRC1 = Model->ProcHasuu_Tanka(L.WKG_UR_PRICE_KETA, D(L.TRD_PRC1));

    // Purchase price.
    if (!IsImport && (reprice || IsCopyEstm)) {
        L.TRD_PRC2 = Model->ProcHasuu_Tanka(L.WKG_SI_PRICE_KETA, D(komi ? L.WKG_SI_KOMI_PRC : L.WKG_SI_NUKI_PRC));
        L.WK_IS_SI_PRC = true;
    }
    if (IsKind24(kind)) {
        L.TRD_PRC2 = Currency();
        L.WK_IS_SI_PRC = false;
    }
    L.TRD_PRC2 = Model->ProcHasuu_Tanka(L.WKG_SI_PRICE_KETA, D(L.TRD_PRC2));

    // Quantity.
    if (IsKind24(kind)) {
        L.TRD_SU = Currency();
        L.WK_IS_SUURYO = false;
    }
    L.TRD_SU = Model->ProcHasuu_Suu(L.WKG_UR_SURYO_KETA, D(L.TRD_SU));
    Model->ProcHasuu_Suu_SokoList(L.WKG_UR_SURYO_KETA, L.Soko_List);

    // Amount.
    if (kind == 4 && !L.WK_IS_TRD_GAK) {
        L.TRD_GAK = Model->ProcHasuu_GAK(S.WK_KND_HASU, D(kind4Amount));
        L.WK_IS_TRD_GAK = true;
    } else if (L.TRD_PRC1 != Currency() && L.TRD_SU != Currency()) {
        Currency g = Model->ProcHasuu_GAK(S.WK_KND_HASU, D(L.TRD_PRC1) * D(L.TRD_SU));
        L.TRD_GAK = kind == 3 ? -g : g;
        L.WK_IS_TRD_GAK = true;
    } else if (IsKind23(kind) != IsKind23(prevKind)) {
        L.TRD_GAK = Currency();
        L.WK_IS_TRD_GAK = true;
    }

    // Business kind.
    if (!IsImport) {
        const bool applies = KindApplies(L);
        // The last condition makes a line that needs a business kind but has 0 count as changed,
        // so it gets filled even when nothing else differs.
        const bool same = L.KND_KAZEI == P.KND_KAZEI && code == FixedToStr(P.GOODS_CD) && S.KIND == O.KIND
                          && Model->GetJigyoTableNo(S.TRD_YMD) == Model->GetJigyoTableNo(O.TRD_YMD)
                          && (!applies || L.KIND != 0);
        if (!same && td) {
            const int table = Model->GetJigyoTableNo(S.TRD_YMD);
            if (table == 1 || table == 2)
                L.KIND = (L.WKG_KIND >= 1 && L.WKG_KIND <= MaxKind) ? L.WKG_KIND : S.KIND;
            else
                L.KIND = 0;
        }
        if (!applies)
            L.KIND = 0;
    }

    // Tax rate.
    if (!IsImport) {
        // The goods' rate is fetched only on new goods or a switch of taxability, so a rate chosen
        // by hand outlives other edits. The settling below runs regardless and clears the rate of
        // untaxed lines.
        if (code != FixedToStr(P.GOODS_CD) || td != wasTd) {
            if (td)
                TakeGoodsRate(Model, L.WKG_IS_USE_UR_CMTX_NO == 1, L.WKG_UR_CMTX_NO, L.WKG_UR_FIX_CMTX_RIT, L);
        }
        SettleLineRate(Model, td, L);
    }

    // Line tax, always half away from zero to yen.
    const long double rate = D(L.CMTX_RIT);
    L.CMTX_GAK = Model->ProcHasuu_GAK(2, LineTaxUnrounded(L, kind, utizei));

    // Gross profit.
    const int arari = Model->CtrlInteger(QStringLiteral("KND_ARARI_HASU"));
    // Gross profit has its own rounding setting, separate from that of the slip's amounts.
    auto R = [&](long double V) { return Model->ProcHasuu_ARARI_GAK(arari, V); };
    const bool suNZ = L.TRD_SU != Currency();
    const bool prNZ = L.TRD_PRC1 != Currency();
    const long double su = D(L.TRD_SU), p2 = D(L.TRD_PRC2), gak = D(L.TRD_GAK);
    switch (kind) {
    case 1:
    case 3: {
        const long double sign = kind == 3 ? -1 : 1;
        if (utizei) {
            // The purchase price includes tax here, so its net part is set against the net sales
            // price: 108 at 8 percent counts as 100.
            if (suNZ && prNZ)
                L.ARARI_GAK = R(sign * (D(L.WKG_UR_HONTAI_PRC) - p2 * kHundred / (kHundred + rate)) * su);
            else if (suNZ)
                L.ARARI_GAK = TaxExcluded(L.CMTX_RIT, R(kind == 3 ? su * p2 + gak : gak - su * p2));
            else
                L.ARARI_GAK = TaxExcluded(L.CMTX_RIT, R(kind == 3 ? gak + p2 : gak - p2));
        } else {
            Currency r;
            // Price 150, cost 100 and quantity 2 give 100, or -100 for a return. With only an
            // amount of 300 the result is 300 - 2 * 100 = 100; for a return the amount is already
            // -300, so the cost is added to reach -100. Without a quantity the cost counts once.
            if (suNZ && prNZ)
                r = R(sign * (D(L.TRD_PRC1) - p2) * su);
            else if (suNZ)
                r = R(kind == 3 ? su * p2 + gak : gak - su * p2);
            else
                r = R(kind == 3 ? gak + p2 : gak - p2);
            // Under method 2 both prices include tax, so their difference does too: a profit of
            // 330 at 10 percent becomes 300.
            L.ARARI_GAK = L.KND_CMTX_SHIFT == 2 ? TaxExcluded(L.CMTX_RIT, r) : r;
        }
        break;
    }
    case 2:
        // Kind 2 has no purchase price, so its whole net amount is profit.
        L.ARARI_GAK = komi ? TaxExcluded(L.CMTX_RIT, L.TRD_GAK) : L.TRD_GAK;
        break;
    default:
        L.ARARI_GAK = Currency();
    }
}

// ---- one amount line -------------------------------------------------------------

void TSalesSlipCalc::CalcAmountLine(int Index, TMeisai_Rec& L) const
{
    const TMeisai_Rec P = PreviousLine(Index);
    const TSlip_Rec& S = *Slip;
    const TSlip_Rec& O = OldSlip ? *OldSlip : S;
    if (L.TRADE_SEQ == 0)
        L.TRADE_SEQ = Model->GetTradeSeqOnTop(SelKind());
    if (FixedToStr(L.WK_TRADE_WTAX).isEmpty())
        StrToFixed(L.WK_TRADE_WTAX, 3, TradeWTax(L.TRADE_SEQ));
    const QString tradeWTax = FixedToStr(L.WK_TRADE_WTAX);
    if (tradeWTax == QLatin1String("0"))
        L.KND_KAZEI = 2;
    else if (!Model->IsUriageKazei(tradeWTax))
        L.KND_KAZEI = 0;
    const int kind = TradeKind(L.TRADE_SEQ);
    if (!IsImport) {
        QString code;
        GetTaxKindCode(kind, L.KND_KAZEI, S.WKT_IS_JAPAN == 1, tradeWTax, code);
        StrToFixed(L.WTAX, 2, code);
    }
    if (L.TRADE_SEQ == 0)
        return;
    const bool td = IsTaxableDomestic(L, S);
    const bool wasTd = IsTaxableDomestic(P, O);
    // Amount lines never get method 4, which is why the tax below needs no unit-tax case.
    L.KND_CMTX_SHIFT = td ? S.KND_CMTX_SHIFT : 1;
    if (IsKind23(kind) != IsKind23(TradeKind(P.TRADE_SEQ))) {
        L.TRD_GAK = Currency();
        L.WK_IS_TRD_GAK = true;
    }
    if (!IsImport) {
        const bool applies = KindApplies(L);
        const bool changed = L.KND_KAZEI != P.KND_KAZEI || S.KIND != O.KIND
                             || Model->GetJigyoTableNo(S.TRD_YMD) != Model->GetJigyoTableNo(O.TRD_YMD)
                             || (applies && L.KIND == 0);
        if (changed && td)
            L.KIND = S.KIND;
        if (!applies)
            L.KIND = 0;
        // There are no goods to supply a rate, so a line that becomes taxable starts with the
        // first table entry. A line that stays taxable keeps its own.
        if (td != wasTd && td)
            L.CMTX_RIT = Model->ZeiTbl[1];
        SettleLineRate(Model, td, L);
    }
    const long double rate = D(L.CMTX_RIT);
    long double tax = 0;
    if (L.KND_CMTX_SHIFT == 1)
        tax = D(L.TRD_GAK) * rate / kHundred;
    else if (L.KND_CMTX_SHIFT == 2)
        tax = D(L.TRD_GAK) * rate / (kHundred + rate);
    L.CMTX_GAK = Model->ProcHasuu_GAK(2, tax);
}

void TSalesSlipCalc::AdjustWarehouseRows(int Index, TMeisai_Rec& L) const
{
    if (L.TRADE_SEQ == 0 || !HasRealGoods(L) || !L.Soko_List)
        return;
    const int kind = TradeKind(L.TRADE_SEQ);
    // These lines move no stock, so their warehouse rows are dropped.
    if (IsKind24(kind) || L.WKG_IS_STOCK_SU != 1) {
        L.Soko_List->Clear();
        return;
    }
    const int prevKind = TradeKind(PreviousLine(Index).TRADE_SEQ);
    // A sale turned into a return, or back, moves the goods the other way, so source and
    // destination change places. The test is against OldList: a second run before that list is
    // renewed would swap the rows back.
    if ((prevKind == 1 && kind == 3) || (prevKind == 3 && kind == 1)) {
        for (int i = 0; i < L.Soko_List->Count(); ++i) {
            TSokoMeisai_Rec r = L.Soko_List->Item<TSokoMeisai_Rec>(i);
            std::swap(r.FRI_SOKO_CD, r.UKE_SOKO_CD);
            std::swap(r.KND_SOKO_FRI, r.KND_SOKO_UKE);
            // Whole arrays are copied, so this buffer must have the same length as both name
            // fields.
            char16_t name[25];
            std::copy(std::begin(r.FRI_SOKO_NM), std::end(r.FRI_SOKO_NM), name);
            std::copy(std::begin(r.UKE_SOKO_NM), std::end(r.UKE_SOKO_NM), r.FRI_SOKO_NM);
            std::copy(std::begin(name), std::end(name), r.UKE_SOKO_NM);
            r.WK_IS_FRI_MEI = !r.WK_IS_FRI_MEI;
            L.Soko_List->Update(i, r);
        }
    }
}

void TSalesSlipCalc::RecalcLines(int Index)
{
    // The lines of a minus slip stay as stored, but its totals are still computed below.
    if (!IsMinusSlip() && MList) {
        const bool goods = Slip->KND_MEISAI_INP == 1;
        for (int i = 0; i < MList->Count(); ++i) {
            if (Index >= 0 && i != Index)
                continue;
            // The calculation works on a copy, so its results reach the list only through the
            // update at the end of the pass.
            TMeisai_Rec L = MeisaiList_Get(MList, i);
            if (goods) {
                // The line is calculated first because that fills in a missing trade, on which the
                // warehouse rows depend.
                CalcGoodsLine(i, L);
                AdjustWarehouseRows(i, L);
            } else {
                CalcAmountLine(i, L);
            }
            MeisaiList_Update(MList, i, L);
        }
    }
    SetSlipTotals();
}

// ---- totals ---------------------------------------------------------------------

void TSalesSlipCalc::SumByTaxRate(TSalesTaxSums& T) const
{
    T = TSalesTaxSums{};
    for (int i = 0; MList && i < MList->Count(); ++i) {
        const TMeisai_Rec L = MeisaiList_Get(MList, i);
        // The entry is found from the rate and not from WK_CMTX_NO, which may name an unused entry
        // while the line bears the first entry's rate.
        const int n = Model->SearchZeiNo(L.CMTX_RIT);
        // These lines add nothing to the slip's tax, though SumLines still counts their amounts.
        if (n == 0 || L.KND_CMTX_SHIFT == 3)
            continue;
        if (L.WKG_IS_UTIZEI == 1)
            T.UtizeiGoodsTax += L.CMTX_GAK;
        else if (L.KND_CMTX_SHIFT == 1)
            T.SotoGak[n] += L.TRD_GAK;
        else if (L.KND_CMTX_SHIFT == 2)
            T.UtiGak[n] += L.TRD_GAK;
    }
    // Tax is rounded once per rate on the summed amounts. Two lines of 15 at 10 percent give 3
    // here, while line taxes rounded half up would be 2 each, 4 together.
    for (int n = 1; n <= 5; ++n) {
        const long double r = D(Model->ZeiTbl[n]);
        if (T.SotoGak[n] != Currency())
            T.SotoTax[n] = Model->ProcHasuu_CMTX_GAK(Slip->WK_KND_CMTX_HASU, D(T.SotoGak[n]) * r / kHundred);
        if (T.UtiGak[n] != Currency())
            T.UtiTax[n] = Model->ProcHasuu_CMTX_GAK(Slip->WK_KND_CMTX_HASU, D(T.UtiGak[n]) * r / (kHundred + r));
    }
}

Currency TSalesTaxSums::SotoTaxTotal() const
{
    Currency t;
    for (int n = 1; n <= 5; ++n)
        t += SotoTax[n];
    return t;
}

Currency TSalesTaxSums::UtiTaxTotal() const
{
    // Goods priced with tax enter with their line taxes already rounded; they are not taxed again
    // per rate.
    Currency t = UtizeiGoodsTax;
    for (int n = 1; n <= 5; ++n)
        t += UtiTax[n];
    return t;
}

Currency TSalesSlipCalc::TLineTotals::ProfitRate() const
{
    // A profit of 300 on a base of 1000 gives 30. For a slip of returns both are negative and the
    // rate stays positive.
    return Base == Currency() ? Currency()
                              : Currency(RoundOff(-2, static_cast<double>(D(Arari) / D(Base) * kHundred)));
}

TSalesSlipCalc::TLineTotals TSalesSlipCalc::SumLines(TDMQBPRMSLIP* Model, TObj_List* Lines)
{
    TLineTotals t;
    for (int i = 0; Lines && i < Lines->Count(); ++i) {
        const TMeisai_Rec L = MeisaiList_Get(Lines, i);
        if (L.KND_CMTX_SHIFT == 1 || L.KND_CMTX_SHIFT == 3)
            t.Soto += L.TRD_GAK;
        else
            t.Uti += L.TRD_GAK;
        t.Arari += L.ARARI_GAK;
        // Kind 4 has no gross profit, so counting its amount in the base would lower the profit
        // rate. It still counts in the slip's amounts.
        if (SlipTradeInt(Model, L.TRADE_SEQ, "KND_TRADE") != 4)
            t.Base += (L.KND_CMTX_SHIFT == 2 || L.KND_CMTX_SHIFT == 4) ? TaxExcluded(L.CMTX_RIT, L.TRD_GAK) : L.TRD_GAK;
    }
    return t;
}

void TSalesSlipCalc::SetSlipTotals()
{
    TSalesTaxSums T;
    SumByTaxRate(T);
    const TLineTotals t = SumLines(Model, MList);
    const Currency sotoTax = T.SotoTaxTotal();
    const Currency utiTax = T.UtiTaxTotal();
    Slip->SOTO_TRD_GAK = t.Soto;
    Slip->UTI_TRD_GAK = t.Uti;
    Slip->ARARI_GAK = t.Arari;
    Slip->SOTO_CMTX_GAK = sotoTax;
    Slip->UTI_CMTX_GAK = utiTax;
    // The inside tax is already part of t.Uti and must not be added again: 1000 outside with tax
    // 100 plus 550 inside gives 1650, while the tax field shows 100 + 50 = 150.
    Slip->TRD_GAK = t.Soto + sotoTax + t.Uti;
    Slip->CMTX_GAK = sotoTax + utiTax;
    Slip->ARARI_RIT = t.ProfitRate();
}

void TSalesSlipCalc::SettleLineTaxes(TDMQBPRMSLIP* Model, const TSlip_Rec& S, TObj_List* Lines,
                                     const TSalesTaxSums& Sums)
{
    // Per tax entry and method: the line taxes' sum and the last such line.
    Currency lineSum[6][3];
    int last[6][3];
    // -1 marks a pair of entry and method without lines, since 0 is a valid line index.
    for (auto& row : last)
        for (int& v : row)
            v = -1;
    for (int i = 0; Lines && i < Lines->Count(); ++i) {
        const TMeisai_Rec L = MeisaiList_Get(Lines, i);
        // Goods priced with tax are left out because Sums keeps their tax apart from the per-rate
        // figures.
        if (!IsTaxableDomestic(L, S) || L.WKG_IS_UTIZEI == 1)
            continue;
        const int n = Model->SearchZeiNo(L.CMTX_RIT);
        if (n == 0 || (L.KND_CMTX_SHIFT != 1 && L.KND_CMTX_SHIFT != 2))
            continue;
        lineSum[n][L.KND_CMTX_SHIFT] += L.CMTX_GAK;
        last[n][L.KND_CMTX_SHIFT] = i;
    }
    for (int n = 1; n <= 5; ++n) {
        for (int m = 1; m <= 2; ++m) {
            if (last[n][m] < 0)
                continue;
            TMeisai_Rec L = MeisaiList_Get(Lines, last[n][m]);
            // With two line taxes of 2 and a slip tax of 3, the last line becomes 2 + (3 - 4) = 1.
            // A repeated run finds no difference and changes nothing.
            L.CMTX_GAK += (m == 1 ? Sums.SotoTax[n] : Sums.UtiTax[n]) - lineSum[n][m];
            MeisaiList_Update(Lines, last[n][m], L);
        }
    }
}

void TSalesSlipCalc::SpreadSlipTax()
{
    if (IsMinusSlip() || !MList)
        return;
    TSalesTaxSums T;
    // Summed anew from the current lines, so the targets match the amounts in the list even if
    // Slip's totals are older.
    SumByTaxRate(T);
    SettleLineTaxes(Model, *Slip, MList, T);
}
