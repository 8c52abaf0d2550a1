#include "util/ssCommonFolder.h"

#include "platform/maker/Morquel.h"
#include "platform/win/Drives.h"
#include "platform/win/Folders.h"
#include "util/ssRegistry.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

const char* CfTestNull() { return nullptr; }
const char* CfTestFixed() { return "/cf-test/fixed"; }

} // namespace

// Each test starts with the folder library installed, the built-in drive
// table, no registry and no process-wide object, and leaves it so.
class ssCommonFolderTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset()
    {
        TaaCommonFolder::FreeObject();
        InstallLibrary(ProgramFolder(), QString::fromLatin1(MorquelFileName), MorquelExports());
        UninstallLibrary(QStringLiteral("/opt/VRM/Shared Files"), QString::fromLatin1(MorquelFileName));
        UninstallLibrary(QStringLiteral("/"), QStringLiteral("CfProbe.DLL"));
        UninstallLibrary(ProgramFolder(), QStringLiteral("CfProbe.DLL"));
        for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE})
            QFile::remove(TRegistry::StoreFileName(root));
        QFile::remove(DriveTableFileName());
    }
    static void MissingLibrary()
    {
        UninstallLibrary(ProgramFolder(), QString::fromLatin1(MorquelFileName));
    }
    static void Override(const char* name, const QString& value)
    {
        TssRegistry reg;
        ASSERT_TRUE(reg.OpenKey(QString::fromLatin1(SS_VENDRISA_KEY), true));
        reg.WriteString(QString::fromLatin1(name), value);
    }
    static QString RaisedBy(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const Exception& e) {
            return e.Message();
        }
        return QStringLiteral("<none>");
    }
};

namespace {

// A folder object whose library answers a documents or company-root folder
// chosen by the test.
class CfTestFolder : public TssCommonFolder {
public:
    QString Docs;
    QString Root;
    QString GetLibraryMyDocumentsFolder() override { return Docs; }
    QString GetCompanyRootFolder() override { return Root; }
};

} // namespace

TEST_F(ssCommonFolderTest, LibraryFolders)
{
    TssCommonFolder f;
    ASSERT_NE(f.DllHandle, nullptr);
    EXPECT_EQ(f.BinFolder(), ProgramFolder());
    for (const QString& dir : {f.DataFolder(), f.TempFolder(), f.SharedFolder()}) {
        EXPECT_TRUE(dir.startsWith(UserDataFolder() + u'/')) << dir.toStdString();
        EXPECT_TRUE(QFileInfo(dir).isDir()) << dir.toStdString();
        EXPECT_FALSE(dir.endsWith(u'/'));
    }
    EXPECT_TRUE(f.CompanyRootFolder().startsWith(UserDataFolder() + u'/'));
    EXPECT_EQ(GetCommonFolderObject()->GetCompanyRootFolder() + QStringLiteral("/KTCOMMON"), GetCommonDataFolder());
    const QString docs = f.MyDocumentsFolder();
    EXPECT_TRUE(docs.startsWith(QString::fromLocal8Bit(qgetenv("QB_USER_ROOT"))));
    EXPECT_TRUE(QFileInfo(docs).isDir());
    EXPECT_EQ(f.GetAllUsersAppDataFolder(QStringLiteral("Prod\\Sub")).section(u'/', -2), QStringLiteral("Prod/Sub"));

    struct Row {
        int csidl;
        QString expected;
    };
    const Row rows[] = {
        {CSIDL_PROGRAM_FILES, QStringLiteral("/opt")},
        {CSIDL_WINDOWS, UserConfigFolder()},
        {CSIDL_APPDATA, UserConfigFolder()},
        {CSIDL_LOCAL_APPDATA, UserDataFolder()},
        {CSIDL_PERSONAL, docs},
        {CSIDL_PERSONAL | 0x8000, docs},
        {0x0099, QString()},
    };
    for (const Row& r : rows)
        EXPECT_EQ(f.GetShellFolder(r.csidl), r.expected) << r.csidl;
    EXPECT_EQ(f.ProgramFilesFolderX64(), f.ProgramFilesFolder());
}

