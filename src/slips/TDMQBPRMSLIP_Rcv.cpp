// TDMQBPRMSLIP_Rcv: receipt and payment list entry services.
#include "slips/TDMQBPRMSLIP_Rcv.h"

#include "core/TDMQB_MASTER.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDQuery.h"
#include "platform/rtl/ResStrings.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"
#include "slips/TDMQBPRMSLIP.h"
#include "slips/TDMQBPRMSLIP_Store.h"
#include "slips/TFMQBMsgCheckBil.h"
#include "slips/TFMQBMsgCheckBil2.h"

#include <memory>

namespace {

// Returns false in every case, so a check can show its message and leave in one statement. The
// caller sets ErrNo beforehand, because this helper knows nothing about the field at fault.
bool SlipRcv_Error(const QString& Text, int Code)
{
    ErrorMessage(Text, {dbkOk}, dbkOk, Code);
    return false;
}
QString SlipRcv_Invalid(const QString& Item) { return Format(QStringLiteral("無効な%sが入力されています。"), {Item}); }
QString SlipRcv_Digits(const QString& Item) { return Format(QStringLiteral("%sが有効桁数を超えています。"), {Item}); }

// The columns a customer and a supplier master share.
void SlipRcv_SetCstmCols(TFDQuery* q, int Code, TSlipRcv_Rec& RRec)
{
    // The code that was looked up is written, not a column of the row, so CSTM_CD and BIL_CSTM_CD
    // both equal Code afterwards.
    RRec.CSTM_CD = Code;
    SlipCol_Text(q, "CSTM_NM", RRec.CSTM_NM);
    SlipCol_Text(q, "BRANCH_NM", RRec.BRANCH_NM);
    RRec.TANTO_CD = SlipCol_Int(q, "TANTO_CD");
    RRec.CSTM_CAT = SlipCol_Int(q, "CSTM_CAT");
    RRec.IS_JAPAN = SlipCol_Int(q, "IS_JAPAN");
    RRec.BIL_CSTM_CD = Code;
}

} // namespace

void TDMQBPRMSLIP_Rcv::RCV_SetTokuInfo(int Code, TSlipRcv_Rec& RRec)
{
    TFDQuery* q = nullptr;
    // The lookup comes before the first write, so a failed one leaves the row exactly as it was,
    // staff fields included.
    if (!DMQBPRMSLIP->GetQuery_Toku(Code, q))
        return;
    SlipRcv_SetCstmCols(q, Code, RRec);
    RRec.KIND = SlipCol_Int(q, "KIND");
    if (DMQBPRMSLIP->GetQuery_Toku(RRec.BIL_CSTM_CD, q))
        RRec.BIL_LAST_PRT_YMD = SlipCol_Int(q, "BIL_LAST_PRT_YMD");
    // Must follow SlipRcv_SetCstmCols, which loads the TANTO_CD passed here. The code goes in by
    // value, so RCV_SetTantoInfo can overwrite RRec.TANTO_CD while still working with the old one.
    RCV_SetTantoInfo(RRec.TANTO_CD, RRec);
}

void TDMQBPRMSLIP_Rcv::RCV_SetSiireInfo(int Code, TSlipRcv_Rec& RRec)
{
    TFDQuery* q = nullptr;
    if (!DMQBPRMSLIP->GetQuery_Sire(Code, q))
        return;
    SlipRcv_SetCstmCols(q, Code, RRec);
    // Clears a KIND left over from a customer. The only check on the row's KIND, at the end of
    // RCV_TotalCheck, runs for receipts.
    RRec.KIND = 0;
    RCV_SetTantoInfo(RRec.TANTO_CD, RRec);
}

void TDMQBPRMSLIP_Rcv::RCV_SetTantoInfo(int Code, TSlipRcv_Rec& RRec)
{
    TFDQuery* q = nullptr;
    // An unknown staff code leaves TANTO_CD and CLSS_CD untouched, whatever IS_USE_TANTO says.
    if (!DMQBPRMSLIP->GetQuery_Tanto(Code, q))
        return;
    if (DMQBPRMSLIP->CtrlInteger(QStringLiteral("IS_USE_TANTO")) == 1) {
        RRec.TANTO_CD = Code;
        RRec.CLSS_CD = SlipCol_Int(q, "CLSS_CD");
    } else {
        // With IS_USE_TANTO other than 1, the staff code and class from the masters are replaced
        // by this fixed pair, so all such rows carry the same values.
        RRec.TANTO_CD = 999999;
        RRec.CLSS_CD = 999;
    }
}

