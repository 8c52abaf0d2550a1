// TDMQBPRMSLIP_Prepare: record preparation before storing.
#include "slips/TDMQBPRMSLIP_Prepare.h"

#include "core/TDM_MOSINFO.h"
#include "platform/db/FDQuery.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"
#include "slips/TDMQBPRMSLIP.h"
#include "util/ssAppDate.h"

#include <cmath>
#include <functional>
#include <utility>

namespace {

// Holds the single installed address function for the whole process. A function-local static is
// built on first use, so an early call to SetLocalIPAddressFunc finds it ready. It starts empty,
// which is why each use tests it before calling.
TDMQBPRMSLIP_Prepare::TLocalIPFunc& SlipPrep_LocalIP()
{
    static TDMQBPRMSLIP_Prepare::TLocalIPFunc F;
    return F;
}

bool SlipPrep_IsPeer() { return TLK_EXEINFO.PcRole == 1; }

// These are KND_DENPYO_INP values. They are not the numbering kinds of the slip number code, where
// the money pair is 3 and 4.
bool SlipPrep_IsMoney(int Kind) { return Kind == 4 || Kind == 8; }

// Hundredths of a percent in the column; percent on the Currency scale,
// rounded to nearest.
Currency SlipPrep_Rit(TFDQuery* Q, const char* Col)
{
    TField* F = Q->FindField(QString::fromLatin1(Col));
    if (!F)
        return Currency();
    const qint64 v = F->GetAsLargeInt();
    // A column value of 1250 means 12.50 percent. With four implied decimals that is 125000 raw
    // units, which is 1250 * 100. A missing column has already returned zero above.
    return Currency::FromRaw(v * 100); // v / 100 percent = v * 100 raw units
}

} // namespace

// Hands back the function that was installed before, so a caller can put it back later. An empty
// function leaves PC_ID blank on a peer PC.
TDMQBPRMSLIP_Prepare::TLocalIPFunc TDMQBPRMSLIP_Prepare::SetLocalIPAddressFunc(TLocalIPFunc Func)
{
    return std::exchange(SlipPrep_LocalIP(), std::move(Func));
}

// Reads the clock once per preparation, so all slips of one call share the same stamp and
// IsMakeRireki judges by the same moment. The public Prepare methods for single slips do not call
// it: used alone on a fresh object they would stamp date and time 0.
void TDMQBPRMSLIP_Prepare::TakeSlipTime()
{
    DMQBPRMSLIP->SlipTime = GetPcNow();
    FDate = DateToYmd(DMQBPRMSLIP->SlipTime);
    FTime = TimeToHms(DMQBPRMSLIP->SlipTime);
}

// Fn prepares every slip of the slip list (OldList: of the old-record list)
// in place.
static void PrmSlipPrepare_EachSlip(TDMQBPRMSLIP* M, bool OldList, const std::function<void(TSlip_Rec&)>& Fn)
{
    // The count is taken once and each record goes back to the index it came from, so Fn may
    // change a slip but must not add or remove slips in the list.
    const int n = OldList ? M->Get_OldCount() : M->GetSlipCount();
    for (int i = 0; i < n; ++i) {
        TSlip_Rec S = OldList ? M->Get_OldRec(i) : M->GetSlipRec(i);
        Fn(S);
        if (OldList)
            M->Update_OldRec(i, S);
        else
            M->UpdateSlipRec(i, S);
    }
}

