#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "support/DbFixture.h"

#include <gtest/gtest.h>

// A company database with one table of every column type the data modules use.
class FDQueryDb : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        if (HasFatalFailure())
            return;
        Conn()->ExecSQL(QStringLiteral("CREATE TABLE T_ITEM (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(100), "
                                       "AMT NUMERIC(18,4), QTY BIGINT, RATE DOUBLE PRECISION, AT_TIME TIMESTAMP, "
                                       "CODE CHAR(5), NOTE BLOB SUB_TYPE TEXT)"));
    }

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
    q.SetName(QStringLiteral("QItem"));
    q.Connection = Conn();
    q.SQL->Text = QStringLiteral("SELECT ID FROM T_ITEM");
    q.Open();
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
    const QString hostile = QStringLiteral("O'Brien'; DROP TABLE T_ITEM; --");
    const QString japanese = QStringLiteral("髙﨑〜①－㈱");
    TFDQuery ins;
    ins.Connection = Conn();
    ins.SQL->Text = QStringLiteral("INSERT INTO T_ITEM (ID, NAME, NOTE) VALUES (:ID, :NAME, :NOTE)");
    ins.ParamByName(QStringLiteral("ID"))->AsInteger = 1;
    ins.ParamByName(QStringLiteral("NAME"))->AsString = hostile;
    ins.ParamByName(QStringLiteral("NOTE"))->AsString = japanese;
    ins.ExecSQL();
    EXPECT_EQ(ins.RowsAffected(), 1);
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
    ins.ParamByName(QStringLiteral("QTY"))->AsLargeInt = 1LL << 40;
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
    EXPECT_THROW(q.FieldByName(QStringLiteral("QTY"))->AsInteger(), EConvertError); // out of int range
    EXPECT_EQ(q.FieldByName(QStringLiteral("RATE"))->AsFloat(), 0.125);
    EXPECT_EQ(q.FieldByName(QStringLiteral("AT_TIME"))->AsDateTime(), at);
    EXPECT_EQ(q.FieldByName(QStringLiteral("AT_TIME"))->AsString(), QStringLiteral("2024/01/31 12:34:56"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("CODE"))->AsString(), QStringLiteral("AB")); // CHAR padding dropped
    EXPECT_EQ(q.FieldByName(QStringLiteral("ID"))->AsString(), QStringLiteral("1"));
}

TEST_F(FDQueryDb, CurrencyRoundTripsExactlyThroughNumeric18_4)
{
    const Currency amounts[] = {Currency(0.29),        Currency(1.0001),   Currency(-0.0001),
                                Currency(12345678.9999), Currency(-5),     Currency::FromRaw(999999999999999LL),
                                Currency(99999999999LL), Currency(0.5)};
    TFDQuery ins;
    ins.Connection = Conn();
    ins.SQL->Text = QStringLiteral("INSERT INTO T_ITEM (ID, AMT) VALUES (:ID, :AMT)");
    int id = 0;
    for (const Currency& c : amounts) {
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
    q.SQL->Clear();
    q.SQL->Add(QStringLiteral("SELECT ID FROM T_ITEM WHERE ID >= :LO AND NAME <> :NAME"));
    EXPECT_EQ(q.ParamCount(), 2);
    EXPECT_EQ(q.FindParam(QStringLiteral("HI")), nullptr);
    EXPECT_EQ(q.ParamByName(QStringLiteral("lo")), lo); // kept, with its value
    EXPECT_EQ(lo->AsInteger(), 2);
    EXPECT_THROW(q.Open(), EFDException); // NAME was never given a value
    q.ParamByName(QStringLiteral("NAME"))->AsString = QStringLiteral("item4");
    q.Open();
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
    q.Next();
    q.SQL->SetText(q.SQL->Text());
    q.Open();
    EXPECT_EQ(q.RecNo(), 2); // not run again
    q.SQL->SetStrings(1, QStringLiteral("WHERE ID <= :N"));
    q.ParamByName(QStringLiteral("n"))->AsInteger = 3;
    q.Open();
    EXPECT_EQ(q.RecordCount(), 3);
    q.SQL->Delete(1);
    q.Open();
    EXPECT_EQ(q.RecordCount(), 4);
    EXPECT_EQ(q.ParamCount(), 0);
}

TEST_F(FDQueryDb, EngineErrorsRaiseWithTheirKind)
{
    TFDQuery q;
    q.Connection = Conn();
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
    EXPECT_EQ(kindOf(QStringLiteral("SELECT 1 / (ID - 2) FROM T_ITEM ORDER BY ID DESC"), true), ekOther);
    EXPECT_FALSE(q.Active());
    // a statement without rows cannot be opened
    q.Close();
    q.SQL->Text = QStringLiteral("DELETE FROM T_ITEM");
    EXPECT_THROW(q.Open(), EFDException);
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM T_ITEM")).toInt(), 3);
}

TEST_F(FDQueryDb, ReturningRowsOpenAsOneRecord)
{
    TFDQuery q;
    q.Connection = Conn();
    q.SQL->Text = QStringLiteral("INSERT INTO T_ITEM (ID, NAME) VALUES (:ID, 'x') RETURNING ID, NAME");
    q.ParamByName(QStringLiteral("ID"))->AsInteger = 7;
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("ID"))->AsInteger(), 7);
    q.Close();
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT NAME FROM T_ITEM WHERE ID = 7")).toString(), QStringLiteral("x"));
}
