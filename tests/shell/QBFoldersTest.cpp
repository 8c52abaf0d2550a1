// Folders of the program and the small file operations.
#include "platform/win/Folders.h"
#include "shell/QBFolders.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Gives each test an empty temporary directory and collects folder messages with their codes. The
// two ini files, the company folder and TLK_EXEINFO belong to the whole process, so they are reset
// to keep one test from influencing the next.
class QBFoldersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        QFile::remove(SystemIniFileName());
        QFile::remove(CompanyListIniFileName());
        TLK_EXEINFO.Clear();
        SetFolderMessageProc([this](const QString& Text, int Code) {
            Messages << Text;
            Codes << Code;
        });
    }
    void TearDown() override
    {
        // The installed function points into this fixture and has to be dropped before the fixture
        // is destroyed.
        SetFolderMessageProc({});
        SetCompanyIniFolder(QString());
        QFile::remove(SystemIniFileName());
        QFile::remove(CompanyListIniFileName());
        TLK_EXEINFO.Clear();
    }
    QString Path(const QString& Name) const { return Dir.path() + "/" + Name; }

    QTemporaryDir Dir;
    QStringList Messages;
    QList<int> Codes;
};

TEST_F(QBFoldersTest, ProgramTempAndWorkFolders)
{
    const QString program = GetProgramFolder();
    EXPECT_EQ(program, QCoreApplication::applicationDirPath());
    EXPECT_FALSE(program.endsWith('/'));
    QString out;
    GetProgramFolder(out);
    EXPECT_EQ(out, program);

    // Scratch files go below the user's data folder, never the program's.
    const QString temp = GetTempFolder();
    EXPECT_EQ(temp, UserDataFolder() + "/Tmp");
    // The folder exists once its name has been returned; the caller need not create it.
    EXPECT_TRUE(QFileInfo(temp).isDir());
    // The slash is part of the comparison, so a sibling folder whose name merely begins like the
    // program's does not count as inside it.
    EXPECT_FALSE(temp.startsWith(program + "/"));

    TLK_EXEINFO.CompanyGroupCd = "G01";
    TLK_EXEINFO.CloudUserSeq = 12;
    // The argument selects the branch, 0 for TMP and 1 for RENDO, followed by group code and user
    // number. This path ends in a slash, unlike those of GetTempFolder and GetProgramFolder.
    EXPECT_EQ(GetWorkFolder(0), UserDataFolder() + "/TMP/G01/12/");
    EXPECT_EQ(GetWorkFolder(1), UserDataFolder() + "/RENDO/G01/12/");
    EXPECT_TRUE(QFileInfo(GetWorkFolder(1)).isDir());
    // A group code never leads out of the folder.
    TLK_EXEINFO.CompanyGroupCd = "../x";
    // Both dots and the slash each become an underscore, so ../x turns into the single name ___x.
    EXPECT_EQ(GetWorkFolder(0), UserDataFolder() + "/TMP/___x/12/");
    TLK_EXEINFO.CompanyGroupCd.clear();
    // An empty group code becomes 0, which keeps the path at the same depth.
    EXPECT_EQ(GetWorkFolder(0), UserDataFolder() + "/TMP/0/12/");
}

TEST_F(QBFoldersTest, CompanyFoldersAndDatabaseNames)
{
    SetCompanyIniFolder(Dir.path() + "/");
    EXPECT_EQ(GetDataFolder(), Dir.path());

    // Entries are found under the three-digit code, so company 5 reads 005. The trailing backslash
    // is dropped before the file name is added.
    WriteCompanyListIni("005", "DbFolder", "/data/QBDATA/005\\");
    EXPECT_EQ(GetCompanyDbFileName(5, "WFB"), "/data/QBDATA/005/WGNDT005.WFB");
    EXPECT_EQ(GetCompanyDbFileName(5, "LZH"), "/data/QBDATA/005/WGNDT005.LZH");
    // The demo company names its database file in the registry.
    WriteCompanyListIni("001", "DbFolder", "/u/QBDATA/001");
    WriteCompanyListIni("001", "DbName", "QB2.FDB");
    // The stored name replaces the whole file name, extension included, for WFB and fdb. LZH
    // ignores it and still gets the name built from the company number.
    EXPECT_EQ(GetCompanyDbFileName(1, "WFB"), "/u/QBDATA/001/QB2.FDB");
    EXPECT_EQ(GetCompanyDbFileName(1, "fdb"), "/u/QBDATA/001/QB2.FDB");
    EXPECT_EQ(GetCompanyDbFileName(1, "LZH"), "/u/QBDATA/001/WGNDT001.LZH");
    // The open company without a registry entry: its data folder.
    TLK_EXEINFO.CompanyCd = 9;
    EXPECT_EQ(GetCompanyDbFileName(9, "WFB"), Dir.path() + "/WGNDT009.WFB");
    // Company 8 is neither registered nor open, so there is no folder to build on and the result
    // is empty.
    EXPECT_EQ(GetCompanyDbFileName(8, "WFB"), "");
}

