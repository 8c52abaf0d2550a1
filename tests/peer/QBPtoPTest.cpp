// The exchange folder, its settings files and the exchange lock, on a tree
// of the test's own: the "master" is this process's configuration folder,
// a second PC is a forked child with an address of its own.
#include "peer/QB_PtoP.h"

#include "platform/win/Folders.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

namespace {

void WriteBytes(const QString& Path, const QByteArray& Bytes)
{
    QDir().mkpath(QFileInfo(Path).absolutePath());
    QFile f(Path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(Bytes);
}

QByteArray ReadBytes(const QString& Path)
{
    QFile f(Path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A company 7 whose data folder and the exchange live in a temporary tree;
// every message box is answered OK and remembered.
class PtoPTree : public ::testing::Test {
protected:
    QTemporaryDir Root;
    QString DataFolder;
    QStringList Messages;
    QList<int> Codes;
    TQBMessageDialogHook Kept;

    void SetUp() override
    {
        ASSERT_TRUE(Root.isValid());
        DataFolder = Root.filePath(QStringLiteral("data"));
        ASSERT_TRUE(QDir().mkpath(DataFolder));
        TLK_EXEINFO.CompanyCd = 7;
        TLK_EXEINFO.Edition = 2;
        TLK_EXEINFO.PcRole = 0;
        SetCompanyIniFolder(DataFolder);
        SetMasterP2PFolder(QString());
        SetMasterPcProgramFolder(QString());
        SetLocalIPAddressOverride(QStringLiteral("192.168.0.10"));
        ResetPeerReachable();
        QDir(GetP2PFolder(true)).removeRecursively();
        Kept = SetMessageDialogHook([this](const TQBMessageRequest& r) {
            Messages << r.Text;
            Codes << r.ErrorCode;
            return dmrOk;
        });
    }
    void TearDown() override
    {
        ForceUnlockP2PFolder();
        SetMessageDialogHook(Kept);
        SetCompanyIniFolder(QString());
        SetMasterP2PFolder(QString());
        SetMasterPcProgramFolder(QString());
        SetLocalIPAddressOverride(QString());
        QDir(GetP2PFolder(true)).removeRecursively();
        TLK_EXEINFO.PcRole = 2;
        ResetPeerReachable();
    }
};

// A second PC on the same tree: this test program started again for the
// suite PtoPSecondPc with the mode and the master's exchange folder; it
// prints its answer after "ANSWER:".
QByteArray RunAsSecondPc(const QString& Mode)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QB_TEST_SECOND_PC"), Mode);
    env.insert(QStringLiteral("QB_TEST_MASTER_P2P"), GetP2PFolder(false));
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=PtoPSecondPc.*")});
    if (!p.waitForFinished(120000))
        return "timeout";
    const QByteArray out = p.readAllStandardOutput();
    const int at = out.indexOf("ANSWER:");
    if (at < 0)
        return "no answer: " + out + p.readAllStandardError();
    return out.mid(at + 7, out.indexOf('\n', at) - at - 7);
}

// Without drive keys every folder kind resolves below the own configuration
// folder: the master reads its own MSTPC.INI and QB2.LOG as master files.
TEST_F(PtoPTree, FoldersWithoutDriveKeysAreTheOwnOnes)
{
    const QString own = GetP2PProgramFolder();
    EXPECT_EQ(own, QDir(UserConfigFolder()).absolutePath());
    EXPECT_EQ(GetMasterPcProgramFolder(false), own);
    EXPECT_EQ(GetP2PFolder(false), own + QStringLiteral("/P2P"));
    EXPECT_EQ(GetP2PDataFolder(false), own + QStringLiteral("/P2P/DATA007"));
    EXPECT_EQ(GetP2PIniPath(3, QStringLiteral("QB2.LOG")), own + QStringLiteral("/P2P/DATA007/QB2.LOG"));
    EXPECT_EQ(GetP2PIniPath(1, QStringLiteral("QBKANYO.INI")), DataFolder + QStringLiteral("/QBKANYO.INI"));
    EXPECT_EQ(GetP2PFileKind(true, true), 5);
    EXPECT_EQ(GetP2PFileKind(true, false), 7);
    EXPECT_EQ(GetP2PFileKind(false, true), 1);
    EXPECT_EQ(GetP2PFileKind(false, false), 3);

    // Created once, owner and group only; the second call creates nothing.
    EXPECT_TRUE(ForceP2PDataFolder(false));
    EXPECT_FALSE(ForceP2PDataFolder(true));
    EXPECT_FALSE(QFileInfo(GetP2PFolder(true)).permissions() & QFileDevice::ReadOther);

    EXPECT_TRUE(WriteMstPcIniString(QStringLiteral("INFO"), QStringLiteral("SETUP"), QStringLiteral("1")));
    EXPECT_TRUE(WriteP2PLogValue(QStringLiteral("IP"), QStringLiteral("IP001"), QStringLiteral("192.168.0.5")));
    EXPECT_EQ(ReadMstPcIniString(QStringLiteral("info"), QStringLiteral("setup")), QStringLiteral("1"));
    EXPECT_EQ(ReadP2PLogString(QStringLiteral("IP"), QStringLiteral("IP001")), QStringLiteral("192.168.0.5"));
    // The log is not kept in edition 4.
    TLK_EXEINFO.Edition = 4;
    EXPECT_FALSE(WriteP2PLogValue(QStringLiteral("IP"), QStringLiteral("IP002"), QStringLiteral("x")));
    TLK_EXEINFO.Edition = 2;
    EXPECT_EQ(ReadP2PLogString(QStringLiteral("IP"), QStringLiteral("IP002")), QString());
}

// A peer PC that once found the master unreachable stays offline for the
// run; master-side writes are skipped and reads are empty meanwhile.
TEST_F(PtoPTree, PeerStaysOfflineUntilReset)
{
    const QString master = Root.filePath(QStringLiteral("master"));
    SetMasterPcProgramFolder(master);
    SetMasterP2PFolder(master + QStringLiteral("/P2P"));

    TLK_EXEINFO.PcRole = 0;
    EXPECT_TRUE(IsMasterPcDataReachable()) << "a master never tests the disk";
    TLK_EXEINFO.PcRole = 1;
    EXPECT_FALSE(IsMasterPcProgramReachable());
    EXPECT_FALSE(WriteMstPcIniString(QStringLiteral("INFO"), QStringLiteral("SETUP"), QStringLiteral("1")));
    EXPECT_FALSE(QFileInfo::exists(master + QStringLiteral("/P2P")));

    WriteBytes(master + QStringLiteral("/QB2.INI"), "[CONTROL]\r\nVERSION=5\r\n");
    WriteBytes(master + QStringLiteral("/P2P/MSTPC.INI"), "[CONTROL]\r\nVERSION=6\r\n");
    EXPECT_FALSE(IsMasterPcDataReachable()) << "the share came back, but the run stays offline";
    EXPECT_EQ(ReadMstPcIniString(QStringLiteral("CONTROL"), QStringLiteral("VERSION")), QString());
    ResetPeerReachable();
    EXPECT_TRUE(IsMasterPcDataReachable());
    EXPECT_EQ(ReadMstPcIniString(QStringLiteral("CONTROL"), QStringLiteral("VERSION")), QStringLiteral("6"));

    // Versions compare as text.
    struct Case {
        const char* master;
        const char* own;
        int result;
    } const cases[] = {{"", "5", 0}, {"5", "5", 0}, {"6", "5", 1}, {"10", "9", -1}, {"4", "5", -1}};
    for (const Case& c : cases) {
        WriteBytes(master + QStringLiteral("/P2P/MSTPC.INI"), QByteArray("[CONTROL]\r\nVERSION=") + c.master + "\r\n");
        WriteSystemIni(QStringLiteral("CONTROL"), QStringLiteral("VERSION"), QString::fromLatin1(c.own));
        EXPECT_EQ(CompareMasterVersion(), c.result) << c.master << " against " << c.own;
    }
    WriteSystemIni(QStringLiteral("CONTROL"), QStringLiteral("VERSION"), QString());
}

TEST_F(PtoPTree, RegistrationIsTheExactAddress)
{
    EXPECT_FALSE(IsThisPcRegistered()) << "no MSTPC.INI";
    WriteBytes(GetP2PFolder(false) + QStringLiteral("/MSTPC.INI"), "[PC]\r\nPC001=192.168.0.9\r\nPC002= 192.168.0.10x\r\n");
    EXPECT_FALSE(IsThisPcRegistered());
    WriteBytes(GetP2PFolder(false) + QStringLiteral("/MSTPC.INI"),
               "[PC]\r\nPC001=192.168.0.9\r\nPC002=192.168.0.10\r\n");
    EXPECT_TRUE(IsThisPcRegistered());
    SetLocalIPAddressOverride(QStringLiteral("192.168.0.11"));
    EXPECT_FALSE(IsThisPcRegistered());
}

// Nested locks in one process; a second PC is refused with the holder's
// message, whose line feeds the file keeps as "(CR)".
TEST_F(PtoPTree, LockIsNestedHereAndRefusedToASecondPc)
{
    const QString msg = QStringLiteral("送信中です。\n少しお待ちください。\nＯＫで中止。");
    ASSERT_TRUE(LockP2PFolder(msg, QString()));
    ASSERT_TRUE(LockP2PFolder(QStringLiteral("inner"), QString())) << "nested";
    EXPECT_EQ(P2PLockCount(), 2);
    EXPECT_TRUE(IsP2PFolderLocked());

    const QByteArray info = ReadBytes(GetP2PFolder(false) + QStringLiteral("/LOCKINFO.INI"));
    EXPECT_TRUE(info.contains("(CR)")) << info.constData();
    EXPECT_FALSE(info.contains('\n' + QByteArray("少")));
    EXPECT_EQ(ReadP2PProfileString(2, QStringLiteral("LOCKINFO.INI"), QStringLiteral("007"), QStringLiteral("LOCKIP")),
              QStringLiteral("192.168.0.10"));
    EXPECT_EQ(GetP2PLockMessage(), msg) << "line feeds back";

    QString shown = msg;
    shown.replace(u'\n', QStringLiteral("<LF>"));
    EXPECT_EQ(QString::fromUtf8(RunAsSecondPc(QStringLiteral("lock"))), QStringLiteral("REFUSED|0|") + shown);

    // The inner release keeps the file lock; the outer one lets go.
    UnlockP2PFolder();
    EXPECT_TRUE(IsP2PFolderLocked());
    EXPECT_EQ(RunAsSecondPc(QStringLiteral("busy")), QByteArray("REFUSED|0|busy"));
    UnlockP2PFolder();
    EXPECT_FALSE(IsP2PFolderLocked());
    EXPECT_EQ(P2PLockCount(), 0);
    EXPECT_EQ(RunAsSecondPc(QStringLiteral("lock")), QByteArray("LOCKED|1|"));
    EXPECT_EQ(ReadP2PProfileString(2, QStringLiteral("LOCKINFO.INI"), QStringLiteral("007"), QStringLiteral("LOCKIP")),
              QStringLiteral("192.168.0.20"));

    // Edition 4 has no exchange lock: each procedure answers at once, and
    // neither the lock information nor the count is touched.
    TLK_EXEINFO.Edition = 4;
    EXPECT_TRUE(LockP2PFolder(QStringLiteral("x")));
    EXPECT_TRUE(IsP2PFolderLocked());
    EXPECT_EQ(P2PLockCount(), 0);
    WriteP2PLockInfo(QStringLiteral("server"));
    EXPECT_EQ(ReadP2PProfileString(2, QStringLiteral("LOCKINFO.INI"), QStringLiteral("007"), QStringLiteral("LOCKIP")),
              QStringLiteral("192.168.0.20"));
    EXPECT_NE(GetP2PLockMessage(), QStringLiteral("server"));
    ForceUnlockP2PFolder();
    EXPECT_EQ(P2PLockCount(), 0);
    EXPECT_TRUE(UnlockP2PFolder());
    TLK_EXEINFO.Edition = 2;
}

TEST_F(PtoPTree, PackListsHonourTheErrorNameAndIgnoreCase)
{
    const QString p2p = GetP2PDataFolder(false);
    for (const char* f : {"QBPC0002.INI", "QBPC0002.WFB", "qbpc0003.wfb", "QBPC0004.INI", "QBPC0004.WFB", "other.txt"})
        WriteBytes(p2p + u'/' + QString::fromLatin1(f), "x");
    WriteCompanyIni(QStringLiteral("QBPCLOG"), QStringLiteral("ERRORNAME"), QStringLiteral("QBPC0003"));

    QStringList list;
    GetPeerPcList(false, false, list);
    EXPECT_EQ(list, QStringList{QStringLiteral("QBPC0004")});
    GetPeerPcListAll(false, false, list);
    EXPECT_EQ(list, (QStringList{QStringLiteral("QBPC0002"), QStringLiteral("QBPC0003"), QStringLiteral("QBPC0004")}));
    EXPECT_TRUE(IsAnyPeerIniPresent());

    WriteBytes(p2p + QStringLiteral("/QBPC0004.INI"), "[QBPC]\r\nIP=192.168.0.5\r\n");
    EXPECT_TRUE(IsPeerDataWaiting(QStringLiteral("192.168.0.5")));
    EXPECT_FALSE(IsPeerDataWaiting(QStringLiteral("192.168.0.6")));
    QFile::remove(p2p + QStringLiteral("/QBPC0004.INI"));
    EXPECT_FALSE(IsAnyPeerIniPresent()) << "a pack without its INI is not complete";

    // The dummy INI keeps a stuck name listed; names with folder parts are
    // never made.
    EnsurePeerIniFile(QStringLiteral("QBPC0003"));
    EXPECT_TRUE(QFileInfo::exists(GetP2PDataFolder(true) + QStringLiteral("/QBPC0003.INI")));
    EnsurePeerIniFile(QStringLiteral("QBPC/../../evil"));
    EnsurePeerIniFile(QStringLiteral("../QBPC0001"));
    EXPECT_FALSE(QFileInfo::exists(GetP2PFolder(true) + QStringLiteral("/evil.INI")));
    EXPECT_FALSE(QFileInfo::exists(GetP2PFolder(true) + QStringLiteral("/QBPC0001.INI")));
    EXPECT_TRUE(GetP2PIniPath(3, QStringLiteral("../QB2.INI")).isEmpty());
    EXPECT_TRUE(GetP2PIniPath(3, QStringLiteral("a/b.INI")).isEmpty());
    EXPECT_EQ(ReadP2PIniString(3, QStringLiteral("../../QB2.INI"), QStringLiteral("CONTROL"), QStringLiteral("VERSION")),
              QString());
}

// A set named by hand in lower case is listed under the upper-case name its
// files then carry, so that the steps after the list find them; a file whose
// upper-case name is taken already stays as it was, and lists of the
// master's folder reached from elsewhere rename nothing.
TEST_F(PtoPTree, AHandMadeSetInLowerCaseIsFoundUnderItsUpperCaseName)
{
    const QString p2p = GetP2PDataFolder(true);
    WriteBytes(p2p + QStringLiteral("/qbpc0005.wfb"), "pack");
    WriteBytes(p2p + QStringLiteral("/QbPc0005.ini"), "[QBPC]\r\nIP=192.168.0.5\r\n");
    WriteBytes(p2p + QStringLiteral("/QBPC0006.WFB"), "upper");
    WriteBytes(p2p + QStringLiteral("/qbpc0006.WFB"), "lower");
    WriteBytes(p2p + QStringLiteral("/QBPC0006.INI"), "[QBPC]\r\nIP=192.168.0.6\r\n");

    QStringList list;
    GetPeerPcListAll(false, false, list);
    EXPECT_EQ(list, (QStringList{QStringLiteral("QBPC0005"), QStringLiteral("QBPC0006")}));
    EXPECT_TRUE(QFileInfo::exists(p2p + QStringLiteral("/qbpc0005.wfb"))) << "renamed from afar";

    GetPeerPcList(true, false, list);
    EXPECT_EQ(list, (QStringList{QStringLiteral("QBPC0005"), QStringLiteral("QBPC0006")}));
    EXPECT_EQ(QDir(p2p).entryList({QStringLiteral("*")}, QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("QBPC0005.INI"), QStringLiteral("QBPC0005.WFB"), QStringLiteral("QBPC0006.INI"),
                           QStringLiteral("QBPC0006.WFB"), QStringLiteral("qbpc0006.WFB")}));
    EXPECT_EQ(ReadP2PIniString(3, list.at(0) + QStringLiteral(".INI"), QStringLiteral("QBPC"), QStringLiteral("IP")),
              QStringLiteral("192.168.0.5"));
    EXPECT_TRUE(IsPeerDataWaiting(QStringLiteral("192.168.0.5")));
    QFile upper(p2p + QStringLiteral("/QBPC0006.WFB"));
    ASSERT_TRUE(upper.open(QIODevice::ReadOnly));
    EXPECT_EQ(upper.readAll(), QByteArray("upper"));
}

TEST_F(PtoPTree, QuarantineMovesOnlyOrphans)
{
    const QString p2p = GetP2PDataFolder(true);
    for (const char* f : {"QBPC0007.INI", "QBPC0007.WFB", "QBPC0008.WIB", "QBPC0008.WFB", "QBPC0009.INI"})
        WriteBytes(p2p + u'/' + QString::fromLatin1(f), "x");
    WriteBytes(DataFolder + QStringLiteral("/QBPC0005.WFB"), "x");

    TDM_PtoP dm;
    EXPECT_TRUE(dm.MoveAllErrorData());
    const QDir errors(GetP2PProgramFolder() + QStringLiteral("/ErrorData/DATA007"));
    const QStringList stamps = errors.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(stamps.size(), 1);
    QStringList moved = QDir(errors.filePath(stamps[0])).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(moved, (QStringList{QStringLiteral("DBF_QBPC0005.WFB"), QStringLiteral("P2P_QBPC0008.WFB"),
                                  QStringLiteral("P2P_QBPC0008.WIB"), QStringLiteral("P2P_QBPC0009.INI")}));
    EXPECT_TRUE(QFileInfo::exists(p2p + QStringLiteral("/QBPC0007.INI")));
    EXPECT_TRUE(QFileInfo::exists(p2p + QStringLiteral("/QBPC0007.WFB")));
    EXPECT_FALSE(dm.MoveAllErrorData()) << "nothing left to move";
    EXPECT_TRUE(Messages.isEmpty());
}

// Settings files that another PC wrote may be damaged or hostile: reads
// give empty values, and a file that does not load is never written over.
TEST_F(PtoPTree, DamagedSettingsFilesKeepTheirBytes)
{
    const QString path = GetP2PFolder(false) + QStringLiteral("/MSTPC.INI");
    // Lone lead bytes of code page 932 and a line of 100,000 characters.
    const QByteArray bad = QByteArray("[INFO]\r\nSETUP=1\x81\r\n[PC]\r\nPC001=") + QByteArray(100000, '9') + "\r\n";
    WriteBytes(path, bad);
    EXPECT_FALSE(IsThisPcRegistered());
    // Another key written: every line it did not touch keeps its bytes.
    EXPECT_TRUE(WriteMstPcIniString(QStringLiteral("INFO"), QStringLiteral("NETSHARE"), QStringLiteral("1")));
    QByteArray expected = bad;
    expected.replace("SETUP=1\x81\r\n", "SETUP=1\x81\r\nNETSHARE=1\r\n");
    EXPECT_EQ(ReadBytes(path), expected);

    // An over-long lock message of another PC is cut for the box.
    WriteP2PProfileString(2, QStringLiteral("LOCKINFO.INI"), QStringLiteral("007"), QStringLiteral("LOCKMSG"),
                          QString(5000, u'あ'));
    EXPECT_EQ(GetP2PLockMessage().size(), 1000);
}

// The second PC's side of the tests above (skipped unless started by them).
TEST(PtoPSecondPc, Run)
{
    const QString mode = QString::fromLocal8Bit(qgetenv("QB_TEST_SECOND_PC"));
    if (mode.isEmpty())
        GTEST_SKIP() << "started by the tests of the exchange lock";
    TLK_EXEINFO.CompanyCd = 7;
    TLK_EXEINFO.Edition = 2;
    TLK_EXEINFO.PcRole = 0;
    SetMasterP2PFolder(QString::fromLocal8Bit(qgetenv("QB_TEST_MASTER_P2P")));
    SetLocalIPAddressOverride(QStringLiteral("192.168.0.20"));
    QStringList seen;
    const TQBMessageDialogHook kept = SetMessageDialogHook([&](const TQBMessageRequest& r) {
        seen << r.Text;
        return dmrOk;
    });
    const bool locked = LockP2PFolder(QStringLiteral("second"),
                                      mode == QLatin1String("busy") ? QStringLiteral("busy") : QString());
    const int count = P2PLockCount();
    if (locked)
        UnlockP2PFolder();
    SetMessageDialogHook(kept);
    QString shown = seen.join(QStringLiteral("#"));
    shown.replace(u'\n', QStringLiteral("<LF>"));
    const QByteArray answer = QByteArray(locked ? "LOCKED|" : "REFUSED|") + QByteArray::number(count) + '|'
                              + shown.toUtf8();
    std::printf("ANSWER:%s\n", answer.constData());
    std::fflush(stdout);
}

} // namespace
