// The lock rows belong to the session that writes them: a new company and
// one converted from the released schema stamp every lock row with the
// writer's attachment, hold one menu row per menu and session (the same
// computer and user may hold a menu from two workstations), and a
// converted company starts without the rows written before, which had no
// session.
#include "platform/db/DbCreate.h"
#include "platform/db/FDConnection.h"
#include "platform/win/Folders.h"
#include "support/dbtemplate/CompanyTemplate.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(SessionLocksStep, NewAndConvertedCompaniesKeyTheLockRowsBySession)
{
    QTemporaryDir dir(UserTempFolder() + QStringLiteral("/sessionlocks-XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    for (const int version : {QB_SCHEMA_VERSION, QB_SCHEMA_BASE_VERSION}) {
        SCOPED_TRACE(version);
        auto copy = OpenCompanyCopy(dir.path(), version, QStringLiteral("QB%1.FDB").arg(version));
        TFDConnection& conn = *copy;
        if (version != QB_SCHEMA_VERSION) {
            // Rows of the released schema: no session to tell them by.
            conn.ExecSQL(QStringLiteral("INSERT INTO QB_LOCKMENU (MENU_ID, COMPUTER_NM, USER_ID) VALUES ('A2_1', 'PC01', "
                                        "'USER1')"));
            conn.ExecSQL(QStringLiteral("INSERT INTO QB_LOCKCSTM (IS_TOKUISAKI, CSTM_CD, COMPUTER_NM, USER_ID, MENU_ID) "
                                        "VALUES (1, 1, 'PC01', 'USER1', 'SEIMN')"));
            conn.ExecSQL(QStringLiteral("INSERT INTO QB_LOCKAGE (IS_TOKUISAKI, CSTM_CD, RCV_PAY_YOTEI_YMD, COMPUTER_NM, "
                                        "USER_ID, MENU_ID) VALUES (0, 1, 20240430, 'PC01', 'USER1', 'D2_2')"));
            EXPECT_GT(RunSchemaSteps(conn), 0);
        }
        for (const char* t : {"QB_LOCKMENU", "QB_LOCKCSTM", "QB_LOCKAGE"})
            EXPECT_EQ(conn.ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))).toInt(), 0) << t;

        const QString menu = QStringLiteral("INSERT INTO QB_LOCKMENU (MENU_ID, COMPUTER_NM, USER_ID) VALUES ('A2_1', 'PC01', "
                                            "'USER1')");
        conn.ExecSQL(menu);
        // One session, one row of a menu.
        EXPECT_ANY_THROW(conn.ExecSQL(menu));
        // The same computer and user in another session: a row of its own.
        {
            TFDConnection second;
            second.Params->SetDatabase(conn.Params->Database());
            second.Open();
            second.ExecSQL(menu);
            EXPECT_EQ(second.ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_LOCKMENU WHERE ATTACH_ID = "
                                                          "CURRENT_CONNECTION"))
                          .toInt(),
                      1);
        }
        EXPECT_EQ(conn.ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_LOCKMENU")).toInt(), 2);
        // Every lock row carries its writer's attachment and start, whatever
        // the statement gives.
        conn.ExecSQL(QStringLiteral("INSERT INTO QB_LOCKCSTM (IS_TOKUISAKI, CSTM_CD, COMPUTER_NM, USER_ID, MENU_ID, "
                                    "ATTACH_ID) VALUES (1, 1, 'PC01', 'USER1', 'SEIMN', 999999)"));
        conn.ExecSQL(QStringLiteral("INSERT INTO QB_LOCKAGE (IS_TOKUISAKI, CSTM_CD, RCV_PAY_YOTEI_YMD, COMPUTER_NM, "
                                    "USER_ID, MENU_ID) VALUES (0, 1, 20240430, 'PC01', 'USER1', 'D2_2')"));
        for (const char* t : {"QB_LOCKMENU", "QB_LOCKCSTM", "QB_LOCKAGE"})
            EXPECT_EQ(conn.ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM %1 L JOIN MON$ATTACHMENTS A ON "
                                                        "A.MON$ATTACHMENT_ID = L.ATTACH_ID AND A.MON$TIMESTAMP = "
                                                        "L.ATTACH_TS WHERE L.ATTACH_ID = CURRENT_CONNECTION AND "
                                                        "L.DB_USER = CURRENT_USER")
                                             .arg(QLatin1String(t)))
                          .toInt(),
                      1)
                << t;
    }
}

