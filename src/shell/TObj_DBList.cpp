#include "shell/TObj_DBList.h"

#include "platform/db/FDQuery.h"
#include "util/ssList.h"
#include "util/ssWareki.h"

namespace {

// The field conversions of the data layer (a parameter converts a value
// exactly as a field of the dataset would).
struct TObj_DBListValue {
    TParam P{QStringLiteral("V")};
    explicit TObj_DBListValue(const QVariant& v) { P.SetValue(v); }
};

} // namespace

TObj_DBList::~TObj_DBList() = default;

void TObj_DBList::Clear()
{
    FFieldNames.clear();
    FFieldIndex.clear();
    FRows.clear();
    FKeys.clear();
}

void TObj_DBList::CreateList(TFDQuery* DataSet, const QString& KeyFields)
{
    Clear();
    if (!DataSet)
        return;
    if (!DataSet->Active())
        DataSet->Open();
    std::vector<int> keyCols;
    const QStringList keys = KeyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& k : keys)
        keyCols.push_back(DataSet->FieldByName(k.trimmed())->Index()); // raises for an unknown field
    const int n = DataSet->FieldCount();
    for (int i = 0; i < n; ++i) {
        const QString name = DataSet->Fields(i)->FieldName;
        FFieldNames << name;
        FFieldIndex.insert(name.toUpper(), i);
    }
    FRows.reserve(static_cast<std::size_t>(DataSet->RecordCount()));
    for (DataSet->First(); !DataSet->Eof(); DataSet->Next()) {
        std::vector<QVariant> row(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            row[static_cast<std::size_t>(i)] = DataSet->Fields(i)->Value;
        QStringList keyText;
        for (int c : keyCols)
            keyText << DataSet->Fields(c)->AsString;
        const QString key = keyText.join(QLatin1Char(';'));
        if (!FKeys.contains(key))
            FKeys.insert(key, static_cast<int>(FRows.size()));
        FRows.push_back(std::move(row));
    }
    DataSet->First();
}

int TObj_DBList::FieldIndex(const QString& FieldName) const
{
    const auto it = FFieldIndex.constFind(FieldName.trimmed().toUpper());
    if (it == FFieldIndex.constEnd())
        throw EDatabaseError(QStringLiteral("TObj_DBList: Field '%1' not found").arg(FieldName));
    return it.value();
}

const QVariant* TObj_DBList::Cell(int Row, const QString& FieldName) const
{
    if (Row < 0 || Row >= RecordCount())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Row));
    return &FRows[static_cast<std::size_t>(Row)][static_cast<std::size_t>(FieldIndex(FieldName))];
}

int TObj_DBList::IndexOfKey(const QString& KeyValues) const
{
    return FKeys.value(KeyValues, -1);
}

const QVariant* TObj_DBList::KeyCell(const QString& KeyValues, const QString& FieldName) const
{
    const int col = FieldIndex(FieldName); // an unknown field is an error even for a missing key
    const int row = IndexOfKey(KeyValues);
    if (row < 0)
        return nullptr;
    return &FRows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

int TObj_DBList::GetInteger(int Row, const QString& FieldName) const
{
    return TObj_DBListValue(*Cell(Row, FieldName)).P.GetAsInteger();
}

QString TObj_DBList::GetString(int Row, const QString& FieldName) const
{
    return TObj_DBListValue(*Cell(Row, FieldName)).P.GetAsString();
}

QString TObj_DBList::AsString(const QString& KeyValues, const QString& FieldName) const
{
    const QVariant* v = KeyCell(KeyValues, FieldName);
    return v ? TObj_DBListValue(*v).P.GetAsString() : QString();
}

int TObj_DBList::AsInteger(const QString& KeyValues, const QString& FieldName) const
{
    const QVariant* v = KeyCell(KeyValues, FieldName);
    return v ? TObj_DBListValue(*v).P.GetAsInteger() : 0;
}

Currency TObj_DBList::AsCurrency(const QString& KeyValues, const QString& FieldName) const
{
    const QVariant* v = KeyCell(KeyValues, FieldName);
    return v ? TObj_DBListValue(*v).P.GetAsCurrency() : Currency();
}

double TObj_DBList::AsFloat(const QString& KeyValues, const QString& FieldName) const
{
    const QVariant* v = KeyCell(KeyValues, FieldName);
    return v ? TObj_DBListValue(*v).P.GetAsFloat() : 0.0;
}

TDateTime TObj_DBList::AsDateTime(const QString& KeyValues, const QString& FieldName) const
{
    const QVariant* v = KeyCell(KeyValues, FieldName);
    if (!v || v->isNull())
        return 0;
    const QDateTime dt = TObj_DBListValue(*v).P.GetAsDateTime();
    return dt.isValid() ? ssQDateTimeToDateTime(dt) : 0;
}
