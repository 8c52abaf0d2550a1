// The settings files: profile semantics on QB2.INI, qbmain.INI and the
// company's QBKANYO.INI, their places, code page 932, and that a write is
// visible at once to a fresh reader and never spoils a file it could not
// read.
#include "platform/db/FDConnection.h"
#include "platform/win/Folders.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "support/TestFiles.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Encodes test input independently of the settings code, so a file can be laid down without using
// the writer under test.
QByteArray SysIniCp932(const QString& Text)
{
    QStringEncoder enc("windows-31j");
    return enc(Text);
}

QString SysIniFileText(const QString& Path)
{
    QStringDecoder dec("windows-31j");
    return dec(ReadTestFile(Path));
}

// The user's files have fixed paths in the configuration folder, so they are removed before and
// after each test, while the company file lives in a temporary folder of its own. The test folder
// is set explicitly, which keeps the lookup by database or registry out of the way until a test
// clears it.
class QBSystemIniTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running without a usable company
        // folder.
        ASSERT_TRUE(CompanyDir.isValid());
        QFile::remove(SystemIniFileName());
        QFile::remove(CompanyListIniFileName());
        // The program information is global. Clearing it here and in TearDown stops the CompanyCd
        // and Edition set by one test from steering the company file of the next.
        TLK_EXEINFO.Clear();
        SetCompanyIniFolder(CompanyDir.path());
    }
    void TearDown() override
    {
        QFile::remove(SystemIniFileName());
        QFile::remove(CompanyListIniFileName());
        // An empty folder withdraws the override and gives the choice of the company file back to
        // the normal lookup.
        SetCompanyIniFolder(QString());
        TLK_EXEINFO.Clear();
    }
    static void WriteRaw(const QString& Path, const QString& Text) { TouchTestFile(Path, SysIniCp932(Text)); }

    QTemporaryDir CompanyDir;
};

TEST_F(QBSystemIniTest, FilesLieInTheUsersConfigurationFolder)
{
    EXPECT_EQ(SystemIniFileName(), UserConfigFolder() + "/QB2.INI");
    // The same registry the demo company writes (app/DemoCompany.cpp).
    EXPECT_EQ(CompanyListIniFileName(), UserConfigFolder() + "/qbmain.INI");
    EXPECT_EQ(GetCompanyIniFileName(), CompanyDir.path() + "/QBKANYO.INI");
    // The slash makes this a test of the whole folder: without it a neighbour such as /opt/qbdata
    // would count as lying in /opt/qb.
    EXPECT_FALSE(SystemIniFileName().startsWith(ProgramFolder() + "/"));
}

TEST_F(QBSystemIniTest, ReadsWithProfileSemantics)
{
    // The sample puts blanks around the equals sign and after the value, quotes a value that has
    // blanks of its own, and leaves one value empty, so that trimming and quote removal can be
    // told apart.
    WriteRaw(SystemIniFileName(), QStringLiteral("; comment\r\n"
                                                 "[Control]\r\n"
                                                 "Form.Scale = 1280  \r\n"
                                                 "DEMOENV=1\r\n"
                                                 "Quoted=\"  a b \"\r\n"
                                                 "Empty=\r\n"
                                                 "\r\n"
                                                 "[TFMQBSLTOKU/grdList]\r\n"
                                                 "SortName=CSTM_CD\r\n"
                                                 "[会社]\r\n"
                                                 "名前=株式会社　髙﨑①\r\n"));
    // A section name matches as a whole: TFMQBSLTOKU alone finds nothing, although a section
    // begins with it before the slash. An empty value, a missing key and a missing section all
    // read as the empty string.
    const struct {
        const char* Section;
        const char* Key;
        const char* Expected;
    } cases[] = {
        {"Control", "Form.Scale", "1280"},           // surrounding blanks trimmed
        {"CONTROL", "form.scale", "1280"},           // sections and keys without case
        {"control", "DemoEnv", "1"},
        {"Control", "Quoted", "  a b "},             // one pair of quotes removed
        {"Control", "Empty", ""},
        {"Control", "Missing", ""},                  // missing key
        {"Nowhere", "Form.Scale", ""},               // missing section
        {"TFMQBSLTOKU/grdList", "SortName", "CSTM_CD"},  // "/" in a section
        {"tfmqbsltoku/GRDLIST", "sortname", "CSTM_CD"},
        {"TFMQBSLTOKU", "SortName", ""},
        {"会社", "名前", "株式会社　髙﨑①"},          // code page 932 text
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Section) + "/" + c.Key);
        EXPECT_EQ(ReadSystemIni(QString::fromUtf8(c.Section), QString::fromUtf8(c.Key)), QString::fromUtf8(c.Expected));
        // The second overload must overwrite its output even when nothing is found; a value left
        // alone would still read "stale".
        QString out = QStringLiteral("stale");
        ReadSystemIni(QString::fromUtf8(c.Section), QString::fromUtf8(c.Key), out);
        EXPECT_EQ(out, QString::fromUtf8(c.Expected));
    }
}