void TDMQBPRMSLIP_Prepare::SetSlipInfo(const QString& Kbn)
{
    TakeSlipTime();
    TDMQBPRMSLIP* M = DMQBPRMSLIP;
    if (Kbn == QLatin1String("NEW")) {
        PrmSlipPrepare_EachSlip(M, false, [this](TSlip_Rec& S) { PrepareNewSlip(S); });
    } else if (Kbn == QLatin1String("CR")) {
        // A correction works on two lists: the new contents in the slip list, and the images they
        // replace in the old-record list, which are flagged as removed.
        PrmSlipPrepare_EachSlip(M, false, [this](TSlip_Rec& S) { PrepareCorrectedSlip(S); });
        PrmSlipPrepare_EachSlip(M, true, [this](TSlip_Rec& O) { PrepareOldSlip(O); });
    } else if (Kbn == QLatin1String("DL")) {
        PrmSlipPrepare_EachSlip(M, false, [this](TSlip_Rec& S) { PrepareDeletedSlip(S); });
    }
}

// Runs before PrepareLines, because the tax accounting kind set here decides the tax amounts of
// the lines. Without DM_MOSINFO the slip keeps the PROC_YM and KND_CMTXACC it came with.
void TDMQBPRMSLIP_Prepare::PrepareCommon(TSlip_Rec& S)
{
    TDMQBPRMSLIP* M = DMQBPRMSLIP;
    if (DM_MOSINFO) {
        const int idx = DM_MOSINFO->DateToProcIdx(S.TRD_YMD);
        S.PROC_YM = DM_MOSINFO->AsInteger(idx, QStringLiteral("PROC_YM"));
        // The result is 1 only when both settings are 1. With KND_CMTXRPT 1 and KND_CMTXACC 2 it
        // is 2, and KW_CMTX_GAK then becomes zero below.
        S.KND_CMTXACC = (DM_MOSINFO->AsInteger(idx, QStringLiteral("KND_CMTXRPT")) == 1
                         && DM_MOSINFO->AsInteger(idx, QStringLiteral("KND_CMTXACC")) == 1)
                            ? 1
                            : 2;
    }
    if (M->CtrlInteger(QStringLiteral("IS_USE_TANTO")) != 1 || S.TANTO_CD == 0) {
        S.TANTO_CD = 999999;
        StrToFixed(S.TANTO_NM, 24, QString());
    }
    // Here only the switch counts: with classes in use a CLSS_CD of 0 stays 0, whereas a TANTO_CD
    // or CSTM_CAT of 0 is replaced even when its master is in use.
    if (M->CtrlInteger(QStringLiteral("IS_USE_CLSS")) != 1) {
        S.CLSS_CD = 999;
        StrToFixed(S.CLSS_NM, 24, QString());
    }
    if (M->CtrlInteger(QStringLiteral("IS_USE_CAT")) != 1 || S.CSTM_CAT == 0)
        S.CSTM_CAT = 999;
    // The flags are rebuilt from zero, so a line removed since the last run leaves no trace.
    // Several can be set at once: a taxable line with shift 1 and an untaxed line give
    // IS_NOHINJI_ARI and IS_HIKAZEI_ARI. A taxable line with a shift outside 1 to 4 sets none.
    S.IS_NOHINJI_ARI = S.IS_SEIKYUJI_ARI = S.IS_UTIZEI_ARI = S.IS_HIKAZEI_ARI = 0;
    for (int i = 0; S.Meisai_List && i < S.Meisai_List->Count(); ++i) {
        const TMeisai_Rec L = MeisaiList_Get(S.Meisai_List, i);
        if (M->IsMeisaiTaxable(S, L)) {
            if (L.KND_CMTX_SHIFT == 1)
                S.IS_NOHINJI_ARI = 1;
            else if (L.KND_CMTX_SHIFT == 3)
                S.IS_SEIKYUJI_ARI = 1;
            else if (L.KND_CMTX_SHIFT == 2 || L.KND_CMTX_SHIFT == 4)
                S.IS_UTIZEI_ARI = 1;
        } else {
            S.IS_HIKAZEI_ARI = 1;
        }
    }
    const bool link = M->CheckKWConvert(S);
    S.KND_KW_CNV = link ? 0 : 3;
    S.KND_CLSS_CD_SLIP = M->CtrlInteger(QStringLiteral("KND_CLSS_CD_SLIP"));
    S.KW_TRD_GAK = S.TRD_GAK;
    S.KW_CMTX_GAK = S.KND_CMTXACC == 1 ? S.CMTX_GAK : Currency();
    // Needs all three conditions: a money slip (kind 4 or 8), a slip that CheckKWConvert accepts,
    // and the model's KwNowConvert switch.
    S.IS_NOW_CNV = (SlipPrep_IsMoney(S.KND_DENPYO_INP) && link && M->KwNowConvert) ? 1 : 0;
    if (SlipPrep_IsPeer()) {
        S.KND_INP_SYSTEM = 1;
        // Fifteen characters hold the longest dotted IPv4 address, such as 255.255.255.255.
        StrToFixed(S.PC_ID, 15, SlipPrep_LocalIP() ? SlipPrep_LocalIP()().left(15) : QString());
        S.KND_TEMPDATA = 1;
    }
    // Copied after the placeholders were filled in, so a slip without a TANTO_CD shows 999999 here
    // too and not 0.
    S.DSP_CSTM_CD = S.CSTM_CD;
    S.DSP_BIL_CSTM_CD = S.BIL_CSTM_CD;
    S.DSP_TANTO_CD = S.TANTO_CD;
    S.DSP_CLSS_CD = S.CLSS_CD;
    S.DSP_FRI_SOKO_CD = S.FRI_SOKO_CD;
    S.DSP_UKE_SOKO_CD = S.UKE_SOKO_CD;
    S.DSP_AZU_SOKO_CD = S.AZU_SOKO_CD;
}

