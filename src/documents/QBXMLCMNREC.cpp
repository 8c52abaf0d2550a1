/*
 * Converts layout texts to numbers and back in the C locale, expands edit styles and checks
 * control names. The raising readers treat blank text as 0 and name the faulty element in the
 * exception, while LayoutDecimal only reports failure.
 */
#include "documents/QBXMLCMNREC.h"

#include "platform/vcl/SysUtils.h"

#include <QLocale>
#include <cmath>

double LayoutDecimal(const QString& Text, bool* Ok)
{
    const QString t = Text.trimmed();
    bool ok = false;
    double v = 0;
    if (!t.isEmpty()) {
        v = QLocale::c().toDouble(t, &ok);
        // The C locale also reads "inf" and "nan" as numbers; neither is usable as a layout
        // measure.
        if (ok && !std::isfinite(v))
            ok = false;
    }
    if (Ok)
        *Ok = ok;
    return ok ? v : 0;
}

double LayoutDecimalOrRaise(const QString& Text, const QString& Element)
{
    // Tested first because LayoutDecimal reports blank text as a failure.
    if (Text.trimmed().isEmpty())
        return 0;
    bool ok = false;
    const double v = LayoutDecimal(Text, &ok);
    if (!ok)
        throw Exception(QStringLiteral("'%1' is not a valid floating point value (%2)").arg(Text, Element));
    return v;
}

int LayoutIntegerOrRaise(const QString& Text, const QString& Element)
{
    const QString t = Text.trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    // Base 10 only: "12.0" and values beyond the int range fail and raise.
    const int v = t.toInt(&ok);
    if (!ok)
        throw Exception(QStringLiteral("'%1' is not a valid integer value (%2)").arg(Text, Element));
    return v;
}

QString LayoutDecimalText(double Value)
{
    // Fifteen significant digits hide binary rounding noise, so 0.1 + 0.2 is written "0.3".
    return QLocale::c().toString(Value, 'g', 15);
}

QString ApplyLayoutEditStyle(const QString& Style, const QString& Value)
{
    if (Style.isEmpty())
        return Value;
    QString out;
    out.reserve(Style.size() + Value.size());
    bool used = false;
    // One pass over Style only, so a "%" inside Value is never interpreted. "%s%%" with "10" gives
    // "10%", and "%s/%s" with "5" gives "5/%s". A style without "%s" drops the value.
    for (int i = 0; i < Style.size(); ++i) {
        const QChar c = Style[i];
        if (c == u'%' && i + 1 < Style.size()) {
            const QChar n = Style[i + 1];
            if (n == u'%') {
                out += u'%';
                ++i;
                continue;
            }
            if (!used && (n == u's' || n == u'S')) {
                out += Value;
                used = true;
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

bool IsLayoutIdentifier(const QString& Name)
{
    if (Name.isEmpty())
        return false;
    for (int i = 0; i < Name.size(); ++i) {
        const QChar c = Name[i];
        // Explicit ASCII ranges keep out kana and full-width letters, which QChar's own letter
        // test would accept.
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
        const bool digit = c >= u'0' && c <= u'9';
        if (!(letter || (digit && i > 0)))
            return false;
    }
    return true;
}
