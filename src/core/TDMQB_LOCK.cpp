#include "core/TDMQB_LOCK.h"

#include "controls/ssMessageDialog.h"
#include "core/TDMQB_MASTER.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/db/FDSQLParams.h"
#include "platform/db/FbTransaction.h"
#include "platform/rtl/ResStrings.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "shell/TFMWGPR_001.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssWareki.h"

#include <QDate>
#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <vector>
#include <utility>

TDMQB_LOCK* DMQB_LOCK = nullptr;

namespace {

TLockMessageFunc& lockMessageFunc()
{
    static TLockMessageFunc func;
    return func;
}

TAnyoneLoginShowFunc& lockAnyoneLoginShowFunc()
{
    static TAnyoneLoginShowFunc func;
    return func;
}

// The message dialog of the control library: information with OK, or a
// question with Yes (preselected) and No.
bool lockDefaultMessage(TLockMessageKind Kind, const QString& Msg)
{
    TssMessageDialog dlg;
    dlg.Msg = Msg;
    if (Kind == TLockMessageKind::YesNo) {
        dlg.Title = QStringLiteral("確認");
        dlg.IconType = mtConfirmation;
        dlg.SetButtons({dbkYes, dbkNo});
        dlg.DefaultButton = dbkYes;
    } else {
        dlg.Title = QStringLiteral("情報");
        dlg.IconType = mtInformation;
        dlg.SetButtons({dbkOk});
        dlg.DefaultButton = dbkOk;
    }
    return dlg.Execute() != dmrNo;
}

// The menus of the IsNowLocked groups, in the order they are tried.
struct TLockGroup {
    TLockCheckType Type;
    QStringList Menus;
};

const std::vector<TLockGroup>& lockGroups()
{
    static const std::vector<TLockGroup> groups = {
        {lcDenpyo,
         {"A2_1", "A2_2", "A2_3", "A2_4", "B1_1", "B1_2", "B1_3", "B1_4", "B4_1", "B4_2", "B4_3", "B4_4", "C1_1", "C1_2",
          "C1_3", "C1_4", "C1_5", "C3_1", "D1_1", "D1_2", "D1_3", "D1_4", "D1_5", "D3_1", "E3_1", "E4_1", "E5_3", "F3_1",
          "I3_1"}},
        {lcSeikyu, {"A4_1", "A4_2", "A4_3", "A4_4", "A4_5", "A4_6", "A4_7"}},
        {lcMotocho, {"E1_1", "E1_2", "E2_1", "E2_2"}},
        {lcGoods, {"B3_2", "H3_2", "H3_3", "H3_4", "H3_7"}},
    };
    return groups;
}

// ":M0, :M1, ..." for an IN list whose values are bound.
QString lockInParams(int Count)
{
    QStringList names;
    for (int i = 0; i < Count; ++i)
        names << QStringLiteral(":M%1").arg(i);
    return names.join(QStringLiteral(", "));
}

// Names while no shared service module exists (a lock module of its own,
// as tests make one): the lock menus of the slip store, else the name of
// the whole program.
QString lockFallbackMenuName(const QString& Id)
{
    static const QHash<QString, QString> names = {
        {QStringLiteral("DENMN"), QStringLiteral("伝票入力")},
        {QStringLiteral("DENURMN"), QStringLiteral("売上伝票の入力")},
        {QStringLiteral("DENSIMN"), QStringLiteral("仕入伝票の入力")},
        {QStringLiteral("DENRCVMN"), QStringLiteral("入金伝票の入力")},
        {QStringLiteral("DENPAYMN"), QStringLiteral("支払伝票の入力")},
    };
    const auto it = names.constFind(Id);
    return it != names.constEnd() ? *it : QStringLiteral("ＱＢ");
}

// yyyymmdd as the era date text of the messages.
QString lockEraDate(int Ymd)
{
    const QDate date(Ymd / 10000, Ymd / 100 % 100, Ymd % 100);
    if (!date.isValid())
        return QString::number(Ymd);
    return FormatWareki(QStringLiteral("gggze\"年\"zm\"月\"zd\"日\""), ssQDateToDateTime(date));
}

template <typename R>
void lockReadHolder(TFDQuery& q, R& holder, qint64 OwnSession)
{
    holder.IS_OWN = q.FieldByName(QStringLiteral("ATTACH_ID"))->AsLargeInt == OwnSession;
    holder.IS_TOKUISAKI = q.FieldByName(QStringLiteral("IS_TOKUISAKI"))->AsInteger;
    holder.CSTM_CD = q.FieldByName(QStringLiteral("CSTM_CD"))->AsInteger;
    SetLockText(holder.COMPUTER_NM, q.FieldByName(QStringLiteral("COMPUTER_NM"))->AsString);
    SetLockText(holder.USER_ID, q.FieldByName(QStringLiteral("USER_ID"))->AsString);
    SetLockText(holder.LOCK_MENU, q.FieldByName(QStringLiteral("MENU_ID"))->AsString);
}

// Opens the holder query. Inside an open transaction a holder found by the
// key violation may stay unseen: the transaction's snapshot does not see a
// row committed after it began. Then the row is read once more on a short
// connection of its own, which sees every committed row.
void lockOpenHolder(TFDQuery& q, TFDConnection* c)
{
    q.Connection = c;
    q.Open();
    if (!q.IsEmpty() || !c->InTransaction())
        return;
    TFDConnection fresh;
    fresh.Params->SetText(c->Params->Text());
    try {
        fresh.Open();
        q.Close();
        q.Connection = &fresh;
        q.Open(); // the rows are fetched: the connection may go
    } catch (const Exception&) {
        // Without a second connection only the partner is known.
    }
    q.Connection = c;
}

// The row is another holder's: its key is taken, or (on a server, where
// waits are bounded) another open store inserted it and the wait for its
// end timed out.
bool lockIsKeyViolation(const EFDDBEngineException& E)
{
    return E.Kind() == ekUKViolated || E.Kind() == ekFKViolated || E.Kind() == ekRecordLocked;
}

// The condition that the row of alias T (a login mark or a lock row) is of
// a live session: its attachment is still listed by the monitoring table
// (the same number and start). An engine user that is not privileged sees
// only its own attachments there; a row of another engine user then counts
// as live, since nothing tells that it is gone.
QString lockLive(const QString& T)
{
    return QStringLiteral("(EXISTS (SELECT 1 FROM MON$ATTACHMENTS A WHERE A.MON$ATTACHMENT_ID = %1.ATTACH_ID AND "
                          "A.MON$TIMESTAMP = %1.ATTACH_TS) OR (%1.DB_USER <> CURRENT_USER AND CURRENT_USER <> 'SYSDBA' "
                          "AND CURRENT_ROLE <> 'RDB$ADMIN' AND NOT EXISTS (SELECT 1 FROM MON$DATABASE D WHERE "
                          "D.MON$OWNER = CURRENT_USER)))")
        .arg(T);
}

QString lockLiveMark()
{
    return lockLive(QStringLiteral("M"));
}

// The lock rows of alias T that another live workstation holds: every
// session but this one, the same computer's and user's included.
QString lockOtherLive(const QString& T)
{
    return QStringLiteral("%1.ATTACH_ID <> CURRENT_CONNECTION AND ").arg(T) + lockLive(T);
}

// The tables of the lock rows a workstation holds.
const char* const lockTables[] = {"QB_LOCKMENU", "QB_LOCKCSTM", "QB_LOCKAGE"};

// This connection's session (its attachment number).
qint64 lockSessionId(TFDConnection* c)
{
    return c->ExecSQLScalar(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")).toLongLong();
}

// Gives back this session's partner rows of Menu (of the partner of Rec
// when Partner). A partner this session holds under several menus has
// one row for the partner (LOCK_SUB 0), the one the other workstations
// meet, and one beside it for each further menu: the further menu's row
// simply goes, and the partner's row of Menu passes to a further menu
// while there is one, so that the partner stays held. Free leaves a
// partner's row that nobody of this session holds any more in place with
// MENU_ID empty (a store's), else it is deleted. Errors propagate.
void lockReleaseCstm(TFDConnection* c, const QString& Menu, bool Partner, const TLOCK_CSTM* Rec, bool Free)
{
    const auto of = [Partner](const char* T) {
        return Partner ? QStringLiteral(" AND %1.IS_TOKUISAKI = :IS_TOKUISAKI AND %1.CSTM_CD = :CSTM_CD")
                             .arg(QLatin1String(T))
                       : QString();
    };
    QVariantList menuAndPartner{Menu};
    QVariantList partner;
    if (Partner) {
        menuAndPartner << Rec->IS_TOKUISAKI << Rec->CSTM_CD;
        partner << Rec->IS_TOKUISAKI << Rec->CSTM_CD;
    }
    const QString besideOwn = QStringLiteral("S.IS_TOKUISAKI = L.IS_TOKUISAKI AND S.CSTM_CD = L.CSTM_CD AND S.LOCK_SUB > 0 "
                                             "AND S.ATTACH_ID = CURRENT_CONNECTION");
    c->ExecSQL(QStringLiteral("DELETE FROM QB_LOCKCSTM L WHERE L.MENU_ID = :MENU_ID AND L.LOCK_SUB > 0 AND L.ATTACH_ID = "
                              "CURRENT_CONNECTION%1")
                   .arg(of("L")),
               menuAndPartner);
    c->ExecSQL(QStringLiteral("UPDATE QB_LOCKCSTM L SET L.MENU_ID = (SELECT FIRST 1 S.MENU_ID FROM QB_LOCKCSTM S WHERE %1 "
                              "ORDER BY S.LOCK_SUB) WHERE L.MENU_ID = :MENU_ID AND L.LOCK_SUB = 0 AND L.ATTACH_ID = "
                              "CURRENT_CONNECTION%2 AND EXISTS (SELECT 1 FROM QB_LOCKCSTM S WHERE %1)")
                   .arg(besideOwn, of("L")),
               menuAndPartner);
    // The row beside that passed its menu to the partner's row.
    c->ExecSQL(QStringLiteral("DELETE FROM QB_LOCKCSTM L WHERE L.LOCK_SUB > 0 AND L.ATTACH_ID = CURRENT_CONNECTION%1 AND "
                              "EXISTS (SELECT 1 FROM QB_LOCKCSTM P WHERE P.IS_TOKUISAKI = L.IS_TOKUISAKI AND P.CSTM_CD = "
                              "L.CSTM_CD AND P.LOCK_SUB = 0 AND P.ATTACH_ID = CURRENT_CONNECTION AND P.MENU_ID = L.MENU_ID)")
                   .arg(of("L")),
               partner);
    c->ExecSQL(QStringLiteral("%1 QB_LOCKCSTM L %2 WHERE L.MENU_ID = :MENU_ID AND L.LOCK_SUB = 0 AND L.ATTACH_ID = "
                              "CURRENT_CONNECTION%3")
                   .arg(Free ? QStringLiteral("UPDATE") : QStringLiteral("DELETE FROM"),
                        Free ? QStringLiteral("SET L.MENU_ID = ''") : QString(), of("L")),
               menuAndPartner);
}

} // namespace

QString LockTextToStr(const TLockText& Field)
{
    return FixedToStr(Field);
}

void SetLockText(TLockText& Field, const QString& Text)
{
    StrToFixed(Field, LOCK_TEXT_LEN, Text);
}

void SetLockMessageFunc(TLockMessageFunc Func)
{
    lockMessageFunc() = std::move(Func);
}

TAnyoneLoginShowFunc SetAnyoneLoginShowFunc(TAnyoneLoginShowFunc Func)
{
    return std::exchange(lockAnyoneLoginShowFunc(), std::move(Func));
}

// The update of the serialising row. On a server the update waits for
// another writer's row for the connection's lock timeout; when that writer
// ends meanwhile, the engine answers an update conflict although the row is
// free now, with the same words as at the end of the wait. So the statement
// alone (it failed, the transaction goes on) runs again until the wait has
// lasted the lock timeout: read committed sees the row as the other left it,
// and a row still held makes it wait again, at most once more.
static int lockUpdateDummy(TFDConnection* c, int Lock_NO, const QString& id, const QString& Computer, const QString& User)
{
    const bool onServer = !c->Params->Server().isEmpty();
    const QString timeout = c->Params->LockTimeout();
    const qint64 limitMs = 1000LL * (timeout.isEmpty() ? kFbDefaultLockTimeout : timeout.toInt());
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        try {
            return c->ExecSQL(QStringLiteral("UPDATE QB_LOCKDUMY SET COMPUTER_NM = :COMPUTER_NM, USER_ID = "
                                             ":USER_ID, MENU_ID = :MENU_ID WHERE REC_NO = :REC_NO"),
                              {Computer, User, id, Lock_NO});
        } catch (const EFDDBEngineException& E) {
            if (!onServer || E.Kind() != ekRecordLocked || waited.elapsed() >= limitMs)
                throw;
        }
    }
}

