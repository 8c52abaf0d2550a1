#include "platform/lha/Lh5Encoder.h"

#include <QBuffer>
#include <QIODevice>

#include <algorithm>
#include <array>
#include <queue>
#include <vector>

namespace {

// The parameters of -lh5-.
constexpr int lh5DicBit = 13;
constexpr std::int64_t lh5DicSize = std::int64_t(1) << lh5DicBit; // 8 KiB window
constexpr int lh5MaxMatch = 256;
constexpr int lh5Threshold = 3;
constexpr int lh5NC = 256 + lh5MaxMatch - lh5Threshold + 1; // literals and lengths: 510
constexpr int lh5NP = lh5DicBit + 1;                         // distance classes: 14
constexpr int lh5NT = 19;                                    // codes of the length table
constexpr int lh5CBit = 9;
constexpr int lh5PBit = 4;
constexpr int lh5TBit = 5;
constexpr int lh5MaxBits = 16; // longest Huffman code a reader takes

// Tuning of the match search.
constexpr int lh5HashBits = 15;
constexpr int lh5MaxChain = 256;
constexpr int lh5LazyLimit = 64;           // a match this long is taken at once
constexpr std::size_t lh5BlockCodes = 16384; // codes per Huffman block
constexpr std::int64_t lh5PrevMask = 2 * lh5DicSize - 1;
constexpr qsizetype lh5FlushBytes = 64 * 1024;

// Number of bits of v (0 for 0).
int lh5BitLength(unsigned v)
{
    int n = 0;
    while (v) {
        ++n;
        v >>= 1;
    }
    return n;
}

// Huffman code lengths of at most 16 bits for the symbols with a count.
// Answers how many symbols have a count; with fewer than two every length
// stays 0 (the block then names its one symbol instead of a table).
int lh5MakeLengths(const std::uint32_t* freq, int n, std::uint8_t* len)
{
    std::fill(len, len + n, std::uint8_t(0));
    std::vector<int> syms;
    for (int i = 0; i < n; ++i)
        if (freq[i])
            syms.push_back(i);
    if (syms.size() < 2)
        return int(syms.size());

    // The tree: leaves 0..m-1 in the order of syms, inner nodes after them.
    const int m = int(syms.size());
    std::vector<int> parent(std::size_t(2 * m - 1), -1);
    using Item = std::pair<std::uint64_t, int>; // weight, node
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> heap;
    for (int i = 0; i < m; ++i)
        heap.push({freq[syms[std::size_t(i)]], i});
    int next = m;
    while (heap.size() > 1) {
        const Item a = heap.top();
        heap.pop();
        const Item b = heap.top();
        heap.pop();
        parent[std::size_t(a.second)] = next;
        parent[std::size_t(b.second)] = next;
        heap.push({a.first + b.first, next});
        ++next;
    }
    // Depths: inner nodes are made after their children, so walking from
    // the root down gives each node's depth from its parent's.
    std::vector<int> depth(std::size_t(2 * m - 1), 0);
    for (int v = 2 * m - 3; v >= 0; --v)
        depth[std::size_t(v)] = depth[std::size_t(parent[std::size_t(v)])] + 1;

    // Count the leaves by length; lengths beyond 16 are brought back to 16
    // and the code made whole again: each step drops one leaf of length 16
    // and splits a shorter leaf into two, which keeps the number of leaves
    // and lowers the Kraft sum by one unit of 2^-16.
    std::array<int, 64> count{};
    for (int i = 0; i < m; ++i)
        ++count[std::size_t(std::min(depth[std::size_t(i)], lh5MaxBits))];
    std::uint64_t kraft = 0;
    for (int l = 1; l <= lh5MaxBits; ++l)
        kraft += std::uint64_t(count[std::size_t(l)]) << (lh5MaxBits - l);
    while (kraft > (std::uint64_t(1) << lh5MaxBits)) {
        --count[lh5MaxBits];
        for (int l = lh5MaxBits - 1; l >= 1; --l) {
            if (count[std::size_t(l)] > 0) {
                --count[std::size_t(l)];
                count[std::size_t(l + 1)] += 2;
                break;
            }
        }
        --kraft;
    }
    // The shortest lengths go to the most frequent symbols.
    std::vector<int> order = syms;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return freq[a] > freq[b]; });
    std::size_t k = 0;
    for (int l = 1; l <= lh5MaxBits; ++l)
        for (int c = 0; c < count[std::size_t(l)]; ++c)
            len[order[k++]] = std::uint8_t(l);
    return m;
}

