/*
 * Gives the small masters one way to reach the company database, lock it, log a store and report a
 * failure. RunMasterWrite ties these together: it opens a transaction, runs the caller's work,
 * writes the log entry and commits. The helpers signal trouble by throwing, and its catch block
 * turns that into a rollback, a message and false.
 */
#include "masters/QBMasterStore.h"

#include "admin/QBDMInternalControl.h"
#include "admin/ssCmnInternalCtrl.h"
#include "shell/QBDBErrors.h"
#include "shell/QBTraceLog.h"
#include "core/TDMQB_LOCK.h"
#include "util/TDM_001.h"
#include "platform/db/FDConnection.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"
#include "platform/vcl/SysUtils.h"
#include "util/ssAppDate.h"

TFDConnection* MasterStoreConn()
{
    TFDConnection* c = FDManager()->FindConnection(DMConnectionName());
    if (!c)
        throw EDatabaseError(QStringLiteral("会社データベースに接続されていません。"));
    return c;
}

void WriteMasterLog(const QString& MenuId, const QString& Note)
{
    TCICManager* mgr = TSingleton::GetCICManager();
    // Without the control module the entry is still written, with sequence number 0.
    const int seq = DMInternalControl ? DMInternalControl->MenuIDtoSeq(MenuId) : 0;
    if (!mgr->WriteLog(TLK_EXEINFO.UserID, seq, 7, Note, GetNow(), 0))
        throw Exception(QStringLiteral("操作ログを書き込めませんでした。"));
}

void LockMasterStore(const QString& MenuId)
{
    if (!DMQB_LOCK)
        throw Exception(QStringLiteral("他のユーザが更新中です。しばらくしてから再度実行してください。"));
    TFDConnection* conn = MasterStoreConn();
    if (!DMQB_LOCK->TakeDummyOrAsk(conn, 1, MenuId, TLK_EXEINFO.ComputerName().left(20), TLK_EXEINFO.UserID.left(20),
                                   QStringLiteral("他のユーザが更新中です。再試行しますか？")))
        throw EAbort();
}

void ShowMasterDbError(TFDConnection* Conn, const std::exception& E, int DupNo, int ChangedNo, bool Trace,
                       TKeyViolations Keys)
{
    // The rollback comes before the message, so the transaction does not stay open while the user
    // reads it.
    if (Conn && Conn->InTransaction())
        Conn->RollbackAll();
    // A message number of 0 is passed on as -1, meaning no special text.
    TellStoreError(nullptr, E, Keys, DupNo ? DupNo : -1, ChangedNo ? ChangedNo : -1, Trace);
}

bool RunMasterWrite(const QString& MenuId, const QString& Note, const std::function<void(TFDConnection* Conn)>& Work,
                    bool Trace)
{
    // Stays null when MasterStoreConn throws, which makes ShowMasterDbError skip the rollback.
    TFDConnection* conn = nullptr;
    try {
        conn = MasterStoreConn();
        conn->StartTransaction();
        Work(conn);
        // Logged before the commit: if the entry cannot be written, the exception undoes the work
        // too.
        WriteMasterLog(MenuId, Note);
        conn->Commit();
    } catch (const std::exception& E) {
        ShowMasterDbError(conn, E, 0, 0, Trace);
        return false;
    }
    return true;
}
