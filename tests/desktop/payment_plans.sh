#!/usr/bin/env bash
# The payment plans on a real X server, walked with the keyboard: the
# confirmation (D2_1) from the calendar to the day's partners, a partner's
# lines and back; then the approval (D2_2) of the same day, checked in the
# database.
#
#   payment_plans.sh <qbmain> <output folder>
set -uo pipefail
walk=payment_plans
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

start_desktop

# Firm banking on (the menu offers the transfer businesses) and one plan of
# the first supplier on the day the plan screens open on: the working date
# (today as the date window offers it), or the first day of the current
# month when that is later.
demo_setup "the walk's plan" <<'SQL'
UPDATE QB_CTRLINFO SET IS_USE_FIRM_BANKING = 1;
INSERT INTO QB_AGEAMNT (IS_TOKUISAKI, CSTM_CD, IS_KAISHU, PROC_YMD, PROC_YM, TRD_GAK, YOKIN_GAK)
SELECT 0, (SELECT MIN(CSTM_CD) FROM QB_SIREMSTR), 0, D.YMD, D.YMD / 100, 50000, 50000 FROM (
  SELECT MAXVALUE(EXTRACT(YEAR FROM CURRENT_DATE) * 10000 + EXTRACT(MONTH FROM CURRENT_DATE) * 100
                  + EXTRACT(DAY FROM CURRENT_DATE), (M.ED_YMD / 100) * 100 + 1) AS YMD
  FROM QB_MOSINFO M WHERE M.PROC_IDX = 60) D;
COMMIT;
SQL

start_qbmain_to_menu

# The payments page: 11 is the confirmation of the planned amounts. The
# calendar opens on the plan's day; Enter opens its partners.
menu_forward 3
type_text 11; key Return
expect_window "支払予定額の確定（カレンダー表示）" confirm-calendar
key Return
expect_window "支払予定額の確定（支払先別表示）" confirm-day
# Enter opens the partner's lines; F4 closes them and then the day.
key Return
expect_window "支払予定明細の確認" confirm-lines
key F4
expect_window "支払予定額の確定（支払先別表示）" confirm-day-again
key F4
expect_window "支払予定額の確定（カレンダー表示）" confirm-calendar-again
key F10
expect_window "業務の選択" menu-after-confirm

# 12 is the cashier's approval: the same day, the space bar approves the
# partner.
type_text 12; key Return
expect_window "出納承認処理（カレンダー表示）" approval-calendar
key Return
expect_window "出納承認処理（支払先別表示）" approval-day
key space
expect_window "出納承認処理（支払先別表示）" approval-approved
key F10
expect_window "業務の選択" menu-after-approval
end_qbmain

stored="$(demo_sql <<'SQL'
SELECT 'PLAN=' || IS_ADMIT || ':' || TRIM(ADMIT_USER_ID) FROM QB_AGEAMNT WHERE IS_TOKUISAKI = 0 AND IS_KAISHU = 0 AND TRD_GAK = 50000;
SQL
)"
echo "$stored" | grep -q 'PLAN=1:ADMIN' || failed "the plan was not approved: $stored"
walk_passed
