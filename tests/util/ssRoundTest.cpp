#include "util/ssRound.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

namespace {

enum class SrtFn { Off, Up, Down };

double srtCall(SrtFn f, int pos, double v)
{
    switch (f) {
    case SrtFn::Off: return RoundOff(pos, v);
    case SrtFn::Up: return RoundUp(pos, v);
    case SrtFn::Down: return RoundDown(pos, v);
    }
    return 0;
}

const char* srtName(SrtFn f)
{
    return f == SrtFn::Off ? "RoundOff" : f == SrtFn::Up ? "RoundUp" : "RoundDown";
}

struct SrtCase {
    SrtFn Fn;
    int Pos;
    double Value;
    double Expected;
};

void srtCheck(const SrtCase* cases, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        const SrtCase& c = cases[i];
        const double r = srtCall(c.Fn, c.Pos, c.Value);
        EXPECT_EQ(r, c.Expected) << srtName(c.Fn) << "(" << c.Pos << ", " << c.Value << ")";
        EXPECT_FALSE(r == 0 && std::signbit(r)) << srtName(c.Fn) << "(" << c.Pos << ", " << c.Value << ") is -0";
    }
}

} // namespace

TEST(ssRoundTest, DigitPositions)
{
    const SrtCase cases[] = {
        {SrtFn::Off, -3, 1234.5678, 1234.57}, {SrtFn::Off, -2, 1234.5678, 1234.6},
        {SrtFn::Off, -1, 1234.5678, 1235},    {SrtFn::Off, 0, 1234.5678, 1235},
        {SrtFn::Off, 1, 1234.5678, 1230},     {SrtFn::Off, 2, 1234.5678, 1200},
        {SrtFn::Off, 4, 1234.5678, 0},        {SrtFn::Off, 4, 5000, 10000},
        {SrtFn::Off, -5, 1.23456, 1.2346},
    };
    srtCheck(cases, std::size(cases));
}

TEST(ssRoundTest, RoundOffTable)
{
    const SrtCase cases[] = {
        {SrtFn::Off, -1, 2.5, 3},       {SrtFn::Off, -1, -2.5, -3},     {SrtFn::Off, -1, 2.4999, 2},
        {SrtFn::Off, -1, 0, 0},         {SrtFn::Off, 1, 1234.9, 1230},  {SrtFn::Off, 1, 1235, 1240},
        {SrtFn::Off, 1, -1235, -1240},  {SrtFn::Off, 1, 4, 0},          {SrtFn::Off, 2, 40, 0},
        {SrtFn::Off, 2, 60, 100},       {SrtFn::Off, 2, -60, -100},     {SrtFn::Off, -1, 9.5, 10},
        {SrtFn::Off, -1, 999.5, 1000},  {SrtFn::Off, -3, -0.125, -0.13}, {SrtFn::Off, -1, 0.5, 1},
        {SrtFn::Off, -1, 0.49, 0},
    };
    srtCheck(cases, std::size(cases));
}

TEST(ssRoundTest, RoundUpTable)
{
    const SrtCase cases[] = {
        {SrtFn::Up, -1, 1.0, 1},      {SrtFn::Up, -1, 1.01, 2},     {SrtFn::Up, -1, -1.01, -2},
        {SrtFn::Up, -3, 1.5, 1.5},    {SrtFn::Up, -3, 1.001, 1.01}, {SrtFn::Up, 1, 1230, 1230},
        {SrtFn::Up, 1, 1231, 1240},   {SrtFn::Up, 1, 0.5, 10},      {SrtFn::Up, 2, 5, 100},
        {SrtFn::Up, -1, 0, 0},        {SrtFn::Up, 1, 0, 0},         {SrtFn::Up, 1, -0.5, -10},
        {SrtFn::Up, 1, 1230.5, 1240}, {SrtFn::Up, -1, 0.001, 1},    {SrtFn::Up, -1, 9.1, 10},
        {SrtFn::Up, 0, 1.01, 2},
    };
    srtCheck(cases, std::size(cases));
}

