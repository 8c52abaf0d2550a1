/*
 * Drives the layer that maps Windows drive letters and share names to Linux folders, and checks
 * the paths, letters, volumes and error codes it gives back. SetUp writes a table file and a mount
 * file over a fresh temporary root; a test then edits one of them, or calls a mapping function,
 * and asks again without any reload call. Both tables and the last error belong to the process,
 * not to the fixture, so a change stays in force for later calls until TearDown drops it, and an
 * error code must be read before the next call that may set it.
 */
#include "platform/win/Drives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

// A drive table and a mount table of the test's own: C: and D: are folders
// of a temporary root, the share \\srv\sh another, Z: is connected to it.
class DrivesTableTest : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    // Expected paths are built as text on this prefix.
    QString root;
    QString mountFile;
    // The mount table as it should stand. The file is written whole from this list, so a test that
    // takes a line out must call WriteMounts itself.
    QStringList mountLines;

    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        // Links in the temporary path are resolved once here. The validity check comes first
        // because canonicalFilePath gives an empty string for a folder that does not exist.
        root = QFileInfo(tmp.path()).canonicalFilePath();
        for (const char* f : {"c", "d", "share"})
            QDir().mkpath(root + u'/' + QLatin1String(f));
        mountFile = root + QStringLiteral("/mountinfo");
        // One line in the form of /proc/self/mountinfo: the mount folder is the fifth field, and
        // the file system and its source follow the lone dash. It mounts ext4 on "/", which is why
        // C: is later expected to report EXT4.
        mountLines = {QStringLiteral("1 0 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw")};
        WriteMounts();
        QFile::remove(DriveTableFileName());
        // The single arg call fills in every %1. Z: has no folder of its own and reaches
        // root/share through the share's entry, so removing the letter leaves the share mapped.
        WriteTable(QStringLiteral("[Drive C]\nFolder=%1/c\n[Drive D]\nFolder=%1/d\nType=fixed\n"
                                  "[Drive Z]\nShare=\\\\srv\\sh\n[Share \\\\srv\\sh]\nFolder=%1/share\n")
                       .arg(root));
    }
    void TearDown() override
    {
        // ExpandFileNameKeepsTheFormAndTheRoot moves the process into root. It has to leave before
        // tmp deletes that tree, or the next test would start in a folder that no longer exists.
        QDir::setCurrent(QDir::tempPath());
        SetMountTableFile(QString());
        QFile::remove(DriveTableFileName());
    }
    // A failed ASSERT in a helper like this returns from the helper alone; the calling test runs
    // on, already marked as failed.
    void WriteMounts()
    {
        QFile f(mountFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write((mountLines.join(u'\n') + u'\n').toUtf8());
        // Closing flushes the buffered text, so the file is complete before its name is handed
        // over.
        f.close();
        SetMountTableFile(mountFile);
    }
    // The list's size plus 10 serves as mount id and as minor device number, so the first mount
    // added gets 11. Point "/m a" with vfat, /dev/x and ro gives "11 1 8:11 / /m\040a ro - vfat
    // /dev/x rw": a blank is escaped because blanks separate the fields, and read-only shows in
    // the mount's own options while the closing ones stay rw.
    void AddMount(const QString& point, const QString& fs, const QString& source, bool ro = false)
    {
        mountLines << QStringLiteral("%1 1 8:%1 / %2 %3 - %4 %5 rw")
                          .arg(mountLines.size() + 10)
                          .arg(QString(point).replace(u' ', QStringLiteral("\\040")), ro ? QStringLiteral("ro") : QStringLiteral("rw"), fs, source);
        WriteMounts();
    }
    // Replaces the table without going through the mapping functions, as an edit by hand would.
    // The text must already hold its final paths, since nothing is filled in here.
    static void WriteTable(const QString& text)
    {
        QDir().mkpath(QFileInfo(DriveTableFileName()).path());
        QFile f(DriveTableFileName());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
    }
    // Bit 0 of the mask is A, so C, D and Z are bits 2, 3 and 25 and read as "CDZ". The letters
    // come out in alphabetical order whatever their order in the table.
    static QString Letters()
    {
        QString s;
        const Cardinal mask = GetLogicalDrives();
        for (int i = 0; i < 26; ++i)
            if (mask & (1u << i))
                s += QChar(u'A' + i);
        return s;
    }
    // Looks up the effective user in the password database rather than in the environment. Without
    // an entry there the name is empty.
    static QString Login()
    {
        const passwd* pw = ::getpwuid(::geteuid());
        return pw ? QString::fromLocal8Bit(pw->pw_name) : QString();
    }
};

