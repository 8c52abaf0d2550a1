/*
 * Follows edits from a dataset into its database table and back. An edit changes the buffered
 * record first; Post, or a move away from a changed record, writes it by its key, and Cancel
 * restores the values that were read. The checks compare the dataset with the table through a
 * separate query, because the two may differ while an edit is pending. A failed write must leave
 * the dataset in its editing state with the typed values, so that they can be corrected and posted
 * again. The last test edits an in-memory table, which has no database behind it.
 */
#include "platform/db/DataSource.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDMemTable.h"
#include "platform/db/FDQuery.h"
#include "support/DbFixture.h"

#include <gtest/gtest.h>

// Editing datasets: records written back to their table by key, pending
// edits posted by moves, failures that keep what was typed.
class FDQueryEditDb : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the code below would go on without a usable connection.
        if (HasFatalFailure())
            return;
        // The unique name provides a way to make a post fail, and the default on QTY shows whether
        // a column left empty is left to the table.
        Conn()->ExecSQL(QStringLiteral("CREATE TABLE T_EDIT (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(40) NOT NULL, "
                                       "QTY INTEGER DEFAULT 7, CONSTRAINT UQ_T_EDIT UNIQUE (NAME))"));
        for (int i = 1; i <= 3; ++i)
            Conn()->ExecSQL(QStringLiteral("INSERT INTO T_EDIT (ID, NAME, QTY) VALUES (:ID, :NAME, :QTY)"),
                            {i, QStringLiteral("n%1").arg(i), i * 10});
        q.Connection = Conn();
        q.SQL->Text = QStringLiteral("SELECT ID, NAME, QTY FROM T_EDIT ORDER BY ID");
        // The table name makes the dataset editable, and the key field tells its updates and
        // deletes which row to address. Both are set before a test opens the query.
        q.UpdateOptions.UpdateTableName = QStringLiteral("T_EDIT");
        q.UpdateOptions.KeyFields = QStringLiteral("ID");
    }

    // Asks the database directly, past the dataset's buffer. The column is put into the text
    // because SQL parameters can carry values but not names. The result is null when there is no
    // such row, and as NAME is NOT NULL, a null NAME means that the row is gone.
    QVariant Stored(const QString& column, int id)
    {
        // Column names are the test's own fixed names.
        return Conn()->ExecSQLScalar(QStringLiteral("SELECT %1 FROM T_EDIT WHERE ID = :ID").arg(column), {id});
    }

    TFDQuery q;
};

TEST_F(FDQueryEditDb, WithoutAnUpdateTableTheDatasetReadsOnly)
{
    q.UpdateOptions.UpdateTableName.clear();
    q.Open();
    EXPECT_FALSE(q.CanModify());
    EXPECT_THROW(q.Edit(), EDatabaseError);
    EXPECT_THROW(q.Append(), EDatabaseError);
    EXPECT_THROW(q.Delete(), EDatabaseError);
    EXPECT_EQ(q.State(), TDataSetState::dsBrowse);
    // Assigning a field outside edit state is refused too.
    EXPECT_THROW(q.FieldByName("NAME")->AsString = QStringLiteral("x"), EDatabaseError);
}

TEST_F(FDQueryEditDb, PostWritesTheChangedFieldsByTheKeyAndCancelRestores)
{
    q.Open();
    q.SetRecNo(2);
    q.Edit();
    EXPECT_EQ(q.State(), TDataSetState::dsEdit);
    q.FieldByName("NAME")->AsString = QStringLiteral("changed");
    EXPECT_TRUE(q.Modified());
    q.Post();
    EXPECT_EQ(q.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Stored("NAME", 2).toString(), "changed");
    // QTY was not edited and must still hold the 20 inserted for row 2.
    EXPECT_EQ(Stored("QTY", 2).toInt(), 20);

    q.Edit();
    q.FieldByName("QTY")->AsInteger = 99;
    q.Cancel();
    EXPECT_EQ(q.FieldByName("QTY")->AsInteger(), 20);
    EXPECT_EQ(Stored("QTY", 2).toInt(), 20);
}

