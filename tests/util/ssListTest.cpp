#include "util/ssList.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// An item that counts its own destruction in a shared tally.
class ListTestItem : public TObject {
public:
    ListTestItem(int value, int* freed) : Value(value), FFreed(freed) {}
    ~ListTestItem() override
    {
        if (FFreed)
            ++*FFreed;
    }
    int Value;

private:
    int* FFreed;
};

int ListTestValue(TObject* o)
{
    return o ? static_cast<ListTestItem*>(o)->Value : -1;
}

int ListTestCompare(TObject* a, TObject* b)
{
    return ListTestValue(a) - ListTestValue(b);
}

// A list or array of items 0 .. n-1, kept alive by the fixture (the
// containers here do not own them unless a test says so).
class ListTest : public ::testing::Test {
protected:
    TObject* Make(int value)
    {
        items.push_back(std::make_unique<ListTestItem>(value, &freed));
        return items.back().get();
    }
    void Fill(TssList& l, int n)
    {
        for (int i = 0; i < n; ++i)
            l.Add(Make(i));
    }
    // The values in list order, walked through the cells (Items).
    static std::vector<int> Values(TssList& l)
    {
        std::vector<int> v;
        for (int i = 0; i < l.Count(); ++i)
            v.push_back(ListTestValue(l.Items(i)));
        return v;
    }
    static std::vector<int> Values(TssArray& a)
    {
        std::vector<int> v;
        for (int i = 0; i < a.Count(); ++i)
            v.push_back(ListTestValue(a[i]));
        return v;
    }
    int freed = 0;
    std::vector<std::unique_ptr<ListTestItem>> items;
};

using IntVec = std::vector<int>;


// ---- TssList -------------------------------------------------------------------

TEST_F(ListTest, SortedListKeepsEqualItemsInArrivalOrder)
{
    TssList l(ListTestCompare);
    TObject* three = Make(3);
    TObject* firstTwo = Make(2);
    TObject* secondTwo = Make(2);
    l.Add(three);
    l.Add(Make(1));
    l.Add(firstTwo);
    l.Add(secondTwo);
    EXPECT_EQ(Values(l), (IntVec{1, 2, 2, 3}));
    EXPECT_EQ(l.Items(1), firstTwo);
    EXPECT_EQ(l.Items(2), secondTwo);
    EXPECT_EQ(l.Last(), three);
}

