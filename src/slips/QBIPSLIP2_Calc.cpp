/*
 * Recalculates the purchase slip being edited, checks it before it is stored and can move its
 * consumption tax to a slip of its own. LoadFromModel copies a slip of the model into Slip_Rec and
 * MList, and WriteToModel copies them back. In between, ReCalcSlip compares this working copy with
 * the state of the previous pass, held in Old_Rec and OldList, and finishes by taking the new
 * state as the old one. LoadTrades has to run first, because signs, tax codes and amount rules are
 * looked up in Trades by TRADE_SEQ.
 */
#include "slips/QBIPSLIP2_Calc.h"

#include "core/TDM_MOSINFO.h"
#include "platform/db/FDQuery.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"
#include "slips/QBIPSLIP1_Calc.h"
#include "slips/TDMQBPRMSLIP.h"

#include <QDate>
#include <QStringList>
#include <algorithm>

namespace {

// Whole-string comparison, so a tax code must arrive without padding to be found.
bool Sire2In(const QString& V, std::initializer_list<const char*> L)
{
    for (const char* s : L)
        if (V == QLatin1String(s))
            return true;
    return false;
}

// Kinds 2 and 4 carry an amount without price or quantity; kinds 2 and 3 carry a negative amount.
// Kind 0, the result for an unknown trade, belongs to neither group.
bool Sire2AmountOnly(int Cls) { return Cls == 2 || Cls == 4; }
bool Sire2MinusClass(int Cls) { return Cls == 2 || Cls == 3; }

QString Sire2GoodsCode(const TMeisai_Rec& L) { return FixedToStr(L.GOODS_CD); }

} // namespace

TQBIPSLIP2Calc::TQBIPSLIP2Calc(TDMQBPRMSLIP* Model) : DM(Model)
{
    // The three lists belong to this object and are freed in the destructor; DM is only borrowed.
    // MList holds the working lines, OldList the lines as of the last pass, and SV_0690List the
    // lines MakeCmtxSlip copies into the tax slip of a reversal.
    MList = NewMeisaiList();
    OldList = NewMeisaiList();
    SV_0690List = NewMeisaiList();
}

TQBIPSLIP2Calc::~TQBIPSLIP2Calc()
{
    MeisaiList_Free(MList);
    MeisaiList_Free(OldList);
    MeisaiList_Free(SV_0690List);
}

// ---- trade kinds -------------------------------------------------------------

void TQBIPSLIP2Calc::LoadTrades(int SelKind)
{
    // Remembered even when the query fails, because MakeCmtxSlip reads it to reload the caller's
    // selection afterwards.
    TradeSelKind = SelKind;
    // Emptied before the early returns, so after a failed load all lookups find nothing instead of
    // kinds from the previous selection.
    Trades.clear();
    if (!DM)
        return;
    TFDQuery* q = nullptr;
    if (!DM->GetQuery_Trade(SelKind, q) || !q)
        return;
    for (q->First(); !q->Eof(); q->Next()) {
        TSire2TradeKind t;
        t.TRADE_SEQ = SlipCol_Int(q, "TRADE_SEQ");
        t.TRADE_NO = SlipCol_Int(q, "TRADE_NO");
        t.TRADE_TYPE = SlipCol_Int(q, "TRADE_TYPE");
        t.KND_TRADE = SlipCol_Int(q, "KND_TRADE");
        t.IS_MUKO = SlipCol_Int(q, "IS_MUKO");
        t.TRADE_SNM = SlipCol_Str(q, "TRADE_SNM");
        // Padding would break the later comparisons with codes such as "0" or "57".
        t.WTAX = SlipCol_Str(q, "WTAX").trimmed();
        t.DC_REAL_CD = SlipCol_Int(q, "DC_REAL_CD");
        t.CC_REAL_CD = SlipCol_Int(q, "CC_REAL_CD");
        t.DC_SITM_CD = SlipCol_Str(q, "DC_SITM_CD");
        t.CC_SITM_CD = SlipCol_Str(q, "CC_SITM_CD");
        Trades << t;
    }
}

// The result points into Trades, so it must not be kept across a call of LoadTrades. TRADE_SEQ 0
// stands for a line without a trade kind.
const TSire2TradeKind* TQBIPSLIP2Calc::Trade(int TradeSeq) const
{
    if (TradeSeq == 0)
        return nullptr;
    for (const TSire2TradeKind& t : Trades)
        if (t.TRADE_SEQ == TradeSeq)
            return &t;
    return nullptr;
}

int TQBIPSLIP2Calc::KndTrade(int TradeSeq) const
{
    const TSire2TradeKind* t = Trade(TradeSeq);
    return t ? t->KND_TRADE : 0;
}

int TQBIPSLIP2Calc::TradeType(int TradeSeq) const
{
    const TSire2TradeKind* t = Trade(TradeSeq);
    return t ? t->TRADE_TYPE : 0;
}

QString TQBIPSLIP2Calc::TradeWtax(int TradeSeq) const
{
    const TSire2TradeKind* t = Trade(TradeSeq);
    return t ? t->WTAX : QString();
}

int TQBIPSLIP2Calc::FirstSelectableTrade() const
{
    for (const TSire2TradeKind& t : Trades)
        if (t.Selectable())
            return t.TRADE_SEQ;
    return 0;
}

// Looks for the goods' own trade number first and falls back to the first selectable kind; 0 means
// that none can be selected.
int TQBIPSLIP2Calc::DefaultTradeSeq(int GoodsTradeNo) const
{
    for (const TSire2TradeKind& t : Trades)
        if (t.TRADE_NO == GoodsTradeNo && t.Selectable())
            return t.TRADE_SEQ;
    return FirstSelectableTrade();
}

// ---- line state ----------------------------------------------------------------

bool TQBIPSLIP2Calc::IsReverseCharge(const TMeisai_Rec& L) const
{
    return !IsDomestic() && IsTaxable(L) && L.WKG_IS_REVERSE_KAZEI_FUKAZEI == 1;
}

bool TQBIPSLIP2Calc::ShowsLineTax(const TMeisai_Rec& L, const TSlip_Rec& S)
{
    // Only import slips with method 1 or 2 have a tax per line; under method 3 the lines show
    // none.
    return S.WKT_IS_JAPAN != 1 && IsTaxable(L) && (L.KND_CMTX_SHIFT == 1 || L.KND_CMTX_SHIFT == 2);
}

bool TQBIPSLIP2Calc::HasHandTax(const TMeisai_Rec& L, const TSlip_Rec& S) const
{
    return ShowsLineTax(L, S) && L.WKG_IS_REVERSE_KAZEI_FUKAZEI != 1;
}

