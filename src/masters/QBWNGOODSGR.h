#pragma once
// TFMQBWNGOODSGR: "商品組一覧", the goods groups below 999 that the user's
// access group sees.
#include "masters/QBWNCodeList.h"

class TFMQBWNGOODSGR : public TFMQBWNCodeList {
    Q_OBJECT

public:
    explicit TFMQBWNGOODSGR(TComponent* AOwner = nullptr);
    ~TFMQBWNGOODSGR() override;

    // 13: LK_Code is the chosen goods group; any other answer leaves it.
    Word Execute(int& LK_Code);

protected:
    QString ListCaption() const override { return QStringLiteral("商品組一覧"); }
    QList<TColumn> Columns() const override;
    QString CodeField() const override { return QStringLiteral("GOODS_GR"); }
    int CodeDigits() const override { return 3; }
    QString BuildSelect(QVariantList& Params) const override;
    QString Alias() const override { return QStringLiteral("G"); }
    QString OwnMenuId() const override;
};
