/*
 * Turns numbers into fixed-width digit fields and reads them back. Both writers end in nuvArrange,
 * ArrangeD after scaling its value to an integer, and both readers go through ValL, whose result
 * ValD divides by the same power of ten. No state is kept between calls. The export wrappers
 * narrow integers to 32 bits and carry no Ok flag, so an invalid field reaches a caller by name as
 * 0.
 */
#include "platform/maker/Nuvelox.h"

#include <cmath>
#include <cstring>

namespace {

// The width limit of 16 also keeps every field within the fixed arrays of nuvArrange.
bool nuvValidShape(int Code, int Width)
{
    return (Code == 11 || Code == 13 || Code == 16) && Width >= 1 && Width <= 16;
}

// Number of decimal digits a field holds.
int nuvDigits(int Code, int Width)
{
    switch (Code) {
    case 11: return Width;
    case 13: return 2 * Width;
    // One half-byte goes to the sign, so six bytes hold 11 digits.
    default: return 2 * Width - 1;
    }
}

// Splits the value into digits first and packs them second: 1234 with code 16 and width 3 gives
// the digits 0 1 2 3 4, then 0x0C behind them, packed as 01 23 4C.
int nuvArrange(qint64 Value, int Code, int Width, unsigned char* Buffer)
{
    if (!Buffer || !nuvValidShape(Code, Width))
        return kNuvBadCode;
    const bool negative = Value < 0;
    if (negative && Code != 16)
        return kNuvOverflow;
    // |Value| without overflow for the smallest 64-bit value.
    quint64 rest = negative ? quint64(0) - quint64(Value) : quint64(Value);
    const int digits = nuvDigits(Code, Width);
    unsigned char d[33] = {};
    for (int i = digits - 1; i >= 0; --i) {
        d[i] = static_cast<unsigned char>(rest % 10);
        rest /= 10;
    }
    // What is left found no place in the field: 1234 in three zoned digits fills 2 3 4 and leaves
    // 1.
    if (rest != 0)
        return kNuvOverflow;
    unsigned char out[16];
    if (Code == 11) {
        for (int i = 0; i < Width; ++i)
            out[i] = static_cast<unsigned char>('0' + d[i]);
    } else if (Code == 13) {
        for (int i = 0; i < Width; ++i)
            out[i] = static_cast<unsigned char>((d[2 * i] << 4) | d[2 * i + 1]);
    } else {
        // The index is odd here, so the sign falls into the low half of the last byte.
        d[digits] = negative ? 0x0D : 0x0C;
        for (int i = 0; i < Width; ++i)
            out[i] = static_cast<unsigned char>((d[2 * i] << 4) | d[2 * i + 1]);
    }
    // Buffer is first touched here, after the last check that can fail; exactly Width bytes are
    // written, with no terminator.
    std::memcpy(Buffer, out, std::size_t(Width));
    return kNuvOk;
}

int nuvExportArrangeL(int Value, int Code, int Width, unsigned char* Buffer)
{
    return ArrangeL(Value, Code, Width, Buffer);
}
int nuvExportArrangeD(double Value, int Code, int Width, int Decimals, unsigned char* Buffer)
{
    return ArrangeD(Value, Code, Width, Decimals, Buffer);
}
// A value beyond plus or minus 2147483647 answers 0, as an invalid field does.
int nuvExportValL(const unsigned char* Buffer, int Code, int Width)
{
    const qint64 v = ValL(Buffer, Code, Width);
    return v > 0x7FFFFFFF || v < -0x7FFFFFFF ? 0 : int(v);
}
double nuvExportValD(const unsigned char* Buffer, int Code, int Width, int Decimals)
{
    return ValD(Buffer, Code, Width, Decimals);
}

} // namespace

int ArrangeL(qint64 Value, int Code, int Width, unsigned char* Buffer)
{
    return nuvArrange(Value, Code, Width, Buffer);
}

int ArrangeD(double Value, int Code, int Width, int Decimals, unsigned char* Buffer)
{
    if (!std::isfinite(Value))
        return kNuvNotNumber;
    if (Decimals < 0 || Decimals > 8)
        return kNuvBadCode;
    // 12.34 with two decimals becomes 1234.
    const double scaled = std::round(Value * std::pow(10.0, Decimals));
    // Every field holds at most 31 digits, but a double beyond 2^63 cannot be
    // a value of any field this converter writes.
    if (!(std::fabs(scaled) < 9.2e18))
        return kNuvOverflow;
    return nuvArrange(qint64(scaled), Code, Width, Buffer);
}

qint64 ValL(const unsigned char* Buffer, int Code, int Width, bool* Ok)
{
    // Cleared first, so that every early return below reports failure.
    if (Ok)
        *Ok = false;
    if (!Buffer || !nuvValidShape(Code, Width))
        return 0;
    const int digits = nuvDigits(Code, Width);
    // 18 digits always fit a 64-bit integer; a field of more digits must
    // lead with zeros.
    quint64 v = 0;
    int used = 0;
    for (int i = 0; i < digits; ++i) {
        unsigned d;
        if (Code == 11) {
            if (Buffer[i] < '0' || Buffer[i] > '9')
                return 0;
            d = unsigned(Buffer[i] - '0');
        } else {
            const unsigned char b = Buffer[i / 2];
            d = (i % 2 == 0) ? unsigned(b >> 4) : unsigned(b & 0x0F);
            if (d > 9)
                return 0;
        }
        // Counting starts at the first digit that is not zero: 00 00 00 01 23 4C holds 11 digits
        // but uses 4.
        if (v != 0 || d != 0)
            ++used;
        if (used > 18)
            return 0;
        v = v * 10 + d;
    }
    bool negative = false;
    if (Code == 16) {
        const unsigned sign = Buffer[Width - 1] & 0x0F;
        if (sign == 0x0B || sign == 0x0D)
            negative = true;
        else if (sign != 0x0A && sign != 0x0C && sign != 0x0E && sign != 0x0F)
            return 0;
    }
    if (Ok)
        *Ok = true;
    return negative ? -qint64(v) : qint64(v);
}

double ValD(const unsigned char* Buffer, int Code, int Width, int Decimals, bool* Ok)
{
    bool ok = false;
    // A flag of its own, because Ok may be null and the check of Decimals has to join the answer.
    const qint64 v = ValL(Buffer, Code, Width, &ok);
    if (Ok)
        *Ok = ok && Decimals >= 0 && Decimals <= 8;
    if (!ok || Decimals < 0 || Decimals > 8)
        return 0;
    return double(v) / std::pow(10.0, Decimals);
}

std::vector<TLibraryExport> NuveloxExports()
{
    return {
        {"ArrangeL", reinterpret_cast<FARPROC>(&nuvExportArrangeL)},
        {"ArrangeD", reinterpret_cast<FARPROC>(&nuvExportArrangeD)},
        {"ValL", reinterpret_cast<FARPROC>(&nuvExportValL)},
        {"ValD", reinterpret_cast<FARPROC>(&nuvExportValD)},
    };
}
