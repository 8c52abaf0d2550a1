// Dates, texts, formats and tax-kind codes of the common helpers.
#include "platform/vcl/SysUtils.h"
#include "shell/QBTextUtils.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(QBTextUtilsDates, YmdConversions)
{
    // A date is the number of days since 30 December 1899, which is why that day itself gives 0 in
    // the next check.
    EXPECT_DOUBLE_EQ(YmdToDate(20240105), 45296.0);
    EXPECT_DOUBLE_EQ(YmdToDate(18991230), 0.0);
    // The fraction .75 is 18:00 and is dropped, so the time of day does not shift the date.
    EXPECT_EQ(DateToYmd(45296.75), 20240105);
    EXPECT_DOUBLE_EQ(YmToDate(202402), YmdToDate(20240201));
    EXPECT_EQ(DateToYm(YmdToDate(20240229)), 202402);
    EXPECT_EQ(YmdToYm(20240229), 202402);

    // Only year and month count: day 00 in 20240400 still gives April. Month 13 gives 0 for both
    // functions instead of an exception, unlike YmdToDate.
    const struct {
        int Ymd, First, End;
    } months[] = {{20240215, 20240201, 20240229}, {20230215, 20230201, 20230228}, {20241231, 20241201, 20241231},
                  {20240400, 20240401, 20240430}, {20241315, 0, 0}};
    for (const auto& m : months) {
        SCOPED_TRACE(m.Ymd);
        EXPECT_EQ(FirstOfMonthYmd(m.Ymd), m.First);
        EXPECT_EQ(EndOfMonthYmd(m.Ymd), m.End);
    }
    int y = 0, mo = 0;
    SplitYm(202411, y, mo);
    EXPECT_EQ(y, 2024);
    EXPECT_EQ(mo, 11);
}

TEST(QBTextUtilsDates, ImpossibleDatesRaiseTheConversionError)
{
    // Zero, a negative number, 30 February, month 13, day 0 and a number far out of range each
    // have to raise the error rather than roll over to a neighbouring date.
    for (int ymd : {0, -1, 20240230, 20241301, 20240100, 99999999}) {
        SCOPED_TRACE(ymd);
        // Written out because the message text is compared as well; the failure after the call
        // catches the case that nothing is thrown.
        try {
            YmdToDate(ymd);
            ADD_FAILURE() << "no exception";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("日付に変換できない値が渡されました"));
        }
    }
    EXPECT_THROW(YmToDate(0), EConvertError);
    EXPECT_THROW(YmToDate(202413), EConvertError);
}

TEST(QBTextUtilsDates, TimesAsHhmmsscc)
{
    // The digits are hours, minutes, seconds and hundredths, so 13050725 is 13:05:07.25.
    const TDateTime t = HmsToTime(13050725);
    // The tolerance of 1e-9 days is under a tenth of a millisecond, far finer than the hundredths
    // being checked.
    EXPECT_NEAR(t, (13 * 3600 + 5 * 60 + 7.25) / 86400.0, 1e-9);
    EXPECT_EQ(TimeToHms(t), 13050700);  // hundredths are not kept
    EXPECT_DOUBLE_EQ(HmsToTime(0), 0.0);
    // The hundredths are cut, not rounded: 23:59:59.99 stays 23:59:59 and does not run over into
    // the next day.
    EXPECT_EQ(TimeToHms(HmsToTime(23595999)), 23595900);
    EXPECT_THROW(HmsToTime(24000000), EConvertError);
    const TDateTime dt = YmdHmsToDateTime(20240105, 13050700);
    EXPECT_EQ(DateToYmd(dt), 20240105);
    EXPECT_EQ(TimeToHms(dt), 13050700);
}

TEST(QBTextUtilsDates, EraFormats)
{
    const TDateTime d = YmdToDate(20240105);
    // Year, month and day are padded with a blank to two places, so dates of one era line up below
    // each other.
    EXPECT_EQ(FormatEraDate(d), QStringLiteral("令和 6年 1月 5日"));
    QString s;
    // 1 May 2019 is the first day of the new era and counts as its year 1; the day before still
    // belongs to year 31 of the old one.
    FormatEraDate(s, YmdToDate(20190501));
    EXPECT_EQ(s, QStringLiteral("令和 1年 5月 1日"));
    EXPECT_EQ(FormatEraDate(YmdToDate(20190430)), QStringLiteral("平成31年 4月30日"));
    EXPECT_EQ(FormatEraDateWithWeekday(d), QStringLiteral("令和 6年 1月 5日(金)"));
    EXPECT_EQ(FormatEraDateRange(d, YmdToDate(20240131)), QStringLiteral("令和 6年 1月 5日～令和 6年 1月31日"));
    FormatEraDateRange(d, d, s);
    EXPECT_EQ(s, QStringLiteral("令和 6年 1月 5日～令和 6年 1月 5日"));
    EXPECT_EQ(FormatEraYearMonth(d), QStringLiteral("令和 6年 1月分"));
}

