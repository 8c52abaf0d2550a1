// The transfer fee, bank group and transfer format tables: a new company
// has them with the keys their rows imply, and a company of the released
// schema gets them by its conversion.
#include "platform/db/DbCreate.h"
#include "platform/db/FDConnection.h"
#include "platform/win/Folders.h"
#include "support/dbtemplate/CompanyTemplate.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(BankingTablesStep, TheTablesRefuseRowsTheirKeysForbid)
{
    QTemporaryDir dir(UserTempFolder() + QStringLiteral("/banksteps-XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    auto copy = OpenCompanyCopy(dir.path(), QB_SCHEMA_BASE_VERSION);
    TFDConnection& conn = *copy;
    // The same statement is accepted after the steps have run, so its failure here shows that the
    // conversion brings the table.
    EXPECT_ANY_THROW(conn.ExecSQL(QStringLiteral("INSERT INTO QB_FBFORMAT (BANK_CD) VALUES (1)")))
        << "not in the released schema";
    EXPECT_GT(RunSchemaSteps(conn), 0);
    conn.ExecSQL(QStringLiteral("INSERT INTO QB_FBFORMAT (BANK_CD) VALUES (1)"));
    // In SQL a NULL in any part makes the whole concatenation NULL, so this one comparison also
    // shows that none of the four columns is left empty. It relies on the table holding a single
    // row.
    EXPECT_EQ(conn.ExecSQLScalar(QStringLiteral("SELECT REC_LENGTH || ',' || KND_CRLF || ',' || KND_EOF || ',' || "
                                                "KND_DRF_EXCHG_NO FROM QB_FBFORMAT"))
                  .toString(),
              QStringLiteral("120,2,2,1"))
        << "a row without settings holds the defaults";
    EXPECT_ANY_THROW(conn.ExecSQL(QStringLiteral("INSERT INTO QB_FBFORMAT (BANK_CD) VALUES (1)")));

    conn.ExecSQL(QStringLiteral("INSERT INTO QB_TRANSFEE (BANK_CD, BANK_BO_CD, KND_PAY_FEE, IS_LAST_ROW, TRD_GAK, DOTEN_FEE) "
                                "VALUES (1, 10, 1, 0, 10000, 108)"));
    // Differs from the row before in KND_PAY_FEE, 2 instead of 1, and is accepted, so that column
    // belongs to the key. The next insert repeats 1, 10, 1, 0, 10000 and is refused although it
    // gives no DOTEN_FEE: the fee does not make a row distinct.
    conn.ExecSQL(QStringLiteral("INSERT INTO QB_TRANSFEE (BANK_CD, BANK_BO_CD, KND_PAY_FEE, IS_LAST_ROW, TRD_GAK) VALUES (1, 10, "
                                "2, 0, 10000)"));
    EXPECT_ANY_THROW(conn.ExecSQL(QStringLiteral("INSERT INTO QB_TRANSFEE (BANK_CD, BANK_BO_CD, KND_PAY_FEE, IS_LAST_ROW, "
                                                 "TRD_GAK) VALUES (1, 10, 1, 0, 10000)")))
        << "one bracket per bound";

    conn.ExecSQL(QStringLiteral("INSERT INTO QB_BANKGRUP (MOTO_BANK_CD, SAKI_BANK_CD, DSP_ORDER) VALUES (1, 2, 1)"));
    // The place, 2, is still free, so only the pair of banks 1 and 2 can collide. The insert after
    // it turns this round: payee 3 is new and only place 1 is taken. Two separate unique rules are
    // tested this way.
    EXPECT_ANY_THROW(conn.ExecSQL(QStringLiteral("INSERT INTO QB_BANKGRUP (MOTO_BANK_CD, SAKI_BANK_CD, DSP_ORDER) VALUES (1, 2, "
                                                 "2)")))
        << "a payee bank once per paying bank";
    EXPECT_ANY_THROW(conn.ExecSQL(QStringLiteral("INSERT INTO QB_BANKGRUP (MOTO_BANK_CD, SAKI_BANK_CD, DSP_ORDER) VALUES (1, 3, "
                                                 "1)")))
        << "one bank per place";
}
