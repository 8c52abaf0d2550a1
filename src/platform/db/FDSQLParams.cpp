#include "platform/db/FDSQLParams.h"

#include "platform/db/FDError.h"

#include <QRegularExpression>

namespace {

bool fdIsNameStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool fdIsNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

} // namespace

TFDParsedSQL FDParseSQLParams(const QString& sql)
{
    TFDParsedSQL out;
    out.Text.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    auto copyUntil = [&](qsizetype end) {
        out.Text += QStringView(sql).mid(i, end - i);
        i = end;
    };
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A literal or quoted identifier; a doubled quote is part of it.
            qsizetype j = i + 1;
            while (j < n) {
                if (sql.at(j) == c) {
                    if (j + 1 < n && sql.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                ++j;
            }
            copyUntil(qMin(j, n));
        } else if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            qsizetype j = sql.indexOf(QLatin1Char('\n'), i);
            copyUntil(j < 0 ? n : j);
        } else if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            const qsizetype j = sql.indexOf(QStringLiteral("*/"), i + 2);
            copyUntil(j < 0 ? n : j + 2);
        } else if (c == QLatin1Char(':') && i + 1 < n && sql.at(i + 1) == QLatin1Char(':')) {
            out.Text += QLatin1Char(':');
            i += 2;
        } else if (c == QLatin1Char(':') && i + 1 < n && fdIsNameStart(sql.at(i + 1))) {
            qsizetype j = i + 2;
            while (j < n && fdIsNameChar(sql.at(j)))
                ++j;
            out.Names << sql.mid(i + 1, j - i - 1);
            out.Text += QLatin1Char('?');
            i = j;
        } else {
            out.Text += c;
            ++i;
        }
    }
    return out;
}

QStringList FDUniqueParamNames(const QStringList& names)
{
    QStringList unique;
    for (const QString& name : names)
        if (!unique.contains(name, Qt::CaseInsensitive))
            unique << name;
    return unique;
}

void FDCheckIdentifier(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    if (!re.match(name).hasMatch())
        throw EFDException(QStringLiteral("'%1' is not a valid table or field name").arg(name));
}
