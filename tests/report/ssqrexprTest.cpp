/*
 * Runs report expressions given as text through TssQREvaluator and checks the kind and value that
 * come back. Table-driven cases turn each result into text, so one string column can hold
 * integers, doubles, strings and booleans. Calculate takes an expression in one call, while
 * Prepare followed by repeated Value calls lets one parsed expression follow a moving record or
 * gather an aggregate. For aggregates the order matters: prepare, switch aggregating on, call
 * Value once per record, switch it off, then read. Bad syntax and failed lookups come back as
 * resError, but a malformed number throws from Prepare.
 */
#include "platform/db/FDMemTable.h"
#include "platform/vcl/SysUtils.h"
#include "report/ssqrexpr.h"

#include <QDate>
#include <QDateTime>
#include <gtest/gtest.h>

namespace {

// One row of the expression table. Kind is compared separately from Text because the text alone
// can't tell an integer 3 from a double 3.
struct ExprCase {
    const char* Expr;
    TssQREvResultType Kind;
    const char* Text; // expected value as text: "7", "3.5", "Y", "true"
};

// Gives the value as the text used in the expectation tables. An error has no text of its own and
// becomes an empty string, so Kind must be checked as well.
QString exprResultText(const TssQREvResult& r)
{
    switch (r.Kind) {
    case resInt: return QString::number(r.intResult);
    // Fifteen significant digits keep binary rounding noise out of the text and drop trailing
    // zeros: 2.5E2 gives "250" and SQRT(16) gives "4".
    case resDouble: return QString::number(r.dblResult, 'g', 15);
    case resString: return r.strResult;
    case resBool: return r.booResult ? QStringLiteral("true") : QStringLiteral("false");
    default: return QString();
    }
}

// Uses a new evaluator without datasets for each call, so nothing carries over between cases and a
// bare name that is no function, such as NOSUCH, has no field to fall back on.
TssQREvResult exprCalc(const QString& s)
{
    TssQREvaluator ev;
    return ev.Calculate(s);
}

} // namespace

