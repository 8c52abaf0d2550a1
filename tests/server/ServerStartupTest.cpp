// qbmain's start as edition 4 on the server's demo company, the way
// `QB_SERVER=1 scripts/run` starts it: the company connection over the
// server with the user's login, the real login dialog, the main menu, and
// the login mark that other workstations see until the end of work.
#include "ServerFixture.h"
#include "support/PWHashTestLimits.h"
#include "admin/TFMQBIPPSWD.h"
#include "admin/ssCmnInternalCtrl.h"
#include "app/DemoCompany.h"
#include "app/QBStartup.h"
#include "app/TFMQBMENU01.h"
#include "controls/ssEditBase.h"
#include "shell/QBDBErrors.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

class ServerStartup : public ServerFixture {};

TEST_F(ServerStartup, DemoCompanyOnTheServerLogsInShowsTheMenuAndEndsWork)
{
    FDatabase = Srv().Folder + QStringLiteral("/WGNDT%1.FDB").arg(QString::fromLatin1(kServerDemoCompanyCode));
    QFile::remove(FDatabase);
    ASSERT_EQ(EnsureServerDemoCompany(Srv().Server, Srv().Folder), QString());
    // Registered with server and database only: no login in the registry.
    TDemoCompanyEntry entry;
    ASSERT_TRUE(ReadCompanyEntry(QString::fromLatin1(kServerDemoCompanyCode), entry));
    EXPECT_EQ(entry.DbServer, Srv().Server);
    EXPECT_EQ(entry.DbName, FDatabase);
    QFile registry(CompanyRegistryFile());
    ASSERT_TRUE(registry.open(QIODevice::ReadOnly));
    EXPECT_FALSE(registry.readAll().contains(FLogin.Password.toUtf8()));
    QString password;
    ASSERT_EQ(EnsureDemoAdministrator(password, QString::fromLatin1(kServerDemoCompanyCode)), QString());
    ASSERT_FALSE(password.isEmpty());

    // The run leaves its company and its login in the program's start
    // record; the later tests of this program log in to their own company.
    const int oldCompany = TLK_EXEINFO.CompanyCd;
    const auto oldParams = TLK_EXEINFO.ExecParams;
    // The notice window of the first activation is not under test.
    TLK_EXEINFO.Edition = 4;
    TLK_EXEINFO.CompanyCd = QString::fromLatin1(kServerDemoCompanyCode).toInt();
    SetCompanyIniFolder(QString());
    WriteCompanyIni(QStringLiteral("Control"), QStringLiteral("NotDspMessage"), QStringLiteral("1"));

    QStringList errors;
    TQBStartupHooks hooks;
    hooks.ErrorBox = [&errors](const QString& t) { errors << t; };
    hooks.ProgramCheck = []() { return false; };
    int marksWhileIn = -1;
    bool menuShown = false;
    hooks.MessageLoop = [&](TFMQBMENU01* Menu) {
        QElapsedTimer t;
        t.start();
        while (Menu->bFirst && t.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        menuShown = Menu->isVisible();
        // Another workstation sees who is logged in.
        marksWhileIn = Connect()->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_PSWDMSTR WHERE USER_ID = :U AND "
                                                               "COMPUTER_NM <> ''"),
                                                {QString::fromLatin1(kDemoAdminUserID)})
                           .toInt();
        Menu->Close();
        QCoreApplication::processEvents();
    };
    const TQBStartupHooks oldHooks = SetStartupHooks(hooks);
    const TQBMessageDialogHook oldMsg = SetMessageDialogHook([](const TQBMessageRequest&) { return dmrOk; });
    const TQBErrorBoxFunc oldErr = SetQBErrorBoxFunc([&errors](const QString& m) { errors << m; });
    const TProcessingDateFunc oldDate = SetProcessingDateFunc([](TComponent*, int&) { return 13; });
    // The login dialog is answered once it shows.
    auto step = std::make_shared<std::function<void()>>();
    int tries = 0;
    *step = [&, step]() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = dynamic_cast<TFMQBIPPSWD*>(w); f && f->isVisible()) {
                f->SetUserFieldText(QString::fromLatin1(kDemoAdminUserID));
                f->medPassword->SetText(password);
                f->btnOKClick();
                return;
            }
        if (++tries < 800)
            QTimer::singleShot(25, qApp, [step]() { (*step)(); });
    };
    QTimer::singleShot(0, qApp, [step]() { (*step)(); });

    const int result = RunMainProgram({QStringLiteral("Q"), QString(), QString(),
                                       QString::fromLatin1(kServerDemoCompanyCode), QString(), QString()});
    SetStartupHooks(oldHooks);
    SetMessageDialogHook(oldMsg);
    SetQBErrorBoxFunc(oldErr);
    SetProcessingDateFunc(oldDate);
    TLK_EXEINFO.CompanyCd = oldCompany;
    TLK_EXEINFO.ExecParams = oldParams;
    for (QWidget* w : QApplication::topLevelWidgets())
        w->hide();

    EXPECT_EQ(result, QBSTART_MENU_RAN);
    EXPECT_TRUE(menuShown);
    EXPECT_EQ(TLK_EXEINFO.Edition, 4);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(marksWhileIn, 1);
    // The end of work took this computer's login mark away.
    EXPECT_EQ(Connect()->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_PSWDMSTR WHERE COMPUTER_NM <> ''")).toInt(), 0);
    TLK_EXEINFO.Edition = 2;
}