// Keeps CMTX_NO and CMTX_RIT a matching pair for the row's date. A taxed row whose number is
// outside 1 to 5, or whose rate is no longer the one in that slot, falls back to slot 1. An
// untaxed row gets number 0 and rate 0, so it lands on slot 1 when it is later made taxable.
void TDMQBPRMSLIP_Rcv::RCV_SetCmtxRIT(int /*Kind*/, TSlipRcv_Rec& RRec)
{
    TDMQBPRMSLIP* M = DMQBPRMSLIP;
    if (M->RCV_IsKazei(FixedToStr(RRec.WK_WTAX))) {
        // ZeiTbl is shared model state, so it is set for this row's date before being read.
        // Otherwise the comparison would use the rates of whichever date was asked for last.
        M->SetZeiTable(RRec.TRD_YMD);
        // The range tests stand first because they guard the array index that follows.
        if (RRec.CMTX_NO < 1 || RRec.CMTX_NO > 5 || M->ZeiTbl[RRec.CMTX_NO] != RRec.CMTX_RIT) {
            RRec.CMTX_NO = 1;
            RRec.CMTX_RIT = M->ZeiTbl[1];
        }
    } else {
        RRec.CMTX_NO = 0;
        RRec.CMTX_RIT = Currency();
    }
}

QString TDMQBPRMSLIP_Rcv::RCV_GetSlipNo(int, TObj_List*) { return QString(); }

// Code 999999 is refused without a lookup. A customer must also have IS_BIL_TARGET at 1, a
// condition RCV_CheckSireCD does not make for suppliers.
bool TDMQBPRMSLIP_Rcv::RCV_CheckTokuCD(int Code)
{
    TFDQuery* q = nullptr;
    return Code != 999999 && DMQBPRMSLIP->GetQuery_Toku(Code, q) && SlipCol_Int(q, "IS_BIL_TARGET") == 1;
}

bool TDMQBPRMSLIP_Rcv::RCV_CheckSireCD(int Code)
{
    TFDQuery* q = nullptr;
    return Code != 999999 && DMQBPRMSLIP->GetQuery_Sire(Code, q);
}

