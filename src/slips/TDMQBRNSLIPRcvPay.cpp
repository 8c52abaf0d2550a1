// TDMQBRNSLIPRcvPay: the receipt and payment postings.
#include "slips/TDMQBRNSLIPRcvPay.h"

#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"
#include "slips/TDMQBPRMSLIP.h"

#include <QStringList>
#include <algorithm>
#include <climits>

namespace {

// Carries receipt and payment slips into the balance tables, with FIsTokuisaki choosing the
// tables, columns and trade types of the side served. An Execute call stores the model and FMode,
// then PostList copies one record after another into Slip_Rec, where the posting steps read it
// instead of taking it as an argument. SumLines has to come first for a slip, since the partner
// and bill balances are worked from the W_Total and W_Tegata it leaves. PostList hands over no
// sign; the direction of a posting comes from Sign and SignAge.
struct TRcvPayColumn {
    int TradeType;
    const char* Column;
};
// One monthly settlement column per way of settlement.
const TRcvPayColumn kRcvPay_RecvCols[] = {
    {401, "RCV_CAS_GAK"},      {402, "RCV_YOKIN_GAK"},    {410, "RCV_DRF_GAK"},
    {411, "RCV_DENSAI_GAK"},   {421, "RCV_FURIKOMI_GAK"}, {422, "RCV_NEBIKI_GAK"},
    {423, "RCV_WARIBIKI_GAK"}, {424, "RCV_SHOKUTI_GAK"},  {425, "RCV_SOSAI_GAK"},
};
const TRcvPayColumn kRcvPay_PayCols[] = {
    {801, "PAY_CAS_GAK"},      {802, "PAY_YOKIN_GAK"},   {810, "PAY_DRF_GAK"},
    {811, "PAY_DENSAI_GAK"},   {826, "PAY_FURIKOMI_GAK"}, {821, "PAY_NEBIKI_GAK"},
    {827, "PAY_WARIBIKI_GAK"}, {823, "PAY_SHOKUTI_GAK"},  {824, "PAY_SOSAI_GAK"},
    {822, "PAY_URAGAKI_GAK"},  {828, "PAY_DENSAI_JOTO_GAK"},
};

// A PC with role 1 skips the invoice marks and the customer ledger mark; the payment side does not
// ask.
bool RcvPay_IsPeer() { return TLK_EXEINFO.PcRole == 1; }

} // namespace

TDMQBRNSLIPRcvPay::TDMQBRNSLIPRcvPay(TComponent* AOwner, int IsTokuisaki) : TDMQBRNSLIPPost(AOwner, IsTokuisaki) {}

TDMQBRNSLIPRcvPay::~TDMQBRNSLIPRcvPay() = default;

// Kinds 1, 2 and 4 take an amount back out, the others add it. The receipt's due-date row and the
// reduced posting of the bill balance use this sign; the other amounts use Sign().
int TDMQBRNSLIPRcvPay::SignAge() const
{
    const int u = Slip_Rec.KND_UPD_DEL;
    return (u == 1 || u == 2 || u == 4) ? -1 : 1;
}

// Returns the pointer held in the table itself. SumLines finds the line's column by comparing that
// pointer with those it took from the same table, so a copy of the text would match nothing.
const char* TDMQBRNSLIPRcvPay::AmntColumn(int IsTokuisaki, int TradeType)
{
    if (IsTokuisaki == 1) {
        for (const TRcvPayColumn& C : kRcvPay_RecvCols)
            if (C.TradeType == TradeType)
                return C.Column;
    } else {
        for (const TRcvPayColumn& C : kRcvPay_PayCols)
            if (C.TradeType == TradeType)
                return C.Column;
    }
    return nullptr;
}

void TDMQBRNSLIPRcvPay::ExecuteRN(TDMQBPRMSLIP* Model)
{
    DMQBPRMSLIP = Model;
    FMode = QStringLiteral("RN");
    PostList(false, false);
}

// Both passes post in full: the old records first, then the slips that replace them.
void TDMQBRNSLIPRcvPay::ExecuteCR(TDMQBPRMSLIP* Model)
{
    DMQBPRMSLIP = Model;
    FMode = QStringLiteral("CR");
    PostList(true, false);
    PostList(false, false);
}

void TDMQBRNSLIPRcvPay::ExecuteDL(TDMQBPRMSLIP* Model)
{
    DMQBPRMSLIP = Model;
    FMode = QStringLiteral("DL");
    PostList(false, false);
}

