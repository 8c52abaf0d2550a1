/*
 * Keeps object pointers in two containers: a chain of heap cells between a permanent head cell and
 * one shared end marker, and a vector-backed array. The list links and unlinks through two helpers
 * that keep the count, last cell and cursor in step; moving and swapping relink cells in place.
 * For a bad index the array raises EListError, while the list answers nil or does nothing. Both
 * take an item out before freeing it. Iterators hold plain pointers, so their container must
 * outlive them, and a list iterator also needs its current cell to stay in the list.
 */
#include "util/ssList.h"

#include <algorithm>

// Texts of this unit's string resources.
namespace {
const char16_t* const ssListNotImplemented = u" is not implemented";

// Marked noreturn so that the bool and pointer methods below can end in this call without a return
// statement.
[[noreturn]] void ssListRaiseNotImplemented(const char16_t* Operation)
{
    throw EssIterator(QString::fromUtf16(Operation) + QString::fromUtf16(ssListNotImplemented));
}

[[noreturn]] void ssListRaiseIndex(const char* Text, int Value)
{
    throw EListError(QString::fromLatin1(Text).arg(Value));
}
} // namespace

// ---- TssIterator -----------------------------------------------------------

bool TssIterator::hasPrev()
{
    ssListRaiseNotImplemented(u"hasPrev");
}

TObject* TssIterator::First()
{
    ssListRaiseNotImplemented(u"First");
}

TObject* TssIterator::Prev()
{
    ssListRaiseNotImplemented(u"Prev");
}

TObject* TssIterator::Last()
{
    ssListRaiseNotImplemented(u"Last");
}

// ---- cells -------------------------------------------------------------------

TssListCell::TssListCell() : FNextCell(EndCell()) {}

// The marker cannot use the default constructor: that one calls EndCell(), which would re-enter
// the initialisation of the static being built.
TssListCell::TssListCell(EndMarkerTag) : FNextCell(this) {}

TssListCell* TssListCell::GetNext()
{
    return FNextCell;
}

void TssListCell::SetNext(TssListCell* Value)
{
    FNextCell = Value;
}

TssListCell* TssListCell::GetPrev()
{
    return EndCell();
}

void TssListCell::SetPrev(TssListCell*) {}

TssListCell* TssSListCell::GetPrev()
{
    throw Exception(QStringLiteral("TssSList.GetPrev not implementation"));
}

void TssSListCell::SetPrev(TssListCell*)
{
    throw Exception(QStringLiteral("TssSList.SetPrev not implementation"));
}

// Lists recognise their end by comparing with this address, and they all share the one cell.
// Nothing may give it an item, link it onward or delete it.
TssListCell* EndCell()
{
    // Created on first use (no list can exist before), freed when the
    // program ends.
    static TssListCell cell{TssListCell::EndMarkerTag{}};
    return &cell;
}

// ---- TssCustomList ---------------------------------------------------------

TssCustomList::TssCustomList()
{
    // In an empty list the head cell is also the last cell and the cursor, so adding can link
    // after FLastCell without a case for the empty list.
    FRootCell = new TssSListCell;
    FLastCell = FRootCell;
    FCurrCell = FRootCell;
}

TssCustomList::~TssCustomList()
{
    TssCustomList::Clear();
    delete FRootCell;
}

TObject* TssCustomList::GetItem(int Index)
{
    TssListCell* cell;
    TssListCell* prev;
    return CellAt(Index, cell, prev) ? cell->Item() : nullptr;
}

void TssCustomList::SetIsOwner(bool Value)
{
    FIsOwner = Value;
}

// Leaves Cell and PrevCell unset when it answers false. Index 0 gives the head cell as PrevCell;
// Index 2 takes two steps along the chain.
bool TssCustomList::CellAt(int Index, TssListCell*& Cell, TssListCell*& PrevCell)
{
    if (Index < 0 || Index >= FCount)
        return false;
    PrevCell = FRootCell;
    Cell = FRootCell->Next();
    for (int i = 0; i < Index; ++i) {
        PrevCell = Cell;
        Cell = Cell->Next();
    }
    return true;
}

