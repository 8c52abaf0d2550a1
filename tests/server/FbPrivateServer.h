#pragma once
// This user's private Firebird server for tests and benchmarks, started the
// way `QB_SERVER=1 scripts/run` starts it (scripts/fbserver): its folders
// follow QB_USER_ROOT, so a test's server lives in the test's own root and
// ends with the process that started it.
#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <unistd.h>

#ifndef QB_SCRIPTS_DIR
#error "QB_SCRIPTS_DIR must name the project's scripts folder"
#endif

struct TFbPrivateServer {
    QString Server; // "127.0.0.1/<port>"
    QString Folder; // where its databases may lie
    QString Why;    // why it did not start

    // False, with Why, when the server cannot run here.
    bool Start()
    {
        QString out;
        if (!Run(QStringLiteral("start"), out))
            return false;
        Server = out.trimmed();
        if (!Run(QStringLiteral("folder"), out))
            return false;
        Folder = out.trimmed();
        return true;
    }
    void Stop()
    {
        QString out;
        Run(QStringLiteral("stop"), out);
    }

private:
    bool Run(const QString& Command, QString& Out)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QB_FB_WATCH_PID"), QString::number(getpid()));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(QB_SCRIPTS_DIR "/fbserver"), {Command});
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            Why = QStringLiteral("scripts/fbserver %1: %2%3")
                      .arg(Command, QString::fromLocal8Bit(p.readAllStandardError()).trimmed(), p.errorString());
            return false;
        }
        Out = QString::fromLocal8Bit(p.readAllStandardOutput());
        return true;
    }
};
