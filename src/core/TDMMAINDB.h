#pragma once
// TDMMAINDB: the company connection module. Its creation connects the
// company database as dtbMain (connection name "DB_QB2") and creates the
// global service modules in the order DM_MOSINFO, DM_CTRLINFO, DMQB_MASTER,
// DMQB_LOCK; its destruction frees them and disconnects. Whoever closes
// the company frees the module and creates it again for the next one:
//
//   DMMAINDB = new TDMMAINDB(Application);
//   if (DMMAINDB->IsForceTerminate()) { show DMMAINDB->ErrorMessage() unless empty; end }
//
// The module shows nothing when the connection fails: it keeps the message
// for the caller and sets IsForceTerminate. (Only DM_MOSINFO shows its own
// load failure; the message is then empty.)
#include "core/TDMQB_LOCK.h"
#include "platform/vcl/Classes.h"

#include <QString>
#include <functional>

class TFDConnection;
class TDM_MOSINFO;
class TDM_CTRLINFO;
class TDMQB_MASTER;
class TDMQB_LOCK;

class TDMMAINDB : public TComponent {
public:
    // Connects the company database CompanyDatabasePath() (edition 4 with
    // TLK_EXEINFO.DbServer set: DbName on that server).
    explicit TDMMAINDB(TComponent* AOwner = nullptr);
    // Connects the database file DatabasePath.
    TDMMAINDB(TComponent* AOwner, const QString& DatabasePath);
    ~TDMMAINDB() override;

    // The company connection: Connected, InTransaction, StartTransaction,
    // Commit, Rollback.
    TFDConnection* const dtbMain;

    // The program must end: the connection or the loading of the control
    // and month rows failed.
    bool IsForceTerminate() const { return FIsForceTerminate; }
    // Why: "会社ＤＢへの接続に失敗しました。" + line break + the engine's text,
    // the control record's load error, or the message of VersionCovert's
    // refusal; empty when the failing module showed its reason itself.
    const QString& ErrorMessage() const { return FErrorMessage; }

    // Closes the connection so that the database file is free (an open
    // transaction is rolled back); Resume opens it again. Suspend while
    // suspended or disconnected does nothing; Resume raises the engine
    // error when the database cannot be opened again.
    void Suspend();
    void Resume();
    bool IsSuspended() const { return FSuspended; }

    // Converts the connected data to the program's schema version
    // (SchemaTargetVersion(), DbCreate.h). Older data: the user may put the
    // conversion off first (ConfirmDataConversion, QBConvert.h: 3 with
    // nothing changed and nothing shown); then a copy of the database is
    // made (embedded: a copy of the file beside it, taken while no
    // connection holds it; server: a backup through the server's
    // services, beside the database on the server), then the conversion
    // steps run in order, each in its own transaction with its version row;
    // the copy's name is shown and the service modules are loaded (the
    // creation leaves them unloaded for older data). Answers 13 when the
    // data is at the program's version, converted or already so; 3 when it
    // cannot be used: newer than the program, unreadable version, the copy
    // failed, or a step failed (rolled back; the data stays at the version
    // the steps before it reached). The reason is shown (QBErrorBox) and
    // kept in ErrorMessage().
    int VersionCovert();
    // The name of the copy the last conversion made (empty when none).
    const QString& ConversionBackup() const { return FConversionBackup; }

    // Called by the destruction while dtbMain is inside a transaction (the
    // program ends in the middle of a store), before the rollback, so that
    // the next start checks the data.
    void MarkAbnormalEndIfInTransaction();

private:
    bool FIsForceTerminate = false;
    bool FSuspended = false;
    // The data is older than the program: the service modules wait for
    // VersionCovert to load them.
    bool FLoadPending = false;
    QString FErrorMessage;
    QString FConversionBackup;
    // The service modules this module made (the globals point at them).
    TDM_MOSINFO* FMosInfo = nullptr;
    TDM_CTRLINFO* FCtrlInfo = nullptr;
    TDMQB_MASTER* FMaster = nullptr;
    TDMQB_LOCK* FLock = nullptr;
    // What the session held while the connection is suspended.
    TDMQB_LOCK::TSessionRows FSession;

    void Connect(const QString& DatabasePath, bool OnServer);
    void CreateModules();
    bool LoadModules();
    void FreeModules();
    int Refuse(const QString& Message);
    QString BackupBeforeConversion(int Version);
};

extern TDMMAINDB* DMMAINDB;

// Runs Work with the company database file free: the open company
// connection is closed for Work and opened again afterwards, also when
// Work raises. Without an open connection (none, or suspended by someone
// else) Work just runs.
void RunWithMainDbSuspended(const std::function<void()>& Work);

// The company database file the parameterless creation connects. The
// company start steps set it when a company is chosen.
QString CompanyDatabasePath();
void SetCompanyDatabasePath(const QString& Path);

// What MarkAbnormalEndIfInTransaction does: by default it records the
// abnormal end in the company settings ([Control] "ABNORMALEND" = "1",
// not in edition 4). Tests install their own; empty restores the default.
using TAbnormalEndFunc = std::function<void()>;
void SetAbnormalEndFunc(TAbnormalEndFunc Func);
