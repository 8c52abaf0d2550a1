#pragma once
// TObj_List: a list of fixed-size records held by value. A record is copied
// into the list when it is added, inserted or updated, and copied out again
// by ItemByIndex; the list never keeps a reference to the caller's record.
// Reports, documents, masters and the grid screens keep their rows in it.
//
// The list stores raw record bytes of the size given at creation. The typed
// templates (Add(rec), ItemByIndex(i, rec) ...) check that the record type
// has exactly that size, so a list created for one record cannot be filled
// with another by mistake. Records must be trivially copyable: text fields
// are fixed char16_t arrays (filled by StrToFixed); a reference held in a
// record (a sub-list) is copied as the reference.
//
// Searching: IndexOf uses the compare function CompareItems. While the list
// is unsorted it searches from the front; after Sort (and until a record is
// added, inserted or updated, or another compare function is set) it
// searches by bisection. Without a compare function IndexOf and Sort raise
// "CompareItemsがありません".
#include "platform/vcl/Classes.h"

#include <cstddef>
#include <functional>
#include <type_traits>
#include <vector>

// Three-way comparison of two records of the list: negative when A comes
// before B, 0 when they are equal, positive when A comes after B.
using TObj_ListCompare = std::function<int(const void* A, const void* B)>;

// The list's own failures other than index errors: no compare function, a
// record of the wrong size.
class EObj_ListError : public Exception {
public:
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("EObj_ListError"); }
};

class TObj_List : public TObject {
public:
    // An empty, unsorted list without compare function for records of
    // RecordSize bytes (at least 1).
    explicit TObj_List(int RecordSize);
    ~TObj_List() override;
    TObj_List(const TObj_List&) = delete;
    TObj_List& operator=(const TObj_List&) = delete;

    int RecordSize() const { return FSize; }
    int Count() const { return FCount; }

    // ---- raw records (Item points at RecordSize bytes) ----

    // Appends a copy of the record and marks the list unsorted; answers its
    // index.
    int Add(const void* Item);
    // Inserts a copy before Index (Index = Count appends); marks unsorted.
    void Insert(int Index, const void* Item);
    // Overwrites record Index with a copy; marks unsorted (the key may have
    // changed).
    void Update(int Index, const void* Item);
    // Removes record Index; the later records move up.
    void Delete(int Index);
    // Copies record Index out into Item.
    void ItemByIndex(int Index, void* Item) const;
    // Record Index read in place; valid until the list changes.
    const void* ItemPtr(int Index) const;
    void* ItemPtr(int Index);
    // Index of the first record equal to Item under the compare function, -1
    // when there is none (linear while unsorted, bisection once sorted).
    int IndexOf(const void* Item) const;

    // ---- typed records ----
    // T must have exactly RecordSize bytes (checked: EObj_ListError).

    template <class T>
        requires(!std::is_pointer_v<T> && std::is_trivially_copyable_v<T>)
    int Add(const T& Item)
    {
        CheckRecordType(sizeof(T));
        return Add(static_cast<const void*>(&Item));
    }
    template <class T>
        requires(!std::is_pointer_v<T> && std::is_trivially_copyable_v<T>)
    void Insert(int Index, const T& Item)
    {
        CheckRecordType(sizeof(T));
        Insert(Index, static_cast<const void*>(&Item));
    }
    template <class T>
        requires(!std::is_pointer_v<T> && std::is_trivially_copyable_v<T>)
    void Update(int Index, const T& Item)
    {
        CheckRecordType(sizeof(T));
        Update(Index, static_cast<const void*>(&Item));
    }
    template <class T>
        requires(!std::is_pointer_v<T> && std::is_trivially_copyable_v<T>)
    void ItemByIndex(int Index, T& Item) const
    {
        CheckRecordType(sizeof(T));
        ItemByIndex(Index, static_cast<void*>(&Item));
    }
    // A copy of record Index.
    template <class T>
        requires(!std::is_pointer_v<T> && std::is_trivially_copyable_v<T>)
    T Item(int Index) const
    {
        T Result{};
        ItemByIndex(Index, Result);
        return Result;
    }
    template <class T>
        requires(!std::is_pointer_v<T> && std::is_trivially_copyable_v<T>)
    int IndexOf(const T& Item) const
    {
        CheckRecordType(sizeof(T));
        return IndexOf(static_cast<const void*>(&Item));
    }

    // ---- order ----

    // Sorts by the compare function (records that compare equal keep their
    // order) and marks the list sorted.
    void Sort();
    bool Sorted() const { return FSorted; }
    // Callers that filled the list in key order mark it sorted themselves.
    void SetSorted(bool Value) { FSorted = Value; }
    const TObj_ListCompare& CompareItems() const { return FCompareItems; }
    // A new compare function makes IndexOf search linearly until the next
    // Sort.
    void SetCompareItems(TObj_ListCompare Func);
    // The same with a comparison of typed records.
    template <class T, class F>
    void SetCompareItemsOf(F Func)
    {
        CheckRecordType(sizeof(T));
        SetCompareItems([Func](const void* A, const void* B) { return Func(*static_cast<const T*>(A), *static_cast<const T*>(B)); });
    }

    // Replaces every record by a copy of AList's records (same record size
    // required); the result counts as unsorted.
    void Assign(const TObj_List& AList);
    void Assign(const TObj_List* AList);
    // Removes every record.
    virtual void Clear();

private:
    int FSize;
    int FCount = 0;
    bool FSorted = false;
    TObj_ListCompare FCompareItems;
    std::vector<std::byte> FData;

    void CheckIndex(int Index) const;
    void CheckRecordType(std::size_t TypeSize) const;
    void CheckCompare() const;
    std::byte* At(int Index) { return FData.data() + static_cast<std::size_t>(Index) * static_cast<std::size_t>(FSize); }
    const std::byte* At(int Index) const { return FData.data() + static_cast<std::size_t>(Index) * static_cast<std::size_t>(FSize); }
};
