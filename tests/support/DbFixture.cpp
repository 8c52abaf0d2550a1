#include "support/DbFixture.h"

#include "platform/db/DbCreate.h"
#include "platform/db/FDConnection.h"
#include "platform/win/Folders.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// The schema is built once per test program into a template file that each
// test copies: a closed database file is a complete copy of the database.
// The template lives in a folder of the process and goes with it.
QString templateDatabase(QString& error)
{
    static QTemporaryDir dir(UserTempFolder() + QStringLiteral("/dbtemplate-XXXXXX"));
    static QString path;
    static QString failure;
    if (path.isEmpty() && failure.isEmpty()) {
        const QString candidate = dir.filePath(QStringLiteral("TEMPLATE.FDB"));
        try {
            if (!dir.isValid())
                throw Exception(QStringLiteral("Cannot create a temporary folder"));
            CreateCompanyDatabase(candidate);
            path = candidate;
        } catch (const Exception& e) {
            failure = e.Message();
        }
    }
    error = failure;
    return path;
}

} // namespace

DbFixture::DbFixture() = default;
DbFixture::~DbFixture() = default;

void DbFixture::SetUp()
{
    QString error;
    const QString source = templateDatabase(error);
    ASSERT_TRUE(error.isEmpty()) << "Creating the company database failed: " << error.toStdString();
    FDir = std::make_unique<QTemporaryDir>(UserTempFolder() + QStringLiteral("/db-XXXXXX"));
    ASSERT_TRUE(FDir->isValid());
    FPath = FDir->filePath(QStringLiteral("QB.FDB"));
    ASSERT_TRUE(QFile::copy(source, FPath));
    QFile::setPermissions(FPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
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
    FDir.reset();
}
