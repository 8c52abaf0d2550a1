// TDMQBPRMSLIP: creation, reset and destruction of the slip model, its two
// slip lists, the caches' compare callbacks and the model's own datasets.
#include "slips/TDMQBPRMSLIP.h"

#include "platform/db/FDQuery.h"
#include "shell/QBTextUtils.h"
#include "shell/TObj_List.h"
#include "platform/vcl/Classes.h"

#include <cstring>

TDMQBPRMSLIP* DMQBPRMSLIP = nullptr;

namespace {

// Compares instead of subtracting, because A - B can overflow: -2000000000 against 2000000000 does
// not fit an int difference.
int SlipModelCompareInt(int A, int B)
{
    return A > B ? 1 : (A < B ? -1 : 0);
}

} // namespace

// The query components and the master caches are made by the bases; the
// creation handler then points every dataset at the company connection.
TDMQBPRMSLIP::TDMQBPRMSLIP(TComponent* AOwner) : TDMQBPRMSLIP_Info(AOwner)
{
    DataModuleCreate(this);
}

TDMQBPRMSLIP::~TDMQBPRMSLIP()
{
    DataModuleDestroy(this);
}

void TDMQBPRMSLIP::DataModuleCreate(TObject* Sender)
{
    TDM_001::DataModuleCreate(Sender);
    // The four lists must exist before Initialize, which empties both slip lists.
    Slip_List = NewSlipList();
    Old_Slip_List = NewSlipList();
    RN_URIDList = new TStringList();
    RN_SIIDList = new TStringList();
    Initialize();
}

void TDMQBPRMSLIP::DataModuleDestroy(TObject* Sender)
{
    TDM_001::DataModuleDestroy(Sender);
    // The handler is public and also runs from the destructor. A null Slip_List marks the second
    // run, so Slip_List must stay null once its list is freed, or the lists below would be freed
    // twice.
    if (!Slip_List)
        return; // destroyed already
    SlipList_Free(Slip_List);
    SlipList_Free(Old_Slip_List);
    delete RN_URIDList;
    RN_URIDList = nullptr;
    delete RN_SIIDList;
    RN_SIIDList = nullptr;
    // The master caches belong to TDMQBPRMSLIP_Info, which frees them.
    CloseDataSets();
}

// ProcNo, tblNo, FLG_MosInfo, SlipTime, KwNowConvert and the two id lists keep their values here.
// Init_YMD goes back to 0, so a caller that wants a dated new slip sets it after this call and
// before SetDefaultData.
void TDMQBPRMSLIP::Initialize()
{
    Mode = SMode_New;
    Menu = SMenu_Else;
    Pattern = SPattern_CODE;
    Init_YMD = 0;
    Denpyo_ID.clear();
    EstSeqNo = 0;
    DataSeq = 0;
    NoDispMessage = false;
    IsReadMode = false;
    for (auto& Z : ZeiTbl)
        Z = Currency();
    ClearSlipList();
    Clear_OldList();
    FIsNeedLog = true;
}

// ---- slip list ---------------------------------------------------------------

void TDMQBPRMSLIP::AddSlipRec(TSlip_Rec& Rec)
{
    SlipList_Add(Slip_List, Rec);
}

void TDMQBPRMSLIP::UpdateSlipRec(int Index, const TSlip_Rec& Rec)
{
    SlipList_Update(Slip_List, Index, Rec);
}

void TDMQBPRMSLIP::DeleteSlipRec(int Index)
{
    SlipList_Delete(Slip_List, Index);
}

TSlip_Rec TDMQBPRMSLIP::GetSlipRec(int Index) const
{
    return SlipList_Get(Slip_List, Index);
}

int TDMQBPRMSLIP::GetSlipCount() const
{
    // A model whose lists are already freed counts as empty.
    return Slip_List ? Slip_List->Count() : 0;
}

void TDMQBPRMSLIP::ClearSlipList()
{
    SlipList_Clear(Slip_List);
}

void TDMQBPRMSLIP::TakeStoredSlipId()
{
    // With no slip in the list, or an empty id in the last one, Denpyo_ID keeps its old value.
    // With three slips the id comes from index 2.
    if (GetSlipCount() == 0)
        return;
    const QString id = FixedToStr(GetSlipRec(GetSlipCount() - 1).DENPYO_ID);
    if (!id.isEmpty())
        Denpyo_ID = id;
}

