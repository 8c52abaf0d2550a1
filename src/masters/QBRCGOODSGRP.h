/*
 * Answers the questions TFMQBRCCodeGridMaster asks of a code table: which table, columns, link
 * table and log text the goods groups use; the class adds no state of its own.
 */
#pragma once
// TFMQBRCGOODSGRP: the goods groups (QB_GODSGRUP, 商品組), the
// classification of goods, on the grid pattern of the code tables.
#include "masters/QBRCCodeGridMaster.h"

class TFMQBRCGOODSGRP : public TFMQBRCCodeGridMaster {
    Q_OBJECT

public:
    explicit TFMQBRCGOODSGRP(TComponent* AOwner = nullptr);
    ~TFMQBRCGOODSGRP() override;

protected:
    QString MenuIdOf() const override;
    QString DisplayWord() const override { return QStringLiteral("商品組"); }
    QString Table() const override { return QStringLiteral("QB_GODSGRUP"); }
    QString CodeCol() const override { return QStringLiteral("GOODS_GR"); }
    QString NameCol() const override { return QStringLiteral("GOODS_GR_NM"); }
    QString LinkTable() const override { return QStringLiteral("QB_GDGRLINK"); }
    QString LogNote() const override { return QStringLiteral("商品組"); }
    int PrintMode() const override { return 100; }
    // Which is an offset on 409, so 0 gives 409 and 2 gives 411.
    int ErrNo(int Which) const override { return 409 + Which; }
    void InsLink(int Code) override;
    void DelRefs(int Code) override;
    void DelLink(int Code) override;
};