// Overrides of the maker's registry key win over the library, also when the
// library is missing; a value that is no text, and an object without key,
// take none. Folders set by the program win too.
TEST_F(ssCommonFolderTest, OverridesFromTheRegistryAndTheProgram)
{
    Override("DataFolder", QStringLiteral("/srv/data"));
    Override("BinFolder", QStringLiteral("/srv/bin"));
    Override("TempFolder", QStringLiteral("/srv/temp"));
    Override("CompanyRootFolder", QStringLiteral("/srv/company"));
    {
        TssRegistry reg;
        ASSERT_TRUE(reg.OpenKey(QString::fromLatin1(SS_VENDRISA_KEY), false));
        reg.WriteInteger(QStringLiteral("TempFolder"), 5);
    }
    MissingLibrary();
    TaaCommonFolder::CreateObject();
    TssCommonFolder* f = GetCommonFolderObject();
    ASSERT_NE(dynamic_cast<TaaCommonFolder*>(f), nullptr);
    EXPECT_EQ(f->DllHandle, nullptr);
    EXPECT_EQ(f->DataFolder(), QStringLiteral("/srv/data"));
    EXPECT_EQ(f->BinFolder(), QStringLiteral("/srv/bin"));
    EXPECT_EQ(f->CompanyRootFolder(), QStringLiteral("/srv/company"));
    EXPECT_EQ(f->TempFolder(), QString());
    EXPECT_EQ(f->SharedFolder(), QString());
    EXPECT_EQ(GetCommonDataFolder(), QStringLiteral("/srv/company/KTCOMMON"));

    TssCommonFolder plain;
    EXPECT_EQ(plain.DataFolder(), QString());
    plain.SetDataFolder(QStringLiteral("/set/data"));
    plain.SetBinFolder(QStringLiteral("/set/bin"));
    EXPECT_EQ(plain.DataFolder(), QStringLiteral("/set/data"));
    EXPECT_EQ(plain.BinFolder(), QStringLiteral("/set/bin"));
}

// Without the library every folder without override is empty, the
// documents folder is the user's home (here the private root), and a
// library from the common program folder is looked for as "\X" (the root)
// and then through the search.
TEST_F(ssCommonFolderTest, MissingLibrary)
{
    MissingLibrary();
    TssCommonFolder* f = GetCommonFolderObject();
    EXPECT_EQ(f->DllHandle, nullptr);
    for (const QString& dir : {f->BinFolder(), f->DataFolder(), f->TempFolder(), f->SharedFolder(),
                               f->CompanyRootFolder(), f->GetLibraryMyDocumentsFolder(),
                               f->GetAllUsersAppDataFolder(QStringLiteral("x"))})
        EXPECT_EQ(dir, QString());
    EXPECT_EQ(f->MyDocumentsFolder(), QString::fromLocal8Bit(qgetenv("QB_USER_ROOT")));
    EXPECT_FALSE(f->MakeCompanyRootFolder(QString()));

    const std::vector<TLibraryExport> none;
    EXPECT_EQ(LoadLibraryFromBin(QStringLiteral("CfProbe.DLL")), nullptr);
    InstallLibrary(QStringLiteral("/"), QStringLiteral("CfProbe.DLL"), none);
    HMODULE fromRoot = LoadLibraryFromBin(QStringLiteral("CfProbe.DLL"));
    ASSERT_NE(fromRoot, nullptr);
    EXPECT_EQ(GetModuleFileName(fromRoot), QStringLiteral("/CfProbe.DLL"));
    FreeLibrary(fromRoot);
    UninstallLibrary(QStringLiteral("/"), QStringLiteral("CfProbe.DLL"));
    InstallLibrary(ProgramFolder(), QStringLiteral("CfProbe.DLL"), none);
    HMODULE searched = LoadLibraryFromBin(QStringLiteral("CfProbe.DLL"));
    ASSERT_NE(searched, nullptr);
    EXPECT_EQ(GetModuleFileName(searched), QDir::cleanPath(ProgramFolder()) + QStringLiteral("/CfProbe.DLL"));
    FreeLibrary(searched);
}

