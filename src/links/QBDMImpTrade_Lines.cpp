// TDMQBImpTrade: the meaning of the fields of a trade line - which masters
// are looked up, which defaults apply, which check sets which bit of the
// slip's error mask, how amounts, quantities and taxes are derived, and how
// a slip is completed after its last line. A failed check never stops the
// reading: it sets its bit, the first one records the line, and the field
// keeps the value stated beside it.
#include "links/QBDMImpTrade.h"

#include "core/TDMQB_CmtxInfo.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_MOSINFO.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"
#include "slips/QBIPSLIP1.h"
#include "slips/QBIPSLIP2.h"
#include "slips/TDMQBPRMSLIP.h"
#include "slips/TDM_TRADKIND.h"

#include <cmath>
#include <memory>

namespace {

// Column c (from 1) of the fields; empty beyond the line's end.
QString Col(const QStringList& F, int C)
{
    return F.value(C - 1);
}

const Currency kGakMax(999999999);

int MaxKind()
{
    // Until the masters are loaded, business kinds up to 6 are accepted.
    return DMQB_MASTER ? DMQB_MASTER->Get_MaxKind() : 6;
}

bool In(int V, std::initializer_list<int> L)
{
    for (int x : L)
        if (x == V)
            return true;
    return false;
}

// For these trade types ReadWarehouse adds no warehouse row, and ReadAmount takes the amount of
// the file without comparing it with quantity times price.
bool IsNoAmountTradeType(int T)
{
    return In(T, {110, 130, 210, 230, 510, 530, 610, 630});
}

// Reads the two places of a fixed tax code field and drops the padding, so that a one-character
// code can be compared with "1".
QString Trimmed(const char16_t* W)
{
    return FixedToStr(W, 2).trimmed();
}

// Lines with these codes may bring a tax amount of their own in the file; ReadIncludedTax takes it
// over.
bool IsImportTaxCode(const QString& W)
{
    return W == QLatin1String("55") || W == QLatin1String("65") || W == QLatin1String("75");
}

// For these codes ReadIncludedTax accepts no tax other than 0, and ReadTaxRate refuses certain
// rates.
bool IsX7X8Code(const QString& W)
{
    return W == QLatin1String("57") || W == QLatin1String("58") || W == QLatin1String("67") || W == QLatin1String("68")
           || W == QLatin1String("77") || W == QLatin1String("78");
}

// A work date that is set wins over the slip's date when a tax rate is checked.
int WorkYmdOr(int Ymd)
{
    return TLK_EXEINFO.WorkYmd > 0 ? TLK_EXEINFO.WorkYmd : Ymd;
}

// Without month records this gives 0. ReadSlipDate then finds the slip's date above the last open
// day and refuses it.
int MosYmd(int Idx, const char* Column)
{
    return DM_MOSINFO ? DM_MOSINFO->AsInteger(Idx, QString::fromLatin1(Column)) : 0;
}

} // namespace

void TDMQBImpTrade::SetErr(TImpErr_Type E)
{
    if (List_Result.isEmpty())
        return;
    TTrade_Rec& r = List_Result.last();
    if (r.ERR_TYPES.Empty() && r.ERR_NO == 0) {
        r.GYO_NO = LineCnt;
        r.ERR_NO = 1;
    }
    if (r.ERR_NO == 0)
        r.ERR_NO = 1;
    r.ERR_TYPES << E;
}

void TDMQBImpTrade::InterpretLine(const QStringList& F)
{
    // The slip being read is the last one of DMPRMSLIP. It is changed in the local copy and takes
    // effect with UpdateSlipRec at the end. FSlipLines must be 0 when a slip begins, as the value
    // 1 is what triggers reading the head.
    const int idx = DMPRMSLIP->GetSlipCount() - 1;
    TSlip_Rec s = DMPRMSLIP->GetSlipRec(idx);
    const TTradeFamily fam = TradeFamilyOfKind(DENPYO_KND);
    ++FSlipLines;
    const bool first = FSlipLines == 1;
    if (fam == tfSales || fam == tfPurchase) {
        const bool sales = fam == tfSales;
        if (DENPYO_KND == 23) {
            if (first) {
                ReadGoodsHead(s, F, false);
                ReadImportTaxSlip(s, F);
            } else {
                // Further lines of an import-tax group are not interpreted.
                TMeisai_Rec l{};
                MeisaiList_Add(s.Meisai_List, l);
            }
        } else {
            // The head has to come first: the line reads the slip's domestic flag, tax shift,
            // business kind and date, and uses the rate table that the head loads.
            if (first)
                ReadGoodsHead(s, F, sales);
            ReadGoodsLine(s, F, sales);
        }
    } else {
        // Head and line of a receipt or payment come from the same file line. A kind without a
        // family would end here as a payment, so unknown kinds must be sorted out before this
        // call.
        ReadRcvPaySlip(s, F, fam == tfReceipt);
    }
    if (first) {
        if (fam == tfSales || fam == tfReceipt)
            s.WK_UPDATE_BLRIREKI = false;
        s.IS_FROM_CSV = 1;
    }
    DMPRMSLIP->UpdateSlipRec(idx, s);
}

void TDMQBImpTrade::ReadSlipDate(TSlip_Rec& S, const QStringList& F)
{
    qint64 d = 0;
    // The number is kept even if it is no real date: 20230231 stays in the slip with the error bit
    // set, while text that is no number gives 0. It must be stored before CheckKWDate, which is
    // handed the slip.
    S.TRD_YMD = TradeParseInt(Col(F, 3), 0, 99999999, d) ? int(d) : 0;
    int ymd = 0;
    // A real date within the months open for entry, accepted by the
    // accounting link's date check (without its messages).
    bool ok = TradeParseDate(Col(F, 3), ymd) && ymd >= MosYmd(60, "ST_YMD") && ymd <= MosYmd(62, "ED_YMD");
    if (ok) {
        // The flag is put back to its former value on both paths, since an exception is caught
        // here and counts as a refused date.
        const bool saved = DMPRMSLIP->NoDispMessage;
        DMPRMSLIP->NoDispMessage = true;
        try {
            ok = DMPRMSLIP->CheckKWDate(S);
        } catch (...) {
            ok = false;
        }
        DMPRMSLIP->NoDispMessage = saved;
    }
    if (!ok)
        SetErr(ietDATE);
}

// ---- head of a goods slip ------------------------------------------------------------

