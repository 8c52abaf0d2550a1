#pragma once
// Tests on this user's private Firebird server (FbPrivateServer.h): the
// server starts once per test program; every test gets a database of its
// own there. Where the server cannot run, the tests are skipped with the
// reason.
#include "FbPrivateServer.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FbServer.h"

#include <QFile>
#include <gtest/gtest.h>
#include <memory>

class ServerFixture : public ::testing::Test {
protected:
    static TFbPrivateServer& Srv()
    {
        static TFbPrivateServer srv;
        return srv;
    }
    static bool& Started()
    {
        static bool started = false;
        return started;
    }
    static void SetUpTestSuite()
    {
        if (!Started())
            Started() = Srv().Start();
    }
    // Stopped before the test's root folder goes (it would also end with
    // this process).
    static void TearDownTestSuite()
    {
        if (Started())
            Srv().Stop();
        Started() = false;
    }

    void SetUp() override
    {
        if (!Started())
            GTEST_SKIP() << "the private Firebird server cannot run here: " << Srv().Why.toStdString();
        QString why;
        ASSERT_TRUE(ReadFbServerLogin(Srv().Server, FLogin, &why)) << why.toStdString();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        FDatabase = Srv().Folder + QStringLiteral("/%1_%2.fdb").arg(QString::fromLatin1(info->test_suite_name()),
                                                                   QString::fromLatin1(info->name()));
        QFile::remove(FDatabase); // a left-over of an earlier run of this root
    }
    void TearDown() override
    {
        FConns.clear();
        if (!FDatabase.isEmpty() && QFile::exists(FDatabase)) {
            try {
                DropFbServerDatabase(Srv().Server, FDatabase, FLogin);
            } catch (...) {
                QFile::remove(FDatabase);
            }
        }
    }

    // The test's database as a new company database. The schema is made
    // once per program and backed up; every test restores that backup.
    void CreateCompanyDb()
    {
        static QString backup;
        if (backup.isEmpty()) {
            const QString tmpl = Srv().Folder + QStringLiteral("/template.fdb");
            const QString file = Srv().Folder + QStringLiteral("/template.fbk");
            QFile::remove(tmpl);
            QFile::remove(file);
            CreateFbServerCompanyDatabase(Srv().Server, tmpl, FLogin);
            FbServiceBackup(Srv().Server, tmpl, file, FLogin);
            DropFbServerDatabase(Srv().Server, tmpl, FLogin);
            backup = file;
        }
        FbServiceRestore(Srv().Server, backup, FDatabase, FLogin, false);
    }

    // A new connection (a workstation) to the test's database; LockTimeout
    // < 0 keeps the driver's default.
    TFDConnection* Connect(int LockTimeout = -1)
    {
        auto c = std::make_unique<TFDConnection>();
        c->Params->SetServer(Srv().Server);
        c->Params->SetDatabase(FDatabase);
        if (LockTimeout >= 0)
            c->Params->SetLockTimeout(LockTimeout);
        c->Open();
        FConns.push_back(std::move(c));
        return FConns.back().get();
    }

    TFbServerLogin FLogin;
    QString FDatabase;
    std::vector<std::unique_ptr<TFDConnection>> FConns;
};
