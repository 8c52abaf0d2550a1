#include "platform/lha/Lh5Encoder.h"
#include "platform/lha/LhaArchive.h"
#include "platform/lha/LhaFormat.h"

#include "LhaTestUtil.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Data that exercises the parts of the encoder that break in their own way.
struct Lh5Case {
    const char* Name;
    QByteArray Data;
};

std::vector<Lh5Case> Lh5Cases()
{
    std::vector<Lh5Case> cases;
    // One code in the block: a table that names its only symbol.
    cases.push_back({"one byte", QByteArray("A")});
    cases.push_back({"one literal twice", QByteArray("zz")});
    // A long run: matches of the longest length at distance 1.
    cases.push_back({"run", QByteArray(300000, 'a')});
    // Nothing to find: every code a literal, every length used.
    cases.push_back({"random", LhaTestRandom(200000, 7)});
    // A random block repeated: the farthest distance the window allows.
    {
        const QByteArray block = LhaTestRandom(8192, 11);
        cases.push_back({"window edge", block + block + block});
        const QByteArray beyond = LhaTestRandom(8193, 12);
        cases.push_back({"just beyond the window", beyond + beyond});
    }
    // Text over many blocks (more codes than one block takes).
    {
        QByteArray text;
        QRandomGenerator g(3);
        const QList<QByteArray> words = {LhaTestCp932(QStringLiteral("売上伝票")), "QB_SLIPFILE", LhaTestCp932(QStringLiteral("表示")),
                                         "\t", "\r\n", "1234", LhaTestCp932(QStringLiteral("ソフト")), "KW1JIDOS"};
        while (text.size() < 1500000)
            text += words[g.bounded(qsizetype(words.size()))] + QByteArray::number(g.bounded(100000));
        cases.push_back({"text, many blocks", text});
    }
    // Matches of many lengths and distances, copied from earlier data.
    {
        QRandomGenerator g(5);
        QByteArray skew = LhaTestRandom(8192, 13);
        std::vector<int> lengths;
        int a = 1;
        int b = 1;
        for (int k = 0; k < 15; ++k) {
            for (int n = 0; n < a; ++n)
                lengths.push_back(10 + k);
            const int c = a + b;
            a = b;
            b = c;
        }
        for (std::size_t i = lengths.size() - 1; i > 0; --i)
            std::swap(lengths[i], lengths[std::size_t(g.bounded(quint64(i + 1)))]);
        for (int len : lengths) {
            // A copy of earlier bytes, then a byte that ends the match.
            const qsizetype from = skew.size() - qsizetype(g.bounded(len + 1, 8000));
            skew += skew.mid(from, len);
            skew.append(char(g.bounded(256)));
        }
        cases.push_back({"matches of many lengths", skew});
    }
    return cases;
}

QByteArray Lh5CaseData(const char* name)
{
    for (const Lh5Case& c : Lh5Cases())
        if (qstrcmp(c.Name, name) == 0)
            return c.Data;
    return {};
}

// A one-entry archive holding Data compressed as -lh5-, whatever its size.
QByteArray Lh5Archive(const QByteArray& data, const QByteArray& packed)
{
    TLhaHeaderFields f;
    f.Method = LhaMethodLh5;
    f.CompressedSize = std::uint32_t(packed.size());
    f.OriginalSize = std::uint32_t(data.size());
    f.Crc = LhaCrc16(data);
    f.UnixTime = 1700000000;
    f.FileName = QStringLiteral("d.bin");
    return LhaTestLevel2(f, packed) + QByteArray(1, '\0');
}

} // namespace

// Every case decodes to its data in liblhasa and in the reference reader,
// which checks the CRC of what it decoded.
TEST(Lh5Encoder, DecodesInBothReaders)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    for (const Lh5Case& c : Lh5Cases()) {
        SCOPED_TRACE(c.Name);
        const QByteArray packed = TLh5Encoder::Encode(c.Data);
        const QString dir = tmp.filePath(QString::fromLatin1(c.Name).replace(u' ', u'_').remove(u','));
        const QString arc = dir + QStringLiteral("/t.lzh");
        LhaTestWrite(arc, Lh5Archive(c.Data, packed));

        EXPECT_TRUE(LhaCheckArchive(arc, true));
        ASSERT_EQ(LhaExtract(arc, dir + QStringLiteral("/out"), {}, TLhaOverwrite::Always, false), 0);
        EXPECT_TRUE(LhaTestRead(dir + QStringLiteral("/out/d.bin")) == c.Data);

        if (LhaTestHaveRefReader()) {
            QByteArray out;
            EXPECT_EQ(LhaTestRunRef({QStringLiteral("-t"), arc}, dir, &out), 0) << out.constData();
            EXPECT_FALSE(out.contains("CRC")) << out.constData();
        }
    }
}

