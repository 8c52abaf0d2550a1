#pragma once
// The statement the monthly and the trend reports share to read the
// monthly totals (QB_MOTHAMNT) per key and month within the user's access
// group.
//
// The totals are summed per key code (and sub key) and month, grouped by
// those codes alone; the masters' describing columns are joined to the
// summed rows afterwards (around the statement, or by the caller from one
// read of the masters). Grouping by the wide name columns, and letting the
// engine walk the month index once per key beside the key's own index
// (see TMonthTotalsKey::Index), made the reports many times slower than
// one pass over the totals.
#include <QString>

// A key of the totals with its master (alias b in the statement) and its
// access-group link (alias kl).
struct TMonthTotalsKey {
    QString Master;
    QString Link;
    QString KeyCol; // the key column of the master, the link and the totals
    // The index of the totals that finds a key's rows: the primary key
    // (side, partner), the goods' own index, or none. With one, the month
    // and side tests it does not lead with are kept off the other indexes:
    // ANDing the key's few rows with a month range or a side that holds
    // most rows of the table costs a walk of that range for every key.
    enum TIndex { ixNone, ixSideAndKey, ixKey } Index = ixNone;
};

// The key tables of the masters the reports read (partners of the sales
// or the purchase side, goods, staff, departments, customer categories,
// goods groups).
TMonthTotalsKey PartnerTotalsKey(bool Sales);
TMonthTotalsKey GoodsTotalsKey();
TMonthTotalsKey StaffTotalsKey();
TMonthTotalsKey ClssTotalsKey();
TMonthTotalsKey CategoryTotalsKey();
TMonthTotalsKey GoodsGrTotalsKey();

struct TMonthTotalsSql {
    TMonthTotalsKey Key;
    // The summed columns ("SUM(a.JUN_GAK) AS JUN_GAK, ...").
    QString Sums;
    // The test of the totals rows read, %1 standing for the month column
    // and %2 for the side column (each the column, or an expression of it
    // that keeps it off the indexes).
    QString Period;
    // Keys without totals rows stay (one row with PROC_YM null); otherwise
    // only keys with totals are read.
    bool KeepKeysWithoutTotals = true;
    // Two-key reads: the sub key expression, the joins it needs (after the
    // totals a) and the test on them.
    QString SubKey;
    QString SubJoins;
    QString Where;
    // An expression of the month column (%1) whose value groups the rows in
    // place of the month itself, so that the months a caller would add up
    // come summed; PROC_YM then answers the group's value. Empty: a row per
    // month.
    QString MonthGroup;
    // The totals are read alone, without the key's master and link: KEY_CODE
    // is the totals' key column and the caller keeps the keys of its own
    // read of the masters (a join costs about as much per totals row as
    // reading the row). SubLink, when set, is one more column (SUB_LINK)
    // that the caller tests the sub key's group by.
    bool KeysByCaller = false;
    QString SubLink;
};

// The statement: the columns KEY_CODE (b.KeyCol, or a.KeyCol when the keys
// are the caller's), SUB_KEY (when a sub key is given), PROC_YM (or the
// month group), the sums and SUB_LINK (when asked for); no order.
QString MonthTotalsByKeySql(const TMonthTotalsSql& S);
