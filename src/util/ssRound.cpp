#include "util/ssRound.h"

#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

// The rounding works on the decimal text of the amount, the way the amounts
// were typed and printed: the value is written with 15 significant digits
// (every decimal of up to 15 digits reads back as the same double, and the
// noise of binary arithmetic lies beyond them), the digits that the position
// drops are judged and cut, and the cut text is read back. Adding an offset
// and cutting the printed sum, as the three routines are defined, comes to
// exactly this on decimal digits: half away from zero, away from zero or
// toward zero at the kept digit.

namespace {

enum class srndMode { HalfAway, Away, Toward };

double srndAt(int Position, double Value, srndMode Mode)
{
    ResetFPUControlWord();
    if (!std::isfinite(Value))
        return Value;
    if (Position == 0)
        Position = -1;
    // Decimals kept: -1 keeps 0, -3 keeps 2; a positive position keeps
    // "minus n" decimals, i.e. multiples of 10^n.
    const long keep = Position < 0 ? -long(Position) - 1 : -long(Position);

    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, Value, std::chars_format::scientific, 14);
    const char* p = buf;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    std::string digits;
    for (; p < res.ptr && *p != 'e'; ++p)
        if (*p != '.')
            digits.push_back(*p);
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), res.ptr, exponent);
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    if (digits.empty())
        return 0.0; // zero of either sign

    // value = 0.digits * 10^(exponent + 1); the first `cut` digits stay.
    const long pointPos = long(exponent) + 1;
    const long cut = pointPos + keep;
    if (cut >= long(digits.size())) {
        // Nothing to drop: the amount as written.
        digits += "e" + std::to_string(pointPos - long(digits.size()));
    } else {
        bool up = false;
        switch (Mode) {
        case srndMode::HalfAway:
            up = cut >= 0 && digits[std::size_t(cut)] >= '5';
            break;
        case srndMode::Away:
            up = true; // the dropped digits hold at least one that is not 0
            break;
        case srndMode::Toward:
            break;
        }
        std::string kept = cut > 0 ? digits.substr(0, std::size_t(cut)) : std::string();
        if (up) {
            long i = long(kept.size()) - 1;
            while (i >= 0 && kept[std::size_t(i)] == '9')
                kept[std::size_t(i--)] = '0';
            if (i >= 0)
                ++kept[std::size_t(i)];
            else
                kept.insert(kept.begin(), '1');
        }
        if (kept.find_first_not_of('0') == std::string::npos)
            return 0.0; // never "-0"
        digits = kept + "e" + std::to_string(-keep);
    }
    if (negative)
        digits.insert(digits.begin(), '-');
    double r = 0.0;
    std::from_chars(digits.data(), digits.data() + digits.size(), r);
    return r;
}

} // namespace

double RoundOff(int Position, double Value)
{
    return srndAt(Position, Value, srndMode::HalfAway);
}

double RoundUp(int Position, double Value)
{
    return srndAt(Position, Value, srndMode::Away);
}

double RoundDown(int Position, double Value)
{
    return srndAt(Position, Value, srndMode::Toward);
}

// The Windows run-time's default word (0x1332) unmasked the invalid-operation,
// division-by-zero and overflow exceptions, which its runtime turned into
// language exceptions. Here an unmasked exception is a SIGFPE that ends the
// program, and Qt and the C library compute with masked exceptions, so the
// default state of this platform is the one put back: what the callers need
// of it (round to nearest, no reduced precision) is the same.
//
// Reading the control words costs next to nothing, loading an environment
// does not (the rounding routines come here for every amount a report
// prints): the default is loaded only when a control bit differs from it.
// The exception flags that have been raised are no part of the mode.
void ResetFPUControlWord()
{
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    std::uint16_t x87 = 0;
    std::uint32_t sse = 0;
    __asm__ volatile("fnstcw %0" : "=m"(x87));
    __asm__ volatile("stmxcsr %0" : "=m"(sse));
    // x87: exception masks, precision and rounding (all masked, 64-bit
    // mantissa, to nearest); SSE: the masks, rounding, flush-to-zero and
    // denormals-are-zero (all masked, to nearest, both off).
    if ((x87 & 0x0F3Fu) == 0x033Fu && (sse & 0xFFC0u) == 0x1F80u)
        return;
#endif
    std::fesetenv(FE_DFL_ENV);
}