// ---- TDMQB_LOCK ----

namespace {

// The screens opened from the main menu hold their menu's lock row while
// they are open; the screen base calls the program-wide lock module
// through its hook, installed once, by the first lock module made (there
// is no lock to take before).
void lockInstallMenuLockFunc()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    TFMWGPR_001::SetMenuLockFunc([](const QString& Menu, bool Open) {
        if (!DMQB_LOCK)
            return;
        if (Open)
            DMQB_LOCK->WriteLockMenu(Menu, TLK_EXEINFO.ComputerName(), TLK_EXEINFO.UserID);
        else
            DMQB_LOCK->DeleteLockMenu(Menu, TLK_EXEINFO.ComputerName(), TLK_EXEINFO.UserID);
    });
}

} // namespace

TDMQB_LOCK::TDMQB_LOCK(TComponent* AOwner) : TDM_001(AOwner)
{
    lockInstallMenuLockFunc();
    DataModuleCreate(this);
}

TDMQB_LOCK::~TDMQB_LOCK()
{
    DataModuleDestroy(this);
    if (DMQB_LOCK == this)
        DMQB_LOCK = nullptr;
}

TFDConnection* TDMQB_LOCK::Connection() const
{
    return FConnection ? FConnection : FDManager()->FindConnection(DMConnectionName());
}

