/*
 * Builds a new database file and converts an existing one by running SQL scripts and numbered
 * steps over a TFDConnection. Creation makes an empty file, runs the scripts, records the base
 * version and then enters the same step loop that conversion uses. The version row in QB_SCHEMAVER
 * drives that loop: it selects the next step and is raised in that step's transaction. Two
 * function-local statics hold replaceable state, the active step list and the database maker, so a
 * replacement affects later calls throughout the program.
 */
#include "platform/db/DbCreate.h"

#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/db/FDStatement.h"
#include "platform/db/FbDirectAttach.h"
#include "platform/win/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <iterator>
#include <utility>
#include <ibase.h>

namespace {

// An empty database file through the client API: Qt SQL can only attach.
void dbcCreateEmptyDatabase(const QString& path)
{
    // The path becomes an SQL string literal, so a quote in it is doubled: it's.fdb is written as
    // it''s.fdb.
    QString quoted = path;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    const QByteArray sql = "CREATE DATABASE '" + QFile::encodeName(quoted)
        + "' USER 'SYSDBA' PAGE_SIZE 8192 DEFAULT CHARACTER SET UTF8";
    ISC_STATUS_ARRAY status = {};
    // Both handles start at 0 because CREATE DATABASE runs without an attachment. It leaves db
    // attached to the new file, hence the detach below.
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    if (isc_dsql_execute_immediate(status, &db, &tr, 0, sql.constData(), 3, nullptr))
        FDRaiseStatus(status, QStringLiteral("CREATE DATABASE"));
    if (isc_detach_database(status, &db))
        FDRaiseStatus(status, QStringLiteral("DETACH"));
}

// Switches the database's forced writes (every page written through to the
// disk before the engine goes on) on or off. A database being made is not
// in use by anyone yet: its thousands of page writes need not wait for the
// disk one by one (on a busy disk that takes minutes); it is switched on
// once it is complete, before anyone uses it.
void dbcSetForcedWrites(const QString& path, bool on)
{
    // The setting is stored in the database itself and outlives this attachment, so attaching with
    // the parameter and detaching at once is enough.
    isc_db_handle db =
        FbAttachDirect(path, {{char(isc_dpb_force_write), QByteArray(1, char(on ? 1 : 0))}}, QStringLiteral("ATTACH (forced writes)"));
    FbDetachDirect(db);
}

// Runs the statements of a script. A schema script's COMMIT statements are
// skipped (each statement commits on its own there); a step runs in one
// transaction with its version row, so a COMMIT in a step is refused.
void dbcRunScript(TFDConnection& conn, const TSchemaScript& script, bool inStep = false)
{
    static const QRegularExpression commit(QStringLiteral("^COMMIT(\\s+WORK)?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    QStringList statements;
    try {
        // The whole script is split before its first statement runs, so a malformed script changes
        // nothing.
        statements = SplitSqlScript(script.Text);
    } catch (const EFDException& e) {
        throw EFDException(script.Name + QStringLiteral(": ") + e.Message());
    }
    for (const QString& sql : statements) {
        if (commit.match(sql).hasMatch()) {
            if (inStep)
                throw EFDException(script.Name + QStringLiteral(": a conversion step must not commit"));
            continue;
        }
        TFDQuery q;
        q.Connection = &conn;
        // Trigger and procedure bodies write their variables as :NAME, which must not be taken for
        // query parameters.
        q.ResourceOptions.ParamCreate = false;
        q.SQL->SetText(sql);
        try {
            q.ExecSQL();
        } catch (const EFDDBEngineException& e) {
            // Kind and error code are carried over so that callers can still tell engine errors
            // apart; only the text gains the script name.
            throw EFDDBEngineException(e.Kind(), e.ErrorCode(), script.Name + QStringLiteral(": ") + e.Message(), sql);
        }
    }
}

} // namespace

// The C++ steps of the list (src/platform/db/steps/).
#define QB_SQL_STEP(File)
#define QB_CPP_STEP(Name) void SchemaStep_##Name(TFDConnection& Conn);
#include "platform/db/SchemaStepList.inc"
#undef QB_SQL_STEP
#undef QB_CPP_STEP

namespace {

// Script decides the kind: when it is nullptr, LoadSchemaSteps takes Name and Run instead.
struct TStepEntry {
    const char* Script; // a file of ":/schema/steps/", or nullptr
    const char* Name;   // the C++ step's name
    void (*Run)(TFDConnection& Conn);
};

// Never empty, so that an empty list compiles; the first entry is no step.
const TStepEntry kStepEntries[] = {
    {nullptr, nullptr, nullptr},
#define QB_SQL_STEP(File) {File, nullptr, nullptr},
#define QB_CPP_STEP(Name) {nullptr, #Name, &SchemaStep_##Name},
#include "platform/db/SchemaStepList.inc"
#undef QB_SQL_STEP
#undef QB_CPP_STEP
};
// The table and SchemaStepCount() expand the same list and must agree: three steps make four
// entries, counting the placeholder.
static_assert(static_cast<int>(std::size(kStepEntries)) == 1 + dbcreate_detail::SchemaStepCount());

// Steps is valid once either flag is set: Loaded for the program's own list, Replaced for one
// handed to SetSchemaSteps.
struct TActiveSteps {
    bool Loaded = false;
    bool Replaced = false;
    TSchemaStepList Steps;
};

TActiveSteps& dbcActiveSteps()
{
    static TActiveSteps active;
    return active;
}

} // namespace

// The two texts go into one arg call, so a %3 inside a step name is not mistaken for the place of
// the reason.
ESchemaStepError::ESchemaStepError(int Version, const QString& StepName, const QString& Reason)
    : EFDException(QStringLiteral("Conversion step %1 (%2) failed: %3").arg(Version).arg(StepName, Reason)),
      FVersion(Version), FStepName(StepName), FReason(Reason)
{
}

TSchemaStepList LoadSchemaSteps()
{
    TSchemaStepList steps;
    // Starts at 1 to pass over the placeholder entry.
    for (std::size_t i = 1; i < std::size(kStepEntries); ++i) {
        const TStepEntry& e = kStepEntries[i];
        if (!e.Script) {
            steps.push_back({QString::fromLatin1(e.Name), QString(), e.Run});
            continue;
        }
        const QString name = QString::fromLatin1(e.Script);
        QFile f(QStringLiteral(":/schema/steps/") + name);
        if (!f.open(QIODevice::ReadOnly))
            throw EFDException(QStringLiteral("Cannot read the conversion step %1").arg(name));
        // Run stays empty here, which is how RunSchemaSteps knows to run the script.
        steps.push_back({name, QString::fromUtf8(f.readAll()), {}});
    }
    return steps;
}

// The reference points into the shared state, so a later SetSchemaSteps changes what it shows.
const TSchemaStepList& SchemaSteps()
{
    TActiveSteps& active = dbcActiveSteps();
    if (!active.Loaded && !active.Replaced) {
        active.Steps = LoadSchemaSteps();
        active.Loaded = true;
    }
    return active.Steps;
}

TSchemaStepList SetSchemaSteps(TSchemaStepList Steps)
{
    // Going through SchemaSteps() loads the program's list if nothing has used it yet, so the
    // caller gets real steps back.
    TSchemaStepList old = SchemaSteps();
    TActiveSteps& active = dbcActiveSteps();
    active.Replaced = !Steps.empty();
    // Clearing Loaded makes the next SchemaSteps() read the program's list again after an empty
    // list was set.
    active.Loaded = false;
    active.Steps = std::move(Steps);
    return old;
}

int SchemaTargetVersion()
{
    return QB_SCHEMA_BASE_VERSION + static_cast<int>(SchemaSteps().size());
}

int RunSchemaSteps(TFDConnection& Conn, int Target, const std::function<void(int Version, const QString& Name)>& OnStep)
{
    const TSchemaStepList& steps = SchemaSteps();
    if (Target < 0)
        Target = SchemaTargetVersion();
    // This bound also keeps the index below in range, since the last version converted is Target -
    // 1.
    if (Target > SchemaTargetVersion())
        throw EFDException(QStringLiteral("No conversion step leads to schema version %1").arg(Target));
    int ran = 0;
    // With base version 1, a database at 1 and Target 3, this runs entries 0 and 1, records 2 and
    // then 3, and returns 2.
    for (int version = SchemaVersionOf(&Conn); version < Target; ++version) {
        if (version < QB_SCHEMA_BASE_VERSION)
            throw EFDException(QStringLiteral("Schema version %1 is older than the first one this program converts").arg(version));
        const TSchemaStep& step = steps[static_cast<std::size_t>(version - QB_SCHEMA_BASE_VERSION)];
        const int next = version + 1;
        if (OnStep)
            OnStep(next, step.Name);
        try {
            // If the start fails, no transaction is open and the Rollback in the handlers does
            // nothing.
            Conn.StartTransaction();
            if (step.Run)
                step.Run(Conn);
            else
                dbcRunScript(Conn, {step.Name, step.Script}, true);
            // The version row belongs to the step: both stay, or neither.
            if (Conn.ExecSQL(QStringLiteral("UPDATE QB_SCHEMAVER SET SCHEMA_VERSION = :NEW "
                                            "WHERE REC_NO = 1 AND SCHEMA_VERSION = :OLD"),
                             {next, version}) != 1)
                throw EFDException(QStringLiteral("The schema version changed while the step ran"));
            Conn.Commit();
        } catch (const Exception& e) {
            Conn.Rollback();
            throw ESchemaStepError(next, step.Name, e.Message());
        } catch (const std::exception& e) {
            Conn.Rollback();
            throw ESchemaStepError(next, step.Name, QString::fromUtf8(e.what()));
        }
        ++ran;
    }
    return ran;
}

// A single pass collects text in current and cuts it at each terminator. Literals and comments are
// recognised before the terminator, so a ';' inside them does not end a statement.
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
                    // A doubled quote is part of the literal: in 'it''s' the scan steps over the
                    // pair and stops at the last quote, taking all seven characters.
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
            // The newline is left to be copied, so it still separates the words on either side of
            // the comment.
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
            // Skips the terminator that was just matched, before a SET TERM can replace it with
            // one of another length.
            i += terminator.size();
            const QRegularExpressionMatch m = setTerm.match(statement);
            // For "SET TERM ^ ;" the statement is "SET TERM ^", so ^ becomes the terminator and
            // the line itself is not returned. Empty statements, as between ";;", are dropped.
            if (m.hasMatch())
                terminator = m.captured(1);
            else if (!statement.isEmpty())
                out << statement;
        } else {
            current += c;
            ++i;
        }
    }
    // Comments and blank lines after the last terminator leave only white space, which is
    // accepted.
    if (!current.trimmed().isEmpty())
        throw EFDException(QStringLiteral("Statement without terminator at the end of the script: %1")
                               .arg(current.trimmed().left(60)));
    return out;
}

