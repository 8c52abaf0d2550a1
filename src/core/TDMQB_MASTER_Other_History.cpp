// TDMQB_MASTER: the customer history (QB_TKRIREKI). Printed documents keep
// the number of the history row that holds the customer's data as printed,
// so a reprint shows the data of that day.
#include "core/QBMasterRecords.h"
#include "core/TDMQB_MASTER.h"

#include "core/TDM_CTRLINFO.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "shell/TLK_EXEINFO.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace {

// One printed column of a customer: its column name and how it travels
// between the record and a value.
struct OtherHist_Column {
    // The column name, which also serves as the parameter name in the insert and in the exact
    // search. The lists below are built from it, so it must match a real column in both
    // QB_TKRIREKI and QB_TOKUMSTR.
    const char* Name;
    // Chooses how a field is read and what NULL counts as: text is read as a string with '' for
    // NULL, a number as an integer with 0 for NULL.
    bool IsText;
    // Get and Set wrap one record member as a QVariant, so that reading, comparing, searching and
    // inserting can loop over the columns without naming members.
    std::function<QVariant(const TTKRIREKI_Rec&)> Get;
    std::function<void(TTKRIREKI_Rec&, const QVariant&)> Set;
};

// A text member has a fixed size, so it goes through QBFixedText and QBSetFixed instead of plain
// assignment. The lambdas capture nothing and work on whatever record is passed in.
#define OTHERHIST_TXT(COL, MEM)                                                                              \
    OtherHist_Column                                                                                         \
    {                                                                                                        \
        COL, true, [](const TTKRIREKI_Rec& r) { return QVariant(QBFixedText(r.MEM)); },                     \
            [](TTKRIREKI_Rec& r, const QVariant& v) { QBSetFixed(r.MEM, v.toString()); }                     \
    }
// A number is copied as it is. On the way back, toInt turns a value that is not a number into 0.
#define OTHERHIST_INT(COL, MEM)                                                                              \
    OtherHist_Column                                                                                         \
    {                                                                                                        \
        COL, false, [](const TTKRIREKI_Rec& r) { return QVariant(r.MEM); },                                 \
            [](TTKRIREKI_Rec& r, const QVariant& v) { r.MEM = v.toInt(); }                                   \
    }

// The customer data that a history row keeps (without TR_SEQ and the
// working layout numbers), in the order of the record.
const std::vector<OtherHist_Column>& OtherHist_Columns()
{
    // Built once, on the first call. Column lists, parameters and values are produced by walking
    // this table in the same order, which keeps them in step. A column added here joins the
    // selects, the insert, the comparison and the exact search together, so both tables must have
    // it first.
    static const std::vector<OtherHist_Column> cols = {
        OTHERHIST_INT("CSTM_CD", Cstm_CD),
        OTHERHIST_TXT("CSTM_NM", Cstm_Nm),
        OTHERHIST_TXT("CSTM_KANA", CSTM_KANA),
        OTHERHIST_TXT("BRANCH_NM", BRANCH_NM),
        OTHERHIST_TXT("BRANCH_KANA", BRANCH_KANA),
        OTHERHIST_TXT("INITIAL_WORD", INITIAL_WORD),
        OTHERHIST_TXT("CSTM_NM2", CSTM_NM2),
        OTHERHIST_TXT("POSTNO", POSTNO),
        OTHERHIST_TXT("ADDRESS1", ADDRESS1),
        OTHERHIST_TXT("ADDRESS2", ADDRESS2),
        OTHERHIST_TXT("ADDRESS3", ADDRESS3),
        OTHERHIST_TXT("PHONENO", PHONENO),
        OTHERHIST_TXT("PHONENO2", PHONENO2),
        OTHERHIST_TXT("FAXNO", FAXNO),
        OTHERHIST_TXT("DAIHYO_POST_NM", DAIHYO_POST_NM),
        OTHERHIST_TXT("DAIHYO_NM", DAIHYO_NM),
        OTHERHIST_TXT("DAIHYO_KANA", DAIHYO_KANA),
        OTHERHIST_INT("DAIHYO_BIRTH_YMD", DAIHYO_BIRTH_YMD),
        OTHERHIST_INT("IS_MAN", IS_MAN),
        OTHERHIST_TXT("EMAIL", EMAIL),
        OTHERHIST_TXT("URL", URL),
        OTHERHIST_TXT("AITE_NM", AITE_NM),
        OTHERHIST_TXT("AITE_POST_NM", AITE_POST_NM),
        OTHERHIST_TXT("AITE_TEL1", AITE_TEL1),
        OTHERHIST_TXT("AITE_TEL2", AITE_TEL2),
        OTHERHIST_TXT("AITE_EMAIL", AITE_EMAIL),
        OTHERHIST_TXT("MEMO1", MEMO1),
        OTHERHIST_TXT("MEMO2", MEMO2),
        OTHERHIST_TXT("MEMO3", MEMO3),
        OTHERHIST_INT("BIL_DAY1", BIL_DAY1),
        OTHERHIST_INT("BIL_DAY2", BIL_DAY2),
        OTHERHIST_INT("SIGHT1", SIGHT1),
        OTHERHIST_INT("RCV_PAY_DAY1", RCV_PAY_DAY1),
        OTHERHIST_INT("SIGHT2", SIGHT2),
        OTHERHIST_INT("RCV_PAY_DAY2", RCV_PAY_DAY2),
        OTHERHIST_INT("DRF_SIGHT", DRF_SIGHT),
        OTHERHIST_INT("TANTO_CD", Tanto_CD),
        OTHERHIST_INT("CSTM_CAT", Cstm_Cat),
        OTHERHIST_INT("KND_KEISHO", KND_KEISHO),
    };
    return cols;
}