// The exclusive business is a mark of the session that runs it: the login
// mark carries it, empty when written without one, and a converted company
// starts without the marks of the user rows, which had no session.
TEST(SessionLocksStep, TheExclusiveBusinessIsMarkedOnTheSessionsLoginMark)
{
    QTemporaryDir dir(UserTempFolder() + QStringLiteral("/sessionmarks-XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    for (const int version : {QB_SCHEMA_VERSION, QB_SCHEMA_BASE_VERSION}) {
        SCOPED_TRACE(version);
        auto copy = OpenCompanyCopy(dir.path(), version, QStringLiteral("QB%1.FDB").arg(version));
        TFDConnection& conn = *copy;
        conn.ExecSQL(QStringLiteral("INSERT INTO QB_PSWDMSTR (USER_SEQ, USER_ID, COMPUTER_NM, LOCK_MENU) VALUES (1, 'USER1', "
                                    "'PC01', :M)"),
                     {version == QB_SCHEMA_VERSION ? QString() : QStringLiteral("KOSHIN")});
        if (version != QB_SCHEMA_VERSION) {
            EXPECT_GT(RunSchemaSteps(conn), 0);
        }
        EXPECT_EQ(conn.ExecSQLScalar(QStringLiteral("SELECT LOCK_MENU FROM QB_PSWDMSTR WHERE USER_ID = 'USER1'")).toString(),
                  QString());
        conn.ExecSQL(QStringLiteral("INSERT INTO QB_LOGINMARK (ATTACH_ID, ATTACH_TS, USER_ID, COMPUTER_NM) VALUES (7, "
                                    "'2024-04-15 09:00', 'USER1', 'PC01')"));
        EXPECT_EQ(conn.ExecSQLScalar(QStringLiteral("SELECT LOCK_MENU FROM QB_LOGINMARK WHERE ATTACH_ID = 7")).toString(),
                  QString());
        conn.ExecSQL(QStringLiteral("UPDATE QB_LOGINMARK SET LOCK_MENU = 'TORIKOMI' WHERE ATTACH_ID = 7"));
        EXPECT_EQ(conn.ExecSQLScalar(QStringLiteral("SELECT LOCK_MENU FROM QB_LOGINMARK WHERE ATTACH_ID = 7")).toString(),
                  QStringLiteral("TORIKOMI"));
    }
}

// A partner has one row that the other workstations meet (LOCK_SUB 0) and
// rows beside it for the further menus of its holder; a converted company
// keeps its partner rows as such.
TEST(SessionLocksStep, APartnerHasOneOwnRowAndRowsBesideIt)
{
    QTemporaryDir dir(UserTempFolder() + QStringLiteral("/sessionpartners-XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    for (const int version : {QB_SCHEMA_VERSION, QB_SCHEMA_VERSION - 2}) {
        SCOPED_TRACE(version);
        auto copy = OpenCompanyCopy(dir.path(), version, QStringLiteral("QB%1.FDB").arg(version));
        TFDConnection& conn = *copy;
        const QString own = QStringLiteral("INSERT INTO QB_LOCKCSTM (IS_TOKUISAKI, CSTM_CD, COMPUTER_NM, USER_ID, MENU_ID) "
                                           "VALUES (1, 1, 'PC01', 'USER1', 'A2_1')");
        conn.ExecSQL(own);
        if (version != QB_SCHEMA_VERSION) {
            EXPECT_EQ(RunSchemaSteps(conn), 2);
        }
        EXPECT_EQ(conn.ExecSQLScalar(QStringLiteral("SELECT LOCK_SUB FROM QB_LOCKCSTM WHERE CSTM_CD = 1")).toInt(), 0);
        EXPECT_ANY_THROW(conn.ExecSQL(own));
        conn.ExecSQL(QStringLiteral("INSERT INTO QB_LOCKCSTM (IS_TOKUISAKI, CSTM_CD, LOCK_SUB, COMPUTER_NM, USER_ID, MENU_ID) "
                                    "VALUES (1, 1, 1, 'PC01', 'USER1', 'SEIMN')"));
        EXPECT_EQ(conn.ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_LOCKCSTM WHERE CSTM_CD = 1")).toInt(), 2);
    }
}
