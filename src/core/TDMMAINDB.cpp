#include "core/TDMMAINDB.h"

#include "core/QBConvert.h"
#include "shell/QBDBErrors.h"
#include "core/TDMQB_LOCK.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/DbCreate.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FbServer.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTraceLog.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssVersion.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <utility>

TDMMAINDB* DMMAINDB = nullptr;

namespace {

QString& maindbCompanyPath()
{
    static QString path;
    return path;
}

TAbnormalEndFunc& maindbAbnormalEndFunc()
{
    static TAbnormalEndFunc func;
    return func;
}

void maindbDefaultAbnormalEnd()
{
    // The server edition keeps no company settings file of its own.
    if (TLK_EXEINFO.Edition == 4 || GetCompanyIniFileName().isEmpty())
        return;
    WriteCompanyIni(QStringLiteral("Control"), QStringLiteral("ABNORMALEND"), QStringLiteral("1"));
}

} // namespace

QString CompanyDatabasePath()
{
    return maindbCompanyPath();
}

void SetCompanyDatabasePath(const QString& Path)
{
    maindbCompanyPath() = Path;
}

void SetAbnormalEndFunc(TAbnormalEndFunc Func)
{
    maindbAbnormalEndFunc() = std::move(Func);
}

TDMMAINDB::TDMMAINDB(TComponent* AOwner) : TComponent(AOwner), dtbMain(new TFDConnection(this))
{
    dtbMain->SetName(QStringLiteral("dtbMain"));
    const bool onServer = TLK_EXEINFO.Edition == 4 && !TLK_EXEINFO.DbServer.isEmpty();
    Connect(onServer ? TLK_EXEINFO.DbName : CompanyDatabasePath(), onServer);
    CreateModules();
}

TDMMAINDB::TDMMAINDB(TComponent* AOwner, const QString& DatabasePath)
    : TComponent(AOwner), dtbMain(new TFDConnection(this))
{
    dtbMain->SetName(QStringLiteral("dtbMain"));
    Connect(DatabasePath, false);
    CreateModules();
}

TDMMAINDB::~TDMMAINDB()
{
    MarkAbnormalEndIfInTransaction();
    FreeModules();
    try {
        // Closing rolls back what was not committed.
        dtbMain->Close();
    } catch (...) {
        // the connection is dropped by its own destruction anyway
    }
    if (DMMAINDB == this)
        DMMAINDB = nullptr;
}

void TDMMAINDB::Connect(const QString& DatabasePath, bool OnServer)
{
    try {
        dtbMain->SetConnectionName(QStringLiteral("DB_QB2"));
        dtbMain->LoginPrompt = false;
        dtbMain->Params->SetDatabase(DatabasePath);
        dtbMain->Params->SetCharacterSet(QStringLiteral("UTF8"));
        if (OnServer) {
            // Without a login of the session, the user's login file for the
            // server gives it (FbServer.h); a registry never holds one.
            dtbMain->Params->SetServer(TLK_EXEINFO.DbServer);
            dtbMain->Params->SetUserName(TLK_EXEINFO.DbUser);
            dtbMain->Params->SetPassword(TLK_EXEINFO.DbPassword);
        } else {
            dtbMain->Params->SetUserName(QStringLiteral("sysdba"));
        }
        dtbMain->Open();
    } catch (const Exception& e) {
        FIsForceTerminate = true;
        FErrorMessage = QStringLiteral("会社ＤＢへの接続に失敗しました。\n") + e.Message();
    }
}

void TDMMAINDB::CreateModules()
{
    if (FIsForceTerminate)
        return;
    // Older data may lack what the caches read: VersionCovert loads them
    // after the conversion. (Data whose version cannot be read loads as
    // ever; VersionCovert refuses it.)
    try {
        FLoadPending = SchemaVersionOf(dtbMain) < SchemaTargetVersion();
    } catch (const Exception&) {
        FLoadPending = false;
    }
    try {
        FMosInfo = new TDM_MOSINFO(this);
        DM_MOSINFO = FMosInfo;
        FCtrlInfo = new TDM_CTRLINFO(this);
        DM_CTRLINFO = FCtrlInfo;
        FMaster = new TDMQB_MASTER(this);
        DMQB_MASTER = FMaster;
        FLock = new TDMQB_LOCK(this);
        DMQB_LOCK = FLock;
    } catch (const std::exception& e) {
        // A module that cannot be made: the ones made are freed with this
        // module; the program ends.
        FIsForceTerminate = true;
        FErrorMessage = QString::fromUtf8(e.what());
        return;
    }
    if (!FLoadPending)
        LoadModules();
}

