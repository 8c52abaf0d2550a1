/*
 * Checks how product versions are parsed, written and compared, and how the facts about an
 * installed program are put together from several sources. The version tests work on strings
 * alone. The fixture tests write a launcher menu, a system-information file and uninstall entries
 * to the places TaaAppInfo reads from, then ask one object for its answers. Dummy files below the
 * test's C: root stand for the installed programs, because several answers depend on which files
 * exist. The uninstall entries are held program-wide, so they are reset around each fixture test.
 */
#include "util/ssVersion.h"

#include "platform/vcl/Streams.h"
#include "platform/win/Drives.h"
#include "platform/win/Registry.h"
#include "util/ssCommonFolder.h"
#include "util/ssStrUtils.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QStringEncoder>
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

// ---- TaaVersion ----

TEST(TaaVersion, ReadsTheDisplayAndDosForms)
{
    struct Case {
        const char* text;
        int year, month;
        const char* suffix;
    };
    // Two-digit years from 80 up belong to 19xx and the lower ones to 20xx, so 80 gives 1980 while
    // 79 gives 2079. Text that fits neither form yields year 0, month 0 and an empty suffix
    // instead of an exception.
    const std::vector<Case> cases = {
        {"2019年05月版A", 2019, 5, "A"},
        {"2019年12月版", 2019, 12, ""},
        {"第98.05版", 1998, 5, ""},
        {"第07.10版", 2007, 10, ""},
        {"第79.01版B", 2079, 1, "B"}, // the century turns at 80
        {"第80.01版", 1980, 1, ""},
        {"    年  月版", 0, 0, ""},      // the not-good display form
        {"第  .  版", 0, 0, ""},
        {"201905A", 0, 0, ""},          // the stored form is no display form
        {"2019/05版", 0, 0, ""},
        {"", 0, 0, ""},
    };
    for (const Case& c : cases) {
        // The object starts with a good version, so a failed parse that left the old year, month
        // or suffix standing would show up in the rows expecting 0.
        TaaVersion v(QStringLiteral("202001X")); // whatever was there goes
        v.SetVersionString(QString::fromUtf8(c.text));
        EXPECT_EQ(v.VersionYYYY(), c.year) << c.text;
        EXPECT_EQ(v.VersionMM(), c.month) << c.text;
        EXPECT_EQ(v.ReleaseNo(), QString::fromUtf8(c.suffix)) << c.text;
    }
    EXPECT_EQ(TaaVersion::CreateFromVersionString(QStringLiteral("2019年05月版A")).GetDosVersionString(), QStringLiteral("第19.05版A"));
}

// GetVersionString picks its form by the year: 2019 is written with four digits, 1998 in the
// two-digit form. GetDosVersionString uses the two-digit form for 2007 as well. Without a good
// version both keep their markers and put blanks where the digits would be.
TEST(TaaVersion, WritesTheFormsItsYearCalls)
{
    EXPECT_EQ(TaaVersion(QStringLiteral("201905A")).GetVersionString(), QStringLiteral("2019年05月版A"));
    EXPECT_EQ(TaaVersion(QStringLiteral("199805")).GetVersionString(), QStringLiteral("第98.05版"));
    EXPECT_EQ(TaaVersion(QStringLiteral("200710RC")).GetDosVersionString(), QStringLiteral("第07.10版RC"));
    TaaVersion none;
    EXPECT_FALSE(none.IsGoodVersion());
    EXPECT_EQ(none.GetVersionString(), QStringLiteral("    年  月版"));
    EXPECT_EQ(none.GetDosVersionString(), QStringLiteral("第  .  版"));
    // Trailing blanks are not part of the suffix; five characters are no
    // version.
    EXPECT_EQ(TaaVersion(QStringLiteral("201905A   ")).ReleaseNo(), QStringLiteral("A"));
    EXPECT_FALSE(TaaVersion(QStringLiteral("20195")).IsGoodVersion());
    // Too short a text is quietly no version, but six characters whose month is not a number
    // throw. Callers that pass unchecked text have to expect both results.
    EXPECT_THROW(TaaVersion(QStringLiteral("2019AB")), EConvertError);

    TaaVersion dos;
    // The fields are taken by position: characters 2 and 3 are the year, 5 and 6 the month, and
    // the suffix starts at character 8. X98Y05ZC therefore reads as 1998, 05 and C.
    dos.SetDosVersionString(QStringLiteral("X98Y05ZC")); // the markers are not looked at
    EXPECT_EQ(dos.VersionYYYY(), 1998);
    EXPECT_EQ(dos.VersionMM(), 5);
    EXPECT_EQ(dos.ReleaseNo(), QStringLiteral("C"));

    TaaVersion shown(QStringLiteral("201905A"));
    // The display text is stored beside the version and is not parsed, so GetVersionString still
    // answers from 201905A. Assign has to carry over both parts.
    shown.SetDispVersionString(QStringLiteral("令和元年5月版"));
    EXPECT_EQ(shown.GetDispVersionString(), QStringLiteral("令和元年5月版"));
    TaaVersion copy;
    copy.Assign(shown);
    EXPECT_EQ(copy.Compare(shown), 0);
    EXPECT_EQ(copy.GetDispVersionString(), QStringLiteral("令和元年5月版"));
    EXPECT_EQ(copy.GetVersionString(), QStringLiteral("2019年05月版A"));
}