// Needs S.KND_CMTXACC, so PrepareCommon must have run. Each line is changed as a local record and
// takes effect in the list through MeisaiList_Update at the end of the loop.
void TDMQBPRMSLIP_Prepare::PrepareLines(TSlip_Rec& S)
{
    TDMQBPRMSLIP* M = DMQBPRMSLIP;
    const bool useGr = M->CtrlInteger(QStringLiteral("IS_USE_GR")) == 1;
    const int k = S.KND_DENPYO_INP;
    for (int i = 0; S.Meisai_List && i < S.Meisai_List->Count(); ++i) {
        TMeisai_Rec L = MeisaiList_Get(S.Meisai_List, i);
        L.MEISAI_NO = i + 1;
        if (!useGr || L.GOODS_GR == 0)
            L.GOODS_GR = 999;
        // With an amount of 1000 and a tax of 100, a shift of 0 or 1 gives 1100 and a shift of 2
        // or more gives 1000. Lines of money slips always take the plain 1000.
        L.KW_TRD_GAK = (SlipPrep_IsMoney(k) || L.KND_CMTX_SHIFT >= 2) ? L.TRD_GAK : L.TRD_GAK + L.CMTX_GAK;
        L.KW_CMTX_GAK = S.KND_CMTXACC == 1 ? L.CMTX_GAK : Currency();
        L.JIDO_SIWAKE_NO = 0;
        if (k == 1 || k == 2 || k == 4 || k == 5 || k == 6 || k == 8) {
            M->SetInfo_Trade(L.TRADE_SEQ, S.WKT_IS_JAPAN, L);
            // WTAX is looked at only after SetInfo_Trade has worked on the line. KIND survives for
            // the values 1 and 11 and is cleared for anything else, an empty WTAX included.
            const QString w = FixedToStr(L.WTAX);
            if (w != QLatin1String("1") && w != QLatin1String("11"))
                L.KIND = 0;
        }
        MeisaiList_Update(S.Meisai_List, i, L);
    }
}

// Used for removed images: they get fresh line numbers from 1, while their amounts and codes stay
// as they were. SetSokoMeisaiInfo copies these numbers, so this has to run first.
void TDMQBPRMSLIP_Prepare::RenumberLines(TSlip_Rec& S)
{
    for (int i = 0; S.Meisai_List && i < S.Meisai_List->Count(); ++i) {
        TMeisai_Rec L = MeisaiList_Get(S.Meisai_List, i);
        L.MEISAI_NO = i + 1;
        MeisaiList_Update(S.Meisai_List, i, L);
    }
}

