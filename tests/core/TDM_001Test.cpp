/*
 * Checks how a data module built on TDM_001 picks its database and finds the menu id of its
 * screen. A sample module creates its datasets and then calls DataModuleCreate, which gives them
 * the connection name in force at that moment. The sub-database switch and the menu string
 * function are shared by the whole process, so the tests set them before creating a module and the
 * fixture resets them afterwards. The last test runs a real query through the name alone.
 */
#include "util/TDM_001.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "support/DbFixture.h"

#include <gtest/gtest.h>

namespace {

// A data module as the business units write one: its datasets, then its
// creation handler.
class TDMDm001Sample : public TDM_001 {
public:
    explicit TDMDm001Sample(TComponent* AOwner, TFDConnection* Design = nullptr) : TDM_001(AOwner)
    {
        qryRead = new TFDQuery(this);
        qryRead->SetName(QStringLiteral("qryRead"));
        qryRead->Connection = Design; // what the form had at design time
        qryWrite = new TFDQuery(this);
        qryWrite->SetName(QStringLiteral("qryWrite"));
        other = new TComponent(this);
        // Comes after both queries have been created, so that both are there to get their
        // connection name.
        DataModuleCreate(this);
    }
    TFDQuery* qryRead;
    TFDQuery* qryWrite;
    TComponent* other;
};

// An owner that stands for a screen opened under a menu id.
class TDm001Screen : public TComponent {
public:
    QString MenuString = QStringLiteral("A2_1");
};

} // namespace

class DataModuleBase : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Undoes the process-wide settings even after a failed check, so that the next test starts
        // from the default.
        ResetDMSubDatabase();
        SetDMOwnerMenuStringFunc(nullptr);
    }
};

TEST_F(DataModuleBase, EveryDatasetGetsTheCompanyConnection)
{
    EXPECT_FALSE(IsDMSubDatabase()); // the test program has no "SUB" parameter
    TFDConnection design;
    TDMDm001Sample dm(nullptr, &design);
    EXPECT_EQ(dm.qryRead->ConnectionName, QStringLiteral("DB_QB2"));
    // The design-time connection must be dropped, so that the name alone decides where the query
    // runs.
    EXPECT_EQ(dm.qryRead->Connection, nullptr);
    EXPECT_EQ(dm.qryWrite->ConnectionName, QStringLiteral("DB_QB2"));

    SetDMSubDatabase(true);
    TDMDm001Sample sub(nullptr);
    EXPECT_EQ(sub.qryRead->ConnectionName, QStringLiteral("DB_QBSUB"));
    EXPECT_EQ(DMConnectionName(), QStringLiteral("DB_QBSUB"));
    ResetDMSubDatabase();
    EXPECT_EQ(DMConnectionName(), QStringLiteral("DB_QB2"));
}

TEST_F(DataModuleBase, MenuStringOfTheOwningScreen)
{
    TDm001Screen screen;
    TComponent plain;
    {
        TDMDm001Sample dm(&screen);
        EXPECT_TRUE(dm.MenuString().isEmpty()); // no screen bases installed yet
    }
    // Walks up the owners until it meets a screen, so a module owned by a component inside the
    // screen gets the same menu id as one owned directly.
    SetDMOwnerMenuStringFunc([](TComponent* owner) {
        for (TComponent* c = owner; c; c = c->Owner())
            if (auto* s = dynamic_cast<TDm001Screen*>(c))
                return s->MenuString;
        return QString();
    });
    TDMDm001Sample owned(&screen);
    EXPECT_EQ(owned.MenuString(), QStringLiteral("A2_1"));
    TComponent* inner = new TComponent(&screen);
    TDMDm001Sample nested(inner);
    EXPECT_EQ(nested.MenuString(), QStringLiteral("A2_1"));
    TDMDm001Sample other(&plain);
    EXPECT_TRUE(other.MenuString().isEmpty());
    TDMDm001Sample none(nullptr);
    EXPECT_TRUE(none.MenuString().isEmpty());
}

class DataModuleOnCompany : public DbFixture {};

TEST_F(DataModuleOnCompany, QueriesRunOnTheCompanyDatabaseByName)
{
    TDMDm001Sample dm(nullptr);
    // RDB$DATABASE is Firebird's system table of exactly one row, so the query needs no company
    // data.
    dm.qryRead->SQL->Text = QStringLiteral("SELECT 1 AS ONE FROM RDB$DATABASE");
    dm.qryRead->Open();
    EXPECT_EQ(dm.qryRead->FieldByName(QStringLiteral("ONE"))->AsInteger(), 1);
    dm.qryRead->Close();
}
