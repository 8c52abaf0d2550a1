// TDMQBPRMSLIP: reading stored and imported slips and estimates into the
// slip list, and the column copies into the records.
#include "slips/TDMQBPRMSLIP.h"
#include "slips/TDMQBPRMSLIP_Shared.h"

#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/SysUtils.h"
#include "shell/TObj_List.h"

#include <algorithm>
#include <iterator>

namespace {
// Kept as a narrow string and decoded with fromUtf8 where it is thrown. Only a missing head row
// raises it; missing line, warehouse or bill rows are accepted.
const char* const SlipReadNotFound = "伝票の検索に失敗しました";
} // namespace

// ---- column helpers ------------------------------------------------------------

int SlipCol_Int(TFDQuery* AQuery, const char* Name)
{
    // FindField answers null for a column the query lacks, and the value then falls back to 0.
    // That lets one copy routine serve the stored and the work tables, but a misspelt column name
    // also reads as 0 without any error.
    TField* F = AQuery->FindField(QString::fromLatin1(Name));
    return F ? F->GetAsInteger() : 0;
}

// Same fallback as SlipCol_Int, with an empty string for a missing column.
QString SlipCol_Str(TFDQuery* AQuery, const char* Name)
{
    TField* F = AQuery->FindField(QString::fromLatin1(Name));
    return F ? F->GetAsString() : QString();
}

// For columns that hold the amount itself. Scaled integer columns need SlipCol_Su or SlipCol_Rit,
// or the value comes out too large by the scale.
Currency SlipCol_Gak(TFDQuery* AQuery, const char* Name)
{
    TField* F = AQuery->FindField(QString::fromLatin1(Name));
    return F ? F->GetAsCurrency() : Currency();
}

Currency SlipCol_Su(TFDQuery* AQuery, const char* Name)
{
    // The integer column counts 1/10,000, which is the raw unit of Currency.
    TField* F = AQuery->FindField(QString::fromLatin1(Name));
    // A stored 15000 becomes 1.5. FromRaw takes the integer over as it is, so no floating point
    // step can disturb the decimals.
    return F ? Currency::FromRaw(F->GetAsLargeInt()) : Currency();
}

// Rates are stored in 1/100, so the factor 100 brings them to the raw unit of 1/10,000: a stored
// 1000 becomes raw 100000, which is 10.
Currency SlipCol_Rit(TFDQuery* AQuery, const char* Name)
{
    TField* F = AQuery->FindField(QString::fromLatin1(Name));
    return F ? Currency::FromRaw(F->GetAsLargeInt() * 100) : Currency();
}

// ---- stored slips ----------------------------------------------------------------

void TDMQBPRMSLIP::ReadSlipData(const QString& ID, bool IsUR)
{
    ReadSlipData2(ID, IsUR);
    // Taken after the whole slip has been read, because the old list holds copies: rows read later
    // would be missing from it.
    MakeOldList();
}

// Appends a default slip and fills it by its index. The slip list is not cleared here, so the new
// slip is the last one and need not be at index 0. The head is read first: it throws when the slip
// is missing, and it supplies the DENPYO_SEQ that ReadTegata needs.
void TDMQBPRMSLIP::ReadSlipData2(const QString& ID, bool IsUR)
{
    CloseDataSets();
    SetDefaultData();
    const int Idx = GetSlipCount() - 1;
    ReadDenpyo(Idx, ID, IsUR);
    ReadMeisai(Idx, ID, IsUR);
    ReadSokoMeisai(Idx, ID, IsUR);
    ReadTegata(Idx, IsUR);
}

// IsUR picks the sales-side query when true and the purchase-side query when false; the other
// readers use it in the same way.
void TDMQBPRMSLIP::ReadDenpyo(int Idx, const QString& ID, bool IsUR)
{
    TFDQuery* Q = IsUR ? qryURDenpyo : qrySIDenpyo;
    if (!PositionQuery(Q, {ID}))
        throw Exception(QString::fromUtf8(SlipReadNotFound));
    TSlip_Rec S = GetSlipRec(Idx);
    Set_DenpyoData(Q, S);
    // Has to follow Set_DenpyoData, which resets the record and loads BANK_HIST_SEQ. A slip with
    // no bank history has 0 there and skips the step.
    if (S.BANK_HIST_SEQ > 0)
        SetInfo_BankHist(S.BANK_HIST_SEQ, S);
    // GetSlipRec hands out a copy, so without this call the head that was read would be lost.
    UpdateSlipRec(Idx, S);
}

