/*
 * Copies the company's data and P2P folders into a backup folder, and can put that copy back when
 * a start finds the mark of an abnormal end and a damaged database. The ABNORMALEND setting links
 * the two: DoAutoBackUp sets it to 0, and DoAutoRestore goes on to check the database only when it
 * is 1. CopyToBackupFolder and RestoreFromBackupFolder do the file work on the paths fixed by the
 * constructor, with a history row before and after. Refusals come back as false after a message,
 * while database errors mostly pass to the caller as exceptions.
 */
#include "peer/QBSECURITY.h"

#include "core/QBConvert.h"
#include "shell/QBTraceLog.h"
#include "core/TDMMAINDB.h"
#include "core/TDMQB_MRL.h"
#include "core/TDMSUBDB.h"
#include "core/TDMCONVBRCommon.h"
#include "peer/QBBackupSet.h"
#include "peer/QBCheckDB.h"
#include "peer/QBMCPtoP.h"
#include "peer/QBDMBACKUPLOG.h"
#include "peer/QBDirectoryWalk.h"
#include "peer/QB_UploadDataUtility.h"
#include "platform/db/FDConnection.h"
#include "platform/rtl/ResStrings.h"
#include "platform/win/Folders.h"
#include "shell/QBFolders.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/QBWaitMsg.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssDate.h"
#include "util/ssWareki.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <memory>

namespace {

QString secControl()
{
    return QStringLiteral("Control");
}

// Keeps the wait message up for the life of the object, so each return or exception closes it. W
// is empty when Show was false or when the owner closed the message early, hence the test in the
// destructor.
struct SecWait {
    std::unique_ptr<TFMQB_WaitMsg> W;
    SecWait(bool Show, const QString& Caption, const QString& Text)
    {
        if (Show) {
            W.reset(new TFMQB_WaitMsg(nullptr));
            W->Execute(Caption, Text);
        }
    }
    ~SecWait()
    {
        if (W)
            W->CloseByProgram();
    }
};

// Backup and restore both describe the company through this function, so a set goes back to the
// same places it was taken from.
TBackupSetSource secSource(const TDMSECURITY& S)
{
    TBackupSetSource src;
    src.CompanyCd = TLK_EXEINFO.CompanyCd;
    src.DataFolder = S.DbFld;
    src.DatabaseFile = S.DBPath;
    src.P2PFolder = S.P2PFld;
    return src;
}

// Writes the history row of a step; a database error ends the run.
void secLog(TBackupStep Step, TBackup_Rec& Rec)
{
    TDMQBBACKUPLOG log;
    log.Execute(Step, Rec);
}

} // namespace

// TLK_EXEINFO.CompanyCd must be set before the object is made. The paths are not computed again,
// whereas secSource reads the code at each call, so an object must not outlive a change of
// company.
TDMSECURITY::TDMSECURITY(TComponent* AOwner) : TDM_001(AOwner)
{
    EXEDir = GetProgramFolder();
    DbFld = RemoveTrailingDelimiter(GetDataFolder());
    BackUpFld = AutoBackupFolder(TLK_EXEINFO.CompanyCd);
    P2PFld = CompanyP2PFolder(TLK_EXEINFO.CompanyCd);
    DBPath = CompanyDatabasePath();
    // Without a configured data folder, the folder of the database file serves instead. If that
    // path is empty too, DbFld stays empty.
    if (DbFld.isEmpty() && !DBPath.isEmpty())
        DbFld = QFileInfo(DBPath).absolutePath();
    BackUpDBPath = BackUpFld + QLatin1Char('/') + BackupFbkName(TLK_EXEINFO.CompanyCd);
}

TDMSECURITY::~TDMSECURITY() = default;

bool TDMSECURITY::IsDBInTransaction()
{
    return DMMAINDB && DMMAINDB->dtbMain->Connected() && DMMAINDB->dtbMain->InTransaction();
}

