// The automatic backup and restore, the data-centre hand-over and the
// backup and restore screen, with the message boxes answered by the test.
#include "BackupFixture.h"
#include "support/ShownPaths.h"
#include "support/ConversionNoticeWatch.h"

#include "controls/ssButtons.h"
#include "controls/ssDriveSelect.h"
#include "controls/ssFileControl.h"
#include "controls/ssMsgBar.h"
#include "core/QBConvert.h"
#include "shell/QBGridUtils.h"
#include "shell/QBTraceLog.h"
#include "core/TDMMAINDB.h"
#include "peer/QBBACKUPRESTORE.h"
#include "peer/QBBackupSet.h"
#include "peer/QBBkRtInfo.h"
#include "peer/QBSECURITY.h"
#include "peer/QB_UploadDataUtility.h"
#include "platform/db/DbCreate.h"
#include "platform/db/FDConnection.h"
#include "platform/win/Drives.h"
#include "platform/win/Folders.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBCommon.h"
#include "shell/QBDialogs.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssStrUtils.h"
#include "util/ssVersion.h"

#include <algorithm>
#include <functional>
#include <QStyle>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetrics>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

namespace {

void writeText(const QString& Path, const QByteArray& Data)
{
    QDir().mkpath(QFileInfo(Path).absolutePath());
    QFile f(Path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(Data);
}

QString traceText()
{
    QFile f(TraceLogFileName());
    return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
}

QString control(const char* Key)
{
    return ReadCompanyIni(QStringLiteral("Control"), QLatin1String(Key));
}

} // namespace

// ---- automatic backup and restore ----------------------------------------------

class AutoRecovery : public BackupCompany {
protected:
    void SetUp() override
    {
        BackupCompany::SetUp();
        SetTraceLogFolder(FRoot.filePath(QStringLiteral("log")));
        QDir().mkpath(FRoot.filePath(QStringLiteral("log")));
    }
    void TearDown() override
    {
        SetTraceLogFolder(QString());
        BackupCompany::TearDown();
    }
};

TEST_F(AutoRecovery, AnAbnormalEndWithASoundFileOnlyNotesTheCheck)
{
    WriteCompanyIni(QStringLiteral("Control"), QStringLiteral("ABNORMALEND"), QStringLiteral("1"));
    TDMSECURITY sec;
    EXPECT_TRUE(sec.DoAutoRestore());
    EXPECT_TRUE(Boxes.empty()) << "no question";
    EXPECT_EQ(control("ABNORMALEND"), QStringLiteral("0"));
    EXPECT_TRUE(traceText().contains(QStringLiteral("CheckDataOK")));
    // A normal mark asks nothing at all.
    EXPECT_TRUE(sec.DoAutoRestore());
}

TEST_F(AutoRecovery, ADamagedFileWithoutAnAutomaticBackupEndsTheStart)
{
    WriteCompanyIni(QStringLiteral("Control"), QStringLiteral("ABNORMALEND"), QStringLiteral("1"));
    DamagePages(FDb);
    TDMSECURITY sec;
    EXPECT_FALSE(sec.DoAutoRestore());
    EXPECT_EQ(Codes().back(), 533);
    EXPECT_TRUE(Shown(QStringLiteral("マスターファイルが破損して")));
    EXPECT_TRUE(traceText().contains(QStringLiteral("FailAutoRestore")));
    EXPECT_EQ(control("ABNORMALEND"), QStringLiteral("1")) << "asked again at the next start";
}

TEST_F(AutoRecovery, TheEndOfWorkCopyRestoresADamagedCompanyWithoutMasterPacks)
{
    writeText(FP2P + QStringLiteral("/QBMST001.lzh"), "pack");
    writeText(FP2P + QStringLiteral("/QBPC0001.INI"), "peer");
    SetMarker(11);
    {
        TDMSECURITY sec;
        sec.DoAutoBackUp(false);
    }
    const QString folder = AutoBackupFolder(1);
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/WGNDT001.FBK")));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/P2P/QBPC0001.INI")));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/P2P/QBMST001.lzh")));
    EXPECT_EQ(control("AUTOBACKUP").size(), 17);
    EXPECT_EQ(control("ABNORMALEND"), QStringLiteral("0"));
    EXPECT_TRUE(traceText().contains(QStringLiteral("CompleteAutoBackup")));
    EXPECT_EQ(BackupRows(QStringLiteral("BACKUP_DRIVE = '@' AND IS_SUCCESS = 1")), 1);

    SetMarker(12);
    WriteCompanyIni(QStringLiteral("Control"), QStringLiteral("ABNORMALEND"), QStringLiteral("1"));
    DamagePages(FDb);
    TDMSECURITY sec;
    EXPECT_TRUE(sec.DoAutoRestore());
    EXPECT_EQ(Marker(), 11);
    EXPECT_TRUE(Shown(QStringLiteral("今すぐ、復旧処理を行いますか？")));
    EXPECT_TRUE(traceText().contains(QStringLiteral("CompleteAutoRestore")));
    EXPECT_EQ(control("ABNORMALEND"), QStringLiteral("0"));
    EXPECT_FALSE(QFileInfo::exists(FData + QStringLiteral(".safe")));
}

// A database that refuses the automatic backup's row fails the backup with
// the database's error for its caller; the end of work stays a normal one.
TEST_F(AutoRecovery, AHistoryRowTheDatabaseRefusesFailsTheAutomaticBackup)
{
    const struct {
        const char* Name;
        const char* Refused;
        bool SetWritten;
    } cases[] = {
        {"the row before the copy", "INSERTING", false},
        {"the closing row", "UPDATING", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        RemoveFolderTree(AutoBackupFolder(1));
        QFile::remove(TraceLogFileName());
        ClearBackupRows();
        RefuseHistory(FDb, QLatin1String(c.Refused));
        WriteCompanyIni(QStringLiteral("Control"), QStringLiteral("ABNORMALEND"), QStringLiteral("1"));
        TDMSECURITY sec;
        try {
            sec.DoAutoBackUp(false);
            ADD_FAILURE() << "the error does not reach the caller";
        } catch (const std::exception& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(HistoryRefusal())) << e.what();
        }
        EXPECT_EQ(QFileInfo::exists(AutoBackupFolder(1) + QStringLiteral("/WGNDT001.FBK")), c.SetWritten);
        EXPECT_TRUE(traceText().contains(QStringLiteral("FailAutoBackup")));
        EXPECT_FALSE(traceText().contains(QStringLiteral("CompleteAutoBackup")));
        EXPECT_EQ(control("ABNORMALEND"), QStringLiteral("0"));
        EXPECT_EQ(BackupRows(QStringLiteral("IS_SUCCESS = 1")), 0);
    }
}

