#pragma once
// TDMSenryaku: the data module of the slow-moving stock ranking. It reads
// the end month's values of every stock-managed goods item the user's
// access group sees (qryStock), and the warehouse totals of the period
// (qryStockOld): the stock of the firm's own warehouses in the end month
// and what they shipped. It keeps the rows while the flow lives, so that
// the ranking shown again after the stock results reads nothing. The stock
// controller owns it.
#include "util/TDM_001.h"
#include "platform/rtl/Currency.h"

#include <QString>
#include <vector>

class TFDQuery;

// One goods row of the end month.
struct TSenryakuStockRow {
    int GoodsSeq = 0;
    int GoodsGr = 0;
    QString GoodsCd;
    QString GoodsNm;
    int LastTradeYmd = 0;
    // The shown purchase unit price as stored (four implied decimals).
    Currency DspSiPrc;
    // The stock amount (yen).
    Currency DspStockGak;
    // The stock quantity of the firm's own warehouses (0 without rows).
    Currency StockSu;
};

class TDMSenryaku : public TDM_001 {
public:
    explicit TDMSenryaku(TComponent* AOwner = nullptr);
    ~TDMSenryaku() override;

    TFDQuery* qryStock = nullptr;
    TFDQuery* qryStockOld = nullptr;
    TFDQuery* qryOwnSoko = nullptr;

    // The stock rows of EndYM: the price from the goods master (MasterPrice)
    // or the month's last purchase price, with tax (WithTax) or without.
    // The goods whose shipped quantity over BeginYM..EndYM (warehouses of
    // kind 1) does not sum to 0 go to ShippedGoods instead of StockRows.
    void OpenStock(int BeginYM, int EndYM, bool MasterPrice, bool WithTax);

    // The keys of the goods of EndYM's stock that were shipped, ascending.
    const std::vector<int>& ShippedGoods() const { return FShipped; }
    const std::vector<TSenryakuStockRow>& StockRows() const { return FRows; }
    bool IsOpen() const { return FOpen; }

private:
    std::vector<int> FShipped;
    std::vector<TSenryakuStockRow> FRows;
    bool FOpen = false;
};