// Without a table file, C: is the user's root and nothing else exists.
TEST_F(DrivesTableTest, BuiltInTableIsTheUsersRootAsC)
{
    // SetUp has already written a table, so it has to go before the built-in one can show.
    QFile::remove(DriveTableFileName());
    EXPECT_EQ(Letters(), QStringLiteral("C"));
    TDriveMapping c;
    ASSERT_TRUE(FindDriveMapping(u'c', c));
    // The built-in C: does not lie below the test's root; its folder is the value of QB_USER_ROOT,
    // cleaned.
    EXPECT_EQ(c.Folder, QDir::cleanPath(qEnvironmentVariable("QB_USER_ROOT")));
    EXPECT_EQ(GetDriveType(QStringLiteral("C:\\")), DRIVE_FIXED);
    EXPECT_EQ(GetDriveType(QStringLiteral("Q:\\")), DRIVE_NO_ROOT_DIR);
}

TEST_F(DrivesTableTest, WindowsPathsToLocalPaths)
{
    QDir().mkpath(root + QStringLiteral("/c/Data"));
    // Opening for writing is enough to create the empty file. Its mixed case, like that of Data,
    // is what the rows spelled DATA and file.txt must find; levels that do not exist keep the
    // spelling they were given.
    QFile(root + QStringLiteral("/c/Data/File.TXT")).open(QIODevice::WriteOnly);
    // A closing separator is kept below the drive's folder, so "c:/Data/" still ends in a slash,
    // but the drive's root comes back as the bare folder. An empty string means that there is no
    // local path.
    struct Row {
        QString path, local;
    } rows[] = {
        {QStringLiteral("C:\\Data\\a.txt"), root + QStringLiteral("/c/Data/a.txt")},
        {QStringLiteral("c:/Data/"), root + QStringLiteral("/c/Data/")},
        {QStringLiteral("C:\\"), root + QStringLiteral("/c")},
        // ".." never leaves the drive's folder.
        {QStringLiteral("C:\\..\\..\\etc\\passwd"), root + QStringLiteral("/c/etc/passwd")},
        {QStringLiteral("C:\\Data\\.\\x\\..\\a.txt"), root + QStringLiteral("/c/Data/a.txt")},
        // Existing levels are found without regard to case.
        {QStringLiteral("C:\\DATA\\file.txt"), root + QStringLiteral("/c/Data/File.TXT")},
        {QStringLiteral("C:\\DATA\\new\\x.txt"), root + QStringLiteral("/c/Data/new/x.txt")},
        {QStringLiteral("\\\\srv\\sh\\x\\y.txt"), root + QStringLiteral("/share/x/y.txt")},
        {QStringLiteral("\\\\SRV\\SH\\..\\..\\x"), root + QStringLiteral("/share/x")},
        {QStringLiteral("Z:\\x"), root + QStringLiteral("/share/x")},
        // Letters and shares outside the table have no local path.
        {QStringLiteral("Q:\\x"), QString()},
        {QStringLiteral("\\\\other\\s\\x"), QString()},
        {QStringLiteral("\\\\srv"), QString()},
        // Local paths stay local; "\" separates there too.
        {QStringLiteral("/abs/x\\y"), QStringLiteral("/abs/x/y")},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ToLocalPath(r.path), r.local) << qPrintable(r.path);
}

// A browser rooted at a server alone lists its shares: the folder standing
// for the server holds the folders of all of them.
TEST_F(DrivesTableTest, AServerAloneStandsForTheFolderOfItsShares)
{
    for (const char* f : {"ts/C", "ts/D/deeper", "far/E"})
        QDir().mkpath(root + u'/' + QLatin1String(f));
    // The two tsclient folders meet in root/ts, while those of the server two, far/E and
    // ts/D/deeper, have nothing in common below root. A server with a single share, as srv from
    // SetUp, stands for the parent of that share's folder.
    ASSERT_TRUE(SetShareMapping(QStringLiteral("\\\\tsclient\\C"), root + QStringLiteral("/ts/C")));
    ASSERT_TRUE(SetShareMapping(QStringLiteral("\\\\tsclient\\D"), root + QStringLiteral("/ts/D")));
    ASSERT_TRUE(SetShareMapping(QStringLiteral("\\\\two\\E"), root + QStringLiteral("/far/E")));
    ASSERT_TRUE(SetShareMapping(QStringLiteral("\\\\two\\F"), root + QStringLiteral("/ts/D/deeper")));
    struct Row {
        QString server, folder;
    } rows[] = {
        {QStringLiteral("\\\\tsClient"), root + QStringLiteral("/ts")},
        {QStringLiteral("\\\\TSCLIENT\\"), root + QStringLiteral("/ts")},
        {QStringLiteral("\\\\two"), root},
        {QStringLiteral("\\\\srv"), root},
        // a server without shares, a share and a drive are no server
        {QStringLiteral("\\\\other"), QString()},
        {QStringLiteral("\\\\tsclient\\C"), QString()},
        {QStringLiteral("C:\\"), QString()},
        {QString(), QString()},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ServerFolder(r.server), r.folder) << qPrintable(r.server);
    EXPECT_EQ(ToLocalPath(QStringLiteral("\\\\tsClient")), QString()) << "a path names a share";
}

