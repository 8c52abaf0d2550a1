// TDMQB_MASTER: names of master rows, access-group link rows and stock.
#include "core/TDMQB_MASTER.h"

#include "core/TDM_MOSINFO.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/Classes.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"

#include <QVariant>

namespace {

// The placeholder staff code: a partner without a staff member.
constexpr int LkMstNoTanto = 999999;

// The group a look-up filters by: -1 (every row) without the check.
int LkMstLookupGroup(bool DoCheckLinkCD)
{
    // The check has no effect when TLK_EXEINFO.LinkCd is itself -1: both branches then answer -1
    // and the look-up sees every row.
    return DoCheckLinkCD ? TLK_EXEINFO.LinkCd : -1;
}

// Whole-number value of a column read as integer, BIGINT or NUMERIC.
qint64 LkMstInt64(const QVariant& v)
{
    // A SUM over no rows, or over nothing but NULLs, comes back as NULL and counts as 0.
    if (v.isNull())
        return 0;
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (ok)
        return n;
    return qRound64(v.toDouble());
}

} // namespace

// ---- shared helpers --------------------------------------------------------

TFDConnection* TDMQB_MASTER::LkConn() const
{
    TFDConnection* conn = Connection();
    // LkRows and LkExec use the pointer without a test of their own, so a null must not get past
    // this point.
    if (!conn)
        throw EDatabaseError(QStringLiteral("会社データベースに接続されていません。"));
    return conn;
}

// Values are bound by position, so Params must follow the order in which the parameters appear in
// Sql. Table and column names cannot be bound; callers put them into the text beforehand. When
// nothing matches the answer is an empty list, not an error.
QList<QVariantList> TDMQB_MASTER::LkRows(const QString& Sql, const QVariantList& Params) const
{
    TFDQuery q;
    q.Connection = LkConn();
    q.SQL->SetText(Sql);
    q.Prepare();
    // Too few values would leave a parameter unset and too many would index past the end of the
    // parameter list, so the counts must agree before binding begins.
    if (q.ParamCount() != Params.size())
        throw EFDException(QStringLiteral("%1 values given for %2 parameters").arg(Params.size()).arg(q.ParamCount()));
    for (int i = 0; i < Params.size(); ++i)
        q.Params()->Items(i)->Value = Params.at(i);
    q.Open();
    QList<QVariantList> rows;
    rows.reserve(q.RecordCount());
    // The result is read completely into memory before the query closes. Each row keeps the order
    // of the SELECT list, which the callers' row.at(0), row.at(1) depend on.
    for (q.First(); !q.Eof(); q.Next()) {
        QVariantList row;
        row.reserve(q.FieldCount());
        for (int i = 0; i < q.FieldCount(); ++i)
            row << q.Fields(i)->Value();
        rows << row;
    }
    q.Close();
    return rows;
}

// A name that occurs twice in a statement takes one value: AddSokoRec uses :SOKO_CD and :PROC_YM
// twice each but passes each once, in the order of first appearance. The row count answered tells
// LkInsertLinks whether its insert wrote anything. No transaction is started or ended here; that
// stays with the caller.
TFDRowCount TDMQB_MASTER::LkExec(const QString& Sql, const QVariantList& Params) const
{
    return LkConn()->ExecSQL(Sql, Params);
}

// ---- names -------------------------------------------------------------------

