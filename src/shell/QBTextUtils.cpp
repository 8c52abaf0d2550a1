/*
 * Converts between the integer dates and times of the database and TDateTime, and builds the
 * texts, number formats, tax codes and tax amounts that screens and reports show. Date functions
 * pass through YmdToDate and DateToYmd, so the range checks sit in one place, while code tests
 * given a text mostly parse it with QBTextCodeValue and look it up in a fixed list. Bad dates
 * raise; bad numeric texts answer false. No changeable state is kept between calls, so the
 * functions may be called in any order. Only CheckAmountLimit and GetDeletedCustomerNote touch the
 * user interface.
 */
#include "shell/QBTextUtils.h"

#include "controls/ssMessageDialog.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/FormatFloat.h"
#include "platform/vcl/SysUtils.h"
#include "util/ssAppDate.h"
#include "util/ssRound.h"
#include "util/ssStrUtils.h"
#include "util/ssWareki.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

bool QBTextInList(const QString& Code, std::initializer_list<const char*> List)
{
    for (const char* c : List)
        if (Code == QLatin1String(c))
            return true;
    return false;
}

bool QBTextInList(int Code, std::initializer_list<int> List)
{
    return std::find(List.begin(), List.end(), Code) != List.end();
}

// The trimmed text as an integer; false when it is none.
bool QBTextCodeValue(const QString& Code, int& Value)
{
    // A text that is no integer leaves 0 in Value, so callers must test the result before they use
    // it; the conditions below do so by the order of their && terms.
    bool ok = false;
    Value = Code.trimmed().toInt(&ok);
    return ok;
}

const QString& QBTextEraPattern()
{
    static const QString s = QStringLiteral("gggze\"年\"zm\"月\"zd\"日\"");
    return s;
}

}  // namespace

// ---- dates and times ------------------------------------------------------

TDateTime YmdToDate(int Ymd)
{
    // EncodeDateChecked raises "日付に変換できない値が渡されました".
    if (Ymd <= 0)
        return EncodeDateChecked(0, 0, 0);
    // 20240105 splits into 2024, 1 and 5. The parts are not tested here; the encoder refuses a
    // month or day that does not exist.
    return EncodeDateChecked(Ymd / 10000, Ymd / 100 % 100, Ymd % 100);
}

int DateToYmd(TDateTime Date)
{
    int y = 0, m = 0, d = 0;
    DecodeDateEx(Date, y, m, d);
    return y * 10000 + m * 100 + d;
}

TDateTime YmToDate(int Ym)
{
    // 202401 becomes 20240101. A month of 0 or less is passed on as 0, so that YmdToDate raises
    // for it as for any other missing date.
    return YmdToDate(Ym <= 0 ? 0 : Ym * 100 + 1);
}

int DateToYm(TDateTime Date)
{
    return DateToYmd(Date) / 100;
}

int YmdToYm(int Ymd)
{
    return Ymd / 100;
}

int FirstOfMonthYmd(int Ymd)
{
    // Only the month is tested, not the day: 20240215 gives 20240201, and so would 20240299.
    const int m = Ymd / 100 % 100;
    if (m < 1 || m > 12)
        return 0;
    return Ymd / 100 * 100 + 1;
}

int EndOfMonthYmd(int Ymd)
{
    // The day count comes from year and month, so leap years are covered: 20240210 gives 20240229.
    // The day passed in has no influence.
    const int days = DaysInMonthOf(Ymd / 10000, Ymd / 100 % 100);
    if (days <= 0)
        return 0;
    return Ymd / 100 * 100 + days;
}

void SplitYm(int Ym, int& Year, int& Month)
{
    Year = Ym / 100;
    Month = Ym % 100;
}

int TimeToHms(TDateTime Time)
{
    int h = 0, n = 0, s = 0, ms = 0;
    DecodeTimeEx(Time, h, n, s, ms);
    // 13:05:09.870 becomes 13050900. The milliseconds are decoded but dropped, so a time sent
    // through here and back through HmsToTime loses its fraction of a second.
    return h * 1000000 + n * 10000 + s * 100;
}

