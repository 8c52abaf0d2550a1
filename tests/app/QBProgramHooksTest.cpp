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
#include "platform/win/Drives.h"
#include "util/ssCommonFolder.h"
#include "util/ssOfficeInfo.h"
#include "util/ssRegistry.h"

#include <QApplication>
#include <QTemporaryDir>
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
