#pragma once
// The slip records: one TSlip_Rec per slip, one TMeisai_Rec per detail line,
// one TSokoMeisai_Rec per warehouse line of a detail line, one TTegata_Rec
// per bill; the same records carry sales, purchase, receipt, payment, stock
// movement slips and estimates (KND_DENPYO_INP says which).
//
// Records are plain blocks: copied by value, text fields are fixed arrays of
// wide characters (room for N characters and the terminating zero, filled
// with QBSetFixed / StrToFixed, read with QBFixedText / FixedToStr), so they
// live by value in TObj_List. The only references inside them are the
// nested lists (Meisai_List, Tegata_List, Soko_List). A record stored in a
// list owns the lists its references point to; a plain C++ copy of a record
// shares them. The list helpers at the end of this header create, deep-copy
// and free the nested lists; every slip service goes through them:
//
//   TObj_List* Slips = NewSlipList();
//   TSlip_Rec s{};                       // no lists yet
//   int i = SlipList_Add(Slips, s);      // s now refers to the stored lists
//   TMeisai_Rec m{};
//   MeisaiList_Add(s.Meisai_List, m);    // the stored slip has the line
//   ...
//   SlipList_Free(Slips);                // frees every nested list as well
//
// A working slip outside any list (a screen's copy) is held by
// TSlipRecOwner, whose copies are deep and never share lines.
//
// Storage scaling between the table columns and the records (the readers
// and posting writers apply it): quantities and unit prices are stored x
// 10,000, rates x 100, amounts unscaled.
#include "core/QBMasterRecords.h"
#include "platform/rtl/Currency.h"
#include "shell/QBTextUtils.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class TObj_List;

// The code of goods deleted from the master: sixteen half-width semi-voiced
// sound marks (U+FF9F); it sorts after every other goods code.
inline const QString QB_DELETED_GOODS_CD = QString(16, QChar(0xFF9F));

// TRcvPayInfo (TSlip_Rec.WK_RCVPAYINFO, the receipt or payment terms of a
// partner: the customer's RCV_ or the supplier's PAY_ columns, ratios in
// percent) is the record of core/QBMasterRecords.h.

// ---- warehouse line -------------------------------------------------------

// One warehouse breakdown line of a detail line (19 fields).
struct TSokoMeisai_Rec {
    char16_t DENPYO_ID[18] = {};
    int MEISAI_NO = 0;
    int SOKO_MEISAI_NO = 0;
    int FRI_SOKO_CD = 0;
    char16_t FRI_SOKO_NM[25] = {};
    int KND_SOKO_FRI = 0;
    int UKE_SOKO_CD = 0;
    char16_t UKE_SOKO_NM[25] = {};
    int KND_SOKO_UKE = 0;
    Currency TRD_SU;
    int DSP_FRI_SOKO_CD = 0;
    int DSP_UKE_SOKO_CD = 0;
    int DATA_SEQ = 0;
    int WK_KND_SOKO = 0;
    char16_t WK_SOKO_NM[28] = {}; // text 24 (StrToFixed(WK_SOKO_NM, 24, ...))
    Currency WKST_STOCK_SU;
    int WK_IS_SOKO_STOCK = 0;
    bool WK_IS_FRI_MEI = false;
    int WK_SOKO_CD = 0;
};

// ---- detail line ----------------------------------------------------------

