// The queue of statements run together (FDStatementQueue.h), on the
// embedded database with the queue forced on: the server tests cover it
// where it is on by default.
#include "platform/db/FDConnection.h"
#include "platform/db/FDError.h"
#include "platform/db/FDQuery.h"
#include "platform/db/FDStatement.h"
#include "platform/db/FDStatementQueue.h"
#include "support/DbFixture.h"
#include "support/QueuedTypesCase.h"

#include <gtest/gtest.h>

namespace {

class FDStatementQueueDb : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        if (HasFatalFailure())
            return;
        Conn()->ExecSQL(QStringLiteral("CREATE TABLE T_Q (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20), N INTEGER)"));
        Conn()->QueueUse = TFDConnection::TFDQueueUse::Always;
    }
    TFDStatementQueue& Queue() { return Conn()->StatementQueue(); }
    QString Rows()
    {
        QStringList rows;
        TFDQuery q;
        q.Connection = Conn();
        q.SQL->Text = QStringLiteral("SELECT ID, NAME, N FROM T_Q ORDER BY ID");
        q.Open();
        for (; !q.Eof(); q.Next())
            rows << QStringLiteral("%1:%2:%3")
                        .arg(q.Fields(0)->GetAsString(), q.Fields(1)->GetIsNull() ? QStringLiteral("-") : q.Fields(1)->GetAsString(),
                             q.Fields(2)->GetIsNull() ? QStringLiteral("-") : q.Fields(2)->GetAsString());
        return rows.join(QLatin1Char(' '));
    }
    void Insert(int Id, const QVariant& Name, const QVariant& N = QVariant())
    {
        Conn()->ExecSQL(QStringLiteral("INSERT INTO T_Q (ID, NAME, N) VALUES (:ID, :NAME, :N)"), {Id, Name, N});
    }
};

// Inserts, updates and deletes that depend on each other go as one block in
// the order they came; a read sees them all. Outside a scope, outside a
// transaction, or on the embedded database by default, nothing waits.
TEST_F(FDStatementQueueDb, KeepsTheOrderOfEffectsAndRunsBeforeAnyRead)
{
    Conn()->StartTransaction();
    {
        const TFDQueueScope scope(Conn());
        const qint64 sent = Queue().Sent();
        Insert(1, QStringLiteral("a"), 1);
        Insert(2, QStringLiteral("b"), 2);
        Conn()->ExecSQL(QStringLiteral("UPDATE T_Q SET N = N * 10 WHERE ID = :ID"), {1});
        Conn()->ExecSQL(QStringLiteral("UPDATE T_Q SET NAME = (SELECT NAME FROM T_Q WHERE ID = 1) || 'x' WHERE ID = 2"));
        Conn()->ExecSQL(QStringLiteral("DELETE FROM T_Q WHERE ID = :ID"), {1});
        Insert(1, QStringLiteral("again"), 3);
        EXPECT_EQ(Queue().Size(), 6);
        EXPECT_EQ(Rows(), QStringLiteral("1:again:3 2:ax:2"));
        EXPECT_TRUE(Queue().Empty());
        EXPECT_EQ(Queue().Sent(), sent + 1);
    }
    Conn()->Commit();
    EXPECT_EQ(Rows(), QStringLiteral("1:again:3 2:ax:2"));

    // nothing is held without a scope, outside a transaction, or by default
    // on the embedded database
    Conn()->StartTransaction();
    Insert(3, QStringLiteral("c"));
    EXPECT_TRUE(Queue().Empty());
    Conn()->Commit();
    {
        const TFDQueueScope scope(Conn());
        Insert(4, QStringLiteral("d"));
        EXPECT_TRUE(Queue().Empty());
        Conn()->QueueUse = TFDConnection::TFDQueueUse::OnServer;
        Conn()->StartTransaction();
        Insert(5, QStringLiteral("e"));
        EXPECT_TRUE(Queue().Empty());
        Conn()->Commit();
    }
}