#undef OTHERHIST_TXT
#undef OTHERHIST_INT

// The alias is put directly before each name and has to bring its own dot: "T." gives "T.CSTM_CD,
// T.CSTM_NM" and so on.
QString OtherHist_ColumnList(const QString& Alias = QString())
{
    QStringList names;
    for (const auto& c : OtherHist_Columns())
        names << Alias + QString::fromLatin1(c.Name);
    return names.join(QStringLiteral(", "));
}

// Compares the customer code and the printed data. TR_SEQ and the layout numbers are not in the
// column table, so two rows that differ in these alone count as the same data.
bool OtherHist_SameData(const TTKRIREKI_Rec& A, const TTKRIREKI_Rec& B)
{
    for (const auto& c : OtherHist_Columns())
        if (c.Get(A) != c.Get(B))
            return false;
    return true;
}

// The record of the current row; NULL reads as empty / 0.
TTKRIREKI_Rec OtherHist_FromQuery(TFDQuery* Q, bool WithLayouts)
{
    TTKRIREKI_Rec r;
    for (const auto& c : OtherHist_Columns()) {
        // A column that the query does not select is skipped, and its member keeps the value of a
        // fresh record.
        TField* f = Q->FindField(QString::fromLatin1(c.Name));
        if (!f)
            continue;
        c.Set(r, c.IsText ? QVariant(f->GetAsString()) : QVariant(f->GetAsInteger()));
    }
    // Optional, because the selects on the customer master have no TR_SEQ. Those records keep the
    // number of a fresh record.
    if (TField* f = Q->FindField(QStringLiteral("TR_SEQ")))
        r.TR_SEQ = f->GetAsInteger();
    // The lists from QB_TOKUMSTR ask for this, since they select the two layout columns.
    // FieldByName is used without a check for a missing column, so pass true just for a query that
    // selects both.
    if (WithLayouts) {
        r.WK_DLV_LAYOUT_SEQ = Q->FieldByName(QStringLiteral("DLV_LAYOUT_SEQ"))->AsInteger;
        r.WK_BIL_LAYOUT_SEQ = Q->FieldByName(QStringLiteral("BIL_LAYOUT_SEQ"))->AsInteger;
    }
    return r;
}

// The parameters of a list of customer codes (":CD0, :CD1, ..."), bound by
// OtherHist_BindCodes: one query loads several customers' rows.
QString OtherHist_CodeParams(const QList<int>& CDs)
{
    QStringList params;
    // The parameters are numbered by position and not by code: the codes 7 and 9 give ":CD0,
    // :CD1". An empty list gives an empty text, which would leave "IN ()" in the SQL, so the
    // callers return before they get here.
    for (int i = 0; i < CDs.size(); ++i)
        params << QStringLiteral(":CD%1").arg(i);
    return params.join(QStringLiteral(", "));
}

