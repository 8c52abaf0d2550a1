/*
 * Runs queries against a live database and checks that what was stored is what comes back. Before
 * a test the fixture creates an empty T_ITEM; the test then stores rows through the connection or
 * through bound parameters and reads them in one of three ways: a full open that holds the rows, a
 * forward read that holds one, or a callback that gets rows without keeping them. Where two ways
 * are run over the same statement, their answers must agree. A query is driven in the order
 * connection, SQL text, parameter values, then Open or ExecSQL, because its parameters come from
 * the text.
 */
#include "platform/db/FDConnection.h"
#include "platform/db/FDMemTable.h"
#include "platform/db/FDQuery.h"
#include "platform/db/FDRowReader.h"
#include "support/DbFixture.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

// A company database with one table of every column type the data modules use.
class FDQueryDb : public DbFixture {
protected:
    // The base runs first because the CREATE TABLE goes through Conn().
    void SetUp() override
    {
        DbFixture::SetUp();
        // A fatal assertion leaves just the function it stands in, so one that failed in the base
        // would not stop this method. Without the check the table would be created on a connection
        // that may not be there.
        if (HasFatalFailure())
            return;
        // ID alone is NOT NULL, so a test can insert a bare ID and find NULL in the other columns.
        // Tests use the precision of AMT, the padding of CODE and the width of QTY, so a changed
        // type here changes what they expect.
        Conn()->ExecSQL(QStringLiteral("CREATE TABLE T_ITEM (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(100), "
                                       "AMT NUMERIC(18,4), QTY BIGINT, RATE DOUBLE PRECISION, AT_TIME TIMESTAMP, "
                                       "CODE CHAR(5), NOTE BLOB SUB_TYPE TEXT)"));
    }

    // Stores IDs 1 to count with the names item1, item2 and so on, leaving the other columns NULL.
    // It starts at 1 on each call, so a second call in the same test would break the primary key;
    // a count of zero stores nothing.
    void AddItems(int count)
    {
        for (int i = 1; i <= count; ++i)
            Conn()->ExecSQL(QStringLiteral("INSERT INTO T_ITEM (ID, NAME) VALUES (:ID, :NAME)"),
                            {i, QStringLiteral("item%1").arg(i)});
    }
};

TEST_F(FDQueryDb, NavigatesAllFetchedRowsBothWays)
{
    AddItems(3);
    TFDQuery q;
    q.ConnectionName = QStringLiteral("db_qb2"); // found by name, without case
    q.SQL->Text = QStringLiteral("SELECT ID, NAME FROM T_ITEM ORDER BY ID");
    q.Open();
    ASSERT_TRUE(q.Active());
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_FALSE(q.IsEmpty());
    EXPECT_TRUE(q.Bof());
    EXPECT_FALSE(q.Eof());

    QStringList seen;
    // RecNo goes in front of the name, so the list proves the position and the value together: the
    // second record gives "2item2". The field is asked for as "name" although the column is NAME,
    // since lookup ignores case.
    for (q.First(); !q.Eof(); q.Next())
        seen << QString::number(q.RecNo()) + q.FieldByName(QStringLiteral("name"))->AsString;
    EXPECT_EQ(seen, QStringList({"1item1", "2item2", "3item3"}));
    EXPECT_EQ(q.RecNo(), 3); // Eof stays on the last record

    q.Last();
    EXPECT_TRUE(q.Eof());
    EXPECT_EQ(q.FieldByName(QStringLiteral("ID"))->AsInteger(), 3);
    q.Prior();
    EXPECT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName(QStringLiteral("ID"))->AsInteger(), 2);
    // The cursor stands on record 2. The first call moves to record 1; the second finds nothing
    // before it, stays there and sets Bof. Reaching the first record by Prior is thus not yet Bof,
    // just as reaching the last by Next is not yet Eof.
    q.Prior();
    q.Prior();
    EXPECT_TRUE(q.Bof());
    EXPECT_EQ(q.RecNo(), 1);
    q.SetRecNo(2);
    EXPECT_EQ(q.Fields(1)->AsString(), QStringLiteral("item2"));
    EXPECT_EQ(q.FieldCount(), 2);
    EXPECT_EQ(q.Fields(0)->FieldName(), QStringLiteral("ID"));

    q.Close();
    EXPECT_FALSE(q.Active());
    // The stored IDs are 1 to 3, so nothing matches. An empty result is at both ends at once, and
    // its RecNo is 0 because there is no record to stand on.
    q.SQL->Text = QStringLiteral("SELECT ID FROM T_ITEM WHERE ID > 100");
    q.Open();
    EXPECT_TRUE(q.IsEmpty());
    EXPECT_TRUE(q.Eof());
    EXPECT_TRUE(q.Bof());
    EXPECT_EQ(q.RecNo(), 0);
    EXPECT_EQ(q.RecordCount(), 0);
}

TEST_F(FDQueryDb, MissingFieldRaisesNamingItAndFindFieldAnswersNull)
{
    TFDQuery q;
    // The dataset gets a name so that the message can be checked for it as well as for the field:
    // with several queries in play, the field name alone would not tell which one failed.
    q.SetName(QStringLiteral("QItem"));
    q.Connection = Conn();
    q.SQL->Text = QStringLiteral("SELECT ID FROM T_ITEM");
    q.Open();
    // The two lookups differ in how they answer a miss: FindField gives null for callers that test
    // for a column, FieldByName raises for callers that rely on it.
    EXPECT_EQ(q.FindField(QStringLiteral("NOPE")), nullptr);
    EXPECT_NE(q.FindField(QStringLiteral("id")), nullptr);
    try {
        q.FieldByName(QStringLiteral("NOPE"));
        FAIL() << "no exception";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("NOPE"))) << e.what();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("QItem"))) << e.what();
    }
}

