#pragma once
// Small texts the reports by trade class and by business category share.
#include "report/QBReportConds.h"

#include <QList>
#include <QString>
#include <functional>

// The month line of the report by trade class: the era year and month of
// YYYYMM "…月分", then "(" first day "zm/zd" "～" last day "zm/zd" ")"
// (a blank for a leading zero, " 4/21").
QString ToriMonthLabel(int YYYYMM, const QList<int>& DateTbl);
// A whole amount with thousands separators ("#,##0").
QString AmountText(Currency V);
// Both yyyymmdd dates as era dates joined by "～"; empty when one is no date.
QString EraDateRangeText(int BeginYmd, int EndYmd);

// The batch print of the reports by trade class: the classes of every
// chosen group in order (sales 1-3, receipts 4-5, purchases 6-8, payments
// 9-10). Build(Kbn, Tokui) builds a class and answers whether it has
// something to print; Print() prints it (or counts it while the run only
// counts). False when a print failed; the rest is left.
bool RunToriClasses(const TAPTori2Rec& Rec, const std::function<bool(int Kbn, bool Tokui)>& Build,
                    const std::function<bool()>& Print);
// Runs Execute with the counting flag set and answers the count; the flag
// is cleared again also when the run throws.
int CountToriPrints(bool& Preparing, int& Count, const std::function<void()>& Execute);
