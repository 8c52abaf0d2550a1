/*
 * Pins down what the message table lookup, the table parser and the text formatter return. The
 * lookup tests read the compiled-in table, so they need ids 4990 to 4992 present there and 4999
 * absent, while the parser and Format tests carry their own input. Format is checked from two case
 * tables: one compares the resulting text, the other expects EConvertError. The tests share no
 * state and can run in any order.
 */
#include "platform/rtl/ResStrings.h"

#include <gtest/gtest.h>

#include <climits>

TEST(ResStrings, LoadStrReadsTheCompiledInTable)
{
    // The %s comes back untouched, since LoadStr does not format; FmtLoadStr fills the same entry
    // below.
    EXPECT_EQ(LoadStr(4990), QStringLiteral("テスト%sです"));
    // Escapes are already resolved here: the result holds a real line break, a real tab and single
    // backslashes.
    EXPECT_EQ(LoadStr(4991), QStringLiteral("1行目\n2行目\t(タブ) \\終わり\\"));
    // QString() equals any empty string, so this does not tell a null result from an empty one.
    for (int unknown : {4999, 0, -1, 127, INT_MAX})
        EXPECT_EQ(LoadStr(unknown), QString()) << unknown;
}

TEST(ResStrings, FmtLoadStrFormatsTheText)
{
    EXPECT_EQ(FmtLoadStr(4990, "ABC"), QStringLiteral("テストABCです"));
    EXPECT_EQ(FmtLoadStr(4992, QStringLiteral("山田"), 3), QStringLiteral("山田さんの伝票が3件あります"));
    // A QVariantList is taken as the argument list itself, not as one argument.
    EXPECT_EQ(FmtLoadStr(4990, QVariantList{QStringLiteral("x")}), QStringLiteral("テストxです"));
    EXPECT_EQ(FmtLoadStr(4999, 1), QString()); // unknown id: nothing to format
}

TEST(ResStrings, ParseStrTableReadsEntriesEscapesAndSkipsTheRest)
{
    const QString text = QStringLiteral(
        "# comment\r\n"
        "\r\n"
        "128\tfirst\r\n"
        "129\t  leading and trailing spaces  \n"
        "130\ta\\nb\\tc\\\\d\n"
        "131\tC:\\QB\\data\\\n"      // other backslashes stay as they stand
        "132\t\n"                     // an empty text is an entry
        "133\ttab\tinside\n"          // only the first tab separates
        "134\told\n"
        "134\tnew\n"                  // the later entry wins
        "abc\tnot an id\n"
        "12x\tnot an id\n"
        "\tno id\n"
        " 135\tspace before the id\n"
        "136 no tab\n"
        "#137\tcommented out\n"
        "138\t\\\\n is no line break");
    const QHash<int, QString> t = ParseStrTable(text);
    const QHash<int, QString> expected = {
        {128, QStringLiteral("first")},
        {129, QStringLiteral("  leading and trailing spaces  ")},
        {130, QStringLiteral("a\nb\tc\\d")},
        {131, QStringLiteral("C:\\QB\\data\\")},
        {132, QString()},
        {133, QStringLiteral("tab\tinside")},
        {134, QStringLiteral("new")},
        {138, QStringLiteral("\\n is no line break")},
    };
    // Comparing the whole hash also catches a skipped line, such as 135 or 136, that slips in as
    // an extra key.
    EXPECT_EQ(t, expected);
}

namespace {

// Fmt and Expected point at string literals, which outlive the test; only Args owns data.
struct RsTestCase {
    const char16_t* Fmt;
    QVariantList Args;
    const char16_t* Expected;
};

} // namespace

