/*
 * Each test works on a database file of its own, so nothing written carries over to the next;
 * folder, file and connection come up in that order and go down in reverse.
 */
#include "support/DbFixture.h"

#include "platform/db/DbCreate.h"
#include "platform/db/FDConnection.h"
#include "platform/win/Folders.h"

#include <QTemporaryDir>

// Defined here, where QTemporaryDir and TFDConnection are complete types: the unique_ptr members
// cannot delete forward-declared ones.
DbFixture::DbFixture() = default;
DbFixture::~DbFixture() = default;

void DbFixture::SetUp()
{
    FDir = std::make_unique<QTemporaryDir>(UserTempFolder() + QStringLiteral("/db-XXXXXX"));
    ASSERT_TRUE(FDir->isValid());
    FPath = FDir->filePath(QStringLiteral("QB.FDB"));
    // A copy of the build's template (support/dbtemplate/CompanyTemplate.h).
    try {
        CreateCompanyDatabase(FPath);
    } catch (const Exception& e) {
        // FAIL returns from SetUp, so FConn stays null and Conn() gives nullptr.
        FAIL() << "Creating the company database failed: " << e.Message().toStdString();
    }
    FConn = std::make_unique<TFDConnection>();
    try {
        FConn->SetConnectionName(QStringLiteral("DB_QB2"));
        FConn->Params->SetDatabase(FPath);
        FConn->Open();
    } catch (const Exception& e) {
        FAIL() << "Connecting the company database failed: " << e.Message().toStdString();
    }
}

void DbFixture::TearDown()
{
    FConn.reset(); // closes, rolling back what a failed test left open
    // After the connection, since this deletes the database file.
    FDir.reset();
}