// The commit runs what is queued; a failing statement raises there with
// the engine's message, the block undoes itself (nothing of the queued
// statements stays, whichever came before the failing one) and the queue
// is empty; the rollback of the store then leaves nothing at all.
TEST_F(FDStatementQueueDb, AFailureRaisesAtTheRunAndNothingOfTheStoreStays)
{
    Insert(9, QStringLiteral("before"));
    Conn()->StartTransaction();
    {
        const TFDQueueScope scope(Conn());
        Conn()->ExecSQL(QStringLiteral("UPDATE T_Q SET NAME = 'changed' WHERE ID = 9"));
        Insert(1, QStringLiteral("a"));
        Insert(9, QStringLiteral("duplicate"));
        Insert(2, QStringLiteral("b"));
        try {
            Conn()->Commit();
            ADD_FAILURE() << "the duplicate key did not raise";
        } catch (const EFDDBEngineException& E) {
            EXPECT_TRUE(E.Message().contains(QStringLiteral("PRIMARY"), Qt::CaseInsensitive)
                        || E.Message().contains(QStringLiteral("violation"), Qt::CaseInsensitive))
                << qPrintable(E.Message());
        }
        EXPECT_TRUE(Queue().Empty());
        EXPECT_TRUE(Conn()->InTransaction());
        EXPECT_EQ(Rows(), QStringLiteral("9:before:-"));
        Conn()->Rollback();
    }
    EXPECT_EQ(Rows(), QStringLiteral("9:before:-"));

    // a rollback drops what is queued; a savepoint runs the queue first, so
    // returning to it undoes only what came after it
    for (const bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "commit" : "rollback");
        const TFDQueueScope scope(Conn());
        Conn()->StartTransaction();
        Insert(1, QStringLiteral("kept"));
        Conn()->StartTransaction();
        Insert(2, QStringLiteral("undone"));
        EXPECT_EQ(Queue().Size(), 1);
        if (commit)
            Conn()->RollbackTo(1);
        else
            Conn()->Rollback();
        EXPECT_TRUE(Queue().Empty());
        Insert(3, QStringLiteral("after"));
        if (commit)
            Conn()->Commit();
        else
            Conn()->Rollback();
        EXPECT_EQ(Rows(), QString::fromLatin1(commit ? "1:kept:- 3:after:- 9:before:-" : "9:before:-"));
    }
}

// A statement whose caller ignores its failure is undone alone; the others
// of its block stay.
TEST_F(FDStatementQueueDb, ATolerantStatementFailsAlone)
{
    Insert(1, QStringLiteral("a"));
    Conn()->StartTransaction();
    {
        const TFDQueueScope scope(Conn());
        Insert(2, QStringLiteral("b"));
        {
            const TFDQueueTolerant tolerant(Conn());
            Insert(1, QStringLiteral("duplicate"));
        }
        Insert(3, QStringLiteral("c"));
        Conn()->Commit();
    }
    EXPECT_EQ(Rows(), QStringLiteral("1:a:- 2:b:- 3:c:-"));
}

// Past the limits of one block the queue runs as several, in order; a
// statement too large for a block alone runs as itself.
TEST_F(FDStatementQueueDb, SplitsAtTheLimitsOfABlock)
{
    struct TCase {
        const char* Name;
        TFDStatementQueue::TLimits Limits;
        int MinSent;
    };
    TFDStatementQueue::TLimits message, contexts, text, tiny;
    message.MessageBytes = 250; // about three rows' values
    contexts.Contexts = 5;
    text.TextBytes = 600;
    tiny.MessageBytes = tiny.TextBytes = tiny.Contexts = 1;
    const TCase cases[] = {{"message", message, 3}, {"contexts", contexts, 3}, {"text", text, 3}, {"tiny", tiny, 12}};
    int id = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Conn()->ExecSQL(QStringLiteral("DELETE FROM T_Q"));
        Queue().Limits = c.Limits;
        Conn()->StartTransaction();
        const qint64 sent = Queue().Sent();
        {
            const TFDQueueScope scope(Conn());
            QStringList expected;
            for (int i = 1; i <= 12; ++i) {
                Insert(i, QStringLiteral("r%1").arg(++id), i);
                expected << QStringLiteral("%1:r%2:%3").arg(i).arg(id).arg(i * 2);
                Conn()->ExecSQL(QStringLiteral("UPDATE T_Q SET N = N * 2 WHERE ID = :ID"), {i});
            }
            Conn()->Commit();
            EXPECT_EQ(Rows(), expected.join(QLatin1Char(' ')));
        }
        EXPECT_GE(Queue().Sent() - sent, c.MinSent);
        EXPECT_LE(Queue().Sent() - sent, 24);
    }
    Queue().Limits = TFDStatementQueue::TLimits();
}