TDateTime HmsToTime(int Hms)
{
    // 13050987 splits into 13 hours, 5 minutes, 9 seconds and 87 hundredths, which are handed on
    // as 870 milliseconds.
    const int h = Hms / 1000000;
    const int n = (Hms % 1000000) / 10000;
    const int s = (Hms % 10000) / 100;
    const int cs = Hms % 100;
    return EncodeTimeEx(h, n, s, cs * 10);
}

TDateTime YmdHmsToDateTime(int Ymd, int Hms)
{
    return YmdToDate(Ymd) + HmsToTime(Hms);
}

QString FormatEraDate(TDateTime Date)
{
    return FormatWareki(QBTextEraPattern(), Date);
}

void FormatEraDate(QString& Result, TDateTime Date)
{
    Result = FormatEraDate(Date);
}

QString WorkingDateMovedText(int Ymd)
{
    // The plain digits are the fallback: when Ymd is no date the conversion raises, the exception
    // is swallowed and the message still appears with the number in it.
    QString date = QString::number(Ymd);
    try {
        date = FormatEraDate(YmdToDate(Ymd));
    } catch (const std::exception&) {
    }
    return QStringLiteral("読み込んだ取引データの最新の日付に合わせて、本日の日付を%1に変更しました。").arg(date);
}

QString FormatEraDateWithWeekday(TDateTime Date)
{
    return FormatEraDate(Date) + QStringLiteral("(%1)").arg(GetYoubiText(Date));
}

QString FormatEraDateRange(TDateTime BeginDate, TDateTime EndDate)
{
    return FormatEraDate(BeginDate) + QStringLiteral("～") + FormatEraDate(EndDate);
}

void FormatEraDateRange(TDateTime BeginDate, TDateTime EndDate, QString& Text)
{
    Text = FormatEraDateRange(BeginDate, EndDate);
}

QString FormatEraYearMonth(TDateTime Date)
{
    return FormatWareki(QStringLiteral("gggze\"年\"zm\"月分\""), Date);
}

QString FormatDateTimeRange(TDateTime StartTime, TDateTime EndTime)
{
    static const QString pattern = QStringLiteral("\" \"yyyy\"/\"mm\"/\"dd\" \"hh\":\"nn\":\"ss");
    // The pattern writes 20 characters (blank, 10 for the date, blank, 8 for the time), so 20
    // blanks for a missing start keep the "～" in the same column. A missing end leaves the text
    // open after it.
    QString result = StartTime == 0 ? QString(20, QLatin1Char(' ')) : ssFormatDateTime(pattern, StartTime);
    result += QStringLiteral(" ～");
    if (EndTime != 0)
        result += ssFormatDateTime(pattern, EndTime);
    return result;
}

// ---- texts ----------------------------------------------------------------

QString PadText(const QString& Text, int Width, bool Right)
{
    // Width counts Shift-JIS bytes, not characters: "日付" takes 4, so a width of 6 adds two blanks.
    const int missing = Width - ByteLength(Text);
    if (missing <= 0)
        return Text;
    const QString blanks(missing, QLatin1Char(' '));
    return Right ? Text + blanks : blanks + Text;
}

QString PadLeft(const QString& Text, int Count)
{
    return Count > 0 ? QString(Count, QLatin1Char(' ')) + Text : Text;
}

void StrToFixedBuf(char16_t* Field, int MaxLen, const QString& Text)
{
    if (!Field || MaxLen < 0)
        return;
    // Clears MaxLen + 1 characters, not just those copied: this sets the terminator and removes
    // the rest of a longer earlier text. The caller's buffer must really have that size.
    std::fill(Field, Field + MaxLen + 1, u'\0');
    const int n = std::min<int>(MaxLen, int(Text.size()));
    for (int i = 0; i < n; ++i)
        Field[i] = Text.at(i).unicode();
}

