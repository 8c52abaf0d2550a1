#include "util/ssDrive.h"

#include "platform/maker/Library.h"
#include "platform/win/Drives.h"
#include "platform/win/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

// Drive letters of the test's own: each letter a folder of a temporary
// root, with a mount table that says what is mounted where.
class ssDriveTest : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    QString root;
    QStringList mounts;
    QString table;

    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        root = QFileInfo(tmp.path()).canonicalFilePath();
        mounts = {QStringLiteral("1 0 8:1 / / rw - ext4 /dev/sda1 rw")};
        WriteMounts();
        table.clear();
        Drive(u'C', QStringLiteral("fixed"));
    }
    void TearDown() override
    {
        SetMountTableFile(QString());
        QFile::remove(DriveTableFileName());
        for (const char* lib : {"Besvind.DLL", "pelvisk.DLL", "Karnolt.DLL"})
            UninstallLibrary(ProgramFolder(), QString::fromLatin1(lib));
    }
    // A letter on a folder of its own; returns the folder.
    QString Drive(QChar letter, const QString& type, const QString& extra = QString())
    {
        const QString folder = root + u'/' + letter;
        QDir().mkpath(folder);
        table += QStringLiteral("[Drive %1]\nFolder=%2\nType=%3\n%4").arg(letter).arg(folder, type, extra);
        QDir().mkpath(QFileInfo(DriveTableFileName()).path());
        QFile f(DriveTableFileName());
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(table.toUtf8());
        return folder;
    }
    // A medium (file system fs) mounted on a letter's folder.
    void Mount(QChar letter, const QString& fs, bool readOnly = false)
    {
        mounts << QStringLiteral("%1 1 8:9 / %2/%3 %4 - %5 /dev/sdz%1 rw")
                      .arg(mounts.size() + 10)
                      .arg(root, QString(letter), readOnly ? QStringLiteral("ro") : QStringLiteral("rw"), fs);
        WriteMounts();
    }
    void WriteMounts()
    {
        const QString file = root + QStringLiteral("/mountinfo");
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write((mounts.join(u'\n') + u'\n').toUtf8());
        f.close();
        SetMountTableFile(file);
    }
};

static int ssDriveTestDVDRAM(const char* letter)
{
    return letter && letter[0] == 'E' ? 1 : 0;
}

static QStringList& ssDriveTestFormatCalls()
{
    static QStringList calls;
    return calls;
}

static int ssDriveTestFmtDisk(QWidget*, int drive)
{
    ssDriveTestFormatCalls() << QStringLiteral("disk %1").arg(drive);
    return 0;
}

static int ssDriveTestAddAce(const char*)
{
    return 7;
}

TEST_F(ssDriveTest, LetterIsUpperCasedAndQueryObjectsFollowIt)
{
    Drive(u'D', QStringLiteral("removable"));
    Mount(u'D', QStringLiteral("vfat"));
    TssDrive drv;
    EXPECT_EQ(drv.DriveLetter(), QChar(u'C'));
    EXPECT_TRUE(drv.IsFixed());
    drv.SetDriveLetter(u'd');
    EXPECT_EQ(drv.DriveLetter(), QChar(u'D'));
    EXPECT_EQ(drv.DriveString(), QStringLiteral("D:"));
    EXPECT_EQ(drv.DriveType(), 2);
    EXPECT_TRUE(drv.IsMODisk());
    EXPECT_TRUE(drv.IsFAT32());
    EXPECT_EQ(drv.FileSystemName(), QStringLiteral("FAT32"));
}

namespace {

// While it lives, the user is an unprivileged one when the tests run as
// root (who lists and enters every folder): the real and effective ids, as
// access checks use the real ones; the saved ids stay root, so they come
// back. The folders on the way to the drive table and to the test's drives
// are opened to others meanwhile.
class ssDriveTestAsOtherUser {
public:
    explicit ssDriveTestAsOtherUser(const QStringList& Folders)
    {
        if (::geteuid() != 0)
            return;
        for (const QString& f : Folders) {
            struct stat st {};
            const QByteArray enc = QFile::encodeName(f);
            if (::stat(enc.constData(), &st) == 0 && ::chmod(enc.constData(), (st.st_mode & 07777) | 0755) == 0)
                FModes.append({enc, mode_t(st.st_mode & 07777)});
        }
        FGroup = ::setresgid(kNobody, kNobody, 0) == 0;
        FUser = FGroup && ::setresuid(kNobody, kNobody, 0) == 0;
        EXPECT_TRUE(FUser);
    }
    ~ssDriveTestAsOtherUser()
    {
        if (FUser)
            (void)::setresuid(0, 0, 0);
        if (FGroup)
            (void)::setresgid(0, 0, 0);
        for (const auto& [f, m] : FModes)
            (void)::chmod(f.constData(), m);
    }
    ssDriveTestAsOtherUser(const ssDriveTestAsOtherUser&) = delete;
    ssDriveTestAsOtherUser& operator=(const ssDriveTestAsOtherUser&) = delete;
    static constexpr uid_t kNobody = 65534;

private:
    bool FGroup = false;
    bool FUser = false;
    QList<std::pair<QByteArray, mode_t>> FModes;
};

} // namespace

