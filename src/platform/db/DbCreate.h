#pragma once
// A new company database: an empty Firebird file filled from the schema
// scripts compiled in under ":/schema/" (one file per subsystem folder, run
// in file-name order), which make version QB_SCHEMA_BASE_VERSION, followed
// by the conversion steps of SchemaStepList.inc, which bring it to
// QB_SCHEMA_VERSION. The same steps convert an older company database.
//
// Script format: statements end with ';' (or the terminator set by
// "SET TERM ^ ;" until "SET TERM ; ^", for trigger and procedure bodies);
// "--" and "/* */" comments are skipped; COMMIT statements are skipped, as
// every statement commits on its own.
#include "platform/db/FDError.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TFDConnection;

// Version of the schema the released scripts create (QB_SCHEMAVER).
constexpr int QB_SCHEMA_BASE_VERSION = 1;

namespace dbcreate_detail {
constexpr int SchemaStepCount()
{
    return 0
#define QB_SQL_STEP(File) +1
#define QB_CPP_STEP(Name) +1
#include "platform/db/SchemaStepList.inc"
#undef QB_SQL_STEP
#undef QB_CPP_STEP
        ;
}
} // namespace dbcreate_detail

// Version of the schema this program works on: the scripts and every step.
constexpr int QB_SCHEMA_VERSION = QB_SCHEMA_BASE_VERSION + dbcreate_detail::SchemaStepCount();

struct TSchemaScript {
    QString Name;
    QString Text;
};

// One conversion step: a SQL script (Script) or a step in C++ (Run). It
// brings version N to N + 1, where N is QB_SCHEMA_BASE_VERSION plus its
// place in the list (from 0).
struct TSchemaStep {
    QString Name;   // the script's file name, or the C++ step's name
    QString Script; // statements, as in the schema scripts (no COMMIT)
    std::function<void(TFDConnection& Conn)> Run;
};
using TSchemaStepList = std::vector<TSchemaStep>;

// The program's steps (SchemaStepList.inc, scripts from ":/schema/steps/").
TSchemaStepList LoadSchemaSteps();
// The steps that creation and conversion run: the program's, or the ones a
// test set. Set answers the list it replaces; an empty list restores the
// program's.
const TSchemaStepList& SchemaSteps();
TSchemaStepList SetSchemaSteps(TSchemaStepList Steps);
// QB_SCHEMA_BASE_VERSION + the number of SchemaSteps() (QB_SCHEMA_VERSION
// unless a test set other steps).
int SchemaTargetVersion();

// A conversion step failed: it was rolled back and the database stays at
// Version() - 1.
class ESchemaStepError : public EFDException {
public:
    ESchemaStepError(int Version, const QString& StepName, const QString& Reason);
    QString ClassName() const override { return QStringLiteral("ESchemaStepError"); }
    // The version the step was to bring the database to.
    int Version() const { return FVersion; }
    const QString& StepName() const { return FStepName; }
    const QString& Reason() const { return FReason; }

private:
    int FVersion;
    QString FStepName;
    QString FReason;
};

// Brings the database on Conn (connected, outside a transaction) from its
// recorded version to Target (-1: SchemaTargetVersion()), one step after the
// other, each in a transaction of its own that also raises the version row.
// OnStep is told each step before it runs. Answers the number of steps run
// (0 when the database is at Target or newer). A failing step is rolled
// back and raises ESchemaStepError; the steps before it stay.
int RunSchemaSteps(TFDConnection& Conn, int Target = -1,
                   const std::function<void(int Version, const QString& Name)>& OnStep = {});

// Refuses (EFDException) when the file exists. On any failure the
// half-made file is removed and the exception passes on.
void CreateCompanyDatabase(const QString& path);
// What CreateCompanyDatabase does in place of running the scripts: the tests
// copy a database built once from the same scripts. It keeps the contract
// above. An empty maker (the default) runs the scripts. Returns the one it
// replaces.
using TCompanyDatabaseMaker = std::function<void(const QString& path)>;
TCompanyDatabaseMaker SetCompanyDatabaseMaker(TCompanyDatabaseMaker maker);
// The same from the given scripts, brought to schemaVersion by the steps
// (-1: SchemaTargetVersion(); QB_SCHEMA_BASE_VERSION: the scripts alone,
// which suits scripts other than the program's).
void CreateDatabaseFromScripts(const QString& path, const std::vector<TSchemaScript>& scripts,
                               int schemaVersion = -1);
// Runs the scripts on an open connection to an empty database, writes the
// schema version row and runs the steps up to schemaVersion (also for a
// database on a server).
void FillDatabaseFromScripts(TFDConnection& conn, const std::vector<TSchemaScript>& scripts,
                             int schemaVersion = -1);
// The scripts of ":/schema/" in file-name order.
std::vector<TSchemaScript> LoadSchemaScripts();
// Statements of a script, without terminators and comments. Raises
// EFDException for an unterminated statement, literal or comment.
QStringList SplitSqlScript(const QString& script);
// The schema version recorded in the database; raises when it has none.
int SchemaVersionOf(TFDConnection* conn);
