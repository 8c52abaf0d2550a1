#pragma once
// The partner records: a customer (得意先, QB_TOKUMSTR) and a supplier
// (仕入先, QB_SIREMSTR) as the maintenance screens hold them while one is
// edited, the screen records that wrap them with the names only screens
// show, and the records of the corporate-number exchange.
//
// Text fields are fixed wide-character arrays with room for N characters
// and a terminating zero, filled with StrToFixed and read with FixedToStr.
// Stored forms that differ from the record (999999 for no staff member,
// 999 for no region, the own code for no billing customer) are the
// screens' to write.
#include "platform/rtl/Currency.h"

#include <QString>
#include <cstdint>

// The maintenance screens' mode: a new partner, a stored one for change,
// or look only.
enum TMode_RcCstm { IsNew = 0, IsEdit = 1, IsDsp = 2 };

constexpr int kCstmTextLines = 10;
constexpr int kCstmTextWidth = 240; // display columns per notes line

// Fields shared by both sides, from CORPORATE_NO to AITE_EMAIL, in the
// declared order. The code and staff fields differ in name only.
#define QB_PARTNER_HEAD_FIELDS(CODE, STAFF)                                                                   \
    char16_t CORPORATE_NO[14] = {};                                                                           \
    char16_t CSTM_NM[33] = {};                                                                                \
    char16_t CSTM_NM2[21] = {};                                                                               \
    char16_t CSTM_KANA[41] = {};                                                                              \
    char16_t CSTM_INITIAL[3] = {};                                                                            \
    char16_t BRANCH_NM[33] = {};                                                                              \
    char16_t BRANCH_KANA[41] = {};                                                                            \
    int32_t KND_KEISHO = 0;                                                                                   \
    int32_t KND_CSTM = 0;                                                                                     \
    char16_t UTIWAKE[21] = {};                                                                                \
    int32_t START_YMD = 0;                                                                                    \
    int32_t TRADE_YMD = 0;                                                                                    \
    char16_t BOSS_POSITION_NM[21] = {};                                                                       \
    char16_t BOSS_NM[25] = {};                                                                                \
    int32_t BOSS_BIRTH_YMD = 0;                                                                               \
    int32_t KND_MAN = 0;                                                                                      \
    int32_t CODE = 0;                                                                                         \
    int32_t STAFF = 0;                                                                                        \
    int32_t CSTM_CAT = 0;                                                                                     \
    char16_t POST_NO[11] = {};                                                                                \
    char16_t ADDRESS1[41] = {};                                                                               \
    char16_t ADDRESS2[41] = {};                                                                               \
    char16_t ADDRESS3[41] = {};                                                                               \
    char16_t TEL1[21] = {};                                                                                   \
    char16_t TEL2[21] = {};                                                                                   \
    char16_t FAX[21] = {};                                                                                    \
    char16_t URL[129] = {};                                                                                   \
    char16_t EMAIL[129] = {};                                                                                 \
    int32_t IS_TEL = 0;                                                                                       \
    int32_t IS_FAX = 0;                                                                                       \
    int32_t IS_EMAIL = 0;                                                                                     \
    char16_t AITE_POSITION_NM[21] = {};                                                                       \
    char16_t AITE_NM[25] = {};                                                                                \
    char16_t AITE_TEL1[21] = {};                                                                              \
    char16_t AITE_TEL2[21] = {};                                                                              \
    char16_t AITE_EMAIL[129] = {};