TEST(ResStrings, FormatFollowsTheRuntimeConversions)
{
    // An index as in %1:s counts from 0 and a bare %1 from 1. After %0:s a plain %s goes on with
    // argument 1, hence "a b a". A * takes its number from the list ahead of the value: {5, 42} is
    // width 5, value 42. A bare index is one digit, so %10 is argument 1 followed by a 0.
    const std::vector<RsTestCase> cases = {
        // text and percent
        {u"plain text", {}, u"plain text"},
        {u"100%%", {}, u"100%"},
        {u"%s", {QStringLiteral("abc")}, u"abc"},
        {u"[%S]", {QStringLiteral("大文字")}, u"[大文字]"},
        {u"%5s|%-5s|", {QStringLiteral("ab"), QStringLiteral("cd")}, u"   ab|cd   |"},
        {u"%.2s", {QStringLiteral("abcdef")}, u"ab"},
        {u"%4s|", {QStringLiteral("日本")}, u"  日本|"},
        {u"%s", {FormatArg('A')}, u"A"},
        {u"%s", {FormatArg(u'あ')}, u"あ"},
        // integers
        {u"%d", {42}, u"42"},
        {u"%D", {-7}, u"-7"},
        {u"%5d|", {42}, u"   42|"},
        {u"%-5d|", {42}, u"42   |"},
        {u"%05d", {42}, u"   42"}, // no zero flag: 05 is a width
        {u"%.3d", {7}, u"007"},
        {u"%.3d", {-7}, u"-007"},
        {u"%6.3d|", {7}, u"   007|"},
        {u"%d", {FormatArg(1000000000000LL)}, u"1000000000000"},
        {u"%d", {FormatArg(LLONG_MIN)}, u"-9223372036854775808"},
        {u"%d", {FormatArg(4000000000u)}, u"4000000000"},
        {u"%u", {-1}, u"4294967295"},
        {u"%x", {255}, u"FF"},
        {u"%.4x", {255}, u"00FF"},
        {u"%x", {-1}, u"FFFFFFFF"},
        // floating point, rounding half away from zero
        {u"%f", {1.5}, u"1.50"},
        {u"%f", {3}, u"3.00"},
        {u"%.0f", {2.5}, u"3"},
        {u"%.0f", {-2.5}, u"-3"},
        {u"%.2f", {0.125}, u"0.13"},
        {u"%.2f", {2.675}, u"2.67"}, // the double lies below 2.675
        {u"%.1f", {0.05}, u"0.1"},
        {u"%.3f", {99.9996}, u"100.000"},
        {u"%8.2f|", {-3.14159}, u"   -3.14|"},
        {u"%n", {1234567.891}, u"1,234,567.89"},
        {u"%.0n", {999.5}, u"1,000"},
        {u"%.0n", {-1234567.0}, u"-1,234,567"},
        {u"%e", {1234.5}, u"1.23450000000000E+003"},
        {u"%.3e", {-0.00012345}, u"-1.23E-004"},
        {u"%g", {1234.5}, u"1234.5"},
        {u"%g", {0.1}, u"0.1"},
        // argument index and '*'
        {u"%1:s %0:s", {QStringLiteral("a"), QStringLiteral("b")}, u"b a"},
        {u"%0:s %s %0:s", {QStringLiteral("a"), QStringLiteral("b")}, u"a b a"},
        {u"%*d|", {5, 42}, u"   42|"},
        {u"%-*d|", {4, 7}, u"7   |"},
        {u"%.*f", {1, 2.25}, u"2.3"},
        // positional %1 ... %9
        {u"%1さんの伝票%2件", {QStringLiteral("山田"), 3}, u"山田さんの伝票3件"},
        {u"%2-%1", {QStringLiteral("a"), QStringLiteral("b")}, u"b-a"},
        {u"%1%%", {50}, u"50%"},
        {u"%1", {1.5}, u"1.5"},
        {u"%s:%1", {QStringLiteral("x")}, u"x:x"},
        {u"%10件", {QStringLiteral("a")}, u"a0件"},
    };
    for (const RsTestCase& c : cases) {
        const QString fmt = QString::fromUtf16(c.Fmt);
        // Catching inside the loop lets one raising case be reported with its format while the
        // remaining cases still run.
        try {
            EXPECT_EQ(Format(fmt, c.Args), QString::fromUtf16(c.Expected)) << fmt.toStdString();
        } catch (const Exception& e) {
            ADD_FAILURE() << fmt.toStdString() << " raised " << e.what();
        }
    }
    // The variadic form converts C++ arguments.
    EXPECT_EQ(Format(QStringLiteral("%s=%d (%.1f) %s"), "名前", short(-3), 0.25f, std::string("std")),
              QStringLiteral("名前=-3 (0.3) std"));
}

TEST(ResStrings, FormatRaisesOnBadConversionsAndArguments)
{
    // Argument types are strict: %d refuses the text "12", 1.5 and true, and %s refuses 12,
    // although %f accepts the integer 3 in the table above. The other cases run out of arguments,
    // name an unknown conversion or break off too early.
    const std::vector<std::pair<const char16_t*, QVariantList>> cases = {
        {u"%d", {QStringLiteral("12")}},
        {u"%d", {1.5}},
        {u"%d", {true}},
        {u"%s", {12}},
        {u"%f", {QStringLiteral("1.5")}},
        {u"%s %s", {QStringLiteral("one")}},
        {u"%d", {}},
        {u"%2", {QStringLiteral("one")}},
        {u"%5:s", {QStringLiteral("one")}},
        {u"trailing %", {}},
        {u"%y", {1}},
        {u"%m", {1.0}},
        {u"%.d", {1}},
        {u"%-", {1}},
    };
    for (const auto& [fmt, args] : cases)
        EXPECT_THROW(Format(QString::fromUtf16(fmt), args), EConvertError) << QString::fromUtf16(fmt).toStdString();
    // EXPECT_THROW does not hand over the exception, so it is caught by hand to read its message.
    try {
        Format(QStringLiteral("%d件"), QVariantList{QStringLiteral("x")});
        // Reached only when Format returns normally; without it a missing exception would pass
        // unnoticed.
        ADD_FAILURE();
    } catch (const EConvertError& e) {
        // The message quotes the entire format string, not just the failing %d.
        EXPECT_EQ(e.Message(), QStringLiteral("Format '%d件' invalid or incompatible with argument"));
    }
}
