#pragma once
// The payments made count against the payment plan. Payment posting books
// what was paid to a supplier as its own QB_AGEAMNT rows (IS_KAISHU 1); the
// plan rows (IS_KAISHU 0) keep what each credit purchase planned. Before a
// cashier confirms, approves or transfers a plan, what was paid already is
// taken off the earliest plans still open - not approved, nothing of them in
// transfer data - so that the plan asks for the balance, not for the
// purchases again. A taken amount comes off the plan's split into the ways
// of paying and shows in the plan lines as a line of the payment slip with
// the negative amount; the plan's total and the payment rows stay what
// posting wrote, so the schedules, overdue amounts and management lists
// that sum them are not moved. What the plans took is the payment lines'
// sum, what is left to count the payment rows' sum less that. A payment
// that was taken off and then corrected away gives its amount back to the
// plans it was taken from, latest first.
#include <QList>
#include <QString>

// The condition that the plan line Alias stands for a payment: a reversing
// line of a payment slip. The sum of such lines on a plan (0 or less) is
// what payments took off it; the plan's total plus that sum is what is left
// to pay.
QString PlanPaymentLineSql(const QString& Alias);

// One open plan of a supplier: its due date and planned total in yen.
struct TPlanOpen {
    int YMD = 0;
    qint64 Gak = 0;
};

// What Paid (the supplier's payments not yet counted, in yen) takes off
// each open plan, earliest first: the amounts in the order of Plans (0 for
// a plan it does not reach). Plans of 0 or less take nothing.
QList<qint64> PlanPaymentTakes(const QList<TPlanOpen>& Plans, qint64 Paid);

// Counts every supplier's payments against its open plans, in one
// transaction of the company connection stored under MenuId. False when
// the store failed (told to the user).
bool SettlePlanPayments(const QString& MenuId);