// FMode must be set before the passes, because PostAgeAmnt tests it for "PAST". The old records
// skip the monthly totals and TODAY_ZAN; the slips after them are posted in full.
void TDMQBRNSLIPRcvPay::ExecutePastCR(TDMQBPRMSLIP* Model)
{
    DMQBPRMSLIP = Model;
    FMode = QStringLiteral("PAST");
    PostList(true, true);
    PostList(false, false);
}

void TDMQBRNSLIPRcvPay::PostList(bool OldList, bool Reduced)
{
    const int n = OldList ? DMQBPRMSLIP->Get_OldCount() : DMQBPRMSLIP->GetSlipCount();
    for (int i = 0; i < n; ++i) {
        Slip_Rec = OldList ? DMQBPRMSLIP->Get_OldRec(i) : DMQBPRMSLIP->GetSlipRec(i);
        // The lists may hold slips of other kinds; these are passed over without any posting.
        if (Slip_Rec.KND_DENPYO_INP != SlipKind())
            continue;
        if (Reduced)
            PostReduced();
        else
            PostSlip();
    }
}

// The first bill alone decides for the whole slip: if it has no date, W_Tegata stays out of the
// bill balance even when a later bill is dated. A missing or empty list counts as undated.
bool TDMQBRNSLIPRcvPay::FirstBillDated() const
{
    if (!Slip_Rec.Tegata_List || Slip_Rec.Tegata_List->Count() == 0)
        return false;
    return static_cast<const TTegata_Rec*>(Slip_Rec.Tegata_List->ItemPtr(0))->DRFT_YMD > 0;
}

// Leaves the slip's sums in W_Total and W_Tegata and, with WriteTotals, runs two updates per line:
// one for the settlement columns of the slip's month, one for the running balance. A receipt line
// of 1000 with type 402 and sign 1 adds 1000 to RCV_YOKIN_GAK, 0 to the other columns, and takes
// 1000 off URK_TOU_ZAN.
void TDMQBRNSLIPRcvPay::SumLines(bool WriteTotals)
{
    DMQBPRMSLIP->CloseDataSets();
    // Cleared before the exit for a slip without lines, so that the previous slip's sums cannot
    // reach the balances.
    W_Total = Currency();
    W_Tegata = Currency();
    const int n = Slip_Rec.Meisai_List ? Slip_Rec.Meisai_List->Count() : 0;
    if (n == 0)
        return;
    TFDConnection* C = Connection();
    const Currency s(Sign());
    const bool recv = FIsTokuisaki == 1;
    const QString amnt = recv ? QStringLiteral("QB_TOKUAMNT") : QStringLiteral("QB_SIREAMNT");
    const QString zan = recv ? QStringLiteral("URK_TOU_ZAN") : QStringLiteral("KAK_TOU_ZAN");
    // Statement 1: every settlement column is set on each execution, the
    // columns of the other ways of settlement with 0.
    QStringList sets;
    QList<const char*> cols;
    if (recv)
        for (const TRcvPayColumn& Col : kRcvPay_RecvCols)
            cols << Col.Column;
    else
        for (const TRcvPayColumn& Col : kRcvPay_PayCols)
            cols << Col.Column;
    // Gives parts such as "RCV_CAS_GAK = RCV_CAS_GAK + :V0". The markers are numbered in table
    // order, and the values below must be appended in that same order, followed by the two keys.
    for (int k = 0; k < cols.size(); ++k)
        sets << QStringLiteral("%1 = %1 + :V%2").arg(QString::fromLatin1(cols[k])).arg(k);
    const QString sqlAmnt = QStringLiteral("UPDATE %1 SET %2 WHERE CSTM_CD = :CSTM_CD AND PROC_YM = :PROC_YM")
                                .arg(amnt, sets.join(QStringLiteral(", ")));
    // The balance is a carried one, so a change in one month has to move each later month already
    // stored as well; hence >= here and = in the settlement statement.
    const QString sqlZan =
        QStringLiteral("UPDATE %1 SET %2 = %2 + :Z WHERE CSTM_CD = :CSTM_CD AND PROC_YM >= :PROC_YM").arg(amnt, zan);
    const int zanYm = ProcYmOf(Slip_Rec.TRD_YMD);
    for (int i = 0; i < n; ++i) {
        Meisai_Rec = MeisaiList_Get(Slip_Rec.Meisai_List, i);
        W_Total += Meisai_Rec.TRD_GAK;
        if (Meisai_Rec.TRADE_TYPE == BillTradeType())
            W_Tegata += Meisai_Rec.TRD_GAK;
        // The reduced posting needs just the two sums and leaves the monthly rows alone.
        if (!WriteTotals)
            continue;
        const char* col = AmntColumn(FIsTokuisaki, Meisai_Rec.TRADE_TYPE);
        QVariantList p;
        // A trade type without a column gives a null col, which equals no entry, so the settlement
        // columns all get 0 while the balance below still moves by the line.
        for (const char* c : cols)
            p << RnPost_Gak(c == col ? Meisai_Rec.TRD_GAK * s : Currency());
        p << Slip_Rec.CSTM_CD << Slip_Rec.PROC_YM;
        C->ExecSQL(sqlAmnt, p);
        C->ExecSQL(sqlZan, {RnPost_Gak(Currency() - Meisai_Rec.TRD_GAK * s), Slip_Rec.CSTM_CD, zanYm});
    }
}

