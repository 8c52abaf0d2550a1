/*
 * Tests a list that loads the rows of a query and answers field values by row number or by a text
 * key, in which the values of several key fields are joined with semicolons. SetUp fills a small
 * table and prepares the query q, which the tests hand to CreateList. Reads with an absent key
 * give empty values, while a wrong field name or row number raises an error. The last two tests
 * change table contents first, to check reloading and a list keyed by a single number.
 */
#include "shell/TObj_DBList.h"

#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "support/DbFixture.h"
#include "util/ssList.h"

#include <QDateTime>

class TObj_DBListTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so without this test the
        // code would go on and use a connection that may not be there.
        if (HasFatalFailure())
            return;
        Conn()->ExecSQL(QStringLiteral("CREATE TABLE T_DBLIST (K1 INTEGER NOT NULL, K2 VARCHAR(10) NOT NULL, NM VARCHAR(40), "
                                       "AMT NUMERIC(18,4), RATE DOUBLE PRECISION, TS TIMESTAMP, PRIMARY KEY (K1, K2))"));
        // The amount is bound as text, so its four decimals do not pass through a binary
        // floating-point value.
        const QString ins = QStringLiteral("INSERT INTO T_DBLIST (K1, K2, NM, AMT, RATE, TS) VALUES (:K1, :K2, :NM, :AMT, :RATE, :TS)");
        Conn()->ExecSQL(ins, {1, QStringLiteral("A"), QStringLiteral("現金売上"), QStringLiteral("1234.5678"), 0.1,
                              QDateTime(QDate(2024, 4, 1), QTime(12, 0))});
        Conn()->ExecSQL(ins, {1, QStringLiteral("B"), QStringLiteral("掛売上"), 0, 8.0, QVariant()});
        // Apart from its key this row is all NULL. Its 12 also begins like the key 1, so a lookup
        // that matched only the start of a key would show up.
        Conn()->ExecSQL(ins, {12, QStringLiteral("A"), QVariant(), QVariant(), QVariant(), QVariant()});
        q.Connection = Conn();
        // The order fixes the row numbers the tests rely on: 0 is 1;A, 1 is 1;B and 2 is 12;A.
        q.SQL->Text = QStringLiteral("SELECT * FROM T_DBLIST ORDER BY K1, K2");
    }
    TFDQuery q;
};

TEST_F(TObj_DBListTest, RowsByPositionAndByCompositeKey)
{
    TObj_DBList list;
    // The query has not been opened at this point; CreateList takes care of that.
    list.CreateList(&q, QStringLiteral("K1;K2"));
    ASSERT_EQ(list.RecordCount(), 3);
    EXPECT_EQ(list.GetInteger(2, QStringLiteral("K1")), 12);
    EXPECT_EQ(list.GetString(1, QStringLiteral("nm")), QStringLiteral("掛売上")); // names in any case

    EXPECT_EQ(list.AsString(QStringLiteral("1;A"), QStringLiteral("NM")), QStringLiteral("現金売上"));
    EXPECT_EQ(list.AsString(QStringLiteral("1;B"), QStringLiteral("NM")), QStringLiteral("掛売上"));
    // A Currency holds ten-thousandths as a whole number, so 1234.5678 is raw 12345678.
    EXPECT_EQ(list.AsCurrency(QStringLiteral("1;A"), QStringLiteral("AMT")), Currency::FromRaw(12345678));
    EXPECT_DOUBLE_EQ(list.AsFloat(QStringLiteral("1;B"), QStringLiteral("RATE")), 8.0);
    // The column is a floating-point one; the integer read converts its 8.0 to 8.
    EXPECT_EQ(list.AsInteger(QStringLiteral("1;B"), QStringLiteral("RATE")), 8);
    // 2024-04-01 12:00 is day 45383.5 counted from 1899-12-30.
    EXPECT_DOUBLE_EQ(list.AsDateTime(QStringLiteral("1;A"), QStringLiteral("TS")), 45383.5);
    EXPECT_EQ(list.IndexOfKey(QStringLiteral("12;A")), 2);
}

