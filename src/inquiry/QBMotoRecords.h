/*
 * Plain value records that carry the ledger data from the code that fills them to the reports that
 * print it. Numeric members serve calculation and decisions, while the character arrays hold text
 * that goes to paper without further formatting. Members start at zero or empty, apart from the
 * few defaults given below, so a fresh record prints as blanks. The page range in the issue record
 * is completed while the pages are planned, before anything is printed.
 */
#pragma once
// The records of the customer and supplier ledgers: one ledger issue of a
// partner (TMTRIREKI, also a row of QB_MTRIREKI), one slip of the ledger
// (TMoto_Denpyo) and one line (TMoto_Meisai) with their ready-made texts.
// Text fields are fixed wide-character arrays (QBSetFixed / QBFixedText).
#include "core/QBMasterRecords.h"
#include "platform/rtl/Currency.h"

// The key an issue has before it is stored.
inline constexpr int kMotoOpenSeq = 999999999;

// A new issue starts at page 1 with ED_PAGE 0, meaning that no pages are planned yet. The report's
// AddPartnerPages sets ED_PAGE and then queues the record for writing.
struct TMTRIREKI {
    int MOTO_SEQ = kMotoOpenSeq;
    int IS_TOKUISAKI = 1;
    int CSTM_CD = 0;
    int ST_PAGE = 1;
    // Inclusive last page: ST_PAGE 4 with three pages gives 6.
    int ED_PAGE = 0;
    // Printed as the carried-in balance at the head of the issue's first page.
    Currency ZEN_ZAN;
    Currency DC_GAK;
    Currency CC_GAK;
    Currency HASSEI_GAK;
    Currency KAISHU_GAK;
    Currency TOU_ZAN;
    int KISHU_YMD = 0;
    // 0 printed and current, 1 to be reprinted, 2 balance-only row
    int KND_NEED_PRT = 0;
    // A yyyymmdd number. It replaces the period's end as the heading date when KND_PRT is 3 or
    // KND_NEED_PRT is 1.
    int CLOSE_YMD = 0;
    int PRT_YMD = 0;
    char16_t CSTM_NM[33] = {};
    // When empty, CSTM_NM moves to the lower of the two name lines in the page head.
    char16_t BRANCH_NM[33] = {};
    char16_t INITIAL_WORD[8] = {};
    int TANTO_CD = 0;
    char16_t TANTO_NM[25] = {};
    bool IS_SOUKATU_PRT = false;
    bool IS_KOUSIN = false;
    // Day of the month; 99 stands for the month's end and prints as a word. PAY_DAY follows the
    // same rule.
    int BIL_DAY = 0;
    // Months from 0 (this month) to 6; a value outside that range prints nothing.
    int SIGHT = 0;
    int PAY_DAY = 0;
    int ZEN_YMD = 0;
};

struct TMoto_Denpyo {
    char16_t DENPYO_ID[18] = {};
    int DENPYO_SEQ = 0;
    int CSTM_CD = 0;
    int BIL_CSTM_CD = 0;
    int KND_DENPYO_INP = 0;
    int TANTO_CD = 0;
    int KIND = 0;
    int IS_PRT_TORIHIKI_MEISAI = 0;
    int MOTO_SEQ = 0;
    int KND_CMTXACC = 0;
    Currency KW_TRD_GAK;
    Currency KW_CMTX_GAK;
    // MotoInputText tests this for being above zero but prints DP_INP_YMD, so the two must be set
    // together.
    int INP_DATE = 0;
    // 0 means the slip has no input number, and the whole number and date text stays empty.
    int R_SEQNO = 0;
    char16_t DP_SLIP_NO[7] = {};
    char16_t DP_DENPYO_INP[9] = {};
    char16_t DP_DENPYO_OTLN[53] = {};
    char16_t DP_DC_GAK[16] = {};
    char16_t DP_DC_CMTX_GAK[16] = {};
    char16_t DP_CC_GAK[16] = {};
    char16_t DP_CC_CMTX_GAK[16] = {};
    char16_t DP_TRD_GAK[16] = {};
    char16_t DP_ZANDAKA[16] = {};
    char16_t DP_KASAN[16] = {};
    char16_t DP_UTI_CMTX_GAK[16] = {};
    char16_t DP_GENSAN[16] = {};
    char16_t DP_FURIKOMI_GAK[16] = {};
    char16_t DP_TESU_RYO[16] = {};
    char16_t DP_R_SEQ[10] = {};
    char16_t DP_INP_YMD[7] = {};
    char16_t DP_KIND[11] = {};
    char16_t DP_BANK_NM[43] = {};
    int MEISAI_CNT = 0;
    int TRD_YMD = 0;
    int DENTRADE_TYPE = 0;
    int KND_REC = 0;
    bool IS_UTI_CMTX_ARI = false;
    int KND_CMTX_SHIFT = 0;
    char16_t DP_NUKI_KASAN[16] = {};
    int PROC_YM = 0;
};

// The amounts exist twice, as Currency values and as DP_ texts. Changing one does not update the
// other.
struct TMoto_Meisai {
    int MEISAI_NO = 0;
    int TRADE_TYPE = 0;
    Currency TRD_SU;
    Currency TRD_PRC1;
    Currency KW_TRD_GAK;
    Currency KW_CMTX_GAK;
    Currency CMTX_RIT;
    int KIND = 0;
    int JIDO_SIWAKE_NO = 0;
    int QB_WTAX = 0;
    char16_t DC_ITEM_NM[26] = {};
    int DC_ITEM_CD = 0;
    char16_t DC_SITM_CD[4] = {};
    char16_t CC_ITEM_NM[26] = {};
    int CC_ITEM_CD = 0;
    char16_t CC_SITM_CD[4] = {};
    int KND_REC = 0;
    char16_t DP_MEISAI_OTLN[41] = {};
    char16_t DP_ITEM_NM[25] = {};
    char16_t DP_ITEM_CD[5] = {};
    char16_t DP_SITM_CD[4] = {};
    char16_t DP_TRADE_NM[11] = {};
    char16_t DP_KAZEI[11] = {};
    char16_t DP_CMTX_RIT[6] = {};
    char16_t DP_KIND[11] = {};
    char16_t WTAX[3] = {};
    char16_t DP_GOODS_CD[17] = {};
    char16_t DP_GOODS_NM[41] = {};
    char16_t DP_GOODS_TYPE[21] = {};
    char16_t DP_SURYO[16] = {};
    char16_t DP_UNIT[7] = {};
    char16_t DP_PRICE[16] = {};
    char16_t DP_DC_GAK[16] = {};
    char16_t DP_DC_CMTX_GAK[16] = {};
    char16_t DP_CC_GAK[16] = {};
    char16_t DP_CC_CMTX_GAK[16] = {};
    char16_t DP_JIDO_SIWAKE[9] = {};
    char16_t DP_CMTX_ITEM_NM[25] = {};
    char16_t DP_CMTX_ITEM_CD[5] = {};
    int KND_CMTX_SHIFT = 0;
    char16_t DP_NUKI_DC_GAK[16] = {};
    char16_t DP_NUKI_CC_GAK[16] = {};
    Currency DC_GAK;
    Currency DC_CMTX_GAK;
    Currency CC_GAK;
    Currency CC_CMTX_GAK;
};