// With kind 2 or 3 a typed 500 becomes -500, and a typed -500 becomes 500.
Currency TQBIPSLIP2Calc::AmountFromTyped(int KndTrade, Currency Typed)
{
    return Sire2MinusClass(KndTrade) ? -Typed : Typed;
}

// ---- one line ------------------------------------------------------------------

void TQBIPSLIP2Calc::ReCalcMeisai(int Index, TMeisai_Rec& L)
{
    // A line without a previous state is compared with a blank record: no goods, trade kind 0, tax
    // method 0. It therefore counts as changed, which is what fills in its price and rate.
    TMeisai_Rec P{};
    if (OldList && Index >= 0 && Index < OldList->Count())
        P = MeisaiList_Get(OldList, Index);
    if (Slip_Rec.KND_MEISAI_INP == 2)
        ReCalcMeisaiAmount(L, P);
    else
        ReCalcMeisaiGoods(L, P);
}

void TQBIPSLIP2Calc::LineShift(TMeisai_Rec& L) const
{
    // Untaxed and reverse charge lines are held at method 1 whatever the slip uses, so their
    // amounts are totalled on the tax-exclusive side. IsReverseCharge must already have its flag
    // when this runs.
    L.KND_CMTX_SHIFT = (!IsTaxable(L) || IsReverseCharge(L)) ? 1 : Slip_Rec.KND_CMTX_SHIFT;
}

void TQBIPSLIP2Calc::LineTax(TMeisai_Rec& L, const TMeisai_Rec& P) const
{
    // At 10%, 1000 under method 1 gives 1000 * 10 / 100 = 100, and 1100 under method 2 gives 1100
    // * 10 / 110 = 100. Under method 3 the line has no tax.
    if (IsDomestic()) {
        const long double gak = L.TRD_GAK.ToDouble();
        const long double rit = L.CMTX_RIT.ToDouble();
        // The line tax always rounds half up, whatever the supplier's rule;
        // the slip's own tax takes the supplier's rounding.
        if (L.KND_CMTX_SHIFT == 1)
            L.CMTX_GAK = DM->ProcHasuu_CMTX_GAK(2, gak * rit / 100.0L);
        else if (L.KND_CMTX_SHIFT == 2)
            L.CMTX_GAK = DM->ProcHasuu_CMTX_GAK(2, gak * rit / (100.0L + rit));
        else
            L.CMTX_GAK = Currency();
        return;
    }
    // An import line keeps the tax typed for it only while both it and its
    // previous state are lines with typed tax.
    if (!(HasHandTax(L, Slip_Rec) && HasHandTax(P, Old_Rec)))
        L.CMTX_GAK = Currency();
}

// Works in a fixed order: trade kind and taxability, tax method, price, quantity, amount, rate,
// tax. Each step reads what the earlier ones settled, and P tells which values have to be fetched
// again from the goods.
void TQBIPSLIP2Calc::ReCalcMeisaiGoods(TMeisai_Rec& L, const TMeisai_Rec& P)
{
    if (L.TRADE_SEQ == 0)
        L.TRADE_SEQ = DefaultTradeSeq(L.WKG_SI_TRADE_NO);
    if (FixedToStr(L.WK_TRADE_WTAX).isEmpty())
        StrToFixed(L.WK_TRADE_WTAX, 2, TradeWtax(L.TRADE_SEQ));
    const QString wtax = FixedToStr(L.WK_TRADE_WTAX);
    const QString code = Sire2GoodsCode(L);
    // The goods decide first, and only with 0 or 2; with another value the line keeps its own
    // KND_KAZEI. The tax code of the trade kind comes afterwards and overrides both.
    if ((L.WKG_KND_SI_KAZEI == 0 || L.WKG_KND_SI_KAZEI == 2) && !code.isEmpty())
        L.KND_KAZEI = L.WKG_KND_SI_KAZEI;
    if (wtax == QLatin1String("0"))
        L.KND_KAZEI = 2;
    else if (!DM->IsProcessSyohiZei(wtax))
        L.KND_KAZEI = 0;
    // An unfinished line or one with deleted goods leaves here with its taxability set but its
    // price, amount and tax untouched.
    if (L.TRADE_SEQ == 0 || code.isEmpty() || code == QB_DELETED_GOODS_CD)
        return;
    LineShift(L);
    const int cls = KndTrade(L.TRADE_SEQ);
    const int pcls = KndTrade(P.TRADE_SEQ);
    if (!IsFromCSV) {
        // The goods' price is fetched again only when the goods or the tax method changed, or when
        // the line leaves an amount-only kind, which had cleared it. In other cases a typed price
        // survives. Imported lines keep the price they came with.
        if (code != Sire2GoodsCode(P) || L.KND_CMTX_SHIFT != P.KND_CMTX_SHIFT || (Sire2AmountOnly(pcls) && !Sire2AmountOnly(cls))) {
            const Currency src = L.KND_CMTX_SHIFT == 2 ? L.WKG_SI_KOMI_PRC : L.WKG_SI_NUKI_PRC;
            L.TRD_PRC1 = DM->ProcHasuu_Tanka(L.WKG_SI_PRICE_KETA, src.ToDouble());
            L.WK_IS_SI_PRC = true;
        }
    }
    // Saved before the price is cleared, because kind 4 turns it into the amount below: a price of
    // 300 becomes an amount of 300 with price 0.
    const Currency r = L.TRD_PRC1;
    if (Sire2AmountOnly(cls)) {
        L.TRD_PRC1 = Currency();
        L.WK_IS_SI_PRC = false;
    }
    L.TRD_PRC1 = DM->ProcHasuu_Tanka(L.WKG_SI_PRICE_KETA, L.TRD_PRC1.ToDouble());
    if (Sire2AmountOnly(cls)) {
        L.TRD_SU = Currency();
        L.WK_IS_SUURYO = false;
    }
    L.TRD_SU = DM->ProcHasuu_Suu(L.WKG_SI_SURYO_KETA, L.TRD_SU.ToDouble());
    // The warehouse quantities are rounded with the same digits as TRD_SU, since CheckBeforeUpdate
    // later compares the breakdown with that quantity.
    DM->ProcHasuu_Suu_SokoList(L.WKG_SI_SURYO_KETA, L.Soko_List);

    // Happens only while the line has no amount yet. On the next pass the saved price is already 0
    // and would wipe the amount if the flag were not tested.
    if (cls == 4 && !L.WK_IS_TRD_GAK) {
        L.TRD_GAK = DM->ProcHasuu_GAK(Slip_Rec.WK_KND_HASU, r.ToDouble());
        L.WK_IS_TRD_GAK = true;
    } else if (L.TRD_PRC1 != Currency() && L.TRD_SU != Currency()) {
        // Exact product of the two four-decimal values before rounding.
        const long double v = static_cast<long double>(L.TRD_PRC1.Raw()) * static_cast<long double>(L.TRD_SU.Raw())
                              / 100000000.0L;
        // A price of 12.5 is 125000 raw and a quantity of 3 is 30000 raw, so the value is
        // 3750000000 / 100000000 = 37.5. It is rounded by the slip's rule first and negated for
        // kind 3 afterwards: if the rule gives 37, the amount is -37.
        Currency g = DM->ProcHasuu_GAK(Slip_Rec.WK_KND_HASU, v);
        L.TRD_GAK = cls == 3 ? -g : g;
        L.WK_IS_TRD_GAK = true;
    } else if (Sire2MinusClass(cls) != Sire2MinusClass(pcls)) {
        // No product replaces the amount here, so one entered under the opposite sign has to be
        // dropped when the kind changes between plus and minus.
        L.TRD_GAK = Currency();
        L.WK_IS_TRD_GAK = true;
    }
    L.KIND = 0;

    // The goods' rate is taken only for new goods or when the line becomes taxable; otherwise a
    // rate chosen by hand would be lost on each pass.
    if (!IsFromCSV && (code != Sire2GoodsCode(P) || IsTaxable(L) != IsTaxable(P)) && IsTaxable(L))
        TakeGoodsRate(DM, L.WKG_IS_USE_SI_CMTX_NO == 1, L.WKG_SI_CMTX_NO, L.WKG_SI_FIX_CMTX_RIT, L);
    // The rate has to be settled before LineTax, which multiplies by CMTX_RIT.
    SettleLineRate(DM, IsTaxable(L), L);
    LineTax(L, P);
}