void TDMQBImpTrade::ReadGoodsHead(TSlip_Rec& S, const QStringList& F, bool Sales)
{
    // The order of the steps matters. The partner lookup comes first because later steps fall back
    // on what the slip then holds for shift, staff, department, names and business kind. The date
    // must be read before the rate table and the business kind table are chosen by it.
    const bool purchase = !Sales;
    qint64 v = 0;
    // 1. partner
    const bool codeOk = TradeParseInt(Col(F, 4), 1, 999998, v);
    if (Sales && !List_Result.isEmpty())
        List_Result.last().CODE = codeOk ? int(v) : 0;
    // Cleared before the lookup, so that a 0 afterwards tells that the partner was not found.
    S.CSTM_CD = 0;
    if (codeOk) {
        if (Sales)
            DMPRMSLIP->SetInfo_TokuByList(int(v), S, true, false);
        else
            DMPRMSLIP->SetInfo_SireByList(int(v), S, true);
    }
    if (!codeOk || S.CSTM_CD == 0) {
        SetErr(ietCSTM_CD);
        // 999999 lies outside the range 1 to 999998 accepted from the file, so it cannot be
        // mistaken for a partner that was read.
        S.CSTM_CD = 999999;
        if (Sales)
            S.BIL_CSTM_CD = 999999;
    }
    // 2. default tax shift
    int shift = In(S.WKT_KND_CMTX_SHIFT, {1, 2, 3}) ? S.WKT_KND_CMTX_SHIFT : CtrlInt("KND_CMTX_SHIFT");
    // The cash kinds do not take shift 3; a default of 3 becomes 1.
    if ((DENPYO_KND == 11 || DENPYO_KND == 21) && shift == 3)
        shift = 1;
    S.KND_CMTX_SHIFT = shift;
    // Column 7 may swap shift 1 and 2, but not move between those and 3. With a default of 2, a 1
    // in the file is taken; with a default of 1, a 3 on a credit slip sets the bit and the 1
    // stays. An empty column reads as 0 and is an error too. On cash kinds a 3 is passed over
    // silently. Kind 23 requires 3 on both sides and changes nothing here.
    auto readShift = [&] {
        qint64 sv = 0;
        const int val = TradeParseInt(Col(F, 7), 1, 3, sv) ? int(sv) : 0;
        if ((DENPYO_KND == 11 || DENPYO_KND == 21) && val == 3)
            return;
        if (DENPYO_KND == 23) {
            if (!(S.KND_CMTX_SHIFT == 3 && val == 3))
                SetErr(ietCMTX_SHIFT);
            return;
        }
        if ((val == 3 && S.KND_CMTX_SHIFT == 3) || ((val == 1 || val == 2) && (S.KND_CMTX_SHIFT == 1 || S.KND_CMTX_SHIFT == 2)))
            S.KND_CMTX_SHIFT = val;
        else
            SetErr(ietCMTX_SHIFT);
    };
    if (Sales)
        readShift();
    // 4. names
    const QString nm = TradeCutText(Col(F, 5), 32);
    // An empty column leaves the name already in the slip instead of blanking it; the same goes
    // for the branch below.
    if (!nm.isEmpty())
        StrToFixed(S.CSTM_NM, 32, nm);
    const QString br = TradeCutText(Col(F, 6), 32);
    if (!br.isEmpty())
        StrToFixed(S.BRANCH_NM, 32, br);
    // 5. staff
    if (CtrlInt("IS_USE_TANTO") != 1) {
        // With staff switched off, both code and name are reset, as the partner lookup may have
        // filled them.
        S.TANTO_CD = 999999;
        StrToFixed(S.TANTO_NM, 24, QString());
    } else if (Col(F, 9).isEmpty()) {
        const bool must = CtrlInt(Sales ? "IS_MUST_TANTO_CD" : "IS_MUST_TANTO_CD2") == 1;
        // An empty column leaves the staff member already in the slip. It becomes an error only
        // where staff is mandatory and that code lies outside 1 to 998 thousand 998 plus the rest
        // of the six-digit range up to 999998.
        if (must && !(S.TANTO_CD >= 1 && S.TANTO_CD <= 999998)) {
            SetErr(ietTanto_CD);
            S.TANTO_CD = 999999;
            StrToFixed(S.TANTO_NM, 24, QString());
        }
    } else {
        qint64 t = 0;
        bool ok = TradeParseInt(Col(F, 9), 1, 999998, t);
        if (ok) {
            // The lookup goes into a separate record first, and its code is compared with the one
            // asked for. That way an unknown code is noticed before it can change the slip.
            const TSlip_Rec info = DMPRMSLIP->GetInfo_TantoByList(int(t));
            ok = info.TANTO_CD == int(t);
            if (ok)
                DMPRMSLIP->SetInfo_TantoByList(int(t), S, true);
        }
        if (!ok) {
            SetErr(ietTanto_CD);
            S.TANTO_CD = 999999;
            StrToFixed(S.TANTO_NM, 24, QString());
        }
    }
    // 6. department
    if (CtrlInt("IS_USE_CLSS") != 1) {
        S.CLSS_CD = 999;
        StrToFixed(S.CLSS_NM, 24, QString());
    } else if (Col(F, 10).isEmpty()) {
        const bool must = CtrlInt(Sales ? "IS_MUST_CLSS_CD" : "IS_MUST_CLSS_CD2") == 1;
        // Unlike staff, department 0 is a real code; the mark for none is 999, one above the
        // highest code accepted.
        if (must && !(S.CLSS_CD >= 0 && S.CLSS_CD <= 998)) {
            SetErr(ietCLSS_CD);
            S.CLSS_CD = 999;
            StrToFixed(S.CLSS_NM, 24, QString());
        }
    } else {
        qint64 c = 0;
        bool ok = TradeParseInt(Col(F, 10), 0, 998, c);
        if (ok) {
            ok = DMPRMSLIP->GetInfo_ClssByList(int(c)).CLSS_CD == int(c);
            if (ok)
                DMPRMSLIP->SetInfo_ClssByList(int(c), S);
        }
        if (!ok) {
            SetErr(ietCLSS_CD);
            S.CLSS_CD = 999;
            StrToFixed(S.CLSS_NM, 24, QString());
        }
    }
    // 7. date
    ReadSlipDate(S, F);
    if (purchase)
        readShift();
    // 8. domestic flag
    {
        // An empty column keeps the flag the slip already has. Other texts than "1" and "2" set
        // the bit and keep it as well.
        const QString a = Col(F, 8);
        if (a == QLatin1String("1"))
            S.WKT_IS_JAPAN = 1;
        else if (a == QLatin1String("2"))
            S.WKT_IS_JAPAN = 0;
        else if (!a.isEmpty())
            SetErr(ietAREA);
    }
    // 9. slip number
    {
        // Blanked first, so that a refused number leaves the field empty.
        StrToFixed(S.SLIP_NO, 6, QString());
        QString no;
        if (TradeParseCode(Col(F, 11), 6, no))
            StrToFixed(S.SLIP_NO, 6, no);
        else
            SetErr(ietSLIP_NO);
    }
    // 10. slip remark
    StrToFixed(S.DENPYO_OTLN, 52, TradeCutText(Col(F, Sales ? 30 : 28), 52));
    // 11. tax rates of the date
    DMPRMSLIP->SetZeiTable(S.TRD_YMD);
    // 12. slip business kind
    S.KIND = 0;
    // Only sales have a business kind at the slip. The partner's own kind wins if it is in range;
    // otherwise the control setting that belongs to table 1 or 2 is used. Another table number
    // leaves 0.
    if (Sales) {
        const int tbl = DMPRMSLIP->GetJigyoTableNo(S.TRD_YMD);
        if (tbl == 1 || tbl == 2)
            S.KIND = (S.WKT_KIND >= 1 && S.WKT_KIND <= MaxKind()) ? S.WKT_KIND
                                                                   : CtrlInt(tbl == 1 ? "OLD_MAIN_KIND" : "NEW_MAIN_KIND");
    }
    // 13. slip tax amount
    {
        const QString t = Col(F, Sales ? 29 : 27);
        S.CMTX_GAK = Currency();
        // Two flags keep three cases apart for CompleteSlip: column empty, value read, value
        // refused. A "0" counts as read, so it is compared with the computed tax, whereas an empty
        // column leaves the tax to the computation.
        FCmtxEmpty = t.isEmpty();
        FCmtxRead = false;
        if (t.isEmpty()) {
            if (DENPYO_KND == 23)
                SetErr(ietCMTX_GAK);
        } else {
            Currency g;
            // No decimals are allowed, though "1200.00" still passes because its decimals are
            // zeros.
            if (TradeParseDec(t, 0, g) && DMPRMSLIP->CheckGak(g)) {
                FCmtxRead = true;
                FCmtxValue = g;
                S.CMTX_GAK = g;
            } else {
                SetErr(ietCMTX_GAK);
            }
        }
    }
    // 15. entry mode
    S.KND_MEISAI_INP = Sales ? UR_KND_INP : SI_KND_INP;
}

