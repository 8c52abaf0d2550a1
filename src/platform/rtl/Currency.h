#pragma once
// Currency: the amount type of the slip model. A 64-bit count of 1/10000,
// so sums of amounts are exact; conversions from double and the results of
// multiplication and division round half away from zero to four decimals.
#include "platform/vcl/SysUtils.h"

#include <QString>
#include <compare>
#include <concepts>
#include <cstdint>

// Raised when a Currency result leaves the 64-bit range, on division by zero
// and on a double that is not a number.
class ECurrencyError : public Exception {
public:
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("ECurrencyError"); }
};

class Currency {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;
    template <std::integral I>
    Currency(I v) : FRaw(ScaleInteger(static_cast<long long>(v))) {}
    template <std::floating_point F>
    Currency(F v) : FRaw(RawFromDouble(static_cast<double>(v))) {}

    static constexpr Currency FromRaw(std::int64_t raw)
    {
        Currency c;
        c.FRaw = raw;
        return c;
    }
    constexpr std::int64_t Raw() const { return FRaw; }
    double ToDouble() const { return static_cast<double>(FRaw) / Scale; }
    // Shortest decimal text: "12.3456", "-0.5", "100".
    QString ToString() const;

    friend Currency operator+(Currency a, Currency b);
    friend Currency operator-(Currency a, Currency b);
    friend Currency operator*(Currency a, Currency b);
    friend Currency operator/(Currency a, Currency b);
    friend Currency operator-(Currency a) { return Currency() - a; }
    Currency& operator+=(Currency b) { return *this = *this + b; }
    Currency& operator-=(Currency b) { return *this = *this - b; }
    Currency& operator*=(Currency b) { return *this = *this * b; }
    Currency& operator/=(Currency b) { return *this = *this / b; }
    friend constexpr auto operator<=>(Currency a, Currency b) = default;
    friend constexpr bool operator==(Currency a, Currency b) = default;

    // A x B / C computed exactly and rounded half away from zero to Decimals
    // decimals (0..4; other values are held within that range).
    static Currency MulDiv(Currency A, Currency B, Currency C, int Decimals = 4);
    // How many whole times B goes into A, truncated toward zero, and what is
    // left (with A's sign), exact in the fixed point: 0.7 holds 0.1 seven
    // times where doubles give 6.999...; B must not be 0.
    static constexpr std::int64_t WholeTimes(Currency A, Currency B) { return A.FRaw / B.FRaw; }
    static constexpr Currency RestAfterWholeTimes(Currency A, Currency B) { return FromRaw(A.FRaw % B.FRaw); }

private:
    std::int64_t FRaw = 0;
    static std::int64_t RawFromDouble(double v);
    static std::int64_t ScaleInteger(long long v);
};