// ErrNo is set ahead of each check, so an early return already carries the right field. When
// adding a check, set ErrNo first, or the screen goes back to the field of the preceding one. The
// order of the checks decides which message a row with several errors shows.
bool TDMQBPRMSLIP_Rcv::RCV_TotalCheck(int Kind, const TSlipRcv_Rec& RRec, int& ErrNo)
{
    TDMQBPRMSLIP* M = DMQBPRMSLIP;
    const bool recv = Kind == 1;
    const int trd = RRec.WK_KND_TRD;

    ErrNo = 3;
    if (trd < 1)
        return SlipRcv_Error(Format(QStringLiteral("%sが未入力です"), {QStringLiteral("取引区分")}), 337);
    // Trade kinds run from 1 to 11, but 7 and 11 exist for payments only.
    if (trd > 11 || (recv && (trd == 7 || trd == 11)))
        return SlipRcv_Error(SlipRcv_Invalid(QStringLiteral("取引区分")), 338);

    ErrNo = 2;
    // Without DM_MOSINFO the lower bound is 0, and only the working date limits the entry.
    const int stYmd = DM_MOSINFO ? DM_MOSINFO->AsInteger(60, QStringLiteral("ST_YMD")) : 0;
    if (RRec.TRD_YMD < stYmd || RRec.TRD_YMD > TLK_EXEINFO.WorkYmd)
        return SlipRcv_Error(SlipRcv_Invalid(QStringLiteral("日付")), 339);
    {
        // A throwaway slip with just the fields set here and the rest zero. PROC_YM is the date
        // without its day: 20240315 / 100 gives 202403.
        TSlip_Rec S{};
        S.KND_DENPYO_INP = recv ? 4 : 8;
        S.CSTM_CD = RRec.CSTM_CD;
        S.TRD_YMD = RRec.TRD_YMD;
        S.PROC_YM = RRec.TRD_YMD / 100;
        if (!M->CheckKWDate(S))
            return false; // the check showed its own message
    }

    ErrNo = 7;
    // A bill date of 0 counts as not entered and passes, as does one equal to the trade date.
    if (trd == 3 && RRec.DRFT_YMD > 0 && RRec.DRFT_YMD < RRec.TRD_YMD)
        return recv ? SlipRcv_Error(QStringLiteral("受入日より前の手形期日は入力できません。"), 340)
                    : SlipRcv_Error(QStringLiteral("振出日より前の手形期日は入力できません。"), 341);

    ErrNo = 4;
    // CheckGak gets a local copy, so the const row stays as entered whatever the check does with
    // its argument.
    Currency gak = RRec.GAK;
    if (!M->CheckGak(gak))
        return SlipRcv_Error(SlipRcv_Digits(recv ? QStringLiteral("入金額") : QStringLiteral("支払額")), 342);
    ErrNo = 5;
    // Fee and offset total are tested for trade kind 2 alone. The limits themselves are allowed:
    // 9999999 passes and 10000000 fails.
    if (trd == 2 && (RRec.FuriGak > Currency(9999999) || RRec.FuriGak < Currency(-9999999)))
        return SlipRcv_Error(SlipRcv_Digits(QStringLiteral("振込料")), 343);
    ErrNo = 6;
    Currency total = RRec.TotalGak;
    if (trd == 2 && !M->CheckGak(total))
        return SlipRcv_Error(SlipRcv_Digits(recv ? QStringLiteral("入金消込額") : QStringLiteral("支払消込額")), 344);

    ErrNo = 1;
    if (recv ? !RCV_CheckTokuCD(RRec.CSTM_CD) : !RCV_CheckSireCD(RRec.CSTM_CD))
        return SlipRcv_Error(SlipRcv_Invalid(QStringLiteral("取引先コード")), recv ? 345 : 346);

    ErrNo = 4;
    {
        TFDQuery* q = nullptr;
        const bool found = recv ? M->GetQuery_Toku(RRec.CSTM_CD, q) : M->GetQuery_Sire(RRec.CSTM_CD, q);
        // The balance as it would stand after this row: 500,000 less a receipt of 620,000 gives
        // -120,000, and that result must fit the digits. The error leads back to the amount field,
        // hence ErrNo 4 a second time.
        Currency zan = (found ? SlipCol_Gak(q, "TODAY_ZAN") : Currency()) - RRec.GAK;
        if (!M->CheckZan(zan))
            return SlipRcv_Error(SlipRcv_Digits(recv ? QStringLiteral("売掛金残高") : QStringLiteral("買掛金残高")),
                                 recv ? 347 : 348);
    }

    ErrNo = 8;
    // The counter partner lives in the opposite master: a supplier for a receipt, a customer for a
    // payment. Code 0 means there is none and passes. The test covers more trade kinds than
    // RCV_MakeSlip uses, which builds a counter slip for kind 9 only.
    if (M->CtrlInteger(QStringLiteral("IS_AUTO_SOSAI")) == 1 && RRec.AITE_CD != 0 && trd >= 4 && trd != 10) {
        if (recv ? !RCV_CheckSireCD(RRec.AITE_CD) : !RCV_CheckTokuCD(RRec.AITE_CD))
            return SlipRcv_Error(SlipRcv_Invalid(QStringLiteral("取引先コード")), recv ? 349 : 350);
    }

    ErrNo = 9;
    if (recv) {
        const int tbl = M->GetJigyoTableNo(RRec.TRD_YMD);
        const QString wtax = FixedToStr(RRec.WK_WTAX);
        // Dates are plain yyyymmdd integers, so 20150331 is refused here and 20150401 passes.
        if ((tbl == 1 || tbl == 2) && RRec.KIND == 6 && RRec.TRD_YMD < 20150401
            && (wtax == QLatin1String("1") || wtax == QLatin1String("11"))) {
            const QString m4956 = MsgCheckBil_Res(
                4956, QStringLiteral("当得意先の「消費税等の処理方式」の「事業区分」の設定が「不動産」です。\n「入金日」が平成２"
                                     "７年３月３１日以前（※）の明細があるため、当入金伝票\nは更新できません。"));
            const QString m4955 = MsgCheckBil_Res(
                4955, QStringLiteral("※「不動産」（簡易課税制度における第６種事業）は、平成２７年４月１日\n　以後に開始す"
                                     "る課税期間から適用されます。ただし、経過措置もあるため、\n　詳細は、会計事務所にお"
                                     "問合せください。"));
            return SlipRcv_Error(m4956 + QStringLiteral("\n\r\n\r") + m4955, 984);
        }
    }
    ErrNo = 0;
    return true;
}