void TDMQBPRMSLIP_Prepare::PrepareNewSlip(TSlip_Rec& S)
{
    S.KND_UPD_DEL = S.IS_MUKO = S.IS_FIRST_DENPYO = S.IS_LAST_DENPYO = 0;
    PrepareCommon(S);
    const int k = S.KND_DENPYO_INP;
    // Kinds 1, 2 and 4 look the billing code up among the customers, the others among the
    // suppliers.
    SetInfo_RcvPayInfo(S.BIL_CSTM_CD, k == 1 || k == 2 || k == 4, S);
    S.INP_DATE = FDate;
    S.INP_TIME = FTime;
    S.UPD_DATE = S.UPD_TIME = S.DEL_DATE = S.DEL_TIME = 0;
    // An input user already present is kept; only an empty one is filled with the current user,
    // cut to the 20 characters of the field.
    if (FixedToStr(S.INP_ID).isEmpty())
        StrToFixed(S.INP_ID, 20, TLK_EXEINFO.UserID.left(20));
    StrToFixed(S.UPD_ID, 20, QString());
    StrToFixed(S.DEL_ID, 20, QString());
    StrToFixed(S.COMPUTER_NM, 15, QString());
    PrepareLines(S);
    SetSokoMeisaiInfo(S);
    MakeBillRecord(S);
}

void TDMQBPRMSLIP_Prepare::PrepareCorrectedSlip(TSlip_Rec& S)
{
    // One decision steers the whole method. With history the corrected slip is a new last record
    // of kind 6 with its own input stamp; without it the kind is 0 and the original input date and
    // time remain.
    const bool history = DMQBPRMSLIP->IsMakeRireki(S, DMQBPRMSLIP->SlipTime);
    S.KND_UPD_DEL = history ? 6 : 0;
    S.IS_MUKO = 0;
    S.IS_FIRST_DENPYO = 0;
    S.IS_LAST_DENPYO = history ? 1 : 0;
    // Zero is the unprinted state, so a corrected slip counts as not yet printed whatever happened
    // to its predecessor.
    S.KND_PRT_DLV = S.KND_PRT_RCT = 0;
    S.IS_PRT_MONI = S.IS_PRT_NIKKEI = S.IS_PRT_TORIHIKI_MEISAI = 0;
    S.BIL_PRT_YMD = 0;
    S.MOTO_SEQ = 0;
    PrepareCommon(S);
    if (history) {
        S.INP_DATE = FDate;
        S.INP_TIME = FTime;
    }
    S.UPD_DATE = FDate;
    S.UPD_TIME = FTime;
    S.DEL_DATE = S.DEL_TIME = 0;
    StrToFixed(S.UPD_ID, 20, TLK_EXEINFO.UserID.left(20));
    StrToFixed(S.DEL_ID, 20, QString());
    StrToFixed(S.COMPUTER_NM, 15, QString());
    PrepareLines(S);
    SetSokoMeisaiInfo(S);
    MakeBillRecord(S);
}

