#pragma once
// A new company database: an empty Firebird file filled from the schema
// scripts compiled in under ":/schema/" (one file per subsystem folder, run
// in file-name order), with the schema version row written last.
//
// Script format: statements end with ';' (or the terminator set by
// "SET TERM ^ ;" until "SET TERM ; ^", for trigger and procedure bodies);
// "--" and "/* */" comments are skipped; COMMIT statements are skipped, as
// every statement commits on its own.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TFDConnection;

// Version of the schema the scripts create; written to QB_SCHEMAVER.
constexpr int QB_SCHEMA_VERSION = 1;

struct TSchemaScript {
    QString Name;
    QString Text;
};

// Refuses (EFDException) when the file exists. On any failure the
// half-made file is removed and the exception passes on.
void CreateCompanyDatabase(const QString& path);
// What CreateCompanyDatabase does in place of running the scripts: the tests
// copy a database built once from the same scripts. It keeps the contract
// above. An empty maker (the default) runs the scripts. Returns the one it
// replaces.
using TCompanyDatabaseMaker = std::function<void(const QString& path)>;
TCompanyDatabaseMaker SetCompanyDatabaseMaker(TCompanyDatabaseMaker maker);
// The same from the given scripts (the schema resources by default).
void CreateDatabaseFromScripts(const QString& path, const std::vector<TSchemaScript>& scripts,
                               int schemaVersion = QB_SCHEMA_VERSION);
// Runs the scripts on an open connection to an empty database and writes
// the schema version row (also for a database on a server).
void FillDatabaseFromScripts(TFDConnection& conn, const std::vector<TSchemaScript>& scripts,
                             int schemaVersion = QB_SCHEMA_VERSION);
// The scripts of ":/schema/" in file-name order.
std::vector<TSchemaScript> LoadSchemaScripts();
// Statements of a script, without terminators and comments. Raises
// EFDException for an unterminated statement, literal or comment.
QStringList SplitSqlScript(const QString& script);
// The schema version recorded in the database.
int SchemaVersionOf(TFDConnection* conn);
