#pragma once
// TFMPRDaityoSire: the supplier list "仕入先一覧表" (or "削除仕入先一覧表"),
// six text lines per supplier.
#include "masters/QBPRDaityoToku.h"

class TFMPRDaityoSire : public TFMPRDaityoFirmBase {
public:
    explicit TFMPRDaityoSire(TComponent* AOwner = nullptr);
    QHash<QString, QString> Texts(const TRow& R) const override;

protected:
    QString BaseTitle() const override { return QStringLiteral("仕入先一覧表"); }
};
