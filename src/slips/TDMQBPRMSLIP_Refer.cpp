// TDMQBPRMSLIP: reference information of the slip model - trade kinds, the
// memo taken over from an estimate, outstanding amounts, the latest trade
// date, stock, bank and account-item caches, copies of the slip list and the
// operation log of estimates.
#include "slips/TDMQBPRMSLIP.h"

#include "core/TDMQB_MASTER.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/Classes.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"
#include "util/ssWareki.h"
#include <utility>

namespace {
// The writer sits in a function-local static, built on the first call, so SetEstmLogWriter and
// WriteEstmLog reach the same object and every TDMQBPRMSLIP instance shares it.
TDMQBPRMSLIP::TEstmLogWriter& SlipReferEstmLogWriter()
{
    static TDMQBPRMSLIP::TEstmLogWriter Writer;
    return Writer;
}
} // namespace

QString TDMQBPRMSLIP::GetTradeSNM(int ASeq)
{
    if (!PositionQuery(qryTradeBySEQ, {ASeq}))
        return QString();
    return SlipCol_Str(qryTradeBySEQ, "TRADE_SNM");
}

void TDMQBPRMSLIP::SetTradeList(int KND_SEL_TRADE, TStrings* AList)
{
    SetTradeInfoList(KND_SEL_TRADE, QStringLiteral("TRADE_SNM"), AList);
}

// The list is emptied before the query runs, so a KND_SEL_TRADE without rows leaves no choices
// from an earlier call behind. FieldName decides which column is listed, and the field object is
// looked up once and then read for each row.
void TDMQBPRMSLIP::SetTradeInfoList(int KND_SEL_TRADE, const QString& FieldName, TStrings* AList)
{
    AList->Clear();
    if (!PositionQuery(qryTradeDsp, {KND_SEL_TRADE}))
        return;
    TField* F = qryTradeDsp->FieldByName(FieldName);
    for (qryTradeDsp->First(); !qryTradeDsp->Eof(); qryTradeDsp->Next())
        AList->Add(F->GetAsString());
}

// Reads the row on which PositionQuery leaves qryTradeDsp, without a call to First. 0 means that
// the selection has no trade kinds. GetTradeNoOnTop works the same way for TRADE_NO, and both move
// the query that SetTradeInfoList walks through.
int TDMQBPRMSLIP::GetTradeSeqOnTop(int KND_SEL_TRADE)
{
    if (!PositionQuery(qryTradeDsp, {KND_SEL_TRADE}))
        return 0;
    return SlipCol_Int(qryTradeDsp, "TRADE_SEQ");
}

int TDMQBPRMSLIP::GetTradeNoOnTop(int KND_SEL_TRADE)
{
    if (!PositionQuery(qryTradeDsp, {KND_SEL_TRADE}))
        return 0;
    return SlipCol_Int(qryTradeDsp, "TRADE_NO");
}

int TDMQBPRMSLIP::GetEstmOTLNKind()
{
    return CtrlInteger(QStringLiteral("KND_ESTM_OTLN"));
}