// Goes through the rows in order and stops at the first question not answered with 13. Rows before
// that one keep the flags already written to the list, but a new run clears each row's flag again
// before looking at it.
bool TDMQBPRMSLIP_Rcv::RCV_CheckBil(int Kind, TObj_List* AList)
{
    TDMQBPRMSLIP* M = DMQBPRMSLIP;
    if (!AList)
        return true;
    for (int i = 0; i < AList->Count(); ++i) {
        TSlipRcv_Rec R;
        AList->ItemByIndex(i, R);
        // Cleared and written back before any of the skips below, so that a row which no longer
        // needs a question cannot keep the flag of an earlier run.
        R.WK_UPDATE_BLRIREKI = false;
        AList->Update(i, R);
        if (TLK_EXEINFO.PcRole == 1)
            continue; // a peer PC issues no invoices
        int cust = R.CSTM_CD;
        // A payment touches a customer's invoice only as an offset (trade kind 9) with a counter
        // partner, and that partner is then the customer to look up.
        if (Kind == 2) {
            if (R.WK_KND_TRD != 9 || R.AITE_CD == 0)
                continue;
            cust = R.AITE_CD;
        }
        // RCV_MakeSlip builds no slip for such a row, so there is nothing to ask about.
        if (R.GAK == Currency() && R.FuriGak == Currency())
            continue;
        TFDQuery* q = nullptr;
        if (!M->GetQuery_Toku(cust, q))
            continue;
        const int lastPrt = SlipCol_Int(q, "BIL_LAST_PRT_YMD");
        // With a last invoice dated 20240331, a row of 20240331 goes on to the question and one of
        // 20240401 is skipped. A date of 0 means no invoice was issued.
        if (lastPrt <= 0 || lastPrt < R.TRD_YMD)
            continue; // not in an issued invoice
        // Reuses q, which is why BIL_LAST_PRT_YMD was copied to lastPrt first.
        if (M->GetQuery_BLRireki(cust, lastPrt, q)) {
            const int need = SlipCol_Int(q, "KND_NEED_PRT");
            if (need == 1 || need == 2)
                continue; // the invoice is to be printed again anyway
        }
        TSlip_Rec S{};
        // Loads the customer's data into S, which the planned invoice date below is worked out
        // from.
        M->SetInfo_Toku(cust, S, true, true);
        int no = 0;
        const int yotei = M->Get_BIL_PRT_YOTEI_YMD(R.TRD_YMD, S, no);
        int pattern = 0;
        Word ret = 0;
        const int gyoNo = i + 1;
        // Compares the last issued invoice with the one this trade would belong to. Planned
        // 20240331 and last 20240430 opens the first dialog, which is told both dates; equal dates
        // open the second.
        if (lastPrt > yotei) {
            std::unique_ptr<TFMQBMsgCheckBil2> D(new TFMQBMsgCheckBil2(nullptr));
            ret = D->Execute2(QStringLiteral("NY"), R.TRD_YMD, yotei, lastPrt, cust, gyoNo, pattern);
        } else {
            std::unique_ptr<TFMQBMsgCheckBil> D(new TFMQBMsgCheckBil(nullptr));
            ret = D->Execute2(QStringLiteral("NY"), R.TRD_YMD, cust, gyoNo, pattern);
        }
        if (ret != 13)
            return false;
        if (pattern == 1) {
            // SetRcvSlipHead passes this flag on to receipt slips only. For a payment row it takes
            // effect through the counter slip, which is built from a copy of the row as a receipt.
            R.WK_UPDATE_BLRIREKI = true;
            AList->Update(i, R);
        }
    }
    return true;
}

