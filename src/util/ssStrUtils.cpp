#include "util/ssStrUtils.h"

#include "platform/rtl/Currency.h"
#include "platform/vcl/SysUtils.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <cstring>
#include <limits>

namespace {

// ---- conversion tables -----------------------------------------------------

// Full-width forms of U+FF61..U+FF9F, in code order: the half-width
// punctuation, small kana and long vowel, the 45 plain katakana, and the
// spacing voiced and semi-voiced marks (not the combining ones).
constexpr char16_t sjisKanaFull[] =
    u"。「」、・ヲァィゥェォャュョッー"
    u"アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン"
    u"゛゜";
static_assert(sizeof(sjisKanaFull) / sizeof(char16_t) - 1 == 0xFF9F - 0xFF61 + 1, "63 half-width kana");

struct sjisCharPair {
    char16_t Han;
    char16_t Zen;
};

// The single-character table: 158 pairs, searched from the first.
struct sjisSingleTable {
    sjisCharPair Pairs[158];
    constexpr sjisSingleTable() : Pairs()
    {
        int n = 0;
        Pairs[n++] = {u' ', u'\u3000'};
        for (char16_t c = 0x21; c <= 0x7E; ++c) {
            char16_t z = char16_t(c + 0xFEE0);
            switch (c) {
            case u'"': z = u'\u201D'; break;
            case u'\'': z = u'\u2019'; break;
            case u'\\': z = u'\uFFE5'; break;
            case u'`': z = u'\u2018'; break;
            default: break;
            }
            Pairs[n++] = {c, z};
        }
        for (char16_t c = 0xFF61; c <= 0xFF9F; ++c)
            Pairs[n++] = {c, sjisKanaFull[c - 0xFF61]};
    }
};
constexpr sjisSingleTable sjisSingle;

// The voiced-kana table: a half-width kana followed by ﾞ or ﾟ, and the one
// full-width katakana it stands for.
struct sjisVoicedPair {
    char16_t Kana;
    char16_t Mark;
    char16_t Zen;
};
constexpr char16_t sjisDaku = 0xFF9E; // ﾞ
constexpr char16_t sjisHandaku = 0xFF9F; // ﾟ
constexpr sjisVoicedPair sjisVoiced[26] = {
    {u'ｶ', sjisDaku, u'ガ'}, {u'ｷ', sjisDaku, u'ギ'}, {u'ｸ', sjisDaku, u'グ'}, {u'ｹ', sjisDaku, u'ゲ'},
    {u'ｺ', sjisDaku, u'ゴ'}, {u'ｻ', sjisDaku, u'ザ'}, {u'ｼ', sjisDaku, u'ジ'}, {u'ｽ', sjisDaku, u'ズ'},
    {u'ｾ', sjisDaku, u'ゼ'}, {u'ｿ', sjisDaku, u'ゾ'}, {u'ﾀ', sjisDaku, u'ダ'}, {u'ﾁ', sjisDaku, u'ヂ'},
    {u'ﾂ', sjisDaku, u'ヅ'}, {u'ﾃ', sjisDaku, u'デ'}, {u'ﾄ', sjisDaku, u'ド'}, {u'ﾊ', sjisDaku, u'バ'},
    {u'ﾋ', sjisDaku, u'ビ'}, {u'ﾌ', sjisDaku, u'ブ'}, {u'ﾍ', sjisDaku, u'ベ'}, {u'ﾎ', sjisDaku, u'ボ'},
    {u'ﾊ', sjisHandaku, u'パ'}, {u'ﾋ', sjisHandaku, u'ピ'}, {u'ﾌ', sjisHandaku, u'プ'}, {u'ﾍ', sjisHandaku, u'ペ'},
    {u'ﾎ', sjisHandaku, u'ポ'}, {u'ｳ', sjisDaku, u'ヴ'},
};

bool sjisIsAsciiDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

// ---- code page 932 ------------------------------------------------------

// The single bytes that Windows maps to code points of their own but the
// converter of the ICU library rejects.
char16_t sjisWinSingleByteChar(unsigned char b)
{
    switch (b) {
    case 0x80: return 0x0080;
    case 0xA0: return 0xF8F0;
    case 0xFD: return 0xF8F1;
    case 0xFE: return 0xF8F2;
    case 0xFF: return 0xF8F3;
    default: return 0;
    }
}

// Characters the converter of the ICU library rejects or maps otherwise
// than Windows: the control characters U+001A, U+001C and U+007F, which the
// converter turns around among the bytes 1A, 1C and 7F (Windows keeps every
// byte below 80 as the character of the same code); the single bytes above; the yen sign, broken bar and overline as the
// one-byte forms Japanese fonts show them with; and the JIS forms of the
// signs whose code page 932 character has another code point (the wave
// dash 〜 that Linux input methods type is the 0x8160 of Windows' ～).
// Empty when the character is not one of them.
QByteArray sjisWinCharBytes(char16_t c)
{
    switch (c) {
    case 0x001A: return QByteArray(1, char(0x1A));
    case 0x001C: return QByteArray(1, char(0x1C));
    case 0x007F: return QByteArray(1, char(0x7F));
    case 0x0080: return QByteArray(1, char(0x80));
    case 0xF8F0: return QByteArray(1, char(0xA0));
    case 0xF8F1: return QByteArray(1, char(0xFD));
    case 0xF8F2: return QByteArray(1, char(0xFE));
    case 0xF8F3: return QByteArray(1, char(0xFF));
    case 0x00A5: return QByteArray(1, '\\');
    case 0x00A6: return QByteArray(1, '|');
    case 0x203E: return QByteArray(1, '~');
    case 0x301C: return QByteArray("\x81\x60", 2); // 〜 as ～
    case 0x2016: return QByteArray("\x81\x61", 2); // ‖ as ∥
    case 0x2212: return QByteArray("\x81\x7C", 2); // − as －
    case 0x2014: return QByteArray("\x81\x5C", 2); // — as ―
    case 0x00A2: return QByteArray("\x81\x91", 2); // ¢ as ￠
    case 0x00A3: return QByteArray("\x81\x92", 2); // £ as ￡
    case 0x00AC: return QByteArray("\x81\xCA", 2); // ¬ as ￢
    default: return QByteArray();
    }
}

bool sjisIsTrailByteValue(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

const char* const sjisCp932Name = "windows-31j";

// Whether the text holds a control character that the converter maps
// otherwise than Windows (see sjisWinCharBytes): such text takes the way
// character by character.
bool sjisHasTurnedControl(QStringView S)
{
    for (QChar c : S)
        if (c.unicode() == 0x1A || c.unicode() == 0x1C || c.unicode() == 0x7F)
            return true;
    return false;
}

bool sjisHasTurnedControl(QByteArrayView S)
{
    for (char c : S)
        if (c == 0x1A || c == 0x1C || c == 0x7F)
            return true;
    return false;
}

// ---- decimal text to Currency ------------------------------------------

// Parses the grammar of TryTextToCurrency into a raw count of 1/10000.
bool sjisParseCurrencyRaw(const QString& S, std::int64_t& Raw)
{
    qsizetype i = 0;
    qsizetype end = S.size();
    while (i < end && S.at(i) == u' ')
        ++i;
    while (end > i && S.at(end - 1) == u' ')
        --end;
    bool negative = false;
    if (i < end && (S.at(i) == u'+' || S.at(i) == u'-')) {
        negative = S.at(i) == u'-';
        ++i;
    }
    // Significant digits without leading zeros, and how many of the digits
    // read stood after the point.
    QByteArray digits;
    int fracDigits = 0;
    bool anyDigit = false;
    bool seenPoint = false;
    for (; i < end; ++i) {
        const QChar c = S.at(i);
        if (sjisIsAsciiDigit(c)) {
            anyDigit = true;
            if (seenPoint)
                ++fracDigits;
            // A leading zero is not significant; after the point it still
            // counts in fracDigits, which keeps the scale.
            if (!digits.isEmpty() || c != u'0')
                digits.append(char(c.unicode()));
        } else if (c == u'.' && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
    }
    if (!anyDigit)
        return false;
    long exponent = 0;
    if (i < end && (S.at(i) == u'e' || S.at(i) == u'E')) {
        ++i;
        bool expNegative = false;
        if (i < end && (S.at(i) == u'+' || S.at(i) == u'-')) {
            expNegative = S.at(i) == u'-';
            ++i;
        }
        if (i >= end || !sjisIsAsciiDigit(S.at(i)))
            return false;
        for (; i < end && sjisIsAsciiDigit(S.at(i)); ++i)
            if (exponent < 100000) // beyond any Currency; keeps the sum bounded
                exponent = exponent * 10 + (S.at(i).unicode() - u'0');
        if (expNegative)
            exponent = -exponent;
    }
    if (i != end)
        return false; // "12abc", "1,234", "1 2"
    if (digits.isEmpty()) {
        Raw = 0;
        return true;
    }
    // value = digits * 10^(exponent - fracDigits); raw = value * 10^4.
    const long shift = exponent - fracDigits + 4;
    const int n = int(digits.size());
    const unsigned __int128 limit = negative ? (unsigned __int128)(std::numeric_limits<std::int64_t>::max()) + 1
                                             : (unsigned __int128)(std::numeric_limits<std::int64_t>::max());
    unsigned __int128 mag = 0;
    if (shift >= 0) {
        if (n + shift > 19)
            return false;
        for (int k = 0; k < n; ++k)
            mag = mag * 10 + unsigned(digits.at(k) - '0');
        for (long k = 0; k < shift; ++k)
            mag *= 10;
    } else {
        const long keep = n + shift; // digits that stay in front of the cut
        if (keep > 19)
            return false;
        for (long k = 0; k < keep; ++k)
            mag = mag * 10 + unsigned(digits.at(int(k)) - '0');
        // Round half to even on the dropped digits.
        if (keep >= 0) {
            const char first = digits.at(int(keep));
            bool restNonZero = false;
            for (int k = int(keep) + 1; k < n; ++k)
                if (digits.at(k) != '0') {
                    restNonZero = true;
                    break;
                }
            if (first > '5' || (first == '5' && (restNonZero || (mag % 2) == 1)))
                mag += 1;
        }
        // keep < 0: below half a unit, rounds to zero.
    }
    if (mag > limit)
        return false;
    Raw = negative ? std::int64_t(0 - std::uint64_t(mag)) : std::int64_t(mag);
    return true;
}

} // namespace

// ---- numbers and simple tests -------------------------------------------

QString ZeroPadNumber(int Value, int Digits)
{
    const long long v = Value;
    QString s = QString::number(v < 0 ? -v : v);
    if (Digits <= 0)
        s.clear();
    else if (s.size() > Digits)
        s = s.right(Digits);
    else
        s = s.rightJustified(Digits, u'0');
    return v < 0 ? QLatin1Char('-') + s : s;
}

QString BooleanToText(bool Value)
{
    return Value ? QStringLiteral("True") : QStringLiteral("False");
}

bool TextToBoolean(const QString& S)
{
    return S.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

bool IsAlphabetOnly(const QString& S)
{
    for (QChar c : S) {
        const char16_t u = c.unicode();
        if (!((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z')))
            return false;
    }
    return true;
}

bool IsDigitOnly(const QString& S)
{
    for (QChar c : S)
        if (!sjisIsAsciiDigit(c))
            return false;
    return true;
}

QString RemoveCommas(const QString& S)
{
    QString r = S;
    r.remove(u',');
    return r;
}

bool IsNumericString(const QString& S)
{
    if (S.isEmpty())
        return true;
    if (S == u"+" || S == u"-" || S == u"." || S == u",")
        return false;
    // "^[+-]?[0-9]+(\.[0-9]*)?$" after the commas are gone, matched by hand:
    // the pattern's "$" would also accept a line break at the end.
    const QString t = RemoveCommas(S);
    qsizetype i = 0;
    if (i < t.size() && (t.at(i) == u'+' || t.at(i) == u'-'))
        ++i;
    const qsizetype intStart = i;
    while (i < t.size() && sjisIsAsciiDigit(t.at(i)))
        ++i;
    if (i == intStart)
        return false;
    if (i < t.size() && t.at(i) == u'.') {
        ++i;
        while (i < t.size() && sjisIsAsciiDigit(t.at(i)))
            ++i;
    }
    return i == t.size();
}

bool TryTextToCurrency(const QString& S, Currency& Value)
{
    std::int64_t raw = 0;
    if (!sjisParseCurrencyRaw(S, raw))
        return false;
    Value = Currency::FromRaw(raw);
    return true;
}

Currency TextToCurrency(const QString& S)
{
    Currency c;
    if (!TryTextToCurrency(S, c))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(S));
    return c;
}

// ---- width of characters ---------------------------------------------

bool IsHankakuChar(QChar C)
{
    const char16_t u = C.unicode();
    if (u <= 0x0080)
        return true;
    if (u >= 0xFF61 && u <= 0xFF9F)
        return true;
    if (u >= 0xF8F0 && u <= 0xF8F3)
        return true;
    if (u >= 0x00C0 && u <= 0x00FF)
        return u != 0x00D7 && u != 0x00F7;
    switch (u) {
    case 0x00A1: case 0x00A5: case 0x00A6: case 0x00A9: case 0x00AA: case 0x00AD:
    case 0x00AE: case 0x00B2: case 0x00B3: case 0x00B9: case 0x00BA:
        return true;
    default:
        return false;
    }
}

bool IsHankakuString(const QString& S)
{
    for (QChar c : S)
        if (!IsHankakuChar(c))
            return false;
    return true;
}

int CharByteWidth(QChar C)
{
    return IsHankakuChar(C) ? 1 : 2;
}

int ByteLength(const QString& S)
{
    int n = 0;
    for (QChar c : S)
        n += CharByteWidth(c);
    return n;
}

// ---- tolerant primitives -----------------------------------------------

QString SafeCopy(const QString& S, int Index, int Count)
{
    if (S.isEmpty() || Count < 1)
        return QString();
    if (Index < 1)
        Index = 1;
    return S.mid(Index - 1, Count);
}

void SafeDelete(QString& S, int Index, int Count)
{
    if (S.isEmpty() || Count < 1)
        return;
    if (Index < 1)
        Index = 1;
    if (Index > S.size())
        return;
    S.remove(Index - 1, Count);
}

void SafeInsert(const QString& Source, QString& S, int Index)
{
    if (Index < 1)
        Index = 1;
    // Beyond the end appends: QString would pad with blanks instead.
    const qsizetype pos = qMin<qsizetype>(Index - 1, S.size());
    S.insert(pos, Source);
}

int SafePos(const QString& Sub, const QString& S)
{
    if (Sub.isEmpty())
        return 0;
    return int(S.indexOf(Sub)) + 1;
}

int SafePosA(const QByteArray& Sub, const QByteArray& S)
{
    if (Sub.isEmpty())
        return 0;
    const qsizetype n = S.size();
    const qsizetype m = Sub.size();
    qsizetype i = 0;
    while (i + m <= n) {
        if (std::memcmp(S.constData() + i, Sub.constData(), size_t(m)) == 0)
            return int(i) + 1;
        i += (IsLeadByte(static_cast<unsigned char>(S.at(i))) && i + 1 < n) ? 2 : 1;
    }
    return 0;
}

QByteArray SafeCopyA(const QByteArray& S, int Index, int Count)
{
    if (S.isEmpty() || Count < 1)
        return QByteArray();
    if (Index < 1)
        Index = 1;
    const long long len = S.size();
    long long from = Index;
    long long n = Count;
    if (Index <= len && MbcsByteKindAt(S, Index) == mbTrailByte) {
        from = (long long)Index + 1;
        n = (long long)Count - 1;
    }
    if (from >= 1 && from + n - 1 <= len) {
        const long long last = (long long)Index + Count - 1;
        if (last >= 1 && last <= len && MbcsByteKindAt(S, int(last)) == mbLeadByte)
            --n;
    }
    if (n < 1 || from > len)
        return QByteArray();
    return S.mid(qsizetype(from - 1), qsizetype(qMin(n, len - from + 1)));
}

QString CopyByWidth(const QString& Text, int Start, int Width)
{
    if (Start < 1)
        Start = 1;
    const long long last = (long long)Start + Width - 1;
    long long col = 0;
    QString r;
    for (QChar c : Text) {
        const int w = CharByteWidth(c);
        if (col + 1 < Start) {
            col += w;
            continue;
        }
        col += w;
        if (col > last)
            break;
        r.append(c);
    }
    // Never hand out half of a surrogate pair.
    if (!r.isEmpty() && r.front().isLowSurrogate())
        r.remove(0, 1);
    if (!r.isEmpty() && r.back().isHighSurrogate())
        r.chop(1);
    return r;
}

// ---- trimming and replacing ---------------------------------------------

QString TrimRightZen(const QString& S)
{
    qsizetype end = S.size();
    for (;;) {
        while (end > 0 && S.at(end - 1).unicode() <= 0x20)
            --end;
        if (end == 0 || S.at(end - 1).unicode() != 0x3000)
            break;
        --end;
    }
    return S.left(end);
}

QString TrimLeftZen(const QString& S)
{
    qsizetype start = 0;
    const qsizetype n = S.size();
    for (;;) {
        while (start < n && S.at(start).unicode() <= 0x20)
            ++start;
        if (start == n || S.at(start).unicode() != 0x3000)
            break;
        ++start;
    }
    return S.mid(start);
}

QString TrimZen(const QString& S)
{
    return TrimRightZen(TrimLeftZen(S));
}

QString ReplaceAllStr(QString& S, const QString& Old, const QString& New)
{
    if (Old.isEmpty())
        return S;
    QString out;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = S.indexOf(Old, from);
        if (at < 0)
            break;
        out += QStringView(S).mid(from, at - from);
        out += New;
        from = at + Old.size();
    }
    out += QStringView(S).mid(from);
    S = out;
    return S;
}

QByteArray ReplaceAllStrA(QByteArray& S, const QByteArray& Old, const QByteArray& New)
{
    if (Old.isEmpty())
        return S;
    QByteArray out;
    QByteArray rest = S;
    for (;;) {
        // Searched on the rest, so a match is only found on a character
        // boundary of what is left.
        const int p = SafePosA(Old, rest);
        if (p == 0)
            break;
        out += rest.left(p - 1);
        out += New;
        rest.remove(0, p - 1 + Old.size());
    }
    out += rest;
    S = out;
    return S;
}

// ---- full-width and half-width forms ----------------------------------

bool IsZenkakuString(const QString& S)
{
    const QByteArray a = StringToAnsi(S);
    for (qsizetype i = 0; i < a.size(); i += 2)
        if (!IsLeadByte(static_cast<unsigned char>(a.at(i))))
            return false;
    return true;
}

QString ToZenkaku(const QString& S)
{
    QString r;
    r.reserve(S.size());
    const qsizetype n = S.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = S.at(i).unicode();
        if (i + 1 < n && c >= 0xFF61 && c <= 0xFF9F) {
            const char16_t m = S.at(i + 1).unicode();
            if (m == sjisDaku || m == sjisHandaku) {
                bool found = false;
                for (const sjisVoicedPair& v : sjisVoiced)
                    if (v.Kana == c && v.Mark == m) {
                        r.append(QChar(v.Zen));
                        found = true;
                        break;
                    }
                if (found) {
                    ++i;
                    continue;
                }
            }
        }
        if ((c >= 0x0020 && c <= 0x007F) || (c >= 0xFF61 && c <= 0xFF9F)) {
            bool found = false;
            for (const sjisCharPair& p : sjisSingle.Pairs)
                if (p.Han == c) {
                    r.append(QChar(p.Zen));
                    found = true;
                    break;
                }
            if (found)
                continue;
        }
        r.append(QChar(c));
    }
    return r;
}

QString ToHankaku(const QString& S)
{
    QString r;
    r.reserve(S.size());
    for (QChar qc : S) {
        const char16_t c = qc.unicode();
        if (c >= 0x30A0 && c <= 0x30FF) {
            bool found = false;
            for (const sjisVoicedPair& v : sjisVoiced)
                if (v.Zen == c) {
                    r.append(QChar(v.Kana));
                    r.append(QChar(v.Mark));
                    found = true;
                    break;
                }
            if (found)
                continue;
        }
        if ((c >= 0x2000 && c <= 0x206F) || (c >= 0x3000 && c <= 0x30FF) || (c >= 0xFF00 && c <= 0xFF60)
            || (c >= 0xFFA0 && c <= 0xFFEF)) {
            bool found = false;
            for (const sjisCharPair& p : sjisSingle.Pairs)
                if (p.Zen == c) {
                    r.append(QChar(p.Han));
                    found = true;
                    break;
                }
            if (found)
                continue;
        }
        r.append(qc);
    }
    return r;
}

QString KatakanaToHiragana(const QString& S)
{
    QString r;
    r.reserve(S.size());
    for (QChar qc : S) {
        const char16_t c = qc.unicode();
        if (c == 0x30F4) {
            r.append(QChar(0x3046));
            r.append(QChar(0x309B));
        } else if (c >= 0x30A1 && c <= 0x30F3) {
            r.append(QChar(char16_t(c - 0x60)));
        } else {
            r.append(qc);
        }
    }
    return r;
}

// ---- ANSI (code page 932) byte strings ---------------------------------

bool IsLeadByte(unsigned char B)
{
    return (B >= 0x81 && B <= 0x9F) || (B >= 0xE0 && B <= 0xFC);
}

TMbcsByteType MbcsByteKindAt(const QByteArray& S, int Index)
{
    if (Index < 1 || Index > S.size())
        return mbSingleByte;
    TMbcsByteType kind = mbSingleByte;
    for (int i = 0; i < Index; ++i) {
        const unsigned char b = static_cast<unsigned char>(S.at(i));
        if (b == 0)
            return mbSingleByte;
        if (kind == mbLeadByte)
            kind = mbTrailByte;
        else
            kind = IsLeadByte(b) ? mbLeadByte : mbSingleByte;
    }
    return kind;
}

bool IsLeadByteAt(const QByteArray& S, int Index)
{
    return MbcsByteKindAt(S, Index) == mbLeadByte;
}

bool IsTrailByteAt(const QByteArray& S, int Index)
{
    return MbcsByteKindAt(S, Index) == mbTrailByte;
}

QByteArray CodeToMbcsChar(std::uint16_t Code)
{
    QByteArray r(2, '\0');
    r[0] = char(Code >> 8);
    r[1] = char(Code & 0xFF);
    return r;
}


void TAnsiEncoder::Append(QStringView S, QByteArray& Out)
{
    if (S.isEmpty())
        return;
    const qsizetype start = Out.size();
    if (!sjisHasTurnedControl(S)) {
        // A converter that met a character it has not keeps telling so:
        // the next text takes a new one. It is made in its place (a moved
        // converter counts its failures where it was made).
        if (!FEnc || FEnc->hasError())
            FEnc.emplace(sjisCp932Name, QStringConverter::Flag::Stateless);
        Out.resize(start + FEnc->requiredSpace(S.size()));
        char* const end = FEnc->appendToBuffer(Out.data() + start, S);
        if (!FEnc->hasError()) {
            Out.resize(end - Out.constData());
            return;
        }
        Out.resize(start);
    }
    // Some character is not in the code page. The converter would put its
    // own substitute (the double-byte 0xFC 0xFC, itself unassigned) there;
    // Windows puts "?" (and a few mappings of its own), which keeps the byte
    // count that fixed-width fields were measured with.
    QStringEncoder one(sjisCp932Name, QStringConverter::Flag::Stateless);
    for (qsizetype i = 0; i < S.size(); ++i) {
        const QChar qc = S.at(i);
        const char16_t c = qc.unicode();
        const QByteArray special = sjisWinCharBytes(c);
        if (!special.isEmpty()) {
            Out.append(special);
            continue;
        }
        if (qc.isSurrogate()) {
            // One character outside the basic plane is one "?", not one for
            // each half of its pair.
            if (qc.isHighSurrogate() && i + 1 < S.size() && S.at(i + 1).isLowSurrogate())
                ++i;
            Out.append('?');
            continue;
        }
        const QByteArray b = one.encode(QStringView(&qc, 1));
        if (b.isEmpty() || b == QByteArrayView("\xFC\xFC", 2))
            Out.append('?');
        else
            Out.append(b);
    }
}

QByteArray StringToAnsi(const QString& S)
{
    QByteArray r;
    if (!S.isEmpty())
        TAnsiEncoder().Append(S, r);
    return r;
}

QString AnsiToString(const QByteArray& S)
{
    if (S.isEmpty())
        return QString();
    // A byte 7F is never a trail byte, 1A and 1C never lead or trail: found
    // anywhere they are those control characters.
    if (!sjisHasTurnedControl(QByteArrayView(S))) {
        QStringDecoder dec(sjisCp932Name, QStringConverter::Flag::Stateless);
        QString r = dec.decode(S);
        if (!dec.hasError())
            return r;
    }
    // Some byte sequence is not a character (or is one of the single bytes
    // that only Windows assigns): walk character by character.
    QStringDecoder one(sjisCp932Name, QStringConverter::Flag::Stateless);
    QString r;
    r.reserve(S.size());
    const qsizetype n = S.size();
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char b = static_cast<unsigned char>(S.at(i));
        if (b < 0x80) {
            r.append(QChar(char16_t(b)));
        } else if (const char16_t w = sjisWinSingleByteChar(b)) {
            r.append(QChar(w));
        } else if (b >= 0xA1 && b <= 0xDF) {
            r.append(QChar(char16_t(0xFF61 + (b - 0xA1))));
        } else if (IsLeadByte(b) && i + 1 < n && sjisIsTrailByteValue(static_cast<unsigned char>(S.at(i + 1)))) {
            const QString c = one.decode(QByteArrayView(S.constData() + i, 2));
            if (c.size() == 1 && c.at(0).unicode() != 0x001A && c.at(0).unicode() != 0xFFFD)
                r.append(c);
            else
                r.append(QChar::ReplacementCharacter);
            ++i;
        } else {
            // A lead byte without its trail byte.
            r.append(QChar::ReplacementCharacter);
        }
    }
    return r;
}