QString FixedToStr(const char16_t* Field, int MaxLen)
{
    if (!Field)
        return {};
    int n = 0;
    // The length is tested before the character is read, so a field filled to its last place
    // without a terminator is read no further than MaxLen.
    while (n < MaxLen && Field[n] != u'\0')
        ++n;
    return QString::fromUtf16(Field, n);
}

// ---- numbers and formats --------------------------------------------------

QString FormatRate(double Rate)
{
    QString t;
    AppendRate(t, Rate);
    return t;
}

void AppendRate(QString& Text, double Rate)
{
    AppendFixedFloat(Text, Rate / 100.0, 1, 1, false, 5);
}

QString ZeroPaddedCode(int Value, int Width)
{
    // The lists write a code per row: the digits straight from the
    // integer. A negative one, a left-aligned (negative Width) or a wide
    // field keeps arg's own form.
    constexpr int kMax = 16;
    // The 16-character buffer sets the limit for Width. An int has at most 10 digits, so the
    // digits themselves fit whatever the width.
    if (Value < 0 || Width < 0 || Width > kMax)
        return QStringLiteral("%1").arg(Value, Width, 10, QLatin1Char('0'));
    char16_t buf[kMax];
    char16_t* const end = buf + kMax;
    char16_t* p = end;
    auto v = static_cast<unsigned>(Value);
    // Digits are written from the end of the buffer backwards. The loop runs at least once so that
    // 0 yields a digit. For 42 with width 5 it writes "42", and the next loop puts three zeros in
    // front: "00042". A value longer than Width is not cut.
    do {
        *--p = char16_t(u'0' + v % 10);
        v /= 10;
    } while (v != 0);
    while (end - p < Width)
        *--p = u'0';
    // This constructor copies the characters, which it must, as buf ends with the function.
    return QString(reinterpret_cast<const QChar*>(p), end - p);
}

QString FormatCommaByDecimals(int Decimals, bool IntFlag)
{
    Q_UNUSED(IntFlag);
    if (Decimals < 1 || Decimals > 4)
        return QStringLiteral("#,0");
    return QStringLiteral("#,0.") + QString(Decimals, QLatin1Char('0'));
}

namespace {

QString QBTextTrimPattern(const QString& Head, int Decimals, int MinDecimals)
{
    if (Decimals <= 0)
        return Head + QStringLiteral("####");
    // Decimals only limits how many places are forced; the pattern has four places in any case.
    // Decimals 2 with MinDecimals 1 gives "0###", so a third or fourth decimal in the value still
    // shows.
    const int forced = std::clamp(std::min(Decimals, MinDecimals), 0, 4);
    return Head + QString(forced, QLatin1Char('0')) + QString(4 - forced, QLatin1Char('#'));
}

}  // namespace

void FormatNumberTrim(int Decimals, int MinDecimals, QString& Text, double Value)
{
    Text = FormatFloat(QBTextTrimPattern(QStringLiteral("#,0."), Decimals, MinDecimals), Value);
}

QString FormatNumberTrim(int Decimals, int MinDecimals, double Value)
{
    QString s;
    FormatNumberTrim(Decimals, MinDecimals, s, Value);
    return s;
}

void FormatNumberTrimNoComma(int Decimals, int MinDecimals, QString& Text, double Value)
{
    Text = FormatFloat(QBTextTrimPattern(QStringLiteral("#0."), Decimals, MinDecimals), Value);
    if (Decimals > 0) {
        // With Decimals 3, MinDecimals 1 and the value 1.5 the text is "1.5": one decimal is
        // written, so two blanks follow. More decimals than Decimals add nothing.
        const qsizetype dot = Text.indexOf(QLatin1Char('.'));
        const int written = dot < 0 ? 0 : int(Text.size() - dot - 1);
        if (written < Decimals)
            Text += QString(Decimals - written, QLatin1Char(' '));
    }
}

