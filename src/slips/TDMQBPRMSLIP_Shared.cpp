/*
 * Copies rows of slip queries into slip, line, warehouse and bill records, repairs imported slips
 * and decides whether a slip may be changed. The caller passes a query that is already open:
 * column helpers fill one record, while row loops call a Fill function for each row and append the
 * result to the slip's lists. Slip lines must be read before warehouse rows, because those attach
 * to a line by its number. The repair functions then overwrite codes in the records, guided by the
 * error set and the model's control settings. Nothing is kept here between calls.
 */
#include "slips/TDMQBPRMSLIP_Shared.h"

#include "platform/db/FDQuery.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"
#include "slips/TDMQBPRMSLIP.h"

#include <algorithm>
#include <iterator>

void SlipShared_ReadHeadCols(TFDQuery* Q, TSlip_Rec& S)
{
    SlipCol_Text(Q, "DENPYO_ID", S.DENPYO_ID);
    S.DENPYO_SEQ = SlipCol_Int(Q, "DENPYO_SEQ");
    S.IS_MUKO = SlipCol_Int(Q, "IS_MUKO");
    S.CSTM_CD = SlipCol_Int(Q, "CSTM_CD");
    SlipCol_Text(Q, "CSTM_NM", S.CSTM_NM);
    SlipCol_Text(Q, "BRANCH_NM", S.BRANCH_NM);
    S.KND_DENPYO_INP = SlipCol_Int(Q, "KND_DENPYO_INP");
    SlipCol_Text(Q, "SLIP_NO", S.SLIP_NO);
    S.PROC_YM = SlipCol_Int(Q, "PROC_YM");
    S.TRD_YMD = SlipCol_Int(Q, "TRD_YMD");
    SlipCol_Text(Q, "DENPYO_OTLN", S.DENPYO_OTLN);
    S.CSTM_CAT = SlipCol_Int(Q, "CSTM_CAT");
    S.CLSS_CD = SlipCol_Int(Q, "CLSS_CD");
    SlipCol_Text(Q, "CLSS_NM", S.CLSS_NM);
    S.TANTO_CD = SlipCol_Int(Q, "TANTO_CD");
    SlipCol_Text(Q, "TANTO_NM", S.TANTO_NM);
}

void SlipShared_ReadStampCols(TFDQuery* Q, TSlip_Rec& S)
{
    S.INP_DATE = SlipCol_Int(Q, "INP_DATE");
    S.INP_TIME = SlipCol_Int(Q, "INP_TIME");
    S.UPD_DATE = SlipCol_Int(Q, "UPD_DATE");
    S.UPD_TIME = SlipCol_Int(Q, "UPD_TIME");
    S.DEL_DATE = SlipCol_Int(Q, "DEL_DATE");
    S.DEL_TIME = SlipCol_Int(Q, "DEL_TIME");
    SlipCol_Text(Q, "INP_ID", S.INP_ID);
    SlipCol_Text(Q, "UPD_ID", S.UPD_ID);
    SlipCol_Text(Q, "DEL_ID", S.DEL_ID);
    SlipCol_Text(Q, "COMPUTER_NM", S.COMPUTER_NM);
}

void SlipShared_ReadInputCols(TFDQuery* Q, TSlip_Rec& S)
{
    S.KND_INP_SYSTEM = SlipCol_Int(Q, "KND_INP_SYSTEM");
    SlipCol_Text(Q, "PC_ID", S.PC_ID);
    S.KND_TEMPDATA = SlipCol_Int(Q, "KND_TEMPDATA");
    S.DSP_CSTM_CD = SlipCol_Int(Q, "DSP_CSTM_CD");
    S.DSP_TANTO_CD = SlipCol_Int(Q, "DSP_TANTO_CD");
    S.DSP_CLSS_CD = SlipCol_Int(Q, "DSP_CLSS_CD");
}