// Customer (column names in the comments where they differ).
struct TQB_Toku_Rec {
    QB_PARTNER_HEAD_FIELDS(QB_TOKU_CD, UR_STAFF_CD) // CSTM_CD, TANTO_CD
    Currency START_UR_ZAN;   // as edited on the sales-terms tab; not read from the row
    Currency UR_ZAN;         // TODAY_ZAN
    Currency UR_DRFT_ZAN;    // TODAY_DRF_ZAN
    Currency MAX_SAIKEN_GAK;
    int32_t KND_TOKU_CMTX_SHIFT = 0; // KND_CMTX_SHIFT
    int32_t KND_TOKU_CMTX_HASU = 0;  // KND_CMTX_HASU
    int32_t KIND_JIGYO = 0;          // KIND
    int32_t IS_TOKU_JAPAN = 0;       // IS_JAPAN
    int32_t KND_TOKU_HASU = 0;       // KND_TRDAMNT_HASU
    int32_t IS_USE_PRC_RIT = 0;
    int32_t PRC_RIT = 0;
    char16_t TOKU_MEMO1[25] = {}; // MEMO1..MEMO3
    char16_t TOKU_MEMO2[25] = {};
    char16_t TOKU_MEMO3[25] = {};
    int32_t IS_BIL_PRT = 0;
    int32_t IS_BIL_SOFU_PRT = 0;
    int32_t BIL_CSTM_CD = 0; // 0: the customer itself
    int32_t IS_BANK_KOBETU = 0;
    int32_t BIL_BANK_NO1 = 0;
    int32_t BIL_BANK_NO2 = 0;
    int32_t BIL_BANK_NO3 = 0;
    int32_t IS_FURIKOMI_IRAI_PRT = 0;
    int32_t FURIKOMI_IRAI_BANK_SEQ = 0;
    char16_t FURIKOMI_IRAI_KANA[41] = {};
    int32_t RCV_CLOSE1 = 0; // BIL_DAY1
    int32_t RCV_SIGHT1 = 0; // SIGHT1
    int32_t RCV_DAY1 = 0;   // RCV_PAY_DAY1
    int32_t RCV_CLOSE2 = 0; // BIL_DAY2
    int32_t RCV_SIGHT2 = 0; // SIGHT2
    int32_t RCV_DAY2 = 0;   // RCV_PAY_DAY2
    int32_t IS_RCV_RATE = 0; // IS_DRF_RIT
    Currency RCV_MAX_GAK;
    int32_t KND_RCV1 = 0;
    int32_t KND_RCV2 = 0;
    int32_t RCV_1111_RIT = 0; // hundredths of a percent
    int32_t RCV_1112_RIT = 0;
    int32_t RCV_AUTO_RIT = 0;
    int32_t RCV_DRFT_RIT = 0; // RCV_DRFT_RIT and DRF_RIT
    int32_t RCV_DRFT_DAY = 0; // DRF_SIGHT
    int32_t IS_RCV_AITE_CHARGE = 0;
    int32_t KND_RCV_HOLIDAY = 0;
    int32_t RCV_OVERPAYSELKND = 0;
    int32_t QB_TOKU_DSP_FLG = 0; // not stored
    char16_t SAIKEN_KBN[31] = {};
    int32_t DSP_ORDER = 0;
    int32_t DLV_LAYOUT_SEQ = 0;
    int32_t BIL_LAYOUT_SEQ = 0;
    char16_t CSTM_TEXT[kCstmTextLines][kCstmTextWidth + 1] = {};
    int32_t IS_USE_KAKE = 0;
    int32_t IS_USE_GENKIN = 0;
    int32_t IS_BIL_TARGET = 0;
};

