#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/db/FDStatementCache.h"
#include "support/DbFixture.h"

#include <gtest/gtest.h>

class FDStatementCacheDb : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        if (HasFatalFailure())
            return;
        Conn()->ExecSQL(QStringLiteral("CREATE TABLE T_C (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20))"));
    }
    TFDStatementCache& Cache() { return Conn()->StatementCache(); }
    int Count(const QString& where = QStringLiteral("1 = 1"))
    {
        return Conn()->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM T_C WHERE ") + where).toInt();
    }
};

// One text, many runs with new values, across transactions: prepared once,
// and every run sees its own values.
TEST_F(FDStatementCacheDb, SameTextIsPreparedOnceAndBindsNewValuesEachRun)
{
    const QString ins = QStringLiteral("INSERT INTO T_C (ID, NAME) VALUES (:ID, :NAME)");
    const QString sel = QStringLiteral("SELECT NAME FROM T_C WHERE ID = :ID");
    Conn()->ExecSQL(ins, {1, QStringLiteral("one")});
    const int prepared = Cache().Prepared();
    for (int i = 2; i <= 5; ++i) {
        const bool inTx = i % 2 == 0;
        if (inTx)
            Conn()->StartTransaction();
        Conn()->ExecSQL(ins, {i, QStringLiteral("n%1").arg(i)});
        if (inTx)
            Conn()->Commit();
    }
    TFDQuery q;
    q.Connection = Conn();
    q.SQL->Text = sel;
    QStringList names;
    for (int i = 1; i <= 5; ++i) {
        q.ParamByName(QStringLiteral("ID"))->AsInteger = i;
        q.Close();
        q.Open();
        names << q.Fields(0)->AsString();
    }
    EXPECT_EQ(names, QStringList({"one", "n2", "n3", "n4", "n5"}));
    // the insert was not prepared again; the select once, the count once
    EXPECT_EQ(Count(), 5);
    EXPECT_EQ(Cache().Prepared(), prepared + 2);
    // a NULL after a value, and a value after a NULL
    Conn()->ExecSQL(ins, {6, QVariant()});
    Conn()->ExecSQL(ins, {7, QStringLiteral("seven")});
    EXPECT_EQ(Count(QStringLiteral("NAME IS NULL")), 1);
    EXPECT_EQ(Conn()->ExecSQLScalar(sel, {7}).toString(), QStringLiteral("seven"));
}

// Closing the connection and a change of the schema through it empty the
// cache; statements prepared before a change of a table see its new shape.
TEST_F(FDStatementCacheDb, DroppedOnCloseAndOnSchemaChange)
{
    const QString sel = QStringLiteral("SELECT * FROM T_C WHERE ID = :ID");
    Conn()->ExecSQL(QStringLiteral("INSERT INTO T_C (ID, NAME) VALUES (1, 'a')"));
    EXPECT_GT(Cache().Count(), 0);
    Conn()->Close();
    EXPECT_EQ(Cache().Count(), 0);
    Conn()->Open();

    TFDQuery q;
    q.Connection = Conn();
    q.SQL->Text = sel;
    q.ParamByName(QStringLiteral("ID"))->AsInteger = 1;
    q.Open();
    EXPECT_EQ(q.FieldCount(), 2);
    q.Close();
    EXPECT_GT(Cache().Count(), 0);

    Conn()->ExecSQL(QStringLiteral("ALTER TABLE T_C ADD QTY INTEGER"));
    EXPECT_EQ(Cache().Count(), 0);
    q.Open();
    EXPECT_EQ(q.FieldCount(), 3);
    q.Close();
    // a table that cached statements read can be dropped
    Conn()->ExecSQL(QStringLiteral("DROP TABLE T_C"));
    EXPECT_THROW(q.Open(), EFDDBEngineException);
}

// The cache never holds more than its bound; a statement that went out is
// prepared again when it comes back and still works.
TEST_F(FDStatementCacheDb, SizeIsBounded)
{
    Cache().SetCapacity(4);
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT %1 FROM RDB$DATABASE").arg(i)).toInt(), i);
    EXPECT_EQ(Cache().Count(), 4);
    const int prepared = Cache().Prepared();
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT 10 FROM RDB$DATABASE")).toInt(), 10); // still held
    EXPECT_EQ(Cache().Prepared(), prepared);
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT 1 FROM RDB$DATABASE")).toInt(), 1); // went out
    EXPECT_EQ(Cache().Prepared(), prepared + 1);
    EXPECT_EQ(Cache().Count(), 4);
    Cache().SetCapacity(2);
    EXPECT_EQ(Cache().Count(), 2);
}