// The control setting KND_ESTM_OTLN chooses which part of the estimate becomes the memo. An
// unknown estimate, a setting outside 1 to 7 or an empty column gives an empty string.
QString TDMQBPRMSLIP::GetEstmOTLN(int EstSeq)
{
    if (!PositionQuery(qryEstmBySeq, {EstSeq}))
        return QString();
    TFDQuery* Q = qryEstmBySeq;
    switch (GetEstmOTLNKind()) {
    case 1: {
        const QString No = SlipCol_Str(Q, "EST_NO");
        // The number is tested before the fixed words are added, because otherwise the memo would
        // name an estimate without a number. With EST_NO "123" the result is 見積書番号123の見積書から作成.
        if (No.isEmpty())
            return QString();
        return QStringLiteral("見積書番号") + No + QStringLiteral("の見積書から作成");
    }
    case 2: {
        const QString Aite = SlipCol_Str(Q, "AITE_TANTO");
        if (Aite.isEmpty())
            return QString();
        // Without the master module the honorific stays empty, but the name is still followed by
        // the full-width space.
        const QString Keisyo = DMQB_MASTER ? DMQB_MASTER->GetKeisyou(SlipCol_Int(Q, "AITE_KEISHO")) : QString();
        return Aite + QStringLiteral("　") + Keisyo;
    }
    case 3:
        return SlipCol_Str(Q, "EST_KENMEI");
    case 4: {
        const int Dlv = SlipCol_Int(Q, "DLV_YMD");
        // A value below 1 is no date and must not reach YmdToDate, so the delivery text typed in
        // words is used instead.
        if (Dlv < 1)
            return SlipCol_Str(Q, "DLV_YMD_STR");
        return FormatWareki(QStringLiteral("ggge\"年\"m\"月\"d\"日\""), YmdToDate(Dlv));
    }
    case 5:
        return SlipCol_Str(Q, "DLV_PLACE");
    case 6:
        return SlipCol_Str(Q, "PAY_STYLE");
    case 7:
        return SlipCol_Str(Q, "YUKO_YMD");
    default:
        return QString();
    }
}

// Gives the balance up to and including CheckYMD. With 100,000 booked and 30,000 settled the
// result is 70,000, it turns negative when more was settled than booked, and it is zero when no
// row matches.
Currency TDMQBPRMSLIP::Get_TairyuGak(int IsTokui, int CstmCD, int CheckYMD)
{
    // qryWork is a general work query, so it is closed before its SQL is replaced and closed again
    // once the rows are summed.
    qryWork->Close();
    qryWork->SQL->Text = QStringLiteral(
        "SELECT IS_KAISHU, SUM(TRD_GAK) AS GAK FROM QB_AGEAMNT"
        " WHERE IS_TOKUISAKI = :PRM_KBN AND CSTM_CD = :PRM_CD AND PROC_YMD <= :PRM_YMD AND IS_KAISHU IN (0, 1)"
        " GROUP BY IS_KAISHU");
    qryWork->ParamByName(QStringLiteral("PRM_KBN"))->SetAsInteger(IsTokui);
    qryWork->ParamByName(QStringLiteral("PRM_CD"))->SetAsInteger(CstmCD);
    qryWork->ParamByName(QStringLiteral("PRM_YMD"))->SetAsInteger(CheckYMD);
    qryWork->Open();
    Currency Result;
    for (qryWork->First(); !qryWork->Eof(); qryWork->Next()) {
        // The SQL groups by IS_KAISHU, so at most two rows arrive. The else branch adds whatever
        // is not 1, which is right only as long as the IN (0, 1) filter stays in the SQL.
        const Currency G = SlipCol_Gak(qryWork, "GAK");
        // Booked (0) less settled (1); a row of any other flag is neither.
        if (SlipCol_Int(qryWork, "IS_KAISHU") == 1)
            Result -= G;
        else
            Result += G;
    }
    qryWork->Close();
    return Result;
}

// Rows whose IS_MUKO is 1 do not count, and neither do rows where it is NULL, because the
// comparison is then not true.
int TDMQBPRMSLIP::Get_LastYMD(bool IsTokui)
{
    const QString Sql = IsTokui
        ? QStringLiteral("SELECT MAX(TRD_YMD) AS MAX_YMD FROM QB_URDENPYO WHERE IS_MUKO <> 1")
        : QStringLiteral("SELECT MAX(TRD_YMD) AS MAX_YMD FROM QB_SIDENPYO WHERE IS_MUKO <> 1");
    const QVariant V = WorkScalar(Sql);
    // MAX over no rows gives NULL, which is returned as 0, meaning that there is no slip yet.
    return V.isNull() ? 0 : V.toInt();
}

Currency TDMQBPRMSLIP::Get_StockSu(int Goods_SEQ, int ProcYM)
{
    // Without the master module the quantity is zero, the same answer as for goods that are out of
    // stock.
    return DMQB_MASTER ? DMQB_MASTER->Get_StockSu(Goods_SEQ, ProcYM) : Currency();
}