TEST_F(FDQueryDb, QuotesAndJapaneseTextTravelAsBoundValuesExactly)
{
    // Pasted into the statement, the first quote would end the literal and the rest would be read
    // as SQL. As a bound value it is plain text, and the count of 2 at the end shows that the
    // table is still there with both rows.
    const QString hostile = QStringLiteral("O'Brien'; DROP TABLE T_ITEM; --");
    // Characters that conversions through older Japanese encodings tend to lose or swap, such as
    // the variant kanji, the circled digit and the wave dash. The comparison is exact, so a single
    // replaced character fails it.
    const QString japanese = QStringLiteral("髙﨑〜①－㈱");
    TFDQuery ins;
    ins.Connection = Conn();
    ins.SQL->Text = QStringLiteral("INSERT INTO T_ITEM (ID, NAME, NOTE) VALUES (:ID, :NAME, :NOTE)");
    ins.ParamByName(QStringLiteral("ID"))->AsInteger = 1;
    ins.ParamByName(QStringLiteral("NAME"))->AsString = hostile;
    ins.ParamByName(QStringLiteral("NOTE"))->AsString = japanese;
    ins.ExecSQL();
    EXPECT_EQ(ins.RowsAffected(), 1);
    // NOTE is not set again: a parameter keeps its value from one run to the next, so just the
    // values that change need setting.
    ins.ParamByName(QStringLiteral("ID"))->AsInteger = 2;
    ins.ParamByName(QStringLiteral("NAME"))->AsString = japanese;
    ins.ExecSQL(); // the same statement again with a new value

    TFDQuery q;
    q.Connection = Conn();
    q.SQL->Text = QStringLiteral("SELECT NAME, NOTE FROM T_ITEM WHERE NAME = :NAME");
    q.ParamByName(QStringLiteral("NAME"))->AsString = hostile;
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("NAME"))->AsString(), hostile);
    EXPECT_EQ(q.FieldByName(QStringLiteral("NOTE"))->AsString(), japanese);
    // The close is needed for the new value to count. Open on an active query with unchanged text
    // does nothing, so without it the row found for the first name would stay.
    q.Close();
    q.ParamByName(QStringLiteral("NAME"))->AsString = japanese;
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("NAME"))->AsString(), japanese);
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM T_ITEM")).toInt(), 2);
}

TEST_F(FDQueryDb, NullsReadAsEmptyValues)
{
    Conn()->ExecSQL(QStringLiteral("INSERT INTO T_ITEM (ID) VALUES (1)"));
    TFDQuery q;
    q.Connection = Conn();
    q.SQL->Text = QStringLiteral("SELECT NAME, AMT, QTY, RATE, AT_TIME, CODE, NOTE FROM T_ITEM");
    q.Open();
    // Walks the nullable columns by index, so text, numbers, timestamp and BLOB go through the
    // same getters. None of these may raise on NULL, not even one that does not suit the column,
    // such as AsDateTime on NAME; the answer is the empty or zero value.
    for (int i = 0; i < q.FieldCount(); ++i) {
        TField* f = q.Fields(i);
        SCOPED_TRACE(f->FieldName().toStdString());
        EXPECT_TRUE(f->IsNull());
        EXPECT_EQ(f->AsString(), QString());
        EXPECT_EQ(f->AsInteger(), 0);
        EXPECT_EQ(f->AsLargeInt(), 0);
        EXPECT_EQ(f->AsFloat(), 0.0);
        EXPECT_EQ(f->AsCurrency(), Currency());
        EXPECT_FALSE(f->AsBoolean());
        EXPECT_FALSE(f->AsDateTime().isValid());
    }
}

TEST_F(FDQueryDb, ValuesOfEachTypeComeBackAsStored)
{
    const QDateTime at(QDate(2024, 1, 31), QTime(12, 34, 56));
    TFDQuery ins;
    ins.Connection = Conn();
    ins.SQL->Text = QStringLiteral("INSERT INTO T_ITEM (ID, NAME, AMT, QTY, RATE, AT_TIME, CODE) "
                                   "VALUES (1, :NAME, :AMT, :QTY, :RATE, :AT, :CODE)");
    ins.ParamByName(QStringLiteral("NAME"))->AsString = QString(); // empty text, not NULL
    ins.ParamByName(QStringLiteral("AMT"))->AsCurrency = Currency(-1234.5678);
    // 2 to the power 40 is 1099511627776, well past 32 bits, so a value narrowed anywhere on the
    // way in or out would show.
    ins.ParamByName(QStringLiteral("QTY"))->AsLargeInt = 1LL << 40;
    // 0.125 is a power of two and has an exact binary form, so the doubles can be compared for
    // equality without a tolerance.
    ins.ParamByName(QStringLiteral("RATE"))->AsFloat = 0.125;
    ins.ParamByName(QStringLiteral("AT"))->AsDateTime = at;
    ins.ParamByName(QStringLiteral("CODE"))->AsString = QStringLiteral("AB");
    ins.ExecSQL();

    TFDQuery q;
    q.Connection = Conn();
    q.SQL->Text = QStringLiteral("SELECT * FROM T_ITEM");
    q.Open();
    EXPECT_FALSE(q.FieldByName(QStringLiteral("NAME"))->IsNull());
    EXPECT_EQ(q.FieldByName(QStringLiteral("AMT"))->AsCurrency(), Currency(-1234.5678));
    EXPECT_EQ(q.FieldByName(QStringLiteral("AMT"))->AsString(), QStringLiteral("-1234.5678"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("QTY"))->AsLargeInt(), 1LL << 40);
    // The getter must raise rather than cut the number off: the low 32 bits of 2 to the power 40
    // are all zero, so a cut value would pass for a plausible 0.
    EXPECT_THROW(q.FieldByName(QStringLiteral("QTY"))->AsInteger(), EConvertError); // out of int range
    EXPECT_EQ(q.FieldByName(QStringLiteral("RATE"))->AsFloat(), 0.125);
    EXPECT_EQ(q.FieldByName(QStringLiteral("AT_TIME"))->AsDateTime(), at);
    EXPECT_EQ(q.FieldByName(QStringLiteral("AT_TIME"))->AsString(), QStringLiteral("2024/01/31 12:34:56"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("CODE"))->AsString(), QStringLiteral("AB")); // CHAR padding dropped
    EXPECT_EQ(q.FieldByName(QStringLiteral("ID"))->AsString(), QStringLiteral("1"));
}