// ---- trade kinds ---------------------------------------------------------------------

bool TDMQBImpTrade::FindTrade(int SelKind, const QString& Name, TMeisai_Rec& L)
{
    // An empty name is not looked up. On a miss the line gets sequence 0 and the selection kind as
    // its trade type, and reporting is left to the caller.
    const int seq = Name.isEmpty() ? 0 : DMTRADKIND->TradeNmToTradeSeq(SelKind, Name);
    if (seq <= 0) {
        L.TRADE_SEQ = 0;
        L.TRADE_TYPE = SelKind;
        return false;
    }
    L.TRADE_SEQ = seq;
    L.TRADE_TYPE = DMTRADKIND->AsInteger(seq, QStringLiteral("TRADE_TYPE"));
    StrToFixed(L.WK_TRADE_WTAX, 3, DMTRADKIND->AsString(seq, QStringLiteral("WTAX")).left(2));
    return true;
}

bool TDMQBImpTrade::FixedTrade(int SelKind, int KndTrade, int TradeNo, TMeisai_Rec& L)
{
    // Finds a trade by its class and number instead of by name; the lowest matching sequence wins.
    // The count test in the condition ends the loop at once when the list is empty.
    for (int seq = DMTRADKIND->MinSeq(); DMTRADKIND->ListCount() > 0 && seq <= DMTRADKIND->MaxSeq(); ++seq) {
        if (DMTRADKIND->AsInteger(seq, QStringLiteral("KND_SEL_TRADE")) == SelKind
            && DMTRADKIND->AsInteger(seq, QStringLiteral("KND_TRADE")) == KndTrade
            && DMTRADKIND->AsInteger(seq, QStringLiteral("TRADE_NO")) == TradeNo) {
            L.TRADE_SEQ = seq;
            L.TRADE_TYPE = DMTRADKIND->AsInteger(seq, QStringLiteral("TRADE_TYPE"));
            StrToFixed(L.WK_TRADE_WTAX, 3, DMTRADKIND->AsString(seq, QStringLiteral("WTAX")).left(2));
            return true;
        }
    }
    L.TRADE_SEQ = 0;
    L.TRADE_TYPE = SelKind;
    return false;
}

// ---- goods lines ---------------------------------------------------------------------

void TDMQBImpTrade::ReadCategory(const QStringList& F, int C, const TSlip_Rec& S, TMeisai_Rec& L, bool Sales,
                                 bool GoodsEntry)
{
    qint64 v = 0;
    const bool ok = TradeParseInt(Col(F, C), 1, 3, v);
    const int cat = ok ? int(v) : 0;
    // The file's categories 1, 2 and 3 become 1, 0 and 2. An unreadable column also ends as 0, but
    // with the error bit set.
    L.KND_KAZEI = cat == 1 ? 1 : cat == 3 ? 2 : 0;
    const bool domestic = S.WKT_IS_JAPAN == 1;
    const QString tw = Trimmed(L.WK_TRADE_WTAX);
    const int kndTrade = DMTRADKIND->AsInteger(L.TRADE_SEQ, QStringLiteral("KND_TRADE"));
    if (!ok) {
        SetErr(ietKND_KAZEI);
    } else {
        bool bad = false;
        // The trade's tax code limits the category: code "0" demands category 3, and a code that
        // is not taxable demands 2. A taxable code leaves the choice to the goods check below.
        if (tw == QLatin1String("0"))
            bad = cat != 3;
        else if (Sales ? !DMPRMSLIP->IsUriageKazei(tw) : !DMPRMSLIP->IsProcessSyohiZei(tw))
            bad = cat != 2;
        // This check needs the goods already looked up. Sales goods priced with tax included
        // demand category 1. A goods kind of 0 or 2 must be matched exactly, so for 2 the file has
        // to say 3. Goods of kind 1 are free, save for sales abroad with the reverse flag, which
        // demand 3.
        if (!bad && GoodsEntry && L.GOODS_CD[0]) {
            const int gk = Sales ? L.WKG_KND_UR_KAZEI : L.WKG_KND_SI_KAZEI;
            if (Sales && L.WKG_IS_UTIZEI == 1)
                bad = cat != 1;
            else if (gk == 0 || gk == 2)
                bad = L.KND_KAZEI != gk;
            else if (Sales && !domestic && L.WKG_IS_REVERSE_KAZEI_FUKAZEI == 1)
                bad = cat != 3;
        }
        if (bad)
            SetErr(ietKND_KAZEI);
    }
    // The tax code is derived even after an error, because the later steps use WTAX and QB_WTAX to
    // decide whether rate, business kind and included tax are read.
    QString code;
    if (Sales)
        GetTaxKindCode(kndTrade, L.KND_KAZEI, domestic, tw, code);
    else
        GetTaxKindCodeEx(kndTrade, L.KND_KAZEI, domestic, code, L.WKG_IS_USE_WTAX_7SERIES == 1,
                         L.WKG_IS_REVERSE_KAZEI_FUKAZEI == 1, S.KND_MEISAI_INP, L.WKG_KND_UR_KAZEI, tw);
    StrToFixed(L.WTAX, 2, code.left(2));
    L.QB_WTAX = DMPRMSLIP->GetQBWTax(domestic ? 1 : 0, L.KND_KAZEI);
}

void TDMQBImpTrade::ReadQuantities(const QStringList& F, TMeisai_Rec& L, bool Sales)
{
    const int keta = Sales ? L.WKG_UR_SURYO_KETA : L.WKG_SI_SURYO_KETA;
    L.TRD_SU = Currency();
    Currency su;
    if (!Col(F, 21).isEmpty()) {
        // A refused quantity leaves TRD_SU at 0 and ends the method, so units, cases and loose
        // pieces are not looked at.
        if (!TradeParseDec(Col(F, 21), keta, su) || !DMPRMSLIP->CheckSuu(keta, su)) {
            SetErr(ietSURYO);
            return;
        }
    }
    L.TRD_SU = su;
    Currency iri;
    if (!Col(F, 18).isEmpty()) {
        // The units per case may have no more decimals than both the sales and the purchase
        // quantity of the goods allow, hence the smaller setting.
        const int k2 = std::min(L.WKG_UR_SURYO_KETA, L.WKG_SI_SURYO_KETA);
        if (!TradeParseDec(Col(F, 18), k2, iri)) {
            SetErr(ietIRISU);
            iri = Currency();
        } else if (iri < Currency()) {
            SetErr(ietIRISU);
        }
    }
    L.IRI_SU = iri;
    // Without units per case nothing can be computed: the case and loose columns are not read, and
    // column 21 stands as the quantity.
    if (iri == Currency())
        return;
    qint64 cases = 0;
    if (!Col(F, 19).isEmpty() && !TradeParseInt(Col(F, 19), -99999999, 99999999, cases)) {
        SetErr(ietCASESU);
        cases = 0;
    }
    Currency bara;
    if (!Col(F, 20).isEmpty()) {
        if (!TradeParseDec(Col(F, 20), keta, bara)) {
            SetErr(ietBARASU);
            bara = Currency();
        } else if (bara != Currency()) {
            const Currency absBara = bara < Currency() ? Currency() - bara : bara;
            // Loose pieces must be fewer than one case and have the sign of the cases. With 12 per
            // case, 3 cases and 5 loose pass; 3 and 12, or 3 and -5, set the bit.
            const bool opposite = (cases > 0 && bara < Currency()) || (cases < 0 && bara > Currency());
            if (!(absBara < (iri < Currency() ? Currency() - iri : iri)) || opposite)
                SetErr(ietBARASU);
        }
    }
    if (cases == 0 && bara == Currency())
        return;
    // 3 cases of 12 with 5 loose give 41. The range is tested on this figure at four decimals,
    // while the rounding to the goods' digits starts from the unrounded one.
    const long double calc = static_cast<long double>(cases) * iri.ToDouble() + bara.ToDouble();
    Currency c = Currency::FromRaw(qint64(std::llround(calc * 10000.0L)));
    if (!DMPRMSLIP->CheckSuu(keta, c)) {
        SetErr(ietSURYO);
        return;
    }
    c = DMPRMSLIP->ProcHasuu_Suu(keta, calc);
    // An empty or zero quantity column takes the computed figure. Otherwise the file's quantity
    // stays and must match: 40 against a computed 41 is kept, with the bit set.
    if (su == Currency())
        L.TRD_SU = c;
    else if (su != c)
        SetErr(ietSURYO);
}

