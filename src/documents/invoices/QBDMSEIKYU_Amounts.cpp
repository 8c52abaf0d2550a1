// The invoice engine: slips and lines of an invoice, tax groups, the rate
// slots and the balance, the amounts of all listed invoices in one grouped
// pass, and the consumption-tax slips booked at invoice time.
#include "documents/invoices/QBDMSEIKYU.h"

#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "documents/invoices/QBDMSEIKYU_Util.h"
#include "platform/db/FDConnection.h"
#include "platform/vcl/SysUtils.h"
#include "shell/TObj_List.h"
#include "slips/TDMQBPRMSLIP.h"
#include "util/ssRound.h"

#include <QSet>
#include <cmath>

using namespace seikyu;

namespace {

// The text stops inside the FROM list on purpose. MakeDenpyoList adds either a further table with
// its own WHERE or kOpenSlips, then the DENPYO_ID join, then the order. Both tables have TRD_GAK,
// CMTX_GAK and KND_CMTX_SHIFT, so the DEN_ and MEI_ aliases keep slip totals and line values apart
// when fields are looked up by name.
const char* const kSlipSelect =
    "SELECT DEN.DENPYO_ID,DEN.DENPYO_SEQ,DEN.CSTM_CD,DEN.CSTM_NM,DEN.BRANCH_NM,DEN.KND_DENPYO_INP,DEN.SLIP_NO,"
    "DEN.TRD_YMD,DEN.DENPYO_OTLN,DEN.TRD_GAK AS DEN_TRD_GAK,DEN.CMTX_GAK AS DEN_CMTX_GAK,DEN.SOTO_CMTX_GAK,"
    "DEN.KND_CMTX_SHIFT AS DEN_CMTX_SHIFT,DEN.IS_NOHINJI_ARI,DEN.IS_SEIKYUJI_ARI,DEN.IS_UTIZEI_ARI,"
    "DEN.IS_HIKAZEI_ARI,DEN.KND_MEISAI_INP,MEI.MEISAI_NO,MEI.TRADE_SEQ,MEI.TRADE_TYPE,MEI.GOODS_GR,MEI.GOODS_NM,"
    "MEI.GOODS_TYPE,MEI.GOODS_UNIT,MEI.TRD_SU,MEI.IRI_SU,MEI.TRD_PRC1,MEI.TRD_GAK AS MEI_TRD_GAK,"
    "MEI.CMTX_GAK AS MEI_CMTX_GAK,MEI.MEISAI_OTLN,MEI.KND_KAZEI,MEI.KND_CMTX_SHIFT AS MEI_CMTX_SHIFT,MEI.CMTX_RIT,"
    "MEI.KND_SET_GOODS,MEI.INP_GOODS_CD,MEI.QB_WTAX,MEI.KND_REC FROM QB_URDENPYO DEN,QB_URMEISAI MEI";
// Open slips are the ones not void whose planned billing date is set and not later than the
// invoice date. A planned date of 0 keeps a slip out of billing, and ReverseInvoiceTax relies on
// this when it detaches slips.
const char* const kOpenSlips = " WHERE DEN.IS_MUKO = 0 AND DEN.BIL_PRT_YOTEI_YMD <> 0 AND DEN.BIL_PRT_YOTEI_YMD <= "
                               ":P_BIL_PRT_YMD AND DEN.BIL_CSTM_CD =:P_BIL_CSTM_CD AND DEN.KND_DENPYO_INP IN (2,4)";
const char* const kSlipOrder = " ORDER BY DEN.IS_CHILD,DEN.CSTM_CD,DEN.TRD_YMD,DEN.DENPYO_ID,MEI.MEISAI_NO";

// Sums the same values that MakeDenpyoList reads line by line, grouped by every column AddToGroups
// needs for a decision. A new decision column there has to be added to this list and to the GROUP
// BY as well. Slips already billed on this same date are included beside the unbilled ones.
const char* const kKagamiSelect =
    "SELECT DEN.BIL_CSTM_CD,MEI.KND_REC,MEI.TRADE_TYPE,MEI.QB_WTAX,MEI.CMTX_RIT,MEI.KND_CMTX_SHIFT,"
    "SUM(MEI.TRD_GAK) AS TRD_GAK_KEI,SUM(MEI.CMTX_GAK) AS CMTX_GAK_KEI FROM QB_URDENPYO DEN,QB_URMEISAI MEI "
    "WHERE DEN.IS_MUKO = 0 AND DEN.BIL_PRT_YOTEI_YMD <> 0 AND DEN.BIL_PRT_YOTEI_YMD <= :P_BIL_PRT_YMD AND "
    "DEN.DENPYO_ID = MEI.DENPYO_ID AND DEN.KND_DENPYO_INP IN (2,4) AND DEN.BIL_PRT_YMD IN (0,:P_BIL_PRT_YMD)";
// The order by billing customer is required by CalcKagamiAll, which walks the result and the
// invoice list side by side and never moves back.
const char* const kKagamiGroup =
    " GROUP BY DEN.BIL_CSTM_CD,MEI.KND_REC,MEI.QB_WTAX,MEI.CMTX_RIT,MEI.TRADE_TYPE,MEI.KND_CMTX_SHIFT"
    " ORDER BY DEN.BIL_CSTM_CD";

// Starts at FROM so that BookInvoiceTax can put either of its two column lists in front and the
// matching GROUP BY behind. Shift 0 is included, so tax slips booked earlier for this date enter
// the sums as tax already charged.
const char* const kCmtxOpen =
    " FROM QB_URDENPYO DEN, QB_URMEISAI MEI WHERE DEN.IS_MUKO = 0 AND DEN.BIL_PRT_YOTEI_YMD <> 0 AND "
    "DEN.BIL_PRT_YOTEI_YMD <= :P_BIL_PRT_YMD AND DEN.DENPYO_ID = MEI.DENPYO_ID AND DEN.KND_DENPYO_INP = 2 AND "
    "DEN.BIL_PRT_YMD IN (0,:P_BIL_PRT_YMD) AND DEN.BIL_CSTM_CD =:P_BIL_CSTM_CD AND MEI.QB_WTAX = 1 AND "
    "MEI.CMTX_RIT <> 0 AND MEI.KND_CMTX_SHIFT IN (0,1,3)";

// These two lists decide what counts as turnover and what as a reduction of it. A type in neither
// list, such as 290, adds nothing to the gross and return sums of a group.
bool IsSalesType(int T) { return T == 201 || T == 202 || T == 203 || T == 230; }
bool IsDeductionType(int T) { return T == 210 || T == 220; }

// Gives the class code stored in iKndCmtx1 to iKndCmtx3. Code 4 is missing here because
// FinishAmounts sets it itself when several groups share the third slot. Values that AddToGroups
// merges, 5 with 6 and 2 with 4, must map to the same class, since a merged group keeps the QbWtax
// of its first line.
int SlotClass(int QbWtax)
{
    switch (QbWtax) {
    case 1:
        return 1;
    case 3:
        return 2;
    case 5:
    case 6:
        return 3;
    case 2:
    case 4:
        return 5;
    default:
        return 0;
    }
}

Currency Cur(double V) { return Currency(V); }

} // namespace

// During printing the invoices come from BilPrtList, otherwise from BilList, so an index is valid
// for just the list that bBilPrinting selects at that moment.
TObj_List* TDMQBDMSEIKYU::WorkList() const { return bBilPrinting ? BilPrtList : BilList; }

// Records are worked on as copies, so changes reach the list through this write. An index outside
// the current list is ignored without an error.
void TDMQBDMSEIKYU::SetBilRec(int Idx, const TBilList_Rec& R)
{
    TObj_List* L = WorkList();
    if (Idx >= 0 && Idx < L->Count())
        L->Update(Idx, R);
}

// ---- tax settings of a date -----------------------------------------------------