// The order matters: space check, first history row, copy, stamp, the TDMQB_MRL data, last history
// row. A run that fails midway therefore leaves a "before" row without its "after" row.
bool TDMSECURITY::CopyToBackupFolder(bool ShowDialog)
{
    SecWait wait(ShowDialog, QStringLiteral("バックアップ"), QStringLiteral("バックアップ中です。"));
    // Both walks add to the same TotalSize, which becomes the combined size of the data and P2P
    // folders.
    TQBDirWalk walk;
    walk.TotalSize = 0;
    walk.Execute_DirSize(DbFld, QStringLiteral("*.*"), true, true);
    walk.Execute_DirSize(P2PFld, QStringLiteral("*.*"), true, false);
    const double data = static_cast<double>(walk.TotalSize);
    // A margin of 5,000,000 bytes is required on top of the data: 20,000,000 bytes of data need
    // 25,000,000.
    MotoSize = data + 5000000.0;
    // The parent folder must exist before its volume is asked for the free space.
    ForcePrivateFolder(QFileInfo(BackUpFld).absolutePath());
    TQBDirWalk there;
    there.TotalSize = QStorageInfo(QFileInfo(BackUpFld).absolutePath()).bytesAvailable();
    there.Execute_DirSize(BackUpFld, QStringLiteral("*.*"), true, false);
    SakiSize = static_cast<double>(there.TotalSize);
    if (SakiSize < MotoSize) {
        ErrorMessage(LoadStr(1361), {dbkOk}, dbkOk, 527);
        return false;
    }
    TBackup_Rec rec;
    rec.BACKUP_DRIVE = u'@';
    secLog(bsBeforeBackup, rec);
    TBackupSetSource src = secSource(*this);
    src.P2PExclude = {QStringLiteral("QBMST*.*")};
    // The stamp goes into the copy's settings, so that the copy carries it,
    // and into the company's own only once the copy stands in its place: a
    // backup that failed must not be named by the restore question.
    QList<QPair<QString, QString>> stamp;
    // The callback runs on the new copy before it takes its final place, and fills stamp for the
    // later write to the company's own settings. The returned text is the reason of a failure,
    // empty on success.
    const QString why = WriteBackupSet(src, BackUpFld, [&](const QString& next) {
        const QDateTime now = QDateTime::currentDateTime();
        const QDate d = now.date();
        const QTime t = now.time();
        const TssDate sd = TssDate::CreateFromSeirekiINT(d.year() * 10000 + d.month() * 100 + d.day());
        // The fields have fixed widths with leading zeros: at 09:07:02.045 AUTOBACKUP ends in
        // 090702045 and AUTOBACKUPTIME is 09時07分.
        stamp = {
            {QStringLiteral("AUTOBACKUP"), QString::asprintf("%4.4d%2.2d%2.2d%2.2d%2.2d%2.2d%3.3d", d.year(), d.month(), d.day(),
                                                             t.hour(), t.minute(), t.second(), t.msec())},
            {QStringLiteral("AUTOBACKUPDATE"), FormatWareki(QStringLiteral("gggze\"年\"zm\"月\"zd\"日\""), sd.DateTime())},
            {QStringLiteral("AUTOBACKUPTIME"), QString::asprintf("%02d", t.hour()) + QStringLiteral("時") +
                                                   QString::asprintf("%02d", t.minute()) + QStringLiteral("分")},
            {QStringLiteral("Version"), ProgramVersionText()},
        };
        const QString copy = QDir(next).filePath(QStringLiteral("QBKANYO.INI"));
        // A company without a settings file is no error; the copy step is skipped and the stamp is
        // still written. After a failed step, the && keeps the remaining writes from running.
        bool ok = !QFileInfo::exists(GetCompanyIniFileName()) || CopyFileTo(GetCompanyIniFileName(), copy);
        for (const auto& [key, value] : stamp)
            ok = ok && WriteProfileString(copy, secControl(), key, value);
        return ok;
    });
    // Starts false when the backup failed, so the loop then writes nothing to the company's
    // settings.
    bool stamped = why.isEmpty();
    for (const auto& [key, value] : stamp)
        stamped = stamped && TryWriteCompanyIni(secControl(), key, value);
    if (!why.isEmpty() || !stamped) {
        ErrorMessage(LoadStr(1440) + QStringLiteral("\n") + (why.isEmpty() ? QStringLiteral("バックアップの情報を書き込めません。") : why),
                     {dbkOk}, dbkOk, 530);
        return false;
    }
    {
        // Uses the shared module when there is one; otherwise a temporary one lives until the end
        // of this block.
        std::unique_ptr<TDMQB_MRL> own;
        TDMQB_MRL* mrl = DMQB_MRL ? DMQB_MRL : (own.reset(new TDMQB_MRL(nullptr)), own.get());
        mrl->CopyData(mrl->GetDBPath(TLK_EXEINFO.CompanyCd), BackUpFld);
    }
    rec.DATA_SIZE_MB = BytesToMegabytes(data);
    secLog(bsAfterBackup, rec);
    return true;
}

