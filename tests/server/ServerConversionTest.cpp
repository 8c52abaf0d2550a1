// VersionCovert on the server edition: the copy before the conversion is a
// backup through the server's services, beside the database on the server,
// and the steps run over the server connection.
#include "ServerFixture.h"
#include "shell/QBDBErrors.h"
#include "core/TDMMAINDB.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/DbCreate.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"

// Converts a freshly restored company database by one extra schema step and checks the result
// code, the backup file, the single message and the new column. The hooks gather error texts in
// Errors and message box texts in Infos. Steps, hooks and TLK_EXEINFO are program-wide and must be
// set before TDMMAINDB is constructed; TearDown resets them for the next test.
class ServerConversion : public ServerFixture {
protected:
    QStringList Errors, Infos;
    QString Backup;
    void TearDown() override
    {
        // The hooks hold lambdas that capture this fixture, so they have to go before it is
        // destroyed.
        SetQBErrorBoxFunc(nullptr);
        SetMosInfoErrorHook(nullptr);
        SetMessageDialogHook(nullptr);
        SetSchemaSteps({});
        TLK_EXEINFO.Clear();
        if (!Backup.isEmpty())
            QFile::remove(Backup);
        ServerFixture::TearDown();
    }
};

TEST_F(ServerConversion, BacksUpThroughTheServicesAndConvertsOverTheServer)
{
    CreateCompanyDb();
    MakeMosInfoRows(Connect(), 3, 0, 202404);
    // Drops the connection that wrote the rows, so the test holds none of its own during the
    // conversion.
    FConns.clear();
    TSchemaStepList steps = LoadSchemaSteps();
    // One step beyond the loaded list makes the restored database exactly one version old.
    steps.push_back({QStringLiteral("t63_server.sql"),
                     QStringLiteral("ALTER TABLE QB_CTRLINFO ADD T63_SRV INTEGER DEFAULT 7 NOT NULL;\n"), {}});
    SetSchemaSteps(steps);
    SetQBErrorBoxFunc([this](const QString& m) { Errors << m; });
    SetMosInfoErrorHook([this](const QString& m, int) { Errors << m; });
    SetMessageDialogHook([this](const TQBMessageRequest& r) {
        Infos << r.Text;
        return dmrOk;
    });
    TLK_EXEINFO.Edition = 4;
    TLK_EXEINFO.DbServer = Srv().Server;
    TLK_EXEINFO.DbName = FDatabase;
    {
        TDMMAINDB dm(nullptr);
        ASSERT_FALSE(dm.IsForceTerminate()) << dm.ErrorMessage().toStdString();
        EXPECT_EQ(dm.VersionCovert(), 13);
        // Kept before the checks, so TearDown can delete the file even when an ASSERT below ends
        // the test.
        Backup = dm.ConversionBackup();
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(Backup.startsWith(FDatabase + QStringLiteral(".v%1-").arg(QB_SCHEMA_VERSION))) << Backup.toStdString();
        EXPECT_TRUE(Backup.endsWith(QStringLiteral(".fbk")));
        EXPECT_TRUE(QFile::exists(Backup)); // the private server's folder is this machine's
        ASSERT_EQ(Infos.size(), 1);
        EXPECT_TRUE(Infos.front().contains(Backup));
        ASSERT_TRUE(DM_CTRLINFO->GetActive());
        EXPECT_EQ(DM_CTRLINFO->AsInteger(QStringLiteral("T63_SRV")), 7);
    }
    EXPECT_EQ(SchemaVersionOf(Connect()), QB_SCHEMA_VERSION + 1);
}
