/*
 * Manages slip records that own nested lists although TObj_List stores them as raw bytes. A slip
 * owns a line list and a bill list, and each line owns a warehouse list. Adding gives a record new
 * lists, copying fills the target's own lists, and getting returns a record whose pointers still
 * belong to the stored one. Clearing, deleting or destroying a list frees the nested levels first.
 * TSlipRecOwner and TMeisaiRecOwner tie the same lists to the lifetime of a single record. Small
 * helpers beside them map menus to slip kinds, compare warehouse quantities and compute stock
 * amounts.
 */
#include "masters/QBSlipRecords.h"

#include "shell/TObj_List.h"

#include <algorithm>
#include <limits>
#include <type_traits>

// The records travel by value through TObj_List, which copies raw bytes.
static_assert(std::is_trivially_copyable_v<TSlip_Rec>);
static_assert(std::is_trivially_copyable_v<TMeisai_Rec>);
static_assert(std::is_trivially_copyable_v<TSokoMeisai_Rec>);
static_assert(std::is_trivially_copyable_v<TTegata_Rec>);
static_assert(std::is_trivially_copyable_v<TSlipRcv_Rec>);
static_assert(std::is_trivially_copyable_v<TBankInfo_Rec>);
static_assert(std::is_trivially_copyable_v<TItemInfo_Rec>);

namespace {

// Frees the warehouse list of every line of a line list and leaves null in
// its place, so that a second pass (the list's own Clear) frees nothing
// twice.
void SlipRecFreeSokoLists(TObj_List* List)
{
    for (int i = 0; i < List->Count(); ++i) {
        auto* m = static_cast<TMeisai_Rec*>(List->ItemPtr(i));
        delete m->Soko_List;
        m->Soko_List = nullptr;
    }
}

// The line and bill lists of every slip of a slip list, the same way.
void SlipRecFreeSlipLists(TObj_List* List)
{
    for (int i = 0; i < List->Count(); ++i) {
        auto* s = static_cast<TSlip_Rec*>(List->ItemPtr(i));
        TObj_List* m = s->Meisai_List;
        // The slip lets go of the pointer before the lines are freed, so the stored record does
        // not point at a deleted list.
        s->Meisai_List = nullptr;
        MeisaiList_Free(m);
        delete s->Tegata_List;
        s->Tegata_List = nullptr;
    }
}

// A line list that frees its lines' warehouse lists when it is cleared or
// deleted, also by code that does not go through the helpers.
class TQBMeisaiList : public TObj_List {
public:
    TQBMeisaiList() : TObj_List(int(sizeof(TMeisai_Rec))) {}
    // The base destructor can no longer reach this class's Clear, so the nested lists must be
    // freed here.
    ~TQBMeisaiList() override { SlipRecFreeSokoLists(this); }
    void Clear() override
    {
        SlipRecFreeSokoLists(this);
        TObj_List::Clear();
    }
};

// Deleting such a list through a TObj_List pointer frees all levels: slips, their lines and bills,
// and the lines' warehouse lists.
class TQBSlipList : public TObj_List {
public:
    TQBSlipList() : TObj_List(int(sizeof(TSlip_Rec))) {}
    ~TQBSlipList() override { SlipRecFreeSlipLists(this); }
    void Clear() override
    {
        SlipRecFreeSlipLists(this);
        TObj_List::Clear();
    }
};

void SlipRecCheckList(const TObj_List* List, std::size_t Size)
{
    // The helpers cast raw items to their record type, so a list of another record size must be
    // refused before the first access.
    if (List == nullptr)
        throw EObj_ListError(QStringLiteral("リストが作成されていません"));
    if (List->RecordSize() != int(Size))
        throw EObj_ListError(QStringLiteral("レコードサイズが一致しません"));
}

} // namespace