TEST(ssqrexpr, ExpressionTable)
{
    // Operators of equal rank group from the right: 10 - 5 - 2 is 10 - (5 - 2) = 7, and 8 / 4 / 2
    // is 8 / (4 / 2) = 4; brackets are needed to get 3 from the first. On integers "and" and "or"
    // work bitwise (6 and 3 = 2, 6 or 3 = 7), but "not" changes the sign, so not 5 is -5 and not
    // -6. Integer sums wrap at 32 bits.
    static const ExprCase cases[] = {
        // precedence and right grouping that stored layouts rely on
        {"1 + 2 * 3", resInt, "7"},
        {"2 * 3 + 1", resInt, "7"},
        {"10 - 5 - 2", resInt, "7"},
        {"8 / 4 / 2", resInt, "4"},
        {"7 / 2", resInt, "3"},
        {"-7 / 2", resInt, "-3"},
        {"7.0 / 2", resDouble, "3.5"},
        {"(10 - 5) - 2", resInt, "3"},
        {"(1 + 2) * 3", resInt, "9"},
        {"1.5 + 1", resDouble, "2.5"},
        {"2.5E2", resDouble, "250"},
        {"-5 + 2", resInt, "-3"},
        {"+4", resInt, "4"},
        {"-(2 * 3)", resInt, "-6"},
        {"2147483647 + 1", resInt, "-2147483648"},
        // not and booleans
        {"not TRUE", resBool, "false"},
        {"NOT FALSE", resBool, "true"},
        {"not 5", resInt, "-5"},
        {"not 'a'", resError, ""},
        {"TRUE and FALSE", resBool, "false"},
        {"TRUE or FALSE", resBool, "true"},
        {"TRUE AND TRUE", resBool, "true"},
        {"6 and 3", resInt, "2"},
        {"6 or 3", resInt, "7"},
        {"1.5 and 1", resError, ""},
        {"TRUE = FALSE", resBool, "false"},
        {"TRUE <> FALSE", resBool, "true"},
        {"TRUE < FALSE", resError, ""},
        {"TRUE + TRUE", resError, ""},
        // comparisons
        {"1 < 2", resBool, "true"},
        {"2 <= 2", resBool, "true"},
        {"3 > 4", resBool, "false"},
        {"4 >= 4", resBool, "true"},
        {"1 = 1.0", resBool, "true"},
        {"1 <> 2", resBool, "true"},
        {"1 + 1 = 2", resBool, "true"},
        {"'abc' = 'abc'", resBool, "true"},
        {"'abc' < 'abd'", resBool, "true"},
        {"'b' > 'abc'", resBool, "true"},
        {"'ア' > 'A'", resBool, "true"},
        {"'x' = 1", resError, ""},
        {"(1 < 2) = TRUE", resBool, "true"},
        // strings
        {"'ab' + 'cd'", resString, "abcd"},
        {"'a=b' + '<c>'", resString, "a=b<c>"},
        {"'a' + 1", resError, ""},
        {"'a' - 'b'", resError, ""},
        {"'a' * 2", resError, ""},
        {"", resString, " "},
        // division by zero and bad syntax are values, not exceptions
        {"1 / 0", resError, ""},
        {"1.0 / 0", resError, ""},
        {"'abc", resError, ""},
        {"(1 + 2", resError, ""},
        {"[CODE", resError, ""},
        {"1 +", resError, ""},
        {"* 2", resError, ""},
        {"#", resError, ""},
        {"12abc", resError, ""},
        {"1 = 2 = 3", resError, ""},
        // functions
        {"IF(1 = 1, 'Y', 'N')", resString, "Y"},
        {"IF(1 = 2, 'Y', 'N')", resString, "N"},
        {"if(TRUE, 1, 2.5)", resInt, "1"},
        {"IF(1, 'Y', 'N')", resError, ""},
        {"IF(TRUE, 'Y')", resError, ""},
        {"TYPEOF(1.5)", resString, "FLOAT"},
        {"TYPEOF(1)", resString, "INTEGER"},
        {"TYPEOF('x')", resString, "STRING"},
        {"TYPEOF(TRUE)", resString, "BOOLEAN"},
        {"TYPEOF(1 / 0)", resString, "ERROR"},
        {"STR(TRUE)", resString, "True"},
        {"STR(42)", resString, "42"},
        {"STR(1.25)", resString, "1.25"},
        {"STR('x')", resError, ""},
        {"STR(1, 2)", resError, ""},
        {"COPY('ABCDE', 2, 3)", resString, "BCD"},
        {"COPY('ABCDE', 0, 2)", resString, "AB"},
        {"COPY('ABCDE', 4, 10)", resString, "DE"},
        {"COPY('あいう', 3, 4)", resString, "いう"},
        {"COPY('ABCDE', 1.5, 2)", resError, ""},
        {"COPY('ABCDE', 2)", resError, ""},
        {"PRETTY('hELLO')", resString, "Hello"},
        {"UPPER('abc')", resString, "ABC"},
        {"LOWER('ABC')", resString, "abc"},
        {"UPPER(1)", resError, ""},
        {"INT(3.7)", resInt, "3"},
        {"INT(-3.7)", resInt, "-3"},
        {"INT(5)", resInt, "5"},
        {"INT('5')", resError, ""},
        {"FRAC(3.25)", resDouble, "0.25"},
        {"FRAC(-3.25)", resDouble, "-0.25"},
        {"FRAC(3)", resDouble, "0"},
        {"SQRT(16)", resDouble, "4"},
        {"SQRT(-1)", resError, ""},
        {"SQRT()", resError, ""},
        {"FORMATNUMERIC('#,##0', 1234567)", resString, "1,234,567"},
        {"FORMATNUMERIC('0.00', 2.5)", resString, "2.50"},
        {"FORMATNUMERIC(1, 2)", resError, ""},
        {"TRUE()", resBool, "true"},
        {"FALSE", resBool, "false"},
        {"TRUE(1)", resError, ""},
        {"STR(1,)", resError, ""},
        {"UPPER(, 'a')", resError, ""},
        {"NOSUCH(1)", resError, ""},
        {"NOSUCH", resError, ""},
        {"IF(1 = 1, IF(2 > 1, 'in', 'out'), 'N')", resString, "in"},
        {"STR(1 + 2) + 'x'", resString, "3x"},
        // an aggregate outside an aggregating run has no value yet
        {"SUM(1)", resError, ""},
        {"COUNT", resInt, "0"},
    };
    for (const ExprCase& c : cases) {
        SCOPED_TRACE(c.Expr);
        // The table holds Japanese literals, so the text must be read as UTF-8; read as Latin-1,
        // each kana would become three characters and COPY would count wrongly.
        const TssQREvResult r = exprCalc(QString::fromUtf8(c.Expr));
        EXPECT_EQ(c.Kind, r.Kind);
        // For an error only the kind counts; the Text column is left empty in those rows and isn't
        // compared.
        if (c.Kind != resError) {
            EXPECT_EQ(QString::fromUtf8(c.Text), exprResultText(r));
        }
    }
}

