#pragma once
// TFMPRDaityoGodsPrc: "得意先別商品単価一覧表", the printed list of the
// customer prices on the B4 landscape master-list base, grouped by goods
// (mode 1: goods columns first, a goods' repeated columns left blank) or by
// customer (mode 2: customer columns first, likewise).
#include "core/QBMasterRecords.h"
#include "report/QBPR_011.h"

#include <QHash>
#include <QList>

// One price of the list (prices as stored, x 10,000).
struct TDaityoGodsPrc_Rec {
    int CSTM_CD = 0;
    int GOODS_SEQ = 0;
    qint64 KOMI_PRC = 0, NUKI_PRC = 0;
    int UPD_YMD = 0;
    QString GOODS_CD, GOODS_NM, GOODS_TYPE;
    int UR_PRICE_KETA = 0;
    QString CSTM_NM, BRANCH_NM;
};

class TFMPRDaityoGodsPrc : public TFMQBPR_011 {
public:
    explicit TFMPRDaityoGodsPrc(TComponent* AOwner = nullptr);
    ~TFMPRDaityoGodsPrc() override;

    // LK_SetSQL: the dialog's query (values bound); LK_SortTtl the sort
    // caption; LK_Mode 1 by goods, 2 by customer. Prints through PrintReport.
    bool Execute(const TQBSqlText& LK_SetSQL, const QString& LK_SortTtl, int LK_Mode);

    static QList<TDaityoGodsPrc_Rec> LoadRows(const TQBSqlText& Sql);
    // "name／branch" or the name alone.
    static QString CstmName(const TDaityoGodsPrc_Rec& R);
    // A price by the goods' decimals (at most four when 0), with or
    // without thousands separators.
    static QString PriceText(const TDaityoGodsPrc_Rec& R, qint64 Stored, bool Comma);

    QList<TDaityoGodsPrc_Rec> Rows;
    int FMode = 1;
    QString FbfrKey;

    TssQRBand* qrbColHead = nullptr;
    TssQRBand* dtlMain = nullptr;
    TssQRLabel* qrlSort = nullptr;

    void FormCreate(TObject* Sender) override;
    void qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport) override;

private:
    int FIndex = -1;
    QHash<QString, TssQRLabel*> FHead, FCell;
    QHash<QString, int> FWidth;
    void PlaceColumns();
    void dtlMainBeforePrint(bool& PrintBand);
};
