#include "platform/vcl/FormatFloat.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The fifteen significant digits of a double that is an exact count of
// ten-thousandths below 10^15 (every amount of the slip model, every whole
// number up to there), read from that count. Such a decimal comes back
// unchanged from the nearest double, so the text conversion would give the
// same digits; the lists and reports format thousands of them, and the text
// conversion was the bulk of their time. False for any other value.
bool ffCountDigits(long double Value, TFloatRec& r)
{
    const double d = static_cast<double>(Value);
    if (static_cast<long double>(d) != Value)
        return false;
    const double a = std::fabs(d);
    constexpr double kLimit = 1e15;
    std::uint64_t count;
    int scale;
    std::int64_t tenThousandths;
    if (FloatTenThousandths(d, tenThousandths)) {
        if (tenThousandths == 0)
            return false;
        count = static_cast<std::uint64_t>(tenThousandths < 0 ? -tenThousandths : tenThousandths);
        scale = 4;
    } else if (a * 10000.0 >= kLimit && a < kLimit && std::trunc(a) == a) {
        count = static_cast<std::uint64_t>(a);
        scale = 0;
    } else {
        return false;
    }
    char buf[24];
    int n = 0;
    for (std::uint64_t c = count; c != 0; c /= 10)
        buf[n++] = static_cast<char>('0' + c % 10);
    r.Exponent = n - scale;
    int low = 0;
    while (low < n && buf[low] == '0')
        ++low;
    r.Digits.resize(n - low);
    for (int i = n - 1, k = 0; i >= low; --i, ++k)
        r.Digits[k] = QLatin1Char(buf[i]);
    return true;
}

// Room for the longest text ffWriteFixed writes: 15 digits, their
// separators, the point and the sign.
constexpr int kFixedTextMax = 32;

// FormatGroupedFixed's text (without separators unless Grouping) written
// into the characters in front of End: its length, or 0 for its null
// cases.
int ffWriteFixed(std::int64_t Scaled, int Scale, int Decimals, bool Grouping, char16_t* End)
{
    // A double of fewer than 15 digits reads as its decimal digits, which
    // FormatFloat rounds: the integer gives the same digits.
    constexpr std::int64_t kLimit = 1000000000000000;
    if (Scaled <= -kLimit || Scaled >= kLimit || Decimals < 0 || Decimals > Scale || Scale > 15)
        return 0;
    const bool negative = Scaled < 0;
    std::uint64_t v = static_cast<std::uint64_t>(negative ? -Scaled : Scaled);
    std::uint64_t dropped = 1;
    for (int i = Decimals; i < Scale; ++i)
        dropped *= 10;
    v = (v + dropped / 2) / dropped;
    if (v == 0 && negative)
        return 0;
    char16_t* p = End;
    for (int i = 0; i < Decimals; ++i, v /= 10)
        *--p = char16_t(u'0' + v % 10);
    if (Decimals > 0)
        *--p = u'.';
    int digits = 0;
    do {
        if (Grouping && digits > 0 && digits % 3 == 0)
            *--p = u',';
        *--p = char16_t(u'0' + v % 10);
        v /= 10;
        ++digits;
    } while (v != 0);
    if (negative)
        *--p = u'-';
    return static_cast<int>(End - p);
}

void ffAppendPadded(QString& Text, QStringView Number, int Width)
{
    const qsizetype pad = Width > Number.size() ? Width - Number.size() : 0;
    const qsizetype at = Text.size();
    Text.reserve(at + pad + Number.size());
    Text.resize(at + pad);
    std::fill(Text.begin() + at, Text.end(), QLatin1Char(' '));
    Text.append(Number);
}

} // namespace