// Needs the same list that built the parameter text, since value i goes to the parameter CDi.
void OtherHist_BindCodes(TFDQuery* Q, const QList<int>& CDs)
{
    for (int i = 0; i < CDs.size(); ++i)
        Q->ParamByName(QStringLiteral("CD%1").arg(i))->AsInteger = CDs[i];
}

// The query must have its parameters bound before this call, because it is opened here. What the
// list held before is dropped.
void OtherHist_Fill(TFDQuery* Q, QList<TTKRIREKI_Rec>& AList, bool WithLayouts)
{
    AList.clear();
    Q->Open();
    for (Q->First(); !Q->Eof(); Q->Next())
        AList.append(OtherHist_FromQuery(Q, WithLayouts));
}

// The next history number: the control row's counter + 1 (never below a
// stored number), the counter advanced. Inside the caller's transaction.
int OtherHist_TakeTrSeq(TFDConnection* Conn)
{
    // NULL reads as 0, so an empty history with a counter of 0 starts at 1. With a counter of 120
    // and a highest stored number of 125, the next number is 126, not 121, which would risk a
    // number already in use.
    const int counter = Conn->ExecSQLScalar(QStringLiteral("SELECT MAX_TR_SEQ FROM QB_CTRLINFO WHERE REC_NO = 1")).toInt();
    const int stored = Conn->ExecSQLScalar(QStringLiteral("SELECT MAX(TR_SEQ) FROM QB_TKRIREKI")).toInt();
    const int seq = std::max(counter, stored) + 1;
    // The counter is advanced before the row is inserted. Both belong in one transaction, so that
    // a rollback takes back the number together with the row.
    Conn->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET MAX_TR_SEQ = :MAX_TR_SEQ WHERE REC_NO = 1"), {seq});
    CtrlInfo_NoteStored(QStringLiteral("MAX_TR_SEQ"), seq);
    return seq;
}

// Writes the record under the number and flags given as arguments; the TR_SEQ inside R is ignored.
void OtherHist_Insert(TFDConnection* Conn, const TTKRIREKI_Rec& R, int TrSeq, int IsLast, int KndTempData)
{
    QStringList params;
    // The values are matched to the parameters by position. These three come first, as in the
    // VALUES list, and the loop then adds the columns in table order. A change to the SQL text
    // must be repeated here.
    QVariantList values{TrSeq, IsLast, KndTempData};
    for (const auto& c : OtherHist_Columns()) {
        params << QStringLiteral(":") + QString::fromLatin1(c.Name);
        values << c.Get(R);
    }
    Conn->ExecSQL(QStringLiteral("INSERT INTO QB_TKRIREKI (TR_SEQ, IS_LAST, KND_TEMPDATA, %1)"
                                 " VALUES (:TR_SEQ, :IS_LAST, :KND_TEMPDATA, %2)")
                      .arg(OtherHist_ColumnList(), params.join(QStringLiteral(", "))),
                  values);
}

} // namespace