void TDMQBImpTrade::ReadWarehouse(const QStringList& F, int C, const TSlip_Rec& S, TMeisai_Rec& L)
{
    if (IsNoAmountTradeType(L.TRADE_TYPE) || CtrlInt("IS_SOKO_STOCK") != 1)
        return;
    // An empty column or "0" falls back to 999999. That code has to pass the same lookup as one
    // from the file, so it too must exist with warehouse kind 1.
    qint64 code = 999999;
    const QString t = Col(F, C);
    bool ok = true;
    if (!t.isEmpty() && t != QLatin1String("0"))
        ok = TradeParseInt(t, 1, 999999, code);
    if (ok) {
        const TSokoMeisai_Rec w = DMPRMSLIP->GetInfo_SokoByList(int(code));
        ok = w.WK_SOKO_CD == int(code) && w.WK_KND_SOKO == 1;
    }
    if (!ok) {
        SetErr(ietSOKO_CD);
        return;
    }
    TSokoMeisai_Rec w = DMPRMSLIP->Get_SokoMeisaiData(int(code), S.KND_DENPYO_INP, L);
    // The row takes over the line's quantity, so ReadQuantities must have run before.
    w.TRD_SU = L.TRD_SU;
    if (L.Soko_List)
        L.Soko_List->Add(w);
}

void TDMQBImpTrade::ReadAmount(const QStringList& F, int C, const TSlip_Rec& S, TMeisai_Rec& L, bool Sales,
                               bool GoodsEntry)
{
    L.TRD_GAK = Currency();
    const QString t = Col(F, C);
    Currency g;
    // A line amount is not bound to whole yen: every decimal the file's
    // numbers carry counts.
    if (!t.isEmpty() && (!TradeParseDec(t, 4, g) || !DMPRMSLIP->CheckGak(g))) {
        SetErr(ietTRD_GAK);
        return;
    }
    // Without goods entry there is no quantity or price to derive an amount from, so the column is
    // mandatory.
    if (!GoodsEntry) {
        if (t.isEmpty())
            SetErr(ietTRD_GAK);
        else
            L.TRD_GAK = g;
        return;
    }
    // With price or quantity at 0 there is nothing to compare, and the file's amount stands, 0 if
    // the column is empty.
    if (IsNoAmountTradeType(L.TRADE_TYPE) || L.TRD_PRC1 == Currency() || L.TRD_SU == Currency()) {
        L.TRD_GAK = g;
        return;
    }
    (void)Sales;
    const long double raw = static_cast<long double>(L.TRD_SU.ToDouble()) * L.TRD_PRC1.ToDouble();
    // The product is held within 1e14 before scaling: times 10000 that is 1e18, which still fits
    // 64 bits, whereas an unbounded product could overflow the conversion.
    Currency c = Currency::FromRaw(qint64(std::llround(std::fmax(std::fmin(raw, 1e14L), -1e14L) * 10000.0L)));
    if (!DMPRMSLIP->CheckGak(c))
        SetErr(ietTRD_GAK);
    c = DMPRMSLIP->ProcHasuu_GAK(S.WK_KND_HASU, c.ToDouble() == raw ? raw : static_cast<long double>(c.ToDouble()));
    // Trades of class 3 count negatively: a product of 500 becomes -500, and an amount in the file
    // must be -500 to match.
    if (DMTRADKIND->AsInteger(L.TRADE_SEQ, QStringLiteral("KND_TRADE")) == 3)
        c = Currency() - c;
    // An amount of 0 is treated like an empty column and takes the computed figure. Any other
    // amount is kept as the file has it; a difference just sets the bit.
    if (g == Currency())
        L.TRD_GAK = c;
    else {
        L.TRD_GAK = g;
        if (g != c)
            SetErr(ietTRD_GAK);
    }
}

void TDMQBImpTrade::ReadTaxRate(const QStringList& F, int C, const TSlip_Rec& S, TMeisai_Rec& L)
{
    // Cleared first, so that a refused rate leaves 0 in the line.
    L.CMTX_RIT = Currency();
    Currency r;
    bool ok = TradeParseDec(Col(F, C), 4, r);
    if (ok && IsX7X8Code(Trimmed(L.WTAX))) {
        // These four rates are not accepted together with a code of that group, even if the date
        // would allow them.
        for (double bad : {3.0, 4.5, 5.0, 6.0})
            if (r == Currency::FromRaw(qint64(bad * 10000)))
                ok = false;
    }
    if (ok) {
        try {
            // Raw values have four decimals, so dividing by 100 passes hundredths of a percent:
            // 4.5 is raw 45000 and goes in as 450. An exception from the check counts as a
            // refusal.
            ok = DMQB_CmtxInfo->Check_CmtxRit(int(r.Raw() / 100), WorkYmdOr(S.TRD_YMD));
        } catch (...) {
            ok = false;
        }
    }
    int no = 0;
    if (ok) {
        // The rate must also stand at place 1 to 5 of the table that SetZeiTable loaded for the
        // slip's date; the place is kept along with the rate.
        no = DMPRMSLIP->SearchZeiNo(r);
        ok = no >= 1 && no <= 5;
    }
    if (!ok) {
        SetErr(ietRIT);
        return;
    }
    L.CMTX_RIT = r;
    L.WK_CMTX_NO = no;
}

void TDMQBImpTrade::ReadBusinessKind(const QStringList& F, int C, const TSlip_Rec& S, TMeisai_Rec& L)
{
    if (L.KND_KAZEI != 1 || S.WKT_IS_JAPAN != 1) {
        L.KIND = 0;
        return;
    }
    const int tbl = DMPRMSLIP->GetJigyoTableNo(S.TRD_YMD);
    // The default is the goods' own kind if it is in range, else the kind of the slip's head.
    if (tbl == 1 || tbl == 2)
        L.KIND = (L.WKG_KIND >= 1 && L.WKG_KIND <= MaxKind()) ? L.WKG_KIND : S.KIND;
    else
        L.KIND = 0;
    const QString w = Trimmed(L.WTAX);
    // Needs WTAX and QB_WTAX from ReadCategory. For other codes the default just set is dropped
    // again and column C is not looked at.
    const bool applies = L.QB_WTAX == 1 && (tbl == 1 || tbl == 2) && (w == QLatin1String("1") || w == QLatin1String("11"));
    if (!applies) {
        L.KIND = 0;
        return;
    }
    // An empty column is no error; the default stays.
    if (Col(F, C).isEmpty())
        return;
    qint64 k = 0;
    // Kind 6 is refused for slips dated before the limit given here, even where MaxKind allows it.
    if (TradeParseInt(Col(F, C), 1, MaxKind(), k) && !(k == 6 && S.TRD_YMD < 20150401)) {
        L.KIND = int(k);
        L.WKG_KIND = int(k);
    } else {
        SetErr(ietJIGYO);
        L.KIND = 0;
    }
}

