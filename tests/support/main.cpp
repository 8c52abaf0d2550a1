// Test main: a Qt application (offscreen unless told otherwise) and a private
// user root in a fresh temporary folder, so that no test touches a user's
// data, settings or database; new company databases copied from the build's
// template. A test that leaves a modal window open fails: the next test of
// the same program would otherwise wait behind it.
//
// --qb_each=<filter>,<filter>,... runs each gtest filter in a process of its
// own, forked one after another from a program that has loaded but not yet
// started anything: a test program starts far slower than it forks (the
// loader relocates millions of the sanitizers' pointers), and every filter
// still begins from a clean program, so one suite's state never reaches
// another.
#include "platform/db/FDConnection.h"
#include "support/dbtemplate/CompanyTemplate.h"

#include "platform/vcl/Application.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

class TLeftoverModalCheck : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList left;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || !w->isModal())
                continue;
            left << QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()), w->windowTitle());
            w->hide();
        }
        if (!left.isEmpty())
            ADD_FAILURE() << "The test left a modal window open: " << left.join(QStringLiteral(", ")).toStdString();
    }
};

constexpr const char* EachFlag = "--qb_each=";

// Runs the filters of --qb_each one child at a time. In a child it returns
// -1 with the flag's argument replaced by the child's own gtest filter; in
// the parent it returns the program's exit code.
int RunEachApart(char** argv, int at, std::string& childFilter)
{
    const std::string list = argv[at] + std::strlen(EachFlag);
    std::vector<std::string> filters;
    for (size_t from = 0; from <= list.size();) {
        size_t comma = list.find(',', from);
        if (comma == std::string::npos)
            comma = list.size();
        if (comma > from)
            filters.push_back(list.substr(from, comma - from));
        from = comma + 1;
    }
    std::vector<std::string> failed;
    for (const std::string& filter : filters) {
        std::fflush(stdout);
        std::fflush(stderr);
        const pid_t pid = fork();
        if (pid < 0) {
            std::perror("fork");
            return 2;
        }
        if (pid == 0) {
            // A child outlives no killed parent (a test run's time limit).
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            childFilter = "--gtest_filter=" + filter;
            argv[at] = childFilter.data();
            return -1;
        }
        int status = 0;
        while (waitpid(pid, &status, 0) < 0) {
            if (errno != EINTR) {
                std::perror("waitpid");
                return 2;
            }
        }
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
            continue;
        if (WIFSIGNALED(status))
            std::fprintf(stderr, "%s: ended by signal %d\n", filter.c_str(), WTERMSIG(status));
        else
            std::fprintf(stderr, "%s: exit code %d\n", filter.c_str(), WEXITSTATUS(status));
        failed.push_back(filter);
    }
    if (failed.empty())
        return 0;
    std::string names;
    for (const std::string& f : failed)
        names += (names.empty() ? "" : ", ") + f;
    std::fprintf(stderr, "Failed: %s\n", names.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    std::string childFilter;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], EachFlag, std::strlen(EachFlag)) == 0) {
            const int rc = RunEachApart(argv, i, childFilter);
            if (rc >= 0)
                return rc;
            break;
        }
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir root;
    if (!root.isValid())
        return 2;
    qputenv("QB_USER_ROOT", root.path().toLocal8Bit());
    TQBApplication app(argc, argv);
    // New company databases are copies of the build's template.
    UseCompanyTemplate();
    ::testing::InitGoogleTest(&argc, argv);
    // Test-end events go to the listeners last-added first: the check runs
    // ahead of the result printer, whose verdict includes it.
    ::testing::UnitTest::GetInstance()->listeners().Append(new TLeftoverModalCheck);
    const int rc = RUN_ALL_TESTS();
    // Ended as the programs end: the engine waits for its own service
    // threads (a refused restore's) instead of being torn down under them
    // by the exit handlers.
    ShutdownDatabaseEngine(10000);
    return rc;
}
