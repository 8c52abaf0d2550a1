// TDMQBPRMSLIP: stock movement slips (kinds 11 to 17) in the slip model -
// reading, preparing a correction, the change rules, status texts and the
// repair of imported ones - and the warehouse-line services that goods slips
// use too.
#include "slips/TDMQBPRMSLIP.h"
#include "slips/TDMQBPRMSLIP_Shared.h"

#include "core/TDM_MOSINFO.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBMessage.h"
#include "shell/TObj_List.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace {

// First day of the first open month (processing month 60).
int SlipStockFirstOpenYmd()
{
    // Without the information module the limit is 0, and then no slip date counts as lying in a
    // closed month.
    return DM_MOSINFO ? DM_MOSINFO->AsInteger(60, QStringLiteral("ST_YMD")) : 0;
}

} // namespace

// ---- reading -----------------------------------------------------------------------

void TDMQBPRMSLIP::Read_NSSlipData(const QString& ID)
{
    // The reading itself is in Read_NSSlipData2. MakeOldList comes last so that it works on the
    // complete slip, with its lines and warehouse rows.
    Read_NSSlipData2(ID);
    MakeOldList();
}

void TDMQBPRMSLIP::Read_NSSlipData2(const QString& ID)
{
    CloseDataSets();
    SetDefaultData();
    // Taken after SetDefaultData, so that it names the last slip of the list as that call leaves
    // it.
    const int Idx = GetSlipCount() - 1;
    // The order matters: the header step initialises the slip record, and the warehouse rows need
    // the lines to be in place because they are attached by line number.
    Read_NSDenpyoData(Idx, ID);
    Read_NSMeisaiData(Idx, ID);
    Read_NSSokoData(Idx, ID);
}

// The same path for an imported slip in the work tables, where ADataSeq and ID together select the
// data. The steps also take over DATA_SEQ and the keys under which the slip was read.
void TDMQBPRMSLIP::Read_NSSlipDataWK(int ADataSeq, const QString& ID)
{
    CloseDataSets();
    SetDefaultData();
    const int Idx = GetSlipCount() - 1;
    Read_NSDenpyoDataWK(Idx, ADataSeq, ID);
    Read_NSMeisaiDataWK(Idx, ADataSeq, ID);
    Read_NSSokoDataWK(Idx, ADataSeq, ID);
    MakeOldList();
}

void TDMQBPRMSLIP::Read_NSDenpyoData(int Idx, const QString& ID)
{
    TFDQuery* Q = nullptr;
    // A slip without a header cannot be used, so this raises an exception, while missing lines or
    // warehouse rows merely leave their lists unfilled.
    if (!GetQuery_NSDENPYO(ID, Q))
        throw Exception(QStringLiteral("伝票の検索に失敗しました"));
    // GetSlipRec returns a record to work on, so the filled header has to be put back with
    // UpdateSlipRec.
    TSlip_Rec S = GetSlipRec(Idx);
    Set_NSDenpyoData(Q, S);
    UpdateSlipRec(Idx, S);
}

void TDMQBPRMSLIP::Read_NSMeisaiData(int Idx, const QString& ID)
{
    TFDQuery* Q = nullptr;
    if (!GetQuery_NSMEISAI(ID, Q))
        return;
    // No write-back of the slip is needed here, because the rows are added through the Meisai_List
    // pointer that the copy shares with the stored slip.
    const TSlip_Rec S = GetSlipRec(Idx);
    SlipShared_ReadMeisaiRows(Q, S.Meisai_List, false,
                              [this](TFDQuery* AQ, TMeisai_Rec& M) { Set_NSMeisaiData(AQ, M); });
}

void TDMQBPRMSLIP::Read_NSSokoData(int Idx, const QString& ID)
{
    TFDQuery* Q = nullptr;
    if (!GetQuery_NSSoko(ID, Q))
        return;
    // The slip is fetched again after the line step, and each row finds its line through
    // Meisai_List, so Read_NSMeisaiData must have run before.
    const TSlip_Rec S = GetSlipRec(Idx);
    SlipShared_ReadSokoRows(Q, S, false,
                            [this](TFDQuery* AQ, TSokoMeisai_Rec& R) { Set_SokoMeisaiDataNS(AQ, R); });
}