// Compare returns exactly -1, 0 or 1, and each pair is also checked with its sides swapped, which
// must negate the result. An empty suffix sorts before any letter, and an object without a version
// sorts before 199001.
TEST(TaaVersion, ComparesYearMonthThenSuffix)
{
    const std::vector<std::tuple<const char*, const char*, int>> cases = {
        {"201905A", "201905B", -1},
        {"201905", "201905A", -1},
        {"201905A", "201905A", 0},
        {"201906", "201905Z", 1},
        {"202001", "201912", 1},
        {"201905a", "201905B", 1}, // by character codes
        {"", "199001", -1},
    };
    for (const auto& [a, b, expected] : cases) {
        EXPECT_EQ(TaaVersion(QString::fromUtf8(a)).Compare(TaaVersion(QString::fromUtf8(b))), expected) << a << " " << b;
        EXPECT_EQ(TaaVersion(QString::fromUtf8(b)).Compare(TaaVersion(QString::fromUtf8(a))), -expected) << b << " " << a;
    }
}

// ---- TaaAppInfo ----

namespace {

// A record of the system-information file: fields padded with blanks.
QByteArray VerTestSysinfoRecord(const QString& id, const QString& name, const QString& chk, const QString& cmd, const QString& ver)
{
    // Starting from a full record of blanks supplies the padding. The fields lie end to end: 0+10
    // is 10, 10+33 is 43, 43+33 is 76, 76+33 is 109, 109+9 is 118, and the version ends at byte
    // 129.
    QByteArray r(SYSINFO_RECORD_SIZE, ' ');
    auto put = [&r](int offset, int width, const QString& text) {
        // Widths count bytes of the converted text, not characters, so the cut comes after the
        // conversion. Replacing exactly as many bytes as are inserted keeps the record length and
        // all later offsets unchanged.
        const QByteArray b = StringToAnsi(text).left(width);
        r.replace(offset, b.size(), b);
    };
    put(0, 10, id);
    put(10, 33, name);
    put(43, 33, chk);
    put(76, 33, cmd);
    // Filler for the nine bytes between command and version; no test here reads it back.
    put(109, 9, QStringLiteral("XXXXXXXXX"));
    put(118, 11, ver);
    return r;
}

// Creates missing folders first, then overwrites the file. The function must return void because
// it uses ASSERT_TRUE, and a failed open ends only this helper, not the calling test.
void VerTestWriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The file object is closed when the function returns, so the bytes are on disk before the
    // code under test opens the path.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// C: is the test's user root (the drive table's default).
QString VerTestCRoot()
{
    return ToLocalPath(QStringLiteral("C:\\"));
}

} // namespace

