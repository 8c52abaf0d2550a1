// The queue of statements run together (FDStatementQueue.h) on a server,
// where it is on by default: values of every type, the order of effects,
// and a failure that leaves nothing of the work behind.
#include "ServerFixture.h"
#include "platform/db/FDQuery.h"
#include "platform/db/FDStatementQueue.h"
#include "support/QueuedTypesCase.h"

class ServerStatementQueue : public ServerFixture {
protected:
    void SetUp() override
    {
        ServerFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        CreateFbServerDatabase(Srv().Server, FDatabase, FLogin);
        C = Connect();
        C->ExecSQL(QStringLiteral("CREATE TABLE T_Q (ID INTEGER NOT NULL PRIMARY KEY, N INTEGER)"));
    }
    int Sum() { return C->ExecSQLScalar(QStringLiteral("SELECT COALESCE(SUM(ID * N), 0) FROM T_Q")).toInt(); }
    TFDConnection* C = nullptr;
};

TEST_F(ServerStatementQueue, ValuesOfEveryTypeAndNullsArriveAsWhenRunAlone)
{
    CheckQueuedTypesRoundTrip(C);
}

// Statements queued by default on a server go in one call, in order; a
// failing one raises at the commit with the engine's words, and the
// rollback after it leaves nothing of the work, whatever ran before it.
TEST_F(ServerStatementQueue, RunsInOrderInOneCallAndAFailureLeavesNothing)
{
    const QString ins = QStringLiteral("INSERT INTO T_Q (ID, N) VALUES (:ID, :N)");
    const QString upd = QStringLiteral("UPDATE T_Q SET N = N + :D WHERE ID = :ID");
    C->StartTransaction();
    {
        const TFDQueueScope scope(C);
        ASSERT_TRUE(C->QueueActive());
        const qint64 sent = C->StatementQueue().Sent();
        for (int i = 1; i <= 20; ++i) {
            C->ExecSQL(ins, {i, 1});
            C->ExecSQL(upd, {i, i});
        }
        EXPECT_EQ(C->StatementQueue().Size(), 40);
        C->Commit();
        EXPECT_EQ(C->StatementQueue().Sent(), sent + 1);
    }
    int expected = 0;
    for (int i = 1; i <= 20; ++i)
        expected += i * (1 + i);
    EXPECT_EQ(Sum(), expected);

    C->StartTransaction();
    try {
        const TFDQueueScope scope(C);
        C->ExecSQL(upd, {100, 1});
        C->ExecSQL(ins, {21, 1});
        C->ExecSQL(ins, {5, 1}); // taken
        C->ExecSQL(ins, {22, 1});
        C->Commit();
        ADD_FAILURE() << "the duplicate key did not raise";
    } catch (const EFDDBEngineException& E) {
        EXPECT_EQ(E.Kind(), ekUKViolated) << qPrintable(E.Message());
        C->Rollback();
    }
    EXPECT_FALSE(C->InTransaction());
    EXPECT_EQ(Sum(), expected);
}
