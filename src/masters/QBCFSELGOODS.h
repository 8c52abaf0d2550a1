#pragma once
// TFMQBCFSELGOODS: "選択済み商品の取り消し", the window the goods selection
// list opens with F7 in multi-select mode: the chosen goods by code, and
// name with the standard.
#include "masters/QBCFSelBase.h"

class TFMQBCFSELGOODS : public TFMQBCFSelBase {
    Q_OBJECT

public:
    explicit TFMQBCFSELGOODS(TComponent* AOwner = nullptr);
    ~TFMQBCFSELGOODS() override;

    // LK_SeqNoList: the chosen GOODS_SEQ as decimal texts, in the order of
    // choice (replaced by what is left when the window closes). 115 "選択終了",
    // 116 "取消終了", 0 otherwise.
    Word Execute(TStringList* LK_SeqNoList);

    TssStringGrid* sgrGoods = nullptr;

protected:
    QString KindText() const override;
    QString NameTitle() const override;
    QList<QPair<QString, QString>> RowTexts(const QStringList& Entries) const override;
};
