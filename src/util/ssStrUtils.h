#pragma once
// String routines used by nearly every unit: zero-padded numbers, simple
// text tests, commas, tolerant forms of copy/delete/insert/pos, trimming that
// also removes the full-width blank, replace-all, and the rules for the width
// of a character in the Japanese ANSI code page (Shift-JIS, code page 932).
//
// Texts are UTF-16 (QString). "ANSI" routines work on byte strings
// (QByteArray) in code page 932. Positions and counts are 1-based.
//
// The width rule: a UTF-16 code unit is half-width (1 byte) when code page
// 932 stores it in one byte, full-width (2 bytes) otherwise, surrogates
// included. Every byte limit of an edit, grid, combo box or fixed-width file
// field counts these bytes (ByteLength), never characters.
#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringEncoder>
#include <QStringView>
#include <cstdint>
#include <optional>

class Currency;

// ---- numbers and simple tests -------------------------------------------

// Decimal digits of |Value| padded with "0" to Digits characters (only the
// last Digits digits when longer); "-" in front of a negative value, not
// counted in Digits. ZeroPadNumber(-5, 3) = "-005", (12345, 3) = "345".
QString ZeroPadNumber(int Value, int Digits);

// "True" / "False".
QString BooleanToText(bool Value);
// True only for "True" in any case.
bool TextToBoolean(const QString& S);

// Every character A-Z or a-z; true for an empty text.
bool IsAlphabetOnly(const QString& S);
// Every character 0-9 (ASCII only); true for an empty text.
bool IsDigitOnly(const QString& S);
// The text without any ",".
QString RemoveCommas(const QString& S);
// Optional sign, ASCII digits, optionally "." and more digits; commas are
// ignored; true for an empty text. A lone "+", "-", "." or "," is not a
// number, nor are ".5", "1e3", "12abc" or full-width digits.
bool IsNumericString(const QString& S);

// Decimal text to the 64-bit fixed-point amount, digit by digit and never
// through a double, so "0.1" is exactly 1000 units. Accepts blanks around the
// number, an optional sign, digits with an optional "." (".5" and "5." too)
// and an optional exponent ("1.5e3"); no thousands separators, no letters,
// no full-width digits. Decimals beyond the fourth round half to even, as
// the runtime's currency conversion does. False when the text is not such a
// number or the value leaves the Currency range (Value is then unchanged).
bool TryTextToCurrency(const QString& S, Currency& Value);
// The same; raises EConvertError "'<text>' is not a valid floating point
// value" when the text does not convert.
Currency TextToCurrency(const QString& S);

// ---- width of characters ---------------------------------------------

// True when the code unit is stored in one byte by code page 932.
bool IsHankakuChar(QChar C);
// Every character half-width; true for an empty text.
bool IsHankakuString(const QString& S);
// 1 for half-width, 2 for full-width (surrogates included).
int CharByteWidth(QChar C);
// Length of the text in Shift-JIS bytes.
int ByteLength(const QString& S);

// ---- tolerant primitives -----------------------------------------------

// Substring from Index (below 1 taken as 1) of up to Count characters; empty
// for an empty text, Count < 1 or Index beyond the end.
QString SafeCopy(const QString& S, int Index, int Count);
// Deletes up to Count characters from Index (below 1 taken as 1); nothing for
// an empty text, Count < 1 or Index beyond the end.
void SafeDelete(QString& S, int Index, int Count);
// Inserts Source before Index (below 1 taken as 1; beyond the end appends).
void SafeInsert(const QString& Source, QString& S, int Index);
// Position of the first occurrence of Sub in S; 0 when absent or Sub empty.
int SafePos(const QString& Sub, const QString& S);
// The same on ANSI strings; a match is only found where a character begins
// (never on the trail byte of a double-byte character).
int SafePosA(const QByteArray& Sub, const QByteArray& S);
// Byte substring that never starts on a trail byte nor ends on a lead byte:
// a double-byte character straddling either edge is left out.
QByteArray SafeCopyA(const QByteArray& S, int Index, int Count);
// The characters lying wholly inside display columns Start .. Start+Width-1
// (a half-width character is one column, a full-width one two); a
// full-width character is never cut in half, nor a surrogate pair.
QString CopyByWidth(const QString& Text, int Start, int Width);

// ---- trimming and replacing ---------------------------------------------

// Trim U+0000..U+0020 and the full-width blank U+3000, in any mix.
QString TrimRightZen(const QString& S);
QString TrimLeftZen(const QString& S);
QString TrimZen(const QString& S);

// Replaces every occurrence of Old by New, case-sensitively; S receives the
// result, which is also returned. Inserted text is not searched again; an
// empty Old replaces nothing.
QString ReplaceAllStr(QString& S, const QString& Old, const QString& New);
QByteArray ReplaceAllStrA(QByteArray& S, const QByteArray& Old, const QByteArray& New);

// ---- full-width and half-width forms ----------------------------------

// The text in code page 932 consists of double-byte characters only; true
// for an empty text.
bool IsZenkakuString(const QString& S);
// Half-width to full-width ("ｶﾞA " -> "ガＡ　"), voiced kana pairs joined.
QString ToZenkaku(const QString& S);
// Full-width to half-width, the inverse of ToZenkaku for its table.
QString ToHankaku(const QString& S);
// Full-width katakana to hiragana; ヴ becomes う゛.
QString KatakanaToHiragana(const QString& S);

// ---- ANSI (code page 932) byte strings ---------------------------------

// Lead byte of a double-byte character: 0x81-0x9F, 0xE0-0xFC.
bool IsLeadByte(unsigned char B);

enum TMbcsByteType { mbSingleByte, mbLeadByte, mbTrailByte };
// Kind of the byte at Index (1-based), scanning from the first byte; a NUL
// byte on the way, or an Index outside S, answers mbSingleByte.
TMbcsByteType MbcsByteKindAt(const QByteArray& S, int Index);
bool IsLeadByteAt(const QByteArray& S, int Index);
bool IsTrailByteAt(const QByteArray& S, int Index);

// Two bytes: the high byte of Code, then the low byte.
QByteArray CodeToMbcsChar(std::uint16_t Code);

// Conversions between text and code page 932. A character the code page
// does not have becomes "?"; a byte sequence that is not a character becomes
// U+FFFD. The bytes 0x80, 0xA0, 0xFD-0xFF map to U+0080, U+F8F0-U+F8F3 and
// back, as the Windows code page does. The JIS forms of a few signs are
// stored as their code page 932 characters and read back as those: the wave
// dash 〜 (U+301C) as ～ (U+FF5E, 0x8160), likewise ‖ − — ¢ £ ¬.
QByteArray StringToAnsi(const QString& S);
QString AnsiToString(const QByteArray& S);
// StringToAnsi for many texts in turn (the lines of a file): Append adds
// the bytes StringToAnsi(S) answers to Out, with one converter for all.
class TAnsiEncoder {
public:
    void Append(QStringView S, QByteArray& Out);

private:
    std::optional<QStringEncoder> FEnc;
};