void TDMQBPRMSLIP::ReadMeisai(int Idx, const QString& ID, bool IsUR)
{
    TFDQuery* Q = IsUR ? qryURMeisai : qrySIMeisai;
    // A slip without lines is valid, so an empty result ends quietly here, unlike in ReadDenpyo.
    if (!PositionQuery(Q, {ID}))
        return;
    // S is a copy, but its Meisai_List is the pointer the slip in the list holds. The rows
    // therefore arrive in the slip without an UpdateSlipRec.
    const TSlip_Rec S = GetSlipRec(Idx);
    SlipShared_ReadMeisaiRows(Q, S.Meisai_List, false,
                              [this](TFDQuery* AQ, TMeisai_Rec& M) { Set_MeisaiData(AQ, M); });
}

void TDMQBPRMSLIP::ReadSokoMeisai(int Idx, const QString& ID, bool IsUR)
{
    TFDQuery* Q = nullptr;
    // No warehouse rows is a normal case and leaves the slip as it is.
    if (!(IsUR ? GetQuery_URSoko(ID, Q) : GetQuery_SISoko(ID, Q)))
        return;
    const TSlip_Rec S = GetSlipRec(Idx);
    // The last flag of the shared row readers is false for stored tables and true for the work
    // tables of an import; the lambda supplies the column copy for each row.
    SlipShared_ReadSokoRows(Q, S, false,
                            [this](TFDQuery* AQ, TSokoMeisai_Rec& R) { Set_SokoMeisaiData(AQ, R); });
}

// Looks at the first line only, and answers false for a missing or empty list. ReadTegata does not
// use this test.
bool TDMQBPRMSLIP::HasTegataLines(const TSlip_Rec& SRec) const
{
    if (!SRec.Meisai_List || SRec.Meisai_List->Count() == 0)
        return false;
    const int T = MeisaiList_Get(SRec.Meisai_List, 0).TRADE_TYPE;
    return T == 410 || T == 810;
}

// Bills are read by the slip's DENPYO_SEQ whatever its first line is: a bill
// receipt whose first line is a cash line still has its bills. The bill kind
// follows the side of the tables (1 sales side, 2 purchase side), so that a
// sales slip never picks up the bills of a purchase slip of the same number.
void TDMQBPRMSLIP::ReadTegata(int Idx, bool IsUR)
{
    TSlip_Rec S = GetSlipRec(Idx);
    // The key comes from the head, so a slip whose DENPYO_SEQ is 0 has no bills to look for.
    if (S.DENPYO_SEQ <= 0)
        return;
    if (!PositionQuery(qryDrft, {S.DENPYO_SEQ, IsUR ? 1 : 2}))
        return;
    SlipShared_ReadTegataRows(qryDrft, S, false, [this](TFDQuery* AQ, TTegata_Rec& T) { Set_TegataData(AQ, T); });
    // The row reader is given the record itself and not just a list, so S is written back here,
    // unlike after the line readers.
    UpdateSlipRec(Idx, S);
}

void TDMQBPRMSLIP::MakeOldList()
{
    // Rebuilds the old list from nothing, with one entry for each slip in the list and in the same
    // order, so index i means the same slip in both.
    Clear_OldList();
    for (int i = 0; i < GetSlipCount(); ++i) {
        const TSlip_Rec S = GetSlipRec(i);
        TSlip_Rec C{};
        // The blank record is added first and filled afterwards by CopySlipRec, which is why C
        // must be put back at the last index with Update_OldRec.
        Add_OldRec(C);
        CopySlipRec(S, C);
        Update_OldRec(Get_OldCount() - 1, C);
    }
}

// ---- imported slips ------------------------------------------------------------------

void TDMQBPRMSLIP::ReadSlipDataWK(int ADataSeq, const QString& ID, bool IsUR)
{
    // Same course as ReadSlipData2 followed by MakeOldList, but on the work tables, where ADataSeq
    // is the first part of each key.
    CloseDataSets();
    SetDefaultData();
    const int Idx = GetSlipCount() - 1;
    // The slip's rows of the work tables come in one transaction of their
    // own when none is open, not in one for each table (the rows are held
    // by the queries once read).
    {
        // The block sets the lifetime of tr. If ReadDenpyoWK throws for a missing slip, the block
        // is left without reaching Commit.
        TFDOwnTransaction tr(FDManager()->FindConnection(DMConnectionName()));
        ReadDenpyoWK(Idx, ADataSeq, ID, IsUR);
        ReadMeisaiWK(Idx, ADataSeq, ID, IsUR);
        ReadSokoMeisaiWK(Idx, ADataSeq, ID, IsUR);
        ReadTegataWK(Idx, ADataSeq, IsUR);
        tr.Commit();
    }
    // Works on the lists in memory, so it can stay outside the transaction.
    MakeOldList();
}

