#include "platform/db/FDRowReader.h"

#include "platform/db/FDConnection.h"
#include "platform/db/FDConv.h"
#include "platform/db/FDError.h"
#include "platform/db/FDQuery.h"
#include "platform/db/FDSQLParams.h"
#include "platform/db/FDStatementCache.h"

#include <cmath>

void FDForEachRow(TFDQuery& Q, const TFDRowSink& OnRow)
{
    Q.Close();
    const QString who = Q.Name().isEmpty() ? QStringLiteral("TFDQuery") : Q.Name();
    TFDConnection* conn = Q.Connection;
    if (conn) {
        if (!FDManager()->IsAlive(conn))
            throw EFDException(QStringLiteral("%1: its connection no longer exists").arg(who));
    } else {
        conn = Q.ConnectionName.isEmpty() ? nullptr : FDManager()->FindConnection(Q.ConnectionName);
        if (!conn)
            throw EFDException(QStringLiteral("%1: connection [%2] not found").arg(who, Q.ConnectionName));
    }
    if (!conn->Connected())
        conn->Open();
    const std::shared_ptr<const TFDStatementText> parsed =
        FDStatementTextOf(Q.SQL->Text(), Q.ResourceOptions.ParamCreate);
    QVariantList values;
    values.reserve(static_cast<qsizetype>(parsed->Markers.size()));
    for (int m : parsed->Markers) {
        TParam* p = Q.ParamByName(parsed->Names.at(m));
        if (!p->Assigned())
            throw EFDException(QStringLiteral("%1: parameter '%2' has no value").arg(who, p->GetName()));
        values << p->GetValue();
    }
    TFDRunResult r;
    r.OnRow = OnRow;
    conn->RunStatement(parsed->Text, values, true, false, who, r);
}

int FDRowInteger(const TFDFetchedRow& Row, int Col)
{
    if (Row.IsNull(Col))
        return 0;
    if (Row.Decode(Col) == TFDDecode::Int32)
        return Row.Int32(Col);
    return FDConv::toInteger(Row.Value(Col));
}

qint64 FDRowLargeInt(const TFDFetchedRow& Row, int Col)
{
    if (Row.IsNull(Col))
        return 0;
    switch (Row.Decode(Col)) {
    case TFDDecode::Int32: return Row.Int32(Col);
    case TFDDecode::Int64: return Row.Int64(Col);
    case TFDDecode::Scaled:
    case TFDDecode::Float: return std::llround(Row.Double(Col));
    default: return FDConv::toLargeInt(Row.Value(Col));
    }
}

Currency FDRowCurrency(const TFDFetchedRow& Row, int Col)
{
    if (Row.IsNull(Col))
        return {};
    switch (Row.Decode(Col)) {
    case TFDDecode::Int32: return Currency(static_cast<qint64>(Row.Int32(Col)));
    case TFDDecode::Int64: return Currency(Row.Int64(Col));
    case TFDDecode::Scaled:
    case TFDDecode::Float: return Currency(Row.Double(Col));
    default: return FDConv::toCurrency(Row.Value(Col));
    }
}

QString FDRowString(const TFDFetchedRow& Row, int Col)
{
    if (Row.IsNull(Col))
        return {};
    switch (Row.Decode(Col)) {
    case TFDDecode::Int32: return QString::number(Row.Int32(Col));
    case TFDDecode::Int64: return QString::number(Row.Int64(Col));
    case TFDDecode::Scaled:
    case TFDDecode::Float: return QString::number(Row.Double(Col), 'g', 15);
    case TFDDecode::Varying: return QString::fromUtf8(Row.Bytes(Col));
    case TFDDecode::Text: {
        QString s = QString::fromUtf8(Row.Bytes(Col));
        FDTrimFixedChar(s);
        return s;
    }
    default: return FDConv::toString(Row.Value(Col));
    }
}