// Settling lowers the partner's balance and raises the bill balance by the part paid in bills.
// With sign 1, a total of 5000 and 3000 of it in bills, TODAY_ZAN falls by 5000 and TODAY_DRF_ZAN
// rises by 3000, or by 0 if the first bill is undated.
void TDMQBRNSLIPRcvPay::PostPartner()
{
    TFDConnection* C = Connection();
    const QString mstr = FIsTokuisaki == 1 ? QStringLiteral("QB_TOKUMSTR") : QStringLiteral("QB_SIREMSTR");
    const Currency s(Sign());
    const Currency drf = FirstBillDated() ? W_Tegata * s : Currency();
    int last = C->ExecSQLScalar(QStringLiteral("SELECT LAST_TRADE_YMD FROM %1 WHERE CSTM_CD = :C").arg(mstr),
                                {Slip_Rec.CSTM_CD})
                   .toInt();
    // The last trade date moves forward only, and only for a new image; otherwise the value just
    // read is written back as it was.
    if (IsNewImage() && Slip_Rec.TRD_YMD > last)
        last = Slip_Rec.TRD_YMD;
    C->ExecSQL(QStringLiteral("UPDATE %1 SET LAST_TRADE_YMD = :LAST_TRADE_YMD, TODAY_ZAN = TODAY_ZAN + :TODAY_ZAN, "
                              "TODAY_DRF_ZAN = TODAY_DRF_ZAN + :TODAY_DRF_ZAN WHERE CSTM_CD = :CSTM_CD")
                   .arg(mstr),
               {last, RnPost_Gak(Currency() - W_Total * s), RnPost_Gak(drf), Slip_Rec.CSTM_CD});
}

// The mark joins both sides in one number: 3 is set from the customer side, 2 from the supplier
// side, and 1 once both have been marked. A receipt turns 2 into 1 and 0 into 3; a payment turns 3
// into 1 and 0 into 2. If the own side is already marked, nothing is written and FLG_MosInfo is
// not touched.
void TDMQBRNSLIPRcvPay::PostMosInfo()
{
    TFDConnection* C = Connection();
    // Read inside the transaction, where the month rows may already have
    // been changed by an earlier slip of this store.
    const int ym = ProcYmOf(Slip_Rec.TRD_YMD);
    const int flag =
        C->ExecSQLScalar(QStringLiteral("SELECT KND_PRT_GEPPO FROM QB_MOSINFO WHERE PROC_YM = :M"), {ym}).toInt();
    int next = flag;
    if (FIsTokuisaki == 1) {
        if (flag == 1 || flag == 3)
            return;
        next = flag == 2 ? 1 : 3;
    } else {
        if (flag == 1 || flag == 2)
            return;
        next = flag == 3 ? 1 : 2;
    }
    C->ExecSQL(QStringLiteral("UPDATE QB_MOSINFO SET KND_PRT_GEPPO = :KND_PRT_GEPPO WHERE PROC_YM = :PROC_YM"),
               {next, Slip_Rec.PROC_YM});
    DMQBPRMSLIP->FLG_MosInfo = true;
}

