/*
 * Exercises the making of a company database, from splitting SQL scripts into statements to a
 * finished file that a new connection can open. Scripts are loaded in name order, split at their
 * terminators and run against a new file, which is removed again if a statement fails. The fixture
 * switches off the replaceable maker so that its tests run the real scripts, while the last test
 * relies on the installed maker and its template copy. Both ways have to refuse a path that
 * already exists. Results are read back through separate connections, so they show what is in the
 * file.
 */
#include "platform/db/DbCreate.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/win/Folders.h"
#include "support/dbtemplate/CompanyTemplate.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(DbCreateSplit, StatementsEndAtTheTerminatorOutsideLiteralsAndComments)
{
    // The expected statements come without their terminator and without comments around them,
    // while text inside literals and quoted names is untouched. SET TERM only changes the
    // terminator and is not returned as a statement, and stretches with nothing but terminators or
    // comments yield none.
    const struct {
        const char* script;
        QStringList statements;
    } cases[] = {
        {"CREATE TABLE A (X INTEGER);\nCREATE TABLE B (Y INTEGER);\n",
         {"CREATE TABLE A (X INTEGER)", "CREATE TABLE B (Y INTEGER)"}},
        {"-- heading; with a semicolon\n/* block; comment */ INSERT INTO A VALUES (1); -- tail\n",
         {"INSERT INTO A VALUES (1)"}},
        {"INSERT INTO A VALUES ('a;b', 'it''s -- not a comment', \"odd;name\");",
         {"INSERT INTO A VALUES ('a;b', 'it''s -- not a comment', \"odd;name\")"}},
        {"SET TERM ^ ;\nCREATE TRIGGER T FOR A BEFORE INSERT AS\nBEGIN\n  NEW.X = 1;\nEND^\nSET TERM ; ^\nCOMMIT;\n",
         {"CREATE TRIGGER T FOR A BEFORE INSERT AS\nBEGIN\n  NEW.X = 1;\nEND", "COMMIT"}},
        {"set term !! ;\nEXECUTE BLOCK AS BEGIN END!!\nset term ; !!\nSELECT 1 FROM RDB$DATABASE;",
         {"EXECUTE BLOCK AS BEGIN END", "SELECT 1 FROM RDB$DATABASE"}},
        {";;\n  ;\n-- only comments\n", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitSqlScript(QString::fromUtf8(c.script)), c.statements) << c.script;

    // Each text ends while something is still open. In the last one the semicolon after END no
    // longer terminates anything, because the terminator is ^ by then, so the procedure never
    // ends.
    for (const char* broken : {"CREATE TABLE A (X INTEGER)", "INSERT INTO A VALUES ('open;", "/* open; comment",
                               "SET TERM ^ ;\nCREATE PROCEDURE P AS BEGIN END;"})
        EXPECT_THROW(SplitSqlScript(QString::fromUtf8(broken)), EFDException) << broken;
}

TEST(DbCreate, TheSchemaScriptsRunInNameOrderStartingWithThePlatform)
{
    const std::vector<TSchemaScript> scripts = LoadSchemaScripts();
    ASSERT_FALSE(scripts.empty());
    EXPECT_EQ(scripts.front().Name, QStringLiteral("000_platform.sql"));
    // Strictly smaller also rules out two scripts of the same name, whose order would be
    // undefined.
    for (std::size_t i = 1; i < scripts.size(); ++i)
        EXPECT_LT(scripts[i - 1].Name, scripts[i].Name);
}

// Gives each test its own temporary folder and makes creation run the scripts directly. The folder
// is removed with the fixture object, so connections opened in a test body are already gone by
// then.
class DbCreateFolder : public ::testing::Test {
protected:
    // These tests run the scripts themselves, not the tests' template copy.
    void SetUp() override { FOldMaker = SetCompanyDatabaseMaker(nullptr); }
    // The maker is shared by the whole test program; without this, later tests that create company
    // databases would run without the one installed before.
    void TearDown() override { SetCompanyDatabaseMaker(FOldMaker); }
    TCompanyDatabaseMaker FOldMaker;
    // A quote in the folder name: the path goes into the DDL text quoted.
    QTemporaryDir Dir{UserTempFolder() + QStringLiteral("/O'Brien-XXXXXX")};
    // Only names the file. Nothing exists there until a test creates it, which matters because
    // creation refuses an existing file.
    QString Path() const { return Dir.filePath(QStringLiteral("QB.FDB")); }
};

TEST_F(DbCreateFolder, CreatesTheSchemaAndRecordsItsVersion)
{
    ASSERT_TRUE(Dir.isValid());
    CreateCompanyDatabase(Path());
    ASSERT_TRUE(QFile::exists(Path()));
    TFDConnection conn;
    conn.Params->SetDatabase(Path());
    conn.Open();
    // The recorded version has to be the current one, not the base version that the scripts alone
    // are created with in the tests further down.
    EXPECT_EQ(SchemaVersionOf(&conn), QB_SCHEMA_VERSION);
    EXPECT_FALSE(conn.ExecSQLScalar(QStringLiteral("SELECT CREATED_AT FROM QB_SCHEMAVER")).isNull());
    // the database speaks UTF8 by default
    EXPECT_EQ(conn.ExecSQLScalar(QStringLiteral("SELECT TRIM(RDB$CHARACTER_SET_NAME) FROM RDB$DATABASE")).toString(),
              QStringLiteral("UTF8"));
}

TEST_F(DbCreateFolder, RefusesAnExistingFileAndLeavesItAlone)
{
    ASSERT_TRUE(Dir.isValid());
    QFile f(Path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Recognisable content shows whether the refused call truncated or replaced the file before it
    // threw.
    f.write("not a database");
    f.close();
    EXPECT_THROW(CreateCompanyDatabase(Path()), EFDException);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("not a database"));
}

TEST_F(DbCreateFolder, AFailingStatementRemovesTheHalfMadeFile)
{
    ASSERT_TRUE(Dir.isValid());
    // The platform script and the first statement of the broken one are valid, so the database
    // file already exists when the index on the missing table fails. That makes the clean-up do
    // real work.
    const std::vector<TSchemaScript> scripts = {
        LoadSchemaScripts().front(),
        {QStringLiteral("100_broken.sql"), QStringLiteral("CREATE TABLE A (X INTEGER);\n"
                                                          "CREATE INDEX I ON NO_SUCH_TABLE (X);\n")},
    };
    try {
        CreateDatabaseFromScripts(Path(), scripts);
        FAIL() << "no exception";
    } catch (const EFDDBEngineException& e) {
        // The script name in front of the message and the failing statement in the exception
        // together locate the error, since the engine knows nothing of script files.
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("100_broken.sql: "))) << e.what();
        EXPECT_TRUE(e.SQL().contains(QStringLiteral("NO_SUCH_TABLE")));
    }
    EXPECT_FALSE(QFile::exists(Path()));

    // an unterminated statement is found before anything runs, and also
    // leaves nothing behind
    const std::vector<TSchemaScript> unterminated = {{QStringLiteral("000_x.sql"), QStringLiteral("CREATE TABLE A (X INTEGER)")}};
    // Here the splitter throws, not the engine, so the check is for the general exception class.
    EXPECT_THROW(CreateDatabaseFromScripts(Path(), unterminated), EFDException);
    EXPECT_FALSE(QFile::exists(Path()));
}

