/*
 * Keeps the records end to end in one byte vector: record i starts at byte i * FSize, and FData
 * holds FCount * FSize bytes. The changing methods check the index or size first, then keep FCount
 * in step with the bytes. FSorted decides whether IndexOf walks from the front or bisects, so a
 * change that may break the key order resets it. Sort and IndexOf need a compare function set
 * beforehand.
 */
#include "shell/TObj_List.h"

#include "util/ssList.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <numeric>

namespace {
const char16_t* const TObj_ListNoCompare = u"CompareItemsがありません";
} // namespace

TObj_List::TObj_List(int RecordSize) : FSize(RecordSize)
{
    if (RecordSize < 1)
        throw EObj_ListError(QStringLiteral("TObj_List: invalid record size (%1)").arg(RecordSize));
}

TObj_List::~TObj_List() = default;

void TObj_List::CheckIndex(int Index) const
{
    // The list's index error, as the runtime's pointer list words it.
    if (Index < 0 || Index >= FCount)
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
}

// The copies move FSize bytes whatever the record type is, so a 12-byte record given to a list of
// 16-byte records would be read 4 bytes past its end.
void TObj_List::CheckRecordType(std::size_t TypeSize) const
{
    if (TypeSize != static_cast<std::size_t>(FSize))
        throw EObj_ListError(QStringLiteral("TObj_List: record of %1 bytes given to a list of %2-byte records").arg(TypeSize).arg(FSize));
}

void TObj_List::CheckCompare() const
{
    if (!FCompareItems)
        throw EObj_ListError(QString::fromUtf16(TObj_ListNoCompare));
}

int TObj_List::Add(const void* Item)
{
    Insert(FCount, Item);
    return FCount - 1;
}

void TObj_List::Insert(int Index, const void* Item)
{
    // Index = FCount is allowed here, unlike in CheckIndex, because Add inserts there.
    if (Index < 0 || Index > FCount)
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
    const auto* src = static_cast<const std::byte*>(Item);
    const auto at = FData.begin() + static_cast<std::ptrdiff_t>(Index) * FSize;
    if (std::less_equal<>()(FData.data(), src) && std::less<>()(src, FData.data() + FData.size())) {
        // Item points into this list, which the resize moves: copy it first.
        const std::vector<std::byte> copy(src, src + FSize);
        FData.insert(at, copy.begin(), copy.end());
    } else {
        FData.insert(at, src, src + FSize);
    }
    ++FCount;
    FSorted = false;
}

void TObj_List::Update(int Index, const void* Item)
{
    CheckIndex(Index);
    // memmove, because Item may point at a record of this same list.
    std::memmove(At(Index), Item, static_cast<std::size_t>(FSize));
    FSorted = false;
}

void TObj_List::Delete(int Index)
{
    CheckIndex(Index);
    const auto first = FData.begin() + static_cast<std::ptrdiff_t>(Index) * FSize;
    FData.erase(first, first + FSize);
    // FSorted stays as it is: removing a record leaves the others in order.
    --FCount;
}

void TObj_List::ItemByIndex(int Index, void* Item) const
{
    CheckIndex(Index);
    std::memmove(Item, At(Index), static_cast<std::size_t>(FSize));
}

const void* TObj_List::ItemPtr(int Index) const
{
    CheckIndex(Index);
    return At(Index);
}

void* TObj_List::ItemPtr(int Index)
{
    CheckIndex(Index);
    return At(Index);
}

int TObj_List::IndexOf(const void* Item) const
{
    CheckCompare();
    if (!FSorted) {
        for (int i = 0; i < FCount; ++i)
            if (FCompareItems(At(i), Item) == 0)
                return i;
        return -1;
    }
    // Bisection for the first record not before Item.
    int lo = 0;
    int hi = FCount;
    // Keys 10, 20, 20, 30 searched for 20: mid 2 gives hi = 2, mid 1 gives hi = 1, mid 0 gives lo
    // = 1, so the first 20 is found.
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (FCompareItems(At(mid), Item) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo < FCount && FCompareItems(At(lo), Item) == 0)
        return lo;
    return -1;
}

void TObj_List::Sort()
{
    CheckCompare();
    // The record size is known only at run time, so positions are sorted and the bytes gathered
    // afterwards: keys 30, 10, 20 give the order 1, 2, 0. FData stays untouched until the swap.
    std::vector<int> order(static_cast<std::size_t>(FCount));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) { return FCompareItems(At(a), At(b)) < 0; });
    std::vector<std::byte> sorted(FData.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        std::memcpy(sorted.data() + i * static_cast<std::size_t>(FSize), At(order[i]), static_cast<std::size_t>(FSize));
    FData.swap(sorted);
    FSorted = true;
}

void TObj_List::SetCompareItems(TObj_ListCompare Func)
{
    FCompareItems = std::move(Func);
    FSorted = false;
}

void TObj_List::Assign(const TObj_List& AList)
{
    if (&AList == this)
        return;
    if (AList.FSize != FSize)
        throw EObj_ListError(QStringLiteral("TObj_List: cannot assign a list of %1-byte records to a list of %2-byte records").arg(AList.FSize).arg(FSize));
    FData = AList.FData;
    FCount = AList.FCount;
    // This list keeps its own compare function, under which the copied order may not hold.
    FSorted = false;
}

void TObj_List::Assign(const TObj_List* AList)
{
    if (!AList) {
        // Clear is virtual, so a derived list's own clearing runs here.
        Clear();
        return;
    }
    Assign(*AList);
}

void TObj_List::Clear()
{
    FData.clear();
    FData.shrink_to_fit();
    FCount = 0;
}