void SlipShared_ReadWKDenpyoCols(TFDQuery* Q, TSlip_Rec& S)
{
    S.DATA_SEQ = SlipCol_Int(Q, "DATA_SEQ");
    S.ERROR_NO = SlipCol_Int(Q, "ERROR_NO");
    S.IS_DATA_UPDATE = SlipCol_Int(Q, "IS_DATA_UPDATE");
    SlipCol_Text(Q, "REAL_DENPYO_ID", S.REAL_DENPYO_ID);
    S.REAL_DENPYO_SEQ = SlipCol_Int(Q, "REAL_DENPYO_SEQ");
    // These keys come from S and not from Q, so the header columns must have been read into S
    // before this call. EST_SEQ is not read here either and is taken over as the caller left it.
    std::copy(std::begin(S.DENPYO_ID), std::end(S.DENPYO_ID), std::begin(S.WK_READ_DENPYO_ID));
    S.WK_READ_DENPYO_SEQ = S.DENPYO_SEQ;
    S.WK_READ_EST_SEQ = S.EST_SEQ;
}

void SlipShared_ReadGoodsCols(TFDQuery* Q, TMeisai_Rec& M)
{
    SlipCol_Text(Q, "GOODS_CD", M.GOODS_CD);
    SlipCol_Text(Q, "INP_GOODS_CD", M.INP_GOODS_CD);
    M.GOODS_SEQ = SlipCol_Int(Q, "GOODS_SEQ");
    M.GOODS_GR = SlipCol_Int(Q, "GOODS_GR");
    SlipCol_Text(Q, "GOODS_NM", M.GOODS_NM);
    SlipCol_Text(Q, "GOODS_TYPE", M.GOODS_TYPE);
    SlipCol_Text(Q, "GOODS_UNIT", M.GOODS_UNIT);
    M.IRI_SU = SlipCol_Su(Q, "IRI_SU");
    M.TRD_SU = SlipCol_Su(Q, "TRD_SU");
    SlipCol_Text(Q, "MEISAI_OTLN", M.MEISAI_OTLN);
}

void SlipShared_ReadMeisaiRows(TFDQuery* Q, TObj_List* List, bool WithDataSeq,
                               const std::function<void(TFDQuery*, TMeisai_Rec&)>& Fill)
{
    for (Q->First(); !Q->Eof(); Q->Next()) {
        // The line is added first so that it owns its warehouse list.
        TMeisai_Rec M{};
        const int i = MeisaiList_Add(List, M);
        Fill(Q, M);
        // Set after Fill, because Fill may initialise the whole record first, as Set_NSMeisaiData
        // does, and would then wipe the value.
        if (WithDataSeq)
            M.DATA_SEQ = SlipCol_Int(Q, "DATA_SEQ");
        // M is a local copy, so without this write-back the list would keep the blank line that
        // was added at the top of the loop.
        MeisaiList_Update(List, i, M);
    }
}

void SlipShared_ReadSokoRows(TFDQuery* Q, const TSlip_Rec& S, bool WithDataSeq,
                             const std::function<void(TFDQuery*, TSokoMeisai_Rec&)>& Fill)
{
    for (Q->First(); !Q->Eof(); Q->Next()) {
        // MEISAI_NO counts from 1 and the list from 0, so a row with MEISAI_NO 3 goes to index 2.
        // This holds only if the lines were read in number order without gaps.
        const TMeisai_Rec M = MeisaiList_Get(S.Meisai_List, SlipCol_Int(Q, "MEISAI_NO") - 1);
        TSokoMeisai_Rec R{};
        Fill(Q, R);
        if (WithDataSeq)
            R.DATA_SEQ = SlipCol_Int(Q, "DATA_SEQ");
        // M is a copy, but its Soko_List pointer leads to the list that the stored line owns, so
        // no MeisaiList_Update is needed.
        M.Soko_List->Add(R);
    }
}

