// The indexes of the master stores: a company of the released schema gets
// them by its conversion over the rows it holds, a new company has them, and
// the engine answers the stores' largest-number reads and link-row lookups
// from them instead of reading the whole table.
#include "platform/db/DbCreate.h"
#include "platform/db/FDConnection.h"
#include "platform/win/Folders.h"
#include "support/EnginePlan.h"
#include "support/dbtemplate/CompanyTemplate.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// A new company (false) or one of the released schema (true), its masters
// and balance rows stored before any conversion.
class MasterStoreIndexesStep : public ::testing::TestWithParam<bool> {
protected:
    QTemporaryDir Dir{UserTempFolder() + QStringLiteral("/mstidx-XXXXXX")};
    std::unique_ptr<TFDConnection> Conn;
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        Conn = OpenCompanyCopy(Dir.path(), GetParam() ? QB_SCHEMA_BASE_VERSION : QB_SCHEMA_VERSION);
    }
};

INSTANTIATE_TEST_SUITE_P(NewAndConverted, MasterStoreIndexesStep, ::testing::Bool());

TEST_P(MasterStoreIndexesStep, TheStoresReadsUseTheIndexes)
{
    // Masters and balance rows stored before the conversion: its indexes
    // are built over them.
    Conn->StartTransaction();
    for (int c = 1; c <= 30; ++c) {
        const int bil = c % 3 == 0 ? c - 1 : c;
        Conn->ExecSQL(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, BIL_CSTM_CD, DSP_ORDER) VALUES (:C, :B, :D)"),
                     {c, bil, 100 - c});
        Conn->ExecSQL(QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD) VALUES (-1, :C)"), {c});
        Conn->ExecSQL(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, DSP_ORDER) VALUES (:C, :D)"), {c, c * 2});
        Conn->ExecSQL(QStringLiteral("INSERT INTO QB_SIRELINK (LINK_CD, CSTM_CD) VALUES (-1, :C)"), {c});
        Conn->ExecSQL(QStringLiteral("INSERT INTO QB_GODSMSTR (GOODS_SEQ, GOODS_CD, DSP_ORDER) VALUES (:S, :C, :D)"),
                     {c, QStringLiteral("G%1").arg(c), c + 5});
        Conn->ExecSQL(QStringLiteral("INSERT INTO QB_GODSLINK (LINK_CD, GOODS_SEQ) VALUES (-1, :S)"), {c});
        Conn->ExecSQL(QStringLiteral("INSERT INTO QB_BLRIREKI (BIL_SEQ, BIL_CSTM_CD) VALUES (:S, :C)"), {c * 10, c});
        Conn->ExecSQL(QStringLiteral("INSERT INTO QB_MTRIREKI (MOTO_SEQ, IS_TOKUISAKI, CSTM_CD) VALUES (:S, 1, :C)"),
                     {c * 7, c});
    }
    Conn->Commit();
    if (GetParam()) {
        EXPECT_GT(RunSchemaSteps(*Conn), 0);
    }

    struct TCase {
        const char* Sql;
        const char* Index;
        int Answer;
    };
    const TCase cases[] = {
        {"SELECT COALESCE(MAX(DSP_ORDER), 0) FROM QB_TOKUMSTR", "IX_QB_TOKUMSTR_DSP_ORDER_D", 99},
        {"SELECT COALESCE(MAX(DSP_ORDER), 0) FROM QB_SIREMSTR", "IX_QB_SIREMSTR_DSP_ORDER_D", 60},
        {"SELECT COALESCE(MAX(GOODS_SEQ), 0) FROM QB_GODSMSTR", "IX_QB_GODSMSTR_GOODS_SEQ_D", 30},
        {"SELECT COALESCE(MAX(DSP_ORDER), 0) FROM QB_GODSMSTR", "IX_QB_GODSMSTR_DSP_ORDER_D", 35},
        {"SELECT MAX(BIL_SEQ) AS MAXSEQ FROM QB_BLRIREKI", "IX_QB_BLRIREKI_BIL_SEQ_D", 300},
        {"SELECT MAX(MOTO_SEQ) FROM QB_MTRIREKI", "IX_QB_MTRIREKI_MOTO_SEQ_D", 210},
        // the first history rows of a new partner are numbered inside their
        // INSERT ... SELECT (customer 99 has none)
        {"SELECT (SELECT COALESCE(MAX(BIL_SEQ), 0) + 1 FROM QB_BLRIREKI) FROM RDB$DATABASE "
         "WHERE NOT EXISTS (SELECT 1 FROM QB_BLRIREKI WHERE BIL_CSTM_CD = 99)",
         "IX_QB_BLRIREKI_BIL_SEQ_D", 301},
        {"SELECT (SELECT COALESCE(MAX(MOTO_SEQ), 0) + 1 FROM QB_MTRIREKI) FROM RDB$DATABASE "
         "WHERE NOT EXISTS (SELECT 1 FROM QB_MTRIREKI WHERE IS_TOKUISAKI = 1 AND CSTM_CD = 99)",
         "IX_QB_MTRIREKI_MOTO_SEQ_D", 211},
        {"SELECT COUNT(LINK_CD) FROM QB_TOKULINK WHERE CSTM_CD = 7", "IX_QB_TOKULINK_CSTM_CD", 1},
        {"SELECT COUNT(LINK_CD) FROM QB_SIRELINK WHERE CSTM_CD = 7", "IX_QB_SIRELINK_CSTM_CD", 1},
        {"SELECT COUNT(LINK_CD) FROM QB_GODSLINK WHERE GOODS_SEQ = 7", "IX_QB_GODSLINK_GOODS_SEQ", 1},
        // customer 8 bills itself and customer 9
        {"SELECT COUNT(CSTM_CD) FROM QB_TOKUMSTR WHERE BIL_CSTM_CD = 8", "IX_QB_TOKUMSTR_BIL_CSTM_CD", 2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Sql);
        const QString sql = QString::fromLatin1(c.Sql);
        EXPECT_TRUE(EnginePlan(*Conn, sql).contains(QLatin1String(c.Index))) << EnginePlan(*Conn, sql).toStdString();
        EXPECT_EQ(Conn->ExecSQLScalar(sql).toInt(), c.Answer);
    }
    // the new numbers keep coming from the index as rows are added
    Conn->ExecSQL(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, BIL_CSTM_CD, DSP_ORDER) VALUES (31, 31, 100)"));
    EXPECT_EQ(Conn->ExecSQLScalar(QString::fromLatin1(cases[0].Sql)).toInt(), 100);
}