void TDMQBDMSEIKYU::LoadTaxSettings(int iYMD)
{
    // Callers compare iTaxDate with their invoice date and call this method when the two differ,
    // so a run of invoices with one date loads the settings once. It must run before AddToGroups,
    // which sorts lines by the two standard rates set here.
    iTaxDate = iYMD;
    if (DM_MOSINFO) {
        const int idx = DM_MOSINFO->DateToProcIdx(iYMD);
        iCurrKndCmtxAcc = DM_MOSINFO->AsInteger(idx, QStringLiteral("KND_CMTXACC"));
        iCurrKndCmtxPrt = DM_MOSINFO->AsInteger(idx, QStringLiteral("KND_CMTXRPT"));
    }
    if (DMQB_MASTER && DM_CTRLINFO) {
        const int n = DM_CTRLINFO->AsInteger(QStringLiteral("NEW_CMTX_RIT1"));
        const int o = DM_CTRLINFO->AsInteger(QStringLiteral("OLD_CMTX_RIT1"));
        const bool useNew = DMQB_MASTER->SelectZeirituTable(iYMD);
        // iStdCmtx1 receives the rate of the table chosen for the date and iStdCmtx2 the other
        // one. With a new rate of 1000 and an old one of 800, a date under the new table gives
        // 1000 and 800, an earlier date 800 and 1000.
        iStdCmtx1 = useNew ? n : o;
        iStdCmtx2 = useNew ? o : n;
        Jisha.iKind = DMQB_MASTER->GetKind(iYMD);
    }
    FKwDate = -1;
}

// ---- amounts --------------------------------------------------------------------------

void TDMQBDMSEIKYU::ResetAmounts(TBilList_Rec& R)
{
    // Clears everything AddToGroups and FinishAmounts build up. The old balance cBilGakOld is left
    // alone because FinishAmounts starts the new balance from it.
    R.bIsNoTrade = true;
    R.cRcvGak = R.cRcvNebGak = Currency();
    R.cUrGak = R.cUrNmGak = R.cCmtxGakSoto = R.cCmtxGakUti = Currency();
    R.cUrGak1 = R.cUrGak2 = R.cUrGak3 = Currency();
    R.cUrNmGak1 = R.cUrNmGak2 = R.cUrNmGak3 = Currency();
    R.cCmtxGakSoto1 = R.cCmtxGakSoto2 = R.cCmtxGakSoto3 = Currency();
    R.cCmtxGakUti1 = R.cCmtxGakUti2 = R.cCmtxGakUti3 = Currency();
    R.iCmtxRit1 = R.iCmtxRit2 = R.iCmtxRit3 = 0;
    R.iIs_Utizei1 = R.iIs_Utizei2 = R.iIs_Utizei3 = 0;
    R.iKndCmtx1 = -1;
    // Slot 2 is the one used when an invoice isn't split by rate, so it starts with class 1 while
    // the outer slots start at -1. An invoice without any tax group keeps these values.
    R.iKndCmtx2 = 1;
    R.iKndCmtx3 = -1;
    R.iIs_Seikyuji_Ari = 0;
    R.bIs_Cmtx_Ari = false;
    SetT(R.sCmtxRit_Msg, QString());
    // SalesList is a work list shared by all invoices. Without this, the groups of the invoice
    // calculated before would be added to this one.
    SalesList->Clear();
}

// Takes single lines from MakeDenpyoList and summed rows from CalcKagamiAll. It does nothing but
// add, so both ways lead to the same groups for the same slips. FinishAmounts has to follow once
// all rows are in.
void TDMQBDMSEIKYU::AddToGroups(TBilList_Rec& R, int TradeType, int KndRec, int QbWtax, int Rit, int Shift,
                                Currency Gak, Currency Cmtx)
{
    R.bIsNoTrade = false;
    // Any record kind other than 1 and 5 is money received and joins no tax group. Type 422 is
    // counted twice on purpose: cRcvNebGak is a part of cRcvGak, not an amount beside it.
    if (KndRec != 1 && KndRec != 5) {
        R.cRcvGak += Gak;
        if (TradeType == 422)
            R.cRcvNebGak += Gak;
        return;
    }
    int key = 0;
    // With standard rates 1000 and 800, a taxed line at 1000 gets key 1, at 800 key 2, at 500 key
    // 3 and at 0 key 4. Groups match on key and rate together, so lines at 500 and at 300 share
    // key 3 but stay in separate groups.
    if (QbWtax == 1)
        key = Rit == 0 ? 4 : (Rit == iStdCmtx1 ? 1 : (Rit == iStdCmtx2 ? 2 : 3));
    else if (QbWtax == 3)
        key = 5;
    else if (QbWtax == 5 || QbWtax == 6)
        key = 6;
    else if (QbWtax == 2 || QbWtax == 4)
        key = 7;
    int idx = -1;
    for (int i = 0; i < SalesList->Count(); ++i) {
        const auto* G = static_cast<const TSalesList_Rec*>(SalesList->ItemPtr(i));
        if (G->iDspOdr == key && G->iCmtxRit == Rit) {
            idx = i;
            break;
        }
    }
    TSalesList_Rec G;
    if (idx < 0) {
        G.iDspOdr = key;
        G.iQbWtax = QbWtax;
        G.iCmtxRit = Rit;
    } else {
        G = SalesList->Item<TSalesList_Rec>(idx);
    }
    // One line with shift 3 switches the whole invoice to tax calculated at invoice time.
    // FinishAmounts then recalculates all groups, which is why it can't run before the last line
    // is added.
    if (Shift == 3)
        R.iIs_Seikyuji_Ari = 1;
    if (Shift == 0) {
        // Tax from slips booked earlier at invoice time is kept apart from the tax of ordinary
        // slips, so that FinishAmounts can subtract it and a repeated run books just the
        // difference.
        if (TradeType == 290)
            G.cCmtxGakIkkDen += Cmtx;
    } else if (Shift == 2 || Shift == 4) {
        if (IsSalesType(TradeType)) {
            G.cGrosGakUti += Gak;
            G.cCmtxGakUti += Cmtx;
        } else if (IsDeductionType(TradeType)) {
            // Deductions are collected with the sign turned: a line of -500 raises the return
            // total to 500, and FinishAmounts subtracts that from the gross. The tax keeps its own
            // sign and is added, so a negative tax lowers the group's tax directly.
            G.cRtrnGakUti -= Gak;
            G.cCmtxGakUti += Cmtx;
        }
    } else if (Shift == 1 || Shift == 3) {
        if (IsSalesType(TradeType)) {
            G.cGrosGakSoto += Gak;
            G.cCmtxGakSotoNou += Cmtx;
        } else if (IsDeductionType(TradeType)) {
            G.cRtrnGakSoto -= Gak;
            G.cCmtxGakSotoNou += Cmtx;
        }
    }
    // A 290 line carries tax and no trade, so it doesn't prove that the group has turnover.
    // FinishAmounts removes groups that never get this mark.
    if (TradeType != 290)
        G.IsExistTrade = true;
    if (idx < 0)
        SalesList->Add(G);
    else
        SalesList->Update(idx, G);
}

// The customer's rounding kind is used unless it is 0, in which case the company's own kind
// applies. The check below follows that choice, while HasuSyori is given both kinds.
double TDMQBDMSEIKYU::RoundTax(const TBilList_Rec& R, double Value) const
{
    // A rounding kind outside the known ones would bill no tax at all; the
    // run stops with the reason instead.
    const int kind = R.iKndCmtxHasu != 0 ? R.iKndCmtxHasu : Jisha.iKndCmtxHasu;
    if (kind < 1 || kind > 6)
        throw Exception(QStringLiteral("端数処理区分が正しくありません。(得意先%1 区分%2)").arg(R.iBilCstmCD).arg(kind));
    return DMQB_MASTER->HasuSyori(R.iKndCmtxHasu, Jisha.iKndCmtxHasu, FIsKiriageEX, Value);
}

