#pragma once
// The printed monthly goods stock report ("商　品　在　庫　月　報"), B4
// landscape, two lines a row: number, code, name over standard (type), unit
// and group, the previous month-end stock, the month's receipts and net
// purchases, issues and net sales, the month-end stock, the stock limits,
// the purchase prices and the last purchase date. In group mode from the
// menu every goods group ends with its subtotal and the next group starts
// a new page with its numbering (or ranking) restarted.
#include "inventory/QBDMGoodsZaiko.h"
#include "report/QBPR_0xx.h"
#include "report/QBReportConds.h"

#include <QList>
#include <QStringList>

class TFMPRGoodsZaiko : public TFMQBPR_012 {
public:
    explicit TFMPRGoodsZaiko(TComponent* AOwner = nullptr);
    ~TFMPRGoodsZaiko() override;

    // Builds the rows of LK_APZaikoRec.YYYYMM and prints them (preview, PDF
    // or printer as the print state says). LK_FromMenu: started from the
    // print dialog of the menu (group ranges, group subtotals). 1.
    int Execute(bool LK_FromMenu, const TAPZaikoRec& LK_APZaikoRec);

    // The cell texts of a row, line 1 and line 2 of each printed column
    // (number not included); Decimals: the quantity decimals.
    static QString LastPurchaseText(int Ymd);

    int iLastMonth = 0;
    int FRowNo = 0;
    bool bNewPage = false;
    bool FFromMenu = false;
    TDMGoodsZaiko* DMGoodsZaiko = nullptr;
    TZaikoList FList;
    QList<TCFZaikoRec> tmpList;
    QList<TZaikoRowKind> tmpKinds;
    QStringList RankList;
    QStringList tmpRankList;
    TAPZaikoRec FAPZaikoRec{};

    TssQRBand* ssQRBand1 = nullptr;
    TssQRLabel* qrlMonth = nullptr;
    TssQRLabel* qrlOrder = nullptr;
    TssQRLabel* qrlGroup = nullptr;
    TssQRLabel* qrlNoHead = nullptr;
    TssQRLabel* qrlNo = nullptr;
    TssQRLabel* qrlCode = nullptr;
    TssQRLabel* qrlName = nullptr;
    TssQRLabel* qrlType = nullptr;
    TssQRLabel* qrlUnit = nullptr;
    TssQRLabel* qrlGr = nullptr;
    // The seven two-line columns: line 1 and line 2.
    TssQRLabel* qrlCells1[7] = {};
    TssQRLabel* qrlCells2[7] = {};

    void qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport) override;
    void PageHeaderBand1BeforePrint(TssQRCustomBand* Sender, bool& PrintBand) override;

private:
    void ResetRowNo();
    // More rows while some remain; a group subtotal just printed starts the
    // next group on a new page with its numbering afresh.
    void NeedData(bool& MoreData);
    void DetailBeforePrint(bool& PrintBand);
};
