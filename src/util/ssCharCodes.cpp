#include "util/ssCharCodes.h"

#include "util/ssStrUtils.h"

#include <cstdint>

namespace {

struct sspcCode {
    std::uint16_t Old;
    std::uint16_t Cp932;
};

// Searched in this order, the first match wins. The last nine old codes are
// the standard JIS positions of those signs; they move to their duplicates
// in the special-character row of code page 932.
constexpr sspcCode sspcCodes[] = {
    {0x81AD, 0x878A}, // ㈱
    {0x81AE, 0x878B}, // ㈲
    {0x81AF, 0x8754}, // Ⅰ
    {0x81B0, 0x8755}, // Ⅱ
    {0x81B1, 0x8756}, // Ⅲ
    {0x81B2, 0x8757}, // Ⅳ
    {0x81B3, 0x8758}, // Ⅴ
    {0x81B4, 0x8759}, // Ⅵ
    {0x81B5, 0x875A}, // Ⅶ
    {0x81B6, 0x875B}, // Ⅷ
    {0x81B7, 0x875C}, // Ⅸ
    {0x81D2, 0x8760}, // ㌔
    {0x81D1, 0x8764}, // ㌧
    {0x81CF, 0x8765}, // ㌃
    {0x81D6, 0x8767}, // ㍑
    {0x81D5, 0x8768}, // ㍗
    {0x81D0, 0x876A}, // ㌦
    {0x81D7, 0x876C}, // ㌫
    {0x81D8, 0x876E}, // ㌻
    {0x81C1, 0x8772}, // ㎎
    {0x81C2, 0x8773}, // ㎏
    {0x81C7, 0x8782}, // №
    {0x81C5, 0x8783}, // ㏍
    {0x81C6, 0x8784}, // ℡
    {0x81C4, 0x878C}, // ㈹
    {0x81E0, 0x8790}, // ≒
    {0x81DF, 0x8791}, // ≡
    {0x81E7, 0x8792}, // ∫
    {0x81E3, 0x8795}, // √
    {0x81DB, 0x8796}, // ⊥
    {0x81DA, 0x8797}, // ∠
    {0x81E6, 0x879A}, // ∵
    {0x81BF, 0x879B}, // ∩
    {0x81BE, 0x879C}, // ∪
};

} // namespace

QByteArray ConvertSpecialCharCodes(const QByteArray& Data)
{
    QByteArray r;
    r.reserve(Data.size());
    const qsizetype n = Data.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char b = static_cast<unsigned char>(Data.at(i));
        if (IsLeadByte(b) && i + 1 < n) {
            const std::uint16_t code = std::uint16_t((b << 8) | static_cast<unsigned char>(Data.at(i + 1)));
            std::uint16_t out = code;
            for (const sspcCode& s : sspcCodes)
                if (s.Old == code) {
                    out = s.Cp932;
                    break;
                }
            r.append(CodeToMbcsChar(out));
            i += 2;
        } else {
            // A single byte, or a lead byte that ends the data.
            r.append(char(b));
            ++i;
        }
    }
    return r;
}
