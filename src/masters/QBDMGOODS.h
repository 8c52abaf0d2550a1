#pragma once
// TDMQBDMGOODS: the goods-level writes that several screens share - the rows
// that hang on a goods item when it goes, the first stock rows of a new item
// (per warehouse and month in QB_SOKOAMNT, per month in QB_GODSAMNT), the
// revaluation of the monthly stock value after a purchase-price change, the
// stocktaking of one warehouse from a month on, and three reads for the goods
// master's stock display.
//
// Every write runs inside the caller's transaction: the module never starts,
// commits or rolls back one, and catches nothing - a database error reaches
// the caller, which rolls back and reports. Missing rows are no error: an
// update that finds no row changes nothing and a read gives 0.
//
// Stored scaling: quantities (..._SU) and unit prices (SI_NUKI_PRC,
// SI_KOMI_PRC, SI_LAST_PRC_...) are stored x 10,000 - exactly the raw value
// of a Currency - and the stock values STOCK_GAK_... in whole yen.
//
// Each user makes the module with itself as owner; it frees with its owner.
#include "util/TDM_001.h"
#include "platform/rtl/Currency.h"

#include <array>
#include <cstdint>

// One stock row, passed by value; values unscaled.
struct TStock_Rec {
    int GOODS_SEQ = 0;
    int SOKO_CD = 0;
    int PROC_YM = 0; // yyyymm
    Currency STOCK_SU;
    int SI_LAST_YMD = 0; // yyyymmdd
    Currency SI_NUKI_PRC;
    Currency SI_KOMI_PRC;
    Currency STOCK_GAK_NUKI;
    Currency STOCK_GAK_KOMI;
    Currency UR_SU;
    Currency URMO_SU;
    Currency SI_SU;
    Currency SIMO_SU;
    int KND_SI_LAST_CMTX = 0;
    Currency LOSS_SU;
    Currency SIRE_NYU_SOU_SU;
    Currency SIRE_NYU_MO_SU;
    Currency TOKU_SYU_SOU_SU;
    Currency TOKU_SYU_MO_SU;
    Currency JISOKO_NYU_SU;
    Currency JISOKO_SYU_SU;
    Currency TASOKO_NYU_SU;
    Currency TASOKO_SYU_SU;
};

// [0] total, [1] own-stock warehouses (KND_SOKO 1), [2] customers' stock
// warehouses (2), [3] suppliers' stock warehouses (3).
using TStocks = std::array<Currency, 4>;

class TDMQBDMGOODS : public TDM_001 {
public:
    explicit TDMQBDMGOODS(TComponent* AOwner = nullptr);
    ~TDMQBDMGOODS() override;

    // The rows that depend on the goods item: customer prices, reserved
    // customer and selling prices, trade history, its own set composition,
    // and its place as a component of other sets (the sets' remaining
    // components keep their order, numbered 1, 2, ... without a gap). Not
    // the goods row itself, its stock and total rows or its link rows.
    void DelGoods(int GoodsSEQ);

    // One QB_SOKOAMNT row of warehouse SOKO_CD for each processing month 59
    // to 62, with STOCK_SU as the closing stock of all four. Uses GOODS_SEQ,
    // SOKO_CD, STOCK_SU.
    void SokoAmntRecIns(const TStock_Rec& LK_Rec);
    // A zero row for every warehouse and every processing month 59..62.
    // Uses GOODS_SEQ.
    void SokoAmntRecInsForText(const TStock_Rec& LK_Rec);
    // STOCK_SU of every month row of the collecting warehouse 999999. Uses
    // GOODS_SEQ, STOCK_SU.
    void SokoAmntRecUpdForText(const TStock_Rec& LK_Rec);
    // One QB_GODSAMNT row for each processing month 59 to 62: last purchase
    // prices = the record's prices, stock value of STOCK_SU (the item's
    // whole own stock) at them, KND_SI_LAST_CMTX 1. Uses GOODS_SEQ,
    // STOCK_SU, SI_NUKI_PRC, SI_KOMI_PRC.
    void GodsAmntRecIns(const TStock_Rec& LK_Rec);
    // After the purchase prices changed: when stock is valued at the
    // master's prices (KND_STOCK_PRC 1) or the item was never purchased,
    // months 59..62 get the record's prices as last purchase prices and the
    // value of their own stock at them. Uses GOODS_SEQ, SI_NUKI_PRC,
    // SI_KOMI_PRC.
    void GodsAmntRecUpd(const TStock_Rec& LK_Rec);
    // Stocktaking: counted quantity LK_StockSu of goods LK_Seq in warehouse
    // LK_SOKO_CD for month LK_YM (yyyymm). The first row of the warehouse
    // from LK_YM on takes the count (its loss grows by book - counted), the
    // later months are carried forward from their movements less their own
    // loss, which stays; in an own-stock warehouse the stock value of every
    // month from LK_YM on follows.
    void StockRecUpd_Tana(int LK_Seq, int LK_YM, Currency LK_StockSu, int LK_SOKO_CD);

    // Stock of the latest open month (processing month 62) by warehouse kind.
    TStocks Get_AllStockSu(int GoodsSeq);
    // SI_LAST_YMD / SI_LAST_PRC_NUKI of the month-62 QB_GODSAMNT row; 0
    // without one.
    int Get_SiLastYMD(int GOODS_SEQ);
    Currency Get_SiLastPrcNuki(int GOODS_SEQ);

    // Stock value of Qty at Price in whole yen, rounded half away from zero
    // and computed exactly; raises when it is beyond what the value columns
    // hold (no made-up amount is ever written).
    static std::int64_t StockValue(Currency Qty, Currency Price);

private:
    // PROC_YM of processing months 59..62, in index order.
    std::array<int, 4> StockMonthsYm() const;
};
