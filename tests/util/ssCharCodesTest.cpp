#include "util/ssCharCodes.h"

#include "util/ssStrUtils.h"

#include <gtest/gtest.h>

namespace {

QByteArray sspcBytes(std::initializer_list<int> bytes)
{
    QByteArray r;
    for (int b : bytes)
        r.append(char(b));
    return r;
}

} // namespace

TEST(ssCharCodesTest, WholeTable)
{
    // Every old code, and the character its new code stands for in code
    // page 932: the table and the code page must agree.
    struct Case {
        int Old;
        int New;
        const char16_t* Char;
    } cases[] = {
        {0x81AD, 0x878A, u"㈱"}, {0x81AE, 0x878B, u"㈲"}, {0x81AF, 0x8754, u"Ⅰ"}, {0x81B0, 0x8755, u"Ⅱ"},
        {0x81B1, 0x8756, u"Ⅲ"}, {0x81B2, 0x8757, u"Ⅳ"}, {0x81B3, 0x8758, u"Ⅴ"}, {0x81B4, 0x8759, u"Ⅵ"},
        {0x81B5, 0x875A, u"Ⅶ"}, {0x81B6, 0x875B, u"Ⅷ"}, {0x81B7, 0x875C, u"Ⅸ"}, {0x81D2, 0x8760, u"㌔"},
        {0x81D1, 0x8764, u"㌧"}, {0x81CF, 0x8765, u"㌃"}, {0x81D6, 0x8767, u"㍑"}, {0x81D5, 0x8768, u"㍗"},
        {0x81D0, 0x876A, u"㌦"}, {0x81D7, 0x876C, u"㌫"}, {0x81D8, 0x876E, u"㌻"}, {0x81C1, 0x8772, u"㎎"},
        {0x81C2, 0x8773, u"㎏"}, {0x81C7, 0x8782, u"№"}, {0x81C5, 0x8783, u"㏍"}, {0x81C6, 0x8784, u"℡"},
        {0x81C4, 0x878C, u"㈹"}, {0x81E0, 0x8790, u"≒"}, {0x81DF, 0x8791, u"≡"}, {0x81E7, 0x8792, u"∫"},
        {0x81E3, 0x8795, u"√"}, {0x81DB, 0x8796, u"⊥"}, {0x81DA, 0x8797, u"∠"}, {0x81E6, 0x879A, u"∵"},
        {0x81BF, 0x879B, u"∩"}, {0x81BE, 0x879C, u"∪"},
    };
    for (const Case& c : cases) {
        const QByteArray converted = ConvertSpecialCharCodes(CodeToMbcsChar(std::uint16_t(c.Old)));
        EXPECT_EQ(converted, CodeToMbcsChar(std::uint16_t(c.New))) << std::hex << c.Old;
        EXPECT_EQ(AnsiToString(converted), QString::fromUtf16(c.Char)) << std::hex << c.Old;
    }
}

TEST(ssCharCodesTest, OtherBytesAreCopied)
{
    const QByteArray half("ABC 123 \xB1\xB2", 10); // half-width only, kana included
    EXPECT_EQ(ConvertSpecialCharCodes(half), half);
    EXPECT_EQ(ConvertSpecialCharCodes(QByteArray()), QByteArray());
    // Ordinary double-byte characters, and the converted codes themselves.
    const QByteArray kanji = StringToAnsi(QString::fromUtf16(u"株式会社①㈱"));
    EXPECT_EQ(ConvertSpecialCharCodes(kanji), kanji);
    // A lead byte that ends the data stays as it is.
    EXPECT_EQ(ConvertSpecialCharCodes(sspcBytes({'A', 0x81})), sspcBytes({'A', 0x81}));
}

TEST(ssCharCodesTest, WalksByWholeCharacters)
{
    EXPECT_EQ(ConvertSpecialCharCodes(sspcBytes({'x', 0x81, 0xAD, 'y'})), sspcBytes({'x', 0x87, 0x8A, 'y'}));
    // 0x88 0x81 is one character (a kanji) whose trail byte has a lead-byte
    // value; the 0x81 0xAD that straddles it is not a character.
    const QByteArray s = sspcBytes({0x88, 0x81, 0xAD, 0x81, 0xAD});
    EXPECT_EQ(ConvertSpecialCharCodes(s), sspcBytes({0x88, 0x81, 0xAD, 0x87, 0x8A}));
    // A half-width kana byte (0xAD) is not taken for a trail byte either.
    EXPECT_EQ(ConvertSpecialCharCodes(sspcBytes({0xAD, 0x81, 0xAE})), sspcBytes({0xAD, 0x87, 0x8B}));
}