namespace {

// One name look-up: the master, its key and name columns and the link table
// that gives its rows to the access groups (none for warehouses and banks).
struct LkMstNameQuery {
    // These texts go into the statement as they stand, without binding, so they must be fixed
    // names from the code and not input.
    const char* Table;
    const char* KeyColumn;
    const char* Columns; // the columns answered, in order
    const char* LinkTable;
};

// The order inside Columns is a contract with the GetName_ methods, which read by position: for
// LkMstGoods, 0 is GOODS_SEQ, 1 GOODS_NM and 2 GOODS_TYPE. The prefix M is the alias that
// LkMstNameSql gives the master table.
const LkMstNameQuery LkMstToku{"QB_TOKUMSTR", "CSTM_CD", "M.CSTM_NM, M.BRANCH_NM", "QB_TOKULINK"};
const LkMstNameQuery LkMstSire{"QB_SIREMSTR", "CSTM_CD", "M.CSTM_NM, M.BRANCH_NM", "QB_SIRELINK"};
const LkMstNameQuery LkMstGoods{"QB_GODSMSTR", "GOODS_CD", "M.GOODS_SEQ, M.GOODS_NM, M.GOODS_TYPE", "QB_GODSLINK"};
const LkMstNameQuery LkMstGoodsGr{"QB_GODSGRUP", "GOODS_GR", "M.GOODS_GR_NM", "QB_GDGRLINK"};
const LkMstNameQuery LkMstTanto{"QB_TANTMSTR", "TANTO_CD", "M.TANTO_NM", "QB_TANTLINK"};
const LkMstNameQuery LkMstClss{"QB_CLSSMSTR", "CLSS_CD", "M.CLSS_NM", "QB_CLSSLINK"};
const LkMstNameQuery LkMstCate{"QB_CATEMSTR", "CSTM_CAT", "M.CSTM_CAT_NM", "QB_CATELINK"};

// The statement of a look-up by key; with a group other than -1 only rows
// that the group's link row makes visible. The goods links go by GOODS_SEQ,
// the others by the key itself.
QString LkMstNameSql(const LkMstNameQuery& s, int Group)
{
    // For LkMstCate and group 5 the finished text is SELECT M.CSTM_CAT_NM FROM QB_CATEMSTR M WHERE
    // M.CSTM_CAT = :KEY_CD AND EXISTS (SELECT 1 FROM QB_CATELINK L WHERE L.CSTM_CAT = M.CSTM_CAT
    // AND L.LINK_CD = :LINK_CD). With group -1 it ends after :KEY_CD.
    QString sql = QStringLiteral("SELECT %1 FROM %2 M WHERE M.%3 = :KEY_CD").arg(QLatin1String(s.Columns), QLatin1String(s.Table), QLatin1String(s.KeyColumn));
    // Callers must add the group as second value under this same condition; otherwise the counts
    // differ and LkRows throws.
    if (Group != -1) {
        const QLatin1String linkKey(qstrcmp(s.Table, "QB_GODSMSTR") == 0 ? "GOODS_SEQ" : s.KeyColumn);
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM %1 L WHERE L.%2 = M.%2 AND L.LINK_CD = :LINK_CD)").arg(QLatin1String(s.LinkTable), linkKey);
    }
    return sql;
}

} // namespace

namespace {

// Runs a look-up and answers its first row (empty when there is none).
QVariantList LkMstFindRow(const QList<QVariantList>& rows)
{
    // Rows after the first are ignored. An empty list is a clear sign of "not found", since a row
    // that was read holds at least one column.
    return rows.isEmpty() ? QVariantList() : rows.first();
}

} // namespace

// The outputs are cleared before the query, so they are empty both when false is answered and when
// LkRows throws. False does not tell a code that does not exist from one that the group may not
// see; calling again without the check does.
bool TDMQB_MASTER::GetName_TOKUMSTR(int LK_CSTM_CD, QString& LK_CSTM_NM, QString& LK_BRANCH_NM, bool DoCheckLinkCD)
{
    LK_CSTM_NM.clear();
    LK_BRANCH_NM.clear();
    const int group = LkMstLookupGroup(DoCheckLinkCD);
    QVariantList params{LK_CSTM_CD};
    if (group != -1)
        params << group;
    const QVariantList row = LkMstFindRow(LkRows(LkMstNameSql(LkMstToku, group), params));
    if (row.isEmpty())
        return false;
    LK_CSTM_NM = row.at(0).toString();
    LK_BRANCH_NM = row.at(1).toString();
    return true;
}

bool TDMQB_MASTER::GetName_SIREMSTR(int LK_CSTM_CD, QString& LK_CSTM_NM, QString& LK_BRANCH_NM, bool DoCheckLinkCD)
{
    LK_CSTM_NM.clear();
    LK_BRANCH_NM.clear();
    const int group = LkMstLookupGroup(DoCheckLinkCD);
    QVariantList params{LK_CSTM_CD};
    if (group != -1)
        params << group;
    const QVariantList row = LkMstFindRow(LkRows(LkMstNameSql(LkMstSire, group), params));
    if (row.isEmpty())
        return false;
    // A NULL column becomes an empty string, so an empty name with the answer true means a row
    // without a name.
    LK_CSTM_NM = row.at(0).toString();
    LK_BRANCH_NM = row.at(1).toString();
    return true;
}

