/*
 * Turns yyyymmdd integers and amounts into report text, and drives the batch print by trade class
 * through callbacks. The date texts check their input first and come out empty for an impossible
 * date. The batch functions hold no report of their own: the caller's Build, Print and Execute do
 * the work, and only the order, the stopping rule and the counting flag are kept here.
 */
#include "reports/QBReportsCommon.h"

#include "platform/vcl/FormatFloat.h"
#include "shell/QBTextUtils.h"
#include "util/ssWareki.h"

#include <QDate>

namespace {

// Splits the digits by division: 20240421 gives 2024, 4 and 21. Zero or 20240230 is no date and
// answers false.
bool ValidYmd(int Ymd)
{
    return QDate(Ymd / 10000, Ymd / 100 % 100, Ymd % 100).isValid();
}

} // namespace

QString ToriMonthLabel(int YYYYMM, const QList<int>& DateTbl)
{
    // Day 1 is appended, so 202404 becomes 20240401 and a bad month such as 202413 is caught by
    // the check.
    const int first = YYYYMM * 100 + 1;
    if (!ValidYmd(first))
        return QString();
    QString t = FormatEraYearMonth(YmdToDate(first));
    if (!DateTbl.isEmpty()) {
        auto md = [](int Ymd) { return FormatWareki(QStringLiteral("zm\"/\"zd"), YmdToDate(Ymd)); };
        // Only the two ends are read, so the list must already be in date order.
        t += QStringLiteral("(") + md(DateTbl.first()) + QStringLiteral("～") + md(DateTbl.last()) + QStringLiteral(")");
    }
    return t;
}

QString AmountText(Currency V)
{
    return FormatFloat(QStringLiteral("#,##0"), V.ToDouble());
}

QString EraDateRangeText(int BeginYmd, int EndYmd)
{
    if (!ValidYmd(BeginYmd) || !ValidYmd(EndYmd))
        return QString();
    return FormatEraDateRange(YmdToDate(BeginYmd), YmdToDate(EndYmd));
}

bool RunToriClasses(const TAPTori2Rec& Rec, const std::function<bool(int Kbn, bool Tokui)>& Build,
                    const std::function<bool()>& Print)
{
    struct TGroup {
        bool On;
        QList<int> Classes;
        bool Tokui;
    };
    const TGroup groups[4] = {{Rec.UriChecked, {1, 2, 3}, true},
                              {Rec.NyukinChecked, {4, 5}, true},
                              {Rec.SireChecked, {6, 7, 8}, false},
                              {Rec.SiharaiChecked, {9, 10}, false}};
    for (const TGroup& g : groups) {
        if (!g.On)
            continue;
        // An empty class is skipped and the run goes on; only a failed Print ends it, across all
        // groups.
        for (int k : g.Classes)
            if (Build(k, g.Tokui) && !Print())
                return false;
    }
    return true;
}

int CountToriPrints(bool& Preparing, int& Count, const std::function<void()>& Execute)
{
    Preparing = true;
    // Zeroed before the run so that an earlier count is not added to; Execute has to raise this
    // same variable.
    Count = 0;
    try {
        Execute();
    } catch (...) {
        Preparing = false;
        throw;
    }
    Preparing = false;
    return Count;
}