void TDMQBPRMSLIP::Read_NSDenpyoDataWK(int Idx, int ADataSeq, const QString& ID)
{
    TFDQuery* Q = nullptr;
    if (!GetQuery_WKNSDEN(ADataSeq, ID, Q))
        throw Exception(QStringLiteral("伝票の検索に失敗しました"));
    TSlip_Rec S = GetSlipRec(Idx);
    Set_NSDenpyoData(Q, S);
    // Must follow Set_NSDenpyoData: it copies the slip's ID and sequence number out of S, and
    // Set_NSDenpyoData starts by initialising S, which would undo anything set earlier.
    SlipShared_ReadWKDenpyoCols(Q, S);
    UpdateSlipRec(Idx, S);
}

void TDMQBPRMSLIP::Read_NSMeisaiDataWK(int Idx, int ADataSeq, const QString& ID)
{
    TFDQuery* Q = nullptr;
    if (!GetQuery_WKNSMEI(ADataSeq, ID, Q))
        return;
    const TSlip_Rec S = GetSlipRec(Idx);
    // The true makes each line keep its DATA_SEQ, which stored slips do not have.
    SlipShared_ReadMeisaiRows(Q, S.Meisai_List, true,
                              [this](TFDQuery* AQ, TMeisai_Rec& M) { Set_NSMeisaiData(AQ, M); });
}

void TDMQBPRMSLIP::Read_NSSokoDataWK(int Idx, int ADataSeq, const QString& ID)
{
    TFDQuery* Q = nullptr;
    if (!GetQuery_WKNSSoko(ADataSeq, ID, Q))
        return;
    const TSlip_Rec S = GetSlipRec(Idx);
    SlipShared_ReadSokoRows(Q, S, true,
                            [this](TFDQuery* AQ, TSokoMeisai_Rec& R) { Set_SokoMeisaiDataNS(AQ, R); });
}

void TDMQBPRMSLIP::Set_NSDenpyoData(TFDQuery* Q, TSlip_Rec& S)
{
    // Initialised first so that fields no column fills start from their defaults and not from
    // values of an earlier slip.
    InitSlipRec(S);
    SlipShared_ReadHeadCols(Q, S);
    S.FRI_SOKO_CD = SlipCol_Int(Q, "FRI_SOKO_CD");
    SlipCol_Text(Q, "FRI_SOKO_NM", S.FRI_SOKO_NM);
    S.UKE_SOKO_CD = SlipCol_Int(Q, "UKE_SOKO_CD");
    SlipCol_Text(Q, "UKE_SOKO_NM", S.UKE_SOKO_NM);
    SlipShared_ReadStampCols(Q, S);
    SlipShared_ReadInputCols(Q, S);
    S.DSP_FRI_SOKO_CD = SlipCol_Int(Q, "DSP_FRI_SOKO_CD");
    S.DSP_UKE_SOKO_CD = SlipCol_Int(Q, "DSP_UKE_SOKO_CD");
}

void TDMQBPRMSLIP::Set_NSMeisaiData(TFDQuery* Q, TMeisai_Rec& M)
{
    // Clears the line before the columns are copied; DATA_SEQ of imported lines is therefore set
    // by the row loop after this method returns.
    MeisaiRec_Init(M);
    SlipCol_Text(Q, "DENPYO_ID", M.DENPYO_ID);
    M.MEISAI_NO = SlipCol_Int(Q, "MEISAI_NO");
    SlipShared_ReadGoodsCols(Q, M);
}

// ---- preparing ------------------------------------------------------------------------

void TDMQBPRMSLIP::MakeEditNyuSyuSlip(int Kind, bool IsTeisei)
{
    (void)Kind;
    (void)IsTeisei;
    // The list is emptied first, so the slip that Denpyo_ID names ends up as slip 0, which is the
    // one edited below. Kind and IsTeisei have no influence on the result.
    ClearSlipList();
    Read_NSSlipData(Denpyo_ID);
    TSlip_Rec S = GetSlipRec(0);
    // The slip is marked as a normal version, since 1 to 5 would make SlipShared_CanModifyBase
    // refuse it. MakeOldList already ran inside the read, so this change and the new warehouse
    // names come after it.
    S.KND_UPD_DEL = 0;
    SetSokoNewName(S);
    UpdateSlipRec(0, S);
}

