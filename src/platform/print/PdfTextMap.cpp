#include "platform/print/PdfTextMap.h"

#include "platform/rtl/AtomicFile.h"

#include <QChar>
#include <QFile>
#include <algorithm>
#include <iterator>

namespace {

// Glyphs the IPAex fonts share between a radical (or the em space) and the
// character a document prints, where the compatibility decomposition does
// not name that character (a radical supplement has none; ⿊ decomposes to
// 黑 and ⼾ to 戶, while the fonts draw 黒 and 戸 with those glyphs). Read
// from the fonts' character maps; sorted by the first value.
struct TPdfSharedGlyph {
    char16_t Written, Printed;
};
const TPdfSharedGlyph kPdfSharedGlyphs[] = {
    {0x2003, 0x3000}, //   -> 　
    {0x2E83, 0x4E5A}, // ⺃ -> 乚
    {0x2E85, 0x4EBB}, // ⺅ -> 亻
    {0x2E89, 0x5202}, // ⺉ -> 刂
    {0x2E8E, 0x5140}, // ⺎ -> 兀
    {0x2E8F, 0x5C23}, // ⺏ -> 尣
    {0x2E90, 0x5C22}, // ⺐ -> 尢
    {0x2E92, 0x5DF3}, // ⺒ -> 巳
    {0x2E93, 0x5E7A}, // ⺓ -> 幺
    {0x2E94, 0x5F51}, // ⺔ -> 彑
    {0x2E96, 0x5FC4}, // ⺖ -> 忄
    {0x2E97, 0x38FA}, // ⺗ -> 㣺
    {0x2E98, 0x624C}, // ⺘ -> 扌
    {0x2E99, 0x6535}, // ⺙ -> 攵
    {0x2E9B, 0x65E1}, // ⺛ -> 旡
    {0x2E9E, 0x6B7A}, // ⺞ -> 歺
    {0x2EA0, 0x6C11}, // ⺠ -> 民
    {0x2EA1, 0x6C35}, // ⺡ -> 氵
    {0x2EA3, 0x706C}, // ⺣ -> 灬
    {0x2EA4, 0xFA49}, // ⺤ -> 爫
    {0x2EA6, 0x4E2C}, // ⺦ -> 丬
    {0x2EA8, 0x72AD}, // ⺨ -> 犭
    {0x2EAB, 0x7F52}, // ⺫ -> 罒
    {0x2EAD, 0x793B}, // ⺭ -> 礻
    {0x2EB9, 0x8002}, // ⺹ -> 耂
    {0x2EBE, 0x8279}, // ⺾ -> 艹
    {0x2EBF, 0xFA5E}, // ⺿ -> 艹
    {0x2EC0, 0xFA5D}, // ⻀ -> 艹
    {0x2EC1, 0x864E}, // ⻁ -> 虎
    {0x2EC2, 0x8864}, // ⻂ -> 衤
    {0x2EC3, 0x8980}, // ⻃ -> 覀
    {0x2EC4, 0x897F}, // ⻄ -> 西
    {0x2ECC, 0xFA66}, // ⻌ -> 辶
    {0x2ECD, 0x8FB6}, // ⻍ -> 辶
    {0x2ECF, 0x961D}, // ⻏ -> 阝
    {0x2ED1, 0x9577}, // ⻑ -> 長
    {0x2ED2, 0x9578}, // ⻒ -> 镸
    {0x2ED8, 0x9752}, // ⻘ -> 青
    {0x2EDF, 0x98E0}, // ⻟ -> 飠
    {0x2EE4, 0x9B3C}, // ⻤ -> 鬼
    {0x2EE8, 0x9EA6}, // ⻨ -> 麦
    {0x2EE9, 0x9EC4}, // ⻩ -> 黄
    {0x2EEB, 0x6589}, // ⻫ -> 斉
    {0x2EED, 0x6B6F}, // ⻭ -> 歯
    {0x2EEF, 0x7ADC}, // ⻯ -> 竜
    {0x2EF2, 0x4E80}, // ⻲ -> 亀
    {0x2F3E, 0x6238}, // ⼾ -> 戸
    {0x2FCA, 0x9ED2}, // ⿊ -> 黒
};

} // namespace

char32_t PdfPrintedCodePoint(char32_t Code)
{
    if (Code == 0x09)
        return 0x20;
    const auto* end = std::end(kPdfSharedGlyphs);
    const auto* at = std::lower_bound(std::begin(kPdfSharedGlyphs), end, Code,
                                      [](const TPdfSharedGlyph& E, char32_t C) { return E.Written < C; });
    if (at != end && at->Written == Code)
        return at->Printed;
    // Kangxi radicals and the radicals supplement: where the radical stands
    // for a kanji, its compatibility form is that kanji.
    if ((Code >= 0x2E80 && Code <= 0x2EFF) || (Code >= 0x2F00 && Code <= 0x2FDF)) {
        const QString d = QChar::decomposition(Code);
        if (d.size() == 1 && QChar::decompositionTag(Code) != QChar::NoDecomposition)
            return d.at(0).unicode();
    }
    return Code;
}

