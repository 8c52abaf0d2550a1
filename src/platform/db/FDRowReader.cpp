/*
 * Reads one cell of a fetched row as a number, a currency amount, a text or a fixed character
 * field. Each reader settles NULL first, then picks the direct read that matches the cell's decode
 * kind, and hands the remaining kinds to FDConv as a variant. FDRowFixed decodes text itself and
 * leaves everything else to FDRowString. Nothing is kept between calls.
 */
#include "platform/db/FDRowReader.h"

#include "platform/db/FDConv.h"
#include "platform/db/FDStatementCache.h"

#include <QStringDecoder>

#include <algorithm>
#include <cmath>

int FDRowInteger(const TFDFetchedRow& Row, int Col)
{
    if (Row.IsNull(Col))
        return 0;
    // Other numeric kinds go through FDConv here, so it decides about fractions and large values.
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
    // Rounds halves away from zero, where a cast would cut: 2.5 gives 3 and -2.5 gives -3.
    case TFDDecode::Float: return std::llround(Row.Double(Col));
    default: return FDConv::toLargeInt(Row.Value(Col));
    }
}

double FDRowFloat(const TFDFetchedRow& Row, int Col)
{
    if (Row.IsNull(Col))
        return 0;
    switch (Row.Decode(Col)) {
    case TFDDecode::Int32: return Row.Int32(Col);
    // Whole numbers beyond 2^53 are rounded to the nearest double.
    case TFDDecode::Int64: return static_cast<double>(Row.Int64(Col));
    case TFDDecode::Scaled:
    case TFDDecode::Float: return Row.Double(Col);
    default: return FDConv::toFloat(Row.Value(Col));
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
    // Fifteen digits hide binary noise: 0.1 + 0.2 reads as 0.3. From 1e15 on the text takes an
    // exponent.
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

void FDRowFixed(const TFDFetchedRow& Row, int Col, char16_t* Field, int MaxLen)
{
    if (!Field || MaxLen < 0)
        return;
    // Field needs room for MaxLen + 1 units. As put copies at most MaxLen, the last zero stays as
    // terminator.
    std::fill(Field, Field + MaxLen + 1, u'\0');
    auto put = [&](const char16_t* Text, qsizetype Len) { std::copy_n(Text, std::min<qsizetype>(MaxLen, Len), Field); };
    auto putString = [&](const QString& S) { put(reinterpret_cast<const char16_t*>(S.utf16()), S.size()); };
    // A NULL counts as Other, so its bytes are not looked at.
    const TFDDecode d = Row.IsNull(Col) ? TFDDecode::Other : Row.Decode(Col);
    if (d != TFDDecode::Varying && d != TFDDecode::Text) {
        putString(FDRowString(Row, Col));
        return;
    }
    QByteArrayView bytes = Row.Bytes(Col);
    // In UTF-8 the space byte is never part of a longer character, so trimming before decoding is
    // exact.
    if (d == TFDDecode::Text)
        while (!bytes.isEmpty() && bytes.back() == ' ')
            bytes.chop(1);
    // A short text decodes on the stack, as QString::fromUtf8 decodes it
    // (an initial byte order mark dropped).
    char16_t buf[256];
    QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Must come before appendToBuffer, which does not check the size of buf.
    if (dec.requiredSpace(bytes.size()) > qsizetype(std::size(buf))) {
        putString(QString::fromUtf8(bytes));
        return;
    }
    const QChar* end = dec.appendToBuffer(reinterpret_cast<QChar*>(buf), bytes);
    put(buf, end - reinterpret_cast<const QChar*>(buf));
}
