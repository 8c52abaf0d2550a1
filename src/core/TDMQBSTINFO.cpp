#include "core/TDMQBSTINFO.h"
#include "core/QBUploadIni.h"

#include "core/QBCompanyRegistry.h"
#include "core/QBProgramMutex.h"
#include "core/TDMMAINDB.h"
#include "core/TDMQB_LOCK.h"
#include "core/TDMQB_MRL.h"
#include "platform/vcl/SysUtils.h"
#include "platform/win/SysInfo.h"
#include "shell/QBCommon.h"
#include "shell/QBDialogs.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"

#include <QDate>
#include <memory>

TDMQBSTINFO* DMQBSTINFO = nullptr;

namespace {

struct TStInfoHooks {
    TCompanySelectFunc CompanySelect;
    TPeerCompanySelectFunc PeerCompanySelect;
    TAutoRestoreFunc AutoRestore;
    TDataCentreUploadFunc DataCentreUpload;
    TBackupScreenFunc BackupScreen;
    TPeerMasterCopyFunc PeerMasterCopy;
    TPeerAccountingCopyFunc PeerAccountingCopy;
    TPeerCompanyDeleteFunc PeerCompanyDelete;
    TMasterPcDrivesFunc MasterPcDrives;
    TSilentLoginFunc SilentLogin;
    TAccountingRunningFunc AccountingRunning;
    TMstPcSetupFunc MstPcSetup;
    TStartMessageFunc Message;
};

TStInfoHooks& stinfoHooks()
{
    static TStInfoHooks hooks;
    return hooks;
}

int& stinfoStartUpYmd()
{
    static int ymd = 0;
    return ymd;
}

template <typename F>
F stinfoSwap(F& slot, F Func)
{
    F old = std::move(slot);
    slot = std::move(Func);
    return old;
}

int stinfoToday()
{
    const QDate d = QDate::currentDate();
    return d.year() * 10000 + d.month() * 100 + d.day();
}

const QString& stinfoControl()
{
    static const QString s = QStringLiteral("Control");
    return s;
}

void stinfoMessage(const QString& Text, int ErrorCode = 0)
{
    if (stinfoHooks().Message)
        stinfoHooks().Message(Text, ErrorCode);
    else
        ErrorMessage(Text, {dbkOk}, dbkOk, ErrorCode);
}

// The fields every company start sets before a company is chosen (the
// session record's company-start step).
void stinfoBeginCompanyStart(TDMQBSTINFO* Self, int PcRole)
{
    TLK_EXEINFORec& r = TLK_EXEINFO;
    r.CompanyCd = 0;
    r.SetTradeName(QString());
    r.EBookEdition = 0;
    r.PcRole = PcRole;
    r.WorkYmd = stinfoToday();
    SetStartUpYmd(r.WorkYmd);
    QString computer;
    Self->Get_MyComputerName(computer);
    r.SetComputerName(computer);
    r.Version = ReadSystemIni(stinfoControl(), QStringLiteral("Version"));
    r.OfficeCd = GetOfficeCode();
}

// The PcRole of the main program: 1 for the mode word "CL", 0 when this
// main PC works with peer PCs (MSTPC.INI [INFO] "SETUP" = "1"), else 2.
// The master PC's share letters as this PC maps them now: a letter changed,
// mapped or unmapped since the last start must not leave the master's
// folders looked for on a stale drive.
void stinfoWriteMasterPcDrives()
{
    if (stinfoHooks().MasterPcDrives)
        stinfoHooks().MasterPcDrives();
}

int stinfoMainPcRole()
{
    if (TLK_EXEINFO.ExecParams[1] == QLatin1String("CL"))
        return 1;
    const QString setup = stinfoHooks().MstPcSetup ? stinfoHooks().MstPcSetup() : QString();
    return setup.trimmed() == QLatin1String("1") ? 0 : 2;
}

// The chosen company becomes the open one: session record, database path,
// settings folder. Raises when the trade name does not fit.
void stinfoTakeCompany(const TQBCompanyEntry& Entry)
{
    TLK_EXEINFORec& r = TLK_EXEINFO;
    r.SetTradeName(Entry.Name);
    r.CompanyCd = Entry.CompanyCd;
    // An office code stored for this company goes before the one of the
    // installation.
    if (const int office = ReadCompanyOfficeCode(Entry.CompanyCd); office > 0)
        r.OfficeCd = office;
    if (r.Edition == 4) {
        r.DbServer = Entry.DbServer;
        r.DbName = Entry.DbName;
    }
    r.ExecParams[0] = QStringLiteral("QB2");
    SetCompanyDatabasePath(Entry.DbPath());
    // The company settings (QBKANYO.INI) lie in its data folder; before the
    // connection exists they are found only through this. The server
    // edition keeps them in the user's configuration folder.
    SetCompanyIniFolder(r.Edition == 4 ? QString() : Entry.DbFolder);
}

// The company a start names in parameter 4 (the launcher's choice) when it
// is registered.
bool stinfoLaunchCompany(const QList<TQBCompanyEntry>& Companies, TQBCompanyEntry& Entry)
{
    const QString param = TLK_EXEINFO.ExecParams[4].trimmed();
    bool ok = false;
    const int code = param.toInt(&ok);
    if (param.isEmpty() || !ok)
        return false;
    for (const TQBCompanyEntry& e : Companies) {
        if (e.CompanyCd == code) {
            Entry = e;
            return true;
        }
    }
    return false;
}

// After an abnormal end (the mark still "1" at this start) the restore
// step runs with the company connection freed; false ends the start.
bool stinfoAutoRestore()
{
    if (TLK_EXEINFO.Edition == 4)
        return true;
    if (ReadCompanyIni(stinfoControl(), QStringLiteral("ABNORMALEND")).trimmed() != QLatin1String("1"))
        return true;
    // The restore replaces the database file: nothing may hold it open.
    delete DMMAINDB;
    DMMAINDB = nullptr;
    return stinfoHooks().AutoRestore ? stinfoHooks().AutoRestore() : true;
}

bool stinfoSimulProcStart()
{
    std::unique_ptr<TDMQB_MRL> own;
    TDMQB_MRL* mrl = DMQB_MRL;
    if (!mrl) {
        own = std::make_unique<TDMQB_MRL>();
        mrl = own.get();
    }
    return mrl->CheckSimulProc_Start(QString::fromLatin1(kQbMainProgramName),
                                     [](const QString& Name) { ReleaseProgramMutex(Name); });
}

// The connection when missing, the version conversion and the silent login
// of the peer steps.
int stinfoConnectConvertLogin()
{
    if (!DMMAINDB) {
        DMMAINDB = new TDMMAINDB(nullptr);
        if (DMMAINDB->IsForceTerminate()) {
            if (!DMMAINDB->ErrorMessage().isEmpty())
                stinfoMessage(DMMAINDB->ErrorMessage());
            delete DMMAINDB;
            DMMAINDB = nullptr;
            return QBSTINFO_CANCEL;
        }
    }
    if (DMMAINDB->VersionCovert() == QBSTINFO_CANCEL)
        return QBSTINFO_CANCEL;
    const int login = stinfoHooks().SilentLogin ? stinfoHooks().SilentLogin() : QBSTINFO_CANCEL;
    return login == QBSTINFO_OK ? QBSTINFO_OK : QBSTINFO_CANCEL;
}

// The company connection of a start that did not come through.
void stinfoCloseCompany()
{
    TDMMAINDB* db = DMMAINDB;
    DMMAINDB = nullptr;
    delete db;
}

} // namespace

