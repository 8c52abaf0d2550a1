// A demo company made afresh in a temporary folder, with the masters and
// slips --demo-setup gives it, on a fixed day (10 July 2025) so what the
// tests expect never moves with the calendar.
#pragma once

#include "app/DemoCompany.h"
#include "platform/db/DbCreate.h"
#include "platform/db/FDConnection.h"

#include <QDate>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class FreshDemoCompany : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        FPath = FDir.filePath(QStringLiteral("DEMO.FDB"));
        CreateCompanyDatabase(FPath);
        FillDemoCompany(FPath, QDate(2025, 7, 10));
    }
    QTemporaryDir FDir;
    QString FPath;
};

// A new demo company in Dir, made as of the same day, opened on Db (for
// tests that are no fixture of this class).
inline void OpenNewDemoCompany(const QTemporaryDir& Dir, TFDConnection& Db)
{
    const QString path = Dir.filePath(QStringLiteral("DEMO.FDB"));
    CreateCompanyDatabase(path);
    FillDemoCompany(path, QDate(2025, 7, 10));
    Db.Params->SetDatabase(path);
    Db.Params->SetUserName(QStringLiteral("SYSDBA"));
    Db.Open();
}