// One detail line (82 fields). Soko_List: the warehouse lines
// (TSokoMeisai_Rec), owned by the line while it is stored in a line list.
struct TMeisai_Rec {
    char16_t DENPYO_ID[18] = {};
    int MEISAI_NO = 0;
    int TRADE_SEQ = 0;
    int TRADE_TYPE = 0;
    int GOODS_GR = 0;
    char16_t GOODS_NM[41] = {};
    char16_t GOODS_TYPE[21] = {};
    char16_t GOODS_UNIT[7] = {};
    Currency IRI_SU;
    Currency TRD_SU;
    Currency TRD_PRC1;
    Currency TRD_GAK;
    Currency KW_TRD_GAK;
    Currency TRD_PRC2;
    Currency ARARI_GAK;
    Currency CMTX_GAK;
    Currency KW_CMTX_GAK;
    char16_t MEISAI_OTLN[41] = {};
    int KND_KAZEI = 0;
    int KND_CMTX_SHIFT = 0;
    Currency CMTX_RIT;
    int KIND = 0;
    int KND_SET_GOODS = 0;
    Currency UR_PRC_CMTX;
    int JIDO_SIWAKE_NO = 0;
    char16_t GOODS_CD[17] = {};
    char16_t INP_GOODS_CD[17] = {};
    int GOODS_SEQ = 0;
    char16_t WTAX[3] = {};
    int QB_WTAX = 0;
    char16_t DC_ITEM_NM[25] = {};
    int DC_ITEM_CD = 0;
    char16_t DC_SITM_CD[4] = {};
    int DC_REAL_CD = 0;
    char16_t CC_ITEM_NM[25] = {};
    int CC_ITEM_CD = 0;
    char16_t CC_SITM_CD[4] = {};
    int CC_REAL_CD = 0;
    int KND_REC = 0;
    TObj_List* Soko_List = nullptr;
    int EST_SEQ = 0;
    int DATA_SEQ = 0;
    int WKG_CSTM_CD = 0;
    int WKG_IS_SET_GOODS = 0;
    int WKG_KND_SET_GOODS_PRC_DEF = 0;
    int WKG_IS_UTIZEI = 0;
    int WKG_UR_CMTX_NO = 0;
    int WKG_SI_CMTX_NO = 0;
    int WKG_KIND = 0;
    int WKG_IS_USE_SPECIAL_PRC = 0;
    Currency WKG_UR_NUKI_PRC1;
    Currency WKG_UR_KOMI_PRC1;
    Currency WKG_SI_NUKI_PRC;
    Currency WKG_SI_KOMI_PRC;
    Currency WKG_MAX_STOCK_SU;
    Currency WKG_HATTYU_STOCK_SU;
    int WKG_IS_STOCK_SU = 0;
    Currency WKG_UR_HONTAI_PRC;
    Currency WKG_UR_PRC_CMTX;
    int WKG_UR_TRADE_NO = 0;
    int WKG_SI_TRADE_NO = 0;
    int WKG_IS_STOCK_MESSAGE = 0;
    int WKG_UR_SURYO_KETA = 0;
    int WKG_SI_SURYO_KETA = 0;
    int WKG_UR_PRICE_KETA = 0;
    int WKG_SI_PRICE_KETA = 0;
    int WKG_KND_UR_KAZEI = 0;
    int WKG_KND_SI_KAZEI = 0;
    int WKG_IS_USE_UR_CMTX_NO = 0;
    int WKG_IS_USE_SI_CMTX_NO = 0;
    Currency WKG_UR_FIX_CMTX_RIT;
    Currency WKG_SI_FIX_CMTX_RIT;
    int WKG_IS_REVERSE_KAZEI_FUKAZEI = 0;
    int WKG_IS_USE_WTAX_7SERIES = 0;
    Currency WKS_GOODS_SU;
    Currency WKST_STOCK_SU;
    bool WK_IS_SUURYO = false;
    bool WK_IS_URI_PRC = false;
    bool WK_IS_SI_PRC = false;
    bool WK_IS_TRD_GAK = false;
    int WK_CMTX_NO = 0;
    char16_t WK_TRADE_WTAX[4] = {};
};

// ---- bill -----------------------------------------------------------------

