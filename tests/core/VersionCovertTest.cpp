// TDMMAINDB.VersionCovert on company databases of the released schema
// (a copy of the tests' template of the released scripts, with the demo
// company's rows of that time): converted forward with a copy made first,
// the same schema as a new database afterwards, the rows kept; a failing
// step, a second run, newer data and data in use.
#include "DemoCompanyV1.h"
#include "shell/QBDBErrors.h"
#include "core/TDMMAINDB.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/DbCreate.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/win/Folders.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"
#include "support/SchemaMetadata.h"
#include "support/dbtemplate/CompanyTemplate.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Steps of the kinds a later program adds, after the program's own: a
// table with a key, a default and a generator, a column of an existing
// table, an index, a trigger and a procedure; then fixed rows (SQL) and
// rows computed in C++ - each in a step of its own.
TSchemaStepList conversionTestSteps()
{
    TSchemaStepList steps = LoadSchemaSteps();
    steps.push_back({QStringLiteral("t63_table.sql"),
                     QStringLiteral("CREATE TABLE QB_T63 (\n"
                                    "  T63_SEQ INTEGER NOT NULL,\n"
                                    "  T63_NM  VARCHAR(40) DEFAULT '' NOT NULL,\n"
                                    "  AMT     NUMERIC(15, 2) DEFAULT 0,\n"
                                    "  CONSTRAINT PK_QB_T63 PRIMARY KEY (T63_SEQ)\n"
                                    ");\n"
                                    "CREATE GENERATOR GEN_T63;\n"
                                    "CREATE INDEX IX_T63_NM ON QB_T63 (T63_NM);\n"
                                    "ALTER TABLE QB_CTRLINFO ADD T63_FLAG SMALLINT DEFAULT 0 NOT NULL;\n"
                                    "SET TERM ^ ;\n"
                                    "CREATE TRIGGER QB_T63_BI FOR QB_T63 BEFORE INSERT AS\n"
                                    "BEGIN\n"
                                    "  IF (NEW.AMT IS NULL) THEN NEW.AMT = 0;\n"
                                    "END^\n"
                                    "CREATE PROCEDURE QB_T63_COUNT RETURNS (N INTEGER) AS\n"
                                    "BEGIN\n"
                                    "  SELECT COUNT(*) FROM QB_T63 INTO :N;\n"
                                    "  SUSPEND;\n"
                                    "END^\n"
                                    "SET TERM ; ^\n"),
                     {}});
    steps.push_back({QStringLiteral("t63_rows.sql"),
                     QStringLiteral("INSERT INTO QB_T63 (T63_SEQ, T63_NM) VALUES (0, 'なし');\n"
                                    "UPDATE QB_CTRLINFO SET T63_FLAG = 1;\n"),
                     {}});
    steps.push_back({QStringLiteral("T63Goods"), {}, [](TFDConnection& Conn) {
                         const int goods = Conn.ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_GODSMSTR")).toInt();
                         Conn.ExecSQL(QStringLiteral("INSERT INTO QB_T63 (T63_SEQ, T63_NM, AMT) VALUES (1, :NM, :N)"),
                                      {QStringLiteral("goods"), goods});
                     }});
    return steps;
}

} // namespace

