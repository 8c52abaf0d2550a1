#pragma once
// A connection to a company database (Firebird, embedded by file path or on
// a server), in the manner the data modules use it: parameters, Open/Close,
// one transaction shared by every dataset on the connection, ExecSQL.
// Without an explicit transaction each statement commits on its own.
//
// Qt's driver attaches; statements and transactions then go through the
// engine's client interface on that attachment, so that a statement is
// prepared once per connection (see FDStatementCache.h) and runs again in
// any later transaction with new values.
//
// Connections with a ConnectionName ("DB_QB2", "DB_QBSUB") are registered
// process-wide, so a dataset that only knows the name finds its connection
// through FDManager()->FindConnection(name).
#include "platform/db/FDError.h"
#include "platform/db/FDRowCount.h"
#include "platform/vcl/Classes.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class QSqlDatabase;
class TFDStatementCache;
class TFDStatementQueue;
class TFDStatement;
class TFDFetchedRow;
class TFDConnection;
struct TFDColumnInfo;
struct TFDRunResult;

// A SELECT read forward one row at a time (TFDQuery's forward-only
// reading), so that no more than the current row is held: prepared for
// the cursor alone (a statement of the cache may run meanwhile), run in
// the connection's open transaction or, without one, in a transaction of
// its own that ends with the cursor. Closing the connection ends its
// cursors first; a cursor whose transaction ends before it raises the
// engine's error at its next row.
class TFDCursor {
public:
    ~TFDCursor();
    TFDCursor(const TFDCursor&) = delete;
    TFDCursor& operator=(const TFDCursor&) = delete;
    const std::vector<TFDColumnInfo>& Columns() const;
    // Fetches the next row; false after the last (the cursor has ended).
    // Raises when the connection closed before the last row was read.
    bool Next();
    // The row the last Next fetched (valid until the next call).
    const TFDFetchedRow& Row() const;
    bool Ended() const { return !FOpen; }
    // Ends the cursor now; its own transaction commits (it only read).
    void End() noexcept;

private:
    friend class TFDConnection;
    struct TOpen;
    explicit TFDCursor(TFDConnection* Conn);
    TFDConnection* FConn;
    bool FCutOff = false; // ended by the connection's close
    std::unique_ptr<TOpen> FOpen;
};

// Connection parameters as Name=Value lines, with accessors for the ones
// the layer reads: Database (file path, or path on the server), User_Name,
// Password, CharacterSet, Server, Port, LockTimeout. A connection with a
// Server runs its transactions read committed with a bounded lock wait
// (FbTransaction.h); without a Password it takes the login of this user for
// that server (FbServer.h).
class TFDConnectionDefParams : public TStringList {
public:
    QString Database() const { return Values(QStringLiteral("Database")); }
    void SetDatabase(const QString& v) { SetValues(QStringLiteral("Database"), v); }
    QString UserName() const { return Values(QStringLiteral("User_Name")); }
    void SetUserName(const QString& v) { SetValues(QStringLiteral("User_Name"), v); }
    QString Password() const { return Values(QStringLiteral("Password")); }
    void SetPassword(const QString& v) { SetValues(QStringLiteral("Password"), v); }
    QString CharacterSet() const { return Values(QStringLiteral("CharacterSet")); }
    void SetCharacterSet(const QString& v) { SetValues(QStringLiteral("CharacterSet"), v); }
    QString Server() const { return Values(QStringLiteral("Server")); }
    void SetServer(const QString& v) { SetValues(QStringLiteral("Server"), v); }
    int Port() const { return Values(QStringLiteral("Port")).toInt(); }
    void SetPort(int v) { SetValues(QStringLiteral("Port"), v > 0 ? QString::number(v) : QString()); }
    // Seconds a statement on a server waits for a row another connection
    // holds (0: no wait); empty takes the default (FbTransaction.h).
    QString LockTimeout() const { return Values(QStringLiteral("LockTimeout")); }
    void SetLockTimeout(int v) { SetValues(QStringLiteral("LockTimeout"), QString::number(v)); }
};

