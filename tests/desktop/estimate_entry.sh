#!/usr/bin/env bash
# An estimate entered from the menu with the keyboard on a real X server:
# 1 opens the estimate entry, 2 takes the entry by code, then the customer,
# Enter through the header, one goods line and the store through the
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

type_text 1; key Return
expect_window "入力方式の選択" input-method
type_text 2; key Return
expect_window "見積書の作成" estimate-new

# Customer 1 of the demo company; then name, branch, contact, honorific,
# staff, number, the creation date's three parts, the title, the delivery
# date's three parts, place, payment terms and the validity's three parts:
# the last one leads to the first line, whose trade kind and tax class are
# taken as offered: goods 1.
type_text 1; key Return
key_until_focus edtGoodsCD 30 Return || failed "Enter did not lead from the customer to the goods code"
expect_window "見積書の作成" estimate-header
# Its name, type and unit; quantity 2, the price as offered and the line
# memo: a new line follows.
type_text 1; key Return
key_until_focus edtSuu 6 Return || failed "Enter did not lead from the goods code to the quantity"
type_text 2; key Return
key Return Return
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