// Canonical codes: shorter codes first, equal lengths in symbol order (the
// order the readers build their tables in).
void lh5MakeCodes(const std::uint8_t* len, int n, std::uint16_t* code)
{
    std::array<unsigned, lh5MaxBits + 2> count{};
    for (int i = 0; i < n; ++i)
        if (len[i])
            ++count[len[i]];
    std::array<unsigned, lh5MaxBits + 2> start{};
    for (int l = 1; l <= lh5MaxBits; ++l)
        start[std::size_t(l + 1)] = (start[std::size_t(l)] + count[std::size_t(l)]) << 1;
    for (int i = 0; i < n; ++i)
        code[i] = len[i] ? std::uint16_t(start[len[i]]++) : 0;
}

} // namespace

std::vector<std::uint8_t> Lh5CodeLengths(const std::vector<std::uint32_t>& Counts)
{
    std::vector<std::uint8_t> len(Counts.size(), 0);
    lh5MakeLengths(Counts.data(), int(Counts.size()), len.data());
    return len;
}

struct TLh5Encoder::TState {
    struct TCode {
        std::uint16_t C;    // literal (0..255) or 256 + length - 3
        std::uint16_t Dist; // distance - 1 of a match
    };
    QIODevice* Out = nullptr;
    std::int64_t Limit = -1;
    bool LimitHit = false;
    bool Failed = false;
    std::int64_t Written = 0;

    // The window: Buf[0] is the byte at absolute position Base.
    std::vector<std::uint8_t> Buf;
    std::int64_t Base = 0;
    std::int64_t Pos = 0;    // next byte to encode
    std::int64_t InsPos = 0; // next position to enter into the hash chains
    std::vector<std::int64_t> Head = std::vector<std::int64_t>(std::size_t(1) << lh5HashBits, -1);
    std::vector<std::int64_t> Prev = std::vector<std::int64_t>(std::size_t(lh5PrevMask + 1), -1);
    // The match found at CachedPos by the lazy look-ahead.
    std::int64_t CachedPos = -1;
    int CachedLen = 0;
    int CachedDist = 0;

    std::vector<TCode> Block;

    // Bits waiting for the device.
    QByteArray OutBuf;
    std::uint64_t BitAcc = 0;
    int BitCount = 0;

    std::int64_t End() const { return Base + std::int64_t(Buf.size()); }
    const std::uint8_t* At(std::int64_t p) const { return Buf.data() + (p - Base); }

    void PutBits(int n, unsigned v)
    {
        if (n <= 0)
            return;
        BitAcc = (BitAcc << n) | (v & ((1u << n) - 1));
        BitCount += n;
        while (BitCount >= 8) {
            OutBuf.append(char((BitAcc >> (BitCount - 8)) & 0xFF));
            BitCount -= 8;
        }
        BitAcc &= (std::uint64_t(1) << BitCount) - 1;
    }

    bool Flush()
    {
        if (LimitHit || Failed)
            return false;
        if (OutBuf.isEmpty())
            return true;
        if (Limit >= 0 && Written + OutBuf.size() > Limit) {
            LimitHit = true;
            return false;
        }
        if (Out->write(OutBuf) != OutBuf.size()) {
            Failed = true;
            return false;
        }
        Written += OutBuf.size();
        OutBuf.clear();
        return true;
    }

    unsigned Hash(std::int64_t p) const
    {
        const std::uint8_t* s = At(p);
        const std::uint32_t v = (std::uint32_t(s[0]) << 16) | (std::uint32_t(s[1]) << 8) | s[2];
        return (v * 0x9E3779B1u) >> (32 - lh5HashBits);
    }

    void InsertUpTo(std::int64_t q)
    {
        for (; InsPos <= q; ++InsPos) {
            if (InsPos + lh5Threshold > End())
                continue;
            const unsigned h = Hash(InsPos);
            Prev[std::size_t(InsPos & lh5PrevMask)] = Head[h];
            Head[h] = InsPos;
        }
    }

    // The longest earlier match for position p within the window; every
    // position before p must be in the chains.
    int FindMatch(std::int64_t p, int& dist)
    {
        if (p == CachedPos) {
            dist = CachedDist;
            return CachedLen;
        }
        dist = 0;
        const int maxLen = int(std::min<std::int64_t>(lh5MaxMatch, End() - p));
        if (maxLen < lh5Threshold)
            return 0;
        const std::int64_t minPos = p - lh5DicSize;
        const std::uint8_t* b = At(p);
        int best = 0;
        int chain = lh5MaxChain;
        for (std::int64_t cand = Head[Hash(p)]; cand >= 0 && cand >= minPos && cand < p && chain-- > 0;
             cand = Prev[std::size_t(cand & lh5PrevMask)]) {
            const std::uint8_t* a = At(cand);
            if (a[best] != b[best] || a[0] != b[0])
                continue;
            int l = 0;
            while (l < maxLen && a[l] == b[l])
                ++l;
            if (l > best) {
                best = l;
                dist = int(p - cand - 1);
                if (l == maxLen)
                    break;
            }
        }
        return best >= lh5Threshold ? best : 0;
    }