TEST_F(DbCreateFolder, TriggerBodiesBetweenSetTermRunAsOneStatement)
{
    ASSERT_TRUE(Dir.isValid());
    // The platform's script alone (it has the version table): the rest of
    // the schema adds nothing here but seconds.
    std::vector<TSchemaScript> scripts = {LoadSchemaScripts().front()};
    // Semicolons occur in the trigger's comment, in its literal and after its assignment, and none
    // of them may end the statement. The commit comes before the insert because Firebird needs a
    // new table committed before data statements use it.
    scripts.push_back({QStringLiteral("900_trigger.sql"),
                       QStringLiteral("CREATE TABLE T_TRG (ID INTEGER NOT NULL PRIMARY KEY, S VARCHAR(10));\n"
                                      "SET TERM ^ ;\n"
                                      "CREATE TRIGGER T_TRG_BI FOR T_TRG BEFORE INSERT AS\n"
                                      "BEGIN\n"
                                      "  -- a comment; inside the body\n"
                                      "  IF (NEW.S IS NULL) THEN NEW.S = 'x;y';\n"
                                      "END^\n"
                                      "SET TERM ; ^\n"
                                      "COMMIT WORK;\n"
                                      "INSERT INTO T_TRG (ID) VALUES (1);\n")});
    // the scripts alone: the conversion steps need the whole schema
    CreateDatabaseFromScripts(Path(), scripts, QB_SCHEMA_BASE_VERSION);
    TFDConnection conn;
    conn.Params->SetDatabase(Path());
    // The insert gave no S, so the value can only come from the trigger, and its semicolon shows
    // that the literal came through whole.
    EXPECT_EQ(conn.ExecSQLScalar(QStringLiteral("SELECT S FROM T_TRG WHERE ID = 1")).toString(), QStringLiteral("x;y"));
}

