#include "platform/db/FDConnection.h"
#include "platform/db/FbEngineRoot.h"

#include "platform/db/FDQuery.h"
#include "platform/db/FDStatementCache.h"
#include "platform/db/FDStatementQueue.h"
#include "platform/db/FDTransactionEnd.h"
#include "platform/db/FbTransaction.h"
#include "platform/db/FbServer.h"
#include "platform/rtl/TerminationSignals.h"
#include "platform/win/Folders.h"

#include <QFile>
#include <ibase.h>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

// The attachment Qt's driver made, the explicit transaction (0 outside
// one) and the prepared statements.
struct TFDConnection::TEngineLink {
    isc_db_handle Db = 0;
    isc_tr_handle Tr = 0;
    TFDStatementCache Cache;
    // The statements held to run together (emptied before the cache goes).
    TFDStatementQueue Queue{Db, Tr, Cache};
    // The cursors reading forward now (each ends before the attachment).
    std::vector<TFDCursor*> Cursors;
    // The transaction parameters: the engine's defaults on the embedded
    // database; on a server read committed with a bounded lock wait, so a
    // store never waits for ever for another workstation.
    QByteArray Tpb;
    ISC_STATUS Start(ISC_STATUS* status, isc_tr_handle* tr)
    {
        return isc_start_transaction(status, tr, 1, &Db, static_cast<unsigned short>(Tpb.size()),
                                     Tpb.isEmpty() ? nullptr : Tpb.constData());
    }
};

namespace {

void fdEndTransaction(const TFDConnection* C, bool Committed) noexcept;

// The functions waiting for the end of each connection's transaction.
std::map<const TFDConnection*, std::vector<std::function<void(bool)>>>& fdTransactionEndFns()
{
    static std::map<const TFDConnection*, std::vector<std::function<void(bool)>>> fns;
    return fns;
}

// The functions following the savepoints of each connection's transaction.
std::map<const TFDConnection*, std::vector<std::function<void(int, bool)>>>& fdSavepointEndFns()
{
    static std::map<const TFDConnection*, std::vector<std::function<void(int, bool)>>> fns;
    return fns;
}

// A savepoint of C ended at Depth: what follows it runs now.
void fdEndSavepoint(const TFDConnection* C, int Depth, bool RolledBack) noexcept
{
    auto& all = fdSavepointEndFns();
    const auto it = all.find(C);
    if (it == all.end())
        return;
    // A copy: a function may register another for the same transaction.
    const std::vector<std::function<void(int, bool)>> fns = it->second;
    for (const auto& fn : fns) {
        try {
            fn(Depth, RolledBack);
        } catch (...) {
            // What follows a savepoint cannot undo it; the others still run.
        }
    }
}

// Every live connection (named or not) and the registered names. Datasets
// and connections are used from the thread that made them, as Qt SQL wants.
std::vector<TFDConnection*>& fdLiveConnections()
{
    static std::vector<TFDConnection*> list;
    return list;
}

int fdNextQtConnection = 0;

// A server connection without a password takes this user's login for the
// server; the password never passes through the parameters that a trace
// or a log could show.
void FdServerLogin(const QString& server, QString& user, QString& password)
{
    if (!password.isEmpty())
        return;
    TFbServerLogin login;
    QString why;
    if (!ReadFbServerLogin(server, login, &why))
        throw EFDDBEngineException(ekUserPwdInvalid, 0, why);
    user = login.User;
    password = login.Password;
}

} // namespace

TFDManager* FDManager()
{
    static TFDManager manager;
    return &manager;
}