// The library is found in the shared-files folder below the program files
// when the search finds none; a library whose export is missing or answers
// nothing is a broken installation.
TEST_F(ssCommonFolderTest, LibraryPlacesAndBrokenLibrary)
{
    MissingLibrary();
    std::vector<TLibraryExport> exports = MorquelExports();
    for (TLibraryExport& e : exports) {
        if (e.Name == "VRM_GetBinFolder")
            e.Proc = reinterpret_cast<FARPROC>(&CfTestFixed);
        if (e.Name == "VRM_GetDataFolder")
            e.Proc = reinterpret_cast<FARPROC>(&CfTestNull);
    }
    std::erase_if(exports, [](const TLibraryExport& e) { return e.Name == "VRM_GetSharedFolder"; });
    InstallLibrary(QStringLiteral("/opt/VRM/Shared Files"), QString::fromLatin1(MorquelFileName), exports);

    TssCommonFolder f;
    ASSERT_NE(f.DllHandle, nullptr);
    EXPECT_EQ(f.BinFolder(), QStringLiteral("/cf-test/fixed"));
    EXPECT_EQ(RaisedBy([&] { f.DataFolder(); }), QStringLiteral("共通ＤＬＬの環境が壊れています：VRM_GetDataFolder"));
    EXPECT_EQ(RaisedBy([&] { f.SharedFolder(); }), QStringLiteral("共通ＤＬＬの環境が壊れています：VRM_GetSharedFolder"));
    f.SetDataFolder(QStringLiteral("/given"));
    EXPECT_EQ(f.DataFolder(), QStringLiteral("/given"));
}

TEST_F(ssCommonFolderTest, MyDocumentsFolderFallbacks)
{
    QTemporaryDir existing;
    ASSERT_TRUE(existing.isValid());
    const QString home = QString::fromLocal8Bit(qgetenv("QB_USER_ROOT"));
    struct Row {
        QString library, expected;
    };
    const Row rows[] = {
        {existing.path(), existing.path()},
        {QString(), home},
        {QStringLiteral("D:\\Users\\x\\Docs"), QStringLiteral("D:\\")},
        {existing.path() + QStringLiteral("/missing"), home},
        {QStringLiteral("relative/docs"), home},
    };
    CfTestFolder f;
    for (const Row& r : rows) {
        f.Docs = r.library;
        EXPECT_EQ(f.GetMyDocumentsFolder(), r.expected) << r.library.toStdString();
    }
}

