#!/usr/bin/env bash
# The payment plans on a real X server, walked with the keyboard from the
# demo company: a credit purchase of supplier 1 entered, then the
# confirmation (D2_1) from the calendar to the day of its plan, the
# partner's lines and back; then the approval (D2_2) of the same day,
# checked in the database.
#
#   payment_plans.sh <qbmain> <output folder>
set -uo pipefail
walk=payment_plans
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

start_desktop
find_demo_db
start_qbmain_to_menu

# A credit purchase of the demo's supplier 1 makes its payment plan.
enter_credit_purchase 1 1 3

# The payments page: 11 is the confirmation of the planned amounts. The
# first day with a plan opens its partners.
menu_to_page 3
open_screen_by_number 11 "支払予定額の確定（カレンダー表示）" confirm-calendar
open_first_plan_day "支払予定額の確定（カレンダー表示）" "支払予定額の確定（支払先別表示）"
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
approve_first_plan
end_qbmain

stored="$(demo_sql <<'SQL'
SELECT 'PLAN=' || A.IS_ADMIT || ':' || TRIM(A.ADMIT_USER_ID) FROM QB_AGEAMNT A WHERE A.IS_TOKUISAKI = 0 AND A.CSTM_CD = 1
  AND A.IS_KAISHU = 0 AND A.TRD_GAK = (SELECT SUM(S.TRD_GAK) FROM QB_SIDENPYO S WHERE S.CSTM_CD = 1 AND S.KND_DENPYO_INP = 6);
SQL
)"
echo "$stored" | grep -q 'PLAN=1:ADMIN' || failed "the plan was not approved: $stored"
walk_passed