// Counterpart of ReCalcMeisaiGoods for lines without goods, price and quantity. What the goods
// master supplies there is derived here from the tax code of the trade kind, and the amount stays
// as typed unless its sign group changes.
void TQBIPSLIP2Calc::ReCalcMeisaiAmount(TMeisai_Rec& L, const TMeisai_Rec& P)
{
    if (L.TRADE_SEQ == 0)
        L.TRADE_SEQ = FirstSelectableTrade();
    if (FixedToStr(L.WK_TRADE_WTAX).isEmpty())
        StrToFixed(L.WK_TRADE_WTAX, 2, TradeWtax(L.TRADE_SEQ));
    const QString wtax = FixedToStr(L.WK_TRADE_WTAX);
    // Must be set before LineShift, which reads the reverse charge flag to choose the tax method.
    L.WKG_IS_REVERSE_KAZEI_FUKAZEI = Sire2In(wtax, {"57", "58", "67", "68", "77", "78"}) ? 1 : 0;
    L.WKG_IS_USE_WTAX_7SERIES = Sire2In(wtax, {"7", "71", "75", "77", "78"}) ? 1 : 0;
    if (wtax == QLatin1String("0"))
        L.KND_KAZEI = 2;
    else if (!DM->IsProcessSyohiZei(wtax))
        L.KND_KAZEI = 0;
    if (L.TRADE_SEQ == 0)
        return;
    LineShift(L);
    if (Sire2MinusClass(KndTrade(L.TRADE_SEQ)) != Sire2MinusClass(KndTrade(P.TRADE_SEQ))) {
        L.TRD_GAK = Currency();
        L.WK_IS_TRD_GAK = true;
    }
    L.KIND = 0;
    // A line that turns taxable starts with the first rate of the table; WK_CMTX_NO is set with it
    // so that number and rate agree.
    if (!IsFromCSV && IsTaxable(L) != IsTaxable(P) && IsTaxable(L)) {
        L.CMTX_RIT = DM->ZeiTbl[1];
        L.WK_CMTX_NO = 1;
    }
    SettleLineRate(DM, IsTaxable(L), L);
    LineTax(L, P);
}

// Runs after the lines are recalculated but before TakeOld, because a change of kind shows only
// while OldList still holds the former one. The breakdown is changed through the Soko_List
// pointer, so the line itself is not written back.
void TQBIPSLIP2Calc::AdjustSokoMeisai()
{
    for (int i = 0; i < MList->Count(); ++i) {
        if (UpdateMeisaiIdx >= 0 && i != UpdateMeisaiIdx)
            continue;
        TMeisai_Rec L = MeisaiList_Get(MList, i);
        const QString code = Sire2GoodsCode(L);
        if (L.TRADE_SEQ == 0 || code.isEmpty() || code == QB_DELETED_GOODS_CD || !L.Soko_List)
            continue;
        const int cls = KndTrade(L.TRADE_SEQ);
        // Lines without a quantity and goods without stock keeping have nothing to distribute
        // among warehouses.
        if (Sire2AmountOnly(cls) || L.WKG_IS_STOCK_SU != 1) {
            L.Soko_List->Clear();
            continue;
        }
        TMeisai_Rec P{};
        if (i < OldList->Count())
            P = MeisaiList_Get(OldList, i);
        const int pcls = KndTrade(P.TRADE_SEQ);
        // Kinds 1 and 3 move stock in opposite directions, so switching between them exchanges
        // source and destination: a row from warehouse 0 to 5 becomes one from 5 to 0. Name, kind
        // and display code must move along with the code. A new line has previous kind 0 and is
        // left as it is.
        if ((pcls == 1 && cls == 3) || (pcls == 3 && cls == 1)) {
            for (int k = 0; k < L.Soko_List->Count(); ++k) {
                TSokoMeisai_Rec s = L.Soko_List->Item<TSokoMeisai_Rec>(k);
                std::swap(s.FRI_SOKO_CD, s.UKE_SOKO_CD);
                std::swap(s.FRI_SOKO_NM, s.UKE_SOKO_NM);
                std::swap(s.KND_SOKO_FRI, s.KND_SOKO_UKE);
                std::swap(s.DSP_FRI_SOKO_CD, s.DSP_UKE_SOKO_CD);
                L.Soko_List->Update(k, s);
            }
        }
    }
}

// ---- the whole slip ------------------------------------------------------------

int TQBIPSLIP2Calc::CompanyCmtxShift() const
{
    return DM ? DM->CtrlInteger(QStringLiteral("KND_CMTX_SHIFT")) : 1;
}