// Has two routes: with a CtrlRow the values are handed to it, without one the row is read, raised
// and written here. Neither route lowers a stored value.
void TDMQBRNSLIPRcvPay::PostCtrlRow()
{
    const int u = Slip_Rec.KND_UPD_DEL;
    if (CtrlRow) {
        // With the store's other control-row values, as the greater of the
        // stored ones and the slip's (unmoved ones written as they stand).
        CtrlRow->Max(QStringLiteral("LAST_PROC_YMD"), Slip_Rec.TRD_YMD);
        // INT_MIN can never be the greater value, so for the other kinds the stored receipt number
        // stands.
        CtrlRow->Max(QStringLiteral("LAST_R_SEQNO"), (u == 0 || u == 3 || u == 6) ? Slip_Rec.R_SEQNO : INT_MIN);
        return;
    }
    TFDConnection* C = Connection();
    TFDQuery Q;
    Q.Connection = C;
    Q.SQL->SetText(QStringLiteral("SELECT LAST_PROC_YMD, LAST_R_SEQNO FROM QB_CTRLINFO"));
    Q.Open();
    if (Q.Eof())
        return;
    int lastYmd = Q.Fields(0)->GetAsInteger();
    int rSeq = Q.Fields(1)->GetAsInteger();
    Q.Close();
    lastYmd = std::max(lastYmd, Slip_Rec.TRD_YMD);
    if (u == 0 || u == 3 || u == 6)
        rSeq = std::max(rSeq, Slip_Rec.R_SEQNO);
    C->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET LAST_PROC_YMD = :LAST_PROC_YMD, LAST_R_SEQNO = :LAST_R_SEQNO"),
               {lastYmd, rSeq});
    // Follows the update, so that the values noted are those just written.
    CtrlInfo_NoteStored(QStringLiteral("LAST_PROC_YMD"), lastYmd);
    CtrlInfo_NoteStored(QStringLiteral("LAST_R_SEQNO"), rSeq);
}

// Moves the slip's amount in the settled row (IS_KAISHU 1) of its due date. A removed image uses
// the due date it had before the change, so that the amount leaves the row it was put in. Without
// a due date there is no row to move.
void TDMQBRNSLIPRcvPay::PostAgeAmnt()
{
    const int u = Slip_Rec.KND_UPD_DEL;
    const bool removed = u == 1 || u == 2 || u == 4;
    const int d = removed ? Slip_Rec.WK_OLD_RCV_PAY_YOTEI_YMD : Slip_Rec.RCV_PAY_YOTEI_YMD;
    if (d < 1)
        return;
    int sign = Sign();
    if (FIsTokuisaki == 1) {
        // A past correction leaves the collection of an invoiced slip alone.
        if (FMode == QLatin1String("PAST") && (u == 2 || u == 4) && Slip_Rec.BIL_PRT_YOTEI_YMD > 0)
            return;
        sign = SignAge();
    }
    // One list serves both statements because their markers stand in the same order. The month is
    // cut from the date: 20240531 / 100 gives 202405.
    const QVariantList p{d / 100, RnPost_Gak(Slip_Rec.TRD_GAK * Currency(sign)), FIsTokuisaki, Slip_Rec.CSTM_CD, 1, d};
    UpdateElseInsert(QStringLiteral("UPDATE QB_AGEAMNT SET PROC_YM = :PROC_YM, TRD_GAK = TRD_GAK + :TRD_GAK WHERE "
                                    "IS_TOKUISAKI = :IS_TOKUISAKI AND CSTM_CD = :CSTM_CD AND IS_KAISHU = :IS_KAISHU AND "
                                    "PROC_YMD = :PROC_YMD"),
                     p,
                     QStringLiteral("INSERT INTO QB_AGEAMNT (PROC_YM, TRD_GAK, IS_TOKUISAKI, CSTM_CD, IS_KAISHU, PROC_YMD) "
                                    "VALUES (:PROC_YM, :TRD_GAK, :IS_TOKUISAKI, :CSTM_CD, :IS_KAISHU, :PROC_YMD)"),
                     p);
}

// Looks up the billed customer, BIL_CSTM_CD, which need not be the customer of the slip.
int TDMQBRNSLIPRcvPay::BilLastPrtYmd() const
{
    return Connection()
        ->ExecSQLScalar(QStringLiteral("SELECT BIL_LAST_PRT_YMD FROM QB_TOKUMSTR WHERE CSTM_CD = :C"),
                        {Slip_Rec.BIL_CSTM_CD})
        .toInt();
}

