#pragma once
// The row of the unit-price correction screen: one goods item with its
// current selling price number 1, its purchase price, their taxes and body
// prices, and the reserved selling price of price number 1. Pure rules on
// the record: filling it from the goods row, a changed price, the changed
// and empty-reservation tests and the values that are stored. The database
// holds every price times 10000; the record holds them as Currency.
#include "masters/QBDMGOODS.h"
#include "platform/rtl/Currency.h"

#include <QString>
#include <functional>

class TFDQuery;

namespace QBRCPRICE {

struct TDisp_Rec {
    int GOODS_SEQ;
    char16_t GOODS_CD[17];
    int GOODS_GR;
    char16_t GOODS_INI[3];
    char16_t GOODS_NM[41];
    char16_t GOODS_TYPE[21];
    int IS_UTIZEI;
    Currency UR_CMTX_RIT;
    Currency SI_CMTX_RIT;
    int IS_USE_SPECIAL_PRC;
    Currency UR_NUKI_PRC;
    Currency UR_KOMI_PRC;
    Currency UR_HONTAI_PRC;
    Currency UR_PRC_CMTX;
    Currency SI_NUKI_PRC;
    Currency SI_KOMI_PRC;
    Currency SI_HONTAI_PRC;
    Currency SI_PRC_CMTX_GAK;
    int UR_PRICE_KETA;
    int SI_PRICE_KETA;
    int KND_UR_KAZEI;
    int KND_SI_KAZEI;
    Currency RSV_UR_KOMI_PRC;
    Currency RSV_UR_NUKI_PRC;
    Currency RSV_UR_HONTAI_PRC;
    Currency RSV_UR_PRC_CMTX;
    Currency RSV_UR_CMTX_RIT;
    int IS_KEEP_KOMI;
    int IS_KEEP_NUKI;
    int IS_KEEP_HONTAI;
    char16_t SPECIAL_PRC_OTLN[27];
};

// The grid columns whose prices change.
enum TPriceCol { pcUrNuki = 5, pcUrKomi = 6, pcUrHontai = 7, pcSiNuki = 8, pcSiKomi = 9 };

// One goods row as read, with its reserved row of price number 1 (HasRsv
// false: none). A reserved column read as NULL is "empty".
struct TGoodsRow {
    int GOODS_SEQ = 0;
    QString GOODS_CD, GOODS_INI, GOODS_NM, GOODS_TYPE, SPECIAL_PRC_OTLN1;
    int GOODS_GR = 0;
    int IS_UTIZEI = 0, IS_USE_SPECIAL_PRC = 0;
    int UR_PRICE_KETA = 0, SI_PRICE_KETA = 0;
    int KND_UR_KAZEI = 0, KND_SI_KAZEI = 0;
    int IS_USE_UR_CMTX_NO = 0, IS_USE_SI_CMTX_NO = 0;
    int UR_CMTX_NO = 0, SI_CMTX_NO = 0;
    // Fixed rates in hundredths of a percent.
    int UR_FIX_CMTX_RIT = 0, SI_FIX_CMTX_RIT = 0;
    Currency UR_NUKI_PRC1, UR_KOMI_PRC1, UR_HONTAI_PRC, UR_PRC_CMTX, SI_NUKI_PRC, SI_KOMI_PRC;
    bool HasRsv = false;
    int RSV_IS_KEEP_NUKI_PRC = 1, RSV_IS_KEEP_KOMI_PRC = 1, RSV_IS_UTIZEI_PRC = 0;
    bool RsvNukiSet = false, RsvKomiSet = false, RsvHontaiSet = false, RsvCmtxSet = false;
    Currency RSV_UR_NUKI_PRC, RSV_UR_KOMI_PRC, RSV_UR_HONTAI_PRC, RSV_UR_PRC_CMTX;
};

// The rate (hundredths of a percent) of tax number CmtxNo on Ymd; false
// when the number has no rate (TDMQB_CmtxInfo::Check_GoodsCmtxNo_Ex).
using TRateFunc = std::function<bool(int CmtxNo, int Ymd, int& Rit)>;

// The goods columns and the reserved row's columns the query must give
// (the reserved ones prefixed "RSV_"), read into a row.
TGoodsRow ReadGoodsRow(TFDQuery& Q);

// The rate in percent of one side of a goods on a date.
Currency TaxRate(int Kazei, int UseNo, int FixRit, int CmtxNo, int Ymd, const TRateFunc& Rate);

TDisp_Rec FillRec(const TGoodsRow& Row, int WorkYmd, int RevisionYmd, bool IsIntPrcCmtx, const TRateFunc& Rate);

// A new current price of column Col. False when a body price is refused
// (message 449): the record is left as it was.
bool ApplyPrice(TDisp_Rec& Rec, int Col, Currency Value, bool IsIntPrcCmtx);
// A new reserved selling price of column Col (5, 6, 7); Empty cancels the
// reservation of that price. False when a body price is refused.
bool ApplyReserved(TDisp_Rec& Rec, int Col, bool Empty, Currency Value, bool IsIntPrcCmtx);

bool IsChanged(const TDisp_Rec& Rec, const TDisp_Rec& Old);
bool IsEmptyReservation(const TDisp_Rec& Rec);

struct TGodsValues {
    Currency UR_NUKI_PRC1, UR_KOMI_PRC1, UR_HONTAI_PRC, UR_PRC_CMTX, SI_NUKI_PRC, SI_KOMI_PRC;
};
TGodsValues GodsValues(const TDisp_Rec& Rec);
TStock_Rec StockValues(const TDisp_Rec& Rec);

struct TRsvValues {
    int IS_KEEP_NUKI_PRC = 0, IS_KEEP_KOMI_PRC = 0, IS_UTIZEI_PRC = 0;
    Currency UR_NUKI_PRC, UR_KOMI_PRC, UR_HONTAI_PRC, UR_PRC_CMTX;
    QString SPECIAL_PRC_OTLN;
};
TRsvValues RsvValues(const TDisp_Rec& Rec);

// The message of a refused body price (449).
QString BodyPriceRefusedText();

} // namespace QBRCPRICE