// A copy that cannot take the place of the backup folder leaves the
// company's settings without its stamp: the restore question at the next
// start must not name a backup that was never made. Made, the copy and the
// company carry the same stamp.
TEST_F(AutoRecovery, OnlyACopyInPlaceStampsTheCompany)
{
    WriteCompanyIni(QStringLiteral("Control"), QStringLiteral("AUTOBACKUP"), QStringLiteral("20240101101010000"));
    RemoveFolderTree(AutoBackupFolder(1));
    QDir().mkpath(QFileInfo(AutoBackupFolder(1)).absolutePath());
    writeText(AutoBackupFolder(1), "not a folder");
    {
        TDMSECURITY sec;
        try {
            sec.DoAutoBackUp(false);
        } catch (const std::exception&) {
        }
    }
    EXPECT_TRUE(traceText().contains(QStringLiteral("FailAutoBackup")));
    EXPECT_EQ(control("AUTOBACKUP"), QStringLiteral("20240101101010000"));
    QFile::remove(AutoBackupFolder(1));
    {
        TDMSECURITY sec;
        sec.DoAutoBackUp(false);
    }
    ASSERT_TRUE(traceText().contains(QStringLiteral("CompleteAutoBackup")));
    const QString stamp = control("AUTOBACKUP");
    EXPECT_EQ(stamp.size(), 17);
    EXPECT_NE(stamp, QStringLiteral("20240101101010000"));
    EXPECT_EQ(ReadProfileString(AutoBackupFolder(1) + QStringLiteral("/QBKANYO.INI"), QStringLiteral("Control"), QStringLiteral("AUTOBACKUP")),
              stamp);
}

// The automatic restore writes its first row into the file the check found
// damaged: a refusal there does not keep the company from being recovered.
// Its last row goes into the restored file; refused there, the error reaches
// the start (which ends) once the data are back, and the mark stays.
TEST_F(AutoRecovery, AHistoryRowTheRestoredDatabaseRefusesReachesTheStart)
{
    const struct {
        const char* Name;
        bool InTheBackup;
    } cases[] = {
        {"by the damaged file only", false},
        {"by the restored file", true},
    };
    const QString restoreRows = QStringLiteral("INSERTING AND NEW.IS_RESTORE = 1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QFile::remove(TraceLogFileName());
        ClearBackupRows();
        RefuseHistory(FDb, c.InTheBackup ? restoreRows : QString());
        SetMarker(51);
        // taken at the end of work, while the program still marks its run
        WriteCompanyIni(QStringLiteral("Control"), QStringLiteral("ABNORMALEND"), QStringLiteral("1"));
        {
            TDMSECURITY sec;
            sec.DoAutoBackUp(false);
        }
        ASSERT_TRUE(QFileInfo::exists(AutoBackupFolder(1) + QStringLiteral("/WGNDT001.FBK")));
        RefuseHistory(FDb, restoreRows);
        SetMarker(52);
        WriteCompanyIni(QStringLiteral("Control"), QStringLiteral("ABNORMALEND"), QStringLiteral("1"));
        DamagePages(FDb);
        Boxes.clear();
        TDMSECURITY sec;
        bool recovered = false;
        QString error;
        try {
            recovered = sec.DoAutoRestore();
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
        EXPECT_EQ(Marker(), 51) << "the data are back";
        if (c.InTheBackup) {
            EXPECT_TRUE(error.contains(HistoryRefusal())) << qPrintable(error);
            EXPECT_TRUE(traceText().contains(QStringLiteral("FailAutoRestore")));
            EXPECT_FALSE(traceText().contains(QStringLiteral("CompleteAutoRestore")));
            EXPECT_EQ(control("ABNORMALEND"), QStringLiteral("1"));
            EXPECT_EQ(BackupRows(QStringLiteral("IS_RESTORE = 1")), 0);
        } else {
            EXPECT_TRUE(error.isEmpty()) << qPrintable(error);
            EXPECT_TRUE(recovered);
            EXPECT_TRUE(traceText().contains(QStringLiteral("CompleteAutoRestore")));
            EXPECT_EQ(control("ABNORMALEND"), QStringLiteral("0"));
            EXPECT_EQ(BackupRows(QStringLiteral("IS_RESTORE = 1 AND IS_SUCCESS = 1 AND BACKUP_DRIVE = '@'")), 1);
        }
    }
}

TEST_F(AutoRecovery, AnAutomaticBackupOfANewerVersionIsRefused)
{
    {
        TDMSECURITY sec;
        sec.DoAutoBackUp(false);
    }
    WriteProfileString(AutoBackupFolder(1) + QStringLiteral("/QBKANYO.INI"), QStringLiteral("Control"),
                       QStringLiteral("Version"), QStringLiteral("20990101"));
    WriteCompanyIni(QStringLiteral("Control"), QStringLiteral("ABNORMALEND"), QStringLiteral("1"));
    DamagePages(FDb);
    TDMSECURITY sec;
    EXPECT_FALSE(sec.DoAutoRestore());
    EXPECT_EQ(Codes().back(), 534);
}

TEST_F(AutoRecovery, WithoutAutomaticRecoveryNothingIsCopiedButTheMarkIsCleared)
{
    WriteCompanyIni(QStringLiteral("Control"), QStringLiteral("USEAUTOBACKUP"), QStringLiteral("0"));
    WriteCompanyIni(QStringLiteral("Control"), QStringLiteral("ABNORMALEND"), QStringLiteral("1"));
    TDMSECURITY sec;
    sec.DoAutoBackUp(false);
    EXPECT_FALSE(QFileInfo::exists(AutoBackupFolder(1)));
    EXPECT_EQ(control("ABNORMALEND"), QStringLiteral("0"));
}

// ---- the data-centre hand-over -------------------------------------------------

class DataCentre : public BackupCompany {
protected:
    QString FArgs;
    void SetUp() override
    {
        BackupCompany::SetUp();
        FArgs = FRoot.filePath(QStringLiteral("args.txt"));
    }
    void TearDown() override
    {
        SetUploadUtilityFileName(QString());
        BackupCompany::TearDown();
    }
    // A stand-in utility that notes its arguments and ends with Code.
    void FakeUtility(int Code)
    {
        const QString exe = FRoot.filePath(QStringLiteral("DtUpload/QBUpUty.exe"));
        writeText(exe, QStringLiteral("#!/bin/sh\necho \"$@\" >> '%1'\nexit %2\n").arg(FArgs).arg(Code).toUtf8());
        QFile::setPermissions(exe, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        SetUploadUtilityFileName(exe);
    }
};

TEST_F(DataCentre, SettingsAreStoredScrambledInQuotes)
{
    WriteUploadIniValue(QStringLiteral("IsUseUpload"), QStringLiteral("1"));
    WriteUploadIniValue(QStringLiteral("UploadStatus"), QString());
    QFile f(UploadIniFileName());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(f.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("UploadStatus=\"\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("IsUseUpload=\"")));
    EXPECT_FALSE(text.contains(QStringLiteral("IsUseUpload=\"1\""))) << "scrambled";
    EXPECT_EQ(ReadUploadIniValue(QStringLiteral("IsUseUpload")), QStringLiteral("1"));
}

TEST_F(DataCentre, CodeNinetyNineAtTheStartAfterADeclinedUploadAsksNothing)
{
    FakeUtility(99);
    WriteUploadIniValue(QStringLiteral("IsUseUpload"), QStringLiteral("1"));
    WriteUploadIniValue(QStringLiteral("UploadStatus"), QStringLiteral("0"));
    ConfirmDataCentreUpload(nullptr, true, false);
    EXPECT_TRUE(Boxes.empty());
    EXPECT_TRUE(QFile(FArgs).open(QIODevice::ReadOnly));
    // At the end of a run the same answer asks; No keeps the status "0".
    Answers[0] = dmrNo;
    ConfirmDataCentreUpload(nullptr, false, false);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_TRUE(Boxes[0].Text.contains(QStringLiteral("ＶＲＭデータセンターにデータをバックアップします。")));
    EXPECT_EQ(ReadUploadIniValue(QStringLiteral("UploadStatus")), QStringLiteral("0"));
}

TEST_F(DataCentre, YesMovesTheAutomaticBackupToTheUploadFolderAndStartsTheUtility)
{
    FakeUtility(0);
    WriteUploadIniValue(QStringLiteral("IsUseUpload"), QStringLiteral("1"));
    {
        TDMSECURITY sec;
        sec.DoAutoBackUp(false);
    }
    ConfirmDataCentreUpload(nullptr, false, false);
    EXPECT_FALSE(QFileInfo::exists(AutoBackupFolder(1)));
    EXPECT_TRUE(QFileInfo::exists(UploadFolder(1) + QStringLiteral("/WGNDT001.FBK")));
    EXPECT_EQ(ReadUploadIniValue(QStringLiteral("AUTOBACKUP")), control("AUTOBACKUP"));
    // The utility was started detached; it notes both command lines.
    for (int i = 0; i < 100 && !QFile(FArgs).readAll().contains("Shutdown"); ++i) {
        QFile f(FArgs);
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains("/DoUploadShutdownBlock 001"))
            break;
        QThread::msleep(20);
    }
    QFile f(FArgs);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray args = f.readAll();
    EXPECT_TRUE(args.contains("/CheckTodayUpload 001"));
    EXPECT_TRUE(args.contains("/DoUploadShutdownBlock 001"));
}