// One bill: the columns of QB_DRFTMSTR (QB_WKDRFT) in their order, then
// DATA_SEQ of the work table. DRFT_YMD and STL_YMD read as 0 when the
// stored value is greater than 99999998.
struct TTegata_Rec {
    int DRFT_SEQ = 0;
    int KND_DRFT = 0;
    int DRFT_REAL_CD = 0;
    char16_t DRFT_SITM_CD[4] = {};
    int CAUSE_REAL_CD = 0;
    int DRFT_YMD = 0;
    char16_t DRFT_NO[9] = {};
    Currency DRFT_AMNT;
    int INP_DENPYO_SEQ = 0;
    int ACPT_YMD = 0;
    int CSTM_CD = 0;
    char16_t CSTM_NM[33] = {};
    char16_t BRANCH_NM[33] = {};
    int PAYEE_CD = 0;
    char16_t PAYEE_NM[33] = {};
    char16_t PAYEE_BRANCH_NM[33] = {};
    int PAY_PLC_REAL_CD = 0;
    char16_t PAY_PLC_SITM_CD[4] = {};
    char16_t PAY_PLC_NM[33] = {};
    char16_t DRFT_OTLN[53] = {};
    int DRW_DENPYO_SEQ = 0;
    int KND_DRW = 0;
    int DRW_YMD = 0;
    int DRW_REAL_CD = 0;
    char16_t DRW_SITM_CD[4] = {};
    char16_t DRW_BANK_NM[33] = {};
    int DRW_CSTM_CD = 0;
    char16_t DRW_CSTM_NM[33] = {};
    int STL_DENPYO_SEQ = 0;
    int KND_STL = 0;
    int STL_YMD = 0;
    int DRW_DRFT_REAL_CD = 0;
    char16_t DRW_DRFT_SITM_CD[4] = {};
    int DATA_SEQ = 0;
};

// ---- slip -----------------------------------------------------------------