// The database is made without waiting for the disk at every page (a made
// database nobody uses yet), but it is handed over writing through to the
// disk like every company database.
TEST_F(DbCreateFolder, AMadeDatabaseWritesThroughToTheDisk)
{
    ASSERT_TRUE(Dir.isValid());
    CreateDatabaseFromScripts(Path(), {LoadSchemaScripts().front()}, QB_SCHEMA_BASE_VERSION);
    TFDConnection conn;
    conn.Params->SetDatabase(Path());
    // Firebird reports 1 here when forced writes are on. The setting is stored in the database, so
    // a new connection sees what the maker left behind.
    EXPECT_EQ(conn.ExecSQLScalar(QStringLiteral("SELECT MON$FORCED_WRITES FROM MON$DATABASE")).toInt(), 1);
}

// The tests' template: named by the scripts, built once, copied for every
// company database, and the templates of other scripts removed by the build.
TEST(CompanyTemplate, IsNamedByTheScriptsAndCopiedForEachDatabase)
{
    const std::vector<TSchemaScript> scripts = LoadSchemaScripts();
    std::vector<TSchemaScript> changed = scripts;
    // An SQL comment leaves the resulting schema as it is, yet the key must change, because it is
    // taken from the script text and not from its effect.
    changed.back().Text += QStringLiteral("\n-- one more line\n");
    std::vector<TSchemaScript> renamed = scripts;
    renamed.back().Name += QStringLiteral("x");
    // The second key comes from a fresh load, so this also shows that the key depends on nothing
    // that varies between two loads.
    EXPECT_EQ(CompanyTemplateKey(scripts), CompanyTemplateKey(LoadSchemaScripts()));
    EXPECT_NE(CompanyTemplateKey(scripts), CompanyTemplateKey(changed));
    EXPECT_NE(CompanyTemplateKey(scripts), CompanyTemplateKey(renamed));
    EXPECT_EQ(CompanyTemplateName(), QStringLiteral("company-%1.fdb").arg(CompanyTemplateKey(scripts)));

    QTemporaryDir dir(UserTempFolder() + QStringLiteral("/tpl-XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("dbtemplate"));
    // Shaped like a template name but with another key, so pruning has to take it for the template
    // of other scripts.
    const QString stale = QDir(folder).filePath(QStringLiteral("company-0123456789abcdef01234567.fdb"));
    ASSERT_TRUE(QDir().mkpath(folder));
    {
        // The block closes the file, so its content is written and no handle is left open when the
        // file has to be deleted.
        QFile f(stale);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("a template of an older schema");
    }
    const QString path = CompanyTemplateDatabase(folder);
    EXPECT_EQ(path, QDir(folder).filePath(CompanyTemplateName()));
    // The path would be the same after a rebuild too; only the unchanged time of the file shows
    // that the second call reused it.
    const QDateTime built = QFileInfo(path).lastModified();
    EXPECT_EQ(CompanyTemplateDatabase(folder), path); // found, not built again
    EXPECT_EQ(QFileInfo(path).lastModified(), built);
    PruneCompanyTemplates(folder);
    EXPECT_FALSE(QFile::exists(stale));
    // The exact list also proves that the current template survives and that building it left no
    // working files in the folder.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{CompanyTemplateName()});

    {
        // The connection lives only in this block, so it no longer holds the template when the
        // temporary folder is removed.
        TFDConnection conn;
        conn.Params->SetDatabase(path);
        conn.Open();
        EXPECT_EQ(SchemaVersionOf(&conn), QB_SCHEMA_VERSION);
    }
    // The test main's maker copies the template and keeps the contract of
    // CreateCompanyDatabase: an existing file is refused and left alone.
    const QString copy = dir.filePath(QStringLiteral("QB.FDB"));
    CreateCompanyDatabase(copy);
    {
        TFDConnection conn;
        conn.Params->SetDatabase(copy);
        conn.Open();
        EXPECT_EQ(SchemaVersionOf(&conn), QB_SCHEMA_VERSION);
        // Looks for a table by name to show that the copy holds the schema and not just a version
        // number. Firebird stores unquoted names in upper case, so the literal must be upper case
        // as well.
        EXPECT_EQ(conn.ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = "
                                                    "'QB_CTRLINFO'")).toInt(),
                  1);
    }
    // Taken after the connection above is closed, so that only the refused call could still change
    // the size.
    const qint64 size = QFileInfo(copy).size();
    EXPECT_THROW(CreateCompanyDatabase(copy), EFDException);
    EXPECT_EQ(QFileInfo(copy).size(), size);
}
