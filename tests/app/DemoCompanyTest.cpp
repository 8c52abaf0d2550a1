#include "app/DemoCompany.h"
#include "platform/db/DbCreate.h"
#include "platform/db/FDConnection.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(DemoCompany, CreatedOnceWithARegistryEntryAndADatabaseOfTheCurrentSchema)
{
    QFile::remove(CompanyRegistryFile());
    ASSERT_EQ(EnsureDemoCompany(), QString());
    TDemoCompanyEntry e;
    ASSERT_TRUE(ReadCompanyEntry(QStringLiteral("001"), e));
    EXPECT_EQ(e.Name, QStringLiteral("デモ会社"));
    EXPECT_TRUE(e.IsDemo);
    ASSERT_TRUE(QFile::exists(e.DbPath()));
    EXPECT_FALSE(ReadCompanyEntry(QStringLiteral("002"), e));

    // A second run keeps the database it made (same file, not recreated).
    ASSERT_TRUE(ReadCompanyEntry(QStringLiteral("001"), e));
    const auto created = QFileInfo(e.DbPath()).birthTime();
    ASSERT_EQ(EnsureDemoCompany(), QString());
    EXPECT_EQ(QFileInfo(e.DbPath()).birthTime(), created);

    TFDConnection db;
    db.Params->SetDatabase(e.DbPath());
    db.Params->SetUserName(QStringLiteral("SYSDBA"));
    db.Open();
    EXPECT_EQ(SchemaVersionOf(&db), QB_SCHEMA_VERSION);
}