// One slip (152 fields). Meisai_List: the detail lines (TMeisai_Rec) in
// MEISAI_NO order; Tegata_List: the bills (TTegata_Rec) in DRFT_SEQ order.
// Fields beginning WKT_, WK_, WKD_ are working values without a column.
struct TSlip_Rec {
    char16_t DENPYO_ID[18] = {};
    char16_t BEFORE_DENPYO_ID[18] = {};
    char16_t GROUP_DENPYO_ID[18] = {};
    int DENPYO_SEQ = 0;
    int KND_UPD_DEL = 0;
    int IS_MUKO = 0;
    int IS_FIRST_DENPYO = 0;
    int IS_LAST_DENPYO = 0;
    int IS_CHILD = 0;
    int CSTM_CD = 0;
    int BIL_CSTM_CD = 0;
    char16_t CSTM_NM[33] = {};
    char16_t BRANCH_NM[33] = {};
    int KND_DENPYO_INP = 0;
    char16_t SLIP_NO[7] = {};
    int PROC_YM = 0;
    int TRD_YMD = 0;
    char16_t DENPYO_OTLN[53] = {};
    int BANK_SEQ = 0;
    int BANK_HIST_SEQ = 0;
    int CSTM_CAT = 0;
    int CLSS_CD = 0;
    char16_t CLSS_NM[25] = {};
    int TANTO_CD = 0;
    char16_t TANTO_NM[25] = {};
    int KIND = 0;
    int KND_PRT_DLV = 0;
    int KND_PRT_RCT = 0;
    int IS_PRT_MONI = 0;
    int IS_PRT_NIKKEI = 0;
    int IS_PRT_TORIHIKI_MEISAI = 0;
    int BIL_PRT_YMD = 0;
    int MOTO_SEQ = 0;
    int KND_KW_CNV = 0;
    int KND_CLSS_CD_SLIP = 0;
    int IS_NOHINJI_ARI = 0;
    int IS_SEIKYUJI_ARI = 0;
    int IS_UTIZEI_ARI = 0;
    int IS_HIKAZEI_ARI = 0;
    int EST_SEQ = 0;
    int KND_MEISAI_INP = 0;
    int KND_CMTX_SHIFT = 0;
    int KND_CMTXACC = 0;
    Currency TRD_GAK;
    Currency KW_TRD_GAK;
    Currency CMTX_GAK;
    Currency KW_CMTX_GAK;
    Currency SOTO_TRD_GAK;
    Currency SOTO_CMTX_GAK;
    Currency UTI_TRD_GAK;
    Currency UTI_CMTX_GAK;
    Currency ARARI_GAK;
    Currency ARARI_RIT;
    int BIL_PRT_YOTEI_YMD = 0;
    int RCV_PAY_YOTEI_YMD = 0;
    int INP_DATE = 0;
    int INP_TIME = 0;
    int UPD_DATE = 0;
    int UPD_TIME = 0;
    int DEL_DATE = 0;
    int DEL_TIME = 0;
    char16_t INP_ID[21] = {};
    char16_t UPD_ID[21] = {};
    char16_t DEL_ID[21] = {};
    int R_SEQNO = 0;
    char16_t COMPUTER_NM[16] = {};
    int IS_NOW_CNV = 0;
    int KND_INP_SYSTEM = 0;
    char16_t PC_ID[16] = {};
    int KND_TEMPDATA = 0;
    int DSP_CSTM_CD = 0;
    int DSP_BIL_CSTM_CD = 0;
    int DSP_TANTO_CD = 0;
    int DSP_CLSS_CD = 0;
    int AZU_SOKO_CD = 0;
    char16_t AZU_SOKO_NM[25] = {};
    int DSP_AZU_SOKO_CD = 0;
    TObj_List* Meisai_List = nullptr;
    TObj_List* Tegata_List = nullptr;
    char16_t EST_NO[7] = {};
    int EST_YMD = 0;
    int IS_TASSEI = 0;
    int DLV_YMD = 0;
    char16_t DLV_PLACE[21] = {};
    char16_t AITE_TANTO[33] = {};
    int AITE_KEISHO = 0;
    char16_t PAY_STYLE[21] = {};
    char16_t YUKO_YMD[21] = {};
    Currency EST_GOKEI_GAK;
    Currency EST_CMTX_GAK;
    Currency KW_EST_GOKEI_GAK;
    Currency KW_EST_CMTX_GAK;
    char16_t EST_KENMEI[33] = {};
    int KND_INP_DLV_YMD = 0;
    char16_t DLV_YMD_STR[21] = {};
    char16_t AITE_EMAIL[129] = {};
    int FRI_SOKO_CD = 0;
    char16_t FRI_SOKO_NM[25] = {};
    int UKE_SOKO_CD = 0;
    char16_t UKE_SOKO_NM[25] = {};
    int DSP_FRI_SOKO_CD = 0;
    int DSP_UKE_SOKO_CD = 0;
    int DATA_SEQ = 0;
    int ERROR_NO = 0;
    int IS_DATA_UPDATE = 0;
    char16_t REAL_DENPYO_ID[18] = {};
    int REAL_DENPYO_SEQ = 0;
    int REAL_EST_SEQ = 0;
    int IS_FROM_CSV = 0;
    int WKT_BIL_DAY1 = 0;
    int WKT_BIL_DAY2 = 0;
    int WKT_SIGHT1 = 0;
    int WKT_RCV_PAY_DAY1 = 0;
    int WKT_SIGHT2 = 0;
    int WKT_RCV_PAY_DAY2 = 0;
    int WKT_KND_RCV_PAY_HOLIDAY = 0;
    int WKT_KND_CMTX_SHIFT = 0;
    int WKT_KIND = 0;
    int WKT_BIL_LAST_PRT_YMD = 0;
    Currency WKT_PRC_RIT;
    int WKT_IS_USE_PRC_RIT = 0;
    int WKT_SPECIAL_PRC_NO = 0;
    int WKT_IS_JAPAN = 0;
    char16_t WKT_MEMO1[25] = {};
    char16_t WKT_MEMO2[25] = {};
    char16_t WKT_MEMO3[25] = {};
    int WKT_BIL_CSTM_CD = 0;
    int WKT_IS_BIL_TARGET = 0;
    Currency WK_UR_SAIKEN_ZAN;
    Currency WK_SI_SAIMU_ZAN;
    int WK_KND_CMTX_HASU = 0;
    int WK_KND_HASU = 0;
    Currency WK_TODAY_ZAN;
    char16_t WK_KOUZA_NO[16] = {};
    char16_t WK_BANK_NM[43] = {};
    int WK_KND_YOKIN = 0;
    int WK_CMTX_NO = 0;
    Currency WK_CMTX_RIT;
    Currency WK_SOTO_CMTX_GAK;
    int WK_OLD_RCV_PAY_YOTEI_YMD = 0;
    bool WK_UPDATE_BLRIREKI = false;
    char16_t WK_READ_DENPYO_ID[18] = {};
    int WK_READ_DENPYO_SEQ = 0;
    int WK_READ_EST_SEQ = 0;
    int WKD_DRFT_YMD = 0;
    char16_t WKD_DRFT_NO[9] = {};
    int WKD_STL_YMD = 0;
    int WK_IS_SOKO_STOCK = 0;
    int WK_KND_SOKO_AZU = 0;
    int WK_KND_SOKO_FRI = 0;
    int WK_KND_SOKO_UKE = 0;
    TRcvPayInfo WK_RCVPAYINFO;
};