TFDConnection* TFDManager::FindConnection(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    for (TFDConnection* c : fdLiveConnections())
        if (c->ConnectionName().compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

bool TFDManager::IsAlive(const TFDConnection* conn) const
{
    const auto& list = fdLiveConnections();
    return std::find(list.begin(), list.end(), conn) != list.end();
}

std::vector<TFDConnection*> TFDManager::Connections() const
{
    return fdLiveConnections();
}

static void fdSetEmbeddedEnvironment()
{
    const bool lockSet = !qEnvironmentVariableIsEmpty("FIREBIRD_LOCK");
    const bool tmpSet = !qEnvironmentVariableIsEmpty("FIREBIRD_TMP");
    const bool rootSet = !qEnvironmentVariableIsEmpty("FIREBIRD");
    if (lockSet && tmpSet && rootSet)
        return;
    const QString folder = UserTempFolder() + QStringLiteral("/firebird");
    if (!ForcePrivateFolder(folder))
        throw EFDException(QStringLiteral("Cannot create the database engine folder %1").arg(folder));
    // A root named by the user stays; without an installed root to link to
    // (or when the folder cannot be made) the engine keeps its own.
    if (!rootSet) {
        const QString root = folder + QStringLiteral("/engine");
        const QString installed = FbInstalledEngineRoot();
        if (!installed.isEmpty() && FbPrepareEngineRoot(installed, root, FbEngineOwnSettings()))
            qputenv("FIREBIRD", QFile::encodeName(root));
    }
    if (!lockSet)
        qputenv("FIREBIRD_LOCK", QFile::encodeName(folder));
    if (!tmpSet)
        qputenv("FIREBIRD_TMP", QFile::encodeName(folder));
}

void EnsureEmbeddedEnvironment()
{
    // The engine reads these once, at its first attachment.
    static std::once_flag done;
    std::call_once(done, fdSetEmbeddedEnvironment);
}

void ShutdownDatabaseEngine(unsigned TimeoutMs) noexcept
{
    // Nothing waits for these ends any more: nothing may ask the engine
    // again now.
    fdTransactionEndFns().clear();
    fdSavepointEndFns().clear();
    for (TFDConnection* c : fdLiveConnections())
        c->RollbackAll();
    fb_shutdown(TimeoutMs, fb_shutrsn_app_stopped);
}

// ---- TFDConnection ----

TFDConnection::TFDConnection(TComponent* AOwner)
    : TComponent(AOwner), Params(new TFDConnectionDefParams), FLink(std::make_unique<TEngineLink>())
{
    fdLiveConnections().push_back(this);
}

TFDConnection::~TFDConnection()
{
    try {
        Close();
    } catch (...) {
        // A destructor cannot report; Close has dropped the connection anyway.
    }
    auto& list = fdLiveConnections();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    delete Params;
}

void TFDConnection::SetConnectionName(const QString& name)
{
    TFDConnection* other = FDManager()->FindConnection(name);
    if (other && other != this)
        throw EFDException(QStringLiteral("Connection [%1] already exists").arg(name));
    FConnectionName = name;
}

bool TFDConnection::Connected() const
{
    return !FQtName.isEmpty();
}

QSqlDatabase TFDConnection::SqlDatabase() const
{
    return Connected() ? QSqlDatabase::database(FQtName, false) : QSqlDatabase();
}

void TFDConnection::CheckConnected() const
{
    if (!Connected())
        throw EFDException(QStringLiteral("Connection [%1] is not open").arg(FConnectionName));
}

void TFDConnection::Open()
{
    if (Connected())
        return;
    const QString path = Params->Database();
    if (path.isEmpty())
        throw EFDDBEngineException(ekOther, 0, QStringLiteral("No database given for connection [%1]").arg(FConnectionName));
    const bool onServer = !Params->Server().isEmpty();
    QString user = Params->UserName();
    QString password = Params->Password();
    if (onServer)
        FdServerLogin(Params->Server(), user, password);
    else
        EnsureEmbeddedEnvironment();
    const QString qtName = QStringLiteral("qbfd_%1").arg(++fdNextQtConnection);
    QSqlError error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), qtName);
        db.setDatabaseName(path);
        db.setUserName(user.isEmpty() ? QStringLiteral("SYSDBA") : user);
        db.setPassword(password);
        if (!Params->Server().isEmpty())
            db.setHostName(Params->Server());
        if (Params->Port() > 0)
            db.setPort(Params->Port());
        const QString charset = Params->CharacterSet();
        db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=") + (charset.isEmpty() ? QStringLiteral("UTF8") : charset));
        if (db.open()) {
            const QVariant handle = db.driver()->handle();
            if (handle.metaType() == QMetaType::fromType<isc_db_handle>()) {
                FLink->Db = *static_cast<const isc_db_handle*>(handle.constData());
                FLink->Tr = 0;
                bool ok = false;
                const int timeout = Params->LockTimeout().toInt(&ok);
                FLink->Tpb = onServer ? FbServerTpb(ok ? timeout : kFbDefaultLockTimeout) : QByteArray();
                FOnServer = onServer;
                FQtName = qtName;
                FTxDepth = 0;
                // The database client sets its own handlers for the ending
                // signals on its first attachment; the program's own end
                // must keep them.
                ReassertTerminationSignals();
                return;
            }
            db.close();
            error = QSqlError(QStringLiteral("The Firebird driver gave no attachment handle"));
        } else {
            error = db.isValid() ? db.lastError() : QSqlError(QStringLiteral("The Firebird driver QIBASE is not available"));
        }
    }
    QSqlDatabase::removeDatabase(qtName);
    FDRaiseEngineError(error);
}