void TDMQBPRMSLIP::InitSlipRec(TSlip_Rec& SRec)
{
    SlipRec_Init(SRec);
}

void TDMQBPRMSLIP::CopySlipRec(const TSlip_Rec& Source, TSlip_Rec& Dest)
{
    SlipRec_Copy(Source, Dest);
}

void TDMQBPRMSLIP::SetDefaultData()
{
    TSlip_Rec Rec{};
    // Added while still blank, because AddSlipRec writes the new line and bill lists into Rec. The
    // fields are then filled in the same Rec and stored back, so the stored record keeps those
    // lists; storing a fresh record instead would lose them.
    AddSlipRec(Rec);
    Rec.TRD_YMD = Init_YMD;
    Rec.KND_UPD_DEL = 0;
    Rec.IS_FROM_CSV = 0;
    Rec.KND_DENPYO_INP = SlipMenuToDenpyoKind(Menu);
    UpdateSlipRec(GetSlipCount() - 1, Rec);
}

// ---- old-record list -----------------------------------------------------------

void TDMQBPRMSLIP::Add_OldRec(TSlip_Rec& Rec)
{
    SlipList_Add(Old_Slip_List, Rec);
}

void TDMQBPRMSLIP::Update_OldRec(int Index, const TSlip_Rec& Rec)
{
    SlipList_Update(Old_Slip_List, Index, Rec);
}

TSlip_Rec TDMQBPRMSLIP::Get_OldRec(int Index) const
{
    return SlipList_Get(Old_Slip_List, Index);
}

int TDMQBPRMSLIP::Get_OldCount() const
{
    return Old_Slip_List ? Old_Slip_List->Count() : 0;
}

void TDMQBPRMSLIP::Clear_OldList()
{
    SlipList_Clear(Old_Slip_List);
}

// ---- datasets ----------------------------------------------------------------------

void TDMQBPRMSLIP::CancelDataSets()
{
    // Walks the components the module owns, so a query added later is covered without a change
    // here. Closed queries and those merely browsing have no edit to cancel.
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* Q = dynamic_cast<TFDQuery*>(Components(i)))
            if (Q->Active() && Q->State() != TDataSetState::dsBrowse)
                Q->Cancel();
}

void TDMQBPRMSLIP::CloseDataSets()
{
    CancelDataSets();
    CloseQueries();
}

bool TDMQBPRMSLIP::PositionQuery(TFDQuery* AQuery, const QVariantList& Params)
{
    TFDParams* Ps = AQuery->Params();
    // Reuse needs an open, non-empty result, the same number of parameters and equal values in
    // order. Two calls running with the same key cost one query, but the second does not see rows
    // changed in between; an empty result is always queried again.
    if (AQuery->Active() && !AQuery->IsEmpty() && Ps->Count() == Params.size()) {
        bool Same = true;
        for (int i = 0; i < Ps->Count() && Same; ++i)
            Same = Ps->Items(i)->Assigned() && Ps->Items(i)->GetValue() == Params.at(i);
        if (Same) {
            AQuery->First();
            return true;
        }
    }
    // Open does nothing on an active dataset, so without this Close the new parameter values would
    // not be used.
    AQuery->Close();
    for (int i = 0; i < Ps->Count() && i < Params.size(); ++i)
        Ps->Items(i)->SetValue(Params.at(i));
    AQuery->Open();
    return !AQuery->IsEmpty();
}

int TDMQBPRMSLIP::CtrlInteger(const QString& Column)
{
    // Looks in the cache first, then in the control row, which is opened on first need and left
    // open for later calls. FindField answers null for an unknown column, so such a column reads 0
    // instead of raising.
    if (int v = 0; CtrlCachedInteger(Column, v))
        return v;
    if (!qryCtrl->Active())
        qryCtrl->Open();
    if (qryCtrl->IsEmpty())
        return 0;
    TField* F = qryCtrl->FindField(Column);
    return F ? F->GetAsInteger() : 0;
}

