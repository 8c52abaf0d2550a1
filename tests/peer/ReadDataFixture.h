#pragma once
// A company for the read-data screens and lists: the print fixture with a
// master data module, message boxes recorded with their error numbers
// (questions answered with Reply), and rows written straight into the
// work tables.
#include "core/TDMQB_MASTER.h"
#include "platform/db/FDConnection.h"
#include "support/PrintTestFixture.h"

#include <QVariantMap>
#include <memory>

class ReadDataFixture : public PrintDbFixture {
protected:
    void SetUp() override
    {
        PrintDbFixture::SetUp();
        if (HasFatalFailure())
            return;
        FMaster = std::make_unique<TDMQB_MASTER>(nullptr);
        DMQB_MASTER = FMaster.get();
        FHook = SetMessageDialogHook([this](const TQBMessageRequest& r) {
            Messages << r.Text;
            Codes << r.ErrorCode;
            return r.Text.contains(QStringLiteral("しますか")) ? Reply : dmrOk;
        });
    }
    void TearDown() override
    {
        SetMessageDialogHook(FHook);
        DMQB_MASTER = nullptr;
        FMaster.reset();
        PrintDbFixture::TearDown();
    }

    void Exec(const QString& Sql, const QVariantList& Values = {}) { Conn()->ExecSQL(Sql, Values); }
    int Int(const QString& Sql) { return Conn()->ExecSQLScalar(Sql).toInt(); }
    // One row of Table with the columns and values of Values.
    void Insert(const QString& Table, const QVariantMap& Values)
    {
        QStringList cols, marks;
        QVariantList vals;
        for (auto it = Values.cbegin(); it != Values.cend(); ++it) {
            cols << it.key();
            marks << QStringLiteral(":P%1").arg(vals.size());
            vals << it.value();
        }
        Exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(Table, cols.join(u','), marks.join(u',')), vals);
    }

    std::unique_ptr<TDMQB_MASTER> FMaster;
    TQBMessageDialogHook FHook;
    QList<int> Codes;
    TssMDialogModalResult Reply = dmrNo;
};