// Builds all slips in the model's list first and stores them with a single call at the end, so no
// slip is written while a later row is still being built.
bool TDMQBPRMSLIP_Rcv::RCV_MakeSlip(int Kind, TObj_List* AList)
{
    TDMQBPRMSLIP* M = DMQBPRMSLIP;
    M->CloseDataSets();
    // Slips still in the list from earlier work would otherwise be stored together with the new
    // ones.
    M->ClearSlipList();
    const bool autoSosai = M->CtrlInteger(QStringLiteral("IS_AUTO_SOSAI")) == 1;
    for (int i = 0; AList && i < AList->Count(); ++i) {
        TSlipRcv_Rec R;
        AList->ItemByIndex(i, R);
        if (R.GAK == Currency() && R.FuriGak == Currency())
            continue;
        MakeRcvSlip(Kind, R, false);
        if (autoSosai && R.AITE_CD != 0 && R.WK_KND_TRD == 9) {
            // The counter slip of the offset: the same amount and date on
            // the other side, under the other business's menu.
            TSlipRcv_Rec C = R;
            C.CSTM_CD = R.AITE_CD;
            // The same trade number on the other side; where that side's
            // list has no such offset trade, its first offset trade, so the
            // counter line is never stored without a trade.
            C.TRD_NO = CounterOffsetTradeNo(Kind == 1 ? 2 : 1, R.TRD_NO);
            // Menu belongs to the model, not to the slip. It is put back straight after the
            // counter slip, or the following rows would be built under the wrong side.
            const TSlip_Menu back = M->Menu;
            M->Menu = Kind == 1 ? SMenu_Pay : SMenu_Recv;
            MakeRcvSlip(Kind == 1 ? 2 : 1, C, true);
            M->Menu = back;
        }
    }
    // A null list, or one with nothing but zero rows, counts as success and does not reach the
    // store step.
    if (M->GetSlipCount() == 0)
        return true;
    return TDMQBPRMSLIP_Store(M).Call_SlipRN();
}

int TDMQBPRMSLIP_Rcv::CounterOffsetTradeNo(int Kind, int TrdNo)
{
    // A row's trade number: 1 to 4 stand for the standard trade (TRADE_NO
    // 0) of its class, n > 4 for TRADE_NO n - 4.
    const int own = (TrdNo >= 1 && TrdNo <= 4) ? 0 : TrdNo - 4;
    TFDQuery* q = nullptr;
    // -1 marks "none found", since 0 is a valid TRADE_NO.
    int first = -1;
    bool twin = false;
    if (DMQBPRMSLIP->GetQuery_Trade(Kind == 1 ? 4 : 8, q)) {
        for (q->First(); !q->Eof(); q->Next()) {
            if (SlipCol_Int(q, "KND_TRADE") != 9)
                continue;
            // A trade of the same number counts whatever its IS_MUKO; only the fallback asks for
            // IS_MUKO 0.
            if (SlipCol_Int(q, "TRADE_NO") == own)
                twin = true;
            if (first < 0 && SlipCol_Int(q, "IS_MUKO") == 0)
                first = SlipCol_Int(q, "TRADE_NO");
        }
        q->First();
    }
    // With neither a match nor a fallback, the number goes back unchanged.
    if (twin || first < 0)
        return TrdNo;
    // Turns TRADE_NO back into a row number: 3 becomes 7, and 0 becomes 1. Say TrdNo is 6, so own
    // is 2; if the other side's first usable offset trade is TRADE_NO 3, the result is 7.
    return first > 0 ? first + 4 : 1;
}

// Adds one slip to the model's list and fills it. The head comes before the lines, because
// RCV_SetMeisai takes its KIND from the head. S is a working copy, and only the UpdateSlipRec at
// the end brings head and totals into the list.
void TDMQBPRMSLIP_Rcv::MakeRcvSlip(int Kind, const TSlipRcv_Rec& RRec, bool Automatic)
{
    TDMQBPRMSLIP* M = DMQBPRMSLIP;
    M->SetDefaultData();
    const int idx = M->GetSlipCount() - 1;
    TSlip_Rec S = M->GetSlipRec(idx);
    SetRcvSlipHead(Kind, RRec, Automatic, S);
    RCV_SetMeisai(Kind, false, RRec, S);
    // A transfer with a fee gets a second line for the fee, so the two lines add up to the slip's
    // TRD_GAK.
    if (RRec.WK_KND_TRD == 2 && RRec.FuriGak != Currency())
        RCV_SetMeisai(Kind, true, RRec, S);
    Currency tax;
    bool anyKind = false;
    for (int i = 0; S.Meisai_List && i < S.Meisai_List->Count(); ++i) {
        const TMeisai_Rec L = MeisaiList_Get(S.Meisai_List, i);
        tax += L.CMTX_GAK;
        anyKind = anyKind || L.KIND != 0;
    }
    // The amounts include their tax.
    S.CMTX_GAK = tax;
    S.UTI_CMTX_GAK = tax;
    // The head got its KIND before the tax codes of the lines were known. It is dropped when no
    // line took it over.
    if (!anyKind)
        S.KIND = 0;
    M->UpdateSlipRec(idx, S);
}