TEST_F(ListTest, InsertAtEveryPositionAndOutOfRange)
{
    struct Case {
        int index;
        IntVec expected;
    };
    const Case cases[] = {
        {0, {9, 0, 1, 2}},
        {1, {0, 9, 1, 2}},
        {3, {0, 1, 2, 9}}, // Count: appends
        {4, {0, 1, 2}},    // Count + 1: nothing
        {-1, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        TssList l;
        Fill(l, 3);
        l.Insert(c.index, Make(9));
        EXPECT_EQ(Values(l), c.expected) << "index " << c.index;
        // The last cell stays right: a further Add lands at the end.
        l.Add(Make(7));
        EXPECT_EQ(ListTestValue(l.Items(l.Count() - 1)), 7) << "index " << c.index;
        EXPECT_EQ(ListTestValue(l.Last()), 7);
    }
}

TEST_F(ListTest, ExchangeRelinksAdjacentAndDistantCells)
{
    struct Case {
        int i1, i2;
        IntVec expected;
    };
    const Case cases[] = {
        {0, 1, {1, 0, 2, 3}}, {1, 0, {1, 0, 2, 3}}, {0, 3, {3, 1, 2, 0}}, {2, 3, {0, 1, 3, 2}},
        {1, 3, {0, 3, 2, 1}}, {2, 2, {0, 1, 2, 3}}, {0, 4, {0, 1, 2, 3}}, {-1, 1, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        TssList l;
        Fill(l, 4);
        l.Exchange(c.i1, c.i2);
        EXPECT_EQ(Values(l), c.expected) << c.i1 << "," << c.i2;
        EXPECT_EQ(ListTestValue(l.Last()), c.expected.back()) << c.i1 << "," << c.i2;
        l.Add(Make(8));
        EXPECT_EQ(ListTestValue(l.Items(4)), 8) << c.i1 << "," << c.i2;
        EXPECT_EQ(l.Count(), 5);
    }
    // Two items only: both adjacent and the last one.
    TssList two;
    Fill(two, 2);
    two.Exchange(0, 1);
    EXPECT_EQ(Values(two), (IntVec{1, 0}));
    EXPECT_EQ(ListTestValue(two.Last()), 0);
}

TEST_F(ListTest, MoveEndsAtTheNewIndex)
{
    struct Case {
        int from, to;
        IntVec expected;
    };
    const Case cases[] = {
        {0, 3, {1, 2, 3, 0}}, {3, 0, {3, 0, 1, 2}}, {1, 2, {0, 2, 1, 3}},
        {2, 1, {0, 2, 1, 3}}, {1, 1, {0, 1, 2, 3}}, {0, 4, {0, 1, 2, 3}}, {4, 0, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        TssList l;
        Fill(l, 4);
        l.Move(c.from, c.to);
        EXPECT_EQ(Values(l), c.expected) << c.from << "->" << c.to;
        EXPECT_EQ(ListTestValue(l.Last()), c.expected.back()) << c.from << "->" << c.to;
    }
}

TEST_F(ListTest, DeleteRemoveAndExtractByOwnership)
{
    TssList l;
    Fill(l, 3);
    EXPECT_EQ(l.Delete(2), items[2].get());
    EXPECT_EQ(ListTestValue(l.Last()), 1); // the previous item is the last one
    l.Add(Make(5));
    EXPECT_EQ(Values(l), (IntVec{0, 1, 5}));
    EXPECT_EQ(l.Delete(3), nullptr);
    EXPECT_EQ(l.Delete(-1), nullptr);
    EXPECT_EQ(l.Count(), 3);
    EXPECT_EQ(l.Items(5), nullptr);
    EXPECT_EQ(l.Items(-1), nullptr);
    EXPECT_EQ(l.IndexOf(items[1].get()), 1);
    EXPECT_EQ(l.IndexOf(items[2].get()), -1);
    EXPECT_EQ(l.Remove(items[0].get()), items[0].get());
    EXPECT_EQ(l.Remove(items[0].get()), nullptr);
    EXPECT_EQ(freed, 0);

    // An owning list frees what it deletes, removes and clears, not what it
    // hands back through Extract.
    int ownedFreed = 0;
    auto* a = new ListTestItem(1, &ownedFreed);
    auto* b = new ListTestItem(2, &ownedFreed);
    auto* c = new ListTestItem(3, &ownedFreed);
    auto* d = new ListTestItem(4, &ownedFreed);
    {
        TssList owning;
        owning.SetIsOwner(true);
        EXPECT_TRUE(owning.OwnsObjects());
        for (TObject* o : {static_cast<TObject*>(a), static_cast<TObject*>(b), static_cast<TObject*>(c), static_cast<TObject*>(d)})
            owning.Add(o);
        EXPECT_EQ(owning.Delete(0), nullptr);
        EXPECT_EQ(ownedFreed, 1);
        EXPECT_EQ(owning.Remove(b), nullptr);
        EXPECT_EQ(ownedFreed, 2);
        EXPECT_EQ(owning.Extract(c), c);
        EXPECT_EQ(ownedFreed, 2);
        EXPECT_EQ(owning.Count(), 1);
    }
    EXPECT_EQ(ownedFreed, 3); // d freed with the list
    delete c;
}

TEST_F(ListTest, CursorWalksBothWaysAndSurvivesDeletingItsItem)
{
    TssList l;
    EXPECT_EQ(l.First(), nullptr);
    EXPECT_EQ(l.Last(), nullptr);
    EXPECT_EQ(l.Prev(), nullptr);
    Fill(l, 3);
    EXPECT_EQ(ListTestValue(l.First()), 0);
    EXPECT_EQ(ListTestValue(l.Next()), 1);
    EXPECT_EQ(ListTestValue(l.Next()), 2);
    EXPECT_EQ(l.Next(), nullptr); // past the end
    EXPECT_EQ(l.Next(), nullptr);
    EXPECT_EQ(ListTestValue(l.Prev()), 2);
    EXPECT_EQ(ListTestValue(l.Prev()), 1);
    EXPECT_EQ(ListTestValue(l.Prev()), 0);
    EXPECT_EQ(l.Prev(), nullptr); // before the first
    EXPECT_EQ(ListTestValue(l.Next()), 0);
    EXPECT_EQ(ListTestValue(l.Last()), 2);

    // Removing the item under the cursor while walking: Next goes on with the
    // following item.
    std::vector<int> seen;
    for (TObject* o = l.First(); o; o = l.Next()) {
        seen.push_back(ListTestValue(o));
        if (ListTestValue(o) == 1)
            l.Remove(o);
    }
    EXPECT_EQ(seen, (IntVec{0, 1, 2}));
    EXPECT_EQ(Values(l), (IntVec{0, 2}));
}

TEST_F(ListTest, ListIteratorWalksForwardOnly)
{
    TssList empty;
    std::unique_ptr<TssIterator> none(empty.CreateIterator());
    EXPECT_FALSE(none->HasNext());
    EXPECT_EQ(none->Next(), nullptr);
    EXPECT_EQ(none->First(), nullptr);
    EXPECT_EQ(none->Last(), nullptr);

    TssList l;
    Fill(l, 3);
    std::unique_ptr<TssIterator> it(l.CreateIterator());
    std::vector<int> seen;
    while (it->HasNext())
        seen.push_back(ListTestValue(it->Next()));
    EXPECT_EQ(seen, (IntVec{0, 1, 2}));
    EXPECT_EQ(ListTestValue(it->First()), 0);
    EXPECT_EQ(ListTestValue(it->Last()), 2);
    EXPECT_FALSE(it->HasNext());
    for (auto step : {+[](TssIterator* i) { i->hasPrev(); }, +[](TssIterator* i) { i->Prev(); }}) {
        try {
            step(it.get());
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("TssSList.GetPrev not implementation"));
        }
    }
}

TEST_F(ListTest, IteratorBaseRaisesForOperationsItLacks)
{
    class ForwardOnly : public TssIterator {
    public:
        bool HasNext() override { return false; }
        TObject* Next() override { return nullptr; }
    } it;
    const std::pair<const char*, std::function<void()>> ops[] = {
        {"hasPrev", [&] { it.hasPrev(); }},
        {"First", [&] { it.First(); }},
        {"Prev", [&] { it.Prev(); }},
        {"Last", [&] { it.Last(); }},
    };
    for (const auto& [name, op] : ops) {
        try {
            op();
            ADD_FAILURE() << name;
        } catch (const EssIterator& e) {
            EXPECT_EQ(e.Message(), QString::fromLatin1(name) + QStringLiteral(" is not implemented"));
        }
    }
}

TEST_F(ListTest, EndCellEndsEveryListAndHoldsNothing)
{
    TssListCell* end = EndCell();
    EXPECT_EQ(end->Next(), end);
    EXPECT_EQ(end->Item(), nullptr);
    TssListCell fresh;
    EXPECT_EQ(fresh.Next(), end);
    EXPECT_EQ(fresh.Prev(), end);
    TssSListCell head;
    EXPECT_THROW(head.Prev(), Exception);
    EXPECT_THROW(head.SetPrevCell(&fresh), Exception);
}

// ---- TssArray ------------------------------------------------------------------

TEST_F(ListTest, OwningArrayFreesWhatItDropsOnly)
{
    int ownedFreed = 0;
    {
        TssArray a;
        a.SetIsOwner(true);
        auto* x = new ListTestItem(0, &ownedFreed);
        a.Add(x);
        a.Add(new ListTestItem(1, &ownedFreed));
        a.Add(new ListTestItem(2, &ownedFreed));
        a.SetCount(1); // frees the second and third
        EXPECT_EQ(ownedFreed, 2);
        EXPECT_EQ(a[0], x);
        a.SetCount(3); // grows with nil entries
        EXPECT_EQ(a.Count(), 3);
        EXPECT_EQ(a[1], nullptr);
        EXPECT_EQ(a[2], nullptr);
        a.Pack();
        EXPECT_EQ(a.Count(), 1);
        a.Add(new ListTestItem(3, &ownedFreed));
        EXPECT_EQ(a.Delete(1), nullptr);
        EXPECT_EQ(ownedFreed, 3);
        auto* y = new ListTestItem(4, &ownedFreed);
        a.Add(y);
        EXPECT_EQ(a.Remove(y), 1);
        EXPECT_EQ(ownedFreed, 4);
        EXPECT_EQ(a.Remove(y), -1);
        a.Add(new ListTestItem(5, &ownedFreed));
        a.Clear();
        EXPECT_EQ(ownedFreed, 6);
        a.Add(new ListTestItem(6, &ownedFreed));
    }
    EXPECT_EQ(ownedFreed, 7); // freed with the array
}

TEST_F(ListTest, ArrayIndexesAndRangeErrors)
{
    TssArray a;
    EXPECT_EQ(a.First(), nullptr);
    EXPECT_EQ(a.Last(), nullptr);
    EXPECT_EQ(a.Add(Make(0)), 0);
    EXPECT_EQ(a.Add(Make(1)), 1);
    EXPECT_EQ(a.Insert(1, Make(9)), 1);
    EXPECT_EQ(a.Insert(3, Make(8)), 3); // at Count
    EXPECT_EQ(Values(a), (IntVec{0, 9, 1, 8}));
    EXPECT_EQ(a.IndexOf(items[1].get()), 2);
    EXPECT_EQ(a.Delete(1), items[2].get()); // not owning: handed back
    EXPECT_EQ(ListTestValue(a.First()), 0);
    EXPECT_EQ(ListTestValue(a.Last()), 8);
    a.Exchange(0, 2);
    EXPECT_EQ(Values(a), (IntVec{8, 1, 0}));
    a.Move(0, 2);
    EXPECT_EQ(Values(a), (IntVec{1, 0, 8}));
    a.SetObject(1, nullptr);
    a.Pack();
    EXPECT_EQ(Values(a), (IntVec{1, 8}));
    EXPECT_EQ(freed, 0);

    const std::pair<const char*, std::function<void()>> bad[] = {
        {"Get(2)", [&] { a.GetObject(2); }},        {"Get(-1)", [&] { a.GetObject(-1); }},
        {"Delete(5)", [&] { a.Delete(5); }},        {"Insert(3)", [&] { a.Insert(3, nullptr); }},
        {"Exchange", [&] { a.Exchange(0, 2); }},    {"Move", [&] { a.Move(2, 0); }},
        {"SetCount(-1)", [&] { a.SetCount(-1); }}, {"SetCapacity(1)", [&] { a.SetCapacity(1); }},
    };
    for (const auto& [name, op] : bad)
        EXPECT_THROW(op(), EListError) << name;
    EXPECT_EQ(a.Count(), 2);
    try {
        a.GetObject(7);
    } catch (const EListError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("List index out of bounds (7)"));
    }
    a.SetCapacity(50);
    EXPECT_GE(a.Capacity(), 50);
}

TEST_F(ListTest, ArrayFindSkipsNilAndSortOrders)
{
    TssArray a;
    for (int v : {5, 3, 9, 3, 1})
        a.Add(Make(v));
    a.Insert(0, nullptr);
    TObject* probe = Make(3);
    EXPECT_EQ(a.Find(probe, ListTestCompare), 2); // first 3, the nil entry skipped
    TObject* absent = Make(4);
    EXPECT_EQ(a.Find(absent, ListTestCompare), -1);
    a.Pack();
    a.Sort(ListTestCompare);
    EXPECT_EQ(Values(a), (IntVec{1, 3, 3, 5, 9}));
}

TEST_F(ListTest, ArrayIteratorWalksBothWays)
{
    TssArray empty;
    std::unique_ptr<TssArrayIterator> none(empty.CreateIterator());
    EXPECT_FALSE(none->HasNext());
    EXPECT_FALSE(none->hasPrev());
    EXPECT_EQ(none->Next(), nullptr);
    EXPECT_EQ(none->First(), nullptr);
    EXPECT_EQ(none->Last(), nullptr);
    none->SetReverse(true);
    EXPECT_EQ(none->Prev(), nullptr);

    TssArray a;
    for (int v : {0, 1, 2})
        a.Add(Make(v));
    std::unique_ptr<TssArrayIterator> it(a.CreateIterator());
    std::vector<int> forward;
    while (it->HasNext())
        forward.push_back(ListTestValue(it->Next()));
    EXPECT_EQ(forward, (IntVec{0, 1, 2}));
    EXPECT_EQ(it->Next(), nullptr); // at the end, stays
    EXPECT_TRUE(it->hasPrev());
    EXPECT_EQ(ListTestValue(it->Prev()), 1);

    it->SetReverse(true);
    std::vector<int> backward;
    while (it->hasPrev())
        backward.push_back(ListTestValue(it->Prev()));
    EXPECT_EQ(backward, (IntVec{2, 1, 0}));
    EXPECT_EQ(it->Prev(), nullptr);
    it->SetReverse(false);
    EXPECT_EQ(ListTestValue(it->Next()), 0);
    EXPECT_EQ(ListTestValue(it->Last()), 2);
    EXPECT_EQ(ListTestValue(it->First()), 0);
}
