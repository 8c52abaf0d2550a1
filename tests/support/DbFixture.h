#pragma once
// Test fixture with a company database of its own: SetUp makes a fresh
// database (a copy of the build's template of the schema) in a new temporary
// folder and connects it as
// "DB_QB2"; TearDown closes it and removes the folder.
//
//   class GoodsStore : public DbFixture {};
//   TEST_F(GoodsStore, ...) { Conn()->ExecSQL(...); }
//
// A fixture that overrides SetUp calls DbFixture::SetUp() first and returns
// when HasFatalFailure() (the database could not be made).
#include <QString>
#include <gtest/gtest.h>
#include <memory>

class QTemporaryDir;
class TFDConnection;

class DbFixture : public ::testing::Test {
protected:
    DbFixture();
    ~DbFixture() override;
    void SetUp() override;
    void TearDown() override;

    TFDConnection* Conn() const { return FConn.get(); }
    QString DbPath() const { return FPath; }

private:
    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<TFDConnection> FConn;
    QString FPath;
};