void TFDConnection::Close()
{
    if (!Connected())
        return;
    // The cursors, the statements and the transaction go before the
    // attachment does (freeing a statement settles a row count still held).
    while (!FLink->Cursors.empty()) {
        FLink->Cursors.back()->FCutOff = true;
        FLink->Cursors.back()->End();
    }
    FLink->Queue.Discard();
    FLink->Cache.Clear();
    if (FLink->Tr) {
        ISC_STATUS_ARRAY status = {};
        isc_rollback_transaction(status, &FLink->Tr);
        FLink->Tr = 0;
    }
    FLink->Db = 0;
    {
        QSqlDatabase db = SqlDatabase();
        db.close();
    }
    FTxDepth = 0;
    QSqlDatabase::removeDatabase(FQtName);
    FQtName.clear();
    fdEndTransaction(this, false);
}

void TFDConnection::ExecDirect(const QString& sql)
{
    TFDQuery q;
    q.Connection = this;
    q.ResourceOptions.ParamCreate = false;
    q.SQL->SetText(sql);
    q.ExecSQL();
}

void TFDConnection::StartTransaction()
{
    if (!Connected())
        Open();
    if (FTxDepth > 0) {
        ExecDirect(QStringLiteral("SAVEPOINT QB_SP%1").arg(FTxDepth));
    } else {
        ISC_STATUS_ARRAY status = {};
        FLink->Tr = 0;
        if (FLink->Start(status, &FLink->Tr))
            FDRaiseStatus(status, QStringLiteral("START TRANSACTION"));
    }
    ++FTxDepth;
}

void TFDConnection::Commit()
{
    CheckConnected();
    if (FTxDepth == 0)
        throw EFDException(QStringLiteral("Connection [%1]: no transaction to commit").arg(FConnectionName));
    if (FTxDepth > 1) {
        ExecDirect(QStringLiteral("RELEASE SAVEPOINT QB_SP%1").arg(FTxDepth - 1));
        --FTxDepth;
        fdEndSavepoint(this, FTxDepth, false);
        return;
    }
    // What is queued belongs to the transaction (an error leaves it open,
    // as a failed statement does).
    FlushQueue();
    FTxDepth = 0;
    FLink->Cache.SettleCounts();
    ISC_STATUS_ARRAY status = {};
    if (isc_commit_transaction(status, &FLink->Tr)) {
        // Nothing of a failed commit is kept: the transaction ends here.
        ISC_STATUS_ARRAY ignore = {};
        isc_rollback_transaction(ignore, &FLink->Tr);
        FLink->Tr = 0;
        fdEndTransaction(this, false);
        FDRaiseStatus(status, QStringLiteral("COMMIT"));
    }
    FLink->Tr = 0;
    fdEndTransaction(this, true);
}