TFloatRec FloatToDecimal(long double Value, int Precision)
{
    TFloatRec r;
    if (std::isnan(Value)) {
        r.Special = QStringLiteral("NAN");
        return r;
    }
    if (std::isinf(Value)) {
        r.Negative = Value < 0;
        r.Special = r.Negative ? QStringLiteral("-INF") : QStringLiteral("INF");
        return r;
    }
    if (Precision < 1)
        Precision = 1;
    if (Precision > 18)
        Precision = 18;
    r.Negative = std::signbit(Value);
    if (Value == 0) {
        r.Negative = false;
        return r;
    }
    if (Precision == 15 && ffCountDigits(Value, r))
        return r;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*Le", Precision - 1, std::fabs(Value));
    const QString e = QString::fromLatin1(buf);
    const int ePos = e.indexOf(QLatin1Char('e'));
    QString digits = e.left(ePos);
    digits.remove(QLatin1Char('.'));
    while (digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    r.Digits = digits;
    r.Exponent = e.mid(ePos + 1).toInt() + 1;
    return r;
}

TFloatRec UInt64ToDecimal(std::uint64_t Value)
{
    TFloatRec r;
    if (Value == 0)
        return r;
    QString digits = QString::number(Value);
    r.Exponent = static_cast<int>(digits.size());
    while (digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    r.Digits = digits;
    return r;
}

TFloatRec Int64ToDecimal(std::int64_t Value)
{
    const std::uint64_t mag = Value < 0 ? 0 - static_cast<std::uint64_t>(Value) : static_cast<std::uint64_t>(Value);
    TFloatRec r = UInt64ToDecimal(mag);
    r.Negative = Value < 0;
    return r;
}

namespace {

// Rounds the decimal to Decimals places after the point, half away from
// zero; the result may have fewer digits (or none: zero).
TFloatRec ffRoundAt(const TFloatRec& v, int Decimals)
{
    TFloatRec r = v;
    const int keep = v.Exponent + Decimals; // significant digits that stay
    if (keep >= v.Digits.size())
        return r;
    if (keep < 0) {
        r.Digits.clear();
        r.Exponent = 0;
        return r;
    }
    QString d = v.Digits.left(keep);
    const bool up = v.Digits.at(keep) >= QLatin1Char('5');
    int exp = v.Exponent;
    if (up) {
        int i = static_cast<int>(d.size()) - 1;
        while (i >= 0 && d.at(i) == QLatin1Char('9')) {
            d[i] = QLatin1Char('0');
            --i;
        }
        if (i < 0) {
            d.prepend(QLatin1Char('1'));
            ++exp;
        } else {
            d[i] = QChar(char16_t(d.at(i).unicode() + 1));
        }
    }
    while (d.endsWith(QLatin1Char('0')))
        d.chop(1);
    r.Digits = d;
    r.Exponent = d.isEmpty() ? 0 : exp;
    return r;
}

QString ffGeneral(const TFloatRec& v)
{
    if (!v.Special.isEmpty())
        return v.Special;
    if (v.Digits.isEmpty())
        return QStringLiteral("0");
    TFloatRec x = v;
    if (x.Digits.size() > 15)
        x = ffRoundAt(x, 15 - x.Exponent);
    QString out;
    if (x.Exponent > 15 || x.Exponent < -3) {
        out = x.Digits.left(1);
        if (x.Digits.size() > 1)
            out += QLatin1Char('.') + x.Digits.mid(1);
        const int e = x.Exponent - 1;
        out += QLatin1Char('E') + QString(e < 0 ? QStringLiteral("-") : QString()) + QString::number(std::abs(e));
    } else if (x.Exponent <= 0) {
        out = QStringLiteral("0.") + QString(-x.Exponent, QLatin1Char('0')) + x.Digits;
    } else if (x.Exponent >= x.Digits.size()) {
        out = x.Digits + QString(x.Exponent - x.Digits.size(), QLatin1Char('0'));
    } else {
        out = x.Digits.left(x.Exponent) + QLatin1Char('.') + x.Digits.mid(x.Exponent);
    }
    return x.Negative ? QLatin1Char('-') + out : out;
}

QStringList ffSections(const QString& f)
{
    QStringList parts;
    QString cur;
    QChar quote;
    for (QChar c : f) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            parts << cur;
            cur.clear();
            continue;
        }
        cur += c;
    }
    parts << cur;
    return parts;
}

// One element of a section: a digit placeholder, the point, the exponent,
// or literal text.
struct ffToken {
    enum Kind { Digit, Point, Exponent, Literal } K;
    QChar Ch;          // '0' or '#' for a digit; the sign for the exponent
    QString Text;      // literal text; the exponent's digit pattern
};

struct ffPattern {
    std::vector<ffToken> Tokens;
    bool Grouping = false;
    int IntPlaces = 0;   // placeholders in front of the point
    int FirstZero = -1;  // index among them of the first '0'
    int DecPlaces = 0;   // placeholders behind the point
    int MinDec = 0;      // decimals up to the last '0' behind the point
    bool HasExponent = false;
    int ExpDigits = 0;
};

ffPattern ffParse(const QString& s)
{
    ffPattern p;
    bool afterPoint = false;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int end = s.indexOf(c, i + 1);
            const QString lit = end < 0 ? s.mid(i + 1) : s.mid(i + 1, end - i - 1);
            p.Tokens.push_back({ffToken::Literal, QChar(), lit});
            i = end < 0 ? static_cast<int>(s.size()) : end;
            continue;
        }
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            p.Tokens.push_back({ffToken::Digit, c, QString()});
            if (afterPoint) {
                ++p.DecPlaces;
                if (c == QLatin1Char('0'))
                    p.MinDec = p.DecPlaces;
            } else {
                if (c == QLatin1Char('0') && p.FirstZero < 0)
                    p.FirstZero = p.IntPlaces;
                ++p.IntPlaces;
            }
            continue;
        }
        if (c == QLatin1Char('.') && !afterPoint && !p.HasExponent) {
            afterPoint = true;
            p.Tokens.push_back({ffToken::Point, c, QString()});
            continue;
        }
        if (c == QLatin1Char(',') && !afterPoint) {
            p.Grouping = true;
            continue;
        }
        if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && i + 1 < s.size()
            && (s.at(i + 1) == QLatin1Char('+') || s.at(i + 1) == QLatin1Char('-')) && !p.HasExponent) {
            int j = i + 2;
            while (j < s.size() && s.at(j) == QLatin1Char('0'))
                ++j;
            p.HasExponent = true;
            p.ExpDigits = std::min(j - (i + 2), 4);
            p.Tokens.push_back({ffToken::Exponent, s.at(i + 1), QString(c)});
            i = j - 1;
            continue;
        }
        p.Tokens.push_back({ffToken::Literal, QChar(), QString(c)});
    }
    return p;
}

