#include "platform/maker/Library.h"
#include "platform/maker/Morquel.h"
#include "platform/win/Folders.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cstdint>

namespace {

int LibTestOne() { return 1; }
int LibTestTwo() { return 2; }

std::vector<TLibraryExport> LibTestExports()
{
    return {{"One", reinterpret_cast<FARPROC>(&LibTestOne)}, {"Two", reinterpret_cast<FARPROC>(&LibTestTwo)}};
}

int LibTestCall(FARPROC p)
{
    return reinterpret_cast<int (*)()>(p)();
}

const char* LibTestOrdinal(std::uintptr_t n)
{
    return reinterpret_cast<const char*>(n);
}

QString LibTestCall(HMODULE m, const char* name)
{
    auto p = reinterpret_cast<TVRMGetFolder>(GetProcAddress(m, name));
    return p ? QString::fromUtf8(p()) : QStringLiteral("<missing>");
}

} // namespace

// Which names find a library installed in the program folder: a bare name
// through the search (any case), the folder's absolute path with either
// separator; never another folder or a path relative to the current folder.
TEST(Library, NamesFindOnlyTheInstalledFileInItsFolder)
{
    const QString prog = ProgramFolder();
    InstallLibrary(prog, QStringLiteral("LibTestA.DLL"), LibTestExports());
    struct Row {
        QString name;
        bool found;
    };
    const Row rows[] = {
        {QStringLiteral("LibTestA.DLL"), true},
        {QStringLiteral("libtesta.dll"), true},
        {prog + QStringLiteral("/LibTestA.DLL"), true},
        {prog + QStringLiteral("\\LibTestA.DLL"), true},
        {prog + QStringLiteral("/./LibTestA.DLL"), true},
        {prog + QStringLiteral("/sub/LibTestA.DLL"), false},
        {QStringLiteral("sub/LibTestA.DLL"), false},
        {QStringLiteral("C:\\LibTestA.DLL"), false},
        {QStringLiteral("LibTestB.DLL"), false},
        {QString(), false},
    };
    for (const Row& r : rows) {
        SetLastError(0);
        HMODULE m = LoadLibrary(r.name);
        EXPECT_EQ(m != nullptr, r.found) << r.name.toStdString();
        EXPECT_EQ(GetLastError(), r.found ? ERROR_SUCCESS : ERROR_MOD_NOT_FOUND) << r.name.toStdString();
        if (m) {
            EXPECT_TRUE(FreeLibrary(m));
        }
    }
    EXPECT_TRUE(UninstallLibrary(prog, QStringLiteral("LibTestA.DLL")));
}

// Exports by name and by ordinal; a missing one and a freed module leave
// their error codes. Every load counts until as many frees.
TEST(Library, ExportsAndReferenceCounting)
{
    const QString folder = QDir::cleanPath(QDir::tempPath() + QStringLiteral("/libtest-folder"));
    InstallLibrary(folder, QStringLiteral("Count.DLL"), LibTestExports());
    HMODULE a = LoadLibrary(folder + QStringLiteral("/Count.DLL"));
    ASSERT_NE(a, nullptr);
    HMODULE b = LoadLibrary(folder + QStringLiteral("/count.dll"));
    EXPECT_EQ(a, b);
    EXPECT_EQ(GetModuleFileName(a), folder + QStringLiteral("/Count.DLL"));

    EXPECT_EQ(LibTestCall(GetProcAddress(a, "One")), 1);
    EXPECT_EQ(LibTestCall(GetProcAddress(a, LibTestOrdinal(2))), 2);
    for (const char* missing : {"one", "Three", LibTestOrdinal(0), LibTestOrdinal(3)}) {
        SetLastError(0);
        EXPECT_EQ(GetProcAddress(a, missing), nullptr);
        EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
    }

    // Uninstalled: no new loads, the loaded module keeps working.
    EXPECT_TRUE(UninstallLibrary(folder, QStringLiteral("COUNT.DLL")));
    EXPECT_EQ(LoadLibrary(folder + QStringLiteral("/Count.DLL")), nullptr);
    EXPECT_NE(GetProcAddress(a, "Two"), nullptr);

    EXPECT_TRUE(FreeLibrary(a));
    EXPECT_NE(GetProcAddress(a, "Two"), nullptr); // one load left
    EXPECT_TRUE(FreeLibrary(b));
    SetLastError(0);
    EXPECT_EQ(GetProcAddress(a, "Two"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(FreeLibrary(a));
    EXPECT_FALSE(FreeLibrary(nullptr));
    EXPECT_EQ(GetModuleFileName(a), QString());
}

// The folder library answers the program folder and folders below the
// per-user data folder: data, temporary and shared made, the company root
// left to its maker; the documents folder below the test's private root.
TEST(Library, MorquelAnswersOurFolders)
{
    HMODULE m = LoadLibrary(QStringLiteral("Morquel.DLL"));
    ASSERT_NE(m, nullptr);
    const QString data = UserDataFolder();
    EXPECT_EQ(LibTestCall(m, "VRM_GetBinFolder"), ProgramFolder());
    for (const char* e : {"VRM_GetDataFolder", "VRM_GetTempFolder", "VRM_GetSharedFolder"}) {
        const QString f = LibTestCall(m, e);
        EXPECT_TRUE(f.startsWith(data + u'/')) << e;
        EXPECT_TRUE(QFileInfo(f).isDir()) << e;
    }
    const QString company = LibTestCall(m, "VRM_GetCompanyRootFolder");
    EXPECT_TRUE(company.startsWith(data + u'/'));
    EXPECT_FALSE(QFileInfo::exists(company));
    const QString root = QString::fromLocal8Bit(qgetenv("QB_USER_ROOT"));
    const QString docs = LibTestCall(m, "VRM_GetMyDocumentsFolder");
    EXPECT_TRUE(docs.startsWith(root + u'/'));
    EXPECT_TRUE(QFileInfo(docs).isDir());
    EXPECT_EQ(LibTestCall(m, "VRM_GetNothing"), QStringLiteral("<missing>"));

    auto all = reinterpret_cast<TVRMGetAllUsersAppDataFolder>(GetProcAddress(m, "VRM_GetAllUsersAppDataFolder"));
    ASSERT_NE(all, nullptr);
    const QString base = QString::fromUtf8(all(nullptr));
    EXPECT_TRUE(base.startsWith(data + u'/'));
    EXPECT_EQ(QString::fromUtf8(all("Vendor\\Product")), base + QStringLiteral("/Vendor/Product"));
    EXPECT_EQ(QString::fromUtf8(all("\\Lead")), base + QStringLiteral("/Lead"));
    EXPECT_TRUE(FreeLibrary(m));
}
