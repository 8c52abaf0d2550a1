#!/usr/bin/env bash
# A credit-sales slip entered from the menu with the keyboard on a real X
# server: 11 opens the credit sale, 2 takes the entry by code, then the
# customer, the staff, one goods line, a second one whose quantity is
# given by its breakdown (contents, cases and loose pieces), the
# twelve-line view and back, and
# the store; each code, date and amount reads back what its field and the
# name beside it show;
# the screen comes back for the next slip and F10 returns to the menu. Every
# window on the way is photographed and must be painted under the expected
# title.
#
#   sales_slip.sh <qbmain> <output folder>
set -uo pipefail
walk=sales_slip
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

start_desktop
start_qbmain_to_menu

open_screen_by_number 11 "入力方式の選択" input-method
type_text 2; key Return
expect_window "本日の掛売上げ・取引の入力" slip-new

# Customer 1 of the demo company: its code shows in the box and its name
# beside it.
wait_focus edtCstmCD
type_text 1; key Return
expect_field edtCstmCD 000001 edtCstmNM "${demo_name[C1]}"
# Over the name and the branch to the staff box: staff member 1, whose
# name shows beside the code; the department box shows the staff's
# department (none: empty). Department 1 typed: its name shows beside it.
# Both codes stay in their boxes when the focus leaves them, in six and
# three digits as the purchase slip shows them.
key_until_focus edtTantoCD 4 Return || failed "Enter did not lead from the customer to the staff"
type_text 1; key Return
wait_focus edtClssCD
staff_clss="${demo_name[TD1]}"
if [ "$staff_clss" = 999 ]; then
  expect_field edtTantoCD 000001 lblTantoNM "${demo_name[T1]}" edtClssCD "" lblClssNM ""
else
  expect_field edtTantoCD 000001 lblTantoNM "${demo_name[T1]}" edtClssCD "$(printf %03d "$staff_clss")" \
    lblClssNM "${demo_name[D$staff_clss]}"
fi
type_text 1; key Return
expect_field edtTantoCD 000001 lblTantoNM "${demo_name[T1]}" edtClssCD 001 lblClssNM "${demo_name[D1]}"
# Slip number, then the date's parts as offered: the working date; the
# line's trade the first kind (a new line starts without one), its tax kind
# as offered: goods 1, its name and unit.
enter_to_goods_code 20 || failed "Enter did not lead from the staff to the goods code"
expect_field ipdYMD "$working_date_shown"
type_text 1; key Return
expect_field edtGoodsCD 1 edtGoodsNM "${demo_name[G1]}" edtUnit "${demo_name[U1]}"
# Its type (規格) and unit as they come; quantity 2 at 1250 yen: the
# price and the amount with their separators.
key_until_focus edtSuu 6 Return || failed "Enter did not lead from the goods code to the quantity"
type_text 2; key Return
expect_field edtSuu 2
type_text 1250; key Return
expect_field edtPrice1 1,250 edtGak 2,500
# The purchase price and the line outline: a new line follows.
key Return Return
expect_window "本日の掛売上げ・取引の入力" slip-line
enter_to_goods_code 6 || failed "Enter did not lead to the second line's goods code"
type_text 2; key Return
expect_field edtGoodsCD 2 edtGoodsNM "${demo_name[G2]}"
key_until_focus edtSuu 6 Return || failed "Enter did not lead from goods 2 to its quantity"
# F2 on the quantity opens its breakdown; the goods has no contents per
# case, so the cases and loose pieces open as the contents is typed, and
# Enter goes on to them: 12 a case, 3 cases and 4 loose, 40 in all.
key F2
expect_window "数量の内訳入力" breakdown
wait_focus edtIriSu
expect_field mesBar "入数を入力してください。" edtSuryo 0
type_text 12; key Return
wait_focus edtCaseSu
expect_field edtIriSu 12
type_text 3; key Return
wait_focus edtBaraSu
expect_field edtCaseSu 3
type_text 4
expect_field edtBaraSu 4
expect_window "数量の内訳入力" breakdown-filled
# Enter out of the loose pieces ends it: the line's quantity is the
# total, its price as offered.
key Return
expect_window "本日の掛売上げ・取引の入力" breakdown-taken
expect_field edtSuu 40
key_until_focus edtPrice1 4 Return || failed "Enter did not lead from the quantity to the price"
expect_field edtPrice1 480 edtGak 19,200
key Return Return Return
expect_window "本日の掛売上げ・取引の入力" slip-second-line
# Tool button 7 (Ctrl+F7) shows twelve lines under the one-line header and
# turns back to four lines with the full header.
key ctrl+F7
expect_window "本日の掛売上げ・取引の入力" slip-12-lines
key ctrl+F7
expect_window "本日の掛売上げ・取引の入力" slip-4-lines
# F4 ends the lines, F4 on the slip outline asks what comes next.
key F4
key F4
expect_window "確認" after-slip
key Return
# Stored: the screen starts the next slip of the same customer.
expect_window "本日の掛売上げ・取引の入力" slip-next
key F10
expect_window "業務の選択" menu-again
end_qbmain

stored="$(echo "SELECT 'SLIP=' || TANTO_CD || '/' || CLSS_CD || '.' FROM QB_URDENPYO WHERE CSTM_CD = 1 AND KND_DENPYO_INP = 2;" | demo_sql)"
echo "$stored" | grep -q "SLIP=1/1\." || failed "the slip was not stored with the staff and department shown: $stored"
walk_passed