// Sets up the places TaaAppInfo reads its sources from. GoogleTest runs TearDown even when a fatal
// assertion ended the test body early, so the menu, the record file and the registry key do not
// reach the next test.
class TaaAppInfoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The list of uninstall entries outlives a single test. It is dropped here, and again
        // after the key is deleted, so that a test sees the registry as it wrote it and not VizApp
        // from an earlier one.
        ResetVrmDotNetSysArray();
        TssCommonFolder* folders = GetCommonFolderObject();
        // The tests never hand these two paths to TaaAppInfo. It finds the files through the
        // common folders, so names and folders must match what it looks for.
        FMenu = folders->SharedFolder() + QStringLiteral("/wmenu.ini");
        FSysinfo = folders->DataFolder() + QStringLiteral("/sysinfov.dat");
        // With an empty root, Install would build paths such as /VRM/KAIKEI from the top of the
        // file system. A fatal failure in SetUp keeps the test body from running.
        ASSERT_FALSE(VerTestCRoot().isEmpty());
    }
    void TearDown() override
    {
        QFile::remove(FMenu);
        QFile::remove(FSysinfo);
        TRegistry reg;
        reg.SetRootKey(HKEY_LOCAL_MACHINE);
        reg.DeleteKey(QStringLiteral("\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\UnInstall"));
        ResetVrmDotNetSysArray();
    }
    void WriteMenu(const QString& text)
    {
        // The menu has to be in the Japanese Windows code page, or the titles read back would not
        // match.
        QStringEncoder enc("windows-31j");
        VerTestWriteFile(FMenu, enc.encode(text));
    }
    // A file of the installed program (below C:).
    QString Install(const QString& relative)
    {
        // One byte of content is enough, since these tests only depend on whether the file exists.
        const QString path = VerTestCRoot() + u'/' + relative;
        VerTestWriteFile(path, "x");
        return path;
    }
    QString FMenu;
    QString FSysinfo;
};