void TDMQBPRMSLIP_Prepare::RemovedFlags(TSlip_Rec& S, int HistoryKind)
{
    const bool history = DMQBPRMSLIP->IsMakeRireki(S, DMQBPRMSLIP->SlipTime);
    // Must be read before KND_UPD_DEL is overwritten. A slip of kind 0 that is replaced (4)
    // becomes the first record of its history; one that was already kind 6 does not.
    const int prev = S.KND_UPD_DEL;
    if (history) {
        S.KND_UPD_DEL = HistoryKind;
        S.IS_MUKO = 1;
        S.IS_FIRST_DENPYO = prev == 0 ? 1 : 0;
        S.IS_LAST_DENPYO = HistoryKind == 1 ? 1 : 0;
    } else {
        S.KND_UPD_DEL = 0;
        S.IS_MUKO = 1;
        S.IS_FIRST_DENPYO = 0;
        S.IS_LAST_DENPYO = 0;
    }
    // Not printed and no longer to be printed.
    if (S.KND_PRT_DLV == 0)
        S.KND_PRT_DLV = 9;
    // Only 0 turns into 9. A slip that was printed keeps its print state.
    if (S.KND_PRT_RCT == 0)
        S.KND_PRT_RCT = 9;
    S.IS_PRT_MONI = S.IS_PRT_NIKKEI = S.IS_PRT_TORIHIKI_MEISAI = 0;
    S.BIL_PRT_YOTEI_YMD = 0;
    S.RCV_PAY_YOTEI_YMD = 0;
    const int k = S.KND_DENPYO_INP;
    SetInfo_RcvPayInfo(S.BIL_CSTM_CD, k == 1 || k == 2 || k == 4, S);
}

void TDMQBPRMSLIP_Prepare::PrepareOldSlip(TSlip_Rec& S)
{
    RemovedFlags(S, 4);
    RenumberLines(S);
    DMQBPRMSLIP->SetSokoUKE_FRI(S);
    SetSokoMeisaiInfo(S);
}

// Unlike a replaced image, a deleted slip also records who removed it and when. FDate and FTime
// must already be set by TakeSlipTime.
void TDMQBPRMSLIP_Prepare::PrepareDeletedSlip(TSlip_Rec& S)
{
    RemovedFlags(S, 1);
    S.DEL_DATE = FDate;
    S.DEL_TIME = FTime;
    StrToFixed(S.DEL_ID, 20, TLK_EXEINFO.UserID.left(20));
    StrToFixed(S.COMPUTER_NM, 15, QString());
    RenumberLines(S);
    DMQBPRMSLIP->SetSokoUKE_FRI(S);
    SetSokoMeisaiInfo(S);
}

void TDMQBPRMSLIP_Prepare::PreparePastCorrection()
{
    TakeSlipTime();
    TDMQBPRMSLIP* M = DMQBPRMSLIP;
    const QString user = TLK_EXEINFO.UserID.left(20);
    for (int i = 0; i < M->GetSlipCount(); ++i) {
        TSlip_Rec S = M->GetSlipRec(i);
        // The caller has set KND_UPD_DEL beforehand; it is read here and not changed. Kinds 3 and
        // 5 are the minus slips, kinds 3 and 6 end a history.
        const int u = S.KND_UPD_DEL;
        const bool minus = u == 3 || u == 5;
        S.IS_MUKO = 0;
        S.IS_FIRST_DENPYO = 0;
        S.IS_LAST_DENPYO = (u == 3 || u == 6) ? 1 : 0;
        S.KND_PRT_DLV = S.KND_PRT_RCT = minus ? 9 : 0; // minus slips are never printed
        S.IS_PRT_MONI = S.IS_PRT_NIKKEI = S.IS_PRT_TORIHIKI_MEISAI = 0;
        S.BIL_PRT_YMD = 0;
        S.MOTO_SEQ = 0;
        PrepareCommon(S);
        S.INP_DATE = S.UPD_DATE = FDate;
        S.INP_TIME = S.UPD_TIME = FTime;
        S.DEL_DATE = S.DEL_TIME = 0;
        StrToFixed(S.INP_ID, 20, user);
        StrToFixed(S.UPD_ID, 20, user);
        StrToFixed(S.DEL_ID, 20, QString());
        StrToFixed(S.COMPUTER_NM, 15, QString());
        PrepareLines(S);
        SetSokoMeisaiInfo(S);
        // A minus slip gets no bill record of its own, so its Tegata_List is left as it is.
        if (!minus)
            MakeBillRecord(S);
        M->UpdateSlipRec(i, S);
    }
    // The first prepared slip decides for all old records: kind 3 marks them 2, any other kind 4.
    // An empty slip list yields a zeroed record, which leads to 4 and to cleared planned dates. In
    // contrast to RemovedFlags, IS_MUKO stays 0 here.
    const TSlip_Rec First = M->GetSlipCount() > 0 ? M->GetSlipRec(0) : TSlip_Rec{};
    for (int i = 0; i < M->Get_OldCount(); ++i) {
        TSlip_Rec O = M->Get_OldRec(i);
        const int prev = O.KND_UPD_DEL;
        O.KND_UPD_DEL = First.KND_UPD_DEL == 3 ? 2 : 4;
        O.IS_MUKO = 0;
        O.IS_FIRST_DENPYO = prev == 0 ? 1 : 0;
        O.IS_LAST_DENPYO = 0;
        if (O.KND_PRT_DLV == 0)
            O.KND_PRT_DLV = 9;
        if (O.KND_PRT_RCT == 0)
            O.KND_PRT_RCT = 9;
        if (First.BIL_PRT_YOTEI_YMD <= 0) {
            O.BIL_PRT_YOTEI_YMD = 0;
            O.RCV_PAY_YOTEI_YMD = 0;
        }
        RenumberLines(O);
        SetSokoMeisaiInfo(O);
        M->Update_OldRec(i, O);
    }
}