bool TDMMAINDB::LoadModules()
{
    // The month rows first: the control record and the service modules
    // read them. A cache that cannot load ends the program, but every
    // module is still made so that the closing steps find their globals.
    // DM_MOSINFO shows its own failure (error 698); the others' reasons
    // are kept for the caller.
    FLoadPending = false;
    auto refresh = [this](auto* Module, bool ShowsOwnError) {
        if (FIsForceTerminate || !Module)
            return;
        try {
            Module->Refresh();
        } catch (const Exception& e) {
            FIsForceTerminate = true;
            if (!ShowsOwnError)
                FErrorMessage = e.Message();
        }
    };
    refresh(FMosInfo, true);
    refresh(FCtrlInfo, false);
    return !FIsForceTerminate;
}

// Frees one service module and clears its global when it points at it.
template <class T>
static void maindbFreeModule(T*& Module, T*& Global)
{
    if (Global == Module)
        Global = nullptr;
    delete Module;
    Module = nullptr;
}

void TDMMAINDB::FreeModules()
{
    // In the reverse order of creation, while the connection is still open.
    maindbFreeModule(FLock, DMQB_LOCK);
    maindbFreeModule(FMaster, DMQB_MASTER);
    maindbFreeModule(FCtrlInfo, DM_CTRLINFO);
    maindbFreeModule(FMosInfo, DM_MOSINFO);
}

void TDMMAINDB::MarkAbnormalEndIfInTransaction()
{
    try {
        if (!dtbMain->Connected() || !dtbMain->InTransaction())
            return;
        if (const TAbnormalEndFunc& func = maindbAbnormalEndFunc())
            func();
        else
            maindbDefaultAbnormalEnd();
    } catch (...) {
        // the mark is a help for the next start; closing goes on without it
    }
}

void TDMMAINDB::Suspend()
{
    if (FSuspended || !dtbMain->Connected())
        return;
    // The connection that opens again is a new session: what this one holds
    // goes over to it (a workstation that cannot be read is taken as it
    // stands by the others' guards until its next login).
    FSession = {};
    if (FLock && FLock->Connection() == dtbMain) {
        try {
            FSession = FLock->SaveSession();
        } catch (const Exception& e) {
            WriteTraceLog(QStringLiteral("Suspend: the session's rows could not be read: ") + e.Message(), tlkText);
        }
    }
    dtbMain->Close();
    FSuspended = true;
}

void RunWithMainDbSuspended(const std::function<void()>& Work)
{
    const bool suspend = DMMAINDB && !DMMAINDB->IsSuspended() && DMMAINDB->dtbMain->Connected();
    if (suspend)
        DMMAINDB->Suspend();
    try {
        Work();
    } catch (...) {
        if (suspend)
            DMMAINDB->Resume();
        throw;
    }
    if (suspend)
        DMMAINDB->Resume();
}

void TDMMAINDB::Resume()
{
    if (!FSuspended)
        return;
    dtbMain->Open();
    FSuspended = false;
    const TDMQB_LOCK::TSessionRows session = std::exchange(FSession, {});
    if (FLock && FLock->Connection() == dtbMain) {
        try {
            FLock->ResumeSession(session);
        } catch (const Exception& e) {
            WriteTraceLog(QStringLiteral("Resume: the session's rows could not be taken over: ") + e.Message(), tlkText);
        }
    }
}

int TDMMAINDB::Refuse(const QString& Message)
{
    FErrorMessage = Message;
    QBErrorBox(FErrorMessage);
    return 3;
}