int SlipMenuToDenpyoKind(TSlip_Menu Menu)
{
    // The receipt menus share kind 4 and the payment menus kind 8. There is no default, which lets
    // a compiler warn when a new menu value has no case; values without a kind end at 0.
    switch (Menu) {
    case SMenu_GenUri: return 1;
    case SMenu_KakeUri: return 2;
    case SMenu_1111Recv:
    case SMenu_1112Recv:
    case SMenu_1121Recv:
    case SMenu_Recv:
    case SMenu_1124Recv: return 4;
    case SMenu_GenSiire: return 5;
    case SMenu_KakeSiire: return 6;
    case SMenu_1111Pay:
    case SMenu_1112Pay:
    case SMenu_2111Pay:
    case SMenu_Pay:
    case SMenu_2144Pay: return 8;
    case SMenu_SyukoMo: return 11;
    case SMenu_Syuko: return 12;
    case SMenu_Nyuko: return 13;
    case SMenu_NyukoMo: return 14;
    case SMenu_FuriUke: return 15;
    case SMenu_FuriFuri: return 16;
    case SMenu_Furi: return 17;
    case SMenu_Else: break;
    }
    return 0;
}

// Line and slip lists should come from these functions: a plain TObj_List of the same record size
// would not free the nested lists when deleted directly.
TObj_List* NewSlipList() { return new TQBSlipList; }
TObj_List* NewMeisaiList() { return new TQBMeisaiList; }
TObj_List* NewSokoList() { return new TObj_List(int(sizeof(TSokoMeisai_Rec))); }
TObj_List* NewTegataList() { return new TObj_List(int(sizeof(TTegata_Rec))); }

// ---- detail lines -----------------------------------------------------------

int MeisaiList_Add(TObj_List* List, TMeisai_Rec& MRec)
{
    SlipRecCheckList(List, sizeof(TMeisai_Rec));
    // The pointer in MRec is overwritten, so a caller who owns a list there must keep hold of it
    // elsewhere. Afterwards MRec and the stored line share the new list, which belongs to the
    // line.
    MRec.Soko_List = NewSokoList();
    return List->Add(MRec);
}

int MeisaiList_Add(TObj_List* List, const TMeisai_Rec& MRec)
{
    // Works on a copy, so the caller's record does not learn the new list's pointer.
    TMeisai_Rec m = MRec;
    return MeisaiList_Add(List, m);
}

void MeisaiList_Insert(TObj_List* List, int Index, TMeisai_Rec& MRec)
{
    SlipRecCheckList(List, sizeof(TMeisai_Rec));
    TObj_List* soko = NewSokoList();
    try {
        // The list travels in a copy, and MRec receives it only after Insert succeeded. On an
        // exception the caller's record is unchanged.
        TMeisai_Rec m = MRec;
        m.Soko_List = soko;
        List->Insert(Index, m);
    } catch (...) {
        delete soko; // a bad index leaves nothing behind
        throw;
    }
    MRec.Soko_List = soko;
}

void MeisaiList_Insert(TObj_List* List, int Index, const TMeisai_Rec& MRec)
{
    TMeisai_Rec m = MRec;
    MeisaiList_Insert(List, Index, m);
}

void MeisaiList_Update(TObj_List* List, int Index, const TMeisai_Rec& MRec)
{
    SlipRecCheckList(List, sizeof(TMeisai_Rec));
    TMeisai_Rec m = MRec;
    // A null list means "keep the stored one", so values can be replaced without losing the
    // warehouse rows. Any other pointer is stored as it is, which suits a record fetched with
    // MeisaiList_Get, as it carries the stored pointer.
    if (m.Soko_List == nullptr)
        m.Soko_List = static_cast<const TMeisai_Rec*>(List->ItemPtr(Index))->Soko_List;
    List->Update(Index, m);
}

void MeisaiList_Delete(TObj_List* List, int Index)
{
    SlipRecCheckList(List, sizeof(TMeisai_Rec));
    auto* m = static_cast<TMeisai_Rec*>(List->ItemPtr(Index));
    // Must come before the row is removed, because the row holds the pointer to its list.
    delete m->Soko_List;
    m->Soko_List = nullptr;
    List->Delete(Index);
}

void MeisaiList_Get(const TObj_List* List, int Index, TMeisai_Rec& MRec)
{
    SlipRecCheckList(List, sizeof(TMeisai_Rec));
    // Copies the pointer, not the warehouse rows. The caller must not free that list or use it
    // after the line is deleted.
    List->ItemByIndex(Index, MRec);
}

