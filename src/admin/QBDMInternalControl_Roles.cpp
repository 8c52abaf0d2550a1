// Roles and their menu rights in the company database (QB_AUTHMSTR,
// QB_MENUAUTH): the store callbacks of the company manager's RoleCtrl and
// the counts the rights screens ask before they take a right away.
#include "admin/QBDMInternalControl.h"

#include "admin/ssCmnInternalCtrl.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDError.h"
#include "platform/db/FDQuery.h"
#include "shell/QBSystemIni.h"

#include <QHash>
#include <QSet>
#include <QVariant>

namespace {

// The lowest AUTH_SEQ this edition reads: the built-in all-rights role -1
// exists only in the cloud edition.
int admlogRoleLowSeq()
{
    // Bound as :LOWSEQ in the role lists, in the numbering of new roles and in the two
    // GetUserCnt_RCUser and GetAuthCnt_RCMenuCstm counts. A role below this bound takes no part in
    // them.
    return IsCloudEdition() ? -1 : 0;
}

} // namespace

QStringList RoleSubMenuIDs(const QString& MenuID)
{
    // The comparison is exact and case-sensitive. The two A2 menus have four input methods, the
    // two B1 menus three; for another id the empty result makes the caller's loop do nothing.
    if (MenuID == QLatin1String("A2_1"))
        return {QStringLiteral("A2_1_1"), QStringLiteral("A2_1_2"), QStringLiteral("A2_1_3"), QStringLiteral("A2_1_4")};
    if (MenuID == QLatin1String("A2_2"))
        return {QStringLiteral("A2_2_1"), QStringLiteral("A2_2_2"), QStringLiteral("A2_2_3"), QStringLiteral("A2_2_4")};
    if (MenuID == QLatin1String("B1_1"))
        return {QStringLiteral("B1_1_1"), QStringLiteral("B1_1_2"), QStringLiteral("B1_1_3")};
    if (MenuID == QLatin1String("B1_2"))
        return {QStringLiteral("B1_2_1"), QStringLiteral("B1_2_2"), QStringLiteral("B1_2_3")};
    return {};
}

namespace {

// The hundreds of Tag hold the depth: 600 to 699 give 6, while 700 gives 7. A null menu answers
// false, so callers can pass stat->Menu() without testing it first.
bool admlogRoleIsDepth6(TCICMenu* Menu)
{
    return Menu && Menu->Tag / 100 == 6;
}

// IfNull matters for MAX, which gives null over no rows. COUNT gives 0 by itself.
int admlogRoleScalarInt(TFDConnection* Conn, const QString& Sql, const QVariantList& Params, int IfNull)
{
    const QVariant v = Conn->ExecSQLScalar(Sql, Params);
    return v.isNull() ? IfNull : v.toInt();
}

} // namespace

// The result is joined into SQL text because a column name cannot be bound as a parameter. It must
// therefore stay one of these fixed names and never come from input.
QString TDMInternalControl::MenuDspColumn() const
{
    switch (Get_SysKnd()) {
    case skQB2:
        return QStringLiteral("IS_DSP_QB2");
    case skQB3:
        return QStringLiteral("IS_DSP_QB3");
    case skQB4:
        return QStringLiteral("IS_DSP_QB4");
    case skQB3Meta:
        return QStringLiteral("IS_DSP_QB3_META");
    case skQB4Meta:
        return QStringLiteral("IS_DSP_QB4_META");
    }
    return QStringLiteral("IS_DSP_QB2");
}