// A field keeps the type of its column when an edit gives it a value of
// another type, and the type decides which typed characters its text takes;
// a memory table's fields take any value and any character.
TEST_F(FDQueryDb, FieldsKeepTheTypeOfTheirColumnAndTakeCharactersByIt)
{
    AddItems(1);
    TFDQuery q;
    q.Connection = Conn();
    // The columns cast from constants add types that T_ITEM lacks. FROM T_ITEM gives one row
    // because one item was stored, and that row is the one edited further down.
    q.SQL->Text = QStringLiteral("SELECT ID, NAME, AMT, QTY, RATE, AT_TIME, CODE, NOTE, CAST(ID AS SMALLINT) AS S, "
                                 "CAST('2024-01-31' AS DATE) AS D, CAST('12:00:00' AS TIME) AS T, TRUE AS B, "
                                 "CAST(1.5 AS NUMERIC(4,1)) AS N FROM T_ITEM");
    q.UpdateOptions.UpdateTableName = QStringLiteral("T_ITEM");
    q.UpdateOptions.KeyFields = QStringLiteral("ID");
    q.Open();
    // One column and what its field must answer: the type, characters that IsValidChar accepts and
    // characters that it rejects. The two strings are samples, not complete sets.
    struct Case {
        const char* Field;
        TFieldType Type;
        const char* Takes;
        const char* Refuses;
    };
    // Different columns can share a field type: INTEGER and SMALLINT both answer ftInteger, and
    // both NUMERICs answer ftBCD whatever their precision. The character rule follows the type:
    // ftBCD takes a point but no exponent, ftFloat takes both, and the comma is refused by either.
    const Case cases[] = {
        {"ID", TFieldType::ftInteger, "0123456789+-", "a.eE ,"},
        {"S", TFieldType::ftInteger, "09+-", "x."},
        {"QTY", TFieldType::ftLargeint, "09+-", "x.e"},
        {"AMT", TFieldType::ftBCD, "09+-.", "eE,x"},
        {"N", TFieldType::ftBCD, "5.", "e"},
        {"RATE", TFieldType::ftFloat, "09+-.eE", "x,"},
        {"NAME", TFieldType::ftString, "a.1 ", ""},
        {"CODE", TFieldType::ftFixedChar, "a1", ""},
        {"NOTE", TFieldType::ftBlob, "a1", ""},
        {"AT_TIME", TFieldType::ftDateTime, "/:1a", ""},
        {"D", TFieldType::ftDate, "/1", ""},
        {"T", TFieldType::ftTime, ":1", ""},
        {"B", TFieldType::ftBoolean, "TF", ""},
    };
    // Shared by the passes before and during the edit, so both demand exactly the same answers.
    auto check = [](const TField* f, const Case& c) {
        EXPECT_EQ(f->DataType(), c.Type);
        for (const char* ch = c.Takes; *ch; ++ch)
            EXPECT_TRUE(f->IsValidChar(static_cast<char16_t>(*ch))) << *ch;
        for (const char* ch = c.Refuses; *ch; ++ch)
            EXPECT_FALSE(f->IsValidChar(static_cast<char16_t>(*ch))) << *ch;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Field);
        check(q.FieldByName(QLatin1String(c.Field)), c);
    }
    // The values written now have other types than their columns: text into ID and AMT, an integer
    // into NAME. A field that took its type from its current value would change here, and the
    // second pass would see it.
    q.Edit();
    q.FieldByName(QStringLiteral("ID"))->AsString = QStringLiteral("7");
    q.FieldByName(QStringLiteral("NAME"))->AsInteger = 5;
    q.FieldByName(QStringLiteral("AMT"))->AsString = QStringLiteral("2.5");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("after the edit: ") + c.Field);
        check(q.FieldByName(QLatin1String(c.Field)), c);
    }
    // Drops the edit, so the changed ID of 7 is never posted.
    q.Cancel();

    TFDMemTable m;
    // The definition gives a name and no type, which is why the field answers ftUnknown and has no
    // rule by which to refuse a character.
    m.FieldDefs << QStringLiteral("CODE");
    m.CreateDataSet();
    EXPECT_EQ(m.FieldByName(QStringLiteral("CODE"))->DataType(), TFieldType::ftUnknown);
    EXPECT_TRUE(m.FieldByName(QStringLiteral("CODE"))->IsValidChar(u'x'));
}

TEST_F(FDQueryDb, CurrencyRoundTripsExactlyThroughNumeric18_4)
{
    // Picked for the edges: 0.29 and 1.0001 have no exact binary form, so a conversion that
    // truncates could come out one unit low; -0.0001 is the smallest step below zero at four
    // decimals; the large amounts use many digits on both sides of the point.
    const Currency amounts[] = {Currency(0.29),        Currency(1.0001),   Currency(-0.0001),
                                Currency(12345678.9999), Currency(-5),     Currency::FromRaw(999999999999999LL),
                                Currency(99999999999LL), Currency(0.5)};
    TFDQuery ins;
    ins.Connection = Conn();
    ins.SQL->Text = QStringLiteral("INSERT INTO T_ITEM (ID, AMT) VALUES (:ID, :AMT)");
    int id = 0;
    for (const Currency& c : amounts) {
        // IDs are given in the order of the array, so reading back by ORDER BY ID lets one loop
        // walk the amounts and the records side by side. Afterwards id equals the number of rows
        // stored.
        ins.ParamByName(QStringLiteral("ID"))->AsInteger = ++id;
        ins.ParamByName(QStringLiteral("AMT"))->AsCurrency = c;
        ins.ExecSQL();
    }
    TFDQuery q;
    q.Connection = Conn();
    q.SQL->Text = QStringLiteral("SELECT AMT, CAST(AMT AS VARCHAR(30)) AS TXT FROM T_ITEM ORDER BY ID");
    q.Open();
    ASSERT_EQ(q.RecordCount(), id);
    for (const Currency& c : amounts) {
        // Raw values are compared so that the check is on exact integers, with no rounding in the
        // comparison itself.
        EXPECT_EQ(q.FieldByName(QStringLiteral("AMT"))->AsCurrency().Raw(), c.Raw());
        // what the engine itself holds, not only what reads back
        EXPECT_EQ(Currency(q.FieldByName(QStringLiteral("TXT"))->AsFloat()).Raw(), c.Raw());
        q.Next();
    }
    // the engine sums exactly what was stored
    EXPECT_EQ(Currency(Conn()->ExecSQLScalar(QStringLiteral("SELECT SUM(AMT) FROM T_ITEM WHERE ID <= 2")).toDouble()),
              Currency(1.2901));
}

