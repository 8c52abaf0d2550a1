#pragma once
// The records an estimate document is printed from, whichever way it is
// printed: the estimate style in use, the own company as the style prints
// it and the own company's accounts that the customer pays into. Texts are
// fixed-size fields cut to their sizes (QBSetFixed / QBFixedText).
//
// They live in their own namespace: the invoices know an own-company record
// of the same name with other contents.
#include "core/QBMasterRecords.h"

namespace estm {

// One row of QB_ESSTYLE. Each flag is true exactly when its column holds 1.
struct TEsStyle_Rec {
    int EST_SEQ = 0;
    int LAYOUT_SEQ = 0;
    bool IS_EST_PRT_HYOSI = false;
    int HYOSI_LAYOUT_SEQ = 0;
    char16_t EST_TITLE1[13] = {};
    char16_t EST_TITLE2[13] = {};
    char16_t EST_TITLE3[13] = {};
    char16_t EST_TITLE4[13] = {};
    char16_t EST_GOODS_NM_TITLE[21] = {};
    bool IS_EST_PRT_TANTO = false;
    bool IS_EST_ZERO_SUP = false;
    bool IS_EST_PRT_ZEIKUBUN = false;
    bool IS_EST_PRT_MEISAI_CMTX = false;
    bool IS_EST_PRT_MEISAI_OTLN = false;
    bool IS_EST_PRT_UKEWATASI = false;
    bool IS_EST_PRT_POST_MARK = false;
    bool IS_EST_PRT_SET_GOODS = false;
    char16_t EST_FONT[33] = {};
    int EST_SURYO_FONT_SIZE = 0;
    int EST_MEISAI_OTLN_FONT_SIZE = 0;
    int EST_OTH_FONT_SIZE = 0;
    bool IS_EST_TOTAL_ZERO_SUP = false;
    bool IS_EST_PRT_KEISHO = false;
};

// The own company on estimates.
struct TJisha_Rec {
    char16_t JIS_NM1[61] = {};
    char16_t JIS_NM2[61] = {};
    char16_t JIS_ADDRESS1[41] = {};
    char16_t JIS_ADDRESS2[41] = {};
    char16_t JIS_TEL[21] = {};
    char16_t JIS_FAX[21] = {};
    char16_t JIS_POST_NO[11] = {};
    char16_t JIS_DAIHYO_POST_NM[21] = {};
    char16_t JIS_DAIHYO_NM[25] = {};
    char16_t JIS_EMAIL[129] = {};
    char16_t JIS_URL[129] = {};
};

// The three accounts of the own company named in the customer master.
struct TBank_Rec {
    char16_t BANK_NM1[43] = {};
    char16_t BANK_NM2[43] = {};
    char16_t BANK_NM3[43] = {};
    int KND_YOKIN1 = 0, KND_YOKIN2 = 0, KND_YOKIN3 = 0;
    char16_t KOUZA_NO1[16] = {};
    char16_t KOUZA_NO2[16] = {};
    char16_t KOUZA_NO3[16] = {};
    char16_t UKETORI_KANA1[41] = {};
    char16_t UKETORI_KANA2[41] = {};
    char16_t UKETORI_KANA3[41] = {};
};

} // namespace estm
