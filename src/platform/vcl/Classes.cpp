/*
 * Keeps components that own one another, and lists of strings that each carry an object pointer. A
 * component's destructor deletes what it owns. Changes to a list go through NotifyLinesChanged,
 * which calls LinesChanged at once or, during an update, only notes that a call is due; methods
 * that make several changes bracket them with BeginUpdate and TStringsUpdate. TStringList adds an
 * order: Find locates a string by halving, and Add uses it to insert at the right place.
 */
#include "platform/vcl/Classes.h"

#include <algorithm>
#include <exception>

TComponent::TComponent(TComponent* AOwner) : FOwner(nullptr)
{
    if (AOwner)
        AOwner->InsertComponent(this);
}

TComponent::~TComponent()
{
    FDestroying = true;
    // Owned components go last-in first-out, the way they were created.
    while (!FComponents.empty()) {
        // Taken off the list and detached before the delete, so the child's destructor does not
        // call back into RemoveComponent. The list is read afresh each round because a child may
        // remove siblings as it goes.
        TComponent* c = FComponents.back();
        FComponents.pop_back();
        c->FOwner = nullptr;
        delete c;
    }
    if (FOwner)
        FOwner->RemoveComponent(this);
}

TComponent* TComponent::FindComponent(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    for (TComponent* c : FComponents)
        if (c->FName.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

void TComponent::InsertComponent(TComponent* c)
{
    if (!c || c->FOwner == this)
        return;
    // A component has one owner at most, so it leaves the old one first; otherwise both would
    // delete it.
    if (c->FOwner)
        c->FOwner->RemoveComponent(c);
    FComponents.push_back(c);
    c->FOwner = this;
}

void TComponent::RemoveComponent(TComponent* c)
{
    auto it = std::find(FComponents.begin(), FComponents.end(), c);
    if (it != FComponents.end()) {
        FComponents.erase(it);
        c->FOwner = nullptr;
    }
}

// ---- TStrings ----

namespace {
// Ends an update of a list however the change leaves. A failure of the
// change itself is the one passed on: the notice after it may not replace it.
struct TStringsUpdate {
    explicit TStringsUpdate(TStrings* List) : L(List), Failures(std::uncaught_exceptions()) {}
    ~TStringsUpdate() noexcept(false)
    {
        // More exceptions in flight than at construction means that one is leaving this scope.
        // Comparing with the stored count, not with zero, keeps this right when a list is changed
        // from a destructor that runs during another unwinding.
        if (std::uncaught_exceptions() == Failures) {
            L->EndUpdate();
            return;
        }
        try {
            L->EndUpdate();
        } catch (...) {
        }
    }
    TStrings* L;
    int Failures;
};
}

void TStrings::EndUpdate()
{
    if (FUpdateCount > 0 && --FUpdateCount == 0 && FChangedInUpdate) {
        // Cleared first, so that a LinesChanged that throws does not leave a stale notice for the
        // next update.
        FChangedInUpdate = false;
        LinesChanged();
    }
}

void TStrings::NotifyLinesChanged()
{
    if (FUpdateCount > 0)
        FChangedInUpdate = true;
    else
        LinesChanged();
}

void TStrings::CheckIndex(int index) const
{
    if (index < 0 || index >= Count())
        throw EStringListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

int TStrings::Add(const QString& s)
{
    ++FChangeCount;
    FItems.push_back({s, nullptr});
    NotifyLinesChanged();
    return Count() - 1;
}

int TStrings::AddObject(const QString& s, TObject* obj)
{
    // Add and the object store both notify; the bracket turns that into one LinesChanged at most.
    BeginUpdate();
    TStringsUpdate done(this);
    const int i = Add(s);
    if (i >= 0) {
        FItems[static_cast<std::size_t>(i)].Obj = obj;
        NotifyLinesChanged();
    }
    return i;
}

void TStrings::Insert(int index, const QString& s)
{
    if (index < 0 || index > Count())
        throw EStringListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    ++FChangeCount;
    FItems.insert(FItems.begin() + index, Item{s, nullptr});
    NotifyLinesChanged();
}

void TStrings::Delete(int index)
{
    CheckIndex(index);
    ++FChangeCount;
    FItems.erase(FItems.begin() + index);
    NotifyLinesChanged();
}

void TStrings::Clear()
{
    ++FChangeCount;
    FItems.clear();
    NotifyLinesChanged();
}

const QString& TStrings::Strings(int index) const
{
    CheckIndex(index);
    return FItems[static_cast<std::size_t>(index)].Str;
}

void TStrings::SetStrings(int index, const QString& s)
{
    CheckIndex(index);
    ++FChangeCount;
    FItems[static_cast<std::size_t>(index)].Str = s;
    NotifyLinesChanged();
}

TObject* TStrings::Objects(int index) const
{
    CheckIndex(index);
    return FItems[static_cast<std::size_t>(index)].Obj;
}

void TStrings::SetObjects(int index, TObject* obj)
{
    CheckIndex(index);
    // FChangeCount stays as it is: it follows changes to the strings and their order, not to the
    // objects.
    FItems[static_cast<std::size_t>(index)].Obj = obj;
    NotifyLinesChanged();
}

int TStrings::IndexOf(const QString& s) const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<std::size_t>(i)].Str.compare(s, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TStrings::IndexOfName(const QString& name) const
{
    for (int i = 0; i < Count(); ++i)
        if (Names(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString TStrings::Names(int index) const
{
    const QString& s = Strings(index);
    // The first '=' divides a line: a=b=c has the name a and the value b=c. A line without one has
    // an empty name.
    const int p = s.indexOf(QLatin1Char('='));
    return p < 0 ? QString() : s.left(p);
}

QString TStrings::Values(const QString& name) const
{
    const int i = IndexOfName(name);
    if (i < 0)
        return {};
    const QString& s = Strings(i);
    return s.mid(s.indexOf(QLatin1Char('=')) + 1);
}

void TStrings::SetValues(const QString& name, const QString& value)
{
    const int i = IndexOfName(name);
    // An empty value removes the line, since Values answers the same for an empty value and a
    // missing name. Only the first line of that name is touched.
    if (value.isEmpty()) {
        if (i >= 0)
            Delete(i);
    } else if (i >= 0) {
        SetStrings(i, name + QLatin1Char('=') + value);
    } else {
        Add(name + QLatin1Char('=') + value);
    }
}

QString TStrings::Text() const
{
    QString out;
    for (const Item& it : FItems) {
        out += it.Str;
        out += QStringLiteral("\r\n");
    }
    return out;
}

void TStrings::SetText(const QString& text)
{
    BeginUpdate();
    TStringsUpdate done(this);
    Clear();
    int start = 0;
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            Add(text.mid(start, i - start));
            // CR LF counts as one break, while a lone CR or a lone LF ends a line too. The final
            // break starts no further line, so what Text() writes reads back as the same items if
            // none of them holds a break.
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        Add(text.mid(start));
}

QString TStrings::CommaText() const
{
    QStringList parts;
    for (const Item& it : FItems) {
        const QString& s = it.Str;
        // An empty item is written as a pair of quotes, since it would otherwise vanish: a list of
        // one empty string would look like an empty list.
        bool quote = s.isEmpty();
        for (QChar c : s)
            if (c <= QLatin1Char(' ') || c == QLatin1Char(',') || c == QLatin1Char('"')) {
                quote = true;
                break;
            }
        if (quote) {
            QString q = s;
            q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            parts << QLatin1Char('"') + q + QLatin1Char('"');
        } else {
            parts << s;
        }
    }
    return parts.join(QLatin1Char(','));
}

void TStrings::SetCommaText(const QString& text)
{
    BeginUpdate();
    TStringsUpdate done(this);
    Clear();
    int i = 0;
    const int n = text.size();
    auto skipBlanks = [&] {
        while (i < n && text.at(i) <= QLatin1Char(' '))
            ++i;
    };
    skipBlanks();
    while (i < n) {
        QString item;
        if (text.at(i) == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (text.at(i) == QLatin1Char('"')) {
                    // A doubled quote inside quotes stands for one; a single one ends the item.
                    // Without a closing quote the item runs to the end of the text.
                    if (i + 1 < n && text.at(i + 1) == QLatin1Char('"')) {
                        item += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text.at(i++);
            }
        } else {
            while (i < n && text.at(i) > QLatin1Char(' ') && text.at(i) != QLatin1Char(','))
                item += text.at(i++);
        }
        Add(item);
        // Blanks alone separate items as well: a b,c gives a, b and c.
        skipBlanks();
        if (i < n && text.at(i) == QLatin1Char(',')) {
            ++i;
            skipBlanks();
            // The loop does not run again after a comma at the end, so its empty item is added
            // here: an a and a comma give two items.
            if (i >= n)
                Add(QString());
        }
    }
}

void TStrings::Assign(const TStrings& other)
{
    // Clear would empty the source as well.
    if (&other == this)
        return;
    BeginUpdate();
    TStringsUpdate done(this);
    Clear();
    AddStrings(other);
}

void TStrings::AddStrings(const TStrings& other)
{
    // The copy lets a list be added to itself; the loop would otherwise read items while AddObject
    // grows the same vector.
    const std::vector<Item> copy = other.FItems;
    BeginUpdate();
    TStringsUpdate done(this);
    for (const Item& it : copy)
        AddObject(it.Str, it.Obj);
}

QStringList TStrings::ToStringList() const
{
    QStringList l;
    for (const Item& it : FItems)
        l << it.Str;
    return l;
}

void TStrings::Exchange(int a, int b)
{
    CheckIndex(a);
    CheckIndex(b);
    ++FChangeCount;
    std::swap(FItems[static_cast<std::size_t>(a)], FItems[static_cast<std::size_t>(b)]);
    NotifyLinesChanged();
}

// ---- TStringList ----

int TStringList::Compare(const QString& a, const QString& b) const
{
    return a.compare(b, CaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

// Needs items ordered by Compare. Without a match, index is where s belongs. With dupAccept a
// match does not end the search: b in a, b, b, c matches at 1, and the search goes on to the left,
// so index is the first of equal items. In the other modes a match ends it, as lo = mid puts lo
// above hi.
bool TStringList::Find(const QString& s, int& index) const
{
    int lo = 0, hi = Count() - 1;
    bool found = false;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const int c = Compare(FItems[static_cast<std::size_t>(mid)].Str, s);
        if (c < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            if (c == 0) {
                found = true;
                if (Duplicates != TDuplicates::dupAccept)
                    lo = mid;
            }
        }
    }
    index = lo;
    return found;
}

int TStringList::Add(const QString& s)
{
    if (!FSorted)
        return TStrings::Add(s);
    int index = 0;
    if (Find(s, index)) {
        if (Duplicates == TDuplicates::dupIgnore)
            return index;
        if (Duplicates == TDuplicates::dupError)
            throw EStringListError(QStringLiteral("String list does not allow duplicates"));
    }
    ++FChangeCount;
    FItems.insert(FItems.begin() + index, Item{s, nullptr});
    NotifyLinesChanged();
    return index;
}

void TStringList::Insert(int index, const QString& s)
{
    if (FSorted)
        throw EStringListError(QStringLiteral("Operation not allowed on sorted list"));
    TStrings::Insert(index, s);
}

int TStringList::IndexOf(const QString& s) const
{
    if (!FSorted)
        return TStrings::IndexOf(s);
    int index = 0;
    return Find(s, index) ? index : -1;
}

void TStringList::Sort()
{
    ++FChangeCount;
    std::stable_sort(FItems.begin(), FItems.end(),
                     [this](const Item& a, const Item& b) { return Compare(a.Str, b.Str) < 0; });
    NotifyLinesChanged();
}

void TStringList::SetSorted(bool b)
{
    // Sorting happens when the flag goes on; setting it again does not sort anew, and turning it
    // off leaves the order as it is.
    if (b && !FSorted)
        Sort();
    FSorted = b;
}