void TDMQBPRMSLIP_Prepare::MakeBillRecord(TSlip_Rec& S)
{
    if (!S.Tegata_List)
        return;
    // Emptied before the checks, so a slip that no longer qualifies keeps no bill from an earlier
    // run. The first line alone decides: type 410 is a bill received, 810 a bill paid out.
    S.Tegata_List->Clear();
    if (!S.Meisai_List || S.Meisai_List->Count() == 0)
        return;
    const TMeisai_Rec L = MeisaiList_Get(S.Meisai_List, 0);
    if (L.TRADE_TYPE != 410 && L.TRADE_TYPE != 810)
        return;
    // Either a number or a date is enough for a bill; only when both are missing is none made.
    if (FixedToStr(S.WKD_DRFT_NO).isEmpty() && S.WKD_DRFT_YMD == 0)
        return;
    const bool rcv = L.TRADE_TYPE == 410;
    TTegata_Rec T{};
    T.KND_DRFT = rcv ? 1 : 2;
    // For a receipt the bill account is on the debit side and its cause on the credit side; a
    // payment swaps the two.
    T.DRFT_REAL_CD = rcv ? L.DC_REAL_CD : L.CC_REAL_CD;
    StrToFixed(T.DRFT_SITM_CD, 3, FixedToStr(rcv ? L.DC_SITM_CD : L.CC_SITM_CD));
    T.CAUSE_REAL_CD = rcv ? L.CC_REAL_CD : L.DC_REAL_CD;
    T.DRFT_YMD = S.WKD_DRFT_YMD;
    StrToFixed(T.DRFT_NO, 8, FixedToStr(S.WKD_DRFT_NO));
    T.DRFT_AMNT = L.TRD_GAK;
    T.ACPT_YMD = S.TRD_YMD;
    T.CSTM_CD = S.CSTM_CD;
    StrToFixed(T.CSTM_NM, 32, FixedToStr(S.CSTM_NM));
    StrToFixed(T.BRANCH_NM, 32, FixedToStr(S.BRANCH_NM));
    if (rcv) {
        T.PAYEE_CD = S.CSTM_CD;
        StrToFixed(T.PAYEE_NM, 32, FixedToStr(S.CSTM_NM));
        StrToFixed(T.PAYEE_BRANCH_NM, 32, FixedToStr(S.BRANCH_NM));
    } else {
        T.PAYEE_CD = 0;
        StrToFixed(T.PAYEE_NM, 32, TLK_EXEINFO.TradeName());
    }
    StrToFixed(T.DRFT_OTLN, 52, FixedToStr(S.DENPYO_OTLN));
    T.DATA_SEQ = S.DATA_SEQ;
    S.Tegata_List->Add(&T);
}