// The launcher's file is older for QB2DD and newer for KAIKEI: each product
// is answered from the newer source.
TEST_F(TaaAppInfoTest, AnswersFromTheNewerOfMenuAndSystemInformation)
{
    // QB2DD is 2019-05 A here and 2020-04 A in its record, so the record wins; KAIKEI is 2021-04 B
    // here and 2020-01 A there, so the menu wins. The lower-case section, the blanks around the
    // equals sign and the quoted title check that none of these changes the answer.
    WriteMenu(QStringLiteral(
        "; launcher menu\r\n"
        "[QB2DD]\r\nTitle=古い販売\r\nVersion=2019年05月版A\r\nExeNameXP=C:\\OLD\\QB.EXE\r\n"
        "[kaikei]\r\nTITLE = \"会計大将\"\r\nVersion=2021年04月版B\r\nDispVersion=令和3年4月版\r\n"
        "ExeNameXP=C:\\VRM\\KAIKEI\\KAIKEI\r\nParamXP=/M\r\nIConName=kaikei.ico\r\nIConIndex=2\r\n"));
    Install(QStringLiteral("VRM/KAIKEI/KAIKEI.EXE"));
    Install(QStringLiteral("VRM/QB2/QBMAIN.EXE"));
    Install(QStringLiteral("VRM/QB2/QB2.CHK"));
    // The record's command has no drive: the check file is looked for on
    // every drive, and the command lies beside it.
    VerTestWriteFile(FSysinfo, VerTestSysinfoRecord(QStringLiteral("QB2DD"), QStringLiteral("販売大将"), QStringLiteral("\\VRM\\QB2\\QB2.CHK"),
                                                    QStringLiteral("*\\QBMAIN"), QStringLiteral("202004A"))
                                   + VerTestSysinfoRecord(QStringLiteral("KAIKEI"), QStringLiteral("会計"), QStringLiteral("VRM\\KAIKEI\\KAIKEI.EXE"),
                                                          QStringLiteral("C:\\VRM\\KAIKEI\\KAIKEI.EXE"), QStringLiteral("202001A")));

    TaaAppInfo info;
    info.SetProgramID(QStringLiteral("QB2DD"));
    EXPECT_FALSE(info.IsWMenuCurrent(QStringLiteral("QB2DD")));
    EXPECT_EQ(info.Version()->GetVersionString(), QStringLiteral("2020年04月版A"));
    // The record carries no separate display text, so the display version falls back to the
    // ordinary version string.
    EXPECT_EQ(info.Version()->GetDispVersionString(), QStringLiteral("2020年04月版A"));
    EXPECT_EQ(info.AppName(), QStringLiteral("販売大将"));
    // The leading * stands for the folder of the check file. That file was found as
    // C:\VRM\QB2\QB2.CHK, so *\QBMAIN becomes C:\VRM\QB2\QBMAIN.
    EXPECT_EQ(info.CmdLine(), QStringLiteral("C:\\VRM\\QB2\\QBMAIN"));
    EXPECT_EQ(info.AppDir(), QStringLiteral("C:\\VRM\\QB2"));
    EXPECT_TRUE(info.IsInstalled()); // QBMAIN.EXE
    EXPECT_EQ(info.ReadSysinfoValue(QStringLiteral("qb2dd  "), QStringLiteral("chkname")), QStringLiteral("C:\\VRM\\QB2\\QB2.CHK"));

    // The same object is used again on purpose: changing the product must replace every answer
    // given for QB2DD.
    info.SetProgramID(QStringLiteral("KAIKEI"));
    EXPECT_TRUE(info.IsWMenuCurrent(QStringLiteral("KAIKEI")));
    EXPECT_EQ(info.Version()->GetVersionString(), QStringLiteral("2021年04月版B"));
    EXPECT_EQ(info.Version()->GetDispVersionString(), QStringLiteral("令和3年4月版"));
    EXPECT_EQ(info.AppName(), QStringLiteral("会計大将"));
    EXPECT_EQ(info.CmdLine(), QStringLiteral("C:\\VRM\\KAIKEI\\KAIKEI /M"));
    EXPECT_EQ(info.AppDir(), QStringLiteral("C:\\VRM\\KAIKEI"));
    EXPECT_EQ(info.IConName(), QStringLiteral("kaikei.ico"));
    EXPECT_EQ(info.IConIndex(), 2);
    EXPECT_TRUE(info.IsInstalled()); // KAIKEI without extension: KAIKEI.EXE

    // The object has just answered true for this product, so the false below shows that
    // IsInstalled looks at the disk again instead of remembering its result.
    QFile::remove(VerTestCRoot() + QStringLiteral("/VRM/KAIKEI/KAIKEI.EXE"));
    EXPECT_FALSE(info.IsInstalled());
    EXPECT_FALSE(info.IsDotNetApp());

    // No product: empty answers, and "installed".
    info.SetProgramID(QString());
    EXPECT_TRUE(info.AppName().isEmpty());
    EXPECT_FALSE(info.Version()->IsGoodVersion());
    EXPECT_TRUE(info.IsInstalled());
}

