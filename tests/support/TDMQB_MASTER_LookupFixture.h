/*
 * Builds a TDMQB_MASTER on top of the base fixture's database for each test and publishes it
 * through the global DMQB_MASTER, so that code using the global and tests using M() work on the
 * same object. The query helpers run over the base fixture's connection, for setting up rows and
 * checking results.
 */
#pragma once
// A company database with DMQB_MASTER on it, for the tests of the names,
// link rows, deletes and stock of TDMQB_MASTER.
#include "support/CoreDbFixture.h"
#include "core/TDMQB_MASTER.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "shell/TLK_EXEINFO.h"

#include <QStringList>
#include <QVariant>
#include <gtest/gtest.h>

class LookupMasterDb : public CoreDbFixture {
protected:
    void SetUp() override
    {
        CoreDbFixture::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so it has to be asked
        // for here.
        if (HasFatalFailure())
            return;
        FMaster = new TDMQB_MASTER(nullptr);
        DMQB_MASTER = FMaster;
    }
    void TearDown() override
    {
        // Goes in reverse order of SetUp, the module before the base fixture. After a SetUp that
        // stopped early FMaster is null and the delete does nothing.
        delete FMaster;
        FMaster = nullptr;
        DMQB_MASTER = nullptr;
        CoreDbFixture::TearDown();
    }

    TDMQB_MASTER* M() const { return FMaster; }
    int Exec(const QString& Sql, const QVariantList& Params = {}) { return Conn()->ExecSQL(Sql, Params); }
    QVariant Scalar(const QString& Sql, const QVariantList& Params = {})
    {
        return Conn()->ExecSQLScalar(Sql, Params);
    }
    // NULL and text that is no number both come back as 0.
    int Int(const QString& Sql, const QVariantList& Params = {}) { return Scalar(Sql, Params).toInt(); }
    // The first column of every row, as texts.
    QStringList Column(const QString& Sql, const QVariantList& Params = {})
    {
        TFDQuery q;
        q.Connection = Conn();
        q.SQL->SetText(Sql);
        q.Prepare();
        // Values are bound by position, not by name: the first entry of Params goes to the first
        // parameter.
        for (int i = 0; i < Params.size(); ++i)
            q.Params()->Items(i)->Value = Params.at(i);
        q.Open();
        QStringList out;
        for (q.First(); !q.Eof(); q.Next())
            out << q.Fields(0)->AsString();
        return out;
    }
    // The names of a table's columns (upper case), in position order.
    QStringList TableColumns(const QString& Table)
    {
        // The system tables pad names with blanks, hence the TRIM. Table must be spelled as
        // stored, upper case for a name created without quotes.
        QStringList cols = Column(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE "
                                                 "RDB$RELATION_NAME = :T ORDER BY RDB$FIELD_POSITION"),
                                  {Table});
        return cols;
    }
    bool HasTable(const QString& Table)
    {
        // RDB$RELATIONS lists views too, so a view's name also answers true.
        return Int(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :T"), {Table}) > 0;
    }

private:
    TDMQB_MASTER* FMaster = nullptr;
};