QString ffApply(const ffPattern& p, const TFloatRec& value, bool withMinus)
{
    // Integer and decimal digits of the rounded value.
    TFloatRec v = value;
    int exp10 = 0;
    if (p.HasExponent && !v.Digits.isEmpty()) {
        const int intDigits = std::max(p.IntPlaces, 1);
        TFloatRec m = v;
        m.Exponent = intDigits;
        m = ffRoundAt(m, p.DecPlaces);
        exp10 = v.Exponent - intDigits;
        if (m.Exponent > intDigits) { // rounding carried into a new digit
            m.Exponent = intDigits;
            ++exp10;
        }
        v = m;
    } else {
        v = ffRoundAt(v, p.DecPlaces);
    }
    QString intDigits;
    if (v.Exponent > 0)
        intDigits = v.Digits.left(v.Exponent).leftJustified(v.Exponent, QLatin1Char('0'));
    QString decDigits;
    for (int k = 0; k < p.DecPlaces; ++k) {
        const int idx = v.Exponent + k; // index into Digits
        decDigits += (idx >= 0 && idx < v.Digits.size()) ? v.Digits.at(idx) : QLatin1Char('0');
    }
    int shownDec = p.DecPlaces;
    while (shownDec > p.MinDec && decDigits.at(shownDec - 1) == QLatin1Char('0'))
        --shownDec;
    // The integer digits as the placeholders show them: leading zeros up to
    // the first '0' placeholder.
    const int minInt = p.FirstZero < 0 ? 0 : p.IntPlaces - p.FirstZero;
    if (intDigits.size() < minInt)
        intDigits = QString(minInt - intDigits.size(), QLatin1Char('0')) + intDigits;
    const int total = static_cast<int>(intDigits.size());

    QString out;
    if (withMinus && (!v.Digits.isEmpty() || (p.HasExponent && !value.Digits.isEmpty())))
        out += QLatin1Char('-');
    int intSeen = 0;  // integer placeholders passed
    int emitted = 0;  // integer digits written
    int decSeen = 0;
    bool afterPoint = false;
    auto emitInt = [&](int count) {
        for (int k = 0; k < count; ++k) {
            out += intDigits.at(emitted);
            ++emitted;
            const int left = total - emitted;
            if (p.Grouping && left > 0 && left % 3 == 0)
                out += QLatin1Char(',');
        }
    };
    for (const ffToken& t : p.Tokens) {
        switch (t.K) {
        case ffToken::Digit:
            if (!afterPoint) {
                // Placeholder k of IntPlaces stands for digit k - (IntPlaces -
                // total); the first one also takes every extra digit.
                const int k = intSeen++;
                const int upTo = total - (p.IntPlaces - 1 - k); // digits written after this one
                if (upTo > emitted)
                    emitInt(upTo - emitted);
            } else {
                if (decSeen < shownDec)
                    out += decDigits.at(decSeen);
                ++decSeen;
            }
            break;
        case ffToken::Point:
            if (intSeen == 0 && emitted < total)
                emitInt(total - emitted);
            afterPoint = true;
            if (shownDec > 0)
                out += QLatin1Char('.');
            break;
        case ffToken::Exponent: {
            out += t.Text;
            if (exp10 < 0)
                out += QLatin1Char('-');
            else if (t.Ch == QLatin1Char('+'))
                out += QLatin1Char('+');
            out += QString::number(std::abs(exp10)).rightJustified(p.ExpDigits, QLatin1Char('0'));
            break;
        }
        case ffToken::Literal:
            out += t.Text;
            break;
        }
    }
    if (emitted < total && p.IntPlaces == 0 && !afterPoint)
        out += intDigits.mid(emitted);
    return out;
}