namespace {

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// A <hex> token at Pos (pointing at '<'): its digits' offset and length,
// and the position after '>'; false when none stands there.
bool ReadHex(const QByteArray& Pdf, qsizetype Pos, qsizetype End, qsizetype& Digits, qsizetype& Count,
             qsizetype& Next)
{
    if (Pos >= End || Pdf.at(Pos) != '<')
        return false;
    qsizetype i = Pos + 1;
    while (i < End && HexValue(Pdf.at(i)) >= 0)
        ++i;
    if (i >= End || Pdf.at(i) != '>')
        return false;
    Digits = Pos + 1;
    Count = i - Digits;
    Next = i + 1;
    return true;
}

// A destination value of four digits: mended in place when the printed
// character differs. Answers 1 when it changed.
int MendValue(QByteArray& Pdf, qsizetype Digits, qsizetype Count)
{
    if (Count != 4)
        return 0; // surrogate pairs and longer strings are left as written
    char32_t v = 0;
    for (qsizetype i = 0; i < 4; ++i)
        v = v * 16 + char32_t(HexValue(Pdf.at(Digits + i)));
    const char32_t printed = PdfPrintedCodePoint(v);
    if (printed == v || printed > 0xFFFF)
        return 0;
    const QByteArray hex = QByteArray::number(uint(printed), 16).toUpper().rightJustified(4, '0');
    Pdf.replace(Digits, 4, hex);
    return 1;
}

qsizetype SkipSpace(const QByteArray& Pdf, qsizetype Pos, qsizetype End)
{
    while (Pos < End && (Pdf.at(Pos) == ' ' || Pdf.at(Pos) == '\n' || Pdf.at(Pos) == '\r' || Pdf.at(Pos) == '\t'))
        ++Pos;
    return Pos;
}

// "<src> <dst>" pairs.
int MendChars(QByteArray& Pdf, qsizetype Pos, qsizetype End)
{
    int changed = 0;
    for (;;) {
        qsizetype d = 0, n = 0, next = 0;
        Pos = SkipSpace(Pdf, Pos, End);
        if (!ReadHex(Pdf, Pos, End, d, n, next))
            return changed;
        Pos = SkipSpace(Pdf, next, End);
        if (!ReadHex(Pdf, Pos, End, d, n, next))
            return changed;
        changed += MendValue(Pdf, d, n);
        Pos = next;
    }
}

// "<first> <last> <dst>" or "<first> <last> [<dst> ...]". A range of more
// than one glyph onto consecutive code points keeps its start: mending it
// would move the whole run.
int MendRanges(QByteArray& Pdf, qsizetype Pos, qsizetype End)
{
    int changed = 0;
    for (;;) {
        qsizetype d1 = 0, n1 = 0, d2 = 0, n2 = 0, next = 0;
        Pos = SkipSpace(Pdf, Pos, End);
        if (!ReadHex(Pdf, Pos, End, d1, n1, next))
            return changed;
        Pos = SkipSpace(Pdf, next, End);
        if (!ReadHex(Pdf, Pos, End, d2, n2, next))
            return changed;
        Pos = SkipSpace(Pdf, next, End);
        if (Pos < End && Pdf.at(Pos) == '[') {
            Pos = SkipSpace(Pdf, Pos + 1, End);
            qsizetype d = 0, n = 0;
            while (ReadHex(Pdf, Pos, End, d, n, next)) {
                changed += MendValue(Pdf, d, n);
                Pos = SkipSpace(Pdf, next, End);
            }
            if (Pos >= End || Pdf.at(Pos) != ']')
                return changed;
            ++Pos;
        } else {
            qsizetype d = 0, n = 0;
            if (!ReadHex(Pdf, Pos, End, d, n, next))
                return changed;
            if (Pdf.mid(d1, n1) == Pdf.mid(d2, n2))
                changed += MendValue(Pdf, d, n);
            Pos = next;
        }
    }
}

} // namespace

int MendPdfTextMaps(QByteArray& Pdf)
{
    int changed = 0;
    qsizetype from = 0;
    for (;;) {
        const qsizetype begin = Pdf.indexOf("begincmap", from);
        if (begin < 0)
            break;
        const qsizetype end = Pdf.indexOf("endcmap", begin);
        if (end < 0)
            break;
        // Only maps to Unicode: a code-to-CID map is not text.
        if (Pdf.mid(begin, end - begin).contains("/Ordering (UCS)")
            || Pdf.mid(qMax<qsizetype>(0, begin - 200), 200).contains("/Ordering (UCS)")) {
            for (const auto& [open, close, ranges] :
                 {std::tuple{QByteArrayLiteral("beginbfchar"), QByteArrayLiteral("endbfchar"), false},
                  std::tuple{QByteArrayLiteral("beginbfrange"), QByteArrayLiteral("endbfrange"), true}}) {
                qsizetype at = begin;
                for (;;) {
                    const qsizetype s = Pdf.indexOf(open, at);
                    if (s < 0 || s >= end)
                        break;
                    const qsizetype e = Pdf.indexOf(close, s);
                    if (e < 0 || e > end)
                        break;
                    const qsizetype body = s + open.size();
                    changed += ranges ? MendRanges(Pdf, body, e) : MendChars(Pdf, body, e);
                    at = e + close.size();
                }
            }
        }
        from = end + 7;
    }
    return changed;
}

bool MendPdfTextMapsOfFile(const QString& File, QString* Error)
{
    QFile in(File);
    if (!in.open(QIODevice::ReadOnly)) {
        if (Error)
            *Error = in.errorString();
        return false;
    }
    QByteArray pdf = in.readAll();
    in.close();
    if (MendPdfTextMaps(pdf) == 0)
        return true;
    return WriteFileAtomically(File, pdf, Error);
}