QString FormatNumberTrimNoComma(int Decimals, int MinDecimals, double Value)
{
    QString s;
    FormatNumberTrimNoComma(Decimals, MinDecimals, s, Value);
    return s;
}

bool IsValueOne(int Value)
{
    return Value == 1;
}

int BoolToInt(bool Value)
{
    return Value ? 1 : 0;
}

bool IsSameSignAll(const QList<double>& Values, double X)
{
    // Only a product below zero fails, so an empty list, zeros among the values and an X of 0 all
    // pass.
    for (double v : Values)
        if (X * v < 0)
            return false;
    return true;
}

bool TryStrToCurrency(const QString& Text, Currency& Value)
{
    if (!IsNumericString(Text))
        return false;
    const QString s = RemoveCommas(Text).trimmed();
    const qsizetype dot = s.indexOf(QLatin1Char('.'));
    // Checks from the fifth decimal on: "1.23450" passes, "1.23456" is refused rather than
    // silently rounded.
    if (dot >= 0)
        for (qsizetype i = dot + 1 + 4; i < s.size(); ++i)
            if (s.at(i) != QLatin1Char('0'))
                return false;
    // Converted into a local first, so Value keeps its old content when the conversion fails.
    Currency c;
    if (!TryTextToCurrency(s, c))
        return false;
    Value = c;
    return true;
}

bool CheckAmountLimit(TWinControl* Edit, double Value, double Limit)
{
    // The sign of Limit selects the side: with Limit -500, -300 passes and 300 does not. With
    // Limit 0 only 0 passes.
    if ((0 <= Value && Value <= Limit) || (Limit <= Value && Value <= 0))
        return true;
    if (Edit && Edit->CanFocus())
        Edit->SetFocus();
    return false;
}

bool CheckAmountLimit(double Value, double Limit)
{
    return CheckAmountLimit(nullptr, Value, Limit);
}

QString MakeCodeListText(int Number)
{
    const QString digits = QString::number(Number);
    QStringList entries;
    // The first entry is made whatever the length, so the list is never empty: a number of 8
    // digits gives just itself, uncut, while a 7-digit one leaves no room for zeros.
    for (int zeros = 0; zeros == 0 || digits.size() + zeros <= 7; ++zeros)
        entries << QLatin1Char('\'') + (QString(zeros, QLatin1Char('0')) + digits).rightJustified(7, QLatin1Char(' ')) +
                       QLatin1Char('\'');
    return entries.join(QLatin1Char(','));
}

bool IsCode9900(int BankCode)
{
    return BankCode == 9900;
}

bool IsCode9900(const QString& BankCode)
{
    int v = 0;
    return QBTextCodeValue(BankCode, v) && IsCode9900(v);
}

// ---- tax-kind codes -------------------------------------------------------

void GetTaxKindCode(int TradeKind, int TaxKind, bool Domestic, const QString& TradeTaxCode, QString& Code)
{
    // Cleared before TradeTaxCode is read, so the two must not be the same string. Combinations
    // matched by no branch below leave it empty.
    Code.clear();
    int kind = TradeKind;
    // Trade classes 2 and 3 count as sales when the trade kind's own code is a sales code. For a
    // taxable domestic line of class 2, "3" leads to "1", whereas "11" leads to "11".
    if ((kind == 2 || kind == 3) && QBTextInList(TradeTaxCode.trimmed(), {"1", "2", "3", "25"}))
        kind = 1;
    const bool sales = kind == 1 || kind == 4;
    const bool other = kind == 2 || kind == 3;
    if (TaxKind == 2)
        Code = QStringLiteral("0");
    else if (TaxKind == 1 && sales)
        Code = Domestic ? QStringLiteral("1") : QStringLiteral("2");
    else if (TaxKind == 1 && other)
        Code = Domestic ? QStringLiteral("11") : QStringLiteral("21");
    else if (TaxKind == 0 && sales)
        Code = Domestic ? QStringLiteral("3") : QStringLiteral("25");
    else if (TaxKind == 0 && other)
        Code = Domestic ? QStringLiteral("31") : QStringLiteral("26");
}