void TDMQBPRMSLIP::ReadDenpyoWK(int Idx, int ADataSeq, const QString& ID, bool IsUR)
{
    TFDQuery* Q = IsUR ? qryWKURDen : qryWKSIDen;
    // An ID alone does not pick the row here; ADataSeq and ID together form the key.
    if (!PositionQuery(Q, {ADataSeq, ID}))
        throw Exception(QString::fromUtf8(SlipReadNotFound));
    TSlip_Rec S = GetSlipRec(Idx);
    Set_DenpyoData(Q, S);
    if (S.BANK_HIST_SEQ > 0)
        SetInfo_BankHist(S.BANK_HIST_SEQ, S);
    // The work-table columns come after Set_DenpyoData, because that call resets the record and
    // would wipe them.
    SlipShared_ReadWKDenpyoCols(Q, S);
    UpdateSlipRec(Idx, S);
}

void TDMQBPRMSLIP::ReadMeisaiWK(int Idx, int ADataSeq, const QString& ID, bool IsUR)
{
    TFDQuery* Q = IsUR ? qryWKURMei : qryWKSIMei;
    // As with stored slips, an import without lines leaves the head standing alone.
    if (!PositionQuery(Q, {ADataSeq, ID}))
        return;
    const TSlip_Rec S = GetSlipRec(Idx);
    SlipShared_ReadMeisaiRows(Q, S.Meisai_List, true,
                              [this](TFDQuery* AQ, TMeisai_Rec& M) { Set_MeisaiData(AQ, M); });
}

void TDMQBPRMSLIP::ReadSokoMeisaiWK(int Idx, int ADataSeq, const QString& ID, bool IsUR)
{
    TFDQuery* Q = nullptr;
    // The work-table twin of ReadSokoMeisai, with ADataSeq added to the key.
    if (!(IsUR ? GetQuery_WKURSoko(ADataSeq, ID, Q) : GetQuery_WKSISoko(ADataSeq, ID, Q)))
        return;
    const TSlip_Rec S = GetSlipRec(Idx);
    SlipShared_ReadSokoRows(Q, S, true,
                            [this](TFDQuery* AQ, TSokoMeisai_Rec& R) { Set_SokoMeisaiData(AQ, R); });
}

void TDMQBPRMSLIP::ReadTegataWK(int Idx, int ADataSeq, bool IsUR)
{
    TSlip_Rec S = GetSlipRec(Idx);
    if (S.DENPYO_SEQ <= 0)
        return;
    // The bill kind stays in the key as it does for stored slips, 1 for the sales side and 2 for
    // the purchase side, with ADataSeq in front.
    if (!PositionQuery(qryWKDrft, {ADataSeq, S.DENPYO_SEQ, IsUR ? 1 : 2}))
        return;
    SlipShared_ReadTegataRows(qryWKDrft, S, true, [this](TFDQuery* AQ, TTegata_Rec& T) { Set_TegataData(AQ, T); });
    UpdateSlipRec(Idx, S);
}

// ---- estimates --------------------------------------------------------------------------

// A missing estimate is an error like a missing slip: reading it as an empty
// estimate would let a screen store an estimate of nothing under its number.
void TDMQBPRMSLIP::ReadEstData(int Seq)
{
    CloseDataSets();
    // Estimates are read into a cleared list, which is what makes the fixed index 0 below correct.
    // ReadSlipData2 has no such clearing and works with the last index instead.
    ClearSlipList();
    SetDefaultData();
    TSlip_Rec S = GetSlipRec(0);
    if (!PositionQuery(qryESDenpyo, {Seq}))
        throw Exception(QString::fromUtf8(SlipReadNotFound));
    Set_EstDenpyoData(qryESDenpyo, S);
    // Stored before the lines are read. They go through the Meisai_List pointer, so no second
    // update is needed after them.
    UpdateSlipRec(0, S);
    // An estimate with a head but no lines is accepted. The rows go into the list S holds after
    // Set_EstDenpyoData, so they reach the slip only while InitSlipRec leaves that pointer in
    // place.
    if (PositionQuery(qryESMeisai, {Seq}))
        SlipShared_ReadMeisaiRows(qryESMeisai, S.Meisai_List, false,
                                  [this](TFDQuery* AQ, TMeisai_Rec& M) { Set_EstMeisaiData(AQ, M); });
}

