/*
 * Checks, without a database connection, what happens to SQL text before it reaches the engine and
 * to an error after it comes back. Named markers are rewritten to question marks, with their names
 * kept in marker order. A second step folds repeated names and records which distinct name each
 * marker takes, so one value can feed several markers. The tests share no fixture, and most run a
 * table of inputs through one function.
 */
#include "platform/db/FDError.h"
#include "platform/db/FDSQLParams.h"

#include <gtest/gtest.h>

// Names keeps one entry per question mark, in order and as spelled, so ":X OR :x" gives both "X"
// and "x". A doubled colon shrinks to one and is no marker, and a colon before a digit or a space
// stays text. An unterminated literal runs to the end of the text, so the ":X" in it is left
// alone.
TEST(FDSQLParams, NamedMarkersBecomePositionalOutsideLiteralsAndComments)
{
    const struct {
        const char* sql;
        const char* text;
        QStringList names;
    } cases[] = {
        {"SELECT * FROM T WHERE A = :A AND B = :b_2", "SELECT * FROM T WHERE A = ? AND B = ?", {"A", "b_2"}},
        // the same name twice is two markers bound to one value
        {"WHERE A = :X OR B = :x", "WHERE A = ? OR B = ?", {"X", "x"}},
        {"WHERE S = ':NOT' AND T = :YES", "WHERE S = ':NOT' AND T = ?", {"YES"}},
        {"WHERE S = 'it''s :NOT' AND T=:Y", "WHERE S = 'it''s :NOT' AND T=?", {"Y"}},
        {"SELECT \"A:B\" FROM T WHERE A=:P", "SELECT \"A:B\" FROM T WHERE A=?", {"P"}},
        {"SELECT 1 -- :NOT here\nFROM T WHERE A=:P", "SELECT 1 -- :NOT here\nFROM T WHERE A=?", {"P"}},
        {"SELECT /* :NOT\n :NOR */ :P FROM T", "SELECT /* :NOT\n :NOR */ ? FROM T", {"P"}},
        {"INTO ::V WHERE A = :P", "INTO :V WHERE A = ?", {"P"}},
        {"A=:P1,B=:P2)", "A=?,B=?)", {"P1", "P2"}},
        {"TIME ': 12' :1 : X", "TIME ': 12' :1 : X", {}},
        {"WHERE S = 'unterminated :X", "WHERE S = 'unterminated :X", {}},
        {"SELECT :名前 FROM T", "SELECT ? FROM T", {"名前"}},
    };
    for (const auto& c : cases) {
        const TFDParsedSQL p = FDParseSQLParams(QString::fromUtf8(c.sql));
        EXPECT_EQ(p.Text, QString::fromUtf8(c.text)) << c.sql;
        EXPECT_EQ(p.Names, c.names) << c.sql;
    }
    // The first spelling wins and keeps its place: "a" folds into "A" and "B" into "b".
    EXPECT_EQ(FDUniqueParamNames({"A", "b", "a", "B", "C"}), QStringList({"A", "b", "C"}));
}