// Settles the slip's tax method first because the lines inherit it, then the lines, then the
// totals built from them. TakeOld comes last; any earlier and the comparisons with the previous
// state would find no change. A reversal slip is left exactly as loaded.
void TQBIPSLIP2Calc::ReCalcSlip()
{
    if (IsReversalSlip())
        return;
    const int supplierMethod = Slip_Rec.WKT_KND_CMTX_SHIFT != 0 ? Slip_Rec.WKT_KND_CMTX_SHIFT : CompanyCmtxShift();
    // The method is chosen anew for another supplier, for a slip without one, and for a credit
    // slip when either the slip or the supplier uses method 3. Otherwise a method picked by the
    // user stays.
    const bool credit = Slip_Rec.KND_DENPYO_INP == 6;
    if (Slip_Rec.CSTM_CD != Old_Rec.CSTM_CD || Slip_Rec.KND_CMTX_SHIFT == 0
        || (credit && (Slip_Rec.KND_CMTX_SHIFT == 3 || supplierMethod == 3))) {
        // A value outside 1 to 3 means the supplier has no method of its own, and the company's
        // applies.
        int m = Slip_Rec.WKT_KND_CMTX_SHIFT;
        if (m < 1 || m > 3)
            m = CompanyCmtxShift();
        // Tax at invoice time needs an invoice: a cash purchase has none.
        if (!credit && m == 3)
            m = 1;
        Slip_Rec.KND_CMTX_SHIFT = m;
    }
    Slip_Rec.KIND = 0;
    for (int i = 0; i < MList->Count(); ++i) {
        // With UpdateMeisaiIdx at 0 or above only that line is recalculated; a negative index
        // means all lines. The totals below still cover the whole slip.
        if (UpdateMeisaiIdx >= 0 && i != UpdateMeisaiIdx)
            continue;
        TMeisai_Rec L = MeisaiList_Get(MList, i);
        ReCalcMeisai(i, L);
        MeisaiList_Update(MList, i, L);
    }
    AdjustSokoMeisai();
    SetTotal();
    TakeOld();
}

void TQBIPSLIP2Calc::TakeOld()
{
    Old_Rec = Slip_Rec;
    // The copied record would otherwise share its list pointers with Slip_Rec; the previous lines
    // live in OldList instead.
    Old_Rec.Meisai_List = nullptr;
    Old_Rec.Tegata_List = nullptr;
    MeisaiList_Copy(MList, OldList);
}

// Tells whether the slip may carry a tax entered at slip level. SetTotal uses it to decide whether
// to preserve that tax, and CheckBeforeUpdate to reject one that has no place.
bool TQBIPSLIP2Calc::SlipTaxApplies() const
{
    const TSlip_Rec& S = Slip_Rec;
    const int m = S.KND_CMTX_SHIFT;
    if (S.CSTM_CD <= 0 || !(S.WKT_IS_JAPAN == 1 || m == 3))
        return false;
    // Under method 3 the tax can be entered, except when a stored slip that has lines is being
    // corrected.
    if (m == 3)
        return !(DM && DM->Mode == SMode_Edit && MList->Count() > 0);
    // Method 1 needs at least one taxable line with a rate other than zero. Method 2 falls through
    // to false, as its tax is already inside the amounts.
    if (m == 1) {
        for (int i = 0; i < MList->Count(); ++i) {
            const TMeisai_Rec L = MeisaiList_Get(MList, i);
            if (IsTaxable(L) && L.CMTX_RIT != Currency())
                return true;
        }
    }
    return false;
}

// Adds the amounts up by rate before taxing them, so rounding happens once per rate. Two lines of
// 15 at 10% have a line tax of 2 each, but the slip tax is 30 * 10 / 100 = 3; AdjustMeisaiCmtx
// evens out the difference.
void TQBIPSLIP2Calc::SetTotal()
{
    TSlip_Rec& S = Slip_Rec;
    Currency soto[6], uti[6];
    Currency sotoTrd, utiTrd, arari, sotoLineTax, utiLineTax;
    for (int i = 0; i < MList->Count(); ++i) {
        const TMeisai_Rec L = MeisaiList_Get(MList, i);
        const int no = DM->SearchZeiNo(L.CMTX_RIT);
        // Slots 1 to 5 match the rate table and slot 0 stays unused. A line with a rate outside
        // the table, with method 3 or with reverse charge counts in the totals but yields no slip
        // tax.
        if (no >= 1 && no <= 5 && L.KND_CMTX_SHIFT != 3 && !IsReverseCharge(L)) {
            if (L.KND_CMTX_SHIFT == 1)
                soto[no] += L.TRD_GAK;
            else if (L.KND_CMTX_SHIFT == 2)
                uti[no] += L.TRD_GAK;
        }
        if (L.KND_CMTX_SHIFT == 1 || L.KND_CMTX_SHIFT == 3) {
            sotoTrd += L.TRD_GAK;
            sotoLineTax += L.CMTX_GAK;
        } else {
            utiTrd += L.TRD_GAK;
            utiLineTax += L.CMTX_GAK;
        }
        arari += L.ARARI_GAK;
    }
    Currency sotoTax, utiTax;
    for (int no = 1; no <= 5; ++no) {
        const long double rit = DM->ZeiTbl[no].ToDouble();
        if (soto[no] != Currency())
            sotoTax += DM->ProcHasuu_CMTX_GAK(S.WK_KND_CMTX_HASU, soto[no].ToDouble() * rit / 100.0L);
        if (uti[no] != Currency())
            utiTax += DM->ProcHasuu_CMTX_GAK(S.WK_KND_CMTX_HASU, uti[no].ToDouble() * rit / (100.0L + rit));
    }
    S.SOTO_TRD_GAK = sotoTrd;
    S.UTI_TRD_GAK = utiTrd;
    S.ARARI_GAK = arari;
    S.WK_SOTO_CMTX_GAK = sotoTax;
    const bool applies = SlipTaxApplies();
    const int m = S.KND_CMTX_SHIFT;
    // A typed slip tax lasts until the calculated tax changes. With 1000 at 10% the calculated tax
    // is 100 and a typed 99 stays; after adding 500 the calculated tax is 150 and replaces it.
    // NowStartEdit keeps the first pass over a stored slip from overwriting its tax for that
    // reason.
    if (!applies) {
        S.SOTO_CMTX_GAK = sotoTax;
    } else if ((sotoTax != Old_Rec.WK_SOTO_CMTX_GAK && !NowStartEdit)
               || (IsChangeJapan && S.WKT_IS_JAPAN == 1 && (m == 1 || m == 2))) {
        S.SOTO_CMTX_GAK = sotoTax;
    }
    // Otherwise the slip tax keeps its value, which may have been typed.
    const bool importTyped = S.WKT_IS_JAPAN != 1 && (m == 1 || m == 2);
    // On import slips the tax was entered line by line, so the slip tax is the plain sum of the
    // line taxes and overrides the choice above.
    if (importTyped)
        S.SOTO_CMTX_GAK = sotoLineTax;
    S.UTI_CMTX_GAK = importTyped ? utiLineTax : utiTax;
    // The included tax is left out because it is already part of UTI_TRD_GAK: 1000 plus tax 100
    // plus 1100 with 100 included gives 2200, while CMTX_GAK is 200.
    S.TRD_GAK = S.SOTO_TRD_GAK + S.SOTO_CMTX_GAK + S.UTI_TRD_GAK;
    S.CMTX_GAK = S.SOTO_CMTX_GAK + S.UTI_CMTX_GAK;
    // Only method 3 has a rate for the slip as a whole. The first rate of the table is a default
    // and does not replace one already chosen.
    if (m == 3 && applies) {
        if (S.WK_CMTX_NO == 0) {
            S.WK_CMTX_NO = 1;
            S.WK_CMTX_RIT = DM->ZeiTbl[1];
        }
    } else {
        S.WK_CMTX_NO = 0;
        S.WK_CMTX_RIT = Currency();
    }
}