// Loads an imported slip, checks it and repairs what the check reports. The return value and
// ErrTypes describe the slip before the repair, so the caller can still tell what was wrong.
int TDMQBPRMSLIP::MakeReadDataNyuSyuSlip(int ADataSeq, const QString& ID, TErrorTypes& ErrTypes)
{
    ClearSlipList();
    Read_NSSlipDataWK(ADataSeq, ID);
    // The check reads the slip into slip 0 again; what is repaired below is
    // that fresh copy.
    const int Result = CheckErrorNSSlipWK(ADataSeq, ID, ErrTypes);
    TSlip_Rec S = GetSlipRec(0);

    const int Kind = S.KND_DENPYO_INP;
    // Picks the number series: 5 for kinds 11 and 12, 6 for 13 and 14, and 7 for the rest. An
    // imported slip of kind 13 without a number thus draws from series 6.
    const int NoKind = (Kind == 11 || Kind == 12) ? 5 : ((Kind == 13 || Kind == 14) ? 6 : 7);
    // A number is drawn only if the series setting is 1 and the slip has none, so a number that
    // came with the import is kept.
    if (GetInfoSlipNo(NoKind) == 1 && FixedToStr(S.SLIP_NO).isEmpty())
        StrToFixed(S.SLIP_NO, 6, GetSlipNo(NoKind));

    SlipShared_RepairImportedHead(*this, S, ErrTypes);
    // Goods are matched by INP_GOODS_CD and line kinds stay as they are. The lines are updated in
    // their list directly, whereas the head and the slip number exist only in S until
    // UpdateSlipRec below.
    SlipShared_RepairImportedLines(*this, S, ErrTypes, false, false);
    UpdateSlipRec(0, S);
    return Result;
}

// ---- change rules and status -----------------------------------------------------------

bool TDMQBPRMSLIP::CanModifyNyuSyuSlip(const TSlip_Rec& SRec)
{
    // Adds the month rule to the shared rules. With a limit of 20240401 a slip dated 20240331 is
    // refused and one dated 20240401 may be changed.
    return SlipShared_CanModifyBase(SRec) && SRec.TRD_YMD >= SlipStockFirstOpenYmd();
}

// A stock slip of a closed month is refused as the message says ("過去月"):
// the limit is the first day of the first open month, the same limit that
// CanModifyNyuSyuSlip and the status text use, not the start of the fiscal
// year (which would let closed months of the current year be rewritten in
// place).
int TDMQBPRMSLIP::CheckModifyNyuSyuSlip(const TSlip_Rec& SRec)
{
    if (SRec.TRD_YMD >= SlipStockFirstOpenYmd())
        return 1;
    ErrorMessage(QStringLiteral("過去月の伝票の訂正はできません"), {dbkOk}, dbkOk, 351);
    return 0;
}

// Returns 1 only when the month is still open and the user confirms. The date is tested first, so
// nobody is asked about a slip that cannot be deleted anyway.
int TDMQBPRMSLIP::CheckDeleteNyuSyuSlip(const TSlip_Rec& SRec)
{
    if (SRec.TRD_YMD < SlipStockFirstOpenYmd()) {
        ErrorMessage(QStringLiteral("過去月の伝票の削除はできません"), {dbkOk}, dbkOk, 352);
        return 0;
    }
    return ConfirmMessage(QStringLiteral("当伝票を削除しますか？"), {dbkOk, dbkCancel}, dbkOk) == dmrOk ? 1 : 0;
}

// The first matching state wins: deleted, closed month, no date, then sent or unsent on a peer PC,
// and otherwise open month. A peer PC therefore shows a closed month rather than the sending
// state.
QString TDMQBPRMSLIP::GetStatusCaptionNyuSyu(const TSlip_Rec& SRec, TColor& AColor)
{
    // Set before any test, so AColor has a value on every path, including the closed month and the
    // empty text for a slip without a date.
    AColor = 10046720;
    if (SRec.IS_MUKO != 0) {
        AColor = 2704588;
        return QStringLiteral("削 除 済");
    }
    // The test for a date above 0 is needed because a missing date would otherwise lie below the
    // limit and be shown as a closed month.
    if (SRec.TRD_YMD > 0 && SRec.TRD_YMD < SlipStockFirstOpenYmd())
        return QStringLiteral("月次更新完了");
    if (SRec.TRD_YMD <= 0)
        return QString();
    if (SlipShared_IsPeerPc()) {
        // The same mark that SlipShared_CanModifyBase uses: the slip shown here as not sent is the
        // one a peer PC may still change.
        if (SRec.KND_TEMPDATA == 1) {
            AColor = 39321;
            return QStringLiteral("ﾏｽﾀｰPCに未送信");
        }
        AColor = 10046720;
        return QStringLiteral("ﾏｽﾀｰPCに送信済み");
    }
    AColor = 39321;
    return QStringLiteral("月次更新未了");
}

