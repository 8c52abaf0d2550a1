// The launcher hand-over: the launcher's folder from its setting, reading
// through the library only when "mrluser.ini" changed, writing back, and the
// one-time password's two-minute window.
#include "admin/aaMRLUser.h"
#include "MrlUserStorePlay.h"
#include "admin/ssCmnInternalCtrl.h"
#include "shell/QBSystemIni.h"
#include "util/ssCommonFolder.h"
#include "util/ssIniFile.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <vector>
#include "platform/win/Drives.h"
#include "platform/win/WindowMessages.h"
#include "support/PrivateXvfb.h"

namespace {

TDateTime mrluserTestDt(int Y, int M, int D, int H, int Mi)
{
    return static_cast<double>(QDate(1899, 12, 30).daysTo(QDate(Y, M, D))) + (H * 60 + Mi) / 1440.0;
}

TEST(aaMRLUser, ExtractProgramPath)
{
    struct Case {
        const char* Value;
        const char* Path;
    };
    const Case cases[] = {
        {"  C:\\VRM\\MENU.exe /s /x ", "C:\\VRM\\MENU.exe"},
        {"C:\\VRM\\Menu.Lnk -a", "C:\\VRM\\Menu.Lnk"},
        {"C:\\VRM\\MENU.EXE", "C:\\VRM\\MENU.EXE"},     // no blank after the extension: used whole
        {"C:\\Program Files\\menu", "C:\\Program Files\\menu"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TaaMRLUser::ExtractProgramPath(QString::fromUtf8(c.Value)), QString::fromUtf8(c.Path)) << c.Value;
}

TEST(aaMRLUser, OneTimePasswordIsGoodForTwoMinutes)
{
    const QString stored = TCICManager::GetHash(QStringLiteral("secret"));
    const TDateTime now = mrluserTestDt(2024, 5, 10, 14, 30);
    const QString thisMinute = TaaMRLUser::MakeOneTimePassword(stored, 20240510, 1000);
    const QString lastMinute = TaaMRLUser::MakeOneTimePassword(stored, 20240510, 999);
    const QString twoAgo = TaaMRLUser::MakeOneTimePassword(stored, 20240510, 998);
    EXPECT_EQ(thisMinute.size(), 32);
    EXPECT_TRUE(TaaMRLUser::IsValidOneTimePassword(stored, thisMinute, now, 1000));
    EXPECT_TRUE(TaaMRLUser::IsValidOneTimePassword(stored, lastMinute, now, 1000));
    EXPECT_FALSE(TaaMRLUser::IsValidOneTimePassword(stored, twoAgo, now, 1000));
    // Another user's digest, or nothing, never passes.
    EXPECT_FALSE(TaaMRLUser::IsValidOneTimePassword(TCICManager::GetHash(QStringLiteral("other")), thisMinute, now, 1000));
    EXPECT_FALSE(TaaMRLUser::IsValidOneTimePassword(QString(), TaaMRLUser::MakeOneTimePassword(QString(), 20240510, 1000), now, 1000));

    // At 00:00 the minute before belongs to yesterday.
    const TDateTime midnight = mrluserTestDt(2024, 5, 11, 0, 0);
    EXPECT_TRUE(TaaMRLUser::IsValidOneTimePassword(stored, TaaMRLUser::MakeOneTimePassword(stored, 20240510, 999), midnight, 1000));
    EXPECT_FALSE(TaaMRLUser::IsValidOneTimePassword(stored, TaaMRLUser::MakeOneTimePassword(stored, 20240511, 999), midnight, 1000));
}

class MRLUserFiles : public ::testing::Test {
protected:
    class Folder : public TssCommonFolder {
    public:
        QString Shared;
        QString GetSharedFolder() override { return Shared; }
    };
    QTemporaryDir Dir;
    Folder* Shared = nullptr;
    TssCommonFolder* Old = nullptr;
    QString Launcher;
    const QString Digest = QStringLiteral("0123456789abcdef0123456789abcdef");

    void SetUp() override
    {
        Launcher = Dir.filePath(QStringLiteral("menu"));
        QDir().mkpath(Launcher);
        QFile exe(Launcher + QStringLiteral("/MENU.EXE"));
        ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
        exe.close();
        ASSERT_TRUE(WriteProfileString(Dir.filePath(QStringLiteral("wmenu.ini")), QStringLiteral("VRMJQV21"),
                                       QStringLiteral("ExeNameXP"), Launcher + QStringLiteral("/MENU.EXE /auto")));
        ASSERT_TRUE(WriteProfileString(Launcher + QStringLiteral("/mrluser.ini"), QStringLiteral("LAST"), QStringLiteral("User"),
                                       QStringLiteral("USER_X")));
        Old = GetCommonFolderObject();
        Shared = new Folder();
        Shared->Shared = Dir.path();
        TssCommonFolder::SetObject(Shared);
        MrlUserStorePlay::Install();
        MrlUserStorePlay::User = QStringLiteral("USER_X");
        MrlUserStorePlay::Password = Digest;
        MrlUserStorePlay::ProgID = QStringLiteral("QB");
    }
    void TearDown() override
    {
        MrlUserStorePlay::Restore();
        TssCommonFolder::SetObject(Old);
        delete Shared;
    }
};

// The launcher's settings name its program in Windows form: the drive
// letter is a folder of the drive table.
TEST_F(MRLUserFiles, TheLaunchersDriveLetterPathIsFound)
{
    QTemporaryDir root(ToLocalPath(QStringLiteral("C:\\")) + QStringLiteral("/mrlroot-XXXXXX"));
    ASSERT_TRUE(root.isValid());
    const QString menu = root.filePath(QStringLiteral("menu"));
    ASSERT_TRUE(QDir().mkpath(menu));
    QFile exe(menu + QStringLiteral("/MENU.EXE"));
    ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
    exe.close();
    const QString windows = ToWindowsPath(menu + QStringLiteral("/MENU.EXE"));
    ASSERT_TRUE(windows.startsWith(QStringLiteral("C:\\"))) << windows.toStdString();
    ASSERT_TRUE(WriteProfileString(Dir.filePath(QStringLiteral("wmenu.ini")), QStringLiteral("VRMJQV21"),
                                   QStringLiteral("ExeNameXP"), windows + QStringLiteral(" /auto")));
    TaaMRLUser mrl;
    EXPECT_EQ(mrl.LauncherPath(), QFileInfo(menu).absoluteFilePath());
}

TEST_F(MRLUserFiles, ReadsOnceUntilTheFileChangesAndWritesBack)
{
    {
        TaaMRLUser mrl;
        EXPECT_EQ(mrl.LauncherPath(), QFileInfo(Launcher).absoluteFilePath());
        EXPECT_EQ(mrl.UserID(), QStringLiteral("USER_X"));
        EXPECT_EQ(mrl.UserID(), QStringLiteral("USER_X"));
        EXPECT_EQ(MrlUserStorePlay::Gets, 1);
        EXPECT_EQ(MrlUserStorePlay::Opens, 1);
        EXPECT_EQ(mrl.Password(), Digest);
        mrl.SetUserID(QStringLiteral("USER_Y"));
        mrl.SetPassword(QStringLiteral("ffffffffffffffffffffffffffffffff"));
        EXPECT_TRUE(mrl.IsAlt());
    }
    EXPECT_EQ(ReadProfileString(Launcher + QStringLiteral("/mrluser.ini"), QStringLiteral("LAST"), QStringLiteral("User")),
              QStringLiteral("USER_Y"));
    EXPECT_EQ(MrlUserStorePlay::Closes, 1);
    EXPECT_EQ(MrlUserStorePlay::Inserted, QStringList({QStringLiteral("USER_Y"), QStringLiteral("ffffffffffffffffffffffffffffffff"),
                                     QStringLiteral("QB")}));
}

TEST_F(MRLUserFiles, NoLastSectionMeansNoUser)
{
    {
        TaaMRLUser mrl;
        mrl.ClearIniFile();
        EXPECT_TRUE(mrl.UserID().isEmpty());
    }
    TaaMRLUser again;
    EXPECT_TRUE(again.UserID().isEmpty());
    EXPECT_TRUE(again.Password().isEmpty());
    EXPECT_EQ(MrlUserStorePlay::Gets, 1);
    EXPECT_GE(MrlUserStorePlay::Clears, 1);
}

// The library's texts are its buffers of 260 characters: a text that fills
// one is read up to the buffer's end.
TEST_F(MRLUserFiles, TextsEndAtTheLibrarysBuffer)
{
    MrlUserStorePlay::ProgID = QString(400, QLatin1Char('P'));
    TaaMRLUser mrl;
    EXPECT_EQ(mrl.UserID(), QStringLiteral("USER_X"));
    EXPECT_EQ(mrl.ProgramID(), QString(MrlUserInfoBufferChars - 1, QLatin1Char('P')));
}

// The program's own shared-master library offers the five functions of the
// user store and hands over the user it was given last: a user who logged
// in once is found by the next program that starts.
TEST_F(MRLUserFiles, TheProgramsOwnLibraryHandsOverTheLastUser)
{
    MrlUserStorePlay::Restore();
    for (const char* name :
         {"OPENMRL_TMPUSER", "CLOSEMRL_TMPUSER", "CLEARAAMRLUSERINFO", "GETAAMRLUSERINFO", "INSERTAAMRLUSERINFO"})
        EXPECT_NE(GetMrlFunc(MRL_FUNC_LOOKUP, QString::fromLatin1(name)), nullptr) << name;
    {
        TaaMRLUser mrl;
        EXPECT_FALSE(mrl.LauncherPath().isEmpty());
        EXPECT_TRUE(mrl.UserID().isEmpty()) << "nobody stored yet";
        EXPECT_TRUE(mrl.Password().isEmpty());
        mrl.SetUserID(QStringLiteral("USER_Y"));
        mrl.SetPassword(Digest);
        mrl.SetProgramID(QStringLiteral("QB"));
    }
    {
        TaaMRLUser again;
        EXPECT_EQ(again.UserID(), QStringLiteral("USER_Y"));
        EXPECT_EQ(again.Password(), Digest);
        EXPECT_EQ(again.ProgramID(), QStringLiteral("QB"));
        again.ClearIniFile();
    }
    {
        // Without the launcher's last user nobody is handed over, and the
        // store forgets the user.
        TaaMRLUser cleared;
        EXPECT_TRUE(cleared.UserID().isEmpty());
    }
    ASSERT_TRUE(WriteProfileString(Launcher + QStringLiteral("/mrluser.ini"), QStringLiteral("LAST"), QStringLiteral("User"),
                                   QStringLiteral("USER_Y")));
    TaaMRLUser after;
    EXPECT_TRUE(after.UserID().isEmpty());
    EXPECT_TRUE(after.Password().isEmpty());
    EXPECT_EQ(MrlUserStorePlay::Gets, 0);
}

// Writing the user id tells the launcher through the window and message
// that "mrluser.ini" names; a handle of 0 (or none) asks for no message.
TEST_F(MRLUserFiles, WritingTheUserTellsTheLaunchersWindow)
{
    if (!PrivateXvfb::Installed())
        GTEST_SKIP() << "Xvfb is not installed";
    PrivateXvfb server;
    QString why;
    ASSERT_TRUE(server.Start(why)) << why.toStdString();
    XcbTestWindow window(server.Display());
    ASSERT_NE(window.Id(), 0u);
    const ScopedDisplayVariable display(server.Display().toLocal8Bit().constData());

    struct Case {
        const char* Name;
        bool WriteHandle;   // false: no Handle key
        bool ToWindow;      // Handle: the window's id, else 0
        const char* Message;   // null: no Message key
        std::vector<uint32_t> Posted;
    };
    const Case cases[] = {
        {"the window and its message", true, true, "1234", {1234}},
        {"handle 0", true, false, "1234", {}},
        {"no handle", false, false, "1234", {}},
        {"no message", true, true, nullptr, {0xFFFFFFFFu}},   // the message defaults to -1
    };
    // Posted after each write: the messages before it are the write's.
    constexpr uint32_t marker = 0x7E57;
    const QString ini = Launcher + QStringLiteral("/mrluser.ini");
    for (const Case& c : cases) {
        {
            TssIniFile file(ini);
            file.EraseSection(QStringLiteral("VRMJQV21"));
            if (c.WriteHandle)
                file.WriteString(QStringLiteral("VRMJQV21"), QStringLiteral("Handle"),
                                 c.ToWindow ? QString::number(window.Id()) : QStringLiteral("0"));
            if (c.Message)
                file.WriteString(QStringLiteral("VRMJQV21"), QStringLiteral("Message"), QString::fromLatin1(c.Message));
            file.UpdateFile();
        }
        {
            TaaMRLUser mrl;
            mrl.SetUserID(QStringLiteral("USER_Y"));
        }
        ASSERT_TRUE(PostWindowMessage(window.Id(), marker, 0, 0)) << c.Name;
        std::vector<uint32_t> posted;
        for (;;) {
            const std::optional<ReceivedWindowMessage> got = window.NextMessage();
            ASSERT_TRUE(got.has_value()) << c.Name;
            if (got->Data[0] == marker)
                break;
            posted.push_back(got->Data[0]);
            EXPECT_EQ(got->Data[1], 0u) << c.Name;
            EXPECT_EQ(got->Data[2], 0u) << c.Name;
        }
        EXPECT_EQ(posted, c.Posted) << c.Name;
    }
}

TEST(aaMRLUserNoLauncher, EverythingEmpty)
{
    TaaMRLUser mrl;
    EXPECT_TRUE(mrl.LauncherPath().isEmpty());
    EXPECT_TRUE(mrl.UserID().isEmpty());
    EXPECT_TRUE(mrl.Password().isEmpty());
}

} // namespace