// A text is parsed once and shared; each marker knows which distinct name
// it takes, names are found without case, and only statements that change
// rows are counted.
TEST(FDSQLParams, StatementTextIsParsedOnceAndMapsMarkersToNames)
{
    const QString sql = QStringLiteral("UPDATE T SET A = :a, B = :B WHERE A <> :A AND C = :c");
    const auto t = FDStatementTextOf(sql);
    // Comparing addresses rather than contents shows that the second call got the very object of
    // the first.
    EXPECT_EQ(FDStatementTextOf(sql).get(), t.get());
    EXPECT_EQ(t->Text, QStringLiteral("UPDATE T SET A = ?, B = ? WHERE A <> ? AND C = ?"));
    EXPECT_EQ(t->Names, QStringList({"a", "B", "c"}));
    // One index into Names per question mark: ":a" takes 0, ":B" 1, ":A" 0 again and ":c" 2, so
    // three values fill four markers.
    EXPECT_EQ(t->Markers, std::vector<int>({0, 1, 0, 2}));
    EXPECT_EQ(t->IndexOf(QStringLiteral("A")), 0);
    EXPECT_EQ(t->IndexOf(QStringLiteral("b")), 1);
    EXPECT_EQ(t->IndexOf(QStringLiteral("D")), -1);
    EXPECT_TRUE(t->ChangesRows);
    // without parameters the text goes as it stands
    const auto raw = FDStatementTextOf(QStringLiteral("SELECT :X FROM T"), false);
    EXPECT_EQ(raw->Text, QStringLiteral("SELECT :X FROM T"));
    EXPECT_TRUE(raw->Names.isEmpty());
    EXPECT_FALSE(raw->ChangesRows);
    // The first keyword decides, whatever its case, once blanks and both kinds of comment are
    // skipped. EXECUTE BLOCK counts even with an empty body.
    for (const char* s : {"insert into T values (1)", " -- note\n/* c */ DELETE FROM T", "MERGE INTO T", "EXECUTE BLOCK AS BEGIN END"})
        EXPECT_TRUE(FDChangesRows(QString::fromLatin1(s))) << s;
    // "UPDATE" inside a comment does not count, and an empty text changes nothing.
    for (const char* s : {"SELECT 1 FROM T", "SAVEPOINT S1", "-- UPDATE\nSELECT 1", ""})
        EXPECT_FALSE(FDChangesRows(QString::fromLatin1(s))) << s;
    // IN lists grow to a power of two by repeating their last value
    const struct {
        QVariantList In;
        const char* Marks;
        QVariantList Out;
    } lists[] = {{{1}, ":G0", {1}},
                 {{1, 2}, ":G0, :G1", {1, 2}},
                 {{1, 2, 3}, ":G0, :G1, :G2, :G3", {1, 2, 3, 3}},
                 {{5, 6, 7, 8, 9}, ":G0, :G1, :G2, :G3, :G4, :G5, :G6, :G7", {5, 6, 7, 8, 9, 9, 9, 9}}};
    for (const auto& l : lists) {
        // A copy, because the call pads the list in place to match its markers: three values
        // become four and five become eight. The repeated value leaves what IN matches unchanged.
        QVariantList v = l.In;
        EXPECT_EQ(FDInMarkers(QStringLiteral("G"), v), QString::fromLatin1(l.Marks));
        EXPECT_EQ(v, l.Out);
    }
    QVariantList none;
    // An empty list has no last value to repeat, so it is refused.
    EXPECT_THROW(FDInMarkers(QStringLiteral("G"), none), EFDException);
}

// The code alone does not settle the kind: -204 is a missing object for "Table unknown" but
// ekOther for an ambiguous field, and -902 splits three ways by its text.
TEST(FDError, KindsFollowTheEngineCodesAndTexts)
{
    const struct {
        int code;
        const char* text;
        TFDCommandExceptionKind kind;
    } cases[] = {
        {-803, "violation of PRIMARY or UNIQUE KEY constraint \"INTEG_2\" on table \"T\"", ekUKViolated},
        {-530, "violation of FOREIGN KEY constraint \"INTEG_5\" on table \"C\"", ekFKViolated},
        {-913, "deadlock - update conflicts with concurrent update - concurrent transaction number is 33", ekRecordLocked},
        {-901, "lock conflict on no wait transaction - deadlock", ekRecordLocked},
        {-901, "lock time-out on wait transaction", ekRecordLocked},
        {-204, "Dynamic SQL Error - SQL error code = -204 - Table unknown - NOPE", ekObjNotExists},
        {-206, "Dynamic SQL Error - SQL error code = -206 - Column unknown - NOPE", ekObjNotExists},
        {-204, "Dynamic SQL Error - SQL error code = -204 - Ambiguous field name between table A and table B", ekOther},
        {-811, "multiple rows in singleton select", ekTooManyRows},
        {-902, "Your user name and password are not defined.", ekUserPwdInvalid},
        {-902, "Error reading data from the connection.", ekServerGone},
        {-902, "I/O error during \"open\" operation for file \"/x.fdb\"", ekOther},
        {-104, "Token unknown - line 1, column 1 - SELEC", ekOther},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FDErrorKindOf(c.code, QString::fromUtf8(c.text)), c.kind) << c.text;
}