// IsExist, IsReady, IsMediaOK and the error left for each kind of trouble.
TEST_F(ssDriveTest, ReadinessByCondition)
{
    Drive(u'E', QStringLiteral("cdrom"));                 // no disc
    Drive(u'F', QStringLiteral("removable"));             // write-protected card
    Mount(u'F', QStringLiteral("vfat"), true);
    const QString g = Drive(u'G', QStringLiteral("fixed")); // a file, not a volume
    QDir(g).removeRecursively();
    QFile(g).open(QIODevice::WriteOnly);
    // A root that its user may write and enter but not list: its volume
    // cannot be read (access denied), yet it takes new files.
    const QString h = Drive(u'H', QStringLiteral("fixed"));
    ASSERT_EQ(::chmod(QFile::encodeName(h).constData(), 0333), 0);
    // One that may only be entered: no listing, no new file.
    const QString i = Drive(u'I', QStringLiteral("fixed"));
    ASSERT_EQ(::chmod(QFile::encodeName(i).constData(), 0111), 0);
    struct Row {
        char16_t letter;
        bool writeCheck;
        bool exist, ready, mediaOK;
        int error;
        Cardinal lastError;
    } rows[] = {
        {u'Q', false, false, false, false, 0, 15},
        {u'C', false, true, true, true, 0, 0},
        {u'C', true, true, true, true, 0, 0},
        {u'E', false, true, false, false, 21, 21},
        {u'E', true, true, false, false, 21, 21},
        {u'F', false, true, true, true, 0, 0},
        {u'F', true, true, false, false, 29, 19},
        // Another volume error counts as ready; with the write check the
        // write test decides.
        {u'G', false, true, true, false, 1005, 1005},
        {u'G', true, true, false, false, 29, 1005},
        {u'H', false, true, true, false, 5, 5},
        {u'H', true, true, true, false, 5, 5},
        {u'I', false, true, true, false, 5, 5},
        {u'I', true, true, false, false, 29, 5},
    };
    for (const Row& r : rows) {
        // Root lists every folder: the rows of H and I run as another user.
        std::optional<ssDriveTestAsOtherUser> other;
        if (r.letter == u'H' || r.letter == u'I')
            other.emplace(QStringList{QString::fromLocal8Bit(qgetenv("QB_USER_ROOT")),
                                      QFileInfo(DriveTableFileName()).path(), tmp.path()});
        TssDrive drv;
        drv.SetDriveLetter(QChar(r.letter));
        drv.SetWriteCheck(r.writeCheck);
        const QString what = QString(QChar(r.letter)) + (r.writeCheck ? QStringLiteral(" write") : QString());
        EXPECT_EQ(drv.IsExist(), r.exist) << qPrintable(what);
        EXPECT_EQ(drv.IsReady(), r.ready) << qPrintable(what);
        EXPECT_EQ(GetLastError(), r.lastError) << qPrintable(what);
        EXPECT_EQ(drv.Error(), r.error) << qPrintable(what);
        EXPECT_EQ(drv.IsMediaOK(), r.mediaOK) << qPrintable(what);
        EXPECT_EQ(ssDriveMediaError(QChar(r.letter), r.writeCheck), r.mediaOK ? 0u : r.lastError) << qPrintable(what);
        if (!r.mediaOK) {
            EXPECT_EQ(drv.FreeSpace(), 0);
            EXPECT_EQ(drv.TotalSpace(), 0);
        }
    }
    // The write test of a root that takes new files leaves nothing there.
    EXPECT_EQ(QDir(h).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).size(), 0);
    TssDrive c;
    EXPECT_GT(c.TotalSpace(), 0);
}

