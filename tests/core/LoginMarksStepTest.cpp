// The login marks of the workstations: a new company has their table, one
// row per session; a company of the released schema gets it empty.
#include "platform/db/DbCreate.h"
#include "platform/db/FDConnection.h"
#include "platform/win/Folders.h"
#include "support/dbtemplate/CompanyTemplate.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(LoginMarksStep, NewAndConvertedCompaniesHoldOneMarkPerSession)
{
    QTemporaryDir dir(UserTempFolder() + QStringLiteral("/loginmarks-XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    for (const int version : {QB_SCHEMA_VERSION, QB_SCHEMA_BASE_VERSION}) {
        SCOPED_TRACE(version);
        auto copy = OpenCompanyCopy(dir.path(), version, QStringLiteral("QB%1.FDB").arg(version));
        TFDConnection& conn = *copy;
        if (version != QB_SCHEMA_VERSION) {
            EXPECT_GT(RunSchemaSteps(conn), 0);
        }
        EXPECT_EQ(conn.ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_LOGINMARK")).toInt(), 0);
        const QString insert = QStringLiteral(
            "INSERT INTO QB_LOGINMARK (ATTACH_ID, ATTACH_TS, USER_ID, COMPUTER_NM) VALUES (:A, '2024-04-15 09:00', 'USER1', "
            "'PC01')");
        conn.ExecSQL(insert, {7});
        // The same user and computer in another session: a mark of its own.
        conn.ExecSQL(insert, {8});
        // One session, one mark.
        EXPECT_ANY_THROW(conn.ExecSQL(insert, {7}));
        EXPECT_EQ(conn.ExecSQLScalar(QStringLiteral("SELECT COUNT(*) || '|' || MIN(DB_USER) || '|' || MIN(WIN_LOGON_NM) "
                                                    "|| '|' || MIN(LOGIN_DATE) FROM QB_LOGINMARK"))
                      .toString(),
                  QStringLiteral("2|||0"));
    }
}