// ---- warehouse lines --------------------------------------------------------------------

void TDMQBPRMSLIP::SilpRecToSokoRec(const TSlip_Rec& SRec, int TradeSeq, TSokoMeisai_Rec& SokoRec)
{
    // The two helpers fill the code, name and kind of one side. Nm arrives as a plain pointer that
    // no longer knows its array length, so 25 has to be passed to FixedToStr.
    const auto SetUke = [&SokoRec](int Cd, const char16_t* Nm, int Knd) {
        SokoRec.UKE_SOKO_CD = Cd;
        StrToFixed(SokoRec.UKE_SOKO_NM, 24, FixedToStr(Nm, 25));
        SokoRec.KND_SOKO_UKE = Knd;
    };
    const auto SetFri = [&SokoRec](int Cd, const char16_t* Nm, int Knd) {
        SokoRec.FRI_SOKO_CD = Cd;
        StrToFixed(SokoRec.FRI_SOKO_NM, 24, FixedToStr(Nm, 25));
        SokoRec.KND_SOKO_FRI = Knd;
    };
    switch (SRec.KND_DENPYO_INP) {
    // Kind 15 fills only the receiving side, 16 only the sending side and 17 both. The side that
    // is not named keeps what SokoRec already held.
    case 15:
        SetUke(SRec.UKE_SOKO_CD, SRec.UKE_SOKO_NM, SRec.WK_KND_SOKO_UKE);
        return;
    case 16:
        SetFri(SRec.FRI_SOKO_CD, SRec.FRI_SOKO_NM, SRec.WK_KND_SOKO_FRI);
        return;
    case 17:
        SetUke(SRec.UKE_SOKO_CD, SRec.UKE_SOKO_NM, SRec.WK_KND_SOKO_UKE);
        SetFri(SRec.FRI_SOKO_CD, SRec.FRI_SOKO_NM, SRec.WK_KND_SOKO_FRI);
        return;
    case 1:
    case 2:
    case 5:
    case 6: {
        // For goods slips the side depends on the line's trade kind. An unknown TradeSeq, or a
        // kind other than 1 and 3, leaves SokoRec unchanged.
        if (!PositionQuery(qryTradeBySEQ, {TradeSeq}))
            return;
        const int KndTrade = SlipCol_Int(qryTradeBySEQ, "KND_TRADE");
        // Within this case 1 and 2 are the sales kinds and 5 and 6 the purchase kinds. Trade kind
        // 3 on slip kind 1 fills the sending side, while on slip kind 5 it fills the receiving
        // side.
        const bool IsUR = SRec.KND_DENPYO_INP <= 2;
        // Goods sold into a custody warehouse arrive there (receiving side),
        // goods returned leave it; on the purchase side the other way round.
        if (KndTrade == 1) {
            if (IsUR)
                SetUke(SRec.AZU_SOKO_CD, SRec.AZU_SOKO_NM, SRec.WK_KND_SOKO_AZU);
            else
                SetFri(SRec.AZU_SOKO_CD, SRec.AZU_SOKO_NM, SRec.WK_KND_SOKO_AZU);
        } else if (KndTrade == 3) {
            if (IsUR)
                SetFri(SRec.AZU_SOKO_CD, SRec.AZU_SOKO_NM, SRec.WK_KND_SOKO_AZU);
            else
                SetUke(SRec.AZU_SOKO_CD, SRec.AZU_SOKO_NM, SRec.WK_KND_SOKO_AZU);
        }
        return;
    }
    // Kinds 11 to 14 end up here as well, so their warehouse lines take nothing from the slip
    // header.
    default:
        return;
    }
}

