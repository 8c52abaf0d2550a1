#pragma once
// Object lists of the in-house library: a singly linked list (TssList) with a
// cursor, used by the settings-file reader and the operation log, and a
// dynamic array of objects (TssArray). Both hold object references, compare
// them by identity unless a compare function is given, may own their items
// (free them when removed or cleared) and hand out iterators of one abstract
// iterator type, which the caller frees.
#include "platform/vcl/Classes.h"

#include <QString>
#include <functional>
#include <vector>

// Negative, 0 or positive, like a comparison of Item1 with Item2.
using TssObjCompare = std::function<int(TObject* Item1, TObject* Item2)>;

class EssIterator : public Exception {
public:
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("EssIterator"); }
};

// Index errors of TssArray, as the runtime's pointer list raises them:
// "List index out of bounds (%d)", "List capacity out of bounds (%d)",
// "List count out of bounds (%d)".
class EListError : public Exception {
public:
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("EListError"); }
};

// ---- iterators -------------------------------------------------------------

class TssIterator : public TObject {
public:
    virtual bool HasNext() = 0;
    virtual TObject* Next() = 0;
    // The other four raise EssIterator "<name> is not implemented" unless the
    // iterator gives them.
    virtual bool hasPrev();
    virtual TObject* First();
    virtual TObject* Prev();
    virtual TObject* Last();
};

// ---- cells of the linked list ------------------------------------------

class TssListCell : public TObject {
public:
    // A new cell's next cell is the end marker.
    TssListCell();

    TObject* Item() const { return FItem; }
    void SetItem(TObject* Value) { FItem = Value; }
    TssListCell* Next() { return GetNext(); }
    void SetNextCell(TssListCell* Value) { SetNext(Value); }
    TssListCell* Prev() { return GetPrev(); }
    void SetPrevCell(TssListCell* Value) { SetPrev(Value); }

    virtual TssListCell* GetNext();
    virtual void SetNext(TssListCell* Value);
    // The end marker; a singly linked cell knows no predecessor.
    virtual TssListCell* GetPrev();
    virtual void SetPrev(TssListCell* Value);

protected:
    struct EndMarkerTag {};
    explicit TssListCell(EndMarkerTag);
    TObject* FItem = nullptr;
    TssListCell* FNextCell = nullptr;

    friend TssListCell* EndCell();
};

// Head cell of a TssList: asking it for a predecessor is an error
// (Exception "TssSList.GetPrev not implementation" / "...SetPrev ...").
class TssSListCell : public TssListCell {
public:
    TssListCell* GetPrev() override;
    void SetPrev(TssListCell* Value) override;
};

// The process-wide end marker: a cell without item whose next cell is
// itself. Every list ends at it; a read beyond the end of a list reaches it
// and so answers nil.
TssListCell* EndCell();

// ---- the linked list ---------------------------------------------------

class TssListIterator;

class TssCustomList : public TObject {
public:
    TssCustomList();
    ~TssCustomList() override;
    TssCustomList(const TssCustomList&) = delete;
    TssCustomList& operator=(const TssCustomList&) = delete;

    bool IsOwner() const { return FIsOwner; }
    bool OwnsObjects() const { return FIsOwner; }
    void SetOwnsObjects(bool Value) { SetIsOwner(Value); }
    int Count() const { return FCount; }
    bool Sorted() const { return FSorted; }
    // The item at Index (from 0); nil for an index out of range.
    TObject* Items(int Index) { return GetItem(Index); }

    virtual TObject* GetItem(int Index);
    virtual void SetIsOwner(bool Value);
    // Deletes every item (freeing them when the list owns them).
    virtual void Clear();
    // Removes the item without freeing it, even from an owning list; the
    // item, or nil when it is not in the list.
    virtual TObject* Extract(TObject* Item);
    // Index by identity; -1 when absent.
    virtual int IndexOf(TObject* Item);
    // The cursor: First/Last set it to the first/last item and return it;
    // Next/Prev move it one item on/back and return the item there. Each
    // answers nil where there is no item.
    virtual TObject* First();
    virtual TObject* Last();
    virtual TObject* Next();
    virtual TObject* Prev();
    virtual void Add(TObject* Item) = 0;
    virtual TObject* Delete(int Index) = 0;
    virtual void Exchange(int Index1, int Index2) = 0;
    virtual void Insert(int Index, TObject* Item) = 0;
    virtual void Move(int CurIndex, int NewIndex) = 0;
    virtual TObject* Remove(TObject* Item) = 0;

    // A new iterator positioned before the first item; the caller frees it.
    TssIterator* CreateIterator();

protected:
    // The cell of Item (by identity), its predecessor and its index; false
    // when the item is not in the list.
    virtual bool FindCell(TObject* Item, TssListCell*& Cell, TssListCell*& PrevCell, int& Index);
    // The cell at Index and its predecessor; false when out of range.
    bool CellAt(int Index, TssListCell*& Cell, TssListCell*& PrevCell);
    // Unlinks Cell (whose predecessor is PrevCell) and frees the cell, not the
    // item; keeps the last cell and the cursor valid.
    void UnlinkCell(TssListCell* Cell, TssListCell* PrevCell);
    // Links a new cell holding Item after PrevCell.
    void LinkAfter(TssListCell* PrevCell, TObject* Item);

