// The main program: the launcher starts it with its parameters (mode word,
// two kept values, company code, user id, password digest); the start-up
// steps run from company selection and login to the main menu.
//
// "--demo-setup" (used by scripts/run, never by the launcher) creates the
// demo company and its administrator when missing and prints the new
// administrator's password once.
#include "app/DemoCompany.h"
#include "app/QBStartup.h"
#include "controls/ssGridWalkText.h"
#include "controls/ssInputDate.h"
#include "controls/ssMsgBar.h"
#include "core/QBProgramEnd.h"
#include "core/QBProgramMutex.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/QtTexts.h"
#include "platform/vcl/WalkProbe.h"
#include "util/ssCommonFolder.h"

#include "platform/vcl/Application.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    PrepareDemoSetupProcess(argc, argv);
    TQBApplication app(argc, argv);
    QApplication::setFont(TFont().ToQFont());
    InstallQtJapaneseTexts();
    // The demo set-up makes its company in the installation's folders too.
    TaaCommonFolder::CreateObject();
    const QStringList args = QApplication::arguments().mid(1);
    // "--demo-setup-server <server> <folder on the server>": the server
    // edition's demo company on the user's private database server.
    const bool onServer = args.value(0) == QLatin1String("--demo-setup-server");
    if (args.value(0) == QLatin1String("--demo-setup") || onServer) {
        if (onServer && (args.value(1).isEmpty() || args.value(2).isEmpty())) {
            std::fprintf(stderr, "usage: qbmain --demo-setup-server <host/port> <database folder on the server>\n");
            return 1;
        }
        // What the set-up waits for or does besides the ordinary goes to the
        // error output at once (the output may be a pipe).
        auto notice = [](const QString& Text) {
            std::fprintf(stderr, "demo set-up: %s\n", qPrintable(Text));
            std::fflush(stderr);
        };
        TDemoSetupWindowGuard noWindowWaits;
        TDemoSetupLock lock;
        QString error = lock.Take(kDemoSetupLockWaitMs, notice);
        QString password;
        try {
            if (error.isEmpty())
                error = onServer ? EnsureServerDemoCompany(args.value(1), args.value(2)) : EnsureDemoCompany(notice);
            if (error.isEmpty())
                error = onServer ? EnsureDemoAdministrator(password, QString::fromLatin1(kServerDemoCompanyCode))
                                 : EnsureDemoAdministrator(password);
        } catch (const std::exception& e) {
            // The engine ended under the set-up (an interrupt): what it made
            // is not taken as made.
            error = QString::fromUtf8(e.what());
            password.clear();
        }
        if (!error.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        if (!password.isEmpty()) {
            std::printf("demo administrator: user %s password %s\n", kDemoAdminUserID, qPrintable(password));
            std::fflush(stdout);
        }
        return 0;
    }
    InstallProgramEndOnSignal(QString::fromLatin1(kQbMainProgramName));
    if (InstallWalkProbe()) {
        InstallGridWalkText();
        InstallInputDateWalkText();
        InstallMessageBarWalkText();
    }
    // Every road out of the program, a start that ended early included, is
    // a normal end: whoever started it reads no code of ours.
    RunMainProgram(args);
    return 0;
}
