#pragma once
// TFMQBCFSELTOKU: "選択済み仕入先の取り消し" / "選択済み得意先の取り消し",
// the window the partner selection lists open with F7 in multiple mode:
// the chosen partners by code and name (with the branch).
#include "masters/QBCFSelBase.h"

class TFMQBCFSELTOKU : public TFMQBCFSelBase {
    Q_OBJECT

public:
    explicit TFMQBCFSELTOKU(TComponent* AOwner = nullptr);
    ~TFMQBCFSELTOKU() override;

    // LK_CodeList: the chosen codes (decimal texts; replaced by what is left
    // when the window closes); Lk_Kbn: "T" customers, anything else
    // suppliers. 115 "選択終了", 116 "取消終了", 0 otherwise.
    Word Execute(TStringList* LK_CodeList, const QString& Lk_Kbn);

    TssStringGrid* sgrTori = nullptr;
    QString FKbn;

protected:
    QString KindText() const override;
    QString NameTitle() const override;
    QList<QPair<QString, QString>> RowTexts(const QStringList& Entries) const override;

private:
    bool IsToku() const { return FKbn == QLatin1String("T"); }
};