// Besides the names this answers GOODS_SEQ, the number by which the goods links and the stock rows
// know the goods. LK_GOODS_CD is a reference and is read after the outputs are cleared, so the
// caller must not pass one variable as both the code and an output.
bool TDMQB_MASTER::GetName_GODSMSTR(const QString& LK_GOODS_CD, int& LK_GOODS_SEQ, QString& LK_GOODS_NM,
                                    QString& LK_GOODS_TYPE, bool DoCheckLinkCD)
{
    LK_GOODS_SEQ = 0;
    LK_GOODS_NM.clear();
    LK_GOODS_TYPE.clear();
    const int group = LkMstLookupGroup(DoCheckLinkCD);
    QVariantList params{LK_GOODS_CD};
    if (group != -1)
        params << group;
    const QVariantList row = LkMstFindRow(LkRows(LkMstNameSql(LkMstGoods, group), params));
    if (row.isEmpty())
        return false;
    LK_GOODS_SEQ = row.at(0).toInt();
    LK_GOODS_NM = row.at(1).toString();
    LK_GOODS_TYPE = row.at(2).toString();
    return true;
}

namespace {

// The single-name look-ups share one body.
bool LkMstOneName(const QList<QVariantList>& rows, QString& Name)
{
    // Name is left untouched when there is no row; the callers clear it beforehand, and that is
    // what makes a miss read as empty.
    const QVariantList row = LkMstFindRow(rows);
    if (row.isEmpty())
        return false;
    Name = row.at(0).toString();
    return true;
}

// The key comes first and the group second, matching :KEY_CD and :LINK_CD in LkMstNameSql. Pass
// the same group to both functions.
QVariantList LkMstKeyParams(int Key, int Group)
{
    QVariantList params{Key};
    if (Group != -1)
        params << Group;
    return params;
}

} // namespace

bool TDMQB_MASTER::GetName_GODSGRUP(int LK_GOODS_GR, QString& LK_GOODS_GR_NM, bool DoCheckLinkCD)
{
    LK_GOODS_GR_NM.clear();
    const int group = LkMstLookupGroup(DoCheckLinkCD);
    return LkMstOneName(LkRows(LkMstNameSql(LkMstGoodsGr, group), LkMstKeyParams(LK_GOODS_GR, group)),
                        LK_GOODS_GR_NM);
}

bool TDMQB_MASTER::GetName_TANTMSTR(int LK_TANTO_CD, QString& LK_TANTO_NM, bool DoCheckLinkCD)
{
    LK_TANTO_NM.clear();
    const int group = LkMstLookupGroup(DoCheckLinkCD);
    return LkMstOneName(LkRows(LkMstNameSql(LkMstTanto, group), LkMstKeyParams(LK_TANTO_CD, group)),
                        LK_TANTO_NM);
}

bool TDMQB_MASTER::GetName_CLSSMSTR(int LK_CLSS_CD, QString& LK_CLSS_NM, bool DoCheckLinkCD)
{
    LK_CLSS_NM.clear();
    const int group = LkMstLookupGroup(DoCheckLinkCD);
    return LkMstOneName(LkRows(LkMstNameSql(LkMstClss, group), LkMstKeyParams(LK_CLSS_CD, group)), LK_CLSS_NM);
}

bool TDMQB_MASTER::GetName_CATEMSTR(int LK_CSTM_CAT, QString& LK_CSTM_CAT_NM, bool DoCheckLinkCD)
{
    LK_CSTM_CAT_NM.clear();
    const int group = LkMstLookupGroup(DoCheckLinkCD);
    return LkMstOneName(LkRows(LkMstNameSql(LkMstCate, group), LkMstKeyParams(LK_CSTM_CAT, group)),
                        LK_CSTM_CAT_NM);
}

