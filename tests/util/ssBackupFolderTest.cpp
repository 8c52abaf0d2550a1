#include "util/ssBackupFolder.h"

#include "platform/maker/Library.h"
#include "platform/win/Drives.h"
#include "platform/win/Folders.h"
#include "util/ssCommonFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The company root at a fixed place.
class ssBackupTestFolders : public TssCommonFolder {
public:
    QString Root = QStringLiteral("C:\\Root");
    QString GetCompanyRootFolder() override { return Root; }
};

// C: and D: fixed, E: a card reader, F: a CD drive, each a folder of a
// temporary root; a mount table says which media are in.
class ssBackupFolderTest : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    QString root;
    QStringList mounts;
    QString table;
    ssBackupTestFolders folders;

    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        root = QFileInfo(tmp.path()).canonicalFilePath();
        mounts = {QStringLiteral("1 0 8:1 / / rw - ext4 /dev/sda1 rw")};
        for (const char* d : {"C", "D", "E", "F"})
            QDir().mkpath(root + u'/' + QLatin1String(d));
        table = QStringLiteral("[Drive C]\nFolder=%1/C\nType=fixed\n[Drive D]\nFolder=%1/D\nType=fixed\n"
                               "[Drive E]\nFolder=%1/E\nType=removable\n[Drive F]\nFolder=%1/F\nType=cdrom\n")
                    .arg(root);
        WriteTable();
        WriteMounts();
        TssCommonFolder::SetObject(&folders);
    }
    void TearDown() override
    {
        TssCommonFolder::SetObject(nullptr);
        SetMountTableFile(QString());
        QFile::remove(DriveTableFileName());
        UninstallLibrary(ProgramFolder(), QString::fromLatin1(KarnoltFileName));
    }
    void WriteTable()
    {
        QDir().mkpath(QFileInfo(DriveTableFileName()).path());
        QFile f(DriveTableFileName());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(table.toUtf8());
    }
    void WriteMounts()
    {
        QFile f(root + QStringLiteral("/mountinfo"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write((mounts.join(u'\n') + u'\n').toUtf8());
        f.close();
        SetMountTableFile(f.fileName());
    }
    void Mount(const QString& folder, const QString& fs, bool readOnly = false)
    {
        mounts << QStringLiteral("%1 1 8:9 / %2 %3 - %4 /dev/sdz1 rw")
                      .arg(mounts.size() + 10)
                      .arg(folder, readOnly ? QStringLiteral("ro") : QStringLiteral("rw"), fs);
        WriteMounts();
    }
    // Runs GetBackupFolder; the error code, or -1 with the path.
    static int Backup(const QString& drive, const QString& sub, int mode, QString& path)
    {
        try {
            GetBackupFolder(drive, sub, mode, path, true);
            return -1;
        } catch (const EBakdtException& e) {
            EXPECT_EQ(e.Message(), BakdtErrorMessage(e.ErrorCode));
            EXPECT_EQ(e.ErrorMsg, e.Message());
            return e.ErrorCode;
        }
    }
    // Every folder below the temporary root, to see what a call made.
    QStringList Folders() const
    {
        QStringList all;
        std::function<void(const QString&)> walk = [&](const QString& d) {
            for (const QString& n : QDir(d).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
                all << QString(d + u'/' + n).mid(root.size() + 1);
                walk(d + u'/' + n);
            }
        };
        walk(root);
        return all;
    }
};

TEST_F(ssBackupFolderTest, RemovableDriveGetsTheFolderAtItsRoot)
{
    Mount(root + QStringLiteral("/E"), QStringLiteral("vfat"));
    QString path;
    EXPECT_EQ(Backup(QStringLiteral("e"), QStringLiteral("X\\DATA001"), 0, path), -1);
    EXPECT_EQ(path, QStringLiteral("E:\\X\\DATA001"));
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/E/X/DATA001")).isDir());
    // The restore finds it.
    QString again;
    EXPECT_EQ(Backup(QStringLiteral("E:\\"), QStringLiteral("X\\DATA001"), 1, again), -1);
    EXPECT_EQ(again, path);
}

TEST_F(ssBackupFolderTest, FixedDriveGetsTheCompanyRootMovedToIt)
{
    QString path;
    EXPECT_EQ(Backup(QStringLiteral("D"), QStringLiteral("Sub"), 0, path), -1);
    EXPECT_EQ(path, QStringLiteral("D:\\Root\\BAKDT\\Sub"));
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/D/Root/BAKDT/Sub")).isDir());
    // An empty sub folder and a company root given as a local path.
    folders.Root = root + QStringLiteral("/C/Company");
    EXPECT_EQ(Backup(QStringLiteral("D"), QString(), 0, path), -1);
    EXPECT_EQ(path, QStringLiteral("D:\\Company\\BAKDT"));
}

// Each drive problem is its numbered error, and nothing is made.
TEST_F(ssBackupFolderTest, DriveProblemsRaiseBeforeAnyFolderIsMade)
{
    const QString g = root + QStringLiteral("/G");
    QFile(g).open(QIODevice::WriteOnly); // a drive whose volume is broken
    table += QStringLiteral("[Drive G]\nFolder=%1\nType=fixed\n").arg(g);
    WriteTable();
    Mount(root + QStringLiteral("/E"), QStringLiteral("vfat"), true); // write-protected card
    const QStringList before = Folders();
    struct Row {
        const char* drive;
        int mode;
        int code;
    } rows[] = {
        {"Q", 0, 2}, {"Q", 1, 2},  // no such drive
        {"F", 0, 3}, {"F", 1, 3},  // a CD drive without a disc
        {"E", 0, 5},               // write-protected
        {"E", 1, 10},              // readable, but no backup there
        {"G", 0, 4},               // not formatted
        {"D", 1, 10},              // a restore never makes the folder
    };
    for (const Row& r : rows) {
        QString path = QStringLiteral("old");
        EXPECT_EQ(Backup(QString::fromLatin1(r.drive), QStringLiteral("X\\DATA001"), r.mode, path), r.code) << r.drive << r.mode;
        EXPECT_TRUE(path.isEmpty());
    }
    EXPECT_EQ(Folders(), before);
}

TEST_F(ssBackupFolderTest, NoFreeSpace)
{
    // The process file system takes no new file and has no free space.
    table += QStringLiteral("[Drive P]\nFolder=/proc\nType=fixed\n");
    WriteTable();
    QString path;
    EXPECT_EQ(Backup(QStringLiteral("P"), QStringLiteral("Sub"), 0, path), 7);
}

// On NTFS the anchor folder gets the maker's access entry first.
TEST_F(ssBackupFolderTest, NtfsDrivesNeedTheAccessLibrary)
{
    Mount(root + QStringLiteral("/E"), QStringLiteral("ntfs3"));
    LoadLibrary(QStringLiteral("NoSuchLibrary.DLL")); // the program's own libraries are in place
    UninstallLibrary(ProgramFolder(), QString::fromLatin1(KarnoltFileName));
    QString path;
    EXPECT_EQ(Backup(QStringLiteral("E"), QStringLiteral("X\\DATA001"), 0, path), 11);
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/E/X")).isDir()) << "the anchor is made before its access entry";
    EXPECT_FALSE(QFileInfo(root + QStringLiteral("/E/X/DATA001")).exists());

    QDir(root + QStringLiteral("/E/X")).removeRecursively();
    InstallLibrary(ProgramFolder(), QString::fromLatin1(KarnoltFileName), KarnoltExports());
    EXPECT_EQ(Backup(QStringLiteral("E"), QStringLiteral("X\\DATA001"), 0, path), -1);
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/E/X/DATA001")).isDir());

    Mount(root + QStringLiteral("/D"), QStringLiteral("ntfs3"));
    EXPECT_EQ(Backup(QStringLiteral("D"), QStringLiteral("Sub"), 0, path), -1);
    EXPECT_EQ(path, QStringLiteral("D:\\Root\\BAKDT\\Sub"));
}

TEST_F(ssBackupFolderTest, Messages)
{
    EXPECT_EQ(BakdtErrorMessage(0), QStringLiteral("正常終了"));
    EXPECT_EQ(BakdtErrorMessage(7), QStringLiteral("指定されたドライブは、退避に必要な空き領域が不足しています。\r\n"
                                                   "不要なファイルを削除して空き領域を確保するか、別のドライブを指定してください。"));
    EXPECT_EQ(BakdtErrorMessage(9), QStringLiteral("フォルダの作成に失敗したため、退避処理を中止します。"));
    EXPECT_TRUE(BakdtErrorMessage(12).isEmpty());
}