TEST_F(DataCentre, AMissingUtilityIsReportedAndNothingElseHappens)
{
    SetUploadUtilityFileName(FRoot.filePath(QStringLiteral("none/QBUpUty.exe")));
    WriteUploadIniValue(QStringLiteral("IsUseUpload"), QStringLiteral("1"));
    EXPECT_EQ(RunCheckTodayUpload(), 999);
    EXPECT_FALSE(CanStartDataCentreUpload(nullptr, false));
    EXPECT_EQ(Codes(), std::vector<int>{880});
    EXPECT_TRUE(Shown(QStringLiteral("(999)")));
    // Not in use: the utility is not even asked.
    Boxes.clear();
    WriteUploadIniValue(QStringLiteral("IsUseUpload"), QStringLiteral("0"));
    EXPECT_FALSE(CanStartDataCentreUpload(nullptr, true));
    EXPECT_TRUE(Boxes.empty());
}

// ---- the backup and restore screen ---------------------------------------------

class BackupScreen : public BackupCompany {
protected:
    QString FDrive;
    void SetUp() override
    {
        BackupCompany::SetUp();
        // Drive E: a removable disk of the test.
        const QString root = QFileInfo(FRoot.path()).canonicalFilePath();
        FDrive = root + QStringLiteral("/E");
        QDir().mkpath(FDrive);
        writeText(DriveTableFileName(),
                  QStringLiteral("[Drive C]\nFolder=%1\nType=fixed\n[Drive E]\nFolder=%2\nType=removable\n")
                      .arg(QFileInfo(UserDataFolder()).absolutePath(), FDrive)
                      .toUtf8());
        writeText(root + QStringLiteral("/mountinfo"),
                  QStringLiteral("1 0 8:1 / / rw - ext4 /dev/sda1 rw\n20 1 8:9 / %1 rw - vfat /dev/sdz1 rw\n")
                      .arg(FDrive)
                      .toUtf8());
        SetMountTableFile(root + QStringLiteral("/mountinfo"));
        // the program waits 7 seconds on a removable disk; these runs do not
        EXPECT_EQ(TFMQBBACKUPRESTORE::RemovableSettleMs(), 7000);
        TFMQBBACKUPRESTORE::SetRemovableSettleMs(0);
    }
    void TearDown() override
    {
        TFMQBBACKUPRESTORE::SetRemovableSettleMs(7000);
        SetMountTableFile(QString());
        QFile::remove(DriveTableFileName());
        BackupCompany::TearDown();
    }
    QString Set() const { return FDrive + QStringLiteral("/WGN_Q2DT/DATA001"); }
    // The folder the screen offered when it opened.
    QString Offered;
    // What each information dialog of a run showed of the medium:
    // "version|date time|trade name".
    QStringList Described;
    // How the screen's medium is chosen: drive E:, the folder button (the
    // folder dialog answered by the test), or as the screen offers it.
    enum class Pick { DriveE, FolderButton, AsOffered };
    // Opens the screen, picks the medium and presses a button; the
    // information dialog, when it comes, is answered with its start button.
    int Run(const QString& Mode, bool Confirm = false, Pick How = Pick::DriveE,
            const std::function<void(const TFMQBBACKUPRESTORE&)>& After = {})
    {
        struct Dump {
            const BackupScreen* T;
            ~Dump()
            {
                if (::testing::Test::HasFailure())
                    for (const auto& b : T->Boxes)
                        std::printf("box %d: %s\n", b.ErrorCode, qPrintable(b.Text));
            }
        } dump{this};
        TFMQBBACKUPRESTORE f;
        QTimer::singleShot(0, &f, [&] {
            Offered = f.ChosenFolder();
            if (How == Pick::DriveE)
                f.SetDrive(u'E');
            else if (How == Pick::FolderButton)
                f.btnFolderClick(&f);
            PollUntil(&f, [this] {
                for (QWidget* w : QApplication::topLevelWidgets()) {
                    if (auto* info = qobject_cast<TFMQBBkRtInfo*>(w); info && info->isVisible()) {
                        Described << info->lblDtInfoFromBk->Caption() + QLatin1Char('|')
                                         + info->lblDtInfoFromRt->Caption() + QLatin1Char('|')
                                         + info->lblTradeNM->Caption();
                        info->btnOKClick(info);
                        return false;
                    }
                }
                return false;
            }, 400);
            Confirm ? f.btnConfirmationClick(&f) : f.btnOKClick(&f);
            if (!f.IsFinish)
                f.btnCancelClick(&f);
        });
        const int r = f.ExecuteS(Mode);
        if (After)
            After(f);
        return r;
    }
};