TEST_F(FDQueryEditDb, AChangedKeyStillFindsTheRecordItWasReadAs)
{
    q.Open();
    q.Edit();
    // The update has to look for the key as it was read, 1. Looking for the new key, 50, would
    // match no row.
    q.FieldByName("ID")->AsInteger = 50;
    q.Post();
    EXPECT_TRUE(Stored("NAME", 1).isNull());
    EXPECT_EQ(Stored("NAME", 50).toString(), "n1");
}

TEST_F(FDQueryEditDb, AFailedPostKeepsTheRecordInItsStateWithItsValues)
{
    q.Open();
    q.Append();
    q.FieldByName("ID")->AsInteger = 4;
    q.FieldByName("NAME")->AsString = QStringLiteral("n1"); // unique name taken
    try {
        q.Post();
        FAIL() << "a duplicate name must fail";
    } catch (const EFDDBEngineException& e) {
        EXPECT_EQ(e.Kind(), ekUKViolated);
    }
    // Still inserting, so correcting the name and posting again is enough; the ID typed before the
    // failure is kept.
    EXPECT_EQ(q.State(), TDataSetState::dsInsert);
    EXPECT_EQ(q.FieldByName("ID")->AsInteger(), 4);
    q.FieldByName("NAME")->AsString = QStringLiteral("n4");
    q.Post();
    EXPECT_EQ(Stored("NAME", 4).toString(), "n4");
    // Fields left empty take the table's default.
    EXPECT_EQ(Stored("QTY", 4).toInt(), 7);
    EXPECT_EQ(q.RecordCount(), 4);
}

TEST_F(FDQueryEditDb, InsertGoesBeforeTheCurrentRecordAndCancelTakesItAway)
{
    q.Open();
    q.SetRecNo(2);
    q.Insert();
    EXPECT_EQ(q.RecordCount(), 4);
    // The new record takes position 2 and pushes the old one to 3. Cancel therefore has to return
    // to the record with ID 2, and the table never saw the insert.
    EXPECT_EQ(q.RecNo(), 2);
    EXPECT_TRUE(q.FieldByName("NAME")->IsNull());
    q.Cancel();
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_EQ(q.FieldByName("ID")->AsInteger(), 2);
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM T_EDIT")).toInt(), 3);
}

TEST_F(FDQueryEditDb, AMovePostsAPendingEditAnUnchangedOneIsDropped)
{
    q.Open();
    q.Edit();
    q.FieldByName("QTY")->AsInteger = 11;
    // Moving off a changed record posts it first, so the new QTY is in the table without a call to
    // Post.
    q.Next();
    EXPECT_EQ(q.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Stored("QTY", 1).toInt(), 11);

    q.Append();
    // Posting the empty record would fail, as ID and NAME may not be null, so the move has to drop
    // it instead.
    q.Prior(); // nothing typed: the empty record goes away
    EXPECT_EQ(q.RecordCount(), 3);
}

TEST_F(FDQueryEditDb, DeleteRemovesTheRowFromTableAndDataset)
{
    q.Open();
    q.SetRecNo(3);
    q.Delete();
    EXPECT_EQ(q.RecordCount(), 2);
    // The last record was deleted, so the position falls back to the new last one.
    EXPECT_EQ(q.RecNo(), 2);
    EXPECT_TRUE(Stored("NAME", 3).isNull());
}

