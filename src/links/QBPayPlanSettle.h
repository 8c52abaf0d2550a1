#pragma once
// The payments made count against the payment plan. Payment posting books
// what was paid to a supplier as its own QB_AGEAMNT rows (IS_KAISHU 1); the
// plan rows (IS_KAISHU 0) keep what each credit purchase planned. Before a
// cashier confirms, approves or transfers a plan, what was paid already is
// taken off the earliest plans still open - not approved, nothing of them in
// transfer data - so that the plan asks for the balance, not for the
// purchases again. A taken amount leaves the payment rows too (the open
// amount, plans less payments, stays what it was), and shows in the plan
// lines as a line of the payment slip with the negative amount. A payment
// that was taken off and then corrected away gives its amount back to the
// plans it was taken from, latest first.
#include <QList>
#include <QString>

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
