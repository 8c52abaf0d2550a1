/*
 * Tests ownership between components, the string list's text formats, ordering and change notices,
 * and pointers that turn null when their object is freed. The ownership tests build small trees on
 * the heap and read a shared death counter after each delete. The string list tests feed text in
 * and compare the parsed items with the text written back. Each test builds its own objects, so
 * none depends on another having run.
 */
#include "platform/vcl/Classes.h"
#include "platform/vcl/WatchPtr.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Counts its destructions so that the tests see who freed what.
class CountedComponent : public TComponent {
public:
    // The counter is borrowed and written in the destructor, so it must outlive the component.
    CountedComponent(TComponent* owner, int* deaths) : TComponent(owner), FDeaths(deaths) {}
    ~CountedComponent() override { ++*FDeaths; }

private:
    int* FDeaths;
};

} // namespace

TEST(Component, OwnerFreesWhatItOwnsAndChildFreedFirstLeavesTheList)
{
    int deaths = 0;
    auto* owner = new TComponent();
    auto* a = new CountedComponent(owner, &deaths);
    auto* b = new CountedComponent(owner, &deaths);
    new CountedComponent(a, &deaths); // grandchild, freed with a
    a->SetName(QStringLiteral("edtCode"));
    b->Tag = 7;
    ASSERT_EQ(owner->ComponentCount(), 2);
    // The lookup ignores case: the component was named "edtCode".
    EXPECT_EQ(owner->FindComponent(QStringLiteral("EDTCODE")), a);
    EXPECT_EQ(b->Owner(), owner);

    delete b;
    EXPECT_EQ(deaths, 1);
    ASSERT_EQ(owner->ComponentCount(), 1);
    EXPECT_EQ(owner->Components(0), a);

    delete owner;
    // One death from b earlier, plus a and the grandchild that a owns.
    EXPECT_EQ(deaths, 3);
}

TEST(Component, InsertingIntoAnotherOwnerMovesTheComponent)
{
    TComponent first;
    TComponent second;
    auto* c = new TComponent(&first);
    // The move must also take c off the first list: both owners are destroyed at the end of the
    // test, and a component left on both would be freed twice.
    second.InsertComponent(c);
    EXPECT_EQ(first.ComponentCount(), 0);
    EXPECT_EQ(second.ComponentCount(), 1);
    EXPECT_EQ(c->Owner(), &second);
}

TEST(StringList, TextCommaTextAndValues)
{
    TStringList l;
    // The three line ends \r\n, \n and \r each close a line, and the last one starts no fourth,
    // empty line.
    l.SetText(QStringLiteral("a=1\r\nb=2\nc\r"));
    ASSERT_EQ(l.Count(), 3);
    EXPECT_EQ(l.Values(QStringLiteral("B")), QStringLiteral("2"));
    EXPECT_EQ(l.Text(), QStringLiteral("a=1\r\nb=2\r\nc\r\n"));
    // Setting an empty value removes the whole "a" line, so three lines become two.
    l.SetValues(QStringLiteral("a"), QString());
    EXPECT_EQ(l.Count(), 2);

    struct Case {
        QString in;
        QStringList items;
        QString out;
    };
    // An unquoted blank separates items just as a comma does, and a trailing comma adds an empty
    // last item. On the way out, items that are empty or hold a blank or a quote are quoted, with
    // inner quotes doubled.
    const Case cases[] = {
        {QStringLiteral("a,b,c"), {"a", "b", "c"}, QStringLiteral("a,b,c")},
        {QStringLiteral("\"x y\",\"q\"\"q\",,z"), {"x y", "q\"q", "", "z"}, QStringLiteral("\"x y\",\"q\"\"q\",\"\",z")},
        {QStringLiteral("a b"), {"a", "b"}, QStringLiteral("a,b")},
        {QStringLiteral("a,"), {"a", ""}, QStringLiteral("a,\"\"")},
    };
    for (const Case& c : cases) {
        TStringList s;
        s.SetCommaText(c.in);
        EXPECT_EQ(s.ToStringList(), c.items) << c.in.toStdString();
        EXPECT_EQ(s.CommaText(), c.out) << c.in.toStdString();
    }
}

