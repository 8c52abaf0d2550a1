/*
 * Keeps slips as compact byte strings and rebuilds them with lists of their own on request. A slip
 * is packed as two strings, the record with its list references nulled and the nested lists, so
 * Head can read the first without touching the second. Packing and unpacking must walk the same
 * fields in the same order, because the bytes carry counts but no tags. The format is a raw image
 * of the records in memory and therefore fits only the record layout of the running program.
 */
#include "links/QBDMImpTradeSlips.h"

#include "shell/TObj_List.h"

#include <cstring>

namespace {

// The records are packed as runs below 64 KiB.
static_assert(sizeof(TSlip_Rec) < 0xFFFF && sizeof(TMeisai_Rec) < 0xFFFF && sizeof(TSokoMeisai_Rec) < 0xFFFF
              && sizeof(TTegata_Rec) < 0xFFFF);

// A list reference that was null.
constexpr quint32 kNoList = 0xFFFFFFFFu;

// Low byte first, as Get16 reads it. V must fit 16 bits, which the size assertion on the records
// ensures for the run counts.
void Put16(QByteArray& Out, std::size_t V)
{
    Out.append(char(V & 0xFF));
    Out.append(char((V >> 8) & 0xFF));
}

void Put32(QByteArray& Out, quint32 V)
{
    Put16(Out, V & 0xFFFF);
    Put16(Out, V >> 16);
}

// Moves In past the two bytes. They are read as unsigned because a signed char of 0x80 or more
// would spoil the upper bits.
std::size_t Get16(const char*& In)
{
    const auto* b = reinterpret_cast<const unsigned char*>(In);
    In += 2;
    return std::size_t(b[0]) | (std::size_t(b[1]) << 8);
}

quint32 Get32(const char*& In)
{
    // The low half is read in a statement of its own: within one expression the order of the two
    // calls would be open, and each moves In.
    const std::size_t lo = Get16(In);
    return quint32(lo | (Get16(In) << 16));
}

// The N bytes at P as pairs of counts (zero bytes, then literal bytes)
// each followed by its literals. A literal run goes on over fewer than four
// zero bytes: a pair costs four.
void PackBytes(QByteArray& Out, const void* P, std::size_t N)
{
    // The bytes 0 0 0 0 0 7 0 9 0 0 0 0 give the pair (5, 3) with literals 7 0 9, the single zero
    // being kept as a literal, then the pair (4, 0).
    const auto* b = static_cast<const unsigned char*>(P);
    std::size_t i = 0;
    while (i < N) {
        std::size_t z = i;
        while (z < N && b[z] == 0)
            ++z;
        std::size_t e = z;
        while (e < N) {
            if (b[e] != 0) {
                ++e;
                continue;
            }
            std::size_t k = e;
            while (k < N && b[k] == 0 && k - e < 4)
                ++k;
            if (k - e >= 4 || k == N)
                break;
            e = k;
        }
        Put16(Out, z - i);
        Put16(Out, e - z);
        Out.append(reinterpret_cast<const char*>(b + z), qsizetype(e - z));
        i = e;
    }
}

const char* UnpackBytes(const char* In, void* P, std::size_t N)
{
    // In must point to a run that PackBytes made for the same N; the counts then add up to exactly
    // N, which ends the loop. The position behind the run is returned for the next record.
    auto* b = static_cast<unsigned char*>(P);
    std::size_t i = 0;
    while (i < N) {
        const std::size_t z = Get16(In);
        const std::size_t l = Get16(In);
        std::memset(b + i, 0, z);
        i += z;
        std::memcpy(b + i, In, l);
        In += l;
        i += l;
    }
    return In;
}

// The record is taken as plain bytes, so T must be trivially copyable. Callers null its list
// references first, since a stored pointer would be stale when unpacked.
template <class T>
void PackRec(QByteArray& Out, const T& R)
{
    PackBytes(Out, &R, sizeof(T));
}

template <class T>
const char* UnpackRec(const char* In, T& R)
{
    return UnpackBytes(In, &R, sizeof(T));
}

} // namespace

void TImpTradeSlips::Clear()
{
    FSlips.clear();
    // clear alone would keep the vector's capacity allocated.
    FSlips.shrink_to_fit();
}

QByteArray TImpTradeSlips::PackHead(const TSlip_Rec& S)
{
    TSlip_Rec h = S;
    h.Meisai_List = nullptr;
    h.Tegata_List = nullptr;
    QByteArray out;
    PackRec(out, h);
    out.squeeze();
    return out;
}

