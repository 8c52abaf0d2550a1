/*
 * Tests record filters at two levels: the expression evaluator alone, and an in-memory table that
 * uses it to decide which records are in view. The evaluator parses its text on construction and
 * asks a callback for field values, so it needs no dataset. In the table, a filter hides records
 * without removing them, and counts, record numbers and moves follow the view once filtering is
 * switched on. A filter text and a handler can be active together, and a record must pass both.
 */
#include "platform/db/FDFilter.h"
#include "platform/db/FDMemTable.h"
#include "platform/vcl/SysUtils.h"

#include <gtest/gtest.h>

namespace {

// Serves as the record for the evaluator. KIND is matched in any case, which lets the lower-case
// condition find it. An empty QVariant plays NULL, and an unknown name throws so that a misspelled
// field cannot pass as NULL.
QVariant FDFilterTestRow(const QString& name)
{
    if (name.compare(QLatin1String("KIND"), Qt::CaseInsensitive) == 0)
        return 12;
    if (name == QLatin1String("NAME"))
        return QStringLiteral("O'Neil");
    if (name == QLatin1String("EMPTY"))
        return QVariant();
    if (name == QLatin1String("AMT"))
        return 12.5;
    throw Exception(QStringLiteral("no field ") + name);
}

} // namespace

TEST(FDFilterExpr, EvaluatesConditionsOverOneRecord)
{
    struct Case {
        const char* Text;
        bool Expected;
    };
    // NOT applies to the whole comparison after it: EMPTY = 0 is false, so its negation is true.
    // This is two-valued logic, whereas SQL would leave both unknown.
    const Case cases[] = {
        {"KIND = 12", true},
        {"kind <> 12", false},
        {"KIND IN (11, 12, 13)", true},
        {"KIND NOT IN (11, 13)", true},
        {"KIND >= 13 OR NAME = 'O''Neil'", true},
        {"KIND > 11 AND NOT (AMT < 12.5)", true},
        {"AMT <= 12.4", false},
        {"EMPTY IS NULL AND NAME IS NOT NULL", true},
        {"EMPTY = 0", false},       // NULL never compares true
        {"NOT EMPTY = 0", true},
        {"NAME = 12", false},       // a text that is no number does not compare
        {"(KIND = 11 OR KIND = 12) AND AMT > 12", true},
        {"KIND = -1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        const TFDFilterExpr e(QString::fromUtf8(c.Text));
        EXPECT_EQ(e.Evaluate(FDFilterTestRow), c.Expected);
    }
}

TEST(FDFilterExpr, RejectsBrokenTexts)
{
    // The constructor has to throw, so a broken text is reported before there is any record to
    // test it on.
    for (const char* text : {"KIND =", "KIND IN (1, 2", "NAME = 'open", "(KIND = 1", "KIND = 1 AND", "KIND ; 1", "IS NULL"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(TFDFilterExpr(QString::fromUtf8(text)), EDatabaseError);
    }
}

class FDFilterTable : public ::testing::Test {
protected:
    // Record i gets KND 10 + i and the name r followed by i, so KND 11 to 18 stand for r1 to r8.
    void SetUp() override
    {
        T.FieldDefs << QStringLiteral("KND") << QStringLiteral("NAME");
        T.CreateDataSet();
        for (int i = 1; i <= 8; ++i) {
            T.Append();
            T.FieldByName("KND")->AsInteger = 10 + i;
            T.FieldByName("NAME")->AsString = QStringLiteral("r%1").arg(i);
            T.Post();
        }
    }
    // Walks the view from its start and leaves the table past the last record, so a caller that
    // needs a position must set it afterwards.
    QStringList Names()
    {
        QStringList out;
        for (T.First(); !T.Eof(); T.Next())
            out << T.FieldByName("NAME")->AsString();
        return out;
    }
    TFDMemTable T;
};

TEST_F(FDFilterTable, OnlyAdmittedRecordsAreInViewAndNumbered)
{
    T.SetFilter(QStringLiteral("KND IN (11, 12, 13, 14)"));
    EXPECT_EQ(T.RecordCount(), 8); // not switched on yet
    EXPECT_TRUE(T.IsSequenced());
    T.SetFiltered(true);
    EXPECT_FALSE(T.IsSequenced());
    EXPECT_EQ(Names(), (QStringList{"r1", "r2", "r3", "r4"}));
    T.Last();
    EXPECT_EQ(T.RecNo(), 4);
    // Another sheet of the same result, without reading it again.
    T.SetFilter(QStringLiteral("KND IN (15, 16, 17)"));
    EXPECT_EQ(Names(), (QStringList{"r5", "r6", "r7"}));
    T.SetFiltered(false);
    EXPECT_EQ(T.RecordCount(), 8);
}

TEST_F(FDFilterTable, TheHandlerAndTheTextMustBothAdmit)
{
    T.SetFilter(QStringLiteral("KND >= 13"));
    // The text leaves KND 13 to 18 and the handler keeps the even ones: 14, 16 and 18, which are
    // r4, r6 and r8. KND 12 is even but fails the text.
    T.SetOnFilterRecord([](TFDQuery* ds, bool& accept) { accept = ds->FieldByName("KND")->AsInteger() % 2 == 0; });
    T.SetFiltered(true);
    EXPECT_EQ(Names(), (QStringList{"r4", "r6", "r8"}));
    const int version = T.FilterVersion();
    EXPECT_THROW(T.SetFilter(QStringLiteral("KND >=")), EDatabaseError);
    EXPECT_EQ(T.FilterVersion(), version); // the old filter stays in force
    EXPECT_EQ(T.RecordCount(), 3);
}

TEST_F(FDFilterTable, APostedRecordTheFilterNoLongerAdmitsLeavesTheView)
{
    T.SetFilter(QStringLiteral("KND < 15"));
    T.SetFiltered(true);
    // The position counts records in view. Record 2 is r2 with KND 12, and the 99 written below no
    // longer meets KND < 15.
    T.SetRecNo(2);
    T.Edit();
    T.FieldByName("KND")->AsInteger = 99;
    T.Post();
    EXPECT_EQ(Names(), (QStringList{"r1", "r3", "r4"}));
    T.SetFiltered(false);
    EXPECT_EQ(T.RecordCount(), 8); // kept, only out of view
    // Deleting in view removes the record for good.
    T.SetFiltered(true);
    T.First();
    T.Delete();
    T.SetFiltered(false);
    EXPECT_EQ(T.RecordCount(), 7);
    // r1 was the first record in view and is deleted; r2 is back in front, although its KND of 99
    // had hidden it.
    EXPECT_EQ(Names().first(), "r2");
}
