/*
 * Formats engine values as the text the invoice screens show, fills message placeholders and pages
 * a grid, keeping no state between calls.
 */
#include "documents/invoices/QBSeikyuScreenText.h"

#include "controls/ssStringGrid.h"
#include "documents/invoices/QBDMSEIKYU.h"
#include "platform/rtl/ResStrings.h"
#include "util/ssWareki.h"

#include <QDate>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace QBSeikyuText {

QString Gak(Currency Value)
{
    // Halves round away from zero. A comma goes in wherever the digits left are a multiple of 3:
    // 1234567 gives 1,234,567.
    const qint64 v = std::llround(Value.ToDouble());
    const QString d = QString::number(v < 0 ? -v : v);
    QString s;
    for (int i = 0; i < d.size(); ++i) {
        if (i > 0 && (d.size() - i) % 3 == 0)
            s += QLatin1Char(',');
        s += d[i];
    }
    return v < 0 ? QStringLiteral("-") + s : s;
}

QString EraDot(int Ymd)
{
    // Impossible dates such as 20240230 give an empty text, as does a date FormatWareki throws on.
    if (Ymd <= 0 || !QDate(Ymd / 10000, Ymd / 100 % 100, Ymd % 100).isValid())
        return QString();
    try {
        return FormatWareki(QStringLiteral("ze\".\"zm\".\"zd"), YmdToDate(Ymd));
    } catch (const std::exception&) {
        return QString();
    }
}

// Pads but never cuts: 123 gives 000123.
QString Code6(int Code) { return QStringLiteral("%1").arg(Code, 6, 10, QLatin1Char('0')); }

// The order must match AmountTitles for the same Utiwake.
QStringList Amounts(const TBilList_Rec& R, bool Utiwake)
{
    if (Utiwake)
        return {Gak(R.cUrGak), Gak(R.cUrNmGak), Gak(R.cCmtxGakSoto)};
    return {Gak(R.cRcvGak), Gak(R.cUrGak - R.cUrNmGak + R.cCmtxGakSoto), Gak(R.cBilGakNew)};
}

QStringList AmountTitles(bool Utiwake)
{
    if (Utiwake)
        return {QStringLiteral("売上"), QStringLiteral("値引戻り高"), QStringLiteral("消費税等")};
    return {QStringLiteral("今回入金高"), QStringLiteral("今回売上高"), QStringLiteral("今回請求高")};
}

QString Msg(int Id, const QStringList& Args)
{
    QString s = LoadStr(Id);
    static const QRegularExpression re(QStringLiteral("%[sS]"));
    // Each argument fills the first placeholder left; surplus arguments are dropped.
    for (const QString& a : Args) {
        const QRegularExpressionMatch m = re.match(s);
        if (!m.hasMatch())
            break;
        s.replace(m.capturedStart(), 2, a);
    }
    return s;
}

void PageMove(TssStringGrid* Grid, int Dir)
{
    const int page = std::max(1, Grid->VisibleRowCount());
    // Row 0, the titles, is never selected: row 5 less a page of 10 stops at 1. The inner max
    // keeps clamp's upper bound from falling below 1.
    Grid->SetRow(std::clamp(Grid->Row() + Dir * page, 1, std::max(1, Grid->RowCount() - 1)));
}

} // namespace QBSeikyuText