// Unlike other bad syntax, which becomes a resError value, a number that can't be converted
// throws: two decimal points, an integer beyond 32 bits, or an exponent without digits. Callers of
// Prepare have to expect EConvertError.
TEST(ssqrexpr, MalformedNumberRaisesFromPrepare)
{
    for (const char* s : {"1.2.3", "99999999999", "1E"}) {
        SCOPED_TRACE(s);
        TssQREvaluator ev;
        EXPECT_THROW(ev.Prepare(QString::fromLatin1(s)), EConvertError);
        // After the throw the evaluator counts as unprepared, and Value still answers with an
        // error instead of throwing.
        EXPECT_FALSE(ev.Prepared());
        EXPECT_EQ(resError, ev.Value().Kind);
    }
}

TEST(ssqrexpr, DateAndTimeFunctions)
{
    // The PC's date, read before and after: a run across midnight may give either.
    const QString before = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
    const TssQREvResult d = exprCalc(QStringLiteral("DATE"));
    const QString after = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
    ASSERT_EQ(resString, d.Kind);
    EXPECT_TRUE(d.strResult == before || d.strResult == after) << d.strResult.toStdString();
    const TssQREvResult t1 = exprCalc(QStringLiteral("TIME"));
    const TssQREvResult t2 = exprCalc(QStringLiteral("TIME()"));
    ASSERT_EQ(resString, t1.Kind);
    ASSERT_EQ(resString, t2.Kind);
    // Only the form is checked, since the clock may move on between the two calls; the hour has no
    // leading zero in this format.
    EXPECT_TRUE(QTime::fromString(t1.strResult, QStringLiteral("H:mm:ss")).isValid()) << t1.strResult.toStdString();
    EXPECT_EQ(resError, exprCalc(QStringLiteral("DATE(1)")).Kind);
}

TEST(ssqrexpr, StringsAreCutAt255AnsiBytes)
{
    const QString a(200, QLatin1Char('a'));
    // Both %1 markers are replaced by the same 200 letters, so the joined string would have 400
    // bytes and is cut to 255.
    TssQREvResult r = exprCalc(QStringLiteral("'%1' + '%1'").arg(a));
    ASSERT_EQ(resString, r.Kind);
    EXPECT_EQ(255, r.strResult.size());
    // Double-byte characters count two and are never split.
    r = exprCalc(QStringLiteral("'%1'").arg(QString(200, QChar(0x3042))));
    // 127 characters take 254 bytes. The 128th would need bytes 255 and 256, so it is dropped
    // whole and one byte stays unused.
    EXPECT_EQ(127, r.strResult.size());
}