class VersionConversion : public ::testing::Test {
protected:
    QTemporaryDir Dir{UserTempFolder() + QStringLiteral("/conv-XXXXXX")};
    QString Path;
    QStringList Errors;
    QStringList Infos;

    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        Path = Dir.filePath(QStringLiteral("QB2.FDB"));
        // The demo company as the released program made it.
        CopyCompanyTemplate(Path, QB_SCHEMA_BASE_VERSION);
        {
            TFDConnection conn;
            conn.Params->SetDatabase(Path);
            conn.Open();
            conn.StartTransaction();
            for (const QString& sql : SplitSqlScript(QString::fromUtf8(kDemoCompanyV1Sql))) {
                TFDQuery q;
                q.Connection = &conn;
                q.ResourceOptions.ParamCreate = false; // texts may hold ':'
                q.SQL->SetText(sql);
                q.ExecSQL();
            }
            conn.Commit();
        }
        TLK_EXEINFO.Clear();
        TLK_EXEINFO.Edition = 2;
        SetQBErrorBoxFunc([this](const QString& m) { Errors << m; });
        SetMosInfoErrorHook([this](const QString& m, int) { Errors << m; });
        SetMessageDialogHook([this](const TQBMessageRequest& r) {
            Infos << r.Text;
            return dmrOk;
        });
    }
    void TearDown() override
    {
        SetQBErrorBoxFunc(nullptr);
        SetMosInfoErrorHook(nullptr);
        SetMessageDialogHook(nullptr);
        SetSchemaSteps({});
        TLK_EXEINFO.Clear();
    }

    // A connection of the test's own to a database file.
    static std::unique_ptr<TFDConnection> Open(const QString& File)
    {
        auto conn = std::make_unique<TFDConnection>();
        conn->Params->SetDatabase(File);
        conn->Open();
        return conn;
    }
    int VersionOf(const QString& File) { return SchemaVersionOf(Open(File).get()); }
    QStringList Backups() const
    {
        return QDir(Dir.path()).entryList({QStringLiteral("QB2.FDB.v*")}, QDir::Files);
    }
    // A copy of a template, beside the test's database.
    QString Template(const QString& Name, int Version)
    {
        const QString file = Dir.filePath(Name);
        CopyCompanyTemplate(file, Version);
        return file;
    }
};