TEST_F(FDQueryDb, ParamsKeepValuesAcrossReopenAndSqlChanges)
{
    AddItems(4);
    TFDQuery q;
    q.Connection = Conn();
    q.SQL->Add(QStringLiteral("SELECT ID FROM T_ITEM"));
    // AND binds tighter than OR, so the last condition stands by itself. With LO at 2 it asks for
    // ID = -98, which matches nothing, and the two rows found are IDs 2 and 3. Its use is to
    // repeat the name in another case.
    q.SQL->Add(QStringLiteral("WHERE ID >= :LO AND ID <= :HI OR ID = :lo - 100"));
    EXPECT_EQ(q.ParamCount(), 2); // a repeated name is one parameter
    q.ParamByName(QStringLiteral("LO"))->AsInteger = 2;
    q.ParamByName(QStringLiteral("HI"))->AsInteger = 3;
    q.Open();
    EXPECT_EQ(q.RecordCount(), 2);
    q.Close();
    q.Open(); // same values again
    EXPECT_EQ(q.RecordCount(), 2);
    q.Close();

    TParam* lo = q.ParamByName(QStringLiteral("LO"));
    // Between Clear and Add the text is empty and names no parameter, yet LO must come through as
    // the same object still holding 2. Code that keeps a TParam pointer while it rebuilds its SQL
    // relies on this.
    q.SQL->Clear();
    q.SQL->Add(QStringLiteral("SELECT ID FROM T_ITEM WHERE ID >= :LO AND NAME <> :NAME"));
    EXPECT_EQ(q.ParamCount(), 2);
    EXPECT_EQ(q.FindParam(QStringLiteral("HI")), nullptr);
    EXPECT_EQ(q.ParamByName(QStringLiteral("lo")), lo); // kept, with its value
    EXPECT_EQ(lo->AsInteger(), 2);
    // A parameter that was never set is refused rather than sent as NULL, since a forgotten value
    // would otherwise look like an ordinary result without rows.
    EXPECT_THROW(q.Open(), EFDException); // NAME was never given a value
    q.ParamByName(QStringLiteral("NAME"))->AsString = QStringLiteral("item4");
    q.Open();
    // IDs 2, 3 and 4 pass the first condition and item4 is excluded by the second, which leaves
    // two.
    EXPECT_EQ(q.RecordCount(), 2);
    EXPECT_THROW(q.ParamByName(QStringLiteral("HI")), EDatabaseError);

    // an explicit NULL is a value: NAME <> NULL matches nothing
    q.Close();
    q.ParamByName(QStringLiteral("NAME"))->Clear();
    EXPECT_TRUE(q.ParamByName(QStringLiteral("NAME"))->IsNull());
    q.Open();
    EXPECT_EQ(q.RecordCount(), 0);
}

// Open on the same text does nothing; any change of the lines (not only a
// new text) is seen, and a text set again unchanged keeps the rows.
TEST_F(FDQueryDb, OpenFollowsEveryChangeOfTheSqlLines)
{
    AddItems(4);
    TFDQuery q;
    q.Connection = Conn();
    q.SQL->Add(QStringLiteral("SELECT ID FROM T_ITEM"));
    q.SQL->Add(QStringLiteral("WHERE ID <= 2"));
    q.Open();
    EXPECT_EQ(q.RecordCount(), 2);
    // Moves off the first record so that a rerun can be told from none: a fresh open would put
    // RecNo back to 1.
    q.Next();
    q.SQL->SetText(q.SQL->Text());
    q.Open();
    EXPECT_EQ(q.RecNo(), 2); // not run again
    // Index 1 is the second line, the WHERE. The new parameter can be reached at once, before any
    // Open, and the Open that follows runs the new text although the query was not closed.
    q.SQL->SetStrings(1, QStringLiteral("WHERE ID <= :N"));
    q.ParamByName(QStringLiteral("n"))->AsInteger = 3;
    q.Open();
    EXPECT_EQ(q.RecordCount(), 3);
    // Removing the WHERE line takes its parameter with it, so the query gives the 4 stored rows
    // and ParamCount falls to 0.
    q.SQL->Delete(1);
    q.Open();
    EXPECT_EQ(q.RecordCount(), 4);
    EXPECT_EQ(q.ParamCount(), 0);
}

TEST_F(FDQueryDb, EngineErrorsRaiseWithTheirKind)
{
    TFDQuery q;
    q.Connection = Conn();
    // Runs one statement, by Open or by ExecSQL, and answers the kind of the engine's exception.
    // The query is closed first, so a case does not depend on the state the last one left. A
    // missing exception is recorded as a failure before ekOther is returned; otherwise the cases
    // that expect ekOther would pass without any error.
    auto kindOf = [&q](const QString& sql, bool open) {
        q.Close();
        q.SQL->Text = sql;
        try {
            open ? q.Open() : q.ExecSQL();
        } catch (const EFDDBEngineException& e) {
            EXPECT_FALSE(e.Message().isEmpty());
            return e.Kind();
        }
        ADD_FAILURE() << "no exception for " << sql.toStdString();
        return ekOther;
    };
    EXPECT_EQ(kindOf(QStringLiteral("SELECT * FROM NO_SUCH_TABLE"), true), ekObjNotExists);
    EXPECT_EQ(kindOf(QStringLiteral("SELECT NO_SUCH_COLUMN FROM T_ITEM"), true), ekObjNotExists);
    EXPECT_EQ(kindOf(QStringLiteral("UPDATE NO_SUCH_TABLE SET A = 1"), false), ekObjNotExists);
    EXPECT_EQ(kindOf(QStringLiteral("SELEC 1 FROM RDB$DATABASE"), true), ekOther);
    // an error while the rows are fetched is not an early end of the rows
    AddItems(3);
    // The IDs come as 3, 2, 1: the first row gives 1 / 1 and the second divides by zero. The error
    // therefore strikes after one good row, and Open must raise instead of settling for a result
    // of one record.
    EXPECT_EQ(kindOf(QStringLiteral("SELECT 1 / (ID - 2) FROM T_ITEM ORDER BY ID DESC"), true), ekOther);
    EXPECT_FALSE(q.Active());
    // a statement without rows cannot be opened
    q.Close();
    q.SQL->Text = QStringLiteral("DELETE FROM T_ITEM");
    EXPECT_THROW(q.Open(), EFDException);
    // The three rows are still there, so the refused DELETE has had no lasting effect.
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM T_ITEM")).toInt(), 3);
}

TEST_F(FDQueryDb, ReturningRowsOpenAsOneRecord)
{
    TFDQuery q;
    q.Connection = Conn();
    // An INSERT with RETURNING both stores and answers, so it goes through Open and not ExecSQL.
    // The later read through the connection shows that the row was really stored, not just
    // returned.
    q.SQL->Text = QStringLiteral("INSERT INTO T_ITEM (ID, NAME) VALUES (:ID, 'x') RETURNING ID, NAME");
    q.ParamByName(QStringLiteral("ID"))->AsInteger = 7;
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("ID"))->AsInteger(), 7);
    q.Close();
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT NAME FROM T_ITEM WHERE ID = 7")).toString(), QStringLiteral("x"));
}