TEST(ssqrexpr, LibraryRegistry)
{
    TssQRFunctionLibrary* lib = QRFunctionLibrary();
    // A lower bound, not an exact count: the evaluator looks functions up in this same registry,
    // and each AddQRFunction call, like the one for TWICE below, makes it longer.
    ASSERT_GE(lib->Count(), 20);
    const char* const order[] = {"IF", "STR", "UPPER", "LOWER", "PRETTY", "TIME", "DATE", "COPY", "SUM", "COUNT",
                                 "MAX", "MIN", "AVERAGE", "TRUE", "FALSE", "INT", "FRAC", "SQRT", "TYPEOF",
                                 "FORMATNUMERIC"};
    // The first twenty entries are checked by position, so a new function has to go after them to
    // keep these indexes.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(QString::fromLatin1(order[i]), lib->GetEntry(i)->Name);
    EXPECT_EQ(QStringLiteral("7SNN"), lib->GetEntry(7)->Data);
    EXPECT_EQ(QStringLiteral("COPY(<X>, <St>,<Len>)|文字列 <X> の部分文字列を返す"), lib->GetEntry(7)->Description);
    // An index outside the list gives a null pointer on either side, both for -1 and for Count()
    // itself.
    EXPECT_EQ(nullptr, lib->GetEntry(-1));
    EXPECT_EQ(nullptr, lib->GetEntry(lib->Count()));

    // Names are found regardless of case. The caller owns the returned element, hence the
    // unique_ptr.
    std::unique_ptr<TssQREvElement> f(lib->GetFunction(QStringLiteral("sum")));
    EXPECT_NE(nullptr, dynamic_cast<TssQREvSumFunction*>(f.get()));
    EXPECT_TRUE(f->IsAggreg);
    // An unknown name gives an error element instead of null, so the miss shows up as a resError
    // value when the expression is evaluated.
    std::unique_ptr<TssQREvElement> e(lib->GetFunction(QStringLiteral("NOSUCH")));
    EXPECT_NE(nullptr, dynamic_cast<TssQREvElementError*>(e.get()));

    // A function added later is found by the evaluator.
    class TwiceFn : public TssQREvElementFunction {
    public:
        void Calculate(TssQREvResult& Result) override
        {
            // ArgsAre has to come first: it stops at(0) from being read when the arguments don't
            // match. The extra resInt check turns a double argument into an error, as intResult is
            // the member read here.
            Result = ArgsAre("N") && ArgList.at(0).Kind == resInt ? QREvInt(ArgList.at(0).intResult * 2) : QREvError();
        }
    };
    AddQRFunction(QREvClass<TwiceFn>(), QStringLiteral("TWICE"), QStringLiteral("TWICE(<X>)|x2"),
                  QStringLiteral("test"), QStringLiteral("2N"));
    // The lower-case call also shows that the new entry is matched regardless of case, and that
    // its result can be used in further arithmetic: 4 * 2 + 1 = 9.
    const TssQREvResult r = exprCalc(QStringLiteral("twice(4) + 1"));
    EXPECT_EQ(resInt, r.Kind);
    EXPECT_EQ(9, r.intResult);
}

// Two memory tables: QRY (CODE, NAME, AMNT, FLAG, DAY) and SUB (CODE, QTY).
class ssqrexprFields : public ::testing::Test {
protected:
    void SetUp() override
    {
        Qry.SetName(QStringLiteral("QRY"));
        Qry.FieldDefs << "CODE" << "NAME" << "AMNT" << "FLAG" << "DAY" << "NOTE";
        Qry.CreateDataSet();
        // Values go in the order of FieldDefs. The empty QVariant leaves NOTE as NULL, which the
        // field test needs for its error case.
        add(Qry, {7, QStringLiteral("abc"), 1.5, true, QDate(2026, 4, 1), QVariant()});
        Sub.SetName(QStringLiteral("Sub"));
        Sub.FieldDefs << "CODE" << "QTY";
        Sub.CreateDataSet();
        add(Sub, {99, 3});
        // The order decides which table answers a name without a table part: CODE exists in both,
        // and Qry comes first. The evaluator holds pointers, so the tables must outlive it; Ev is
        // declared last and therefore destroyed first.
        Ev.DataSets = {&Qry, &Sub};
    }
    // Appends one record and fills its columns by position, so the list may not be longer than the
    // table's FieldDefs. The tests then read the new record without moving the cursor.
    static void add(TFDMemTable& t, const QVariantList& values)
    {
        t.Append();
        for (int i = 0; i < values.size(); ++i)
            t.Fields(i)->SetValue(values.at(i));
        t.Post();
    }
    TssQREvResult calc(const QString& s) { return Ev.Calculate(s); }
    TFDMemTable Qry;
    TFDMemTable Sub;
    TssQREvaluator Ev;
};