TEST_F(DrivesTableTest, LocalPathsToWindowsPaths)
{
    // E: lies inside C:'s folder, so a file in Data belongs to two drives and the choice between
    // them can be seen.
    TDriveMapping e;
    e.Letter = u'E';
    e.Folder = root + QStringLiteral("/c/Data");
    ASSERT_TRUE(SetDriveMapping(e));
    struct Row {
        QString local, win;
    } rows[] = {
        {root + QStringLiteral("/c/Work/a.txt"), QStringLiteral("C:\\Work\\a.txt")},
        {root + QStringLiteral("/c"), QStringLiteral("C:\\")},
        {root + QStringLiteral("/c/Work/"), QStringLiteral("C:\\Work\\")},
        // The deepest drive folder wins.
        {root + QStringLiteral("/c/Data/a.txt"), QStringLiteral("E:\\a.txt")},
        // A name that only begins like a drive's folder is not on it.
        {root + QStringLiteral("/cc/a.txt"), root + QStringLiteral("/cc/a.txt")},
        // The letter connected to a share comes before the share itself.
        {root + QStringLiteral("/share/x"), QStringLiteral("Z:\\x")},
        {QStringLiteral("/elsewhere/x"), QStringLiteral("/elsewhere/x")},
        {QStringLiteral("D:\\as\\is"), QStringLiteral("D:\\as\\is")},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ToWindowsPath(r.local), r.win) << qPrintable(r.local);
    // With the letter gone the same folder is still known by its share, so the path falls back to
    // the share's name.
    ASSERT_TRUE(RemoveDriveMapping(u'Z'));
    EXPECT_EQ(ToWindowsPath(root + QStringLiteral("/share/x")), QStringLiteral("\\\\srv\\sh\\x"));
}

TEST_F(DrivesTableTest, ExpandFileNameKeepsTheFormAndTheRoot)
{
    ASSERT_TRUE(SetCurrentDir(QStringLiteral("C:\\")));
    QDir().mkpath(root + QStringLiteral("/c/Cur"));
    // The rows without a full path start here: "sub\x" continues from C:\Cur, "\Top" takes just
    // its drive, and "C:rel" continues from C:\Cur. "D:rel" starts at the root of D:, because the
    // current folder is on another drive.
    ASSERT_TRUE(SetCurrentDir(QStringLiteral("C:\\Cur")));
    EXPECT_EQ(GetCurrentDir(), QStringLiteral("C:\\Cur"));
    // Expansion works on the text: the folders a and b need not exist, a drive letter keeps its
    // case, and ".." stops at the drive's root or at the share.
    struct Row {
        QString in, out;
    } rows[] = {
        {QStringLiteral("C:\\a\\..\\b\\"), QStringLiteral("C:\\b\\")},
        {QStringLiteral("C:\\Data\\."), QStringLiteral("C:\\Data")},
        {QStringLiteral("C:\\.."), QStringLiteral("C:\\")},
        {QStringLiteral("d:/x//y"), QStringLiteral("d:\\x\\y")},
        {QStringLiteral("\\\\s\\h\\a\\..\\.."), QStringLiteral("\\\\s\\h")},
        {QStringLiteral("/a/../../b"), QStringLiteral("/b")},
        {QStringLiteral("sub\\x"), QStringLiteral("C:\\Cur\\sub\\x")},
        {QStringLiteral("\\Top"), QStringLiteral("C:\\Top")},
        {QStringLiteral("C:rel"), QStringLiteral("C:\\Cur\\rel")},
        {QStringLiteral("D:rel"), QStringLiteral("D:\\rel")},
        {QString(), QString()},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ExpandFileName(r.in), r.out) << qPrintable(r.in);
}