namespace {

// The transaction of C ended: what waited for it runs now.
void fdEndTransaction(const TFDConnection* C, bool Committed) noexcept
{
    // The savepoints ended with their transaction.
    fdSavepointEndFns().erase(C);
    auto& all = fdTransactionEndFns();
    const auto it = all.find(C);
    if (it == all.end())
        return;
    // Taken first: a function may start the next transaction.
    std::vector<std::function<void(bool)>> fns = std::move(it->second);
    all.erase(it);
    for (auto& fn : fns) {
        try {
            fn(Committed);
        } catch (...) {
            // What follows the end of a transaction cannot undo it; the
            // others still run.
        }
    }
}

} // namespace

void FDOnTransactionEnd(TFDConnection* C, std::function<void(bool Committed)> Fn)
{
    if (!C || !Fn)
        return;
    if (!C->InTransaction())
        Fn(true);
    else
        fdTransactionEndFns()[C].push_back(std::move(Fn));
}

void FDOnSavepointEnd(TFDConnection* C, std::function<void(int Depth, bool RolledBack)> Fn)
{
    if (!C || !Fn || !C->InTransaction())
        return;
    fdSavepointEndFns()[C].push_back(std::move(Fn));
}

void TFDConnection::RollbackAll() noexcept
{
    if (!Connected() || FTxDepth == 0)
        return;
    FTxDepth = 0;
    FLink->Queue.Discard();
    if (FLink->Tr) {
        ISC_STATUS_ARRAY status = {};
        isc_rollback_transaction(status, &FLink->Tr);
        FLink->Tr = 0;
    }
    fdEndTransaction(this, false);
}

void TFDConnection::RollbackForQuestion()
{
    Rollback();
    if (InTransaction() && FQuestionHook) {
        // The hook may clear itself: call a copy.
        const std::function<void()> hook = FQuestionHook;
        hook();
    }
}

void TFDConnection::RollbackTo(int Depth)
{
    Depth = std::max(Depth, 1);
    while (Connected() && FTxDepth > Depth)
        Rollback();
}

void TFDConnection::Rollback()
{
    if (!Connected() || FTxDepth == 0)
        return;
    // Everything queued came after the last savepoint was set or released
    // (those ran the queue): it is undone in any case.
    FLink->Queue.Discard();
    if (FTxDepth > 1) {
        const QString sp = QStringLiteral("QB_SP%1").arg(FTxDepth - 1);
        --FTxDepth;
        ExecDirect(QStringLiteral("ROLLBACK TO SAVEPOINT ") + sp);
        ExecDirect(QStringLiteral("RELEASE SAVEPOINT ") + sp);
        fdEndSavepoint(this, FTxDepth, true);
        return;
    }
    FTxDepth = 0;
    FLink->Cache.SettleCounts();
    ISC_STATUS_ARRAY status = {};
    const bool failed = isc_rollback_transaction(status, &FLink->Tr) != 0;
    FLink->Tr = 0;
    fdEndTransaction(this, false);
    if (failed)
        FDRaiseStatus(status, QStringLiteral("ROLLBACK"));
}

TFDStatementCache& TFDConnection::StatementCache() const
{
    return FLink->Cache;
}

const TFDStatementQueue& TFDConnection::StatementQueue() const
{
    return FLink->Queue;
}

TFDStatementQueue& TFDConnection::StatementQueue()
{
    return FLink->Queue;
}

bool TFDConnection::QueueActive() const
{
    return FQueueDepth > 0
        && (QueueUse == TFDQueueUse::Always || (QueueUse == TFDQueueUse::OnServer && FOnServer));
}

void TFDConnection::FlushQueue()
{
    if (!FLink->Queue.Empty())
        FLink->Queue.Flush();
}

TFDOwnTransaction::TFDOwnTransaction(TFDConnection* C)
{
    if (C && FDManager()->IsAlive(C) && C->Connected() && !C->InTransaction()) {
        C->StartTransaction();
        FConn = C;
    }
}

TFDOwnTransaction::~TFDOwnTransaction()
{
    if (!FConn || !FDManager()->IsAlive(FConn))
        return;
    try {
        FConn->Rollback();
    } catch (...) {
        // The error that left the transaction open is the one to report.
    }
}