// Warehouses have no link table, so no group filter applies. LK_KND_SOKO is 0 on a miss; 1 is the
// kind whose stock StockSuRowsOf counts.
bool TDMQB_MASTER::GetName_SOKOMSTR(int LK_SOKO_CD, QString& LK_SOKO_NM, int& LK_KND_SOKO)
{
    LK_SOKO_NM.clear();
    LK_KND_SOKO = 0;
    const QList<QVariantList> rows =
        LkRows(QStringLiteral("SELECT SOKO_NM, KND_SOKO FROM QB_SOKOMSTR WHERE SOKO_CD = :SOKO_CD"), {LK_SOKO_CD});
    if (rows.isEmpty())
        return false;
    LK_SOKO_NM = rows.first().at(0).toString();
    LK_KND_SOKO = rows.first().at(1).toInt();
    return true;
}

bool TDMQB_MASTER::GetName_BANKCPNY(int LK_BANK_CD, QString& LK_BANK_CO_NM, QString& LK_BANK_CO_KANA)
{
    LK_BANK_CO_NM.clear();
    LK_BANK_CO_KANA.clear();
    const QList<QVariantList> rows = LkRows(
        QStringLiteral("SELECT BANK_CO_NM, BANK_CO_KANA FROM QB_BANKCPNY WHERE BANK_CD = :BANK_CD"), {LK_BANK_CD});
    if (rows.isEmpty())
        return false;
    LK_BANK_CO_NM = rows.first().at(0).toString();
    LK_BANK_CO_KANA = rows.first().at(1).toString();
    return true;
}

// A branch is found by bank and branch code together, so both must match and the two values must
// stay in this order.
bool TDMQB_MASTER::GetName_BANKBROF(int LK_BANK_CD, int LK_BANK_BO_CD, QString& LK_BANK_BO_NM,
                                    QString& LK_BANK_BO_KANA)
{
    LK_BANK_BO_NM.clear();
    LK_BANK_BO_KANA.clear();
    const QList<QVariantList> rows =
        LkRows(QStringLiteral("SELECT BANK_BO_NM, BANK_BO_KANA FROM QB_BANKBROF WHERE BANK_CD = :BANK_CD AND "
                              "BANK_BO_CD = :BANK_BO_CD"),
               {LK_BANK_CD, LK_BANK_BO_CD});
    if (rows.isEmpty())
        return false;
    LK_BANK_BO_NM = rows.first().at(0).toString();
    LK_BANK_BO_KANA = rows.first().at(1).toString();
    return true;
}

// Finds the stored goods code for a number typed with too few leading zeros. AllCDs receives each
// stored form the group may see, each followed by a comma. If "12" is typed and "0012" and
// "000012" are stored, AllCDs is "0012,000012," and the answer is "0012". Input that is empty, not
// purely digits or without a match comes back unchanged, with AllCDs empty.
QString TDMQB_MASTER::ChangeAutoGoodsCD(const QString& InpValue, QString& AllCDs)
{
    AllCDs.clear();
    QString result = InpValue;
    if (InpValue.isEmpty())
        return result;
    // The comparison is with the plain digits 0 to 9; QChar::isDigit() would also let full-width
    // digits through.
    for (const QChar c : InpValue)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return result;

    // The typed code and its forms with leading zeros up to the 16 places of
    // a goods code; every form is a bound value.
    QStringList forms;
    // The typed form goes in first even when it is longer than 16 places, so the IN list is never
    // empty. "12" gives 15 forms, from no zeros to 14.
    for (int zeros = 0; InpValue.size() + zeros <= 16 || zeros == 0; ++zeros)
        forms << QString(zeros, QLatin1Char('0')) + InpValue;
    QStringList markers;
    QVariantList params;
    for (int i = 0; i < forms.size(); ++i) {
        markers << QStringLiteral(":CD%1").arg(i);
        params << forms.at(i);
    }
    QString sql = QStringLiteral("SELECT G.GOODS_CD FROM QB_GODSMSTR G WHERE G.GOODS_CD IN (%1)").arg(markers.join(QStringLiteral(", ")));
    // The group filter cannot be switched off by the caller here, unlike in the GetName_ methods.
    // Its value goes in last because :LINK_CD follows the :CD markers in the text.
    const int group = TLK_EXEINFO.LinkCd;
    if (group != -1) {
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM QB_GODSLINK L WHERE L.GOODS_SEQ = G.GOODS_SEQ AND L.LINK_CD = :LINK_CD)");
        params << group;
    }
    // Among forms of one number the one with the fewest zeros sorts last.
    sql += QStringLiteral(" ORDER BY G.GOODS_CD DESC");
    const QList<QVariantList> rows = LkRows(sql, params);
    // A code stored exactly as typed wins over padded forms. The loop still runs to the end,
    // because AllCDs needs every row.
    bool stored = false;
    for (const QVariantList& row : rows) {
        const QString code = row.at(0).toString();
        AllCDs += code + QLatin1Char(',');
        if (code == InpValue)
            stored = true;
    }
    if (!rows.isEmpty() && !stored)
        result = rows.first().at(0).toString();
    return result;
}