// ---- other records of the unit ----------------------------------------------

// One receipt or payment handed in by another system (imported receipts).
struct TSlipRcv_Rec {
    int CSTM_CD = 0;
    char16_t CSTM_NM[33] = {};
    char16_t BRANCH_NM[33] = {};
    int TANTO_CD = 0;
    int CSTM_CAT = 0;
    int KIND = 0;
    int BIL_CSTM_CD = 0;
    int BIL_LAST_PRT_YMD = 0;
    int IS_JAPAN = 0;
    int TRD_NO = 0;
    int TRD_YMD = 0;
    Currency GAK;
    Currency FuriGak;
    int CMTX_NO = 0;
    Currency CMTX_RIT;
    Currency TotalGak;
    char16_t DRFT_NO[9] = {};
    int DRFT_YMD = 0;
    char16_t OTLN[53] = {};
    int AITE_CD = 0;
    char16_t AITE_NM[36] = {}; // text 35
    Currency CMTX_GAK;
    int CLSS_CD = 0;
    int BANK_SEQ = 0;
    bool WK_UPDATE_BLRIREKI = false;
    char16_t WK_WTAX[3] = {};
    int WK_KND_TRD = 0;
};

// Item of the bank cache.
struct TBankInfo_Rec {
    int BANK_SEQ = 0;
    int REAL_CD = 0;
    int ITEM_CD = 0;
    char16_t SITM_CD[4] = {};
    int KND_YOKIN = 0;
    char16_t BANK_NAME[43] = {};
    char16_t KOUZA_NO[16] = {};
    int BANK_HIST_SEQ = 0;
};

// Item of the account-item cache.
struct TItemInfo_Rec {
    int REAL_CD = 0;
    int ITEM_CD = 0;
    char16_t ITEM_NM[25] = {};
};

// ---- enumerations -----------------------------------------------------------

// What the slip model is doing: entering a new slip, showing a stored one,
// correcting one.
enum TSlip_Mode { SMode_New, SMode_Disp, SMode_Edit };

// The business the slip model serves (22 values).
enum TSlip_Menu {
    SMenu_GenUri,
    SMenu_KakeUri,
    SMenu_GenSiire,
    SMenu_KakeSiire,
    SMenu_1111Recv,
    SMenu_1112Recv,
    SMenu_1121Recv,
    SMenu_Recv,
    SMenu_1124Recv,
    SMenu_1111Pay,
    SMenu_1112Pay,
    SMenu_2111Pay,
    SMenu_Pay,
    SMenu_2144Pay,
    SMenu_Else,
    SMenu_SyukoMo,
    SMenu_Syuko,
    SMenu_Nyuko,
    SMenu_NyukoMo,
    SMenu_FuriUke,
    SMenu_FuriFuri,
    SMenu_Furi
};