void TDMQBPRMSLIP::UpdGODSMSTR_StockSu(int Goods_SEQ)
{
    if (DMQB_MASTER)
        DMQB_MASTER->UpdGODSMSTR_StockSu(Goods_SEQ);
}

// ---- bank accounts -----------------------------------------------------------------

void TDMQBPRMSLIP::SetInfo_BankHist(int HistSeq, TSlip_Rec& SRec)
{
    // Takes the bank details from a history row instead of the cache. An unknown HistSeq leaves
    // SRec as it was, and BANK_SEQ is not set here, unlike in SetInfo_BankByList.
    TFDQuery* Q = nullptr;
    if (!GetQuery_BankHist(HistSeq, Q))
        return;
    StrToFixed(SRec.WK_KOUZA_NO, 15, SlipCol_Str(Q, "KOUZA_NO"));
    StrToFixed(SRec.WK_BANK_NM, 42, SlipCol_Str(Q, "BANK_NAME"));
    SRec.WK_KND_YOKIN = SlipCol_Int(Q, "KND_YOKIN");
    SRec.BANK_HIST_SEQ = SlipCol_Int(Q, "BANK_HIST_SEQ");
}

// Looks in ListBankInfo first and queries only on a miss. The search key carries nothing but
// BANK_SEQ, so the list has to compare records by that field. An unknown bank comes back as a
// zeroed record, which the callers recognise by BANK_SEQ 0.
TBankInfo_Rec TDMQBPRMSLIP::GetInfo_BankByList(int Seq)
{
    TBankInfo_Rec Key{};
    Key.BANK_SEQ = Seq;
    const int i = ListBankInfo->IndexOf(Key);
    if (i >= 0)
        return ListBankInfo->Item<TBankInfo_Rec>(i);
    TBankInfo_Rec R{};
    if (PositionQuery(qryBank, {Seq})) {
        R.BANK_SEQ = SlipCol_Int(qryBank, "BANK_SEQ");
        R.REAL_CD = SlipCol_Int(qryBank, "REAL_CD");
        R.ITEM_CD = SlipCol_Int(qryBank, "ITEM_CD");
        StrToFixed(R.SITM_CD, 3, SlipCol_Str(qryBank, "SITM_CD"));
        R.KND_YOKIN = SlipCol_Int(qryBank, "KND_YOKIN");
        StrToFixed(R.BANK_NAME, 42, SlipCol_Str(qryBank, "BANK_NAME"));
        StrToFixed(R.KOUZA_NO, 15, SlipCol_Str(qryBank, "KOUZA_NO"));
        R.BANK_HIST_SEQ = SlipCol_Int(qryBank, "BANK_HIST_SEQ");
        // Only banks that were found are kept, so an unknown number is queried again next time.
        // The sort after each addition keeps the list in key order.
        if (R.BANK_SEQ > 0) {
            ListBankInfo->Add(R);
            ListBankInfo->Sort();
        }
    }
    return R;
}

void TDMQBPRMSLIP::SetInfo_BankByList(int Seq, TSlip_Rec& SRec)
{
    const TBankInfo_Rec R = GetInfo_BankByList(Seq);
    // An unknown bank leaves the slip's present bank fields untouched instead of blanking them.
    if (R.BANK_SEQ == 0)
        return;
    SRec.BANK_SEQ = R.BANK_SEQ;
    StrToFixed(SRec.WK_KOUZA_NO, 15, FixedToStr(R.KOUZA_NO));
    StrToFixed(SRec.WK_BANK_NM, 42, FixedToStr(R.BANK_NAME));
    SRec.WK_KND_YOKIN = R.KND_YOKIN;
    SRec.BANK_HIST_SEQ = R.BANK_HIST_SEQ;
}

