// A demo company made afresh in a temporary folder, with the masters and
// slips --demo-setup gives it, on a fixed day (10 July 2025) so what the
// tests expect never moves with the calendar.
#pragma once

#include "app/DemoCompany.h"
#include "platform/db/DbCreate.h"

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