void TDMQBPRMSLIP_Prepare::ClearBillInput(TSlip_Rec& S)
{
    if (S.Tegata_List)
        S.Tegata_List->Clear();
    S.WKD_DRFT_YMD = 0;
    StrToFixed(S.WKD_DRFT_NO, 8, QString());
    S.WKD_STL_YMD = 0;
}

// A partner that is not found leaves WK_RCVPAYINFO untouched on both paths, so a caller cannot
// tell from the record whether anything was read.
void TDMQBPRMSLIP_Prepare::SetInfo_RcvPayInfo(int Code, bool IsTokuisaki, TSlip_Rec& S)
{
    // The stores change a partner's balances and last trade date, never
    // its terms: a run of them takes the terms read once for the run.
    if (DMQBPRMSLIP->RunOfStores) {
        const TSlip_Rec c = IsTokuisaki ? DMQBPRMSLIP->GetInfo_TokuByList(Code) : DMQBPRMSLIP->GetInfo_SireByList(Code);
        // The list lookup reports a miss as a record with code 0.
        if (c.CSTM_CD != 0)
            S.WK_RCVPAYINFO = c.WK_RCVPAYINFO;
        return;
    }
    TFDQuery* Q = nullptr;
    const bool found = IsTokuisaki ? DMQBPRMSLIP->GetQuery_Toku(Code, Q) : DMQBPRMSLIP->GetQuery_Sire(Code, Q);
    if (!found || !Q)
        return;
    auto I = [Q](const char* N) {
        TField* F = Q->FindField(QString::fromLatin1(N));
        return F ? F->GetAsInteger() : 0;
    };
    TRcvPayInfo& R = S.WK_RCVPAYINFO;
    R.IS_RATE = I("IS_DRF_RIT");
    TField* Max = Q->FindField(QString::fromLatin1(IsTokuisaki ? "RCV_MAX_GAK" : "PAY_MAX_GAK"));
    R.MAX_GAK = Max ? Max->GetAsCurrency() : Currency();
    R.KND_1 = I(IsTokuisaki ? "KND_RCV1" : "KND_PAY1");
    R.KND_2 = I(IsTokuisaki ? "KND_RCV2" : "KND_PAY2");
    R.OVERPAYSELKND = I(IsTokuisaki ? "RCV_OVERPAYSELKND" : "PAY_OVERPAYSELKND");
    R.CASH_RIT = SlipPrep_Rit(Q, IsTokuisaki ? "RCV_1111_RIT" : "PAY_1111_RIT");
    R.YOKIN_RIT = SlipPrep_Rit(Q, IsTokuisaki ? "RCV_1112_RIT" : "PAY_1112_RIT");
    R.AUTO_RIT = SlipPrep_Rit(Q, IsTokuisaki ? "RCV_AUTO_RIT" : "PAY_AUTO_RIT");
    R.DRFT_RIT = SlipPrep_Rit(Q, IsTokuisaki ? "RCV_DRFT_RIT" : "PAY_DRFT_RIT");
}

void TDMQBPRMSLIP_Prepare::SetSokoMeisaiInfo(TSlip_Rec& S)
{
    const int k = S.KND_DENPYO_INP;
    if (k == 0 || k == 4 || k == 8)
        return;
    for (int i = 0; S.Meisai_List && i < S.Meisai_List->Count(); ++i) {
        const TMeisai_Rec L = MeisaiList_Get(S.Meisai_List, i);
        for (int j = 0; L.Soko_List && j < L.Soko_List->Count(); ++j) {
            // ItemPtr gives the stored record itself, so these changes need no write back. The
            // line number must be final by now, because it is what ties a warehouse line to its
            // slip line.
            auto* K = static_cast<TSokoMeisai_Rec*>(L.Soko_List->ItemPtr(j));
            K->MEISAI_NO = L.MEISAI_NO;
            K->SOKO_MEISAI_NO = j + 1;
            DMQBPRMSLIP->SilpRecToSokoRec(S, L.TRADE_SEQ, *K);
            K->DSP_FRI_SOKO_CD = K->FRI_SOKO_CD;
            K->DSP_UKE_SOKO_CD = K->UKE_SOKO_CD;
        }
    }
}

