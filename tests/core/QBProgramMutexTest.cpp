#include "core/QBProgramMutex.h"
#include "controls/ssButtons.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Folders.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>



// Fronted windows and shown messages collected; every program mutex this
// process took is let go at the end.
class ProgramMutex : public ::testing::Test {
protected:
    QStringList Fronted;
    std::vector<std::pair<QString, int>> Messages;

    void SetUp() override
    {
        SetProgramWindowFrontFunc([this](const QString& caption) { Fronted << caption; });
        SetProgramMutexMessageFunc([this](const QString& text, int code) { Messages.emplace_back(text, code); });
    }
    void TearDown() override
    {
        ReleaseProgramMutex(QString::fromLatin1(kQbMainProgramName));
        ReleaseProgramMutex(QString::fromLatin1(kQbPeerProgramName));
        SetProgramWindowFrontFunc({});
        SetProgramMutexMessageFunc({});
    }

    // Another running program: its own mutex object holding the name.
    static std::unique_ptr<TNamedMutex> Running(const char* program)
    {
        auto m = std::make_unique<TNamedMutex>(QStringLiteral("Global\\") + QString::fromLatin1(program));
        EXPECT_TRUE(m->TryAcquire());
        return m;
    }
};


TEST_F(ProgramMutex, ASecondStartEndsQuietlyWhileTheFirstRuns)
{
    {
        auto first = Running(kQbMainProgramName);
        EXPECT_TRUE(CheckQb2Running(true));
        EXPECT_FALSE(IsProgramMutexHeld(QString::fromLatin1(kQbMainProgramName)));
        EXPECT_EQ(Fronted, QStringList{QStringLiteral("ＱＢ２")});
        EXPECT_TRUE(Messages.empty());
    }
    // The first has ended: this start takes the mutex and holds it ...
    Fronted.clear();
    EXPECT_FALSE(CheckQb2Running(true));
    EXPECT_TRUE(IsProgramMutexHeld(QString::fromLatin1(kQbMainProgramName)));
    EXPECT_TRUE(Fronted.isEmpty());
    TNamedMutex later(QStringLiteral("Global\\qbmain"));
    EXPECT_FALSE(later.TryAcquire());
    EXPECT_TRUE(later.HeldByOther());
    // ... until the shared-master callback lets it go.
    ReleaseProgramMutex(QStringLiteral("qbmain"));
    EXPECT_TRUE(later.TryAcquire());
}

// Without a front function of its own a second start asks the running copy
// over the channel named after the program's mutex; the copy that took the
// mutex listens there and restores and fronts its window.
TEST_F(ProgramMutex, ASecondStartFrontsTheRunningCopysWindow)
{
    SetProgramWindowFrontFunc({});
    const QString main = QString::fromLatin1(kQbMainProgramName);
    // A copy that takes its mutex through the start check listens.
    EXPECT_FALSE(CheckQb2Running(true));
    {
        QLocalSocket probe;
        probe.connectToServer(ProgramWindowFrontChannel(main));
        EXPECT_TRUE(probe.waitForConnected(2000)) << "the running copy listens once it holds the mutex";
    }
    ReleaseProgramMutex(main);
    {
        QLocalSocket probe;
        probe.connectToServer(ProgramWindowFrontChannel(main));
        EXPECT_FALSE(probe.waitForConnected(200)) << "and stops when it lets the mutex go";
    }

    // The running copy (its listener in this process, its mutex held by
    // another holder as a second process would see it).
    QWidget other;
    other.setWindowTitle(QStringLiteral("別の画面"));
    other.show();
    // The program's main window (the menu), minimised by the user.
    TForm window;
    window.setWindowTitle(QStringLiteral("業務の選択"));
    window.showMinimized();
    TForm* oldMain = TssButton::MainForm();
    TssButton::SetMainForm(&window);
    QApplication::processEvents();
    auto first = Running(kQbMainProgramName);
    ASSERT_TRUE(ListenForProgramWindowFront(main));
    EXPECT_NE(ProgramWindowFrontChannel(main), ProgramWindowFrontChannel(QString::fromLatin1(kQbPeerProgramName)));

    EXPECT_TRUE(CheckQb2Running(false));
    QElapsedTimer t;
    t.start();
    while (window.isMinimized() && t.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(window.isMinimized()) << "the running copy's window is restored";
    EXPECT_FALSE(other.isMinimized());
    EXPECT_TRUE(Messages.empty());
    TssButton::SetMainForm(oldMain);
    ReleaseProgramMutex(main);
}

TEST_F(ProgramMutex, CheckingWithoutTakingLeavesTheMutexFree)
{
    EXPECT_FALSE(CheckQb2Running(false));
    EXPECT_FALSE(IsProgramMutexHeld(QStringLiteral("qbmain")));
    TNamedMutex other(QStringLiteral("Global\\qbmain"));
    EXPECT_TRUE(other.TryAcquire());
}

TEST_F(ProgramMutex, ThePeerProgramHasItsOwnMutex)
{
    {
        auto peer = Running(kQbPeerProgramName);
        EXPECT_TRUE(CheckQbPeerRunning(true));
        EXPECT_EQ(Fronted, QStringList{QStringLiteral("ＱＢ２（ピアＰＣ）")});
        // The main program is not the peer: it may start.
        EXPECT_FALSE(CheckQb2Running(false));
    }
    EXPECT_FALSE(CheckQbPeerRunning(true));
    EXPECT_TRUE(IsProgramMutexHeld(QStringLiteral("qbpeer")));
}

TEST_F(ProgramMutex, ConflictingProgramsRefuseTheStart)
{
    struct Case {
        const char* Program;
        const char* Text; // empty: fronted without a message
        int Code;
        const char* Caption;
    };
    const Case cases[] = {
        {kQbMainProgramName, "", 0, "ＱＢ２"},
        {kQbPeerProgramName, "", 0, "ＱＢ２（ピアＰＣ）"},
        {kKw2ProgramName, "ＫＷ２を終了させてから起動してください。", 699, ""},
        {kYh2ProgramName, "ＹＨ２を終了させてから起動してください。", 700, ""},
        {kCstmSireProgramName, "顧客仕入先情報を終了させてから起動してください。", 701, ""},
    };
    for (const Case& c : cases) {
        Fronted.clear();
        Messages.clear();
        auto other = Running(c.Program);
        EXPECT_TRUE(IsConflictingProgramRunning()) << c.Program;
        EXPECT_FALSE(IsProgramMutexHeld(QStringLiteral("qbmain"))) << c.Program;
        if (*c.Text) {
            ASSERT_EQ(Messages.size(), 1u) << c.Program;
            EXPECT_EQ(Messages[0].first, QString::fromUtf8(c.Text));
            EXPECT_EQ(Messages[0].second, c.Code);
            EXPECT_TRUE(Fronted.isEmpty());
        } else {
            EXPECT_TRUE(Messages.empty()) << c.Program;
            EXPECT_EQ(Fronted, QStringList{QString::fromUtf8(c.Caption)});
        }
    }
    // Nothing runs: the own mutex is taken and the start goes on.
    Messages.clear();
    EXPECT_FALSE(IsConflictingProgramRunning());
    EXPECT_TRUE(Messages.empty());
    EXPECT_TRUE(IsProgramMutexHeld(QStringLiteral("qbmain")));
    // The peer kind takes the peer's mutex instead.
    ReleaseProgramMutex(QStringLiteral("qbmain"));
    EXPECT_FALSE(IsConflictingProgramRunningFor(3));
    EXPECT_TRUE(IsProgramMutexHeld(QStringLiteral("qbpeer")));
    EXPECT_FALSE(IsProgramMutexHeld(QStringLiteral("qbmain")));
}

TEST_F(ProgramMutex, CreateProgramMutexAnswersNothingWhileTheNameIsHeld)
{
    auto first = CreateProgramMutex(QString::fromLatin1(kMrlLockMutexName));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), QStringLiteral("Global\\MRLLOCK"));
    EXPECT_EQ(CreateProgramMutex(QStringLiteral("MRLLOCK")), nullptr);
    first.reset(); // the caller closes it
    EXPECT_NE(CreateProgramMutex(QStringLiteral("MRLLOCK")), nullptr);
}