TFDConnection* TDMQB_LOCK::Conn() const
{
    TFDConnection* c = Connection();
    if (!c)
        throw EFDException(QStringLiteral("Connection [%1] does not exist").arg(DMConnectionName()));
    return c;
}

namespace {
// -1: no scope; else the answer pinned by the innermost TActiveScope.
thread_local int lockActivePinned = -1;
} // namespace

bool TDMQB_LOCK::IsLockActive()
{
    if (lockActivePinned >= 0)
        return lockActivePinned == 1;
    return TLK_EXEINFO.Edition == 4 && !IsDemoEnvironment();
}

TDMQB_LOCK::TActiveScope::TActiveScope() : FSaved(lockActivePinned)
{
    lockActivePinned = -1;
    lockActivePinned = IsLockActive() ? 1 : 0;
}

TDMQB_LOCK::TActiveScope::~TActiveScope() { lockActivePinned = FSaved; }

bool TDMQB_LOCK::ShowLockMessage(TLockMessageKind Kind, const QString& Msg) const
{
    const auto& func = lockMessageFunc();
    return func ? func(Kind, Msg) : lockDefaultMessage(Kind, Msg);
}

QString TDMQB_LOCK::LockMenuName(const QString& MenuID)
{
    return DMQB_MASTER ? DMQB_MASTER->GetMenuName(MenuID) : lockFallbackMenuName(MenuID);
}

// ---- serialising row ----

bool TDMQB_LOCK::LockDummy(int Lock_NO, const QString& id, const QString& Computer, const QString& User)
{
    if (!IsLockActive())
        return true;
    try {
        TFDConnection* c = Conn();
        const int changed = lockUpdateDummy(c, Lock_NO, id, Computer, User);
        if (changed == 0)
            c->ExecSQL(QStringLiteral("INSERT INTO QB_LOCKDUMY (REC_NO, COMPUTER_NM, USER_ID, MENU_ID) VALUES "
                                      "(:REC_NO, :COMPUTER_NM, :USER_ID, :MENU_ID)"),
                       {Lock_NO, Computer, User, id});
        return true;
    } catch (const Exception&) {
        return false;
    }
}

bool TDMQB_LOCK::TakeDummyOrAsk(TFDConnection* C, int RecNo, const QString& MenuID, const QString& Computer,
                                const QString& User, const QString& Question)
{
    for (;;) {
        if (LockDummy(RecNo, MenuID, Computer, User))
            return true;
        // Inside a bulk store held open over many units the holder commits
        // the units before this one; elsewhere this is a plain rollback.
        C->RollbackForQuestion();
        if (ConfirmMessage(Question, {dbkYes, dbkNo}, dbkYes) != dmrYes)
            return false;
        C->StartTransaction();
    }
}

// ---- partner and due-date locks ----

bool TDMQB_LOCK::LockCstm(const TLOCK_CSTM& rec, TLOCK_CSTM& holder)
{
    if (!IsLockActive())
        return true;
    TFDConnection* c = Conn();
    const QString computer = LockTextToStr(rec.COMPUTER_NM);
    const QString user = LockTextToStr(rec.USER_ID);
    const QString menu = LockTextToStr(rec.LOCK_MENU);
    // A row a store freed (MENU_ID empty) is taken over in place: its keys
    // stay, so a store of a partner stored before writes no index and leaves
    // no deleted row behind. A row this session already holds under the menu
    // is ours as it stands; a row whose session is gone is free. A
    // concurrent holder's uncommitted change of the row makes this update
    // wait or fail as its insert would.
    const auto take = [&] {
        try {
            if (c->ExecSQL(QStringLiteral("UPDATE QB_LOCKCSTM L SET COMPUTER_NM = :COMPUTER_NM, USER_ID = :USER_ID, MENU_ID "
                                          "= :MENU_ID WHERE L.IS_TOKUISAKI = :IS_TOKUISAKI AND L.CSTM_CD = :CSTM_CD AND "
                                          "((L.ATTACH_ID = CURRENT_CONNECTION AND L.MENU_ID = :MENU_ID) OR (L.LOCK_SUB = 0 "
                                          "AND (L.MENU_ID = '' OR NOT %1)))")
                               .arg(lockLive(QStringLiteral("L"))),
                           {computer, user, menu, rec.IS_TOKUISAKI, rec.CSTM_CD})
                > 0)
                return true;
            c->ExecSQL(QStringLiteral("INSERT INTO QB_LOCKCSTM (IS_TOKUISAKI, CSTM_CD, COMPUTER_NM, USER_ID, MENU_ID) "
                                      "VALUES (:IS_TOKUISAKI, :CSTM_CD, :COMPUTER_NM, :USER_ID, :MENU_ID)"),
                       {rec.IS_TOKUISAKI, rec.CSTM_CD, computer, user, menu});
            return true;
        } catch (const EFDDBEngineException& E) {
            if (!lockIsKeyViolation(E))
                throw;
        }
        return false;
    };
    // This session holds the partner under another menu (a slip typed
    // while this workstation's invoice run or store takes it): the menu
    // gets a row of its own beside it, so that the partner stays held as
    // long as either holds it and each gives back only its own.
    const auto beside = [&] {
        try {
            const int sub = c->ExecSQLScalar(QStringLiteral("SELECT COALESCE(MAX(LOCK_SUB), 0) + 1 FROM QB_LOCKCSTM WHERE "
                                                            "IS_TOKUISAKI = :IS_TOKUISAKI AND CSTM_CD = :CSTM_CD"),
                                             {rec.IS_TOKUISAKI, rec.CSTM_CD})
                                .toInt();
            c->ExecSQL(QStringLiteral("INSERT INTO QB_LOCKCSTM (IS_TOKUISAKI, CSTM_CD, LOCK_SUB, COMPUTER_NM, USER_ID, "
                                      "MENU_ID) VALUES (:IS_TOKUISAKI, :CSTM_CD, :LOCK_SUB, :COMPUTER_NM, :USER_ID, :MENU_ID)"),
                       {rec.IS_TOKUISAKI, rec.CSTM_CD, sub, computer, user, menu});
            return true;
        } catch (const EFDDBEngineException& E) {
            if (!lockIsKeyViolation(E))
                throw;
        }
        return false;
    };
    // A second attempt when the holder found first is gone: a store that
    // held the row meanwhile has freed it.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (take())
            return true;
        holder = TLOCK_CSTM{};
        holder.IS_TOKUISAKI = rec.IS_TOKUISAKI;
        holder.CSTM_CD = rec.CSTM_CD;
        TFDQuery q;
        q.SQL->SetText(QStringLiteral("SELECT IS_TOKUISAKI, CSTM_CD, COMPUTER_NM, USER_ID, MENU_ID, ATTACH_ID FROM "
                                      "QB_LOCKCSTM WHERE IS_TOKUISAKI = :IS_TOKUISAKI AND CSTM_CD = :CSTM_CD AND LOCK_SUB = 0 "
                                      "AND MENU_ID <> ''"));
        q.ParamByName(QStringLiteral("IS_TOKUISAKI"))->AsInteger = rec.IS_TOKUISAKI;
        q.ParamByName(QStringLiteral("CSTM_CD"))->AsInteger = rec.CSTM_CD;
        lockOpenHolder(q, c);
        if (q.IsEmpty())
            continue;
        lockReadHolder(q, holder, lockSessionId(c));
        if (!holder.IS_OWN)
            return false;
        if (beside())
            return true;
    }
    // Freed or deleted again twice meanwhile: still refused, this attempt failed.
    return false;
}