class TFDConnection : public TComponent {
public:
    explicit TFDConnection(TComponent* AOwner = nullptr);
    ~TFDConnection() override;

    const QString& ConnectionName() const { return FConnectionName; }
    // Registers the connection under that name (compared without case);
    // raises when another connection holds the name.
    void SetConnectionName(const QString& name);

    TFDConnectionDefParams* const Params;
    bool LoginPrompt = false; // kept for the callers; there is no login dialog

    // Raises EFDDBEngineException when the database cannot be opened.
    void Open();
    // Rolls back an open transaction first: work that was not committed is
    // not kept by closing.
    void Close();
    bool Connected() const;

    // A second StartTransaction inside an open one nests: it sets a savepoint
    // that the matching Commit releases and Rollback returns to.
    void StartTransaction();
    void Commit();
    // Does nothing outside a transaction, so error paths can call it freely.
    void Rollback();
    bool InTransaction() const { return FTxDepth > 0; }
    // How deep the open transaction is nested: 0 outside one, 1 in the
    // transaction itself, one more for each savepoint inside it.
    int TransactionDepth() const { return FTxDepth; }
    // Returns to Depth (at least 1): every savepoint set deeper is rolled
    // back, the transaction and the savepoints up to Depth stay open.
    // Does nothing when the transaction is not that deep.
    void RollbackTo(int Depth);
    // Rolls the whole transaction back, savepoints and all (the program is
    // ending and nothing of it may stay). Never raises.
    void RollbackAll() noexcept;
    // Rolls back its own level before a question to the user (a retry after
    // a lock another PC holds): no transaction may stay open over it, or the
    // other PC waits on this one while this one waits for the user. When the
    // level was a savepoint inside a transaction held open over many units
    // (a bulk store), the holder commits that transaction first, through
    // the hook it set; without a holder the outer levels stay as they are.
    void RollbackForQuestion();
    // Set by the holder of such a transaction while it is open; an empty
    // function clears it.
    void SetQuestionHook(std::function<void()> Hook) { FQuestionHook = std::move(Hook); }

    // Runs one statement; values go to its ":NAME" parameters in order of
    // first appearance. Answers the number of rows affected (asked of the
    // engine only when read). The text is parsed once and its statement
    // prepared once per connection, however often it runs.
    TFDRowCount ExecSQL(const QString& sql);
    TFDRowCount ExecSQL(const QString& sql, const QVariantList& params);
    // INSERT INTO Table of the named columns, each with its value as a
    // parameter of its own name.
    TFDRowCount ExecInsert(const QString& Table, const QList<QPair<QString, QVariant>>& Cols);
    // The first column of the first row, or a null QVariant without rows.
    QVariant ExecSQLScalar(const QString& sql, const QVariantList& params = {});

    // The Qt connection underneath (valid while Connected()).
    QSqlDatabase SqlDatabase() const;

    // Runs one statement (markers "?", values in order) through the
    // statement cache: in the open transaction, else in one of its own that
    // commits after it. With WantRows a statement that answers no rows
    // raises before it runs (Who names the caller in the message) and Out
    // gets its columns and rows; with CountRows Out gets the rows it
    // changed (asked when read).
    void RunStatement(const QString& Text, const QVariantList& Values, bool WantRows, bool CountRows,
                      const QString& Who, TFDRunResult& Out);
    // The prepared statements of the connection (empty while closed).
    TFDStatementCache& StatementCache() const;

