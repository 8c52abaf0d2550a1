#pragma once
// TDMSenryaku: the data module of the slow-moving stock ranking. It carries
// the two statements the ranking fills - the stock of the end month of
// every stock-managed goods item the user's access group sees, and the
// goods shipped from the firm's own warehouses during the period - and
// keeps their rows while the flow lives, so that the ranking shown again
// after the stock results reads nothing. The stock controller owns it.
#include "core/TDM_001.h"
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

    // The goods keys whose shipped quantity over BeginYM..EndYM (warehouses
    // of kind 1) does not sum to 0, ascending.
    void OpenStockOld(int BeginYM, int EndYM);
    // The stock rows of EndYM: the price from the goods master (MasterPrice)
    // or the month's last purchase price, with tax (WithTax) or without.
    void OpenStock(int EndYM, bool MasterPrice, bool WithTax);

    const std::vector<int>& ShippedGoods() const { return FShipped; }
    const std::vector<TSenryakuStockRow>& StockRows() const { return FRows; }
    bool IsOpen() const { return FOpen; }

private:
    std::vector<int> FShipped;
    std::vector<TSenryakuStockRow> FRows;
    bool FOpen = false;
};
