#include "platform/db/FDConnection.h"

#include "platform/db/FDQuery.h"
#include "platform/db/FbClientDriver.h"
#include "platform/db/FbServer.h"
#include "platform/win/Folders.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <vector>

namespace {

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
    FbRegisterClientDriver();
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

void EnsureEmbeddedEnvironment()
{
    const bool lockSet = !qEnvironmentVariableIsEmpty("FIREBIRD_LOCK");
    const bool tmpSet = !qEnvironmentVariableIsEmpty("FIREBIRD_TMP");
    if (lockSet && tmpSet)
        return;
    const QString folder = UserTempFolder() + QStringLiteral("/firebird");
    if (!ForcePrivateFolder(folder))
        throw EFDException(QStringLiteral("Cannot create the database engine folder %1").arg(folder));
    if (!lockSet)
        qputenv("FIREBIRD_LOCK", QFile::encodeName(folder));
    if (!tmpSet)
        qputenv("FIREBIRD_TMP", QFile::encodeName(folder));
}

// ---- TFDConnection ----

TFDConnection::TFDConnection(TComponent* AOwner) : TComponent(AOwner), Params(new TFDConnectionDefParams)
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
        QSqlDatabase db = QSqlDatabase::addDatabase(onServer ? kFbClientDriverName : QStringLiteral("QIBASE"), qtName);
        db.setDatabaseName(path);
        db.setUserName(user.isEmpty() ? QStringLiteral("SYSDBA") : user);
        db.setPassword(password);
        if (!Params->Server().isEmpty())
            db.setHostName(Params->Server());
        if (Params->Port() > 0)
            db.setPort(Params->Port());
        const QString charset = Params->CharacterSet();
        QString options = QStringLiteral("ISC_DPB_LC_CTYPE=") + (charset.isEmpty() ? QStringLiteral("UTF8") : charset);
        if (onServer && !Params->LockTimeout().isEmpty())
            options += QStringLiteral(";LOCK_TIMEOUT=") + Params->LockTimeout();
        db.setConnectOptions(options);
        if (db.open()) {
            FQtName = qtName;
            FTxDepth = 0;
            return;
        }
        error = db.isValid() ? db.lastError() : QSqlError(QStringLiteral("The Firebird driver QIBASE is not available"));
    }
    QSqlDatabase::removeDatabase(qtName);
    FDRaiseEngineError(error);
}

void TFDConnection::Close()
{
    if (!Connected())
        return;
    {
        QSqlDatabase db = SqlDatabase();
        if (FTxDepth > 0)
            db.rollback();
        db.close();
    }
    FTxDepth = 0;
    QSqlDatabase::removeDatabase(FQtName);
    FQtName.clear();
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
        QSqlDatabase db = SqlDatabase();
        if (!db.transaction())
            FDRaiseEngineError(db.lastError());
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
        return;
    }
    QSqlDatabase db = SqlDatabase();
    FTxDepth = 0; // the driver drops its transaction whether or not commit succeeds
    if (!db.commit())
        FDRaiseEngineError(db.lastError());
}

void TFDConnection::Rollback()
{
    if (!Connected() || FTxDepth == 0)
        return;
    if (FTxDepth > 1) {
        const QString sp = QStringLiteral("QB_SP%1").arg(FTxDepth - 1);
        --FTxDepth;
        ExecDirect(QStringLiteral("ROLLBACK TO SAVEPOINT ") + sp);
        ExecDirect(QStringLiteral("RELEASE SAVEPOINT ") + sp);
        return;
    }
    QSqlDatabase db = SqlDatabase();
    FTxDepth = 0;
    if (!db.rollback())
        FDRaiseEngineError(db.lastError());
}

int TFDConnection::ExecSQL(const QString& sql)
{
    return ExecSQL(sql, {});
}

namespace {

void fdAssignParams(TFDQuery& q, const QVariantList& params)
{
    if (q.Params()->Count() != params.size())
        throw EFDException(QStringLiteral("%1 values given for %2 parameters").arg(params.size()).arg(q.Params()->Count()));
    for (int i = 0; i < params.size(); ++i)
        q.Params()->Items(i)->Value = params.at(i);
}

} // namespace

int TFDConnection::ExecSQL(const QString& sql, const QVariantList& params)
{
    TFDQuery q;
    q.Connection = this;
    q.SQL->SetText(sql);
    fdAssignParams(q, params);
    q.ExecSQL();
    return q.RowsAffected();
}

QVariant TFDConnection::ExecSQLScalar(const QString& sql, const QVariantList& params)
{
    TFDQuery q;
    q.Connection = this;
    q.SQL->SetText(sql);
    fdAssignParams(q, params);
    q.Open();
    return q.IsEmpty() || q.FieldCount() == 0 ? QVariant() : q.Fields(0)->Value();
}
