#!/usr/bin/env bash
# The general transfer data on a real X server, by keyboard from the demo
# company: a credit purchase of supplier 1 is entered and its plan approved
# (D2_2); D2_3 lists the plan's payment date and paying account, F6 shows
# the transfer data made (none) and back; Enter makes the transfer data of
# the plan, and as the banking-link program is not installed here, the
# program reports it missing, leaves the data in the work folder, stores
# nothing and lists the plan still to be made.
#
#   transfer_data.sh <qbmain> <output folder>
set -uo pipefail
walk=transfer_data
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

start_desktop
find_demo_db
start_qbmain_to_menu

enter_credit_purchase 1 3 2

# The cashier's approval of the plan's day.
approve_first_plan

# 13 is the general transfer data; F6 turns to the data made and back.
open_screen_by_number 13 "総合振込依頼書の作成" transfer-list
key F6
expect_window "総合振込依頼書の作成" transfer-made-tab
key F6
expect_window "総合振込依頼書の作成" transfer-plans-tab
# The first row is the plan: Enter makes its data; the program is missing.
make_transfer_without_program
end_qbmain

stored="$(demo_sql <<'SQL'
SELECT 'HIST=' || COUNT(*) FROM QB_FBRIREKI;
SELECT 'PLAN=' || CAST(A.YOKIN_GAK AS BIGINT) || ':' || CAST(A.FB_PAY_GAK AS BIGINT) || ':' || A.PROC_YMD
  FROM QB_AGEAMNT A WHERE A.IS_TOKUISAKI = 0 AND A.CSTM_CD = 1 AND A.IS_KAISHU = 0 AND A.TRD_GAK <> 0;
SELECT 'SLIP=' || CAST(SUM(TRD_GAK) AS BIGINT) FROM QB_SIDENPYO WHERE CSTM_CD = 1 AND KND_DENPYO_INP = 6;
SQL
)"
echo "$stored" | grep -q 'HIST=0' || failed "transfer data was stored as made: $stored"
slip="$(echo "$stored" | sed -n 's/^SLIP=//p' | tr -d ' ')"
plan="$(echo "$stored" | sed -n 's/^PLAN=//p' | tr -d ' ')"
[ "${plan%%:*}" = "$slip" ] || failed "the plan is not the purchase's $slip: $plan"
echo "$plan" | grep -q ":0:" || failed "the plan took a transferred amount: $plan"
# The data left: the plan's date in the requester line, its amount in the
# one detail line.
data="$(find "$QB_USER_ROOT" -name 'FURIKOMI*.DAT' | head -n1)"
[ -n "$data" ] || failed "no transfer data was left in the work folder"
lines="$(iconv -f CP932 -t UTF-8 "$data" | tr -d '\r')"
echo "$lines" | sed -n 2p | grep -q "\"${plan##*:}\"" || failed "the requester line has no payment date ${plan##*:}: $lines"
echo "$lines" | sed -n 3p | grep -q "$(printf '\t"%s"\t' "$slip")" || failed "the detail line has no amount $slip: $lines"
walk_passed
