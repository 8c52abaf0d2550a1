#include "platform/rtl/Currency.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

using CurrWide = __int128;

std::int64_t currNarrow(CurrWide v)
{
    if (v > std::numeric_limits<std::int64_t>::max() || v < std::numeric_limits<std::int64_t>::min())
        throw ECurrencyError(QStringLiteral("Currency value out of range"));
    return static_cast<std::int64_t>(v);
}

// n / d rounded half away from zero.
CurrWide currDivRound(CurrWide n, CurrWide d)
{
    CurrWide q = n / d;
    const CurrWide r = n % d;
    if (2 * (r < 0 ? -r : r) >= (d < 0 ? -d : d))
        q += ((n < 0) != (d < 0)) ? -1 : 1;
    return q;
}

} // namespace

std::int64_t Currency::ScaleInteger(long long v)
{
    return currNarrow(CurrWide(v) * Scale);
}

// A double such as 1.00005 is not exactly 1.00005; rounding its binary value
// would round down where the person who typed it expects up. So the rounding
// works on the shortest decimal text that reads back as the same double,
// which is the number that was meant.
std::int64_t Currency::RawFromDouble(double v)
{
    // Most amounts have at most four decimals, and their value times 10^4
    // comes out as a whole number. Below 2^50 that product is within 1/8
    // of the exact one, so the shortest text of v lies within 1/8 of a
    // ten-thousandth of that number and rounds to it: the text need not be
    // made.
    const double scaled = v * Scale;
    if (std::fabs(scaled) < 1125899906842624.0 && scaled == std::trunc(scaled))
        return static_cast<std::int64_t>(scaled);
    if (!std::isfinite(v))
        throw ECurrencyError(QStringLiteral("Invalid floating point value for Currency"));
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf - 1, v, std::chars_format::scientific);
    *res.ptr = '\0';
    const char* p = buf;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    char digits[32];
    int ndigits = 0;
    for (; p < res.ptr && *p != 'e'; ++p)
        if (*p != '.')
            digits[ndigits++] = *p;
    const int exponent = std::atoi(p + 1);
    // value = digits * 10^(exponent - (ndigits - 1)); raw = value * 10^4.
    const int shift = exponent - (ndigits - 1) + 4;
    CurrWide mag = 0;
    if (shift >= 0) {
        if (shift > 19)
            throw ECurrencyError(QStringLiteral("Currency value out of range"));
        for (int i = 0; i < ndigits; ++i)
            mag = mag * 10 + (digits[i] - '0');
        for (int i = 0; i < shift; ++i)
            mag *= 10;
    } else {
        const int keep = ndigits + shift;
        for (int i = 0; i < keep; ++i)
            mag = mag * 10 + (digits[i] - '0');
        if (keep >= 0 && keep < ndigits && digits[keep] >= '5')
            mag += 1;
    }
    return currNarrow(negative ? -mag : mag);
}

QString Currency::ToString() const
{
    const bool negative = FRaw < 0;
    const std::uint64_t mag = negative ? 0 - static_cast<std::uint64_t>(FRaw) : static_cast<std::uint64_t>(FRaw);
    QString s = QString::number(mag / Scale);
    if (const std::uint64_t frac = mag % Scale) {
        QString f = QString::number(frac).rightJustified(4, QLatin1Char('0'));
        while (f.endsWith(QLatin1Char('0')))
            f.chop(1);
        s += QLatin1Char('.') + f;
    }
    return negative ? QLatin1Char('-') + s : s;
}

Currency operator+(Currency a, Currency b)
{
    return Currency::FromRaw(currNarrow(CurrWide(a.FRaw) + b.FRaw));
}

Currency operator-(Currency a, Currency b)
{
    return Currency::FromRaw(currNarrow(CurrWide(a.FRaw) - b.FRaw));
}

Currency operator*(Currency a, Currency b)
{
    return Currency::FromRaw(currNarrow(currDivRound(CurrWide(a.FRaw) * b.FRaw, Currency::Scale)));
}

Currency operator/(Currency a, Currency b)
{
    if (b.FRaw == 0)
        throw ECurrencyError(QStringLiteral("Division by zero"));
    return Currency::FromRaw(currNarrow(currDivRound(CurrWide(a.FRaw) * Currency::Scale, b.FRaw)));
}

Currency Currency::MulDiv(Currency A, Currency B, Currency C, int Decimals)
{
    if (C.FRaw == 0)
        throw ECurrencyError(QStringLiteral("Division by zero"));
    // Raw units of the last kept decimal.
    CurrWide unit = 1;
    for (int d = std::clamp(Decimals, 0, 4); d < 4; ++d)
        unit *= 10;
    // (a / S) x (b / S) / (c / S) = (a x b / c) / S: the exact quotient in raw units.
    return Currency::FromRaw(currNarrow(currDivRound(CurrWide(A.FRaw) * B.FRaw, CurrWide(C.FRaw) * unit) * unit));
}
