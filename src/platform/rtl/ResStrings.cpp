/*
 * Looks up message texts by number and fills in their placeholders. LoadStr reads a table that is
 * parsed from the program's resources on first use and then kept for the rest of the run. Format
 * walks its text once from left to right, parses each conversion, checks the argument's type
 * against it and pads what a helper returns. Real numbers go through QbRsDigits, which holds
 * decimal digits and an exponent, so that %f, %n, %e and %g share one rounding.
 */
#include "platform/rtl/ResStrings.h"

#include <QFile>

#include <cmath>
#include <cstdio>
#include <cstdlib>

// ---- the string table ----

namespace {

// Works in one pass and steps over both characters of a pair, so a doubled backslash followed by n
// gives a backslash and an n, not a line break. A lone backslash at the end has no partner and is
// copied.
QString qbRsUnescape(QStringView s)
{
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == u'\\' && i + 1 < s.size()) {
            const char16_t next = s[i + 1].unicode();
            if (next == u'n' || next == u't' || next == u'\\') {
                out += next == u'n' ? u'\n' : next == u't' ? u'\t' : u'\\';
                ++i;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

const QHash<int, QString>& qbRsTable()
{
    // The static runs its initialiser once, on the first call. If the resource cannot be opened,
    // the empty table is kept too: the warning appears once and each id then gives an empty text.
    static const QHash<int, QString> table = [] {
        QFile f(QStringLiteral(":/strings/messages.txt"));
        if (!f.open(QIODevice::ReadOnly)) {
            qWarning("The message string table is missing from the program's resources");
            return QHash<int, QString>();
        }
        return ParseStrTable(QString::fromUtf8(f.readAll()));
    }();
    return table;
}

} // namespace

QHash<int, QString> ParseStrTable(const QString& Text)
{
    QHash<int, QString> table;
    const QStringList lines = Text.split(u'\n');
    for (int ln = 0; ln < lines.size(); ++ln) {
        QStringView line(lines[ln]);
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype tab = line.indexOf(u'\t');
        // The tab must have at least one character before it, and these must all be digits. The
        // check comes before toInt because that would also take a sign; toInt then still rejects a
        // number too large for an int.
        bool ok = tab > 0;
        for (qsizetype i = 0; ok && i < tab; ++i)
            ok = line[i] >= u'0' && line[i] <= u'9';
        const int id = ok ? line.left(tab).toInt(&ok) : 0;
        if (!ok) {
            qWarning("Message string table, line %d: not an entry", ln + 1);
            continue;
        }
        if (table.contains(id))
            qWarning("Message string table, line %d: id %d given twice", ln + 1, id);
        table.insert(id, qbRsUnescape(line.mid(tab + 1)));
    }
    return table;
}

QString LoadStr(int Ident)
{
    return qbRsTable().value(Ident);
}

// ---- Format ----

namespace {

[[noreturn]] void qbRsInvalid(const QString& fmt)
{
    throw EConvertError(QStringLiteral("Format '%1' invalid or incompatible with argument").arg(fmt));
}

[[noreturn]] void qbRsMissing(const QString& fmt)
{
    throw EConvertError(QStringLiteral("No argument for format '%1'").arg(fmt));
}

bool qbRsIsSigned(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::SChar:
        return true;
    default:
        return false;
    }
}

bool qbRsIsUnsigned(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::ULong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool qbRsIsInteger(const QVariant& v) { return qbRsIsSigned(v) || qbRsIsUnsigned(v); }

bool qbRsIsFloat(const QVariant& v)
{
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float || qbRsIsInteger(v);
}

bool qbRsIsText(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QString:
    case QMetaType::QChar:
    case QMetaType::Char:
    case QMetaType::QByteArray:
        return true;
    default:
        return false;
    }
}

QString qbRsText(const QVariant& v)
{
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    // Fifteen digits hide the tail of binary fractions: 0.1 + 0.2 prints as 0.3, not
    // 0.30000000000000004. %s rejects real numbers before it gets here, so this serves the
    // positional arguments.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

// An integer as sign and magnitude.
void qbRsSplitInt(const QVariant& v, bool& neg, quint64& mag)
{
    if (qbRsIsUnsigned(v)) {
        neg = false;
        mag = v.toULongLong();
        return;
    }
    const qint64 x = v.toLongLong();
    neg = x < 0;
    // Subtracting in unsigned arithmetic also covers the smallest 64-bit value, whose magnitude
    // 9223372036854775808 does not fit a qint64.
    mag = neg ? quint64(0) - quint64(x) : quint64(x);
}

// The bits of a negative integer the way %u and %x show them: 32 bits
// while it fits an Integer, else 64.
quint64 qbRsUnsignedBits(const QVariant& v)
{
    if (qbRsIsUnsigned(v))
        return v.toULongLong();
    const qint64 x = v.toLongLong();
    if (x < 0 && x >= -qint64(0x80000000LL))
        return quint64(quint32(qint32(x)));
    return quint64(x);
}

// A double as decimal digits: value = 0.D1D2D3... * 10^Exp10. Eighteen
// significant digits and rounding half away from zero on them give the
// runtime's results (2.5 -> 3, 0.125 -> 0.13, while 2.675 stays 2.67 since
// the double lies below it).
struct QbRsDigits {
    QString Digits;
    int Exp10 = 0;
    // Taken from the sign bit, so it is also set for -0.0 and stays set when rounding leaves zero;
    // code that prints the sign must test IsZero first.
    bool Neg = false;

    bool IsZero() const
    {
        for (QChar c : Digits)
            if (c != u'0')
                return false;
        return true;
    }

    // Expects a finite value, which the three callers ensure by returning NAN or INF earlier. 2.5
    // gives the digits 25 followed by sixteen zeros, and Exp10 1: printf's exponent counts from
    // one digit before the point, Exp10 from none.
    static QbRsDigits Of(double v)
    {
        QbRsDigits d;
        d.Neg = std::signbit(v);
        char buf[48];
        std::snprintf(buf, sizeof buf, "%.17e", std::fabs(v));
        // "d.ddddddddddddddddde+XX"
        d.Digits += QLatin1Char(buf[0]);
        const char* p = buf + 2;
        while (*p >= '0' && *p <= '9')
            d.Digits += QLatin1Char(*p++);
        d.Exp10 = (*p == 'e' ? std::atoi(p + 1) : 0) + 1;
        if (d.IsZero()) {
            d.Digits = QStringLiteral("0");
            d.Exp10 = 1;
        }
        return d;
    }

    // Keeps Keep significant digits, rounding half away from zero.
    void Round(int Keep)
    {
        if (Keep >= Digits.size())
            return;
        Digits.prepend(u'0'); // room for the carry
        ++Exp10;
        // The leading zero counts as one more kept digit, so a Keep of 0 still looks at the first
        // real digit: 0.006 at two decimals has Exp10 -2, keeps the added zero, sees the 6 and
        // rounds up to 0.01. With a negative Keep the value is below half a unit and becomes zero.
        ++Keep;
        if (Keep <= 0) {
            Digits = QStringLiteral("0");
            Exp10 = 1;
            return;
        }
        const bool up = Digits[Keep] >= u'5';
        Digits.truncate(Keep);
        // The carry runs left through nines and stops at the latest in the added zero: 9.99 at one
        // decimal turns 099 into 100 and reads 10.0.
        for (qsizetype i = Keep - 1; up && i >= 0; --i) {
            if (Digits[i] == u'9') {
                Digits[i] = u'0';
                continue;
            }
            Digits[i] = QChar(Digits[i].unicode() + 1);
            break;
        }
        if (IsZero()) {
            Digits = QStringLiteral("0");
            Exp10 = 1;
            return;
        }
        while (Digits.size() > 1 && Digits[0] == u'0') {
            Digits.remove(0, 1);
            --Exp10;
        }
    }

    QChar At(int i) const { return i >= 0 && i < Digits.size() ? Digits[i] : QChar(u'0'); }
};

QString qbRsGroup(const QString& intPart)
{
    QString out;
    const qsizetype n = intPart.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += u',';
        out += intPart[i];
    }
    return out;
}

QString qbRsNonFinite(double v)
{
    if (std::isnan(v))
        return QStringLiteral("NAN");
    return v < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

QString qbRsFixed(double v, int decimals, bool thousands)
{
    if (!std::isfinite(v))
        return qbRsNonFinite(v);
    QbRsDigits d = QbRsDigits::Of(v);
    // A positive Exp10 is the number of integer digits, so this keeps them and the wanted
    // decimals. 0.125 at two decimals has Exp10 0 and keeps two digits: 125 becomes 13, printed as
    // 0.13.
    d.Round(d.Exp10 + decimals);
    QString intPart;
    for (int i = 0; i < d.Exp10; ++i)
        intPart += d.At(i);
    if (intPart.isEmpty())
        intPart = QStringLiteral("0");
    if (thousands)
        intPart = qbRsGroup(intPart);
    // Tested after rounding, so -0.001 at two decimals prints 0.00 without a sign.
    QString out = (d.Neg && !d.IsZero()) ? u'-' + intPart : intPart;
    if (decimals > 0) {
        out += u'.';
        for (int i = 0; i < decimals; ++i)
            out += d.At(d.Exp10 + i);
    }
    return out;
}

// %e asks for the plus sign, %g does not: 3 gives E+003 or E003, while -6 gives E-006 either way.
QString qbRsExponent(int e, bool plusSign)
{
    QString s = QString::number(std::abs(e)).rightJustified(3, u'0');
    return QStringLiteral("E") + (e < 0 ? QStringLiteral("-") : plusSign ? QStringLiteral("+") : QString()) + s;
}

// Precision counts the significant digits, the one before the point included: 1234.5 with
// precision 3 gives 1.23E+003.
QString qbRsScientific(double v, int precision)
{
    if (!std::isfinite(v))
        return qbRsNonFinite(v);
    precision = qBound(1, precision, 18);
    QbRsDigits d = QbRsDigits::Of(v);
    d.Round(precision);
    QString out = d.Neg && !d.IsZero() ? QStringLiteral("-") : QString();
    out += d.At(0);
    if (precision > 1) {
        out += u'.';
        for (int i = 1; i < precision; ++i)
            out += d.At(i);
    }
    return out + qbRsExponent(d.IsZero() ? 0 : d.Exp10 - 1, true);
}

QString qbRsGeneral(double v, int precision)
{
    if (!std::isfinite(v))
        return qbRsNonFinite(v);
    precision = qBound(1, precision, 18);
    QbRsDigits d = QbRsDigits::Of(v);
    d.Round(precision);
    if (d.IsZero())
        return QStringLiteral("0");
    while (d.Digits.size() > 1 && d.Digits.endsWith(u'0'))
        d.Digits.chop(1);
    QString out = d.Neg ? QStringLiteral("-") : QString();
    // Scientific form is for values with more integer digits than the precision, or more than four
    // zeros after the point. 1234567 with precision 3 gives 1.23E006; 0.00001234 has Exp10 -4 and
    // keeps its plain form, while 0.000001234 gives 1.234E-006.
    if (d.Exp10 > precision || d.Exp10 < -4) {
        out += d.Digits[0];
        if (d.Digits.size() > 1)
            out += u'.' + d.Digits.mid(1);
        return out + qbRsExponent(d.Exp10 - 1, false);
    }
    if (d.Exp10 <= 0)
        return out + QStringLiteral("0.") + QString(-d.Exp10, u'0') + d.Digits;
    for (int i = 0; i < d.Exp10; ++i)
        out += d.At(i);
    if (d.Digits.size() > d.Exp10)
        out += u'.' + d.Digits.mid(d.Exp10);
    return out;
}

bool qbRsIsTypeLetter(QChar c)
{
    switch (c.toLower().unicode()) {
    case u'd': case u'u': case u'x': case u's': case u'f': case u'n': case u'e': case u'g':
    case u'm': case u'p':
        return true;
    default:
        return false;
    }
}

bool qbRsIsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

} // namespace

QString Format(const QString& Fmt, const QVariantList& Args)
{
    QString out;
    out.reserve(Fmt.size() + 16);
    const qsizetype n = Fmt.size();
    // The next argument for conversions without an index. An index such as %0:s sets it, counting
    // from zero, and later conversions go on from there; the positional %1 form leaves it alone.
    qsizetype argIndex = 0;
    qsizetype i = 0;

    auto takeArg = [&]() -> const QVariant& {
        if (argIndex >= Args.size())
            qbRsMissing(Fmt);
        return Args[argIndex++];
    };
    // A number of a conversion: digits, or '*' for the next argument.
    auto readNumber = [&](int& value) -> bool {
        if (i < n && Fmt[i] == u'*') {
            ++i;
            const QVariant& a = takeArg();
            if (!qbRsIsInteger(a))
                qbRsInvalid(Fmt);
            value = int(a.toLongLong());
            return true;
        }
        // Finding no number leaves value and i unchanged, so the caller can try the next part of
        // the conversion.
        if (i >= n || !qbRsIsDigit(Fmt[i]))
            return false;
        qint64 v = 0;
        while (i < n && qbRsIsDigit(Fmt[i])) {
            v = v * 10 + (Fmt[i].unicode() - u'0');
            if (v > 0xFFFFFF)
                qbRsInvalid(Fmt);
            ++i;
        }
        value = int(v);
        return true;
    };

    while (i < n) {
        const QChar c = Fmt[i];
        if (c != u'%') {
            out += c;
            ++i;
            continue;
        }
        ++i;
        if (i >= n)
            qbRsInvalid(Fmt);
        if (Fmt[i] == u'%') {
            out += u'%';
            ++i;
            continue;
        }

        // Positional %1 ... %9.
        if (Fmt[i] >= u'1' && Fmt[i] <= u'9') {
            // Looks past all the digits to decide, but a positional argument uses only the first:
            // %12 before a space is argument one followed by a plain 2.
            qsizetype j = i;
            while (j < n && qbRsIsDigit(Fmt[j]))
                ++j;
            if (j >= n || (Fmt[j] != u':' && Fmt[j] != u'.' && !qbRsIsTypeLetter(Fmt[j]))) {
                const int pos = Fmt[i].unicode() - u'1';
                if (pos >= Args.size())
                    qbRsMissing(Fmt);
                out += qbRsText(Args[pos]);
                ++i;
                continue;
            }
        }

        // %[index:][-][width][.precision]type
        bool left = false;
        int width = -1, precision = -1, num = -1;
        // This number is an index only if a colon follows, otherwise it is the width. %2:-8s gives
        // index 2, left alignment and width 8; %8s gives just width 8.
        bool haveNum = readNumber(num);
        if (haveNum && i < n && Fmt[i] == u':') {
            if (num < 0)
                qbRsInvalid(Fmt);
            argIndex = num;
            ++i;
            haveNum = false;
        }
        if (!haveNum) {
            if (i < n && Fmt[i] == u'-') {
                left = true;
                ++i;
            }
            haveNum = readNumber(num);
        }
        if (haveNum)
            width = num;
        if (i < n && Fmt[i] == u'.') {
            ++i;
            if (!readNumber(precision))
                qbRsInvalid(Fmt);
        }
        if (i >= n)
            qbRsInvalid(Fmt);
        const char16_t type = Fmt[i].toLower().unicode();
        ++i;
        if (!qbRsIsTypeLetter(QChar(type)))
            qbRsInvalid(Fmt);
        const QVariant& a = takeArg();

        QString s;
        switch (type) {
        case u'd': {
            if (!qbRsIsInteger(a))
                qbRsInvalid(Fmt);
            bool neg = false;
            quint64 mag = 0;
            qbRsSplitInt(a, neg, mag);
            s = QString::number(mag);
            // Precision is a minimum digit count that leaves out the sign, so the zeros go in
            // before it: -42 with %.5d gives -00042.
            if (precision > s.size())
                s = QString(precision - s.size(), u'0') + s;
            if (neg)
                s.prepend(u'-');
            break;
        }
        case u'u':
        case u'x': {
            if (!qbRsIsInteger(a))
                qbRsInvalid(Fmt);
            s = QString::number(qbRsUnsignedBits(a), type == u'x' ? 16 : 10).toUpper();
            if (precision > s.size())
                s = QString(precision - s.size(), u'0') + s;
            break;
        }
        case u's':
            if (!qbRsIsText(a))
                qbRsInvalid(Fmt);
            s = qbRsText(a);
            if (precision >= 0 && precision < s.size())
                s.truncate(precision);
            break;
        case u'f':
        case u'n':
            if (!qbRsIsFloat(a))
                qbRsInvalid(Fmt);
            // A precision below zero means that none was given or that '*' brought a negative one;
            // both take the default.
            s = qbRsFixed(a.toDouble(), precision < 0 ? 2 : qMin(precision, 18), type == u'n');
            break;
        case u'e':
            if (!qbRsIsFloat(a))
                qbRsInvalid(Fmt);
            s = qbRsScientific(a.toDouble(), precision < 0 ? 15 : precision);
            break;
        case u'g':
            if (!qbRsIsFloat(a))
                qbRsInvalid(Fmt);
            s = qbRsGeneral(a.toDouble(), precision < 0 ? 15 : precision);
            break;
        default: // %m and %p have no use here
            // Both letters pass qbRsIsTypeLetter, so they also end a run of digits: %1m is a
            // conversion and raises, instead of printing argument one and an m.
            qbRsInvalid(Fmt);
        }
        if (width > s.size())
            s = left ? s + QString(width - s.size(), u' ') : QString(width - s.size(), u' ') + s;
        out += s;
    }
    return out;
}