QString TDMMAINDB::BackupBeforeConversion(int Version)
{
    const QString database = dtbMain->Params->Database();
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString server = dtbMain->Params->Server();
    if (!server.isEmpty()) {
        // On the server, beside the database: the server writes it, and its
        // services make a consistent copy while others stay connected.
        TFbServerLogin login{dtbMain->Params->UserName(), dtbMain->Params->Password()};
        QString why;
        if (login.Password.isEmpty() && !ReadFbServerLogin(server, login, &why))
            throw EFDException(why);
        const QString backup = database + QStringLiteral(".v%1-%2.fbk").arg(Version).arg(stamp);
        FbServiceBackup(server, database, backup, login);
        return backup;
    }
    // The file is copied while no connection holds it, so that the copy
    // is the committed state: first make sure this connection is the
    // only one.
    const int others = dtbMain->ExecSQLScalar(QStringLiteral(
        "SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
        "AND MON$SYSTEM_FLAG = 0")).toInt();
    if (others > 0)
        throw EFDException(QStringLiteral("会社データを他のプログラムが使用中です。他のプログラムを終了してから、もう一度実行してください。"));
    QString backup = database + QStringLiteral(".v%1-%2.bak").arg(Version).arg(stamp);
    for (int n = 2; QFileInfo::exists(backup); ++n)
        backup = database + QStringLiteral(".v%1-%2-%3.bak").arg(Version).arg(stamp).arg(n);
    const QString part = backup + QStringLiteral(".part");
    QFile::remove(part);
    Suspend();
    bool copied = false;
    QString why;
    {
        QFile source(database);
        copied = source.copy(part);
        if (!copied)
            why = source.errorString();
    }
    if (copied && !QFile::rename(part, backup)) {
        copied = false;
        why = QStringLiteral("%1 を %2 にできません").arg(part, backup);
    }
    if (!copied)
        QFile::remove(part);
    Resume();
    if (!copied)
        throw EFDException(why);
    return backup;
}

int TDMMAINDB::VersionCovert()
{
    FConversionBackup.clear();
    int version = 0;
    try {
        version = SchemaVersionOf(dtbMain);
    } catch (const Exception& e) {
        return Refuse(QStringLiteral("会社データのバージョンを確認できませんでした。\n") + e.Message());
    }
    const int target = SchemaTargetVersion();
    if (version > target)
        return Refuse(QStringLiteral("会社データのバージョンよりプログラムのバージョンが古いため処理できません。"));
    if (version < QB_SCHEMA_BASE_VERSION)
        return Refuse(QStringLiteral("会社データのバージョン（%1）を変換できません。").arg(version));
    if (version < target) {
        // The user may put the conversion off (nothing changed then); a
        // restore converts what it brought back without asking.
        if (ConfirmDataConversion(nullptr, TaaVersion(QString::fromLatin1(SS_PROGRAM_VERSION)).GetDispVersionString())
            != 13)
            return 3;
        try {
            FConversionBackup = BackupBeforeConversion(version);
        } catch (const Exception& e) {
            return Refuse(QStringLiteral("変換前の会社データの写しを作成できませんでした。会社データは変換していません。\n")
                          + e.Message());
        }
        // The steps run on a connection of their own, while the module's
        // is closed and holds no statement on the tables they change.
        QString failure;
        try {
            Suspend();
            TFDConnection conn;
            conn.Params->Assign(*dtbMain->Params);
            conn.Open();
            RunSchemaSteps(conn, target);
        } catch (const ESchemaStepError& e) {
            failure = QStringLiteral("会社データの変換に失敗しました。\n"
                                     "変換手順：%1（バージョン%2から%3へ）\n"
                                     "理由：%4\n"
                                     "会社データはバージョン%2のままです。\n"
                                     "変換前の会社データの写し：%5")
                          .arg(e.StepName())
                          .arg(e.Version() - 1)
                          .arg(e.Version())
                          .arg(e.Reason(), FConversionBackup);
        } catch (const Exception& e) {
            failure = QStringLiteral("会社データの変換に失敗しました。\n%1\n変換前の会社データの写し：%2")
                          .arg(e.Message(), FConversionBackup);
        }
        try {
            Resume();
        } catch (const Exception& e) {
            if (failure.isEmpty())
                failure = QStringLiteral("会社ＤＢへの接続に失敗しました。\n") + e.Message();
        }
        if (!failure.isEmpty()) {
            FIsForceTerminate = true;
            return Refuse(failure);
        }
        if (!LoadModules())
            return FErrorMessage.isEmpty() ? 3 : Refuse(FErrorMessage);
        InfoMessage(QStringLiteral("会社データを新しいバージョンに変換しました。\n変換前の会社データの写し：%1")
                        .arg(FConversionBackup));
        return 13;
    }
    if (FLoadPending && !LoadModules())
        return FErrorMessage.isEmpty() ? 3 : Refuse(FErrorMessage);
    return 13;
}