void TFDOwnTransaction::Commit()
{
    if (!FConn)
        return;
    // A commit that fails leaves the transaction to the rollback.
    FConn->Commit();
    FConn = nullptr;
}

TFDConnectionCount::TFDConnectionCount(TFDConnection* C, int TFDConnection::*Counter) : FConn(C), FCounter(Counter)
{
    if (FConn)
        ++(FConn->*FCounter);
}

TFDConnectionCount::~TFDConnectionCount()
{
    if (FConn && FDManager()->IsAlive(FConn))
        --(FConn->*FCounter);
}

TFDQueueScope::TFDQueueScope(TFDConnection* C) : TFDConnectionCount(C, &TFDConnection::FQueueDepth) {}

TFDQueueTolerant::TFDQueueTolerant(TFDConnection* C) : TFDConnectionCount(C, &TFDConnection::FQueueTolerant) {}

// ---- TFDCursor ----

struct TFDCursor::TOpen {
    std::unique_ptr<TFDStatement> Statement;
    isc_tr_handle OwnTr = 0;
    isc_tr_handle* Tr = nullptr;
    std::unique_ptr<TFDFetchedRow> Row;
};

TFDCursor::TFDCursor(TFDConnection* Conn) : FConn(Conn), FOpen(std::make_unique<TOpen>()) {}

TFDCursor::~TFDCursor()
{
    End();
}

const std::vector<TFDColumnInfo>& TFDCursor::Columns() const
{
    static const std::vector<TFDColumnInfo> none;
    return FOpen && FOpen->Statement ? FOpen->Statement->Columns() : none;
}

const TFDFetchedRow& TFDCursor::Row() const
{
    return *FOpen->Row;
}

bool TFDCursor::Next()
{
    if (!FOpen) {
        if (FCutOff)
            throw EFDException(QStringLiteral("the connection was closed before the last row was read"));
        return false;
    }
    bool more = false;
    try {
        more = FOpen->Statement->FetchNext();
    } catch (...) {
        End();
        throw;
    }
    if (!more)
        End();
    return more;
}

void TFDCursor::End() noexcept
{
    if (!FOpen)
        return;
    if (FOpen->Statement) {
        FOpen->Statement->CloseCursor();
        FOpen->Statement.reset();
    }
    if (FOpen->OwnTr) {
        ISC_STATUS_ARRAY status = {};
        if (isc_commit_transaction(status, &FOpen->OwnTr)) {
            ISC_STATUS_ARRAY ignore = {};
            isc_rollback_transaction(ignore, &FOpen->OwnTr);
        }
    }
    FOpen.reset();
    if (FConn) {
        auto& list = FConn->FLink->Cursors;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        FConn = nullptr;
    }
}

std::unique_ptr<TFDCursor> TFDConnection::OpenCursor(const QString& Text, const QVariantList& Values,
                                                     const QString& Who)
{
    CheckConnected();
    FlushQueue();
    std::unique_ptr<TFDCursor> c(new TFDCursor(nullptr));
    TFDCursor::TOpen& o = *c->FOpen;
    ISC_STATUS_ARRAY status = {};
    if (FLink->Tr) {
        o.Tr = &FLink->Tr;
    } else {
        if (FLink->Start(status, &o.OwnTr))
            FDRaiseStatus(status, Text);
        o.Tr = &o.OwnTr;
    }
    // From here the cursor ends its own transaction, whatever fails.
    c->FConn = this;
    FLink->Cursors.push_back(c.get());
    o.Statement = std::make_unique<TFDStatement>(FLink->Db, o.Tr, Text);
    if (!o.Statement->HasCursor())
        throw EFDException(QStringLiteral("%1: the statement does not return rows; use ExecSQL").arg(Who));
    o.Statement->OpenCursor(o.Tr, Values);
    o.Row = std::make_unique<TFDFetchedRow>(o.Statement->BufferRow(o.Tr));
    return c;
}