// Items and Users are filled in step, so the index chosen in the list also finds the user. Entry 0
// is "all", with a null string in Users. Items may be null; then Users alone is filled.
void TDMQB_MASTER::MakeInpTanto(TStrings* Items, QStringList& Users)
{
    if (Items)
        Items->Clear();
    Users.clear();
    if (Items)
        Items->Add(QStringLiteral("全ての入力担当"));
    Users << QString();
    const bool cloud = IsCloudEdition();
    const QList<QVariantList> rows =
        LkRows(QStringLiteral("SELECT USER_ID, AUTH_SEQ FROM QB_PSWDMSTR ORDER BY DSP_ORDER, USER_SEQ"), {});
    for (const QVariantList& row : rows) {
        // Both lists receive the name cut to 20 characters, so a longer USER_ID is not answered in
        // full.
        const QString user = row.at(0).toString().left(20);
        const int auth = row.at(1).toInt();
        if (user.isEmpty())
            continue;
        // Role -1 is the maker's maintenance user; the cloud edition keeps
        // its service users below -1.
        if (cloud ? auth < -1 : auth == -1)
            continue;
        if (Items)
            Items->Add(user);
        Users << user;
    }
}

// ---- access-group link rows ------------------------------------------------

QList<int> TDMQB_MASTER::LkLinkGroups(const char* LimitColumn) const
{
    // Group -1 and the current user's group are included whatever QB_LINKMSTR says; the groups
    // whose limit column is 0 follow. With LinkCd 3 and rows 1, 3 and 5 the answer is -1, 3, 1, 5.
    // LimitColumn becomes part of the statement, so it must be a fixed column name.
    QList<int> groups{-1};
    if (!groups.contains(TLK_EXEINFO.LinkCd))
        groups << TLK_EXEINFO.LinkCd;
    const QList<QVariantList> rows = LkRows(
        QStringLiteral("SELECT LINK_CD FROM QB_LINKMSTR WHERE %1 = 0 ORDER BY LINK_CD").arg(QLatin1String(LimitColumn)), {});
    for (const QVariantList& row : rows) {
        const int g = row.at(0).toInt();
        if (!groups.contains(g))
            groups << g;
    }
    return groups;
}

// Extends Groups in place with the groups that already see the parent row, such as the staff
// member of a partner. Groups already in the list are not repeated.
void TDMQB_MASTER::LkAddGroupsOf(QList<int>& Groups, const char* Table, const char* KeyColumn, int Key) const
{
    const QList<QVariantList> rows =
        LkRows(QStringLiteral("SELECT LINK_CD FROM %1 WHERE %2 = :KEY_CD ORDER BY LINK_CD").arg(QLatin1String(Table), QLatin1String(KeyColumn)),
               {Key});
    for (const QVariantList& row : rows) {
        const int g = row.at(0).toInt();
        if (!Groups.contains(g))
            Groups << g;
    }
}

QList<int> TDMQB_MASTER::LkInsertLinks(const char* Table, const char* KeyColumn, int Key, const QList<int>& Groups,
                                       bool WithIsDsp)
{
    // Each group's row is written unless the key has it already, which the
    // insert itself asks.
    const QString sql = QStringLiteral("INSERT INTO %1 (LINK_CD, %2%3) SELECT CAST(:LINK_CD AS INTEGER), CAST(:KEY_CD AS INTEGER)%4"
                                       " FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM %1 WHERE LINK_CD = CAST(:LINK_CD AS INTEGER)"
                                       " AND %2 = CAST(:KEY_CD AS INTEGER))")
                            .arg(QLatin1String(Table), QLatin1String(KeyColumn), WithIsDsp ? QStringLiteral(", IS_DSP") : QString(),
                                 WithIsDsp ? QStringLiteral(", 1") : QString());
    // Only groups whose row was really written are answered, which InsTANTLINK needs to know whom
    // to give the partners. A repeated call for the same key therefore answers an empty list.
    // Existing rows keep their IS_DSP, as nothing is updated.
    QList<int> added;
    QList<int> tried;
    for (int g : Groups) {
        if (tried.contains(g))
            continue;
        tried << g;
        if (LkExec(sql, {g, Key}) > 0)
            added << g;
    }
    return added;
}

