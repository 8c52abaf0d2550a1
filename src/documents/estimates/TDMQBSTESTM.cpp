/*
 * Writes estimates to the database: header and line rows, monthly totals, number counters and the
 * work-table copies. InstallEstmWriter hands two callbacks to TDMQBPRMSLIP_Store, and control
 * enters through them into MakeESDen for stored estimates or UpdateWKES for work rows. Both end in
 * InsertHeader and InsertLines, which fill their statements through the same parameter setters.
 * MakeESDen takes the old estimate out of the tables and totals before it puts the new one in, and
 * settles slip number and EST_SEQ before the inserts read them. No transaction is opened or closed
 * here, so undoing a half-done store is up to the caller.
 */
#include "documents/estimates/TDMQBSTESTM.h"

#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBGridUtils.h"
#include "shell/QBTextUtils.h"
#include "shell/TObj_List.h"
#include "shell/TLK_EXEINFO.h"
#include "slips/TDMQBPRMSLIP.h"
#include "slips/TDMQBPRMSLIP_Store.h"
#include "util/ssStrUtils.h"

#include <memory>

namespace {

// The text the estimate screens show when an estimate vanished meanwhile.
const char* const EwEstmAlreadyDeleted = "すでに削除されています。";

// The header columns of QB_ESDENPYO as the writer fills them.
const char* const EwHeadCols[] = {
    "EST_SEQ",       "EST_NO",        "EST_YMD",          "CSTM_CD",         "CSTM_NM",      "BRANCH_NM",
    "CSTM_CAT",      "CLSS_CD",       "CLSS_NM",          "TANTO_CD",        "TANTO_NM",     "IS_TASSEI",
    "DLV_YMD",       "DLV_PLACE",     "AITE_TANTO",       "AITE_KEISHO",     "PAY_STYLE",    "YUKO_YMD",
    "EST_GOKEI_GAK", "EST_CMTX_GAK",  "KW_EST_GOKEI_GAK", "KW_EST_CMTX_GAK", "KND_CMTXACC",  "KND_CMTX_SHIFT",
    "EST_KENMEI",    "KND_INP_DLV_YMD", "DLV_YMD_STR",    "KND_INP_SYSTEM",  "PC_ID",        "KND_TEMPDATA",
    "DSP_CSTM_CD",   "DSP_TANTO_CD",  "DSP_CLSS_CD"};

// A column added here also needs a setter in EwSetLineParams. The order is free, since values are
// bound by name.
const char* const EwLineCols[] = {"EST_SEQ",    "MEISAI_NO",  "GOODS_CD",   "INP_GOODS_CD", "GOODS_SEQ",
                                "TRADE_SEQ",  "TRADE_TYPE", "GOODS_GR",   "GOODS_NM",     "GOODS_TYPE",
                                "GOODS_UNIT", "TRD_SU",     "TRD_PRC1",   "TRD_GAK",      "CMTX_GAK",
                                "KW_TRD_GAK", "KW_CMTX_GAK", "CMTX_RIT",  "MEISAI_OTLN",  "KND_KAZEI",
                                "KND_CMTX_SHIFT", "KND_SET_GOODS", "IRI_SU", "UR_PRC_CMTX"};

// Names each parameter after its column, so EST_SEQ and EST_NO give "(EST_SEQ, EST_NO) VALUES
// (:EST_SEQ, :EST_NO)". The setters rely on this match, and a name that differs would be passed
// over silently.
QString EwInsertText(const QString& Table, const QStringList& Cols)
{
    QStringList params;
    for (const QString& c : Cols)
        params << QLatin1Char(':') + c;
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(Table, Cols.join(QStringLiteral(", ")),
                                                                  params.join(QStringLiteral(", ")));
}

template <size_t N>
QStringList EwColList(const char* const (&Cols)[N])
{
    QStringList l;
    for (const char* c : Cols)
        l << QString::fromLatin1(c);
    return l;
}

// Sets a parameter when the statement has it (the work tables' inserts list
// the table's own columns).
struct EwTParamSetter {
    // Borrowed, not owned: the query must outlive the setter and already hold its SQL text,
    // because the parameters are looked up in it.
    TFDQuery* Q;
    void Int(const char* Name, int V) const
    {
        if (TParam* p = Q->FindParam(QString::fromLatin1(Name)))
            p->SetAsInteger(V);
    }
    // Binds the scaled integer behind a Currency, which has four decimals: a quantity of 1.5 goes
    // in as 15000. Gak binds the amount itself, so swapping the two for a column would be wrong by
    // a factor of 10000.
    void Raw(const char* Name, Currency V) const
    {
        if (TParam* p = Q->FindParam(QString::fromLatin1(Name)))
            p->SetAsLargeInt(V.Raw());
    }
    void Gak(const char* Name, Currency V) const
    {
        if (TParam* p = Q->FindParam(QString::fromLatin1(Name)))
            p->SetAsCurrency(V);
    }
    template <size_t N>
    void Text(const char* Name, const char16_t (&V)[N]) const
    {
        if (TParam* p = Q->FindParam(QString::fromLatin1(Name)))
            p->SetAsString(FixedToStr(V));
    }
};

// Serves the stored and the work header alike. InsertHeader overwrites EST_SEQ afterwards for work
// rows, so this has to run first.
void EwSetHeadParams(const EwTParamSetter& P, const TSlip_Rec& S)
{
    P.Int("EST_SEQ", S.EST_SEQ);
    P.Text("EST_NO", S.EST_NO);
    P.Int("EST_YMD", S.EST_YMD);
    P.Int("CSTM_CD", S.CSTM_CD);
    P.Text("CSTM_NM", S.CSTM_NM);
    P.Text("BRANCH_NM", S.BRANCH_NM);
    P.Int("CSTM_CAT", S.CSTM_CAT);
    P.Int("CLSS_CD", S.CLSS_CD);
    P.Text("CLSS_NM", S.CLSS_NM);
    P.Int("TANTO_CD", S.TANTO_CD);
    P.Text("TANTO_NM", S.TANTO_NM);
    P.Int("IS_TASSEI", S.IS_TASSEI);
    P.Int("DLV_YMD", S.DLV_YMD);
    P.Text("DLV_PLACE", S.DLV_PLACE);
    P.Text("AITE_TANTO", S.AITE_TANTO);
    P.Int("AITE_KEISHO", S.AITE_KEISHO);
    P.Text("PAY_STYLE", S.PAY_STYLE);
    P.Text("YUKO_YMD", S.YUKO_YMD);
    P.Gak("EST_GOKEI_GAK", S.EST_GOKEI_GAK);
    P.Gak("EST_CMTX_GAK", S.EST_CMTX_GAK);
    P.Gak("KW_EST_GOKEI_GAK", S.KW_EST_GOKEI_GAK);
    P.Gak("KW_EST_CMTX_GAK", S.KW_EST_CMTX_GAK);
    P.Int("KND_CMTXACC", S.KND_CMTXACC);
    P.Int("KND_CMTX_SHIFT", S.KND_CMTX_SHIFT);
    P.Text("EST_KENMEI", S.EST_KENMEI);
    P.Int("KND_INP_DLV_YMD", S.KND_INP_DLV_YMD);
    P.Text("DLV_YMD_STR", S.DLV_YMD_STR);
    P.Int("KND_INP_SYSTEM", S.KND_INP_SYSTEM);
    P.Text("PC_ID", S.PC_ID);
    P.Int("KND_TEMPDATA", S.KND_TEMPDATA);
    P.Int("DSP_CSTM_CD", S.DSP_CSTM_CD);
    P.Int("DSP_TANTO_CD", S.DSP_TANTO_CD);
    P.Int("DSP_CLSS_CD", S.DSP_CLSS_CD);
}

// The key comes from the caller and not from M.EST_SEQ, because work lines are filed under
// WK_READ_EST_SEQ.
void EwSetLineParams(const EwTParamSetter& P, const TMeisai_Rec& M, int EstSeq)
{
    P.Int("EST_SEQ", EstSeq);
    P.Int("MEISAI_NO", M.MEISAI_NO);
    P.Text("GOODS_CD", M.GOODS_CD);
    P.Text("INP_GOODS_CD", M.INP_GOODS_CD);
    P.Int("GOODS_SEQ", M.GOODS_SEQ);
    P.Int("TRADE_SEQ", M.TRADE_SEQ);
    P.Int("TRADE_TYPE", M.TRADE_TYPE);
    P.Int("GOODS_GR", M.GOODS_GR);
    P.Text("GOODS_NM", M.GOODS_NM);
    P.Text("GOODS_TYPE", M.GOODS_TYPE);
    P.Text("GOODS_UNIT", M.GOODS_UNIT);
    P.Raw("TRD_SU", M.TRD_SU);
    P.Raw("TRD_PRC1", M.TRD_PRC1);
    P.Gak("TRD_GAK", M.TRD_GAK);
    P.Gak("CMTX_GAK", M.CMTX_GAK);
    P.Gak("KW_TRD_GAK", M.KW_TRD_GAK);
    P.Gak("KW_CMTX_GAK", M.KW_CMTX_GAK);
    // The rate is kept in ten-thousandths of a percent; the column holds
    // hundredths.
    if (TParam* p = P.Q->FindParam(QStringLiteral("CMTX_RIT")))
        p->SetAsInteger(int(M.CMTX_RIT.Raw() / 100));
    // For example, 10 percent has the raw value 100000 and is stored as 1000; digits beyond the
    // second decimal are cut off, not rounded.
    P.Text("MEISAI_OTLN", M.MEISAI_OTLN);
    P.Int("KND_KAZEI", M.KND_KAZEI);
    P.Int("KND_CMTX_SHIFT", M.KND_CMTX_SHIFT);
    P.Int("KND_SET_GOODS", M.KND_SET_GOODS);
    P.Raw("IRI_SU", M.IRI_SU);
    P.Raw("UR_PRC_CMTX", M.UR_PRC_CMTX);
}

// Totals are kept without tax: 11000 with 1000 tax counts as 10000. Removal and posting both use
// this, so an unchanged estimate cancels out exactly.
Currency EwNetAmount(Currency Gokei, Currency Cmtx) { return Gokei - Cmtx; }

// A column absent from the result reads as an empty string; the two readers below give zero in
// that case.
QString EwFieldText(TFDQuery* Q, const char* Name)
{
    TField* f = Q->FindField(QString::fromLatin1(Name));
    return f ? f->GetAsString() : QString();
}

int EwFieldInt(TFDQuery* Q, const char* Name)
{
    TField* f = Q->FindField(QString::fromLatin1(Name));
    return f ? f->GetAsInteger() : 0;
}

Currency EwFieldGak(TFDQuery* Q, const char* Name)
{
    TField* f = Q->FindField(QString::fromLatin1(Name));
    return f ? f->GetAsCurrency() : Currency();
}

} // namespace