// The search starts behind the head, so looking for nil finds the first cell that really holds
// nil. If an item was added twice, the earlier cell is found. After a miss Cell is the end marker
// and PrevCell the last cell.
bool TssCustomList::FindCell(TObject* Item, TssListCell*& Cell, TssListCell*& PrevCell, int& Index)
{
    PrevCell = FRootCell;
    Cell = FRootCell->Next();
    Index = 0;
    while (Cell != EndCell()) {
        if (Cell->Item() == Item)
            return true;
        PrevCell = Cell;
        Cell = Cell->Next();
        ++Index;
    }
    Index = -1;
    return false;
}

void TssCustomList::UnlinkCell(TssListCell* Cell, TssListCell* PrevCell)
{
    // With A, B, C and the cursor on B, removing B puts the cursor on A, and Next then gives C.
    // The cell is deleted last because FLastCell and FCurrCell may still point at it until they
    // are corrected.
    PrevCell->SetNextCell(Cell->Next());
    if (FLastCell == Cell)
        FLastCell = PrevCell;
    // The cursor steps back, so that Next goes on with the following item.
    if (FCurrCell == Cell)
        FCurrCell = PrevCell;
    --FCount;
    delete Cell;
}

void TssCustomList::LinkAfter(TssListCell* PrevCell, TObject* Item)
{
    auto* cell = new TssListCell;
    cell->SetItem(Item);
    // The new cell takes over the successor before PrevCell is pointed at it; the other order
    // would lose the rest of the chain.
    cell->SetNextCell(PrevCell->Next());
    PrevCell->SetNextCell(cell);
    if (FLastCell == PrevCell)
        FLastCell = cell;
    ++FCount;
}

void TssCustomList::Clear()
{
    // The list is reset to empty before anything is freed, so an item's destructor that looks at
    // the list does not meet cells being deleted.
    TssListCell* cell = FRootCell->Next();
    FRootCell->SetNextCell(EndCell());
    FLastCell = FRootCell;
    FCurrCell = FRootCell;
    FCount = 0;
    while (cell != EndCell()) {
        TssListCell* next = cell->Next();
        TObject* item = cell->Item();
        delete cell;
        if (FIsOwner)
            delete item;
        cell = next;
    }
}

TObject* TssCustomList::Extract(TObject* Item)
{
    TssListCell* cell;
    TssListCell* prev;
    int index;
    if (!FindCell(Item, cell, prev, index))
        return nullptr;
    UnlinkCell(cell, prev);
    return Item;
}

int TssCustomList::IndexOf(TObject* Item)
{
    TssListCell* cell;
    TssListCell* prev;
    int index;
    return FindCell(Item, cell, prev, index) ? index : -1;
}

TObject* TssCustomList::First()
{
    FCurrCell = FRootCell->Next();
    return FCurrCell->Item();
}

TObject* TssCustomList::Last()
{
    FCurrCell = FLastCell;
    return FCurrCell->Item();
}

TObject* TssCustomList::Next()
{
    // Past the last item the cursor rests on the end marker, which follows itself, so further
    // calls keep answering nil.
    FCurrCell = FCurrCell->Next();
    return FCurrCell->Item();
}

TObject* TssCustomList::Prev()
{
    if (FCurrCell == FRootCell)
        return nullptr;
    // A singly linked list: the predecessor is searched from the head.
    TssListCell* prev = FRootCell;
    // A cursor past the end stops this walk at the last cell, so Prev then returns the last item.
    // From the first item it lands on the head cell and answers nil.
    while (prev->Next() != FCurrCell && prev->Next() != EndCell())
        prev = prev->Next();
    FCurrCell = prev;
    return FCurrCell->Item();
}

TssIterator* TssCustomList::CreateIterator()
{
    return new TssListIterator(this);
}

// ---- TssList -----------------------------------------------------------------

TssList::TssList(TssObjCompare Compare)
{
    FCompare = std::move(Compare);
    // Tests the member, because the parameter's content has been moved out. An empty function
    // gives an unsorted list.
    FSorted = static_cast<bool>(FCompare);
}

void TssList::Add(TObject* Item)
{
    if (!FSorted) {
        LinkAfter(FLastCell, Item);
        return;
    }
    TssListCell* prev = FRootCell;
    TssListCell* cell = FRootCell->Next();
    // Equal items are passed over: adding another 3 to 1, 3, 5 puts it between the old 3 and the
    // 5.
    while (cell != EndCell() && FCompare(cell->Item(), Item) <= 0) {
        prev = cell;
        cell = cell->Next();
    }
    LinkAfter(prev, Item);
}