TEST(ProgramMutexSettings, AbnormalEndMarkIsWrittenOutsideTheServerEdition)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SetCompanyIniFolder(dir.path());
    const int edition = TLK_EXEINFO.Edition;
    TLK_EXEINFO.Edition = 2;
    SetAbnormalEnd(true);
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("Control"), QStringLiteral("ABNORMALEND")), QStringLiteral("1"));
    SetAbnormalEnd(false);
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("Control"), QStringLiteral("ABNORMALEND")), QStringLiteral("0"));
    TLK_EXEINFO.Edition = 4;
    SetAbnormalEnd(true);
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("Control"), QStringLiteral("ABNORMALEND")), QStringLiteral("0"));
    TLK_EXEINFO.Edition = edition;
    SetCompanyIniFolder(QString());
}

TEST(ProgramMutexSettings, ChildScreenControlIsReadFromQB4Cavec)
{
    const QString file = AddressViolationErrorControlFileName();
    ASSERT_TRUE(ForcePrivateFolder(UserConfigFolder()));
    QFile::remove(file);
    ResetAddressViolationErrorControls();
    // No file: both 0.
    const auto& none = GetAddressViolationErrorControl(QStringLiteral("SLTOKU/SLSIRE"));
    EXPECT_EQ(none.FChildControl, 0);
    EXPECT_EQ(none.FSleepTime, 0);

    ResetAddressViolationErrorControls();
    ASSERT_TRUE(WriteProfileString(file, QStringLiteral("SLTOKU/SLSIRE"), QStringLiteral("ControlType"),
                                   QStringLiteral("2")));
    ASSERT_TRUE(WriteProfileString(file, QStringLiteral("SLTOKU/SLSIRE"), QStringLiteral("SleepTime"),
                                   QStringLiteral("300")));
    ASSERT_TRUE(WriteProfileString(file, QStringLiteral("RCTOKU/RCSIRE"), QStringLiteral("ControlType"),
                                   QStringLiteral("5")));
    const auto& sl = GetAddressViolationErrorControl(QStringLiteral("SLTOKU/SLSIRE"));
    const auto& rc = GetAddressViolationErrorControl(QStringLiteral("RCTOKU/RCSIRE"));
    EXPECT_EQ(sl.FChildControl, 2);
    EXPECT_EQ(sl.FSleepTime, 300);
    EXPECT_EQ(rc.FChildControl, 0); // out of 0..2
    EXPECT_EQ(rc.FSleepTime, 0);
    // Read once: a later change of the file is not seen, the object stays.
    ASSERT_TRUE(WriteProfileString(file, QStringLiteral("SLTOKU/SLSIRE"), QStringLiteral("SleepTime"),
                                   QStringLiteral("1")));
    EXPECT_EQ(&GetAddressViolationErrorControl(QStringLiteral("SLTOKU/SLSIRE")), &sl);
    EXPECT_EQ(sl.FSleepTime, 300);
    QFile::remove(file);
    ResetAddressViolationErrorControls();
}
