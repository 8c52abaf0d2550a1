#pragma once
// TDM_CTRLINFO: the company's control record (QB_CTRLINFO, REC_NO = 1),
// read once and kept in memory. Whoever changes the row calls Refresh.
#include "core/TDM_001.h"
#include "platform/rtl/Currency.h"

#include <QHash>
#include <QString>
#include <QVariant>

class TFDQuery;

class TDM_CTRLINFO : public TDM_001 {
public:
    explicit TDM_CTRLINFO(TComponent* AOwner = nullptr);
    ~TDM_CTRLINFO() override;

    // Re-reads the row; raises the database error when it cannot, and
    // EDatabaseError when the row is missing. A failed read keeps the values
    // of the last good one.
    void Refresh();
    // The row has been read.
    bool GetActive() const;
    // Value of a column (name case-insensitive); a column the row does not
    // have raises Exception. NULL reads as 0 / empty.
    int AsInteger(const QString& Column) const;
    Currency AsCurrency(const QString& Column) const;
    double AsFloat(const QString& Column) const;
    QString AsString(const QString& Column) const;
    // CAT_NM: the caption of the customer category.
    QString CatNm() const;

private:
    const QVariant& Value(const QString& Column) const;
    TFDQuery* qryCtrl = nullptr;
    QHash<QString, QVariant> FValues;
    bool FActive = false;
};

// The program's instance; whoever creates it (the connection module, a test
// fixture) sets and clears it - the constructor does not.
extern TDM_CTRLINFO* DM_CTRLINFO;