void GetTaxKindCodeEx(int TradeKind, int TaxKind, bool Domestic, QString& Code, bool Is7Series, bool IsReverse,
                      int InputKind, int GoodsSalesTaxKind, const QString& TradeTaxCode)
{
    // These two kinds are settled before the table is consulted; any other TaxKind is treated as
    // taxable.
    if (TaxKind == 0) {
        Code = QStringLiteral("8");
        return;
    }
    if (TaxKind == 2) {
        Code = QStringLiteral("0");
        return;
    }
    const QString tax = TradeTaxCode.trimmed();
    int kind = TradeKind;
    // A class 2 or 3 trade whose own code belongs to the first table is looked up there, so "67"
    // can come back as "67" and not as "68".
    if ((kind == 2 || kind == 3) && QBTextInList(tax, {"5", "6", "7", "55", "65", "75", "57", "67", "77"}))
        kind = 1;

    bool series7, reverse, column5;
    if (InputKind == 1) {
        series7 = Is7Series;
        reverse = IsReverse;
        column5 = GoodsSalesTaxKind == 1;
    } else {
        // Series and row are derived from the trade kind's code. A code in neither the 7 nor the 6
        // list, an empty one included, falls to the 5 column.
        series7 = QBTextInList(tax, {"7", "71", "75", "77", "78"});
        reverse = QBTextInList(tax, {"57", "58", "67", "68", "77", "78"});
        column5 = !QBTextInList(tax, {"6", "61", "65", "67", "68"});
    }
    // Column index: 0 for the 5 column, 1 for 6, 2 for 7.
    const int col = series7 ? 2 : (column5 ? 0 : 1);
    static const char* const kPurchase[2][3][3] = {
        // trade classes 1 and 4
        {{"5", "6", "7"}, {"57", "67", "77"}, {"55", "65", "75"}},
        // other trade classes
        {{"51", "61", "71"}, {"58", "68", "78"}, {"55", "65", "75"}},
    };
    const int table = (kind == 1 || kind == 4) ? 0 : 1;
    // The reverse flag counts only for lines that are not domestic. Class 2, not domestic, with
    // "68" and InputKind 0: second table, row 1, column 1, giving "68".
    const int row = Domestic ? 0 : (reverse ? 1 : 2);
    Code = QString::fromLatin1(kPurchase[table][row][col]);
}

// Compares numbers, so " 5" and "05" both count as 5.
bool IsValidTaxCode(const QString& Code)
{
    int v = 0;
    return QBTextCodeValue(Code, v) &&
           QBTextInList(v, {1, 5, 6, 7, 11, 12, 51, 55, 57, 58, 61, 65, 67, 68, 71, 75, 77, 78});
}

bool IsTaxCodeOutOfSet(const QString& Code)
{
    int v = 0;
    // Leaves 1, 5, 6, 7, 11, 12, 51, 61 and 71. Codes added to IsValidTaxCode pass here too unless
    // they are also put into this list.
    return IsValidTaxCode(Code) && QBTextCodeValue(Code, v) && !QBTextInList(v, {55, 57, 58, 65, 67, 68, 75, 77, 78});
}

bool IsTaxCodeX7X8(const QString& Code)
{
    // Compares the trimmed text itself, unlike the numeric tests around it: "057" does not match.
    return QBTextInList(Code.trimmed(), {"57", "58", "67", "68", "77", "78"});
}