// How a slip was started: by code, from a list, from an estimate.
enum TSlip_Pattern { SPattern_CODE, SPattern_LIST, SPattern_EST };

// Error kinds found in an imported slip or estimate.
enum TErrorType {
    ERR_001,
    ERR_002,
    ERR_003,
    ERR_004,
    ERR_005,
    ERR_006,
    ERR_007,
    ERR_008,
    ERR_050,
    ERR_051,
    ERR_052,
    ERR_053,
    ERR_054,
    ERR_091,
    ERR_101,
    ERR_102,
    ERR_103,
    ERR_104,
    ERR_105,
    ERR_106,
    ERR_153,
    ERR_154,
    ERR_201,
    ERR_202,
    ERR_203
};

// Set of TErrorType: one bit per ordinal in 32 bits.
class TErrorTypes {
public:
    constexpr TErrorTypes() = default;
    constexpr TErrorTypes(TErrorType e) : FBits(Bit(e)) {}
    constexpr bool Contains(TErrorType e) const { return (FBits & Bit(e)) != 0; }
    constexpr TErrorTypes& operator<<(TErrorType e) { FBits |= Bit(e); return *this; }
    constexpr TErrorTypes& operator>>(TErrorType e) { FBits &= ~Bit(e); return *this; }
    constexpr TErrorTypes operator+(TErrorTypes o) const { return FromBits(FBits | o.FBits); }
    constexpr TErrorTypes operator*(TErrorTypes o) const { return FromBits(FBits & o.FBits); }
    constexpr TErrorTypes operator-(TErrorTypes o) const { return FromBits(FBits & ~o.FBits); }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr void Clear() { FBits = 0; }
    constexpr std::uint32_t Bits() const { return FBits; }
    static constexpr TErrorTypes FromBits(std::uint32_t b)
    {
        TErrorTypes s;
        s.FBits = b;
        return s;
    }
    friend constexpr bool operator==(TErrorTypes a, TErrorTypes b) = default;

private:
    std::uint32_t FBits = 0;
    static constexpr std::uint32_t Bit(TErrorType e) { return std::uint32_t(1) << static_cast<unsigned>(e); }
};

// Number of detail lines an entry screen shows at once (4 or 12).
enum TSlip_MeisaiDisp { SLIP_DISP_4, SLIP_DISP_12 };

// ---- slip kinds (KND_DENPYO_INP) ------------------------------------------

// The slip kind a TSlip_Menu creates: 1 cash sales, 2 credit sales, 4
// receipt, 5 cash purchase, 6 credit purchase, 8 payment, 11..17 stock
// movements, 0 for SMenu_Else.
int SlipMenuToDenpyoKind(TSlip_Menu Menu);
// Kinds 1..4: the sales-side tables (QB_URDENPYO ...).
inline bool IsURDenpyoKind(int Kind) { return Kind >= 1 && Kind <= 4; }
// Kinds 5..8: the purchase-side tables (QB_SIDENPYO ...).
inline bool IsSIDenpyoKind(int Kind) { return Kind >= 5 && Kind <= 8; }
// Kinds 11..17: the stock-movement tables (QB_NSDENPYO ...).
inline bool IsNSDenpyoKind(int Kind) { return Kind >= 11 && Kind <= 17; }

// ---- storage scaling ----------------------------------------------------------
// Quantities and unit prices are stored x 10,000 (the Currency's own count),
// rates x 100, amounts unscaled; bill dates above 99999998 read as none.

// A quantity or unit-price column: 25000 -> 2.5.
inline Currency SlipQtyFromColumn(qint64 Column) { return Currency::FromRaw(Column); }
inline qint64 SlipQtyToColumn(Currency Value) { return Value.Raw(); }
// A rate column: 1000 -> 10.00 percent.
inline Currency SlipRateFromColumn(qint64 Column) { return Currency::FromRaw(Column * 100); }
// A rate to its column, rounded half away from zero to hundredths.
inline qint64 SlipRateToColumn(Currency Value)
{
    const qint64 r = Value.Raw();
    return r >= 0 ? (r + 50) / 100 : -((-r + 50) / 100);
}
// DRFT_YMD / STL_YMD of a bill as read.
inline int SlipDrftYmdFromColumn(int Column) { return Column > 99999998 ? 0 : Column; }

