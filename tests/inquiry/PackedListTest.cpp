// The packed record list: every record reads back byte for byte, whatever
// runs of zero and other bytes it holds, in order, after any number of
// others.
#include "inquiry/QBPackedList.h"
#include "inquiry/QBMotoRecords.h"

#include <gtest/gtest.h>
#include <cstring>

namespace {

struct Bytes300 {
    unsigned char B[300];
};

bool SameBytes(const Bytes300& A, const Bytes300& B) { return std::memcmp(A.B, B.B, sizeof A.B) == 0; }

} // namespace

TEST(PackedList, RecordsReadBackByteForByte)
{
    // Each case fills the record's bytes from a rule on the index.
    struct Case {
        const char* Name;
        unsigned char (*Byte)(int);
    };
    const Case cases[] = {
        {"all zero", [](int) { return (unsigned char)0; }},
        {"no zero", [](int i) { return (unsigned char)(1 + i % 255); }},
        {"single zeros between", [](int i) { return (unsigned char)(i % 2 ? 0 : 'a'); }},
        {"zero runs over 127", [](int i) { return (unsigned char)(i < 290 ? 0 : 7); }},
        {"other runs over 127", [](int i) { return (unsigned char)(i < 200 ? 9 : 0); }},
        {"last byte alone", [](int i) { return (unsigned char)(i == 299 ? 5 : 0); }},
        {"zero at the end", [](int i) { return (unsigned char)(i == 299 ? 0 : 3); }},
        {"pairs of zeros", [](int i) { return (unsigned char)(i % 4 < 2 ? 0 : 0xFF); }},
    };
    TQBPackedList<Bytes300> list;
    std::vector<Bytes300> plain;
    for (const Case& c : cases) {
        Bytes300 r;
        for (int i = 0; i < 300; ++i)
            r.B[i] = c.Byte(i);
        list.append(r);
        plain.push_back(r);
    }
    ASSERT_EQ(list.size(), qsizetype(plain.size()));
    for (qsizetype i = 0; i < list.size(); ++i)
        EXPECT_TRUE(SameBytes(list.at(i), plain[std::size_t(i)])) << cases[i].Name;
    qsizetype n = 0;
    for (const Bytes300& r : list)
        EXPECT_TRUE(SameBytes(r, plain[std::size_t(n++)])) << cases[n - 1].Name;
    EXPECT_EQ(n, list.size());
    EXPECT_TRUE(SameBytes(list.last(), plain.back()));
    list.clear();
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(list.begin(), list.end());
}

// A ledger line with short texts comes back with every field as it went in
// and takes a fraction of its size.
TEST(PackedList, LedgerLinesKeepTheirFields)
{
    TQBPackedList<TMoto_Meisai> list;
    TMoto_Meisai m;
    m.MEISAI_NO = 3;
    m.TRADE_TYPE = 101;
    m.KW_TRD_GAK = Currency(1234);
    QBSetFixed(m.DP_GOODS_NM, QStringLiteral("商品の名前"));
    QBSetFixed(m.DP_DC_GAK, QStringLiteral("1,234"));
    list.append(TMoto_Meisai());
    list.append(m);
    const TMoto_Meisai r = list[1];
    EXPECT_EQ(r.MEISAI_NO, 3);
    EXPECT_EQ(r.TRADE_TYPE, 101);
    EXPECT_EQ(r.KW_TRD_GAK, Currency(1234));
    EXPECT_EQ(QBFixedText(r.DP_GOODS_NM), QStringLiteral("商品の名前"));
    EXPECT_EQ(QBFixedText(r.DP_DC_GAK), QStringLiteral("1,234"));
    EXPECT_EQ(QBFixedText(r.DP_SURYO), QString());
    EXPECT_EQ(list[0].MEISAI_NO, 0);
    // Many such lines take a fraction of their full size.
    for (int i = 0; i < 2000; ++i)
        list.append(m);
    EXPECT_LT(list.PackedBytes(), 2000 * sizeof(TMoto_Meisai) / 4);
    EXPECT_EQ(QBFixedText(list.last().DP_GOODS_NM), QStringLiteral("商品の名前"));
}

// A copy keeps the records it was given while the list it came from is
// appended to, cleared and filled anew, and each appends apart from the
// other, also into a block the two still share.
TEST(PackedList, CopyKeepsItsRecordsWhileTheOriginalGoesOn)
{
    auto record = [](int N) {
        Bytes300 r;
        for (int i = 0; i < 300; ++i)
            r.B[i] = (unsigned char)(i % 7 == 0 ? 0 : N + i);
        return r;
    };
    TQBPackedList<Bytes300> list;
    for (int n = 0; n < 3; ++n)
        list.append(record(n));
    TQBPackedList<Bytes300> copy(list);
    TQBPackedList<Bytes300> assigned;
    assigned.append(record(90));
    assigned = list;
    // Both go on appending into the shared block's space.
    list.append(record(10));
    copy.append(record(20));
    assigned.append(record(30));
    struct Case {
        const char* Name;
        const TQBPackedList<Bytes300>* List;
        std::vector<int> Expected;
    };
    const Case cases[] = {{"original", &list, {0, 1, 2, 10}}, {"copy", &copy, {0, 1, 2, 20}},
                          {"assigned", &assigned, {0, 1, 2, 30}}};
    for (const Case& c : cases) {
        ASSERT_EQ(c.List->size(), qsizetype(c.Expected.size())) << c.Name;
        for (std::size_t i = 0; i < c.Expected.size(); ++i)
            EXPECT_TRUE(SameBytes(c.List->at(qsizetype(i)), record(c.Expected[i]))) << c.Name << " " << i;
    }
    list.clear();
    for (int n = 0; n < 2000; ++n)
        list.append(record(40 + n % 50));
    ASSERT_EQ(copy.size(), 4);
    EXPECT_TRUE(SameBytes(copy.at(0), record(0)));
    EXPECT_TRUE(SameBytes(copy.at(3), record(20)));
    // A list moved from is empty and takes records again.
    TQBPackedList<Bytes300> moved(std::move(copy));
    EXPECT_EQ(moved.size(), 4);
    EXPECT_TRUE(copy.isEmpty());
    copy.append(record(5));
    ASSERT_EQ(copy.size(), 1);
    EXPECT_TRUE(SameBytes(copy.at(0), record(5)));
}

// A reordered list reads its records in the new order, each once, and
// takes further records after them.
TEST(PackedList, ReorderMovesOnlyThePlaces)
{
    TQBPackedList<TMoto_Meisai> list;
    for (int n = 1; n <= 5; ++n) {
        TMoto_Meisai m;
        m.MEISAI_NO = n;
        QBSetFixed(m.DP_GOODS_NM, QStringLiteral("品%1").arg(n));
        list.append(m);
    }
    list.Reorder({4, 0, 3, 1, 2});
    TMoto_Meisai m;
    m.MEISAI_NO = 6;
    list.append(m);
    QList<int> nos;
    for (const TMoto_Meisai& r : list)
        nos << r.MEISAI_NO;
    EXPECT_EQ(nos, (QList<int>{5, 1, 4, 2, 3, 6}));
    EXPECT_EQ(QBFixedText(list[2].DP_GOODS_NM), QStringLiteral("品4"));
}