namespace {

// One value as the fetch path reads it: the variant's type and every
// getter's answer (no Int, no Large: those raise; the float and currency
// readings are checked where Large is given).
struct TFetchCase {
    // An SQL expression that is set into a SELECT of its own, so that its type alone decides the
    // column's type.
    const char* Expr;
    // Expected for NULL as well: a NULL INTEGER still comes as an Int variant, so the type of a
    // column can be told from a row without a value.
    QMetaType::Type Type;
    bool IsNull;
    QString Text;
    // Empty means that the getter must raise. NULL is different and expects 0. A case with Large
    // but no Int is a number that fits 64 bits and not 32.
    std::optional<int> Int;
    std::optional<qint64> Large;
    double Float;
    Currency Money;
};

} // namespace

// Every column type the engine answers, NULL and not, through the fetch
// into the row store and out of the fields' getters: scaled numbers of
// each width read as the double their scale makes, CHAR without its
// padding, text in the connection's UTF-8, text BLOBs as their bytes.
TEST_F(FDQueryDb, EachColumnTypeReadsThroughTheFetchAsTheLayerReadsIt)
{
    const QString kanji = QStringLiteral("髙﨑①");
    // Whole-number getters round, with halves going away from zero: -2.5 gives -3, 0.5 gives 1,
    // 0.125 gives 0. Scaled numbers are expected as the integer times a power of ten, not as a
    // literal, because the doubles are compared exactly and the two forms may differ in the last
    // bit. The text ' 42 ' keeps its blanks as a string and still reads as 42.
    const TFetchCase cases[] = {
        {"CAST(NULL AS INTEGER)", QMetaType::Int, true, {}, 0, 0, 0.0, Currency()},
        {"CAST(-7 AS SMALLINT)", QMetaType::Int, false, "-7", -7, -7, -7.0, Currency(-7)},
        {"CAST(2147483647 AS INTEGER)", QMetaType::Int, false, "2147483647", 2147483647, 2147483647, 2147483647.0,
         Currency(2147483647LL)},
        {"CAST(1099511627776 AS BIGINT)", QMetaType::LongLong, false, "1099511627776", std::nullopt, 1LL << 40,
         1099511627776.0, Currency(1LL << 40)},
        {"CAST(NULL AS BIGINT)", QMetaType::LongLong, true, {}, 0, 0, 0.0, Currency()},
        {"CAST(12.345 AS NUMERIC(9,3))", QMetaType::Double, false, "12.345", 12, 12, 12345 * std::pow(10.0, -3),
         Currency(12.345)},
        {"CAST(-2.5 AS NUMERIC(4,1))", QMetaType::Double, false, "-2.5", -3, -3, -25 * std::pow(10.0, -1),
         Currency(-2.5)},
        {"CAST(-1234.5678 AS NUMERIC(18,4))", QMetaType::Double, false, "-1234.5678", -1235, -1235,
         -12345678 * std::pow(10.0, -4), Currency(-1234.5678)},
        {"CAST(NULL AS NUMERIC(18,4))", QMetaType::Double, true, {}, 0, 0, 0.0, Currency()},
        {"CAST(123456789012.34 AS NUMERIC(18,2))", QMetaType::Double, false, "123456789012.34", std::nullopt,
         123456789012LL, 12345678901234LL * std::pow(10.0, -2), Currency(123456789012.34)},
        {"CAST(0.125 AS DOUBLE PRECISION)", QMetaType::Double, false, "0.125", 0, 0, 0.125, Currency(0.125)},
        {"CAST(0.5 AS FLOAT)", QMetaType::Double, false, "0.5", 1, 1, 0.5, Currency(0.5)},
        {"CAST('ab' AS CHAR(5))", QMetaType::QString, false, "ab", std::nullopt, std::nullopt, 0.0, Currency()},
        {"CAST('' AS CHAR(3))", QMetaType::QString, false, "", std::nullopt, std::nullopt, 0.0, Currency()},
        {"CAST(' 42 ' AS VARCHAR(5))", QMetaType::QString, false, " 42 ", 42, 42, 42.0, Currency(42)},
        {"CAST(NULL AS VARCHAR(5))", QMetaType::QString, true, {}, 0, 0, 0.0, Currency()},
        {"CAST(:K AS VARCHAR(10))", QMetaType::QString, false, kanji, std::nullopt, std::nullopt, 0.0, Currency()},
        {"CAST('2024-01-31' AS DATE)", QMetaType::QDate, false, "2024/01/31", std::nullopt, std::nullopt, 0.0,
         Currency()},
        {"CAST('12:34:56' AS TIME)", QMetaType::QTime, false, "12:34:56", std::nullopt, std::nullopt, 0.0, Currency()},
        {"CAST('2024-01-31 12:34:56' AS TIMESTAMP)", QMetaType::QDateTime, false, "2024/01/31 12:34:56", std::nullopt,
         std::nullopt, 0.0, Currency()},
        {"CAST(NULL AS TIMESTAMP)", QMetaType::QDateTime, true, {}, 0, 0, 0.0, Currency()},
        {"CAST(:K AS BLOB SUB_TYPE TEXT)", QMetaType::QByteArray, false, kanji, std::nullopt, std::nullopt, 0.0,
         Currency()},
        {"CAST(NULL AS BLOB SUB_TYPE TEXT)", QMetaType::QByteArray, true, {}, 0, 0, 0.0, Currency()},
        {"TRUE", QMetaType::Bool, false, "True", 1, 1, 1.0, Currency(1.0)},
    };
    for (const TFetchCase& c : cases) {
        SCOPED_TRACE(c.Expr);
        TFDQuery q;
        q.Connection = Conn();
        // RDB$DATABASE is the engine's own table with a single row, so a constant expression gives
        // exactly one record.
        q.SQL->Text = QStringLiteral("SELECT %1 AS V FROM RDB$DATABASE").arg(QLatin1String(c.Expr));
        // Few of the expressions name :K. FindParam answers null for the others, where ParamByName
        // would raise.
        if (q.FindParam(QStringLiteral("K")))
            q.ParamByName(QStringLiteral("K"))->AsString = kanji;
        q.Open();
        ASSERT_EQ(q.RecordCount(), 1);
        TField* f = q.Fields(0);
        EXPECT_EQ(f->Value().typeId(), static_cast<int>(c.Type));
        EXPECT_EQ(f->IsNull(), c.IsNull);
        EXPECT_EQ(f->AsString(), c.Text);
        if (c.Int)
            EXPECT_EQ(f->AsInteger(), *c.Int);
        else
            EXPECT_THROW(f->AsInteger(), EConvertError);
        if (c.Large)
            EXPECT_EQ(f->AsLargeInt(), *c.Large);
        else
            EXPECT_THROW(f->AsLargeInt(), EConvertError);
        if (c.Large) { // a value that reads as a number
            EXPECT_EQ(f->AsFloat(), c.Float);
            EXPECT_EQ(f->AsCurrency().Raw(), c.Money.Raw());
        }
        // The same value handed to a row reader reads as the field does.
        int rows = 0;
        // The query is still open here and is run again for the callback. That run closes it and
        // its fields go, so f must not be used from this point on.
        q.ForEachRow([&](const TFDFetchedRow& R) {
            ++rows;
            EXPECT_EQ(R.IsNull(0), c.IsNull);
            EXPECT_EQ(FDRowString(R, 0), c.Text);
            if (c.Int)
                EXPECT_EQ(FDRowInteger(R, 0), *c.Int);
            else
                EXPECT_THROW(FDRowInteger(R, 0), EConvertError);
            if (c.Large) {
                EXPECT_EQ(FDRowLargeInt(R, 0), *c.Large);
                EXPECT_EQ(FDRowFloat(R, 0), c.Float);
                EXPECT_EQ(FDRowCurrency(R, 0).Raw(), c.Money.Raw());
            } else {
                EXPECT_THROW(FDRowLargeInt(R, 0), EConvertError);
            }
        });
        // The checks inside the callback say nothing if it is never called; the count makes sure
        // that they ran, and ran once.
        EXPECT_EQ(rows, 1);
        EXPECT_FALSE(q.Active());
    }
}