// Turns the groups in SalesList into tax, slot amounts and the new balance of R. It expects
// ResetAmounts and then all AddToGroups calls for this invoice to have run, since it adds to the
// slots without clearing them. BookInvoiceTax later reads the group values left in SalesList.
void TDMQBDMSEIKYU::FinishAmounts(TBilList_Rec& R)
{
    // Runs from the end because a deletion moves the later entries down by one.
    for (int i = SalesList->Count() - 1; i >= 0; --i)
        if (!static_cast<const TSalesList_Rec*>(SalesList->ItemPtr(i))->IsExistTrade)
            SalesList->Delete(i);
    for (int i = 0; i < SalesList->Count(); ++i) {
        TSalesList_Rec G = SalesList->Item<TSalesList_Rec>(i);
        if (R.iIs_Seikyuji_Ari == 1) {
            // Rates are held in hundredths of a percent, hence the division by 10000. A net of
            // 12345 at rate 1000 gives 1234.5 before rounding. If that becomes 1234 and the slips
            // already carry 1200, cNeedCmtxGak is 34. Tax slips booked before reduce it further.
            const double net = (G.cGrosGakSoto - G.cRtrnGakSoto).ToDouble();
            G.cCmtxGakCalc = Cur(RoundTax(R, net * G.iCmtxRit / 10000.0));
            G.cNeedCmtxGak = G.cCmtxGakCalc - G.cCmtxGakSotoNou - G.cCmtxGakIkkDen;
        } else {
            // Without invoice-time tax the tax of the slips stands as it is. Any tax slip booked
            // earlier is then surplus, so the need is its negative and BookInvoiceTax cancels it
            // out.
            G.cCmtxGakCalc = G.cCmtxGakSotoNou;
            G.cNeedCmtxGak = -G.cCmtxGakIkkDen;
        }
        if (G.cNeedCmtxGak != Currency())
            R.bIs_Cmtx_Ari = true;
        SalesList->Update(i, G);
    }
    // Slots are given out by position below, so the groups must be in their final order first.
    SalesList->Sort();

    Currency* ur[3] = {&R.cUrGak1, &R.cUrGak2, &R.cUrGak3};
    Currency* nm[3] = {&R.cUrNmGak1, &R.cUrNmGak2, &R.cUrNmGak3};
    Currency* so[3] = {&R.cCmtxGakSoto1, &R.cCmtxGakSoto2, &R.cCmtxGakSoto3};
    Currency* ut[3] = {&R.cCmtxGakUti1, &R.cCmtxGakUti2, &R.cCmtxGakUti3};
    int* rit[3] = {&R.iCmtxRit1, &R.iCmtxRit2, &R.iCmtxRit3};
    int* knd[3] = {&R.iKndCmtx1, &R.iKndCmtx2, &R.iKndCmtx3};
    int slot3Groups = 0;
    auto addTo = [&](int s, const TSalesList_Rec& G) {
        *ur[s] += G.cGrosGakSoto + G.cGrosGakUti;
        *nm[s] += G.cRtrnGakSoto + G.cRtrnGakUti;
        *so[s] += G.cCmtxGakCalc;
        *ut[s] += G.cCmtxGakUti;
        *rit[s] = G.iCmtxRit;
        *knd[s] = SlotClass(G.iQbWtax);
        // Once a second group falls into the third slot, its class becomes 4, for mixed content.
        // Amounts add up there, but the rate left in the slot is that of the last group added.
        if (s == 2 && ++slot3Groups > 1)
            *knd[s] = 4;
    };
    const int n = SalesList->Count();
    // The split needs both settings and at least two groups. Two groups go to slots 2 and 3. With
    // three or more, the first goes to slot 2, the second to slot 1 and all the rest to slot 3.
    if (R.iIsPrt_CmtxBetu == 1 && R.iIsJapan == 1 && n >= 2) {
        for (int i = 0; i < n; ++i) {
            const TSalesList_Rec G = SalesList->Item<TSalesList_Rec>(i);
            int s = 2;
            if (i == 0)
                s = 1;
            else if (i == 1 && n >= 3)
                s = 0;
            addTo(s, G);
        }
        if (DMQB_MASTER)
            SetT(R.sCmtxRit_Msg, DMQB_MASTER->GetZeiRituMsg(R.iKndCmtx1, R.iKndCmtx2, R.iKndCmtx3, R.iCmtxRit1,
                                                            R.iCmtxRit2, R.iCmtxRit3));
    } else {
        // Unsplit invoices collect all groups in slot 2, which ends up with the rate and class of
        // the last group. The totals below add the three slots and so come out the same with or
        // without a split.
        for (int i = 0; i < n; ++i)
            addTo(1, SalesList->Item<TSalesList_Rec>(i));
    }
    R.cUrGak = R.cUrGak1 + R.cUrGak2 + R.cUrGak3;
    R.cUrNmGak = R.cUrNmGak1 + R.cUrNmGak2 + R.cUrNmGak3;
    R.cCmtxGakSoto = R.cCmtxGakSoto1 + R.cCmtxGakSoto2 + R.cCmtxGakSoto3;
    R.cCmtxGakUti = R.cCmtxGakUti1 + R.cCmtxGakUti2 + R.cCmtxGakUti3;
    // A slot is marked when it has included tax and no tax on top.
    R.iIs_Utizei1 = (R.cCmtxGakSoto1 == Currency() && R.cCmtxGakUti1 != Currency()) ? 1 : 0;
    R.iIs_Utizei2 = (R.cCmtxGakSoto2 == Currency() && R.cCmtxGakUti2 != Currency()) ? 1 : 0;
    R.iIs_Utizei3 = (R.cCmtxGakSoto3 == Currency() && R.cCmtxGakUti3 != Currency()) ? 1 : 0;
    // Tax on top is added to the balance, while included tax is already part of the sales amount.
    // An old balance of 50000, receipts of 50000, sales of 10000, returns of 500 and tax of 950
    // give 10450.
    R.cBilGakNew = R.cBilGakOld - R.cRcvGak + R.cUrGak - R.cUrNmGak + R.cCmtxGakSoto;
}

// ---- the slips and lines of one invoice -----------------------------------------------------