QList<int> TDMQB_MASTER::TokuLinkGroups() const
{
    return LkLinkGroups("IS_LIMIT_TOKU");
}

QList<int> TDMQB_MASTER::SireLinkGroups() const
{
    return LkLinkGroups("IS_LIMIT_SIRE");
}

void TDMQB_MASTER::InsTOKULINK(int CstmCD, int TantoCD)
{
    InsTOKULINK(CstmCD, TantoCD, TokuLinkGroups());
}

void TDMQB_MASTER::InsSIRELINK(int CstmCD, int TantoCD)
{
    InsSIRELINK(CstmCD, TantoCD, SireLinkGroups());
}

// Groups is taken by value, so adding the staff member's groups leaves the caller's list alone,
// and one result of TokuLinkGroups() can serve many partners. The placeholder staff code adds no
// groups.
void TDMQB_MASTER::InsTOKULINK(int CstmCD, int TantoCD, QList<int> Groups)
{
    if (TantoCD != LkMstNoTanto)
        LkAddGroupsOf(Groups, "QB_TANTLINK", "TANTO_CD", TantoCD);
    LkInsertLinks("QB_TOKULINK", "CSTM_CD", CstmCD, Groups, true);
}

void TDMQB_MASTER::InsSIRELINK(int CstmCD, int TantoCD, QList<int> Groups)
{
    if (TantoCD != LkMstNoTanto)
        LkAddGroupsOf(Groups, "QB_TANTLINK", "TANTO_CD", TantoCD);
    LkInsertLinks("QB_SIRELINK", "CSTM_CD", CstmCD, Groups, true);
}

// The goods are linked by GOODS_SEQ, not by the code the user types. Groups that see the goods
// group also see the goods, so the links of the goods group must be in place before this call.
void TDMQB_MASTER::InsGODSLINK(int GoodsSeq, int GoodsGr)
{
    QList<int> groups = LkLinkGroups("IS_LIMIT_GOODS");
    LkAddGroupsOf(groups, "QB_GDGRLINK", "GOODS_GR", GoodsGr);
    LkInsertLinks("QB_GODSLINK", "GOODS_SEQ", GoodsSeq, groups, false);
}

void TDMQB_MASTER::InsTANTLINK(int TantoCD, int ClssCD)
{
    QList<int> groups = LkLinkGroups("IS_LIMIT_TANTO");
    LkAddGroupsOf(groups, "QB_CLSSLINK", "CLSS_CD", ClssCD);
    // Groups that already had the staff member are not in added, and their partner links are left
    // as they are.
    const QList<int> added = LkInsertLinks("QB_TANTLINK", "TANTO_CD", TantoCD, groups, false);
    // A group that now sees the staff member also sees the partners in his
    // charge.
    for (int g : added) {
        // The partners are found by TANTO_CD in their master, so only partners already stored with
        // this staff member are reached. Partners stored later get these groups through
        // InsTOKULINK and InsSIRELINK.
        LkExec(QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD, IS_DSP) SELECT :LINK_CD, T.CSTM_CD, 1 FROM "
                              "QB_TOKUMSTR T WHERE T.TANTO_CD = :TANTO_CD AND NOT EXISTS (SELECT 1 FROM QB_TOKULINK L "
                              "WHERE L.CSTM_CD = T.CSTM_CD AND L.LINK_CD = :LINK_CD)"),
               {g, TantoCD});
        LkExec(QStringLiteral("INSERT INTO QB_SIRELINK (LINK_CD, CSTM_CD, IS_DSP) SELECT :LINK_CD, T.CSTM_CD, 1 FROM "
                              "QB_SIREMSTR T WHERE T.TANTO_CD = :TANTO_CD AND NOT EXISTS (SELECT 1 FROM QB_SIRELINK L "
                              "WHERE L.CSTM_CD = T.CSTM_CD AND L.LINK_CD = :LINK_CD)"),
               {g, TantoCD});
    }
}

