/*
 * Pins down a decimal money type whose raw value is a 64-bit count of ten-thousandths, so 12.3456
 * is held as 123456. Values enter as doubles, integers or raw counts, and the checks read the raw
 * count back, because comparing doubles could hide an error in the last place. Results that fall
 * between two counts go to the nearer one, and exact halves go away from zero. Whatever does not
 * fit the 64-bit count, as well as NaN and division by zero, has to throw ECurrencyError instead
 * of giving a wrong amount.
 */
#include "platform/rtl/Currency.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

TEST(Currency, FromDoubleRoundsHalfAwayFromZeroAtTheFourthDecimal)
{
    // The decimal as written decides, not its binary neighbour: 1.00005 is 10000.5 ten-thousandths
    // and becomes 10001, while 1.00004999 is 10000.4999 and becomes 10000.
    const struct {
        double in;
        std::int64_t raw;
    } cases[] = {
        {0.0, 0},           {12.3456, 123456},    {0.29, 2900},           {1.00005, 10001},
        {-1.00005, -10001}, {1.00004999, 10000},  {2.675, 26750},         {0.00005, 1},
        {-0.00005, -1},     {0.000049, 0},        {9.99995, 100000},      {123456789.1234, 1234567891234},
        {-0.5, -5000},      {1e-300, 0},          {1e10, 100000000000000}, {-2.5e-5, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Currency(c.in).Raw(), c.raw) << c.in;
}

// Scaled numbers read from the engine as their integer times 10^-scale:
// every such amount of up to four decimals is that integer, exactly, and
// the sum of two of them in floating point keeps its rounding at the
// fourth decimal.
TEST(Currency, ScaledIntegersReadAsTheirDecimal)
{
    // A fixed seed makes every run test the same numbers, so a failure can be repeated. It must
    // not be zero, because the shifts and xors below would then yield zero forever.
    std::uint64_t seed = 88172645463325252ULL;
    auto next = [&seed] {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        return seed;
    };
    // amounts up to 10^10: a double holds them well within a ten-thousandth
    const std::int64_t limits[] = {100, 100000, 10000000000LL};
    for (int scale = 0; scale <= 4; ++scale) {
        // Ends as 10^(4 - scale), the factor from the scaled integer to the raw count. With scale
        // 1 it is 1000, so k = 25 means 2.5 and a raw value of 25000.
        std::int64_t pow = 1;
        for (int i = scale; i < 4; ++i)
            pow *= 10;
        for (const std::int64_t limit : limits)
            for (int i = 0; i < 2000; ++i) {
                // The remainder is taken unsigned, and the sign is applied afterwards by the
                // parity of i, so both signs are covered evenly and k stays strictly between
                // -limit and limit.
                const std::int64_t k = static_cast<std::int64_t>(next() % static_cast<std::uint64_t>(limit))
                    * (i % 2 ? -1 : 1);
                // Negative powers of ten have no exact double, so v may be slightly off the
                // nearest double to the decimal. The conversion has to absorb that error.
                const double v = static_cast<double>(k) * std::pow(10.0, -scale);
                ASSERT_EQ(Currency(v).Raw(), k * pow) << k << " scale " << scale;
            }
    }
    EXPECT_EQ(Currency(0.1 + 0.2).Raw(), 3000);
    // 10^14 units are 10^18 ten-thousandths, still below the 64-bit limit of about 9.22 * 10^18.
    EXPECT_EQ(Currency(1e14).Raw(), 1000000000000000000LL);
    EXPECT_EQ(Currency(-0.0).Raw(), 0);
}

TEST(Currency, IntegersAndRawValuesAreExact)
{
    EXPECT_EQ(Currency(5).Raw(), 50000);
    EXPECT_EQ(Currency(-7LL).Raw(), -70000);
    EXPECT_EQ(Currency::FromRaw(123).Raw(), 123);
    EXPECT_DOUBLE_EQ(Currency::FromRaw(-123456).ToDouble(), -12.3456);
    // The argument itself fits 64 bits, but multiplying it by 10000 does not, so the integer path
    // needs its own overflow check.
    EXPECT_THROW(Currency(std::numeric_limits<long long>::max()), ECurrencyError);
    EXPECT_THROW(Currency(1e20), ECurrencyError);
    // NaN compares false with every bound, so a test for "too large" or "too small" does not catch
    // it.
    EXPECT_THROW(Currency(std::numeric_limits<double>::quiet_NaN()), ECurrencyError);
}

TEST(Currency, ArithmeticRoundsProductsAndQuotientsHalfAwayFromZero)
{
    const auto raw = [](std::int64_t r) { return Currency::FromRaw(r); };
    // A raw product carries the factor 10000 twice and must lose one; a quotient loses it and must
    // gain one. For 2 / 3 that is 20000 * 10000 / 30000 = 6666.67, rounded to 6667.
    const struct {
        Currency got;
        std::int64_t raw;
    } cases[] = {
        {Currency(1.5) + Currency(2.25), 37500},
        {Currency(1) - Currency(2.5), -15000},
        {Currency(12.5) * Currency(3), 375000},
        {raw(1) * raw(5000), 1},        // 0.0001 * 0.5 = 0.00005 -> 0.0001
        {raw(-1) * raw(5000), -1},      // away from zero on the negative side too
        {raw(1) * raw(4999), 0},        // just under half
        {Currency(1) / Currency(3), 3333},
        {Currency(2) / Currency(3), 6667},
        {Currency(-2) / Currency(3), -6667},
        {Currency(1) / Currency(-8), -1250},
        {raw(1) / Currency(2), 1},      // 0.00005 -> 0.0001
        {Currency(100000000) * Currency(1.08), 1080000000000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got.Raw(), c.raw) << c.got.ToString().toStdString();

    Currency sum;
    // Each step adds exactly 1000 ten-thousandths, so ten of them give 10000 with nothing to
    // round.
    for (int i = 0; i < 10; ++i)
        sum += Currency(0.1);
    EXPECT_EQ(sum, Currency(1)); // the sum a double gets wrong
    EXPECT_THROW(Currency(1) / Currency(0), ECurrencyError);
    EXPECT_THROW(Currency::FromRaw(std::numeric_limits<std::int64_t>::max()) + Currency::FromRaw(1), ECurrencyError);
    // The result would be 10^18 units, or 10^22 ten-thousandths, which is beyond 64 bits.
    EXPECT_THROW(Currency(1000000000) * Currency(1000000000), ECurrencyError);
}

TEST(Currency, MulDivIsExactAndRoundsOnceAtTheKeptDecimal)
{
    // Each row expects a * b / c, rounded to the given number of decimals. The intermediate
    // product has to stay unrounded, since rounding twice can push a value over a half that it
    // never reached.
    const struct {
        Currency a, b, c;
        int decimals;
        Currency want;
    } cases[] = {
        {Currency(1005), Currency(8), Currency(108), 0, Currency(74)},       // 74.44
        {Currency(1006.25), Currency(8), Currency(100), 0, Currency(81)},    // 80.5 away from zero
        {Currency(-1006.25), Currency(8), Currency(100), 0, Currency(-81)},
        {Currency(1), Currency(1), Currency(3), 4, Currency(0.3333)},
        {Currency(2), Currency(1), Currency(3), 2, Currency(0.67)},
        // 0.004495: rounding the product 0.04495 to four decimals first
        // would make it 0.0045 and then 0.005.
        {Currency(0.0899), Currency(0.5), Currency(10), 3, Currency(0.004)},
        {Currency(1), Currency(1), Currency(3), 9, Currency(0.3333)},  // at most four decimals
        {Currency(1), Currency(1), Currency(3), -2, Currency(0)},      // at least whole units
        // A product beyond 64 bits whose quotient fits.
        {Currency(900000000000000), Currency(1000), Currency(1000), 4, Currency(900000000000000)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Currency::MulDiv(c.a, c.b, c.c, c.decimals), c.want)
            << c.a.ToString().toStdString() << " " << c.b.ToString().toStdString() << " " << c.decimals;
    EXPECT_THROW(Currency::MulDiv(Currency(1), Currency(1), Currency(), 0), ECurrencyError);
    // Here the quotient itself is too large: 9 * 10^17 units need a raw value of 9 * 10^21.
    EXPECT_THROW(Currency::MulDiv(Currency(900000000000000), Currency(1000), Currency(1), 0), ECurrencyError);
}

TEST(Currency, ComparesAndPrintsTheShortestDecimal)
{
    EXPECT_LT(Currency(-0.0001), Currency(0));
    EXPECT_GT(Currency(2), Currency(1.9999));
    EXPECT_EQ(Currency(3), Currency(3.0));
    EXPECT_NE(Currency(3), Currency(3.0001));

    // Trailing zeros and a bare decimal point are dropped, but zeros after the point that hold a
    // place stay. The smallest 64-bit value has no positive counterpart, so printing it cannot
    // start by simply negating it.
    const struct {
        std::int64_t raw;
        const char* text;
    } cases[] = {
        {123456, "12.3456"}, {-5000, "-0.5"}, {1000000, "100"}, {0, "0"}, {1, "0.0001"},
        {-10, "-0.001"},     {120000, "12"},  {123400, "12.34"},
        {std::numeric_limits<std::int64_t>::min(), "-922337203685477.5808"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Currency::FromRaw(c.raw).ToString(), QString::fromLatin1(c.text)) << c.raw;
}
