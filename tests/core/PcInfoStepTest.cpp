// The workstation settings table and the numbering of the journal file
// history: a new company has both; a company of the released schema gets
// them, and its generator starts above the history rows it already holds.
#include "platform/db/DbCreate.h"
#include "platform/db/FDConnection.h"
#include "platform/win/Folders.h"
#include "support/dbtemplate/CompanyTemplate.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

TEST(PcInfoStep, NewCompanyHasThePcTableWithItsThreeColumnsAndTheHistoryGenerator)
{
    QTemporaryDir dir(UserTempFolder() + QStringLiteral("/pcinfo-XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    auto conn = OpenCompanyCopy(dir.path(), QB_SCHEMA_VERSION);
    conn->ExecSQL(QStringLiteral("INSERT INTO QB_PCINFO (COMPUTER_NM, KYOYU_RENDO_PATH) VALUES ('PC01', 'C:\\KW')"));
    EXPECT_EQ(conn->ExecSQLScalar(QStringLiteral("SELECT KYOYU_RENDO_PATH || '|' || IMPORT_TRD_CSV_PATH FROM QB_PCINFO "
                                                 "WHERE COMPUTER_NM = 'PC01'"))
                  .toString(),
              QStringLiteral("C:\\KW|"));
    // one row per computer
    EXPECT_ANY_THROW(conn->ExecSQL(QStringLiteral("INSERT INTO QB_PCINFO (COMPUTER_NM) VALUES ('PC01')")));
    EXPECT_EQ(conn->ExecSQLScalar(QStringLiteral("SELECT GEN_ID(GEN_QB_SLIPFILE, 1) FROM RDB$DATABASE")).toInt(), 1);
}

TEST(PcInfoStep, ReleasedCompanyKeepsItsHistoryAndNumbersOnAboveIt)
{
    QTemporaryDir dir(UserTempFolder() + QStringLiteral("/pcinfo-XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    auto copy = OpenCompanyCopy(dir.path(), QB_SCHEMA_BASE_VERSION);
    TFDConnection& conn = *copy;
    for (int n : {3, 41})
        conn.ExecSQL(QStringLiteral("INSERT INTO QB_SLIPFILE (REC_NO, FILE_NM) VALUES (:N, 'KW1jidos')"), {n});
    EXPECT_GT(RunSchemaSteps(conn), 0);
    EXPECT_EQ(conn.ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_SLIPFILE")).toInt(), 2);
    EXPECT_EQ(conn.ExecSQLScalar(QStringLiteral("SELECT GEN_ID(GEN_QB_SLIPFILE, 1) FROM RDB$DATABASE")).toInt(), 42);
    EXPECT_EQ(conn.ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_PCINFO")).toInt(), 0);
}
