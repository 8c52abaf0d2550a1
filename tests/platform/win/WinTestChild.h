#pragma once
// A second process for the tests of objects shared between processes: the
// test program starts itself again, running only the current test, with the
// environment telling that test to play the other process (the "role").
// The child works in the parent's user root (the test main gives every
// process a fresh one), says "QB_CHILD_READY <answer>" on stdout when it
// has done its part and, when asked to, waits until the parent closes its
// stdin.
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <string>

// The role this process plays; empty in the ordinary test run.
inline QString WinTestChildRole()
{
    return qEnvironmentVariable("QB_WIN_CHILD_ROLE");
}

inline QString WinTestChildArg()
{
    return qEnvironmentVariable("QB_WIN_CHILD_ARG");
}

// In the child: take over the parent's user root before anything else.
inline void WinTestChildEnter()
{
    qputenv("QB_USER_ROOT", qgetenv("QB_WIN_CHILD_ROOT"));
}

// In the child: report to the parent.
inline void WinTestChildReady(const QString& answer)
{
    std::printf("\nQB_CHILD_READY %s\n", answer.toUtf8().constData());
    std::fflush(stdout);
}

// In the child: block until the parent closes our stdin (or kills us).
inline void WinTestChildWaitForParent()
{
    std::string line;
    while (std::getline(std::cin, line)) {
    }
}

class WinTestChild {
public:
    ~WinTestChild()
    {
        if (FProc.state() != QProcess::NotRunning) {
            FProc.kill();
            FProc.waitForFinished(30000);
        }
    }

    // Starts this program again on the running test with the given role.
    void Start(const QString& role, const QString& arg = QString())
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const QString filter = QStringLiteral("--gtest_filter=%1.%2")
                                   .arg(QString::fromLatin1(info->test_suite_name()), QString::fromLatin1(info->name()));
        const QString root = QString::fromLocal8Bit(qgetenv("QB_USER_ROOT"));
        // The child's own scratch root lands inside ours, so nothing is left
        // behind even when the child is killed.
        const QString childTmp = root + QStringLiteral("/child-tmp");
        QDir().mkpath(childTmp);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QB_WIN_CHILD_ROLE"), role);
        env.insert(QStringLiteral("QB_WIN_CHILD_ARG"), arg);
        env.insert(QStringLiteral("QB_WIN_CHILD_ROOT"), root);
        env.insert(QStringLiteral("TMPDIR"), childTmp);
        FProc.setProcessEnvironment(env);
        FProc.setProcessChannelMode(QProcess::SeparateChannels);
        FProc.start(QCoreApplication::applicationFilePath(), {filter});
    }

    // Waits for the child's report and answers it; empty when the child
    // ended or hung without one. The timeouts only keep a broken test from
    // hanging.
    QString WaitReady()
    {
        static const QByteArray marker = "QB_CHILD_READY ";
        for (;;) {
            const qsizetype at = FOut.indexOf(marker);
            if (at >= 0) {
                const qsizetype end = FOut.indexOf('\n', at);
                if (end >= 0)
                    return QString::fromUtf8(FOut.mid(at + marker.size(), end - at - marker.size()));
            }
            if (FProc.state() == QProcess::NotRunning && !FProc.bytesAvailable())
                return {};
            if (!FProc.waitForReadyRead(60000) && FProc.state() != QProcess::NotRunning)
                return {};
            FOut += FProc.readAllStandardOutput();
        }
    }

    // Lets the child end on its own and waits for it; answers whether it
    // ended with success.
    bool Finish()
    {
        FProc.closeWriteChannel();
        // A child that already ended makes waitForFinished answer false.
        if (FProc.state() != QProcess::NotRunning && !FProc.waitForFinished(60000))
            return false;
        FOut += FProc.readAllStandardOutput();
        return FProc.exitStatus() == QProcess::NormalExit && FProc.exitCode() == 0;
    }

    // Ends the child at once, the way a crash ends a program.
    void Kill()
    {
        FProc.kill();
        FProc.waitForFinished(60000);
    }

    qint64 ProcessId() const { return FProc.processId(); }
    QString Output() { return QString::fromUtf8(FOut) + QString::fromUtf8(FProc.readAllStandardError()); }

private:
    QProcess FProc;
    QByteArray FOut;
};