// A text read straight into a fixed field is the text the row reader gives,
// cut at the field's length and zero after it: padded CHAR, a byte order
// mark, bytes that are no UTF-8, a text longer than a short one, numbers
// and NULL.
TEST_F(FDQueryDb, RowReaderWritesTextsIntoFixedFields)
{
    // The two long texts both have 300 characters, but 甲 takes three bytes in UTF-8, so they are
    // 900 and 300 bytes long. A length taken in bytes where characters are meant would show in one
    // and not in the other.
    const char* exprs[] = {"CAST('ab' AS CHAR(5))",
                           "CAST('甲乙丙' AS VARCHAR(10))",
                           "x'EFBBBF41FF42'",
                           "CAST(LPAD('', 300, '甲') AS VARCHAR(300))",
                           "CAST(LPAD('', 300, 'a') AS VARCHAR(300))",
                           "CAST(12.5 AS NUMERIC(9,2))",
                           "CAST(NULL AS VARCHAR(3))",
                           "''"};
    for (const char* e : exprs) {
        SCOPED_TRACE(e);
        TFDQuery q;
        q.Connection = Conn();
        q.SQL->Text = QStringLiteral("SELECT %1 FROM RDB$DATABASE").arg(QLatin1String(e));
        int rows = 0;
        q.ForEachRow([&](const TFDFetchedRow& R) {
            ++rows;
            const QString text = FDRowString(R, 0);
            // 0 leaves room for the terminator alone, 2 cuts even short texts, 40 cuts just the
            // long ones, and 400 is longer than any of them, so its tail must be filled.
            for (int len : {0, 2, 40, 400}) {
                // The length passed to FDRowFixed does not count the terminator, so the buffer
                // needs one element more. It starts full of 'x' so that an element left unwritten
                // is seen in the check of the tail.
                std::vector<char16_t> field(static_cast<std::size_t>(len) + 1, u'x');
                FDRowFixed(R, 0, field.data(), len);
                const QString want = text.left(len);
                // fromUtf16 reads up to the first zero, so this also proves that the text is
                // terminated at the cut. What lies beyond that zero is checked separately.
                EXPECT_EQ(QString::fromUtf16(field.data()), want) << len;
                EXPECT_TRUE(std::all_of(field.begin() + want.size(), field.end(), [](char16_t C) { return C == 0; }))
                    << len;
            }
        });
        EXPECT_EQ(rows, 1);
    }
}

// A row reader gets every row in order with the parameters bound, keeps
// none in the query (an open one is closed first), and an engine error
// while the rows come raises.
TEST_F(FDQueryDb, RowReaderTakesEveryRowAndRaisesTheEnginesError)
{
    AddItems(5);
    TFDQuery q;
    q.Connection = Conn();
    q.SQL->Text = QStringLiteral("SELECT ID, NAME FROM T_ITEM WHERE ID >= :FROM_ID ORDER BY ID");
    q.ParamByName(QStringLiteral("FROM_ID"))->AsInteger = 2;
    // an open query is closed first: its rows and fields go
    q.Open();
    ASSERT_EQ(q.RecordCount(), 4);
    QStringList names;
    // No Close before this call: the open query and its four records are there on purpose.
    q.ForEachRow([&](const TFDFetchedRow& R) { names << QStringLiteral("%1:%2").arg(FDRowInteger(R, 0)).arg(FDRowString(R, 1)); });
    EXPECT_EQ(names, QStringList({QStringLiteral("2:item2"), QStringLiteral("3:item3"), QStringLiteral("4:item4"),
                                  QStringLiteral("5:item5")}));
    EXPECT_FALSE(q.Active());
    EXPECT_EQ(q.FieldCount(), 0);
    // the same query opens as before afterwards
    q.Open();
    EXPECT_EQ(q.RecordCount(), 4);
    q.Close();
    // The rows come as 5, 4, 3: the divisors are 2, 1 and 0. Two rows reach the callback before
    // the third fails, hence the count of 2. A caller must therefore expect to have handled some
    // rows when the exception arrives.
    q.SQL->Text = QStringLiteral("SELECT 1 / (ID - 3) FROM T_ITEM ORDER BY ID DESC");
    int seen = 0;
    EXPECT_THROW(q.ForEachRow([&](const TFDFetchedRow&) { ++seen; }), EFDDBEngineException);
    EXPECT_EQ(seen, 2);
    TFDQuery unbound;
    unbound.Connection = Conn();
    unbound.SQL->Text = QStringLiteral("SELECT ID FROM T_ITEM WHERE ID = :ID");
    EXPECT_THROW(unbound.ForEachRow([](const TFDFetchedRow&) {}), EFDException);
}

