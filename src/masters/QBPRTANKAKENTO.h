#pragma once
// TFMQBPRTANKAKENTO: the unit-price review list "商品単価検討表": per goods
// item its sales and purchase prices and tax rates, the gross profit and
// its ratio, an optional provisional price (a rate applied to the printed
// sales price) and an empty box to write a new price in; goods with
// special prices get their ten prices below, each with its description,
// provisional price and write-in box.
#include "core/QBMasterRecords.h"
#include "platform/rtl/Currency.h"
#include "report/QBPR_011.h"

#include <QHash>
#include <QList>
#include <QString>

struct TTankaKento_Rec {
    int GOODS_GR = 0;
    QString GOODS_CD, GOODS_INI, GOODS_NM, GOODS_TYPE, GOODS_UNIT;
    int UR_CMTX_NO = 0, SI_CMTX_NO = 0, IS_USE_UR_CMTX_NO = 0, IS_USE_SI_CMTX_NO = 0;
    int UR_FIX_CMTX_RIT = 0, SI_FIX_CMTX_RIT = 0;
    Currency UR_NUKI_PRC[10];
    QString SPECIAL_PRC_OTLN[10];
    Currency SI_NUKI_PRC, SI_KOMI_PRC, UR_KOMI_PRC1, UR_PRC_CMTX;
    int IS_USE_SPECIAL_PRC = 0, KND_UR_KAZEI = 0, KND_SI_KAZEI = 0;
    int UR_PRICE_KETA = 0, SI_PRICE_KETA = 0, IS_UTIZEI = 0;
};

class TFMQBPRTANKAKENTO : public TFMQBPR_011 {
public:
    explicit TFMQBPRTANKAKENTO(TComponent* AOwner = nullptr);
    ~TFMQBPRTANKAKENTO() override;

    bool Execute(const TQBSqlText& sSetSQL);

    QString FSortTitle;
    bool FOnKariTanka = false;
    Currency FHiritsu;
    int FHasuu = 0; // 0 truncate, 1 half away from zero, 2 away from zero

    // The rate text of one side: "非課税" (0), "不課税" (2), "10.0 %", "*"
    // for a tax number without a rate. Rate: hundredths of a percent, -1
    // when the number has none.
    static QString RateText(int Kazei, int Rate);
    // Profit and ratio texts of a goods (PurchaseRate in percent).
    static void Profit(const TTankaKento_Rec& R, Currency PurchaseRate, QString& ProfitText, QString& RatioText);
    // The provisional price of Price: Price x Hiritsu / 100 at Keta decimals.
    static QString Provisional(Currency Price, int Keta, Currency Hiritsu, int Hasuu);
    static QString PriceText(Currency Price, int Keta);

    void LoadRows(const TQBSqlText& Sql);
    QList<TTankaKento_Rec> Rows;

    TssQRBand* qrbColHead = nullptr;
    TssQRBand* qrbDetail = nullptr;
    QHash<QString, TssQRLabel*> Items;

    void qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport) override;

private:
    int FIndex = -1;
    bool FUseGr = true;
    int FToday = 0;
    TssQRLabel* Item(const QString& Name, int X, int Y, int W, TAlignment A);
    void DetailBeforePrint();
};