TEST_F(ssqrexprFields, FieldReferencesAndKinds)
{
    EXPECT_EQ(7, calc(QStringLiteral("[QRY.CODE]")).intResult);
    EXPECT_EQ(99, calc(QStringLiteral("[sub.code]")).intResult);
    // Without a table part the first dataset that has the field wins.
    EXPECT_EQ(7, calc(QStringLiteral("[CODE]")).intResult);
    // QTY exists only in Sub, so the search goes past Qry and finds 3.
    EXPECT_EQ(3, calc(QStringLiteral("[QTY]")).intResult);
    // A bare name that is not a function is a field.
    EXPECT_EQ(7, calc(QStringLiteral("CODE")).intResult);
    EXPECT_EQ(QStringLiteral("abc"), calc(QStringLiteral("[NAME]")).strResult);
    TssQREvResult r = calc(QStringLiteral("[AMNT] * 2"));
    EXPECT_EQ(resDouble, r.Kind);
    EXPECT_DOUBLE_EQ(3.0, r.dblResult);
    EXPECT_EQ(resBool, calc(QStringLiteral("[FLAG]")).Kind);
    r = calc(QStringLiteral("[DAY]"));
    EXPECT_EQ(resString, r.Kind);
    EXPECT_EQ(QStringLiteral("2026/04/01"), r.strResult);
    // The sum is taken before the comparison: 7 + 3 = 10 gives a boolean, not a number.
    EXPECT_EQ(resBool, calc(QStringLiteral("[QRY.CODE] + [QTY] = 10")).Kind);
    EXPECT_TRUE(calc(QStringLiteral("[QRY.CODE] + [QTY] = 10")).booResult);
    EXPECT_EQ(QStringLiteral("Y"), calc(QStringLiteral("IF([CODE] = 7, 'Y', 'N')")).strResult);
    // Misses: unknown field, unknown table, a field of the other table, and
    // a NULL without a column kind.
    EXPECT_EQ(resError, calc(QStringLiteral("[NOFIELD]")).Kind);
    EXPECT_EQ(resError, calc(QStringLiteral("[XYZ.CODE]")).Kind);
    // A table part restricts the search to that table: NAME exists in Qry, but it isn't used as a
    // substitute here.
    EXPECT_EQ(resError, calc(QStringLiteral("[SUB.NAME]")).Kind);
    EXPECT_EQ(resError, calc(QStringLiteral("[NOTE]")).Kind);
}

TEST_F(ssqrexprFields, NoDataSetsGiveErrors)
{
    TssQREvaluator bare;
    EXPECT_EQ(resError, bare.Calculate(QStringLiteral("[QRY.CODE]")).Kind);
    EXPECT_EQ(resError, bare.Calculate(QStringLiteral("[CODE]")).Kind);
}

TEST_F(ssqrexprFields, PreparedFieldFollowsTheCurrentRecordAndAReopen)
{
    add(Qry, {8, QStringLiteral("def"), 2.0, false, QDate(2026, 4, 2), QVariant()});
    // Prepared once for the whole test; everything below changes only the table underneath, and no
    // further Prepare is needed.
    Ev.Prepare(QStringLiteral("[CODE] * 10"));
    Qry.First();
    EXPECT_EQ(70, Ev.Value().intResult);
    Qry.Next();
    EXPECT_EQ(80, Ev.Value().intResult);
    // Reopened with other columns: the field is found again by its name.
    Qry.FieldDefs = QStringList{"X", "CODE"};
    Qry.CreateDataSet();
    // CODE has moved from column 0 to column 1. A remembered column index would read X and give
    // 10; looking the name up again gives 5 * 10 = 50.
    add(Qry, {1, 5});
    EXPECT_EQ(50, Ev.Value().intResult);
    Qry.Close();
    // Closing the table makes the prepared expression give an error value; it doesn't throw or
    // keep the last result.
    EXPECT_EQ(resError, Ev.Value().Kind);
}

TEST_F(ssqrexprFields, ResolverReplacesTheDataSetSearch)
{
    QStringList asked;
    TssQREvaluator ev;
    // The resolver gets both names in upper case, with an empty table name when the reference has
    // none. It returns true after setting the dataset and the column index, or false for a field
    // it doesn't know. The lambda captures by reference, so asked and Sub must outlive ev.
    ev.OnFindField = [&](const QString& table, const QString& field, TFDQuery*& ds, int& index) {
        asked << table + QLatin1Char('|') + field;
        if (field != QLatin1String("QTY"))
            return false;
        ds = &Sub;
        // Column 1 of Sub is QTY, whose only record holds 3.
        index = 1;
        return true;
    };
    EXPECT_EQ(3, ev.Calculate(QStringLiteral("[any.qty]")).intResult);
    EXPECT_EQ(resError, ev.Calculate(QStringLiteral("[CODE]")).Kind);
    // Exactly two entries: the resolver is asked once per reference, even for the one it turns
    // down.
    EXPECT_EQ((QStringList{QStringLiteral("ANY|QTY"), QStringLiteral("|CODE")}), asked);
}

