#!/usr/bin/env bash
# Banking from the demo company on a real X server, by keyboard only: a
# credit purchase of supplier 1 and a part payment to it are entered
# through the slip screens; the payment plan (D2_1) then asks for the
# balance on a business day; the cashier approves it (D2_2); the general
# transfer data (D2_3) is made for it, and since the banking-link program
# is not installed here the program says so and leaves the data in the
# work folder, whose figures are checked against the plan.
#
#   banking.sh <qbmain> <output folder>
set -uo pipefail
walk=banking
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

# The slips are dated the 15th of the demo company's month.
processing_day=15
start_desktop
find_demo_db
start_qbmain_to_menu

# 50 of goods 2 from supplier 1 on credit, then 10,000 paid in cash.
enter_credit_purchase 1 2 50
enter_cash_payment 1 10000

# The plan's confirmation: the calendar, the first day with a plan, its
# supplier; back to the menu.
menu_to_page 3
open_screen_by_number 11 "支払予定額の確定（カレンダー表示）" confirm-calendar
open_first_plan_day "支払予定額の確定（カレンダー表示）" "支払予定額の確定（支払先別表示）"
expect_window "支払予定額の確定（支払先別表示）" confirm-day
key F10
expect_window "業務の選択" menu-after-confirm

# The cashier's approval of that day.
approve_first_plan

# The general transfer data of the approved plan: the program is missing.
open_screen_by_number 13 "総合振込依頼書の作成" transfer-list
make_transfer_without_program
end_qbmain

# The figures: the purchase, the payment and the plan that is left.
read -r trade purchase paid plan_ymd plan_gak plan_yokin admit < <(demo_sql <<'SQL' | grep '^FIG' | sed 's/^FIG //'
SELECT 'FIG ' || (SELECT MIN(TRD_YMD) FROM QB_SIDENPYO WHERE CSTM_CD = 1 AND KND_DENPYO_INP = 6) || ' '
  || CAST((SELECT SUM(TRD_GAK) FROM QB_SIDENPYO WHERE CSTM_CD = 1 AND KND_DENPYO_INP = 6) AS BIGINT) || ' '
  || CAST((SELECT SUM(TRD_GAK) FROM QB_SIDENPYO WHERE CSTM_CD = 1 AND KND_DENPYO_INP = 8) AS BIGINT) || ' '
  || A.PROC_YMD || ' ' || CAST(A.TRD_GAK AS BIGINT) || ' ' || CAST(A.YOKIN_GAK AS BIGINT) || ' ' || A.IS_ADMIT
FROM QB_AGEAMNT A WHERE A.IS_TOKUISAKI = 0 AND A.CSTM_CD = 1 AND A.IS_KAISHU = 0 AND A.TRD_GAK <> 0;
SQL
)
[ -n "${plan_ymd:-}" ] || failed "supplier 1 has no payment plan"
[ "$paid" = 10000 ] || failed "the payment was not stored as 10,000: $paid"
# The plan keeps the total it was posted with; the payment made is taken
# off its way of paying, which transfers the balance.
balance=$((purchase - paid))
[ "$plan_gak" = "$purchase" ] || failed "the plan is $plan_gak, not the purchase $purchase it was posted with"
[ "$plan_yokin" = "$balance" ] || failed "the plan's deposit transfer is $plan_yokin, not the balance $balance of $purchase less $paid"
[ "$admit" = 1 ] || failed "the plan was not approved"
# A business day: Monday to Friday, at most four days after the end of
# the month after the purchase (the supplier pays then, or on the next
# business day).
month_end="$(date -d "$(date -d "${trade:0:6}01 + 2 months" +%Y-%m-01) - 1 day" +%Y%m%d)"
[ "$(date -d "$plan_ymd" +%u)" -le 5 ] || failed "the plan falls on $plan_ymd, no business day"
[ "$plan_ymd" -ge "$month_end" ] && [ "$(date -d "$plan_ymd" +%s)" -le "$(date -d "$month_end + 4 days" +%s)" ] ||
  failed "the plan falls on $plan_ymd, not at the month end $month_end or the business day after it"

# The transfer data left in the work folder: status, requester (the demo's
# own account) and one detail line with the balance.
data="$(find "$QB_USER_ROOT" -name 'FURIKOMI*.DAT' | head -n1)"
[ -n "$data" ] || failed "no transfer data was left in the work folder"
lines="$(iconv -f CP932 -t UTF-8 "$data" | tr -d '\r')"
[ "$(echo "$lines" | sed -n 1p)" = "$(printf '" "\t" "\t" "')" ] || failed "the status line is wrong: $(echo "$lines" | sed -n 1p)"
requester="$(printf '"21"\t"-1"\t"株式会社デモ商事"\t"ｶ)ﾃﾞﾓｼﾖｳｼﾞ"\t"%s"\t"1"\t"みずなみ銀行"\t"ﾐｽﾞﾅﾐ"\t"100"\t"本店"\t"ﾎﾝﾃﾝ"\t"1"\t"1234567"' "$plan_ymd")"
[ "$(echo "$lines" | sed -n 2p)" = "$requester" ] || failed "the requester line is wrong: $(echo "$lines" | sed -n 2p)"
detail="$(echo "$lines" | sed -n 3p)"
IFS=$'\t' read -r -a f <<<"$detail"
[ "${f[0]}" = '"1"' ] && [ "${f[3]}" = '"1"' ] && [ "${f[6]}" = '"200"' ] && [ "${f[9]}" = '"1"' ] &&
  [ "${f[10]}" = '"7654321"' ] && [ "${f[12]}" = "\"$balance\"" ] ||
  failed "the detail line is wrong: $detail"
[ "$(echo "$lines" | wc -l)" = 3 ] || failed "the transfer data has other lines: $lines"
# Nothing was stored as made.
made="$(echo "SELECT 'MADE=' || COUNT(*) FROM QB_FBRIREKI;" | demo_sql)"
echo "$made" | grep -q 'MADE=0' || failed "transfer data was stored as made: $made"
walk_passed