bool IsTaxableCode(int TaxAccountKind, const QString& Code)
{
    int v = 0;
    // Includes 55, 65 and 75, which IsTaxCodeOutOfSet excludes; the two lists answer different
    // questions and must be kept separately.
    return TaxAccountKind == 1 && QBTextCodeValue(Code, v) &&
           QBTextInList(v, {1, 5, 6, 7, 11, 12, 51, 55, 61, 65, 71, 75});
}

bool IsBillTradeKind(int TradeType)
{
    return TradeType == 410 || TradeType == 810 || TradeType == 822;
}

bool IsDensaiTradeKind(int TradeType)
{
    return TradeType == 411 || TradeType == 811 || TradeType == 828;
}

namespace {

int QBTextTaxDecimals(int Digits, bool WholeYen)
{
    return WholeYen ? 0 : Digits;
}

}  // namespace

Currency CalcTaxExclusive(int Digits, bool WholeYen, Currency Amount, Currency Rate)
{
    // Rate is in percent, not in hundredths as FormatRate takes it. 1005 at 10 is 100.5, which
    // becomes 101 in whole yen.
    return Currency::MulDiv(Amount, Rate, Currency(100), QBTextTaxDecimals(Digits, WholeYen));
}

Currency CalcTaxInclusive(int Digits, bool WholeYen, Currency Amount, Currency Rate)
{
    const Currency base = Rate + Currency(100);
    // A rate of -100 would make the divisor zero; the tax is then 0. Otherwise 1100 at 10 gives
    // 1100 x 10 / 110 = 100.
    if (base == Currency())
        return Currency();
    return Currency::MulDiv(Amount, Rate, base, QBTextTaxDecimals(Digits, WholeYen));
}

// ---- the others row of partner reports ------------------------------------

QString GetDeletedCustomerNoteText(bool IsCustomer, bool OnlyDeleted, bool ShowAll)
{
    QString text = LoadStr(4779);
    const QString deleted = LoadStr(4781);
    if (OnlyDeleted) {
        text.replace(QStringLiteral("以下の"), QStringLiteral("削除した"));
    } else {
        QStringList lines = {text, QString(),
                             QStringLiteral("    ①") +
                                 LoadStr(4780)};
        if (ShowAll) {
            lines << QStringLiteral("    ②") + deleted;
        } else {
            lines << QStringLiteral("    ②") +
                         LoadStr(4782);
            lines << QStringLiteral("    ③") + deleted;
        }
        text = lines.join(QStringLiteral("\r\n"));
    }
    // Runs after the lines are joined, so it reaches the reasons as well as the heading. Every "5"
    // in the assembled text is replaced, so a new "5" in strings 4779 to 4782 would change on the
    // supplier side too.
    if (!IsCustomer) {
        text.replace(QStringLiteral("得意先"), QStringLiteral("仕入先"));
        text.replace(QStringLiteral("5"), QStringLiteral("15"));
    }
    return text;
}

void GetDeletedCustomerNote(bool IsCustomer, bool OnlyDeleted, bool ShowAll)
{
    TssMessageDialog dlg;
    dlg.Title = QStringLiteral("情報");
    dlg.Msg = GetDeletedCustomerNoteText(IsCustomer, OnlyDeleted, ShowAll);
    dlg.IconType = mtInformation;
    dlg.SetButtons({dbkOk});
    dlg.DefaultButton = dbkOk;
    dlg.Execute();
}

void GetDeletedCustomerNote2(bool IsTokui, bool IsZero, bool IsDspGepo)
{
    GetDeletedCustomerNote(IsTokui, IsZero, IsDspGepo);
}

bool ParseGroupedInteger(const QString& Text, qint64& Value)
{
    QString t = Text;
    // Commas are removed wherever they stand, without checking groups of three: "1,2,3" reads as
    // 123.
    t.remove(QLatin1Char(','));
    t = t.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    // Text that is no number, or one beyond 64 bits, sets Value to 0, while an empty text leaves
    // it untouched. Use Value only when the answer is true.
    Value = t.toLongLong(&ok);
    return ok;
}