// Either setting, USEAUTOBACKUP or IsUseUpload, is enough to start a backup. Except for Edition 4,
// which leaves at once, the mark is set to 0 in each case: backup done, failed or not wanted.
void TDMSECURITY::DoAutoBackUp(bool ShowDialog)
{
    if (TLK_EXEINFO.Edition == 4)
        return;
    if (ReadCompanyIni(secControl(), QStringLiteral("USEAUTOBACKUP")).trimmed() == QLatin1String("1")
        || ReadUploadIniValue(QStringLiteral("IsUseUpload")) == QLatin1String("1")) {
        bool ok = false;
        try {
            ok = CopyToBackupFolder(ShowDialog);
        } catch (...) {
            // A database error fails the copy and reaches the caller; the
            // end of work is still a normal one.
            WriteTraceLog(QStringLiteral("FailAutoBackup"), 0);
            WriteCompanyIni(secControl(), QStringLiteral("ABNORMALEND"), QStringLiteral("0"));
            throw;
        }
        WriteTraceLog(ok ? QStringLiteral("CompleteAutoBackup") : QStringLiteral("FailAutoBackup"), 0);
    }
    WriteCompanyIni(secControl(), QStringLiteral("ABNORMALEND"), QStringLiteral("0"));
}

void TDMSECURITY::UwagakiBackUp(bool ShowDialog)
{
    if (ConfirmMessage(LoadStr(4614), {dbkOk, dbkCancel}, dbkOk) != dmrOk)
        return;
    CopyToBackupFolder(ShowDialog);
    if (TLK_EXEINFO.Edition != 4) {
        // The copy's own wait message is already closed here, so the two do not overlap.
        SecWait wait(true, QStringLiteral("バックアップ"), QStringLiteral("データベースを最適化中"));
        TDMQBOPTABLE op;
        op.AllIndexRecompute();
    }
}

// Each refusal returns before CommitRestoredCompany, which must run only on a set that
// RestoreBackupSet accepted. The later steps work on the restored data and so cannot be moved
// ahead of it.
bool TDMSECURITY::RestoreFromBackupFolder()
{
    SecWait wait(true, QStringLiteral("復元処理"), QStringLiteral("復元処理中です。"));
    QString folder = BackUpFld;
    RecoverFolderSwap(folder);
    // If the backup folder is still absent after the recovery, the sibling with "Last" appended is
    // used: for "X/B" that is "X/BLast".
    if (!QFileInfo(folder).isDir() && QFileInfo(folder + QStringLiteral("Last")).isDir())
        folder += QStringLiteral("Last");
    QString problem;
    const TBackupSetInfo info = ReadBackupSetInfo(folder, TLK_EXEINFO.CompanyCd, &problem);
    if (!info.HasSettings) {
        ErrorMessage(LoadStr(4615), {dbkOk}, dbkOk, 533);
        return false;
    }
    if (info.Version.compare(ProgramVersionText()) > 0) {
        ErrorMessage(QStringLiteral("復元データのバージョンよりプログラムのバージョンが古いため復元できません"), {dbkOk},
                     dbkOk, 534);
        return false;
    }
    TQBDirWalk walk;
    walk.Execute_DirSize(folder, QStringLiteral("*.*"), true, false);
    TBackup_Rec rec;
    rec.BACKUP_DRIVE = u'@';
    rec.DATA_SIZE_MB = BytesToMegabytes(static_cast<double>(walk.TotalSize));
    // This row goes into the file the check has just found damaged, the one
    // the restore replaces: a file too damaged to take it must still be
    // recovered, or every start would end the same way. Its refusal is only
    // logged; the row after the restore goes into the restored file.
    try {
        secLog(bsBeforeRestore, rec);
    } catch (const std::exception& e) {
        WriteErrorLog(nullptr, e);
    }
    const TBackupSetSource target = secSource(*this);
    const QString why = RestoreBackupSet(folder, target);
    if (!why.isEmpty()) {
        ErrorMessage(LoadStr(1442) + QStringLiteral("\n") + why, {dbkOk}, dbkOk, 536);
        return false;
    }
    // The restored set was validated in its staging folder; it opens.
    CommitRestoredCompany(target);
    {
        std::unique_ptr<TDMQB_MRL> own;
        TDMQB_MRL* mrl = DMQB_MRL ? DMQB_MRL : (own.reset(new TDMQB_MRL(nullptr)), own.get());
        mrl->CopyData(folder, DbFld);
        // The wait message goes before the information message appears. The reset also leaves the
        // destructor of SecWait nothing to close a second time.
        if (wait.W)
            wait.W->CloseByProgram();
        wait.W.reset();
        InfoMessage(LoadStr(1343));
        mrl->AutoRestoreData(TLK_EXEINFO.CompanyCd, QB, QB);
    }
    // The master pack for the peer PCs is made again from the restored data.
    {
        // A temporary main module is installed in the global pointer when none exists, because the
        // code below works through DMMAINDB.
        std::unique_ptr<TDMMAINDB> own;
        if (!DMMAINDB) {
            own.reset(new TDMMAINDB(nullptr));
            DMMAINDB = own.get();
        }
        try {
            if (!DMMAINDB->IsForceTerminate()) {
                TFMQBMCPtoP p2p;
                p2p.PackMSTData(false, true, true);
            }
        } catch (const std::exception& e) {
            // A failed pack is only logged: the company data is already restored, so the result
            // stays true.
            WriteErrorLog(nullptr, e);
        }
        // The pointer must be cleared with the temporary module, or later null tests such as the
        // one in IsDBInTransaction would pass on a destroyed object.
        if (own) {
            own.reset();
            DMMAINDB = nullptr;
        }
    }
    secLog(bsAfterRestore, rec);
    return true;
}