// Accepts plain ASCII digits only, so full-width digits, signs and blanks fail. What passes
// converts with toInt without error, and leading zeros are fine: "000120" compares as 120.
bool EstmIsSixDigitNo(const QString& No)
{
    if (No.size() != 6)
        return false;
    for (QChar c : No)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

TDMQBSTESTM::TDMQBSTESTM(TComponent* AOwner) : TDM_001(AOwner) { DataModuleCreate(this); }

TDMQBSTESTM::~TDMQBSTESTM() = default;

// Looks the connection up by name on each call and throws when there is none, so callers need no
// null check.
TFDConnection* TDMQBSTESTM::Connection() const
{
    TFDConnection* C = FDManager()->FindConnection(DMConnectionName());
    if (!C)
        throw Exception(QStringLiteral("Connection [%1] does not exist").arg(DMConnectionName()));
    return C;
}

// ADD inserts under a new key, CR deletes the stored rows and inserts the slip under the same key,
// DEL only deletes; another mode leaves the database untouched. LK_Denpyo is changed on the way:
// the caller gets back the EST_SEQ used and possibly a new EST_NO.
void TDMQBSTESTM::MakeESDen(TDMQBPRMSLIP* LK_PRMSLIP, TSlip_Rec& LK_Denpyo, const QString& LK_Mode)
{
    FMode = LK_Mode;
    const bool add = LK_Mode == QLatin1String("ADD");
    const bool cr = LK_Mode == QLatin1String("CR");
    const bool del = LK_Mode == QLatin1String("DEL");
    if (!add && !cr && !del)
        return;
    TFDConnection* C = Connection();
    // Another workstation may have changed the control row (staff use
    // decides the staff totals) since this one read it.
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();

    int storedSeq = 0;
    if (cr || del) {
        TFDQuery q;
        q.Connection = C;
        q.SQL->SetText(QStringLiteral("SELECT * FROM QB_ESDENPYO WHERE EST_SEQ = :EST_SEQ"));
        q.ParamByName(QStringLiteral("EST_SEQ"))->SetAsInteger(LK_Denpyo.EST_SEQ);
        q.Open();
        // Another workstation removed the estimate meanwhile: nothing to
        // replace or remove, and a correction would have no key of its own.
        if (q.IsEmpty())
            throw Exception(QString::fromUtf8(EwEstmAlreadyDeleted));
        storedSeq = EwFieldInt(&q, "EST_SEQ");
        // The figures to take out of the totals come from the stored row, not from the slip, whose
        // date, customer, staff or amounts may have been edited. They must be read before the
        // DELETE.
        const int dlv = EwFieldInt(&q, "DLV_YMD");
        const int cstm = EwFieldInt(&q, "CSTM_CD");
        const int tanto = EwFieldInt(&q, "TANTO_CD");
        const Currency net = EwNetAmount(EwFieldGak(&q, "KW_EST_GOKEI_GAK"), EwFieldGak(&q, "KW_EST_CMTX_GAK"));
        q.Close();
        C->ExecSQL(QStringLiteral("DELETE FROM QB_ESDENPYO WHERE EST_SEQ = :EST_SEQ "), {storedSeq});
        C->ExecSQL(QStringLiteral("DELETE FROM QB_ESMEISAI WHERE EST_SEQ = :EST_SEQ "), {storedSeq});
        // Reverses the old posting. If a correction raises the net from 10000 to 12000 with date
        // and codes unchanged, this takes off 10000 and one estimate, and the closing call adds
        // 12000 and one: the month gains 2000 and its count stays.
        PostTotals(dlv, cstm, tanto, net, -1);
    }
    if (del)
        return;

    TSlip_Rec& S = LK_Denpyo;
    const int dlv = S.DLV_YMD;
    const int cstm = S.CSTM_CD;
    const int tanto = S.TANTO_CD;
    const Currency net = EwNetAmount(S.KW_EST_GOKEI_GAK, S.KW_EST_CMTX_GAK);

    // Here the slip number is fetched from GetSlipNoRN and replaces the one in the slip, for
    // corrections as well as adds. It must happen before UpdateNumbering and InsertHeader, which
    // both read S.EST_NO.
    if (TLK_EXEINFO.PcRole == 1 || TLK_EXEINFO.Edition == 4) {
        if (LK_PRMSLIP) {
            const QString no = LK_PRMSLIP->GetSlipNoRN(FixedToStr(S.EST_NO), 0, 1).left(6);
            StrToFixed(S.EST_NO, 6, no);
        }
    }

    // A correction keeps the key it was stored under; for ADD this is still 0 and is replaced
    // below.
    int seq = storedSeq;
    if (add) {
        const int maxTable = C->ExecSQLScalar(QStringLiteral("SELECT MAX(EST_SEQ) AS MAX_SEQ FROM QB_ESDENPYO ")).toInt();
        // The numbers as stored now (the serialising row holds the other
        // estimate stores off), not the whole control row.
        TFDQuery q;
        q.Connection = C;
        q.SQL->SetText(QStringLiteral("SELECT MAX_EST_SEQ, EST_NO, KND_EST_SLIPNO FROM QB_CTRLINFO"));
        q.Open();
        const int maxCtrl = q.IsEmpty() ? 0 : EwFieldInt(&q, "MAX_EST_SEQ");
        const QString lastNo = q.IsEmpty() ? QString() : EwFieldText(&q, "EST_NO");
        const int kind = q.IsEmpty() ? 0 : EwFieldInt(&q, "KND_EST_SLIPNO");
        q.Close();
        // Taking the larger of the two keeps keys from being reused: if the newest estimate, 45,
        // was deleted and the table now ends at 41, the control row still says 45 and the next key
        // is 46.
        seq = std::max(maxTable, maxCtrl) + 1;
        UpdateNumbering(S, seq, lastNo, kind);
    }
    S.EST_SEQ = seq;
    if (S.Meisai_List) {
        for (int i = 0; i < S.Meisai_List->Count(); ++i) {
            // M is a copy, so the new key reaches the list only through MeisaiList_Update.
            TMeisai_Rec M = MeisaiList_Get(S.Meisai_List, i);
            M.EST_SEQ = seq;
            MeisaiList_Update(S.Meisai_List, i, M);
        }
    }
    InsertHeader(QStringLiteral("QB_ESDENPYO"), S, false);
    InsertLines(QStringLiteral("QB_ESMEISAI"), S, false);
    PostTotals(dlv, cstm, tanto, net, 1);
}

// Records the new key and, depending on Kind, moves one last-number counter: 1 the shared one in
// QB_CTRLINFO, 2 the user's own in QB_PSWDMSTR. With 000120 as last number, 000130 moves it and
// 000100 does not; a last number that is not six digits gives way to any six-digit one.
void TDMQBSTESTM::UpdateNumbering(const TSlip_Rec& S, int NewSeq, const QString& Current, int Kind)
{
    TFDConnection* C = Connection();
    const QString estNo = FixedToStr(S.EST_NO);
    const int kind = Kind;
    // With this role the shared counter is left alone, but the user's counter below can still
    // advance.
    const bool peer = TLK_EXEINFO.PcRole == 1;
    const QString& current = Current;
    QString ctrlNo = current;
    // A last-number counter only advances: a typed number below the last
    // one leaves it where it is.
    if (kind == 1 && !peer && EstmIsSixDigitNo(estNo)
        && (!EstmIsSixDigitNo(current) || estNo.toInt() > current.toInt()))
        ctrlNo = estNo;
    // There is no WHERE clause, as QB_CTRLINFO is treated as a single-row table. MAX_EST_SEQ is
    // stored for each Kind, while EST_NO is written back unchanged when its counter did not move.
    C->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET MAX_EST_SEQ = :PRM_MAX_SEQ,     EST_NO = :PRM_EST_NO "),
               {NewSeq, ctrlNo});
    CtrlInfo_NoteStored(QStringLiteral("MAX_EST_SEQ"), NewSeq);
    CtrlInfo_NoteStored(QStringLiteral("EST_NO"), ctrlNo);

    // The shortened ID is the key for both the SELECT and the UPDATE below, so the two address the
    // same row.
    const QString user = CopyByWidth(TLK_EXEINFO.UserID, 1, 20);
    TFDQuery q;
    q.Connection = C;
    q.SQL->SetText(QStringLiteral("SELECT EST_NO FROM QB_PSWDMSTR WHERE USER_ID = :USER_ID"));
    q.ParamByName(QStringLiteral("USER_ID"))->SetAsString(user);
    q.Open();
    // A user without a row has no counter to move; the control row has already been updated by
    // then.
    if (q.IsEmpty())
        return;
    const QString userCurrent = EwFieldText(&q, "EST_NO");
    q.Close();
    QString userNo = userCurrent;
    if (kind == 2 && EstmIsSixDigitNo(estNo)
        && (!EstmIsSixDigitNo(userCurrent) || estNo.toInt() > userCurrent.toInt()))
        userNo = estNo;
    C->ExecSQL(QStringLiteral("UPDATE QB_PSWDMSTR SET EST_NO = :EST_NO WHERE USER_ID = :USER_ID"), {userNo, user});
}

