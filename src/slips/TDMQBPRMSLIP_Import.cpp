// TDMQBPRMSLIP: slips and estimates that arrive from peer PCs or other
// systems - their error checks against this company's masters, settings,
// open period and accounting link, and their repair into new slips.
#include "slips/TDMQBPRMSLIP.h"
#include "slips/TDMQBPRMSLIP_Shared.h"

#include "core/TDM_MOSINFO.h"
#include "platform/db/FDQuery.h"
#include "shell/QBTextUtils.h"
#include "shell/TObj_List.h"

#include <QDate>
#include <algorithm>
#include <iterator>

namespace {

// Reads 0 when DM_MOSINFO has not been created, so callers must be able to live with a zero date.
int SlipImportMos(int Idx, const char* Column)
{
    return DM_MOSINFO ? DM_MOSINFO->AsInteger(Idx, QString::fromLatin1(Column)) : 0;
}

// Splits yyyymmdd and lets QDate judge the parts: 20240230 becomes 2024, 2, 30 and fails, while
// 20240229 passes. Zero and negative values fail before the split.
bool SlipImportValidYmd(int Ymd)
{
    return Ymd > 0 && QDate(Ymd / 10000, (Ymd / 100) % 100, Ymd % 100).isValid();
}

// Decides two things in CheckSlipErrors: whether the entry mode is checked at all, and which error
// number a missing CLSS_CD or TANTO_CD gets.
bool SlipImportIsGoodsKind(int Kind)
{
    return Kind == 1 || Kind == 2 || Kind == 5 || Kind == 6;
}

// Records an error kind; the first one found gives the result.
void SlipImportAdd(TErrorTypes& ErrTypes, int& First, TErrorType AType)
{
    // Each error goes into ErrTypes, but First is set only while it is still 0, so the order of
    // the checks decides which number the caller gets back.
    ErrTypes << AType;
    if (First == 0)
        First = TDMQBPRMSLIP::ErrorNumber(AType);
}

} // namespace

int TDMQBPRMSLIP::ErrorNumber(TErrorType AType)
{
    // Indexed by the ordinal of TErrorType, so this table must keep the same order and length as
    // the enum. Ordinal 8, for example, gives 50 and ordinal 13 gives 91. A value outside the
    // table gives 0, which callers read as no error.
    static const int Numbers[] = {1,  2,  3,  4,  5,   6,   7,   8,   50,  51,  52,  53,  54,
                                  91, 101, 102, 103, 104, 105, 106, 153, 154, 201, 202, 203};
    const int i = static_cast<int>(AType);
    return (i >= 0 && i < int(std::size(Numbers))) ? Numbers[i] : 0;
}

// ---- the checks --------------------------------------------------------------------------

bool TDMQBPRMSLIP::IsDateInOpenPeriod(const TSlip_Rec& SRec)
{
    // Both bounds are inclusive. Without DM_MOSINFO they read 0, so every positive trade date
    // falls outside the period.
    if (SRec.TRD_YMD < SlipImportMos(60, "ST_YMD") || SRec.TRD_YMD > SlipImportMos(62, "ED_YMD"))
        return false;
    // CheckKWDate runs with NoDispMessage set. The earlier value is put back on the normal path
    // and on an exception; otherwise later checks would stay silent, or a caller that had already
    // set the flag would lose it.
    const bool Saved = NoDispMessage;
    NoDispMessage = true;
    bool Ok = false;
    try {
        Ok = CheckKWDate(SRec);
    } catch (...) {
        NoDispMessage = Saved;
        throw;
    }
    NoDispMessage = Saved;
    return Ok;
}

// Kinds 1 and 2 need a KIND as soon as the trade date gives table 1 or 2. Kind 4 needs one only if
// at least one of its lines carries a KIND above 0.
bool TDMQBPRMSLIP::NeedsBusinessKind(const TSlip_Rec& SRec)
{
    const int Kind = SRec.KND_DENPYO_INP;
    if (Kind != 1 && Kind != 2 && Kind != 4)
        return false;
    const int Tbl = GetJigyoTableNo(SRec.TRD_YMD);
    if (Tbl != 1 && Tbl != 2)
        return false;
    if (Kind != 4)
        return true;
    for (int i = 0; SRec.Meisai_List && i < SRec.Meisai_List->Count(); ++i)
        if (MeisaiList_Get(SRec.Meisai_List, i).KIND > 0)
            return true;
    return false;
}