TEST_F(BackupScreen, ABackupToAFolderMediumIsWrittenStampedAndLogged)
{
    EXPECT_EQ(Run(QStringLiteral("BACKUP")), 13);
    EXPECT_TRUE(QFileInfo::exists(Set() + QStringLiteral("/WGNDT001.FBK")));
    EXPECT_TRUE(Shown(LoadStr(4748)));
    EXPECT_TRUE(Shown(QStringLiteral("アクセスランプを確認してディスクを抜いてください。")));
    // The completion message is the removable disk's string alone.
    EXPECT_TRUE(std::any_of(Boxes.begin(), Boxes.end(), [](const auto& B) { return B.Text == LoadStr(4746); }));
    EXPECT_FALSE(Shown(QStringLiteral("作成先：")));
    EXPECT_EQ(control("LastBackupDrv"), QStringLiteral("E"));
    EXPECT_FALSE(control("LastBackupTime").isEmpty());
    EXPECT_EQ(ReadProfileString(Set() + QStringLiteral("/QBKANYO.INI"), QStringLiteral("Control"),
                                QStringLiteral("LastBackupTime")),
              control("LastBackupTime"));
    EXPECT_EQ(BackupRows(QStringLiteral("BACKUP_DRIVE = 'E' AND IS_SUCCESS = 1")), 1);

    // The same medium again holds this company's previous backup: 4741,
    // whose default is Abort, and nothing is written.
    Boxes.clear();
    const QByteArray before = FolderDigest(Set());
    EXPECT_EQ(Run(QStringLiteral("BACKUP")), 3);
    ASSERT_FALSE(Boxes.empty());
    EXPECT_TRUE(Boxes[0].Text.contains(QStringLiteral("前回分のバックアップデータが保存されています")));
    EXPECT_EQ(Boxes[0].DefaultButton, dbkAbort);
    EXPECT_EQ(FolderDigest(Set()), before);
}

// A folder of the user's own in place of a drive: the backup goes into
// this company's folder below it, the folder is offered again (also to the
// restore, which reads from it) until a drive is chosen.
// A backup to a removable disk waits, once its set is written, before the
// automatic backup runs and the run ends.
TEST_F(BackupScreen, ARemovableDiskIsGivenTimeBeforeTheAutomaticBackup)
{
    const int wait = 4000;
    TFMQBBACKUPRESTORE::SetRemovableSettleMs(wait);
    QElapsedTimer t;
    t.start();
    qint64 written = -1;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (written < 0 && QFileInfo::exists(Set() + QStringLiteral("/WGNDT001.FBK")))
            written = t.elapsed();
    });
    poll.start(20);
    EXPECT_EQ(Run(QStringLiteral("BACKUP")), 13);
    const qint64 end = t.elapsed();
    ASSERT_GE(written, 0);
    EXPECT_GE(end - written, wait - 100) << written << " " << end;
    EXPECT_TRUE(std::any_of(Boxes.begin(), Boxes.end(), [](const auto& B) { return B.Text == LoadStr(4746); }));
}

namespace {

// The progress windows of the file-operation component, as they are shown.
class ProgressWindowWatch : public QObject {
public:
    std::function<void(TfmFileControl*)> OnShow;
    ProgressWindowWatch() { qApp->installEventFilter(this); }
    ~ProgressWindowWatch() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* O, QEvent* E) override
    {
        if (E->type() == QEvent::Show)
            if (auto* w = dynamic_cast<TfmFileControl*>(O); w && w->isWindow() && OnShow)
                OnShow(w);
        return false;
    }
};

QStringList visibleProgressWindows()
{
    QStringList titles;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = dynamic_cast<TfmFileControl*>(w); p && p->isVisible())
            titles << p->Caption();
    return titles;
}

} // namespace

// The copy of a backup runs under the progress window "データのバックアップ":
// up from before the set is written until the copy has ended, gone before
// any message of the run, also when the copy fails.
TEST_F(BackupScreen, TheCopyRunsUnderTheBackupProgressWindow)
{
    const struct {
        const char* Name;
        bool BlockCopy;  // a file where the new set is written
        int Result;
        int Code;        // of the run's last box
    } cases[] = {
        {"written", false, 13, 0},
        {"copy fails", true, 3, 84},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        RemoveFolderTree(FDrive + QStringLiteral("/WGN_Q2DT"));
        if (c.BlockCopy)
            writeText(Set() + QStringLiteral(".new"), "not a folder");
        Boxes.clear();
        QStringList shown;
        bool setWrittenAtShow = true;
        ProgressWindowWatch watch;
        watch.OnShow = [&](TfmFileControl* W) {
            shown << W->Caption();
            setWrittenAtShow = QFileInfo::exists(Set() + QStringLiteral("/WGNDT001.FBK"));
        };
        std::vector<QStringList> progressAtBox;
        TQBMessageDialogHook answer = SetMessageDialogHook({});
        SetMessageDialogHook([&](const TQBMessageRequest& R) {
            progressAtBox.push_back(visibleProgressWindows());
            return answer(R);
        });
        EXPECT_EQ(Run(QStringLiteral("BACKUP")), c.Result);
        SetMessageDialogHook(answer);
        EXPECT_EQ(shown, QStringList{QStringLiteral("データのバックアップ")});
        EXPECT_FALSE(setWrittenAtShow);
        EXPECT_EQ(QFileInfo::exists(Set() + QStringLiteral("/WGNDT001.FBK")), !c.BlockCopy);
        ASSERT_FALSE(Boxes.empty());
        EXPECT_EQ(Boxes.back().ErrorCode, c.Code);
        for (const QStringList& p : progressAtBox)
            EXPECT_EQ(p, QStringList());
        EXPECT_EQ(visibleProgressWindows(), QStringList());
        QFile::remove(Set() + QStringLiteral(".new"));
    }
}

