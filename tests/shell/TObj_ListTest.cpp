#include "shell/TObj_List.h"

#include "util/ssList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string_view>

namespace {

// A record as the screens keep them: a key and a fixed wide-character name.
struct TObj_ListTestRec {
    int Code;
    char16_t Name[9];
};

TObj_ListTestRec TObj_ListTestMake(int Code, const char16_t* Name = u"")
{
    TObj_ListTestRec r{};
    r.Code = Code;
    std::u16string_view n(Name);
    std::memcpy(r.Name, n.data(), std::min<std::size_t>(n.size(), 8) * sizeof(char16_t));
    return r;
}

int TObj_ListTestByCode(const TObj_ListTestRec& A, const TObj_ListTestRec& B)
{
    return A.Code < B.Code ? -1 : A.Code > B.Code ? 1 : 0;
}

QString TObj_ListTestName(const TObj_ListTestRec& r)
{
    return QString::fromUtf16(r.Name);
}

} // namespace

TEST(TObj_ListTest, RecordsAreCopiesInAndOut)
{
    TObj_List list(sizeof(TObj_ListTestRec));
    TObj_ListTestRec rec = TObj_ListTestMake(1, u"商品Ａ");
    EXPECT_EQ(list.Add(rec), 0);
    // Changing the caller's record after Add leaves the list alone.
    rec.Code = 99;
    rec.Name[0] = u'X';
    TObj_ListTestRec out{};
    list.ItemByIndex(0, out);
    EXPECT_EQ(out.Code, 1);
    EXPECT_EQ(TObj_ListTestName(out), QStringLiteral("商品Ａ"));
    // ... and changing the copy taken out does not reach into the list.
    out.Code = 7;
    EXPECT_EQ(list.Item<TObj_ListTestRec>(0).Code, 1);
    // Update stores a copy too.
    TObj_ListTestRec upd = TObj_ListTestMake(2, u"更新");
    list.Update(0, upd);
    upd.Code = 3;
    EXPECT_EQ(list.Item<TObj_ListTestRec>(0).Code, 2);
    // Assign copies the records: the lists change independently afterwards.
    TObj_List copy(sizeof(TObj_ListTestRec));
    copy.Assign(list);
    copy.Update(0, TObj_ListTestMake(5));
    EXPECT_EQ(list.Item<TObj_ListTestRec>(0).Code, 2);
    EXPECT_EQ(copy.Count(), 1);
    // A record read in place sees the list's own bytes.
    EXPECT_EQ(static_cast<const TObj_ListTestRec*>(list.ItemPtr(0))->Code, 2);
}

TEST(TObj_ListTest, InsertDeleteAndClearKeepOrder)
{
    TObj_List list(sizeof(TObj_ListTestRec));
    for (int code : {10, 30})
        list.Add(TObj_ListTestMake(code));
    list.Insert(1, TObj_ListTestMake(20));
    list.Insert(3, TObj_ListTestMake(40)); // Index = Count appends
    ASSERT_EQ(list.Count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(list.Item<TObj_ListTestRec>(i).Code, (i + 1) * 10);
    list.Delete(1); // the later records move up
    EXPECT_EQ(list.Item<TObj_ListTestRec>(1).Code, 30);
    EXPECT_EQ(list.Item<TObj_ListTestRec>(2).Code, 40);
    EXPECT_EQ(list.Count(), 3);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Add(TObj_ListTestMake(1)), 0);
    // A record of the list itself added or inserted again, while the list
    // grows and moves its records: the copy is of the record as it was.
    for (int i = 0; i < 40; ++i)
        list.Add(list.ItemPtr(list.Count() - 1));
    list.Insert(0, list.ItemPtr(list.Count() - 1));
    const TObj_ListTestRec last = TObj_ListTestMake(7, u"last");
    list.Add(last);
    list.Insert(1, list.ItemPtr(list.Count() - 1));
    ASSERT_EQ(list.Count(), 44);
    EXPECT_EQ(list.Item<TObj_ListTestRec>(0).Code, 1);
    EXPECT_EQ(list.Item<TObj_ListTestRec>(1).Code, 7);
    EXPECT_EQ(std::u16string_view(list.Item<TObj_ListTestRec>(1).Name), u"last");
    EXPECT_EQ(list.Item<TObj_ListTestRec>(42).Code, 1);
}

TEST(TObj_ListTest, IndexOutsideTheListRaisesTheListIndexError)
{
    TObj_List list(sizeof(TObj_ListTestRec));
    list.Add(TObj_ListTestMake(1));
    TObj_ListTestRec r{};
    struct Case {
        const char* what;
        std::function<void()> op;
        int index;
    };
    const Case cases[] = {
        {"ItemByIndex -1", [&] { list.ItemByIndex(-1, r); }, -1},
        {"ItemByIndex Count", [&] { list.ItemByIndex(1, r); }, 1},
        {"Update Count", [&] { list.Update(1, r); }, 1},
        {"Delete Count", [&] { list.Delete(1); }, 1},
        {"Insert past Count", [&] { list.Insert(2, r); }, 2},
        {"ItemPtr -1", [&] { (void)list.ItemPtr(-1); }, -1},
    };
    for (const Case& c : cases) {
        try {
            c.op();
            ADD_FAILURE() << c.what << " did not raise";
        } catch (const EListError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("List index out of bounds (%1)").arg(c.index)) << c.what;
        }
    }
    EXPECT_EQ(list.Count(), 1); // nothing changed by the refused calls
}