QByteArray TImpTradeSlips::PackLists(const TSlip_Rec& S)
{
    // Layout: line count, then per line its record, warehouse count and warehouse records; last
    // the bill count and the bills. kNoList stands in a count's place for a null list, which keeps
    // null apart from empty.
    QByteArray out;
    const TObj_List* ml = S.Meisai_List;
    Put32(out, ml ? quint32(ml->Count()) : kNoList);
    for (int i = 0; ml && i < ml->Count(); ++i) {
        TMeisai_Rec m = *static_cast<const TMeisai_Rec*>(ml->ItemPtr(i));
        // The list is remembered before the reference in the copy is nulled; the caller's line
        // stays as it is.
        const TObj_List* kl = m.Soko_List;
        m.Soko_List = nullptr;
        PackRec(out, m);
        Put32(out, kl ? quint32(kl->Count()) : kNoList);
        for (int k = 0; kl && k < kl->Count(); ++k)
            PackRec(out, *static_cast<const TSokoMeisai_Rec*>(kl->ItemPtr(k)));
    }
    const TObj_List* tl = S.Tegata_List;
    Put32(out, tl ? quint32(tl->Count()) : kNoList);
    for (int i = 0; tl && i < tl->Count(); ++i)
        PackRec(out, *static_cast<const TTegata_Rec*>(tl->ItemPtr(i)));
    out.squeeze();
    return out;
}

int TImpTradeSlips::Add(const TSlip_Rec& S)
{
    FSlips.push_back(TPacked{PackHead(S), PackLists(S)});
    return Count() - 1;
}

void TImpTradeSlips::Put(int Index, const TSlip_Rec& S)
{
    // With both lists null the packed lists stay untouched and only the head is replaced. With one
    // null, the old lists are unpacked and the missing one is lent to a copy of S for repacking;
    // they are freed through old, so mixed must not free them.
    TPacked& p = FSlips.at(std::size_t(Index));
    if (S.Meisai_List && S.Tegata_List) {
        p.Lists = PackLists(S);
    } else if (S.Meisai_List || S.Tegata_List) {
        TSlip_Rec old{};
        Get(Index, old);
        TSlip_Rec mixed = S;
        if (!mixed.Meisai_List)
            mixed.Meisai_List = old.Meisai_List;
        if (!mixed.Tegata_List)
            mixed.Tegata_List = old.Tegata_List;
        p.Lists = PackLists(mixed);
        SlipRec_FreeLists(old);
    }
    p.Head = PackHead(S);
}

TSlip_Rec TImpTradeSlips::Head(int Index) const
{
    TSlip_Rec s{};
    UnpackRec(FSlips.at(std::size_t(Index)).Head.constData(), s);
    return s;
}

void TImpTradeSlips::Get(int Index, TSlip_Rec& S) const
{
    const TPacked& p = FSlips.at(std::size_t(Index));
    // The caller's lists are saved first because unpacking the head overwrites both references
    // with null.
    TObj_List* ml = S.Meisai_List;
    TObj_List* tl = S.Tegata_List;
    UnpackRec(p.Head.constData(), S);
    const char* in = p.Lists.constData();
    const quint32 lines = Get32(in);
    if (lines == kNoList) {
        MeisaiList_Free(ml);
        ml = nullptr;
    } else {
        if (ml)
            MeisaiList_Clear(ml);
        else
            ml = NewMeisaiList();
        for (quint32 i = 0; i < lines; ++i) {
            TMeisai_Rec m{};
            in = UnpackRec(in, m);
            const quint32 soko = Get32(in);
            if (soko != kNoList) {
                // The warehouse list is not freed here; it goes with the line into the slip.
                m.Soko_List = NewSokoList();
                for (quint32 k = 0; k < soko; ++k) {
                    TSokoMeisai_Rec w{};
                    in = UnpackRec(in, w);
                    m.Soko_List->Add(w);
                }
            }
            ml->Add(m);
        }
    }
    const quint32 bills = Get32(in);
    if (bills == kNoList) {
        delete tl;
        tl = nullptr;
    } else {
        if (tl)
            tl->Clear();
        else
            tl = NewTegataList();
        for (quint32 i = 0; i < bills; ++i) {
            TTegata_Rec t{};
            in = UnpackRec(in, t);
            tl->Add(t);
        }
    }
    S.Meisai_List = ml;
    S.Tegata_List = tl;
}