// The screen stands in the head-panel colour.
TEST_F(BackupScreen, TheScreenTakesTheHeadPanelColour)
{
    TFMQBBACKUPRESTORE f;
    TColor form = clNone;
    QTimer::singleShot(0, &f, [&] {
        form = f.Color();
        f.btnCancelClick(&f);
    });
    f.ExecuteS(QStringLiteral("BACKUP"));
    EXPECT_EQ(ColorToRGB(form), ColorToRGB(GetHeadPanelColor()));
    EXPECT_NE(ColorToRGB(form), ColorToRGB(clBtnFace));
}

TEST_F(BackupScreen, AChosenFolderTakesTheBackupAndIsOfferedUntilADriveIsChosen)
{
    const QString own = QFileInfo(FRoot.path()).canonicalFilePath() + QStringLiteral("/own backups");
    ASSERT_TRUE(QDir().mkpath(own));
    const QString set = own + QStringLiteral("/WGN_Q2DT/DATA001");
    QString started;
    QBDialogHooks().SelectFolder = [&](const QString& Start, QString& Folder, const QString&) {
        started = Start;
        Folder = own;
        return true;
    };
    SetMarker(41);
    EXPECT_EQ(Run(QStringLiteral("BACKUP"), false, Pick::FolderButton), 13);
    EXPECT_TRUE(QFileInfo::exists(set + QStringLiteral("/WGNDT001.FBK")));
    EXPECT_FALSE(QFileInfo::exists(Set())) << "nothing on drive E:";
    EXPECT_FALSE(Shown(QStringLiteral("作成先：")));
    EXPECT_EQ(control("LastBackupFolder"), own);
    EXPECT_TRUE(control("LastBackupDrv").isEmpty()) << "no drive was used";

    // The next backup starts on the folder, and so does its browser; the
    // folder holds the previous backup, which the default answer keeps.
    EXPECT_EQ(Run(QStringLiteral("BACKUP"), false, Pick::FolderButton), 3);
    EXPECT_EQ(Offered, own);
    EXPECT_EQ(started, own);

    // The restore reads the folder's backup back.
    SetMarker(42);
    Boxes.clear();
    TextAnswers.push_back({QStringLiteral("このままデータを復元してよろしいですか？"), dmrYes});
    EXPECT_EQ(Run(QStringLiteral("RESTORE"), false, Pick::AsOffered), 13);
    EXPECT_EQ(Offered, own);
    EXPECT_EQ(Marker(), 41);
    EXPECT_TRUE(Shown(QStringLiteral("復元は、正常に終了しました。")));

    // A drive chosen again replaces the folder, for this and later runs.
    EXPECT_EQ(Run(QStringLiteral("BACKUP")), 13);
    EXPECT_TRUE(QFileInfo::exists(Set() + QStringLiteral("/WGNDT001.FBK")));
    EXPECT_TRUE(control("LastBackupFolder").isEmpty());
    EXPECT_EQ(control("LastBackupDrv"), QStringLiteral("E"));
    TFMQBBACKUPRESTORE f;
    f.SetChosenFolder(own);
    EXPECT_EQ(f.lblDrvFolder->Caption(), QStringLiteral("フォルダー：") + set);
    f.SetDrive(u'C');
    f.SetDrive(u'E');
    EXPECT_TRUE(f.ChosenFolder().isEmpty());
    EXPECT_EQ(f.lblDrvFolder->Caption(), QStringLiteral("フォルダー：") + Set());
    ResetQBDialogHooks();
}

TEST_F(BackupScreen, EachDriveIsOfferedWithTheFolderItStandsFor)
{
    TFMQBBACKUPRESTORE f;
    f.SetDrive(u'E');
    EXPECT_EQ(f.lblDrvFolder->Caption(), QStringLiteral("フォルダー：") + Set());
    // The fixed drive keeps its backups beside the companies.
    f.SetDrive(u'C');
    const QString c = f.lblDrvFolder->Caption();
    EXPECT_TRUE(c.startsWith(QStringLiteral("フォルダー：") + QFileInfo(UserDataFolder()).absolutePath())) << qPrintable(c);
    EXPECT_TRUE(c.contains(QStringLiteral("BAKDT"))) << qPrintable(c);
    // The drive list shows folders as they are, no drive letter.
    EXPECT_EQ(TextsWithDriveLetters(&f), QStringList());
    EXPECT_TRUE(TFMQBBACKUPRESTORE::BackupFolderOf(QChar()).isEmpty());
}

TEST_F(BackupScreen, WithoutAPreviousDriveItOpensOnTheFirstRemovableDiskAndOffersNoFloppy)
{
    // A floppy A: before the fixed C: and the removable E:.
    const QString root = QFileInfo(FRoot.path()).canonicalFilePath();
    const QString floppy = root + QStringLiteral("/A");
    QDir().mkpath(floppy);
    writeText(DriveTableFileName(),
              QStringLiteral("[Drive A]\nFolder=%1\nType=floppy\n[Drive C]\nFolder=%2\nType=fixed\n"
                             "[Drive E]\nFolder=%3\nType=removable\n")
                  .arg(floppy, QFileInfo(UserDataFolder()).absolutePath(), FDrive)
                  .toUtf8());
    ASSERT_TRUE(control("LastBackupDrv").isEmpty());
    TFMQBBACKUPRESTORE f;
    for (int i = 0; i < f.dvcDrive->count(); ++i)
        EXPECT_FALSE(f.dvcDrive->itemText(i).contains(floppy)) << qPrintable(f.dvcDrive->itemText(i));
    for (int i = 0; i < f.dvcDrive->DriveCount(); ++i)
        if (f.dvcDrive->Drives(i)->DriveLetter() == u'A') {
            EXPECT_FALSE(f.dvcDrive->Drives(i)->Visible()) << "a floppy cannot be chosen";
        }
    QChar opened;
    QTimer::singleShot(0, &f, [&] {
        opened = f.Drive();
        f.btnCancelClick(&f);
    });
    EXPECT_EQ(f.ExecuteS(QStringLiteral("BACKUP")), 3);
    EXPECT_EQ(opened, QChar(u'E'));
}

namespace {

// Sections of the manifest of backups across several disks (code page 932
// on the medium).
const QByteArray kOtherStampSection = "[001]\r\nLastBackup=20251201\r\nLastBackupDate=令和7年12月1日\r\n"
                                      "LastBackupTime=09時00分00秒\r\nDispVersion=202511A\r\nIsMultiVol=1\r\n"
                                      "DataSize=52000000\r\nClientName=他社\r\n";
const QByteArray kOtherCompany = "[002]\r\nLastBackupDate=令和8年1月5日\r\nLastBackupTime=10時11分12秒\r\n"
                                 "DispVersion=202601A\r\n";
const QByteArray kSameStampSection = "[001]\r\nLastBackupDate=令和8年1月5日\r\nLastBackupTime=10時11分12秒\r\n"
                                     "DispVersion=202601A\r\nIsMultiVol=1\r\n";

} // namespace