void TDMQB_MASTER::InsCLSSLINK(int ClssCD)
{
    LkInsertLinks("QB_CLSSLINK", "CLSS_CD", ClssCD, LkLinkGroups("IS_LIMIT_CLSS"), false);
}

void TDMQB_MASTER::InsCATELINK(int CstmCat)
{
    LkInsertLinks("QB_CATELINK", "CSTM_CAT", CstmCat, LkLinkGroups("IS_LIMIT_CATE"), false);
}

void TDMQB_MASTER::InsGDGRLINK(int GoodsGr)
{
    LkInsertLinks("QB_GDGRLINK", "GOODS_GR", GoodsGr, LkLinkGroups("IS_LIMIT_GOODSGR"), false);
}

// Removes the links of every group, -1 included. The Ins methods only add, so a change that should
// take visibility away needs this delete before the new insert.
void TDMQB_MASTER::DelTOKULINK(int CstmCD)
{
    LkExec(QStringLiteral("DELETE FROM QB_TOKULINK WHERE CSTM_CD = :CSTM_CD"), {CstmCD});
}

void TDMQB_MASTER::DelSIRELINK(int CstmCD)
{
    LkExec(QStringLiteral("DELETE FROM QB_SIRELINK WHERE CSTM_CD = :CSTM_CD"), {CstmCD});
}

void TDMQB_MASTER::DelGODSLINK(int GoodsSeq)
{
    LkExec(QStringLiteral("DELETE FROM QB_GODSLINK WHERE GOODS_SEQ = :GOODS_SEQ"), {GoodsSeq});
}

// Removes the staff member's own links only; the partner links that InsTANTLINK wrote for the same
// groups stay.
void TDMQB_MASTER::DelTANTLINK(int TantoCD)
{
    LkExec(QStringLiteral("DELETE FROM QB_TANTLINK WHERE TANTO_CD = :TANTO_CD"), {TantoCD});
}

void TDMQB_MASTER::DelCLSSLINK(int ClssCD)
{
    LkExec(QStringLiteral("DELETE FROM QB_CLSSLINK WHERE CLSS_CD = :CLSS_CD"), {ClssCD});
}

void TDMQB_MASTER::DelCATELINK(int CstmCat)
{
    LkExec(QStringLiteral("DELETE FROM QB_CATELINK WHERE CSTM_CAT = :CSTM_CAT"), {CstmCat});
}

void TDMQB_MASTER::DelGDGRLINK(int GoodsGr)
{
    LkExec(QStringLiteral("DELETE FROM QB_GDGRLINK WHERE GOODS_GR = :GOODS_GR"), {GoodsGr});
}

// ---- stock -------------------------------------------------------------------

QString TDMQB_MASTER::StockSuRows()
{
    // The markers fix the order of the values: GOODS_SEQ first, then PROC_YM, as Get_StockSu
    // passes them.
    return StockSuRowsOf(QStringLiteral(":GOODS_SEQ"), QStringLiteral(":PROC_YM"));
}

// The arguments are put in as SQL text, either a marker or a column of an outer statement, and
// never a user's value. The text includes its own WHERE, so it belongs at the end of a FROM. A
// counted warehouse without a stock row yields NULL, which SUM passes over.
QString TDMQB_MASTER::StockSuRowsOf(const QString& GoodsSeq, const QString& ProcYm)
{
    // From the counted warehouses to their rows by the whole key: a goods'
    // rows of every warehouse and month are never scanned (an outer join
    // keeps the engine to this order).
    return QStringLiteral("QB_SOKOMSTR S LEFT JOIN QB_SOKOAMNT A ON A.GOODS_SEQ = %1 AND A.SOKO_CD = S.SOKO_CD AND "
                          "A.PROC_YM = %2 WHERE S.KND_SOKO = 1")
        .arg(GoodsSeq, ProcYm);
}

Currency TDMQB_MASTER::Get_StockSu(int Goods_SEQ, int ProcYM)
{
    const QList<QVariantList> rows =
        LkRows(QStringLiteral("SELECT SUM(A.STOCK_SU) FROM %1").arg(StockSuRows()), {Goods_SEQ, ProcYM});
    // The whole-number sum is taken as the raw value of the Currency; no scaling is done here.
    return Currency::FromRaw(rows.isEmpty() ? 0 : LkMstInt64(rows.first().at(0)));
}