void TDMQB_LOCK::FreeCstmLocks(const QList<TLOCK_CSTM>& Recs)
{
    if (!IsLockActive())
        return;
    TFDConnection* c = Conn();
    for (const TLOCK_CSTM& rec : Recs)
        lockReleaseCstm(c, LockTextToStr(rec.LOCK_MENU), true, &rec, true);
}

bool TDMQB_LOCK::LockAge(const TLOCK_AGE& rec, TLOCK_AGE& holder)
{
    if (!IsLockActive())
        return true;
    TFDConnection* c = Conn();
    const auto insert = [&] {
        try {
            c->ExecSQL(QStringLiteral("INSERT INTO QB_LOCKAGE (IS_TOKUISAKI, CSTM_CD, RCV_PAY_YOTEI_YMD, COMPUTER_NM, "
                                      "USER_ID, MENU_ID) VALUES (:IS_TOKUISAKI, :CSTM_CD, :RCV_PAY_YOTEI_YMD, "
                                      ":COMPUTER_NM, :USER_ID, :MENU_ID)"),
                       {rec.IS_TOKUISAKI, rec.CSTM_CD, rec.RCV_PAY_YOTEI_YMD, LockTextToStr(rec.COMPUTER_NM),
                        LockTextToStr(rec.USER_ID), LockTextToStr(rec.LOCK_MENU)});
            return true;
        } catch (const EFDDBEngineException& E) {
            if (!lockIsKeyViolation(E))
                throw;
        }
        return false;
    };
    if (insert())
        return true;
    // The holder's session is gone: its row is freed and the lock taken.
    // Another workstation freeing it at the same moment leaves it to that
    // one: this one is refused as by any holder.
    int freed = 0;
    try {
        freed = c->ExecSQL(QStringLiteral("DELETE FROM QB_LOCKAGE L WHERE L.IS_TOKUISAKI = :IS_TOKUISAKI AND L.CSTM_CD = "
                                          ":CSTM_CD AND L.RCV_PAY_YOTEI_YMD = :RCV_PAY_YOTEI_YMD AND L.ATTACH_ID <> "
                                          "CURRENT_CONNECTION AND NOT %1")
                               .arg(lockLive(QStringLiteral("L"))),
                           {rec.IS_TOKUISAKI, rec.CSTM_CD, rec.RCV_PAY_YOTEI_YMD});
    } catch (const EFDDBEngineException& E) {
        if (!lockIsKeyViolation(E))
            throw;
    }
    if (freed > 0 && insert())
        return true;
    holder = TLOCK_AGE{};
    holder.IS_TOKUISAKI = rec.IS_TOKUISAKI;
    holder.CSTM_CD = rec.CSTM_CD;
    holder.RCV_PAY_YOTEI_YMD = rec.RCV_PAY_YOTEI_YMD;
    TFDQuery q;
    q.SQL->SetText(QStringLiteral("SELECT IS_TOKUISAKI, CSTM_CD, RCV_PAY_YOTEI_YMD, COMPUTER_NM, USER_ID, MENU_ID, "
                                  "ATTACH_ID FROM QB_LOCKAGE WHERE IS_TOKUISAKI = :IS_TOKUISAKI AND CSTM_CD = :CSTM_CD AND "
                                  "RCV_PAY_YOTEI_YMD = :RCV_PAY_YOTEI_YMD"));
    q.ParamByName(QStringLiteral("IS_TOKUISAKI"))->AsInteger = rec.IS_TOKUISAKI;
    q.ParamByName(QStringLiteral("CSTM_CD"))->AsInteger = rec.CSTM_CD;
    q.ParamByName(QStringLiteral("RCV_PAY_YOTEI_YMD"))->AsInteger = rec.RCV_PAY_YOTEI_YMD;
    lockOpenHolder(q, c);
    if (!q.IsEmpty()) {
        lockReadHolder(q, holder, lockSessionId(c));
        holder.RCV_PAY_YOTEI_YMD = q.FieldByName(QStringLiteral("RCV_PAY_YOTEI_YMD"))->AsInteger;
    }
    return false;
}

bool TDMQB_LOCK::UnLockCstm(const TLOCK_CSTM& rec)
{
    if (!IsLockActive())
        return true;
    try {
        // Its failure is ignored: queued, it is undone alone.
        const TFDQueueTolerant tolerant(Conn());
        lockReleaseCstm(Conn(), LockTextToStr(rec.LOCK_MENU), true, &rec, false);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

bool TDMQB_LOCK::UnLockCstm_MENU(const QString& id, const QString& /*Computer*/, const QString& /*User*/)
{
    if (!IsLockActive())
        return true;
    try {
        // Its failure is ignored: queued, it is undone alone.
        const TFDQueueTolerant tolerant(Conn());
        lockReleaseCstm(Conn(), id, false, nullptr, false);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

bool TDMQB_LOCK::UnLockCstmComputer(const QString& /*Computer*/)
{
    if (!IsLockActive())
        return true;
    try {
        // Its failure is ignored: queued, it is undone alone.
        const TFDQueueTolerant tolerant(Conn());
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_LOCKCSTM WHERE ATTACH_ID = CURRENT_CONNECTION"));
        return true;
    } catch (const Exception&) {
        return false;
    }
}

bool TDMQB_LOCK::UnLockAge(const TLOCK_AGE& rec)
{
    if (!IsLockActive())
        return true;
    try {
        // Its failure is ignored: queued, it is undone alone.
        const TFDQueueTolerant tolerant(Conn());
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_LOCKAGE WHERE IS_TOKUISAKI = :IS_TOKUISAKI AND CSTM_CD = "
                                       ":CSTM_CD AND RCV_PAY_YOTEI_YMD = :RCV_PAY_YOTEI_YMD AND ATTACH_ID = "
                                       "CURRENT_CONNECTION AND MENU_ID = :MENU_ID"),
                        {rec.IS_TOKUISAKI, rec.CSTM_CD, rec.RCV_PAY_YOTEI_YMD, LockTextToStr(rec.LOCK_MENU)});
        return true;
    } catch (const Exception&) {
        return false;
    }
}

bool TDMQB_LOCK::UnLockAge_YMD(const QString& id, int Ymd, const QString& /*Computer*/, const QString& /*User*/)
{
    if (!IsLockActive())
        return true;
    try {
        // Its failure is ignored: queued, it is undone alone.
        const TFDQueueTolerant tolerant(Conn());
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_LOCKAGE WHERE MENU_ID = :MENU_ID AND RCV_PAY_YOTEI_YMD = "
                                       ":RCV_PAY_YOTEI_YMD AND ATTACH_ID = CURRENT_CONNECTION"),
                        {id, Ymd});
        return true;
    } catch (const Exception&) {
        return false;
    }
}