// Builds the roles in three steps: a cross join gives each role one cleared state per displayed
// menu, the rights rows then tick the leaves, and Set_ParentStatus derives the parents. A role
// without rights still appears, with its states cleared. If no menu is displayed the join is empty
// and no role is returned.
bool TDMInternalControl::ReadAuthListData(TCICRoleCtrl* RoleCtrl, TssArray* AryRole)
{
    RoleCtrl->ClearData();
    TCICMenuCtrl* menuCtrl = TSingleton::GetCICManager()->MenuCtrl();
    const QString dsp = MenuDspColumn();
    try {
        QHash<int, TCICRole*> roles;
        qryRead->Close();
        qryRead->SQL->Text = QStringLiteral(
                                 "SELECT A.AUTH_SEQ, A.AUTH_NM, A.DSP_ORDER, M.MENU_SEQ "
                                 "FROM QB_AUTHMSTR A CROSS JOIN QB_MENUMSTR M WHERE M.")
                             + dsp
                             + QStringLiteral(" = 1 AND A.AUTH_SEQ >= :LOWSEQ "
                                              "ORDER BY A.DSP_ORDER, A.AUTH_SEQ, M.DSP_ORDER, M.MENU_SEQ");
        qryRead->ParamByName(QStringLiteral("LOWSEQ"))->AsInteger = admlogRoleLowSeq();
        qryRead->Open();
        TCICRole* role = nullptr;
        for (qryRead->First(); !qryRead->Eof(); qryRead->Next()) {
            const int seq = qryRead->FieldByName(QStringLiteral("AUTH_SEQ"))->AsInteger;
            // A new role starts when AUTH_SEQ changes, which works only because the sort keeps a
            // role's rows together. Roles 1 and 2 sharing DSP_ORDER 3 still arrive as 1, 1, 2, 2
            // thanks to AUTH_SEQ as the second key; without it their rows could mix and a role
            // would be created twice.
            if (!role || role->UCD() != seq) {
                role = new TCICRole();
                role->SetUCD(seq);
                role->SetRoleName(qryRead->FieldByName(QStringLiteral("AUTH_NM"))->AsString);
                role->SetDispOrder(qryRead->FieldByName(QStringLiteral("DSP_ORDER"))->AsInteger);
                role->SetMenuCtrl(menuCtrl);
                AryRole->Add(role);
                roles.insert(seq, role);
            }
            auto* stat = new TCICRoleMenuStat(role);
            stat->SetMenuUCD(qryRead->FieldByName(QStringLiteral("MENU_SEQ"))->AsInteger);
            stat->ClearData();
            role->AddMenuStat(stat);
        }
        qryRead->Close();

        // Rights are stored by MENU_ID while the states are found by MENU_SEQ, so the menu master
        // is joined to translate. Rights on menus that are not displayed drop out here.
        qryRead->SQL->Text = QStringLiteral(
                                 "SELECT M.MENU_SEQ, R.AUTH_SEQ, R.IS_CAN_UPDATE, R.IS_CAN_OUTPUT "
                                 "FROM QB_MENUAUTH R JOIN QB_MENUMSTR M ON M.MENU_ID = R.MENU_ID WHERE M.")
                             + dsp
                             + QStringLiteral(" = 1 AND R.AUTH_SEQ >= :LOWSEQ ORDER BY R.AUTH_SEQ, M.DSP_ORDER");
        qryRead->ParamByName(QStringLiteral("LOWSEQ"))->AsInteger = admlogRoleLowSeq();
        qryRead->Open();
        for (qryRead->First(); !qryRead->Eof(); qryRead->Next()) {
            TCICRole* r = roles.value(qryRead->FieldByName(QStringLiteral("AUTH_SEQ"))->AsInteger, nullptr);
            // Rights rows whose role has no QB_AUTHMSTR row are passed over.
            if (!r)
                continue;
            TCICRoleMenuStat* stat = r->_GetMenuStatFromMenuUCD(qryRead->FieldByName(QStringLiteral("MENU_SEQ"))->AsInteger);
            if (!stat)
                continue;
            // The existence of a row is itself the read right; the two columns only add to it. A
            // row with update 0 and output 1 gives read and output without write. These setters do
            // not touch the parents, which are derived after the loop.
            stat->SetCheck_NoEffect(cmckRead, cmcsCheck);
            if (qryRead->FieldByName(QStringLiteral("IS_CAN_UPDATE"))->AsInteger == 1)
                stat->SetCheck_NoEffect(cmckWrite, cmcsCheck);
            if (qryRead->FieldByName(QStringLiteral("IS_CAN_OUTPUT"))->AsInteger == 1)
                stat->SetCheck_NoEffect(cmckOutput, cmcsCheck);
        }
        qryRead->Close();
    } catch (...) {
        qryRead->Close();
        throw;
    }
    // Runs only after the rights of all roles are in, because the parents are computed from the
    // finished leaf states.
    for (int i = 0; i < AryRole->Count(); ++i)
        Set_ParentStatus(static_cast<TCICRole*>(AryRole->Get(i)));
    return true;
}