TEST_F(QBFoldersTest, ExportAndPdfFoldersAreRemembered)
{
    const QString docs = GetMyDocumentsFolder();
    EXPECT_EQ(GetExportFolder(), docs);
    SaveExportFolder(Dir.path() + "/");
    EXPECT_EQ(ReadSystemIni("Control", "KiridashiFolder"), Dir.path());
    EXPECT_EQ(GetExportFolder(), Dir.path());
    QString out;
    // An empty key means the default one, KiridashiFolder.
    GetExportFolder("", out);
    EXPECT_EQ(out, Dir.path());
    // Own key; the documents folder is stored as empty.
    SaveExportFolder(docs, "CsvFolder");
    EXPECT_EQ(ReadSystemIni("Control", "CsvFolder"), "");
    EXPECT_EQ(GetExportFolder("CsvFolder"), docs);
    // A remembered folder that is gone gives the documents folder.
    SaveExportFolder(Dir.path() + "/gone", "CsvFolder");
    EXPECT_EQ(GetExportFolder("CsvFolder"), docs);
    // Cloud edition outside the demo: only the terminal client's drives.
    WriteSystemIni("Control", "ISQB4CLOUD", "1");
    // The folder stored above still exists, but as a local path it is passed over here.
    EXPECT_EQ(GetExportFolder(), "\\\\tsClient");
    WriteSystemIni("Control", "KiridashiFolder", "\\\\TSCLIENT\\C\\work");
    // The client prefix is recognised whatever its case, and the stored spelling is returned.
    EXPECT_EQ(GetExportFolder(), "\\\\TSCLIENT\\C\\work");
    WriteSystemIni("Control", "DEMOENV", "1");
    WriteSystemIni("Control", "KiridashiFolder", Dir.path());
    // With DEMOENV set, a local folder is accepted again although ISQB4CLOUD is still 1.
    EXPECT_EQ(GetExportFolder(), Dir.path());

    EXPECT_EQ(GetClientFolder(""), docs);
    EXPECT_EQ(GetClientFolder(Dir.path() + "/"), Dir.path());

    EXPECT_EQ(GetPdfFolder("ESTM"), docs);
    // Takes the name of the saved file and remembers the folder it lies in.
    SavePdfFolder("ESTM", Path("見積1.pdf"));
    EXPECT_EQ(GetPdfFolder("ESTM"), Dir.path());
    GetPdfFolder("ESTM", out);
    EXPECT_EQ(out, Dir.path());
    // An empty key gives the documents folder even though a folder is stored for ESTM.
    EXPECT_EQ(GetPdfFolder(""), docs);
}

TEST_F(QBFoldersTest, DelimitersFoldersAndFinding)
{
    // All trailing delimiters go, slash or backslash, so /a/b// becomes /a/b. A lone slash stays,
    // because it is the root and not an ending.
    const struct {
        const char* In;
        const char* Out;
    } cases[] = {{"/a/b/", "/a/b"}, {"/a/b", "/a/b"}, {"/a/b//", "/a/b"}, {"C:\\x\\", "C:\\x"}, {"/", "/"}, {"", ""}};
    for (const auto& c : cases) {
        QString s = QString::fromLatin1(c.In);
        RemoveTrailingDelimiter(s);
        EXPECT_EQ(s, QString::fromLatin1(c.Out)) << c.In;
    }

    EXPECT_TRUE(ForceFolder(Path("x/y/z")));
    EXPECT_TRUE(QFileInfo(Path("x/y/z")).isDir());
    // A folder that is already there counts as success; only the empty name below is refused.
    EXPECT_TRUE(ForceFolder(Path("x/y/z")));
    EXPECT_FALSE(ForceFolder(""));

    TouchTestFile(Path("a.csv"), "12345");
    TouchTestFile(Path("b.CSV"));
    EXPECT_TRUE(FileExistsByFind(Path("*.csv")));
    EXPECT_TRUE(FileExistsByFind(Path("a.csv")));
    EXPECT_FALSE(FileExistsByFind(Path("*.txt")));
    EXPECT_FALSE(FileExistsByFind(Path("x")));  // a folder is no file
    EXPECT_EQ(GetFileSize(Path("a.csv")), 5);
    // A missing file gives 0, the same as an empty one, so the size alone does not tell whether a
    // file exists.
    EXPECT_EQ(GetFileSize(Path("missing")), 0);

    TouchTestFile(Path("c.txt"));
    EXPECT_TRUE(DeleteFileIfExists(Path("*.csv")));
    EXPECT_FALSE(QFile::exists(Path("a.csv")));
    EXPECT_FALSE(QFile::exists(Path("b.CSV")));  // masks match without case, as the system's did
    EXPECT_TRUE(QFile::exists(Path("c.txt")));
    EXPECT_TRUE(DeleteFileIfExists(Path("c.txt")));
    EXPECT_FALSE(QFile::exists(Path("c.txt")));
    // Nothing to delete counts as success: the result says the file is gone, not that one was
    // removed.
    EXPECT_TRUE(DeleteFileIfExists(Path("never.txt")));
}