void TDMQBPRMSLIP::SetInfo_BankItemCDByList(int Seq, TMeisai_Rec& MRec)
{
    const TBankInfo_Rec R = GetInfo_BankByList(Seq);
    if (R.BANK_SEQ == 0)
        return;
    // The bank's account item goes to the DC fields for trade type 402 and to the CC fields for
    // 802. A line of another type is left alone.
    if (MRec.TRADE_TYPE == 402) {
        MRec.DC_REAL_CD = R.REAL_CD;
        MRec.DC_ITEM_CD = R.ITEM_CD;
        StrToFixed(MRec.DC_SITM_CD, 3, FixedToStr(R.SITM_CD));
    } else if (MRec.TRADE_TYPE == 802) {
        MRec.CC_REAL_CD = R.REAL_CD;
        MRec.CC_ITEM_CD = R.ITEM_CD;
        StrToFixed(MRec.CC_SITM_CD, 3, FixedToStr(R.SITM_CD));
    }
}

// ---- account items -------------------------------------------------------------------

TItemInfo_Rec TDMQBPRMSLIP::GetInfo_ItemByList(int Code)
{
    TItemInfo_Rec Key{};
    Key.REAL_CD = Code;
    const int i = ListItemInfo->IndexOf(Key);
    if (i >= 0)
        return ListItemInfo->Item<TItemInfo_Rec>(i);
    TItemInfo_Rec R{};
    // Same cache scheme as for banks, keyed on REAL_CD: a miss is queried, a found item is added
    // and sorted in, and an unknown code returns a zeroed record.
    if (PositionQuery(qryItem, {Code})) {
        R.REAL_CD = SlipCol_Int(qryItem, "REAL_CD");
        R.ITEM_CD = SlipCol_Int(qryItem, "ITEM_CD");
        StrToFixed(R.ITEM_NM, 24, SlipCol_Str(qryItem, "ITEM_NM"));
        if (R.REAL_CD > 0) {
            ListItemInfo->Add(R);
            ListItemInfo->Sort();
        }
    }
    return R;
}

void TDMQBPRMSLIP::SetInfo_ItemByList(TMeisai_Rec& MRec)
{
    // A side whose code is 0 keeps its fields. A code above 0 that is not found gets ITEM_CD 0 and
    // a blank name from the zeroed record.
    if (MRec.DC_REAL_CD > 0) {
        const TItemInfo_Rec R = GetInfo_ItemByList(MRec.DC_REAL_CD);
        MRec.DC_ITEM_CD = R.ITEM_CD;
        StrToFixed(MRec.DC_ITEM_NM, 24, FixedToStr(R.ITEM_NM));
    }
    if (MRec.CC_REAL_CD > 0) {
        const TItemInfo_Rec R = GetInfo_ItemByList(MRec.CC_REAL_CD);
        MRec.CC_ITEM_CD = R.ITEM_CD;
        StrToFixed(MRec.CC_ITEM_NM, 24, FixedToStr(R.ITEM_NM));
    }
}

// Drops the two customer lists only; the bank, account-item and warehouse caches keep their
// entries.
void TDMQBPRMSLIP::Clear_CstmList()
{
    SlipList_Clear(ListTokuInfo);
    SlipList_Clear(ListSireInfo);
}

void TDMQBPRMSLIP::Copy_SlipListFromPRMSLIP(TObj_List* DestList)
{
    SlipList_Copy(Slip_List, DestList);
}

void TDMQBPRMSLIP::Copy_SlipListToPRMSLIP(TObj_List* SourceList)
{
    SlipList_Copy(SourceList, Slip_List);
}

TDMQBPRMSLIP::TEstmLogWriter TDMQBPRMSLIP::SetEstmLogWriter(TEstmLogWriter Writer)
{
    // The previous writer is handed back, so a caller can install its own for a while and then
    // restore the old one. Passing an empty writer turns the log off for every instance.
    return std::exchange(SlipReferEstmLogWriter(), std::move(Writer));
}

void TDMQBPRMSLIP::WriteEstmLog()
{
    if (!FIsNeedLog)
        return;
    // The writer may be unset, so it is tested before the call, and without one the operation
    // simply goes unlogged.
    if (const auto& W = SlipReferEstmLogWriter())
        W(TLK_EXEINFO.UserID, FMenuString, 0, QString(), 7);
}
