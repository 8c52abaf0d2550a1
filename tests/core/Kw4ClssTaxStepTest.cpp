// The department-tax setting of the newest generation's link files in the
// control row: a new company and a converted one both read it as 0 (shares
// without tax), and the row takes 1.
#include "platform/db/DbCreate.h"
#include "platform/db/FDConnection.h"
#include "platform/win/Folders.h"
#include "support/dbtemplate/CompanyTemplate.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Kw4ClssTaxStep, NewAndConvertedCompaniesPassSharesWithoutTaxUntilSet)
{
    for (const bool converted : {false, true}) {
        SCOPED_TRACE(converted ? "converted" : "new");
        QTemporaryDir dir(UserTempFolder() + QStringLiteral("/kw4clss-XXXXXX"));
        ASSERT_TRUE(dir.isValid());
        auto copy = OpenCompanyCopy(dir.path(), converted ? QB_SCHEMA_BASE_VERSION : QB_SCHEMA_VERSION);
        TFDConnection& conn = *copy;
        if (converted) {
            // a company of the released schema with its control row
            EXPECT_EQ(conn.ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_CTRLINFO")).toInt(), 1);
            EXPECT_GT(RunSchemaSteps(conn), 0);
        }
        const QString read = QStringLiteral("SELECT IS_KW4_CLSS_CMTX FROM QB_CTRLINFO WHERE REC_NO = 1");
        const QVariant v = conn.ExecSQLScalar(read);
        ASSERT_FALSE(v.isNull());
        EXPECT_EQ(v.toInt(), 0);
        conn.ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET IS_KW4_CLSS_CMTX = 1 WHERE REC_NO = 1"));
        EXPECT_EQ(conn.ExecSQLScalar(read).toInt(), 1);
        // the setting is never missing
        EXPECT_ANY_THROW(conn.ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET IS_KW4_CLSS_CMTX = NULL")));
    }
}