bool TDMQBDMSEIKYU::MakeDenpyoList(int iIdx)
{
    // Here false means that nothing was loaded and the lists still hold their earlier content. The
    // next exit returns true although it loads nothing either, so true doesn't prove a fresh load.
    if (!bRefreshDen)
        return false;
    if (bBilPrinting && !bIsAllPrt && iPrtIdx == -1)
        return true;
    TObj_List* L = WorkList();
    if (iIdx < 0 || iIdx >= L->Count())
        return false;
    DenpyoList->Clear();
    MeisaiList->Clear();
    KotokuList->Clear();
    BmList->Clear();
    iCurrIdx = iIdx;
    CurrBilRec = L->Item<TBilList_Rec>(iIdx);
    TBilList_Rec& R = CurrBilRec;
    iCurrBilCD = R.iBilCstmCD;
    iCurrBilDate = R.iBilDateNew;
    iCurrBilSeq = R.iBilSeqNo;
    iDenSQLMode = R.iDenMode;
    const bool issued = R.iDenMode == IsRePlay;
    // Issued and inspected invoices keep the amounts stored in their record. Recalculating them
    // would apply present slips and settings to a finished document.
    const bool calc = !issued && !bInspect;
    if (calc) {
        if (iTaxDate != R.iBilDateNew)
            LoadTaxSettings(R.iBilDateNew);
        ResetAmounts(R);
    }
    iCurrDlvCD = R.iBilCstmCD;

    QString sql = QString::fromLatin1(kSlipSelect);
    QVariantMap P;
    if (issued) {
        // An issued invoice is read through the slip links saved in QB_BLMEISAI, not by dates, so
        // it shows the slips it was issued with.
        sql += QStringLiteral(",QB_BLMEISAI BM WHERE BM.BIL_SEQ = :P_BIL_SEQ AND BM.DENPYO_SEQ = DEN.DENPYO_SEQ");
        P.insert(QStringLiteral("P_BIL_SEQ"), R.iBilSeqNo);
    } else {
        sql += QString::fromLatin1(kOpenSlips);
        // A first issue takes slips that were never billed. In the other cases slips already
        // billed on this invoice date are included too, so that a repeated run finds its own slips
        // again. The date parameter is bound either way because kOpenSlips uses it.
        sql += (iPrtMode == IsYet && R.iKnd_NeedPrt != 1) ? QStringLiteral(" AND DEN.BIL_PRT_YMD = 0")
                                                         : QStringLiteral(" AND DEN.BIL_PRT_YMD IN (0,:P_BIL_PRT_YMD)");
        P.insert(QStringLiteral("P_BIL_PRT_YMD"), R.iBilDateNew);
        P.insert(QStringLiteral("P_BIL_CSTM_CD"), R.iBilCstmCD);
    }
    sql += QStringLiteral(" AND DEN.DENPYO_ID = MEI.DENPYO_ID");
    if (issued && DMQB_MASTER)
        sql += DMQB_MASTER->GetPLAN_SeikyuMeisai();
    sql += QString::fromLatin1(kSlipOrder);
    auto Q = OpenQuery(sql, P);

    TField* fId = Q->FieldByName(QStringLiteral("DENPYO_ID"));
    TField* fSeq = Q->FieldByName(QStringLiteral("DENPYO_SEQ"));
    TField* fCstm = Q->FieldByName(QStringLiteral("CSTM_CD"));
    TField* fKnd = Q->FieldByName(QStringLiteral("KND_DENPYO_INP"));
    TField* fYmd = Q->FieldByName(QStringLiteral("TRD_YMD"));
    TField* fNo = Q->FieldByName(QStringLiteral("MEISAI_NO"));
    TField* fType = Q->FieldByName(QStringLiteral("TRADE_TYPE"));
    TField* fTrdSeq = Q->FieldByName(QStringLiteral("TRADE_SEQ"));
    TField* fRec = Q->FieldByName(QStringLiteral("KND_REC"));
    TField* fWtax = Q->FieldByName(QStringLiteral("QB_WTAX"));
    TField* fRit = Q->FieldByName(QStringLiteral("CMTX_RIT"));
    TField* fShift = Q->FieldByName(QStringLiteral("MEI_CMTX_SHIFT"));
    TField* fGak = Q->FieldByName(QStringLiteral("MEI_TRD_GAK"));
    TField* fCmtx = Q->FieldByName(QStringLiteral("MEI_CMTX_GAK"));

    // The trade-name group of the preview style (layout 14), looked up once.
    int previewGroup = 0;
    for (int i = 0; i < StyleList->Count(); ++i) {
        const auto* S = static_cast<const TBilList_Rec*>(StyleList->ItemPtr(i));
        if (S->LAYOUT_SEQ == 14)
            previewGroup = S->TRD_GR_SEQ;
    }
    // Each slip keeps the number and record kind of its latest line. After the loop this is its
    // last line, from which the page count is worked out.
    struct TLastLine {
        int No = 0;
        int Rec = 0;
    };
    QList<TLastLine> lastOfSlip;
    QString prevId;
    int prevCstm = R.iBilCstmCD;
    QSet<int> kotoku;
    for (Q->First(); !Q->Eof(); Q->Next()) {
        const int no = fNo->GetAsInteger();
        const int type = fType->GetAsInteger();
        const int rec = fRec->GetAsInteger();
        const Currency gak = fGak->GetAsCurrency();
        const Currency cmtx = fCmtx->GetAsCurrency();
        // Amounts are added before any of the skips below, so lines that are hidden or merged for
        // display still count in the totals.
        if (calc)
            AddToGroups(R, type, rec, fWtax->GetAsInteger(), fRit->GetAsInteger(), fShift->GetAsInteger(), gak, cmtx);
        const QString id = fId->GetAsString();
        if (id != prevId) {
            lastOfSlip.append(TLastLine{});
            prevId = id;
        }
        lastOfSlip.back() = TLastLine{no, rec};
        if (no == 1) {
            TBmList_Rec B;
            B.iDenpyoSeq = fSeq->GetAsInteger();
            B.iTrdYmd = fYmd->GetAsInteger();
            BmList->Add(B);
        }
        // Booked tax lines aren't shown one by one. AppendPseudoTax shows the invoice-time tax as
        // a single line instead.
        if (rec == 5)
            continue;
        const bool negate = rec == 3 || rec == 6;
        if (no == 1) {
            const int cstm = fCstm->GetAsInteger();
            if (cstm != prevCstm && !issued) {
                // A customer other than the billed one is listed once, at its first slip. The set
                // is needed because the sort puts IS_CHILD before the customer code, so a code can
                // come up again later. Issued invoices get this list from ReadKotokuHistory.
                if (cstm != R.iBilCstmCD && !kotoku.contains(cstm) && DMQB_MASTER) {
                    kotoku.insert(cstm);
                    TKotokuList_Rec K;
                    K.Cstm_Rec = DMQB_MASTER->GetRec_TKRIREKI_Mst_byCD(TOKU_MSTR_List, cstm);
                    K.iCstmCD = cstm;
                    SetT(K.sCstmNM, FixedToStr(K.Cstm_Rec.Cstm_Nm));
                    SetT(K.sBranchNM, FixedToStr(K.Cstm_Rec.BRANCH_NM));
                    K.iKndKeisho = K.Cstm_Rec.KND_KEISHO == 5 ? 5 : 2;
                    KotokuList->Add(K);
                }
            }
            prevCstm = cstm;
            TDenpyoList_Rec D;
            SetT(D.sDenpyoID, id);
            D.iCstmCD = cstm;
            D.iKndDenpyo = fKnd->GetAsInteger();
            D.iKndInput = ColInt(Q.get(), "KND_MEISAI_INP");
            D.iTradeYMD = fYmd->GetAsInteger();
            StrToFixed(D.sSlipNo, 8, ColStr(Q.get(), "SLIP_NO"));
            SetT(D.sDenpyoOtln, ColStr(Q.get(), "DENPYO_OTLN"));
            D.cTrdGak = ColGak(Q.get(), "DEN_TRD_GAK");
            D.cCmtxGak = ColGak(Q.get(), "DEN_CMTX_GAK");
            D.cCmtxGakSoto = ColGak(Q.get(), "SOTO_CMTX_GAK");
            if (D.iKndDenpyo == 4) {
                D.cTrdGak = -D.cTrdGak;
                D.cCmtxGak = -D.cCmtxGak;
            }
            D.iKndCmtxShift = ColInt(Q.get(), "DEN_CMTX_SHIFT");
            D.iIsNohinJiAri = ColInt(Q.get(), "IS_NOHINJI_ARI");
            D.iIsSeikyuJiAri = ColInt(Q.get(), "IS_SEIKYUJI_ARI");
            D.iIsUtizeiAri = ColInt(Q.get(), "IS_UTIZEI_ARI");
            D.iIsHikazeiAri = ColInt(Q.get(), "IS_HIKAZEI_ARI");
            DenpyoList->Add(D);
        }
        const Currency lineGak = negate ? -gak : gak;
        const Currency lineCmtx = negate ? -cmtx : cmtx;
        if (type == 421 && no == 2 && MeisaiList->Count() > 0) {
            // A deduction right after the receipt it belongs to is shown
            // as part of that receipt: the line then shows all the receipt
            // clears, as the invoice's receipts total counts it.
            const int last = MeisaiList->Count() - 1;
            TMeisaiList_Rec M = MeisaiList->Item<TMeisaiList_Rec>(last);
            M.cTrdGak -= gak;
            M.cCmtxGak -= cmtx;
            M.iIsYoFuri = 1;
            MeisaiList->Update(last, M);
            continue;
        }
        TMeisaiList_Rec M;
        SetT(M.sDenpyoID, id);
        M.iMeisaiNO = no;
        M.iTradeType = type;
        SetT(M.DSP_NM, GetDspNM(R.TRD_GR_SEQ, fTrdSeq->GetAsInteger()));
        SetT(M.WK_DSP_NM, GetDspNM(previewGroup, fTrdSeq->GetAsInteger()));
        M.iGoodsGR = ColInt(Q.get(), "GOODS_GR");
        SetT(M.sGoodsNM, ColStr(Q.get(), "GOODS_NM"));
        SetT(M.sGoodsType, ColStr(Q.get(), "GOODS_TYPE"));
        SetT(M.sGoodsUnit, ColStr(Q.get(), "GOODS_UNIT"));
        M.cTrdSu = Currency::FromRaw(Q->FieldByName(QStringLiteral("TRD_SU"))->GetAsLargeInt());
        M.cIriSu = Currency::FromRaw(Q->FieldByName(QStringLiteral("IRI_SU"))->GetAsLargeInt());
        // Splits the quantity into whole cases and loose pieces: 50 with 12 per case gives 4 and
        // 2. A case size of 0 would mean dividing by zero, so the whole quantity then counts as
        // loose.
        if (M.cIriSu != Currency()) {
            M.cCaSeSu = int(Currency::WholeTimes(M.cTrdSu, M.cIriSu));
            M.cBarasu = Currency::RestAfterWholeTimes(M.cTrdSu, M.cIriSu);
        } else {
            M.cCaSeSu = 0;
            M.cBarasu = M.cTrdSu;
        }
        M.cTrdPrc1 = Currency::FromRaw(Q->FieldByName(QStringLiteral("TRD_PRC1"))->GetAsLargeInt());
        M.cTrdGak = lineGak;
        M.cCmtxGak = lineCmtx;
        SetT(M.sMeisaiOtln, ColStr(Q.get(), "MEISAI_OTLN"));
        M.iKndKazei = ColInt(Q.get(), "KND_KAZEI");
        M.iKndCmtxShift = fShift->GetAsInteger();
        // The column holds hundredths of a percent and the raw Currency value ten-thousandths, so
        // 1000 becomes raw 100000, which is 10.0000 percent.
        M.cCmtxRit = Currency::FromRaw(qint64(fRit->GetAsInteger()) * 100);
        M.iKndSetGoods = ColInt(Q.get(), "KND_SET_GOODS");
        SetT(M.sInpGoodsCD, ColStr(Q.get(), "INP_GOODS_CD"));
        M.iQbWtax = fWtax->GetAsInteger();
        M.iKndRec = rec;
        MeisaiList->Add(M);
    }
    // Decided by the slips found, in place of the flag AddToGroups set, so it is also right for
    // invoices whose amounts aren't recalculated.
    R.bIsNoTrade = BmList->Count() == 0;
    // After an update the issued invoices keep the count of their issue; an
    // invoice read from its open slips (one a later pass issues) is counted.
    if (!bInspect && (!bUpdateOK || !issued)) {
        int n = 0;
        for (int i = 0; i < DlvStyleList->Count(); ++i) {
            const auto* D = static_cast<const TDlvStyle_Rec*>(DlvStyleList->ItemPtr(i));
            if (D->LAYOUT_SEQ == R.DLV_LAYOUT_SEQ)
                n = D->CNT_LINES;
        }
        int pages = 0;
        if (n > 0) // a layout without lines prints no pages of its own
            for (int i = lastOfSlip.size() - 1; i >= 0; --i)
                if (lastOfSlip[i].Rec == 1)
                    pages += (lastOfSlip[i].No + n - 1) / n;
        R.iDlv_Page = pages;
    }
    if (calc)
        FinishAmounts(R);
    // The record is written back after the page count and the amounts are complete.
    // AppendPseudoTax follows because it shows the tax total that FinishAmounts has just set.
    SetBilRec(iIdx, R);
    if (R.iIs_Seikyuji_Ari == 1)
        AppendPseudoTax();
    if (issued)
        ReadKotokuHistory(R.iBilSeqNo);
    return true;
}