TEST_F(ssqrexprFields, AggregatesOverRecords)
{
    TFDMemTable t;
    t.SetName(QStringLiteral("T"));
    t.FieldDefs << "V" << "S";
    t.CreateDataSet();
    add(t, {1, QStringLiteral("b")});
    add(t, {5, QStringLiteral("c")});
    add(t, {3, QStringLiteral("a")});

    struct Agg {
        const char* Expr;
        TssQREvResultType Kind;
        const char* Text;
    };
    // Only the aggregate's argument is worked out per record; what stands around it applies to the
    // finished total. SUM([V]) + 1 is 1 + 5 + 3 + 1 = 10, not 12, while SUM([V] * 1.5) is 1.5 +
    // 7.5 + 4.5 = 13.5. AVERAGE gives a double even when the mean is whole.
    static const Agg aggs[] = {
        {"SUM([V])", resInt, "9"},        {"AVERAGE([V])", resDouble, "3"}, {"MAX([V])", resInt, "5"},
        {"MIN([V])", resInt, "1"},        {"COUNT", resInt, "3"},           {"MAX([S])", resString, "c"},
        {"MIN([S])", resString, "a"},     {"SUM([V] * 1.5)", resDouble, "13.5"},
        {"SUM([V]) + 1", resInt, "10"},   {"SUM([S])", resError, ""},       {"AVERAGE([S])", resError, ""},
        {"IF(SUM([V]) > 5, 'big', 'small')", resString, "big"},
    };
    for (const Agg& a : aggs) {
        SCOPED_TRACE(a.Expr);
        // A new evaluator per case starts with empty totals, although all cases share the table t.
        TssQREvaluator ev;
        ev.DataSets = {&t};
        ev.Prepare(QString::fromLatin1(a.Expr));
        // The flag covers the whole expression, so it is also set when the aggregate sits inside
        // an IF or a sum.
        EXPECT_TRUE(ev.IsAggreg());
        ev.SetAggregate(true);
        // Each Value call takes in the current record; its return value is a running result and is
        // ignored here.
        for (t.First(); !t.Eof(); t.Next())
            ev.Value();
        ev.SetAggregate(false);
        const TssQREvResult r = ev.Value();
        EXPECT_EQ(a.Kind, r.Kind);
        if (a.Kind != resError) {
            EXPECT_EQ(QString::fromLatin1(a.Text), exprResultText(r));
        }
        // Reading without aggregating does not accumulate.
        EXPECT_EQ(exprResultText(r), exprResultText(ev.Value()));
    }

    // Reset starts a group again; SUM has no value until the next record.
    TssQREvaluator ev;
    ev.DataSets = {&t};
    ev.Prepare(QStringLiteral("SUM([V])"));
    ev.SetAggregate(true);
    for (t.First(); !t.Eof(); t.Next())
        ev.Value();
    ev.Reset();
    ev.SetAggregate(false);
    // Reset clears the total but keeps the prepared expression. With no record taken in, SUM gives
    // an error, not 0.
    EXPECT_EQ(resError, ev.Value().Kind);
    ev.SetAggregate(true);
    t.Last();
    // Only the last record (3) counts after the reset; without it the earlier 9 would still be
    // included and give 12.
    EXPECT_EQ(3, ev.Value().intResult);

    TssQREvaluator plain;
    plain.Prepare(QStringLiteral("1 + 2"));
    EXPECT_FALSE(plain.IsAggreg());
}

TEST(ssqrexpr, SumPassesOverBooleansAndSurvivesLargeTotals)
{
    TFDMemTable t;
    t.FieldDefs << "V";
    t.CreateDataSet();
    // The booleans stand before and after the numbers, so SUM must pass over them both with and
    // without a total already running.
    for (const QVariant& v : {QVariant(true), QVariant(2000000000), QVariant(2000000000), QVariant(false)}) {
        t.Append();
        t.Fields(0)->SetValue(v);
        t.Post();
    }
    TssQREvaluator ev;
    ev.DataSets = {&t};
    ev.Prepare(QStringLiteral("SUM([V])"));
    ev.SetAggregate(true);
    for (t.First(); !t.Eof(); t.Next())
        ev.Value();
    // Aggregating is still on for this extra read. Because the table ends in a boolean, which SUM
    // passes over, the record at the end can't be added a second time.
    const TssQREvResult r = ev.Value();
    // A 32-bit total would wrap to a negative amount.
    ASSERT_EQ(resDouble, r.Kind);
    EXPECT_DOUBLE_EQ(4000000000.0, r.dblResult);
}

