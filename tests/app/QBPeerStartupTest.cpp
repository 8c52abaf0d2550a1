// The start of qbpeer: without parameters it refuses; on a company of this
// PC it runs the peer start (company selection, silent login), shows its
// own main window with the peer caption and runs the exit steps.
#include "app/DemoCompany.h"
#include "app/QBPeerMenu.h"
#include "app/QBPeerStartup.h"
#include "app/QBStartup.h"
#include "app/TFMQBMENU04.h"
#include "shell/QBDBErrors.h"
#include "core/TDMMAINDB.h"
#include "core/TDMQBSTINFO.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "platform/win/Drives.h"
#include "shell/TFMWGPR_001.h"
#include "shell/TLK_EXEINFO.h"
#include "controls/ssButtons.h"
#include "controls/ssEditBase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

class PeerStartup : public ::testing::Test {
protected:
    QStringList Steps, Errors;
    TQBPeerStartupHooks FOld;
    TQBMessageDialogHook FOldMsg;
    void SetUp() override
    {
        InitProgramUnits();
        TQBPeerStartupHooks h;
        h.OnStep = [this](const QString& s) { Steps << s; };
        h.ErrorBox = [this](const QString& t) { Errors << t; };
        h.ProgramCheck = []() { return false; };
        FOld = SetPeerStartupHooks(h);
        FOldMsg = SetMessageDialogHook([this](const TQBMessageRequest& r) {
            Errors << r.Text;
            return dmrOk;
        });
    }
    // The start on the demo company of this PC: the selection picks it,
    // the login and the processing date go through; Logins counts logins.
    int Logins = 0;
    bool FHooked = false;
    TPeerCompanySelectFunc FOldSelect;
    TSilentLoginFunc FOldLogin;
    TProcessingDateFunc FOldDate;
    void StartOnTheDemoCompany()
    {
        ASSERT_EQ(EnsureDemoCompany(), QString());
        TDemoCompanyEntry company;
        ASSERT_TRUE(ReadCompanyEntry(QString::fromLatin1(kDemoCompanyCode), company));
        SetCompanyIniFolder(company.DbFolder);
        WriteCompanyIni(QStringLiteral("Control"), QStringLiteral("NotDspMessage"), QStringLiteral("1"));
        const int code = QString::fromLatin1(kDemoCompanyCode).toInt();
        FOldSelect = SetPeerCompanySelectFunc([code](int& Cd) {
            Cd = code;
            return QBSTINFO_OK;
        });
        FOldLogin = SetSilentLoginFunc([this]() {
            ++Logins;
            return QBSTINFO_OK;
        });
        FOldDate = SetProcessingDateFunc([](TComponent*, int&) { return 13; });
        FHooked = true;
    }
    static int RunOnTheDemoCompany()
    {
        return RunPeerProgram({QStringLiteral("QB"), QString(), QString(), QString::fromLatin1(kDemoCompanyCode), QString(),
                               QString()});
    }
    void TearDown() override
    {
        if (FHooked) {
            SetPeerCompanySelectFunc(FOldSelect);
            SetSilentLoginFunc(FOldLogin);
            SetProcessingDateFunc(FOldDate);
        }
        SetPeerStartupHooks(FOld);
        SetMessageDialogHook(FOldMsg);
        SetCompanyIniFolder(QString());
        for (QWidget* w : QApplication::topLevelWidgets())
            w->hide();
        QCoreApplication::processEvents();
    }
};

TEST_F(PeerStartup, WithoutParametersItRefuses)
{
    EXPECT_EQ(RunPeerProgram({}), QBSTART_ENDED);
    EXPECT_EQ(Errors, QStringList{QStringLiteral("不正な方法で起動されました")});
    EXPECT_EQ(Steps, (QStringList{QStringLiteral("Style"), QStringLiteral("ProgramCheck"), QStringLiteral("Params")}));
}

TEST_F(PeerStartup, ACompanyOfThisPcStartsInThePeerWindow)
{
    StartOnTheDemoCompany();
    ASSERT_FALSE(HasFatalFailure());
    QString caption;
    int role = -1;
    TQBPeerStartupHooks h = SetPeerStartupHooks({});
    h.MessageLoop = [&](TFMQBMENU04* W) {
        caption = W->windowTitle();
        role = TLK_EXEINFO.PcRole;
        EXPECT_NE(DMMAINDB, nullptr);
        W->close();
    };
    SetPeerStartupHooks(h);
    EXPECT_EQ(RunOnTheDemoCompany(), QBSTART_MENU_RAN) << Errors.join(u'|').toStdString();
    // the trade name in the title, with the suffix once
    EXPECT_TRUE(caption.endsWith(QStringLiteral("（ピアＰＣ）"))) << caption.toStdString();
    EXPECT_EQ(caption.count(QStringLiteral("（ピアＰＣ）")), 1);
    EXPECT_EQ(role, 1);
    EXPECT_GE(Logins, 1);
    EXPECT_TRUE(Steps.contains(QStringLiteral("Exit")));
    EXPECT_EQ(DMMAINDB, nullptr);
    EXPECT_TRUE(TFMWGPR_001::CaptionSuffix().isEmpty()) << "the suffix ends with the run";
}

// Closing the peer window (F10) ends the program's own message loop: the
// program runs its exit steps and ends instead of waiting on a hidden
// window.
TEST_F(PeerStartup, ClosingThePeerWindowEndsTheProgram)
{
    StartOnTheDemoCompany();
    ASSERT_FALSE(HasFatalFailure());
    bool closed = false, hung = false;
    std::function<void()> closeSoon = [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<TFMQBMENU04*>(w); m && m->isVisible()) {
                closed = true;
                m->close();
                return;
            }
        QTimer::singleShot(100, closeSoon);
    };
    QTimer::singleShot(100, closeSoon);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        hung = true;
        TerminateProgram();
    });
    guard.start(60000);
    EXPECT_EQ(RunOnTheDemoCompany(), QBSTART_MENU_RAN) << Errors.join(u'|').toStdString();
    guard.stop();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(hung) << "the program went on waiting after its window closed";
    EXPECT_TRUE(Steps.contains(QStringLiteral("Exit")));
}