TMeisai_Rec MeisaiList_Get(const TObj_List* List, int Index)
{
    TMeisai_Rec m;
    MeisaiList_Get(List, Index, m);
    return m;
}

void MeisaiList_Clear(TObj_List* List)
{
    if (List == nullptr)
        return;
    SlipRecCheckList(List, sizeof(TMeisai_Rec));
    // A list from NewMeisaiList does this again in its own Clear and finds nulls. For a plain
    // TObj_List this is the pass that frees the warehouse lists.
    SlipRecFreeSokoLists(List);
    List->Clear();
}

void MeisaiList_Free(TObj_List* List)
{
    MeisaiList_Clear(List);
    delete List;
}

void MeisaiList_Copy(const TObj_List* Source, TObj_List* Target)
{
    // Must precede the clearing, which would otherwise empty the source as well. A null source
    // leaves the target empty.
    if (Source == Target)
        return;
    MeisaiList_Clear(Target);
    if (Source == nullptr)
        return;
    SlipRecCheckList(Source, sizeof(TMeisai_Rec));
    for (int i = 0; i < Source->Count(); ++i) {
        TMeisai_Rec t{};
        // Add gives t a list of its own, MeisaiRec_Copy fills that list, and Update writes the
        // values back to the stored line. A source line with three warehouse rows ends as a line
        // with three separate rows.
        const int idx = MeisaiList_Add(Target, t);
        MeisaiRec_Copy(*static_cast<const TMeisai_Rec*>(Source->ItemPtr(i)), t);
        Target->Update(idx, t);
    }
}

void MeisaiRec_Init(TMeisai_Rec& MRec)
{
    // The values are reset, but the warehouse list stays attached with its rows.
    TObj_List* keep = MRec.Soko_List;
    MRec = TMeisai_Rec{};
    MRec.Soko_List = keep;
}

void MeisaiRec_Copy(const TMeisai_Rec& Source, TMeisai_Rec& Target)
{
    if (&Source == &Target)
        return;
    // Both pointers are saved because the assignment below overwrites the target's with the
    // source's, after which two records would own one list.
    TObj_List* keep = Target.Soko_List;
    TObj_List* src = Source.Soko_List;
    Target = Source;
    if (keep == nullptr)
        keep = NewSokoList();
    Target.Soko_List = keep;
    // A record fetched with MeisaiList_Get shares its list with the stored line; there is then
    // nothing to copy.
    if (src == keep)
        return;
    if (src != nullptr)
        keep->Assign(*src);
    else
        keep->Clear();
}

void MeisaiRec_FreeLists(TMeisai_Rec& MRec)
{
    delete MRec.Soko_List;
    MRec.Soko_List = nullptr;
}

// ---- slips --------------------------------------------------------------------

void SlipRec_NewLists(TSlip_Rec& SRec)
{
    // Former pointers are replaced without being freed, so this is meant for a record that owns no
    // lists yet.
    SRec.Meisai_List = NewMeisaiList();
    SRec.Tegata_List = NewTegataList();
}

void SlipRec_FreeLists(TSlip_Rec& SRec)
{
    MeisaiList_Free(SRec.Meisai_List);
    SRec.Meisai_List = nullptr;
    delete SRec.Tegata_List;
    SRec.Tegata_List = nullptr;
}

int SlipList_Add(TObj_List* List, TSlip_Rec& SRec)
{
    SlipRecCheckList(List, sizeof(TSlip_Rec));
    // The caller's record ends up sharing the new lists with the stored slip and must not free
    // them.
    SlipRec_NewLists(SRec);
    return List->Add(SRec);
}

int SlipList_Add(TObj_List* List, const TSlip_Rec& SRec)
{
    TSlip_Rec s = SRec;
    return SlipList_Add(List, s);
}

