#pragma once
// TFMQBWNCLSS: "部門一覧", the departments the user's access group sees
// (never the no-entry department 999, which is also never taken as a typed
// code).
#include "masters/QBWNCodeList.h"

class TFMQBWNCLSS : public TFMQBWNCodeList {
    Q_OBJECT

public:
    explicit TFMQBWNCLSS(TComponent* AOwner = nullptr);
    ~TFMQBWNCLSS() override;

    // 13: LK_Code is the chosen department; any other answer leaves it.
    Word Execute(int& LK_Code);

protected:
    QString ListCaption() const override { return QStringLiteral("部門一覧"); }
    QList<TColumn> Columns() const override;
    QString CodeField() const override { return QStringLiteral("CLSS_CD"); }
    int CodeDigits() const override { return 3; }
    QString BuildSelect(QVariantList& Params) const override;
    QString Alias() const override { return QStringLiteral("C"); }
    QString OwnMenuId() const override;
    bool RefusesTypedCode(int Code) const override { return Code == 999; }
    bool NewEntryByMRL(int& Code) override;
    bool NewEntryPossibleByMRL() const override;
};
