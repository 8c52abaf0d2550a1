/*
 * Turns SQL with named markers into the engine's positional form and answers questions about
 * statement texts. FDStatementTextOf looks in its thread's cache and on a miss has the text
 * parsed, its names indexed and its first word checked. Parser and splitter both step over quoted
 * text and comments with fdQuotedEnd, so they agree on what is a marker. The helpers for IN lists
 * and identifiers raise EFDException on input they cannot use.
 */
#include "platform/db/FDSQLParams.h"

#include "platform/db/FDError.h"

#include <QRegularExpression>
#include <QSet>

namespace {

bool fdIsNameStart(QChar c)
{
    // A digit cannot start a name, so the colon in 12:30 stays text.
    return c.isLetter() || c == QLatin1Char('_');
}

bool fdIsNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

} // namespace

namespace {

// The end of a string literal, quoted identifier or comment that starts at
// i, as the engine reads them (a doubled quote belongs to the quoted text);
// -1 when none starts there. Markers inside these are text.
qsizetype fdQuotedEnd(const QString& sql, qsizetype i)
{
    const qsizetype n = sql.size();
    const QChar c = sql.at(i);
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
        qsizetype j = i + 1;
        while (j < n) {
            if (sql.at(j) == c) {
                // A doubled quote does not close the text: 'it''s' is one literal.
                if (j + 1 < n && sql.at(j + 1) == c) {
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        // An unclosed quote takes the rest of the statement.
        return n;
    }
    if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
        const qsizetype j = sql.indexOf(QLatin1Char('\n'), i);
        // The newline is left out and is copied as an ordinary character on the next step.
        return j < 0 ? n : j;
    }
    if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
        const qsizetype j = sql.indexOf(QStringLiteral("*/"), i + 2);
        return j < 0 ? n : j + 2;
    }
    return -1;
}

} // namespace