// A statement that failed (refused text, key violation, error while the rows
// are fetched, wrong number of values) leaves nothing behind: the same text
// runs again with good values, in and out of transactions.
TEST_F(FDStatementCacheDb, FailedStatementDoesNotPoisonTheCache)
{
    const QString bad = QStringLiteral("SELEC ID FROM T_C");
    EXPECT_THROW(Conn()->ExecSQL(bad), EFDDBEngineException);
    EXPECT_THROW(Conn()->ExecSQL(bad), EFDDBEngineException); // never kept, refused again

    const QString ins = QStringLiteral("INSERT INTO T_C (ID, NAME) VALUES (:ID, :NAME)");
    Conn()->ExecSQL(ins, {1, QStringLiteral("a")});
    Conn()->StartTransaction();
    try {
        Conn()->ExecSQL(ins, {1, QStringLiteral("dup")});
        ADD_FAILURE() << "no key violation";
    } catch (const EFDDBEngineException& e) {
        EXPECT_EQ(e.Kind(), ekUKViolated);
    }
    Conn()->ExecSQL(ins, {2, QStringLiteral("b")}); // the transaction goes on
    Conn()->Commit();
    EXPECT_EQ(Count(), 2);

    const QString div = QStringLiteral("SELECT 10 / (ID - CAST(:K AS INTEGER)) FROM T_C ORDER BY ID");
    EXPECT_THROW(Conn()->ExecSQLScalar(div, {1}), EFDDBEngineException); // fails while fetching
    EXPECT_EQ(Conn()->ExecSQLScalar(div, {0}).toInt(), 10);
    EXPECT_EQ(Conn()->ExecSQLScalar(div, {5}).toInt(), -2);

    TFDRunResult r;
    EXPECT_THROW(Conn()->RunStatement(QStringLiteral("SELECT NAME FROM T_C WHERE ID = ?"), {}, true, false, QStringLiteral("test"), r),
                 EFDException);
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT NAME FROM T_C WHERE ID = :ID"), {2}).toString(),
              QStringLiteral("b"));
    EXPECT_FALSE(Conn()->InTransaction());
}

// A row count is asked of the engine only when read, yet it always counts
// its own run: read after the same statement ran again, after other
// statements, after the end of its transaction and after the connection
// closed.
TEST_F(FDStatementCacheDb, RowCountsCountTheirOwnRunWhenReadLate)
{
    for (int i = 1; i <= 5; ++i)
        Conn()->ExecSQL(QStringLiteral("INSERT INTO T_C (ID, NAME) VALUES (:ID, 'n')"), {i});
    const QString upd = QStringLiteral("UPDATE T_C SET NAME = :N WHERE ID <= :ID");
    Conn()->StartTransaction();
    const TFDRowCount three = Conn()->ExecSQL(upd, {QStringLiteral("x"), 3});
    const TFDRowCount none = Conn()->ExecSQL(upd, {QStringLiteral("y"), 0});
    TFDQuery q;
    q.Connection = Conn();
    q.SQL->Text = upd;
    q.ParamByName(QStringLiteral("N"))->AsString = QStringLiteral("z");
    q.ParamByName(QStringLiteral("ID"))->AsInteger = 5;
    q.ExecSQL();
    const TFDRowCount two = Conn()->ExecSQL(QStringLiteral("DELETE FROM T_C WHERE ID > :ID"), {3});
    Conn()->Commit();
    EXPECT_EQ(three.Value(), 3);
    EXPECT_EQ(none.Value(), 0);
    EXPECT_EQ(q.RowsAffected(), 5);
    EXPECT_EQ(two.Value(), 2);
    // outside a transaction; a statement that changes no rows counts none
    EXPECT_EQ(Conn()->ExecSQL(upd, {QStringLiteral("w"), 1}).Value(), 1);
    EXPECT_EQ(Conn()->ExecSQL(QStringLiteral("SELECT ID FROM T_C")).Value(), 0);
    // a query run again in a loop counts each run
    for (int id = 0; id <= 3; ++id) {
        q.ParamByName(QStringLiteral("ID"))->AsInteger = id;
        q.ExecSQL();
        EXPECT_EQ(q.RowsAffected(), id);
    }
    // a count still held when the connection closes was asked before
    Conn()->StartTransaction();
    const TFDRowCount late = Conn()->ExecSQL(upd, {QStringLiteral("v"), 2});
    Conn()->Close();
    EXPECT_EQ(late.Value(), 2);
}