Currency TDMQB_MASTER::Get_NowStockSu(int Goods_SEQ)
{
    if (!DM_MOSINFO)
        throw Exception(QStringLiteral("TDM_MOSINFO is not created"));
    return Get_StockSu(Goods_SEQ, DM_MOSINFO->AsInteger(62, QStringLiteral("PROC_YM")));
}

void TDMQB_MASTER::UpdGODSMSTR_StockSu(int Goods_SEQ)
{
    UpdGODSMSTR_StockSu(QList<int>{Goods_SEQ});
}

// Recomputes JI_STOCK_SU from the stock rows instead of adding a difference, so repeating the call
// does no harm. Goods without stock rows get 0, not NULL.
void TDMQB_MASTER::UpdGODSMSTR_StockSu(const QList<int>& Goods_SEQs)
{
    if (!DM_MOSINFO)
        throw Exception(QStringLiteral("TDM_MOSINFO is not created"));
    // An empty list would leave IN () in the statement, which is not valid SQL.
    if (Goods_SEQs.isEmpty())
        return;
    // The month comes before the goods because the subquery with :PROC_YM stands ahead of the IN
    // list.
    QVariantList params{DM_MOSINFO->AsInteger(62, QStringLiteral("PROC_YM"))};
    QVariantList goods;
    for (int g : Goods_SEQs)
        goods << g;
    const QString in = FDInMarkers(QStringLiteral("G"), goods);
    // Each goods row sums its own warehouses (the counted ones) of the month.
    LkExec(QStringLiteral("UPDATE QB_GODSMSTR G SET JI_STOCK_SU = (SELECT COALESCE(SUM(A.STOCK_SU), 0) FROM %1) WHERE "
                          "G.GOODS_SEQ IN (%2)")
               .arg(StockSuRowsOf(QStringLiteral("G.GOODS_SEQ"), QStringLiteral(":PROC_YM")), in),
           params + goods);
}

// Gives a warehouse a stock row for each goods in each of four months. Rows that exist are skipped
// with their quantities untouched, so the call can be repeated. New rows name only the key
// columns; the rest is left to the table's defaults.
void TDMQB_MASTER::AddSokoRec(int SokoCD)
{
    if (!DM_MOSINFO)
        throw Exception(QStringLiteral("TDM_MOSINFO is not created"));
    const QList<QVariantList> top = LkRows(QStringLiteral("SELECT MAX(GOODS_SEQ) FROM QB_GODSMSTR"), {});
    // MAX answers one row even for an empty table, so it is the NULL that tells there are no
    // goods.
    if (top.isEmpty() || top.first().at(0).isNull())
        return; // no goods
    const int maxSeq = top.first().at(0).toInt();
    // In slices of 1000 goods keys, so one statement never has to hold the
    // whole goods master.
    constexpr int slice = 1000;
    // The last index, 62, is the month that Get_NowStockSu and UpdGODSMSTR_StockSu read.
    for (int idx = 59; idx <= 62; ++idx) {
        const int ym = DM_MOSINFO->AsInteger(idx, QStringLiteral("PROC_YM"));
        // BETWEEN includes both ends, hence the upper bound lo + slice - 1: 0 to 999, then 1000 to
        // 1999. With maxSeq 1000 the second slice still runs and takes in the last goods.
        for (int lo = 0; lo <= maxSeq; lo += slice) {
            LkExec(QStringLiteral("INSERT INTO QB_SOKOAMNT (GOODS_SEQ, SOKO_CD, PROC_YM) SELECT G.GOODS_SEQ, :SOKO_CD, "
                                  ":PROC_YM FROM QB_GODSMSTR G WHERE G.GOODS_SEQ BETWEEN :LO AND :HI AND NOT EXISTS "
                                  "(SELECT 1 FROM QB_SOKOAMNT A WHERE A.GOODS_SEQ = G.GOODS_SEQ AND A.SOKO_CD = "
                                  ":SOKO_CD AND A.PROC_YM = :PROC_YM)"),
                   {SokoCD, ym, lo, lo + slice - 1});
        }
    }
}

// DelSokoRec is with the other deletes (TDMQB_MASTER_LookupDeletes.cpp).