void TFDConnection::RunStatement(const QString& Text, const QVariantList& Values, bool WantRows, bool CountRows,
                                 const QString& Who, TFDRunResult& Out)
{
    CheckConnected();
    if (!WantRows && FLink->Tr && QueueActive()) {
        TFDStatement& st = FLink->Cache.Acquire(FLink->Db, &FLink->Tr, Text, false);
        if (FLink->Queue.Add(st, Values, CountRows, FQueueTolerant > 0, Out.RowsAffected)) {
            FLink->Cache.CountRun();
            Out.IsSelect = false;
            return;
        }
    }
    FlushQueue();
    isc_tr_handle own = 0;
    isc_tr_handle* tr = FLink->Tr ? &FLink->Tr : &own;
    ISC_STATUS_ARRAY status = {};
    if (!FLink->Tr && FLink->Start(status, &own))
        FDRaiseStatus(status, Text);
    TFDStatement* st = nullptr;
    try {
        st = &FLink->Cache.Acquire(FLink->Db, tr, Text);
        if (WantRows && !st->IsSelect())
            throw EFDException(QStringLiteral("%1: the statement does not return rows; use ExecSQL").arg(Who));
        Out.IsSelect = st->IsSelect();
        if (WantRows)
            Out.Columns = st->Columns();
        try {
            st->Execute(tr, Values, WantRows ? Out.OnRow : TFDRowSink());
            if (CountRows && !st->IsSelect())
                // A statement of its own transaction is counted before that
                // ends; in the open transaction only when read.
                Out.RowsAffected = own ? TFDRowCount(st->RowsAffected()) : st->RowCount();
            else
                Out.RowsAffected = TFDRowCount(0);
        } catch (...) {
            // The next use prepares it afresh.
            FLink->Cache.Discard(*st);
            throw;
        }
        if (own && isc_commit_transaction(status, &own))
            FDRaiseStatus(status, Text);
    } catch (...) {
        if (own) {
            ISC_STATUS_ARRAY ignore = {};
            isc_rollback_transaction(ignore, &own);
        }
        throw;
    }
}

void FDTrimFixedChar(QString& Text)
{
    // CHAR values come padded to their byte length; the padding is not
    // part of the value.
    qsizetype end = Text.size();
    while (end > 0 && Text.at(end - 1) == QLatin1Char(' '))
        --end;
    Text.truncate(end);
}

void FDTrimFixedChar(QVariant& Value)
{
    if (Value.isNull())
        return;
    QString s = Value.toString();
    FDTrimFixedChar(s);
    Value = s;
}

TFDRowCount TFDConnection::ExecSQL(const QString& sql)
{
    return ExecSQL(sql, {});
}

TFDRowCount TFDConnection::ExecInsert(const QString& Table, const QList<QPair<QString, QVariant>>& Cols)
{
    QStringList names, marks;
    QVariantList values;
    for (const auto& c : Cols) {
        names << c.first;
        marks << QStringLiteral(":") + c.first;
        values << c.second;
    }
    return ExecSQL(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(Table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                   values);
}

TFDRowCount TFDConnection::ExecSQL(const QString& sql, const QVariantList& params)
{
    if (!Connected())
        Open();
    const auto t = FDStatementTextOf(sql);
    TFDRunResult r;
    RunStatement(t->Text, FDMarkerValues(*t, params), false, t->ChangesRows, QStringLiteral("TFDQuery"), r);
    return r.RowsAffected;
}

QVariant TFDConnection::ExecSQLScalar(const QString& sql, const QVariantList& params)
{
    if (!Connected())
        Open();
    const auto t = FDStatementTextOf(sql);
    TFDRunResult r;
    // Every row is fetched (an error on a later row raises as it did), the
    // first value kept.
    QVariant v;
    bool first = true;
    r.OnRow = [&](const TFDFetchedRow& Row) {
        if (first && Row.Count() > 0)
            v = Row.Value(0);
        first = false;
    };
    RunStatement(t->Text, FDMarkerValues(*t, params), true, false, QStringLiteral("TFDQuery"), r);
    if (!r.Columns.empty() && r.Columns.front().FixedChar)
        FDTrimFixedChar(v);
    return v;
}