std::vector<TSchemaScript> LoadSchemaScripts()
{
    std::vector<TSchemaScript> scripts;
    const QDir dir(QStringLiteral(":/schema"));
    // QDir::Files leaves out subfolders, so the scripts in steps/ are not run as schema scripts.
    // Names sort as text: 10_a comes before 2_a.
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
    // Checked ahead of the try block, so the removal on failure cannot delete a database that was
    // already there.
    if (QFileInfo::exists(path))
        throw EFDException(QStringLiteral("The database file already exists: %1").arg(path));
    // Must come before the first attachment, which is when the engine reads its environment.
    EnsureEmbeddedEnvironment();
    dbcCreateEmptyDatabase(path);
    try {
        dbcSetForcedWrites(path, false);
        // Declared inside the try block, so on an exception its destructor closes the connection
        // before the file is removed.
        TFDConnection conn;
        conn.Params->SetDatabase(path);
        conn.Open();
        FillDatabaseFromScripts(conn, scripts, schemaVersion);
        // An explicit close lets its errors through, where the destructor would swallow them, and
        // ends this attachment before forced writes are switched back on.
        conn.Close();
        dbcSetForcedWrites(path, true);
    } catch (...) {
        QFile::remove(path);
        throw;
    }
}

void FillDatabaseFromScripts(TFDConnection& conn, const std::vector<TSchemaScript>& scripts, int schemaVersion)
{
    // A negative version passes through to mean the newest one; with base version 1, only 0 is
    // refused here.
    if (schemaVersion >= 0 && schemaVersion < QB_SCHEMA_BASE_VERSION)
        throw EFDException(QStringLiteral("The scripts make schema version %1").arg(QB_SCHEMA_BASE_VERSION));
    for (const TSchemaScript& script : scripts)
        dbcRunScript(conn, script);
    // The row records the base version, not the target, because the steps below read it to find
    // their start and raise it one by one.
    conn.ExecSQL(QStringLiteral("INSERT INTO QB_SCHEMAVER (REC_NO, SCHEMA_VERSION, CREATED_AT) "
                                "VALUES (1, :VER, CURRENT_TIMESTAMP)"),
                 {QB_SCHEMA_BASE_VERSION});
    RunSchemaSteps(conn, schemaVersion);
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
    // Whichever way the file is made, MakePrivate runs on it afterwards.
    if (dbcMaker())
        dbcMaker()(path);
    else
        CreateDatabaseFromScripts(path, LoadSchemaScripts());
    // The engine makes the file as its umask and its own rules say; a
    // company's database is the user's alone.
    MakePrivate(path);
}

int SchemaVersionOf(TFDConnection* conn)
{
    const QVariant v = conn->ExecSQLScalar(QStringLiteral("SELECT SCHEMA_VERSION FROM QB_SCHEMAVER WHERE REC_NO = 1"));
    // Null covers both a missing row and an empty column, as ExecSQLScalar returns an unset value
    // when no row comes back.
    if (v.isNull())
        throw EFDException(QStringLiteral("The database records no schema version"));
    return v.toInt();
}