// Goes by the line's WTAX code and the slip's trade date alone; the slip kind plays no part here,
// unlike in NeedsBusinessKind.
bool TDMQBPRMSLIP::LineNeedsBusinessKind(const TSlip_Rec& SRec, const TMeisai_Rec& MRec)
{
    const QString W = FixedToStr(MRec.WTAX);
    if (W != QLatin1String("1") && W != QLatin1String("11"))
        return false;
    const int Tbl = GetJigyoTableNo(SRec.TRD_YMD);
    return Tbl == 1 || Tbl == 2;
}

// Moves qryToku to the billing customer, so a caller that still needs its own row there must
// position it again.
bool TDMQBPRMSLIP::IsInvoiceIssued(const TSlip_Rec& SRec)
{
    if (SRec.KND_DENPYO_INP != 2 && SRec.KND_DENPYO_INP != 4)
        return false;
    if (!PositionQuery(qryToku, {SRec.BIL_CSTM_CD}))
        return false;
    // The last invoice must reach the later of the trade date and the scheduled invoice date. With
    // 20240510 and 20240531, a last invoice of 20240520 does not cover the slip, but one of
    // 20240531 does.
    const int B = SlipCol_Int(qryToku, "BIL_LAST_PRT_YMD");
    if (B < std::max(SRec.TRD_YMD, SRec.BIL_PRT_YOTEI_YMD))
        return false;
    qryBLRireki->Close();
    qryBLRireki->ParamByName(QStringLiteral("CSTM_CD"))->SetAsInteger(SRec.BIL_CSTM_CD);
    qryBLRireki->ParamByName(QStringLiteral("PRT_YMD"))->SetAsInteger(B);
    qryBLRireki->Open();
    // The history row of that invoice can still cancel the result: KND_NEED_PRT 2 does so for both
    // kinds, 1 only for kind 4. If there is no history row, the invoice counts as issued.
    if (!qryBLRireki->IsEmpty()) {
        const int Need = SlipCol_Int(qryBLRireki, "KND_NEED_PRT");
        if (Need == 2 || (SRec.KND_DENPYO_INP == 4 && Need == 1))
            return false;
    }
    return true;
}

bool TDMQBPRMSLIP::CheckErrorBil_PUB(const TSlip_Rec& SRec)
{
    return IsInvoiceIssued(SRec);
}

