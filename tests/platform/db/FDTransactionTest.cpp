#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/db/FDTransactionEnd.h"
#include "support/DbFixture.h"

#include <gtest/gtest.h>
#include <stdexcept>

class FDTransactionDb : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        if (HasFatalFailure())
            return;
        Conn()->ExecSQL(QStringLiteral("CREATE TABLE T_HEAD (ID INTEGER NOT NULL PRIMARY KEY, S VARCHAR(20))"));
        Conn()->ExecSQL(QStringLiteral("CREATE TABLE T_LINE (ID INTEGER NOT NULL PRIMARY KEY, "
                                       "HEAD_ID INTEGER NOT NULL REFERENCES T_HEAD (ID))"));
    }

    int Count(const QString& table) const
    {
        return Conn()->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
    }

    static TFDCommandExceptionKind KindOf(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const EFDDBEngineException& e) {
            return e.Kind();
        }
        ADD_FAILURE() << "no EFDDBEngineException";
        return ekOther;
    }
};

TEST_F(FDTransactionDb, DuplicateKeyRaisesUKViolated)
{
    Conn()->ExecSQL(QStringLiteral("INSERT INTO T_HEAD (ID) VALUES (:ID)"), {1});
    try {
        Conn()->ExecSQL(QStringLiteral("INSERT INTO T_HEAD (ID) VALUES (:ID)"), {1});
        FAIL() << "duplicate accepted";
    } catch (const EFDDBEngineException& e) {
        EXPECT_EQ(e.Kind(), ekUKViolated);
        EXPECT_EQ(e.ErrorCode(), -803);
        EXPECT_TRUE(e.Message().contains(QStringLiteral("PRIMARY or UNIQUE KEY"))) << e.what();
    }
    EXPECT_EQ(Count(QStringLiteral("T_HEAD")), 1);
}

TEST_F(FDTransactionDb, ForeignKeyViolationsRaiseFKViolated)
{
    EXPECT_EQ(KindOf([this] { Conn()->ExecSQL(QStringLiteral("INSERT INTO T_LINE (ID, HEAD_ID) VALUES (1, 99)")); }),
              ekFKViolated);
    Conn()->ExecSQL(QStringLiteral("INSERT INTO T_HEAD (ID) VALUES (1)"));
    Conn()->ExecSQL(QStringLiteral("INSERT INTO T_LINE (ID, HEAD_ID) VALUES (1, 1)"));
    EXPECT_EQ(KindOf([this] { Conn()->ExecSQL(QStringLiteral("DELETE FROM T_HEAD")); }), ekFKViolated);
}

TEST_F(FDTransactionDb, RollbackLeavesNoRowAndCommitKeepsIt)
{
    // datasets on the connection take part in its transaction
    TFDQuery q;
    q.Connection = Conn();
    q.SQL->Text = QStringLiteral("INSERT INTO T_HEAD (ID, S) VALUES (:ID, 'x')");

    Conn()->StartTransaction();
    EXPECT_TRUE(Conn()->InTransaction());
    q.ParamByName(QStringLiteral("ID"))->AsInteger = 1;
    q.ExecSQL();
    EXPECT_EQ(Count(QStringLiteral("T_HEAD")), 1); // seen inside
    Conn()->Rollback();
    EXPECT_FALSE(Conn()->InTransaction());
    EXPECT_EQ(Count(QStringLiteral("T_HEAD")), 0);

    Conn()->StartTransaction();
    q.ParamByName(QStringLiteral("ID"))->AsInteger = 2;
    q.ExecSQL();
    // a failed statement inside leaves the transaction usable
    EXPECT_EQ(KindOf([&q] { q.ExecSQL(); }), ekUKViolated);
    Conn()->Commit();
    EXPECT_EQ(Count(QStringLiteral("T_HEAD")), 1);

    // a second connection sees only what was committed
    TFDConnection other;
    other.Params->SetDatabase(DbPath());
    EXPECT_EQ(other.ExecSQLScalar(QStringLiteral("SELECT S FROM T_HEAD WHERE ID = 2")).toString(), QStringLiteral("x"));

    EXPECT_THROW(Conn()->Commit(), EFDException); // nothing to commit
    Conn()->Rollback();                           // harmless outside a transaction
}

// A connection holds one attachment (a check that the program is the file's
// only user counts them), none after it is closed or after a failed open.
TEST_F(FDTransactionDb, AConnectionHoldsOneAttachmentAndNoneAfterItCloses)
{
    const auto attachments = [this] {
        return Conn()->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0")).toInt();
    };
    const int alone = attachments();
    {
        TFDConnection other;
        other.Params->SetDatabase(DbPath());
        other.Open();
        EXPECT_EQ(attachments(), alone + 1);
        other.Close();
        EXPECT_EQ(attachments(), alone);
        // A failed open leaves nothing behind either.
        other.Params->SetDatabase(DbPath() + QStringLiteral(".missing"));
        EXPECT_THROW(other.Open(), EFDException);
    }
    EXPECT_EQ(attachments(), alone);
}