TEST(ssRoundTest, RoundDownTable)
{
    const SrtCase cases[] = {
        {SrtFn::Down, -1, 1.99, 1},   {SrtFn::Down, -1, -1.99, -1},  {SrtFn::Down, -2, 1.99, 1.9},
        {SrtFn::Down, 1, 1239.9, 1230}, {SrtFn::Down, 1, 9, 0},      {SrtFn::Down, 0, 1.99, 1},
        {SrtFn::Down, 2, -199, -100}, {SrtFn::Down, -3, 2.999, 2.99},
    };
    srtCheck(cases, std::size(cases));
}

TEST(ssRoundTest, NeverNegativeZero)
{
    // Cuts that leave only a minus sign ("-0.", "-0", "-00") give +0.
    const SrtCase cases[] = {
        {SrtFn::Off, -1, -0.4, 0},   {SrtFn::Off, 0, -0.4, 0},  {SrtFn::Off, 1, -4, 0},
        {SrtFn::Off, 2, -40, 0},     {SrtFn::Off, -1, -0.0, 0}, {SrtFn::Down, -1, -0.5, 0},
        {SrtFn::Down, 1, -9, 0},     {SrtFn::Down, 3, -999, 0}, {SrtFn::Up, -1, -0.0, 0},
        {SrtFn::Off, -3, -0.0004, 0},
    };
    srtCheck(cases, std::size(cases));
}

TEST(ssRoundTest, JudgesTheWrittenAmountNotItsBinaryNoise)
{
    // Each of these values is a little above or below its decimal as a
    // double; the rounding must follow the decimal.
    const SrtCase cases[] = {
        {SrtFn::Up, -2, 1.1, 1.1},               // 1.100000000000000088...
        {SrtFn::Up, -2, 0.1 + 0.2, 0.3},         // 0.30000000000000004
        {SrtFn::Up, -1, 1.15 * 100, 115},        // 114.99999999999999
        {SrtFn::Off, -3, 1.005, 1.01},           // 1.00499999999999989...
        {SrtFn::Off, -1, 2.675 * 100, 268},      // 267.49999999999997
        {SrtFn::Down, -1, 0.29 * 100, 29},       // 28.999999999999996
        {SrtFn::Down, -3, 4.35 * 100, 435},      // 434.99999999999994
        {SrtFn::Up, -1, 123456789012.3, 123456789013},
        {SrtFn::Off, -1, 99999999999999.5, 100000000000000},
        {SrtFn::Down, -1, -99999999999999.5, -99999999999999},
    };
    srtCheck(cases, std::size(cases));
}

TEST(ssRoundTest, LargeAndSpecialValues)
{
    EXPECT_EQ(RoundOff(-1, 1e20), 1e20);
    EXPECT_EQ(RoundOff(3, 1.5e20), 1.5e20);
    EXPECT_EQ(RoundOff(20, 1.5e20), 2e20);
    EXPECT_EQ(RoundDown(20, 1.5e20), 1e20);
    EXPECT_EQ(RoundUp(-1, 1e-300), 1);
    EXPECT_EQ(RoundOff(-1, 1e-300), 0);
    EXPECT_TRUE(std::isnan(RoundOff(-1, std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(RoundUp(-1, std::numeric_limits<double>::infinity()), std::numeric_limits<double>::infinity());
}

TEST(ssRoundTest, ResetFPUControlWordRestoresRoundToNearest)
{
    std::fesetround(FE_UPWARD);
    ResetFPUControlWord();
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
    // The rounding routines reset it themselves.
    std::fesetround(FE_DOWNWARD);
    EXPECT_EQ(RoundOff(-3, 1234.5678), 1234.57);
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
    // Every rounding mode comes back, and so do unmasked exceptions; the
    // default itself is left as it is, raised flags included.
    for (const int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO, FE_TONEAREST}) {
        std::fesetround(mode);
        ResetFPUControlWord();
        EXPECT_EQ(std::fegetround(), FE_TONEAREST) << mode;
    }
#if defined(__GLIBC__)
    feenableexcept(FE_DIVBYZERO | FE_OVERFLOW);
    ResetFPUControlWord();
    EXPECT_EQ(fegetexcept(), 0);
#endif
    std::feraiseexcept(FE_INEXACT);
    ResetFPUControlWord();
    EXPECT_NE(std::fetestexcept(FE_INEXACT), 0);
    std::feclearexcept(FE_ALL_EXCEPT);
}