    // Inside a TFDQueueScope, the statements of the open transaction whose
    // outcome nobody waits for are held and sent together
    // (FDStatementQueue.h): by default only on a server, where each
    // statement is a round trip; Always also on the embedded database.
    enum class TFDQueueUse { OnServer, Always, Never };
    TFDQueueUse QueueUse = TFDQueueUse::OnServer;
    // Whether statements are queued now.
    bool QueueActive() const;
    // Runs the queued statements now (raises the engine's error).
    void FlushQueue();
    const TFDStatementQueue& StatementQueue() const;
    TFDStatementQueue& StatementQueue();
    // Runs a SELECT (markers "?", values in order) and leaves its rows to
    // be read one at a time (see TFDCursor); Who names the caller when the
    // statement answers no rows.
    std::unique_ptr<TFDCursor> OpenCursor(const QString& Text, const QVariantList& Values, const QString& Who);

private:
    friend class TFDCursor;
    friend class TFDQueueScope;
    friend class TFDQueueTolerant;
    struct TEngineLink;
    QString FConnectionName;
    QString FQtName; // unique name of the Qt connection while open
    int FTxDepth = 0;
    bool FOnServer = false;
    int FQueueDepth = 0;    // open TFDQueueScopes
    int FQueueTolerant = 0; // open TFDQueueTolerants
    std::function<void()> FQuestionHook;
    std::unique_ptr<TEngineLink> FLink;
    void CheckConnected() const;
    void ExecDirect(const QString& sql);
};

// Raises one of a connection's counters while it lives (the connection
// may end first).
class TFDConnectionCount {
public:
    TFDConnectionCount(const TFDConnectionCount&) = delete;
    TFDConnectionCount& operator=(const TFDConnectionCount&) = delete;

protected:
    TFDConnectionCount(TFDConnection* C, int TFDConnection::*Counter);
    ~TFDConnectionCount();

private:
    TFDConnection* FConn;
    int TFDConnection::*FCounter;
};

// While it lives, statements on C whose outcome nobody waits for are
// queued (see TFDConnection::QueueActive): work whose every
// failure ends it (a store that then rolls back) opens one. What is queued
// when it ends still runs before anything else on C.
class TFDQueueScope : public TFDConnectionCount {
public:
    explicit TFDQueueScope(TFDConnection* C);
};

// While it lives, a statement queued on C is one whose failure its caller
// ignores (it catches the error and goes on): the statement alone is
// undone when it fails, the others run.
class TFDQueueTolerant : public TFDConnectionCount {
public:
    explicit TFDQueueTolerant(TFDConnection* C);
};

class TFDManager {
public:
    // The open or closed connection registered under that name, or nullptr.
    TFDConnection* FindConnection(const QString& name) const;
    // Whether the connection object still exists (a dataset checks the
    // connection it points to before use).
    bool IsAlive(const TFDConnection* conn) const;
    // Every connection object that exists, open or closed.
    std::vector<TFDConnection*> Connections() const;
};

TFDManager* FDManager();

// A transaction of its own on C for a piece of work, when C is connected
// and none is open (in the open one otherwise, which it leaves open): the
// work's statements see one state of the data, and the engine ends one
// transaction, not one per statement. Without Commit (an error) it is
// rolled back, errors of the rollback swallowed (the error that left it
// open is the one to report). C may be null, or end first.
class TFDOwnTransaction {
public:
    explicit TFDOwnTransaction(TFDConnection* C);
    ~TFDOwnTransaction();
    TFDOwnTransaction(const TFDOwnTransaction&) = delete;
    TFDOwnTransaction& operator=(const TFDOwnTransaction&) = delete;
    // Commits the transaction it started (nothing when it started none).
    void Commit();

private:
    TFDConnection* FConn = nullptr;
};

// Points the embedded engine's lock and temporary folders at a folder of
// the running user's own (unless FIREBIRD_LOCK / FIREBIRD_TMP are already
// set): with the engine's shared default a user other than root is refused.
// Unless FIREBIRD names one, the engine also gets a root of the program's
// own there, with the program's engine settings (FbEngineRoot.h).
// Must run before the first attachment of the process; repeated calls do
// nothing more.
void EnsureEmbeddedEnvironment();

// The process is about to end on a signal: every connection's transaction
// is rolled back, then the database engine ends all attachments of the
// process its own way (closing them one by one from inside a signal's
// aftermath can wait on the engine's shared monitoring state for ever).
// The connections are unusable afterwards; only the process's end
// follows. Never raises.
void ShutdownDatabaseEngine(unsigned TimeoutMs) noexcept;