// Supplier.
struct TQB_Siire_Rec {
    QB_PARTNER_HEAD_FIELDS(QB_SIIRE_CD, SI_STAFF_CD) // CSTM_CD, TANTO_CD
    int32_t QB_SIIRE_DSP_FLG = 0; // not stored
    Currency START_SI_ZAN;        // as edited on the purchase-terms tab
    Currency SI_ZAN;              // TODAY_ZAN
    Currency SI_DRFT_ZAN;         // TODAY_DRF_ZAN
    int32_t KND_SIIRE_CMTX_SHIFT = 0;
    int32_t KND_SIIRE_CMTX_HASU = 0;
    int32_t IS_SIIRE_JAPAN = 0;
    int32_t KND_SIIRE_HASU = 0;
    char16_t SIIRE_MEMO1[25] = {};
    char16_t SIIRE_MEMO2[25] = {};
    char16_t SIIRE_MEMO3[25] = {};
    int32_t IS_PAY_KOBETU = 0; // not stored
    int32_t PAY_CLOSE = 0;     // CLOSE_DAY
    int32_t PAY_SIGHT = 0;     // SIGHT
    int32_t PAY_DAY = 0;       // RCV_PAY_DAY
    int32_t KND_PAY_HOLIDAY = 0;
    int32_t IS_PAY_RATE = 0; // IS_DRF_RIT
    Currency PAY_MAX_GAK;
    int32_t KND_PAY1 = 0;
    int32_t KND_PAY2 = 0;
    int32_t PAY_1111_RIT = 0;
    int32_t PAY_1112_RIT = 0;
    int32_t PAY_AUTO_RIT = 0;
    int32_t PAY_DRFT_RIT = 0; // PAY_DRFT_RIT and DRF_RIT
    int32_t PAY_DRFT_DAY = 0; // DRF_SIGHT
    int32_t IS_PAY_AITE_CHARGE = 0;
    int32_t FEECALCKND = 0;
    int32_t KND_FURIKOMI = 0;
    int32_t PAY_OVERPAYSELKND = 0;
    int32_t DSP_ORDER = 0;
    char16_t CSTM_TEXT[kCstmTextLines][kCstmTextWidth + 1] = {};
    int32_t IS_USE_KAKE = 0;
    int32_t IS_USE_GENKIN = 0;
};

#undef QB_PARTNER_HEAD_FIELDS

// The customer as its screen holds it, with what only the screens show.
struct TLK_TokuRec {
    TQB_Toku_Rec CSTM_Rec;
    QString CSTMTEXT; // the notes as one text
    QString UR_TANTO_NM; // " " + staff name
    QString UR_BUMON_NM; // " " + the staff member's department
    QString TIIKI_NM;    // " " + region name
    bool IS_USE_QBTANTO = false;
    bool IS_USE_QBCATEGORY = false;
    QString QB_CATEGORY_NM;
    int32_t IS_PRT_BIL_HIKAE = 0;
    QString BIL_TOKU_NM;
    QString BIL_EIGYO_NM;
    int32_t BIL_JISYA_BANK1_SEQ = 0;
    int32_t BIL_JISYA_BANK2_SEQ = 0;
    int32_t BIL_JISYA_BANK3_SEQ = 0;
    QString BIL_IRAI_BANK_NM;
    QString BIL_IRAI_BANK_KND;
    QString BIL_IRAI_BANK_NO;
};

struct TLK_SiireRec {
    TQB_Siire_Rec CSTM_Rec;
    QString CSTMTEXT;
    QString SI_TANTO_NM;
    QString SI_BUMON_NM;
    QString TIIKI_NM;
    QString QB_CATEGORY_NM;
    bool IS_USE_QBTANTO = false;
    bool IS_USE_QBCATEGORY = false;
};

// One partner handed to the corporate-number search program.
struct TINPUT_CORPORATENO_Rec {
    char16_t CORPORATE_NO[14] = {};
    int32_t CSTM_CD = 0;
    char16_t CSTM_NM[33] = {};
    char16_t POST_NO[11] = {};
    char16_t ADDRESS1[41] = {};
    char16_t ADDRESS2[41] = {};
    char16_t ADDRESS3[41] = {};
};

// One result of the program (kept in a TObj_List).
struct TOUTPUT_CORPORATENO_Rec {
    char16_t CORPORATE_NO[14] = {};
    int32_t CSTM_CD = 0;
    char16_t CSTM_NM[33] = {};
    char16_t POST_NO[11] = {};
    char16_t ADDRESS[121] = {};
    int32_t IS_UPD_CORPORATE_NO = 0;
    int32_t IS_UPD_CSTM_NM = 0;
    int32_t IS_UPD_ADDRESS = 0;
};

// The notes: the one text split into the ten lines of 240 display columns
// (a full-width character that would cross a line's end starts the next),
// and the lines joined again.
void SplitCstmText(const QString& Text, char16_t (&Lines)[kCstmTextLines][kCstmTextWidth + 1]);
QString JoinCstmText(const char16_t (&Lines)[kCstmTextLines][kCstmTextWidth + 1]);