// Adds a display slip and line for the invoice-time tax, tied together by the same "******" id.
// They exist in the lists alone and get no BmList entry, so they are never taken for a stored
// slip.
void TDMQBDMSEIKYU::AppendPseudoTax()
{
    const TBilList_Rec& R = CurrBilRec;
    TDenpyoList_Rec D;
    SetT(D.sDenpyoID, QStringLiteral("******"));
    D.iCstmCD = R.iBilCstmCD;
    D.iKndDenpyo = 2;
    D.iKndInput = 1;
    SetT(D.sSlipNo, QStringLiteral("******"));
    D.iTradeYMD = R.iBilDateNew;
    SetT(D.sDenpyoOtln, FixedToStr(R.sSotoCmtx_Title));
    D.cTrdGak = D.cCmtxGak = D.cCmtxGakSoto = R.cCmtxGakSoto;
    DenpyoList->Add(D);
    TMeisaiList_Rec M;
    SetT(M.sDenpyoID, QStringLiteral("******"));
    M.iMeisaiNO = 1;
    M.iTradeType = 290;
    SetT(M.DSP_NM, QStringLiteral("＊"));
    SetT(M.WK_DSP_NM, QStringLiteral("＊"));
    M.iGoodsGR = 999;
    M.cTrdGak = M.cCmtxGak = R.cCmtxGakSoto;
    M.iKndKazei = 1;
    M.iQbWtax = 1;
    M.iKndRec = 5;
    MeisaiList->Add(M);
}

// Replaces the customer list of an issued invoice with the saved one. Normally the customer master
// supplies the names. Under inspection the saved history record is used, or the names in the row
// itself when there is no history number.
void TDMQBDMSEIKYU::ReadKotokuHistory(int BilSeq)
{
    KotokuList->Clear();
    auto Q = OpenQuery(QStringLiteral("SELECT * FROM QB_BLKOTOKU WHERE BIL_SEQ = :S ORDER BY CSTM_CD"),
                       {{QStringLiteral("S"), BilSeq}});
    for (Q->First(); !Q->Eof(); Q->Next()) {
        TKotokuList_Rec K;
        const int cd = ColInt(Q.get(), "CSTM_CD");
        if (DMQB_MASTER)
            K.Cstm_Rec = DMQB_MASTER->GetRec_TKRIREKI_Mst_byCD(TOKU_MSTR_List, cd);
        const int tr = ColInt(Q.get(), "TR_SEQ");
        if (bInspect) {
            if (tr > 0 && DMQB_MASTER) {
                K.Cstm_Rec = DMQB_MASTER->GetRec_TKRIREKI_bySeq(TK_RIREKI_List, tr);
            } else {
                K.Cstm_Rec.Cstm_CD = cd;
                StrToFixed(K.Cstm_Rec.Cstm_Nm, 32, ColStr(Q.get(), "CSTM_NM"));
                StrToFixed(K.Cstm_Rec.BRANCH_NM, 32, ColStr(Q.get(), "BRANCH_NM"));
                K.Cstm_Rec.KND_KEISHO = ColInt(Q.get(), "KND_KEISHO");
            }
        }
        // A master record without a code means the lookup gave nothing usable, so the code of the
        // saved row is kept.
        K.iCstmCD = K.Cstm_Rec.Cstm_CD ? K.Cstm_Rec.Cstm_CD : cd;
        SetT(K.sCstmNM, FixedToStr(K.Cstm_Rec.Cstm_Nm));
        SetT(K.sBranchNM, FixedToStr(K.Cstm_Rec.BRANCH_NM));
        K.iKndKeisho = K.Cstm_Rec.KND_KEISHO == 5 ? 5 : 2;
        KotokuList->Add(K);
    }
}

// The count comes as a side effect of MakeDenpyoList, which stores it in iDlv_Page. After an
// update or under inspection nothing is reloaded, so the stored count stands.
bool TDMQBDMSEIKYU::CountMeisaiMaisu(int iIdx)
{
    if (!bUpdateOK && !bInspect)
        MakeDenpyoList(iIdx);
    return true;
}

// ---- the amounts of all listed invoices -------------------------------------------------------