TEST(QBTextUtilsDates, DateTimeRange)
{
    const TDateTime s = YmdHmsToDateTime(20240105, 13050700);
    // Read as eight digits this is 00090000, so nine minutes past midnight and not nine o'clock.
    const TDateTime e = YmdHmsToDateTime(20240106, 90000);
    EXPECT_EQ(FormatDateTimeRange(s, e), QStringLiteral(" 2024/01/05 13:05:07 ～ 2024/01/06 00:09:00"));
    // A zero end means an open range: the text stops after the sign and shows no date for day 0.
    EXPECT_EQ(FormatDateTimeRange(s, 0), QStringLiteral(" 2024/01/05 13:05:07 ～"));
    // A missing start is replaced by 20 blanks, the length of " 2024/01/05 13:05:07", so the end
    // date keeps its column.
    EXPECT_EQ(FormatDateTimeRange(0, e), QString(20, ' ') + QStringLiteral(" ～ 2024/01/06 00:09:00"));
}

TEST(QBTextUtilsTexts, PadTextCountsShiftJisBytes)
{
    // Kanji count as two bytes and half-width kana as one: 日本 fills 4 of 6 and gets two blanks,
    // ｱｲｳ fills 3 of 4 and gets one. Text that is already too wide, such as 日本語 with 6 bytes for a
    // width of 4, comes back uncut. Right puts the blanks on the right side.
    const struct {
        const char* Text;
        int Width;
        bool Right;
        const char* Expected;
    } cases[] = {
        {"ABC", 6, true, "ABC   "},   {"ABC", 6, false, "   ABC"}, {"日本", 6, true, "日本  "},
        {"日本", 6, false, "  日本"}, {"ｱｲｳ", 4, true, "ｱｲｳ "},    {"日本語", 4, true, "日本語"},
        {"ABCD", 4, false, "ABCD"},   {"", 3, false, "   "},      {"①髙", 5, true, "①髙 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(PadText(QString::fromUtf8(c.Text), c.Width, c.Right), QString::fromUtf8(c.Expected));
    }
    // The number here is how many blanks are added, not the total width as in PadText: 3 puts
    // three blanks before AB.
    EXPECT_EQ(PadLeft("AB", 3), "   AB");
    EXPECT_EQ(PadLeft("AB", 0), "AB");
}

TEST(QBTextUtilsTexts, StrToFixedZeroFillsAndCuts)
{
    // Five characters of text and one place for the closing zero.
    char16_t field[6];
    // The filler makes a place that was not written visible in the comparison below.
    std::fill(std::begin(field), std::end(field), u'x');
    StrToFixed(field, 5, QStringLiteral("ABCDEFG"));
    // The length is given explicitly, as the string would otherwise end at its first zero and the
    // tail would go unchecked.
    EXPECT_EQ(std::u16string(field, 6), std::u16string(u"ABCDE\0", 6));
    // The shorter text must clear the rest of the field, or the CDE of the first call would still
    // stand behind it.
    StrToFixed(field, 5, QStringLiteral("日本"));
    EXPECT_EQ(std::u16string(field, 6), std::u16string(u"日本\0\0\0\0", 6));
    EXPECT_EQ(FixedToStr(field), QStringLiteral("日本"));
    // A MaxLen beyond the array is held within it.
    StrToFixed(field, 40, QStringLiteral("1234567890"));
    EXPECT_EQ(std::u16string(field, 6), std::u16string(u"12345\0", 6));
    EXPECT_EQ(FixedToStr(field), "12345");
    // By address: the caller's MaxLen counts.
    StrToFixedBuf(field, 3, QStringLiteral("WXYZ"));
    // Only three characters and a zero are written, so the 5 of the earlier text remains at index
    // 4. The literal is split because \0 followed directly by 5 would be read as one octal escape.
    EXPECT_EQ(std::u16string(field, 6), std::u16string(u"WXY\0" u"5\0", 6));
    EXPECT_EQ(FixedToStr(field, 2), "WX");
}

TEST(QBTextUtilsFormats, NumberFormats)
{
    // The rate is held in hundredths and shown with one decimal in five places: 850 gives 8.5, and
    // 5 is 0.05, shown as 0.1.
    const struct {
        double Rate;
        const char* Expected;
    } rates[] = {{800, "  8.0"}, {1000, " 10.0"}, {0, "  0.0"}, {850, "  8.5"}, {10000, "100.0"}, {5, "  0.1"}};
    for (const auto& r : rates)
        EXPECT_EQ(FormatRate(r.Rate), QString::fromLatin1(r.Expected)) << r.Rate;

    EXPECT_EQ(FormatCommaByDecimals(0, false), "#,0");
    EXPECT_EQ(FormatCommaByDecimals(1, true), "#,0.0");
    EXPECT_EQ(FormatCommaByDecimals(4, false), "#,0.0000");
    // Formats exist up to four decimals; 5 falls back to the one without decimals.
    EXPECT_EQ(FormatCommaByDecimals(5, false), "#,0");

    // Trailing zeros go, but not below the smaller of Min and Dec, while up to four real decimals
    // are kept even beyond Dec. The form without commas adds a blank for each decimal short of
    // Dec: with Dec 4 and Min 2, -1234567.5 shows two decimals and gets two blanks.
    const struct {
        int Dec, Min;
        double Value;
        const char* Trim;
        const char* NoComma;
    } trims[] = {
        {2, 1, 1234.5, "1,234.5", "1234.5 "},
        {0, 3, 1234.56789, "1,234.5679", "1234.5679"},
        {3, 3, 1, "1.000", "1.000"},
        {3, 0, 1, "1", "1   "},
        {2, 2, 1.2345, "1.2345", "1.2345"},
        {4, 2, -1234567.5, "-1,234,567.50", "-1234567.50  "},
        {1, 5, 0, "0.0", "0.0"},
    };
    for (const auto& t : trims) {
        SCOPED_TRACE(t.Value);
        EXPECT_EQ(FormatNumberTrim(t.Dec, t.Min, t.Value), QString::fromLatin1(t.Trim));
        QString s;
        FormatNumberTrimNoComma(t.Dec, t.Min, s, t.Value);
        EXPECT_EQ(s, QString::fromLatin1(t.NoComma));
    }
}

// The codes of the lists are written from their integers: each as arg
// writes it.
TEST(QBTextUtilsFormats, ZeroPaddedCodesReadAsArg)
{
    // The values lie around the width of six digits and at both ends of int. The smallest is
    // written as a subtraction because 2147483648 does not fit an int literal.
    const int values[] = {0, 5, 101, 99999, 999999, 1000000, 123456789, 2147483647, -1, -5, -123456, -2147483647 - 1};
    for (int v : values)
        for (int width : {0, 1, 6, 8, 16, 20, -6}) {
            // Qt's own formatting is the measure, also for widths shorter than the number and for
            // the negative width, which arg takes as left alignment.
            EXPECT_EQ(ZeroPaddedCode(v, width), QStringLiteral("%1").arg(v, width, 10, QLatin1Char('0')))
                << v << " " << width;
        }
    EXPECT_EQ(ZeroPaddedCode(101, 6), QStringLiteral("000101"));
}

TEST(QBTextUtilsFormats, ValuesAndLimits)
{
    EXPECT_TRUE(IsValueOne(1));
    EXPECT_FALSE(IsValueOne(2));
    EXPECT_FALSE(IsValueOne(-1));
    EXPECT_EQ(BoolToInt(true), 1);
    EXPECT_EQ(BoolToInt(false), 0);

    // The second argument sets the sign that the list must share, and a zero in the list agrees
    // with either.
    EXPECT_TRUE(IsSameSignAll({1, 2, 0}, 5));
    EXPECT_FALSE(IsSameSignAll({1, -2}, 5));
    EXPECT_TRUE(IsSameSignAll({-1, -2}, -3));
    EXPECT_TRUE(IsSameSignAll({}, 1));
    // A zero reference has no sign to compare with, so even a mixed list passes.
    EXPECT_TRUE(IsSameSignAll({-1, 2}, 0));

    // The sign of the limit gives the direction: -5 is within -10, but -1 fails against 10 and 1
    // fails against -10. The limit itself is still allowed.
    EXPECT_TRUE(CheckAmountLimit(5, 10));
    EXPECT_TRUE(CheckAmountLimit(-5, -10));
    EXPECT_TRUE(CheckAmountLimit(0, 0));
    EXPECT_TRUE(CheckAmountLimit(10, 10));
    EXPECT_FALSE(CheckAmountLimit(11, 10));
    EXPECT_FALSE(CheckAmountLimit(-1, 10));
    EXPECT_FALSE(CheckAmountLimit(1, -10));

    // Currency holds four decimals. More digits are accepted only if they are zeros, so 1.23450
    // passes while 1.23451 and 0.00009 are refused rather than rounded.
    const struct {
        const char* Text;
        bool Ok;
        double Value;
    } texts[] = {{"1,234.5", true, 1234.5}, {"1.23450", true, 1.2345}, {"1.23451", false, 0},
                 {"-12", true, -12},        {"abc", false, 0},          {"", false, 0},
                 {"0.00009", false, 0},     {"12.0000000", true, 12}};
    for (const auto& t : texts) {
        SCOPED_TRACE(t.Text);
        // The 99 must still be there after a refusal: a failed conversion leaves the output alone.
        Currency c = 99;
        EXPECT_EQ(TryStrToCurrency(QString::fromLatin1(t.Text), c), t.Ok);
        EXPECT_DOUBLE_EQ(c.ToDouble(), t.Ok ? t.Value : 99.0);
    }

    // The code is filled with zeros to every length from its own digits up to seven, and each form
    // is padded with blanks to seven. 1234 gives four forms, 1 gives seven and a seven-digit code
    // just itself.
    EXPECT_EQ(MakeCodeListText(1234), "'   1234','  01234',' 001234','0001234'");
    EXPECT_EQ(MakeCodeListText(1234567), "'1234567'");
    EXPECT_EQ(MakeCodeListText(1), "'      1','     01','    001','   0001','  00001',' 000001','0000001'");
    EXPECT_TRUE(IsCode9900(9900));
    EXPECT_TRUE(IsCode9900(QStringLiteral(" 9900")));
    EXPECT_FALSE(IsCode9900(9901));
}

TEST(QBTextUtilsTax, SalesTaxKindCode)
{
    // Tax 2 gives "0" whatever the kind. For tax 1, kinds 2 and 3 give 11 and 21 while TradeTax is
    // blank, but 1 and 2 like the plain kinds once it is filled. For tax 0 the content matters: "
    // 2 " leads to 3, "9" to 31. Combinations with no rule give an empty code.
    const struct {
        int Kind, Tax;
        bool Domestic;
        const char* TradeTax;
        const char* Expected;
    } cases[] = {
        {1, 1, true, "", "1"},    {1, 1, false, "", "2"},   {4, 1, true, "", "1"},    {4, 1, false, "", "2"},
        {2, 1, true, "", "11"},   {3, 1, false, "", "21"},  {2, 1, true, "25", "1"},  {3, 1, false, "3", "2"},
        {1, 0, true, "", "3"},    {1, 0, false, "", "25"},  {2, 0, true, "9", "31"},  {3, 0, false, "", "26"},
        {2, 0, true, " 2 ", "3"}, {1, 2, true, "", "0"},    {5, 2, false, "", "0"},   {5, 1, true, "", ""},
        {0, 0, true, "", ""},     {1, 3, true, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Kind << "/" << c.Tax << "/" << c.Domestic << "/" << c.TradeTax);
        // An unknown combination has to clear the output, not leave the caller's old code in it.
        QString code = QStringLiteral("stale");
        GetTaxKindCode(c.Kind, c.Tax, c.Domestic, QString::fromLatin1(c.TradeTax), code);
        EXPECT_EQ(code, QString::fromLatin1(c.Expected));
    }
}

TEST(QBTextUtilsTax, PurchaseTaxKindCode)
{
    // With Input 1 the arguments decide. For a row that is not domestic, Goods 1 or 2 gives the
    // fifties or sixties and Is7 the seventies, so Goods 2 alone gives 65 and Is7 with Rev gives
    // 77. With Input 0 the flags are drawn from TradeTax instead: "77" yields 77 although both
    // flags are false.
    const struct {
        int Kind, Tax;
        bool Domestic, Is7, Rev;
        int Input, Goods;
        const char* TradeTax;
        const char* Expected;
    } cases[] = {
        {1, 0, true, false, false, 1, 1, "", "8"},
        {1, 2, true, false, false, 1, 1, "", "0"},
        // entry kind 1: the flags of the arguments
        {1, 1, true, false, false, 1, 1, "", "5"},
        {1, 1, true, false, false, 1, 2, "", "6"},
        {4, 1, true, true, false, 1, 2, "", "7"},
        {1, 1, false, false, true, 1, 1, "", "57"},
        {1, 1, false, false, false, 1, 2, "", "65"},
        {1, 1, false, true, true, 1, 1, "", "77"},
        {2, 1, true, false, false, 1, 1, "", "51"},
        {3, 1, false, false, true, 1, 2, "", "68"},
        {2, 1, false, false, false, 1, 1, "", "55"},
        {2, 1, true, false, false, 1, 1, "55", "5"},  // class 2 with an import code counts as 1
        {7, 1, true, true, false, 1, 1, "", "71"},
        // other entry kinds: the flags follow from the trade kind's code
        {1, 1, false, false, false, 0, 2, "77", "77"},
        {2, 1, true, false, false, 0, 2, "61", "61"},
        {3, 1, false, false, false, 0, 1, "68", "68"},
        {3, 1, false, false, false, 0, 1, "", "55"},
        {1, 1, true, true, true, 0, 2, "", "5"},       // argument flags ignored
        {2, 1, false, false, false, 0, 1, "75", "75"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Kind << "/" << c.Tax << "/" << c.Domestic << "/" << c.Is7 << "/" << c.Rev
                                        << "/" << c.Input << "/" << c.Goods << "/" << c.TradeTax);
        QString code;
        GetTaxKindCodeEx(c.Kind, c.Tax, c.Domestic, code, c.Is7, c.Rev, c.Input, c.Goods, QString::fromLatin1(c.TradeTax));
        EXPECT_EQ(code, QString::fromLatin1(c.Expected));
    }
}

TEST(QBTextUtilsTax, CodeSets)
{
    const int valid[] = {1, 5, 6, 7, 11, 12, 51, 55, 57, 58, 61, 65, 67, 68, 71, 75, 77, 78};
    // Running through every number from -1 to 100 also proves that nothing outside the list is
    // accepted.
    for (int code = -1; code <= 100; ++code) {
        const bool isValid = std::find(std::begin(valid), std::end(valid), code) != std::end(valid);
        EXPECT_EQ(IsValidTaxCode(QString::number(code)), isValid) << code;
    }
    // Outer blanks are ignored, but the rest must be a number as a whole: "5a" is not read as 5.
    EXPECT_TRUE(IsValidTaxCode(" 5 "));
    EXPECT_FALSE(IsValidTaxCode(""));
    EXPECT_FALSE(IsValidTaxCode("5a"));

    // This set is not the one of the valid codes: 1 and 71 are valid yet outside it, while 2 is
    // not valid and still not reported.
    EXPECT_TRUE(IsTaxCodeOutOfSet("1"));
    EXPECT_TRUE(IsTaxCodeOutOfSet("71"));
    EXPECT_FALSE(IsTaxCodeOutOfSet("55"));
    EXPECT_FALSE(IsTaxCodeOutOfSet("2"));

    for (const char* c : {"57", "58", "67", "68", "77", "78"})
        EXPECT_TRUE(IsTaxCodeX7X8(c)) << c;
    for (const char* c : {"55", "5", "7", "", "777"})
        EXPECT_FALSE(IsTaxCodeX7X8(c)) << c;

    // The first argument must agree as well: the same code with 0 is not taxable.
    for (const char* c : {"1", "5", "6", "7", "11", "12", "51", "55", "61", "65", "71", "75"}) {
        EXPECT_TRUE(IsTaxableCode(1, c)) << c;
        EXPECT_FALSE(IsTaxableCode(0, c)) << c;
    }
    // 57, 58 and 78 are valid codes and still not taxable, so validity alone does not decide.
    for (const char* c : {"2", "57", "58", "78", "0", ""})
        EXPECT_FALSE(IsTaxableCode(1, c)) << c;

    // The two groups exclude each other: 410 is in the first only and 411 in the second only.
    for (int t : {410, 810, 822})
        EXPECT_TRUE(IsBillTradeKind(t));
    for (int t : {411, 811, 828})
        EXPECT_TRUE(IsDensaiTradeKind(t));
    EXPECT_FALSE(IsBillTradeKind(411));
    EXPECT_FALSE(IsDensaiTradeKind(410));
}

TEST(QBTextUtilsTax, TaxCalculation)
{
    // The exclusive tax is amount * rate / 100, the inclusive one amount * rate / (100 + rate):
    // 1005 at 8 gives 80.4 and 8040 / 108 = 74.44. Whole rounds to full yen and overrides Digits.
    // Halves go away from zero on both sides, so -80.5 becomes -81.
    const struct {
        int Digits;
        bool Whole;
        double Amount, Rate, Exclusive, Inclusive;
    } cases[] = {
        {0, true, 1005, 8, 80, 74},         // 80.4 / 74.44
        {2, false, 1005, 8, 80.4, 74.44},   // to 2 decimals
        {2, true, 1005, 8, 80, 74},         // whole yen wins
        {0, true, 1006.25, 8, 81, 75},      // 80.5 half away from zero / 74.537
        {1, false, 1006.25, 8, 80.5, 74.5}, // 74.537 -> 74.5
        {0, true, -1006.25, 8, -81, -75},
        {0, false, 1080, 8, 86, 80},
        {0, true, 0, 10, 0, 0},
        // 123,456,789,012.3449: sixteen digits, beyond what a double holds;
        // in floating point the fourth decimal rounded the tax up to .35.
        {2, false, 1234567890123.449, 10, 123456789012.34, 112233444556.68},
        {4, false, 0.0001, 50, 0.0001, 0}, // 0.00005 and 0.0000333
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Digits << "/" << c.Whole << "/" << c.Amount << "/" << c.Rate);
        // Both sides are Currency values, so they can be compared exactly, without a tolerance.
        EXPECT_EQ(CalcTaxExclusive(c.Digits, c.Whole, Currency(c.Amount), Currency(c.Rate)), Currency(c.Exclusive));
        EXPECT_EQ(CalcTaxInclusive(c.Digits, c.Whole, Currency(c.Amount), Currency(c.Rate)), Currency(c.Inclusive));
    }
}

