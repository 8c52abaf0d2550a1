#pragma once
// TObj_DBList: a keyed in-memory copy of a dataset. CreateList reads every
// row of a query once; the rows are then read by position (GetInteger,
// GetString) or by the values of the key fields (AsString ... AsDateTime),
// without going back to the database. TDM_TRADKIND keeps the trade kind
// master in it, keyed by TRADE_SEQ.
//
// Key values are written as text: the value of each key field as its
// AsString gives it (an integer key 12 is "12"), joined by ";" when the key
// has several fields, in the order of KeyFields. A key that is not in the
// list answers the empty value of the type (empty text, 0). When two rows
// have the same key, the first one read is found.
#include "platform/rtl/Currency.h"
#include "platform/vcl/Classes.h"

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <vector>

class TFDQuery;
using TDateTime = double;

class TObj_DBList : public TObject {
public:
    TObj_DBList() = default;
    ~TObj_DBList() override;
    TObj_DBList(const TObj_DBList&) = delete;
    TObj_DBList& operator=(const TObj_DBList&) = delete;

    // Replaces the contents by every row of DataSet (opened when it is not
    // open; read from its first row), keyed by KeyFields (field names
    // separated by ";"). A key field the dataset lacks raises EDatabaseError
    // and leaves the list empty.
    void CreateList(TFDQuery* DataSet, const QString& KeyFields);
    void Clear();

    int RecordCount() const { return static_cast<int>(FRows.size()); }
    // The field names in the dataset's order.
    QStringList FieldNames() const { return FFieldNames; }

    // Field FieldName of row Row (0-based). A row outside the list raises
    // EListError; a field the dataset did not have raises EDatabaseError.
    int GetInteger(int Row, const QString& FieldName) const;
    QString GetString(int Row, const QString& FieldName) const;

    // Field FieldName of the row whose key is KeyValues.
    QString AsString(const QString& KeyValues, const QString& FieldName) const;
    int AsInteger(const QString& KeyValues, const QString& FieldName) const;
    Currency AsCurrency(const QString& KeyValues, const QString& FieldName) const;
    double AsFloat(const QString& KeyValues, const QString& FieldName) const;
    // Days since 1899-12-30; 0 for a missing key or a NULL.
    TDateTime AsDateTime(const QString& KeyValues, const QString& FieldName) const;
    // The row of a key, -1 when none.
    int IndexOfKey(const QString& KeyValues) const;

private:
    QStringList FFieldNames;
    QHash<QString, int> FFieldIndex; // upper-case name -> column
    std::vector<std::vector<QVariant>> FRows;
    QHash<QString, int> FKeys; // key text -> first row

    int FieldIndex(const QString& FieldName) const;
    const QVariant* Cell(int Row, const QString& FieldName) const;
    const QVariant* KeyCell(const QString& KeyValues, const QString& FieldName) const;
};