// ---- stock ---------------------------------------------------------------------

int TQBIPSLIP2Calc::StockWarning(const TMeisai_Rec& L, Currency OldQty) const
{
    // Returns 0 when there is nothing to warn about, which includes goods without stock keeping or
    // without the message option, and amount-only kinds.
    const int cls = KndTrade(L.TRADE_SEQ);
    if (L.WKG_IS_STOCK_SU != 1 || L.WKG_IS_STOCK_MESSAGE != 1 || Sire2AmountOnly(cls))
        return 0;
    // Kind 1 adds to the stock and the others reduce it; OldQty is then taken off. With stock 10,
    // a purchase of 5 and OldQty 2 the result is 13.
    const Currency s = L.WKST_STOCK_SU;
    Currency n = cls == 1 ? s + L.TRD_SU : s - L.TRD_SU;
    n -= OldQty;
    // Negative stock outranks both limits.
    if (n < Currency())
        return 1;
    const Currency low = L.WKG_HATTYU_STOCK_SU;
    const Currency high = L.WKG_MAX_STOCK_SU;
    // A limit of 0 means none is set. The code tells a limit crossed by this line from one already
    // passed: with a minimum of 10, going from 12 to 8 gives 3, while going from 8 to 6 gives 2.
    // For the maximum, 5 is newly exceeded and 4 already exceeded.
    if (low != Currency() && n < low)
        return s < low ? 2 : 3;
    if (high != Currency() && n > high)
        return s <= high ? 5 : 4;
    return 0;
}

// ---- storing -------------------------------------------------------------------

QString TQBIPSLIP2Calc::LineWTax(const TMeisai_Rec& L, const TSlip_Rec& S) const
{
    // A tax line, KND_REC 5, takes the code of its trade kind as it stands; for other lines it is
    // derived from kind, taxability and the reverse charge and 7-series flags.
    if (L.KND_REC == 5)
        return TradeWtax(L.TRADE_SEQ);
    QString code;
    GetTaxKindCodeEx(KndTrade(L.TRADE_SEQ), L.KND_KAZEI, S.WKT_IS_JAPAN == 1, code, L.WKG_IS_USE_WTAX_7SERIES == 1,
                     L.WKG_IS_REVERSE_KAZEI_FUKAZEI == 1, S.KND_MEISAI_INP, L.WKG_KND_UR_KAZEI,
                     FixedToStr(L.WK_TRADE_WTAX));
    return code;
}

// True means the rate is acceptable. Only lines whose tax code is one of the reverse charge codes
// are tested, and only the four listed rates are refused for them.
bool TQBIPSLIP2Calc::CheckReverseRate(const TMeisai_Rec& L) const
{
    if (!Sire2In(LineWTax(L, Slip_Rec), {"57", "58", "67", "68", "77", "78"}))
        return true;
    for (const Currency r : {Currency(3), Currency(5), Currency(4.5), Currency(6)})
        if (L.CMTX_RIT == r)
            return false;
    return true;
}

QString TQBIPSLIP2Calc::ReverseRateMessage()
{
    return QStringLiteral("「特定課税仕入れ」の%1に誤った消費税率（5.0％、3.0％、4.5％、6.0％）\nが入力されています。\n正しい消費税率を入力してください。")
        .arg(QStringLiteral("明細行"));
}

// Makes the line taxes add up to the slip taxes by putting the whole difference on the last line
// of each method. With line taxes 2 and 2 against a slip tax of 3, the last line becomes 2 + (3 -
// 4) = 1. SetTotal must have run before.
void TQBIPSLIP2Calc::AdjustMeisaiCmtx()
{
    if (IsReversalSlip())
        return;
    Currency sum1, sum2;
    int last1 = -1, last2 = -1;
    for (int i = 0; i < MList->Count(); ++i) {
        const TMeisai_Rec L = MeisaiList_Get(MList, i);
        // Skipped lines neither count in the sum nor receive the difference: their tax is typed,
        // absent or not part of the slip tax.
        if (!IsTaxable(L) || L.CMTX_RIT == Currency() || HasHandTax(L, Slip_Rec) || IsReverseCharge(L))
            continue;
        if (L.KND_CMTX_SHIFT == 1) {
            sum1 += L.CMTX_GAK;
            last1 = i;
        } else if (L.KND_CMTX_SHIFT == 2) {
            sum2 += L.CMTX_GAK;
            last2 = i;
        }
    }
    if (last1 >= 0) {
        TMeisai_Rec L = MeisaiList_Get(MList, last1);
        L.CMTX_GAK += Slip_Rec.SOTO_CMTX_GAK - sum1;
        MeisaiList_Update(MList, last1, L);
    }
    if (last2 >= 0) {
        TMeisai_Rec L = MeisaiList_Get(MList, last2);
        L.CMTX_GAK += Slip_Rec.UTI_CMTX_GAK - sum2;
        MeisaiList_Update(MList, last2, L);
    }
}