void SlipList_Update(TObj_List* List, int Index, const TSlip_Rec& SRec)
{
    SlipRecCheckList(List, sizeof(TSlip_Rec));
    TSlip_Rec s = SRec;
    // The stored pointers are read before Update overwrites them. Each list is decided by itself:
    // a record with its own line list but a null bill list keeps the stored bills.
    const auto* old = static_cast<const TSlip_Rec*>(List->ItemPtr(Index));
    if (s.Meisai_List == nullptr)
        s.Meisai_List = old->Meisai_List;
    if (s.Tegata_List == nullptr)
        s.Tegata_List = old->Tegata_List;
    List->Update(Index, s);
}

void SlipList_Delete(TObj_List* List, int Index)
{
    SlipRecCheckList(List, sizeof(TSlip_Rec));
    SlipRec_FreeLists(*static_cast<TSlip_Rec*>(List->ItemPtr(Index)));
    List->Delete(Index);
}

void SlipList_Get(const TObj_List* List, int Index, TSlip_Rec& SRec)
{
    SlipRecCheckList(List, sizeof(TSlip_Rec));
    // Both list pointers still belong to the stored slip; use SlipRec_Copy or TSlipRecOwner for an
    // independent slip.
    List->ItemByIndex(Index, SRec);
}

TSlip_Rec SlipList_Get(const TObj_List* List, int Index)
{
    TSlip_Rec s;
    SlipList_Get(List, Index, s);
    return s;
}

void SlipList_Clear(TObj_List* List)
{
    if (List == nullptr)
        return;
    SlipRecCheckList(List, sizeof(TSlip_Rec));
    SlipRecFreeSlipLists(List);
    List->Clear();
}

void SlipList_Free(TObj_List* List)
{
    SlipList_Clear(List);
    delete List;
}

void SlipList_Copy(const TObj_List* Source, TObj_List* Target)
{
    if (Source == Target)
        return;
    SlipList_Clear(Target);
    if (Source == nullptr)
        return;
    SlipRecCheckList(Source, sizeof(TSlip_Rec));
    for (int i = 0; i < Source->Count(); ++i) {
        TSlip_Rec t{};
        // Same three steps as for lines: new lists, deep copy into them, values written back under
        // the same index.
        const int idx = SlipList_Add(Target, t);
        SlipRec_Copy(*static_cast<const TSlip_Rec*>(Source->ItemPtr(i)), t);
        Target->Update(idx, t);
    }
}

void SlipRec_Init(TSlip_Rec& SRec)
{
    // Both lists survive the reset with their contents.
    TObj_List* m = SRec.Meisai_List;
    TObj_List* t = SRec.Tegata_List;
    SRec = TSlip_Rec{};
    SRec.Meisai_List = m;
    SRec.Tegata_List = t;
}

void SlipRec_Copy(const TSlip_Rec& Source, TSlip_Rec& Target)
{
    if (&Source == &Target)
        return;
    TObj_List* m = Target.Meisai_List;
    TObj_List* t = Target.Tegata_List;
    TObj_List* srcM = Source.Meisai_List;
    TObj_List* srcT = Source.Tegata_List;
    Target = Source;
    if (m == nullptr)
        m = NewMeisaiList();
    if (t == nullptr)
        t = NewTegataList();
    Target.Meisai_List = m;
    Target.Tegata_List = t;
    // Goes down to the warehouse rows, and returns at once when both slips share one line list.
    // The bill list gets the same test by hand below.
    MeisaiList_Copy(srcM, m);
    if (srcT != t) {
        if (srcT != nullptr)
            t->Assign(*srcT);
        else
            t->Clear();
    }
}

// ---- owners -------------------------------------------------------------------

TSlipRecOwner::TSlipRecOwner() { SlipRec_NewLists(FRec); }

// Once the delegated constructor has finished, the destructor runs even if the copy throws, so the
// new lists are freed.
TSlipRecOwner::TSlipRecOwner(const TSlip_Rec& Source) : TSlipRecOwner() { SlipRec_Copy(Source, FRec); }

// Copies into lists of its own, so two owners do not free the same one.
TSlipRecOwner::TSlipRecOwner(const TSlipRecOwner& Other) : TSlipRecOwner() { SlipRec_Copy(Other.FRec, FRec); }