// Does not empty ErrTypes; the reading variants do that first. A bad date or entry mode ends the
// check at once, while all later errors are collected together.
int TDMQBPRMSLIP::CheckSlipErrors(const TSlip_Rec& S, TErrorTypes& ErrTypes)
{
    int First = 0;
    const int Kind = S.KND_DENPYO_INP;
    if (!IsDateInOpenPeriod(S)) {
        SlipImportAdd(ErrTypes, First, ERR_201);
        return First;
    }
    if (SlipImportIsGoodsKind(Kind)) {
        const int Mode = GetKindInp(Kind);
        // Mode 1 accepts only KND_MEISAI_INP 1, and mode 2 accepts anything but 1. Any other mode
        // fails for every goods slip.
        const bool Ok = (Mode == 1 && S.KND_MEISAI_INP == 1) || (Mode == 2 && S.KND_MEISAI_INP != 1);
        if (!Ok) {
            SlipImportAdd(ErrTypes, First, ERR_203);
            return First;
        }
    }
    if (Kind > 4) {
        if (!PositionQuery(qrySire, {S.CSTM_CD}))
            SlipImportAdd(ErrTypes, First, ERR_001);
    } else {
        if (!PositionQuery(qryToku, {S.CSTM_CD}))
            SlipImportAdd(ErrTypes, First, ERR_001);
        // The billing customer must exist and be a billing target. The lookup has to come first,
        // because IS_BIL_TARGET is read from the row it positions.
        if ((Kind == 2 || Kind == 4)
            && (!PositionQuery(qryToku, {S.BIL_CSTM_CD}) || SlipCol_Int(qryToku, "IS_BIL_TARGET") != 1))
            SlipImportAdd(ErrTypes, First, ERR_001);
    }
    if (CtrlInteger(QStringLiteral("IS_USE_CAT")) == 1 && !PositionQuery(qryCategory, {S.CSTM_CAT}))
        SlipImportAdd(ErrTypes, First, ERR_101);
    // A BANK_SEQ of 0 means no bank was given and is not an error.
    if (S.BANK_SEQ > 0 && !PositionQuery(qryBank, {S.BANK_SEQ}))
        SlipImportAdd(ErrTypes, First, ERR_002);
    if (CtrlInteger(QStringLiteral("IS_USE_CLSS")) == 1 && !PositionQuery(qryClss, {S.CLSS_CD}))
        SlipImportAdd(ErrTypes, First, SlipImportIsGoodsKind(Kind) ? ERR_003 : ERR_103);
    if (CtrlInteger(QStringLiteral("IS_USE_TANTO")) == 1 && !PositionQuery(qryTanto, {S.TANTO_CD}))
        SlipImportAdd(ErrTypes, First, SlipImportIsGoodsKind(Kind) ? ERR_004 : ERR_104);
    // Checked in both directions: a required KIND that is missing gives 5, and a KIND on a slip
    // that takes none gives 105.
    const bool Needs = NeedsBusinessKind(S);
    if (Needs && S.KIND <= 0)
        SlipImportAdd(ErrTypes, First, ERR_005);
    else if (!Needs && S.KIND > 0)
        SlipImportAdd(ErrTypes, First, ERR_105);
    if (S.WKD_DRFT_YMD > 0 && S.WKD_DRFT_YMD < S.TRD_YMD)
        SlipImportAdd(ErrTypes, First, ERR_006);
    // A start date of 0 switches this check off. From that date on, a slip may carry neither a
    // WKD_DRFT_YMD nor a WKD_DRFT_NO.
    const int Rendo = CtrlInteger(QStringLiteral("RENDO_START_YMD"));
    if (Rendo > 0 && S.TRD_YMD >= Rendo && (S.WKD_DRFT_YMD > 0 || !FixedToStr(S.WKD_DRFT_NO).isEmpty()))
        SlipImportAdd(ErrTypes, First, ERR_106);
    if (IsInvoiceIssued(S))
        SlipImportAdd(ErrTypes, First, ERR_091);
    // A slip without a line list counts as having no lines.
    const int Lines = S.Meisai_List ? S.Meisai_List->Count() : 0;
    if (Lines == 0)
        SlipImportAdd(ErrTypes, First, ERR_050);
    // Every line is checked even after an error, so ErrTypes is complete. Errors of the slip head
    // win in the result: head error 101 with line error 51 returns 101.
    int FirstLine = 0;
    for (int i = 0; i < Lines; ++i) {
        const int R = CheckLineErrors(S, MeisaiList_Get(S.Meisai_List, i), ErrTypes);
        if (FirstLine == 0)
            FirstLine = R;
    }
    return First != 0 ? First : FirstLine;
}

int TDMQBPRMSLIP::CheckLineErrors(const TSlip_Rec& SRec, const TMeisai_Rec& M, TErrorTypes& ErrTypes)
{
    int First = 0;
    // Stock movement lines carry no trade type at all (their tables have no
    // such column): only goods slips and money slips can miss one.
    if (M.TRADE_TYPE == 0 && !IsNSDenpyoKind(SRec.KND_DENPYO_INP))
        SlipImportAdd(ErrTypes, First, ERR_051);
    // Slips are checked by INP_GOODS_CD, estimates by GOODS_CD; ByGoodsCd in RepairImportedGoods
    // makes the same distinction.
    if (IsGoodsMissing(FixedToStr(M.INP_GOODS_CD)))
        SlipImportAdd(ErrTypes, First, ERR_052);
    if (CtrlInteger(QStringLiteral("IS_USE_GR")) == 1 && M.GOODS_GR > 0 && !PositionQuery(qryGoodsGR, {M.GOODS_GR}))
        SlipImportAdd(ErrTypes, First, ERR_153);
    const bool Needs = LineNeedsBusinessKind(SRec, M);
    if (Needs && M.KIND <= 0)
        SlipImportAdd(ErrTypes, First, ERR_054);
    else if (!Needs && M.KIND > 0)
        SlipImportAdd(ErrTypes, First, ERR_154);
    return First;
}