TObject* TssList::Delete(int Index)
{
    TssListCell* cell;
    TssListCell* prev;
    if (!CellAt(Index, cell, prev))
        return nullptr;
    TObject* item = cell->Item();
    UnlinkCell(cell, prev);
    if (FIsOwner) {
        delete item;
        return nullptr;
    }
    return item;
}

void TssList::Exchange(int Index1, int Index2)
{
    if (Index1 == Index2)
        return;
    // With the smaller index first, neighbours can only occur as c1 directly before c2, and only
    // c2 can be the last cell.
    if (Index1 > Index2)
        std::swap(Index1, Index2);
    TssListCell *c1, *p1, *c2, *p2;
    if (!CellAt(Index1, c1, p1) || !CellAt(Index2, c2, p2))
        return;
    // Neighbours need their own case: p2 is then c1 and after1 is c2, so the general relinking
    // would make c2 its own successor.
    if (c1->Next() == c2) {
        // p1 -> c1 -> c2 -> x  becomes  p1 -> c2 -> c1 -> x
        p1->SetNextCell(c2);
        c1->SetNextCell(c2->Next());
        c2->SetNextCell(c1);
    } else {
        TssListCell* after1 = c1->Next();
        p1->SetNextCell(c2);
        p2->SetNextCell(c1);
        c1->SetNextCell(c2->Next());
        c2->SetNextCell(after1);
    }
    if (FLastCell == c2)
        FLastCell = c1;
}

void TssList::Insert(int Index, TObject* Item)
{
    if (Index < 0 || Index > FCount)
        return;
    // Index is the number of steps to the predecessor, so 0 inserts at the front and Count
    // appends. FCompare is not consulted; in a sorted list the caller answers for the order.
    TssListCell* prev = FRootCell;
    for (int i = 0; i < Index; ++i)
        prev = prev->Next();
    LinkAfter(prev, Item);
}

void TssList::Move(int CurIndex, int NewIndex)
{
    if (CurIndex == NewIndex || CurIndex < 0 || CurIndex >= FCount || NewIndex < 0 || NewIndex >= FCount)
        return;
    TssListCell* cell;
    TssListCell* prev;
    CellAt(CurIndex, cell, prev);
    // Detach the cell (it keeps its identity, so the cursor stays on it).
    prev->SetNextCell(cell->Next());
    if (FLastCell == cell)
        FLastCell = prev;
    // Steps are counted in the chain without the cell, so NewIndex is its final index. Moving 0 to
    // 2 in A, B, C, D walks B, C, D as far as C and gives B, C, A, D.
    TssListCell* at = FRootCell;
    for (int i = 0; i < NewIndex; ++i)
        at = at->Next();
    cell->SetNextCell(at->Next());
    at->SetNextCell(cell);
    if (FLastCell == at)
        FLastCell = cell;
}

TObject* TssList::Remove(TObject* Item)
{
    TssListCell* cell;
    TssListCell* prev;
    int index;
    if (!FindCell(Item, cell, prev, index))
        return nullptr;
    UnlinkCell(cell, prev);
    if (FIsOwner) {
        delete Item;
        return nullptr;
    }
    return Item;
}

// ---- TssListIterator -------------------------------------------------------

TssListIterator::TssListIterator(TssCustomList* List)
    : FRootCell(List->FRootCell), FCurrCell(List->FRootCell), FLastCell(List->FLastCell), FList(List)
{
}

bool TssListIterator::HasNext()
{
    return FCurrCell->Next() != EndCell();
}

TObject* TssListIterator::Next()
{
    FCurrCell = FCurrCell->Next();
    return FCurrCell->Item();
}

TObject* TssListIterator::First()
{
    FCurrCell = FRootCell->Next();
    return FCurrCell->Item();
}

TObject* TssListIterator::Last()
{
    // The list's last cell now, in case items were added since creation.
    FLastCell = FList->FLastCell;
    FCurrCell = FLastCell;
    return FCurrCell->Item();
}

