#pragma once
// TFMQBSLTANT: "担当者一覧", the staff members the user's access group sees
// (never the no-entry member 999999) with their departments. Execute picks
// one; Execute2 marks up to 1000 of them.
#include "masters/QBWNCodeList.h"

class TStringList;

class TFMQBSLTANT : public TFMQBWNCodeList {
    Q_OBJECT

public:
    explicit TFMQBSLTANT(TComponent* AOwner = nullptr);
    ~TFMQBSLTANT() override;

    // 13: LK_Code is the chosen staff member; any other answer leaves it.
    Word Execute(int& LK_Code);
    // Multiple selection: LK_CodeList (staff codes as texts) comes in marked
    // and, on 13, is replaced by the marked codes.
    Word Execute2(TStringList* LK_CodeList);

protected:
    QString ListCaption() const override { return QStringLiteral("担当者一覧"); }
    QList<TColumn> Columns() const override;
    QString CodeField() const override { return QStringLiteral("TANTO_CD"); }
    int CodeDigits() const override { return 6; }
    QString BuildSelect(QVariantList& Params) const override;
    QStringList SortKeys(const QString& Field) const override;
    QString OwnMenuId() const override;
    bool NewEntryByMRL(int& Code) override;
    bool NewEntryPossibleByMRL() const override;
};
