// The rights of stored slips and of the documents printed from a slip
// (Y2_1 .. Y2_7, Y3_1, Y3_2), which the menu master does not list: the
// conversion gives each role of an existing company the rights it has on
// the businesses entering those slips or printing those documents, and a
// row the role has already stays as it is.
#include "platform/db/DbCreate.h"
#include "platform/db/FDConnection.h"
#include "platform/win/Folders.h"
#include "support/dbtemplate/CompanyTemplate.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class SlipRightsStep : public ::testing::Test {
protected:
    QTemporaryDir Dir{UserTempFolder() + QStringLiteral("/sliprights-XXXXXX")};
    std::unique_ptr<TFDConnection> Conn;

    void Open(int Version)
    {
        ASSERT_TRUE(Dir.isValid());
        Conn = OpenCompanyCopy(Dir.path(), Version);
    }
    void Right(int Role, const char* Menu, int Update, int Output)
    {
        Conn->ExecSQL(QStringLiteral("INSERT INTO QB_MENUAUTH (AUTH_SEQ, MENU_ID, IS_CAN_UPDATE, IS_CAN_OUTPUT) "
                                     "VALUES (:A, :M, :U, :O)"),
                      {Role, QString::fromLatin1(Menu), Update, Output});
    }
    // The slip-level rows of a role as "id:update output", in id order.
    QString SlipRights(int Role)
    {
        return Conn
            ->ExecSQLScalar(QStringLiteral("SELECT LIST(R, ' ') FROM (SELECT MENU_ID || ':' || IS_CAN_UPDATE || "
                                           "IS_CAN_OUTPUT AS R FROM QB_MENUAUTH WHERE AUTH_SEQ = :A AND "
                                           "MENU_ID STARTING WITH 'Y' ORDER BY MENU_ID)"),
                            {Role})
            .toString();
    }
};

TEST_F(SlipRightsStep, RolesOfAnOlderCompanyGetTheSlipRightsOfTheirBusinesses)
{
    Open(QB_SCHEMA_BASE_VERSION);
    // Role 1 enters credit sales and may only look at cash sales, prints
    // delivery notes and takes cash receipts and purchases.
    Right(1, "A2_1", 1, 1);
    Right(1, "A2_2", 0, 1);
    Right(1, "A3_1", 0, 1);
    Right(1, "C1_1", 1, 0);
    Right(1, "B1_2", 1, 1);
    // Role 2 only looks at transfers and the receipts print, and was given
    // the transfer correction by hand before.
    Right(2, "B4_3", 0, 0);
    Right(2, "C2_1", 0, 1);
    Right(2, "Y2_7", 1, 1);
    // Role 3 has nothing of the slips.
    Right(3, "E1_1", 1, 1);

    RunSchemaSteps(*Conn);

    EXPECT_EQ(SlipRights(1), QStringLiteral("Y2_1:11 Y2_2:10 Y2_3:11 Y3_1:01"));
    EXPECT_EQ(SlipRights(2), QStringLiteral("Y2_7:11 Y3_2:01"));
    EXPECT_EQ(SlipRights(3), QString());
}