    void Emit(std::uint16_t c, std::uint16_t d)
    {
        Block.push_back({c, d});
        if (Block.size() >= lh5BlockCodes)
            SendBlock();
    }

    void Process(bool final)
    {
        while (!LimitHit && !Failed) {
            const std::int64_t avail = End() - Pos;
            if (avail <= 0 || (!final && avail < lh5MaxMatch + 2))
                break;
            int dist = 0;
            int len = FindMatch(Pos, dist);
            if (len >= lh5Threshold && len < lh5LazyLimit && avail > len) {
                // One step of lazy matching: a longer match at the next
                // byte wins over this one.
                InsertUpTo(Pos);
                int dist2 = 0;
                CachedPos = -1;
                const int len2 = FindMatch(Pos + 1, dist2);
                if (len2 > len) {
                    Emit(*At(Pos), 0);
                    ++Pos;
                    CachedPos = Pos;
                    CachedLen = len2;
                    CachedDist = dist2;
                    continue;
                }
            }
            CachedPos = -1;
            if (len >= lh5Threshold) {
                Emit(std::uint16_t(256 + len - lh5Threshold), std::uint16_t(dist));
                InsertUpTo(Pos + len - 1);
                Pos += len;
            } else {
                Emit(*At(Pos), 0);
                InsertUpTo(Pos);
                ++Pos;
            }
        }
    }

    // Drops what lies more than a window behind the position.
    void Slide()
    {
        const std::int64_t keepFrom = Pos - lh5DicSize - 1;
        if (keepFrom - Base < 4 * lh5DicSize)
            return;
        Buf.erase(Buf.begin(), Buf.begin() + std::ptrdiff_t(keepFrom - Base));
        Base = keepFrom;
    }

    void WritePtLen(const std::uint8_t* len, int nn, int nbit, int special)
    {
        int n = nn;
        while (n > 0 && len[n - 1] == 0)
            --n;
        PutBits(nbit, unsigned(n));
        int i = 0;
        while (i < n) {
            const int k = len[i++];
            if (k <= 6)
                PutBits(3, unsigned(k));
            else
                PutBits(k - 3, (1u << (k - 3)) - 2);
            if (i == special) {
                int j = i;
                while (j < 6 && j < n && len[j] == 0)
                    ++j;
                PutBits(2, unsigned(j - i));
                i = j;
            }
        }
    }

    // The zero runs and lengths of the literal/length table, counted
    // (tfreq) or written (the T codes), in the same walk.
    void WalkCLen(const std::uint8_t* clen, std::uint32_t* tfreq, const std::uint8_t* tlen, const std::uint16_t* tcode)
    {
        int n = lh5NC;
        while (n > 0 && clen[n - 1] == 0)
            --n;
        auto put = [&](int t) {
            if (tfreq)
                ++tfreq[t];
            else
                PutBits(tlen[t], tcode[t]);
        };
        if (!tfreq)
            PutBits(lh5CBit, unsigned(n));
        int i = 0;
        while (i < n) {
            const int k = clen[i++];
            if (k != 0) {
                put(k + 2);
                continue;
            }
            int count = 1;
            while (i < n && clen[i] == 0) {
                ++i;
                ++count;
            }
            if (count <= 2) {
                for (int c = 0; c < count; ++c)
                    put(0);
            } else if (count <= 18) {
                put(1);
                if (!tfreq)
                    PutBits(4, unsigned(count - 3));
            } else if (count == 19) {
                put(0);
                put(1);
                if (!tfreq)
                    PutBits(4, 15);
            } else {
                put(2);
                if (!tfreq)
                    PutBits(lh5CBit, unsigned(count - 20));
            }
        }
    }

    static int DistClass(unsigned d) { return lh5BitLength(d); }