// A record counts only when its check file and its command exist.
TEST_F(TaaAppInfoTest, ASystemInformationRecordNeedsItsInstallation)
{
    Install(QStringLiteral("VRM/SAMPLE/SAMPLE.CHK"));
    VerTestWriteFile(FSysinfo, VerTestSysinfoRecord(QStringLiteral("SAMPLE"), QStringLiteral("見本"), QStringLiteral("VRM\\SAMPLE\\SAMPLE.CHK"),
                                                    QStringLiteral("SAMPLE.EXE"), QStringLiteral("201801")));
    TaaAppInfo info;
    // The check file alone is not enough. A command without a folder is looked for beside the
    // check file, here as C:\VRM\SAMPLE\SAMPLE.EXE, which does not exist yet.
    EXPECT_TRUE(info.FindSysinfoRecord(QStringLiteral("SAMPLE")).ProgramID.isEmpty()); // no SAMPLE.EXE
    EXPECT_EQ(info.ReadSysinfoValue(QStringLiteral("SAMPLE"), QStringLiteral("install")), QStringLiteral("False"));
    EXPECT_EQ(info.ReadSysinfoValue(QString(), QStringLiteral("install")), QStringLiteral("True"));

    Install(QStringLiteral("VRM/SAMPLE/SAMPLE.EXE"));
    const TSysinfoRecord r = info.FindSysinfoRecord(QStringLiteral("sample"));
    EXPECT_EQ(r.ProgramID, QStringLiteral("SAMPLE"));
    EXPECT_EQ(r.Name, QStringLiteral("見本"));
    // FindSysinfoRecord also leaves the full command line in this field, so it belongs to the
    // latest search.
    EXPECT_EQ(info.SysinfoCmdLine, QStringLiteral("C:\\VRM\\SAMPLE\\SAMPLE.EXE"));
    EXPECT_EQ(info.ReadSysinfoValue(QStringLiteral("SAMPLE"), QStringLiteral("ver")), QStringLiteral("201801"));
    EXPECT_EQ(info.ReadSysinfoValue(QStringLiteral("SAMPLE"), QStringLiteral("install")), QStringLiteral("True"));

    // Only whole records count, at most 180 of them.
    QByteArray many;
    // P0 to P180 make 181 records, one over the limit, so P179 is the last one kept. The 100
    // blanks added below are shorter than a record.
    for (int i = 0; i < 181; ++i)
        many += VerTestSysinfoRecord(QStringLiteral("P%1").arg(i), QString(), QString(), QString(), QString());
    VerTestWriteFile(FSysinfo, many + QByteArray(100, ' '));
    // ReadSysinfoFile returns records as they stand, even with empty check and command fields.
    // Testing for installed files is left to FindSysinfoRecord.
    const auto records = ReadSysinfoFile(FSysinfo);
    ASSERT_EQ(records.size(), 180u);
    EXPECT_EQ(records.back().ProgramID, QStringLiteral("P179"));

    QFile::remove(FSysinfo);
    // Without the file the answer is empty, which differs from the False given for a record whose
    // program is missing.
    EXPECT_TRUE(info.ReadSysinfoValue(QStringLiteral("SAMPLE"), QStringLiteral("install")).isEmpty());
}

