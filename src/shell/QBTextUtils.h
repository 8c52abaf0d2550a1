#pragma once
// The common helpers for dates, texts, number formats and tax-kind codes
// that the screens, reports and data modules share.
//
// Dates: int yyyymmdd / yyyymm as the database keeps them, TDateTime (days
// since 1899-12-30, the time of day as the fraction) where code computes.
// Times: int hhmmsscc (hours x 1000000 + minutes x 10000 + seconds x 100 +
// hundredths).
#include "platform/rtl/Currency.h"

#include <QList>
#include <QString>
#include <cstddef>

class TWinControl;

using TDateTime = double;

// ---- dates and times ------------------------------------------------------

// Raises EConvertError "日付に変換できない値が渡されました" for a value that is
// no date (0, 20240230 ...).
TDateTime YmdToDate(int Ymd);
// 0 for a value that is no date.
int DateToYmd(TDateTime Date);
// The first day of the month; raises like YmdToDate.
TDateTime YmToDate(int Ym);
int DateToYm(TDateTime Date);
int YmdToYm(int Ymd);
// The first and last day of the month of a yyyymmdd date (0 when the month
// is not 1..12).
int FirstOfMonthYmd(int Ymd);
int EndOfMonthYmd(int Ymd);
void SplitYm(int Ym, int& Year, int& Month);
// hhmmss00 of the time of day (hundredths are not kept).
int TimeToHms(TDateTime Time);
// Raises EConvertError for a time outside the day.
TDateTime HmsToTime(int Hms);
TDateTime YmdHmsToDateTime(int Ymd, int Hms);

// 'gggze"年"zm"月"zd"日"': "令和 6年 1月 5日".
QString FormatEraDate(TDateTime Date);
void FormatEraDate(QString& Result, TDateTime Date);
// What a reader of trade data says when the slips it read moved the working
// date on: "読み込んだ取引データの最新の日付に合わせて、本日の日付を令和 6年 4月20日に変更しました。"
QString WorkingDateMovedText(int Ymd);
// The same followed by the weekday: "令和 6年 1月 5日(金)".
QString FormatEraDateWithWeekday(TDateTime Date);
// Both era dates joined by "～", the begin date first.
QString FormatEraDateRange(TDateTime BeginDate, TDateTime EndDate);
void FormatEraDateRange(TDateTime BeginDate, TDateTime EndDate, QString& Text);
// 'gggze"年"zm"月分"'.
QString FormatEraYearMonth(TDateTime Date);
// " yyyy/mm/dd hh:nn:ss" of the start (twenty blanks when 0), " ～", then
// the end in the same form when it is not 0.
QString FormatDateTimeRange(TDateTime StartTime, TDateTime EndTime);

// ---- texts ----------------------------------------------------------------

// Blanks up to Width Shift-JIS bytes (half-width 1, others 2): after the
// text when Right is set, else in front of it. A longer text is not cut.
QString PadText(const QString& Text, int Width, bool Right);
// Count blanks in front of the text.
QString PadLeft(const QString& Text, int Count);

// Fixed wide-character fields of the records: MaxLen + 1 characters (the
// last one the terminator). Zero-fills the whole field, then copies at most
// MaxLen characters of the text. On an array field MaxLen is held within
// the array.
template <std::size_t N>
void StrToFixed(char16_t (&Field)[N], int MaxLen, const QString& Text);
// The same on a field given by its address, which must hold MaxLen + 1
// characters.
void StrToFixedBuf(char16_t* Field, int MaxLen, const QString& Text);

template <std::size_t N>
void StrToFixed(char16_t (&Field)[N], int MaxLen, const QString& Text)
{
    StrToFixedBuf(static_cast<char16_t*>(Field), MaxLen < int(N) ? MaxLen : int(N) - 1, Text);
}

// The text of a fixed field: up to the first zero, at most MaxLen characters.
QString FixedToStr(const char16_t* Field, int MaxLen);
template <std::size_t N>
QString FixedToStr(const char16_t (&Field)[N])
{
    return FixedToStr(static_cast<const char16_t*>(Field), int(N));
}

// ---- numbers and formats --------------------------------------------------

// A rate in hundredths of a percent as "0.0" right-aligned in five
// characters: 800 -> "  8.0".
QString FormatRate(double Rate);
// The same text appended to Text.
void AppendRate(QString& Text, double Rate);
// A code with leading zeros up to Width digits, as
// QString("%1").arg(Value, Width, 10, QLatin1Char('0')) writes it.
QString ZeroPaddedCode(int Value, int Width);
// "#,0" (0 or more than 4 decimals), "#,0.0" ... "#,0.0000". IntFlag is the
// 9-digit flag of SetEditDecimals; the pattern does not depend on it.
QString FormatCommaByDecimals(int Decimals, bool IntFlag = false);
// Value with "#,0." + "0" x min(Decimals, MinDecimals) + "#" up to four
// places ("#,0.####" when Decimals is 0).
void FormatNumberTrim(int Decimals, int MinDecimals, QString& Text, double Value);
QString FormatNumberTrim(int Decimals, int MinDecimals, double Value);
// The same with "#0." (no thousands separators), plus one trailing blank for
// every place of Decimals that the decimals written fall short of, so that
// the decimal points of a column stay aligned.
void FormatNumberTrimNoComma(int Decimals, int MinDecimals, QString& Text, double Value);
QString FormatNumberTrimNoComma(int Decimals, int MinDecimals, double Value);