// Follows ReadEstData with ADataSeq added to both keys. Neither estimate reader fills the old
// list; a caller that wants one has to call MakeOldList itself.
void TDMQBPRMSLIP::ReadEstDataWK(int ADataSeq, int Seq)
{
    CloseDataSets();
    ClearSlipList();
    SetDefaultData();
    TSlip_Rec S = GetSlipRec(0);
    if (!PositionQuery(qryWKESDen, {ADataSeq, Seq}))
        throw Exception(QString::fromUtf8(SlipReadNotFound));
    Set_EstDenpyoData(qryWKESDen, S);
    // These import columns are set after Set_EstDenpyoData, whose InitSlipRec would reset them.
    S.DATA_SEQ = SlipCol_Int(qryWKESDen, "DATA_SEQ");
    S.ERROR_NO = SlipCol_Int(qryWKESDen, "ERROR_NO");
    S.IS_DATA_UPDATE = SlipCol_Int(qryWKESDen, "IS_DATA_UPDATE");
    S.REAL_EST_SEQ = SlipCol_Int(qryWKESDen, "REAL_EST_SEQ");
    // Keeps the number the estimate was read under, so it stays known if EST_SEQ is changed later.
    S.WK_READ_EST_SEQ = S.EST_SEQ;
    UpdateSlipRec(0, S);
    if (PositionQuery(qryWKESMei, {ADataSeq, Seq}))
        SlipShared_ReadMeisaiRows(qryWKESMei, S.Meisai_List, true,
                                  [this](TFDQuery* AQ, TMeisai_Rec& M) { Set_EstMeisaiData(AQ, M); });
}

// ---- column copies ----------------------------------------------------------------------