// A product only the uninstall entries know: every answer comes from there.
TEST_F(TaaAppInfoTest, FallsBackToTheUninstallEntry)
{
    const QString dir = VerTestCRoot() + QStringLiteral("/Program Files/VRM/Viz");
    // For an uninstall entry this file in the install directory decides whether the product counts
    // as installed. No viz.exe is ever created, yet IsInstalled is true until the file is removed.
    VerTestWriteFile(dir + QStringLiteral("/VRMSetup.ini"), "[Setup]\r\n");
    {
        TRegistry reg;
        reg.SetRootKey(HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\UnInstall\\VizApp"), true));
        reg.WriteString(QStringLiteral("VRMVersionString"), QStringLiteral("2022年10月版"));
        reg.WriteString(QStringLiteral("DisplayName"), QStringLiteral("ビズ会計"));
        reg.WriteString(QStringLiteral("InstallDirectory"), QStringLiteral("C:\\Program Files\\VRM\\Viz"));
        reg.WriteString(QStringLiteral("Command"), QStringLiteral("C:\\Program Files\\VRM\\Viz\\viz.exe"));
        reg.WriteString(QStringLiteral("Parameter"), QStringLiteral("/s"));
        // The icon value holds path and index in one string; it is split at the comma into viz.ico
        // and 3.
        reg.WriteString(QStringLiteral("DisplayIcon"), QStringLiteral("C:\\Program Files\\VRM\\Viz\\viz.ico,3"));
        reg.WriteInteger(QStringLiteral("IsVIZ"), 1);
        // A subkey without the version value is no product of the maker.
        ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\UnInstall\\Other"), true));
        reg.WriteString(QStringLiteral("DisplayName"), QStringLiteral("other"));
    }
    WriteMenu(QStringLiteral("[MENUONLY]\r\nTitle=メニュー\r\n[NOTITLE]\r\nVersion=2020年01月版\r\n"));

    TVrmDotNetSysArray* entries = VrmDotNetSysArray();
    ASSERT_EQ(entries->Count(), 1);
    TVrmDotNetSysInfo* e = entries->VrmSysInfo(QStringLiteral("VIZAPP"));
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->IsVIZ);
    EXPECT_EQ(e->IConName, QStringLiteral("C:\\Program Files\\VRM\\Viz\\viz.ico"));
    EXPECT_EQ(e->IConIndex, 3);
    EXPECT_EQ(e->InstDrv(), QStringLiteral("C:"));

    TaaAppInfo info;
    info.SetProgramID(QStringLiteral("vizapp"));
    EXPECT_TRUE(info.IsDotNetApp());
    EXPECT_EQ(info.DotNetAppCommand(), QStringLiteral("C:\\Program Files\\VRM\\Viz\\viz.exe"));
    EXPECT_EQ(info.DotNetAppParam(), QStringLiteral("/s"));
    EXPECT_EQ(info.AppName(), QStringLiteral("ビズ会計"));
    // The path comes in single quotes here, with the parameter after a blank, while
    // DotNetAppCommand gives the same path without quotes.
    EXPECT_EQ(info.CmdLine(), QStringLiteral("'C:\\Program Files\\VRM\\Viz\\viz.exe' /s"));
    EXPECT_EQ(info.AppDir(), QStringLiteral("C:\\Program Files\\VRM\\Viz"));
    EXPECT_EQ(info.IConIndex(), 3);
    EXPECT_EQ(info.Version()->GetVersionString(), QStringLiteral("2022年10月版"));
    EXPECT_EQ(info.Version()->GetDispVersionString(), QStringLiteral("2022年10月版"));
    EXPECT_TRUE(info.IsInstalled());
    QFile::remove(dir + QStringLiteral("/VRMSetup.ini"));
    EXPECT_FALSE(info.IsInstalled());

    const auto ids = info.GetProgramIDs();
    // A menu section without a title is left out. VizApp keeps the spelling of its registry key,
    // although it was looked up in other cases.
    EXPECT_EQ(ids->ToStringList(), QStringList({QStringLiteral("MENUONLY"), QStringLiteral("VizApp")}));
}


// The version file installed in the current folder gives the version: its
// first 11 characters in the stored form.
TEST(TaaAppInfo, MyVersionIsTheInstalledVersionFile)
{
    QTemporaryDir dir;
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    {
        QFile f(QStringLiteral("_version.vrm"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The first 11 characters are 201911B and four blanks. The date behind them must not reach
        // the suffix.
        f.write("201911B    2019.11.01 more bytes");
    }
    TaaAppInfo info;
    // The text is taken at once, so the result does not depend on what later MyVersion calls do to
    // the object behind the pointer.
    const QString installed = info.MyVersion()->GetVersionString();
    {
        QFile f(QStringLiteral("_version.vrm"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The blank after \x82 ends the hex escape. Without it the letters d and a of the next
        // word would be read as further hex digits.
        f.write("\x81\x82 damaged");
    }
    const bool damaged = info.MyVersion()->IsGoodVersion();
    QFile::remove(QStringLiteral("_version.vrm"));
    TaaVersion* missing = info.MyVersion();
    // The file is looked for by a relative name, so the folder is changed back only after the last
    // MyVersion call. It must happen before the temporary folder is destroyed, because Windows
    // does not delete a current folder.
    QDir::setCurrent(before);
    EXPECT_EQ(installed, QStringLiteral("2019年11月版B"));
    EXPECT_FALSE(damaged) << "a damaged file names no version";
    EXPECT_FALSE(missing->IsGoodVersion()) << "nor does a missing one";
    EXPECT_EQ(missing->GetDispVersionString(), missing->GetVersionString());
}