    void SendBlock()
    {
        if (Block.empty())
            return;
        std::array<std::uint32_t, lh5NC> cfreq{};
        std::array<std::uint32_t, lh5NP> pfreq{};
        for (const TCode& c : Block) {
            ++cfreq[c.C];
            if (c.C >= 256)
                ++pfreq[std::size_t(DistClass(c.Dist))];
        }
        std::array<std::uint8_t, lh5NC> clen{};
        std::array<std::uint16_t, lh5NC> ccode{};
        std::array<std::uint8_t, lh5NP> plen{};
        std::array<std::uint16_t, lh5NP> pcode{};

        PutBits(16, unsigned(Block.size()));
        if (lh5MakeLengths(cfreq.data(), lh5NC, clen.data()) < 2) {
            // One symbol only: empty tables that name it.
            const auto root = std::size_t(std::find_if(cfreq.begin(), cfreq.end(), [](std::uint32_t f) { return f != 0; }) - cfreq.begin());
            PutBits(lh5TBit, 0);
            PutBits(lh5TBit, 0);
            PutBits(lh5CBit, 0);
            PutBits(lh5CBit, unsigned(root));
        } else {
            lh5MakeCodes(clen.data(), lh5NC, ccode.data());
            std::array<std::uint32_t, lh5NT> tfreq{};
            WalkCLen(clen.data(), tfreq.data(), nullptr, nullptr);
            std::array<std::uint8_t, lh5NT> tlen{};
            std::array<std::uint16_t, lh5NT> tcode{};
            if (lh5MakeLengths(tfreq.data(), lh5NT, tlen.data()) < 2) {
                const auto root = std::size_t(std::find_if(tfreq.begin(), tfreq.end(), [](std::uint32_t f) { return f != 0; }) - tfreq.begin());
                PutBits(lh5TBit, 0);
                PutBits(lh5TBit, unsigned(root));
            } else {
                lh5MakeCodes(tlen.data(), lh5NT, tcode.data());
                WritePtLen(tlen.data(), lh5NT, lh5TBit, 3);
            }
            WalkCLen(clen.data(), nullptr, tlen.data(), tcode.data());
        }
        if (lh5MakeLengths(pfreq.data(), lh5NP, plen.data()) < 2) {
            const auto it = std::find_if(pfreq.begin(), pfreq.end(), [](std::uint32_t f) { return f != 0; });
            PutBits(lh5PBit, 0);
            PutBits(lh5PBit, it == pfreq.end() ? 0u : unsigned(it - pfreq.begin()));
        } else {
            lh5MakeCodes(plen.data(), lh5NP, pcode.data());
            WritePtLen(plen.data(), lh5NP, lh5PBit, -1);
        }

        for (const TCode& c : Block) {
            PutBits(clen[c.C], ccode[c.C]);
            if (c.C < 256)
                continue;
            const int p = DistClass(c.Dist);
            PutBits(plen[std::size_t(p)], pcode[std::size_t(p)]);
            if (p > 1)
                PutBits(p - 1, c.Dist - (1u << (p - 1)));
        }
        Block.clear();
        if (OutBuf.size() >= lh5FlushBytes)
            Flush();
        else if (Limit >= 0 && Written + OutBuf.size() > Limit)
            LimitHit = true;
    }
};

TLh5Encoder::TLh5Encoder(QIODevice* Out) : F(std::make_unique<TState>())
{
    F->Out = Out;
}

TLh5Encoder::~TLh5Encoder() = default;

void TLh5Encoder::SetLimit(std::int64_t Limit)
{
    F->Limit = Limit;
}

bool TLh5Encoder::Write(const char* Data, std::int64_t Length)
{
    if (F->LimitHit || F->Failed)
        return false;
    const auto* p = reinterpret_cast<const std::uint8_t*>(Data);
    // Piece by piece, so that the window never holds much more than it must.
    constexpr std::int64_t piece = 4 * lh5DicSize;
    while (Length > 0) {
        const std::int64_t n = std::min(Length, piece);
        F->Buf.insert(F->Buf.end(), p, p + n);
        p += n;
        Length -= n;
        F->Process(false);
        F->Slide();
        if (F->LimitHit || F->Failed)
            return false;
    }
    return true;
}

bool TLh5Encoder::Finish()
{
    if (F->LimitHit || F->Failed)
        return false;
    F->Process(true);
    F->SendBlock();
    if (F->BitCount > 0)
        F->PutBits(8 - F->BitCount, 0);
    return F->Flush();
}

bool TLh5Encoder::LimitExceeded() const
{
    return F->LimitHit;
}

std::int64_t TLh5Encoder::CompressedSize() const
{
    return F->Written + F->OutBuf.size();
}

QByteArray TLh5Encoder::Encode(const QByteArray& Data)
{
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    TLh5Encoder enc(&buf);
    enc.Write(Data.constData(), Data.size());
    enc.Finish();
    return out;
}