// Touches just the latest invoice of that date and leaves a KND_NEED_PRT of 2 as it is.
void TDMQBRNSLIPRcvPay::MarkInvoice(int BilPrtYmd)
{
    Connection()->ExecSQL(QStringLiteral("UPDATE QB_BLRIREKI SET KND_NEED_PRT = 1 WHERE BIL_CSTM_CD = :BIL_CSTM_CD AND "
                                         "BIL_PRT_YMD = :BIL_PRT_YMD AND IS_LAST_BIL = 1 AND KND_NEED_PRT <> 2"),
                          {Slip_Rec.BIL_CSTM_CD, BilPrtYmd});
}

// A receipt dated on or before the last invoice falls in a period already billed, so that invoice
// is marked. With a last invoice of 20240430, a receipt of 20240425 marks it and one of 20240502
// does not. WK_UPDATE_BLRIREKI must be set too.
void TDMQBRNSLIPRcvPay::MarkInvoiceNew()
{
    const int u = Slip_Rec.KND_UPD_DEL;
    if (RcvPay_IsPeer() || !(u == 0 || u == 3 || u == 5 || u == 6) || Slip_Rec.BIL_PRT_YOTEI_YMD < 1)
        return;
    const int last = BilLastPrtYmd();
    if (last >= Slip_Rec.TRD_YMD && Slip_Rec.WK_UPDATE_BLRIREKI)
        MarkInvoice(last);
}

// Marks the invoice the removed image was on, provided it is still the customer's last one and
// passes the date checks. Without DM_MOSINFO the lower limit is 0 and holds nothing back.
void TDMQBRNSLIPRcvPay::MarkInvoiceOld()
{
    const int u = Slip_Rec.KND_UPD_DEL;
    if (RcvPay_IsPeer() || !(u == 1 || u == 2 || u == 4) || Slip_Rec.BIL_PRT_YMD <= 0)
        return;
    const int st60 = DM_MOSINFO ? DM_MOSINFO->AsInteger(60, QStringLiteral("ST_YMD")) : 0;
    if (BilLastPrtYmd() == Slip_Rec.BIL_PRT_YMD && Slip_Rec.BIL_PRT_YMD >= st60
        && DMQBPRMSLIP->CheckKWDateForBillPrtYmd(Slip_Rec, Slip_Rec.BIL_PRT_YMD))
        MarkInvoice(Slip_Rec.BIL_PRT_YMD);
}

// SumLines comes first because PostPartner uses its sums. The ledger is marked for kinds 1 and 4
// with a MOTO_SEQ, not for kind 2.
void TDMQBRNSLIPRcvPay::PostSlip()
{
    SumLines(true);
    PostPartner();
    const int u = Slip_Rec.KND_UPD_DEL;
    if (FIsTokuisaki == 1) {
        PostMosInfo();
        PostCtrlRow();
        MarkInvoiceNew();
        if (!RcvPay_IsPeer() && (u == 1 || u == 4) && Slip_Rec.MOTO_SEQ > 0)
            MarkLedgerReprint(Slip_Rec.BIL_CSTM_CD);
        MarkInvoiceOld();
        PostAgeAmnt();
    } else {
        PostAgeAmnt();
        PostMosInfo();
        PostCtrlRow();
        // The supplier's ledger is marked on a peer PC as well.
        if ((u == 1 || u == 4) && Slip_Rec.MOTO_SEQ > 0)
            MarkLedgerReprint(Slip_Rec.CSTM_CD);
    }
}

// Moves the bill balance but not TODAY_ZAN, the last trade date or the month rows. Dated bills of
// 3000 on a record of kind 2 lower TODAY_DRF_ZAN by 3000, since SignAge counts that kind as
// removed. A payment ends there; a receipt goes on to its invoice mark and due-date row.
void TDMQBRNSLIPRcvPay::PostReduced()
{
    SumLines(false);
    const Currency drf = FirstBillDated() ? W_Tegata * Currency(SignAge()) : Currency();
    Connection()->ExecSQL(QStringLiteral("UPDATE %1 SET TODAY_DRF_ZAN = TODAY_DRF_ZAN + :TODAY_DRF_ZAN WHERE CSTM_CD = "
                                         ":CSTM_CD")
                              .arg(FIsTokuisaki == 1 ? QStringLiteral("QB_TOKUMSTR") : QStringLiteral("QB_SIREMSTR")),
                          {RnPost_Gak(drf), Slip_Rec.CSTM_CD});
    if (FIsTokuisaki == 1) {
        MarkInvoiceOld();
        PostAgeAmnt();
    }
}