bool TDMQB_LOCK::UnLockAge_Menu(const QString& id, const QString& Computer, const QString& User)
{
    return UnLockAge_Menus({id}, Computer, User);
}

bool TDMQB_LOCK::UnLockAge_Menus(const QStringList& ids, const QString& /*Computer*/, const QString& /*User*/)
{
    if (!IsLockActive() || ids.isEmpty())
        return true;
    try {
        // Its failure is ignored: queued, it is undone alone.
        const TFDQueueTolerant tolerant(Conn());
        QVariantList values;
        for (const QString& id : ids)
            values << id;
        const QString in = FDInMarkers(QStringLiteral("M"), values);
        Conn()->ExecSQL(
            QStringLiteral("DELETE FROM QB_LOCKAGE WHERE MENU_ID IN (%1) AND ATTACH_ID = CURRENT_CONNECTION").arg(in),
            values);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

// ---- messages ----

QString TDMQB_LOCK::PartnerText(int IsTokuisaki, int CstmCd) const
{
    // The name is only decoration of the message: a partner that cannot be
    // read is named by its code alone.
    QString name;
    try {
        const QString sql = IsTokuisaki == 1 ? QStringLiteral("SELECT CSTM_NM FROM QB_TOKUMSTR WHERE CSTM_CD = :CSTM_CD")
                                             : QStringLiteral("SELECT CSTM_NM FROM QB_SIREMSTR WHERE CSTM_CD = :CSTM_CD");
        if (TFDConnection* c = Connection())
            name = c->ExecSQLScalar(sql, {CstmCd}).toString();
    } catch (const Exception&) {
        name.clear();
    }
    return Format(QStringLiteral("%6.6d"), CstmCd) + name;
}

void TDMQB_LOCK::LockErrorMessage(const TLOCK_CSTM& holder)
{
    if (!IsLockActive())
        return;
    const QString msg = (holder.IS_TOKUISAKI == 1 ? QStringLiteral("得意先") : QStringLiteral("仕入先"))
        + Format(QStringLiteral("%sはユーザ%s(%s)が\n\r%s業務で使用中です。"), PartnerText(holder.IS_TOKUISAKI, holder.CSTM_CD),
                 LockTextToStr(holder.USER_ID), LockTextToStr(holder.COMPUTER_NM),
                 LockMenuName(LockTextToStr(holder.LOCK_MENU)));
    ShowLockMessage(TLockMessageKind::Info, msg);
}

bool TDMQB_LOCK::LockRetryMessage(const TLOCK_CSTM& holder)
{
    if (!IsLockActive())
        return false;
    const QString msg = (holder.IS_TOKUISAKI == 1 ? QStringLiteral("得意先") : QStringLiteral("仕入先"))
        + Format(QStringLiteral("%sはユーザ%s(%s)が\n\r%s業務で使用中です。再試行しますか？"),
                 PartnerText(holder.IS_TOKUISAKI, holder.CSTM_CD), LockTextToStr(holder.USER_ID),
                 LockTextToStr(holder.COMPUTER_NM), LockMenuName(LockTextToStr(holder.LOCK_MENU)));
    return ShowLockMessage(TLockMessageKind::YesNo, msg);
}

void TDMQB_LOCK::LockErrorMessage_Menu(const QString& User, const QString& Computer, const QString& MenuID,
                                       const QString& ProcName)
{
    const QString proc = ProcName.isEmpty() ? QStringLiteral("処理") : ProcName;
    ShowLockMessage(TLockMessageKind::Info,
                    Format(QStringLiteral("ユーザ%S（%S）が、\r\n%S業務を行っているため、\r\n%Sを行うことはできません。"), User,
                           Computer, LockMenuName(MenuID), proc));
}

namespace {

QString lockAgeText(const TLOCK_AGE& holder, const QString& Partner, const QString& MenuName, const QString& Proc)
{
    return Format(QStringLiteral("ユーザ%S（%S）が、%S%S%Sの"), LockTextToStr(holder.USER_ID),
                  LockTextToStr(holder.COMPUTER_NM),
                  holder.IS_TOKUISAKI == 1 ? QStringLiteral("得意先") : QStringLiteral("仕入先"),
                  Partner.left(6), Partner.mid(6))
        + QStringLiteral("\r\n")
        + Format(QStringLiteral("支払予定日%Sの%Sを行っているため、"), lockEraDate(holder.RCV_PAY_YOTEI_YMD), MenuName)
        + QStringLiteral("\r\n") + Format(QStringLiteral("%Sを行うことはできません。"), Proc);
}

} // namespace

void TDMQB_LOCK::LockErrorMessage_Age(const TLOCK_AGE& holder, const QString& ProcName)
{
    ShowLockMessage(TLockMessageKind::Info,
                    lockAgeText(holder, PartnerText(holder.IS_TOKUISAKI, holder.CSTM_CD),
                                LockMenuName(LockTextToStr(holder.LOCK_MENU)), ProcName));
}

bool TDMQB_LOCK::LockRetryMessage_Age(const TLOCK_AGE& holder, const QString& Business)
{
    if (!IsLockActive())
        return false;
    return ShowLockMessage(TLockMessageKind::YesNo,
                           lockAgeText(holder, PartnerText(holder.IS_TOKUISAKI, holder.CSTM_CD),
                                       LockMenuName(LockTextToStr(holder.LOCK_MENU)), Business)
                               + QStringLiteral("\r\n") + QStringLiteral("再度、実行しますか？"));
}

// ---- menu locks ----

bool TDMQB_LOCK::WriteLockMenu(const QString& menu, const QString& Computer, const QString& User)
{
    if (!IsLockActive())
        return true;
    try {
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_LOCKMENU (COMPUTER_NM, USER_ID, MENU_ID) VALUES (:COMPUTER_NM, "
                                       ":USER_ID, :MENU_ID)"),
                        {Computer, User, menu});
        return true;
    } catch (const Exception&) {
        return false;
    }
}

bool TDMQB_LOCK::DeleteLockMenu(const QString& menu, const QString& /*Computer*/, const QString& /*User*/)
{
    if (!IsLockActive())
        return true;
    try {
        Conn()->ExecSQL(
            QStringLiteral("DELETE FROM QB_LOCKMENU WHERE MENU_ID = :MENU_ID AND ATTACH_ID = CURRENT_CONNECTION"), {menu});
        return true;
    } catch (const Exception&) {
        return false;
    }
}

bool TDMQB_LOCK::Clear_LOCKMENU_NotLogin()
{
    if (!IsLockActive())
        return true;
    try {
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_LOCKMENU L WHERE L.ATTACH_ID <> CURRENT_CONNECTION AND NOT EXISTS "
                                       "(SELECT 1 FROM QB_LOGINMARK M WHERE M.ATTACH_ID = L.ATTACH_ID AND M.ATTACH_TS = "
                                       "L.ATTACH_TS AND %1)")
                            .arg(lockLiveMark()));
        return true;
    } catch (const Exception&) {
        return false;
    }
}

