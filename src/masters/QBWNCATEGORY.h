#pragma once
// TFMWNCATEGORY: the list of the customer categories the user's access
// group sees (never the no-entry category 999), captioned with the
// company's own name of the category.
#include "masters/QBWNCodeList.h"

class TFMWNCATEGORY : public TFMQBWNCodeList {
    Q_OBJECT

public:
    explicit TFMWNCATEGORY(TComponent* AOwner = nullptr);
    ~TFMWNCATEGORY() override;

    // 13: LK_Code is the chosen category; any other answer leaves it.
    Word Execute(int& LK_Code);

protected:
    QString ListCaption() const override { return FCatName + QStringLiteral("一覧"); }
    QList<TColumn> Columns() const override;
    QString CodeField() const override { return QStringLiteral("CSTM_CAT"); }
    int CodeDigits() const override { return 3; }
    QString BuildSelect(QVariantList& Params) const override;
    QString Alias() const override { return QStringLiteral("C"); }
    QString OwnMenuId() const override;
    void BeforeLoad() override;

private:
    QString FCatName;
};
