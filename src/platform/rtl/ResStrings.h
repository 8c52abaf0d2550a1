#pragma once
// The program's message string table and the formatting of its texts.
//
// The table (resources/strings/messages.txt, compiled in as
// ":/strings/messages.txt") maps an id (128 ... about 5000) to a text:
// UTF-8, one entry a line "<id><TAB><text>", lines starting with '#' are
// comments; within a text "\n" is a line break, "\t" a tab and "\\" a
// backslash (any other backslash stays as it stands).
//
// Format() takes the runtime's conversions,
//   %[index:][-][width][.precision]type   type d u x s f n e g, any case
//   %%                                    a percent sign
// and the positional %1 ... %9 (the n-th argument as text). A digit after
// '%' starts a positional argument unless the digits go on into ':', '.' or
// a type letter ("%1件" is the first argument, "%5d" a width of five).
// %f and %n give two decimals unless told, %n groups thousands with ','; the
// decimal point is '.'; rounding goes half away from zero (2.5 -> 3). A
// width counts UTF-16 characters. An argument that does not suit its
// conversion (text for %d, a number for %s), or a missing one, raises
// EConvertError, as the runtime did.
#include "platform/vcl/SysUtils.h"

#include <QChar>
#include <QHash>
#include <QString>
#include <QVariant>
#include <string>
#include <type_traits>

// The text of the id; empty for an id the table does not have.
QString LoadStr(int Ident);

// The entries of a table text as described above; lines that are not
// entries are skipped (with a warning), a later entry of an id wins.
QHash<int, QString> ParseStrTable(const QString& Text);

QString Format(const QString& Fmt, const QVariantList& Args);

// One argument of Format: integers widen to 64 bits, characters and
// character strings become text.
template <typename T>
QVariant FormatArg(const T& v)
{
    using D = std::decay_t<T>;
    if constexpr (std::is_same_v<D, QVariant>)
        return v;
    else if constexpr (std::is_same_v<D, bool>)
        return QVariant(v);
    else if constexpr (std::is_same_v<D, char>)
        return QVariant(QString(QLatin1Char(v)));
    else if constexpr (std::is_same_v<D, char16_t> || std::is_same_v<D, QChar>)
        return QVariant(QString(QChar(v)));
    else if constexpr (std::is_enum_v<D>)
        return QVariant(qint64(v));
    else if constexpr (std::is_integral_v<D> && std::is_signed_v<D>)
        return QVariant(qint64(v));
    else if constexpr (std::is_integral_v<D>)
        return QVariant(quint64(v));
    else if constexpr (std::is_floating_point_v<D>)
        return QVariant(double(v));
    else if constexpr (std::is_same_v<D, std::string>)
        return QVariant(QString::fromStdString(v));
    else if constexpr (std::is_convertible_v<const T&, QString>)
        return QVariant(QString(v));
    else
        return QVariant::fromValue(v);
}

template <typename... Args>
QString Format(const QString& Fmt, const Args&... args)
{
    return Format(Fmt, QVariantList{FormatArg(args)...});
}

inline QString FmtLoadStr(int Ident, const QVariantList& Args)
{
    return Format(LoadStr(Ident), Args);
}

template <typename... Args>
QString FmtLoadStr(int Ident, const Args&... args)
{
    return Format(LoadStr(Ident), QVariantList{FormatArg(args)...});
}