// Markers, colons and question marks inside string literals, quoted names
// and comments stay text when the markers become the block's inputs (a
// literal keeps even its "::").
TEST_F(FDStatementQueueDb, LeavesMarkersInsideLiteralsAlone)
{
    Conn()->StartTransaction();
    {
        const TFDQueueScope scope(Conn());
        Conn()->ExecSQL(QStringLiteral("INSERT INTO T_Q (ID, NAME, N) VALUES (:ID, 'a?b ::x', /* ? */ :N) -- ? :Z"),
                        {1, 7});
        Conn()->ExecSQL(QStringLiteral("UPDATE T_Q SET NAME = NAME || '''?''' WHERE ID = :ID AND \"N\" = :N"), {1, 7});
        Insert(2, QStringLiteral("it's ? :A"), 8);
        EXPECT_EQ(Queue().Size(), 3);
        Conn()->Commit();
    }
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT NAME FROM T_Q WHERE ID = 1")).toString(),
              QStringLiteral("a?b ::x'?'"));
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT NAME FROM T_Q WHERE ID = 2")).toString(),
              QStringLiteral("it's ? :A"));
}

// Every type of value the posting binds, and NULL in each, arrives as the
// same statement alone stores it.
TEST_F(FDStatementQueueDb, ValuesOfEveryTypeAndNullsArriveAsWhenRunAlone)
{
    CheckQueuedTypesRoundTrip(Conn());
}

// A count read runs the queue and is the count of its own statement, as
// it is alone; a count still held when the queue runs comes back with it.
TEST_F(FDStatementQueueDb, RowCountsStayTheCountsOfTheirStatements)
{
    for (int i = 1; i <= 3; ++i)
        Insert(i, QStringLiteral("x"), i);
    int queuedCount = -2;
    Conn()->StartTransaction();
    {
        const TFDQueueScope scope(Conn());
        const TFDRowCount held = Conn()->ExecSQL(QStringLiteral("UPDATE T_Q SET N = N + 1 WHERE ID >= :ID"), {2});
        Insert(4, QStringLiteral("y"));
        const TFDRowCount none = Conn()->ExecSQL(QStringLiteral("UPDATE T_Q SET N = 0 WHERE ID = 99"));
        Conn()->ExecSQL(QStringLiteral("DELETE FROM T_Q WHERE ID = 4"));
        EXPECT_EQ(Queue().Size(), 4);
        EXPECT_EQ(none.Value(), 0);
        EXPECT_TRUE(Queue().Empty());
        EXPECT_EQ(held.Value(), 2);
        // an upsert's count is the engine's count of it alone
        const QString upsert =
            QStringLiteral("UPDATE OR INSERT INTO T_Q (ID, NAME, N) VALUES (:ID, :NAME, :N) MATCHING (ID)");
        const TFDRowCount inserted = Conn()->ExecSQL(upsert, {5, QStringLiteral("z"), 5});
        Insert(6, QStringLiteral("w"));
        EXPECT_EQ(Queue().Size(), 2);
        queuedCount = inserted.Value();
        Conn()->Rollback();
    }
    Conn()->QueueUse = TFDConnection::TFDQueueUse::Never;
    Conn()->StartTransaction();
    const TFDRowCount alone =
        Conn()->ExecSQL(QStringLiteral("UPDATE OR INSERT INTO T_Q (ID, NAME, N) VALUES (:ID, :NAME, :N) MATCHING (ID)"),
                        {5, QStringLiteral("z"), 5});
    EXPECT_EQ(queuedCount, alone.Value());
    Conn()->Rollback();
}

} // namespace