TFDParsedSQL FDParseSQLParams(const QString& sql)
{
    TFDParsedSQL out;
    out.Text.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        if (const qsizetype end = fdQuotedEnd(sql, i); end >= 0) {
            out.Text += QStringView(sql).mid(i, end - i);
            i = end;
        } else if (c == QLatin1Char(':') && i + 1 < n && sql.at(i + 1) == QLatin1Char(':')) {
            // Both colons are consumed at once; otherwise the second one in "::X" would start a
            // marker X.
            out.Text += QLatin1Char(':');
            i += 2;
        } else if (c == QLatin1Char(':') && i + 1 < n && fdIsNameStart(sql.at(i + 1))) {
            qsizetype j = i + 2;
            while (j < n && fdIsNameChar(sql.at(j)))
                ++j;
            // In "A=:ID" i is 2 and j ends at 5, so two characters from 3 on give ID.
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

QStringList FDSplitAtMarkers(const QString& sql)
{
    QStringList segments;
    const qsizetype n = sql.size();
    qsizetype from = 0;
    qsizetype i = 0;
    while (i < n) {
        if (const qsizetype end = fdQuotedEnd(sql, i); end >= 0) {
            i = end;
        } else if (sql.at(i) == QLatin1Char('?')) {
            segments << sql.mid(from, i - from);
            from = ++i;
        } else {
            ++i;
        }
    }
    // Added even when empty, so "A=? AND B=?" gives "A=", " AND B=" and "".
    segments << sql.mid(from);
    return segments;
}

QStringList FDUniqueParamNames(const QStringList& names)
{
    QStringList unique;
    QSet<QString> seen;
    for (const QString& name : names)
        if (!seen.contains(name.toUpper())) {
            seen.insert(name.toUpper());
            // The spelling met first is the one kept.
            unique << name;
        }
    return unique;
}

int TFDStatementText::IndexOf(const QString& name) const
{
    // The spelling used in the statement is found without building an upper-case copy.
    const auto it = Exact.constFind(name);
    if (it != Exact.constEnd())
        return *it;
    return Upper.value(name.toUpper(), -1);
}

QString FDLeadingWord(const QString& sql)
{
    qsizetype i = 0;
    const qsizetype n = sql.size();
    // Loops because blanks and comments may alternate; a text of nothing else gives an empty word.
    for (;;) {
        while (i < n && sql.at(i).isSpace())
            ++i;
        if (QStringView(sql).mid(i, 2) == QLatin1String("--")) {
            const qsizetype j = sql.indexOf(QLatin1Char('\n'), i);
            i = j < 0 ? n : j;
        } else if (QStringView(sql).mid(i, 2) == QLatin1String("/*")) {
            const qsizetype j = sql.indexOf(QLatin1String("*/"), i);
            i = j < 0 ? n : j + 2;
        } else {
            break;
        }
    }
    qsizetype j = i;
    while (j < n && sql.at(j).isLetter())
        ++j;
    return sql.mid(i, j - i).toUpper();
}

bool FDChangesRows(const QString& sql)
{
    const QString word = FDLeadingWord(sql);
    return word == QLatin1String("INSERT") || word == QLatin1String("UPDATE") || word == QLatin1String("DELETE")
        || word == QLatin1String("MERGE") || word == QLatin1String("EXECUTE");
}

namespace {

std::shared_ptr<const TFDStatementText> fdMakeStatementText(const QString& sql, bool paramCreate)
{
    auto t = std::make_shared<TFDStatementText>();
    t->Source = sql;
    TFDParsedSQL parsed = paramCreate ? FDParseSQLParams(sql) : TFDParsedSQL{sql, {}};
    t->Text = std::move(parsed.Text);
    t->Markers.reserve(static_cast<std::size_t>(parsed.Names.size()));
    for (const QString& name : parsed.Names) {
        // For ":Id, :ID, :X" Names becomes Id, X and Markers 0, 0, 1, while Exact maps both Id and
        // ID to 0.
        const QString upper = name.toUpper();
        auto it = t->Upper.constFind(upper);
        int index = 0;
        if (it == t->Upper.constEnd()) {
            index = static_cast<int>(t->Names.size());
            t->Names << name;
            t->Upper.insert(upper, index);
        } else {
            index = *it;
        }
        t->Exact.insert(name, index);
        t->Markers.push_back(index);
    }
    t->ChangesRows = FDChangesRows(t->Text);
    return t;
}

// Texts come from the program (values are bound), so there are few of
// them; the bound only keeps a text built in a loop from growing it.
constexpr qsizetype kFDStatementTextCacheSize = 2048;

} // namespace

std::shared_ptr<const TFDStatementText> FDStatementTextOf(const QString& sql, bool ParamCreate)
{
    // Two caches, as the same text parses differently with and without parameters. Being per
    // thread, they need no lock.
    thread_local QHash<QString, std::shared_ptr<const TFDStatementText>> cache[2];
    auto& c = cache[ParamCreate ? 1 : 0];
    const auto it = c.constFind(sql);
    if (it != c.constEnd())
        return *it;
    // A full cache is emptied at once. Parsed texts still in use live on through their holders'
    // shared pointers.
    if (c.size() >= kFDStatementTextCacheSize)
        c.clear();
    auto t = fdMakeStatementText(sql, ParamCreate);
    c.insert(sql, t);
    return t;
}

QString FDInMarkers(const QString& Prefix, QVariantList& Values)
{
    if (Values.isEmpty())
        throw EFDException(QStringLiteral("An IN list needs at least one value"));
    // Five values take n through 1, 2, 4 to 8, so the last one is added three more times. Repeats
    // do not change what IN matches.
    qsizetype n = 1;
    while (n < Values.size())
        n *= 2;
    // A copy, because appending can move the list's elements.
    const QVariant last = Values.last();
    while (Values.size() < n)
        Values << last;
    QStringList marks;
    for (qsizetype i = 0; i < n; ++i)
        marks << QStringLiteral(":%1%2").arg(Prefix).arg(i);
    return marks.join(QStringLiteral(", "));
}

void FDCheckIdentifier(const QString& name)
{
    // Built once and reused. Only ASCII letters pass, though parameter names may hold others, and
    // an empty name is refused.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    if (!re.match(name).hasMatch())
        throw EFDException(QStringLiteral("'%1' is not a valid table or field name").arg(name));
}