void TDMQBPRMSLIP::Set_DenpyoData(TFDQuery* Q, TSlip_Rec& S)
{
    // Resets the record first, so columns the query lacks cannot show values of a slip read
    // earlier. Whatever a caller wants to add to S must therefore be set after this routine.
    InitSlipRec(S);
    // The shared helpers cover the head, stamp and input columns; the assignments below them add
    // the columns particular to slips. A new column goes into a helper only if the helper's other
    // users want it too.
    SlipShared_ReadHeadCols(Q, S);
    SlipShared_ReadStampCols(Q, S);
    SlipShared_ReadInputCols(Q, S);
    SlipCol_Text(Q, "BEFORE_DENPYO_ID", S.BEFORE_DENPYO_ID);
    SlipCol_Text(Q, "GROUP_DENPYO_ID", S.GROUP_DENPYO_ID);
    S.KND_UPD_DEL = SlipCol_Int(Q, "KND_UPD_DEL");
    S.IS_FIRST_DENPYO = SlipCol_Int(Q, "IS_FIRST_DENPYO");
    S.IS_LAST_DENPYO = SlipCol_Int(Q, "IS_LAST_DENPYO");
    S.IS_CHILD = SlipCol_Int(Q, "IS_CHILD");
    S.BIL_CSTM_CD = SlipCol_Int(Q, "BIL_CSTM_CD");
    S.BANK_SEQ = SlipCol_Int(Q, "BANK_SEQ");
    S.BANK_HIST_SEQ = SlipCol_Int(Q, "BANK_HIST_SEQ");
    S.KIND = SlipCol_Int(Q, "KIND");
    S.KND_PRT_DLV = SlipCol_Int(Q, "KND_PRT_DLV");
    S.KND_PRT_RCT = SlipCol_Int(Q, "KND_PRT_RCT");
    S.IS_PRT_MONI = SlipCol_Int(Q, "IS_PRT_MONI");
    S.IS_PRT_NIKKEI = SlipCol_Int(Q, "IS_PRT_NIKKEI");
    S.IS_PRT_TORIHIKI_MEISAI = SlipCol_Int(Q, "IS_PRT_TORIHIKI_MEISAI");
    S.BIL_PRT_YMD = SlipCol_Int(Q, "BIL_PRT_YMD");
    S.MOTO_SEQ = SlipCol_Int(Q, "MOTO_SEQ");
    S.KND_KW_CNV = SlipCol_Int(Q, "KND_KW_CNV");
    S.KND_CLSS_CD_SLIP = SlipCol_Int(Q, "KND_CLSS_CD_SLIP");
    S.IS_NOHINJI_ARI = SlipCol_Int(Q, "IS_NOHINJI_ARI");
    S.IS_SEIKYUJI_ARI = SlipCol_Int(Q, "IS_SEIKYUJI_ARI");
    S.IS_UTIZEI_ARI = SlipCol_Int(Q, "IS_UTIZEI_ARI");
    S.IS_HIKAZEI_ARI = SlipCol_Int(Q, "IS_HIKAZEI_ARI");
    S.EST_SEQ = SlipCol_Int(Q, "EST_SEQ");
    S.KND_MEISAI_INP = SlipCol_Int(Q, "KND_MEISAI_INP");
    S.KND_CMTX_SHIFT = SlipCol_Int(Q, "KND_CMTX_SHIFT");
    S.KND_CMTXACC = SlipCol_Int(Q, "KND_CMTXACC");
    S.TRD_GAK = SlipCol_Gak(Q, "TRD_GAK");
    S.KW_TRD_GAK = SlipCol_Gak(Q, "KW_TRD_GAK");
    S.CMTX_GAK = SlipCol_Gak(Q, "CMTX_GAK");
    S.KW_CMTX_GAK = SlipCol_Gak(Q, "KW_CMTX_GAK");
    S.SOTO_TRD_GAK = SlipCol_Gak(Q, "SOTO_TRD_GAK");
    S.SOTO_CMTX_GAK = SlipCol_Gak(Q, "SOTO_CMTX_GAK");
    S.UTI_TRD_GAK = SlipCol_Gak(Q, "UTI_TRD_GAK");
    S.UTI_CMTX_GAK = SlipCol_Gak(Q, "UTI_CMTX_GAK");
    S.ARARI_GAK = SlipCol_Gak(Q, "ARARI_GAK");
    // A rate among amounts, so it needs the 1/100 scale: a stored 2550 becomes 25.5.
    S.ARARI_RIT = SlipCol_Rit(Q, "ARARI_RIT");
    S.BIL_PRT_YOTEI_YMD = SlipCol_Int(Q, "BIL_PRT_YOTEI_YMD");
    S.RCV_PAY_YOTEI_YMD = SlipCol_Int(Q, "RCV_PAY_YOTEI_YMD");
    S.R_SEQNO = SlipCol_Int(Q, "R_SEQNO");
    S.IS_NOW_CNV = SlipCol_Int(Q, "IS_NOW_CNV");
    S.DSP_BIL_CSTM_CD = SlipCol_Int(Q, "DSP_BIL_CSTM_CD");
    S.AZU_SOKO_CD = SlipCol_Int(Q, "AZU_SOKO_CD");
    SlipCol_Text(Q, "AZU_SOKO_NM", S.AZU_SOKO_NM);
    S.DSP_AZU_SOKO_CD = SlipCol_Int(Q, "DSP_AZU_SOKO_CD");
    S.IS_FROM_CSV = SlipCol_Int(Q, "IS_FROM_CSV");
    // A second copy of the planned date as read, so that a later change to RCV_PAY_YOTEI_YMD can
    // be told from the stored value.
    S.WK_OLD_RCV_PAY_YOTEI_YMD = S.RCV_PAY_YOTEI_YMD;
}

