#include "platform/db/FDRowReader.h"

#include "platform/db/FDConv.h"
#include "platform/db/FDStatementCache.h"

#include <cmath>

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