void TDMQBPRMSLIP_Rcv::SetRcvSlipHead(int Kind, const TSlipRcv_Rec& RRec, bool Automatic, TSlip_Rec& SRec)
{
    TDMQBPRMSLIP* M = DMQBPRMSLIP;
    const bool recv = Kind == 1;
    SRec.KND_DENPYO_INP = recv ? 4 : 8;
    if (recv)
        M->SetInfo_Toku(RRec.CSTM_CD, SRec, true, true);
    else
        M->SetInfo_Sire(RRec.CSTM_CD, SRec, true);
    // The counter slip belongs to another partner, so the class entered in the row is not applied
    // to it.
    if (!Automatic)
        M->SetInfo_Clss(RRec.CLSS_CD, SRec, true);
    SRec.IS_CHILD = 0;
    StrToFixed(SRec.SLIP_NO, 6, QString());
    SRec.TRD_YMD = RRec.TRD_YMD;
    // A transfer of 99,340 with a fee of 660 makes a slip of 100,000.
    SRec.TRD_GAK = RRec.GAK + RRec.FuriGak;
    StrToFixed(SRec.DENPYO_OTLN, 52, FixedToStr(RRec.OTLN));
    SRec.KIND = 0;
    if (recv) {
        const int tbl = M->GetJigyoTableNo(RRec.TRD_YMD);
        if (tbl == 1 || tbl == 2) {
            const int maxKind = DMQB_MASTER ? DMQB_MASTER->Get_MaxKind() : 6;
            // The customer's own kind wins when it lies within 1 to maxKind. Otherwise the main
            // kind from the control data applies, the old or the new one depending on the table
            // for the trade date.
            if (SRec.WKT_KIND >= 1 && SRec.WKT_KIND <= maxKind)
                SRec.KIND = SRec.WKT_KIND;
            else
                SRec.KIND = M->CtrlInteger(tbl == 1 ? QStringLiteral("OLD_MAIN_KIND") : QStringLiteral("NEW_MAIN_KIND"));
        }
    }
    M->SetInfo_Bank(RRec.BANK_SEQ, SRec);
    SRec.BIL_PRT_YOTEI_YMD = RRec.TRD_YMD;
    SRec.RCV_PAY_YOTEI_YMD = RRec.TRD_YMD;
    SRec.WK_UPDATE_BLRIREKI = recv ? RRec.WK_UPDATE_BLRIREKI : false;
    if (RRec.WK_KND_TRD == 3) {
        SRec.WKD_DRFT_YMD = RRec.DRFT_YMD;
        StrToFixed(SRec.WKD_DRFT_NO, 8, FixedToStr(RRec.DRFT_NO));
        SRec.WKD_STL_YMD = 0;
    }
}

void TDMQBPRMSLIP_Rcv::SetRcvLineTrade(int Kind, bool IsFurikomi, const TSlipRcv_Rec& RRec, TMeisai_Rec& MRec)
{
    const int knd = IsFurikomi ? 4 : RRec.WK_KND_TRD;
    // A fee line ignores the row's trade and looks for class 4, with number 1 on receipts and 0 on
    // payments. For the others, row number 2 gives TRADE_NO 0 and row number 7 gives 3.
    const int no = IsFurikomi ? (Kind == 1 ? 1 : 0) : ((RRec.TRD_NO >= 1 && RRec.TRD_NO <= 4) ? 0 : RRec.TRD_NO - 4);
    TFDQuery* q = nullptr;
    // Without a list or a matching entry, MRec keeps the trade fields the caller initialised.
    if (!DMQBPRMSLIP->GetQuery_Trade(Kind == 1 ? 4 : 8, q))
        return;
    for (q->First(); !q->Eof(); q->Next()) {
        if (SlipCol_Int(q, "KND_TRADE") == knd && SlipCol_Int(q, "TRADE_NO") == no) {
            MRec.TRADE_TYPE = SlipCol_Int(q, "TRADE_TYPE");
            MRec.TRADE_SEQ = SlipCol_Int(q, "TRADE_SEQ");
            break;
        }
    }
    q->First();
}

