#pragma once
// TFMQBMCGoodsStcokSenryaku: the flow of "不良在庫商品はないか？" (F2_3) - the
// slow-moving stock ranking, the stock results of the goods item chosen
// there, and from them the item's sales results; F4 walks back the same
// way (the ranking again on the same row, read from the open queries, the
// stock results on the tab, month and view they had). The controller owns
// the data modules and releases itself when the flow ends.
#include "reports/F_Senryaku.h"
#include "shell/TFMWGPR_041.h"

#include <QPointer>

class TDMSenryaku;
class TDMJisseki;
class TFMCFStockRank;
class TFMCFStockJisseki;
class TFMCFGoodsJisseki;

class TFMQBMCGoodsStcokSenryaku : public TFMWGPR_041 {
    Q_OBJECT

public:
    explicit TFMQBMCGoodsStcokSenryaku(TComponent* AOwner = nullptr);
    ~TFMQBMCGoodsStcokSenryaku() override;

    // "" the ranking, "GoodsStockGraph" the stock results, "GoodsUriGraph"
    // the sales results; LK_FromMenu: the ranking reads the database.
    void Execute(const QString& LK_Name, bool LK_FromMenu);
    void FormDestroy(TObject* Sender) override;

    QString FCode;
    int FMode = 0;
    int FNengetu = 0;
    int FSelTab = 0;
    Word FBtnState = 0;
    int FSubNengetu = 0;
    int FSubSelTab = 0;
    Word FSubBtnState = 0;
    bool FFromMenu = false;
    TAPStockRec FAPStock;
    QPointer<TFMCFStockRank> FMCFStockRank;
    TDMSenryaku* FMDMSenryaku = nullptr;
    QPointer<TFMCFStockJisseki> FMCFStockJisseki;
    TDMJisseki* FMDMStockJisseki = nullptr;
    QPointer<TFMCFGoodsJisseki> FMCFGoodsJisseki;
    TDMJisseki* FMDMGoodsJisseki = nullptr;

private:
    void End();
};