void TDMQBImpTrade::ReadIncludedTax(const QStringList& F, int C, TMeisai_Rec& L)
{
    const QString w = Trimmed(L.WTAX);
    const bool imp = IsImportTaxCode(w);
    const bool x78 = IsX7X8Code(w);
    // Other codes return before CMTX_GAK is cleared. AddRcvPayLine relies on this, since it has
    // already computed the tax of such lines.
    if (!imp && !x78)
        return;
    L.CMTX_GAK = Currency();
    const QString t = Col(F, C);
    if (t.isEmpty())
        return;
    qint64 v = 0;
    if (!TradeParseInt(t, -999999999, 999999999, v)) {
        SetErr(ietIMP_CMTX);
        return;
    }
    // For these codes the column may be empty or 0; another figure sets the bit and the tax stays
    // 0.
    if (x78 && v != 0) {
        SetErr(ietIMP_CMTX);
        return;
    }
    L.CMTX_GAK = Currency(v);
}

void TDMQBImpTrade::ReadGoodsLine(TSlip_Rec& S, const QStringList& F, bool Sales)
{
    // The steps build on each other: goods and trade feed the category, the category decides on
    // shift and rate, and quantity and price must be known before warehouse and amount. Moving one
    // of them changes what the later ones see.
    TMeisai_Rec l{};
    MeisaiRec_Init(l);
    // The line's warehouse list while it is read: the warehouse step adds
    // the column's warehouse to it, and its rows go with the line into the
    // slip (the slip's line gets a list of its own when it is appended).
    const std::unique_ptr<TObj_List> soko(NewSokoList());
    l.Soko_List = soko.get();
    l.KND_REC = Sales ? 1 : 2;
    // The entry mode decides which columns count. Without goods entry the goods, quantity, price
    // and warehouse columns are ignored and the amount is taken from its column alone.
    const bool goods = (Sales ? UR_KND_INP : SI_KND_INP) == 1;
    if (goods) {
        QString code = Col(F, 14);
        code.remove(QLatin1Char('"'));
        // A longer code is cut to 16 characters rather than refused; the lookup then decides
        // whether it exists.
        code = code.left(16);
        // Blanked before the lookup, so that an empty code afterwards means that nothing was
        // found.
        StrToFixed(l.GOODS_CD, 16, QString());
        if (!code.isEmpty()) {
            const bool digits = std::all_of(code.begin(), code.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
            DMPRMSLIP->SetInfo_GoodsByList(code, l, true, digits);
        }
        if (!l.GOODS_CD[0])
            SetErr(ietGOODS_CD);
        else if (Sales && l.WKG_IS_UTIZEI == 1) {
            l.UR_PRC_CMTX = l.WKG_UR_PRC_CMTX;
            // Goods priced with tax included bring their rate from the master, either by a place
            // in the rate table or as a fixed rate. The place is clamped to 0 to 5 to stay inside
            // the table.
            l.CMTX_RIT = l.WKG_IS_USE_UR_CMTX_NO == 1 ? DMPRMSLIP->ZeiTbl[std::clamp(l.WKG_UR_CMTX_NO, 0, 5)]
                                                      : l.WKG_UR_FIX_CMTX_RIT;
        }
        const QString nm = TradeCutText(Col(F, 15), 32);
        // Texts in the file replace those from the goods lookup; empty columns keep them.
        if (!nm.isEmpty())
            StrToFixed(l.GOODS_NM, 40, nm);
        const QString ty = TradeCutText(Col(F, 16), 20);
        if (!ty.isEmpty())
            StrToFixed(l.GOODS_TYPE, 20, ty);
        const QString un = TradeCutText(Col(F, 17), 6);
        if (!un.isEmpty())
            StrToFixed(l.GOODS_UNIT, 6, un);
    }
    if (!FindTrade(S.KND_DENPYO_INP, Col(F, 12), l))
        SetErr(ietTRADE_TYPE);
    // Must follow the goods and trade lookups: the category is checked against the tax code of the
    // trade and the tax settings of the goods.
    ReadCategory(F, 13, S, l, Sales, goods);
    const bool domestic = S.WKT_IS_JAPAN == 1;
    const int kndTrade = DMTRADKIND->AsInteger(l.TRADE_SEQ, QStringLiteral("KND_TRADE"));
    // Trades of class 2 and 4 have no unit price. The price columns are passed over without an
    // error, TRD_PRC1 stays 0, and ReadAmount then accepts the file's amount as it is.
    const bool priced = kndTrade != 2 && kndTrade != 4;
    if (goods) {
        // Shift 4 marks a sales line priced with tax included. Other lines take the slip's shift
        // if they are taxable and either domestic or a purchase; the rest get 1.
        if (Sales && l.WKG_IS_UTIZEI == 1)
            l.KND_CMTX_SHIFT = 4;
        else
            l.KND_CMTX_SHIFT = (l.KND_KAZEI == 1 && (domestic || !Sales)) ? S.KND_CMTX_SHIFT : 1;
        ReadQuantities(F, l, Sales);
        // sales price (sales 23) / purchase price (purchases 23)
        l.TRD_PRC1 = Currency();
        if (Sales) {
            l.TRD_PRC2 = Currency();
            if (priced && !Col(F, 23).isEmpty()) {
                Currency p;
                if (TradeParseDec(Col(F, 23), l.WKG_UR_PRICE_KETA, p) && DMPRMSLIP->CheckTanka(l.WKG_UR_PRICE_KETA, p)) {
                    l.TRD_PRC1 = p;
                    if (l.WKG_IS_UTIZEI == 1) {
                        // The file's price must be the master's net price plus its tax: 1000 and
                        // 100 demand 1100. Another price is kept, with the bit set.
                        const Currency body = DMPRMSLIP->ProcHasuu_Tanka(
                            l.WKG_UR_PRICE_KETA, static_cast<long double>((l.WKG_UR_HONTAI_PRC + l.WKG_UR_PRC_CMTX).ToDouble()));
                        if (p != body)
                            SetErr(ietURTANKA);
                    }
                } else {
                    SetErr(ietURTANKA);
                }
            }
            if (priced && !Col(F, 25).isEmpty()) {
                Currency p;
                if (TradeParseDec(Col(F, 25), l.WKG_SI_PRICE_KETA, p) && DMPRMSLIP->CheckTanka(l.WKG_SI_PRICE_KETA, p))
                    l.TRD_PRC2 = p;
                else
                    SetErr(ietSITANKA);
            }
        } else if (priced && !Col(F, 23).isEmpty()) {
            Currency p;
            if (TradeParseDec(Col(F, 23), l.WKG_SI_PRICE_KETA, p) && DMPRMSLIP->CheckTanka(l.WKG_SI_PRICE_KETA, p))
                l.TRD_PRC1 = p;
            else
                SetErr(ietSITANKA);
        }
        ReadWarehouse(F, 22, S, l);
        if (!Sales)
            ReadIncludedTax(F, 29, l);
    }
    ReadAmount(F, 24, S, l, Sales, goods);
    if (Sales) {
        // The rate from the master is not in the file, so it is checked for the date here and
        // reported under a bit of its own.
        if (goods && l.QB_WTAX == 1 && l.WKG_IS_UTIZEI == 1) {
            bool ok = false;
            try {
                ok = DMQB_CmtxInfo->Check_CmtxRit(int(l.CMTX_RIT.Raw() / 100),
                                                  WorkYmdOr(S.TRD_YMD));
            } catch (...) {
                ok = false;
            }
            if (!ok)
                SetErr(ietRITUTIZEI);
        }
        // Goods with tax included are left out because ReadTaxRate would first clear the rate that
        // came from the master.
        if (l.QB_WTAX == 1 && !(goods && l.WKG_IS_UTIZEI == 1))
            ReadTaxRate(F, 26, S, l);
        ReadBusinessKind(F, 27, S, l);
        StrToFixed(l.MEISAI_OTLN, 26, TradeCutText(Col(F, 28), 26));
    } else {
        l.KIND = 0;
        // Purchases read a rate for QB_WTAX 2 as well, where sales do so for 1 alone.
        if (l.QB_WTAX == 1 || l.QB_WTAX == 2)
            ReadTaxRate(F, 25, S, l);
        StrToFixed(l.MEISAI_OTLN, 26, TradeCutText(Col(F, 26), 26));
    }
    l.WK_IS_SUURYO = l.WK_IS_URI_PRC = l.WK_IS_SI_PRC = l.WK_IS_TRD_GAK = true;
    l.MEISAI_NO = S.Meisai_List ? S.Meisai_List->Count() + 1 : 1;
    const int at = MeisaiList_Add(S.Meisai_List, l);
    // The stored line is fetched again because l still refers to the temporary list. Rows added
    // through the fetched reference land in the stored line's list, and the temporary one is freed
    // on return.
    const TMeisai_Rec added = MeisaiList_Get(S.Meisai_List, at);
    for (int i = 0; i < soko->Count(); ++i)
        added.Soko_List->Add(soko->Item<TSokoMeisai_Rec>(i));
}

// ---- import-tax slip (kind 23) -------------------------------------------------------

void TDMQBImpTrade::ReadImportTaxSlip(TSlip_Rec& S, const QStringList& F)
{
    // ReadGoodsHead must have run, as it reads the tax column. A refused or empty tax gives a slip
    // of 0, with the bit already set there.
    const Currency tax = FCmtxRead ? FCmtxValue : Currency();
    S.KND_DENPYO_INP = 6;
    S.KND_CMTX_SHIFT = 0;
    S.SOTO_TRD_GAK = S.UTI_TRD_GAK = S.UTI_CMTX_GAK = Currency();
    // The slip consists of tax alone, so its total equals the tax and the net amounts are 0.
    S.TRD_GAK = tax;
    S.SOTO_CMTX_GAK = tax;
    MeisaiList_Clear(S.Meisai_List);
    TMeisai_Rec l{};
    MeisaiRec_Init(l);
    l.KND_REC = 5;
    l.CMTX_GAK = tax;
    l.KND_KAZEI = 1;
    l.KND_CMTX_SHIFT = 0;
    // With a refused date neither month nor rate can be determined; the line then carries the tax
    // without trade and rate.
    const bool dateOk = List_Result.isEmpty() || !List_Result.last().ERR_TYPES.Contains(ietDATE);
    if (dateOk) {
        int mosIdx = -1;
        // Looks for the month record that contains the slip's date; if several match, the last one
        // counts. Without month records the index stays -1 and acc below is false.
        for (int i = 0; DM_MOSINFO && i <= 62; ++i)
            if (S.TRD_YMD >= MosYmd(i, "ST_YMD") && S.TRD_YMD <= MosYmd(i, "ED_YMD"))
                mosIdx = i;
        const bool acc = mosIdx >= 0 && DM_MOSINFO->AsInteger(mosIdx, QStringLiteral("KND_CMTXRPT")) == 1
                         && DM_MOSINFO->AsInteger(mosIdx, QStringLiteral("KND_CMTXACC")) == 1;
        {
            // The selection kind 6 with that trade number.
            for (int seq = DMTRADKIND->MinSeq(); DMTRADKIND->ListCount() > 0 && seq <= DMTRADKIND->MaxSeq(); ++seq)
                if (DMTRADKIND->AsInteger(seq, QStringLiteral("KND_SEL_TRADE")) == 6
                    && DMTRADKIND->AsInteger(seq, QStringLiteral("TRADE_NO")) == (acc ? 0 : 1)) {
                    l.TRADE_SEQ = seq;
                    l.TRADE_TYPE = DMTRADKIND->AsInteger(seq, QStringLiteral("TRADE_TYPE"));
                    break;
                }
        }
        StrToFixed(l.WTAX, 2, DMTRADKIND->AsString(l.TRADE_SEQ, QStringLiteral("WTAX")).left(2));
        l.QB_WTAX = DMPRMSLIP->GetQBWTax(S.WKT_IS_JAPAN, 1);
        ReadTaxRate(F, 25, S, l);
        S.WK_CMTX_RIT = l.CMTX_RIT;
    }
    MeisaiList_Add(S.Meisai_List, l);
}

// ---- receipts and payments -----------------------------------------------------------

namespace {

// Swaps a trade's tax code for its counterpart when it does not fit the partner's domestic flag. A
// receipt from abroad turns "1" into "2"; a payment at home turns "55" into "5", and one abroad
// turns "5" into "55". Codes without an entry for the given case come back unchanged.
QString AdjustRcvPayCode(bool Recv, bool Domestic, const QString& W)
{
    static const struct {
        bool Recv, Domestic;
        const char *From, *To;
    } Map[] = {
        {true, true, "2", "1"},    {true, true, "21", "11"},  {true, true, "25", "3"},  {true, true, "26", "31"},
        {true, false, "1", "2"},   {true, false, "11", "21"}, {true, false, "3", "25"}, {true, false, "31", "26"},
        {true, false, "12", "0"},  {false, true, "55", "5"},  {false, true, "57", "5"}, {false, true, "58", "51"},
        {false, true, "65", "6"},  {false, true, "67", "6"},  {false, true, "68", "61"}, {false, true, "75", "7"},
        {false, true, "77", "7"},  {false, true, "78", "71"}, {false, false, "5", "55"}, {false, false, "51", "55"},
        {false, false, "6", "65"}, {false, false, "61", "65"}, {false, false, "7", "75"}, {false, false, "71", "75"},
    };
    for (const auto& m : Map)
        if (m.Recv == Recv && m.Domestic == Domestic && W == QLatin1String(m.From))
            return QString::fromLatin1(m.To);
    return W;
}

} // namespace

void TDMQBImpTrade::AddRcvPayLine(TSlip_Rec& S, const QStringList& F, bool Recv, bool IsFee, Currency Amount)
{
    // Called once for the amount and, on deposits, again for the fee with the same fields. Rate
    // and tax columns are thus interpreted for both lines, each by the code of its own trade.
    TMeisai_Rec l{};
    MeisaiRec_Init(l);
    const int sel = Recv ? 4 : 8;
    if (IsFee) {
        FixedTrade(sel, 4, Recv ? 1 : 0, l);
    } else {
        // Indexed by the last digit of the kind less 1: kind 45 gives place 4 and class 10. The 0
        // holds the place of x4, whose trade is found by name instead.
        static const int clsRcv[] = {1, 2, 3, 0, 10}; // kinds x1, x2, x3, (x4), x5
        const int k = DENPYO_KND % 10;
        if (k == 4) {
            const bool found = FindTrade(sel, Col(F, 6), l);
            // Kind x4 accepts only named trades with a number above 0, and on payments not type
            // 826. A trade that was found stays in the line even when the bit is set.
            const bool sub = found && DMTRADKIND->AsInteger(l.TRADE_SEQ, QStringLiteral("TRADE_NO")) > 0;
            if (!sub || (!Recv && l.TRADE_TYPE == 826))
                SetErr(ietTRADE_TYPE);
        } else if (k >= 1 && k <= 5) {
            if (!FixedTrade(sel, clsRcv[k - 1], 0, l))
                SetErr(ietTRADE_TYPE);
        }
    }
    const bool domestic = S.WKT_IS_JAPAN == 1;
    const QString w = AdjustRcvPayCode(Recv, domestic, Trimmed(l.WK_TRADE_WTAX));
    // The adjusted code, not the trade's own, decides on category, domestic flag and rate, so
    // these calls must come after the swap.
    StrToFixed(l.WTAX, 2, w);
    l.KND_KAZEI = DMPRMSLIP->RCV_GetKndKazei(w);
    l.QB_WTAX = DMPRMSLIP->GetQBWTax(DMPRMSLIP->RCV_GetIsJapan(w, S.WKT_IS_JAPAN), l.KND_KAZEI);
    if (DMPRMSLIP->RCV_IsKazei(w))
        ReadTaxRate(F, 9, S, l);
    l.TRD_GAK = Amount;
    l.CMTX_GAK = Currency();
    // The tax is contained in the amount: 11000 at 10 percent gives 11000 * 10 / 110 = 1000 before
    // rounding. A refused rate is 0 and makes the tax 0; the divisor is then 100.
    if (!IsImportTaxCode(w) && !IsX7X8Code(w) && DMPRMSLIP->RCV_IsKazei(w)) {
        const long double rit = l.CMTX_RIT.ToDouble();
        l.CMTX_GAK = DMPRMSLIP->ProcHasuu_CMTX_GAK(S.WK_KND_CMTX_HASU,
                                                   static_cast<long double>(l.TRD_GAK.ToDouble()) * rit / (100.0L + rit));
    }
    if (w == QLatin1String("1") || w == QLatin1String("11")) {
        // Only codes "1" and "11" carry a business kind. CompleteSlip clears the slip's kind if no
        // line has one.
        l.KIND = S.KIND;
        if (S.KIND == 6 && S.TRD_YMD < 20150401)
            SetErr(ietJIGYO);
    } else {
        l.KIND = 0;
    }
    l.KND_REC = (l.TRADE_TYPE == 421 || l.TRADE_TYPE == 826) ? 6 : (Recv ? 3 : 4);
    if (DENPYO_KND == 32 || DENPYO_KND == 42) {
        if (l.TRADE_TYPE == 402 || l.TRADE_TYPE == 802)
            DMPRMSLIP->SetInfo_BankItemCDByList(S.BANK_SEQ, l);
    }
    // The trade's accounts fill in only what is still 0, so accounts set by an earlier step, such
    // as the bank lookup, are kept. Debit and credit are treated separately.
    if (l.DC_REAL_CD == 0) {
        l.DC_REAL_CD = DMTRADKIND->AsInteger(l.TRADE_SEQ, QStringLiteral("DC_REAL_CD"));
        StrToFixed(l.DC_SITM_CD, 3, DMTRADKIND->AsString(l.TRADE_SEQ, QStringLiteral("DC_SITM_CD")));
    }
    if (l.CC_REAL_CD == 0) {
        l.CC_REAL_CD = DMTRADKIND->AsInteger(l.TRADE_SEQ, QStringLiteral("CC_REAL_CD"));
        StrToFixed(l.CC_SITM_CD, 3, DMTRADKIND->AsString(l.TRADE_SEQ, QStringLiteral("CC_SITM_CD")));
    }
    DMPRMSLIP->SetInfo_ItemByList(l);
    // Runs after the tax computation, which leaves out the very codes handled here; for other
    // codes the call changes nothing.
    if (!Recv)
        ReadIncludedTax(F, 14, l);
    l.MEISAI_NO = S.Meisai_List ? S.Meisai_List->Count() + 1 : 1;
    MeisaiList_Add(S.Meisai_List, l);
}

void TDMQBImpTrade::ReadRcvPaySlip(TSlip_Rec& S, const QStringList& F, bool Recv)
{
    qint64 v = 0;
    const bool codeOk = TradeParseInt(Col(F, 4), 1, 999998, v);
    if (Recv && !List_Result.isEmpty())
        List_Result.last().CODE = codeOk ? int(v) : 0;
    S.CSTM_CD = 0;
    if (codeOk) {
        if (Recv) {
            DMPRMSLIP->SetInfo_TokuByList(int(v), S, true, true);
            // A receipt needs a partner that is itself billed. One that exists but is not a
            // billing target is set back to 0 and reported like an unknown code.
            if (S.CSTM_CD != 0 && S.WKT_IS_BIL_TARGET == 1) {
                S.BIL_CSTM_CD = int(v);
                S.IS_CHILD = 0;
            } else {
                S.CSTM_CD = 0;
            }
        } else {
            DMPRMSLIP->SetInfo_SireByList(int(v), S, true);
            S.BIL_CSTM_CD = S.CSTM_CD;
        }
    }
    if (!codeOk || S.CSTM_CD == 0) {
        SetErr(ietCSTM_CD);
        S.CSTM_CD = 999999;
        S.BIL_CSTM_CD = 999999;
    }
    // department
    // No department clears the name the partner's staff member brought too.
    if (CtrlInt("IS_USE_CLSS") != 1) {
        S.CLSS_CD = 999;
        // An empty column with departments in use is no error here and leaves the slip's
        // department as it is.
        StrToFixed(S.CLSS_NM, 24, QString());
    } else if (!Col(F, 5).isEmpty()) {
        qint64 c = 0;
        bool ok = TradeParseInt(Col(F, 5), 0, 998, c) && DMPRMSLIP->GetInfo_ClssByList(int(c)).CLSS_CD == int(c);
        if (ok)
            DMPRMSLIP->SetInfo_ClssByList(int(c), S);
        else {
            SetErr(ietCLSS_CD);
            S.CLSS_CD = 999;
            StrToFixed(S.CLSS_NM, 24, QString());
        }
    }
    // date
    ReadSlipDate(S, F);
    StrToFixed(S.SLIP_NO, 6, QString());
    // Only 40 columns of the remark are taken, although the field is 52 wide.
    StrToFixed(S.DENPYO_OTLN, 52, TradeCutText(Col(F, 8), 40));
    DMPRMSLIP->SetZeiTable(S.TRD_YMD);
    S.KIND = 0;
    if (Recv) {
        const int tbl = DMPRMSLIP->GetJigyoTableNo(S.TRD_YMD);
        if (tbl == 1 || tbl == 2)
            S.KIND = (S.WKT_KIND >= 1 && S.WKT_KIND <= MaxKind()) ? S.WKT_KIND
                                                                   : CtrlInt(tbl == 1 ? "OLD_MAIN_KIND" : "NEW_MAIN_KIND");
    }
    // own bank account (32, 42)
    if (DENPYO_KND == 32 || DENPYO_KND == 42) {
        qint64 b = 0;
        bool ok = TradeParseInt(Col(F, 10), 1, 999998, b);
        if (ok) {
            // The bank is accepted only if the lookup returns the sequence asked for; the slip is
            // changed after that test.
            ok = DMPRMSLIP->GetInfo_BankByList(int(b)).BANK_SEQ == int(b);
            if (ok)
                DMPRMSLIP->SetInfo_BankByList(int(b), S);
        }
        if (!ok)
            SetErr(ietBANK_SEQ);
    }
    // bill number and due date (33, 43)
    if (DENPYO_KND == 33 || DENPYO_KND == 43) {
        const int rendo = CtrlInt("RENDO_START_YMD");
        // If a start date is set and the slip's date has reached it, the bill columns are not read
        // at all, and faulty contents in them set no bit.
        if (!(rendo != 0 && S.TRD_YMD >= rendo)) {
            StrToFixed(S.WKD_DRFT_NO, 8, QString());
            QString no;
            if (TradeParseCode(Col(F, 12), 8, no))
                StrToFixed(S.WKD_DRFT_NO, 8, no);
            else
                SetErr(ietDRFT_NO);
            if (!Col(F, 13).isEmpty()) {
                int ymd = 0;
                // The due date may equal the slip's date but not lie before it. An empty column is
                // accepted.
                if (TradeParseDate(Col(F, 13), ymd) && ymd >= S.TRD_YMD)
                    S.WKD_DRFT_YMD = ymd;
                else
                    SetErr(ietDRFT_YMD);
            }
        }
    }
    // amount
    const bool deposit = DENPYO_KND == 32 || DENPYO_KND == 42;
    Currency amount;
    const QString a = Col(F, 7);
    bool amountOk = true;
    if (a.isEmpty()) {
        // A deposit may leave the amount empty, since the fee alone can make up the slip. The
        // other kinds need an amount other than 0.
        amountOk = deposit;
    } else {
        amountOk = TradeParseDec(a, 0, amount) && DMPRMSLIP->CheckGak(amount) && (amount != Currency() || deposit);
        if (!amountOk)
            amount = Currency();
    }
    if (!amountOk)
        SetErr(ietTRD_GAK);
    Currency fee;
    if (deposit && !Col(F, 11).isEmpty()) {
        if (!TradeParseDec(Col(F, 11), 0, fee) || fee > Currency(9999999) || fee < Currency(-9999999)) {
            SetErr(ietFURI_GAK);
            fee = Currency();
        }
    }
    // The amount's line is added even when the amount is 0 or was refused, so the slip has at
    // least this line.
    AddRcvPayLine(S, F, Recv, false, amount);
    // On a deposit amount and fee may not both be 0: amount 0 with a fee of 440 passes, amount 0
    // without a fee sets the bit.
    if (amountOk && fee == Currency() && amount == Currency())
        SetErr(ietTRD_GAK);
    if (deposit && fee != Currency())
        AddRcvPayLine(S, F, Recv, true, fee);
}

// ---- completion ----------------------------------------------------------------------

void TDMQBImpTrade::CompleteSlip()
{
    // To be called after the slip's last line, while DENPYO_KND, the FCmtx fields and the last
    // result record still belong to this slip.
    const int idx = DMPRMSLIP->GetSlipCount() - 1;
    if (idx < 0)
        return;
    const TTradeFamily fam = TradeFamilyOfKind(DENPYO_KND);
    if ((fam == tfSales || fam == tfPurchase) && DENPYO_KND != 23) {
        TSlip_Rec s = DMPRMSLIP->GetSlipRec(idx);
        bool useRead = FCmtxRead;
        if (useRead) {
            bool anyUtizei = false;
            for (int i = 0; fam == tfSales && s.Meisai_List && i < s.Meisai_List->Count(); ++i)
                anyUtizei = anyUtizei || MeisaiList_Get(s.Meisai_List, i).WKG_IS_UTIZEI == 1;
            // Such slips have no tax of their own: shift 3 without goods priced with tax included,
            // or sales abroad. A 0 in the file is fine, another figure sets the bit, and in both
            // cases the file's value is not used further.
            if ((s.KND_CMTX_SHIFT == 3 && !anyUtizei) || (fam == tfSales && s.WKT_IS_JAPAN != 1)) {
                if (FCmtxValue != Currency())
                    SetErr(ietCMTX_GAK);
                useRead = false;
            }
        }
        if (fam == tfSales) {
            // The form is created at the first slip that needs it and kept in the global for later
            // slips; Init_PUB runs once, before the first totals.
            if (!QBIPSLIP1) {
                QBIPSLIP1 = new TFMQBIPSLIP1(nullptr);
                QBIPSLIP1->Init_PUB();
            }
            QBIPSLIP1->SetTotal_PUB(idx, DMPRMSLIP);
        } else {
            if (!QBIPSLIP2) {
                QBIPSLIP2 = new TFMQBIPSLIP2(nullptr);
                QBIPSLIP2->Init_PUB();
            }
            if (!useRead) {
                // The tax is the computation's.
                s.CMTX_GAK = Currency();
                DMPRMSLIP->UpdateSlipRec(idx, s);
            }
            // Only an empty column asks for the tax: a refused value leaves
            // the slip's tax at 0 rather than a computed figure.
            QBIPSLIP2->SetTotal_PUB(idx, DMPRMSLIP, FCmtxEmpty);
        }
        // Fetched again because the totals were written to the stored slip, so the local copy is
        // out of date.
        s = DMPRMSLIP->GetSlipRec(idx);
        // For a domestic purchase with shift 1 the tax is left as SetTotal_PUB set it, without a
        // comparison.
        const bool keepSupplier = fam == tfPurchase && s.WKT_IS_JAPAN == 1 && s.KND_CMTX_SHIFT == 1;
        if (useRead && !keepSupplier) {
            if (s.CMTX_GAK != FCmtxValue)
                SetErr(ietCMTX_GAK);
            // The file's tax wins and the total moves with it. With net 9990, computed tax 999 and
            // 1000 in the file, the difference of 1 raises the total from 10989 to 10990, and the
            // bit is set.
            const Currency diff = FCmtxValue - s.CMTX_GAK;
            s.CMTX_GAK = FCmtxValue;
            s.TRD_GAK += diff;
            DMPRMSLIP->UpdateSlipRec(idx, s);
        }
    }
    TSlip_Rec s = DMPRMSLIP->GetSlipRec(idx);
    if (fam == tfReceipt || fam == tfPayment) {
        Currency total, tax;
        bool anyKind = false;
        for (int i = 0; s.Meisai_List && i < s.Meisai_List->Count(); ++i) {
            const TMeisai_Rec l = MeisaiList_Get(s.Meisai_List, i);
            // The slip's figures are the sums of its lines: an amount of 10000 and a fee of 440
            // give 10440.
            total += l.TRD_GAK;
            tax += l.CMTX_GAK;
            anyKind = anyKind || l.KIND != 0;
        }
        s.TRD_GAK = total;
        s.CMTX_GAK = s.UTI_CMTX_GAK = tax;
        if (!anyKind)
            s.KIND = 0;
        s.BIL_PRT_YOTEI_YMD = s.RCV_PAY_YOTEI_YMD = s.TRD_YMD;
    }
    if (DENPYO_KND != 23) {
        Currency t = s.TRD_GAK;
        // The total is reported only if the slip has no error yet, so an earlier error is not
        // followed by this one.
        if (!DMPRMSLIP->CheckGak(t) && !List_Result.isEmpty() && List_Result.last().ERR_NO == 0)
            SetErr(ietTOTAL_GAK);
    }
    // Copied last, when the codes are final, including the marks 999999 and 999 for codes that
    // were refused.
    s.DSP_CSTM_CD = s.CSTM_CD;
    s.DSP_BIL_CSTM_CD = s.BIL_CSTM_CD;
    s.DSP_TANTO_CD = s.TANTO_CD;
    s.DSP_CLSS_CD = s.CLSS_CD;
    DMPRMSLIP->UpdateSlipRec(idx, s);
}
