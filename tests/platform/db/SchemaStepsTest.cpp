// The schema conversion steps: the released scripts stay as they were, the
// program's steps load and count to the schema version, and the runner
// takes one step per transaction with its version row.
#include "platform/db/DbCreate.h"
#include "platform/db/FDConnection.h"
#include "platform/win/Folders.h"
#include "support/SchemaMetadata.h"

#include <QCryptographicHash>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The scripts of resources/schema/ were released as version
// QB_SCHEMA_BASE_VERSION: databases of users were made by them. A change of
// the schema is a conversion step (SchemaStepList.inc); a script is never
// edited, or new databases and converted ones would differ.
TEST(SchemaSteps, TheReleasedScriptsStayAsTheyWereReleased)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const TSchemaScript& s : LoadSchemaScripts()) {
        h.addData(s.Name.toUtf8() + '\0');
        h.addData(s.Text.toUtf8() + '\0');
    }
    EXPECT_EQ(h.result().toHex(), QByteArray("6f43dd51941b9f2fef8d4d5a6763ae92f56d57e32ef59303a4495c43390a814b"))
        << "A released schema script under resources/schema/ was changed, added or removed. Restore it and put "
           "the change into a conversion step (src/platform/db/SchemaStepList.inc says how).";
}

TEST(SchemaSteps, TheProgramsStepsLoadAndLeadToTheSchemaVersion)
{
    const TSchemaStepList steps = LoadSchemaSteps();
    EXPECT_EQ(QB_SCHEMA_BASE_VERSION + static_cast<int>(steps.size()), QB_SCHEMA_VERSION);
    EXPECT_EQ(SchemaTargetVersion(), QB_SCHEMA_VERSION);
    QSet<QString> names;
    for (const TSchemaStep& s : steps) {
        EXPECT_FALSE(names.contains(s.Name)) << "two steps named " << s.Name.toStdString();
        names.insert(s.Name);
        if (s.Run)
            continue;
        // A script step has statements, and none of them commits: the step
        // and its version row are one transaction.
        QStringList statements;
        ASSERT_NO_THROW(statements = SplitSqlScript(s.Script)) << s.Name.toStdString();
        EXPECT_FALSE(statements.isEmpty()) << s.Name.toStdString();
        for (const QString& st : statements)
            EXPECT_FALSE(st.startsWith(QStringLiteral("COMMIT"), Qt::CaseInsensitive)) << s.Name.toStdString();
    }
}

// A database of the platform's script alone (it has the version table): the
// runner needs nothing else, and it takes a moment to make.
class SchemaStepRun : public ::testing::Test {
protected:
    QTemporaryDir Dir{UserTempFolder() + QStringLiteral("/steps-XXXXXX")};
    TSchemaStepList FOldSteps;
    TFDConnection Conn;

    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        const QString path = Dir.filePath(QStringLiteral("QB.FDB"));
        CreateDatabaseFromScripts(path, {LoadSchemaScripts().front()}, QB_SCHEMA_BASE_VERSION);
        Conn.Params->SetDatabase(path);
        Conn.Open();
    }
    void TearDown() override
    {
        Conn.Close();
        SetSchemaSteps({});
    }
    int Version() { return SchemaVersionOf(&Conn); }
    bool HasTable(const char* Name)
    {
        return Conn.ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :N"),
                                  {QString::fromLatin1(Name)})
                   .toInt() == 1;
    }
};