bool TDMQB_LOCK::AllLockDelete(const QString& Computer, const QString& User)
{
    // Every edition: it removes nothing but this workstation's own rows and
    // login marks (and those of sessions that are gone), which must not
    // outlive the program in any edition.
    TFDConnection* c = Connection();
    if (!c)
        return false;
    const bool own = !c->InTransaction();
    try {
        if (own)
            c->StartTransaction();
        if (IsCloudEdition()) {
            // One user is one client, whose computer name may change from
            // login to login: the user's rows are this client's.
            ClearDeadLoginMarks();
            c->ExecSQL(QStringLiteral("DELETE FROM QB_LOGINMARK WHERE USER_ID = :KEY"), {User});
            for (const char* table : lockTables)
                c->ExecSQL(QStringLiteral("DELETE FROM %1 WHERE USER_ID = :KEY").arg(QLatin1String(table)), {User});
            c->ExecSQL(QStringLiteral("UPDATE QB_PSWDMSTR SET LOCK_MENU = '', COMPUTER_NM = '' WHERE USER_ID = :KEY"),
                       {User});
        } else {
            // This session's rows, whatever computer and user they name; the
            // same user's other workstations keep theirs, and a user row
            // left without a live mark is emptied with the dead ones.
            c->ExecSQL(QStringLiteral("DELETE FROM QB_LOGINMARK WHERE ATTACH_ID = CURRENT_CONNECTION"));
            for (const char* table : lockTables)
                c->ExecSQL(
                    QStringLiteral("DELETE FROM %1 WHERE ATTACH_ID = CURRENT_CONNECTION").arg(QLatin1String(table)));
            ClearDeadLoginMarks();
            Q_UNUSED(Computer);
        }
        if (own)
            c->Commit();
        return true;
    } catch (const Exception&) {
        if (own)
            c->Rollback();
        return false;
    }
}

void TDMQB_LOCK::FreeDeadLocks(const char* Table)
{
    try {
        TFDConnection* c = Conn();
        const TFDQueueTolerant tolerant(c);
        c->ExecSQL(QStringLiteral("DELETE FROM %1 L WHERE L.ATTACH_ID <> CURRENT_CONNECTION AND NOT %2")
                       .arg(QLatin1String(Table), lockLive(QStringLiteral("L"))));
    } catch (const Exception&) {
        // Another workstation frees them meanwhile, or the next guard does:
        // the readers leave them out all the same.
    }
}

bool TDMQB_LOCK::IsNowMenu(const QStringList& Menus, QString& User, QString& Computer)
{
    User.clear();
    Computer.clear();
    if (!IsLockActive())
        return false;
    // Every other session counts, the same computer's and user's too: only
    // this workstation's own rows are left out.
    FreeDeadLocks("QB_LOCKMENU");
    TFDQuery q;
    q.Connection = Conn();
    q.SQL->SetText(QStringLiteral("SELECT L.COMPUTER_NM, L.USER_ID FROM QB_LOCKMENU L WHERE L.MENU_ID IN (%1) AND %2 "
                                  "ORDER BY L.COMPUTER_NM, L.USER_ID, L.ATTACH_ID")
                       .arg(lockInParams(static_cast<int>(Menus.size())), lockOtherLive(QStringLiteral("L"))));
    for (int i = 0; i < Menus.size(); ++i)
        q.ParamByName(QStringLiteral("M%1").arg(i))->AsString = Menus.at(i);
    q.Open();
    if (q.IsEmpty())
        return false;
    User = q.FieldByName(QStringLiteral("USER_ID"))->AsString;
    Computer = q.FieldByName(QStringLiteral("COMPUTER_NM"))->AsString;
    return true;
}

bool TDMQB_LOCK::IsNowLogPtnToroku(QString& User, QString& Computer)
{
    return IsNowMenu({QStringLiteral("LOGFLTRPTN")}, User, Computer);
}

bool TDMQB_LOCK::IsNowDspToku(QString& User, QString& Computer)
{
    return IsNowMenu({QStringLiteral("DSPTOKUMN")}, User, Computer);
}

bool TDMQB_LOCK::IsNowDspSire(QString& User, QString& Computer)
{
    return IsNowMenu({QStringLiteral("DSPSIREMN")}, User, Computer);
}

bool TDMQB_LOCK::IsNowFurikomi(QString& User, QString& Computer)
{
    return IsNowMenu({QStringLiteral("D2_3")}, User, Computer);
}

bool TDMQB_LOCK::IsNowJishaKoza(QString& User, QString& Computer)
{
    return IsNowMenu({QStringLiteral("JISKOZAMN")}, User, Computer);
}

bool TDMQB_LOCK::IsNowCstmKoza(QString& User, QString& Computer)
{
    return IsNowMenu({QStringLiteral("CSTMKOZAMN")}, User, Computer);
}

bool TDMQB_LOCK::IsNowFBRendo(QString& User, QString& Computer)
{
    return IsNowMenu({QStringLiteral("FBRENDOMN")}, User, Computer);
}

bool TDMQB_LOCK::IsNowTorikomi(QString& User, QString& Computer)
{
    return IsNowMenu({QStringLiteral("TORIKOMIMN")}, User, Computer);
}

bool TDMQB_LOCK::IsNowKWSlip(const QString& /*Computer*/, const QString& /*User*/)
{
    QString user;
    QString computer;
    return IsNowMenu({QStringLiteral("I1_1"), QStringLiteral("I1_2")}, user, computer);
}

bool TDMQB_LOCK::IsExistsComputerName()
{
    if (!IsCloudEdition())
        return true;
    const QVariant n = Conn()->ExecSQLScalar(
        QStringLiteral("SELECT COUNT(*) FROM QB_PSWDMSTR WHERE USER_ID = :USER_ID AND COMPUTER_NM = :COMPUTER_NM"),
        {TLK_EXEINFO.UserID, TLK_EXEINFO.ComputerName()});
    return n.toInt() > 0;
}

