/*
 * Creates table T_V on the given connection and puts the same two sets of values into it by two
 * routes, with one INSERT text for both. Rows 1 and 2 go in before the transaction starts, rows 11
 * and 12 inside it under a TFDQueueScope, and each pair is then read back and compared. T_V must
 * not exist beforehand, and it stays behind afterwards.
 */
#pragma once
// Values of every type the posting binds, and NULL in each, written once
// alone and once through the queue of statements (FDStatementQueue.h) on
// C, which must let it queue: both rows must read back the same.
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/db/FDStatementQueue.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <gtest/gtest.h>

inline void CheckQueuedTypesRoundTrip(TFDConnection* C)
{
    C->ExecSQL(QStringLiteral(
        "CREATE TABLE T_V (ID INTEGER NOT NULL PRIMARY KEY, I INTEGER, S SMALLINT, B BIGINT, N4 NUMERIC(18,4), "
        "N2 NUMERIC(9,2), N1 NUMERIC(4,1), D DOUBLE PRECISION, F FLOAT, V VARCHAR(10), C CHAR(4), "
        "O VARCHAR(6) CHARACTER SET OCTETS, DT DATE, TM TIME, TS TIMESTAMP, BO BOOLEAN)"));
    const QString ins = QStringLiteral(
        "INSERT INTO T_V (ID, I, S, B, N4, N2, N1, D, F, V, C, O, DT, TM, TS, BO) VALUES (:ID, :I, :S, :B, :N4, :N2, "
        ":N1, :D, :F, :V, :C, :O, :DT, :TM, :TS, :BO)");
    // In the order of the INSERT after ID. 9007199254740993 is 2^53 + 1, which a double cannot
    // hold: a detour through one would give ...992.
    const QVariantList values = {-2147483647, -32768, Q_INT64_C(9007199254740993), 12345678901234.5678, -1234567.89,
                                 -123.4, 1.0 / 3.0, 0.25, QStringLiteral("髙﨑①〜－xyzw"), QStringLiteral("ab"),
                                 QByteArray("\x01\x02z", 3), QDate(2024, 2, 29), QTime(23, 59, 58, 900),
                                 QDateTime(QDate(1999, 12, 31), QTime(12, 0, 1, 500)), true};
    QVariantList nulls;
    for (qsizetype i = 0; i < values.size(); ++i)
        nulls << QVariant();
    // alone: rows 1 and 2; queued: rows 11 and 12
    C->ExecSQL(ins, QVariantList{1} + values);
    C->ExecSQL(ins, QVariantList{2} + nulls);
    C->StartTransaction();
    {
        const TFDQueueScope scope(C);
        C->ExecSQL(ins, QVariantList{11} + values);
        C->ExecSQL(ins, QVariantList{12} + nulls);
        // Without this check, inserts that went past the queue would still give equal rows and the
        // case would pass.
        EXPECT_EQ(C->StatementQueue().Size(), 2);
        C->Commit();
    }
    // ID is left out of the SELECT because it differs within a pair, so index 0 is column I.
    const auto row = [&](int Id) {
        TFDQuery q;
        q.Connection = C;
        q.SQL->Text = QStringLiteral("SELECT I, S, B, N4, N2, N1, D, F, V, C, O, DT, TM, TS, BO FROM T_V WHERE ID = :ID");
        q.ParamByName(QStringLiteral("ID"))->AsInteger = Id;
        q.Open();
        QVariantList r;
        for (int i = 0; i < q.FieldCount(); ++i)
            r << q.Fields(i)->GetValue();
        return r;
    };
    EXPECT_EQ(row(11), row(1));
    EXPECT_EQ(row(12), row(2));
    // Two rows of nothing but NULL would also compare equal, so row 1 must hold a real value.
    EXPECT_FALSE(row(1).at(0).isNull());
    for (const QVariant& v : row(12))
        EXPECT_TRUE(v.isNull());
}