// ---- change events ----------------------------------------------------------
// How a slip display screen asks its controller for the previous or next
// slip; every argument is in-out.

using TSlip_ChangeEvent = std::function<void(QString& ID, int& Kind, bool& IsEOF)>;
using TEstm_ChangeEvent = std::function<void(int& SeqNo, bool& IsEOF)>;
using TWKSlip_ChangeEvent = std::function<void(int& DataSeq, QString& ID, int& Kind, bool& IsEOF)>;
using TWKEstm_ChangeEvent = std::function<void(int& DataSeq, int& SeqNo, bool& IsEOF)>;
using TCSVSlip_ChangeEvent = std::function<void(int& Idx, int& Kind, bool& IsEOF, bool& IsChange)>;

// ---- list helpers -------------------------------------------------------------
//
// Ownership: a record stored in a list owns its nested lists. Taking a
// record out (MeisaiList_Get, SlipList_Get) copies the references, so a
// warehouse line or detail line added through the copy is in the stored
// record at once, while plain fields changed in the copy reach the list
// only through MeisaiList_Update / SlipList_Update. Appending or inserting
// gives the record fresh empty nested lists (any references it carried are
// overwritten, not freed) and leaves those references in the caller's
// record. Deleting, clearing and freeing free the nested lists of every
// record concerned. Copies (MeisaiRec_Copy, SlipRec_Copy, the list copies)
// are deep and never share lists.

// Empty lists of the record types. Line and slip lists made here free the
// nested lists of their records also when deleted or cleared directly.
TObj_List* NewSlipList();
TObj_List* NewMeisaiList();
TObj_List* NewSokoList();
TObj_List* NewTegataList();

// Detail lines (TMeisai_Rec) in a line list.
int MeisaiList_Add(TObj_List* List, TMeisai_Rec& MRec);
int MeisaiList_Add(TObj_List* List, const TMeisai_Rec& MRec);
void MeisaiList_Insert(TObj_List* List, int Index, TMeisai_Rec& MRec);
void MeisaiList_Insert(TObj_List* List, int Index, const TMeisai_Rec& MRec);
// Overwrites the entry with MRec, references included; a record without a
// warehouse list (Soko_List null) keeps the stored entry's list.
void MeisaiList_Update(TObj_List* List, int Index, const TMeisai_Rec& MRec);
void MeisaiList_Delete(TObj_List* List, int Index);
void MeisaiList_Get(const TObj_List* List, int Index, TMeisai_Rec& MRec);
TMeisai_Rec MeisaiList_Get(const TObj_List* List, int Index);
// MeisaiList_Clear, then deletes the list object (null is allowed).
void MeisaiList_Free(TObj_List* List);
void MeisaiList_Clear(TObj_List* List);
// Target gets deep copies of Source's lines (its old lines are freed).
void MeisaiList_Copy(const TObj_List* Source, TObj_List* Target);
// Zero-fills every field but keeps Soko_List.
void MeisaiRec_Init(TMeisai_Rec& MRec);
// Every field of Source except Soko_List into Target; then Target's
// warehouse list takes copies of Source's warehouse lines. A Target
// without a warehouse list gets a new one, which it then owns.
void MeisaiRec_Copy(const TMeisai_Rec& Source, TMeisai_Rec& Target);
// Frees the line's warehouse list and sets the reference to null (for a
// line held outside any list).
void MeisaiRec_FreeLists(TMeisai_Rec& MRec);