    bool FIsOwner = false;
    TssObjCompare FCompare;
    bool FSorted = false;
    TssListCell* FLastCell = nullptr;
    TssListCell* FRootCell = nullptr;
    int FCount = 0;
    TssListCell* FCurrCell = nullptr;

    friend class TssListIterator;
};

class TssList : public TssCustomList {
public:
    TssList() = default;
    // A sorted list: Add keeps the items ordered by Compare, equal items in
    // their order of arrival.
    explicit TssList(TssObjCompare Compare);

    // Unsorted: appends. Sorted: inserts before the first item for which
    // Compare(existing, Item) is positive.
    void Add(TObject* Item) override;
    // Unlinks the item at Index; an owning list frees it and answers nil,
    // otherwise the item is returned. Out of range: nil, nothing done.
    TObject* Delete(int Index) override;
    // Swaps two items by relinking their cells; out of range does nothing.
    void Exchange(int Index1, int Index2) override;
    // The item gets Index; an index above Count (or below 0) does nothing.
    void Insert(int Index, TObject* Item) override;
    // The item at CurIndex ends at NewIndex; equal or out-of-range indexes
    // do nothing.
    void Move(int CurIndex, int NewIndex) override;
    // Deletes the item found by identity: the item when the list does not
    // own it, else nil; nil when not found.
    TObject* Remove(TObject* Item) override;
};

class TssListIterator : public TssIterator {
public:
    explicit TssListIterator(TssCustomList* List);
    // True while the cell after the current one is not the end.
    bool HasNext() override;
    TObject* Next() override;
    TObject* First() override;
    TObject* Last() override;
    // A singly linked list cannot step back: both raise the head cell's
    // errors.
    bool hasPrev() override;
    TObject* Prev() override;

private:
    TssListCell* FRootCell;
    TssListCell* FCurrCell;
    TssListCell* FLastCell;
    TssCustomList* FList;
};

// ---- the array of objects ----------------------------------------------

class TssCustomArray : public TObject {
public:
    TssCustomArray() = default;
    ~TssCustomArray() override = default;
    TssCustomArray(const TssCustomArray&) = delete;
    TssCustomArray& operator=(const TssCustomArray&) = delete;

    int Capacity() { return GetCapacity(); }
    int Count() { return GetCount(); }

    virtual TObject* Get(int Index);
    virtual void Put(int Index, TObject* Item);
    virtual void SetCapacity(int NewCapacity);
    virtual void SetCount(int NewCount);
    virtual int GetCapacity();
    virtual int GetCount();
    virtual void Clear();
    virtual void Exchange(int Index1, int Index2);
    virtual void Move(int CurIndex, int NewIndex);
    // Removes the nil entries.
    virtual void Pack();

protected:
    void CheckIndex(int Index) const;
    std::vector<TObject*> fArray;
    int fIndex = -1;
};

class TssArrayIterator;

class TssArray : public TssCustomArray {
public:
    TssArray() = default;
    ~TssArray() override;

    bool IsOwner() const { return fOwner; }
    void SetIsOwner(bool Value) { fOwner = Value; }

    // The default indexed property items[Index]. Writing replaces the entry
    // without freeing the previous item (callers clear entries to nil and
    // Pack).
    TObject* GetObject(int Index) { return Get(Index); }
    void SetObject(int Index, TObject* Item) { Put(Index, Item); }
    TObject* operator[](int Index) { return Get(Index); }

    // Shrinking an owning array frees the items beyond the new count first;
    // growing adds nil entries.
    void SetCount(int NewCount) override;
    // An owning array frees every item first.
    void Clear() override;

    // The new index.
    virtual int Add(TObject* Item);
    // An owning array frees the item and answers nil; otherwise the item.
    virtual TObject* Delete(int Index);
    // Removes by identity: the former index, or -1; an owning array frees
    // the item.
    virtual int Remove(TObject* Item);
    // Index by identity; -1 when absent.
    virtual int IndexOf(TObject* Item);
    // Index.
    virtual int Insert(int Index, TObject* Item);

    // Index of the first non-nil item for which Compare(element, Item) is 0;
    // -1 when none.
    int Find(TObject* Item, const TssObjCompare& Compare);
    // Sorts by Compare (not stable).
    void Sort(const TssObjCompare& Compare);
    // The first/last item; nil when empty.
    TObject* First();
    TObject* Last();
    // A new iterator before the first item; the caller frees it.
    TssArrayIterator* CreateIterator();

private:
    bool fOwner = false;
};

class TssArrayIterator : public TssIterator {
public:
    explicit TssArrayIterator(TssArray* Array) : FArray(Array) {}
    bool HasNext() override;
    // Advances and returns the item; nil at the end without moving.
    TObject* Next() override;
    bool hasPrev() override;
    TObject* Prev() override;
    TObject* First() override;
    TObject* Last() override;
    // True: after the last item, so that Prev walks backwards from the last;
    // False: before the first.
    void SetReverse(bool Value);

private:
    TssArray* FArray;
    int FIndex = -1;
};