// Completes a slip for storing: first its due dates, then the codes derived for each line. The
// trade kinds of these lines must be loaded at this moment.
void TQBIPSLIP2Calc::SetMeisaiBeforeUpdate(TSlip_Rec& S, TObj_List* Lines)
{
    auto recompute = [&] {
        int no = 0;
        const int bil = DM->Get_BIL_PRT_YOTEI_YMD(S.TRD_YMD, S, no);
        S.RCV_PAY_YOTEI_YMD = DM->Get_RCV_PAY_YOTEI_YMD(bil, S);
    };
    // A tax-only slip is recognised by its first line, so the line has to be in the list before
    // the call.
    const bool taxLine = Lines && Lines->Count() > 0 && MeisaiList_Get(Lines, 0).KND_REC == 5;
    if (taxLine) {
        S.BIL_PRT_YOTEI_YMD = S.TRD_YMD;
        // A payment date on or after the slip date is kept as entered; an earlier one, and so also
        // 0, is calculated again.
        if (S.RCV_PAY_YOTEI_YMD < S.TRD_YMD)
            recompute();
    } else {
        S.BIL_PRT_YOTEI_YMD = DM->IsSetBilYotei(S) ? S.TRD_YMD : 0;
        if (DM->IsSetRcvYotei(S)) {
            if (S.RCV_PAY_YOTEI_YMD < S.TRD_YMD)
                recompute();
        } else {
            S.RCV_PAY_YOTEI_YMD = 0;
        }
    }
    // With these two KND_UPD_DEL values the lines are left unchanged and only the dates above
    // apply.
    if (S.KND_UPD_DEL == 3 || S.KND_UPD_DEL == 5 || !Lines)
        return;
    for (int i = 0; i < Lines->Count(); ++i) {
        TMeisai_Rec L = MeisaiList_Get(Lines, i);
        const TSire2TradeKind* t = Trade(L.TRADE_SEQ);
        L.TRADE_TYPE = t ? t->TRADE_TYPE : 0;
        // The mark of a tax line must survive, since LineWTax and the account codes below depend
        // on it.
        if (L.KND_REC != 5)
            L.KND_REC = 2;
        L.QB_WTAX = DM->GetQBWTax(S.WKT_IS_JAPAN, L.KND_KAZEI);
        if (!IsFromCSV)
            StrToFixed(L.WTAX, 2, LineWTax(L, S));
        // Cleared on all lines, so that only a tax line ends up with accounts, taken from its
        // trade kind.
        L.DC_REAL_CD = 0;
        L.CC_REAL_CD = 0;
        if (L.KND_REC == 5 && t) {
            L.DC_REAL_CD = t->DC_REAL_CD;
            StrToFixed(L.DC_SITM_CD, 3, t->DC_SITM_CD);
            L.CC_REAL_CD = t->CC_REAL_CD;
            StrToFixed(L.CC_SITM_CD, 3, t->CC_SITM_CD);
        }
        MeisaiList_Update(Lines, i, L);
    }
}

// Moves the slip tax of method 3 into a separate slip that holds only the tax, then takes it out
// of the edited slip. Returns false and changes nothing when the method differs or the tax is
// zero.
bool TQBIPSLIP2Calc::MakeCmtxSlip(int SlipIndex)
{
    if (Slip_Rec.KND_CMTX_SHIFT != 3 || Slip_Rec.SOTO_CMTX_GAK == Currency())
        return false;
    const Currency tax = Slip_Rec.SOTO_CMTX_GAK;
    const TSlip_Rec edited = DM->GetSlipRec(SlipIndex);
    DM->SetDefaultData();
    // SetDefaultData is expected to append a slip, which is then the last one. Its header is
    // copied from the edited slip first and only afterwards adapted, or the copy would undo the
    // changes.
    const int ti = DM->GetSlipCount() - 1;
    TSlip_Rec T = DM->GetSlipRec(ti);
    DM->CopySlipRec(edited, T);
    T.KND_DENPYO_INP = 6;
    T.KND_CMTX_SHIFT = 0;
    T.TRD_GAK = tax;
    T.CMTX_GAK = tax;
    T.SOTO_CMTX_GAK = tax;
    T.SOTO_TRD_GAK = Currency();
    T.UTI_TRD_GAK = Currency();
    T.UTI_CMTX_GAK = Currency();
    // The lines that came with the copied header do not belong in the tax slip.
    MeisaiList_Clear(T.Meisai_List);
    if (IsReversalSlip()) {
        MeisaiList_Copy(SV_0690List, T.Meisai_List);
        // Its due dates as for any tax-only slip.
        SetMeisaiBeforeUpdate(T, T.Meisai_List);
    } else {
        // The tax line takes the tax trade kind (number 0) when the month
        // reports and books the tax by invoice, else the ordinary one.
        int tradeNo = 1;
        if (DM_MOSINFO) {
            const int idx = DM_MOSINFO->DateToProcIdx(T.TRD_YMD);
            if (DM_MOSINFO->AsInteger(idx, QStringLiteral("KND_CMTXRPT")) == 1
                && DM_MOSINFO->AsInteger(idx, QStringLiteral("KND_CMTXACC")) == 1)
                tradeNo = 0;
        }
        const int saveSel = TradeSelKind;
        // The tax kinds are in selection 6, so Trades is replaced for a while. The caller's
        // selection comes back only after SetMeisaiBeforeUpdate, which still has to look up the
        // tax line's kind.
        if (saveSel != 6)
            LoadTrades(6);
        TMeisai_Rec L{};
        for (const TSire2TradeKind& t : Trades)
            if (t.TRADE_NO == tradeNo && t.IS_MUKO == 0) {
                L.TRADE_SEQ = t.TRADE_SEQ;
                StrToFixed(L.WK_TRADE_WTAX, 2, t.WTAX);
                break;
            }
        L.CMTX_GAK = tax;
        L.KND_KAZEI = 1;
        L.KND_CMTX_SHIFT = 0;
        // The rate chosen for the slip as a whole, as SetTotal keeps it for method 3.
        L.CMTX_RIT = Slip_Rec.WK_CMTX_RIT;
        L.KND_REC = 5;
        MeisaiList_Add(T.Meisai_List, L);
        SetMeisaiBeforeUpdate(T, T.Meisai_List);
        if (saveSel != 6)
            LoadTrades(saveSel);
    }
    DM->UpdateSlipRec(ti, T);
    TSlip_Rec E = DM->GetSlipRec(SlipIndex);
    // A slip with 1000 and tax 100 goes from a total of 1100 to 1000. One without lines consisted
    // of nothing but the tax, and the new slip takes its place.
    if (E.Meisai_List && E.Meisai_List->Count() > 0) {
        E.TRD_GAK -= tax;
        E.CMTX_GAK -= tax;
        E.SOTO_CMTX_GAK = Currency();
        DM->UpdateSlipRec(SlipIndex, E);
    } else {
        DM->DeleteSlipRec(SlipIndex);
    }
    return true;
}