// A medium holding a backup across several disks says what it holds in its
// manifest: the backup asks over it as over a plain one, overwrites it with
// a plain backup and takes this company's section out of the manifest. A
// manifest without the company's section, or none that can be read, still
// leaves a backup on the medium, of no known date.
TEST_F(BackupScreen, ABackupAcrossSeveralDisksOnTheMediumIsDescribedByItsManifest)
{
    const QString manifest = FDrive + QStringLiteral("/WGN_Q2DT/QBBackup.ini");
    const struct {
        const char* Name;
        QByteArray Manifest;   // empty: none
        bool CompanyBackedUp;  // the company's last backup is 令和8年1月5日 10時11分12秒
        QString Asked;         // the first question, by a piece of its text
        int Result;
    } cases[] = {
        {"its previous backup", kOtherCompany + kSameStampSection, true,
         QStringLiteral("前回分のバックアップデータが保存されています"), 3},
        {"another backup", kOtherCompany + kOtherStampSection, true,
         QStringLiteral("バックアップ作成日時：令和7年12月1日 09時00分00秒\n"), 13},
        {"no section of the company", kOtherCompany, false, QStringLiteral("バックアップ作成日時： \n"), 3},
        {"no manifest", QByteArray(), false, QStringLiteral("バックアップ作成日時： \n"), 3},
        {"a damaged manifest", "[001]\r\nLastBackupDate=" + QByteArray(5000, 'x') + "\r\n", false,
         QStringLiteral("バックアップ作成日時： \n"), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        RemoveFolderTree(FDrive + QStringLiteral("/WGN_Q2DT"));
        writeText(Set() + QStringLiteral("/@@BCPY@@.@@@"), "1");
        writeText(Set() + QStringLiteral("/QBBCPY.001"), "volume 1");
        if (!c.Manifest.isEmpty())
            writeText(manifest, StringToAnsi(QString::fromUtf8(c.Manifest)));
        WriteCompanyIni(QStringLiteral("Control"), QStringLiteral("LastBackupDate"),
                        c.CompanyBackedUp ? QStringLiteral("令和8年1月5日") : QString());
        WriteCompanyIni(QStringLiteral("Control"), QStringLiteral("LastBackupTime"),
                        c.CompanyBackedUp ? QStringLiteral("10時11分12秒") : QString());
        const QByteArray before = FolderDigest(FDrive);
        Boxes.clear();
        TextAnswers.clear();
        // an unknown backup is kept
        TextAnswers.push_back({QStringLiteral("バックアップ作成日時： \n"), dmrNo});
        EXPECT_EQ(Run(QStringLiteral("BACKUP")), c.Result);
        ASSERT_FALSE(Boxes.empty());
        EXPECT_TRUE(Boxes[0].Text.contains(c.Asked)) << qPrintable(Boxes[0].Text);
        EXPECT_FALSE(Shown(LoadStr(4748)));
        if (c.Result == 13) {
            EXPECT_TRUE(QFileInfo::exists(Set() + QStringLiteral("/WGNDT001.FBK")));
            EXPECT_FALSE(QFileInfo::exists(Set() + QStringLiteral("/@@BCPY@@.@@@")));
            EXPECT_EQ(GetNumericSections(manifest), QStringList{QStringLiteral("002")});
        } else {
            EXPECT_EQ(FolderDigest(FDrive), before) << "the medium is untouched";
        }
    }
}

// [データ確認] describes such a medium by the manifest's section of the
// company, with the current trade name; without a description the medium
// holds no backup to show (4742). A company never backed up and a medium
// that does not say when it was written are never the same backup.
TEST_F(BackupScreen, TheDataCheckReadsABackupAcrossSeveralDisksFromTheManifest)
{
    const QString manifest = FDrive + QStringLiteral("/WGN_Q2DT/QBBackup.ini");
    const struct {
        const char* Name;
        bool Marker;
        QByteArray Manifest;
        bool CompanyBackedUp;
        QString Described;  // what the information dialog showed; empty: 4742 instead
        bool Warned;        // 4741 was shown
        int Result;
    } cases[] = {
        {"another backup", true, kOtherStampSection + kOtherCompany, true,
         QStringLiteral("2025年11月版A|令和7年12月1日 09時00分00秒|テスト商事"), false, 13},
        {"its previous backup", true, kSameStampSection, true,
         QStringLiteral("2026年01月版A|令和8年1月5日 10時11分12秒|テスト商事"), true, 3},
        {"no section of the company", true, kOtherCompany, false, QString(), false, 13},
        {"an empty medium", false, QByteArray(), false, QString(), false, 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        RemoveFolderTree(FDrive + QStringLiteral("/WGN_Q2DT"));
        QDir().mkpath(Set());
        if (c.Marker)
            writeText(Set() + QStringLiteral("/@@BCPY@@.@@@"), "1");
        if (!c.Manifest.isEmpty())
            writeText(manifest, StringToAnsi(QString::fromUtf8(c.Manifest)));
        WriteCompanyIni(QStringLiteral("Control"), QStringLiteral("LastBackupDate"),
                        c.CompanyBackedUp ? QStringLiteral("令和8年1月5日") : QString());
        WriteCompanyIni(QStringLiteral("Control"), QStringLiteral("LastBackupTime"),
                        c.CompanyBackedUp ? QStringLiteral("10時11分12秒") : QString());
        Boxes.clear();
        Described.clear();
        EXPECT_EQ(Run(QStringLiteral("BACKUP"), true), c.Result);
        EXPECT_EQ(Described, c.Described.isEmpty() ? QStringList() : QStringList{c.Described});
        EXPECT_EQ(Shown(QStringLiteral("ＱＢ２のバックアップデータがありませんでした。")), c.Described.isEmpty());
        EXPECT_EQ(Shown(LoadStr(4741)), c.Warned);
        EXPECT_EQ(QFileInfo::exists(Set() + QStringLiteral("/WGNDT001.FBK")), c.Result == 13);
    }
}

TEST_F(BackupScreen, ARestoreBringsTheBackupBackAndRefusesUnusableVersions)
{
    SetMarker(31);
    ASSERT_EQ(Run(QStringLiteral("BACKUP")), 13);
    SetMarker(32);
    const QString ini = Set() + QStringLiteral("/QBKANYO.INI");
    const QByteArray company = FolderDigest(FData, true);
    struct Case {
        const char* Version;
        int Code;
    };
    for (const Case c : {Case{"20131100", 1005}, Case{"20990101", 96}}) {
        SCOPED_TRACE(c.Version);
        Boxes.clear();
        WriteProfileString(ini, QStringLiteral("Control"), QStringLiteral("Version"), QLatin1String(c.Version));
        EXPECT_EQ(Run(QStringLiteral("RESTORE")), 3);
        EXPECT_EQ(Codes(), std::vector<int>{c.Code});
        EXPECT_EQ(FolderDigest(FData, true), company) << "untouched";
        EXPECT_EQ(Marker(), 32);
    }
    WriteProfileString(ini, QStringLiteral("Control"), QStringLiteral("Version"), QStringLiteral("20240401"));
    Boxes.clear();
    TextAnswers.push_back({QStringLiteral("このままデータを復元してよろしいですか？"), dmrYes});
    // the space a restore needs: each file directly in the set and in its
    // peer folder with 4,096 bytes more, and 5,000,000 bytes besides
    double need = 0;
    int files = 0;
    for (const QString& folder : {Set(), Set() + QStringLiteral("/P2P")})
        for (const QFileInfo& fi : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
            need += double(fi.size()) + 4096;
            ++files;
        }
    ASSERT_GT(files, 0);
    double restoreSize = 0;
    EXPECT_EQ(Run(QStringLiteral("RESTORE"), false, Pick::DriveE,
                  [&](const TFMQBBACKUPRESTORE& F) { restoreSize = F.RestoreSize; }), 13);
    EXPECT_DOUBLE_EQ(restoreSize, need + 5000000.0);
    EXPECT_EQ(Marker(), 31);
    EXPECT_TRUE(Shown(QStringLiteral("復元は、正常に終了しました。")));
    EXPECT_FALSE(QFileInfo::exists(FData + QStringLiteral(".safe")));
    EXPECT_EQ(BackupRows(QStringLiteral("IS_RESTORE = 1 AND IS_SUCCESS = 1 AND BACKUP_DRIVE = 'E'")), 1);
}

// A company database that refuses a history row ends the backup with the
// database's error, the screen open and no backup finished: before the copy
// nothing reaches the medium; a refusal in the automatic backup that follows
// the copy, or of the closing row, leaves the whole set there (the closing
// row comes after the completion message) but the run is not finished. Once
// the database takes its rows again the backup finishes and logs itself.
TEST_F(BackupScreen, AHistoryRowTheDatabaseRefusesEndsTheBackupWithItsError)
{
    const struct {
        const char* Name;
        const char* Refused;
        bool SetWritten;
        bool DoneShown;
    } cases[] = {
        {"the row before the copy", "INSERTING AND NEW.BACKUP_DRIVE = 'E'", false, false},
        {"the automatic backup's row", "NEW.BACKUP_DRIVE = '@'", true, false},
        {"the closing row", "UPDATING AND NEW.BACKUP_DRIVE = 'E'", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        RemoveFolderTree(FDrive + QStringLiteral("/WGN_Q2DT"));
        ClearBackupRows();
        RefuseHistory(FDb, QLatin1String(c.Refused));
        Boxes.clear();
        EXPECT_EQ(Run(QStringLiteral("BACKUP")), 3);
        ASSERT_FALSE(Boxes.empty());
        EXPECT_TRUE(Boxes.back().Text.contains(HistoryRefusal())) << qPrintable(Boxes.back().Text);
        EXPECT_EQ(Boxes.back().Kind, mtError);
        EXPECT_EQ(QFileInfo::exists(Set() + QStringLiteral("/WGNDT001.FBK")), c.SetWritten);
        EXPECT_EQ(Shown(LoadStr(4746)), c.DoneShown);
        EXPECT_EQ(BackupRows(QStringLiteral("BACKUP_DRIVE = 'E' AND IS_SUCCESS = 1")), 0);
        // past the row before the copy, the run's row stays unfinished
        EXPECT_EQ(BackupRows(QStringLiteral("BACKUP_DRIVE = 'E'")), c.SetWritten ? 1 : 0);
        EXPECT_TRUE(control("LastBackupDrv").isEmpty()) << "not finished";
    }
    ClearBackupRows();
    RefuseHistory(FDb, QString());
    RemoveFolderTree(FDrive + QStringLiteral("/WGN_Q2DT"));
    Boxes.clear();
    EXPECT_EQ(Run(QStringLiteral("BACKUP")), 13);
    EXPECT_EQ(BackupRows(QStringLiteral("BACKUP_DRIVE = 'E' AND IS_SUCCESS = 1")), 1);
    EXPECT_EQ(BackupRows(QStringLiteral("BACKUP_DRIVE = '@' AND IS_SUCCESS = 1")), 1);
    EXPECT_EQ(control("LastBackupDrv"), QStringLiteral("E"));
}

// A restore whose history row is refused ends with the database's error
// and the company as it was: refused by the present database nothing is
// touched; refused by the restored one (the backup carries the refusal) the
// replaced files come back.
TEST_F(BackupScreen, AHistoryRowTheDatabaseRefusesEndsTheRestoreWithTheCompanyAsItWas)
{
    const struct {
        const char* Name;
        bool InTheBackup;
    } cases[] = {
        {"by the present database", false},
        {"by the restored database", true},
    };
    const QString restoreRows = QStringLiteral("INSERTING AND NEW.IS_RESTORE = 1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        RemoveFolderTree(FDrive + QStringLiteral("/WGN_Q2DT"));
        RefuseHistory(FDb, c.InTheBackup ? restoreRows : QString());
        SetMarker(41);
        ASSERT_EQ(Run(QStringLiteral("BACKUP")), 13);
        RefuseHistory(FDb, c.InTheBackup ? QString() : restoreRows);
        SetMarker(42);
        const QByteArray company = FolderDigest(FData, true);
        const int restoreRowsBefore = BackupRows(QStringLiteral("IS_RESTORE = 1"));
        Boxes.clear();
        TextAnswers = {{QStringLiteral("このままデータを復元してよろしいですか？"), dmrYes}};
        EXPECT_EQ(Run(QStringLiteral("RESTORE")), 3);
        ASSERT_FALSE(Boxes.empty());
        EXPECT_TRUE(Boxes.back().Text.contains(HistoryRefusal())) << qPrintable(Boxes.back().Text);
        EXPECT_EQ(Boxes.back().Kind, mtError);
        EXPECT_FALSE(Shown(QStringLiteral("復元は、正常に終了しました。")));
        EXPECT_EQ(Marker(), 42) << "the present data stay";
        EXPECT_EQ(FolderDigest(FData, true), company);
        EXPECT_FALSE(QFileInfo::exists(FData + QStringLiteral(".safe")));
        EXPECT_FALSE(QFileInfo::exists(FData + QStringLiteral(".restore")));
        // Refused by the restored file, the row before the restore stays in
        // the present one, unfinished.
        EXPECT_EQ(BackupRows(QStringLiteral("IS_RESTORE = 1")), restoreRowsBefore + (c.InTheBackup ? 1 : 0));
        EXPECT_EQ(BackupRows(QStringLiteral("IS_RESTORE = 1 AND IS_SUCCESS = 1")), 0);
    }
}

// The upload error dialog: centred, with the system's error icon on its
// yellow panel, left of the text.
TEST_F(BackupScreen, TheUploadErrorDialogShowsTheErrorIcon)
{
    TFMQBMsgUploadError d;
    EXPECT_EQ(d.Position, TPosition::poScreenCenter);
    // a dialog's title without window buttons
    const Qt::WindowFlags flags = d.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    for (Qt::WindowType button : {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                                  Qt::WindowSystemMenuHint})
        EXPECT_FALSE(flags.testFlag(button)) << button;
    ASSERT_NE(d.imgError, nullptr);
    EXPECT_FALSE(d.imgError->pixmap().isNull());
    EXPECT_EQ(d.imgError->pixmap().toImage(),
              QApplication::style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32).toImage());
    EXPECT_EQ(d.imgError->parentWidget(), d.lblMessage->parentWidget());
    EXPECT_LE(d.imgError->x() + d.imgError->width(), d.lblMessage->x());
}

// The information dialog of a restore names this PC's data version; where
// the settings name none it is the program's own, as the backups it writes
// say, and a version the settings name stands as it is, its seventh
// character always shown. The dialog takes the head-panel colour.
TEST_F(BackupScreen, TheInformationDialogNamesThisPcsVersion)
{
    const QString saved = ReadSystemIni(QStringLiteral("Control"), QStringLiteral("DispVersion"));
    const struct {
        QString Disp;
        QString Shown;
    } cases[] = {
        {QString(), ProgramVersionText(QString::fromLatin1(SS_PROGRAM_VERSION))},
        {QStringLiteral("201504"), QStringLiteral("2015年04月版")},
        {QStringLiteral("2015041"), QStringLiteral("2015年04月版1")},
        {QStringLiteral("201504A"), QStringLiteral("2015年04月版A")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Disp.toStdString());
        WriteSystemIni(QStringLiteral("Control"), QStringLiteral("DispVersion"), c.Disp);
        TFMQBBkRtInfo info;
        QString shown;
        TColor colour = clNone;
        QTimer::singleShot(0, &info, [&] {
            shown = info.lblZenDtInfoFromBt->Caption();
            colour = info.Color();
            info.btnCancel->click();
        });
        EXPECT_FALSE(info.Execute(false, QStringLiteral("E"), QString(), QString(), QStringLiteral("201610"),
                                  QStringLiteral("デモ会社"), QString()));
        EXPECT_EQ(shown, c.Shown);
        EXPECT_FALSE(shown.isEmpty());
        EXPECT_EQ(colour, GetHeadPanelColor());
    }
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("DispVersion"), saved);
}

// Data older than the program converts in the restore without the notice
// before a conversion, even where the program asks first: its backup would
// write over the medium being read. The flag is back afterwards.
TEST_F(BackupScreen, ARestoreConvertsOlderDataWithoutAskingFirst)
{
    ASSERT_EQ(Run(QStringLiteral("BACKUP")), 13);
    // The program is one conversion step ahead of the backup.
    QList<int> seen;
    TSchemaStepList steps = LoadSchemaSteps();
    steps.push_back({QStringLiteral("RestoreProbe"), {}, [&seen](TFDConnection& Conn) {
                         seen << IsNormalRun() << TLK_EXEINFO.ConvertAllowed;
                         Conn.ExecSQL(QStringLiteral("ALTER TABLE QB_CTRLINFO ADD T65_FLAG SMALLINT DEFAULT 0"));
                     }});
    SetSchemaSteps(steps);
    IsConvertStart() = true;
    bool asked = false;
    QObject context;
    AnswerConversionNotice(&context, false, asked, nullptr, 3000);
    TextAnswers.push_back({QStringLiteral("このままデータを復元してよろしいですか？"), dmrYes});
    const int result = Run(QStringLiteral("RESTORE"));
    IsConvertStart() = false;
    SetSchemaSteps({});
    EXPECT_EQ(result, 13);
    EXPECT_FALSE(asked);
    EXPECT_EQ(seen, (QList<int>{0, 0}));
    EXPECT_EQ(IsNormalRun(), 1);
    EXPECT_EQ(TLK_EXEINFO.ConvertAllowed, 1);
    TFDConnection conn;
    conn.Params->SetDatabase(FDb);
    conn.Open();
    EXPECT_EQ(SchemaVersionOf(&conn), QB_SCHEMA_VERSION + 1);
}

// The notes of both modes break their lines where their texts do, each
// line whole in the bar: no word is cut by a blank or by wrapping.
TEST_F(BackupScreen, TheNotesBreakTheirLinesWhereTheTextsDo)
{
    struct Case {
        const char* Mode;
        QStringList Lines;
    };
    const Case cases[] = {
        {"BACKUP", {QStringLiteral("安全性を高めるため、複数のディスクを利用した、複数世代のバック"),
                    QStringLiteral("アップデータの管理を推奨します。")}},
        {"RESTORE", {QStringLiteral("データの復元を行うと、現在の運用データは上書きされます。復元開"),
                     QStringLiteral("始前に[データ確認]ボタンをクリックし、復元元装置のバックアップ"),
                     QStringLiteral("データの内容を確認してください。")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Mode);
        TFMQBBACKUPRESTORE f;
        QString shown;
        int widest = 0, room = 0, tall = 0, high = 0;
        QTimer::singleShot(0, &f, [&] {
            TLabel* text = f.msgBar->MessageLabel();
            shown = text->Caption();
            const QFontMetrics fm(text->font());
            for (const QString& l : shown.split(u'\n'))
                widest = std::max(widest, fm.horizontalAdvance(l));
            room = text->contentsRect().width();
            tall = text->heightForWidth(room);
            high = fm.lineSpacing() * static_cast<int>(c.Lines.size());
            f.btnCancelClick(&f);
        });
        f.ExecuteS(QString::fromLatin1(c.Mode));
        EXPECT_EQ(shown, c.Lines.join(u'\n'));
        EXPECT_FALSE(shown.contains(u'\r'));
        EXPECT_LE(widest, room) << "each line fits the bar";
        EXPECT_LE(tall, high + 2) << "no line wraps again";
    }
}
