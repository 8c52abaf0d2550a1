#include "platform/db/DbCreate.h"

#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/db/FDStatement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <utility>
#include <ibase.h>

namespace {

// An empty database file through the client API: Qt SQL can only attach.
void dbcCreateEmptyDatabase(const QString& path)
{
    QString quoted = path;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    const QByteArray sql = "CREATE DATABASE '" + QFile::encodeName(quoted)
        + "' USER 'SYSDBA' PAGE_SIZE 8192 DEFAULT CHARACTER SET UTF8";
    ISC_STATUS_ARRAY status = {};
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    if (isc_dsql_execute_immediate(status, &db, &tr, 0, sql.constData(), 3, nullptr))
        FDRaiseStatus(status, QStringLiteral("CREATE DATABASE"));
    if (isc_detach_database(status, &db))
        FDRaiseStatus(status, QStringLiteral("DETACH"));
}

void dbcRunScript(TFDConnection& conn, const TSchemaScript& script)
{
    static const QRegularExpression commit(QStringLiteral("^COMMIT(\\s+WORK)?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    QStringList statements;
    try {
        statements = SplitSqlScript(script.Text);
    } catch (const EFDException& e) {
        throw EFDException(script.Name + QStringLiteral(": ") + e.Message());
    }
    for (const QString& sql : statements) {
        if (commit.match(sql).hasMatch())
            continue;
        TFDQuery q;
        q.Connection = &conn;
        q.ResourceOptions.ParamCreate = false;
        q.SQL->SetText(sql);
        try {
            q.ExecSQL();
        } catch (const EFDDBEngineException& e) {
            throw EFDDBEngineException(e.Kind(), e.ErrorCode(), script.Name + QStringLiteral(": ") + e.Message(), sql);
        }
    }
}

} // namespace

QStringList SplitSqlScript(const QString& script)
{
    static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    QString terminator = QStringLiteral(";");
    QString current;
    const qsizetype n = script.size();
    qsizetype i = 0;
    auto fail = [](const char* what) { throw EFDException(QLatin1String(what)); };
    while (i < n) {
        const QChar c = script.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            qsizetype j = i + 1;
            for (;; ++j) {
                if (j >= n)
                    fail("Unterminated literal in script");
                if (script.at(j) == c) {
                    if (j + 1 < n && script.at(j + 1) == c) {
                        ++j;
                        continue;
                    }
                    break;
                }
            }
            current += QStringView(script).mid(i, j + 1 - i);
            i = j + 1;
        } else if (c == QLatin1Char('-') && i + 1 < n && script.at(i + 1) == QLatin1Char('-')) {
            const qsizetype j = script.indexOf(QLatin1Char('\n'), i);
            i = j < 0 ? n : j;
        } else if (c == QLatin1Char('/') && i + 1 < n && script.at(i + 1) == QLatin1Char('*')) {
            const qsizetype j = script.indexOf(QStringLiteral("*/"), i + 2);
            if (j < 0)
                fail("Unterminated comment in script");
            current += QLatin1Char(' ');
            i = j + 2;
        } else if (QStringView(script).mid(i).startsWith(terminator)) {
            const QString statement = current.trimmed();
            current.clear();
            i += terminator.size();
            const QRegularExpressionMatch m = setTerm.match(statement);
            if (m.hasMatch())
                terminator = m.captured(1);
            else if (!statement.isEmpty())
                out << statement;
        } else {
            current += c;
            ++i;
        }
    }
    if (!current.trimmed().isEmpty())
        throw EFDException(QStringLiteral("Statement without terminator at the end of the script: %1")
                               .arg(current.trimmed().left(60)));
    return out;
}

std::vector<TSchemaScript> LoadSchemaScripts()
{
    std::vector<TSchemaScript> scripts;
    const QDir dir(QStringLiteral(":/schema"));
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            throw EFDException(QStringLiteral("Cannot read schema script %1").arg(name));
        scripts.push_back({name, QString::fromUtf8(f.readAll())});
    }
    if (scripts.empty())
        throw EFDException(QStringLiteral("No schema scripts in the program"));
    return scripts;
}

void CreateDatabaseFromScripts(const QString& path, const std::vector<TSchemaScript>& scripts, int schemaVersion)
{
    if (QFileInfo::exists(path))
        throw EFDException(QStringLiteral("The database file already exists: %1").arg(path));
    EnsureEmbeddedEnvironment();
    dbcCreateEmptyDatabase(path);
    try {
        TFDConnection conn;
        conn.Params->SetDatabase(path);
        conn.Open();
        FillDatabaseFromScripts(conn, scripts, schemaVersion);
        conn.Close();
    } catch (...) {
        QFile::remove(path);
        throw;
    }
}

void FillDatabaseFromScripts(TFDConnection& conn, const std::vector<TSchemaScript>& scripts, int schemaVersion)
{
    for (const TSchemaScript& script : scripts)
        dbcRunScript(conn, script);
    conn.ExecSQL(QStringLiteral("INSERT INTO QB_SCHEMAVER (REC_NO, SCHEMA_VERSION, CREATED_AT) "
                                "VALUES (1, :VER, CURRENT_TIMESTAMP)"),
                 {schemaVersion});
}

namespace {
TCompanyDatabaseMaker& dbcMaker()
{
    static TCompanyDatabaseMaker maker;
    return maker;
}
} // namespace

TCompanyDatabaseMaker SetCompanyDatabaseMaker(TCompanyDatabaseMaker maker)
{
    return std::exchange(dbcMaker(), std::move(maker));
}

void CreateCompanyDatabase(const QString& path)
{
    if (dbcMaker())
        dbcMaker()(path);
    else
        CreateDatabaseFromScripts(path, LoadSchemaScripts());
}

int SchemaVersionOf(TFDConnection* conn)
{
    return conn->ExecSQLScalar(QStringLiteral("SELECT SCHEMA_VERSION FROM QB_SCHEMAVER WHERE REC_NO = 1")).toInt();
}
