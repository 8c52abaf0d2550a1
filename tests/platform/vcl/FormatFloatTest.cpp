// The grouped and fixed number texts written straight from a value's count
// of ten-thousandths must read exactly as FormatFloat writes the same value
// with the pattern they stand for, whatever the value: an exact amount, the
// binary noise of a difference, a value FormatFloat rounds, one too large
// for the count.
#include "platform/vcl/FormatFloat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

QString OldPattern(int MinDecimals, int MaxDecimals, bool Grouping)
{
    QString p = Grouping ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (MaxDecimals > 0)
        p += QLatin1Char('.') + QString(MinDecimals, QLatin1Char('0')) +
             QString(MaxDecimals - MinDecimals, QLatin1Char('#'));
    return p;
}

// Every form the lists ask for, against FormatFloat of its pattern padded
// as QString::rightJustified pads.
void ExpectAsFormatFloat(double V)
{
    struct Form {
        int Min, Max;
    };
    static const Form forms[] = {{0, 0}, {1, 1}, {2, 2}, {4, 4}, {0, 4}, {1, 4}, {2, 4}, {3, 4}, {0, 1}, {0, 2}};
    for (const Form& f : forms)
        for (bool grouping : {true, false})
            for (int width : {0, 5, 17}) {
                const QString old =
                    FormatFloat(OldPattern(f.Min, f.Max, grouping), V).rightJustified(width, QLatin1Char(' '));
                // The lists spell the grouped pattern "#,0": the same text.
                if (grouping) {
                    ASSERT_EQ(FormatFloat(QStringLiteral("#,") + OldPattern(f.Min, f.Max, false), V)
                                  .rightJustified(width, QLatin1Char(' ')),
                              old)
                        << V;
                }
                QString got = QStringLiteral("ab");
                AppendFixedFloat(got, V, f.Min, f.Max, grouping, width);
                ASSERT_EQ(got, QStringLiteral("ab") + old)
                    << V << " " << f.Min << "-" << f.Max << " grouping " << grouping << " width " << width;
                ASSERT_EQ(FormatFixedFloat(V, f.Min, f.Max, grouping, width), old) << V;
            }
}

} // namespace

TEST(FormatFloat, FixedTextsReadAsTheirPattern)
{
    const double values[] = {
        0.0, -0.0, 1, -1, 12.5, -12.5, 96, 0.5, -0.5, 0.4999, -0.4999, 0.05, -0.05, 0.00005, 1.0005, 2.5, -2.5,
        999.9999, 999.99995, 1234567.8901, -1234567.8901, 12000, 1e10, 99999999999.9999, 1e11, 123456789012.5, 1e14,
        -1e14, 99999999999999.9, 1e15, 1e16, 1e18, 1e19, 1e-5, 0.1 + 0.2, 13200 - 1200.0001, 33.35, 33.25, -33.35,
        1.005, 0.1, 0.7, 4.35, 8.0, 10.0, 1234.56789, std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (double v : values)
        ExpectAsFormatFloat(v);
    // Amounts, quantities and rates of every length and sign as the data
    // layer reads them (the stored integer over its scale), and the
    // differences of two of them, whose noise leaves them no exact count.
    std::uint64_t seed = 7;
    for (int i = 0; i < 2000; ++i) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        const auto x = static_cast<std::int64_t>(seed >> 17);
        const std::int64_t raw = (x % (std::int64_t(1) << (i % 52 + 1))) * (i % 2 ? -1 : 1);
        ExpectAsFormatFloat(static_cast<double>(raw) / 10000.0);
        ExpectAsFormatFloat(static_cast<double>(raw % 100000) / 100.0);
        ExpectAsFormatFloat(static_cast<double>(raw) / 10000.0 - static_cast<double>(raw % 997) / 10000.0);
    }
}

TEST(FormatFloat, TenThousandthsAreExactCountsOnly)
{
    struct Case {
        double Value;
        bool Exact;
        std::int64_t Count;
    };
    const Case cases[] = {
        {0.0, true, 0},          {-0.0, true, 0},         {1.2345, true, 12345},  {-1.2345, true, -12345},
        {0.00005, false, 0},     {0.1 + 0.2, false, 0},   {99999999999.9999, true, 999999999999999},
        {1e11, false, 0},        {std::nan(""), false, 0}, {std::numeric_limits<double>::infinity(), false, 0},
    };
    for (const Case& c : cases) {
        std::int64_t count = -7;
        EXPECT_EQ(FloatTenThousandths(c.Value, count), c.Exact) << c.Value;
        if (c.Exact) {
            EXPECT_EQ(count, c.Count) << c.Value;
        }
    }
}
