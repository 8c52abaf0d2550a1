#include "core/TDMMAINDB.h"

#include "core/QBDBErrors.h"
#include "core/TDMQB_LOCK.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/DbCreate.h"
#include "platform/db/FDConnection.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"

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
    if (!FIsForceTerminate)
        CreateModules();
}

TDMMAINDB::TDMMAINDB(TComponent* AOwner, const QString& DatabasePath)
    : TComponent(AOwner), dtbMain(new TFDConnection(this))
{
    dtbMain->SetName(QStringLiteral("dtbMain"));
    Connect(DatabasePath, false);
    if (!FIsForceTerminate)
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
    // The month rows first: the control record and the service modules
    // read them. A cache that cannot load ends the program, but every
    // module is still made so that the closing steps find their globals.
    // DM_MOSINFO shows its own failure (error 698); the others' reasons
    // are kept for the caller.
    auto refresh = [this](auto* Module, bool ShowsOwnError) {
        if (FIsForceTerminate)
            return;
        try {
            Module->Refresh();
        } catch (const Exception& e) {
            FIsForceTerminate = true;
            if (!ShowsOwnError)
                FErrorMessage = e.Message();
        }
    };
    try {
        FMosInfo = new TDM_MOSINFO(this);
        DM_MOSINFO = FMosInfo;
        refresh(FMosInfo, true);
        FCtrlInfo = new TDM_CTRLINFO(this);
        DM_CTRLINFO = FCtrlInfo;
        refresh(FCtrlInfo, false);
        FMaster = new TDMQB_MASTER(this);
        DMQB_MASTER = FMaster;
        FLock = new TDMQB_LOCK(this);
        DMQB_LOCK = FLock;
    } catch (const std::exception& e) {
        // A module that cannot be made: the ones made are freed with this
        // module; the program ends.
        FIsForceTerminate = true;
        if (FErrorMessage.isEmpty())
            FErrorMessage = QString::fromUtf8(e.what());
    }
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
}

int TDMMAINDB::VersionCovert()
{
    int version = 0;
    try {
        version = SchemaVersionOf(dtbMain);
    } catch (const Exception& e) {
        FErrorMessage = QStringLiteral("会社データのバージョンを確認できませんでした。\n") + e.Message();
        QBErrorBox(FErrorMessage);
        return 3;
    }
    if (version == QB_SCHEMA_VERSION)
        return 13;
    if (version > QB_SCHEMA_VERSION) {
        FErrorMessage = QStringLiteral("会社データのバージョンよりプログラムのバージョンが古いため処理できません。");
        QBErrorBox(FErrorMessage);
        return 3;
    }
    // The schema of this program is the first one: there is no older data to
    // convert from, so an older version means data this program cannot read.
    FErrorMessage = QStringLiteral("会社データのバージョン（%1）を変換できません。").arg(version);
    QBErrorBox(FErrorMessage);
    return 3;
}
