#pragma once
// TFMCFStockRank ("商品在庫数量順位表"): the slow-moving stock ranking - the
// stock-managed goods without shipments from the firm's own warehouses
// during the last one, three or six processing months, largest stock
// amount (or quantity) first, with the purchase price, the last trade date
// and the days since. The first screen of the goods stock strategy: a
// chosen row goes back to the controller (key 13), which opens the stock
// results of that goods item and, after them, this ranking again on the
// same row without reading the database.
#include "reports/F_Senryaku.h"
#include "shell/TFMWGPR_011.h"

#include <QList>
#include <memory>

class TDMSenryaku;
class TObj_List;
class TssStringGrid;
class TPanel;
struct TSenryakuStockRow;

// One ranking row (zero-filled before use).
struct TStockRankItem {
    int GoodsGr;
    char16_t GoodsCd[17];
    char16_t GoodsNm[41];
    Currency DspSiPrc;
    Currency DspStockGak;
    Currency StockSu;
    int LastTradeYmd;
    int GoodsSeq;
};

namespace QBStockRank {

// The months of the period: the end month (the current open month, or the
// fixed month of the presentation mode) and the month Months - 1 processing
// months before it.
void Period(int Months, int& BeginYM, int& EndYM);
// The stock rows whose goods are not in Shipped (ascending keys) as
// ranking rows; UseGroups false gives every row the group -1.
void BuildItems(const std::vector<TSenryakuStockRow>& Rows, const std::vector<int>& Shipped, bool UseGroups,
                TObj_List& List);
// Larger stock quantity (ByQuantity) or amount first; equal values by goods
// code, code unit by code unit.
void SortItems(TObj_List& List, bool ByQuantity);
// Days from LastTradeYmd to the later of WorkYmd and LastProcYmd, "%3.0d日";
// empty when LastTradeYmd is 0.
QString FormatIdleDays(int LastTradeYmd, int WorkYmd, int LastProcYmd);
// 'ze.zm.zd', empty for 0.
QString FormatTradeDate(int Ymd);

} // namespace QBStockRank

class TFMCFStockRank : public TFMWGPR_011 {
    Q_OBJECT

public:
    explicit TFMCFStockRank(TComponent* AOwner = nullptr);
    ~TFMCFStockRank() override;

    // Shows the screen modeless. LK_FromMenu: the remembered conditions and
    // fresh queries; otherwise LK_StockRec's conditions, the open queries,
    // and the row of goods code LK_Code selected again.
    void Execute(TDMSenryaku* LK_DMSenryaku, bool LK_FromMenu, const QString& LK_Code, const TAPStockRec& LK_StockRec);
    // The closing key; for 13 the goods code of the current row and the
    // conditions.
    Word Return(QString& LK_Code, TAPStockRec& LK_StockRec);

    TPanel* pnlHead2 = nullptr;
    TPanel* pnlTitle = nullptr;
    TPanel* pnlSort = nullptr;
    TssStringGrid* sgrStock = nullptr;

    int Count() const;
    TStockRankItem ItemAt(int Index) const;
    const TAPStockRec& Conditions() const { return FAPStockRec; }

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void mnuitmRefreshClick(TObject* Sender) override;

private:
    TAPStockRec FAPStockRec;
    TDMSenryaku* FDMSenryaku = nullptr;
    bool FFromMenu = false;
    std::unique_ptr<TObj_List> FList;
    std::unique_ptr<TObj_List> FExcludeList;
    Word FRetKey = 3;
    QString FCode;
    QList<int> Cols;

    void ShowHeaders();
    void RefreshList();
    void BuildList();
    void ChooseRow();
    void RunConditions();
    void SetButtons();
};