// The focus colour of the fields: the standard one from the start on, and
// again after a change of company (F5), so that a user without a colour of
// his own does not keep the one of the user before him.
TEST_F(PeerStartup, TheFocusColourIsTheStandardOneAtStartAndAfterAChangeOfCompany)
{
    StartOnTheDemoCompany();
    ASSERT_FALSE(HasFatalFailure());
    TssUIConfig* ui = TssUIConfig::GetInstance();
    const TColor kept = ui->ActiveEditBackColor();
    ui->SetActiveEditBackColor(static_cast<TColor>(0x00123456));
    // Every login of these starts is by a user with a colour of his own.
    QList<TColor> atLogin;
    SetSilentLoginFunc([&]() {
        ++Logins;
        atLogin << ui->ActiveEditBackColor();
        ui->SetActiveEditBackColor(static_cast<TColor>(0x0000FF00));
        return QBSTINFO_OK;
    });
    qsizetype beforeChange = -1;
    bool endedAfterChange = true;
    TQBPeerStartupHooks h = SetPeerStartupHooks({});
    h.MessageLoop = [&](TFMQBMENU04* W) {
        QElapsedTimer t;
        t.start();
        while (W->FState.bFirst && t.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        beforeChange = atLogin.size();
        W->btnF5Click(W->btnF5);
        QCoreApplication::processEvents();
        endedAfterChange = W->FState.bEndMenu;
        if (!W->FState.bEndMenu)
            W->close();
        QCoreApplication::processEvents();
    };
    SetPeerStartupHooks(h);
    EXPECT_EQ(RunOnTheDemoCompany(), QBSTART_MENU_RAN) << Errors.join(u'|').toStdString();
    ui->SetActiveEditBackColor(kept);
    EXPECT_FALSE(endedAfterChange) << Errors.join(u'|').toStdString();
    ASSERT_GT(beforeChange, 0);
    ASSERT_GT(atLogin.size(), beforeChange) << "no login after the change of company";
    EXPECT_EQ(atLogin.first(), clWindow) << "at the start";
    EXPECT_EQ(atLogin.at(beforeChange), clWindow) << "after the change of company";
}

// Both starts that reach the master PC (the peer program's and the one the
// accounting product asks for) store the letters the master's shares are
// mapped to now: a letter changed since the last start, or a share no
// longer mapped, must not leave the old letter in QB2.INI.
TEST_F(PeerStartup, EachStartStoresTheMasterShareLettersMappedNow)
{
    const QString control = QStringLiteral("Control");
    const QString keptPc = ReadSystemIni(control, QStringLiteral("MSTPC1"));
    const QString keptData = ReadSystemIni(control, QStringLiteral("MSTDATA1"));
    const int cancel = QBSTINFO_CANCEL;
    const auto oldSelect = SetPeerCompanySelectFunc([cancel](int&) { return cancel; });
    const auto peerStart = [] {
        RunPeerProgram({QStringLiteral("QB"), QString(), QString(), QString(), QString(), QString()});
    };
    const auto accountingStart = [] {
        TLK_EXEINFO.ExecParams[4] = QStringLiteral("999");
        TDMQBSTINFO st;
        st.ExecuteFromKw(QStringLiteral("99"));
        TLK_EXEINFO.ExecParams[4].clear();
    };
    const struct {
        const char* What;
        std::function<void()> Start;
        const char* ProgramShare; // empty: not mapped
        const char* DataShare;
        const char* Pc;
        const char* Data;
    } cases[] = {
        {"peer start, both shares on new letters", peerStart, "\\\\MASTER\\QB2-PG", "\\\\MASTER\\qb2-p2p", "P", "Q"},
        {"peer start, neither share mapped", peerStart, "", "", "", ""},
        {"peer start, only the exchange share", peerStart, "", "\\\\MASTER\\QB2-P2P", "", "Q"},
        {"accounting start, both shares", accountingStart, "\\\\MASTER\\QB2-PG", "\\\\MASTER\\QB2-P2P", "P", "Q"},
        {"accounting start, neither share mapped", accountingStart, "", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        WriteSystemIni(control, QStringLiteral("MSTPC1"), QStringLiteral("X"));
        WriteSystemIni(control, QStringLiteral("MSTDATA1"), QStringLiteral("Y"));
        const struct {
            QChar Letter;
            const char* Share;
        } maps[] = {{u'P', c.ProgramShare}, {u'Q', c.DataShare}};
        for (const auto& m : maps) {
            RemoveDriveMapping(m.Letter);
            if (*m.Share) {
                TDriveMapping d;
                d.Letter = m.Letter;
                d.Share = QString::fromLatin1(m.Share);
                ASSERT_TRUE(SetDriveMapping(d));
            }
        }
        c.Start();
        EXPECT_EQ(ReadSystemIni(control, QStringLiteral("MSTPC1")), QString::fromLatin1(c.Pc));
        EXPECT_EQ(ReadSystemIni(control, QStringLiteral("MSTDATA1")), QString::fromLatin1(c.Data));
    }
    RemoveDriveMapping(u'P');
    RemoveDriveMapping(u'Q');
    SetPeerCompanySelectFunc(oldSelect);
    WriteSystemIni(control, QStringLiteral("MSTPC1"), keptPc);
    WriteSystemIni(control, QStringLiteral("MSTDATA1"), keptData);
}