// The program's own steps: the released schema with the demo company's
// rows becomes the schema of a new database, and the rows stay.
TEST_F(VersionConversion, TheReleasedSchemaBecomesTheSchemaOfANewDatabaseAndKeepsTheDemoRows)
{
    const QString bare = Template(QStringLiteral("BARE.FDB"), QB_SCHEMA_BASE_VERSION);
    QStringList demoRows, columns;
    {
        auto conn = Open(Path);
        columns = TableColumns(*conn);
        const QStringList all = TableRows(*conn);
        const QStringList fixed = TableRows(*Open(bare));
        const QSet<QString> had(fixed.cbegin(), fixed.cend());
        for (const QString& r : all)
            if (!had.contains(r))
                demoRows << r;
    }
    ASSERT_GT(demoRows.size(), 100);
    {
        TDMMAINDB dm(nullptr, Path);
        ASSERT_FALSE(dm.IsForceTerminate()) << dm.ErrorMessage().toStdString();
        EXPECT_EQ(dm.VersionCovert(), 13);
        EXPECT_TRUE(DM_CTRLINFO->GetActive());
        EXPECT_EQ(DM_MOSINFO->AsInteger(60, QStringLiteral("PROC_YM")), 202504);
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    // A copy is made and named only when there was something to convert.
    const bool converted = QB_SCHEMA_VERSION > QB_SCHEMA_BASE_VERSION;
    EXPECT_EQ(Backups().size(), converted ? 1 : 0);
    EXPECT_EQ(Infos.size(), converted ? 1 : 0);

    auto conn = Open(Path);
    EXPECT_EQ(SchemaVersionOf(conn.get()), QB_SCHEMA_VERSION);
    const QString fresh = Template(QStringLiteral("NEW.FDB"), QB_SCHEMA_VERSION);
    EXPECT_EQ(SchemaMetadataDiff(SchemaMetadata(*conn), SchemaMetadata(*Open(fresh))), QStringList())
        << "a conversion step and the new database differ";
    const QStringList after = TableRows(*conn, columns);
    const QSet<QString> kept(after.cbegin(), after.cend());
    QStringList lost;
    for (const QString& r : demoRows)
        if (!kept.contains(r))
            lost << r;
    EXPECT_EQ(lost, QStringList()) << "demo rows changed by the conversion";
}

// Steps of every kind: each runs, the copy is made first and named, the
// caches load what the steps made, the result equals a new database of
// the same steps, and a second run does nothing.
TEST_F(VersionConversion, ConvertsStepByStepAfterACopyAndASecondRunDoesNothing)
{
    SetSchemaSteps(conversionTestSteps());
    const int target = SchemaTargetVersion();
    ASSERT_EQ(target, QB_SCHEMA_VERSION + 3);
    const QStringList released = SchemaMetadata(*Open(Path));
    {
        TDMMAINDB dm(nullptr, Path);
        ASSERT_FALSE(dm.IsForceTerminate()) << dm.ErrorMessage().toStdString();
        EXPECT_EQ(dm.VersionCovert(), 13);
        ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
        // the caches were loaded after the steps: they see the new column
        ASSERT_TRUE(DM_CTRLINFO->GetActive());
        EXPECT_EQ(DM_CTRLINFO->AsInteger(QStringLiteral("T63_FLAG")), 1);
        EXPECT_TRUE(dm.dtbMain->Connected());
        EXPECT_EQ(dm.dtbMain->ExecSQLScalar(QStringLiteral("SELECT AMT FROM QB_T63 WHERE T63_SEQ = 1")).toInt(),
                  dm.dtbMain->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_GODSMSTR")).toInt());

        // the copy: beside the database, named in the one message, of the
        // data before the conversion
        ASSERT_EQ(Backups().size(), 1);
        EXPECT_EQ(QFileInfo(dm.ConversionBackup()).fileName(), Backups().front());
        ASSERT_EQ(Infos.size(), 1);
        EXPECT_TRUE(Infos.front().contains(dm.ConversionBackup())) << Infos.front().toStdString();
        EXPECT_EQ(VersionOf(dm.ConversionBackup()), QB_SCHEMA_BASE_VERSION);
        EXPECT_EQ(SchemaMetadata(*Open(dm.ConversionBackup())), released);

        // a second run finds nothing to do
        EXPECT_EQ(dm.VersionCovert(), 13);
        EXPECT_EQ(Backups().size(), 1);
        EXPECT_EQ(Infos.size(), 1);
        EXPECT_TRUE(dm.ConversionBackup().isEmpty());
    }
    auto conn = Open(Path);
    EXPECT_EQ(SchemaVersionOf(conn.get()), target);
    const QStringList converted = SchemaMetadata(*conn);

    // A new database runs the same steps after the scripts (here on a copy
    // of the released template, as the creation does after the scripts).
    const QString fresh = Template(QStringLiteral("NEW.FDB"), QB_SCHEMA_VERSION);
    {
        auto f = Open(fresh);
        RunSchemaSteps(*f);
        EXPECT_EQ(SchemaMetadataDiff(converted, SchemaMetadata(*f)), QStringList());
    }
    // and the comparison sees what the steps made
    const QStringList made = SchemaMetadataDiff(released, converted);
    for (const char* what : {"+ TABLE QB_T63", "+ COLUMN QB_CTRLINFO.T63_FLAG", "+ COLUMN QB_T63.T63_NM",
                             "+ INDEX IX_T63_NM ON QB_T63(T63_NM)", "+ PRIMARY KEY PK_QB_T63 QB_T63(T63_SEQ)",
                             "+ GENERATOR GEN_T63", "+ TRIGGER QB_T63_BI ON QB_T63", "+ PROCEDURE QB_T63_COUNT",
                             "+ PARAMETER QB_T63_COUNT.N"}) {
        bool found = false;
        for (const QString& l : made)
            found = found || l.startsWith(QString::fromUtf8(what));
        EXPECT_TRUE(found) << what << "\n" << made.join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_TRUE(made.join(QLatin1Char('\n')).contains(QStringLiteral("T63_FLAG pos=")));
}

// A step that fails is rolled back; the data stays at the version the
// steps before it reached, usable, with the copy beside it and one message
// that names the step and the reason.
TEST_F(VersionConversion, AFailingStepLeavesTheLastVersionReachedAndOneMessage)
{
    TSchemaStepList steps = LoadSchemaSteps();
    steps.push_back({QStringLiteral("t63_good.sql"), QStringLiteral("CREATE TABLE QB_T63 (T63_SEQ INTEGER NOT NULL PRIMARY KEY);\n"), {}});
    steps.push_back({QStringLiteral("t63_broken.sql"),
                     QStringLiteral("ALTER TABLE QB_CTRLINFO ADD T63_HALF INTEGER;\n"
                                    "INSERT INTO QB_NO_SUCH_TABLE (X) VALUES (1);\n"),
                     {}});
    SetSchemaSteps(steps);
    const int reached = QB_SCHEMA_VERSION + 1;
    {
        TDMMAINDB dm(nullptr, Path);
        ASSERT_FALSE(dm.IsForceTerminate()) << dm.ErrorMessage().toStdString();
        EXPECT_EQ(dm.VersionCovert(), 3);
        ASSERT_EQ(Errors.size(), 1) << Errors.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(Errors.front(), dm.ErrorMessage());
        const QString& m = Errors.front();
        EXPECT_TRUE(m.contains(QStringLiteral("t63_broken.sql"))) << m.toStdString();
        EXPECT_TRUE(m.contains(QStringLiteral("QB_NO_SUCH_TABLE"))) << m.toStdString();
        EXPECT_TRUE(m.contains(QStringLiteral("バージョン%1のまま").arg(reached))) << m.toStdString();
        EXPECT_TRUE(m.contains(dm.ConversionBackup())) << m.toStdString();
        EXPECT_TRUE(Infos.isEmpty());
        // the connection is back and the data readable
        ASSERT_TRUE(dm.dtbMain->Connected());
        EXPECT_EQ(dm.dtbMain->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_MOSINFO")).toInt(), 84);
    }
    EXPECT_EQ(Backups().size(), 1);
    auto conn = Open(Path);
    EXPECT_EQ(SchemaVersionOf(conn.get()), reached);
    const QStringList meta = SchemaMetadata(*conn);
    EXPECT_TRUE(meta.contains(QStringLiteral("TABLE QB_T63")));
    EXPECT_FALSE(meta.join(QLatin1Char('\n')).contains(QStringLiteral("T63_HALF")));
}

// Data the program cannot convert is refused before anything is copied or
// changed: newer than the program, older than the released scripts, or
// in use by another connection (its copy would not be consistent).
TEST_F(VersionConversion, RefusesNewerOlderAndInUseDataWithoutTouchingIt)
{
    SetSchemaSteps(conversionTestSteps());
    struct Case {
        int Version;
        bool OtherConnection;
        const char* Says;
    } cases[] = {
        {SchemaTargetVersion() + 1, false, "プログラムのバージョンが古い"},
        {QB_SCHEMA_BASE_VERSION - 1, false, "を変換できません"},
        {QB_SCHEMA_VERSION, true, "他のプログラムが使用中"},
    };
    for (const Case& c : cases) {
        Errors.clear();
        Open(Path)->ExecSQL(QStringLiteral("UPDATE QB_SCHEMAVER SET SCHEMA_VERSION = :V"), {c.Version});
        std::unique_ptr<TFDConnection> other = c.OtherConnection ? Open(Path) : nullptr;
        {
            TDMMAINDB dm(nullptr, Path);
            ASSERT_FALSE(dm.IsForceTerminate()) << dm.ErrorMessage().toStdString();
            EXPECT_EQ(dm.VersionCovert(), 3) << c.Says;
            ASSERT_EQ(Errors.size(), 1) << c.Says;
            EXPECT_TRUE(Errors.front().contains(QString::fromUtf8(c.Says))) << Errors.front().toStdString();
        }
        other.reset();
        EXPECT_EQ(VersionOf(Path), c.Version) << c.Says;
        EXPECT_TRUE(Backups().isEmpty()) << c.Says;
        EXPECT_TRUE(Infos.isEmpty()) << c.Says;
    }
}