// A whole number typed with or without thousands separators ("1,234",
// " 12 "): false for an empty or non-numeric text.
bool ParseGroupedInteger(const QString& Text, qint64& Value);

// Integer flag columns.
bool IsValueOne(int Value);
int BoolToInt(bool Value);
// X times every value is 0 or more (all values 0 or of X's sign).
bool IsSameSignAll(const QList<double>& Values, double X);
// A numeric text (commas allowed) to an amount; false for any other text
// and when a digit after the fourth decimal is not 0 (Value unchanged).
bool TryStrToCurrency(const QString& Text, Currency& Value);
// 0 <= Value <= Limit or Limit <= Value <= 0. Otherwise False, and the edit
// (when given) takes the focus; no message.
bool CheckAmountLimit(TWinControl* Edit, double Value, double Limit);
bool CheckAmountLimit(double Value, double Limit);
// The stored 7-character account numbers that a number may be written as:
// quoted, right-aligned in 7, with 0, 1, ... leading zeros, comma-joined.
// 1234 -> "'   1234','  01234',' 001234','0001234'".
QString MakeCodeListText(int Number);
// The postal bank (9900), whose accounts use the post-office formats.
bool IsCode9900(int BankCode);
bool IsCode9900(const QString& BankCode);

// ---- tax-kind codes -------------------------------------------------------

// The tax-kind code of a sales line.
//   TradeKind     trade class of the trade kind (1 sales, 2, 3, 4 ...)
//   TaxKind       0 non-taxable, 1 taxable, 2 not subject
//   Domestic      domestic (else export)
//   TradeTaxCode  the trade kind's own tax code (WTAX)
//   Code          the result; empty when no code applies
void GetTaxKindCode(int TradeKind, int TaxKind, bool Domestic, const QString& TradeTaxCode, QString& Code);
// The tax-kind code of a purchase line.
//   TradeKind, TaxKind (0 -> "8", 2 -> "0"), Domestic as above;
//   Code          the result;
//   Is7Series, IsReverse, GoodsSalesTaxKind (1 taxable) count when
//   InputKind is 1, otherwise they follow from TradeTaxCode.
void GetTaxKindCodeEx(int TradeKind, int TaxKind, bool Domestic, QString& Code, bool Is7Series, bool IsReverse,
                      int InputKind, int GoodsSalesTaxKind, const QString& TradeTaxCode);
// The trimmed text is one of the taxable codes 1, 5, 6, 7, 11, 12, 51, 55,
// 57, 58, 61, 65, 67, 68, 71, 75, 77, 78.
bool IsValidTaxCode(const QString& Code);
// A taxable code whose tax is computed, i.e. not one of the import codes
// with the tax entered by hand (55, 57, 58, 65, 67, 68, 75, 77, 78).
bool IsTaxCodeOutOfSet(const QString& Code);
// Specified taxable purchases: "57", "58", "67", "68", "77", "78".
bool IsTaxCodeX7X8(const QString& Code);
// The tax amount is shown for the code: tax accounting kind 1 and codes 1,
// 5 to 7, 11, 12, 51, 55, 61, 65, 71, 75.
bool IsTaxableCode(int TaxAccountKind, const QString& Code);
// Bills received, issued, endorsed (410, 810, 822).
bool IsBillTradeKind(int TradeType);
// Electronic claims received, issued, transferred (411, 811, 828).
bool IsDensaiTradeKind(int TradeType);

// Tax on a tax-excluded amount (Amount x Rate / 100) and the tax contained
// in a tax-included amount (Amount x Rate / (Rate + 100)), rounded half away
// from zero to Digits decimals, or to whole yen when WholeYen is set.
//   Digits   decimals of the amount
//   WholeYen round to whole yen
//   Amount   the amount
//   Rate     the rate in percent
// Both compute in fixed point, so that a half at the rounding position is
// never lost to binary noise.
Currency CalcTaxExclusive(int Digits, bool WholeYen, Currency Amount, Currency Rate);
Currency CalcTaxInclusive(int Digits, bool WholeYen, Currency Amount, Currency Rate);

// ---- the others row of partner reports ------------------------------------

// The explanation of the "others" row of a customer (IsCustomer) or
// supplier report: string 4779, with OnlyDeleted ("no partner moved out")
// "以下の" -> "削除した" and nothing more; otherwise a blank line and the
// numbered reasons 4780, then 4781 when ShowAll (hidden partners are listed
// as rows), else 4782 and 4781, each on its own line. On the supplier side
// "得意先" reads "仕入先" and the menu number "5" reads "15".
QString GetDeletedCustomerNoteText(bool IsCustomer, bool OnlyDeleted, bool ShowAll);
// Shows that text in an information box ("情報", OK).
//   IsTokui    customer side (else supplier side)
//   IsZero     the others row counts no partner moved out
//   IsDspGepo  hidden partners are listed as ordinary rows
void GetDeletedCustomerNote2(bool IsTokui, bool IsZero, bool IsDspGepo);
void GetDeletedCustomerNote(bool IsCustomer, bool OnlyDeleted, bool ShowAll);