void TDMQBPRMSLIP::Set_MeisaiData(TFDQuery* Q, TMeisai_Rec& M)
{
    // Starts each row from initial values, so nothing carries over from the line before when M is
    // reused.
    MeisaiRec_Init(M);
    SlipCol_Text(Q, "DENPYO_ID", M.DENPYO_ID);
    M.MEISAI_NO = SlipCol_Int(Q, "MEISAI_NO");
    SlipShared_ReadGoodsCols(Q, M);
    M.TRADE_SEQ = SlipCol_Int(Q, "TRADE_SEQ");
    M.TRADE_TYPE = SlipCol_Int(Q, "TRADE_TYPE");
    // Unit prices use the 1/10,000 scale and amounts do not: a stored 1234500 is a price of
    // 123.45. Exchanging SlipCol_Su and SlipCol_Gak would put the value out by a factor of 10,000.
    M.TRD_PRC1 = SlipCol_Su(Q, "TRD_PRC1");
    M.TRD_GAK = SlipCol_Gak(Q, "TRD_GAK");
    M.KW_TRD_GAK = SlipCol_Gak(Q, "KW_TRD_GAK");
    M.TRD_PRC2 = SlipCol_Su(Q, "TRD_PRC2");
    M.ARARI_GAK = SlipCol_Gak(Q, "ARARI_GAK");
    M.CMTX_GAK = SlipCol_Gak(Q, "CMTX_GAK");
    M.KW_CMTX_GAK = SlipCol_Gak(Q, "KW_CMTX_GAK");
    M.KND_KAZEI = SlipCol_Int(Q, "KND_KAZEI");
    M.KND_CMTX_SHIFT = SlipCol_Int(Q, "KND_CMTX_SHIFT");
    M.CMTX_RIT = SlipCol_Rit(Q, "CMTX_RIT");
    M.KIND = SlipCol_Int(Q, "KIND");
    M.KND_SET_GOODS = SlipCol_Int(Q, "KND_SET_GOODS");
    // This too is a price in 1/10,000 despite standing among the flags.
    M.UR_PRC_CMTX = SlipCol_Su(Q, "UR_PRC_CMTX");
    M.JIDO_SIWAKE_NO = SlipCol_Int(Q, "JIDO_SIWAKE_NO");
    SlipCol_Text(Q, "WTAX", M.WTAX);
    M.QB_WTAX = SlipCol_Int(Q, "QB_WTAX");
    SlipCol_Text(Q, "DC_ITEM_NM", M.DC_ITEM_NM);
    M.DC_ITEM_CD = SlipCol_Int(Q, "DC_ITEM_CD");
    SlipCol_Text(Q, "DC_SITM_CD", M.DC_SITM_CD);
    M.DC_REAL_CD = SlipCol_Int(Q, "DC_REAL_CD");
    SlipCol_Text(Q, "CC_ITEM_NM", M.CC_ITEM_NM);
    M.CC_ITEM_CD = SlipCol_Int(Q, "CC_ITEM_CD");
    SlipCol_Text(Q, "CC_SITM_CD", M.CC_SITM_CD);
    M.CC_REAL_CD = SlipCol_Int(Q, "CC_REAL_CD");
    M.KND_REC = SlipCol_Int(Q, "KND_REC");
}

void TDMQBPRMSLIP::Set_SokoMeisaiData(TFDQuery* Q, TSokoMeisai_Rec& R)
{
    // Assigning a fresh record clears the text fields along with the numbers.
    R = TSokoMeisai_Rec{};
    SlipCol_Text(Q, "DENPYO_ID", R.DENPYO_ID);
    // MEISAI_NO names the slip line the warehouse row belongs to, and SOKO_MEISAI_NO numbers the
    // rows within it.
    R.MEISAI_NO = SlipCol_Int(Q, "MEISAI_NO");
    R.SOKO_MEISAI_NO = SlipCol_Int(Q, "SOKO_MEISAI_NO");
    R.FRI_SOKO_CD = SlipCol_Int(Q, "FRI_SOKO_CD");
    SlipCol_Text(Q, "FRI_SOKO_NM", R.FRI_SOKO_NM);
    R.KND_SOKO_FRI = SlipCol_Int(Q, "KND_SOKO_FRI");
    R.UKE_SOKO_CD = SlipCol_Int(Q, "UKE_SOKO_CD");
    SlipCol_Text(Q, "UKE_SOKO_NM", R.UKE_SOKO_NM);
    R.KND_SOKO_UKE = SlipCol_Int(Q, "KND_SOKO_UKE");
    // A quantity, stored in 1/10,000 like the unit prices: 25000 means 2.5.
    R.TRD_SU = SlipCol_Su(Q, "TRD_SU");
    R.DSP_FRI_SOKO_CD = SlipCol_Int(Q, "DSP_FRI_SOKO_CD");
    R.DSP_UKE_SOKO_CD = SlipCol_Int(Q, "DSP_UKE_SOKO_CD");
}

void TDMQBPRMSLIP::Set_SokoMeisaiDataNS(TFDQuery* AQuery, TSokoMeisai_Rec& SokoRec)
{
    // Adds nothing of its own, so a change to Set_SokoMeisaiData applies to callers of both names.
    Set_SokoMeisaiData(AQuery, SokoRec);
}

