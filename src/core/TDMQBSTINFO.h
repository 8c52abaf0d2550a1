#pragma once
// TDMQBSTINFO: the start and exit steps of a company. ExecuteS1 chooses the
// company of the main program and makes it ready to be connected (session
// record, company database path and settings folder, the shared-master
// start check, the automatic restore after an abnormal end); ExecuteS2 is
// the exit steps; ExecuteQBPC, ExecuteCopyMstpc and ExecuteFromKw are the
// starts of the peer program, of the master copy and of a start requested
// by the accounting program; ComfBackup is the backup reminder.
//
// The screens these steps open (company selection, peer company selection,
// backup, silent login) and the modules of later work (automatic restore,
// peer exchange, data-centre upload) are reached through the hooks below;
// each default answers as a cancelled screen or an absent module answers.
#include "platform/vcl/Classes.h"

#include <QList>
#include <QString>
#include <functional>

struct TQBCompanyEntry;

// Result words of the steps.
constexpr int QBSTINFO_OK = 13;
constexpr int QBSTINFO_CANCEL = 3;

class TDMQBSTINFO : public TComponent {
public:
    explicit TDMQBSTINFO(TComponent* AOwner = nullptr);
    ~TDMQBSTINFO() override;

    // SendKbn: the caller's kind (2 = the program start and the company
    // change). 13 when a company was chosen and started; 3 when cancelled or
    // refused (the step has shown why). The company connection (DMMAINDB)
    // is not made here: the caller creates it for CompanyDatabasePath().
    int ExecuteS1(int SendKbn = 2);
    // Start of the peer program (PcRole 1): peer company selection until a
    // company starts. A company on this PC is connected, converted and
    // logged in first, then the master copy (or the send of its unsent
    // slips) runs; a new one starts with the master copy, which registers
    // it. Then the connection when missing, the conversion and the silent
    // login. A failed copy brings the selection back; a failed connection,
    // conversion or login ends the start. 13 or 3.
    int ExecuteQBPC(int SendKbn = 2);
    // The copy of the master data on a peer PC: refused while the
    // accounting program runs; otherwise the master copy, then the
    // connection when missing, the version conversion and the silent login.
    // 13 or 3.
    int ExecuteCopyMstpc(int SendKbn = 2);
    // Start requested by the accounting program with its mode word: the
    // automatic restore as in ExecuteS1, then "99" takes the master data
    // from the main installation, "98" deletes the peer company. 13 or 3.
    int ExecuteFromKw(const QString& Mode);
    // The exit steps: [Control] "LastProcymd" := today in the company
    // settings; edition 4: this PC's lock rows removed. The caller frees
    // the instance afterwards (the platform's step freed itself).
    void ExecuteS2();
    // LK_START: true at the start of work, false at its end. When the
    // company's backup cycle says a backup is due, the backup screen opens
    // in mode "BACKUP". Nothing in edition 4.
    void ComfBackup(bool LK_START);
    // This PC's computer name (at most 15 characters).
    void Get_MyComputerName(QString& Name);
};

extern TDMQBSTINFO* DMQBSTINFO;

// Today's date yyyymmdd as the last company start kept it; 0 before.
int StartUpYmd();
// What a company start keeps (the start itself calls it).
void SetStartUpYmd(int Ymd);

// ---- hooks (each setter answers the hook set before; empty = default) ----

// The company selection screen (TFMQBSLCPNY) for several registered
// companies: answers 13 with the chosen code in CompanyCd, else 3.
// Default: 3 (cancelled).
using TCompanySelectFunc = std::function<int(const QList<TQBCompanyEntry>& Companies, int& CompanyCd)>;
TCompanySelectFunc SetCompanySelectFunc(TCompanySelectFunc Func);

// The peer program's company selection (TFMQBSLCPNYPC.ExecuteS1): 13 with
// the chosen code, else 3. Default: 3.
using TPeerCompanySelectFunc = std::function<int(int& CompanyCd)>;
TPeerCompanySelectFunc SetPeerCompanySelectFunc(TPeerCompanySelectFunc Func);

// The automatic restore after an abnormal end (TDMSECURITY.DoAutoRestore),
// called with the company connection freed: false ends the start.
// Default (no restore module yet): true, the mark stays for the next start.
using TAutoRestoreFunc = std::function<bool()>;
TAutoRestoreFunc SetAutoRestoreFunc(TAutoRestoreFunc Func);

// ConfirmDataCentreUpload(owner, AtStart, Wait). Default: nothing (no data
// centre here).
using TDataCentreUploadFunc = std::function<void(TComponent* Owner, bool AtStart, bool Wait)>;
TDataCentreUploadFunc SetDataCentreUploadFunc(TDataCentreUploadFunc Func);

// The backup screen TFMQBBACKUPRESTORE.ExecuteS(mode): 13 done, 3
// cancelled. Default: 3.
using TBackupScreenFunc = std::function<int(const QString& Mode)>;
TBackupScreenFunc SetBackupScreenFunc(TBackupScreenFunc Func);
// Opens the backup screen through the function set (3 without one).
int RunBackupScreen(const QString& Mode);

// The peer exchange's master copy (TFMQBMCPtoP.StartQBPC / GetMSTData) and
// the deletion of a peer company (TFMQBSLCPNYPC.DeletePtoPCpny). Default:
// true / nothing (the peer exchange is not there: the local data is used).
using TPeerMasterCopyFunc = std::function<bool(int CompanyCd)>;
TPeerMasterCopyFunc SetPeerMasterCopyFunc(TPeerMasterCopyFunc Func);
// The copy of the latest masters when the accounting program asks for
// the start (TFMQBMCPtoP.GetMSTData with no question, for its menu).
// Default: nothing (the local data is used).
using TPeerAccountingCopyFunc = std::function<void(int CompanyCd)>;
TPeerAccountingCopyFunc SetPeerAccountingCopyFunc(TPeerAccountingCopyFunc Func);
using TPeerCompanyDeleteFunc = std::function<void(int CompanyCd)>;
TPeerCompanyDeleteFunc SetPeerCompanyDeleteFunc(TPeerCompanyDeleteFunc Func);

// Stores the letters this PC maps the master PC's program and exchange
// shares to (QB2.INI [Control] "MSTPC1"/"MSTDATA1"), at the peer start and
// at the start from the accounting program. Default: nothing (the peer
// exchange is not there).
using TMasterPcDrivesFunc = std::function<void()>;
TMasterPcDrivesFunc SetMasterPcDrivesFunc(TMasterPcDrivesFunc Func);

// The silent login of the peer steps (TFMQBIPPSWD.Execute3): 13 logged in.
// Default: 3 (no login screen yet).
using TSilentLoginFunc = std::function<int()>;
TSilentLoginFunc SetSilentLoginFunc(TSilentLoginFunc Func);

// Whether the accounting program runs (ExecuteCopyMstpc refuses then).
// Default: its program mutex is held (the same test as the start check).
using TAccountingRunningFunc = std::function<bool()>;
TAccountingRunningFunc SetAccountingRunningFunc(TAccountingRunningFunc Func);

// MSTPC.INI [INFO] "SETUP" of the peer exchange folder ("1": this main PC
// works with peer PCs). Default: empty (no peer exchange here).
using TMstPcSetupFunc = std::function<QString()>;
TMstPcSetupFunc SetMstPcSetupFunc(TMstPcSetupFunc Func);

// The message box of the steps (text, error code). Default: the program's
// error box.
using TStartMessageFunc = std::function<void(const QString& Text, int ErrorCode)>;
TStartMessageFunc SetStartMessageFunc(TStartMessageFunc Func);