// Posts the amount under the customer (KND_REC 1) and, when staff use is on, again under the staff
// member (KND_REC 2). The two kinds hold the same money, so they must not be added together.
void TDMQBSTESTM::PostTotals(int Ymd, int CstmCd, int TantoCd, Currency Gak, int Sign)
{
    PostAmount(Ymd, 1, CstmCd, Gak, Sign);
    if (DM_CTRLINFO && DM_CTRLINFO->AsInteger(QStringLiteral("IS_USE_TANTO")) == 1)
        PostAmount(Ymd, 2, TantoCd, Gak, Sign);
}

// Adds to or takes from one monthly row, chosen by the processing month of Ymd, the kind and the
// key code. Sign is 1 or -1 and doubles as the change in the count. MakeESDen passes the delivery
// date, so an estimate without one enters no total, and its later removal is skipped by the same
// test.
void TDMQBSTESTM::PostAmount(int Ymd, int KndRec, int KeyCd, Currency Gak, int Sign)
{
    if (Ymd <= 0 || !DM_MOSINFO)
        return;
    const int procYm = DM_MOSINFO->AsInteger(DM_MOSINFO->DateToProcIdx(Ymd), QStringLiteral("PROC_YM"));
    const Currency g = Sign > 0 ? Gak : -Gak;
    TFDConnection* C = Connection();
    TFDQuery q;
    q.Connection = C;
    q.SQL->SetText(QStringLiteral("UPDATE QB_ESTMAMNT SET EST_GAK = EST_GAK + :EST_GAK, EST_CNT = EST_CNT + :EST_CNT "
                                  "WHERE PROC_YM = :PROC_YM AND KND_REC = :KND_REC AND KEY_CD = :KEY_CD"));
    q.ParamByName(QStringLiteral("EST_GAK"))->SetAsCurrency(g);
    q.ParamByName(QStringLiteral("EST_CNT"))->SetAsInteger(Sign);
    q.ParamByName(QStringLiteral("PROC_YM"))->SetAsInteger(procYm);
    q.ParamByName(QStringLiteral("KND_REC"))->SetAsInteger(KndRec);
    q.ParamByName(QStringLiteral("KEY_CD"))->SetAsInteger(KeyCd);
    q.ExecSQL();
    // The UPDATE doubles as the test for existence: no row touched means this month and key have
    // no total yet, and one is inserted.
    if (q.RowsAffected() > 0)
        return;
    TFDQuery ins;
    ins.Connection = C;
    // The new row starts from this posting alone, for example 10000 and a count of 1. EST_UR_GAK
    // starts at 0 and is not touched by later postings here.
    ins.SQL->SetText(QStringLiteral("INSERT INTO QB_ESTMAMNT (PROC_YM, KND_REC, KEY_CD, EST_GAK, EST_CNT, EST_UR_GAK) "
                                    "VALUES (:PROC_YM, :KND_REC, :KEY_CD, :EST_GAK, :EST_CNT, 0)"));
    ins.ParamByName(QStringLiteral("PROC_YM"))->SetAsInteger(procYm);
    ins.ParamByName(QStringLiteral("KND_REC"))->SetAsInteger(KndRec);
    ins.ParamByName(QStringLiteral("KEY_CD"))->SetAsInteger(KeyCd);
    ins.ParamByName(QStringLiteral("EST_GAK"))->SetAsCurrency(g);
    ins.ParamByName(QStringLiteral("EST_CNT"))->SetAsInteger(Sign);
    ins.ExecSQL();
}

