#pragma once
// TQBPackedList<T>: a list of records of fixed layout (T trivially
// copyable, such as the ledger's line records with their fixed text
// arrays) held packed in one buffer: the runs of zero bytes a record's
// empty and short texts leave are kept as their length only. A long
// ledger's lines take a fraction of their full size; a record is unpacked
// into a whole T when it is read (at, [], iteration), so readers see the
// list as a list of values. The buffer grows by blocks (never copied as it
// grows); a record never spans two blocks. A copy shares the blocks of
// the records it holds (they are never written again): a screen keeps the
// records it shows while their builder starts a new list.
#include <QtGlobal>

#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

template <class T>
class TQBPackedList {
    static_assert(std::is_trivially_copyable_v<T>, "records are packed and unpacked byte by byte");

public:
    class const_iterator {
    public:
        const_iterator(const TQBPackedList* List, qsizetype Index) : FList(List), FIndex(Index) {}
        T operator*() const { return FList->at(FIndex); }
        const_iterator& operator++()
        {
            ++FIndex;
            return *this;
        }
        bool operator==(const const_iterator& O) const { return FIndex == O.FIndex; }
        bool operator!=(const const_iterator& O) const { return FIndex != O.FIndex; }

    private:
        const TQBPackedList* FList;
        qsizetype FIndex;
    };

    TQBPackedList() = default;
    // The copy appends into blocks of its own: the shared ones may still
    // fill up behind the records it knows, from the list it was copied from.
    TQBPackedList(const TQBPackedList& O) : FBlocks(O.FBlocks), FStarts(O.FStarts) {}
    TQBPackedList(TQBPackedList&& O) noexcept
        : FBlocks(std::move(O.FBlocks)), FUsed(O.FUsed), FStarts(std::move(O.FStarts))
    {
        O.clear();
    }
    TQBPackedList& operator=(const TQBPackedList& O)
    {
        if (this != &O) {
            FBlocks = O.FBlocks;
            FStarts = O.FStarts;
            FUsed = kBlock;
        }
        return *this;
    }
    TQBPackedList& operator=(TQBPackedList&& O) noexcept
    {
        if (this != &O) {
            FBlocks = std::move(O.FBlocks);
            FStarts = std::move(O.FStarts);
            FUsed = O.FUsed;
            O.clear();
        }
        return *this;
    }

    qsizetype size() const { return qsizetype(FStarts.size()); }
    bool isEmpty() const { return FStarts.empty(); }
    void clear()
    {
        FBlocks.clear();
        FBlocks.shrink_to_fit();
        FUsed = kBlock;
        FStarts.clear();
        FStarts.shrink_to_fit();
    }
    void append(const T& Record)
    {
        unsigned char raw[sizeof(T)];
        std::memcpy(raw, &Record, sizeof(T));
        FPacking.clear();
        Pack(raw, sizeof(T), FPacking);
        if (kBlock - FUsed < FPacking.size()) {
            FBlocks.push_back(std::make_shared<unsigned char[]>(kBlock));
            FUsed = 0;
        }
        FStarts.push_back(std::uint32_t((FBlocks.size() - 1) * kBlock + FUsed));
        std::memcpy(FBlocks.back().get() + FUsed, FPacking.data(), FPacking.size());
        FUsed += FPacking.size();
    }
    T at(qsizetype Index) const
    {
        Q_ASSERT(Index >= 0 && Index < size());
        const std::uint32_t start = FStarts[std::size_t(Index)];
        unsigned char raw[sizeof(T)];
        Unpack(FBlocks[start / kBlock].get() + start % kBlock, raw, sizeof(T));
        T r;
        std::memcpy(static_cast<void*>(&r), raw, sizeof(T));
        return r;
    }
    T operator[](qsizetype Index) const { return at(Index); }
    T last() const { return at(size() - 1); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size()); }
    // Puts the records in the order Order names them (Order[i] is the
    // index of the record that comes i-th; each index once): only their
    // places move, the packed bytes stay where they are.
    void Reorder(const std::vector<qsizetype>& Order)
    {
        Q_ASSERT(Order.size() == FStarts.size());
        std::vector<std::uint32_t> starts;
        starts.reserve(Order.size());
        for (qsizetype i : Order)
            starts.push_back(FStarts[std::size_t(i)]);
        FStarts.swap(starts);
    }
    // The bytes the packed records' blocks take.
    std::size_t PackedBytes() const { return FBlocks.size() * kBlock; }

    // Each run is one control byte: 1..127 bytes as they stand follow it,
    // or (0x80 | n) stands for n zero bytes. A single zero byte inside other
    // bytes stays in the run (a run of its own would cost more).
    static void Pack(const unsigned char* P, std::size_t N, std::vector<unsigned char>& Out)
    {
        std::size_t i = 0;
        while (i < N) {
            if (P[i] == 0 && (i + 1 == N || P[i + 1] == 0)) {
                std::size_t n = 0;
                while (i + n < N && P[i + n] == 0 && n < 127)
                    ++n;
                Out.push_back(static_cast<unsigned char>(0x80 | n));
                i += n;
                continue;
            }
            std::size_t n = 0;
            while (i + n < N && n < 127 && !(P[i + n] == 0 && (i + n + 1 == N || P[i + n + 1] == 0)))
                ++n;
            Out.push_back(static_cast<unsigned char>(n));
            Out.insert(Out.end(), P + i, P + i + n);
            i += n;
        }
    }
    static void Unpack(const unsigned char* In, unsigned char* P, std::size_t N)
    {
        std::size_t i = 0;
        while (i < N) {
            const unsigned char c = *In++;
            const std::size_t n = c & 0x7F;
            if (c & 0x80) {
                std::memset(P + i, 0, n);
            } else {
                std::memcpy(P + i, In, n);
                In += n;
            }
            i += n;
        }
    }

private:
    // A block holds many records; the packed form of one is at most its
    // size and a control byte per 127 bytes.
    static constexpr std::size_t kBlock = 256 * 1024;
    static_assert(sizeof(T) + sizeof(T) / 127 + 1 <= kBlock, "a packed record fits a block");
    std::vector<std::shared_ptr<unsigned char[]>> FBlocks;
    std::size_t FUsed = kBlock;
    std::vector<std::uint32_t> FStarts;
    std::vector<unsigned char> FPacking;
};