void TDMQBPRMSLIP_Prepare::SetEstmInfo()
{
    TDMQBPRMSLIP* M = DMQBPRMSLIP;
    const bool useGr = M->CtrlInteger(QStringLiteral("IS_USE_GR")) == 1;
    for (int i = 0; i < M->GetSlipCount(); ++i) {
        TSlip_Rec S = M->GetSlipRec(i);
        if (M->CtrlInteger(QStringLiteral("IS_USE_TANTO")) != 1 || S.TANTO_CD == 0) {
            S.TANTO_CD = 999999;
            StrToFixed(S.TANTO_NM, 24, QString());
        }
        if (M->CtrlInteger(QStringLiteral("IS_USE_CLSS")) != 1) {
            S.CLSS_CD = 999;
            StrToFixed(S.CLSS_NM, 24, QString());
        }
        if (M->CtrlInteger(QStringLiteral("IS_USE_CAT")) != 1 || S.CSTM_CAT == 0)
            S.CSTM_CAT = 999;
        if (DM_MOSINFO) {
            // The delivery date picks the processing month when there is one; with DLV_YMD 0 the
            // estimate date does.
            const int idx = DM_MOSINFO->DateToProcIdx(S.DLV_YMD > 0 ? S.DLV_YMD : S.EST_YMD);
            S.PROC_YM = DM_MOSINFO->AsInteger(idx, QStringLiteral("PROC_YM"));
            S.KND_CMTXACC = (DM_MOSINFO->AsInteger(idx, QStringLiteral("KND_CMTXRPT")) == 1
                             && DM_MOSINFO->AsInteger(idx, QStringLiteral("KND_CMTXACC")) == 1)
                                ? 1
                                : 2;
        }
        S.KW_EST_GOKEI_GAK = S.EST_GOKEI_GAK;
        S.KW_EST_CMTX_GAK = S.KND_CMTXACC == 1 ? S.EST_CMTX_GAK : Currency();
        if (SlipPrep_IsPeer()) {
            S.KND_INP_SYSTEM = 1;
            StrToFixed(S.PC_ID, 15, SlipPrep_LocalIP() ? SlipPrep_LocalIP()().left(15) : QString());
            S.KND_TEMPDATA = 1;
        }
        S.DSP_CSTM_CD = S.CSTM_CD;
        S.DSP_TANTO_CD = S.TANTO_CD;
        S.DSP_CLSS_CD = S.CLSS_CD;
        for (int j = 0; S.Meisai_List && j < S.Meisai_List->Count(); ++j) {
            TMeisai_Rec L = MeisaiList_Get(S.Meisai_List, j);
            L.MEISAI_NO = j + 1;
            if (!useGr || L.GOODS_GR == 0)
                L.GOODS_GR = 999;
            // Only shift 1 adds the tax here: 1000 plus 100 gives 1100, while shift 0 stays at
            // 1000, unlike in PrepareLines.
            L.KW_TRD_GAK = L.KND_CMTX_SHIFT == 1 ? L.TRD_GAK + L.CMTX_GAK : L.TRD_GAK;
            L.KW_CMTX_GAK = S.KND_CMTXACC == 1 ? L.CMTX_GAK : Currency();
            MeisaiList_Update(S.Meisai_List, j, L);
        }
        M->UpdateSlipRec(i, S);
    }
}