// Work picks the statement: a work table's INSERT is built from the table's own columns, a stored
// one from EwHeadCols.
void TDMQBSTESTM::InsertHeader(const QString& Table, const TSlip_Rec& S, bool Work)
{
    TFDQuery q;
    q.Connection = Connection();
    if (Work) {
        TFDQuery src;
        src.Connection = q.Connection;
        // The condition is never true, so the query delivers the column layout without reading any
        // rows.
        src.SQL->SetText(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(Table));
        src.Open();
        DMQB_MASTER->MakeInsertSQL(&src, &q, Table);
        src.Close();
    } else {
        q.SQL->SetText(EwInsertText(Table, EwColList(EwHeadCols)));
    }
    const EwTParamSetter P{&q};
    EwSetHeadParams(P, S);
    if (Work) {
        P.Int("DATA_SEQ", S.DATA_SEQ);
        // Replaces the EST_SEQ set just before: a work row is filed under WK_READ_EST_SEQ, the key
        // UpdateWKES deletes by.
        P.Int("EST_SEQ", S.WK_READ_EST_SEQ);
        P.Int("ERROR_NO", S.ERROR_NO);
        P.Int("IS_DATA_UPDATE", S.IS_DATA_UPDATE);
        P.Int("REAL_EST_SEQ", S.REAL_EST_SEQ);
    }
    // Has to follow the last setter, since it works on the values already in the parameters.
    ReplaceTabsInParams(&q);
    q.ExecSQL();
}