TEST(TObj_ListTest, RecordOfAnotherSizeIsRefused)
{
    TObj_List list(sizeof(TObj_ListTestRec));
    const int other = 5;
    EXPECT_THROW(list.Add(other), EObj_ListError);
    int out = 0;
    list.Add(TObj_ListTestMake(1));
    EXPECT_THROW(list.ItemByIndex(0, out), EObj_ListError);
    TObj_List small(sizeof(int));
    EXPECT_THROW(small.Assign(list), EObj_ListError);
}

TEST(TObj_ListTest, WithoutCompareFunctionIndexOfAndSortRaise)
{
    TObj_List list(sizeof(TObj_ListTestRec));
    list.Add(TObj_ListTestMake(1));
    for (auto op : {std::function<void()>([&] { (void)list.IndexOf(TObj_ListTestMake(1)); }), std::function<void()>([&] { list.Sort(); })}) {
        try {
            op();
            ADD_FAILURE() << "no exception";
        } catch (const EObj_ListError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("CompareItemsがありません"));
        }
    }
    EXPECT_FALSE(list.Sorted());
}

TEST(TObj_ListTest, SortedMarkFollowsTheChanges)
{
    TObj_List list(sizeof(TObj_ListTestRec));
    list.SetCompareItemsOf<TObj_ListTestRec>(TObj_ListTestByCode);
    EXPECT_FALSE(list.Sorted());
    for (int code : {5, 3, 9, 1})
        list.Add(TObj_ListTestMake(code));
    list.Sort();
    EXPECT_TRUE(list.Sorted());
    const int expected[] = {1, 3, 5, 9};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(list.Item<TObj_ListTestRec>(i).Code, expected[i]);
    list.Delete(0);
    EXPECT_TRUE(list.Sorted()); // removing keeps the order
    list.Add(TObj_ListTestMake(2));
    EXPECT_FALSE(list.Sorted());
    list.Sort();
    list.Update(0, TObj_ListTestMake(100)); // a key may have changed
    EXPECT_FALSE(list.Sorted());
    list.Sort();
    list.Insert(0, TObj_ListTestMake(0));
    EXPECT_FALSE(list.Sorted());
    list.Sort();
    list.SetCompareItemsOf<TObj_ListTestRec>(TObj_ListTestByCode); // a new compare function
    EXPECT_FALSE(list.Sorted());
    list.SetSorted(true); // a list filled in key order is marked by its filler
    EXPECT_TRUE(list.Sorted());
}

TEST(TObj_ListTest, SortKeepsEqualRecordsInTheirOrder)
{
    TObj_List list(sizeof(TObj_ListTestRec));
    list.SetCompareItemsOf<TObj_ListTestRec>(TObj_ListTestByCode);
    list.Add(TObj_ListTestMake(2, u"b1"));
    list.Add(TObj_ListTestMake(1, u"a"));
    list.Add(TObj_ListTestMake(2, u"b2"));
    list.Sort();
    EXPECT_EQ(TObj_ListTestName(list.Item<TObj_ListTestRec>(1)), QStringLiteral("b1"));
    EXPECT_EQ(TObj_ListTestName(list.Item<TObj_ListTestRec>(2)), QStringLiteral("b2"));
    // Both searches find the first of equal records.
    EXPECT_EQ(list.IndexOf(TObj_ListTestMake(2)), 1);
    list.SetSorted(false);
    EXPECT_EQ(list.IndexOf(TObj_ListTestMake(2)), 1);
}

TEST(TObj_ListTest, IndexOfIsLinearUntilSortedThenBisects)
{
    TObj_List list(sizeof(TObj_ListTestRec));
    int calls = 0;
    list.SetCompareItemsOf<TObj_ListTestRec>([&calls](const TObj_ListTestRec& A, const TObj_ListTestRec& B) {
        ++calls;
        return TObj_ListTestByCode(A, B);
    });
    const int n = 1000;
    for (int i = n - 1; i >= 0; --i) // descending: a linear search walks far
        list.Add(TObj_ListTestMake(i * 2));

    calls = 0;
    EXPECT_EQ(list.IndexOf(TObj_ListTestMake(0)), n - 1);
    EXPECT_EQ(calls, n); // every record looked at
    calls = 0;
    EXPECT_EQ(list.IndexOf(TObj_ListTestMake(1)), -1);
    EXPECT_EQ(calls, n);

    list.Sort();
    calls = 0;
    EXPECT_EQ(list.IndexOf(TObj_ListTestMake(1998)), n - 1);
    EXPECT_LE(calls, 12); // log2(1000) + the equality check
    calls = 0;
    EXPECT_EQ(list.IndexOf(TObj_ListTestMake(1)), -1); // between two records
    EXPECT_EQ(list.IndexOf(TObj_ListTestMake(-5)), -1);
    EXPECT_EQ(list.IndexOf(TObj_ListTestMake(5000)), -1);
    EXPECT_LE(calls, 36);
    for (int code : {0, 2, 998, 1000, 1996})
        EXPECT_EQ(list.IndexOf(TObj_ListTestMake(code)), code / 2);

    // After an addition the list is searched linearly again, and still finds
    // the record added out of order.
    list.Add(TObj_ListTestMake(-1));
    calls = 0;
    EXPECT_EQ(list.IndexOf(TObj_ListTestMake(-1)), n);
    EXPECT_EQ(calls, n + 1);
}

TEST(TObj_ListTest, EmptyListSearchesAndSorts)
{
    TObj_List list(sizeof(TObj_ListTestRec));
    list.SetCompareItemsOf<TObj_ListTestRec>(TObj_ListTestByCode);
    EXPECT_EQ(list.IndexOf(TObj_ListTestMake(1)), -1);
    list.Sort();
    EXPECT_TRUE(list.Sorted());
    EXPECT_EQ(list.IndexOf(TObj_ListTestMake(1)), -1);
}
