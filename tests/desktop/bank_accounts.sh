#!/usr/bin/env bash
# The own bank accounts and the suppliers' transfer accounts on a real X
# server, walked with the keyboard: an own account added with its bank and
# branch chosen from their lists (the branch by turning the mouse wheel on
# the list and Enter), its deposit kind picked on its drop-down list, the
# bank's transfer format and the branch's transfer fees entered under their
# message bars, the account stored; then a supplier's destination account
# stored.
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
open_screen_by_number 42 "自社銀行口座情報" accounts-browse
# The new account books to the demo's deposit account item 1112, under
# its own sub code 01 (the demo's own account has none).
key ctrl+F1
type_text 1112; key Return
expect_field edtItemCD 1112
type_text 01; key Return
expect_field edtHojoCD 01
# F2 on the bank code opens the bank list; the first row is the demo bank,
# and choosing a new bank opens its branch list at once.
key F2
expect_window "銀行一覧" bank-list
type_text 1
expect_field edtNo 1
expect_in_field dbgMain みずなみ銀行
key Return
expect_window "支店一覧" branch-list
expect_field edtNo 1
expect_in_field dbgMain 本店
# The wheel on the list moves the current row as the arrow keys do, and
# the row number beside the list follows it: down to the demo's second
# branch, up to the first, down again; Enter chooses the row the number
# names.
list="$(xdotool getactivewindow)"
wheel_at "$list" 300 200 down
expect_field edtNo 2
expect_in_field dbgMain 駅前支店
expect_window "支店一覧" branch-wheel-down
wheel_at "$list" 300 200 up
expect_field edtNo 1
expect_in_field dbgMain 本店
wheel_at "$list" 300 200 down
expect_field edtNo 2
expect_in_field dbgMain 駅前支店
key Return
expect_window "自社銀行口座情報" bank-chosen
expect_field edtSaBankCD 0001 pnlBankNM みずなみ銀行 edtSitenNo 200 pnlSitenNM 駅前支店
# The deposit kind is a drop-down list: the arrow picks the next kind,
# a letter typed writes nothing into it.
expect_field cmbKNDYokin 当座預金
key Down
expect_field cmbKNDYokin 普通預金
type_text x
expect_field cmbKNDYokin 普通預金
expect_window "自社銀行口座情報" deposit-kind
key Return
type_text 7654321; key Return
expect_field edtKouzaNo 7654321
type_text "WALK"; key Return
type_text "WALK"; key Return
# Requester code, the start date's era, year, month and day (left empty),
# note, main-account box: on to OK.
key Return Return Return Return Return Return Return
wait_focus btnOK
# From OK back to the fee button and the transfer format button before it.
key shift+Tab shift+Tab
wait_focus btnFBFormat
key space
expect_window "FBフォーマット情報" fb-format
# Its message stands in a message bar; the line ends are drop-down lists
# as well.
expect_field msgBar "設定内容を確認してください。" lblBank "0001 みずなみ銀行" edtRecLength 120
key Return
wait_focus cmbCrLf
# The other of its two choices, by the arrow towards it.
field_text cmbCrLf
if [ "$field_shown" = 付ける ]; then
  crlf_after=付けない
  key Down
else
  crlf_after=付ける
  key Up
fi
expect_field cmbCrLf "$crlf_after"
type_text x
expect_field cmbCrLf "$crlf_after"
key Return Return Return
wait_focus btnOK
key space
expect_window "確認" fb-format-question
key Return
expect_window "自社銀行口座情報" fb-format-stored
wait_focus btnTesu
key space
expect_window "振込手数料情報" fees
# Its warning and its guide stand in message bars.
expect_field msgWarn "振込手数料情報は、同一の銀行コード・支店コードの口座すべてに適用されます。" msgInfo "振込手数料情報を入力してください。"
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
open_screen_by_number 14 "仕入先の振込元・振込先" supplier-accounts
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
SELECT 'ACC=' || ITEM_CD || ':' || TRIM(SITM_CD) || ':' || TRIM(KOUZA_NO) || ':' || BANK_CD || ':' || BANK_BO_CD || ':' || KND_YOKIN FROM QB_BANKMSTR WHERE SITM_CD = '01';
SELECT 'FEES=' || COUNT(*) FROM QB_TRANSFEE WHERE BANK_CD = 1 AND BANK_BO_CD = 200;
SELECT 'CRLF=' || KND_CRLF FROM QB_FBFORMAT WHERE BANK_CD = 1;
SELECT 'SUP=' || TRIM(KOUZA_NO) || ':' || IS_JISYA_MAIN_SEQ FROM QB_CSTMKOZA WHERE IS_TOKUISAKI = 0;
SQL
)"
# The second branch as the wheel chose it, the second deposit kind.
echo "$stored" | grep -q 'ACC=1112:01:7654321:1:200:2' || failed "the own account was not stored: $stored"
crlf_kind=2
[ "$crlf_after" = 付ける ] && crlf_kind=1
echo "$stored" | grep -q "CRLF=$crlf_kind" || failed "the transfer format's line ends were not stored as $crlf_after: $stored"
echo "$stored" | grep -q 'FEES=3' || failed "the fees were not stored: $stored"
echo "$stored" | grep -q 'SUP=1234:1' || failed "the supplier's account was not stored: $stored"
walk_passed
