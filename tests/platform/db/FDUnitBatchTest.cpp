#include "platform/db/FDConnection.h"
#include "platform/db/FDUnitBatch.h"
#include "support/DbFixture.h"

#include <gtest/gtest.h>
#include <stdexcept>

// What a unit does: stores its row and keeps it, stores it and asks to
// undo it, stores it and raises, stores it and ends the whole transaction
// (as a writer's error path that rolls everything back), or stores it and
// commits the batch before it would wait for the user.
enum TBatchUnitWay { uwKeep, uwRefuse, uwRaise, uwEndAll, uwSuspend };

struct TBatchCase {
    const char* Name;
    int Size;
    std::vector<TBatchUnitWay> Units;
    QList<int> Kept;     // ids found stored after the run
    QList<int> Lost;     // ids reported as lost
    int CommitsBefore;   // units committed when the fourth unit starts (-1: not asked)
};

class FDUnitBatchDb : public DbFixture, public ::testing::WithParamInterface<TBatchCase> {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        if (HasFatalFailure())
            return;
        Conn()->ExecSQL(QStringLiteral("CREATE TABLE T_UNIT (ID INTEGER NOT NULL PRIMARY KEY)"));
    }

    QList<int> Stored() const
    {
        QList<int> ids;
        TFDConnection other;
        other.Params->SetDatabase(DbPath());
        other.Open();
        const QVariant n = other.ExecSQLScalar(QStringLiteral("SELECT LIST(ID, ',') FROM (SELECT ID FROM T_UNIT ORDER BY ID)"));
        for (const QString& s : n.toString().split(QLatin1Char(','), Qt::SkipEmptyParts))
            ids << s.toInt();
        return ids;
    }
};