// Raises a plain Exception, so a handler for EssIterator does not catch it, unlike the error of
// the base class.
bool TssListIterator::hasPrev()
{
    throw Exception(QStringLiteral("TssSList.GetPrev not implementation"));
}

TObject* TssListIterator::Prev()
{
    throw Exception(QStringLiteral("TssSList.GetPrev not implementation"));
}

// ---- TssCustomArray ----------------------------------------------------------

void TssCustomArray::CheckIndex(int Index) const
{
    if (Index < 0 || Index >= static_cast<int>(fArray.size()))
        ssListRaiseIndex("List index out of bounds (%1)", Index);
}

TObject* TssCustomArray::Get(int Index)
{
    CheckIndex(Index);
    return fArray[static_cast<size_t>(Index)];
}

void TssCustomArray::Put(int Index, TObject* Item)
{
    CheckIndex(Index);
    fArray[static_cast<size_t>(Index)] = Item;
}

void TssCustomArray::SetCapacity(int NewCapacity)
{
    if (NewCapacity < static_cast<int>(fArray.size()))
        ssListRaiseIndex("List capacity out of bounds (%1)", NewCapacity);
    if (NewCapacity > static_cast<int>(fArray.capacity())) {
        fArray.reserve(static_cast<size_t>(NewCapacity));
    } else if (NewCapacity < static_cast<int>(fArray.capacity())) {
        // reserve never shrinks a vector, so a smaller buffer is filled and swapped in.
        // NewCapacity is at least the count here, so the copy fits the reserved space.
        std::vector<TObject*> v;
        v.reserve(static_cast<size_t>(NewCapacity));
        v.assign(fArray.begin(), fArray.end());
        fArray.swap(v);
    }
}

void TssCustomArray::SetCount(int NewCount)
{
    if (NewCount < 0)
        ssListRaiseIndex("List count out of bounds (%1)", NewCount);
    // Entries cut off here are only forgotten; freeing them is the task of the owning override.
    fArray.resize(static_cast<size_t>(NewCount), nullptr);
}

int TssCustomArray::GetCapacity()
{
    return static_cast<int>(fArray.capacity());
}

int TssCustomArray::GetCount()
{
    return static_cast<int>(fArray.size());
}

void TssCustomArray::Clear()
{
    fArray.clear();
    fArray.shrink_to_fit();
    fIndex = -1;
}

void TssCustomArray::Exchange(int Index1, int Index2)
{
    CheckIndex(Index1);
    CheckIndex(Index2);
    std::swap(fArray[static_cast<size_t>(Index1)], fArray[static_cast<size_t>(Index2)]);
}

void TssCustomArray::Move(int CurIndex, int NewIndex)
{
    // Equal indexes return before the checks, so they raise nothing even when out of range.
    if (CurIndex == NewIndex)
        return;
    CheckIndex(CurIndex);
    CheckIndex(NewIndex);
    TObject* item = fArray[static_cast<size_t>(CurIndex)];
    fArray.erase(fArray.begin() + CurIndex);
    // After the erase the highest valid NewIndex equals the size, which appends: Move(0, 2) on A,
    // B, C gives B, C, A.
    fArray.insert(fArray.begin() + NewIndex, item);
}

void TssCustomArray::Pack()
{
    // The remaining entries keep their order: A, nil, B, nil becomes A, B.
    fArray.erase(std::remove(fArray.begin(), fArray.end(), nullptr), fArray.end());
}

// ---- TssArray ------------------------------------------------------------------

TssArray::~TssArray()
{
    // The base destructor frees no items, so an owning array must do it here.
    TssArray::Clear();
}

void TssArray::SetCount(int NewCount)
{
    // Must come before the loop: with -1 its condition would hold even for an empty array, and
    // pop_back would run on nothing.
    if (NewCount < 0)
        ssListRaiseIndex("List count out of bounds (%1)", NewCount);
    if (fOwner) {
        while (static_cast<int>(fArray.size()) > NewCount) {
            TObject* item = fArray.back();
            fArray.pop_back();
            delete item;
        }
    }
    TssCustomArray::SetCount(NewCount);
}

void TssArray::Clear()
{
    if (fOwner) {
        // Taken out first, so that an item's destructor sees a consistent array.
        std::vector<TObject*> items;
        items.swap(fArray);
        for (TObject* item : items)
            delete item;
    }
    // Without ownership this only drops the pointers, and the items live on.
    TssCustomArray::Clear();
}

