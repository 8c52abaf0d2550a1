// What an interrupted demo set-up leaves, and what the next one does with
// it; the set-up's lock; no window waits during the set-up.
#include "app/DemoCompany.h"
#include "app/QBStartup.h"
#include "controls/ssMessageDialog.h"
#include "core/QBCompanyRegistry.h"
#include "platform/db/DbCreate.h"
#include "platform/db/FDConnection.h"
#include "platform/vcl/Forms.h"
#include "platform/win/NamedObjects.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each case starts without a demo company (registry and data folder).
class DemoCompanySetup : public ::testing::Test {
protected:
    void SetUp() override { RemoveDemoCompany(); }
    void TearDown() override { RemoveDemoCompany(); }

    static void RemoveDemoCompany()
    {
        QFile::remove(CompanyRegistryFile());
        QDir(DefaultCompanyDataFolder(1)).removeRecursively();
    }

    // Where the demo company's database goes.
    static QString DemoPath()
    {
        return DefaultCompanyDataFolder(1) + QStringLiteral("/") + DefaultCompanyDbName();
    }

    // The complete demo company: registered at its path, all months, its
    // masters, an administrator can be made on it.
    static void ExpectCompleteDemoCompany()
    {
        TDemoCompanyEntry e;
        ASSERT_TRUE(ReadCompanyEntry(QStringLiteral("001"), e));
        EXPECT_EQ(e.DbPath(), DemoPath());
        EXPECT_FALSE(QFile::exists(DemoDatabaseBeingMade(e.DbPath())));
        {
            TFDConnection db;
            db.Params->SetDatabase(e.DbPath());
            db.Params->SetUserName(QStringLiteral("SYSDBA"));
            db.Open();
            EXPECT_EQ(db.ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_MOSINFO")).toInt(), 84);
            EXPECT_GE(db.ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_GODSMSTR")).toInt(), 2);
            EXPECT_GE(db.ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_TOKUMSTR")).toInt(), 2);
        }
        QString password;
        EXPECT_EQ(EnsureDemoAdministrator(password), QString());
        EXPECT_EQ(password.size(), 12);
    }
};

// What a set-up killed at some moment leaves: a database with its schema
// but neither months nor masters (killed while making it), under the name
// of one being made or, as the set-up used to make it, at the company's own
// path without a registry entry. The next set-up makes the company again
// instead of registering the half-made one.
TEST_F(DemoCompanySetup, AHalfMadeDatabaseOfAnInterruptedSetUpIsMadeAgain)
{
    const struct {
        const char* left; // what the interrupted set-up left
        bool atOwnPath;   // at the company's path (else under the name being made)
        const char* told; // what the next set-up says about it
    } cases[] = {
        {"schema", false, "removing the unfinished demo company"},
        {"bytes", false, "removing the unfinished demo company"},
        {"schema", true, "not registered"},
        {"bytes", true, "not registered"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.left) + (c.atOwnPath ? " at its path" : " being made"));
        RemoveDemoCompany();
        const QString path = DemoPath();
        ASSERT_TRUE(QDir().mkpath(DefaultCompanyDataFolder(1)));
        const QString left = c.atOwnPath ? path : DemoDatabaseBeingMade(path);
        if (QByteArray(c.left) == "schema") {
            CreateCompanyDatabase(left);
        } else {
            QFile f(left);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(4096, '\0'));
        }

        QStringList notices;
        ASSERT_EQ(EnsureDemoCompany([&notices](const QString& T) { notices << T; }), QString());
        EXPECT_TRUE(notices.join(QLatin1Char('\n')).contains(QLatin1String(c.told))) << notices.join(QLatin1Char('\n')).toStdString();
        ExpectCompleteDemoCompany();
        // What was at the company's path is put aside, never removed.
        EXPECT_EQ(QFile::exists(DemoDatabaseSetAside(path)), c.atOwnPath);
    }
}

// A registered demo company is the user's: the set-up neither makes it
// again nor says anything, and a file left under the name being made stays
// until a set-up makes the company.
TEST_F(DemoCompanySetup, ARegisteredCompanyIsLeftAsItIs)
{
    ASSERT_EQ(EnsureDemoCompany(), QString());
    const QString path = DemoPath();
    auto connect = [&path](TFDConnection& Db) {
        Db.Params->SetDatabase(path);
        Db.Params->SetUserName(QStringLiteral("SYSDBA"));
        Db.Open();
    };
    {
        TFDConnection db;
        connect(db);
        db.ExecSQL(QStringLiteral("CREATE TABLE T_USERS_OWN (X INTEGER)"));
    }
    QStringList notices;
    EXPECT_EQ(EnsureDemoCompany([&notices](const QString& T) { notices << T; }), QString());
    EXPECT_TRUE(notices.isEmpty()) << notices.join(QLatin1Char('\n')).toStdString();
    TFDConnection db;
    connect(db);
    EXPECT_EQ(db.ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM T_USERS_OWN")).toInt(), 0);
    EXPECT_FALSE(QFile::exists(DemoDatabaseSetAside(path)));
}

// The user's registry of other companies gets the demo company beside
// them; the next set-up finds it registered and leaves it.
TEST_F(DemoCompanySetup, ARegistryOfOtherCompaniesGetsTheDemoBesideThem)
{
    TQBCompanyEntry other;
    other.CompanyCd = 2;
    other.Name = QStringLiteral("自社");
    other.DbFolder = DefaultCompanyDataFolder(2);
    other.DbName = DefaultCompanyDbName();
    ASSERT_EQ(WriteCompanyRegistryEntry(other), QString());
    ASSERT_EQ(EnsureDemoCompany(), QString());
    TDemoCompanyEntry e;
    EXPECT_TRUE(ReadCompanyEntry(QStringLiteral("002"), e));
    EXPECT_EQ(e.Name, QStringLiteral("自社"));
    ASSERT_TRUE(ReadCompanyEntry(QStringLiteral("001"), e));
    EXPECT_EQ(e.DbPath(), DemoPath());
    QStringList notices;
    EXPECT_EQ(EnsureDemoCompany([&notices](const QString& T) { notices << T; }), QString());
    EXPECT_TRUE(notices.isEmpty()) << notices.join(QLatin1Char('\n')).toStdString();
}

// A registered demo company without its month rows, as a set-up that was
// interrupted once left it registered: reported with its path and what to
// remove, instead of an administrator being made on it (or a box about the
// months waiting for ever); the file stays as it is.
TEST_F(DemoCompanySetup, ARegisteredHalfMadeCompanyIsReportedWithWhatToRemove)
{
    ASSERT_EQ(EnsureDemoCompany(), QString());
    const QString path = DemoPath();
    ASSERT_TRUE(QFile::remove(path));
    CreateCompanyDatabase(path);
    const QString why = EnsureDemoCompany();
    EXPECT_TRUE(why.contains(path)) << why.toStdString();
    EXPECT_TRUE(why.contains(CompanyRegistryFile())) << why.toStdString();
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_FALSE(QFile::exists(DemoDatabaseSetAside(path)));
}

// A second set-up waits for the one that runs, says for which process and
// lock file, and gives up after its time with a message naming both; once
// the first has ended it gets the lock.
TEST_F(DemoCompanySetup, ASecondSetUpWaitsForTheFirstWithATimeAndSaysForWhat)
{
    TDemoSetupLock first;
    ASSERT_EQ(first.Take(0), QString());
    {
        TDemoSetupLock second;
        QStringList notices;
        const QString why = second.Take(300, [&notices](const QString& T) { notices << T; });
        ASSERT_FALSE(why.isEmpty());
        EXPECT_TRUE(why.contains(second.FileName())) << why.toStdString();
        const QString pid = QString::number(QCoreApplication::applicationPid());
        EXPECT_TRUE(why.contains(pid)) << why.toStdString();
        ASSERT_EQ(notices.size(), 1);
        EXPECT_TRUE(notices.front().contains(pid) && notices.front().contains(second.FileName()))
            << notices.front().toStdString();
    }
}

TEST_F(DemoCompanySetup, TheLockIsFreeAgainWhenTheSetUpEnds)
{
    {
        TDemoSetupLock first;
        ASSERT_EQ(first.Take(0), QString());
    }
    TDemoSetupLock next;
    QStringList notices;
    EXPECT_EQ(next.Take(0, [&notices](const QString& T) { notices << T; }), QString());
    EXPECT_TRUE(notices.isEmpty());
}

// A box that asks during the set-up would wait for ever with nobody (and
// often no display) to answer: the guard hears of it with its text at once.
// Windows that wait for nothing pass.
TEST_F(DemoCompanySetup, AWindowThatWaitsForAnAnswerIsReportedWithItsText)
{
    QStringList seen;
    TDemoSetupWindowGuard guard([&seen](const QString& Text, QWidget* Window) {
        seen << Text;
        // The test answers in the report's place.
        if (auto* form = dynamic_cast<TForm*>(Window))
            form->SetModalResult(mrCancel);
    });
    TForm plain(nullptr);
    plain.Show();
    plain.Hide();
    EXPECT_TRUE(seen.isEmpty());

    TssMessageDialog dlg(nullptr);
    dlg.Title = QStringLiteral("確認");
    dlg.Msg = QStringLiteral("処理月情報の読み込みに失敗しました");
    dlg.SetButtons({dbkOk});
    dlg.Execute();
    ASSERT_EQ(seen.size(), 1);
    EXPECT_TRUE(seen.front().contains(QStringLiteral("処理月情報の読み込みに失敗しました"))) << seen.front().toStdString();
    EXPECT_TRUE(seen.front().contains(QStringLiteral("[確認]"))) << seen.front().toStdString();
}

// The set-up needs no display: without a chosen platform it takes the
// offscreen one; a chosen platform and other starts are left alone.
TEST(DemoCompanySetupProcess, TakesTheOffscreenPlatformWhenNoneIsChosen)
{
    const QByteArray saved = qgetenv("QT_QPA_PLATFORM");
    const struct {
        const char* arg;
        const char* platform; // before; nullptr: unset
        const char* expected;
    } cases[] = {
        {"--demo-setup", nullptr, "offscreen"},
        {"--demo-setup-server", nullptr, "offscreen"},
        {"--demo-setup", "xcb", "xcb"},
        {"QB", nullptr, ""},
    };
    for (const auto& c : cases) {
        if (c.platform)
            qputenv("QT_QPA_PLATFORM", c.platform);
        else
            qunsetenv("QT_QPA_PLATFORM");
        char prog[] = "qbmain";
        QByteArray arg(c.arg);
        char* argv[] = {prog, arg.data(), nullptr};
        PrepareDemoSetupProcess(2, argv);
        EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), QByteArray(c.expected)) << c.arg;
    }
    qputenv("QT_QPA_PLATFORM", saved);
}

} // namespace