TEST_F(TObj_DBListTest, MissingKeyAndNullAnswerEmptyValues)
{
    TObj_DBList list;
    list.CreateList(&q, QStringLiteral("K1;K2"));
    // A key that is not there: empty text and zeros, no error.
    EXPECT_EQ(list.AsString(QStringLiteral("2;A"), QStringLiteral("NM")), QString());
    EXPECT_EQ(list.AsInteger(QStringLiteral("1"), QStringLiteral("K1")), 0); // part of a key finds nothing
    EXPECT_EQ(list.AsCurrency(QStringLiteral("9;Z"), QStringLiteral("AMT")), Currency());
    EXPECT_EQ(list.AsFloat(QStringLiteral("9;Z"), QStringLiteral("RATE")), 0.0);
    EXPECT_EQ(list.AsDateTime(QStringLiteral("9;Z"), QStringLiteral("TS")), 0.0);
    // This is how to tell an absent key from a NULL column, since the value reads answer the same
    // for both.
    EXPECT_EQ(list.IndexOfKey(QStringLiteral("9;Z")), -1);
    // NULL columns of an existing row read as empty values too.
    EXPECT_EQ(list.AsString(QStringLiteral("12;A"), QStringLiteral("NM")), QString());
    EXPECT_EQ(list.AsCurrency(QStringLiteral("12;A"), QStringLiteral("AMT")), Currency());
    EXPECT_EQ(list.AsDateTime(QStringLiteral("12;A"), QStringLiteral("TS")), 0.0);
}

TEST_F(TObj_DBListTest, WrongFieldOrRowIsAnError)
{
    TObj_DBList list;
    list.CreateList(&q, QStringLiteral("K1;K2"));
    // A misspelt field is a programming fault: loud, even for a missing key.
    EXPECT_THROW(list.AsString(QStringLiteral("1;A"), QStringLiteral("NAME")), EDatabaseError);
    // The field name is checked even though the key finds no row; otherwise the misspelling would
    // pass as an empty value.
    EXPECT_THROW(list.AsString(QStringLiteral("9;Z"), QStringLiteral("NAME")), EDatabaseError);
    EXPECT_THROW(list.GetString(0, QStringLiteral("NAME")), EDatabaseError);
    // Row numbers run from 0 to 2 here, so 3 is the first one past the end.
    EXPECT_THROW(list.GetInteger(3, QStringLiteral("K1")), EListError);
    EXPECT_THROW(list.GetInteger(-1, QStringLiteral("K1")), EListError);
    // A key field the dataset lacks leaves the list empty.
    EXPECT_THROW(list.CreateList(&q, QStringLiteral("NOPE")), EDatabaseError);
    // The three rows loaded earlier are gone as well: a failed reload does not keep the old
    // contents.
    EXPECT_EQ(list.RecordCount(), 0);
}

TEST_F(TObj_DBListTest, ReloadReplacesTheRowsAndFirstDuplicateWins)
{
    TObj_DBList list;
    // With K1 alone as key, the rows 1;A and 1;B share the key "1", and the query's order puts A
    // first.
    list.CreateList(&q, QStringLiteral("K1"));
    // Key "1" has two rows: the first one read is found.
    EXPECT_EQ(list.AsString(QStringLiteral("1"), QStringLiteral("K2")), QStringLiteral("A"));
    Conn()->ExecSQL(QStringLiteral("DELETE FROM T_DBLIST WHERE K1 = 1"));
    // Closing the query makes the next CreateList run it again, so that the deletion is seen.
    q.Close();
    list.CreateList(&q, QStringLiteral("K1"));
    EXPECT_EQ(list.RecordCount(), 1);
    // The old key must be gone along with its rows; an index left from the first load would still
    // find it.
    EXPECT_EQ(list.AsString(QStringLiteral("1"), QStringLiteral("K2")), QString());
    EXPECT_EQ(list.AsString(QStringLiteral("12"), QStringLiteral("K2")), QStringLiteral("A"));
}

TEST_F(TObj_DBListTest, TradeKindsKeyedByTradeSeq)
{
    // The table is emptied first so that the count of 2 below covers just the rows added here.
    Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_TRADKIND"));
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_TRADKIND (TRADE_SEQ, TRADE_NO, TRADE_NM, KND_SEL_TRADE) VALUES (:SEQ, :NO, :NM, :SEL)"),
                    {101, 1, QStringLiteral("現金売上"), 1});
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_TRADKIND (TRADE_SEQ, TRADE_NO, TRADE_NM, KND_SEL_TRADE) VALUES (:SEQ, :NO, :NM, :SEL)"),
                    {205, 2, QStringLiteral("掛仕入"), 5});
    TFDQuery trad;
    trad.Connection = Conn();
    trad.SQL->Text = QStringLiteral("SELECT * FROM QB_TRADKIND ORDER BY TRADE_SEQ");
    TObj_DBList list;
    list.CreateList(&trad, QStringLiteral("TRADE_SEQ"));
    ASSERT_EQ(list.RecordCount(), 2);
    // A numeric key is looked up by its decimal text, here "205". That row stands at position 1,
    // so key and row number cannot be confused unnoticed.
    EXPECT_EQ(list.AsString(QString::number(205), QStringLiteral("TRADE_NM")), QStringLiteral("掛仕入"));
    EXPECT_EQ(list.AsInteger(QString::number(101), QStringLiteral("KND_SEL_TRADE")), 1);
    EXPECT_EQ(list.GetInteger(1, QStringLiteral("TRADE_SEQ")), 205);
}