void TDMQBPRMSLIP::Set_TegataData(TFDQuery* Q, TTegata_Rec& T)
{
    // Starts from an empty record; a column the query does not have stays 0 or blank.
    T = TTegata_Rec{};
    T.DRFT_SEQ = SlipCol_Int(Q, "DRFT_SEQ");
    T.KND_DRFT = SlipCol_Int(Q, "KND_DRFT");
    T.DRFT_REAL_CD = SlipCol_Int(Q, "DRFT_REAL_CD");
    SlipCol_Text(Q, "DRFT_SITM_CD", T.DRFT_SITM_CD);
    T.CAUSE_REAL_CD = SlipCol_Int(Q, "CAUSE_REAL_CD");
    T.DRFT_YMD = SlipCol_Int(Q, "DRFT_YMD");
    // A stored 99999999 is turned into 0, which is the value for "no date" elsewhere, while a real
    // date such as 20240531 stays. Without this, comparisons would take it for a day far in the
    // future.
    if (T.DRFT_YMD > 99999998)
        T.DRFT_YMD = 0;
    SlipCol_Text(Q, "DRFT_NO", T.DRFT_NO);
    T.DRFT_AMNT = SlipCol_Gak(Q, "DRFT_AMNT");
    T.INP_DENPYO_SEQ = SlipCol_Int(Q, "INP_DENPYO_SEQ");
    T.ACPT_YMD = SlipCol_Int(Q, "ACPT_YMD");
    T.CSTM_CD = SlipCol_Int(Q, "CSTM_CD");
    SlipCol_Text(Q, "CSTM_NM", T.CSTM_NM);
    SlipCol_Text(Q, "BRANCH_NM", T.BRANCH_NM);
    T.PAYEE_CD = SlipCol_Int(Q, "PAYEE_CD");
    SlipCol_Text(Q, "PAYEE_NM", T.PAYEE_NM);
    SlipCol_Text(Q, "PAYEE_BRANCH_NM", T.PAYEE_BRANCH_NM);
    T.PAY_PLC_REAL_CD = SlipCol_Int(Q, "PAY_PLC_REAL_CD");
    SlipCol_Text(Q, "PAY_PLC_SITM_CD", T.PAY_PLC_SITM_CD);
    SlipCol_Text(Q, "PAY_PLC_NM", T.PAY_PLC_NM);
    SlipCol_Text(Q, "DRFT_OTLN", T.DRFT_OTLN);
    T.DRW_DENPYO_SEQ = SlipCol_Int(Q, "DRW_DENPYO_SEQ");
    T.KND_DRW = SlipCol_Int(Q, "KND_DRW");
    T.DRW_YMD = SlipCol_Int(Q, "DRW_YMD");
    T.DRW_REAL_CD = SlipCol_Int(Q, "DRW_REAL_CD");
    SlipCol_Text(Q, "DRW_SITM_CD", T.DRW_SITM_CD);
    SlipCol_Text(Q, "DRW_BANK_NM", T.DRW_BANK_NM);
    T.DRW_CSTM_CD = SlipCol_Int(Q, "DRW_CSTM_CD");
    SlipCol_Text(Q, "DRW_CSTM_NM", T.DRW_CSTM_NM);
    T.STL_DENPYO_SEQ = SlipCol_Int(Q, "STL_DENPYO_SEQ");
    T.KND_STL = SlipCol_Int(Q, "KND_STL");
    T.STL_YMD = SlipCol_Int(Q, "STL_YMD");
    // The settlement date gets the same treatment as DRFT_YMD, so code using the record can test
    // for 0 in both.
    if (T.STL_YMD > 99999998)
        T.STL_YMD = 0;
    T.DRW_DRFT_REAL_CD = SlipCol_Int(Q, "DRW_DRFT_REAL_CD");
    SlipCol_Text(Q, "DRW_DRFT_SITM_CD", T.DRW_DRFT_SITM_CD);
}