TEST_F(QBFoldersTest, CopyAndMove)
{
    TouchTestFile(Path("src.txt"), "new content");
    TouchTestFile(Path("dst.txt"), "old");
    EXPECT_TRUE(CopyFileTo(Path("src.txt"), Path("dst.txt")));
    EXPECT_EQ(ReadTestFile(Path("dst.txt")), "new content");
    EXPECT_FALSE(CopyFileTo(Path("missing.txt"), Path("dst.txt")));
    // The missing source is noticed before the target is touched, so the earlier content survives.
    EXPECT_EQ(ReadTestFile(Path("dst.txt")), "new content");
    EXPECT_FALSE(CopyFileTo(Path("src.txt"), Path("no/such/folder/x.txt")));
    // CopyFileTo reports failure only through its result; the message comes from
    // CopyFileWithMessage.
    EXPECT_TRUE(Messages.isEmpty());

    EXPECT_FALSE(CopyFileWithMessage(Path("missing.txt"), Path("d2.txt"), true));
    EXPECT_EQ(Messages, QStringList{QStringLiteral("ファイルの保存に失敗しました。")});
    Messages.clear();

    EXPECT_TRUE(MoveFileTo(Path("src.txt"), Path("moved.txt"), true));
    EXPECT_FALSE(QFile::exists(Path("src.txt")));
    EXPECT_EQ(ReadTestFile(Path("moved.txt")), "new content");
    EXPECT_TRUE(Messages.isEmpty());

    // A failed copy still removes the work file, and says so when asked.
    TouchTestFile(Path("work.txt"), "w");
    EXPECT_FALSE(MoveFileTo(Path("work.txt"), Path("no/such/folder/x.txt"), true));
    EXPECT_FALSE(QFile::exists(Path("work.txt")));
    EXPECT_EQ(Messages, QStringList{QStringLiteral("ファイルの保存に失敗しました。")});
    Messages.clear();
    // The file has to be made anew, because the failed move above removed it.
    TouchTestFile(Path("work.txt"), "w");
    EXPECT_FALSE(MoveFileTo(Path("work.txt"), Path("no/such/folder/x.txt"), false));
    EXPECT_TRUE(Messages.isEmpty());
    // Onto itself: kept.
    EXPECT_TRUE(MoveFileTo(Path("moved.txt"), Path("moved.txt"), false));
    EXPECT_EQ(ReadTestFile(Path("moved.txt")), "new content");
}

TEST_F(QBFoldersTest, CanWriteFolder)
{
    EXPECT_TRUE(CanWriteFolder(Dir.path(), 0, true));
    EXPECT_TRUE(Messages.isEmpty());
    // The check leaves nothing behind in the folder; hidden entries are listed too.
    EXPECT_TRUE(QDir(Dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());

    EXPECT_FALSE(CanWriteFolder(Path("missing"), 0, false));
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_FALSE(CanWriteFolder(Path("missing"), 0, true));
    EXPECT_EQ(Messages, QStringList{Path("missing") + QStringLiteral("には書き込みできません。")});
    EXPECT_EQ(Codes, QList<int>{676});

    if (::geteuid() != 0) {  // root writes anywhere
        ASSERT_TRUE(ForceFolder(Path("ro")));
        // Owner may read and enter the folder but not create files in it, so existing alone is not
        // enough to pass.
        QFile::setPermissions(Path("ro"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        EXPECT_FALSE(CanWriteFolder(Path("ro"), 0, false));
        QFile::setPermissions(Path("ro"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
}

}  // namespace