// The encoder does compress: text shrinks well below half, a run to almost
// nothing (an encoder that only wrote literals would still decode).
TEST(Lh5Encoder, Compresses)
{
    const QByteArray text = Lh5CaseData("text, many blocks");
    EXPECT_LT(TLh5Encoder::Encode(text).size(), text.size() / 2);
    EXPECT_LT(TLh5Encoder::Encode(Lh5CaseData("run")).size(), 2000);
    EXPECT_LT(TLh5Encoder::Encode(Lh5CaseData("window edge")).size(), 8192 + 1000);
}

// Pieces of any size give the same stream as the whole; the limit stops
// incompressible data without writing past it.
TEST(Lh5Encoder, PiecesAndLimit)
{
    const QByteArray text = Lh5CaseData("text, many blocks").left(300000);
    const QByteArray whole = TLh5Encoder::Encode(text);
    for (int piece : {1, 7, 4096, 100000}) {
        QByteArray out;
        QBuffer buf(&out);
        buf.open(QIODevice::WriteOnly);
        TLh5Encoder enc(&buf);
        for (qsizetype at = 0; at < text.size(); at += piece)
            ASSERT_TRUE(enc.Write(text.constData() + at, std::min<qsizetype>(piece, text.size() - at)));
        ASSERT_TRUE(enc.Finish());
        EXPECT_TRUE(out == whole) << "piece " << piece;
        EXPECT_EQ(enc.CompressedSize(), out.size());
    }

    const QByteArray noise = LhaTestRandom(500000, 9);
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    TLh5Encoder enc(&buf);
    enc.SetLimit(noise.size() - 1);
    const bool wrote = enc.Write(noise.constData(), noise.size()) && enc.Finish();
    EXPECT_FALSE(wrote);
    EXPECT_TRUE(enc.LimitExceeded());
    EXPECT_LE(out.size(), noise.size() - 1);
}

// Code lengths stay within 16 bits and make a complete code (a reader
// refuses any other table), also for counts whose plain Huffman tree is
// far deeper; the most frequent symbols keep the shortest codes.
TEST(Lh5Encoder, CodeLengthsAreLimitedAndComplete)
{
    std::vector<std::vector<std::uint32_t>> tables;
    std::vector<std::uint32_t> fib{1, 1};
    while (fib.size() < 30)
        fib.push_back(fib[fib.size() - 1] + fib[fib.size() - 2]);
    tables.push_back(fib);                                  // depth 29 unlimited
    tables.push_back(std::vector<std::uint32_t>(510, 1));   // flat, the whole literal table
    tables.push_back({0, 5, 0, 0, 9});                      // two symbols among unused ones
    std::vector<std::uint32_t> mixed(510, 0);
    for (std::size_t i = 0; i < 40; ++i)
        mixed[i * 12] = std::uint32_t(1) << (i % 24);
    tables.push_back(mixed);
    for (const auto& counts : tables) {
        const std::vector<std::uint8_t> len = Lh5CodeLengths(counts);
        ASSERT_EQ(len.size(), counts.size());
        std::uint64_t kraft = 0;
        for (std::size_t i = 0; i < len.size(); ++i) {
            EXPECT_LE(len[i], 16);
            EXPECT_EQ(len[i] == 0, counts[i] == 0) << i;
            if (len[i])
                kraft += std::uint64_t(1) << (16 - len[i]);
        }
        EXPECT_EQ(kraft, std::uint64_t(1) << 16);
        for (std::size_t i = 0; i < len.size(); ++i) {
            for (std::size_t j = 0; j < len.size(); ++j) {
                if (counts[i] > counts[j] && counts[j] > 0) {
                    EXPECT_LE(len[i], len[j]);
                }
            }
        }
    }
    EXPECT_EQ(Lh5CodeLengths({0, 7, 0}), (std::vector<std::uint8_t>{0, 0, 0}));
}
