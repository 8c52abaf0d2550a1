#include "util/ssStrUtils.h"

#include "platform/rtl/Currency.h"

#include <gtest/gtest.h>

namespace {

// Shift-JIS bytes of a text, from its code page 932 encoding.
QByteArray sutSjisOf(const char16_t* s)
{
    return StringToAnsi(QString::fromUtf16(s));
}

QString sutStr(const char16_t* s)
{
    return QString::fromUtf16(s);
}

} // namespace

TEST(ssStrUtilsTest, ZeroPadNumberPadsCutsAndSigns)
{
    struct Case {
        int Value;
        int Digits;
        const char* Expected;
    } cases[] = {
        {-5, 3, "-005"}, {12345, 3, "345"}, {7, 0, ""}, {42, 5, "00042"},
        {0, 2, "00"},    {-12345, 3, "-345"}, {-2147483647 - 1, 10, "-2147483648"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZeroPadNumber(c.Value, c.Digits), QLatin1String(c.Expected)) << c.Value << " " << c.Digits;
}

TEST(ssStrUtilsTest, BooleanTexts)
{
    EXPECT_EQ(BooleanToText(true), u"True");
    EXPECT_EQ(BooleanToText(false), u"False");
    EXPECT_TRUE(TextToBoolean(sutStr(u"TRUE")));
    EXPECT_TRUE(TextToBoolean(sutStr(u"true")));
    EXPECT_FALSE(TextToBoolean(sutStr(u" True")));
    EXPECT_FALSE(TextToBoolean(sutStr(u"1")));
}

TEST(ssStrUtilsTest, DigitAndAlphabetTests)
{
    EXPECT_TRUE(IsDigitOnly(QString()));
    EXPECT_TRUE(IsDigitOnly(sutStr(u"0123")));
    EXPECT_FALSE(IsDigitOnly(sutStr(u"12abc")));
    EXPECT_FALSE(IsDigitOnly(sutStr(u"12\n"))); // a line break at the end is no digit
    EXPECT_FALSE(IsDigitOnly(sutStr(u"１２"))); // full-width digits are not 0-9
    EXPECT_TRUE(IsAlphabetOnly(QString()));
    EXPECT_TRUE(IsAlphabetOnly(sutStr(u"AbZz")));
    EXPECT_FALSE(IsAlphabetOnly(sutStr(u"Ab1")));
    EXPECT_FALSE(IsAlphabetOnly(sutStr(u"Ａ")));
}

TEST(ssStrUtilsTest, IsNumericStringTable)
{
    struct Case {
        const char16_t* Text;
        bool Expected;
    } cases[] = {
        {u"", true},     {u"1,234", true}, {u"+12.", true},  {u"-0.50", true}, {u"12", true},
        {u"1,2,3", true}, {u"+", false},   {u"-", false},    {u".", false},    {u",", false},
        {u".5", false},  {u"1e3", false},  {u"１２", false}, {u"12abc", false}, {u"abc12", false},
        {u"1.2.3", false}, {u"12\n", false}, {u" 12", false}, {u"--1", false},  {u"1-", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsNumericString(sutStr(c.Text)), c.Expected) << QString::fromUtf16(c.Text).toStdString();
}

TEST(ssStrUtilsTest, TextToCurrencyIsExactFixedPoint)
{
    struct Case {
        const char* Text;
        std::int64_t Raw;
    } cases[] = {
        {"0.1", 1000},
        {"1234.5", 12345000},
        {"-0.0001", -1},
        {"  12 ", 120000},
        {".5", 5000},
        {"5.", 50000},
        {"+3", 30000},
        {"1.5e3", 15000000},
        {"25e-5", 2},    // 2.5 units, a tie, to even -> 2
        {"0.00015", 2},  // 1.5 units, a tie, to even -> 2
        {"0.00025", 2},  // 2.5 units, a tie, to even -> 2
        {"0.000251", 3}, // above the tie
        {"-0.00035", -4},
        {"0.00004", 0},
        {"0.000000001", 0},
        // More digits than a double holds: still exact.
        {"922337203685477.5807", std::numeric_limits<std::int64_t>::max()},
        {"-922337203685477.5808", std::numeric_limits<std::int64_t>::min()},
        {"123456789012345.6789", 1234567890123456789LL},
    };
    for (const Case& c : cases) {
        Currency v;
        ASSERT_TRUE(TryTextToCurrency(QString::fromLatin1(c.Text), v)) << c.Text;
        EXPECT_EQ(v.Raw(), c.Raw) << c.Text;
    }
}

TEST(ssStrUtilsTest, TextToCurrencyRefusesWhatIsNotANumber)
{
    const char16_t* bad[] = {u"", u" ", u"12abc", u"abc", u"1,234", u"１２", u"+", u"-", u".", u"1e", u"1e+",
                             u"1.2.3", u"1 2", u"12\n", u"0x10", u"922337203685477.5808", u"1e20", u"nan", u"inf"};
    for (const char16_t* t : bad) {
        Currency v = Currency::FromRaw(77);
        EXPECT_FALSE(TryTextToCurrency(sutStr(t), v)) << QString::fromUtf16(t).toStdString();
        EXPECT_EQ(v.Raw(), 77) << "left unchanged";
    }
    EXPECT_THROW(TextToCurrency(sutStr(u"12abc")), EConvertError);
    EXPECT_EQ(TextToCurrency(sutStr(u"-1234.5678")).Raw(), -12345678);
}

TEST(ssStrUtilsTest, WidthRule)
{
    EXPECT_EQ(ByteLength(sutStr(u"ｱｲｳ")), 3);
    EXPECT_EQ(ByteLength(sutStr(u"アイウ")), 6);
    EXPECT_EQ(ByteLength(sutStr(u"Aあ")), 3);
    EXPECT_EQ(ByteLength(sutStr(u"é")), 1);
    EXPECT_EQ(ByteLength(sutStr(u"€")), 2);
    EXPECT_EQ(ByteLength(sutStr(u"😀")), 4); // a surrogate pair: two full-width units
    // The edges of the one-byte set.
    struct Case {
        char16_t C;
        int Width;
    } cases[] = {
        {0x0000, 1}, {0x007F, 1}, {0x0080, 1}, {0x0081, 2}, {0x00A0, 2}, {0x00A1, 1}, {0x00A4, 2},
        {0x00A5, 1}, {0x00A6, 1}, {0x00A7, 2}, {0x00AD, 1}, {0x00AE, 1}, {0x00AF, 2}, {0x00B2, 1},
        {0x00BB, 2}, {0x00BF, 2}, {0x00C0, 1}, {0x00D6, 1}, {0x00D7, 2}, {0x00D8, 1}, {0x00F6, 1},
        {0x00F7, 2}, {0x00F8, 1}, {0x00FF, 1}, {0x0100, 2}, {0xF8EF, 2}, {0xF8F0, 1}, {0xF8F3, 1},
        {0xF8F4, 2}, {0xFF60, 2}, {0xFF61, 1}, {0xFF9F, 1}, {0xFFA0, 2}, {0x3000, 2}, {0xD83D, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CharByteWidth(QChar(c.C)), c.Width) << std::hex << unsigned(c.C);
    EXPECT_TRUE(IsHankakuString(QString()));
    EXPECT_TRUE(IsHankakuString(sutStr(u"Aｱé")));
    EXPECT_FALSE(IsHankakuString(sutStr(u"Aア")));
}

TEST(ssStrUtilsTest, WidthRuleMatchesTheCodePage)
{
    // Every character the code page stores in one byte is half-width and
    // every double-byte one full-width: ByteLength is the length of the bytes.
    const QString s = sutStr(u"Ab1 ｱﾞ。あ漢〜～－①髙﨑¥¦") + QChar(0x0080) + QChar(0xF8F0) + QChar(0xF8F3);
    EXPECT_EQ(ByteLength(s), StringToAnsi(s).size());
}

TEST(ssStrUtilsTest, AnsiConversionRoundTrips)
{
    const QString s = sutStr(u"～－①髙﨑∥ ｶﾞ ABC\\~");
    EXPECT_EQ(AnsiToString(StringToAnsi(s)), s);
    // The JIS forms that input methods on Linux type are stored as the code
    // page's characters, not lost as "?".
    struct Case {
        char16_t Jis;
        char16_t Cp932;
    } jis[] = {{0x301C, 0xFF5E}, {0x2016, 0x2225}, {0x2212, 0xFF0D}, {0x2014, 0x2015},
               {0x00A2, 0xFFE0}, {0x00A3, 0xFFE1}, {0x00AC, 0xFFE2}};
    for (const Case& c : jis) {
        const QByteArray b = StringToAnsi(sutStr(u"a") + QChar(c.Jis));
        EXPECT_EQ(b, StringToAnsi(sutStr(u"a") + QChar(c.Cp932))) << std::hex << unsigned(c.Jis);
        EXPECT_EQ(AnsiToString(b), sutStr(u"a") + QChar(c.Cp932)) << std::hex << unsigned(c.Jis);
    }
    // The single bytes that only Windows assigns survive both ways.
    const QByteArray winBytes("\x80\xA0\xFD\xFE\xFF", 5);
    const QString w = AnsiToString(winBytes);
    EXPECT_EQ(w, QString() + QChar(0x0080) + QChar(0xF8F0) + QChar(0xF8F1) + QChar(0xF8F2) + QChar(0xF8F3));
    EXPECT_EQ(StringToAnsi(w), winBytes);
}

TEST(ssStrUtilsTest, EveryByteBelow80IsTheCharacterOfItsCode)
{
    // Also the control bytes 1A, 1C and 7F, which the converter turns around
    // among themselves, and whether or not the text also holds a byte that
    // only Windows assigns (which takes the way byte by byte).
    for (const QByteArray& besides : {QByteArray("A"), QByteArray("\xFF"), QByteArray("\x82\xA0")}) {
        for (int b = 1; b < 0x80; ++b) {
            const QByteArray bytes = besides + QByteArray(1, char(b)) + besides;
            const QString text = AnsiToString(bytes);
            ASSERT_EQ(text.size(), 2 * AnsiToString(besides).size() + 1) << std::hex << b;
            EXPECT_EQ(text.at(text.size() / 2).unicode(), char16_t(b)) << std::hex << b;
            EXPECT_EQ(StringToAnsi(text), bytes) << std::hex << b;
        }
    }
    EXPECT_EQ(StringToAnsi(QString(QChar(0x7F))), QByteArray("\x7F"));
    EXPECT_EQ(AnsiToString(QByteArray("\xFF\x7F")), QString() + QChar(0xF8F3) + QChar(0x7F));
}

TEST(ssStrUtilsTest, AnsiConversionOfWhatTheCodePageLacks)
{
    // A missing character becomes one "?" byte, not the converter's double
    // byte substitute.
    EXPECT_EQ(StringToAnsi(sutStr(u"a€b")), QByteArray("a?b"));
    // A character outside the basic plane is one character: one "?"; a
    // half of a pair standing alone is one too.
    EXPECT_EQ(StringToAnsi(sutStr(u"😀")), QByteArray("?"));
    EXPECT_EQ(StringToAnsi(sutStr(u"a😀b𠀋")), QByteArray("a?b?"));
    EXPECT_EQ(StringToAnsi(QString(QChar(0xD83D)) + QStringLiteral("x")), QByteArray("?x"));
    EXPECT_EQ(StringToAnsi(sutStr(u"¥")), QByteArray("\\"));
    // Bytes that are no character become U+FFFD; nothing is dropped.
    EXPECT_EQ(AnsiToString(QByteArray("A\x82", 2)), sutStr(u"A\uFFFD"));
    EXPECT_EQ(AnsiToString(QByteArray("\x82\x20Z", 3)), sutStr(u"\uFFFD Z"));
    EXPECT_EQ(AnsiToString(QByteArray("\x81\xAD", 2)), sutStr(u"\uFFFD"));
}

TEST(ssStrUtilsTest, AnsiEncoderGivesEachTextTheBytesItWouldHaveAlone)
{
    // One encoder for a run of texts: a text with a character the code page
    // lacks (or a turned control) changes nothing for the texts after it,
    // and the Windows forms of the JIS signs stay as each text alone gets
    // them.
    const QString texts[] = {sutStr(u"山田,商店\r\n"), sutStr(u"a€b\r\n"), sutStr(u"〜‖−—¢£¬¥ｱ\r\n"), QString(),
                             sutStr(u"x\x1Ay\r\n"),    sutStr(u"¥\r\n"),   sutStr(u"a😀b𠀋"),             sutStr(u"①㈱髙﨑\r\n")};
    TAnsiEncoder enc;
    QByteArray all("head:");
    QByteArray expected("head:");
    for (const QString& t : texts) {
        enc.Append(t, all);
        expected += StringToAnsi(t);
        EXPECT_EQ(all, expected) << t.toStdString();
    }
}

TEST(ssStrUtilsTest, SafeStringPrimitives)
{
    EXPECT_EQ(SafeCopy(sutStr(u"abcdef"), 0, 2), u"ab");
    EXPECT_EQ(SafeCopy(sutStr(u"abcdef"), -5, 2), u"ab");
    EXPECT_EQ(SafeCopy(sutStr(u"abcdef"), 5, 10), u"ef");
    EXPECT_EQ(SafeCopy(sutStr(u"abcdef"), 7, 1), u"");
    EXPECT_EQ(SafeCopy(sutStr(u"abcdef"), 2, 0), u"");
    EXPECT_EQ(SafeCopy(QString(), 1, 3), u"");

    QString s = sutStr(u"abcdef");
    SafeDelete(s, 0, 2);
    EXPECT_EQ(s, u"cdef");
    SafeDelete(s, 3, 100);
    EXPECT_EQ(s, u"cd");
    SafeDelete(s, 9, 1);
    SafeDelete(s, 1, -1);
    EXPECT_EQ(s, u"cd");

    QString t = sutStr(u"abc");
    SafeInsert(sutStr(u"X"), t, -3);
    EXPECT_EQ(t, u"Xabc");
    SafeInsert(sutStr(u"Y"), t, 99); // beyond the end appends, no padding
    EXPECT_EQ(t, u"XabcY");
    SafeInsert(sutStr(u"Z"), t, 3);
    EXPECT_EQ(t, u"XaZbcY");

    EXPECT_EQ(SafePos(sutStr(u"cd"), sutStr(u"abcdcd")), 3);
    EXPECT_EQ(SafePos(sutStr(u"x"), sutStr(u"abc")), 0);
    EXPECT_EQ(SafePos(QString(), sutStr(u"abc")), 0);
}

TEST(ssStrUtilsTest, SafePosAFindsOnlyWholeCharacters)
{
    // ソ is 0x83 0x5C: its trail byte is a backslash. A search for "\"
    // must not find it there, only the real backslash after it.
    const QByteArray s = sutSjisOf(u"ソ\\");
    ASSERT_EQ(s, QByteArray("\x83\x5C\x5C", 3));
    EXPECT_EQ(SafePosA(QByteArray("\\"), s), 3);
    EXPECT_EQ(SafePosA(QByteArray("\\"), sutSjisOf(u"ソ")), 0);
    EXPECT_EQ(SafePosA(QByteArray(), s), 0);
    EXPECT_EQ(SafePosA(sutSjisOf(u"い"), sutSjisOf(u"あいう")), 3);
}

TEST(ssStrUtilsTest, SafeCopyANeverSplitsACharacter)
{
    const QByteArray aiu = sutSjisOf(u"あいう");
    ASSERT_EQ(aiu.size(), 6);
    struct Case {
        int Index;
        int Count;
        const char16_t* Expected;
    } cases[] = {
        {2, 4, u"い"},  {1, 3, u"あ"},  {1, 6, u"あいう"}, {1, 100, u"あいう"}, {0, 2, u"あ"},
        {2, 1, u""},    {3, 2, u"い"},  {4, 3, u"う"},    {5, 2, u"う"},       {7, 1, u""},
        {1, 0, u""},    {1, 1, u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SafeCopyA(aiu, c.Index, c.Count), sutSjisOf(c.Expected)) << c.Index << " " << c.Count;
    // Single and double bytes mixed: "aあb".
    const QByteArray mixed = sutSjisOf(u"aあb");
    EXPECT_EQ(SafeCopyA(mixed, 1, 2), QByteArray("a"));
    EXPECT_EQ(SafeCopyA(mixed, 3, 2), QByteArray("b"));
    EXPECT_EQ(SafeCopyA(mixed, 2, 3), sutSjisOf(u"あb"));
}

TEST(ssStrUtilsTest, ByteKindScan)
{
    // "ソ\" then a half-width kana: 0x83 0x5C 0x5C 0xB1.
    const QByteArray s("\x83\x5C\x5C\xB1", 4);
    EXPECT_EQ(MbcsByteKindAt(s, 1), mbLeadByte);
    EXPECT_EQ(MbcsByteKindAt(s, 2), mbTrailByte);
    EXPECT_EQ(MbcsByteKindAt(s, 3), mbSingleByte);
    EXPECT_EQ(MbcsByteKindAt(s, 4), mbSingleByte);
    EXPECT_EQ(MbcsByteKindAt(s, 0), mbSingleByte);
    EXPECT_EQ(MbcsByteKindAt(s, 5), mbSingleByte);
    // A trail byte that has a lead-byte value is still a trail byte.
    const QByteArray t("\x88\x9F\x88\x9F", 4); // 亜亜
    EXPECT_TRUE(IsLeadByteAt(t, 3));
    EXPECT_TRUE(IsTrailByteAt(t, 2));
    EXPECT_TRUE(IsTrailByteAt(t, 4));
    // A NUL on the way answers single.
    const QByteArray z("\x00\x88\x9F", 3);
    EXPECT_EQ(MbcsByteKindAt(z, 2), mbSingleByte);
    EXPECT_EQ(MbcsByteKindAt(z, 3), mbSingleByte);

    EXPECT_TRUE(IsLeadByte(0x81));
    EXPECT_TRUE(IsLeadByte(0x9F));
    EXPECT_TRUE(IsLeadByte(0xE0));
    EXPECT_TRUE(IsLeadByte(0xFC));
    EXPECT_FALSE(IsLeadByte(0x80));
    EXPECT_FALSE(IsLeadByte(0xA0));
    EXPECT_FALSE(IsLeadByte(0xDF));
    EXPECT_FALSE(IsLeadByte(0xFD));
    EXPECT_FALSE(IsLeadByte('A'));

    EXPECT_EQ(CodeToMbcsChar(0x82A0), QByteArray("\x82\xA0", 2));
    EXPECT_EQ(CodeToMbcsChar(0x0041), QByteArray("\x00\x41", 2));
}

TEST(ssStrUtilsTest, CopyByWidthTable)
{
    struct Case {
        const char16_t* Text;
        int Start;
        int Width;
        const char16_t* Expected;
    } cases[] = {
        {u"あいう", 2, 4, u"い"},      // あ begins before column 2, う would end in 6
        {u"あいう", 1, 4, u"あい"},
        {u"あいう", 1, 5, u"あい"},    // う would end beyond column 5
        {u"あいう", 0, 2, u"あ"},      // start below 1 is 1
        {u"aあb", 2, 3, u"あb"},
        {u"aあb", 3, 2, u"b"},         // column 3 is the second half of あ
        {u"abcdef", 3, 2, u"cd"},
        {u"abc", 1, 0, u""},
        {u"abc", 5, 3, u""},
        {u"ｱｲｳｴ", 2, 2, u"ｲｳ"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CopyByWidth(sutStr(c.Text), c.Start, c.Width), sutStr(c.Expected))
            << QString::fromUtf16(c.Text).toStdString() << " " << c.Start << " " << c.Width;
    // A surrogate pair is never cut in half: a pair counts 4 columns.
    const QString emoji = sutStr(u"a😀b");
    EXPECT_EQ(CopyByWidth(emoji, 1, 3), u"a"); // would end with the high half
    EXPECT_EQ(CopyByWidth(emoji, 4, 3), u"b"); // would begin with the low half
    EXPECT_EQ(CopyByWidth(emoji, 1, 6), emoji);
}

TEST(ssStrUtilsTest, TrimZen)
{
    const QString inner = sutStr(u"あ　い");
    EXPECT_EQ(TrimZen(sutStr(u" 　") + inner + sutStr(u"　 ")), inner);
    EXPECT_EQ(TrimRightZen(sutStr(u"x \t　 　\n")), u"x");
    EXPECT_EQ(TrimLeftZen(sutStr(u"　 \x01　x　")), sutStr(u"x　"));
    EXPECT_EQ(TrimRightZen(sutStr(u"　x　")), sutStr(u"　x"));
    EXPECT_EQ(TrimZen(sutStr(u"　 　")), u"");
    EXPECT_EQ(TrimZen(QString()), u"");
}

TEST(ssStrUtilsTest, ReplaceAll)
{
    QString s = sutStr(u"a-b-c");
    EXPECT_EQ(ReplaceAllStr(s, sutStr(u"-"), sutStr(u"--")), u"a--b--c"); // new contains old: no loop
    EXPECT_EQ(s, u"a--b--c");
    QString t = sutStr(u"aaa");
    EXPECT_EQ(ReplaceAllStr(t, sutStr(u"aa"), sutStr(u"b")), u"ba");
    QString u = sutStr(u"Abc");
    EXPECT_EQ(ReplaceAllStr(u, sutStr(u"a"), sutStr(u"x")), u"Abc"); // case-sensitive
    QString e = sutStr(u"abc");
    EXPECT_EQ(ReplaceAllStr(e, QString(), sutStr(u"x")), u"abc");

    // On ANSI strings the trail byte of ソ is not a backslash to replace.
    QByteArray a = sutSjisOf(u"ソ\\ソ");
    EXPECT_EQ(ReplaceAllStrA(a, QByteArray("\\"), QByteArray("/")), sutSjisOf(u"ソ/ソ"));
    EXPECT_EQ(a, sutSjisOf(u"ソ/ソ"));
}

TEST(ssStrUtilsTest, IsZenkakuString)
{
    EXPECT_TRUE(IsZenkakuString(QString()));
    EXPECT_TRUE(IsZenkakuString(sutStr(u"あア漢１")));
    EXPECT_FALSE(IsZenkakuString(sutStr(u"あa")));
    EXPECT_FALSE(IsZenkakuString(sutStr(u"ｱ")));
    EXPECT_FALSE(IsZenkakuString(sutStr(u"€"))); // not in the code page: "?"
}

TEST(ssStrUtilsTest, ZenkakuHankakuConversions)
{
    struct Case {
        const char16_t* Han;
        const char16_t* Zen;
    } both[] = {
        {u"ｶﾞｷﾞﾊﾟ ABC", u"ガギパ　ＡＢＣ"},
        {u"\\", u"￥"},
        {u"\"'`", u"”’‘"},
        {u"ｳﾞｧ", u"ヴァ"},
        {u"ｰ｡｢｣､･ｦ", u"ー。「」、・ヲ"},
        {u"ﾝﾞﾟ", u"ン゛゜"},
        {u"~!09az", u"～！０９ａｚ"},
    };
    for (const Case& c : both) {
        EXPECT_EQ(ToZenkaku(sutStr(c.Han)), sutStr(c.Zen)) << QString::fromUtf16(c.Han).toStdString();
        EXPECT_EQ(ToHankaku(sutStr(c.Zen)), sutStr(c.Han)) << QString::fromUtf16(c.Zen).toStdString();
    }
    // One way only.
    EXPECT_EQ(ToZenkaku(sutStr(u"ｱﾞ")), sutStr(u"ア゛")); // no voiced form: the mark stays separate
    EXPECT_EQ(ToZenkaku(sutStr(u"\x7F")), sutStr(u"\x7F"));
    EXPECT_EQ(ToZenkaku(sutStr(u"あ漢")), sutStr(u"あ漢"));
    EXPECT_EQ(ToHankaku(sutStr(u"＂＇＼｀")), sutStr(u"＂＇＼｀")); // not in the table
    EXPECT_EQ(ToHankaku(sutStr(u"ひらがな漢字")), sutStr(u"ひらがな漢字"));
    EXPECT_EQ(ToHankaku(sutStr(u"ヵヶ")), sutStr(u"ヵヶ"));
}

TEST(ssStrUtilsTest, KatakanaToHiragana)
{
    EXPECT_EQ(KatakanaToHiragana(sutStr(u"ヴァイオリン")), sutStr(u"う゛ぁいおりん"));
    EXPECT_EQ(KatakanaToHiragana(sutStr(u"ァンー・ヵヶｱA")), sutStr(u"ぁんー・ヵヶｱA"));
}