// Slips (TSlip_Rec) in a slip list.
int SlipList_Add(TObj_List* List, TSlip_Rec& SRec);
int SlipList_Add(TObj_List* List, const TSlip_Rec& SRec);
void SlipList_Update(TObj_List* List, int Index, const TSlip_Rec& SRec);
// Frees the slip's line list (with the warehouse lists) and bill list,
// then deletes the entry.
void SlipList_Delete(TObj_List* List, int Index);
void SlipList_Get(const TObj_List* List, int Index, TSlip_Rec& SRec);
TSlip_Rec SlipList_Get(const TObj_List* List, int Index);
void SlipList_Free(TObj_List* List);
void SlipList_Clear(TObj_List* List);
void SlipList_Copy(const TObj_List* Source, TObj_List* Target);
// Zero-fills every field but keeps Meisai_List and Tegata_List.
void SlipRec_Init(TSlip_Rec& SRec);
// Every field of Source except the two lists into Target; Target's line
// list takes deep copies of Source's lines, its bill list copies of
// Source's bills. Missing target lists are created (Target owns them).
void SlipRec_Copy(const TSlip_Rec& Source, TSlip_Rec& Target);
// Gives a slip held outside any list fresh empty lists (references it
// carried are overwritten, not freed).
void SlipRec_NewLists(TSlip_Rec& SRec);
// Frees the slip's line and bill lists and sets the references to null.
void SlipRec_FreeLists(TSlip_Rec& SRec);

// A slip held outside any list with lists of its own: copies are deep,
// destruction frees the lists.
class TSlipRecOwner {
public:
    TSlipRecOwner();
    explicit TSlipRecOwner(const TSlip_Rec& Source);
    TSlipRecOwner(const TSlipRecOwner& Other);
    TSlipRecOwner& operator=(const TSlipRecOwner& Other);
    ~TSlipRecOwner();

    // Deep copy of Source into the held slip (its own lists kept).
    void Assign(const TSlip_Rec& Source);
    TSlip_Rec& Rec() { return FRec; }
    const TSlip_Rec& Rec() const { return FRec; }
    TSlip_Rec* operator->() { return &FRec; }
    const TSlip_Rec* operator->() const { return &FRec; }

private:
    TSlip_Rec FRec;
};

// The same for one detail line.
class TMeisaiRecOwner {
public:
    TMeisaiRecOwner();
    explicit TMeisaiRecOwner(const TMeisai_Rec& Source);
    TMeisaiRecOwner(const TMeisaiRecOwner& Other);
    TMeisaiRecOwner& operator=(const TMeisaiRecOwner& Other);
    ~TMeisaiRecOwner();

    void Assign(const TMeisai_Rec& Source);
    TMeisai_Rec& Rec() { return FRec; }
    const TMeisai_Rec& Rec() const { return FRec; }
    TMeisai_Rec* operator->() { return &FRec; }
    const TMeisai_Rec* operator->() const { return &FRec; }

private:
    TMeisai_Rec FRec;
};

// ---- warehouse lines and stock values ----
// The slip model and the goods master both check a breakdown and value a
// stock, so the arithmetic lives here, below both.

// Whether the quantities of the warehouse lines in ASoko_List add up to
// TrdSu (no list adds up to zero).
bool SokoMeisaiSumIs(Currency TrdSu, TObj_List* ASoko_List);
// The warehouse lines of ASoko_List as the stock sees them: (warehouse,
// quantity in 1/10000) of each line, by the issuing warehouse with Issue,
// else by the receiving one, sorted. Two lists give equal splits exactly
// when they have as many lines and each warehouse carries the same
// quantity, whatever their order - the test of whether an edited
// breakdown moved any stock.
std::vector<std::pair<int, qint64>> SokoMeisaiSplit(const TObj_List* ASoko_List, bool Issue);
// Stock value of a quantity at a unit price, rounded half away from zero
// to whole yen, computed exactly in 64 bits (quantities and prices have
// four decimals); Ok is false only when even that overflows - never a
// made-up amount.
qint64 Calc_StockGak(Currency StockSu, Currency Price, bool& Ok);