// Each step feeds the next: the trade gives the tax code, the code gives KND_KAZEI and QB_WTAX,
// and these decide rate and tax amount. Moving a step up would make it work on initial values.
void TDMQBPRMSLIP_Rcv::RCV_SetMeisai(int Kind, bool IsFurikomi, const TSlipRcv_Rec& RRec, TSlip_Rec& SRec)
{
    TDMQBPRMSLIP* M = DMQBPRMSLIP;
    TMeisai_Rec L;
    MeisaiRec_Init(L);
    SetRcvLineTrade(Kind, IsFurikomi, RRec, L);
    const QString wtax = M->RCV_GetWTax(RRec, L).left(2);
    StrToFixed(L.WTAX, 2, wtax);
    L.KND_KAZEI = M->RCV_GetKndKazei(wtax);
    const int jp = M->RCV_GetIsJapan(wtax, SRec.WKT_IS_JAPAN);
    L.QB_WTAX = M->GetQBWTax(jp, L.KND_KAZEI);
    L.TRD_GAK = IsFurikomi ? RRec.FuriGak : RRec.GAK;
    if (M->IsMeisaiTaxable(SRec, L))
        L.CMTX_RIT = RRec.CMTX_RIT;
    if (L.QB_WTAX == 1) {
        // The tax contained in the amount.
        const long double rit = L.CMTX_RIT.ToDouble();
        // The entered amount includes tax, so at 10 percent 11,000 contains 11,000 * 10 / 110 =
        // 1,000. At 8 percent 1,000 contains 74.07..., and the slip's WK_KND_CMTX_HASU settles the
        // fraction.
        L.CMTX_GAK = M->ProcHasuu_CMTX_GAK(SRec.WK_KND_CMTX_HASU,
                                           static_cast<long double>(L.TRD_GAK.ToDouble()) * rit / (100.0L + rit));
    } else if (Kind == 2 && L.QB_WTAX == 2) {
        // Here the tax is the amount entered in the row, not one computed from the rate.
        L.CMTX_GAK = RRec.CMTX_GAK;
    }
    // Only tax codes 1 and 11 carry the business kind; MakeRcvSlip clears the head's KIND when no
    // line has one.
    L.KIND = (wtax == QLatin1String("1") || wtax == QLatin1String("11")) ? SRec.KIND : 0;
    L.KND_REC = (L.TRADE_TYPE == 421 || L.TRADE_TYPE == 826) ? 6 : (Kind == 1 ? 3 : 4);
    if (L.TRADE_TYPE == 402 || L.TRADE_TYPE == 802) {
        TFDQuery* q = nullptr;
        if (M->GetQuery_Bank(RRec.BANK_SEQ, q)) {
            // Trade type 402 puts the bank's account into the DC_ fields and 802 into the CC_
            // fields.
            if (L.TRADE_TYPE == 402) {
                L.DC_REAL_CD = SlipCol_Int(q, "REAL_CD");
                L.DC_ITEM_CD = SlipCol_Int(q, "ITEM_CD");
                SlipCol_Text(q, "SITM_CD", L.DC_SITM_CD);
            } else {
                L.CC_REAL_CD = SlipCol_Int(q, "REAL_CD");
                L.CC_ITEM_CD = SlipCol_Int(q, "ITEM_CD");
                SlipCol_Text(q, "SITM_CD", L.CC_SITM_CD);
            }
        }
    }
    // Counted before the line is added, so numbers start at 1 and a fee line gets 2.
    L.MEISAI_NO = SRec.Meisai_List ? SRec.Meisai_List->Count() + 1 : 1;
    MeisaiList_Add(SRec.Meisai_List, L);
}

// Finds the tax code a line would get, by the same trade lookup as RCV_SetMeisai but without a
// slip. The code comes back uncut, while RCV_SetMeisai keeps its first two characters.
QString TDMQBPRMSLIP_Rcv::RCV_GetWTax2(int Kind, bool IsFurikomi, const TSlipRcv_Rec& RRec)
{
    TMeisai_Rec L;
    MeisaiRec_Init(L);
    SetRcvLineTrade(Kind, IsFurikomi, RRec, L);
    return DMQBPRMSLIP->RCV_GetWTax(RRec, L);
}