bool TDMQB_LOCK::IsNowLocked(TLockCheckTypes Types)
{
    if (!IsLockActive())
        return false;
    FreeDeadLocks("QB_LOCKMENU");
    for (const TLockGroup& group : lockGroups()) {
        if ((Types & group.Type) == 0)
            continue;
        TFDQuery q;
        q.Connection = Conn();
        // Another session holds a business, the same computer's and user's
        // second workstation too: only this workstation's own rows never
        // count.
        q.SQL->SetText(QStringLiteral("SELECT L.COMPUTER_NM, L.USER_ID, L.MENU_ID FROM QB_LOCKMENU L WHERE L.MENU_ID IN "
                                      "(%1) AND %2 ORDER BY L.COMPUTER_NM, L.USER_ID, L.MENU_ID, L.ATTACH_ID")
                           .arg(lockInParams(static_cast<int>(group.Menus.size())), lockOtherLive(QStringLiteral("L"))));
        for (int i = 0; i < group.Menus.size(); ++i)
            q.ParamByName(QStringLiteral("M%1").arg(i))->AsString = group.Menus.at(i);
        q.Open();
        if (q.IsEmpty())
            continue;
        LockErrorMessage_Menu(q.FieldByName(QStringLiteral("USER_ID"))->AsString,
                              q.FieldByName(QStringLiteral("COMPUTER_NM"))->AsString,
                              q.FieldByName(QStringLiteral("MENU_ID"))->AsString, QStringLiteral("処理"));
        return true;
    }
    return false;
}

// ---- login marks ----

QString TDMQB_LOCK::LoginMarkSql(bool IncludeOwn, bool Named)
{
    return QStringLiteral("SELECT M.USER_ID, M.COMPUTER_NM, M.WIN_LOGON_NM, CASE WHEN M.ATTACH_ID = CURRENT_CONNECTION "
                          "THEN 1 ELSE 0 END AS IS_OWN FROM QB_LOGINMARK M LEFT JOIN QB_PSWDMSTR P ON P.USER_ID = "
                          "M.USER_ID WHERE ")
        + lockLiveMark() + (IncludeOwn ? QString() : QStringLiteral(" AND M.ATTACH_ID <> CURRENT_CONNECTION"))
        + (Named ? QStringLiteral(" AND M.USER_ID <> ''") : QString())
        + QStringLiteral(" ORDER BY P.DSP_ORDER, M.USER_ID, M.LOGIN_DATE, M.LOGIN_TIME, M.ATTACH_ID");
}

QList<TDMQB_LOCK::TLoginMark> TDMQB_LOCK::LoginMarks(bool IncludeOwn)
{
    // The marks of workstations that are gone are cleared as they are met.
    FreeDeadLocks("QB_LOGINMARK");
    TFDQuery q;
    q.Connection = Conn();
    q.SQL->SetText(LoginMarkSql(IncludeOwn, false));
    q.Open();
    QList<TLoginMark> marks;
    for (; !q.Eof(); q.Next())
        marks.append({q.FieldByName(QStringLiteral("USER_ID"))->AsString,
                      q.FieldByName(QStringLiteral("COMPUTER_NM"))->AsString,
                      q.FieldByName(QStringLiteral("WIN_LOGON_NM"))->AsString});
    return marks;
}

bool TDMQB_LOCK::IsAnyOneLogin(QString& Computer, QString& User, bool Show)
{
    const QString asked = User;
    // Every workstation but this session counts, the same user's too: the
    // workstations of a company often all log in as one administrator.
    const QList<TLoginMark> marks = LoginMarks(false);
    if (marks.isEmpty())
        return false;
    Computer = marks.first().Computer;
    User = marks.first().User;
    if (Show) {
        if (const auto& show = lockAnyoneLoginShowFunc())
            show(asked);
    }
    return true;
}

void TDMQB_LOCK::WriteLoginMark(const QString& User, const QString& Computer, const QString& Logon, int Ymd, int Hms)
{
    TFDConnection* c = Conn();
    c->ExecSQL(QStringLiteral("DELETE FROM QB_LOGINMARK WHERE ATTACH_ID = CURRENT_CONNECTION"));
    // The attachment's own row of the monitoring table gives its start,
    // which tells it from a later attachment that gets the same number (a
    // restored database numbers its attachments afresh).
    const int written = c->ExecSQL(
        QStringLiteral("INSERT INTO QB_LOGINMARK (ATTACH_ID, ATTACH_TS, DB_USER, USER_ID, COMPUTER_NM, WIN_LOGON_NM, "
                       "LOGIN_DATE, LOGIN_TIME) SELECT A.MON$ATTACHMENT_ID, A.MON$TIMESTAMP, CURRENT_USER, "
                       "CAST(:USER_ID AS VARCHAR(20)), CAST(:COMPUTER_NM AS VARCHAR(15)), CAST(:WIN_LOGON_NM AS "
                       "VARCHAR(64)), CAST(:LOGIN_DATE AS INTEGER), CAST(:LOGIN_TIME AS INTEGER) FROM MON$ATTACHMENTS A "
                       "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION"),
        {User.left(LOCK_TEXT_LEN), Computer.left(15), Logon.left(64), Ymd, Hms});
    if (written != 1)
        throw Exception(QStringLiteral("ログインの登録に失敗しました。"));
}

bool TDMQB_LOCK::IsUserLoggedInElsewhere(const QString& User, const QString& Computer)
{
    return Conn()
               ->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_LOGINMARK M WHERE M.USER_ID = :USER_ID AND "
                                              "M.COMPUTER_NM <> :COMPUTER_NM AND %1")
                                   .arg(lockLiveMark()),
                               {User, Computer.left(15)})
               .toInt()
        > 0;
}

void TDMQB_LOCK::ClearDeadLoginMarks()
{
    TFDConnection* c = Conn();
    c->ExecSQL(QStringLiteral("DELETE FROM QB_LOGINMARK M WHERE NOT %1").arg(lockLiveMark()));
    // The lock rows of those sessions would keep their businesses and
    // partners "in use" for good.
    for (const char* table : lockTables)
        c->ExecSQL(QStringLiteral("DELETE FROM %1 L WHERE L.ATTACH_ID <> CURRENT_CONNECTION AND NOT %2")
                       .arg(QLatin1String(table), lockLive(QStringLiteral("L"))));
    // A user row marked by a workstation that is gone would keep its user
    // "in use" and its exclusive business running for good.
    c->ExecSQL(QStringLiteral("UPDATE QB_PSWDMSTR P SET P.COMPUTER_NM = '', P.LOCK_MENU = '' WHERE (P.COMPUTER_NM <> '' "
                              "OR P.LOCK_MENU <> '') AND NOT EXISTS (SELECT 1 FROM QB_LOGINMARK M WHERE M.USER_ID = "
                              "P.USER_ID)"));
}

// ---- the session across a closed connection ----