// The write test leaves nothing behind, on either of its two ways.
TEST_F(ssDriveTest, WriteTestLeavesNothingBehind)
{
    const QString d = Drive(u'D', QStringLiteral("removable"));
    Mount(u'D', QStringLiteral("ntfs3"));
    const QString c = root + QStringLiteral("/C");
    for (char16_t l : {u'C', u'D'}) {
        TssDrive drv;
        drv.SetDriveLetter(QChar(l));
        drv.SetWriteCheck(true);
        EXPECT_TRUE(drv.IsReady());
        EXPECT_EQ(drv.Error(), 0);
    }
    EXPECT_TRUE(QDir(c).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    EXPECT_TRUE(QDir(d).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    TssDrive ntfs;
    ntfs.SetDriveLetter(u'D');
    EXPECT_TRUE(ntfs.IsNTFS());
}

// A write-protected NTFS medium fails the folder test and the file test.
TEST_F(ssDriveTest, WriteProtectedNtfsMedium)
{
    Drive(u'D', QStringLiteral("removable"));
    Mount(u'D', QStringLiteral("ntfs"), true);
    TssDrive drv;
    drv.SetDriveLetter(u'D');
    drv.SetWriteCheck(true);
    EXPECT_FALSE(drv.IsReady());
    EXPECT_EQ(drv.Error(), 29);
    EXPECT_EQ(GetLastError(), 19u);
}

TEST_F(ssDriveTest, DvdRamDriveThroughTheMakersLibrary)
{
    Drive(u'E', QStringLiteral("cdrom"));
    Drive(u'F', QStringLiteral("cdrom"));
    {
        TssDrive drv;
        drv.SetDriveLetter(u'E');
        EXPECT_EQ(drv.DriveType(), 5) << "without Besvind.DLL there is no DVD-RAM drive";
        EXPECT_FALSE(drv.IsDVDRAM());
    }
    InstallLibrary(ProgramFolder(), QStringLiteral("Besvind.DLL"), {{"IsDVDRAM", reinterpret_cast<FARPROC>(&ssDriveTestDVDRAM)}});
    TssDrive e;
    e.SetDriveLetter(u'E');
    EXPECT_EQ(e.DriveType(), 2);
    EXPECT_TRUE(e.IsCDROM());
    EXPECT_TRUE(e.IsDVDRAM());
    EXPECT_TRUE(e.IsMODisk());
    EXPECT_FALSE(e.IsFloppy());
    TssDrive f;
    f.SetDriveLetter(u'F');
    EXPECT_EQ(f.DriveType(), 5);
    EXPECT_FALSE(f.IsDVDRAM());
}

TEST_F(ssDriveTest, WalkAdmitsDrivesByKindAndStops)
{
    Drive(u'A', QStringLiteral("floppy"));
    Drive(u'D', QStringLiteral("fixed"));
    Drive(u'E', QStringLiteral("cdrom"));
    Drive(u'N', QStringLiteral("remote"));
    Drive(u'R', QStringLiteral("ramdisk"));
    struct Row {
        TDriveWalkKind kind;
        bool floppy;
        const char* letters;
    } rows[] = {
        {dwFixedDrives, false, "CD"},   {dwAllDrives, false, "CDENR"}, {dwAllDrives, true, "ACDENR"},
        {dwLocalDrives, false, "CDER"}, {dwLocalDrives, true, "ACDER"}, {dwRemoteDrives, false, "N"},
    };
    for (const Row& r : rows) {
        TssDriveWalk walk;
        walk.DriveKind = r.kind;
        walk.IncludeFloppy = r.floppy;
        QString seen;
        walk.OnFoundDrive = [&seen](TssDrive* d) { seen += d->DriveLetter(); };
        walk.Execute();
        EXPECT_EQ(seen, QString::fromLatin1(r.letters)) << int(r.kind) << r.floppy;
    }
    TssDriveWalk walk;
    QString seen;
    walk.OnFoundDrive = [&](TssDrive* d) {
        seen += d->DriveLetter();
        walk.Stop();
    };
    walk.Execute();
    EXPECT_EQ(seen, QStringLiteral("C"));
    EXPECT_TRUE(walk.StopFlag());
    EXPECT_EQ(GetFirstFloppyDrive(), QStringLiteral("A"));
}

TEST_F(ssDriveTest, IsEmptyCountsHiddenEntries)
{
    const QString d = Drive(u'D', QStringLiteral("fixed"));
    TssDrive drv;
    drv.SetDriveLetter(u'D');
    EXPECT_TRUE(drv.IsEmpty());
    QDir().mkpath(d + QStringLiteral("/.System Volume Information"));
    EXPECT_FALSE(drv.IsEmpty());
}

TEST_F(ssDriveTest, VolumeLabelUncAndLabelChange)
{
    Drive(u'D', QStringLiteral("fixed"), QStringLiteral("Label=DATA\n"));
    table += QStringLiteral("[Drive Z]\nShare=\\\\srv\\sh\n[Share \\\\srv\\sh]\nFolder=%1/D\n").arg(root);
    Drive(u'Y', QStringLiteral("fixed"));
    TssDrive drv;
    drv.SetDriveLetter(u'D');
    EXPECT_EQ(drv.VolumeLabel(), QStringLiteral("DATA"));
    EXPECT_GT(drv.MaxNameLength(), 0);
    EXPECT_TRUE(drv.UNC().isEmpty());
    EXPECT_TRUE(drv.SetVolLabel(QStringLiteral("新ラベル")));
    EXPECT_EQ(drv.VolumeLabel(), QStringLiteral("新ラベル"));
    drv.SetDriveLetter(u'Z');
    EXPECT_EQ(drv.UNC(), QStringLiteral("\\\\srv\\sh"));
    EXPECT_TRUE(drv.IsRemote());
    drv.SetDriveLetter(u'Q');
    EXPECT_FALSE(drv.SetVolLabel(QStringLiteral("X")));
    EXPECT_TRUE(drv.VolumeLabel().isEmpty());
    EXPECT_EQ(drv.MaxNameLength(), 0);
}

TEST_F(ssDriveTest, FormatGoesToTheMakersLibraryForRemovableDisksOnly)
{
    Drive(u'E', QStringLiteral("removable"));
    TssDrive drv;
    drv.SetDriveLetter(u'E');
    drv.FormatRemovableDisk(); // no library: nothing
    ssDriveTestFormatCalls().clear();
    InstallLibrary(ProgramFolder(), QStringLiteral("pelvisk.DLL"), {{"ssFmtDisk", reinterpret_cast<FARPROC>(&ssDriveTestFmtDisk)}});
    drv.FormatRemovableDisk();
    drv.FormatRemovableDiskDialog(); // no such export: nothing
    drv.SetDriveLetter(u'C');
    drv.FormatRemovableDisk();
    EXPECT_EQ(ssDriveTestFormatCalls(), QStringList{QStringLiteral("disk 4")});
}

TEST_F(ssDriveTest, AddFolderAceOnlyOnNtfs)
{
    const QString d = Drive(u'D', QStringLiteral("fixed"));
    QDir().mkpath(d + QStringLiteral("/New"));
    EXPECT_FALSE(AddFolderAce(QString()));
    EXPECT_TRUE(AddFolderAce(QStringLiteral("D:\\New"))) << "ext4: nothing to do";
    Mount(u'D', QStringLiteral("ntfs3"));
    // The loader installs the program's own libraries on first use; take
    // away a Karnolt.DLL that may be among them.
    LoadLibrary(QStringLiteral("NoSuchLibrary.DLL"));
    UninstallLibrary(ProgramFolder(), QString::fromLatin1(KarnoltFileName));
    try {
        AddFolderAce(QStringLiteral("D:\\New"));
        ADD_FAILURE() << "no ErrAce";
    } catch (const ErrAce& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Karnolt.DLLファイルが存在しないか、もしくは壊れています。 (126)"));
    }
    InstallLibrary(ProgramFolder(), QString::fromLatin1(KarnoltFileName), {{"Other", reinterpret_cast<FARPROC>(&ssDriveTestAddAce)}});
    try {
        AddFolderAce(QStringLiteral("D:\\New"));
        ADD_FAILURE() << "no ErrAce";
    } catch (const ErrAce& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Karnolt.DLL関数の取得に失敗しました。 (127)"));
    }
    InstallLibrary(ProgramFolder(), QString::fromLatin1(KarnoltFileName), {{"VRM_AddAce", reinterpret_cast<FARPROC>(&ssDriveTestAddAce)}});
    EXPECT_FALSE(AddFolderAce(QStringLiteral("D:\\New"))) << "the library answered an error";
    InstallLibrary(ProgramFolder(), QString::fromLatin1(KarnoltFileName), KarnoltExports());
    EXPECT_TRUE(AddFolderAce(QStringLiteral("D:\\New")));
    EXPECT_TRUE(AddFolderAce(d + QStringLiteral("/New"))) << "a local path counts on its drive";
}

TEST_F(ssDriveTest, ComSpecDrive)
{
    const QByteArray saved = qgetenv("COMSPEC");
    const QByteArray saved2 = qgetenv("ComSpec");
    qunsetenv("COMSPEC");
    qunsetenv("ComSpec");
    EXPECT_EQ(GetComSpecDrive(), QStringLiteral("C"));
    qputenv("ComSpec", "e:\\windows\\cmd.exe");
    EXPECT_EQ(GetComSpecDrive(), QStringLiteral("E"));
    qputenv("COMSPEC", "d:\\windows\\cmd.exe");
    EXPECT_EQ(GetComSpecDrive(), QStringLiteral("D"));
    qunsetenv("COMSPEC");
    qunsetenv("ComSpec");
    if (!saved.isNull())
        qputenv("COMSPEC", saved);
    if (!saved2.isNull())
        qputenv("ComSpec", saved2);
}