// Replays each leaf's stored states through the propagating setters so that the parents follow.
// The leaf states must be loaded beforehand, and each state must be able to reach its menu, since
// one without a menu is skipped.
void TDMInternalControl::Set_ParentStatus(TCICRole* Role)
{
    // Every depth-6 menu is walked, not only those before the second top
    // menu: our menu master has one top menu per page, and stopping at the
    // first of them would leave every later page's parents underived.
    for (int i = 0; i < Role->MenuStatCnt(); ++i) {
        TCICRoleMenuStat* stat = Role->_GetMenuStatFromIdx(i);
        if (!stat || !admlogRoleIsDepth6(stat->Menu()))
            continue;
        // Saved before anything is changed, because SetReadChecked below overwrites both on the
        // leaf.
        const CicMenuChkStat w = stat->WriteChecked();
        const CicMenuChkStat o = stat->OutputChecked();
        if (stat->ReadChecked() == cmcsCheck) {
            // Reset without effect first, so that the propagating call that follows is a real
            // change from unchecked to checked. The write and output blocks below use the same two
            // steps.
            stat->SetCheck_NoEffect(cmckRead, cmcsNoCheck);
            // Setting read on a leaf sets its write and output too; the
            // stored states come back through the propagating writers.
            stat->SetReadChecked(cmcsCheck);
            stat->SetWriteChecked(w);
            stat->SetOutputChecked(o);
        }
        // Independent of the read block, so a leaf with write but no read is propagated as well.
        // For a leaf with read and output but no write, this block is skipped and the next one
        // runs.
        if (w == cmcsCheck) {
            stat->SetCheck_NoEffect(cmckWrite, cmcsNoCheck);
            stat->SetWriteChecked(cmcsCheck);
        }
        if (o == cmcsCheck) {
            stat->SetCheck_NoEffect(cmckOutput, cmcsNoCheck);
            stat->SetOutputChecked(cmcsCheck);
        }
    }
}

// Role is cleared before the query, so after an error it no longer holds its former states. The
// parents are derived at the end as in ReadAuthListData, but here the role's MenuCtrl is not set.
bool TDMInternalControl::ReadDefaultAuthMenu(TCICRole* Role)
{
    Role->ClearData();
    try {
        qryRead->Close();
        qryRead->SQL->Text = QStringLiteral("SELECT MENU_SEQ, IS_UPDATE_MENU, IS_OUTPUT_MENU FROM QB_MENUMSTR WHERE ")
                             + MenuDspColumn() + QStringLiteral(" = 1 ORDER BY DSP_ORDER, MENU_SEQ");
        qryRead->Open();
        for (qryRead->First(); !qryRead->Eof(); qryRead->Next()) {
            auto* stat = new TCICRoleMenuStat(Role);
            stat->SetMenuUCD(qryRead->FieldByName(QStringLiteral("MENU_SEQ"))->AsInteger);
            stat->ClearData();
            // Each displayed menu can be read by default; write and output depend on the master's
            // flags. IS_UPDATE_MENU 0 with IS_OUTPUT_MENU 1 gives read and output only.
            stat->SetCheck_NoEffect(cmckRead, cmcsCheck);
            if (qryRead->FieldByName(QStringLiteral("IS_UPDATE_MENU"))->AsInteger == 1)
                stat->SetCheck_NoEffect(cmckWrite, cmcsCheck);
            if (qryRead->FieldByName(QStringLiteral("IS_OUTPUT_MENU"))->AsInteger == 1)
                stat->SetCheck_NoEffect(cmckOutput, cmcsCheck);
            Role->AddMenuStat(stat);
        }
        qryRead->Close();
    } catch (...) {
        qryRead->Close();
        throw;
    }
    Set_ParentStatus(Role);
    return true;
}

// Runs on the company connection and opens no transaction of its own, so the row belongs to the
// store of UpsertAuthData. It is a plain insert; the caller sees to it that an id comes only once
// per role.
void TDMInternalControl::InsertMenuAuthRow(int AuthSeq, const QString& MenuID, int CanUpdate, int CanOutput)
{
    CompanyConnection()->ExecSQL(
        QStringLiteral("INSERT INTO QB_MENUAUTH (AUTH_SEQ, MENU_ID, IS_CAN_UPDATE, IS_CAN_OUTPUT) "
                       "VALUES (:AUTH_SEQ, :MENU_ID, :IS_CAN_UPDATE, :IS_CAN_OUTPUT)"),
        {AuthSeq, MenuID, CanUpdate, CanOutput});
}