// Cached lookup keyed on WK_SOKO_CD, which is set only when the warehouse was found. A result with
// code 0 therefore tells Get_SokoMeisaiData that there is no such warehouse.
TSokoMeisai_Rec TDMQBPRMSLIP::GetInfo_SokoByList(int Code)
{
    TSokoMeisai_Rec Key{};
    Key.WK_SOKO_CD = Code;
    const int i = ListSokoInfo->IndexOf(Key);
    if (i >= 0)
        return ListSokoInfo->Item<TSokoMeisai_Rec>(i);
    TSokoMeisai_Rec R{};
    if (PositionQuery(qrySoko, {Code})) {
        R.WK_SOKO_CD = Code;
        StrToFixed(R.WK_SOKO_NM, 24, SlipCol_Str(qrySoko, "SOKO_NM"));
        R.WK_KND_SOKO = SlipCol_Int(qrySoko, "KND_SOKO");
        // A row stored under code 0 is returned but not cached, because 0 stands for no warehouse.
        if (Code > 0) {
            ListSokoInfo->Add(R);
            ListSokoInfo->Sort();
        }
    }
    return R;
}

// Builds the warehouse line for one goods line. An unknown warehouse or a slip kind other than 1,
// 2, 5 and 6 gives a zeroed record.
TSokoMeisai_Rec TDMQBPRMSLIP::Get_SokoMeisaiData(int Code, int Kind, const TMeisai_Rec& MRec)
{
    TSokoMeisai_Rec Result{};
    const TSokoMeisai_Rec Soko = GetInfo_SokoByList(Code);
    if (Soko.WK_SOKO_CD == 0 || !(Kind == 1 || Kind == 2 || Kind == 5 || Kind == 6))
        return Result;
    // Starts from the cached warehouse, so its code, name and kind are in the WK fields even when
    // neither side is filled below.
    Result = Soko;
    bool Fri = false;
    bool Uke = false;
    const int T = MRec.TRADE_TYPE;
    if (Kind <= 2) {
        // The first group of types moves no goods, so both sides stay empty. Otherwise the listed
        // types fill the receiving side and the remaining ones the sending side: on kind 1, type
        // 120 sets UKE_SOKO_CD, and a type in neither group sets FRI_SOKO_CD.
        if (CheckTradeType(T, {110, 130, 210, 230}))
            ;
        else if (CheckTradeType(T, {120, 220}))
            Uke = true;
        else
            Fri = true;
    } else {
        // The mirror image for kinds 5 and 6: types 520 and 620 fill the sending side and unlisted
        // types the receiving side.
        if (CheckTradeType(T, {510, 530, 610, 630}))
            ;
        else if (CheckTradeType(T, {520, 620}))
            Fri = true;
        else
            Uke = true;
    }
    const QString Nm = FixedToStr(Soko.WK_SOKO_NM);
    if (Fri) {
        Result.FRI_SOKO_CD = Code;
        StrToFixed(Result.FRI_SOKO_NM, 24, Nm);
        Result.KND_SOKO_FRI = Soko.WK_KND_SOKO;
    }
    if (Uke) {
        Result.UKE_SOKO_CD = Code;
        StrToFixed(Result.UKE_SOKO_NM, 24, Nm);
        Result.KND_SOKO_UKE = Soko.WK_KND_SOKO;
    }
    // Copied after both sides are settled, so the displayed codes match the real ones, with 0 for
    // a side that was not filled.
    Result.DSP_FRI_SOKO_CD = Result.FRI_SOKO_CD;
    Result.DSP_UKE_SOKO_CD = Result.UKE_SOKO_CD;
    return Result;
}

bool TDMQBPRMSLIP::CheckTradeType(int AType, std::initializer_list<int> Check)
{
    return std::find(Check.begin(), Check.end(), AType) != Check.end();
}

int TDMQBPRMSLIP::GetKndTrade(int AKndDenpyo, int ASeq)
{
    (void)AKndDenpyo; // a trade kind's sequence number is unique over every slip kind
    // 0 means no trade kind, either because none is set on the line, which saves the query, or
    // because the number is unknown.
    if (ASeq == 0 || !PositionQuery(qryTradeBySEQ, {ASeq}))
        return 0;
    return SlipCol_Int(qryTradeBySEQ, "KND_TRADE");
}