// An estimate without lines is valid and leaves just its header. The statement is built once and
// run for each line; parameters keep their values between runs, so EwSetLineParams sets its fields
// even when they are empty or zero.
void TDMQBSTESTM::InsertLines(const QString& Table, const TSlip_Rec& S, bool Work)
{
    if (!S.Meisai_List || S.Meisai_List->Count() == 0)
        return;
    TFDQuery q;
    q.Connection = Connection();
    if (Work) {
        TFDQuery src;
        src.Connection = q.Connection;
        src.SQL->SetText(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(Table));
        src.Open();
        DMQB_MASTER->MakeInsertSQL(&src, &q, Table);
        src.Close();
    } else {
        q.SQL->SetText(EwInsertText(Table, EwColList(EwLineCols)));
    }
    const int seq = Work ? S.WK_READ_EST_SEQ : S.EST_SEQ;
    for (int i = 0; i < S.Meisai_List->Count(); ++i) {
        const TMeisai_Rec M = MeisaiList_Get(S.Meisai_List, i);
        const EwTParamSetter P{&q};
        EwSetLineParams(P, M, seq);
        if (Work)
            P.Int("DATA_SEQ", S.DATA_SEQ);
        ReplaceTabsInParams(&q);
        q.ExecSQL();
    }
}