// Returns 0 for a usable date, 1 for one after WorkYmd and 2 for one that is invalid or outside
// the period. The date is a number in year, month, day order: 20230230 splits into 2023, 2 and 30
// and gives 2.
int TQBIPSLIP2Calc::CheckDate(int Ymd, int WorkYmd) const
{
    if (Ymd <= 0 || !QDate(Ymd / 10000, Ymd / 100 % 100, Ymd % 100).isValid())
        return 2;
    // A WorkYmd of 0 turns this comparison off, and so does a 0 for either period limit below.
    if (WorkYmd > 0 && Ymd > WorkYmd)
        return 1;
    if (DM_MOSINFO) {
        const int st = DM_MOSINFO->AsInteger(60, QStringLiteral("ST_YMD"));
        const int ed = DM_MOSINFO->AsInteger(62, QStringLiteral("ED_YMD"));
        if ((st > 0 && Ymd < st) || (ed > 0 && Ymd > ed))
            return 2;
    }
    return 0;
}

// Stops at the first failed check and returns its text with the place for the cursor; the order
// thus decides which message the user sees. It relies on totals already calculated by ReCalcSlip
// and leaves Slip_Rec and MList unchanged.
TSire2CheckResult TQBIPSLIP2Calc::CheckBeforeUpdate(int WorkYmd, int PcYmd)
{
    TSire2CheckResult R;
    auto fail = [&R](const QString& Text, TSire2Focus Focus, int ErrorNo = 0) {
        R.Ok = false;
        R.Text = Text;
        R.Focus = Focus;
        R.ErrorNo = ErrorNo;
        return R;
    };
    auto invalid = [](const char* What) {
        return QStringLiteral("無効な%1が入力されています。").arg(QString::fromUtf8(What));
    };
    DM->CloseDataSets();
    const TSlip_Rec& S = Slip_Rec;
    TFDQuery* q = nullptr;
    const bool reversal = IsReversalSlip();
    // 1. supplier
    if (S.CSTM_CD <= 0 || S.CSTM_CD == 999999 || !DM->GetQuery_Sire(S.CSTM_CD, q))
        return fail(invalid("取引先コード"), sfCstmCD);
    // 2. deposit warehouse
    if (S.AZU_SOKO_CD != 0
        && (S.AZU_SOKO_CD == 999999 || !DM->GetQuery_Soko(S.AZU_SOKO_CD, q) || SlipCol_Int(q, "KND_SOKO") != 3))
        return fail(invalid("預り倉庫コード"), sfCstmCD);
    // 3, 4. staff and department
    if (!reversal && DM->CtrlInteger(QStringLiteral("IS_USE_TANTO")) == 1) {
        // 999999 stands for no staff entered, which is an error only if the settings demand one.
        // The department below works alike with 999.
        if (S.TANTO_CD != 999999 && !DM->GetQuery_Tanto(S.TANTO_CD, q))
            return fail(invalid("担当者コード"), sfTantoCD);
        if (S.TANTO_CD == 999999 && DM->CtrlInteger(QStringLiteral("IS_MUST_TANTO_CD2")) == 1)
            return fail(QStringLiteral("担当者コードが入力されていません。"), sfTantoCD);
    }
    if (!reversal && DM->CtrlInteger(QStringLiteral("IS_USE_CLSS")) == 1) {
        if (S.CLSS_CD != 999 && !DM->GetQuery_Clss(S.CLSS_CD, q))
            return fail(invalid("部門コード"), sfClssCD);
        if (S.CLSS_CD == 999 && DM->CtrlInteger(QStringLiteral("IS_MUST_CLSS_CD2")) == 1)
            return fail(QStringLiteral("部門コードが入力されていません。"), sfClssCD);
    }
    // 5. date
    switch (CheckDate(S.TRD_YMD, WorkYmd)) {
    case 1: return fail(QStringLiteral("本日の日付を超えています。"), sfDate);
    case 2: return fail(invalid("日付"), sfDate);
    default: break;
    }
    // 6. a correction that keeps history may not cross the fiscal year
    if (DM->IsCorrectionAcrossYears(S.TRD_YMD, PcYmd))
        return fail(QStringLiteral("期をまたぐ伝票の訂正はできません。"), sfDate, 252);
    // 7. the accounting link's date (its own message)
    if (!DM->CheckKWDate(S)) {
        R.Ok = false;
        R.Focus = sfDate;
        return R;
    }
    // 8. a reversal slip needs no more
    if (reversal)
        return R;
    // 9. the supplier allows the slip kind
    if (!DM->GetQuery_Sire(S.CSTM_CD, q))
        return fail(invalid("取引先コード"), sfCstmCD);
    // Kind 5 is checked against the supplier's cash setting and other kinds against the credit
    // setting. In display mode the permission does not matter.
    if (DM->Mode != SMode_Disp) {
        const int use = SlipCol_Int(q, S.KND_DENPYO_INP == 5 ? "IS_USE_GENKIN" : "IS_USE_KAKE");
        if (use == 0)
            return fail(invalid("取引先コード"), sfCstmCD);
    }
    // Both balances are read now because q is used again for the goods of each line, after which
    // the supplier's row is gone.
    const Currency todayZan = SlipCol_Gak(q, "TODAY_ZAN");
    const Currency drfZan = SlipCol_Gak(q, "TODAY_DRF_ZAN");
    // 10. lines
    if (MList->Count() == 0 && !(S.KND_CMTX_SHIFT == 3 && S.SOTO_CMTX_GAK != Currency())) {
        // A slip of method 3 may consist of its tax alone; anything else needs a line.
        R = fail(QStringLiteral("明細が入力されていません。"), sfGrid);
        R.Row = 0;
        return R;
    }
    // 11. each line
    QStringList badRates;
    // Rates missing from the table do not stop the loop. They are gathered for one message, while
    // another error on a later line is still reported first.
    int firstBadRow = -1;
    const bool goods = S.KND_MEISAI_INP == 1;
    auto lineFail = [&](int Row, const QString& Text, TSire2LineField Field, int ErrorNo = 0) {
        R = fail(Text, sfGrid, ErrorNo);
        R.Row = Row;
        R.Field = Field;
        return R;
    };
    // Padding to five characters makes the text sort like the numbers: " 8.0%" comes before
    // "10.0%", which unpadded text would reverse.
    auto rateText = [](Currency r) { return QStringLiteral("%1%").arg(r.ToDouble(), 0, 'f', 1).rightJustified(5); };
    for (int i = 0; i < MList->Count(); ++i) {
        TMeisai_Rec L = MeisaiList_Get(MList, i);
        Currency g = L.TRD_GAK;
        if (!DM->CheckGak(g) || !DM->CheckLineProduct(L))
            return lineFail(i, QStringLiteral("%1が有効桁数を超えています。").arg(QStringLiteral("金額(数量×単価)の自動計算の結果")),
                            slfTrade);
        // The kind must be in the loaded selection; a TRADE_SEQ from another selection counts as
        // missing.
        if (!Trade(L.TRADE_SEQ))
            return lineFail(i, QStringLiteral("取引区分を入力してください。"), slfTrade);
        if (goods) {
            const QString code = Sire2GoodsCode(L);
            if (code == QB_DELETED_GOODS_CD)
                return lineFail(i, QStringLiteral("削除済み商品が入力されたままでは更新できません。\r該当する明細行を削除してください。"),
                                slfGoodsCD);
            if (code.isEmpty() || !DM->GetQuery_Goods(code, q))
                return lineFail(i, QStringLiteral("商品コードを入力してください。"), slfGoodsCD);
            if (DM->CtrlInteger(QStringLiteral("IS_USE_GR")) == 1 && L.GOODS_GR == 0)
                return lineFail(i, QStringLiteral("商品組コードが未登録です。この商品は入力できません。"), slfGoodsCD);
            if (L.WKG_IS_STOCK_SU == 1 && !DM->CheckSokoMeisaiTrdSu(L.TRD_SU, L.Soko_List))
                return lineFail(i, QStringLiteral("倉庫別の数量が入力されていません。\n[F3 %1]を押下し倉庫別の数量を入力してください。")
                                       .arg(QStringLiteral("倉庫内訳")),
                                slfSuu, 253);
        }
        if (!CheckReverseRate(L))
            return lineFail(i, ReverseRateMessage(), goods ? slfTekiyo : slfGak, 1015);
        if (IsTaxable(L) && DM->SearchZeiNo(L.CMTX_RIT) == 0) {
            const QString t = rateText(L.CMTX_RIT);
            if (!badRates.contains(t))
                badRates << t;
            if (firstBadRow < 0)
                firstBadRow = i;
        }
    }
    // 12. the slip rate of method 3
    bool slipRateBad = false;
    if (S.KND_CMTX_SHIFT == 3 && SlipTaxApplies() && DM->SearchZeiNo(S.WK_CMTX_RIT) == 0) {
        const QString t = rateText(S.WK_CMTX_RIT);
        if (!badRates.contains(t))
            badRates << t;
        slipRateBad = true;
    }
    // 13. unusable rates, all in one message
    if (!badRates.isEmpty()) {
        std::sort(badRates.begin(), badRates.end());
        QString list;
        for (const QString& r : badRates)
            list += QStringLiteral("・") + r + QStringLiteral("\r\n");
        const int menuNo = TLK_EXEINFO.Edition == 4 ? 54 : 44;
        const QString where = QStringLiteral("%1 %2").arg(menuNo).arg(QStringLiteral("消費税情報"));
        const QString text = QStringLiteral("以下の税率は使用できません。\n%1\n上記税率を使用する場合は、「基本情報」タブ「%2」で\n税率テーブルに上記税率を登録してください。")
                                 .arg(list, where);
        // The cursor goes to the first line with such a rate, and to the slip tax only if no line
        // has one.
        if (firstBadRow >= 0)
            return lineFail(firstBadRow, text, goods ? slfTekiyo : slfGak, 975);
        if (slipRateBad)
            return fail(text, sfSlipTax, 975);
    }
    // 14. warehouses of the breakdowns
    int errIdx = -1;
    // Without a reported index, errIdx stays -1 and the message points to the first row.
    if (!DM->CheckSokoMeisaiExist(S, MList, errIdx))
        return lineFail(std::max(errIdx, 0),
                        QStringLiteral("倉庫別の数量が入力されていません。\n[F3 %1]を押下し倉庫別の数量を入力してください。")
                            .arg(QStringLiteral("倉庫内訳")),
                        slfSuu, 254);
    // 15. slip totals
    Currency a = S.SOTO_TRD_GAK, b = S.UTI_TRD_GAK, c = S.TRD_GAK;
    if (!DM->CheckGak(a) || !DM->CheckGak(b) || !DM->CheckGak(c))
        return fail(QStringLiteral("伝票合計の金額が有効桁数を超えています。"), sfCstmCD);
    // 16. the payable balance after this slip. A correction counts only the
    // difference: the balance already holds the stored slip.
    if (S.KND_DENPYO_INP == 6) {
        // Correcting a slip from 1000 to 1200 adds only 200. If the old slip was for another
        // supplier, was not a credit slip or has IS_MUKO set, this supplier's balance does not
        // contain it and the full amount counts.
        Currency add = S.TRD_GAK;
        if (DM->Mode == SMode_Edit && DM->Get_OldCount() > 0) {
            const TSlip_Rec old = DM->Get_OldRec(0);
            if (old.KND_DENPYO_INP == 6 && old.CSTM_CD == S.CSTM_CD && old.IS_MUKO == 0)
                add -= old.TRD_GAK;
        }
        Currency zan = todayZan + add;
        if (!DM->CheckZan(zan))
            return fail(QStringLiteral("買掛金残高が有効桁数を超えています。"), sfCstmCD);
        // The debt is checked separately because TODAY_DRF_ZAN comes on top and can exceed the
        // digits when the payable balance alone does not.
        Currency saimu = drfZan + todayZan + add;
        if (!DM->CheckZan(saimu))
            return fail(QStringLiteral("債務残高が有効桁数を超えています。"), sfCstmCD);
    }
    // 17. a slip tax where none may be
    if ((S.WKT_IS_JAPAN == 1 || S.KND_CMTX_SHIFT != 1) && !SlipTaxApplies() && S.SOTO_CMTX_GAK != Currency())
        return fail(QStringLiteral("消費税額は入力できません。"), sfOTLN);
    return R;
}