void TDMQBPRMSLIP::Set_EstDenpyoData(TFDQuery* Q, TSlip_Rec& S)
{
    // The estimate uses the same record type as a slip. Fields that only slips have keep the
    // values InitSlipRec gives them.
    InitSlipRec(S);
    S.EST_SEQ = SlipCol_Int(Q, "EST_SEQ");
    SlipCol_Text(Q, "EST_NO", S.EST_NO);
    S.EST_YMD = SlipCol_Int(Q, "EST_YMD");
    S.CSTM_CD = SlipCol_Int(Q, "CSTM_CD");
    SlipCol_Text(Q, "CSTM_NM", S.CSTM_NM);
    SlipCol_Text(Q, "BRANCH_NM", S.BRANCH_NM);
    S.CSTM_CAT = SlipCol_Int(Q, "CSTM_CAT");
    S.CLSS_CD = SlipCol_Int(Q, "CLSS_CD");
    SlipCol_Text(Q, "CLSS_NM", S.CLSS_NM);
    S.TANTO_CD = SlipCol_Int(Q, "TANTO_CD");
    SlipCol_Text(Q, "TANTO_NM", S.TANTO_NM);
    S.IS_TASSEI = SlipCol_Int(Q, "IS_TASSEI");
    S.DLV_YMD = SlipCol_Int(Q, "DLV_YMD");
    SlipCol_Text(Q, "DLV_PLACE", S.DLV_PLACE);
    SlipCol_Text(Q, "AITE_TANTO", S.AITE_TANTO);
    S.AITE_KEISHO = SlipCol_Int(Q, "AITE_KEISHO");
    SlipCol_Text(Q, "PAY_STYLE", S.PAY_STYLE);
    // A text column in spite of its name, unlike EST_YMD and DLV_YMD, so it cannot be compared as
    // a yyyymmdd number.
    SlipCol_Text(Q, "YUKO_YMD", S.YUKO_YMD);
    // Estimate totals have fields of their own, so code reading TRD_GAK or CMTX_GAK of an
    // estimate's head does not see them.
    S.EST_GOKEI_GAK = SlipCol_Gak(Q, "EST_GOKEI_GAK");
    S.EST_CMTX_GAK = SlipCol_Gak(Q, "EST_CMTX_GAK");
    S.KW_EST_GOKEI_GAK = SlipCol_Gak(Q, "KW_EST_GOKEI_GAK");
    S.KW_EST_CMTX_GAK = SlipCol_Gak(Q, "KW_EST_CMTX_GAK");
    S.KND_CMTXACC = SlipCol_Int(Q, "KND_CMTXACC");
    S.KND_CMTX_SHIFT = SlipCol_Int(Q, "KND_CMTX_SHIFT");
    SlipCol_Text(Q, "EST_KENMEI", S.EST_KENMEI);
    S.KND_INP_DLV_YMD = SlipCol_Int(Q, "KND_INP_DLV_YMD");
    // The delivery date exists twice, as the number DLV_YMD and as this text; both are loaded and
    // neither is derived from the other here.
    SlipCol_Text(Q, "DLV_YMD_STR", S.DLV_YMD_STR);
    SlipShared_ReadInputCols(Q, S);
}

void TDMQBPRMSLIP::Set_EstMeisaiData(TFDQuery* Q, TMeisai_Rec& M)
{
    // Unlike Set_MeisaiData, this routine does not reset M first, so fields not copied here, such
    // as WTAX or the account codes, keep what the caller passed in. M has to arrive initialised.
    M.EST_SEQ = SlipCol_Int(Q, "EST_SEQ");
    M.MEISAI_NO = SlipCol_Int(Q, "MEISAI_NO");
    SlipShared_ReadGoodsCols(Q, M);
    M.TRADE_SEQ = SlipCol_Int(Q, "TRADE_SEQ");
    M.TRADE_TYPE = SlipCol_Int(Q, "TRADE_TYPE");
    // The same scales as for slip lines: prices through SlipCol_Su, amounts through SlipCol_Gak
    // and the rate through SlipCol_Rit.
    M.TRD_PRC1 = SlipCol_Su(Q, "TRD_PRC1");
    M.TRD_GAK = SlipCol_Gak(Q, "TRD_GAK");
    M.CMTX_GAK = SlipCol_Gak(Q, "CMTX_GAK");
    M.KW_TRD_GAK = SlipCol_Gak(Q, "KW_TRD_GAK");
    M.KW_CMTX_GAK = SlipCol_Gak(Q, "KW_CMTX_GAK");
    M.CMTX_RIT = SlipCol_Rit(Q, "CMTX_RIT");
    M.KND_KAZEI = SlipCol_Int(Q, "KND_KAZEI");
    M.KND_CMTX_SHIFT = SlipCol_Int(Q, "KND_CMTX_SHIFT");
    M.KND_SET_GOODS = SlipCol_Int(Q, "KND_SET_GOODS");
    M.UR_PRC_CMTX = SlipCol_Su(Q, "UR_PRC_CMTX");
}