// Checks that each warehouse exists and is of a kind the slip may use. It stops at the first
// failure with ErrIdx naming the line, and sets ErrIdx to -1 on success.
bool TDMQBPRMSLIP::CheckSokoMeisaiExist(const TSlip_Rec& SRec, TObj_List* MList, int& ErrIdx)
{
    // Codes that passed are remembered for the whole slip, so a warehouse used on many lines is
    // looked up once.
    TStringList Accepted;
    const int Kind = SRec.KND_DENPYO_INP;
    for (int i = 0; MList && i < MList->Count(); ++i) {
        const TMeisai_Rec M = MeisaiList_Get(MList, i);
        int KndTrade = 0;
        if (Kind == 1 || Kind == 2 || Kind == 5 || Kind == 6) {
            KndTrade = GetKndTrade(Kind, M.TRADE_SEQ);
            // Lines of trade kinds 2 and 4 are skipped, so whatever warehouse rows they have are
            // not checked.
            if (KndTrade == 2 || KndTrade == 4)
                continue;
        }
        ErrIdx = i;
        for (int j = 0; M.Soko_List && j < M.Soko_List->Count(); ++j) {
            const TSokoMeisai_Rec R = M.Soko_List->Item<TSokoMeisai_Rec>(j);
            bool Ok = true;
            switch (Kind) {
            case 1:
            case 2:
                // Sales lines of trade kind 1 are checked on the sending side and the others on
                // the receiving side; purchase lines reverse this, with trade kind 3 on the
                // sending side. Both allow only warehouses with KND_SOKO 1.
                Ok = CheckSokoMeisaiExist_Sub(KndTrade == 1, R, true, false, false, &Accepted);
                break;
            case 5:
            case 6:
                Ok = CheckSokoMeisaiExist_Sub(KndTrade == 3, R, true, false, false, &Accepted);
                break;
            case 11:
            case 12:
                // Kind 12 checks the sending side and 11 the receiving side, and KND_SOKO 2 is
                // allowed besides 1. Kinds 14 and 13 follow the same pattern, but with KND_SOKO 3
                // in place of 2.
                Ok = CheckSokoMeisaiExist_Sub(Kind == 12, R, true, true, false, &Accepted);
                break;
            case 13:
            case 14:
                Ok = CheckSokoMeisaiExist_Sub(Kind == 14, R, true, false, true, &Accepted);
                break;
            case 15:
            case 16:
            case 17:
                // Both sides must pass here, and the receiving side is not looked at once the
                // sending side has failed.
                Ok = CheckSokoMeisaiExist_Sub(true, R, true, true, true, &Accepted)
                     && CheckSokoMeisaiExist_Sub(false, R, true, true, true, &Accepted);
                break;
            default:
                break;
            }
            if (!Ok)
                return false;
        }
    }
    ErrIdx = -1;
    return true;
}

bool TDMQBPRMSLIP::CheckSokoMeisaiExist_Sub(bool IsFriSokoCheck, const TSokoMeisai_Rec& SokoRec, bool IsOK_Jisha,
                                            bool IsOK_Tokui, bool IsOK_Sire, TStringList* SokoCDList)
{
    const int Code = IsFriSokoCheck ? SokoRec.FRI_SOKO_CD : SokoRec.UKE_SOKO_CD;
    const QString Text = QString::number(Code);
    // The list holds bare codes, without the side or the allowed kinds. That works because the
    // three flags depend only on the slip kind, which stays the same during one check; a list must
    // not be shared between checks with other flags.
    if (SokoCDList->IndexOf(Text) >= 0)
        return true;
    if (!PositionQuery(qrySoko, {Code}))
        return false;
    bool Ok = true;
    switch (SlipCol_Int(qrySoko, "KND_SOKO")) {
    case 1:
        Ok = IsOK_Jisha;
        break;
    case 2:
        Ok = IsOK_Tokui;
        break;
    case 3:
        Ok = IsOK_Sire;
        break;
    // A KND_SOKO outside 1 to 3 passes whatever the flags say.
    default:
        break;
    }
    // A refused code is not stored, so a later call would look it up and refuse it again.
    if (Ok)
        SokoCDList->Add(Text);
    return Ok;
}

bool TDMQBPRMSLIP::CheckSokoMeisaiTrdSu(Currency TrdSu, TObj_List* ASoko_List)
{
    // Unless stock is kept per warehouse, the split over warehouses is not compared with the line
    // quantity and any list passes.
    if (CtrlInteger(QStringLiteral("IS_SOKO_STOCK")) != 1)
        return true;
    return SokoMeisaiSumIs(TrdSu, ASoko_List);
}

qint64 TDMQBPRMSLIP::Calc_StockGak(Currency StockSu, Currency Price, bool& Ok)
{
    // The leading :: is needed, because without it the name would mean this method itself and the
    // call would never end. Ok is passed on by reference, so the caller sees what the free
    // function reports.
    return ::Calc_StockGak(StockSu, Price, Ok);
}
