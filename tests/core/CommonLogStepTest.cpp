// The common operation log's tables: a new company has them, and a company
// of the released schema gets them, both with the names of the kinds the
// common log is written with.
#include "platform/db/DbCreate.h"
#include "platform/db/FDConnection.h"
#include "platform/win/Folders.h"
#include "support/dbtemplate/CompanyTemplate.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(CommonLogStep, NewAndConvertedCompaniesHoldTheCommonLog)
{
    QTemporaryDir dir(UserTempFolder() + QStringLiteral("/commonlog-XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    for (const int version : {QB_SCHEMA_VERSION, QB_SCHEMA_BASE_VERSION}) {
        SCOPED_TRACE(version);
        auto copy = OpenCompanyCopy(dir.path(), version, QStringLiteral("QB%1.FDB").arg(version));
        TFDConnection& conn = *copy;
        if (version != QB_SCHEMA_VERSION) {
            EXPECT_ANY_THROW(conn.ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM LOGINFO")));
            EXPECT_GT(RunSchemaSteps(conn), 0);
        }
        EXPECT_EQ(conn.ExecSQLScalar(QStringLiteral("SELECT LIST(KND_SV_PROC || ':' || PROC_NM, ',') FROM "
                                                    "(SELECT * FROM PROCKIND ORDER BY KND_SV_PROC)"))
                      .toString(),
                  QStringLiteral("1:会社登録,2:会社削除,3:ｼｽﾃﾑ管理者ﾛｸﾞの確認,4:ログイン,5:ログイン失敗,6:ログアウト,7:ロックアウト,8:パスワード変更,9:バックアップ,13:ｼｽﾃﾑ管理者ﾛｸﾞのＦ切出し,16:復元,17:コンバート,18:最適化"));
        EXPECT_EQ(conn.ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM LOGINFO")).toInt(), 0);
        // A line left without a company is -1, not company 000.
        conn.ExecSQL(QStringLiteral("INSERT INTO LOGINFO (LOG_SEQ, USER_ID, KND_SV_PROC) VALUES (1, 'USER1', 13)"));
        EXPECT_ANY_THROW(conn.ExecSQL(QStringLiteral("INSERT INTO LOGINFO (LOG_SEQ) VALUES (1)")));
        EXPECT_EQ(conn.ExecSQLScalar(QStringLiteral("SELECT CLIENTCD || '|' || LOG_OTLN || '|' || PROC_DATE FROM LOGINFO"))
                      .toString(),
                  QStringLiteral("-1||0"));
        // One row per user id.
        conn.ExecSQL(QStringLiteral("INSERT INTO USERLOG (USER_ID, LAST_PROC_DATE, LAST_PROC_TIME) VALUES ('USER1', 20240415, 9000000)"));
        EXPECT_ANY_THROW(conn.ExecSQL(QStringLiteral("INSERT INTO USERLOG (USER_ID) VALUES ('USER1')")));
    }
}
