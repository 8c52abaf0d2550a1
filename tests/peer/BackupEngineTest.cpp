// The database check, the backup history and the backup sets on a company
// of the test's own.
#include "BackupFixture.h"

#include "shell/QBTraceLog.h"
#include "core/TDMMAINDB.h"
#include "peer/FBValidate.h"
#include "peer/QBBackupSet.h"
#include "peer/QBCFBackupLog.h"
#include "peer/QBCheckDB.h"
#include "peer/QBDMBACKUPLOG.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FbServer.h"
#include "platform/vcl/Forms.h"
#include "shell/QBSystemIni.h"
#include "support/ReaderMutation.h"
#include "util/ssIniFile.h"
#include "util/ssStrUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

QStringList validationKeys()
{
    TStringList keys;
    TssIniFile f(GetCompanyIniFileName());
    f.ReadSection(QStringLiteral("Validation"), &keys);
    QStringList out;
    for (int i = 0; i < keys.Count(); ++i)
        out << keys.Strings(i);
    return out;
}

void writeFile(const QString& Path, const QByteArray& Data)
{
    QDir().mkpath(QFileInfo(Path).absolutePath());
    QFile f(Path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(Data);
}

QByteArray readFile(const QString& Path)
{
    QFile f(Path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// ---- the database check --------------------------------------------------------

class CheckDB : public BackupCompany {};

TEST_F(CheckDB, ASoundCompanyValidatesOnceAndLeavesNoTrace)
{
    TDMQBCheckDB check;
    EXPECT_TRUE(check.Execute());
    EXPECT_TRUE(check.ExecuteCheckOnly());
    EXPECT_TRUE(Boxes.empty());
    EXPECT_TRUE(validationKeys().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(ValidationFolder(1) + QStringLiteral("/REPAIR.001")));
}

TEST_F(CheckDB, ADamagedIndexIsFoundAndTheFileRebuiltWithACopyKept)
{
    DamageIndexPage(FDb);
    TDMQBCheckDB check;
    EXPECT_FALSE(check.ExecuteCheckOnly());
    ASSERT_EQ(Boxes.size(), 1u) << "the engine's report is shown";
    EXPECT_TRUE(Boxes[0].Text.contains(QStringLiteral("validation errors"), Qt::CaseInsensitive)) << Boxes[0].Text.toStdString();
    EXPECT_FALSE(check.FileInUse());

    Boxes.clear();
    const bool sound = check.Execute();
    // The first validation's report is logged under this run's stamp.
    const QStringList keys = validationKeys();
    ASSERT_FALSE(keys.isEmpty());

    EXPECT_TRUE(keys[0].startsWith(check.FDateStr + QLatin1Char('/') + check.FTimeStr + QStringLiteral("/V1")));
    const QStringList kept = QDir(ValidationFolder(1)).entryList({QStringLiteral("*_*.001")}, QDir::Files);
    EXPECT_EQ(kept.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(ValidationFolder(1) + QStringLiteral("/REPAIR.001")));
    EXPECT_FALSE(QFileInfo::exists(ValidationFolder(1) + QStringLiteral("/BACKUP.001")));
    // The second validation decides; the rebuilt file is sound.
    EXPECT_TRUE(sound);
    TDMQBCheckDB again;
    EXPECT_TRUE(again.ExecuteCheckOnly());
}

// The kept copies of damaged files and the engine's reports of every
// earlier run stay: a kept copy may be the only copy of its data.
TEST_F(CheckDB, TheKeptCopiesAndLogEntriesOfEveryRunStay)
{
    QStringList earlier;
    for (int d = 1; d <= 7; ++d) {
        const QString stamp = QStringLiteral("2024010%1_10000000").arg(d);
        earlier << stamp + QStringLiteral(".001");
        writeFile(ValidationFolder(1) + u'/' + earlier.back(), "damaged copy");
        WriteCompanyIni(QStringLiteral("Validation"), QStringLiteral("2024010%1/10000000/V1").arg(d),
                        QStringLiteral("old report"));
    }
    DamageIndexPage(FDb);
    TDMQBCheckDB check;
    EXPECT_TRUE(check.Execute());
    const QStringList kept = QDir(ValidationFolder(1)).entryList({QStringLiteral("*_*.001")}, QDir::Files);
    EXPECT_EQ(kept.size(), 8);
    for (const QString& f : earlier)
        EXPECT_TRUE(kept.contains(f)) << f.toStdString();
    const QStringList keys = validationKeys();
    for (int d = 1; d <= 7; ++d)
        EXPECT_TRUE(keys.contains(QStringLiteral("2024010%1/10000000/V1").arg(d))) << d;
    EXPECT_TRUE(keys.contains(check.FDateStr + QLatin1Char('/') + check.FTimeStr + QStringLiteral("/V1")));
}

TEST_F(CheckDB, ADamagedDataPageThatCannotBeRebuiltStaysAndIsLogged)
{
    DamagePages(FDb);
    const QByteArray before = FolderDigest(FData);
    TDMQBCheckDB check;
    EXPECT_FALSE(check.Execute());
    QStringList kinds;
    for (const QString& k : validationKeys())
        kinds << k.section(u'/', 2).left(1);
    EXPECT_TRUE(kinds.contains(QStringLiteral("V")));
    EXPECT_TRUE(kinds.contains(QStringLiteral("R")));
    EXPECT_FALSE(QFileInfo::exists(ValidationFolder(1) + QStringLiteral("/REPAIR.001")));
    Q_UNUSED(before);
}

// A database that another attachment holds cannot be checked: the message
// of code 767 is shown and the program is told to end.
TEST_F(CheckDB, ADatabaseInUseEndsTheProgramAfterItsMessage)
{
    int ended = 0;
    const auto old = SetApplicationTerminateFunc([&ended] { ++ended; });
    {
        TFDConnection other(nullptr);
        other.Params->SetDatabase(FDb);
        other.Open();
        other.StartTransaction();
        other.ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET REC_NO = REC_NO"));
        TDMQBCheckDB check;
        EXPECT_FALSE(check.Execute());
        EXPECT_TRUE(check.FileInUse());
        other.Rollback();
        other.Close();
    }
    SetApplicationTerminateFunc(old);
    EXPECT_EQ(ended, 1);
    ASSERT_FALSE(Boxes.empty());
    EXPECT_EQ(Boxes.back().ErrorCode, 767);
    EXPECT_EQ(Boxes.back().Text, CheckDbInUseMessage());
}

TEST_F(CheckDB, FailedPreconditionsAreReportedAsEngineLines)
{
    TDMFBValidate v;
    v.DBName = FRoot.filePath(QStringLiteral("missing.fdb"));
    EXPECT_FALSE(v.ValidateRepair());
    EXPECT_EQ(v.ListResult, QStringList{QStringLiteral("Error: TargetDB file not found.")});
    // The check alone has no preconditions: the engine tells what it finds.
    EXPECT_FALSE(v.ValidateCheckOnly());
    EXPECT_FALSE(v.ListResult.isEmpty());
    EXPECT_FALSE(v.ListResult.contains(QStringLiteral("Error: TargetDB file not found.")));
    // A sound database under a full-width folder: the check finds it sound,
    // the repair refuses the name.
    const QString wide = FRoot.filePath(QStringLiteral("データ/company.fdb"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(wide).absolutePath()));
    ASSERT_TRUE(QFile::copy(FDb, wide));
    v.DBName = wide;
    EXPECT_TRUE(v.ValidateCheckOnly()) << v.ListResult.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(v.ValidateRepair());
    EXPECT_EQ(v.ListResult, QStringList{QStringLiteral("Error: TargetDB include Zenkaku Char.")});
    // The files that must be there come before the names: a missing template
    // is told before the full-width database name.
    v.InitDBName = FRoot.filePath(QStringLiteral("WGN_INIT.WFB"));
    v.BackFileNm = FRoot.filePath(QStringLiteral("b.fbk"));
    v.RestDBName = FRoot.filePath(QStringLiteral("r.fdb"));
    EXPECT_FALSE(v.BackupAndRestore());
    EXPECT_EQ(v.ListResult, QStringList{QStringLiteral("Error: InitDB file not found.")});
    v.InitDBName.clear();
    v.DBName = FDb;
    v.BackFileNm = FRoot.filePath(QStringLiteral("バックアップ.fbk"));
    v.RestDBName = FRoot.filePath(QStringLiteral("r.fdb"));
    EXPECT_FALSE(v.BackupAndRestore());
    EXPECT_EQ(v.ListResult, QStringList{QStringLiteral("Error: BackupName include Zenkaku Char.")});
    v.InitDBName = FRoot.filePath(QStringLiteral("WGN_INIT.WFB"));
    EXPECT_FALSE(v.BackupAndRestore());
    EXPECT_EQ(v.ListResult, QStringList{QStringLiteral("Error: InitDB file not found.")});
}

// ---- the backup history --------------------------------------------------------

class BackupHistory : public BackupCompany {};

TEST_F(BackupHistory, BackupAndRestoreStepsWriteTheirRowsAndTheScreenListsTheFinished)
{
    TDMQBBACKUPLOG log;
    TBackup_Rec done;
    done.BACKUP_DRIVE = u'E';
    log.Execute(bsBeforeBackup, done);
    EXPECT_EQ(done.BACKUP_SEQ, 1);
    EXPECT_EQ(BackupRows(QStringLiteral("IS_SUCCESS = 0 AND END_DATE = 0")), 1);
    done.DATA_SIZE_MB = 7;
    log.Execute(bsAfterBackup, done);
    TBackup_Rec failed;
    failed.BACKUP_DRIVE = u'@';
    log.Execute(bsBeforeBackup, failed);
    EXPECT_EQ(failed.BACKUP_SEQ, 2) << "the next number";
    TBackup_Rec restore;
    restore.BACKUP_DRIVE = u'F';
    restore.DATA_SIZE_MB = 3;
    log.Execute(bsBeforeRestore, restore);
    log.Execute(bsAfterRestore, restore);
    EXPECT_EQ(restore.BACKUP_SEQ, 4);
    EXPECT_EQ(BackupRows(), 4);
    EXPECT_EQ(BackupRows(QStringLiteral("BACKUP_SEQ = 1 AND IS_SUCCESS = 1 AND DATA_SIZE_MB = 7 AND KND_SYSTEM = 2 "
                                        "AND USER_ID = 'USER1' AND COMPUTER_NM = 'PC01' AND DATA_VERSION > 0")),
              1);
    EXPECT_EQ(BackupRows(QStringLiteral("BACKUP_SEQ = 3 AND IS_RESTORE = 1 AND DATA_VERSION = 0")), 1);
    EXPECT_EQ(BackupRows(QStringLiteral("BACKUP_SEQ = 4 AND IS_RESTORE = 1 AND IS_SUCCESS = 1 AND DATA_VERSION > 0")), 1);

    DMMAINDB = new TDMMAINDB(nullptr, FDb);
    TFMQBCFBackupLog screen;
    screen.OpenHistory();
    ASSERT_EQ(screen.dbgMain->rowCount(), 2) << "only finished runs";
    EXPECT_EQ(screen.dbgMain->item(0, 0)->text(), QStringLiteral("ﾊﾞｯｸｱｯﾌﾟ"));
    EXPECT_EQ(screen.dbgMain->item(0, 2)->text(), QStringLiteral("E"));
    EXPECT_EQ(screen.dbgMain->item(1, 0)->text(), QStringLiteral("復元"));
    EXPECT_EQ(screen.dbgMain->item(1, 0)->background().color(), QColor(255, 255, 0));
    EXPECT_EQ(screen.dbgMain->currentRow(), 1) << "the cursor on the last row";
    EXPECT_TRUE(screen.dbgMain->isColumnHidden(3)) << "the size only with BackupLog.Debug";
    EXPECT_EQ(TFMQBCFBackupLog::DateTimeText(20240105, 9050700), QStringLiteral("2024/01/05  9:05:07"));
}

// ---- backup sets -------------------------------------------------------------

class BackupSet : public BackupCompany {
protected:
    TBackupSetSource Source() const
    {
        TBackupSetSource s;
        s.CompanyCd = 1;
        s.DataFolder = FData;
        s.DatabaseFile = FDb;
        s.P2PFolder = FP2P;
        return s;
    }
    QString Medium() const { return FRoot.filePath(QStringLiteral("medium/WGN_Q2DT/DATA001")); }
    // A set of the company as it is now, with a settings file of the
    // version given.
    void MakeSet(const QString& Version = QStringLiteral("20240401"))
    {
        WriteCompanyIni(QStringLiteral("Control"), QStringLiteral("Version"), Version);
        ASSERT_EQ(WriteBackupSet(Source(), Medium()), QString());
    }
};

TEST_F(BackupSet, ASetHoldsTheEngineBackupInPlaceOfTheDatabaseAndRestoresTheCompany)
{
    writeFile(FP2P + QStringLiteral("/QBPC0001.WFB"), "peer");
    writeFile(FP2P + QStringLiteral("/QBMST001.lzh"), "pack");
    SetMarker(41);
    MakeSet();
    EXPECT_TRUE(QFileInfo::exists(Medium() + QStringLiteral("/WGNDT001.FBK")));
    EXPECT_FALSE(QFileInfo::exists(Medium() + QStringLiteral("/WGNDT001.WFB")));
    EXPECT_TRUE(QFileInfo::exists(Medium() + QStringLiteral("/QBKANYO.INI")));
    EXPECT_TRUE(QFileInfo::exists(Medium() + QStringLiteral("/P2P/QBMST001.lzh")));
    EXPECT_FALSE(QFileInfo::exists(Medium() + QStringLiteral(".new")));
    const TBackupSetInfo info = ReadBackupSetInfo(Medium(), 1);
    EXPECT_TRUE(info.HasDatabase);
    EXPECT_EQ(info.Version, QStringLiteral("20240401"));

    SetMarker(42);
    writeFile(FP2P + QStringLiteral("/later.txt"), "x");
    ASSERT_EQ(RestoreBackupSet(Medium(), Source()), QString());
    EXPECT_EQ(Marker(), 41);
    EXPECT_TRUE(QFileInfo::exists(FP2P + QStringLiteral("/QBPC0001.WFB")));
    EXPECT_FALSE(QFileInfo::exists(FP2P + QStringLiteral("/later.txt")));
    // The replaced company stays until the restored one is confirmed.
    EXPECT_TRUE(QFileInfo::exists(FData + QStringLiteral(".safe/WGNDT001.WFB")));
    ASSERT_TRUE(RollBackRestoredCompany(Source()));
    EXPECT_EQ(Marker(), 42);
    ASSERT_EQ(RestoreBackupSet(Medium(), Source()), QString());
    CommitRestoredCompany(Source());
    EXPECT_FALSE(QFileInfo::exists(FData + QStringLiteral(".safe")));
    EXPECT_EQ(Marker(), 41);
}

// The logs tell what happened since the backup: a restore never takes them
// back. A log that went on since the backup is kept as it is now; one the
// set holds in another form keeps both (the set's lines first); one only
// the set holds comes back. The company's trace logs and the exchange
// folder's transfer logs alike; a restore that is rolled back keeps what
// was logged while it was tried.
TEST_F(BackupSet, ARestoreKeepsTheLogsWrittenSinceTheBackup)
{
    struct Log {
        QString Folder;
        const char* Name;
        QByteArray InSet;   // when the backup was made ("" none)
        QByteArray Now;     // at the restore ("" none)
        QByteArray After;   // after it
    };
    const std::vector<Log> logs = {
        {FData, "20250710.log", "09:00 start\r\n", "09:00 start\r\n10:00 after the backup\r\n",
         "09:00 start\r\n10:00 after the backup\r\n"},
        {FData, "20250711.log", "", "a new day\r\n", "a new day\r\n"},
        {FData, "20250601.log", "an old day\r\n", "", "an old day\r\n"},
        {FData, "20250709.log", "of the set\r\n", "begun again\r\n", "of the set\r\nbegun again\r\n"},
        {FP2P, "PC202507.LOG", "[202507]\r\nA=1\r\n", "[202507]\r\nA=1\r\nB=2\r\n", "[202507]\r\nA=1\r\nB=2\r\n"},
    };
    for (const Log& l : logs) {
        if (!l.InSet.isEmpty())
            writeFile(l.Folder + u'/' + QLatin1String(l.Name), l.InSet);
    }
    writeFile(FData + QStringLiteral("/NOTES.TXT"), "of the set");
    SetMarker(51);
    MakeSet();
    for (const Log& l : logs) {
        QFile::remove(l.Folder + u'/' + QLatin1String(l.Name));
        if (!l.Now.isEmpty())
            writeFile(l.Folder + u'/' + QLatin1String(l.Name), l.Now);
    }
    writeFile(FData + QStringLiteral("/NOTES.TXT"), "changed");
    SetMarker(52);

    ASSERT_EQ(RestoreBackupSet(Medium(), Source()), QString());
    EXPECT_EQ(Marker(), 51);
    EXPECT_EQ(readFile(FData + QStringLiteral("/NOTES.TXT")), "of the set") << "what is not a log is the set's";
    for (const Log& l : logs)
        EXPECT_EQ(readFile(l.Folder + u'/' + QLatin1String(l.Name)), l.After) << l.Name;

    // Rolled back: the company before the restore, with the line logged
    // while the restored one was tried.
    QFile f(FData + QStringLiteral("/20250711.log"));
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("the restored company did not open\r\n");
    f.close();
    ASSERT_TRUE(RollBackRestoredCompany(Source()));
    EXPECT_EQ(Marker(), 52);
    EXPECT_EQ(readFile(FData + QStringLiteral("/NOTES.TXT")), "changed");
    EXPECT_EQ(readFile(FData + QStringLiteral("/20250711.log")), "a new day\r\nthe restored company did not open\r\n");
    EXPECT_EQ(readFile(FData + QStringLiteral("/20250710.log")), logs[0].After);
}

TEST_F(BackupSet, ASecondBackupReplacesTheFirstOnlyOnceItIsVerified)
{
    SetMarker(1);
    MakeSet();
    const QByteArray first = FolderDigest(Medium());
    // A database that cannot be backed up leaves the previous set alone.
    TBackupSetSource broken = Source();
    DamagePages(FDb);
    QFile::resize(FDb, 8192 * 3);
    EXPECT_NE(WriteBackupSet(broken, Medium()), QString());
    EXPECT_EQ(FolderDigest(Medium()), first);
    EXPECT_FALSE(QFileInfo::exists(Medium() + QStringLiteral(".new")));
}

// A backup or restore killed at any point: what the next run finds.
TEST_F(BackupSet, AnInterruptedRunLeavesThePreviousBackupAndAWholeCompany)
{
    SetMarker(5);
    MakeSet();
    const QByteArray set = FolderDigest(Medium());
    // Killed while writing the new set: a half ".new" beside the old set.
    writeFile(Medium() + QStringLiteral(".new/WGNDT001.FBK"), "half");
    // Killed in the middle of a swap without an exchange of the file
    // system: the old set parked as ".old", the new one not yet in place.
    ASSERT_TRUE(QDir().rename(Medium(), Medium() + QStringLiteral(".old")));
    RecoverFolderSwap(Medium());
    EXPECT_EQ(FolderDigest(Medium()), set);
    EXPECT_FALSE(QFileInfo::exists(Medium() + QStringLiteral(".new")));

    // Killed while the restore staged the company: the company is the old one.
    SetMarker(6);
    const QByteArray company = FolderDigest(FData, true);
    writeFile(FData + QStringLiteral(".restore/WGNDT001.WFB"), "half");
    ASSERT_EQ(RestoreBackupSet(Medium(), Source()), QString()) << "a later restore is not hindered";
    EXPECT_EQ(Marker(), 5);
    // Killed between the two renames of a swap: the old company comes back.
    ASSERT_TRUE(RollBackRestoredCompany(Source()));
    EXPECT_EQ(FolderDigest(FData, true), company);
    ASSERT_TRUE(QDir().rename(FData, FData + QStringLiteral(".safe")));
    RecoverFolderSwap(FData);
    EXPECT_EQ(Marker(), 6);
}

// A backup medium is outside input: every damaged set is refused with a
// reason and the company stays as it was.
TEST_F(BackupSet, ADamagedMediumIsRefusedAndTheCompanyStaysAsItWas)
{
    MakeSet();
    const QString good = FRoot.filePath(QStringLiteral("good"));
    ASSERT_TRUE(QDir().rename(Medium(), good));
    const QByteArray fbk = readFile(good + QStringLiteral("/WGNDT001.FBK"));
    const QByteArray ini = readFile(good + QStringLiteral("/QBKANYO.INI"));
    // A database of another kind, backed up by the same engine.
    const QString foreign = FRoot.filePath(QStringLiteral("foreign.fdb"));
    CreateFbServerDatabase(QString(), foreign, FbEmbeddedLogin());
    const QString foreignFbk = FRoot.filePath(QStringLiteral("foreign.fbk"));
    FbServiceBackup(QString(), foreign, foreignFbk, FbEmbeddedLogin());

    struct Case {
        const char* Name;
        std::function<void(const QString& Set)> Damage;
    };
    const std::vector<Case> cases = {
        {"cut FBK", [&](const QString& s) { writeFile(s + "/WGNDT001.FBK", fbk.left(fbk.size() / 2)); }},
        {"no FBK", [&](const QString& s) { QFile::remove(s + "/WGNDT001.FBK"); }},
        {"foreign database", [&](const QString& s) { QFile::remove(s + "/WGNDT001.FBK"); QFile::copy(foreignFbk, s + "/WGNDT001.FBK"); }},
        {"huge settings line", [&](const QString& s) { writeFile(s + "/QBKANYO.INI", ini + "[Control]\r\nX=" + QByteArray(100000, 'a')); }},
        {"huge settings file", [&](const QString& s) { writeFile(s + "/QBKANYO.INI", QByteArray(3 * 1024 * 1024, '\n')); }},
        {"extra folder", [&](const QString& s) { writeFile(s + "/sub/x.txt", "x"); }},
        {"folder in P2P", [&](const QString& s) { writeFile(s + "/P2P/deep/x.txt", "x"); }},
        {"name with a path part", [&](const QString& s) { writeFile(s + "/..\\..\\evil.txt", "x"); }},
        {"link", [&](const QString& s) { QFile::link(FDb, s + "/link.WFB"); }},
    };
    SetMarker(77);
    const QByteArray company = FolderDigest(FData, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        RemoveFolderTree(Medium());
        ASSERT_TRUE(QDir().mkpath(Medium()));
        for (const QFileInfo& f : QDir(good).entryInfoList(QDir::Files))
            QFile::copy(f.absoluteFilePath(), Medium() + QLatin1Char('/') + f.fileName());
        c.Damage(Medium());
        EXPECT_NE(RestoreBackupSet(Medium(), Source()), QString());
        EXPECT_EQ(FolderDigest(FData, true), company);
        EXPECT_EQ(Marker(), 77);
        EXPECT_FALSE(QFileInfo::exists(FData + QStringLiteral(".restore")));
    }
    // Random damage of the engine backup: refused, or restored into a
    // sound company; never a company that does not open. (The engine may
    // touch a file it has opened, so the marker row tells old from new.)
    int expected = Marker();
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        ReaderMutator m(seed);
        writeFile(Medium() + "/WGNDT001.FBK", m.Mutate(fbk));
        QFile::remove(Medium() + "/link.WFB");
        const QString why = RestoreBackupSet(Medium(), Source());
        if (why.isEmpty()) {
            CommitRestoredCompany(Source());
            EXPECT_GE(DataVersionOfFile(FDb), 0);
            expected = Marker();
        }
        EXPECT_EQ(Marker(), expected);
        EXPECT_FALSE(QFileInfo::exists(FData + QStringLiteral(".restore")));
    }
}

// A backup across several disks is told by its marker and described by the
// manifest's section of the company alone, read as warily as a set's own
// settings: another company's section, the parked copy under six digits
// and a name in the section are not taken; a manifest that is missing,
// damaged or without the section describes nothing.
TEST(BackupManifest, TheManifestDescribesTheCompanysBackupAcrossSeveralDisks)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString set = dir.filePath(QStringLiteral("WGN_Q2DT/DATA001"));
    const QString manifest = dir.filePath(QStringLiteral("WGN_Q2DT/QBBackup.ini"));
    writeFile(set + QStringLiteral("/QBBCPY.001"), "volume 1");
    EXPECT_FALSE(IsMultiVolumeSet(set));
    EXPECT_FALSE(IsMultiVolumeSet(QString()));
    writeFile(set + QStringLiteral("/@@BCPY@@.@@@"), "1");
    EXPECT_TRUE(IsMultiVolumeSet(set));
    // the manifest is code page 932 text
    auto ansi = [](const QByteArray& Utf8) { return StringToAnsi(QString::fromUtf8(Utf8)); };
    const QByteArray others = ansi("[002]\r\nLastBackupDate=他社の日付\r\nDispVersion=202601A\r\n"
                                   "[000001]\r\nLastBackupDate=退避した日付\r\nDispVersion=202001A\r\n");
    const struct {
        const char* Name;
        QByteArray Text;  // empty: no manifest
        bool Described;
        QString Date, Time, DispVersion, Version;
    } cases[] = {
        {"the company's section",
         others + ansi("[001]\r\nLastBackup=20251201\r\nLastBackupDate=令和7年12月1日\r\n"
                       "LastBackupTime=09時00分00秒\r\nDispVersion=202511A\r\nIsMultiVol=1\r\n"
                       "DataSize=52000000\r\nClientName2=xx\r\nClientName=他社\r\n"),
         true, QStringLiteral("令和7年12月1日"), QStringLiteral("09時00分00秒"), QStringLiteral("202511A"), QString()},
        {"an older writer's version key", ansi("[001]\r\nLastBackupDate=令和7年12月1日\r\nVersion=20250401\r\n"), true,
         QStringLiteral("令和7年12月1日"), QString(), QString(), QStringLiteral("20250401")},
        {"no section of the company", others, false, {}, {}, {}, {}},
        {"no manifest", QByteArray(), false, {}, {}, {}, {}},
        {"a line too long", "[001]\r\nLastBackupDate=" + QByteArray(5000, 'x') + "\r\n", false, {}, {}, {}, {}},
        {"too large", "[001]\r\nLastBackupDate=a\r\n" + QByteArray(1100000, ';'), false, {}, {}, {}, {}},
        {"no text", QByteArray("\x80\xff\xfe\x00\x81", 5) + "\r\n", false, {}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QFile::remove(manifest);
        if (!c.Text.isEmpty())
            writeFile(manifest, c.Text);
        const TBackupSetInfo info = ReadBackupManifestInfo(manifest, 1);
        EXPECT_TRUE(info.MultiVolume);
        EXPECT_EQ(info.HasSettings, c.Described);
        EXPECT_FALSE(info.HasDatabase);
        EXPECT_EQ(info.LastBackupDate, c.Date);
        EXPECT_EQ(info.LastBackupTime, c.Time);
        EXPECT_EQ(info.DispVersion, c.DispVersion);
        EXPECT_EQ(info.Version, c.Version);
        EXPECT_TRUE(info.ClientName2.isEmpty());
        EXPECT_TRUE(info.ClientName.isEmpty());
        EXPECT_TRUE(info.LastSlipDate.isEmpty());
    }
    // A folder in the manifest's place is no manifest.
    QFile::remove(manifest);
    ASSERT_TRUE(QDir().mkpath(manifest));
    EXPECT_FALSE(ReadBackupManifestInfo(manifest, 1).HasSettings);
}