TDMQBSTINFO::TDMQBSTINFO(TComponent* AOwner) : TComponent(AOwner)
{
    SetName(QStringLiteral("DMQBSTINFO"));
}

TDMQBSTINFO::~TDMQBSTINFO()
{
    if (DMQBSTINFO == this)
        DMQBSTINFO = nullptr;
}

void TDMQBSTINFO::Get_MyComputerName(QString& Name)
{
    // The session record keeps at most 15 bytes; the host name is cut so.
    Name = GetComputerName().left(15);
}

int TDMQBSTINFO::ExecuteS1(int SendKbn)
{
    (void)SendKbn; // the program start and the company change run the same steps
    try {
        stinfoBeginCompanyStart(this, stinfoMainPcRole());

        const QList<TQBCompanyEntry> companies = ReadRegisteredCompanies();
        TLK_EXEINFO.CompanyCount = companies.size();
        if (companies.isEmpty()) {
            stinfoMessage(QStringLiteral("運用支援処理で会社の登録後実行してください"));
            return QBSTINFO_CANCEL;
        }
        TQBCompanyEntry chosen;
        if (companies.size() == 1) {
            chosen = companies.first();
        } else if (!stinfoLaunchCompany(companies, chosen)) {
            int code = -1;
            const int r = stinfoHooks().CompanySelect ? stinfoHooks().CompanySelect(companies, code)
                                                      : QBSTINFO_CANCEL;
            if (r != QBSTINFO_OK)
                return QBSTINFO_CANCEL;
            bool found = false;
            for (const TQBCompanyEntry& e : companies) {
                if (e.CompanyCd == code) {
                    chosen = e;
                    found = true;
                    break;
                }
            }
            if (!found)
                return QBSTINFO_CANCEL;
        }
        stinfoTakeCompany(chosen);
        // The upload utility names the company by its trade name.
        WriteUploadIniValue(QStringLiteral("ClientName"), chosen.Name);

        // The shared-master family may refuse a start beside its own work
        // (it shows why).
        if (!stinfoSimulProcStart())
            return QBSTINFO_CANCEL;
        if (!stinfoAutoRestore())
            return QBSTINFO_CANCEL;
        if (GetProgramVariant() == 0 && stinfoHooks().DataCentreUpload)
            stinfoHooks().DataCentreUpload(Owner(), true, false);
        return QBSTINFO_OK;
    } catch (const Exception& e) {
        stinfoMessage(e.Message());
    } catch (const std::exception& e) {
        stinfoMessage(QString::fromUtf8(e.what()));
    }
    return QBSTINFO_CANCEL;
}