// ---- model transfer ----------------------------------------------------------

void TQBIPSLIP2Calc::LoadFromModel(int Index)
{
    const TSlip_Rec r = DM->GetSlipRec(Index);
    Slip_Rec = r;
    // The list pointers belong to the model's record. The lines are copied into MList, so editing
    // does not touch the model until WriteToModel.
    Slip_Rec.Meisai_List = nullptr;
    Slip_Rec.Tegata_List = nullptr;
    if (r.Meisai_List)
        MeisaiList_Copy(r.Meisai_List, MList);
    else
        MeisaiList_Clear(MList);
}

void TQBIPSLIP2Calc::WriteToModel(int Index)
{
    const TSlip_Rec r = DM->GetSlipRec(Index);
    TSlip_Rec t = Slip_Rec;
    // The model's record keeps its own lists; Slip_Rec has null pointers here, which would
    // otherwise replace them.
    t.Meisai_List = r.Meisai_List;
    t.Tegata_List = r.Tegata_List;
    if (!t.Meisai_List) {
        // Created only when the model's record has none, and handed over with the record in
        // UpdateSlipRec, so it is not freed here.
        t.Meisai_List = NewMeisaiList();
    }
    MeisaiList_Copy(MList, t.Meisai_List);
    DM->UpdateSlipRec(Index, t);
}
