#pragma once
// How the fields of the data layer convert the value of a column to what
// their getters answer (text, numbers, currency), for the readers that
// take the values of a row without a field.
#include "platform/rtl/Currency.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace FDConv {

QString toString(const QVariant& v);
double toFloat(const QVariant& v);
qint64 toLargeInt(const QVariant& v);
int toInteger(const QVariant& v);
Currency toCurrency(const QVariant& v);
bool toBoolean(const QVariant& v);
QDateTime toDateTime(const QVariant& v);

} // namespace FDConv