// Stores the role row, then replaces its rights completely: displayed menus from the role's
// states, input-method ids copied from their menu, and hidden menus from the master's defaults. An
// error at any point leaves tx uncommitted, which takes back all of it.
bool TDMInternalControl::UpsertAuthData(TCICRole* Role)
{
    // Answers true although nothing is written. The new positions are stored by ChageAuthDspOrder,
    // which does not look at this flag.
    if (FChgAuthDspOrd)
        return true;
    TFDConnection* conn = CompanyConnection();
    TDMICStoreTx tx(conn);
    int seq = Role->UCD();
    int order = Role->DispOrder();
    if (seq == -1) {
        // Largest numbers read inside the store's transaction.
        const int low = admlogRoleLowSeq();
        // The fallback low - 1 makes the first role get the lowest number itself: with low 0 an
        // empty table gives -1 + 1 = 0, and a largest number of 4 gives 5. DSP_ORDER falls back to
        // 0, so its first value is 1.
        seq = admlogRoleScalarInt(conn, QStringLiteral("SELECT MAX(AUTH_SEQ) FROM QB_AUTHMSTR WHERE AUTH_SEQ >= :LOWSEQ"),
                                  {low}, low - 1)
              + 1;
        order = admlogRoleScalarInt(conn, QStringLiteral("SELECT MAX(DSP_ORDER) FROM QB_AUTHMSTR WHERE AUTH_SEQ >= :LOWSEQ"),
                                    {low}, 0)
                + 1;
        conn->ExecSQL(QStringLiteral("INSERT INTO QB_AUTHMSTR (AUTH_SEQ, AUTH_NM, DSP_ORDER) VALUES (:AUTH_SEQ, :AUTH_NM, :DSP_ORDER)"),
                      {seq, Role->RoleName(), order});
    } else {
        // The count of updated rows shows whether the role still exists, so no separate lookup is
        // needed.
        const int n = conn->ExecSQL(QStringLiteral("UPDATE QB_AUTHMSTR SET AUTH_NM = :AUTH_NM, DSP_ORDER = :DSP_ORDER WHERE AUTH_SEQ = :AUTH_SEQ"),
                                    {Role->RoleName(), order, seq});
        if (n == 0) {
            // Deleted by another workstation meanwhile: rights of a role
            // that no longer exists must not be written.
            throw EDatabaseError(QStringLiteral("すでに他のクライアントで修正／削除されています。"));
        }
        // Removes input-method and hidden-menu rows too; the code below writes them again. A menu
        // whose read right was taken away simply gets no new row.
        conn->ExecSQL(QStringLiteral("DELETE FROM QB_MENUAUTH WHERE AUTH_SEQ = :AUTH_SEQ"), {seq});
    }
    // The first row for an id wins. An input-method id can come from its parent menu and also as a
    // menu of its own; whichever is reached first is stored and the later one ignored, so no id is
    // inserted twice.
    QSet<QString> written;
    const auto insertRow = [&](const QString& Id, int Upd, int Out) {
        // MenuSeqtoID answers empty for a menu that is not loaded, and such a menu gets no row.
        if (Id.isEmpty() || written.contains(Id))
            return;
        written.insert(Id);
        InsertMenuAuthRow(seq, Id, Upd, Out);
    };
    for (int i = 0; i < Role->MenuStatCnt(); ++i) {
        TCICRoleMenuStat* stat = Role->_GetMenuStatFromIdx(i);
        // Only leaves that can be read are stored. Parents are left out because loading derives
        // them again.
        if (!stat || stat->ReadChecked() == cmcsNoCheck || !admlogRoleIsDepth6(stat->Menu()))
            continue;
        const QString id = MenuSeqtoID(stat->MenuUCD());
        // Anything other than cmcsNoCheck counts as granted.
        const int upd = stat->WriteChecked() == cmcsNoCheck ? 0 : 1;
        const int out = stat->OutputChecked() == cmcsNoCheck ? 0 : 1;
        insertRow(id, upd, out);
        // For "A2_1" with update 1 and output 0 this adds "A2_1_1" to "A2_1_4" with the same 1 and
        // 0, five rows in all with the menu itself.
        for (const QString& sub : RoleSubMenuIDs(id))
            insertRow(sub, upd, out);
    }
    // InsertHiddenMenuAuth: menus this system kind does not show keep their
    // default rights.
    struct admlogHidden {
        QString Id;
        int Upd;
        int Out;
    };
    // The rows are collected first and inserted after qryRead is closed, so no result set is open
    // on it during the writes.
    QList<admlogHidden> hidden;
    try {
        qryRead->Close();
        qryRead->SQL->Text = QStringLiteral("SELECT MENU_ID, IS_UPDATE_MENU, IS_OUTPUT_MENU FROM QB_MENUMSTR WHERE INDENT_CNT = 6 AND ")
                             + MenuDspColumn() + QStringLiteral(" <> 1 ORDER BY DSP_ORDER, MENU_SEQ");
        qryRead->Open();
        for (qryRead->First(); !qryRead->Eof(); qryRead->Next())
            hidden.append({qryRead->FieldByName(QStringLiteral("MENU_ID"))->AsString,
                           qryRead->FieldByName(QStringLiteral("IS_UPDATE_MENU"))->AsInteger,
                           qryRead->FieldByName(QStringLiteral("IS_OUTPUT_MENU"))->AsInteger});
        qryRead->Close();
    } catch (...) {
        qryRead->Close();
        throw;
    }
    // These come last, so a right already written from the role's own states is not replaced by a
    // default. Master values other than 1 are stored as 0.
    for (const admlogHidden& h : hidden)
        insertRow(h.Id, h.Upd == 1 ? 1 : 0, h.Out == 1 ? 1 : 0);
    tx.Commit();
    // Written back only once stored, so a failed store leaves a new role new.
    Role->SetUCD(seq);
    Role->SetDispOrder(order);
    return true;
}