TEST_F(SchemaStepRun, EachStepCommitsWithItsVersionAndAFailureStopsAtTheLastVersionReached)
{
    const int base = QB_SCHEMA_BASE_VERSION;
    TSchemaStepList steps = {
        {QStringLiteral("t_table.sql"), QStringLiteral("CREATE TABLE T_STEP (ID INTEGER NOT NULL PRIMARY KEY, NM VARCHAR(20));\n"
                                                       "CREATE GENERATOR G_STEP;\n"),
         {}},
        // rows go into the table the step before made
        {QStringLiteral("t_rows.sql"), QStringLiteral("INSERT INTO T_STEP (ID, NM) VALUES (1, 'なし');\n"), {}},
        {QStringLiteral("CppRows"),
         {},
         [](TFDConnection& C) {
             const int n = C.ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM T_STEP")).toInt();
             C.ExecSQL(QStringLiteral("INSERT INTO T_STEP (ID, NM) VALUES (:ID, 'c++')"), {n + 1});
         }},
        // made to fail after a statement that worked: neither stays
        {QStringLiteral("t_broken.sql"),
         QStringLiteral("CREATE TABLE T_HALF (ID INTEGER);\nINSERT INTO T_STEP (ID, NM) VALUES (1, 'duplicate');\n"),
         {}},
    };
    SetSchemaSteps(steps);
    ASSERT_EQ(SchemaTargetVersion(), base + 4);

    QStringList seen;
    try {
        RunSchemaSteps(Conn, -1, [&seen](int V, const QString& N) { seen << QStringLiteral("%1 %2").arg(V).arg(N); });
        FAIL() << "the broken step passed";
    } catch (const ESchemaStepError& e) {
        EXPECT_EQ(e.Version(), base + 4);
        EXPECT_EQ(e.StepName(), QStringLiteral("t_broken.sql"));
        EXPECT_FALSE(e.Reason().isEmpty());
    }
    EXPECT_EQ(seen, QStringList({QStringLiteral("%1 t_table.sql").arg(base + 1), QStringLiteral("%1 t_rows.sql").arg(base + 2),
                                 QStringLiteral("%1 CppRows").arg(base + 3), QStringLiteral("%1 t_broken.sql").arg(base + 4)}));
    EXPECT_FALSE(Conn.InTransaction());
    EXPECT_EQ(Version(), base + 3);
    EXPECT_FALSE(HasTable("T_HALF"));
    EXPECT_EQ(Conn.ExecSQLScalar(QStringLiteral("SELECT LIST(NM, ',') FROM (SELECT NM FROM T_STEP ORDER BY ID)")).toString(),
              QStringLiteral("なし,c++"));

    // mended, the conversion goes on from where it stopped, and a second
    // run has nothing to do
    steps.back().Script = QStringLiteral("CREATE TABLE T_HALF (ID INTEGER);\n");
    SetSchemaSteps(steps);
    EXPECT_EQ(RunSchemaSteps(Conn), 1);
    EXPECT_EQ(Version(), base + 4);
    EXPECT_TRUE(HasTable("T_HALF"));
    EXPECT_EQ(RunSchemaSteps(Conn), 0);
    EXPECT_EQ(Version(), base + 4);
}

TEST_F(SchemaStepRun, AStepMayNotCommitAndNoStepLeadsBeyondTheLastOne)
{
    SetSchemaSteps({{QStringLiteral("t_commit.sql"), QStringLiteral("CREATE TABLE T_C (ID INTEGER);\nCOMMIT;\n"), {}}});
    EXPECT_THROW(RunSchemaSteps(Conn), ESchemaStepError);
    EXPECT_EQ(Version(), QB_SCHEMA_BASE_VERSION);
    EXPECT_FALSE(HasTable("T_C"));
    EXPECT_THROW(RunSchemaSteps(Conn, QB_SCHEMA_BASE_VERSION + 2), EFDException);
    EXPECT_EQ(Version(), QB_SCHEMA_BASE_VERSION);
    // a database newer than the target is left alone
    Conn.ExecSQL(QStringLiteral("UPDATE QB_SCHEMAVER SET SCHEMA_VERSION = :V"), {QB_SCHEMA_BASE_VERSION + 5});
    EXPECT_EQ(RunSchemaSteps(Conn), 0);
    EXPECT_EQ(Version(), QB_SCHEMA_BASE_VERSION + 5);
}

// A new database runs the scripts and then every step: it is made at the
// target version, with what the steps made.
TEST_F(SchemaStepRun, ANewDatabaseGetsEveryStep)
{
    SetSchemaSteps({{QStringLiteral("t_table.sql"), QStringLiteral("CREATE TABLE T_NEW (ID INTEGER);\n"), {}}});
    const QString path = Dir.filePath(QStringLiteral("NEW.FDB"));
    CreateDatabaseFromScripts(path, {LoadSchemaScripts().front()});
    TFDConnection fresh;
    fresh.Params->SetDatabase(path);
    fresh.Open();
    EXPECT_EQ(SchemaVersionOf(&fresh), QB_SCHEMA_BASE_VERSION + 1);
    // the same metadata as the older database converted
    RunSchemaSteps(Conn);
    EXPECT_EQ(SchemaMetadataDiff(SchemaMetadata(Conn), SchemaMetadata(fresh)), QStringList());
    EXPECT_TRUE(SchemaMetadata(fresh).contains(QStringLiteral("TABLE T_NEW")));
}