// Rows of one column read in order: a text like the one above shares its
// characters, a NULL between equal texts stays NULL, CHAR of equal bytes
// and different lengths of text keep apart.
TEST_F(FDQueryDb, RepeatedAndChangingValuesReadBackRowByRow)
{
    // A null pointer stands for NULL. The order matters: equal neighbours, a NULL between two
    // equal texts, a change of text, two NULLs in a row, and at the end a text that begins like an
    // earlier one but is longer.
    const char* names[] = {"甲", "甲", nullptr, "甲", "乙", "", "", nullptr, nullptr, "乙乙"};
    int id = 0;
    for (const char* n : names) {
        ++id;
        // AMT is NULL for IDs 3, 6 and 9 and QTY for 4 and 8, so NULLs fall on different rows from
        // column to column. The ID is widened to 64 bits before the shift, since shifting an int
        // by 33 would be undefined; for ID 1 the value is 8589934592.
        Conn()->ExecSQL(QStringLiteral("INSERT INTO T_ITEM (ID, NAME, CODE, AMT, QTY) VALUES (:ID, :N, :C, :A, :Q)"),
                        {id, n ? QVariant(QString::fromUtf8(n)) : QVariant(), n ? QVariant(QString::fromUtf8(n)) : QVariant(),
                         id % 3 ? QVariant(id * 1.25) : QVariant(), id % 4 ? QVariant(qint64(id) << 33) : QVariant()});
    }
    TFDQuery q;
    q.Connection = Conn();
    q.SQL->Text = QStringLiteral("SELECT ID, NAME, CODE, AMT, QTY FROM T_ITEM ORDER BY ID");
    q.Open();
    ASSERT_EQ(q.RecordCount(), id);
    // Counts again from the start, in step with the records, because the NULL pattern of AMT and
    // QTY is worked out from the ID.
    id = 0;
    for (const char* n : names) {
        ++id;
        SCOPED_TRACE(id);
        EXPECT_EQ(q.FieldByName(QStringLiteral("ID"))->AsInteger(), id);
        for (const char* col : {"NAME", "CODE"}) {
            TField* f = q.FieldByName(QLatin1String(col));
            EXPECT_EQ(f->IsNull(), n == nullptr);
            EXPECT_EQ(f->AsString(), n ? QString::fromUtf8(n) : QString());
            EXPECT_EQ(f->Value().typeId(), static_cast<int>(QMetaType::QString));
        }
        EXPECT_EQ(q.FieldByName(QStringLiteral("AMT"))->IsNull(), id % 3 == 0);
        EXPECT_EQ(q.FieldByName(QStringLiteral("AMT"))->AsCurrency(), id % 3 ? Currency(id * 1.25) : Currency());
        EXPECT_EQ(q.FieldByName(QStringLiteral("QTY"))->AsLargeInt(), id % 4 ? qint64(id) << 33 : 0);
        q.Next();
    }
    // an edit of a fetched text and number reads back
    q.UpdateOptions.UpdateTableName = QStringLiteral("T_ITEM");
    q.UpdateOptions.KeyFields = QStringLiteral("ID");
    q.First();
    q.Edit();
    // Rows 1 and 2 were both stored as 甲 and may share their characters. Writing to row 1 must
    // leave row 2 alone, which the last check of this test confirms.
    q.FieldByName(QStringLiteral("NAME"))->AsString = QStringLiteral("丙");
    q.FieldByName(QStringLiteral("AMT"))->AsInteger = 3;
    q.Post();
    EXPECT_EQ(q.FieldByName(QStringLiteral("NAME"))->AsString(), QStringLiteral("丙"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("AMT"))->AsCurrency(), Currency(3));
    q.Next();
    EXPECT_EQ(q.FieldByName(QStringLiteral("NAME"))->AsString(), QStringLiteral("甲"));
}

// A dataset that reads forward holds one record at a time and reads every
// value as the full read does, over every column type, NULLs and repeated
// texts; each statement runs once however long its list.
TEST_F(FDQueryDb, ForwardReadGivesEveryRowAsTheFullRead)
{
    const char* names[] = {"甲", "甲", nullptr, "甲", "乙", "", nullptr, "乙乙"};
    int id = 0;
    for (const char* n : names) {
        ++id;
        // AT_TIME is set for odd IDs and NOTE for even ones, so each row has a NULL in one of the
        // two and a value in the other. The ID also serves as day and minute, which keeps the
        // timestamps distinct.
        Conn()->ExecSQL(QStringLiteral("INSERT INTO T_ITEM (ID, NAME, CODE, AMT, QTY, RATE, AT_TIME, NOTE) "
                                       "VALUES (:ID, :N, :C, :A, :Q, :R, :T, :B)"),
                        {id, n ? QVariant(QString::fromUtf8(n)) : QVariant(), n ? QVariant(QString::fromUtf8(n)) : QVariant(),
                         id % 3 ? QVariant(id * 1.25) : QVariant(), id % 4 ? QVariant(qint64(id) << 33) : QVariant(),
                         id * 0.5, id % 2 ? QVariant(QDateTime(QDate(2024, 4, id), QTime(9, id))) : QVariant(),
                         id % 2 ? QVariant() : QVariant(QStringLiteral("注%1").arg(id))});
    }
    // Reads a statement in the given mode and turns it into one line of text per row, so that the
    // two modes can be compared as lists. Count comes back as the highest RecordCount seen on the
    // way; in a forward read that is the number of records held, not the size of the result. Each
    // statement passed in must contain :FROM_ID.
    auto read = [&](const QString& Sql, bool Forward, int& Count) {
        TFDQuery q;
        q.Connection = Conn();
        q.FetchOptions.Unidirectional = Forward;
        q.SQL->Text = Sql;
        q.ParamByName(QStringLiteral("FROM_ID"))->AsInteger = 2;
        q.Open();
        QStringList rows;
        Count = 0;
        for (; !q.Eof(); q.Next()) {
            Count = std::max(Count, q.RecordCount());
            QStringList cells;
            // A NULL is marked with "~" in front, because as text it reads like an empty string
            // and a mix-up of the two would go unseen.
            for (int c = 0; c < q.FieldCount(); ++c)
                cells << QStringLiteral("%1%2").arg(q.Fields(c)->IsNull() ? "~" : "").arg(q.Fields(c)->AsString());
            rows << cells.join(u'|');
        }
        // After the last row the last stays current.
        if (!q.IsEmpty())
            rows << QStringLiteral("last %1").arg(q.Fields(0)->AsString());
        return rows;
    };
    // With FROM_ID at 2 these cover several rows, exactly one, none (ID below -3) and a grouped
    // result whose column is computed.
    const char* statements[] = {
        "SELECT ID, NAME, CODE, AMT, QTY, RATE, AT_TIME, NOTE FROM T_ITEM WHERE ID >= :FROM_ID ORDER BY ID",
        "SELECT ID, NAME FROM T_ITEM WHERE ID = :FROM_ID",
        "SELECT ID FROM T_ITEM WHERE ID < :FROM_ID - 5",
        "SELECT NAME, COUNT(*) FROM T_ITEM WHERE ID >= :FROM_ID GROUP BY NAME",
    };
    for (const char* sql : statements) {
        SCOPED_TRACE(sql);
        int held = 0, full = 0;
        const QStringList forward = read(QString::fromLatin1(sql), true, held);
        EXPECT_EQ(forward, read(QString::fromLatin1(sql), false, full));
        // At most one rather than exactly one, since the statement without rows holds none.
        EXPECT_LE(held, 1) << "one record held at a time";
    }
    int held = 0;
    // IDs 2 to 8 are seven rows, and the line for the record still current after the end makes
    // eight.
    EXPECT_EQ(read(QString::fromLatin1(statements[0]), true, held).size(), 8);
}

