#include "util/ssDll.h"

#include "platform/maker/Morquel.h"
#include "platform/win/Folders.h"
#include "util/ssCommonFolder.h"

#include <QDir>
#include <gtest/gtest.h>

#include <cstdint>

namespace {

int DllTestFromProgram() { return 1; }
int DllTestFromBin() { return 2; }

const QString DllTestName = QStringLiteral("ssDllProbe.DLL");

QString DllTestBin()
{
    return QDir::cleanPath(UserDataFolder() + QStringLiteral("/dll-test-bin"));
}

} // namespace

// A probe library whose export "Which" tells where it was installed.
class ssDllTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Reset();
        GetCommonFolderObject()->SetBinFolder(DllTestBin());
    }
    void TearDown() override { Reset(); }
    static void Reset()
    {
        UninstallLibrary(ProgramFolder(), DllTestName);
        UninstallLibrary(DllTestBin(), DllTestName);
        TaaCommonFolder::FreeObject();
    }
    static void Install(bool program, bool bin)
    {
        if (program)
            InstallLibrary(ProgramFolder(), DllTestName, {{"Which", reinterpret_cast<FARPROC>(&DllTestFromProgram)}});
        if (bin)
            InstallLibrary(DllTestBin(), DllTestName, {{"Which", reinterpret_cast<FARPROC>(&DllTestFromBin)}});
    }
    static int Which(TssDll& dll)
    {
        FARPROC p = dll.GetFuncAddress("Which");
        return p ? reinterpret_cast<int (*)()>(p)() : 0;
    }
};

// Where each form of name is looked for: a bare name in the program folder,
// then the common program folder, then the search; a name with a folder
// only there.
TEST_F(ssDllTest, SearchOrder)
{
    struct Row {
        const char* what;
        QString name;
        bool program, bin;
        int expected; // 0: not loaded
    };
    const Row rows[] = {
        {"bare, program folder", DllTestName, true, false, 1},
        {"bare, common folder", DllTestName, false, true, 2},
        {"bare, both", DllTestName, true, true, 1},
        {"bare, nowhere", DllTestName, false, false, 0},
        {"common path, only program", DllTestBin() + u'\\' + DllTestName, true, false, 0},
        {"common path", DllTestBin() + u'\\' + DllTestName, true, true, 2},
        {"program path", ProgramFolder() + u'/' + DllTestName, false, true, 0},
        {"relative with folder", QStringLiteral("sub/") + DllTestName, true, true, 0},
    };
    for (const Row& r : rows) {
        UninstallLibrary(ProgramFolder(), DllTestName);
        UninstallLibrary(DllTestBin(), DllTestName);
        Install(r.program, r.bin);
        TssDll dll;
        int errors = 0;
        dll.OnError = [&](TObject* Sender) {
            EXPECT_EQ(Sender, &dll);
            ++errors;
        };
        dll.SetDllName(r.name);
        SetLastError(0);
        EXPECT_EQ(dll.Load(), r.expected != 0) << r.what;
        EXPECT_EQ(dll.isLoadErr(), r.expected == 0) << r.what;
        EXPECT_EQ(errors, r.expected == 0 ? 1 : 0) << r.what;
        if (r.expected == 0) {
            EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND) << r.what;
        } else {
            EXPECT_EQ(Which(dll), r.expected) << r.what;
        }
    }
}

// Exports by name (text or bytes) and ordinal; a missing export or a
// library that is not loaded answers nullptr, sets isLoadErr and fires
// OnError; the next good lookup clears isLoadErr.
TEST_F(ssDllTest, ExportsAndErrors)
{
    Install(true, false);
    TssDll dll;
    int errors = 0;
    dll.OnError = [&](TObject*) { ++errors; };
    dll.SetDllName(DllTestName);
    EXPECT_EQ(dll.GetFuncAddress("Which"), nullptr);
    EXPECT_TRUE(dll.isLoadErr());
    EXPECT_EQ(errors, 1);

    ASSERT_TRUE(dll.Load());
    EXPECT_FALSE(dll.isLoadErr());
    EXPECT_EQ(dll.LoadedFileName(), QDir::cleanPath(ProgramFolder()) + u'/' + DllTestName);
    EXPECT_NE(dll.GetFuncAddress(QStringLiteral("Which")), nullptr);
    EXPECT_NE(dll.GetFuncAddress(reinterpret_cast<const char*>(std::uintptr_t(1))), nullptr);
    EXPECT_EQ(dll.GetFuncAddress("Missing"), nullptr);
    EXPECT_TRUE(dll.isLoadErr());
    EXPECT_EQ(errors, 2);
    EXPECT_EQ(Which(dll), 1);
    EXPECT_FALSE(dll.isLoadErr());

    dll.Unload();
    EXPECT_EQ(dll.DllHandle(), nullptr);
    EXPECT_FALSE(dll.isLoadErr());
}

// The same name keeps the library loaded; another one (case counts)
// unloads it.
TEST_F(ssDllTest, ChangingTheName)
{
    Install(true, false);
    TssDll dll;
    dll.SetDllName(DllTestName);
    ASSERT_TRUE(dll.Load());
    HMODULE h = dll.DllHandle();
    dll.SetDllName(DllTestName);
    EXPECT_EQ(dll.DllHandle(), h);
    dll.SetDllName(DllTestName.toLower());
    EXPECT_EQ(dll.DllHandle(), nullptr);
    EXPECT_EQ(dll.DllName(), DllTestName.toLower());
    EXPECT_TRUE(dll.Load());
}

// An owned loader goes with its owner and lets go of the library.
TEST_F(ssDllTest, FreedWithItsOwner)
{
    Install(true, false);
    HMODULE h;
    {
        TComponent owner;
        auto* dll = new TssDll(&owner);
        dll->SetDllName(DllTestName);
        ASSERT_TRUE(dll->Load());
        h = dll->DllHandle();
    }
    EXPECT_EQ(GetProcAddress(h, "Which"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}
