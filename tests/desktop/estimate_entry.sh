#!/usr/bin/env bash
# An estimate entered from the menu with the keyboard on a real X server:
# 1 opens the estimate entry, 2 takes the entry by code, then the customer,
# the staff, Enter through the header, one goods line (each code, date and
# amount read back as its field and the name beside it show it) and the
# store through the
# after-save question; the screen comes back for the next estimate of the
# same customer and F10 returns to the menu. Every window on the way is
# photographed and must be painted under the expected title.
#
#   estimate_entry.sh <qbmain> <output folder>
set -uo pipefail
walk=estimate_entry
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

start_desktop
start_qbmain_to_menu

open_screen_by_number 1 "入力方式の選択" input-method
type_text 2; key Return
expect_window "見積書の作成" estimate-new

# Customer 1 of the demo company: its code shows in the box and its name
# beside it.
wait_focus edtCstmCD
type_text 1; key Return
expect_field edtCstmCD 000001 edtCstmNM "${demo_name[C1]}"
# Then name, branch, contact and honorific up to the staff: staff member
# 1, whose name shows beside the code, the code staying in its box.
key_until_focus edtTantoCD 6 Return || failed "Enter did not lead from the customer to the staff"
type_text 1; key Return
expect_field edtTantoCD 000001 lblTantoNM "${demo_name[T1]}"
# Then the number, the creation date's three parts (the working date), the
# title, the delivery date's three parts, place, payment terms and the
# validity's three parts: the last one leads to the first line's trade
# kind, empty (Enter there would end the entry): 1 chooses the first, the
# tax class is taken as offered: goods 1, its name and unit.
enter_to_goods_code 30 || failed "Enter did not lead from the staff to the goods code"
expect_field ipdMakeYMD "$working_date_shown" edtTantoCD 000001 lblTantoNM "${demo_name[T1]}"
expect_window "見積書の作成" estimate-header
type_text 1; key Return
expect_field edtGoodsCD 1 edtGoodsNM "${demo_name[G1]}" edtUnit "${demo_name[U1]}"
# Its name, type and unit; quantity 2 at 1250 yen (the price and the
# amount show with their separators) and the line memo: a new line
# follows.
key_until_focus edtSuu 6 Return || failed "Enter did not lead from the goods code to the quantity"
type_text 2; key Return
expect_field edtSuu 2
wait_focus edtPrice1
type_text 1250; key Return
expect_field edtPrice1 1,250 edtGak 2,500
key Return
expect_window "見積書の作成" estimate-line
# F4 ends the entry and asks before storing; Enter answers "はい".
key F4
expect_window "確認" after-save
key Return
# Stored: the screen starts the next estimate of the same customer.
expect_window "見積書の作成" estimate-next
key F10
expect_window "業務の選択" menu-again
end_qbmain
walk_passed