TEST(StringList, SortedListKeepsOrderAndHandlesDuplicates)
{
    TStringList l;
    l.SetSorted(true);
    for (const char* s : {"m", "b", "x", "B", "a"})
        l.Add(QString::fromLatin1(s));
    EXPECT_EQ(l.ToStringList(), QStringList({"a", "b", "m", "x"})); // "B" ignored as a duplicate
    EXPECT_EQ(l.IndexOf(QStringLiteral("M")), 2);
    EXPECT_EQ(l.IndexOf(QStringLiteral("q")), -1);
    l.Duplicates = TDuplicates::dupError;
    EXPECT_THROW(l.Add(QStringLiteral("x")), EStringListError);
    // "z" is no duplicate; a sorted list refuses any insertion at a given position, since order
    // decides the place.
    EXPECT_THROW(l.Insert(0, QStringLiteral("z")), EStringListError);
    EXPECT_THROW(l.Strings(9), EStringListError);
}

namespace {
struct TWatchedThing : TObject, TWatchable {
    int Value = 7;
};
} // namespace

// A watched pointer reads nullptr once its object is freed, whichever of
// the two goes first, and follows a new object when reassigned.
// A list handed out for changing in place tells each change once: a whole
// text or list taken at once is one change.
TEST(StringList, NotifyingListTellsEachChangeOnce)
{
    TNotifyStringList l;
    int changes = 0;
    l.OnChange = [&changes](TObject*) { ++changes; };
    l.Add(QStringLiteral("a"));
    l.Insert(0, QStringLiteral("b"));
    l.SetStrings(1, QStringLiteral("c"));
    l.Exchange(0, 1);
    l.Delete(0);
    // One notice per edit; the list went a, then b a, then b c, then c b, then b.
    EXPECT_EQ(changes, 5);
    l.SetText(QStringLiteral("x\ny\nz"));
    EXPECT_EQ(changes, 6);
    TStringList other;
    other.Add(QStringLiteral("p"));
    l.Assign(other);
    EXPECT_EQ(changes, 7);
    // Notices are held back until EndUpdate, which sends a single one for both additions.
    l.BeginUpdate();
    l.Add(QStringLiteral("q"));
    l.Add(QStringLiteral("r"));
    EXPECT_EQ(changes, 7);
    l.EndUpdate();
    EXPECT_EQ(changes, 8);
    EXPECT_EQ(l.Text(), QStringLiteral("p\r\nq\r\nr\r\n"));
    l.Clear();
    EXPECT_EQ(changes, 9);
    // A copy tells nobody.
    TStringList copy = l;
    copy.Add(QStringLiteral("s"));
    EXPECT_EQ(changes, 9);
}

TEST(WatchPtr, ReadsNullOnceTheObjectIsFreed)
{
    TWatchPtr<TWatchedThing> none;
    EXPECT_EQ(none.Get(), nullptr);

    auto a = std::make_unique<TWatchedThing>();
    TWatchPtr<TWatchedThing> p = a.get();
    // Two pointers watch the same object, so freeing it has to clear both.
    TWatchPtr<TWatchedThing> q = a.get();
    EXPECT_EQ(p->Value, 7);
    a.reset();
    EXPECT_EQ(p.Get(), nullptr);
    EXPECT_FALSE(q);

    auto b = std::make_unique<TWatchedThing>();
    p = b.get();
    EXPECT_EQ(p.Get(), b.get());
    p = nullptr;
    EXPECT_EQ(p.Get(), nullptr);
    {
        // Its destructor must end the watch, or freeing b at the end of the test would reach a
        // pointer that no longer exists.
        TWatchPtr<TWatchedThing> shortLived = b.get(); // the pointer goes first
    }
    EXPECT_EQ(b->Value, 7);
}