TEST_F(FDTransactionDb, NestedTransactionsUseSavepoints)
{
    Conn()->StartTransaction();
    Conn()->ExecSQL(QStringLiteral("INSERT INTO T_HEAD (ID) VALUES (1)"));
    Conn()->StartTransaction();
    Conn()->ExecSQL(QStringLiteral("INSERT INTO T_HEAD (ID) VALUES (2)"));
    Conn()->Rollback(); // only the inner part
    EXPECT_TRUE(Conn()->InTransaction());
    Conn()->StartTransaction();
    Conn()->ExecSQL(QStringLiteral("INSERT INTO T_HEAD (ID) VALUES (3)"));
    Conn()->Commit();
    EXPECT_TRUE(Conn()->InTransaction());
    Conn()->Commit();
    EXPECT_FALSE(Conn()->InTransaction());
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT LIST(ID, ',') FROM (SELECT ID FROM T_HEAD ORDER BY ID)"))
                  .toString(),
              QStringLiteral("1,3"));
}

// A piece of work's own transaction: started only when none is open,
// committed by Commit, rolled back without it; inside the caller's open
// transaction it neither ends nor nests it.
TEST_F(FDTransactionDb, OwnTransactionOnlyWhenNoneIsOpen)
{
    const auto ids = [this] {
        return Conn()->ExecSQLScalar(QStringLiteral("SELECT LIST(ID, ',') FROM (SELECT ID FROM T_HEAD ORDER BY ID)"))
            .toString();
    };
    {
        TFDOwnTransaction tr(Conn());
        EXPECT_EQ(Conn()->TransactionDepth(), 1);
        Conn()->ExecSQL(QStringLiteral("INSERT INTO T_HEAD (ID) VALUES (1)"));
        tr.Commit();
        EXPECT_FALSE(Conn()->InTransaction());
    }
    try {
        TFDOwnTransaction tr(Conn());
        Conn()->ExecSQL(QStringLiteral("INSERT INTO T_HEAD (ID) VALUES (2)"));
        throw std::runtime_error("the work failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(Conn()->InTransaction());
    EXPECT_EQ(ids(), QStringLiteral("1"));
    Conn()->StartTransaction();
    {
        TFDOwnTransaction tr(Conn());
        EXPECT_EQ(Conn()->TransactionDepth(), 1);
        Conn()->ExecSQL(QStringLiteral("INSERT INTO T_HEAD (ID) VALUES (3)"));
        tr.Commit();
    }
    {
        TFDOwnTransaction tr(Conn()); // left without Commit: the caller's stays
    }
    EXPECT_TRUE(Conn()->InTransaction());
    Conn()->Rollback();
    EXPECT_EQ(ids(), QStringLiteral("1"));
    TFDOwnTransaction none(nullptr);
    none.Commit();
}

// What waits for the end of a transaction learns how it ended, once, at
// the end of the outermost one (a savepoint's end is not it); outside a
// transaction it runs at once as committed.
TEST_F(FDTransactionDb, TransactionEndFunctionsRunOnceWithTheOutcome)
{
    std::vector<QString> seen;
    auto note = [&seen](const char* Name) {
        return [&seen, Name](bool Committed) { seen.push_back(QString::fromLatin1(Name) + (Committed ? "+" : "-")); };
    };
    FDOnTransactionEnd(Conn(), note("outside"));
    EXPECT_EQ(seen, std::vector<QString>{QStringLiteral("outside+")});
    seen.clear();

    Conn()->StartTransaction();
    FDOnTransactionEnd(Conn(), note("a"));
    Conn()->StartTransaction();
    FDOnTransactionEnd(Conn(), note("b"));
    Conn()->Rollback(); // the savepoint only
    Conn()->Commit();
    EXPECT_EQ(seen, (std::vector<QString>{QStringLiteral("a+"), QStringLiteral("b+")}));
    seen.clear();
    Conn()->StartTransaction();
    Conn()->Commit();
    EXPECT_TRUE(seen.empty()) << "run once, not again at the next end";

    Conn()->StartTransaction();
    FDOnTransactionEnd(Conn(), note("rolled"));
    Conn()->Rollback();
    Conn()->StartTransaction();
    FDOnTransactionEnd(Conn(), note("closed"));
    Conn()->Close();
    Conn()->Open();
    // A function may start the next transaction; its own end is its own.
    Conn()->StartTransaction();
    FDOnTransactionEnd(Conn(), [&](bool Committed) {
        seen.push_back(Committed ? QStringLiteral("next+") : QStringLiteral("next-"));
        Conn()->StartTransaction();
        FDOnTransactionEnd(Conn(), note("inner"));
        Conn()->Commit();
    });
    Conn()->Rollback();
    EXPECT_EQ(seen, (std::vector<QString>{QStringLiteral("rolled-"), QStringLiteral("closed-"), QStringLiteral("next-"),
                                          QStringLiteral("inner+")}));
    EXPECT_FALSE(Conn()->InTransaction());
}

// What follows the savepoints of a transaction learns of each end, with
// the depth the transaction is at afterwards and whether its work was
// undone, until the transaction ends; outside one nothing is registered.
TEST_F(FDTransactionDb, SavepointEndFunctionsFollowTheirTransaction)
{
    std::vector<QString> seen;
    auto note = [&seen](int Depth, bool RolledBack) { seen.push_back(QString::number(Depth) + (RolledBack ? "-" : "+")); };
    FDOnSavepointEnd(Conn(), note);
    Conn()->StartTransaction();
    Conn()->StartTransaction();
    Conn()->Commit();
    Conn()->Commit();
    EXPECT_TRUE(seen.empty()) << "registered outside a transaction";

    Conn()->StartTransaction();
    FDOnSavepointEnd(Conn(), note);
    Conn()->StartTransaction();
    Conn()->StartTransaction();
    Conn()->Rollback();
    Conn()->Commit();
    Conn()->StartTransaction();
    Conn()->RollbackTo(1);
    Conn()->Commit();
    EXPECT_EQ(seen, (std::vector<QString>{QStringLiteral("2-"), QStringLiteral("1+"), QStringLiteral("1-")}));
    seen.clear();
    Conn()->StartTransaction();
    Conn()->StartTransaction();
    Conn()->Rollback();
    Conn()->Commit();
    EXPECT_TRUE(seen.empty()) << "dropped with the transaction that ended";
}

TEST_F(FDTransactionDb, CloseRollsBackOpenWork)
{
    Conn()->StartTransaction();
    Conn()->ExecSQL(QStringLiteral("INSERT INTO T_HEAD (ID) VALUES (1)"));
    Conn()->Close();
    EXPECT_FALSE(Conn()->InTransaction());
    Conn()->Open();
    EXPECT_EQ(Count(QStringLiteral("T_HEAD")), 0);
}

// Connection B reads in its snapshot; A changes the row and commits; B's own
// change of that row then fails at once (A is no longer active, so nothing
// waits) with "update conflicts with concurrent update".
TEST_F(FDTransactionDb, UpdateConflictBetweenConnectionsRaisesRecordLocked)
{
    Conn()->ExecSQL(QStringLiteral("INSERT INTO T_HEAD (ID, S) VALUES (1, 'old')"));
    TFDConnection b;
    b.SetConnectionName(QStringLiteral("DB_QB2_B"));
    b.Params->SetDatabase(DbPath());
    b.Open();
    b.StartTransaction();
    EXPECT_EQ(b.ExecSQLScalar(QStringLiteral("SELECT S FROM T_HEAD WHERE ID = 1")).toString(), QStringLiteral("old"));

    Conn()->ExecSQL(QStringLiteral("UPDATE T_HEAD SET S = 'A' WHERE ID = 1"));

    TFDQuery q;
    q.ConnectionName = QStringLiteral("DB_QB2_B");
    q.SQL->Text = QStringLiteral("UPDATE T_HEAD SET S = 'B' WHERE ID = :ID");
    q.ParamByName(QStringLiteral("ID"))->AsInteger = 1;
    try {
        q.ExecSQL();
        FAIL() << "no conflict";
    } catch (const EFDDBEngineException& e) {
        EXPECT_EQ(e.Kind(), ekRecordLocked);
        EXPECT_TRUE(e.Message().contains(QStringLiteral("update conflicts with concurrent update"))) << e.what();
    }
    b.Rollback();
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT S FROM T_HEAD WHERE ID = 1")).toString(), QStringLiteral("A"));
}

TEST_F(FDTransactionDb, ConnectionsAreFoundByNameWhileTheyLive)
{
    EXPECT_EQ(FDManager()->FindConnection(QStringLiteral("DB_QB2")), Conn());
    EXPECT_EQ(FDManager()->FindConnection(QStringLiteral("DB_QBSUB")), nullptr);
    {
        TFDConnection twin;
        EXPECT_THROW(twin.SetConnectionName(QStringLiteral("db_qb2")), EFDException);
        TFDConnection sub;
        sub.SetConnectionName(QStringLiteral("DB_QBSUB"));
        EXPECT_EQ(FDManager()->FindConnection(QStringLiteral("DB_QBSUB")), &sub);
    }
    EXPECT_EQ(FDManager()->FindConnection(QStringLiteral("DB_QBSUB")), nullptr);

    TFDQuery q;
    q.ConnectionName = QStringLiteral("DB_QBSUB");
    q.SQL->Text = QStringLiteral("SELECT 1 FROM RDB$DATABASE");
    EXPECT_THROW(q.Open(), EFDException);

    // a closed connection is opened by the first dataset that needs it
    Conn()->Close();
    q.ConnectionName = QStringLiteral("DB_QB2");
    q.Open();
    EXPECT_TRUE(Conn()->Connected());
    EXPECT_EQ(q.RecordCount(), 1);
}

TEST_F(FDTransactionDb, FailureToConnectRaisesEngineException)
{
    TFDConnection c;
    c.Params->SetDatabase(DbPath() + QStringLiteral(".missing"));
    EXPECT_THROW(c.Open(), EFDDBEngineException);
    EXPECT_FALSE(c.Connected());
    TFDConnection none;
    EXPECT_THROW(none.Open(), EFDDBEngineException);
}