TEST(QBTextUtilsTexts, DeletedCustomerNote)
{
    // The first argument chooses between customers and suppliers. With a single reason the note is
    // one sentence; with several they are listed, and the numbers close up: deletion is ② in the
    // customer list and ③ in the supplier list.
    EXPECT_EQ(GetDeletedCustomerNoteText(true, true, false),
              QStringLiteral("「その他の得意先」には、削除した得意先を一括集計しています。"));
    EXPECT_EQ(GetDeletedCustomerNoteText(true, false, true),
              QStringLiteral("「その他の得意先」には、以下の得意先を一括集計しています。\r\n\r\n"
                             "    ①条件指定により出力対象外となった得意先\r\n"
                             "    ②削除した得意先"));
    EXPECT_EQ(GetDeletedCustomerNoteText(false, false, false),
              QStringLiteral("「その他の仕入先」には、以下の仕入先を一括集計しています。\r\n\r\n"
                             "    ①条件指定により出力対象外となった仕入先\r\n"
                             "    ②「基本情報」タブのメニュー「15 仕入先の非表示設定」において\n"
                             "      非表示に設定した仕入先\r\n"
                             "    ③削除した仕入先"));
}

}  // namespace

TEST(QBTextUtilsFormats, GroupedIntegersReadWithOrWithoutSeparators)
{
    struct TCase {
        const char* Text;
        bool Ok;
        qint64 Value;
    };
    // Commas and outer blanks are dropped before reading, so " , " has no digits left and fails
    // like empty text. 12345678901 does not fit 32 bits, which is why the result is a qint64. A
    // decimal point is refused, not cut off.
    for (const TCase& c : {TCase{"1,234", true, 1234}, TCase{" 12 ", true, 12}, TCase{"-3,000", true, -3000},
                           TCase{"12345678901", true, 12345678901LL}, TCase{"", false, 0}, TCase{" , ", false, 0},
                           TCase{"1.5", false, 0}, TCase{"abc", false, 0}}) {
        SCOPED_TRACE(c.Text);
        qint64 v = 0;
        EXPECT_EQ(ParseGroupedInteger(QString::fromLatin1(c.Text), v), c.Ok);
        // The value is compared only after a success; the test does not settle what v holds after
        // a refusal.
        if (c.Ok) {
            EXPECT_EQ(v, c.Value);
        }
    }
}