namespace {

// The columns of a lock table that the row's holder writes, in the order of
// its INSERT.
QString lockSessionColumns(const char* Table)
{
    const QLatin1String t(Table);
    if (t == QLatin1String("QB_LOCKMENU"))
        return QStringLiteral("COMPUTER_NM, USER_ID, MENU_ID");
    if (t == QLatin1String("QB_LOCKCSTM"))
        return QStringLiteral("IS_TOKUISAKI, CSTM_CD, LOCK_SUB, COMPUTER_NM, USER_ID, MENU_ID");
    return QStringLiteral("IS_TOKUISAKI, CSTM_CD, RCV_PAY_YOTEI_YMD, COMPUTER_NM, USER_ID, MENU_ID");
}

QList<QVariantList> lockReadRows(TFDConnection* c, const QString& Sql)
{
    TFDQuery q;
    q.Connection = c;
    q.SQL->SetText(Sql);
    q.Open();
    QList<QVariantList> rows;
    for (; !q.Eof(); q.Next()) {
        QVariantList row;
        for (int i = 0; i < q.FieldCount(); ++i)
            row << q.Fields(i)->GetValue();
        rows << row;
    }
    return rows;
}

} // namespace

TDMQB_LOCK::TSessionRows TDMQB_LOCK::SaveSession()
{
    TSessionRows r;
    if (!IsLockActive())
        return r;
    TFDConnection* c = Conn();
    const QList<QVariantList> mark = lockReadRows(
        c, QStringLiteral("SELECT USER_ID, COMPUTER_NM, WIN_LOGON_NM, LOGIN_DATE, LOGIN_TIME, LOCK_MENU FROM QB_LOGINMARK "
                          "WHERE ATTACH_ID = CURRENT_CONNECTION"));
    if (!mark.isEmpty())
        r.Mark = mark.first();
    QList<QVariantList>* lists[] = {&r.Menus, &r.Cstms, &r.Ages};
    for (int i = 0; i < 3; ++i)
        // A partner row a store freed (MENU_ID empty) is nobody's.
        // A partner's row before the rows beside it.
        *lists[i] = lockReadRows(c, QStringLiteral("SELECT %1 FROM %2 WHERE ATTACH_ID = CURRENT_CONNECTION AND MENU_ID <> ''%3")
                                        .arg(lockSessionColumns(lockTables[i]), QLatin1String(lockTables[i]),
                                             i == 1 ? QStringLiteral(" ORDER BY LOCK_SUB") : QString()));
    r.Has = true;
    return r;
}

void TDMQB_LOCK::ResumeSession(const TSessionRows& Rows)
{
    if (!Rows.Has || !IsLockActive())
        return;
    TFDConnection* c = Conn();
    const bool own = !c->InTransaction();
    if (own)
        c->StartTransaction();
    try {
        // The rows of the session before are those of a session that is
        // gone: they go, as any guard that met them would free them.
        for (const char* table : lockTables)
            c->ExecSQL(QStringLiteral("DELETE FROM %1 L WHERE L.ATTACH_ID <> CURRENT_CONNECTION AND NOT %2")
                           .arg(QLatin1String(table), lockLive(QStringLiteral("L"))));
        c->ExecSQL(QStringLiteral("DELETE FROM QB_LOGINMARK M WHERE NOT %1").arg(lockLiveMark()));
        if (Rows.Mark.size() == 6) {
            WriteLoginMark(Rows.Mark.at(0).toString(), Rows.Mark.at(1).toString(), Rows.Mark.at(2).toString(),
                           Rows.Mark.at(3).toInt(), Rows.Mark.at(4).toInt());
            c->ExecSQL(QStringLiteral("UPDATE QB_LOGINMARK SET LOCK_MENU = :M WHERE ATTACH_ID = CURRENT_CONNECTION"),
                       {Rows.Mark.at(5)});
        }
        const QList<QVariantList>* lists[] = {&Rows.Menus, &Rows.Cstms, &Rows.Ages};
        for (int i = 0; i < 3; ++i) {
            const QString cols = lockSessionColumns(lockTables[i]);
            QStringList marks;
            for (int k = 0; k < cols.count(QLatin1Char(',')) + 1; ++k)
                marks << QStringLiteral(":P%1").arg(k);
            // The partners another workstation took meanwhile: the rows
            // beside theirs would hold nothing.
            QSet<QPair<int, int>> lost;
            for (const QVariantList& row : *lists[i]) {
                const QPair<int, int> partner = i == 1 ? qMakePair(row.at(0).toInt(), row.at(1).toInt()) : QPair<int, int>();
                if (i == 1 && row.at(2).toInt() > 0 && lost.contains(partner))
                    continue;
                try {
                    c->ExecSQL(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(QLatin1String(lockTables[i]), cols, marks.join(QStringLiteral(", "))),
                               row);
                } catch (const EFDDBEngineException& E) {
                    if (!lockIsKeyViolation(E))
                        throw;
                    if (i == 1 && row.at(2).toInt() == 0)
                        lost.insert(partner);
                }
            }
        }
        if (own)
            c->Commit();
    } catch (...) {
        if (own)
            c->Rollback();
        throw;
    }
}

bool TDMQB_LOCK::PSWDLockMenuCheck(const QString& id, QString& Computer, QString& User)
{
    if (!IsLockActive())
        return false;
    // The exclusive business is a mark of the session that runs it: the
    // same user's other workstation is told apart, and the mark of a
    // workstation that is gone no longer counts and is cleared.
    FreeDeadLocks("QB_LOGINMARK");
    TFDQuery q;
    q.Connection = Conn();
    q.SQL->SetText(QStringLiteral("SELECT M.COMPUTER_NM, M.USER_ID FROM QB_LOGINMARK M WHERE M.LOCK_MENU = :LOCK_MENU AND "
                                  "M.ATTACH_ID <> CURRENT_CONNECTION AND %1 ORDER BY M.USER_ID, M.LOGIN_DATE, "
                                  "M.LOGIN_TIME, M.ATTACH_ID")
                       .arg(lockLiveMark()));
    q.ParamByName(QStringLiteral("LOCK_MENU"))->AsString = id;
    q.Open();
    if (q.IsEmpty())
        return false;
    Computer = q.FieldByName(QStringLiteral("COMPUTER_NM"))->AsString;
    User = q.FieldByName(QStringLiteral("USER_ID"))->AsString;
    return true;
}

bool TDMQB_LOCK::UpdPSWDLockMenu(const QString& id, const QString& /*User*/)
{
    if (!IsLockActive())
        return true;
    try {
        // This session's login mark; a workstation without one could not be
        // seen by the others, so its business is not marked as running.
        return Conn()->ExecSQL(QStringLiteral("UPDATE QB_LOGINMARK SET LOCK_MENU = :LOCK_MENU WHERE ATTACH_ID = "
                                              "CURRENT_CONNECTION"),
                               {id.left(LOCK_TEXT_LEN)})
            > 0;
    } catch (const Exception&) {
        return false;
    }
}
