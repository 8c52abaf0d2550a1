#include "reports/QBReportsCommon.h"

#include "shell/QBTextUtils.h"

#include <QDate>

namespace {

bool ValidYmd(int Ymd)
{
    return QDate(Ymd / 10000, Ymd / 100 % 100, Ymd % 100).isValid();
}

} // namespace

QString ToriMonthLabel(int YYYYMM, const QList<int>& DateTbl)
{
    const int first = YYYYMM * 100 + 1;
    if (!ValidYmd(first))
        return QString();
    QString t = FormatEraYearMonth(YmdToDate(first));
    if (!DateTbl.isEmpty()) {
        auto md = [](int Ymd) { return QString::asprintf("%02d/%02d", Ymd / 100 % 100, Ymd % 100); };
        t += QStringLiteral("(") + md(DateTbl.first()) + QStringLiteral("～") + md(DateTbl.last()) + QStringLiteral(")");
    }
    return t;
}

QString EraDateRangeText(int BeginYmd, int EndYmd)
{
    if (!ValidYmd(BeginYmd) || !ValidYmd(EndYmd))
        return QString();
    return FormatEraDateRange(YmdToDate(BeginYmd), YmdToDate(EndYmd));
}