void TDMQBDMSEIKYU::CalcKagamiAll()
{
    QSet<int> wanted;
    for (const QString& s : slKagamiCD)
        wanted.insert(s.toInt());
    // Handles the records First to Last, which must share one date and be in ascending order of
    // customer code. Rows are used up as they are read, so within the range a customer may appear
    // once; a second record would find no rows left.
    auto runPass = [this, &wanted](int First, int Last, int Ymd, bool OneCustomer) {
        if (iTaxDate != Ymd)
            LoadTaxSettings(Ymd);
        QString sql = QString::fromLatin1(kKagamiSelect);
        QVariantMap P{{QStringLiteral("P_BIL_PRT_YMD"), Ymd}};
        if (OneCustomer) {
            sql += QStringLiteral(" AND DEN.BIL_CSTM_CD =:P_BIL_CSTM_CD");
            P.insert(QStringLiteral("P_BIL_CSTM_CD"), BilList->Item<TBilList_Rec>(First).iBilCstmCD);
        }
        sql += QString::fromLatin1(kKagamiGroup);
        auto Q = OpenQuery(sql, P);
        TField* fCd = Q->FieldByName(QStringLiteral("BIL_CSTM_CD"));
        TField* fRec = Q->FieldByName(QStringLiteral("KND_REC"));
        TField* fType = Q->FieldByName(QStringLiteral("TRADE_TYPE"));
        TField* fWtax = Q->FieldByName(QStringLiteral("QB_WTAX"));
        TField* fRit = Q->FieldByName(QStringLiteral("CMTX_RIT"));
        TField* fShift = Q->FieldByName(QStringLiteral("KND_CMTX_SHIFT"));
        TField* fGak = Q->FieldByName(QStringLiteral("TRD_GAK_KEI"));
        TField* fCmtx = Q->FieldByName(QStringLiteral("CMTX_GAK_KEI"));
        Q->First();
        for (int i = First; i <= Last; ++i) {
            TBilList_Rec R = BilList->Item<TBilList_Rec>(i);
            // Skipped records keep their amounts. Their rows stay unread for now and are passed
            // over by the first loop below when the next wanted customer comes.
            if (!wanted.contains(R.iBilCstmCD) || R.iDenMode != IsPreView)
                continue;
            ResetAmounts(R);
            while (!Q->Eof() && fCd->GetAsInteger() < R.iBilCstmCD)
                Q->Next();
            while (!Q->Eof() && fCd->GetAsInteger() == R.iBilCstmCD) {
                AddToGroups(R, fType->GetAsInteger(), fRec->GetAsInteger(), fWtax->GetAsInteger(),
                            fRit->GetAsInteger(), fShift->GetAsInteger(), fGak->GetAsCurrency(),
                            fCmtx->GetAsCurrency());
                Q->Next();
            }
            FinishAmounts(R);
            BilList->Update(i, R);
        }
    };
    if (BilList->Count() == 0)
        return;
    if (iProcMode == IsPreView && iPrtMode == IsYet) {
        SortBy(BilList, 0);
        // In this mode all invoices take the current billing date, so one pass covers the whole
        // list.
        runPass(0, BilList->Count() - 1, iCurrBilDate, false);
    } else {
        if (!bRefreshKagami)
            return;
        // Cleared before the work starts, so further calls do nothing until the flag is set again
        // elsewhere.
        bRefreshKagami = false;
        SortBy(BilList, 1);
        int i = 0;
        while (i < BilList->Count()) {
            const int ymd = BilList->Item<TBilList_Rec>(i).iBilDateNew;
            int j = i;
            // Finds the run of records with the same date. For 0531, 0531, 0630 the passes are 0
            // to 1 and 2 to 2, and the second one is limited to its single customer so the query
            // doesn't read all the others.
            while (j + 1 < BilList->Count() && BilList->Item<TBilList_Rec>(j + 1).iBilDateNew == ymd)
                ++j;
            runPass(i, j, ymd, i == j);
            i = j + 1;
        }
        SortBilList();
    }
    // The groups of the last invoice are dropped so they can't be mistaken for those of the
    // current one.
    SalesList->Clear();
}

// ---- invoice-time consumption tax -----------------------------------------------------------

void TDMQBDMSEIKYU::FillAccount(int RealCd, char16_t* Name, int NameLen, int& ItemCd)
{
    auto Q = OpenQuery(QStringLiteral("SELECT ITEM_CD, ITEM_NM FROM QB_ITEMMSTR WHERE REAL_CD = :R"),
                       {{QStringLiteral("R"), RealCd}});
    ItemCd = Q->IsEmpty() ? 0 : ColInt(Q.get(), "ITEM_CD");
    StrToFixedBuf(Name, NameLen, Q->IsEmpty() ? QString() : ColStr(Q.get(), "ITEM_NM"));
}

// Prepares the starting record for the tax slips of BookInvoiceTax. Record kind 5, type 290 and
// shift 0 are the marks by which AddToGroups later recognises tax already booked. If trade type
// 290 isn't defined, the account fields stay at their defaults.
void TDMQBDMSEIKYU::MakeCmtxTemplates()
{
    NukiCmtxRec = TCmtxRec();
    auto Q = OpenQuery(QStringLiteral("SELECT TRADE_SEQ, TRADE_SNM2, DC_REAL_CD, DC_SITM_CD, CC_REAL_CD, CC_SITM_CD, "
                                      "WTAX FROM QB_TRADKIND WHERE TRADE_TYPE = 290"));
    TCmtxRec& C = NukiCmtxRec;
    C.iTradeType = 290;
    C.iKndCmtxShift = 0;
    C.iQbWtax = 1;
    C.iKndRec = 5;
    if (!Q->IsEmpty()) {
        C.iTradeSeq = ColInt(Q.get(), "TRADE_SEQ");
        SetT(C.sWtax, ColStr(Q.get(), "WTAX"));
        SetT(C.sDcSubItemCD, ColStr(Q.get(), "DC_SITM_CD"));
        C.iDcRealCD = ColInt(Q.get(), "DC_REAL_CD");
        SetT(C.sCcSubItemCD, ColStr(Q.get(), "CC_SITM_CD"));
        C.iCcRealCD = ColInt(Q.get(), "CC_REAL_CD");
        FillAccount(C.iDcRealCD, C.sDcItemNM, 24, C.iDcItemCD);
        FillAccount(C.iCcRealCD, C.sCcItemNM, 24, C.iCcItemCD);
    }
    KomiCmtxRec = NukiCmtxRec;
}