TEST_P(FDUnitBatchDb, RefusedUnitsUndoOnlyThemselves)
{
    const TBatchCase& c = GetParam();
    QList<int> lost;
    int committedSeen = -1;
    {
        TFDUnitBatch batch(Conn(), [&lost](const QList<int>& Ids, const QString&) { lost << Ids; }, c.Size);
        for (int i = 0; i < int(c.Units.size()); ++i) {
            const int id = i + 1;
            if (id == 4)
                committedSeen = int(Stored().size());
            try {
                batch.Run(id, [&] {
                    Conn()->ExecSQL(QStringLiteral("INSERT INTO T_UNIT (ID) VALUES (:I)"), {id});
                    switch (c.Units[i]) {
                    case uwKeep: return true;
                    case uwRefuse: return false;
                    case uwRaise: throw std::runtime_error("refused");
                    case uwEndAll: Conn()->RollbackAll(); return true;
                    case uwSuspend: batch.Suspend(); return false;
                    }
                    return true;
                });
            } catch (const std::runtime_error&) {
            }
        }
        EXPECT_TRUE(batch.Commit());
    }
    EXPECT_FALSE(Conn()->InTransaction());
    EXPECT_EQ(Stored(), c.Kept);
    EXPECT_EQ(lost, c.Lost);
    if (c.CommitsBefore >= 0) {
        EXPECT_EQ(committedSeen, c.CommitsBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Units, FDUnitBatchDb,
    ::testing::Values(
        TBatchCase{"AllKept", 200, {uwKeep, uwKeep, uwKeep, uwKeep}, {1, 2, 3, 4}, {}, 0},
        TBatchCase{"RefusedInTheMiddle", 200, {uwKeep, uwRefuse, uwKeep, uwKeep}, {1, 3, 4}, {}, 0},
        TBatchCase{"RaisedInTheMiddle", 200, {uwKeep, uwKeep, uwRaise, uwKeep, uwKeep}, {1, 2, 4, 5}, {}, 0},
        // A full batch is committed before the next unit runs.
        TBatchCase{"CommitsEveryTwo", 2, {uwKeep, uwRefuse, uwKeep, uwKeep, uwKeep}, {1, 3, 4, 5}, {}, 2},
        // A unit ending the transaction takes the uncommitted units with it;
        // the next unit starts a new batch.
        // A suspended unit's work went with the batch: refusing it then undoes
        // nothing.
        TBatchCase{"SuspendCommitsTheBatchWithTheUnit", 200, {uwKeep, uwSuspend, uwRefuse, uwKeep}, {1, 2, 4}, {}, 2},
        TBatchCase{"EndedTransactionLosesTheBatch", 3, {uwKeep, uwKeep, uwKeep, uwKeep, uwEndAll, uwKeep}, {1, 2, 3, 6}, {4}, 3}),
    [](const ::testing::TestParamInfo<TBatchCase>& I) { return std::string(I.param.Name); });

TEST_F(FDUnitBatchDb, FailedCommitStoresNothingOfItsBatch)
{
    // A commit trigger refuses while T_FAIL holds a row.
    Conn()->ExecSQL(QStringLiteral("CREATE TABLE T_FAIL (ID INTEGER)"));
    Conn()->ExecSQL(QStringLiteral("CREATE EXCEPTION E_UNIT_FAIL 'commit refused'"));
    Conn()->ExecSQL(QStringLiteral("CREATE TRIGGER T_UNIT_COMMIT ON TRANSACTION COMMIT AS BEGIN "
                                   "IF (EXISTS (SELECT 1 FROM T_FAIL)) THEN EXCEPTION E_UNIT_FAIL; END"));
    QList<int> lost;
    QString why;
    TFDUnitBatch batch(Conn(), [&](const QList<int>& Ids, const QString& W) { lost << Ids; why = W; }, 200);
    for (int id : {1, 2})
        batch.Run(id, [&] {
            Conn()->ExecSQL(QStringLiteral("INSERT INTO T_UNIT (ID) VALUES (:I)"), {id});
            return true;
        });
    batch.Run(3, [&] {
        Conn()->ExecSQL(QStringLiteral("INSERT INTO T_FAIL (ID) VALUES (1)"));
        return true;
    });
    EXPECT_FALSE(batch.Commit());
    EXPECT_EQ(lost, (QList<int>{1, 2, 3}));
    EXPECT_TRUE(why.contains(QStringLiteral("commit refused"))) << qPrintable(why);
    EXPECT_FALSE(Conn()->InTransaction());
    EXPECT_TRUE(Stored().isEmpty());
    // The next units start a batch of their own.
    EXPECT_TRUE(batch.Run(4, [&] {
        Conn()->ExecSQL(QStringLiteral("INSERT INTO T_UNIT (ID) VALUES (4)"));
        return true;
    }));
    EXPECT_TRUE(batch.Commit());
    EXPECT_EQ(Stored(), QList<int>{4});
}

TEST_F(FDUnitBatchDb, InsideTheCallersTransactionNothingIsCommitted)
{
    Conn()->StartTransaction();
    {
        TFDUnitBatch batch(Conn(), nullptr, 1);
        batch.Run(1, [&] {
            Conn()->ExecSQL(QStringLiteral("INSERT INTO T_UNIT (ID) VALUES (1)"));
            return true;
        });
        batch.Run(2, [&] {
            Conn()->ExecSQL(QStringLiteral("INSERT INTO T_UNIT (ID) VALUES (2)"));
            return false;
        });
        EXPECT_TRUE(batch.Commit());
    }
    EXPECT_EQ(Conn()->TransactionDepth(), 1);
    EXPECT_TRUE(Stored().isEmpty());
    Conn()->Rollback();
    EXPECT_TRUE(Stored().isEmpty());
}

TEST_F(FDUnitBatchDb, RollbackToLeavesTheOuterLevels)
{
    Conn()->StartTransaction();
    Conn()->ExecSQL(QStringLiteral("INSERT INTO T_UNIT (ID) VALUES (1)"));
    Conn()->StartTransaction();
    Conn()->ExecSQL(QStringLiteral("INSERT INTO T_UNIT (ID) VALUES (2)"));
    Conn()->StartTransaction();
    Conn()->ExecSQL(QStringLiteral("INSERT INTO T_UNIT (ID) VALUES (3)"));
    Conn()->RollbackTo(1);
    EXPECT_EQ(Conn()->TransactionDepth(), 1);
    Conn()->RollbackTo(0); // never below the transaction itself
    EXPECT_EQ(Conn()->TransactionDepth(), 1);
    Conn()->Commit();
    EXPECT_EQ(Stored(), QList<int>{1});
}

// A store inside a unit that must ask the user (another PC holds its lock)
// rolls back its own level; the batch's earlier units are committed before
// the question, so the other PC does not wait on them while this one waits
// for the user. The store then goes on in a transaction of its own.
TEST_F(FDUnitBatchDb, AQuestionInsideAUnitCommitsTheBatchFirst)
{
    QList<int> lost;
    QList<int> storedAtQuestion;
    int depthAtQuestion = -1;
    {
        TFDUnitBatch batch(Conn(), [&lost](const QList<int>& Ids, const QString&) { lost << Ids; }, 200);
        auto insert = [this](int Id) { Conn()->ExecSQL(QStringLiteral("INSERT INTO T_UNIT (ID) VALUES (:I)"), {Id}); };
        for (int id : {1, 2})
            batch.Run(id, [&] {
                insert(id);
                return true;
            });
        EXPECT_TRUE(batch.Run(3, [&] {
            Conn()->StartTransaction(); // the store's own level
            insert(30);                 // undone by the retry
            Conn()->RollbackForQuestion();
            depthAtQuestion = Conn()->TransactionDepth();
            storedAtQuestion = Stored();
            Conn()->StartTransaction(); // the retry
            insert(3);
            Conn()->Commit();
            return true;
        }));
        // A second question in a later unit finds the new batch's units.
        EXPECT_FALSE(batch.Run(4, [&] {
            insert(4);
            return false;
        }));
        EXPECT_FALSE(batch.Run(5, [&] {
            insert(5);
            Conn()->StartTransaction();
            Conn()->RollbackForQuestion();
            EXPECT_EQ(Stored(), (QList<int>{1, 2, 3, 5}));
            return false; // the user gave up: the unit's work before the store went with the batch
        }));
        EXPECT_TRUE(batch.Commit());
    }
    EXPECT_EQ(depthAtQuestion, 0);
    EXPECT_EQ(storedAtQuestion, (QList<int>{1, 2}));
    EXPECT_TRUE(lost.isEmpty());
    EXPECT_FALSE(Conn()->InTransaction());
    EXPECT_EQ(Stored(), (QList<int>{1, 2, 3, 5}));
    // The hook went with the batch: a question in a transaction of the
    // caller's own leaves its outer level open.
    Conn()->StartTransaction();
    Conn()->ExecSQL(QStringLiteral("INSERT INTO T_UNIT (ID) VALUES (6)"));
    Conn()->StartTransaction();
    Conn()->RollbackForQuestion();
    EXPECT_EQ(Conn()->TransactionDepth(), 1);
    Conn()->Rollback();
    EXPECT_EQ(Stored(), (QList<int>{1, 2, 3, 5}));
}