// The company root is made once. A drive-letter folder is made where the
// drive table puts its drive; a drive moves the folder to the same place on
// that drive, the library's local answer included (through its drive form).
TEST_F(ssCommonFolderTest, MakeCompanyRootFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString base = QFileInfo(dir.path()).canonicalFilePath();
    for (const char* d : {"C", "E"})
        ASSERT_TRUE(QDir().mkpath(base + u'/' + QLatin1String(d)));
    {
        QDir().mkpath(QFileInfo(DriveTableFileName()).path());
        QFile table(DriveTableFileName());
        ASSERT_TRUE(table.open(QIODevice::WriteOnly | QIODevice::Truncate));
        table.write(QStringLiteral("[Drive C]\nFolder=%1/C\nType=fixed\n[Drive E]\nFolder=%1/E\nType=fixed\n"
                                   "[Options]\nRemovableMedia=0\n")
                        .arg(base)
                        .toUtf8());
    }
    // A file where a level of the folder should be: the folder cannot be made.
    QFile(base + QStringLiteral("/C/File")).open(QIODevice::WriteOnly);
    const QString root = base + QStringLiteral("/Company/Root");
    CfTestFolder f;
    struct Row {
        QString root, drive;
        bool result;
        QString made;
    };
    const Row rows[] = {
        {root, QString(), true, root},
        {root, QString(), false, QString()},
        {QString(), QString(), false, QString()},
        // Outside every drive: no drive form to move.
        {base + QStringLiteral("/Other"), QStringLiteral("E"), false, QString()},
        {QStringLiteral("C:\\Data"), QStringLiteral("E"), true, base + QStringLiteral("/E/Data")},
        {QStringLiteral("C:\\Data"), QStringLiteral("E"), false, QString()},
        {QStringLiteral("C:\\Data"), QString(), true, base + QStringLiteral("/C/Data")},
        {QStringLiteral("C:\\Data"), QString(), false, QString()},
        {base + QStringLiteral("/C/Local/Co"), QStringLiteral("E"), true, base + QStringLiteral("/E/Local/Co")},
        {QStringLiteral("C:\\Data"), QStringLiteral("Q"), false, QString()},
        {QStringLiteral("Q:\\Data"), QString(), false, QString()},
        {QStringLiteral("C:\\File\\Sub"), QString(), false, QString()},
        {QStringLiteral("cf-relative\\x"), QString(), false, QString()},
    };
    for (const Row& r : rows) {
        f.Root = r.root;
        EXPECT_EQ(f.MakeCompanyRootFolder(r.drive), r.result) << r.root.toStdString() << " " << r.drive.toStdString();
        if (!r.made.isEmpty()) {
            EXPECT_TRUE(QFileInfo(r.made).isDir()) << r.made.toStdString();
        }
    }
    for (const char* never : {"/Other", "/C/Local", "/Q", "/C/File/Sub"})
        EXPECT_FALSE(QFileInfo::exists(base + QLatin1String(never))) << never;
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("cf-relative")));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("C:\\Data")));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("E:\\Data")));
    EXPECT_TRUE(f.ForceFolderWithAce(dir.filePath(QStringLiteral("a/b/c"))));
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("a/b/c"))).isDir());
    EXPECT_FALSE(f.ForceFolderWithAce(QStringLiteral("relative/x")));
}

TEST_F(ssCommonFolderTest, CompanyRootOnDrive)
{
    struct Row {
        QString root, drive, expected;
    };
    const Row rows[] = {
        {QStringLiteral("C:\\Data"), QStringLiteral("E"), QStringLiteral("E:\\Data")},
        {QStringLiteral("C:\\Data"), QStringLiteral("e:\\"), QStringLiteral("e:\\Data")},
        {QStringLiteral("C:\\Data"), QString(), QStringLiteral("C:\\Data")},
        {QStringLiteral("/srv/company"), QStringLiteral("E"), QStringLiteral("/srv/company")},
    };
    for (const Row& r : rows) {
        Reset();
        Override("CompanyRootFolder", r.root);
        TaaCommonFolder::CreateObject();
        EXPECT_EQ(GetCompanyRootOnDrive(r.drive), r.expected) << r.root.toStdString();
    }
}

// One object per process: made plain on first request; the start-up call
// installs the maker's object only when none exists; SetObject replaces the
// reference without freeing.
TEST_F(ssCommonFolderTest, ProcessWideObject)
{
    TssCommonFolder* first = GetCommonFolderObject();
    EXPECT_EQ(dynamic_cast<TaaCommonFolder*>(first), nullptr);
    EXPECT_EQ(GetCommonFolderObject(), first);
    TaaCommonFolder::CreateObject();
    EXPECT_EQ(GetCommonFolderObject(), first);
    TaaCommonFolder::FreeObject();
    TaaCommonFolder::CreateObject();
    TssCommonFolder* maker = GetCommonFolderObject();
    EXPECT_NE(dynamic_cast<TaaCommonFolder*>(maker), nullptr);

    auto* replacement = new TssCommonFolder();
    TssCommonFolder::SetObject(replacement);
    EXPECT_EQ(GetCommonFolderObject(), replacement);
    delete maker; // still ours to free
    TaaCommonFolder::FreeObject();
    TaaCommonFolder::FreeObject();
}
