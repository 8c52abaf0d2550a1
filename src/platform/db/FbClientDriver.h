#pragma once
// A Qt SQL driver on the Firebird client interface, for company databases on
// a server. Qt's own Firebird driver starts every transaction with the
// engine's defaults (snapshot, wait for ever); a store on a server that
// several workstations share must instead wait for another workstation's
// lock only for a bounded time. This driver starts its transactions as
// read committed (a writer that got the serialising row reads what the
// previous writer committed) with a lock timeout, or without waiting.
//
// Connection options (QSqlDatabase::setConnectOptions, ';'-separated):
//   LOCK_TIMEOUT=<seconds>   0 = no wait; default kFbDefaultLockTimeout
//   ISC_DPB_LC_CTYPE=<set>   character set of the attachment (UTF8)
// Errors carry the engine's SQL code as native error code and its message
// as database text, the way Qt's own driver reports them.
#include <QByteArray>
#include <QString>

// The driver's name for QSqlDatabase::addDatabase.
inline const QString kFbClientDriverName = QStringLiteral("QBFBCLIENT");
// Seconds a statement waits for a row another transaction holds.
constexpr int kFbDefaultLockTimeout = 5;

// Registers the driver (once per process).
void FbRegisterClientDriver();

// The transaction parameter block of a server connection: read committed
// (record versions), writes, and a wait for a held row of LockTimeout
// seconds, or none at all for 0. Any client call that starts a
// transaction on a server (isc_start_transaction, ITransaction) takes it.
QByteArray FbServerTpb(int LockTimeout);
