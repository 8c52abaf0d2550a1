#!/usr/bin/env bash
# The day's cash receipts entered on a real X server with the keyboard: the
# menu's receipts page opens the cash receipts, the billing-customer list
# marks the demo's customer 1 by its line number and F4 takes it, the
# receipt screen starts on the amount, the amount and a memo are typed,
# Enter on the empty new row ends the input, the confirmation stores, and
# the screen closes to the menu. The stored receipt is then read from the
# database.
#
#   cash_receipt.sh <qbmain> <output folder>
set -uo pipefail
walk=cash_receipt
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

start_desktop
find_demo_db
start_qbmain_to_menu

# F6 twice turns to the receipts page, where 1 is the cash receipts.
menu_forward 2
type_text 1; key Return
wait_one_of 得意先一覧 請求先一覧
expect_window "$walk_window" customer-list
# Line 1 is marked, F4 ends the choice.
type_text 1; key Return
key F4
expect_window "本日の売掛入金・現金" receipt-rows
# The cursor stands on the amount of row 1, customer 1's name in the row:
# the amount, the department the demo company asks for (1); back on the
# row (its view of the memo) the amount shows with its separators in the
# total; the memo, then the empty new row's code ends the input.
wait_focus edtGak
expect_in_field sgrIpSlip "${demo_name[C1]}"
IFS=, read -r amount_x amount_y _ _ <<<"$probe_focusrect"
type_text 3000; key Return
expect_window "部門コードの入力" receipt-department
wait_focus edtClssCD
IFS=, read -r code_x code_y _ _ <<<"$probe_focusrect"
# The code edit lies 2 px into its panel and is 72 px wide.
want_x=$((amount_x - 4 * (2 + 72) + 2))
[ "$want_x" -ge 0 ] || want_x=$code_x
[ "$code_y" = "$amount_y" ] && [ "$code_x" = "$want_x" ] ||
  failed "the department code stands at $code_x,$code_y, not at $want_x,$amount_y beside the amount at $amount_x,$amount_y"
echo "$walk: the department code stands at $code_x,$code_y beside the amount at $amount_x,$amount_y"
type_text 1; key Return
wait_window "本日の売掛入金・現金"
expect_in_field sgrIpSlip "${demo_name[C1]}"
expect_field lblGakSm 3,000
type_text "walk"; key Return
expect_window "本日の売掛入金・現金" receipt-typed
key Return
expect_window "確認" store-question
key Return
expect_window "業務の選択" menu-after-receipt
end_qbmain

stored="$(echo "SELECT 'TOTAL=' || TRD_GAK || ' MEMO=' || DENPYO_OTLN FROM QB_URDENPYO WHERE KND_DENPYO_INP = 4;" \
  | demo_sql)"
echo "$stored" | grep -Eq 'TOTAL=3000(\.0*)? MEMO=walk' || failed "the receipt was not stored as expected: $stored"
walk_passed