// Unlike a slip, an estimate is not held to the open period; its date only has to exist in the
// calendar.
int TDMQBPRMSLIP::CheckEstmErrors(const TSlip_Rec& S, TErrorTypes& ErrTypes)
{
    int First = 0;
    if (!SlipImportValidYmd(S.EST_YMD)) {
        SlipImportAdd(ErrTypes, First, ERR_201);
        return First;
    }
    if (GetKindInp(1) != 1) {
        SlipImportAdd(ErrTypes, First, ERR_203);
        return First;
    }
    if (!PositionQuery(qryToku, {S.CSTM_CD}))
        SlipImportAdd(ErrTypes, First, ERR_001);
    if (CtrlInteger(QStringLiteral("IS_USE_CAT")) == 1 && !PositionQuery(qryCategory, {S.CSTM_CAT}))
        SlipImportAdd(ErrTypes, First, ERR_101);
    if (CtrlInteger(QStringLiteral("IS_USE_CLSS")) == 1 && !PositionQuery(qryClss, {S.CLSS_CD}))
        SlipImportAdd(ErrTypes, First, ERR_103);
    if (CtrlInteger(QStringLiteral("IS_USE_TANTO")) == 1 && !PositionQuery(qryTanto, {S.TANTO_CD}))
        SlipImportAdd(ErrTypes, First, ERR_004);
    // A delivery date of 0 means none and passes.
    if (S.DLV_YMD > 0 && !SlipImportValidYmd(S.DLV_YMD))
        SlipImportAdd(ErrTypes, First, ERR_007);
    const int Lines = S.Meisai_List ? S.Meisai_List->Count() : 0;
    if (Lines == 0)
        SlipImportAdd(ErrTypes, First, ERR_050);
    int FirstLine = 0;
    for (int i = 0; i < Lines; ++i) {
        const int R = CheckEstmLineErrors(MeisaiList_Get(S.Meisai_List, i), ErrTypes);
        if (FirstLine == 0)
            FirstLine = R;
    }
    return First != 0 ? First : FirstLine;
}

int TDMQBPRMSLIP::CheckEstmLineErrors(const TMeisai_Rec& M, TErrorTypes& ErrTypes)
{
    int First = 0;
    if (M.TRADE_TYPE == 0)
        SlipImportAdd(ErrTypes, First, ERR_051);
    if (IsGoodsMissing(FixedToStr(M.GOODS_CD)))
        SlipImportAdd(ErrTypes, First, ERR_052);
    if (CtrlInteger(QStringLiteral("IS_USE_GR")) == 1 && M.GOODS_GR > 0 && !PositionQuery(qryGoodsGR, {M.GOODS_GR}))
        SlipImportAdd(ErrTypes, First, ERR_153);
    return First;
}

// Through the goods cache: a run over many imported slips of the same
// goods reads each goods row once.
bool TDMQBPRMSLIP::IsGoodsMissing(const QString& GoodsCd)
{
    // A line without a goods code is allowed and is not a missing one.
    if (GoodsCd.isEmpty())
        return false;
    return FixedToStr(GetInfo_GoodsByList(GoodsCd, false).GOODS_CD).isEmpty();
}

// ---- the reading variants -----------------------------------------------------------------

int TDMQBPRMSLIP::CheckErrorSlip(const QString& AID, bool IsUR, TErrorTypes& ErrTypes)
{
    ErrTypes.Clear();
    // Replaces whatever the slip list held, so a caller loses slips it had loaded there. The slip
    // just read is then record 0.
    ClearSlipList();
    ReadSlipData(AID, IsUR);
    return CheckSlipErrors(GetSlipRec(0), ErrTypes);
}

int TDMQBPRMSLIP::CheckErrorSlipWK(int ADataSeq, const QString& AID, bool IsUR, TErrorTypes& ErrTypes)
{
    ErrTypes.Clear();
    ClearSlipList();
    ReadSlipDataWK(ADataSeq, AID, IsUR);
    return CheckSlipErrors(GetSlipRec(0), ErrTypes);
}

int TDMQBPRMSLIP::CheckErrorNSSlip(const QString& AID, TErrorTypes& ErrTypes)
{
    ErrTypes.Clear();
    ClearSlipList();
    Read_NSSlipData(AID);
    return CheckSlipErrors(GetSlipRec(0), ErrTypes);
}

int TDMQBPRMSLIP::CheckErrorNSSlipWK(int ADataSeq, const QString& AID, TErrorTypes& ErrTypes)
{
    ErrTypes.Clear();
    ClearSlipList();
    Read_NSSlipDataWK(ADataSeq, AID);
    return CheckSlipErrors(GetSlipRec(0), ErrTypes);
}

// Checks a record the caller already holds, leaving the slip list alone and adding to whatever
// ErrTypes contains.
int TDMQBPRMSLIP::CheckErrorSlipRec(const TSlip_Rec& SRec, TErrorTypes& ErrTypes)
{
    return CheckSlipErrors(SRec, ErrTypes);
}

int TDMQBPRMSLIP::CheckErrorEstm(int ASeq, TErrorTypes& ErrTypes)
{
    ErrTypes.Clear();
    ClearSlipList();
    ReadEstData(ASeq);
    return CheckEstmErrors(GetSlipRec(0), ErrTypes);
}