// True means that nothing needed restoring or that the restore succeeded. False means that the
// file was in use, the user declined or the restore failed; the mark then keeps its value and the
// next start tries again.
bool TDMSECURITY::DoAutoRestore()
{
    if (TLK_EXEINFO.Edition == 4)
        return true;
    if (!TDMSUBDB::ExistsCompanyWfb() && TDMSUBDB::ExistsCompanyWib())
        return true;
    if (ReadCompanyIni(secControl(), QStringLiteral("ABNORMALEND")).trimmed() != QLatin1String("1"))
        return true;
    TDMQBCheckDB check;
    if (check.ExecuteCheckOnly()) {
        WriteTraceLog(QStringLiteral("CheckDataOK"), 0);
        WriteCompanyIni(secControl(), QStringLiteral("ABNORMALEND"), QStringLiteral("0"));
        return true;
    }
    // A file in use is no proof of damage, so this is asked before the user is told of any.
    if (check.FileInUse())
        return false;
    // The date and time shown are the stamp that CopyToBackupFolder put into the company's
    // settings after its copy succeeded.
    const QString text =
        QStringLiteral("前回の処理が電源断等で異常終了したため、マスターファイルが破損し\r\nています。以下の時点のバックアップファイルから復元します。このバ\r\n"
                       "ックアップ日時以降に入力したデータは、復旧後に再度入力してください。\r\n\r\n     バックアップ日時：")
        + ReadCompanyIni(secControl(), QStringLiteral("AUTOBACKUPDATE"))
        + ReadCompanyIni(secControl(), QStringLiteral("AUTOBACKUPTIME")) + QStringLiteral("\r\n")
        + QStringLiteral("今すぐ、復旧処理を行いますか？");
    if (WarningMessage(text, {dbkAbort, dbkContinue}, dbkContinue) != dmrContinue) {
        WriteTraceLog(QStringLiteral("CancelAutoRestore"), 0);
        return false;
    }
    bool restored = false;
    try {
        restored = RestoreFromBackupFolder();
    } catch (...) {
        // A database error fails the restore and reaches the start, which
        // shows it and ends; the mark stays for the next start.
        WriteTraceLog(QStringLiteral("FailAutoRestore"), 0);
        throw;
    }
    if (!restored) {
        WriteTraceLog(QStringLiteral("FailAutoRestore"), 0);
        return false;
    }
    WriteTraceLog(QStringLiteral("CompleteAutoRestore"), 0);
    // DoAutoBackUp sets the mark to 0 only after its copy is made, so the settings in the copy can
    // still hold 1. Clearing it therefore has to follow the restore.
    WriteCompanyIni(secControl(), QStringLiteral("ABNORMALEND"), QStringLiteral("0"));
    return true;
}