// Replaces one work estimate, identified by DATA_SEQ together with WK_READ_EST_SEQ. On a first
// save the deletes find nothing, which is fine. The inserts must use the same key pair, or old
// rows would remain beside the new ones. Totals and number counters are not involved.
void TDMQBSTESTM::UpdateWKES(const TSlip_Rec& LK_Denpyo)
{
    TFDConnection* C = Connection();
    C->ExecSQL(QStringLiteral("DELETE FROM QB_WKESDEN WHERE DATA_SEQ = :DATA_SEQ AND EST_SEQ = :EST_SEQ "),
               {LK_Denpyo.DATA_SEQ, LK_Denpyo.WK_READ_EST_SEQ});
    C->ExecSQL(QStringLiteral("DELETE FROM QB_WKESMEI WHERE DATA_SEQ = :DATA_SEQ AND EST_SEQ = :EST_SEQ "),
               {LK_Denpyo.DATA_SEQ, LK_Denpyo.WK_READ_EST_SEQ});
    InsertHeader(QStringLiteral("QB_WKESDEN"), LK_Denpyo, true);
    InsertLines(QStringLiteral("QB_WKESMEI"), LK_Denpyo, true);
}

// Must run before the store is asked to write an estimate through these hooks. Each call gets its
// own short-lived module, so FMode does not carry over from one store to the next.
void TDMQBSTESTM::InstallEstmWriter()
{
    TEstmWriterHooks H;
    H.MakeESDen = [](TDMQBPRMSLIP* Model, TSlip_Rec& SRec, const QString& Mode) {
        TDMQBSTESTM DM(Model);
        DM.MakeESDen(Model, SRec, Mode);
    };
    H.UpdateWKES = [](const TSlip_Rec& SRec) {
        TDMQBSTESTM DM(nullptr);
        DM.UpdateWKES(SRec);
    };
    TDMQBPRMSLIP_Store::SetEstmWriter(std::move(H));
}
