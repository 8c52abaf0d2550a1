#!/usr/bin/env bash
# A credit-sales slip entered from the menu with the keyboard on a real X
# server: 11 opens the credit sale, 2 takes the entry by code, then the
# customer, one goods line, the twelve-line view and back, and the store;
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

type_text 11; key Return
expect_window "入力方式の選択" input-method
type_text 2; key Return
expect_window "本日の掛売上げ・取引の入力" slip-new

# Customer 1 of the demo company, then name, branch, staff, department and
# slip number as they come, the date's year, month and day, the line's
# trade and tax kind as offered: goods 1.
type_text 1; key Return
key_until_focus edtGoodsCD 20 Return || failed "Enter did not lead from the customer to the goods code"
type_text 1; key Return
# Its name, type (規格) and unit as they come; quantity 2.
key_until_focus edtSuu 6 Return || failed "Enter did not lead from the goods code to the quantity"
type_text 2; key Return
# Price as offered, purchase price and the line outline: a new line follows.
key Return Return Return
expect_window "本日の掛売上げ・取引の入力" slip-line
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
walk_passed
