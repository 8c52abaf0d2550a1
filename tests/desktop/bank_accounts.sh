#!/usr/bin/env bash
# The own bank accounts and the suppliers' transfer accounts on a real X
# server, walked with the keyboard: an own account added with its bank and
# branch chosen from their lists, the branch's transfer fees entered, the
# account stored; then a supplier's destination account stored.
#
#   bank_accounts.sh <qbmain> <output folder>
set -uo pipefail
walk=bank_accounts
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

start_desktop

find_demo_db
start_qbmain_to_menu

# The basic information page: 42 is the own bank accounts (edition 2
# numbering). It opens browsing; Ctrl+F1 adds.
key F6 F6 F6 F6 F6 F6 F6
type_text 42; key Return
expect_window "自社銀行口座情報" accounts-browse
# The new account books to the demo's deposit account item 1112, under
# its own sub code 01 (the demo's own account has none).
key ctrl+F1
type_text 1112; key Return
type_text 01; key Return
# F2 on the bank code opens the bank list; the first row is the demo bank,
# and choosing a new bank opens its branch list at once.
key F2
expect_window "銀行一覧" bank-list
type_text 1; key Return
expect_window "支店一覧" branch-list
type_text 1; key Return
expect_window "自社銀行口座情報" bank-chosen
key Return
type_text 7654321; key Return
type_text "WALK"; key Return
type_text "WALK"; key Return
# Requester code, the start date's era, year, month and day (left empty),
# note, main-account box: on to OK.
key Return Return Return Return Return Return Return
# From OK back to the fee button.
key shift+Tab
key space
expect_window "振込手数料情報" fees
# First tab: up to 10,000 and from 10,000 on; second tab: one bracket.
type_text 10000; key Return
for f in 100 200 300 400; do type_text "$f"; key Return; done
key Return
for f in 110 210 310 410; do type_text "$f"; key Return; done
expect_window "振込手数料情報" fees-second-tab
key Return
for f in 120 220 320 420; do type_text "$f"; key Return; done
xdotool mousemove --window "$(xdotool getactivewindow)" 596 516 click 1
expect_window "確認" fees-question
key Return
expect_window "自社銀行口座情報" fees-stored
key Return
expect_window "自社銀行口座情報" account-stored
key Escape
key F10
expect_window "業務の選択" menu-after-accounts

# The payments page: 14 is the suppliers' transfer accounts.
key F6 F6 F6 F6 F6
type_text 14; key Return
expect_window "仕入先の振込元・振込先" supplier-accounts
key ctrl+F2
key Return
type_text 1; key Return
type_text 100; key Return
key Return
type_text 1234; key Return
type_text "SUP"; key Return
type_text "SUP"; key Return
key Return
expect_window "仕入先の振込元・振込先" supplier-stored
key F10
expect_window "業務の選択" menu-after-suppliers
end_qbmain

stored="$(demo_sql <<'SQL'
SELECT 'ACC=' || ITEM_CD || ':' || TRIM(SITM_CD) || ':' || TRIM(KOUZA_NO) || ':' || BANK_CD || ':' || BANK_BO_CD FROM QB_BANKMSTR WHERE SITM_CD = '01';
SELECT 'FEES=' || COUNT(*) FROM QB_TRANSFEE WHERE BANK_CD = 1 AND BANK_BO_CD = 100;
SELECT 'SUP=' || TRIM(KOUZA_NO) || ':' || IS_JISYA_MAIN_SEQ FROM QB_CSTMKOZA WHERE IS_TOKUISAKI = 0;
SQL
)"
echo "$stored" | grep -q 'ACC=1112:01:7654321:1:100' || failed "the own account was not stored: $stored"
echo "$stored" | grep -q 'FEES=3' || failed "the fees were not stored: $stored"
echo "$stored" | grep -q 'SUP=1234:1' || failed "the supplier's account was not stored: $stored"
walk_passed