TEST_F(QBSystemIniTest, MissingFileReadsEmptyAndIsCreatedByTheFirstWrite)
{
    EXPECT_EQ(ReadSystemIni("Control", "Form.Scale"), "");
    // With no file there is no DEMOENV key, and that counts as not being the demo environment.
    EXPECT_FALSE(IsDemoEnvironment());
    WriteSystemIni("Control", "Form.Scale", "1536");
    EXPECT_TRUE(QFile::exists(SystemIniFileName()));
    EXPECT_EQ(ReadSystemIni("Control", "Form.Scale"), "1536");
    // Another program changes the file in place (same size): seen at once.
    for (const char* v : {"1280", "1024", "2048"}) {
        // The values all have four digits and the loop may finish within one step of the file
        // time, so a cache that compared only size and modification time could hand back the
        // previous value.
        QFile f(SystemIniFileName());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("[Control]\r\nForm.Scale=") + v + "\r\n");
        f.close();
        EXPECT_EQ(ReadSystemIni("Control", "Form.Scale"), QString::fromLatin1(v));
    }
    // A deleted file must read as empty at once, with no remembered value served in its place.
    QFile::remove(SystemIniFileName());
    EXPECT_EQ(ReadSystemIni("Control", "Form.Scale"), "");
}

TEST_F(QBSystemIniTest, WriteIsVisibleToAFreshReaderAndKeepsTheRest)
{
    WriteRaw(SystemIniFileName(), QStringLiteral("[Control]\r\n; keep me\r\nForm.Scale=1024\r\n\r\n[Other]\r\nA=1\r\n"));
    // Another case of the names updates the same key, no second one.
    WriteSystemIni("CONTROL", "form.scale", "1280");
    WriteSystemIni("TFMQBWNTOKU/grdMain", "SortFlg", "1");
    WriteSystemIni("日本語", "値", "ｶﾅ漢字①髙");

    const QString text = SysIniFileText(SystemIniFileName());
    // Counting without case catches a second line that was added as form.scale beside the old
    // Form.Scale.
    EXPECT_EQ(text.count(QStringLiteral("Form.Scale="), Qt::CaseInsensitive), 1) << text.toStdString();
    // Just the value is checked, so the line may keep either spelling of the key.
    EXPECT_TRUE(text.contains(QStringLiteral("=1280\r\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("; keep me\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("[Other]\r\nA=1\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("[TFMQBWNTOKU/grdMain]\r\nSortFlg=1\r\n")));
    // Stored in code page 932, read back the same.
    EXPECT_TRUE(ReadTestFile(SystemIniFileName()).contains(SysIniCp932(QStringLiteral("値=ｶﾅ漢字①髙"))));
    EXPECT_EQ(ReadSystemIni("日本語", "値"), QStringLiteral("ｶﾅ漢字①髙"));
    // Storing the value that is there leaves the file alone; an empty value
    // for a missing key is written.
    const QDateTime before = QFileInfo(SystemIniFileName()).lastModified();
    // Kept for the last comparison, which proves that writing NewEmpty did change the file.
    const QByteArray bytes = ReadTestFile(SystemIniFileName());
    {
        QFile f(SystemIniFileName());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // The file is dated back by 100 seconds, so that even a rewrite within the same clock tick
        // would show as a changed time.
        ASSERT_TRUE(f.setFileTime(before.addSecs(-100), QFileDevice::FileModificationTime));
    }
    // The value differs from the stored 1280 only by outer blanks, which reading trims, so it
    // counts as the same and nothing is written.
    WriteSystemIni("control", "FORM.SCALE", " 1280 ");
    EXPECT_EQ(QFileInfo(SystemIniFileName()).lastModified(), before.addSecs(-100));
    // A missing key also reads as empty, so the shortcut for unchanged values has to tell a
    // missing key from an empty one; otherwise this line would never appear.
    WriteSystemIni("Control", "NewEmpty", "");
    EXPECT_TRUE(SysIniFileText(SystemIniFileName()).contains(QStringLiteral("NewEmpty=\r\n")));
    EXPECT_NE(ReadTestFile(SystemIniFileName()), bytes);
    // No temporary or lock file is left beside it.
    EXPECT_EQ(QDir(UserConfigFolder()).entryList({"*QB2*"}, QDir::Files | QDir::Hidden), QStringList{"QB2.INI"});
}

TEST_F(QBSystemIniTest, BytesThatAreNoTextStayAsTheyWereWhenOtherKeysAreWritten)
{
    // 0x81 0x20 is a lead byte without a trail byte: no code page 932 text.
    const QByteArray bytes = QByteArray("[Control]\r\nA=") + QByteArray("\x81\x20", 2) + "x\r\nB=2\r\n";
    TouchTestFile(SystemIniFileName(), bytes);
    // The broken bytes in A do not hinder reading its neighbour B.
    EXPECT_EQ(ReadSystemIni("Control", "B"), "2");

    QString error;
    EXPECT_TRUE(TryWriteSystemIni("Control", "B", "3", &error)) << error.toStdString();
    WriteSystemIni("Control", "C", "4");
    // The comparison is on raw bytes. B changes in its place from 2 to 3 and C follows it, while A
    // keeps 0x81 0x20; decoding and encoding the whole file would have replaced them.
    EXPECT_EQ(ReadTestFile(SystemIniFileName()),
              QByteArray("[Control]\r\nA=") + QByteArray("\x81\x20", 2) + "x\r\nB=3\r\nC=4\r\n");
}

TEST_F(QBSystemIniTest, WriteToAnUnwritableFolderIsReported)
{
    // Neither of the two folder levels exists, and writing does not create them here, so the write
    // must return false and fill in the error text.
    SetCompanyIniFolder(CompanyDir.path() + "/missing/folder");
    QString error;
    EXPECT_FALSE(TryWriteCompanyIni("Control", "Version", "1", &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(QBSystemIniTest, WritersAtOnceLoseNoKey)
{
    // Each write reads the file afresh under its lock: two writers of
    // different keys keep both.
    auto writer = [](const char* prefix) {
        // The two threads write A0 to A14 and B0 to B14, thirty keys in one section. Without the
        // lock, A could read the file, B add B3, and A then store its older copy, losing B3.
        for (int i = 0; i < 15; ++i)
            WriteSystemIni("Control", QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(i), QString::number(i));
    };
    std::thread a(writer, "A"), b(writer, "B");
    // Both threads must be finished before the file is checked, since the checks expect all thirty
    // keys.
    a.join();
    b.join();
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(ReadSystemIni("Control", QStringLiteral("A%1").arg(i)), QString::number(i)) << i;
        EXPECT_EQ(ReadSystemIni("Control", QStringLiteral("B%1").arg(i)), QString::number(i)) << i;
    }
}

TEST_F(QBSystemIniTest, CompanyIniReadsClearedWritesEmptyAndDeletes)
{
    WriteCompanyIni("Control", "LastProcymd", "20240105");
    WriteCompanyIni("Control", "NotDspMessage", "");
    const QString text = SysIniFileText(CompanyDir.path() + "/QBKANYO.INI");
    EXPECT_TRUE(text.contains(QStringLiteral("NotDspMessage=\r\n"))) << text.toStdString();

    QString v = QStringLiteral("stale");
    ReadCompanyIni("control", "lastprocymd", v);
    EXPECT_EQ(v, "20240105");
    // v still holds 20240105 from the read before, so the empty result proves that a miss clears
    // the output.
    ReadCompanyIni("Control", "Missing", v);
    EXPECT_EQ(v, "");
    EXPECT_EQ(ReadCompanyIni("Control", "LastProcymd"), "20240105");

    // Names are matched without case here too. Deleting takes the whole line out, where writing an
    // empty value would leave "LastProcymd=" behind.
    DeleteCompanyIniKey("CONTROL", "LASTPROCYMD");
    EXPECT_EQ(ReadCompanyIni("Control", "LastProcymd"), "");
    EXPECT_FALSE(SysIniFileText(CompanyDir.path() + "/QBKANYO.INI").contains("LastProcymd"));
}

TEST_F(QBSystemIniTest, CompanyFolderComesFromTheOpenDatabaseElseTheRegistry)
{
    // Drops the folder set by the fixture, as it would hide the lookup this test is about.
    SetCompanyIniFolder(QString());
    // Company code 7 becomes the three-digit name "007", both for the registry section and for the
    // folder used by edition 4.
    TLK_EXEINFO.CompanyCd = 7;
    // Nothing known: no file, reads empty, writes refused.
    EXPECT_EQ(GetCompanyIniFileName(), "");
    EXPECT_EQ(ReadCompanyIni("Control", "Version"), "");
    EXPECT_FALSE(TryWriteCompanyIni("Control", "Version", "1"));

    // The registry's data folder of the open company.
    QTemporaryDir regDir;
    // The folder is stored with a slash at its end and comes back without one, so the file name
    // joined to it has a single separator.
    WriteCompanyListIni("007", "DbFolder", regDir.path() + "/");
    EXPECT_EQ(CompanyDataFolder(), regDir.path());
    EXPECT_EQ(GetCompanyIniFileName(), regDir.path() + "/QBKANYO.INI");

    // The open company database wins.
    {
        // The connection is found by its name, and the folder is taken from its database path. The
        // test makes no call to open it, and its scope ends with the block.
        TFDConnection db;
        db.SetConnectionName("DB_QB2");
        db.Params->SetDatabase(CompanyDir.path() + "/WGNDT007.WFB");
        EXPECT_EQ(GetCompanyIniFileName(), CompanyDir.path() + "/QBKANYO.INI");
        WriteCompanyIni("Control", "Version", "5");
    }
    // Reads by explicit path: the connection is gone, so the company lookup would lead to the
    // registry's folder again.
    EXPECT_EQ(ReadProfileString(CompanyDir.path() + "/QBKANYO.INI", "Control", "Version"), "5");

    // Edition 4: a file per company with the user's settings.
    TLK_EXEINFO.Edition = 4;
    // Edition 4 goes before the registry, whose entry for 007 is still there.
    EXPECT_EQ(GetCompanyIniFileName(), UserConfigFolder() + "/QBKANYO/007/QBKANYO.INI");
    // The test does not create the QBKANYO/007 folder itself; the write has to succeed all the
    // same.
    EXPECT_TRUE(TryWriteCompanyIni("Control", "Version", "6"));
    EXPECT_EQ(ReadCompanyIni("Control", "Version"), "6");
    // This file lies outside the temporary folders and TearDown does not know it. It must go now,
    // while CompanyCd and Edition still lead to its path.
    QFile::remove(GetCompanyIniFileName());
}

TEST_F(QBSystemIniTest, CompanyRegistryReadsWhatTheDemoWritesAndListsCodes)
{
    // The demo company's registry as app/DemoCompany.cpp writes it.
    WriteRaw(CompanyListIniFileName(), QStringLiteral("[001]\r\nName=デモ会社\r\nDbFolder=/x/QBDATA/001\r\n"
                                                      "DbName=QB2.FDB\r\nIsDemo=1\r\n"));
    EXPECT_EQ(ReadCompanyListIni("001", "name"), QStringLiteral("デモ会社"));
    WriteCompanyListIni("003", "Name", QStringLiteral("第三商事"));
    WriteCompanyListIni("002", "Name", QStringLiteral("第二商事"));
    // A section whose name is not a number, to prove that the list of company codes leaves it out.
    WriteCompanyListIni("Setup", "X", "1");
    WriteCompanyListIni("001", "LastUserID", "USER1");
    QString v;
    ReadCompanyListIni("001", "LastUserID", v);
    EXPECT_EQ(v, "USER1");
    EXPECT_EQ(ReadCompanyListIni("001", "DbName"), "QB2.FDB");

    // The codes come in the order of the file, not sorted: 003 was written before 002.
    EXPECT_EQ(GetNumericSections(CompanyListIniFileName()), (QStringList{"001", "003", "002"}));
    EraseCompanyListSection("003");
    EXPECT_EQ(GetNumericSections(CompanyListIniFileName()), (QStringList{"001", "002"}));
    EXPECT_EQ(ReadCompanyListIni("003", "Name"), "");
    EXPECT_TRUE(GetNumericSections(CompanyListIniFileName() + ".missing").isEmpty());
}

TEST_F(QBSystemIniTest, ControlTests)
{
    // Each row gives a key, the value that switches it on and the function that reads it. The
    // value is 1, except for SysKnd, which needs 3.
    const struct {
        const char* Key;
        const char* Value;
        bool (*Test)();
    } cases[] = {
        {"ISQB4CLOUD", "1", &IsCloudEdition},   {"DEMOENV", "1", &IsDemoEnvironment},
        {"IsQBInspect4Cloud", "1", &IsInspect4Cloud}, {"SysKnd", "3", &IsEditionQB3},
        {"MetaFrame", "1", &IsMetaFrame},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Key);
        EXPECT_FALSE(c.Test());
        WriteSystemIni("Control", c.Key, "0");
        EXPECT_FALSE(c.Test());
        // 2 switches on none of the rows, so the functions compare with the exact value and do not
        // accept just any number but zero.
        WriteSystemIni("Control", c.Key, "2");
        EXPECT_FALSE(c.Test());
        // The key is written in lower case and must replace the 2 stored under the other spelling.
        WriteSystemIni("Control", QString::fromLatin1(c.Key).toLower(), c.Value);
        EXPECT_TRUE(c.Test());
        // The same key in another section must not be looked at, so the answer stays true.
        WriteSystemIni("Other", c.Key, "0");
        EXPECT_TRUE(c.Test());
    }
}

}  // namespace