// Reading forward: the first row again runs the statement anew (seeing
// rows stored meanwhile), moves backwards and edits raise, a statement
// without rows or a parameter raises, and the query opens in full again.
TEST_F(FDQueryDb, ForwardReadRunsAgainForTheFirstRowAndRefusesOtherMoves)
{
    AddItems(3);
    TFDQuery q;
    q.Connection = Conn();
    q.FetchOptions.Unidirectional = true;
    q.UpdateOptions.UpdateTableName = QStringLiteral("T_ITEM");
    q.UpdateOptions.KeyFields = QStringLiteral("ID");
    q.SQL->Text = QStringLiteral("SELECT ID, NAME FROM T_ITEM ORDER BY ID");
    q.Open();
    // Starts with First on purpose: after a complete pass the earlier rows are no longer held, so
    // going back to the start means running the statement again.
    auto ids = [&q] {
        QStringList out;
        for (q.First(); !q.Eof(); q.Next())
            out << q.FieldByName(QStringLiteral("ID"))->AsString();
        return out;
    };
    EXPECT_EQ(ids(), QStringList({"1", "2", "3"}));
    EXPECT_EQ(q.RowsAffected(), 3);
    Conn()->ExecSQL(QStringLiteral("INSERT INTO T_ITEM (ID, NAME) VALUES (4, 'item4')"));
    EXPECT_EQ(ids(), QStringList({"1", "2", "3", "4"}));
    // First twice in a row must still leave the reader on item1, with no row lost in between.
    q.First();
    q.First();
    EXPECT_EQ(q.FieldByName(QStringLiteral("NAME"))->AsString(), QStringLiteral("item1"));
    // Steps to record 2, so that the refusals below are tried from a record that is not the first,
    // and the check after them can tell whether the position was kept.
    q.Next();
    EXPECT_THROW(q.Prior(), EFDException);
    EXPECT_THROW(q.Last(), EFDException);
    EXPECT_THROW(q.SetRecNo(1), EFDException);
    EXPECT_FALSE(q.CanModify());
    EXPECT_THROW(q.Edit(), EDatabaseError);
    EXPECT_EQ(q.FieldByName(QStringLiteral("ID"))->AsInteger(), 2) << "a refused move leaves the record";
    q.Close();
    q.SQL->Text = QStringLiteral("SELECT ID FROM T_ITEM WHERE ID = :ID");
    EXPECT_THROW(q.Open(), EFDException);
    EXPECT_FALSE(q.Active());
    q.SQL->Text = QStringLiteral("UPDATE T_ITEM SET NAME = 'x' WHERE ID = 0");
    EXPECT_THROW(q.Open(), EFDException);
    // The mode is switched while the query is closed and holds for the next Open. Last, refused
    // above, works again because the rows are all held.
    q.FetchOptions.Unidirectional = false;
    q.SQL->Text = QStringLiteral("SELECT ID FROM T_ITEM ORDER BY ID");
    q.Open();
    EXPECT_EQ(q.RecordCount(), 4);
    q.Last();
    EXPECT_EQ(q.FieldByName(QStringLiteral("ID"))->AsInteger(), 4);
}

// A forward read inside the connection's transaction sees its changes;
// outside one it reads in a transaction of its own while other statements
// (its own text among them) run and commit; the connection's close ends
// it loudly.
TEST_F(FDQueryDb, ForwardReadKeepsToItsTransactionAndEndsWithTheConnection)
{
    AddItems(3);
    const QString sql = QStringLiteral("SELECT ID FROM T_ITEM ORDER BY ID");
    TFDQuery q;
    q.Connection = Conn();
    q.FetchOptions.Unidirectional = true;
    q.SQL->Text = sql;
    // The insert of ID 9 is not committed when the query opens. The query can see the row just
    // because it reads inside the same transaction.
    Conn()->StartTransaction();
    Conn()->ExecSQL(QStringLiteral("INSERT INTO T_ITEM (ID, NAME) VALUES (9, 'new')"));
    QStringList ids;
    for (q.Open(); !q.Eof(); q.Next())
        ids << q.FieldByName(QStringLiteral("ID"))->AsString();
    EXPECT_EQ(ids, QStringList({"1", "2", "3", "9"}));
    // Takes ID 9 back, so the reads that follow find the three items again.
    Conn()->Rollback();
    q.Close();
    q.Open();
    EXPECT_EQ(q.FieldByName(QStringLiteral("ID"))->AsInteger(), 1);
    // Other statements, the same text too, run and commit meanwhile.
    TFDQuery full;
    full.Connection = Conn();
    // The same text is used while q stands in the middle of its rows, so the two reads must not
    // disturb each other.
    full.SQL->Text = sql;
    full.Open();
    EXPECT_EQ(full.RecordCount(), 3);
    // Runs outside an explicit transaction and commits while q is still reading. The next step of
    // q must still reach ID 2, which shows that the commit did not end its read.
    Conn()->ExecSQL(QStringLiteral("UPDATE T_ITEM SET NAME = 'changed' WHERE ID = 3"));
    q.Next();
    EXPECT_EQ(q.FieldByName(QStringLiteral("ID"))->AsInteger(), 2);
    Conn()->Close();
    // Must raise rather than report Eof: a loop over the rows would otherwise end quietly after
    // two of three and take them for the whole result.
    EXPECT_THROW(q.Next(), EFDException);
    // Closing the query must work even though its connection has gone; after reconnecting, the
    // same object opens again from the first row.
    q.Close();
    Conn()->Open();
    q.Open();
    EXPECT_EQ(q.FieldByName(QStringLiteral("ID"))->AsInteger(), 1);
}