// The table file: written through, read back by another look, and a
// damaged file is neither used nor overwritten.
TEST_F(DrivesTableTest, TableFileRoundTripAndDamagedFile)
{
    TDriveMapping f;
    f.Letter = u'f';
    // Stored in cleaned form: "d/../f/" becomes "f" without the closing slash, and the letter f is
    // written as F. The folder does not exist, which does not stop the entry from being accepted.
    f.Folder = root + QStringLiteral("/d/../f/");
    f.Type = DRIVE_CDROM;
    f.Label = QStringLiteral("ディスク");
    ASSERT_TRUE(SetDriveMapping(f));
    QFile file(DriveTableFileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    file.close();
    EXPECT_TRUE(text.contains(QStringLiteral("[Drive F]\nFolder=") + root + QStringLiteral("/f\nType=cdrom\nLabel=ディスク")));

    // Rewritten by hand: read again.
    WriteTable(text + QStringLiteral("\n[Drive G]\nFolder=/g\nType=floppy\n"));
    TDriveMapping g;
    ASSERT_TRUE(FindDriveMapping(u'G', g));
    EXPECT_EQ(g.Type, DRIVE_REMOVABLE);
    // The table names no device for G:, so this name is derived from the type. A floppy counts as
    // removable but gets a device name of its own.
    EXPECT_EQ(g.Device, QStringLiteral("\\Device\\Floppy0"));
    EXPECT_EQ(Letters(), QStringLiteral("CDFGZ"));

    // Entries that cannot be used are left out.
    WriteTable(QStringLiteral("[Drive C]\nFolder=relative\n[Drive D]\nFolder=/d\n[Later]\nKey=1\n"));
    // A table that can be read is used as it stands: losing C: to its relative folder does not
    // bring the built-in C: back, and the unknown section Later does no harm.
    EXPECT_EQ(Letters(), QStringLiteral("D"));

    // One line that is no setting spoils the whole file, the valid entry before it included. The
    // built-in table then answers, which the folder of C: shows: it is not "/c".
    const QString damaged = QStringLiteral("[Drive C]\nFolder=/c\nthis is not a setting\n");
    WriteTable(damaged);
    EXPECT_EQ(Letters(), QStringLiteral("C"));
    TDriveMapping c;
    ASSERT_TRUE(FindDriveMapping(u'C', c));
    EXPECT_EQ(c.Folder, QDir::cleanPath(qEnvironmentVariable("QB_USER_ROOT"))) << "built-in table";
    // While the file is damaged both setters must fail, as a change written through would replace
    // the text its owner still has to repair.
    EXPECT_FALSE(SetDriveMapping(f));
    EXPECT_FALSE(SetShareMapping(QStringLiteral("\\\\a\\b"), QStringLiteral("/x")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), damaged);
}

TEST_F(DrivesTableTest, InvalidEntriesAreRefused)
{
    // One mapping is reused with one thing wrong at a time: first the letter, then a folder that
    // is not absolute, then a share name that lacks the share after the server.
    TDriveMapping m;
    m.Letter = u'1';
    m.Folder = QStringLiteral("/x");
    EXPECT_FALSE(SetDriveMapping(m));
    m.Letter = u'H';
    m.Folder = QStringLiteral("relative/x");
    EXPECT_FALSE(SetDriveMapping(m));
    m.Folder.clear();
    m.Share = QStringLiteral("\\\\server");
    EXPECT_FALSE(SetDriveMapping(m));
    EXPECT_FALSE(SetShareMapping(QStringLiteral("\\\\srv\\sh\\deeper"), QStringLiteral("/x")));
    EXPECT_FALSE(SetShareMapping(QStringLiteral("\\\\srv\\sh"), QStringLiteral("rel")));
}

// The volume of each kind of letter, and why it fails.
TEST_F(DrivesTableTest, VolumeInformationByKindOfDrive)
{
    const QString cd = root + QStringLiteral("/cd");
    const QString usb = root + QStringLiteral("/usb");
    // Both folders exist but have nothing mounted on them. For a CD or removable letter that means
    // no medium, whereas C: is ready as a plain folder.
    QDir().mkpath(cd);
    QDir().mkpath(usb);
    QFile(root + QStringLiteral("/plainfile")).open(QIODevice::WriteOnly);
    WriteTable(QStringLiteral("[Drive C]\nFolder=%1/c\n[Drive E]\nFolder=%1/cd\nType=cdrom\n"
                              "[Drive F]\nFolder=%1/usb\nType=removable\n[Drive G]\nFolder=%1/missing\n"
                              "[Drive H]\nFolder=%1/plainfile\n[Drive R]\nShare=\\\\nowhere\\x\n"
                              "[Share \\\\srv\\sh]\nFolder=%1/share\n")
                   .arg(root));
    struct Row {
        const char* root;
        bool ok;
        Cardinal error;
    } before[] = {
        {"C:\\", true, 0},
        {"E:\\", false, ERROR_NOT_READY},  // a CD drive without a disc
        {"F:\\", false, ERROR_NOT_READY},  // a card reader without a card
        {"G:\\", false, ERROR_NOT_READY},
        {"H:\\", false, ERROR_UNRECOGNIZED_VOLUME},
        {"R:\\", false, ERROR_BAD_NETPATH},
        {"Q:\\", false, 3},
        {"\\\\srv\\sh\\", true, 0},
        {"\\\\nowhere\\x\\", false, ERROR_BAD_NETPATH},
    };
    for (const Row& r : before) {
        TVolumeInformation info;
        // A marker no row expects: it shows up if a failing call sets no error, and success must
        // replace it with 0.
        SetLastError(12345);
        EXPECT_EQ(GetVolumeInformation(QString::fromLatin1(r.root), info), r.ok) << r.root;
        EXPECT_EQ(GetLastError(), r.error) << r.root;
    }
    // Media arrive: a disc and a read-only card.
    AddMount(cd, QStringLiteral("iso9660"), QStringLiteral("/dev/sr0"));
    // The card is read-only by its mount options alone, and that has to reach ReadOnly below.
    AddMount(usb, QStringLiteral("vfat"), QStringLiteral("/dev/sdz1"), true);
    TVolumeInformation e, f, c;
    ASSERT_TRUE(GetVolumeInformation(QStringLiteral("E:"), e));
    EXPECT_EQ(e.FileSystemName, QStringLiteral("CDFS"));
    ASSERT_TRUE(GetVolumeInformation(QStringLiteral("F:\\"), f));
    EXPECT_EQ(f.FileSystemName, QStringLiteral("FAT32"));
    EXPECT_TRUE(f.ReadOnly);
    ASSERT_TRUE(GetVolumeInformation(QStringLiteral("C:\\"), c));
    // C: has no mount of its own, so its file system is that of the nearest mount above it, the
    // ext4 line from SetUp.
    EXPECT_EQ(c.FileSystemName, QStringLiteral("EXT4"));
    EXPECT_FALSE(c.ReadOnly);
    EXPECT_GT(c.MaxComponentLength, 0u);
    QString dev;
    ASSERT_TRUE(QueryDosDevice(QStringLiteral("E:"), dev));
    EXPECT_EQ(dev, QStringLiteral("\\Device\\CdRom0"));
    std::uint64_t avail = 0, total = 0, totalFree = 0;
    EXPECT_TRUE(GetDiskFreeSpaceEx(QStringLiteral("C:\\"), avail, total, totalFree));
    EXPECT_GT(total, 0u);
    // total still holds the size of C: from the call before, so the zero expected below shows that
    // a failure clears the results.
    EXPECT_FALSE(GetDiskFreeSpaceEx(QStringLiteral("G:\\"), avail, total, totalFree));
    EXPECT_EQ(GetLastError(), ERROR_NOT_READY);
    EXPECT_EQ(total, 0u);
}

// Media the desktop mounts get the free letters from D: on.
TEST_F(DrivesTableTest, MediaLetters)
{
    const QString user = Login();
    AddMount(QStringLiteral("/media/") + user + QStringLiteral("/USB STICK"), QStringLiteral("vfat"), QStringLiteral("/dev/sdz1"));
    AddMount(QStringLiteral("/run/media/") + user + QStringLiteral("/DISC"), QStringLiteral("udf"), QStringLiteral("/dev/sr9"));
    // This mount lies outside the desktop's media folders and must get no letter.
    AddMount(QStringLiteral("/mnt/other"), QStringLiteral("ext4"), QStringLiteral("/dev/sdy1"));
    // D: is taken by the table: the media get E: and F:, in the order of
    // their mount folders.
    EXPECT_EQ(Letters(), QStringLiteral("CDEFZ"));
    TDriveMapping e, f;
    ASSERT_TRUE(FindDriveMapping(u'E', e));
    ASSERT_TRUE(FindDriveMapping(u'F', f));
    EXPECT_EQ(e.Folder, QStringLiteral("/media/") + user + QStringLiteral("/USB STICK"));
    EXPECT_TRUE(e.Automatic);
    EXPECT_EQ(e.Type, DRIVE_REMOVABLE);
    // The label is the last part of the mount folder, with the escaped blank of the mount table
    // turned back into a space.
    EXPECT_EQ(e.Label, QStringLiteral("USB STICK"));
    EXPECT_EQ(f.Type, DRIVE_CDROM);
    // The label of an automatic letter cannot be changed; the call fails with error 5.
    EXPECT_FALSE(SetVolumeLabel(QStringLiteral("E:\\"), QStringLiteral("X")));
    EXPECT_EQ(GetLastError(), Cardinal(5));

    // Both media are still in the mount table; switching the feature off is enough to take their
    // letters away.
    ASSERT_TRUE(SetRemovableMediaLetters(false));
    EXPECT_EQ(Letters(), QStringLiteral("CDZ"));
}

TEST_F(DrivesTableTest, NetworkConnections)
{
    QDir().mkpath(root + QStringLiteral("/nas/sub"));
    AddMount(root + QStringLiteral("/nas"), QStringLiteral("cifs"), QStringLiteral("//fileserver/data"));
    TDriveMapping n;
    n.Letter = u'N';
    // N: is a plain folder to the table; its connection comes from the cifs mount above it. The
    // mount's source turns into \\fileserver\data and the rest of the path, sub, is added, and the
    // drive counts as remote although no type was set.
    n.Folder = root + QStringLiteral("/nas/sub");
    ASSERT_TRUE(SetDriveMapping(n));
    QString remote;
    EXPECT_EQ(WNetGetConnection(QStringLiteral("Z:"), remote), 0u);
    EXPECT_EQ(remote, QStringLiteral("\\\\srv\\sh"));
    EXPECT_EQ(WNetGetConnection(QStringLiteral("N:"), remote), 0u);
    EXPECT_EQ(remote, QStringLiteral("\\\\fileserver\\data\\sub"));
    EXPECT_EQ(GetDriveType(QStringLiteral("N:\\")), DRIVE_REMOTE);
    // A letter that exists but is local gives another error than one that does not exist. The
    // failure also empties remote, which still held the name of N:.
    EXPECT_EQ(WNetGetConnection(QStringLiteral("C:"), remote), ERROR_NOT_CONNECTED);
    EXPECT_TRUE(remote.isEmpty());
    EXPECT_EQ(WNetGetConnection(QStringLiteral("Q:"), remote), ERROR_INVALID_DRIVE);
}

// A folder chosen where a drive is asked for gets a letter from Z: down
// (Z: is taken here), keeps it when chosen again, and works as a drive
// whose root is the folder; a missing folder gets none.
TEST_F(DrivesTableTest, AChosenFolderStandsForADrive)
{
    for (const char* f : {"medium", "master"})
        QDir().mkpath(root + u'/' + QLatin1String(f));
    struct Case {
        QString Folder;
        QChar Letter;
    };
    // The order of the rows matters, as they run on one table: medium takes Y:, the same folder
    // with a closing slash finds Y: again, and master gets the next letter down, X:. The folder of
    // D: already has a letter and keeps it. A null QChar means that no letter was given.
    const Case cases[] = {
        {root + QStringLiteral("/medium"), u'Y'},
        {root + QStringLiteral("/medium/"), u'Y'},
        {root + QStringLiteral("/master"), u'X'},
        {root + QStringLiteral("/d"), u'D'},
        {root + QStringLiteral("/missing"), QChar()},
        {QString(), QChar()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Folder.toStdString());
        EXPECT_EQ(AssignFolderDrive(c.Folder), c.Letter);
    }
    EXPECT_EQ(ToLocalPath(QStringLiteral("Y:\\QBMSTPC.INI")), root + QStringLiteral("/medium/QBMSTPC.INI"));
    TVolumeInformation vi;
    EXPECT_TRUE(GetVolumeInformation(QStringLiteral("X:\\"), vi));
    // Just two letters have been added, so the repeated, missing and empty folders left nothing
    // behind.
    EXPECT_EQ(Letters(), QStringLiteral("CDXYZ"));
}

TEST_F(DrivesTableTest, MasksMatchAsTheSystemMatched)
{
    struct Row {
        const char* name;
        const char* mask;
        bool match;
    } rows[] = {
        {"a.txt", "*.*", true},      {"noext", "*.*", true},     {"A.TXT", "*.txt", true},
        {"a.txt.bak", "*.txt", false}, {"abc", "*.", true},      {"a.b", "*.", false},
        {"ab.txt", "?.txt", false},  {"a.txt", "??.txt", true},  {"a.txt", "a?.txt", true},
        {"abc", "abc.*", true},      {"abc.d", "abc.*", true},   {"x12", "x*2", true},
        {"日本語.csv", "日本*.CSV", true}, {"ab", "a?c", false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(MatchesMask(QString::fromUtf8(r.name), QString::fromUtf8(r.mask)), r.match) << r.name << " " << r.mask;
}

// Which entries a search returns, by mask and attributes.
TEST_F(DrivesTableTest, FindFirstAttributesAndOrder)
{
    const QString d = root + QStringLiteral("/c/Find");
    QDir().mkpath(d + QStringLiteral("/sub"));
    // Created out of order and in mixed case, so the sorted lists below cannot come from the order
    // of creation.
    for (const char* f : {"b.TXT", "a.txt", ".hidden", "noext"})
        QFile(d + u'/' + QLatin1String(f)).open(QIODevice::WriteOnly);
    QFile ro(d + QStringLiteral("/a.txt"));
    ASSERT_TRUE(ro.open(QIODevice::WriteOnly));
    ro.write("12345");
    ro.close();
    // Set after the five bytes are written. The file still turns up in searches with attribute 0,
    // so read-only need not be asked for.
    ASSERT_TRUE(SetFileAttributes(QStringLiteral("C:\\Find\\a.txt"), faReadOnly));
    // Joins the names in the order the search returns them. A search that fails at once gives an
    // empty string, and FindClose is called in that case too.
    auto list = [](const QString& path, int attr) {
        QStringList names;
        TSearchRec r;
        for (int e = FindFirst(path, attr, r); e == 0; e = FindNext(r))
            names << r.Name;
        FindClose(r);
        return names.join(u' ');
    };
    // Plain files are returned whatever the attributes; hidden entries and folders come in
    // addition when asked for. The names have the spelling on disk, so A.TXT returns a.txt.
    struct Row {
        const char* path;
        int attr;
        const char* names;
    } rows[] = {
        {"C:\\Find\\*.txt", 0, "a.txt b.TXT"},
        {"C:\\Find\\*.*", 0, "a.txt b.TXT noext"},
        {"C:\\Find\\*.*", faHidden, ".hidden a.txt b.TXT noext"},
        {"C:\\Find\\*.*", faDirectory, ". .. a.txt b.TXT noext sub"},
        {"C:\\Find\\*", faAnyFile, ". .. .hidden a.txt b.TXT noext sub"},
        {"C:\\Find\\*.", 0, "noext"},
        {"C:\\find\\A.TXT", 0, "a.txt"},
        {"C:\\Find\\none*", faAnyFile, ""},
    };
    for (const Row& r : rows)
        EXPECT_EQ(list(QString::fromLatin1(r.path), r.attr), QString::fromLatin1(r.names)) << r.path << " " << r.attr;

    TSearchRec r;
    ASSERT_EQ(FindFirst(QStringLiteral("C:\\Find\\a.txt"), 0, r), 0);
    EXPECT_EQ(r.Size, 5);
    EXPECT_EQ(r.Attr, faReadOnly);
    // The packed file time counts in steps of two seconds, so 13:05:07 comes back as 13:05:06 (7 /
    // 2 * 2 = 6), and the milliseconds are dropped.
    EXPECT_EQ(FileDateToDateTime(r.Time), QDateTime(r.TimeStamp.date(), QTime(r.TimeStamp.time().hour(), r.TimeStamp.time().minute(), r.TimeStamp.time().second() / 2 * 2)));
    EXPECT_EQ(FindNext(r), int(ERROR_NO_MORE_FILES));
    FindClose(r);
    EXPECT_EQ(FindFirst(QStringLiteral("C:\\Missing\\*.*"), 0, r), 3);
    EXPECT_EQ(FindFirst(QStringLiteral("Q:\\*.*"), 0, r), 3);
    // A drive root has no "." and "..".
    EXPECT_EQ(list(QStringLiteral("C:\\*.*"), faDirectory), QStringLiteral("Find"));
    ASSERT_TRUE(SetFileAttributes(QStringLiteral("C:\\Find\\a.txt"), faNormal));
    EXPECT_EQ(GetFileAttributes(QStringLiteral("C:\\Find\\a.txt")), faNormal);
    EXPECT_EQ(GetFileAttributes(QStringLiteral("C:\\Find")), faDirectory);
    // A missing last name gives error 2, a missing folder on the way to it error 3. Both return -1
    // in place of the attributes.
    EXPECT_EQ(GetFileAttributes(QStringLiteral("C:\\Find\\gone")), -1);
    EXPECT_EQ(GetLastError(), Cardinal(2));
    EXPECT_EQ(GetFileAttributes(QStringLiteral("C:\\Gone\\gone")), -1);
    EXPECT_EQ(GetLastError(), Cardinal(3));
}

// A medium mounted on a removable letter arrives; unmounted it leaves.
TEST_F(DrivesTableTest, DeviceChangesReportArrivalAndRemoval)
{
    const QString usb = root + QStringLiteral("/usb");
    QDir().mkpath(usb);
    TDriveMapping f;
    f.Letter = u'F';
    f.Folder = usb;
    f.Type = DRIVE_REMOVABLE;
    ASSERT_TRUE(SetDriveMapping(f));
    std::vector<std::pair<unsigned, Cardinal>> seen;
    // The handler refers to a local vector, so it must be removed before the test ends.
    const int id = AddDeviceChangeHandler([&seen](unsigned ev, Cardinal mask) { seen.emplace_back(ev, mask); });
    // Nothing has changed since the handler was added: an empty removable drive that was already
    // there is not reported.
    CheckDeviceChanges();
    EXPECT_TRUE(seen.empty());
    AddMount(usb, QStringLiteral("vfat"), QStringLiteral("/dev/sdz1"));
    CheckDeviceChanges();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, DBT_DEVICEARRIVAL);
    // The mask has the bit of the letter, as in GetLogicalDrives: F is bit 5.
    EXPECT_EQ(seen[0].second, 1u << 5);
    seen.clear();
    // Takes out the line AddMount has just appended, which unmounts the card.
    mountLines.removeLast();
    WriteMounts();
    // A letter taken out of the table counts as a removal too. Both changes fall into one check
    // and are reported one by one in the order of the letters, D: (bit 3) before F: (bit 5).
    ASSERT_TRUE(RemoveDriveMapping(u'D'));
    CheckDeviceChanges();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(DBT_DEVICEREMOVECOMPLETE, Cardinal(1u << 3)));
    EXPECT_EQ(seen[1], std::make_pair(DBT_DEVICEREMOVECOMPLETE, Cardinal(1u << 5)));
    RemoveDeviceChangeHandler(id);
    seen.clear();
    // The same mount was reported as an arrival above, so silence now shows that the handler is
    // gone.
    AddMount(usb, QStringLiteral("vfat"), QStringLiteral("/dev/sdz1"));
    CheckDeviceChanges();
    EXPECT_TRUE(seen.empty());
}

TEST_F(DrivesTableTest, KarnoltGivesTheOwnerFullAccess)
{
    const QString folder = root + QStringLiteral("/c/Ace");
    QDir().mkpath(folder);
    // The owner's write permission is taken away first, so that its return can be put down to the
    // call.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const auto exports = KarnoltExports();
    ASSERT_EQ(exports.size(), 1u);
    EXPECT_EQ(exports[0].Name, QByteArray("VRM_AddAce"));
    // The table holds an untyped entry point, so the cast relies on the name checked just before
    // it to promise this signature.
    auto addAce = reinterpret_cast<TVRMAddAce>(exports[0].Proc);
    EXPECT_EQ(addAce("C:\\Ace"), 0);
    EXPECT_TRUE(QFileInfo(folder).permissions() & QFileDevice::WriteOwner);
    EXPECT_EQ(addAce("C:\\Missing"), 3);
    EXPECT_EQ(addAce(""), 3);
}

TEST_F(DrivesTableTest, ErrorCodesAndTexts)
{
    struct Row {
        int os;
        Cardinal win;
    } rows[] = {{EROFS, 19}, {EACCES, 5}, {ENOSPC, 112}, {EIO, 31}, {ENOMEDIUM, 1112}, {EEXIST, 183}, {ENOTDIR, 3}};
    for (const Row& r : rows)
        EXPECT_EQ(WinErrorFromOsError(r.os), r.win) << r.os;
    // ENOENT does not say which part of the path is missing, so the path decides: the parent of
    // C:\nofile exists, giving 2, while that of C:\nodir\nofile does not, giving 3.
    EXPECT_EQ(WinErrorFromOsError(ENOENT, QStringLiteral("C:\\nofile")), 2u);
    EXPECT_EQ(WinErrorFromOsError(ENOENT, QStringLiteral("C:\\nodir\\nofile")), 3u);
    EXPECT_EQ(SysErrorMessage(21), QStringLiteral("デバイスの準備ができていません。"));
    // A code without a text of its own must still give the user something to read.
    EXPECT_FALSE(SysErrorMessage(99999).isEmpty());
}