// Does not ask whether users still have this role; GetUserCnt_byAuthSeq gives that number to a
// caller who wants to check first. An unknown UCD deletes nothing and still answers true.
bool TDMInternalControl::DeleteAuthData(int UCD)
{
    TFDConnection* conn = CompanyConnection();
    TDMICStoreTx tx(conn);
    conn->ExecSQL(QStringLiteral("DELETE FROM QB_AUTHMSTR WHERE AUTH_SEQ = :AUTH_SEQ"), {UCD});
    conn->ExecSQL(QStringLiteral("DELETE FROM QB_MENUAUTH WHERE AUTH_SEQ = :AUTH_SEQ"), {UCD});
    tx.Commit();
    return true;
}

void TDMInternalControl::ChageAuthDspOrder(TCICRole* wkSrc, TCICRole* wkDst)
{
    TFDConnection* conn = CompanyConnection();
    TDMICStoreTx tx(conn);
    const QString sql = QStringLiteral("UPDATE QB_AUTHMSTR SET DSP_ORDER = :DSP_ORDER WHERE AUTH_SEQ = :AUTH_SEQ");
    // With wkSrc at 2 and wkDst at 5 the rows end up as 5 and 2. The positions come from the two
    // objects, not from the table, and the objects keep their old DispOrder; the caller has to
    // change them. One transaction keeps the two roles from being left on the same position.
    conn->ExecSQL(sql, {wkDst->DispOrder(), wkSrc->UCD()});
    conn->ExecSQL(sql, {wkSrc->DispOrder(), wkDst->UCD()});
    tx.Commit();
}

// Matches exactly the given number, without the :LOWSEQ bound the other two counts apply.
int TDMInternalControl::GetUserCnt_byAuthSeq(int AuthSeq)
{
    return admlogRoleScalarInt(CompanyConnection(),
                               QStringLiteral("SELECT COUNT(*) FROM QB_PSWDMSTR WHERE AUTH_SEQ = :AUTH_SEQ AND USER_ID <> ''"),
                               {AuthSeq}, 0);
}

// Counts users, not roles: if role 2 may update "I4" and has three users, leaving out role 1 gives
// 3. EXISTS counts each user once. A result of 0 means that without Ex_AuthSeq no counted user
// could maintain users.
int TDMInternalControl::GetUserCnt_RCUser(int Ex_AuthSeq)
{
    return admlogRoleScalarInt(CompanyConnection(),
                               QStringLiteral("SELECT COUNT(*) FROM QB_PSWDMSTR P WHERE P.AUTH_SEQ <> :EX_SEQ AND P.AUTH_SEQ >= :LOWSEQ "
                                              "AND EXISTS (SELECT 1 FROM QB_MENUAUTH R WHERE R.AUTH_SEQ = P.AUTH_SEQ "
                                              "AND R.MENU_ID = 'I4' AND R.IS_CAN_UPDATE = 1)"),
                               {Ex_AuthSeq, admlogRoleLowSeq()}, 0);
}

// Counts rights rows, so a role that may update "I2" is counted even when no user has it.
// UpsertAuthData writes a menu id once per role, which makes this the number of such roles.
int TDMInternalControl::GetAuthCnt_RCMenuCstm(int Ex_AuthSeq)
{
    return admlogRoleScalarInt(CompanyConnection(),
                               QStringLiteral("SELECT COUNT(*) FROM QB_MENUAUTH WHERE AUTH_SEQ <> :EX_SEQ AND AUTH_SEQ >= :LOWSEQ "
                                              "AND MENU_ID = 'I2' AND IS_CAN_UPDATE = 1"),
                               {Ex_AuthSeq, admlogRoleLowSeq()}, 0);
}
