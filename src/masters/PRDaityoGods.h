#pragma once
// TFMPRDaityoGods: the goods master list "商品一覧表" on the master-list
// report base: one line per goods with its codes, names, unit, supplier,
// trade kinds, stock switches, tax rates, decimals, first prices and gross
// profit, and on request a line of the special prices 2 to 10 below it.
#include "core/QBMasterRecords.h"
#include "platform/rtl/Currency.h"
#include "report/QBPR_011.h"

#include <QHash>
#include <QList>
#include <QString>
#include <array>

class TDMQB_CmtxInfo;

// The columns of one goods the list reads (prices and quantities as stored,
// x 10,000).
struct TDaityoGods_Rec {
    int GOODS_SEQ = 0;
    QString GOODS_CD, GOODS_INI, GOODS_NM, GOODS_TYPE, GOODS_UNIT, ABCRANK;
    int GOODS_GR = 999;
    int CSTM_CD = 999999;
    int KIND = 0;
    int IS_USE_SPECIAL_PRC = 0;
    int IS_UTIZEI = 0;
    std::array<qint64, 10> UR_NUKI_PRC{};
    std::array<qint64, 10> UR_KOMI_PRC{};
    std::array<QString, 10> SPECIAL_PRC_OTLN{};
    qint64 SI_NUKI_PRC = 0, SI_KOMI_PRC = 0;
    int IS_STOCK_SU = 0, IS_STOCK_MESSAGE = 0;
    int UR_TRADE_NO = 0, SI_TRADE_NO = 0;
    int UR_SURYO_KETA = 0, SI_SURYO_KETA = 0, UR_PRICE_KETA = 0, SI_PRICE_KETA = 0;
    int KND_UR_KAZEI = 1, KND_SI_KAZEI = 1;
    int UR_CMTX_NO = 1, SI_CMTX_NO = 1, IS_USE_UR_CMTX_NO = 1, IS_USE_SI_CMTX_NO = 1;
    int UR_FIX_CMTX_RIT = 10000, SI_FIX_CMTX_RIT = 10000;
    qint64 IRI_SU = 0;
};

// The texts of one printed goods line.
struct TDaityoGodsLine {
    QString Gr, Code, Name, Type, Ini, Unit, Sire, Rank;
    QString UrTrade, SiTrade, Stock, Message, Kind;
    QString UrRate, SiRate;
    QString UrSuKeta, SiSuKeta, UrPrcKeta, SiPrcKeta, IriSu;
    QString UrNuki, UrKomi, SiNuki, SiKomi;
    QString NukiProfit, NukiRatio, KomiProfit, KomiRatio;
    bool HasSpecial = false;
    // Prices 2..10: tax excluded, tax included, description.
    std::array<QString, 9> SpNuki, SpKomi, SpOtln;
};

class TFMPRDaityoGods : public TFMQBPR_011 {
public:
    explicit TFMPRDaityoGods(TComponent* AOwner = nullptr);
    ~TFMPRDaityoGods() override;

    // LK_SetSQL: the list query of the condition dialog (its values bound);
    // LK_SortTtl: "(商品コード順)", "(頭文字順)" or "(商品組順)"; LK_Special:
    // print the special prices. Prints through PrintReport; its answer.
    bool Execute(const TQBSqlText& LK_SetSQL, const QString& LK_SortTtl, bool LK_Special);

    // Reads the goods of the query into Rows (also used by the tests).
    void LoadRows(const TQBSqlText& LK_SetSQL);
    QList<TDaityoGods_Rec> Rows;
    // The trade kinds' short names by TRADE_NO: sales (KND_SEL_TRADE 1) and
    // purchases (5).
    QHash<int, QString> UrTrades, SiTrades;
    void LoadTrades();
    // The texts of one goods; the rates of the tax numbers valid today come
    // from RateOf (rate in hundredths, false when none is valid).
    TDaityoGodsLine MakeLine(const TDaityoGods_Rec& R) const;
    std::function<bool(int CmtxNo, int& Rit)> RateOf;

    TssQRBand* qrbColHead = nullptr;
    TssQRBand* qrbDetail = nullptr;
    TssQRChildBand* qrbSpecial = nullptr;
    TssQRLabel* qlaSortTtl = nullptr;

    void FormCreate(TObject* Sender) override;
    void qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport) override;

private:
    bool FSpecial = false;
    int FIndex = -1;
    bool FUseGr = true;
    TDMQB_CmtxInfo* FCmtx = nullptr;
    TssQRLabel* FGrHead = nullptr;
    QHash<QString, TssQRLabel*> FLabels;
    std::array<TssQRLabel*, 9> FSpNo{}, FSpNuki{}, FSpKomi{}, FSpOtln{};
    TssQRLabel* Label(TssQRControl* Band, const QString& Name, int Left, int Top, int Width, TAlignment A,
                      const QString& Caption = QString());
    void DetailBeforePrint(bool& PrintBand);
    void SpecialBeforePrint(bool& PrintBand);
};
