#pragma once
// TFMQBPRTANAOROSI: "商品棚卸し表", the stocktaking sheet. One ruled row per
// goods item (or goods item and warehouse) of a stock list query with the
// book stock of the month and empty columns for the counted quantity and a
// check mark, written by hand during the physical count. The per-warehouse
// sheet starts every warehouse on a new page with the line numbers from 1;
// in goods-group order every goods group starts a new page and the line
// numbers run on. There are no totals.
//
// The caller opens the query (TDMQBDMSTOCK::Execute), creates the report,
// calls Execute and frees it.
#include "report/QBPR_0xx.h"

#include <QStringList>
#include <vector>

class TDMQBDMSTOCK;
class TFDQuery;

class TFMQBPRTANAOROSI : public TFMQBPR_032 {
public:
    explicit TFMQBPRTANAOROSI(TComponent* AOwner = nullptr);
    ~TFMQBPRTANAOROSI() override;

    // LK_PROC_YMD: the last day of the listed month; LK_ORDER "GOODS_GR",
    // "GOODS_INI" or code order; LK_KAIPAGE: the per-warehouse sheet;
    // LK_Qry: the opened query of Ins_DMQBDMSTOCK. 13 printed, 3 cancelled.
    Word Execute(TDMQBDMSTOCK* Ins_DMQBDMSTOCK, int LK_PROC_YMD, const QString& LK_ORDER, bool LK_KAIPAGE,
                 TFDQuery* LK_Qry);

    // The captions at the top left of a page.
    // "商品組：<name>", "商品組：その他の商品組" for 999, empty when the group
    // is not in the master.
    static QString GroupCaption(int GoodsGr);
    // "倉　庫：<name padded to 22 bytes>(000001)", empty when the warehouse
    // is not in the master.
    static QString SokoCaption(int SokoCd);

    // ---- state ----
    TFDQuery* AQuery = nullptr;
    int iProcYMD = 0;
    QString sOrder;
    bool Kaipage = false;
    int iGyoNo = 1;
    // A row has printed (per-warehouse / company-wide sheet).
    bool FNewPg = false;
    bool GNewPg = false;
    // Warehouse and goods group of the running page.
    int SOldCD = 0;
    int GOldCD = 0;
    Word RetKey = 13;
    // Rows printed by the last run, each as "page/line/code/warehouse".
    int DetailRows = 0;
    QStringList PrintedRows;

    // ---- printables ----
    TssQRLabel* qlblJissi = nullptr;   // the date line to fill in by hand
    TssQRLabel* qlblGoodsGr = nullptr; // group caption
    TssQRLabel* qlblSoko = nullptr;    // warehouse caption
    TssQRBand* qbndColHead = nullptr;
    TssQRBand* qbndDetail = nullptr;
    TssQRLabel *qlblNo, *qlblGr, *qlblCode, *qlblName, *qlblType, *qlblPrc, *qlblStock, *qlblUnit, *qlblCount,
        *qlblCheck;

    void qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport) override;
    void qrpBaseCancelPrint(TObject* Sender) override;

private:
    bool IsGroupOrder() const { return sOrder == QLatin1String("GOODS_GR"); }
    int SokoOf() const;
    int GroupOf() const;
    void DetailBeforePrint(bool& PrintBand);
    void DetailAfterPrint();
};