// Books the difference between the tax the invoice needs and the tax already charged, spread over
// the trades it came from. It works on CurrBilRec and the SalesList groups of that same invoice,
// so MakeDenpyoList must have calculated it just before.
void TDMQBDMSEIKYU::BookInvoiceTax()
{
    TBilList_Rec& R = CurrBilRec;
    if (!(R.iIs_Seikyuji_Ari == 1 || R.bIs_Cmtx_Ari))
        return;
    for (int i = SalesList->Count() - 1; i >= 0; --i) {
        TSalesList_Rec G = SalesList->Item<TSalesList_Rec>(i);
        // Groups without a rate carry no tax to spread. The others get fresh running totals, with
        // -1 meaning that no row has been chosen yet.
        if (G.iCmtxRit == 0) {
            SalesList->Delete(i);
            continue;
        }
        G.iDspOdr = 0;
        G.cYetCmtxGak = Currency();
        G.cMaxCmtxGak = Currency();
        G.iMaxIdx = -1;
        SalesList->Update(i, G);
    }
    auto groupOf = [this](int Rit) {
        for (int i = 0; i < SalesList->Count(); ++i)
            if (static_cast<const TSalesList_Rec*>(SalesList->ItemPtr(i))->iCmtxRit == Rit)
                return i;
        return -1;
    };
    CmtxList->Clear();
    // With both settings at 1, tax is booked per rate, WTAX and KIND on the account of trade type
    // 290. Otherwise the rows are also split by trade and accounts, and each tax slip goes to the
    // accounts of the sales it belongs to.
    const bool byRate = iCurrKndCmtxAcc == 1 && iCurrKndCmtxPrt == 1;
    QString sql;
    if (byRate)
        sql = QStringLiteral("SELECT MEI.KIND,MEI.WTAX,MEI.CMTX_RIT,SUM(MEI.TRD_GAK) AS TRD_GAK_KEI,SUM(MEI.CMTX_GAK) AS "
                             "CMTX_GAK_KEI") +
              QString::fromLatin1(kCmtxOpen) +
              QStringLiteral(" GROUP BY MEI.CMTX_RIT,MEI.WTAX,MEI.KIND ORDER BY MEI.CMTX_RIT,MEI.WTAX,MEI.KIND");
    else
        sql = QStringLiteral("SELECT MEI.TRADE_TYPE,MEI.TRADE_SEQ,MEI.WTAX,MEI.KIND,MEI.CMTX_RIT,MEI.DC_REAL_CD,"
                             "MEI.DC_ITEM_CD,MEI.DC_SITM_CD,MEI.CC_REAL_CD,MEI.CC_ITEM_CD,MEI.CC_SITM_CD,SUM(MEI.TRD_GAK) "
                             "AS TRD_GAK_KEI,SUM(MEI.CMTX_GAK) AS CMTX_GAK_KEI") +
              QString::fromLatin1(kCmtxOpen) +
              QStringLiteral(" GROUP BY MEI.CMTX_RIT,MEI.TRADE_TYPE,MEI.TRADE_SEQ,MEI.WTAX,MEI.KIND,MEI.DC_REAL_CD,"
                             "MEI.DC_ITEM_CD,MEI.DC_SITM_CD,MEI.CC_REAL_CD,MEI.CC_ITEM_CD,MEI.CC_SITM_CD ORDER BY "
                             "MEI.CMTX_RIT,MEI.TRADE_TYPE,MEI.TRADE_SEQ,MEI.WTAX,MEI.KIND,MEI.DC_REAL_CD,MEI.DC_ITEM_CD,"
                             "MEI.DC_SITM_CD,MEI.CC_REAL_CD,MEI.CC_ITEM_CD,MEI.CC_SITM_CD");
    auto Q = OpenQuery(sql, {{QStringLiteral("P_BIL_PRT_YMD"), R.iBilDateNew},
                             {QStringLiteral("P_BIL_CSTM_CD"), R.iBilCstmCD}});
    for (Q->First(); !Q->Eof(); Q->Next()) {
        TCmtxRec C = byRate ? NukiCmtxRec : KomiCmtxRec;
        if (!byRate) {
            C.iTradeSeq = ColInt(Q.get(), "TRADE_SEQ");
            C.iTradeType = ColInt(Q.get(), "TRADE_TYPE");
            C.iDcRealCD = ColInt(Q.get(), "DC_REAL_CD");
            SetT(C.sDcSubItemCD, ColStr(Q.get(), "DC_SITM_CD"));
            C.iCcRealCD = ColInt(Q.get(), "CC_REAL_CD");
            SetT(C.sCcSubItemCD, ColStr(Q.get(), "CC_SITM_CD"));
            FillAccount(C.iDcRealCD, C.sDcItemNM, 24, C.iDcItemCD);
            FillAccount(C.iCcRealCD, C.sCcItemNM, 24, C.iCcItemCD);
            const QVariant snm = Conn()->ExecSQLScalar(
                QStringLiteral("SELECT TRADE_SNM2 FROM QB_TRADKIND WHERE KND_SEL_TRADE = 2 AND TRADE_SEQ = :S"),
                {C.iTradeSeq});
            SetT(C.WK_TRD_SNM2, snm.toString());
        }
        C.iKind = ColInt(Q.get(), "KIND");
        SetT(C.sWtax, ColStr(Q.get(), "WTAX"));
        C.cWk_SotoTrdGak = ColGak(Q.get(), "TRD_GAK_KEI");
        C.cWk_YetCmtxGak = ColGak(Q.get(), "CMTX_GAK_KEI");
        C.iCmtxRitu = ColInt(Q.get(), "CMTX_RIT");
        const int g = groupOf(C.iCmtxRitu);
        Currency share;
        if (g >= 0) {
            const TSalesList_Rec G = SalesList->Item<TSalesList_Rec>(g);
            const Currency base = G.cGrosGakSoto - G.cRtrnGakSoto;
            // The row's share of the group tax follows its part of the net amount: tax 1000 on
            // 10000 gives a row of 3000 a share of 300. A net of 0 can't be divided, so the share
            // stays 0 and the row just gives back the tax it already has.
            if (base != Currency())
                share = Cur(RoundOff(-1, G.cCmtxGakCalc.ToDouble() * C.cWk_SotoTrdGak.ToDouble() / base.ToDouble()));
        }
        C.cCmtxGak = share - C.cWk_YetCmtxGak;
        const int idx = CmtxList->Add(C);
        if (g >= 0) {
            TSalesList_Rec G = SalesList->Item<TSalesList_Rec>(g);
            G.cYetCmtxGak += C.cCmtxGak;
            const auto absC = [](Currency X) { return X < Currency() ? -X : X; };
            // Remembers the row with the largest amount, whatever its sign, to take the rounding
            // rest. Among equal amounts the last one wins.
            if (absC(C.cCmtxGak) >= absC(G.cMaxCmtxGak) || G.iMaxIdx < 0) {
                G.iMaxIdx = idx;
                G.cMaxCmtxGak = C.cCmtxGak;
            }
            SalesList->Update(g, G);
        }
    }
    for (int i = 0; i < CmtxList->Count(); ++i) {
        TCmtxRec C = CmtxList->Item<TCmtxRec>(i);
        const int g = groupOf(C.iCmtxRitu);
        if (g >= 0) {
            const TSalesList_Rec G = SalesList->Item<TSalesList_Rec>(g);
            if (G.iMaxIdx == i)
                C.cCmtxGak += G.cNeedCmtxGak - G.cYetCmtxGak;
        }
        CmtxList->Update(i, C);
        // Rows whose tax already matches get no slip, so a repeated run without changes books
        // nothing for them.
        if (C.cCmtxGak != Currency())
            MakeCmtxDenMei(CurrBilRec, C, false);
    }
}

// Undoes the invoice-time tax of the current invoice by booking opposite slips, then takes the
// slips of this date out of billing. The slips are read before the update, since afterwards they
// would no longer meet the condition.
void TDMQBDMSEIKYU::ReverseInvoiceTax()
{
    const TBilList_Rec R = CurrBilRec;
    const QVariantMap P{{QStringLiteral("P_BIL_PRT_YMD"), R.iBilDateNew}, {QStringLiteral("P_BIL_CSTM_CD"), R.iBilCstmCD}};
    // Only the consumption-tax slips that the detach below takes out of
    // billing are reversed: the tax lines of ordinary slips stay booked.
    const QString where = QStringLiteral(
        " WHERE DEN.IS_MUKO = 0 AND DEN.BIL_PRT_YOTEI_YMD <> 0 AND DEN.BIL_PRT_YOTEI_YMD <= :P_BIL_PRT_YMD AND "
        "DEN.BIL_CSTM_CD =:P_BIL_CSTM_CD AND DEN.BIL_PRT_YMD =:P_BIL_PRT_YMD AND DEN.KND_DENPYO_INP = 2 AND "
        "DEN.KND_CMTX_SHIFT = 0");
    // All rows are collected first, so the query is closed before MakeCmtxDenMei starts adding
    // slips to the same tables.
    QList<TCmtxRec> recs;
    {
        auto Q = OpenQuery(
            QStringLiteral("SELECT DEN.KIND,DEN.TRD_GAK AS DEN_TRD_GAK,DEN.CMTX_GAK AS DEN_CMTX_GAK,DEN.SOTO_CMTX_GAK,"
                           "DEN.RCV_PAY_YOTEI_YMD,MEI.TRADE_SEQ,MEI.TRADE_TYPE,MEI.CMTX_RIT,MEI.WTAX,MEI.QB_WTAX,"
                           "MEI.DC_ITEM_NM,MEI.DC_ITEM_CD,MEI.DC_SITM_CD,MEI.DC_REAL_CD,MEI.CC_ITEM_NM,MEI.CC_ITEM_CD,"
                           "MEI.CC_SITM_CD,MEI.CC_REAL_CD,MEI.KND_REC FROM QB_URDENPYO DEN,QB_URMEISAI MEI") +
                where + QStringLiteral(" AND DEN.DENPYO_ID = MEI.DENPYO_ID AND MEI.KND_REC = 5"),
            P);
        for (Q->First(); !Q->Eof(); Q->Next()) {
            TCmtxRec C;
            C.iTradeSeq = ColInt(Q.get(), "TRADE_SEQ");
            C.iTradeType = ColInt(Q.get(), "TRADE_TYPE");
            C.iCmtxRitu = ColInt(Q.get(), "CMTX_RIT");
            SetT(C.sWtax, ColStr(Q.get(), "WTAX"));
            C.iQbWtax = ColInt(Q.get(), "QB_WTAX");
            SetT(C.sDcItemNM, ColStr(Q.get(), "DC_ITEM_NM"));
            C.iDcItemCD = ColInt(Q.get(), "DC_ITEM_CD");
            SetT(C.sDcSubItemCD, ColStr(Q.get(), "DC_SITM_CD"));
            C.iDcRealCD = ColInt(Q.get(), "DC_REAL_CD");
            SetT(C.sCcItemNM, ColStr(Q.get(), "CC_ITEM_NM"));
            C.iCcItemCD = ColInt(Q.get(), "CC_ITEM_CD");
            SetT(C.sCcSubItemCD, ColStr(Q.get(), "CC_SITM_CD"));
            C.iCcRealCD = ColInt(Q.get(), "CC_REAL_CD");
            C.iKndRec = ColInt(Q.get(), "KND_REC");
            C.iKind = ColInt(Q.get(), "KIND");
            C.iKndKazei = 1;
            C.cCmtxGak = -ColGak(Q.get(), "SOTO_CMTX_GAK");
            // The reversing slip takes over the expected payment date of the original, so both
            // fall on the same day.
            C.Old_Rcv_Yotei_YMD = ColInt(Q.get(), "RCV_PAY_YOTEI_YMD");
            if (C.iTradeType != 290)
                SetT(C.WK_TRD_SNM2,
                     Conn()->ExecSQLScalar(QStringLiteral("SELECT TRADE_SNM2 FROM QB_TRADKIND WHERE TRADE_SEQ = :S"),
                                           {C.iTradeSeq})
                         .toString());
            recs << C;
        }
    }
    for (const TCmtxRec& C : recs)
        MakeCmtxDenMei(CurrBilRec, C, true);
    QString upd = QStringLiteral("UPDATE QB_URDENPYO SET BIL_PRT_YOTEI_YMD = 0,BIL_PRT_YMD = 0") + where;
    // The shared condition is written for the alias DEN, which the UPDATE doesn't define, so the
    // prefix is removed. Values are passed in the order in which the parameter names first appear,
    // date and then customer; the date is named twice but given once.
    upd.remove(QStringLiteral("DEN."));
    Conn()->ExecSQL(upd, {R.iBilDateNew, R.iBilCstmCD});
}