// A pattern's sections as parsed, each with whether it was empty.
struct ffFormat {
    std::vector<ffPattern> Sections;
    std::vector<bool> Empty;
};

// The program formats with a few dozen patterns, each thousands of times in
// a list: each is parsed once per thread.
const ffFormat& ffParsed(const QString& Format)
{
    thread_local QHash<QString, ffFormat> cache;
    auto it = cache.constFind(Format);
    if (it != cache.constEnd())
        return *it;
    if (cache.size() >= 256)
        cache.clear();
    ffFormat f;
    for (const QString& s : ffSections(Format)) {
        f.Sections.push_back(ffParse(s));
        f.Empty.push_back(s.isEmpty());
    }
    return *cache.insert(Format, std::move(f));
}

} // namespace

QString FormatDecimal(const QString& Format, const TFloatRec& Value)
{
    if (!Value.Special.isEmpty())
        return Value.Special;
    if (Format.isEmpty() || (!Value.Digits.isEmpty() && Value.Exponent > 18))
        return ffGeneral(Value);
    const ffFormat& f = ffParsed(Format);
    const ffPattern& first = f.Sections.at(0);
    const bool isZero = Value.Digits.isEmpty()
        || (!first.HasExponent && ffRoundAt(Value, first.DecPlaces).Digits.isEmpty());
    if (isZero && f.Sections.size() > 2 && !f.Empty.at(2))
        return ffApply(f.Sections.at(2), TFloatRec(), false);
    if (Value.Negative && f.Sections.size() > 1 && !f.Empty.at(1)) {
        TFloatRec mag = Value;
        mag.Negative = false;
        return ffApply(f.Sections.at(1), mag, false);
    }
    return ffApply(first, Value, Value.Negative);
}

QString FormatFloat(const QString& Format, double Value)
{
    return FormatDecimal(Format, FloatToDecimal(Value, 15));
}

bool FloatTenThousandths(double Value, std::int64_t& Count)
{
    const double a = std::fabs(Value);
    constexpr double kLimit = 1e15;
    if (!(a * 10000.0 < kLimit))
        return false;
    const double scaled = std::nearbyint(a * 10000.0);
    if (scaled / 10000.0 != a)
        return false;
    const auto c = static_cast<std::int64_t>(scaled);
    Count = std::signbit(Value) ? -c : c;
    return true;
}

QString FormatGroupedFixed(std::int64_t Scaled, int Scale, int Decimals)
{
    char16_t buf[kFixedTextMax];
    const int n = ffWriteFixed(Scaled, Scale, Decimals, true, buf + kFixedTextMax);
    if (n == 0)
        return QString();
    return QString(reinterpret_cast<const QChar*>(buf + kFixedTextMax - n), n);
}

void AppendFixedFloat(QString& Text, double Value, int MinDecimals, int MaxDecimals, bool Grouping, int Width)
{
    char16_t buf[kFixedTextMax];
    char16_t* end = buf + kFixedTextMax;
    std::int64_t count;
    int n = 0;
    if (MinDecimals >= 0 && MinDecimals <= MaxDecimals && MaxDecimals <= 4 && FloatTenThousandths(Value, count))
        n = ffWriteFixed(count, 4, MaxDecimals, Grouping, end);
    if (n > 0) {
        // The "#" places show no trailing zero, and the point goes with
        // the last decimal.
        int drop = 0;
        while (drop < MaxDecimals - MinDecimals && end[-1 - drop] == u'0')
            ++drop;
        if (MaxDecimals > 0 && drop == MaxDecimals)
            ++drop;
        ffAppendPadded(Text, QStringView(end - n, n - drop), Width);
        return;
    }
    QString pattern = Grouping ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (MaxDecimals > 0)
        pattern += QLatin1Char('.') + QString(MinDecimals, QLatin1Char('0')) +
                   QString(MaxDecimals - MinDecimals, QLatin1Char('#'));
    ffAppendPadded(Text, FormatFloat(pattern, Value), Width);
}

QString FormatFixedFloat(double Value, int MinDecimals, int MaxDecimals, bool Grouping, int Width)
{
    QString t;
    AppendFixedFloat(t, Value, MinDecimals, MaxDecimals, Grouping, Width);
    return t;
}
