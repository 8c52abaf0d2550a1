// The windows that lower libraries show through a hook are installed by the
// program's start, not only by tests.
#include "admin/QBMsgAnyoneLogin.h"
#include "controls/ssButtons.h"
#include "app/QBStartup.h"
#include "core/TDMQB_LOCK.h"
#include "platform/db/FDConnection.h"
#include "support/CoreDbFixture.h"
#include "support/LoginSession.h"
#include "support/WidgetFixture.h"
#include "controls/ssFileControl.h"
#include "controls/ssMessageDialog.h"
#include "controls/ssFormStyle.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Drives.h"
#include "util/ssCommonFolder.h"
#include "util/ssOfficeInfo.h"
#include "util/ssRegistry.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include "util/ssLha.h"

#include <QTimer>
#include <memory>

class ProgramHooks : public CoreDbFixture {};

TEST_F(ProgramHooks, ARefusalForLoggedInUsersShowsTheirWindow)
{
    InitProgramUnits();
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_PSWDMSTR (USER_SEQ, USER_ID, AUTH_SEQ, DSP_ORDER, COMPUTER_NM) "
                                   "VALUES (7, 'OTHER', 1, 7, 'PC07')"));
    TLoginSession other(*Conn(), QStringLiteral("OTHER"), QStringLiteral("PC07"));
    std::unique_ptr<TDMQB_LOCK> lock(new TDMQB_LOCK(nullptr));
    TDMQB_LOCK* before = DMQB_LOCK;
    DMQB_LOCK = lock.get();
    int listed = -1;
    QTimer::singleShot(0, [&] {
        for (int i = 0; i < 400 && listed < 0; ++i) {
            QApplication::processEvents();
            if (auto* w = qobject_cast<TFMQBMsgAnyoneLogin*>(QApplication::activeModalWidget())) {
                listed = int(w->Marks().size());
                w->btnOK->Click();
            }
        }
    });
    QString computer, user = QStringLiteral("ME");
    EXPECT_TRUE(lock->IsAnyOneLogin(computer, user, true));
    DMQB_LOCK = before;
    EXPECT_EQ(listed, 1) << "the user is told who is logged in";
}

// The archiver library is bound as the program starts, before any screen
// needs it.
TEST_F(ProgramHooks, TheStartBindsTheArchiver)
{
    InitProgramUnits();
    EXPECT_TRUE(Lha32Bound());
}

// The office information file on a drive that is not ready: the program's
// start makes its drive check ask to retry, for reading and for writing.
TEST_F(ProgramHooks, OfficeInformationOnADriveNotReadyAsksToRetry)
{
    InitProgramUnits();
    QTemporaryDir dir;
    TDriveMapping m;
    m.Letter = u'R';
    m.Folder = dir.filePath(QStringLiteral("no-medium"));
    m.Type = DRIVE_REMOVABLE;
    ASSERT_TRUE(SetDriveMapping(m));
    QStringList asked;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* md = dynamic_cast<TfmMDialog*>(QApplication::activeModalWidget())) {
            asked << md->Msg();
            md->Button(dbkCancel)->click();
        }
    });
    answer.start(20);
    {
        TaaVrmusrInf inf(QStringLiteral("R:\\"));
        EXPECT_EQ(inf.JimsyoCode(), 0);
        EXPECT_FALSE(inf.Write(false));
    }
    answer.stop();
    RemoveDriveMapping(u'R');
    const QString notReady = TssFileControl::DriveQuestionText(u'R', QStringLiteral("の準備が出来ていません"),
                                                               QStringLiteral("確認してください"));
    EXPECT_EQ(asked, QStringList({notReady, notReady}));
}

// The installation's folder overrides in the registry hold from the start
// on.
TEST_F(ProgramHooks, TheStartInstallsTheCommonFoldersWithTheirOverrides)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("shared-data"));
    {
        TssRegistry reg;
        ASSERT_TRUE(reg.OpenKey(QString::fromLatin1(SS_VENDRISA_KEY), true));
        reg.WriteString(QStringLiteral("DataFolder"), data);
    }
    TaaCommonFolder::FreeObject();
    InitProgramUnits();
    EXPECT_EQ(GetCommonFolderObject()->DataFolder(), data);
    {
        TssRegistry reg;
        ASSERT_TRUE(reg.OpenKey(QString::fromLatin1(SS_VENDRISA_KEY), false));
        reg.DeleteValue(QStringLiteral("DataFolder"));
    }
    TaaCommonFolder::FreeObject();
}

// Help: the program's start makes a help-kind button and the help button of
// a message box show the application's help window for their help context;
// the message box stays open and the help window is usable over it.
TEST_F(ProgramHooks, HelpButtonsShowTheApplicationHelpForTheirContext)
{
    InitProgramUnits();
    {
        TForm form;
        auto* panel = new QWidget(&form);
        panel->setProperty("HelpContext", 120);
        auto* help = new TssOrgButton3(&form, panel);
        help->SetKind(bkxHelp);
        form.show();
        help->Click();
        auto* box = qobject_cast<QMessageBox*>(ApplicationHelpWindow());
        ASSERT_NE(box, nullptr) << "the help-kind button shows the application's help";
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(box->text(), ApplicationHelpText(120));
        EXPECT_TRUE(box->text().contains(QStringLiteral("120")));
        delete box;
    }
    TssMessageDialog d;
    d.SetButtons({dbkOk, dbkHelp});
    d.HelpContext = 4711;
    QString shown;
    bool helpUsable = false;
    bool stayedOpen = false;
    d.OnDialogShow = [&](TfmMDialog* f) {
        QTimer::singleShot(0, f, [&, f] {
            QApplication::processEvents();
            f->Button(dbkHelp)->Click();
            QApplication::processEvents();
            stayedOpen = f->isVisible();
            if (auto* box = qobject_cast<QMessageBox*>(ApplicationHelpWindow())) {
                shown = box->text();
                // A window of the modal box that asked is not blocked by it.
                helpUsable = box->isVisible() && box->parentWidget() && box->parentWidget()->window() == f;
                box->close();
            }
            f->Button(dbkOk)->Click();
        });
        QTimer::singleShot(5000, f, [f] { f->SetModalResult(99); });
    };
    EXPECT_EQ(d.Execute(), dmrOk);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(shown, ApplicationHelpText(4711));
    EXPECT_TRUE(helpUsable);
}

// The start of the program sets the taskbar identity to the program's full
// path, watches the main window's close box and marks the application
// window as not to be pinned.
TEST_F(ProgramHooks, TheStartSetsTheTaskbarIdentityAndTheCloseGuard)
{
    InitProgramUnits();
    EXPECT_EQ(TssWin7Utils::GetAppID(), QCoreApplication::applicationFilePath());
    EXPECT_EQ(QGuiApplication::desktopFileName(), QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    EXPECT_TRUE(TssFormStyleHook::Registered());
    EXPECT_TRUE(TssWin7Utils::Pinning(nullptr).toBool());
}