int TDMQBSTINFO::ExecuteQBPC(int SendKbn)
{
    (void)SendKbn;
    try {
        stinfoBeginCompanyStart(this, 1);
        stinfoWriteMasterPcDrives();
        TLK_EXEINFO.CompanyCount = ReadRegisteredCompanies().size();
        // The selection comes again until a company starts; cancelling it
        // ends the program.
        for (;;) {
            int code = -1;
            const int r = stinfoHooks().PeerCompanySelect ? stinfoHooks().PeerCompanySelect(code)
                                                          : QBSTINFO_CANCEL;
            if (r != QBSTINFO_OK)
                return QBSTINFO_CANCEL;
            // A company already on this PC is opened first, so that the
            // exchange can send its unsent slips; a new one comes with the
            // master copy, which registers it here.
            TQBCompanyEntry entry;
            if (ReadRegisteredCompany(code, entry)) {
                stinfoTakeCompany(entry);
                // A failed connection, conversion or login ends the start,
                // as it does after the copy.
                if (stinfoConnectConvertLogin() != QBSTINFO_OK)
                    return QBSTINFO_CANCEL;
            } else {
                // Nothing of another company may be read for it.
                TLK_EXEINFO.CompanyCd = code;
                SetCompanyIniFolder(QString());
                SetCompanyDatabasePath(QString());
            }
            if (stinfoHooks().PeerMasterCopy && !stinfoHooks().PeerMasterCopy(code)) {
                stinfoCloseCompany();
                continue;
            }
            if (!ReadRegisteredCompany(code, entry)) {
                stinfoCloseCompany();
                continue;
            }
            stinfoTakeCompany(entry);
            return stinfoConnectConvertLogin();
        }
    } catch (const Exception& e) {
        stinfoMessage(e.Message());
    } catch (const std::exception& e) {
        stinfoMessage(QString::fromUtf8(e.what()));
    }
    return QBSTINFO_CANCEL;
}

int TDMQBSTINFO::ExecuteCopyMstpc(int SendKbn)
{
    (void)SendKbn;
    try {
        // The accounting program holds its program mutex while it runs.
        const bool accounting = stinfoHooks().AccountingRunning
                                    ? stinfoHooks().AccountingRunning()
                                    : IsProgramRunningElsewhere(QString::fromLatin1(kKw2ProgramName));
        if (accounting) {
            stinfoMessage(QStringLiteral("ＫＷ２を終了させてから起動してください。"), 699);
            return QBSTINFO_CANCEL;
        }
        if (stinfoHooks().PeerMasterCopy && !stinfoHooks().PeerMasterCopy(TLK_EXEINFO.CompanyCd))
            return QBSTINFO_CANCEL;
        return stinfoConnectConvertLogin();
    } catch (const Exception& e) {
        stinfoMessage(e.Message());
    } catch (const std::exception& e) {
        stinfoMessage(QString::fromUtf8(e.what()));
    }
    return QBSTINFO_CANCEL;
}

int TDMQBSTINFO::ExecuteFromKw(const QString& Mode)
{
    try {
        stinfoBeginCompanyStart(this, stinfoMainPcRole());
        stinfoWriteMasterPcDrives();
        const QList<TQBCompanyEntry> companies = ReadRegisteredCompanies();
        TLK_EXEINFO.CompanyCount = companies.size();
        TQBCompanyEntry entry;
        if (!stinfoLaunchCompany(companies, entry))
            return QBSTINFO_CANCEL;
        stinfoTakeCompany(entry);
        if (!stinfoAutoRestore())
            return QBSTINFO_CANCEL;
        if (Mode == QLatin1String("99")) {
            // The accounting program's menu asks for no question and no
            // send first: only the latest masters are copied.
            if (stinfoHooks().PeerAccountingCopy)
                stinfoHooks().PeerAccountingCopy(entry.CompanyCd);
            return QBSTINFO_OK;
        }
        if (Mode == QLatin1String("98")) {
            if (stinfoHooks().PeerCompanyDelete)
                stinfoHooks().PeerCompanyDelete(entry.CompanyCd);
            return QBSTINFO_OK;
        }
    } catch (const Exception& e) {
        stinfoMessage(e.Message());
    } catch (const std::exception& e) {
        stinfoMessage(QString::fromUtf8(e.what()));
    }
    return QBSTINFO_CANCEL;
}