// Returns the number of the history row that holds the customer's present master data and adds
// such a row when the latest one differs. RIREKI_List must already contain the customer's latest
// row, or a new one is written for unchanged data. Call it inside a transaction, as a new number
// may be taken.
int TDMQB_MASTER::GetSeqNo_TKRIREKI_withInsert(QList<TTKRIREKI_Rec>& RIREKI_List, const QList<TTKRIREKI_Rec>& MSTR_List,
                                                int CD)
{
    const TTKRIREKI_Rec* mst = nullptr;
    for (const auto& r : MSTR_List)
        if (r.Cstm_CD == CD) {
            mst = &r;
            break;
        }
    // Without a master record there is nothing to keep; 0 tells the caller that no history row was
    // found or made.
    if (!mst)
        return 0;
    // The customer's latest history row: the highest number of the code.
    const TTKRIREKI_Rec* last = nullptr;
    // The highest number is searched for, so the order of the list does not matter. Older rows are
    // not reused: data that changes from A to B and back to A gets a third row.
    for (const auto& r : RIREKI_List)
        if (r.Cstm_CD == CD && (!last || r.TR_SEQ > last->TR_SEQ))
            last = &r;
    // Unchanged data needs no write, so several documents printed for one customer share a history
    // number.
    if (last && OtherHist_SameData(*last, *mst))
        return last->TR_SEQ;

    TFDConnection* conn = Connection();
    TTKRIREKI_Rec rec = *mst;
    const int seq = OtherHist_TakeTrSeq(conn);
    // The old mark is cleared before the insert. In the opposite order this statement would also
    // clear the mark of the new row, and the customer would have no latest row.
    conn->ExecSQL(QStringLiteral("UPDATE QB_TKRIREKI SET IS_LAST = 0 WHERE CSTM_CD = :CSTM_CD AND IS_LAST = 1"), {CD});
    // The new row becomes the latest. KND_TEMPDATA is 1 when PcRole is 1 and 0 otherwise.
    OtherHist_Insert(conn, rec, seq, 1, TLK_EXEINFO.PcRole == 1 ? 1 : 0);
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    // The list is kept in step with the table, so the next call for this customer finds the row
    // and returns the same number without another insert. The layout numbers came from the master
    // and are cleared, because a history row does not store them.
    rec.TR_SEQ = seq;
    rec.WK_DLV_LAYOUT_SEQ = 0;
    rec.WK_BIL_LAYOUT_SEQ = 0;
    RIREKI_List.append(rec);
    return seq;
}

// Replaces the list with the whole history in number order or, with OnlyLast, with the rows marked
// as latest in customer order.
void TDMQB_MASTER::Make_List_TKRIREKI(QList<TTKRIREKI_Rec>& AList, bool OnlyLast)
{
    std::unique_ptr<TFDQuery> q(NewOtherQuery(
        QStringLiteral("SELECT TR_SEQ, %1 FROM QB_TKRIREKI").arg(OtherHist_ColumnList())
        + (OnlyLast ? QStringLiteral(" WHERE IS_LAST = 1 ORDER BY CSTM_CD, TR_SEQ") : QStringLiteral(" ORDER BY TR_SEQ"))));
    OtherHist_Fill(q.get(), AList, false);
}

void TDMQB_MASTER::Make_List_TKRIREKI_byCD(QList<TTKRIREKI_Rec>& AList, int CD)
{
    Make_List_TKRIREKI_byCD(AList, QList<int>{CD});
}

void TDMQB_MASTER::Make_List_TKRIREKI_byCD(QList<TTKRIREKI_Rec>& AList, const QList<int>& CDs)
{
    // Cleared before the check, so an empty request gives an empty list and not the rows of an
    // earlier call.
    AList.clear();
    if (CDs.isEmpty())
        return;
    std::unique_ptr<TFDQuery> q(NewOtherQuery(QStringLiteral("SELECT TR_SEQ, %1 FROM QB_TKRIREKI WHERE CSTM_CD IN (%2) ORDER BY TR_SEQ")
                                                  .arg(OtherHist_ColumnList(), OtherHist_CodeParams(CDs))));
    OtherHist_BindCodes(q.get(), CDs);
    OtherHist_Fill(q.get(), AList, false);
}

// Loads the customer master in the shape of history records, so that OtherHist_SameData can
// compare the two. Code 999999 is left out of this list.
void TDMQB_MASTER::Make_List_TOKUMSTR(QList<TTKRIREKI_Rec>& AList)
{
    std::unique_ptr<TFDQuery> q(NewOtherQuery(
        QStringLiteral("SELECT %1, DLV_LAYOUT_SEQ, BIL_LAYOUT_SEQ FROM QB_TOKUMSTR WHERE CSTM_CD <> 999999 ORDER BY CSTM_CD")
            .arg(OtherHist_ColumnList())));
    OtherHist_Fill(q.get(), AList, true);
}

void TDMQB_MASTER::Make_List_TOKUMSTR_byCD(QList<TTKRIREKI_Rec>& AList, int CD)
{
    Make_List_TOKUMSTR_byCD(AList, QList<int>{CD});
}

