#pragma once
// Small texts the reports by trade class and by business category share.
#include <QList>
#include <QString>

// The month line of the report by trade class: the era year and month of
// YYYYMM "…月分", then "(" first day "mm/dd" "～" last day "mm/dd" ")".
QString ToriMonthLabel(int YYYYMM, const QList<int>& DateTbl);
// Both yyyymmdd dates as era dates joined by "～"; empty when one is no date.
QString EraDateRangeText(int BeginYmd, int EndYmd);