void SlipShared_ReadTegataRows(TFDQuery* Q, TSlip_Rec& S, bool WithDataSeq,
                               const std::function<void(TFDQuery*, TTegata_Rec&)>& Fill)
{
    for (Q->First(); !Q->Eof(); Q->Next()) {
        TTegata_Rec T{};
        Fill(Q, T);
        if (WithDataSeq)
            T.DATA_SEQ = SlipCol_Int(Q, "DATA_SEQ");
        S.Tegata_List->Add(T);
    }
    // Item 0 is read without looking at the count, so the caller must make sure that there is at
    // least one bill.
    const TTegata_Rec First = S.Tegata_List->Item<TTegata_Rec>(0);
    S.WKD_DRFT_YMD = First.DRFT_YMD;
    std::copy(std::begin(First.DRFT_NO), std::end(First.DRFT_NO), std::begin(S.WKD_DRFT_NO));
    S.WKD_STL_YMD = First.STL_YMD;
}

void SlipShared_RepairImportedHead(TDMQBPRMSLIP& DM, TSlip_Rec& S, const TErrorTypes& ErrTypes)
{
    // Any one of three grounds is enough: the code is in error, staff are switched off, or no code
    // was given. A TANTO_CD of 0 thus becomes 999999 with a blank name.
    if (ErrTypes.Contains(ERR_104) || DM.CtrlInteger(QStringLiteral("IS_USE_TANTO")) != 1 || S.TANTO_CD == 0) {
        S.TANTO_CD = 999999;
        StrToFixed(S.TANTO_NM, 24, QString());
    }
    // Here a code of 0 is no ground of its own: a CLSS_CD of 0 stays when the setting is 1 and
    // ERR_103 is absent.
    if (ErrTypes.Contains(ERR_103) || DM.CtrlInteger(QStringLiteral("IS_USE_CLSS")) != 1) {
        S.CLSS_CD = 999;
        StrToFixed(S.CLSS_NM, 24, QString());
    }
    if (ErrTypes.Contains(ERR_101) || DM.CtrlInteger(QStringLiteral("IS_USE_CAT")) != 1 || S.CSTM_CAT == 0)
        S.CSTM_CAT = 999;
}

void SlipShared_RepairImportedLines(TDMQBPRMSLIP& DM, TSlip_Rec& S, const TErrorTypes& ErrTypes, bool ByGoodsCd,
                                    bool WithKind)
{
    const bool UseGr = DM.CtrlInteger(QStringLiteral("IS_USE_GR")) == 1;
    for (int i = 0; S.Meisai_List && i < S.Meisai_List->Count(); ++i) {
        TMeisai_Rec M = MeisaiList_Get(S.Meisai_List, i);
        DM.RepairImportedGoods(M, ErrTypes, ByGoodsCd);
        // ErrTypes is one set for the whole slip, so ERR_153 moves every line to group 999, not
        // just the line that caused it.
        if (ErrTypes.Contains(ERR_153) || !UseGr)
            M.GOODS_GR = 999;
        if (WithKind && ErrTypes.Contains(ERR_154))
            M.KIND = 0;
        MeisaiList_Update(S.Meisai_List, i, M);
    }
}

bool SlipShared_IsPeerPc()
{
    return TLK_EXEINFO.PcRole == 1;
}

bool SlipShared_CanModifyBase(const TSlip_Rec& SRec)
{
    // On a peer PC only slips with KND_TEMPDATA 1, those not sent yet, may still be changed.
    if (SlipShared_IsPeerPc() && SRec.KND_TEMPDATA != 1)
        return false;
    if (SRec.IS_MUKO != 0)
        return false;
    // Values 1 to 5 mark a version that was replaced or deleted; 0 is the normal state, which
    // MakeEditNyuSyuSlip sets for a slip being corrected.
    if (SRec.KND_UPD_DEL >= 1 && SRec.KND_UPD_DEL <= 5)
        return false;
    return SRec.CSTM_CD != 999999;
}
