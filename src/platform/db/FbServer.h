#pragma once
// Company databases on a Firebird server (the server edition).
//
// A server is named "host" or "host/port" (Firebird's own notation); a
// database on it by its path or alias there. The database login of a
// server is never kept in a shared place: it lies in the running user's
// file <UserConfigFolder>/dblogins.ini, one section per server name with
// the keys User and Password, which must be readable by that user alone
// (mode 0600, the way scripts/fbserver writes it).
//
// Maintenance of a server database (validation, backup, restore) goes
// through the server's services, never by copying its file.
#include "platform/db/FbServiceOutput.h"

#include <QString>
#include <QStringList>

struct TFbServerLogin {
    QString User;
    QString Password;
};

// The login file of the running user.
QString FbServerLoginFile();
// Reads the login of Server. False, with the reason in Why, when the file
// or its section is missing or the file is open to other users.
bool ReadFbServerLogin(const QString& Server, TFbServerLogin& Login, QString* Why = nullptr);
// "host/port:database", the way the client library names it.
QString FbServerTarget(const QString& Server, const QString& Database);

// Creates an empty database (UTF8, page size 8192) on the server; raises
// EFDDBEngineException when the server refuses.
void CreateFbServerDatabase(const QString& Server, const QString& Database, const TFbServerLogin& Login);
// Drops a database on the server (a half-made one); raises on failure.
void DropFbServerDatabase(const QString& Server, const QString& Database, const TFbServerLogin& Login);
// Creates a company database on the server from the schema and runs Fill
// on it (may be empty); a failure drops what was made and raises.
class TFDConnection;
void CreateFbServerCompanyDatabase(const QString& Server, const QString& Database, const TFbServerLogin& Login,
                                   void (*Fill)(TFDConnection& Conn, void* Ctx) = nullptr, void* Ctx = nullptr);

// --- services ---
// An empty Server is the embedded engine of this process: Database (and a
// backup file) are then paths of this computer, and the login is
// FbEmbeddedLogin().
TFbServerLogin FbEmbeddedLogin();
// The full validation of every page and record (the repair service):
// CheckOnly only reads; otherwise it mends what it can in place, which
// needs the file to itself. Found damage raises EFDDBEngineException whose
// text is the summary of the errors; a sound database raises nothing and
// answers the lines the service wrote (none for a sound file). OnLine (when
// given) has each line while the validation still runs.
QStringList FbServiceRepairValidate(const QString& Server, const QString& Database, const TFbServerLogin& Login,
                                    bool CheckOnly, const TFbServiceLineSink& OnLine = {});
// Online validation of the database; the server's report lines (empty when
// it found nothing). Raises when the service fails.
QStringList FbServiceValidate(const QString& Server, const QString& Database, const TFbServerLogin& Login);
// Backup into BackupFile, a path on the server; raises on failure.
void FbServiceBackup(const QString& Server, const QString& Database, const QString& BackupFile,
                     const TFbServerLogin& Login);
// Restore of BackupFile (on the server) into Database; Replace overwrites an
// existing database, else an existing one is refused. Raises on failure.
void FbServiceRestore(const QString& Server, const QString& BackupFile, const QString& Database,
                      const TFbServerLogin& Login, bool Replace);

// The same services of the embedded engine for a database file of this
// computer: a consistent backup while connections stay open, and a restore
// into a new file (Replace: over an existing one). Raise on failure.
void FbLocalServiceBackup(const QString& Database, const QString& BackupFile);
void FbLocalServiceRestore(const QString& BackupFile, const QString& Database, bool Replace);
