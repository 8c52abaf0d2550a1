// The number converter of the journal records: each code's bytes, the
// sign half-byte, rounding, refusals that keep the template bytes, and
// reading back with a check of every half-byte.
#include "platform/maker/Nuvelox.h"

#include <QByteArray>
#include <limits>
#include <gtest/gtest.h>

namespace {

// Fills the buffer with 0x5A before the call, so a refused conversion shows as untouched bytes and
// a partial write shows as a difference. Result may be null when the caller wants only the bytes.
QByteArray Arrange(qint64 Value, int Code, int Width, int* Result = nullptr)
{
    QByteArray b(Width, char(0x5A));
    const int r = ArrangeL(Value, Code, Width, reinterpret_cast<unsigned char*>(b.data()));
    if (Result)
        *Result = r;
    return b;
}

} // namespace

TEST(Nuvelox, WritesEachCodeAndReadsItBack)
{
    // Code 16 puts two digits in a byte and the sign in the last half-byte, c for plus and d for
    // minus: 6 bytes hold 11 digits, so 1234 becomes 00000001234c. Code 13 packs two digits in a
    // byte without a sign, and code 11 writes one ASCII digit per byte, so 3 in width 3 is 30 30
    // 33.
    const struct {
        qint64 Value;
        int Code, Width;
        const char* Hex;
    } cases[] = {
        {1234, 16, 6, "00000001234c"},  {-1234, 16, 6, "00000001234d"}, {0, 16, 3, "00000c"},
        {20240415, 13, 4, "20240415"},  {7, 13, 1, "07"},               {3, 11, 3, "303033"},
        {12345, 11, 5, "3132333435"},   {99999, 16, 3, "99999c"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Value);
        int r = -1;
        const QByteArray b = Arrange(c.Value, c.Code, c.Width, &r);
        EXPECT_EQ(r, kNuvOk);
        EXPECT_EQ(b.toHex(), QByteArray(c.Hex));
        bool ok = false;
        EXPECT_EQ(ValL(reinterpret_cast<const unsigned char*>(b.constData()), c.Code, c.Width, &ok), c.Value);
        EXPECT_TRUE(ok);
    }
}

TEST(Nuvelox, RefusalsKeepTheTemplateBytes)
{
    // Three bytes of code 16 hold five digits, so 100000 is one digit too long although 99999
    // fits. Codes 13 and 11 have no place for a sign, so negative values overflow at any width. A
    // width of 0 is reported as a bad code, not as an overflow.
    const struct {
        qint64 Value;
        int Code, Width, Result;
    } cases[] = {
        {100000, 16, 3, kNuvOverflow}, {-1, 13, 2, kNuvOverflow}, {-5, 11, 2, kNuvOverflow},
        {1000, 11, 3, kNuvOverflow},   {1, 12, 2, kNuvBadCode},    {1, 16, 0, kNuvBadCode},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Value);
        int r = -1;
        EXPECT_EQ(Arrange(c.Value, c.Code, c.Width, &r), QByteArray(c.Width, char(0x5A)));
        EXPECT_EQ(r, c.Result);
    }
    unsigned char b[3] = {1, 2, 3};
    EXPECT_EQ(ArrangeD(std::numeric_limits<double>::quiet_NaN(), 16, 3, 0, b), kNuvNotNumber);
    EXPECT_EQ(b[0], 1);
}

TEST(Nuvelox, DecimalsRoundHalfAwayFromZero)
{
    unsigned char b[3];
    // Two decimals scale 0.1 by 100, so the digits stored are 10.
    ASSERT_EQ(ArrangeD(0.1, 16, 3, 2, b), kNuvOk); // a tax rate of 10 % as 0.10
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(b), 3).toHex(), QByteArray("00010c"));
    // -2.5 is exact in binary, so this is a true tie; rounding half to even would give -2.
    ASSERT_EQ(ArrangeD(-2.5, 16, 3, 0, b), kNuvOk);
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(b), 3).toHex(), QByteArray("00003d"));
    bool ok = false;
    // Reads the bytes left in b by the -2.5 conversion above.
    EXPECT_DOUBLE_EQ(ValD(b, 16, 3, 0, &ok), -3.0);
    EXPECT_TRUE(ok);
}

TEST(Nuvelox, DamagedFieldsReadAsInvalid)
{
    // On reading, f also counts as plus and b as minus, but a digit in the sign place is refused.
    // In code 11 the upper half-byte is checked too: 0x20 ends in 0 yet is no digit. A refused
    // field gives the value 0, so only the flag tells it from a stored zero.
    const struct {
        const char* Hex;
        int Code, Width;
        qint64 Value;
        bool Ok;
    } cases[] = {
        {"00001f", 16, 3, 1, true},  {"00001b", 16, 3, -1, true}, {"000011", 16, 3, 0, false},
        {"0a001c", 16, 3, 0, false}, {"2024a415", 13, 4, 0, false}, {"3031", 11, 2, 1, true},
        {"3020", 11, 2, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Hex);
        const QByteArray b = QByteArray::fromHex(c.Hex);
        // Starts as the opposite of the expected flag, so the check fails if ValL leaves it unset.
        bool ok = !c.Ok;
        EXPECT_EQ(ValL(reinterpret_cast<const unsigned char*>(b.constData()), c.Code, c.Width, &ok), c.Value);
        EXPECT_EQ(ok, c.Ok);
    }
    // a field of 31 digits that does not lead with zeros does not fit
    const QByteArray big = QByteArray::fromHex("9999999999999999999999999999999c");
    // Thirty-one nines are far beyond the 19 digits of a qint64.
    bool ok = true;
    EXPECT_EQ(ValL(reinterpret_cast<const unsigned char*>(big.constData()), 16, 16, &ok), 0);
    EXPECT_FALSE(ok);
}

TEST(Nuvelox, TheLibraryIsInstalledAmongTheStandIns)
{
    HMODULE m = LoadLibrary(QString::fromLatin1(NuveloxFileName));
    ASSERT_NE(m, nullptr);
    using TArrange = int (*)(int, int, int, unsigned char*);
    // The compiler cannot check this cast against the library, so the signature must be kept in
    // step by hand.
    auto arrange = reinterpret_cast<TArrange>(GetProcAddress(m, "ArrangeL"));
    ASSERT_NE(arrange, nullptr);
    unsigned char b[2];
    EXPECT_EQ(arrange(42, 11, 2, b), kNuvOk);
    EXPECT_EQ(b[0], '4');
    FreeLibrary(m);
}