int TDMQBPRMSLIP::CheckErrorEstmWK(int ADataSeq, int ASeq, TErrorTypes& ErrTypes)
{
    ErrTypes.Clear();
    ClearSlipList();
    ReadEstDataWK(ADataSeq, ASeq);
    return CheckEstmErrors(GetSlipRec(0), ErrTypes);
}

// ---- imported slips as new slips -----------------------------------------------------------

// The goods error is found line by line: only the lines whose own goods code
// names no goods lose their goods; the other lines of the slip keep theirs.
void TDMQBPRMSLIP::RepairImportedGoods(TMeisai_Rec& MRec, const TErrorTypes& ErrTypes, bool ByGoodsCd)
{
    // ErrTypes speaks for the whole slip, so it only tells whether a lookup is worthwhile; the
    // test below picks the lines concerned.
    if (!ErrTypes.Contains(ERR_052))
        return;
    if (!IsGoodsMissing(FixedToStr(ByGoodsCd ? MRec.GOODS_CD : MRec.INP_GOODS_CD)))
        return;
    StrToFixed(MRec.GOODS_CD, 16, QB_DELETED_GOODS_CD);
    MRec.GOODS_SEQ = 0;
}

// Returns the number found before the repairs, so a nonzero result does not mean the repaired slip
// still has that error. The repaired slip is left in record 0 of the slip list.
int TDMQBPRMSLIP::MakeReadDataSlip(int ADataSeq, const QString& ID, bool IsUR, TErrorTypes& ErrTypes)
{
    ClearSlipList();
    ReadSlipDataWK(ADataSeq, ID, IsUR);
    // The check of the slip just read (CheckErrorSlipWK would read it again).
    ErrTypes.Clear();
    const int Result = CheckSlipErrors(GetSlipRec(0), ErrTypes);
    TSlip_Rec S = GetSlipRec(0);

    const int Kind = S.KND_DENPYO_INP;
    // Picks the number series: kinds 1 and 2 use 1, kinds 5 and 6 use 2, kind 4 uses 3 and the
    // rest use 4.
    const int NoKind = (Kind == 1 || Kind == 2) ? 1 : ((Kind == 5 || Kind == 6) ? 2 : (Kind == 4 ? 3 : 4));
    // A number is drawn only if the slip arrived without one; an existing number is kept.
    if (GetInfoSlipNo(NoKind) == 1 && FixedToStr(S.SLIP_NO).isEmpty())
        StrToFixed(S.SLIP_NO, 6, GetSlipNo(NoKind));

    SlipShared_RepairImportedHead(*this, S, ErrTypes);
    S.IS_PRT_NIKKEI = 0;
    S.IS_PRT_TORIHIKI_MEISAI = 0;
    const int Tbl = GetJigyoTableNo(S.TRD_YMD);
    if (ErrTypes.Contains(ERR_105) || (Tbl != 1 && Tbl != 2))
        S.KIND = 0;

    if (S.EST_SEQ > 0 && PositionQuery(qryWKESDen, {ADataSeq, S.EST_SEQ})) {
        // EST_SEQ must be replaced by REAL_EST_SEQ before GetEstmOTLN is called, which looks the
        // outline up by the new value. An outline the slip already has is not overwritten.
        S.EST_SEQ = SlipCol_Int(qryWKESDen, "REAL_EST_SEQ");
        if (FixedToStr(S.DENPYO_OTLN).isEmpty() && GetEstmOTLNKind() == 1)
            StrToFixed(S.DENPYO_OTLN, 52, GetEstmOTLN(S.EST_SEQ));
    }

    SlipShared_RepairImportedLines(*this, S, ErrTypes, false, true);
    // The repairs were made on the copy S, so without this call the list would keep the record as
    // it was read.
    UpdateSlipRec(0, S);
    return Result;
}

int TDMQBPRMSLIP::MakeReadDataEstm(int ADataSeq, int EstSeq, TErrorTypes& ErrTypes)
{
    ClearSlipList();
    ReadEstDataWK(ADataSeq, EstSeq);
    const int Result = CheckErrorEstmWK(ADataSeq, EstSeq, ErrTypes);
    // Taken only after CheckErrorEstmWK, which clears the slip list and fills it again.
    TSlip_Rec S = GetSlipRec(0);

    if (FixedToStr(S.EST_NO).isEmpty())
        StrToFixed(S.EST_NO, 6, GetEstNo());
    SlipShared_RepairImportedHead(*this, S, ErrTypes);

    SlipShared_RepairImportedLines(*this, S, ErrTypes, true, false);
    UpdateSlipRec(0, S);
    return Result;
}