// Creates one tax slip with a single line through the ordinary slip module and adds it to BmList.
// It serves both booking and reversal; with bPrtCancel the caller has already turned the sign of
// the amount.
void TDMQBDMSEIKYU::MakeCmtxDenMei(const TBilList_Rec& BRec, const TCmtxRec& C, bool bPrtCancel)
{
    TDMQBPRMSLIP* saved = DMQBPRMSLIP;
    TDMQBPRMSLIP M(nullptr);
    // The global slip module is replaced by a local one for the duration of the call. TRestore
    // puts the old one back even when an exception is thrown, and because it is declared after M
    // it does so before M is destroyed.
    DMQBPRMSLIP = &M;
    struct TRestore {
        TDMQBPRMSLIP* P;
        ~TRestore() { DMQBPRMSLIP = P; }
    } restore{saved};
    M.Initialize();
    M.NoDispMessage = true;
    TSlip_Rec S{};
    M.AddSlipRec(S);
    S = M.GetSlipRec(0);
    M.SetInfo_Toku(BRec.iBilCstmCD, S, true, true);
    // Lines that came with the new slip are removed, leaving the tax line added below as the only
    // one.
    while (S.Meisai_List && S.Meisai_List->Count() > 0)
        S.Meisai_List->Delete(0);

    TMeisai_Rec L{};
    L.MEISAI_NO = 1;
    L.TRADE_SEQ = C.iTradeSeq;
    L.TRADE_TYPE = C.iTradeType;
    L.GOODS_GR = 999;
    // The tax goes into the tax fields of the line, and the line's TRD_GAK isn't set. Otherwise
    // the sums of a later BookInvoiceTax run would treat the tax as taxable sales.
    L.CMTX_GAK = C.cCmtxGak;
    L.KW_CMTX_GAK = C.cCmtxGak;
    L.KND_KAZEI = 1;
    L.KND_CMTX_SHIFT = 0;
    L.CMTX_RIT = Currency::FromRaw(qint64(C.iCmtxRitu) * 100);
    L.KIND = C.iKind;
    std::copy(std::begin(C.sWtax), std::end(C.sWtax), L.WTAX);
    L.QB_WTAX = C.iQbWtax;
    std::copy(std::begin(C.sDcItemNM), std::end(C.sDcItemNM), L.DC_ITEM_NM);
    L.DC_ITEM_CD = C.iDcItemCD;
    std::copy(std::begin(C.sDcSubItemCD), std::end(C.sDcSubItemCD), L.DC_SITM_CD);
    L.DC_REAL_CD = C.iDcRealCD;
    std::copy(std::begin(C.sCcItemNM), std::end(C.sCcItemNM), L.CC_ITEM_NM);
    L.CC_ITEM_CD = C.iCcItemCD;
    std::copy(std::begin(C.sCcSubItemCD), std::end(C.sCcSubItemCD), L.CC_SITM_CD);
    L.CC_REAL_CD = C.iCcRealCD;
    L.KND_REC = C.iKndRec;
    if (S.Meisai_List)
        S.Meisai_List->Add(L);

    S.IS_CHILD = 0;
    S.KND_DENPYO_INP = 2;
    StrToFixed(S.SLIP_NO, 6, QStringLiteral("******"));
    S.TRD_YMD = BRec.iBilDateNew;
    const QString snm = FixedToStr(C.WK_TRD_SNM2);
    QString note = QStringLiteral("%1外税取引に係る消費税等").arg(snm.isEmpty() ? QString() : snm + QStringLiteral("の"));
    // The note is cut to the 52 characters of its field. On cancellation it is cut again after the
    // prefix is added, so the end is lost and the cancel mark stays.
    note = note.left(52);
    if (bPrtCancel)
        note = (QStringLiteral("（取消）") + note).left(52);
    StrToFixed(S.DENPYO_OTLN, 52, note);
    S.BANK_SEQ = 0;
    S.KIND = C.iKind;
    S.KND_PRT_DLV = 9;
    S.KND_PRT_RCT = 9;
    S.EST_SEQ = 0;
    S.KND_MEISAI_INP = 1;
    S.KND_CMTX_SHIFT = 0;
    // On the slip itself the tax is the whole amount, so the total and both tax fields are equal
    // and the sales parts are 0.
    S.TRD_GAK = S.CMTX_GAK = S.SOTO_CMTX_GAK = C.cCmtxGak;
    S.KW_TRD_GAK = C.cCmtxGak;
    S.SOTO_TRD_GAK = S.UTI_TRD_GAK = S.UTI_CMTX_GAK = S.ARARI_GAK = Currency();
    if (bPrtCancel) {
        // Zero dates keep a reversing slip out of later invoices, because the open-slip conditions
        // require a planned date. They also keep it clear of the update that ends
        // ReverseInvoiceTax.
        S.BIL_PRT_YMD = 0;
        S.BIL_PRT_YOTEI_YMD = 0;
        S.RCV_PAY_YOTEI_YMD = C.Old_Rcv_Yotei_YMD;
    } else {
        // Both dates are set to the invoice date, which marks the slip as billed on this invoice
        // and lets ReverseInvoiceTax find it again.
        S.BIL_PRT_YMD = BRec.iBilDateNew;
        S.BIL_PRT_YOTEI_YMD = BRec.iBilDateNew;
        int no = 1;
        const int yotei = M.Get_BIL_PRT_YOTEI_YMD(BRec.iBilDateNew, S, no);
        S.RCV_PAY_YOTEI_YMD = M.Get_RCV_PAY_YOTEI_YMD(yotei > 0 ? yotei : BRec.iBilDateNew, S);
    }
    // S is a copy, so it must be put back before the slip is processed. The record is read again
    // afterwards because the number is taken from the stored state.
    M.UpdateSlipRec(0, S);
    M.Call_BilRN();
    const TSlip_Rec Stored = M.GetSlipRec(0);
    int seq = Stored.DENPYO_SEQ;
    // If the record has no number yet, it is looked up by slip id. When that fails too, the run
    // stops, since the invoice couldn't be linked to its tax slip.
    if (seq == 0)
        seq = Conn()->ExecSQLScalar(QStringLiteral("SELECT DENPYO_SEQ FROM QB_URDENPYO WHERE DENPYO_ID = :I"),
                                    {FixedToStr(Stored.DENPYO_ID)})
                  .toInt();
    if (seq == 0)
        throw Exception(QStringLiteral("消費税伝票の登録に失敗しました。"));
    TBmList_Rec B;
    B.iDenpyoSeq = seq;
    B.iTrdYmd = Stored.TRD_YMD;
    // The new slip joins those collected by MakeDenpyoList, so that the invoice's slip list also
    // covers the tax booked for it.
    BmList->Add(B);
}