int TssArray::Add(TObject* Item)
{
    fArray.push_back(Item);
    return static_cast<int>(fArray.size()) - 1;
}

TObject* TssArray::Delete(int Index)
{
    CheckIndex(Index);
    TObject* item = fArray[static_cast<size_t>(Index)];
    fArray.erase(fArray.begin() + Index);
    if (fOwner) {
        delete item;
        return nullptr;
    }
    return item;
}

int TssArray::Remove(TObject* Item)
{
    // Only the first match is removed, so an owning array must hold an item just once; a second
    // entry would point at a freed object.
    const int index = IndexOf(Item);
    if (index >= 0) {
        fArray.erase(fArray.begin() + index);
        if (fOwner)
            delete Item;
    }
    return index;
}

int TssArray::IndexOf(TObject* Item)
{
    const auto it = std::find(fArray.begin(), fArray.end(), Item);
    return it == fArray.end() ? -1 : static_cast<int>(it - fArray.begin());
}

int TssArray::Insert(int Index, TObject* Item)
{
    // Index may equal the count, which appends. CheckIndex would refuse that, hence the separate
    // test.
    if (Index < 0 || Index > static_cast<int>(fArray.size()))
        ssListRaiseIndex("List index out of bounds (%1)", Index);
    fArray.insert(fArray.begin() + Index, Item);
    return Index;
}

// Item is only handed to Compare, as its second argument, so it need not be in the array and can
// serve as a search key.
int TssArray::Find(TObject* Item, const TssObjCompare& Compare)
{
    for (size_t i = 0; i < fArray.size(); ++i)
        if (fArray[i] && Compare(fArray[i], Item) == 0)
            return static_cast<int>(i);
    return -1;
}

// Unlike Find, this passes nil entries to Compare, which must accept them unless the caller packs
// the array first.
void TssArray::Sort(const TssObjCompare& Compare)
{
    // Merge sort: a compare function that is not a strict weak order still
    // gives some order, never a read outside the array (as std::sort may).
    // Equal items keep no promised order.
    std::stable_sort(fArray.begin(), fArray.end(), [&](TObject* a, TObject* b) { return Compare(a, b) < 0; });
}

TObject* TssArray::First()
{
    if (fArray.empty())
        return nullptr;
    fIndex = 0;
    return fArray.front();
}

TObject* TssArray::Last()
{
    if (fArray.empty())
        return nullptr;
    fIndex = static_cast<int>(fArray.size()) - 1;
    return fArray.back();
}

TssArrayIterator* TssArray::CreateIterator()
{
    return new TssArrayIterator(this);
}

// ---- TssArrayIterator ----------------------------------------------------------

bool TssArrayIterator::HasNext()
{
    // The count is read at each call, so items appended meanwhile are still visited. Next may also
    // return nil for a nil entry, so this test is what tells the end.
    return FIndex < FArray->Count() - 1;
}

TObject* TssArrayIterator::Next()
{
    if (FIndex >= FArray->Count() - 1)
        return nullptr;
    ++FIndex;
    return FArray->GetObject(FIndex);
}

bool TssArrayIterator::hasPrev()
{
    return FIndex > 0;
}

TObject* TssArrayIterator::Prev()
{
    if (FIndex <= 0)
        return nullptr;
    // The index is limited to the current count in case the array has shrunk: with FIndex 5 and 3
    // items left, Prev goes to index 2.
    FIndex = std::min(FIndex, FArray->Count()) - 1;
    return FArray->GetObject(FIndex);
}

TObject* TssArrayIterator::First()
{
    FIndex = 0;
    return FArray->Count() > 0 ? FArray->GetObject(0) : nullptr;
}

TObject* TssArrayIterator::Last()
{
    // An empty array gives -1, the position before the first item.
    FIndex = FArray->Count() - 1;
    return FIndex >= 0 ? FArray->GetObject(FIndex) : nullptr;
}

void TssArrayIterator::SetReverse(bool Value)
{
    // With 3 items True sets 3, and Prev then visits 2, 1, 0; False sets -1, and Next visits 0, 1,
    // 2.
    FIndex = Value ? FArray->Count() : -1;
}
