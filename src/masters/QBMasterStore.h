#pragma once
// What the stores of the small masters share: the company connection, the
// operation-log entry of a store or deletion, and a failed write told by
// its kind after the rollback.
#include "shell/QBDBErrors.h"
#include <QString>
#include <exception>
#include <functional>

class TFDConnection;

// The company connection; throws when there is none.
TFDConnection* MasterStoreConn();
// One operation-log entry (process kind 7) under MenuId with Note; throws
// when it cannot be written, so that the store rolls back.
void WriteMasterLog(const QString& MenuId, const QString& Note);
// Takes the masters' store lock under MenuId for this computer and user,
// as the first step of the store's open transaction. When another store
// holds it the transaction is rolled back and the user asked to try again:
// Yes starts a new transaction and tries again, No raises EAbort (the store
// ends without a further message). Without a lock module it throws.
void LockMasterStore(const QString& MenuId);
// Rolls back, writes the trace log (when Trace) and tells the failure: a
// key violation of the kind Keys with DupNo, a row changed or locked by
// another user with ChangedNo (0: the database's own text as for any other
// error).
void ShowMasterDbError(TFDConnection* Conn, const std::exception& E, int DupNo, int ChangedNo, bool Trace = true,
                       TKeyViolations Keys = TKeyViolations::UniqueOrForeign);
// Work in one transaction of the company connection, then the log entry
// of MenuId with Note and the commit; a failure is told as by
// ShowMasterDbError (no numbers) and answers false.
bool RunMasterWrite(const QString& MenuId, const QString& Note, const std::function<void(TFDConnection* Conn)>& Work,
                    bool Trace);
