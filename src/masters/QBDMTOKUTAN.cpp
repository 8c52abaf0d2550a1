/*
 * Reads and writes customer-specific goods prices and their reserved revisions, and works out tax
 * rates and the tax-included or tax-excluded counterpart of a typed price. The loaders send one
 * joined query through Select and spread each result map over a TPriceRow with the Tt helpers. A
 * store first asks MayUpdate, then runs its write, the master-update mark, the log record and the
 * commit as one transaction. Each failure inside it arrives as an exception and ends in
 * ShowDbError, which rolls back. Reservation rows depend on two keep flags that loading and
 * storing must read the same way: 1 means the current price stays.
 */
#include "masters/QBDMTOKUTAN.h"

#include "admin/QBDMInternalControl.h"
#include "admin/ssCmnInternalCtrl.h"
#include "shell/QBDBErrors.h"
#include "shell/QBTraceLog.h"
#include "core/TDMQB_CmtxInfo.h"
#include "core/TDMQB_MASTER.h"
#include "util/TDM_001.h"
#include "core/TDM_CTRLINFO.h"
#include "masters/QBRCGOODS.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssAppDate.h"

#include <memory>

namespace TokuTan {

// Looks the connection up by name on each call and keeps no pointer. The stores call it inside
// their try block, so a missing connection is shown like any other database failure.
TFDConnection* Conn()
{
    TFDConnection* c = FDManager()->FindConnection(DMConnectionName());
    if (!c)
        throw EDatabaseError(QStringLiteral("会社データベースに接続されていません。"));
    return c;
}

// Binding is by position, not by name, so Values must follow the order in which the parameters
// appear in the SQL text. The rows are copied out before the query closes, so callers can run
// further queries while walking the result.
QList<QVariantMap> Select(const QString& Sql, const QVariantList& Values)
{
    TFDQuery q(nullptr);
    q.Connection = Conn();
    q.SQL->SetText(Sql);
    TFDParams* ps = q.Params();
    // Stops at the shorter of the two lists: surplus values are ignored and surplus parameters
    // stay unbound, without an error here.
    for (int i = 0; i < ps->Count() && i < Values.size(); ++i)
        ps->Items(i)->SetValue(Values.at(i));
    q.Open();
    QList<QVariantMap> rows;
    while (!q.Eof()) {
        QVariantMap m;
        // The field name is the map key, so two columns of the same name would leave only the
        // later one. Joined tables that share column names need aliases.
        for (int i = 0; i < q.FieldCount(); ++i)
            m.insert(q.Fields(i)->GetFieldName(), q.Fields(i)->GetValue());
        rows << m;
        q.Next();
    }
    q.Close();
    return rows;
}

// Without DMInternalControl the record is written under menu number 0. A refused write is turned
// into an exception so that the calling store leaves its transaction through the catch block and
// its data change is undone too.
void WriteLog(const QString& MenuId, const QString& Note, int Kind)
{
    TCICManager* mgr = TSingleton::GetCICManager();
    const int seq = DMInternalControl ? DMInternalControl->MenuIDtoSeq(MenuId) : 0;
    if (!mgr->WriteLog(TLK_EXEINFO.UserID, seq, Kind, Note, GetNow(), 0))
        throw Exception(QStringLiteral("操作ログを書き込めませんでした。"));
}

QString ErrorText(const std::exception& E)
{
    return ExceptionText(E);
}

// Rolls back before the message is shown, so no transaction stays open while the user reads it.
// The connection is looked up directly instead of through Conn(), which would throw again when the
// missing connection is the very error being reported. A message number of 0 is passed on as -1.
void ShowDbError(const std::exception& E, int DupNo, int ChangedNo)
{
    TFDConnection* c = FDManager()->FindConnection(DMConnectionName());
    if (c && c->InTransaction())
        c->RollbackAll();
    TellStoreError(nullptr, E, TKeyViolations::UniqueOrForeign, DupNo ? DupNo : -1, ChangedNo ? ChangedNo : -1);
}

// The tax number is consulted only when IS_USE_UR_CMTX_NO is 1; otherwise the fixed rate is
// returned whatever the date. The tax table is refreshed on each such call, which LoadByCustomer
// makes once per row.
int RateOn(const TGoodsTax& Tax, int Ymd)
{
    if (Tax.IS_USE_UR_CMTX_NO != 1)
        return Tax.UR_FIX_CMTX_RIT;
    TDMQB_CmtxInfo info(nullptr);
    info.Refresh();
    int rit = 0;
    if (!info.Check_GoodsCmtxNo_Ex(Tax.UR_CMTX_NO, Ymd, rit))
        return 0;
    return rit;
}

bool WholeYenTax()
{
    return Conn()->ExecSQLScalar(QStringLiteral("SELECT IS_INT_PRC_CMTX FROM QB_CTRLINFO WHERE REC_NO = 1")).toInt() == 1;
}

// Typing a tax-excluded price always overwrites the tax-included one. With 100 typed, rate 1000
// (10 %) and 0 decimals, the tax is 10 and Komi becomes 110; with Kazei other than 1 it becomes
// 100.
void DeriveFromNuki(Currency& Nuki, Currency& Komi, Currency Typed, int Kazei, int RateH, int Keta, bool WholeYen)
{
    Nuki = Typed;
    Komi = Kazei == 1 ? Nuki + GoodsPrice::TaxExclusive(Nuki, RateH, Keta, WholeYen) : Nuki;
}

// With 110 typed at rate 1000 and Nuki still 0, the contained tax of 10 is taken off and Nuki
// becomes 100. If 220 is typed next, Nuki stays 100 because it is no longer 0. Only goods with
// Kazei other than 1 have Nuki overwritten every time.
void DeriveFromKomi(Currency& Nuki, Currency& Komi, Currency Typed, int Kazei, int RateH, int Keta, bool WholeYen)
{
    Komi = Typed;
    if (Kazei != 1)
        Nuki = Komi;
    else if (Nuki == Currency())
        Nuki = Komi - GoodsPrice::TaxInclusive(Komi, RateH, Keta, WholeYen);
}

namespace {

// The column holds the price times 10,000, so 12345000 becomes 1234.5. Null, as an outer join
// gives for an absent row, becomes zero; callers that must tell the two apart test the variant
// first.
Currency TtCur(const QVariant& V)
{
    return V.isNull() ? Currency() : Currency::FromRaw(V.toLongLong());
}

void TtGoodsFields(const QVariantMap& m, TPriceRow& r)
{
    r.GOODS_SEQ = m.value(QStringLiteral("GOODS_SEQ")).toInt();
    r.GOODS_CD = m.value(QStringLiteral("GOODS_CD")).toString();
    r.GOODS_NM = m.value(QStringLiteral("GOODS_NM")).toString();
    r.GOODS_TYPE = m.value(QStringLiteral("GOODS_TYPE")).toString();
    r.GOODS_GR = m.value(QStringLiteral("GOODS_GR")).toInt();
    r.GOODS_GR_NM = m.value(QStringLiteral("GOODS_GR_NM")).toString();
    r.KETA = m.value(QStringLiteral("UR_PRICE_KETA")).toInt();
    r.Tax.KND_UR_KAZEI = m.value(QStringLiteral("KND_UR_KAZEI")).toInt();
    r.Tax.IS_USE_UR_CMTX_NO = m.value(QStringLiteral("IS_USE_UR_CMTX_NO")).toInt();
    r.Tax.UR_CMTX_NO = m.value(QStringLiteral("UR_CMTX_NO")).toInt();
    r.Tax.UR_FIX_CMTX_RIT = m.value(QStringLiteral("UR_FIX_CMTX_RIT")).toInt();
}

void TtCustomerFields(const QVariantMap& m, TPriceRow& r)
{
    r.CSTM_CD = m.value(QStringLiteral("CSTM_CD")).toInt();
    r.INITIAL_WORD = m.value(QStringLiteral("INITIAL_WORD")).toString();
    r.CSTM_NM = m.value(QStringLiteral("CSTM_NM")).toString();
    r.BRANCH_NM = m.value(QStringLiteral("BRANCH_NM")).toString();
    r.TANTO_CD = m.value(QStringLiteral("TANTO_CD")).toInt();
    r.TANTO_NM = m.value(QStringLiteral("TANTO_NM")).toString();
}

// Prices of a loaded row: normal mode the customer's prices; reservation
// mode the current prices (customer's, else the goods' price 1), the flags
// and the prices after the revision, with the flags made to agree.
void TtPriceFields(const QVariantMap& m, TPriceRow& r, bool Reserve)
{
    const QVariant pk = m.value(QStringLiteral("P_KOMI"));
    const QVariant pn = m.value(QStringLiteral("P_NUKI"));
    // The price table is outer joined, so a null P_KOMI stands for an absent price row.
    r.HasPrice = !pk.isNull();
    if (!Reserve) {
        r.KOMITAN = TtCur(pk);
        r.NUKITAN = TtCur(pn);
        return;
    }
    r.NOW_KOMITAN = r.HasPrice ? TtCur(pk) : TtCur(m.value(QStringLiteral("UR_KOMI_PRC1")));
    r.NOW_NUKITAN = r.HasPrice ? TtCur(pn) : TtCur(m.value(QStringLiteral("UR_NUKI_PRC1")));
    const QVariant kk = m.value(QStringLiteral("R_KEEP_KOMI"));
    const QVariant kn = m.value(QStringLiteral("R_KEEP_NUKI"));
    // Without a reservation row the flags are null and count as 1, so both prices after the
    // revision equal the current ones.
    r.IS_KEEP_KOMI = kk.isNull() ? 1 : kk.toInt();
    r.IS_KEEP_NUKI = kn.isNull() ? 1 : kn.toInt();
    const QVariant rk = m.value(QStringLiteral("R_KOMI"));
    const QVariant rn = m.value(QStringLiteral("R_NUKI"));
    r.KOMITAN = (r.IS_KEEP_KOMI == 1 || rk.isNull()) ? r.NOW_KOMITAN : TtCur(rk);
    r.NUKITAN = (r.IS_KEEP_NUKI == 1 || rn.isNull()) ? r.NOW_NUKITAN : TtCur(rn);
    // The flags are worked out again from the prices, so this must come after both prices are
    // chosen. With a current price of 100, a reserved 110 gives flag 0; a reserved 100 gives flag
    // 1 even if the table holds 0. A row whose flags both end up 1 is one StoreReserve would
    // delete.
    r.IS_KEEP_NUKI = r.NUKITAN == r.NOW_NUKITAN ? 1 : 0;
    r.IS_KEEP_KOMI = r.KOMITAN == r.NOW_KOMITAN ? 1 : 0;
}

const QString kTtGoodsCols = QStringLiteral(
    "G.GOODS_SEQ, G.GOODS_CD, G.GOODS_NM, G.GOODS_TYPE, G.GOODS_GR, GR.GOODS_GR_NM, G.UR_PRICE_KETA, G.KND_UR_KAZEI, "
    "G.IS_USE_UR_CMTX_NO, G.UR_CMTX_NO, G.UR_FIX_CMTX_RIT, G.UR_NUKI_PRC1, G.UR_KOMI_PRC1");
// Price and reservation tables share the column names KOMI_PRC and NUKI_PRC. The P_ and R_ aliases
// keep them apart in the row map, and TtPriceFields reads them by these names.
const QString kTtPriceCols = QStringLiteral(
    "P.KOMI_PRC AS P_KOMI, P.NUKI_PRC AS P_NUKI, R.KOMI_PRC AS R_KOMI, R.NUKI_PRC AS R_NUKI, "
    "R.IS_KEEP_KOMI_PRC AS R_KEEP_KOMI, R.IS_KEEP_NUKI_PRC AS R_KEEP_NUKI");

} // namespace

QList<TPriceRow> LoadByCustomer(int CstmCd, int LinkCd, bool Reserve, int RateYmd)
{
    // The group is outer joined so that goods in group 999 are listed without a group row; goods
    // of another group need one. The brackets around the price condition matter: without them the
    // OR added for reservation mode would let rows past the other filters. That OR brings in goods
    // that have a reservation but no customer price.
    const QString sql =
        QStringLiteral("SELECT ") + kTtGoodsCols + QStringLiteral(", ") + kTtPriceCols +
        QStringLiteral(" FROM QB_GODSMSTR G"
                       " LEFT JOIN QB_GODSGRUP GR ON GR.GOODS_GR = G.GOODS_GR"
                       " JOIN QB_GODSLINK L ON L.GOODS_SEQ = G.GOODS_SEQ AND L.LINK_CD = :LK"
                       " LEFT JOIN QB_GODSPRCE P ON P.GOODS_SEQ = G.GOODS_SEQ AND P.CSTM_CD = :C1"
                       " LEFT JOIN QB_GODSRSVT R ON R.GOODS_SEQ = G.GOODS_SEQ AND R.CSTM_CD = :C2"
                       " WHERE G.IS_UTIZEI <> 1 AND (GR.GOODS_GR IS NOT NULL OR G.GOODS_GR = 999)"
                       " AND (P.CSTM_CD IS NOT NULL") +
        (Reserve ? QStringLiteral(" OR R.CSTM_CD IS NOT NULL") : QString()) +
        QStringLiteral(") ORDER BY G.GOODS_CD");
    QList<TPriceRow> out;
    for (const QVariantMap& m : Select(sql, {LinkCd, CstmCd, CstmCd})) {
        TPriceRow r;
        TtGoodsFields(m, r);
        // The query selects no customer columns, so the code comes from the argument and the
        // customer's names stay empty.
        r.CSTM_CD = CstmCd;
        TtPriceFields(m, r, Reserve);
        r.RateH = RateOn(r.Tax, RateYmd);
        out << r;
    }
    return out;
}

// Starts from the customers of the access group and joins the single goods item to each, so the
// goods fields repeat in every row. No rate is looked up here: RateH stays 0, and a caller needing
// one uses RateOn with the row's Tax.
QList<TPriceRow> LoadByGoods(int GoodsSeq, int LinkCd, bool Reserve)
{
    const QString sql =
        QStringLiteral("SELECT T.CSTM_CD, T.INITIAL_WORD, T.CSTM_NM, T.BRANCH_NM, T.TANTO_CD, S.TANTO_NM, ") + kTtGoodsCols +
        QStringLiteral(", ") + kTtPriceCols +
        QStringLiteral(" FROM QB_TOKUMSTR T"
                       " JOIN QB_TOKULINK TL ON TL.CSTM_CD = T.CSTM_CD AND TL.LINK_CD = :LK"
                       " LEFT JOIN QB_TANTMSTR S ON S.TANTO_CD = T.TANTO_CD"
                       " JOIN QB_GODSMSTR G ON G.GOODS_SEQ = :G1"
                       " LEFT JOIN QB_GODSGRUP GR ON GR.GOODS_GR = G.GOODS_GR"
                       " LEFT JOIN QB_GODSPRCE P ON P.CSTM_CD = T.CSTM_CD AND P.GOODS_SEQ = G.GOODS_SEQ"
                       " LEFT JOIN QB_GODSRSVT R ON R.CSTM_CD = T.CSTM_CD AND R.GOODS_SEQ = G.GOODS_SEQ"
                       " WHERE (P.CSTM_CD IS NOT NULL") +
        (Reserve ? QStringLiteral(" OR R.CSTM_CD IS NOT NULL") : QString()) + QStringLiteral(") ORDER BY T.CSTM_CD");
    QList<TPriceRow> out;
    for (const QVariantMap& m : Select(sql, {LinkCd, GoodsSeq})) {
        TPriceRow r;
        TtGoodsFields(m, r);
        TtCustomerFields(m, r);
        TtPriceFields(m, r, Reserve);
        out << r;
    }
    return out;
}

// Goods number 0 is never found. On success only the goods side, the current prices and HasPrice
// are filled; KOMITAN, NUKITAN and the keep flags stay as they were. On False the row is
// untouched.
bool FindGoods(const QString& Code, int LinkCd, TPriceRow& Row)
{
    const QList<QVariantMap> rows =
        Select(QStringLiteral("SELECT ") + kTtGoodsCols +
                   QStringLiteral(", G.IS_UTIZEI FROM QB_GODSMSTR G"
                                  " JOIN QB_GODSLINK L ON L.GOODS_SEQ = G.GOODS_SEQ AND L.LINK_CD = :LK"
                                  " LEFT JOIN QB_GODSGRUP GR ON GR.GOODS_GR = G.GOODS_GR"
                                  " WHERE G.GOODS_CD = :CD AND G.GOODS_SEQ <> 0"),
               {LinkCd, Code});
    if (rows.isEmpty())
        return false;
    TtGoodsFields(rows.first(), Row);
    Row.NOW_NUKITAN = TtCur(rows.first().value(QStringLiteral("UR_NUKI_PRC1")));
    Row.NOW_KOMITAN = TtCur(rows.first().value(QStringLiteral("UR_KOMI_PRC1")));
    // For a row filled here HasPrice does not tell whether a customer price exists, unlike in rows
    // from the loaders.
    Row.HasPrice = rows.first().value(QStringLiteral("IS_UTIZEI")).toInt() == 1; // caller reads IsUtizei
    return true;
}

// Staff is outer joined, so a customer without a matching staff row is still found, with an empty
// TANTO_NM. The goods side and the prices of Row are not touched.
bool FindCustomer(int CstmCd, int LinkCd, TPriceRow& Row)
{
    const QList<QVariantMap> rows =
        Select(QStringLiteral("SELECT T.CSTM_CD, T.INITIAL_WORD, T.CSTM_NM, T.BRANCH_NM, T.TANTO_CD, S.TANTO_NM"
                              " FROM QB_TOKUMSTR T"
                              " JOIN QB_TOKULINK TL ON TL.CSTM_CD = T.CSTM_CD AND TL.LINK_CD = :LK"
                              " LEFT JOIN QB_TANTMSTR S ON S.TANTO_CD = T.TANTO_CD"
                              " WHERE T.CSTM_CD = :C"),
               {LinkCd, CstmCd});
    if (rows.isEmpty())
        return false;
    TtCustomerFields(rows.first(), Row);
    return true;
}

// Needs GOODS_SEQ to be set already, for instance by FindGoods. The prices are read afresh from
// the master; if the item is gone, the row keeps its old values.
void TakeGoodsPrice1(TPriceRow& Row)
{
    const QList<QVariantMap> rows = Select(
        QStringLiteral("SELECT UR_NUKI_PRC1, UR_KOMI_PRC1, UR_PRICE_KETA FROM QB_GODSMSTR WHERE GOODS_SEQ = :S"),
        {Row.GOODS_SEQ});
    if (rows.isEmpty())
        return;
    Row.NUKITAN = Row.NOW_NUKITAN = TtCur(rows.first().value(QStringLiteral("UR_NUKI_PRC1")));
    Row.KOMITAN = Row.NOW_KOMITAN = TtCur(rows.first().value(QStringLiteral("UR_KOMI_PRC1")));
    Row.KETA = rows.first().value(QStringLiteral("UR_PRICE_KETA")).toInt();
    // New and current prices are equal at this point, so both flags are 1. Storing the row as a
    // reservation in this state would delete instead of insert.
    Row.IS_KEEP_NUKI = Row.IS_KEEP_KOMI = 1;
}

// Shows its own message, so callers simply return False. The stores ask it before they start a
// transaction.
bool MayUpdate(const QString& MenuId)
{
    if (TLK_EXEINFO.PcRole == 1 || !CanUpdateMenu(MenuId)) {
        ErrorMessage(QStringLiteral("更新する権限がありません。"));
        return false;
    }
    return true;
}

// Insert must match what the table holds: the insert branch does not look for an existing row, and
// the update branch fails when it changes none. Prices go in as raw values, so 110 is stored as
// 1100000.
bool StorePrice(int CstmCd, int GoodsSeq, Currency Nuki, Currency Komi, bool Insert, const QString& MenuId, int DupNo,
                int ChangedNo)
{
    if (!MayUpdate(MenuId))
        return false;
    try {
        TFDConnection* c = Conn();
        c->StartTransaction();
        if (Insert) {
            c->ExecSQL(QStringLiteral("INSERT INTO QB_GODSPRCE (CSTM_CD, GOODS_SEQ, KOMI_PRC, NUKI_PRC, UPD_YMD)"
                                      " VALUES (:C, :S, :K, :N, 0)"),
                       {CstmCd, GoodsSeq, qlonglong(Komi.Raw()), qlonglong(Nuki.Raw())});
        } else {
            const int n = c->ExecSQL(QStringLiteral("UPDATE QB_GODSPRCE SET KOMI_PRC = :K, NUKI_PRC = :N"
                                                    " WHERE CSTM_CD = :C AND GOODS_SEQ = :S"),
                                     {qlonglong(Komi.Raw()), qlonglong(Nuki.Raw()), CstmCd, GoodsSeq});
            // A row deleted meanwhile by another workstation is not
            // brought back silently.
            if (n == 0)
                throw EDatabaseError(QStringLiteral("すでに他のクライアントで修正／削除されています。"));
        }
        if (DMQB_MASTER)
            DMQB_MASTER->SetMasterUpdate(false);
        // Logged before the commit, so the price and its log record are kept or undone together.
        WriteLog(MenuId, QStringLiteral("得意先別商品単価"));
        c->Commit();
    } catch (const std::exception& E) {
        ShowDbError(E, DupNo, ChangedNo);
        return false;
    }
    return true;
}

bool DeletePrice(int CstmCd, int GoodsSeq, const QString& MenuId, int DupNo, int ChangedNo)
{
    if (!MayUpdate(MenuId))
        return false;
    try {
        TFDConnection* c = Conn();
        c->StartTransaction();
        // The number of deleted rows is not checked, so a pair already gone also counts as success
        // and is logged. A reservation of the pair is left alone; reservation mode then still
        // lists it, with the goods' price 1 as the current price.
        c->ExecSQL(QStringLiteral("DELETE FROM QB_GODSPRCE WHERE CSTM_CD = :C AND GOODS_SEQ = :S"), {CstmCd, GoodsSeq});
        if (DMQB_MASTER)
            DMQB_MASTER->SetMasterUpdate(false);
        WriteLog(MenuId, QStringLiteral("得意先別商品単価"));
        c->Commit();
    } catch (const std::exception& E) {
        ShowDbError(E, DupNo, ChangedNo);
        return false;
    }
    return true;
}

// The keep flags of Row choose the action, so they must agree with its prices before the call.
// Deleted is set before the commit and therefore counts only together with a True result.
bool StoreReserve(int CstmCd, int GoodsSeq, const TPriceRow& Row, const QString& MenuId, int DupNo, int ChangedNo,
                  bool* Deleted)
{
    if (Deleted)
        *Deleted = false;
    if (!MayUpdate(MenuId))
        return false;
    const QString note = QStringLiteral("得意先別商品単価（予約）");
    // Cancelling a reservation tells any failure by the database's own text;
    // only storing one names a duplicate or a row changed meanwhile.
    const bool cancel = Row.IS_KEEP_NUKI == 1 && Row.IS_KEEP_KOMI == 1;
    try {
        TFDConnection* c = Conn();
        c->StartTransaction();
        if (cancel) {
            const int n =
                c->ExecSQL(QStringLiteral("DELETE FROM QB_GODSRSVT WHERE CSTM_CD = :C AND GOODS_SEQ = :S"), {CstmCd, GoodsSeq});
            // Cancelling a reservation that does not exist succeeds without a log record or a
            // master-update mark.
            if (n > 0) {
                if (DMQB_MASTER)
                    DMQB_MASTER->SetMasterUpdate(false);
                WriteLog(MenuId, note);
            }
            if (Deleted)
                *Deleted = n > 0;
        } else {
            // A kept price is stored as 0, not as today's amount. Loading ignores that 0 because
            // the flag is 1 and takes the current price, so a later change of the current price
            // carries through.
            const qlonglong nuki = Row.IS_KEEP_NUKI == 1 ? 0 : qlonglong(Row.NUKITAN.Raw());
            const qlonglong komi = Row.IS_KEEP_KOMI == 1 ? 0 : qlonglong(Row.KOMITAN.Raw());
            const int n = c->ExecSQL(QStringLiteral("UPDATE QB_GODSRSVT SET IS_KEEP_NUKI_PRC = :KN, IS_KEEP_KOMI_PRC = :KK,"
                                                    " KOMI_PRC = :K, NUKI_PRC = :N WHERE CSTM_CD = :C AND GOODS_SEQ = :S"),
                                     {Row.IS_KEEP_NUKI, Row.IS_KEEP_KOMI, komi, nuki, CstmCd, GoodsSeq});
            // No updated row means the pair has no reservation yet, so one is inserted in the same
            // transaction. The value order differs from the update's because binding follows each
            // statement's own parameter order.
            if (n == 0)
                c->ExecSQL(QStringLiteral("INSERT INTO QB_GODSRSVT (CSTM_CD, GOODS_SEQ, IS_KEEP_NUKI_PRC, IS_KEEP_KOMI_PRC,"
                                          " NUKI_PRC, KOMI_PRC) VALUES (:C, :S, :KN, :KK, :N, :K)"),
                           {CstmCd, GoodsSeq, Row.IS_KEEP_NUKI, Row.IS_KEEP_KOMI, nuki, komi});
            if (DMQB_MASTER)
                DMQB_MASTER->SetMasterUpdate(false);
            WriteLog(MenuId, note);
        }
        c->Commit();
    } catch (const std::exception& E) {
        ShowDbError(E, cancel ? 0 : DupNo, cancel ? 0 : ChangedNo);
        return false;
    }
    return true;
}

// Counts rows whatever their flags say. StoreReserve deletes the row once both prices are kept, so
// a row it has written has at least one flag other than 1.
bool HasReserve(int CstmCd, int GoodsSeq)
{
    return Conn()
               ->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_GODSRSVT WHERE CSTM_CD = :C AND GOODS_SEQ = :S"),
                               {CstmCd, GoodsSeq})
               .toInt() > 0;
}

} // namespace TokuTan
