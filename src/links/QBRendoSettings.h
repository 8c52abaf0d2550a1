#pragma once
// The accounting-link settings of the control row as one record, the checks
// a change must pass before it is stored, and the store itself: the columns,
// the shared-folder switch, the department-code kind of the slips not yet
// passed, the pending date, the masters-changed mark and the operation log,
// with the reset of the account codes when the link leaves the newest
// generation, all in one transaction.
#include <QString>

struct TRendoSettings {
    int RENDO_START_YMD = 0;  // 0 the link is off
    int KND_RENDO = 2;        // 1 same PC, 2 separate PCs
    int KND_RENDO_SYSTEM = 2; // 2, 3, 4
    // 現金売上, 掛売上, 入金取引, 現金仕入, 掛仕入, 支払取引: 1 per day and
    // class, 2 per day and partner, 3 per slip, 0 not posted
    int Rules[6] = {1, 1, 1, 1, 1, 1};
    int IS_RENDO_CSTM_CD = 0;
    int KND_CSTM_CD_SLIP = 1;
    int KND_CLSS_CD_SLIP = 0;
    int KND_RENDO_OTLN = 1;
    int KND_DRFT_RENDO = 2;

    // The stored settings (DM_CTRLINFO refreshed first).
    static TRendoSettings Read();
    // The control-row columns of the six rules, in the order above.
    static const char* RuleColumn(int Index);
};

// The earliest start date a new or changed link may take: the start of the
// month before last, or the day after the latest trade date of a non-void
// sales or purchase slip when that is not earlier.
int RendoEarliestStartYmd();
// A non-void sales or purchase slip not yet passed to the accounting product
// (KND_KW_CNV 0 or 1) with a trade date from FromYmd up to ToYmd (0: no end).
bool RendoPendingSlipsBetween(int FromYmd, int ToYmd = 0);
// The first posting rule (0..5) that may not change from Old to New: one
// that switches between "not posted" and posted while slips from the later
// of the start date and the accounting product's input start are pending;
// -1 when every change is allowed.
int RendoRefusedRule(const TRendoSettings& Old, const TRendoSettings& New, int KwStInpYmd);
// The checks of same-PC operation for a link starting on StartYmd: 0 when
// they pass, else the error number (453 to 457) with its message shown.
int RendoSamePcCheck(int StartYmd, int KwStInpYmd);
// The stored generation 4 is left.
bool RendoLeavesNewestGeneration(const TRendoSettings& Old, const TRendoSettings& New);
// Stores New in one transaction (see above); false, with the reason shown,
// when nothing was stored. MenuId: the menu of the operation-log record.
bool StoreRendoSettings(const TRendoSettings& Old, const TRendoSettings& New, const QString& MenuId);