TEST_F(FDQueryEditDb, ARecordGoneFromTheTableIsReportedNotSilentlyLost)
{
    q.Open();
    // The row disappears behind the dataset's back. An UPDATE that matches no row is no error in
    // SQL, so the dataset has to notice the missing row itself and raise the exception.
    Conn()->ExecSQL(QStringLiteral("DELETE FROM T_EDIT WHERE ID = 1"));
    q.Edit();
    q.FieldByName("QTY")->AsInteger = 5;
    try {
        q.Post();
        FAIL() << "an update of no row must fail";
    } catch (const EFDDBEngineException& e) {
        EXPECT_EQ(e.Kind(), ekRecordLocked);
    }
    EXPECT_EQ(q.State(), TDataSetState::dsEdit);
    EXPECT_THROW(q.Delete(), EDatabaseError); // Delete cancels the edit, then finds no row
}

TEST_F(FDQueryEditDb, NamesThatAreNotPlainIdentifiersAreRefused)
{
    // The name goes into the SQL text and cannot be a parameter, so it has to be a plain
    // identifier. Opening still works because the query's own SELECT does not use it; the refusal
    // comes at Post.
    q.UpdateOptions.UpdateTableName = QStringLiteral("T_EDIT; DELETE FROM T_EDIT");
    q.Open();
    q.Edit();
    q.FieldByName("QTY")->AsInteger = 1;
    EXPECT_THROW(q.Post(), EFDException);
    q.Cancel();
    // All three rows are still there, so no part of the name was run as a statement.
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM T_EDIT")).toInt(), 3);
}

TEST_F(FDQueryEditDb, ReadingBufferedRecordsThroughALinkDoesNotPostTheEdit)
{
    q.Open();
    TDataSource ds;
    ds.SetDataSet(&q);
    // Counts the notifications: one when editing starts and one when Post ends it. Reading other
    // rows in between must add none.
    struct Link : TDataLink {
        int editing = 0;
        void EditingChanged() override { ++editing; }
    } link;
    // Three buffered records cover the whole result, so each row can be read through the link
    // without scrolling.
    link.SetBufferCount(3);
    link.SetDataSource(&ds);
    q.Edit();
    EXPECT_TRUE(link.Editing());
    EXPECT_EQ(link.editing, 1);
    q.FieldByName("NAME")->AsString = QStringLiteral("typed");
    // Active records count from zero, so 2 is the third row. This only redirects which buffered
    // record the fields read; it is not a move of the dataset, which would have posted the edit.
    link.SetActiveRecord(2); // as a grid painting row 3
    EXPECT_EQ(q.FieldByName("NAME")->AsString(), "n3");
    link.SetActiveRecord(0);
    EXPECT_EQ(q.State(), TDataSetState::dsEdit);
    EXPECT_EQ(q.FieldByName("NAME")->AsString(), "typed");
    EXPECT_EQ(Stored("NAME", 1).toString(), "n1");
    q.Post();
    EXPECT_EQ(link.editing, 2);
}

TEST(FDMemTable, KeepsRecordsInMemoryOnly)
{
    TFDMemTable t;
    t.FieldDefs << QStringLiteral("CODE") << QStringLiteral("NAME");
    t.CreateDataSet();
    // Editable without an update table, unlike a query, because there is nothing to write back to.
    EXPECT_TRUE(t.CanModify());
    for (int i = 1; i <= 3; ++i) {
        t.Append();
        t.FieldByName("CODE")->AsInteger = i;
        t.FieldByName("NAME")->AsString = QStringLiteral("r%1").arg(i);
        t.Post();
    }
    EXPECT_EQ(t.RecordCount(), 3);
    t.First();
    t.Delete();
    // After the first record is deleted, the one that followed it becomes current, and the edit
    // below works on that record.
    EXPECT_EQ(t.FieldByName("CODE")->AsInteger(), 2);
    t.Edit();
    t.FieldByName("NAME")->AsString = QStringLiteral("two");
    t.Post();
    EXPECT_EQ(t.FieldByName("NAME")->AsString(), "two");
    t.EmptyDataSet();
    EXPECT_TRUE(t.IsEmpty());
    t.Close();
    EXPECT_FALSE(t.Active());
}