TSlipRecOwner& TSlipRecOwner::operator=(const TSlipRecOwner& Other)
{
    if (this != &Other)
        SlipRec_Copy(Other.FRec, FRec);
    return *this;
}

TSlipRecOwner::~TSlipRecOwner() { SlipRec_FreeLists(FRec); }

void TSlipRecOwner::Assign(const TSlip_Rec& Source) { SlipRec_Copy(Source, FRec); }

TMeisaiRecOwner::TMeisaiRecOwner() { FRec.Soko_List = NewSokoList(); }

// Delegates first for the same reason as TSlipRecOwner: the warehouse list is released if the copy
// fails.
TMeisaiRecOwner::TMeisaiRecOwner(const TMeisai_Rec& Source) : TMeisaiRecOwner() { MeisaiRec_Copy(Source, FRec); }

TMeisaiRecOwner::TMeisaiRecOwner(const TMeisaiRecOwner& Other) : TMeisaiRecOwner() { MeisaiRec_Copy(Other.FRec, FRec); }

TMeisaiRecOwner& TMeisaiRecOwner::operator=(const TMeisaiRecOwner& Other)
{
    if (this != &Other)
        MeisaiRec_Copy(Other.FRec, FRec);
    return *this;
}

TMeisaiRecOwner::~TMeisaiRecOwner() { MeisaiRec_FreeLists(FRec); }

void TMeisaiRecOwner::Assign(const TMeisai_Rec& Source) { MeisaiRec_Copy(Source, FRec); }

bool SokoMeisaiSumIs(Currency TrdSu, TObj_List* ASoko_List)
{
    Currency Sum;
    // A null list is treated like an empty one.
    for (int i = 0; ASoko_List && i < ASoko_List->Count(); ++i)
        Sum += ASoko_List->Item<TSokoMeisai_Rec>(i).TRD_SU;
    return Sum == TrdSu;
}

std::vector<std::pair<int, qint64>> SokoMeisaiSplit(const TObj_List* ASoko_List, bool Issue)
{
    std::vector<std::pair<int, qint64>> out;
    for (int i = 0; ASoko_List && i < ASoko_List->Count(); ++i) {
        const auto* s = static_cast<const TSokoMeisai_Rec*>(ASoko_List->ItemPtr(i));
        // Issue chooses which of the row's two warehouse codes counts. The quantity goes in as its
        // raw integer, so 1.5 becomes 15000.
        out.emplace_back(Issue ? s->FRI_SOKO_CD : s->UKE_SOKO_CD, s->TRD_SU.Raw());
    }
    // Sorting makes two splits comparable whatever the order of their rows. Rows of one warehouse
    // are not merged: 1 and 2 pieces in warehouse 3 stay (3, 10000) and (3, 20000).
    std::sort(out.begin(), out.end());
    return out;
}

// Quantities and prices carry four decimals each, so the product counts
// 1/10^8 yen; 128 bits hold it whatever the two values are, and the result
// is rounded half away from zero to whole yen. Only a result beyond 64 bits
// fails - it is then reported, never replaced by a made-up amount that
// would be stored as if it were a real stock value.
qint64 Calc_StockGak(Currency StockSu, Currency Price, bool& Ok)
{
    const __int128 P = static_cast<__int128>(StockSu.Raw()) * static_cast<__int128>(Price.Raw());
    constexpr __int128 Unit = static_cast<__int128>(Currency::Scale) * Currency::Scale;
    // Rounding works on the absolute value, so both signs behave alike: 0.5 x 3 gives 150000000,
    // plus 50000000 and divided by 100000000 makes 2, and -0.5 x 3 makes -2.
    const __int128 Abs = P < 0 ? -P : P;
    __int128 Yen = (Abs + Unit / 2) / Unit;
    if (P < 0)
        Yen = -Yen;
    // Tested before the cast, which would cut off the upper bits. On failure the return value is
    // 0, so callers must look at Ok to tell it from a real zero.
    Ok = Yen <= static_cast<__int128>(std::numeric_limits<qint64>::max())
         && Yen >= static_cast<__int128>(std::numeric_limits<qint64>::min());
    return Ok ? static_cast<qint64>(Yen) : 0;
}