QString TDMQBPRMSLIP::CtrlString(const QString& Column)
{
    if (QString v; CtrlCachedString(Column, v))
        return v;
    if (!qryCtrl->Active())
        qryCtrl->Open();
    if (qryCtrl->IsEmpty())
        return QString();
    TField* F = qryCtrl->FindField(Column);
    return F ? F->GetAsString() : QString();
}

QVariant TDMQBPRMSLIP::WorkScalar(const QString& Sql, const QVariantList& Params)
{
    // qryWork is shared, so a result still open on it is lost here; do not call this while walking
    // its rows. Params are bound by position, not by name, and the parameter list is fetched after
    // the statement is set because it depends on that text.
    qryWork->Close();
    qryWork->SQL->Text = Sql;
    TFDParams* Ps = qryWork->Params();
    for (int i = 0; i < Ps->Count() && i < Params.size(); ++i)
        Ps->Items(i)->SetValue(Params.at(i));
    qryWork->Open();
    QVariant Result;
    // Taken before Close, since the field has no current record afterwards.
    if (!qryWork->IsEmpty() && qryWork->FieldCount() > 0)
        Result = qryWork->Fields(0)->GetValue();
    qryWork->Close();
    return Result;
}

// ---- compare callbacks of the caches ---------------------------------------------

int TDMQBPRMSLIP::CompareByCstmCd(const void* A, const void* B)
{
    // The casts are unchecked: a cache sorted or searched with this callback must hold TSlip_Rec
    // entries, and the search key must be a TSlip_Rec with CSTM_CD filled.
    return SlipModelCompareInt(static_cast<const TSlip_Rec*>(A)->CSTM_CD, static_cast<const TSlip_Rec*>(B)->CSTM_CD);
}

int TDMQBPRMSLIP::CompareByTantoCd(const void* A, const void* B)
{
    return SlipModelCompareInt(static_cast<const TSlip_Rec*>(A)->TANTO_CD, static_cast<const TSlip_Rec*>(B)->TANTO_CD);
}

int TDMQBPRMSLIP::CompareByClssCd(const void* A, const void* B)
{
    return SlipModelCompareInt(static_cast<const TSlip_Rec*>(A)->CLSS_CD, static_cast<const TSlip_Rec*>(B)->CLSS_CD);
}

int TDMQBPRMSLIP::CompareByGoodsCd(const void* A, const void* B)
{
    // 17 wide characters in ordinal order: the deleted-goods code (U+FF9F
    // sixteen times) sorts after every other code.
    const char16_t* a = static_cast<const TMeisai_Rec*>(A)->GOODS_CD;
    const char16_t* b = static_cast<const TMeisai_Rec*>(B)->GOODS_CD;
    // The end mark takes part in the comparison, so a prefix sorts first: "AB" against "ABC"
    // differs at index 2, where 0 is less than C, giving -1. The limit of 17 ends the loop even
    // when neither field holds an end mark.
    for (int i = 0; i < 17; ++i) {
        if (a[i] != b[i])
            return a[i] > b[i] ? 1 : -1;
        // Both codes end here; whatever stands behind the end mark must not make equal codes
        // differ.
        if (a[i] == 0)
            break;
    }
    return 0;
}

int TDMQBPRMSLIP::CompareBySokoCd(const void* A, const void* B)
{
    // Unlike the customer, staff and class callbacks, this one expects warehouse records; the two
    // below expect bank and item records.
    return SlipModelCompareInt(static_cast<const TSokoMeisai_Rec*>(A)->WK_SOKO_CD,
                               static_cast<const TSokoMeisai_Rec*>(B)->WK_SOKO_CD);
}

int TDMQBPRMSLIP::CompareByBankSeq(const void* A, const void* B)
{
    return SlipModelCompareInt(static_cast<const TBankInfo_Rec*>(A)->BANK_SEQ,
                               static_cast<const TBankInfo_Rec*>(B)->BANK_SEQ);
}

int TDMQBPRMSLIP::CompareByRealCd(const void* A, const void* B)
{
    return SlipModelCompareInt(static_cast<const TItemInfo_Rec*>(A)->REAL_CD,
                               static_cast<const TItemInfo_Rec*>(B)->REAL_CD);
}