TEST(ssqrexpr, NestingUpToTheLimitEvaluatesDeeperIsRefused)
{
    // The sign cases expect 7 back, so their sign changes must cancel in pairs: max "not"s and max
    // / 2 minus signs both have to be even in number, which needs a MaxDepth divisible by 4. Each
    // "-(" uses two levels, one for the sign and one for the bracket, hence the halved count.
    const int max = TssQREvaluator::MaxDepth;
    auto brackets = [](int n) { return QString(n, QLatin1Char('(')) + QStringLiteral("7") + QString(n, QLatin1Char(')')); };
    // Operators nest too, because grouping from the right puts each one inside the one before. The
    // value is one more than the count: three operators give 1+1+1+1 = 4.
    auto chain = [](int n) { // n operators: 1+1+...+1, right-grouped
        QString s = QStringLiteral("1");
        for (int i = 0; i < n; ++i)
            s += QStringLiteral("+1");
        return s;
    };
    auto args = [](int n) { // n functions inside each other
        return QStringLiteral("INT(").repeated(n) + QStringLiteral("7") + QString(n, QLatin1Char(')'));
    };
    struct {
        const char* What;
        QString Text;
        TssQREvResultType Kind;
        int Value;
    } cases[] = {
        {"brackets at the limit", brackets(max), resInt, 7},
        {"operators at the limit", chain(max), resInt, max + 1},
        {"not at the limit", QStringLiteral("not ").repeated(max) + QStringLiteral("7"), resInt, 7},
        {"signs at the limit", QStringLiteral("-(").repeated(max / 2) + QStringLiteral("7") + QString(max / 2, QLatin1Char(')')),
         resInt, 7},
        {"functions at the limit", args(max / 2), resInt, 7},
        {"brackets too deep", brackets(max + 1), resError, 0},
        {"operators too deep", chain(max + 1), resError, 0},
        {"signs too deep",
         QStringLiteral("-(").repeated(max / 2 + 1) + QStringLiteral("7") + QString(max / 2 + 1, QLatin1Char(')')), resError,
         0},
        {"not too deep", QStringLiteral("not ").repeated(max + 1) + QStringLiteral("TRUE"), resError, 0},
        {"functions too deep", args(max + 1), resError, 0},
        // What overflowed the stack or took seconds and hundreds of
        // megabytes before: 8 KB of signs or "1+", 100 KB of brackets.
        {"8 KB of signs", QString(8192, QLatin1Char('-')) + QStringLiteral("1"), resError, 0},
        {"8 KB of 1+", chain(4096), resError, 0},
        {"100 KB of brackets", brackets(50000), resError, 0},
        {"100 KB of unclosed brackets", QString(100000, QLatin1Char('(')), resError, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TssQREvaluator ev;
        ev.Prepare(c.Text);
        // Text that nests too deeply still counts as prepared; the refusal shows only as a
        // resError value, without an exception.
        EXPECT_TRUE(ev.Prepared());
        const TssQREvResult r = ev.Value();
        EXPECT_EQ(r.Kind, c.Kind);
        if (c.Kind == resInt) {
            EXPECT_EQ(r.intResult, c.Value);
        }
    }
    // A long text that does not nest is no problem: 20000 arguments.
    const QString wide = QStringLiteral("COPY('abc'") + QStringLiteral(", 1 + 2").repeated(20000) + QLatin1Char(')');
    TssQREvaluator ev;
    EXPECT_EQ(ev.Calculate(wide).Kind, resError); // COPY takes three arguments
    // The same evaluator works again after the failed call. The start position is itself an
    // expression: 1 + 1 = 2, so one character from position 2 is "b".
    EXPECT_EQ(ev.Calculate(QStringLiteral("COPY('abc', 1 + 1, 1)")).strResult, QStringLiteral("b"));
}