// Returns the rows for the codes asked for, in code order and not in the order of the request. A
// code without a master row is simply absent from the result.
void TDMQB_MASTER::Make_List_TOKUMSTR_byCD(QList<TTKRIREKI_Rec>& AList, const QList<int>& CDs)
{
    AList.clear();
    if (CDs.isEmpty())
        return;
    std::unique_ptr<TFDQuery> q(
        NewOtherQuery(QStringLiteral("SELECT %1, DLV_LAYOUT_SEQ, BIL_LAYOUT_SEQ FROM QB_TOKUMSTR WHERE CSTM_CD IN (%2) "
                                     "ORDER BY CSTM_CD")
                          .arg(OtherHist_ColumnList(), OtherHist_CodeParams(CDs))));
    OtherHist_BindCodes(q.get(), CDs);
    OtherHist_Fill(q.get(), AList, true);
}

// Returns a copy. When the code is not in the list, the result is a fresh record, so the caller
// has to check it before using it.
TTKRIREKI_Rec TDMQB_MASTER::GetRec_TKRIREKI_Mst_byCD(const QList<TTKRIREKI_Rec>& AList, int CD)
{
    for (const auto& r : AList)
        if (r.Cstm_CD == CD)
            return r;
    return TTKRIREKI_Rec();
}

TTKRIREKI_Rec TDMQB_MASTER::GetRec_TKRIREKI_bySeq(const QList<TTKRIREKI_Rec>& AList, int Seq)
{
    for (const auto& r : AList)
        if (r.TR_SEQ == Seq)
            return r;
    return TTKRIREKI_Rec();
}

// Looks for a history row whose data equals the current row of AQuery, which must be open and on a
// row. The highest matching number wins. MAX over no rows is NULL, so no match gives 0.
int TDMQB_MASTER::GetSeqNo_TKRIREKI_byQry(TFDQuery* AQuery)
{
    const TTKRIREKI_Rec rec = OtherHist_FromQuery(AQuery, false);
    QStringList conds;
    QVariantList values;
    for (const auto& c : OtherHist_Columns()) {
        const QString n = QString::fromLatin1(c.Name);
        // The record has already turned NULL into '' or 0, and in SQL a NULL column equals
        // neither. COALESCE brings the stored side to the same form: FAXNO becomes
        // "COALESCE(FAXNO, '') = :FAXNO".
        conds << (c.IsText ? QStringLiteral("COALESCE(%1, '') = :%1") : QStringLiteral("COALESCE(%1, 0) = :%1")).arg(n);
        values << c.Get(rec);
    }
    return Connection()
        ->ExecSQLScalar(QStringLiteral("SELECT MAX(TR_SEQ) FROM QB_TKRIREKI WHERE ") + conds.join(QStringLiteral(" AND ")),
                        values)
        .toInt();
}

// Stores the current row of AQuery under a new number and returns that number. It does not search
// for an equal row; GetSeqNo_TKRIREKI_byQry does that. Run it in the caller's transaction, because
// it advances the counter.
int TDMQB_MASTER::Insert_TKRIREKI_fromWK(TFDQuery* AQuery)
{
    TFDConnection* conn = Connection();
    const TTKRIREKI_Rec rec = OtherHist_FromQuery(AQuery, false);
    const int seq = OtherHist_TakeTrSeq(conn);
    // A snapshot of an earlier day brought from a peer PC: the customer's
    // latest row stays the latest.
    OtherHist_Insert(conn, rec, seq, 0, 0);
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    return seq;
}

// Hands out one insert query that is built on the first call and kept. The module owns it, so
// callers set its parameters and run it but must not delete it.
TFDQuery* TDMQB_MASTER::GetQuery_Insert_DVRIREKI()
{
    if (!FqryInsDVRIREKI) {
        // The condition matches no row: the open query supplies just the column structure from
        // which the insert is made.
        std::unique_ptr<TFDQuery> src(NewOtherQuery(QStringLiteral("SELECT * FROM QB_DVRIREKI WHERE 1 = 0")));
        src->Open();
        auto* q = new TFDQuery(this);
        q->Connection = Connection();
        MakeInsertSQL(src.get(), q, QStringLiteral("QB_DVRIREKI"));
        // Set last, so if building the statement throws, the member stays null and the next call
        // starts again.
        FqryInsDVRIREKI = q;
    }
    return FqryInsDVRIREKI;
}