void TDMQBSTINFO::ExecuteS2()
{
    // The exit steps run on every way out; none of them may stop the end.
    if (!GetCompanyIniFileName().isEmpty()) {
        QString why;
        if (!TryWriteCompanyIni(stinfoControl(), QStringLiteral("LastProcymd"), QString::number(stinfoToday()), &why))
            qWarning("LastProcymd was not stored: %s", qPrintable(why));
    }
    if (TLK_EXEINFO.Edition == 4 && DMQB_LOCK) {
        try {
            DMQB_LOCK->AllLockDelete(TLK_EXEINFO.ComputerName(), TLK_EXEINFO.UserID);
        } catch (const std::exception& e) {
            qWarning("Lock rows were not removed: %s", e.what());
        }
    }
    // The common database's connection record of this PC: there is no
    // common database here.
}

void TDMQBSTINFO::ComfBackup(bool LK_START)
{
    (void)LK_START; // the same reminder at the start and at the end of work
    if (TLK_EXEINFO.Edition == 4 || GetCompanyIniFileName().isEmpty())
        return;
    bool ok = false;
    const int cycle = ReadCompanyIni(stinfoControl(), QStringLiteral("BackupCycle")).trimmed().toInt(&ok);
    if (!ok || cycle <= 0)
        return; // no reminder set
    const int last = ReadCompanyIni(stinfoControl(), QStringLiteral("LastBackup")).trimmed().toInt();
    const QDate lastDate(last / 10000, last / 100 % 100, last % 100);
    if (lastDate.isValid() && lastDate.daysTo(QDate::currentDate()) < cycle)
        return;
    RunBackupScreen(QStringLiteral("BACKUP"));
}

int StartUpYmd()
{
    return stinfoStartUpYmd();
}

void SetStartUpYmd(int Ymd)
{
    stinfoStartUpYmd() = Ymd;
}

TCompanySelectFunc SetCompanySelectFunc(TCompanySelectFunc Func)
{
    return stinfoSwap(stinfoHooks().CompanySelect, std::move(Func));
}

TPeerCompanySelectFunc SetPeerCompanySelectFunc(TPeerCompanySelectFunc Func)
{
    return stinfoSwap(stinfoHooks().PeerCompanySelect, std::move(Func));
}

TAutoRestoreFunc SetAutoRestoreFunc(TAutoRestoreFunc Func)
{
    return stinfoSwap(stinfoHooks().AutoRestore, std::move(Func));
}

TDataCentreUploadFunc SetDataCentreUploadFunc(TDataCentreUploadFunc Func)
{
    return stinfoSwap(stinfoHooks().DataCentreUpload, std::move(Func));
}

int RunBackupScreen(const QString& Mode)
{
    return stinfoHooks().BackupScreen ? stinfoHooks().BackupScreen(Mode) : 3;
}

TBackupScreenFunc SetBackupScreenFunc(TBackupScreenFunc Func)
{
    return stinfoSwap(stinfoHooks().BackupScreen, std::move(Func));
}

TPeerMasterCopyFunc SetPeerMasterCopyFunc(TPeerMasterCopyFunc Func)
{
    return stinfoSwap(stinfoHooks().PeerMasterCopy, std::move(Func));
}

TPeerAccountingCopyFunc SetPeerAccountingCopyFunc(TPeerAccountingCopyFunc Func)
{
    return stinfoSwap(stinfoHooks().PeerAccountingCopy, std::move(Func));
}

TPeerCompanyDeleteFunc SetPeerCompanyDeleteFunc(TPeerCompanyDeleteFunc Func)
{
    return stinfoSwap(stinfoHooks().PeerCompanyDelete, std::move(Func));
}

TMasterPcDrivesFunc SetMasterPcDrivesFunc(TMasterPcDrivesFunc Func)
{
    return stinfoSwap(stinfoHooks().MasterPcDrives, std::move(Func));
}

TSilentLoginFunc SetSilentLoginFunc(TSilentLoginFunc Func)
{
    return stinfoSwap(stinfoHooks().SilentLogin, std::move(Func));
}

TAccountingRunningFunc SetAccountingRunningFunc(TAccountingRunningFunc Func)
{
    return stinfoSwap(stinfoHooks().AccountingRunning, std::move(Func));
}

TMstPcSetupFunc SetMstPcSetupFunc(TMstPcSetupFunc Func)
{
    return stinfoSwap(stinfoHooks().MstPcSetup, std::move(Func));
}

TStartMessageFunc SetStartMessageFunc(TStartMessageFunc Func)
{
    return stinfoSwap(stinfoHooks().Message, std::move(Func));
}
