#pragma once
// TFMQBPRSETGOODS: the set-goods list "セット商品一覧表": one line per
// component, the set's own columns only on the first component of a set.
#include "core/QBMasterRecords.h"
#include "platform/rtl/Currency.h"
#include "report/QBPR_011.h"

#include <QHash>
#include <QList>
#include <QString>

struct TSetGoodsList_Rec {
    int SET_GOODS_SEQ = 0, SET_EDA_NO = 0, P_GR = 0, C_KETA = 0;
    QString P_CD, P_INI, P_NM, P_TYPE, P_UNIT, C_CD, C_INI, C_NM, C_TYPE, C_UNIT;
    Currency GOODS_SU;
};

class TFMQBPRSETGOODS : public TFMQBPR_011 {
public:
    explicit TFMQBPRSETGOODS(TComponent* AOwner = nullptr);
    ~TFMQBPRSETGOODS() override;

    bool Execute(const TQBSqlText& sSetSQL);
    QString FSortTitle;

    void LoadRows(const TQBSqlText& Sql);
    QList<TSetGoodsList_Rec> Rows;

    TssQRBand* qrbColHead = nullptr;
    TssQRBand* qrbDetail = nullptr;
    QHash<QString, TssQRLabel*> Items;

    void qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport) override;

private:
    int FIndex = -1;
    bool FUseGr = true;
    TssQRLabel* Item(const QString& Name, int X, int W, TAlignment A);
    void DetailBeforePrint();
};
