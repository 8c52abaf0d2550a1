#!/usr/bin/env bash
# Collection management on a real X server, walked with the keyboard: F6
# four times turns the menu to the ledger page, where 24 opens the
# collection management list; its first opening asks for the conditions,
# whose fields Enter passes until it presses ＯＫ (on the way the closing
# day takes 0, the month end, read back as 末 and, entered again, as 0). In
# the list F12 (＞) goes to the next month, F5 to the branch names, Ctrl+F6
# previews the report (closed with 閉じる(&C)) and F10 goes back to the menu. 54 opens the print
# dialog of the same list, whose preview button Shift+Tab reaches from the
# month list; Esc closes the dialog and F10 ends the program.
#
#   collection_management.sh <qbmain> <output folder>
set -uo pipefail
walk=collection_management
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

start_desktop
start_qbmain_to_menu

menu_forward 4
open_screen_by_number 24 "売掛金回収管理表条件指定" kaishu-conditions
# The demo company uses staff: the list is paged by staff member and the
# inquiry starts from one, staff 1. Enter walks the fields and presses the
# OK button once it reaches it.
key_until_focus edtStartTanto 10 Return || failed "Enter did not reach the staff code"
type_text 1
# The closing day: 0 typed is the month end, which reads 末 once the field
# is left; back in it (F1) it reads 0 again while it has the focus.
key_until_focus edtBilDay 20 Return || failed "Enter did not reach the closing day"
type_text 0
key Return
expect_field edtBilDay "末"
key F1
wait_focus edtBilDay 0
key_until_gone "売掛金回収管理表条件指定" 30 Return || failed "Enter did not reach the OK button"
expect_window "売掛金回収管理表" kaishu-list
list="$(xdotool getactivewindow)"
key F12
expect_window "売掛金回収管理表" kaishu-next-month
key F5
expect_window "売掛金回収管理表" kaishu-branch-names
key ctrl+F6
preview_and_close "売掛金回収管理表" "$list" kaishu-preview
expect_window "売掛金回収管理表" kaishu-list-again
key F10
expect_window "業務の選択" menu-after-list

open_screen_by_number 54 "売掛金回収管理表条件指定" kaishu-print-dialog
dialog="$(xdotool getactivewindow)"
# From the month list, the first field, Shift+Tab goes round to ｷｬﾝｾﾙ and
# then to ﾌﾟﾚﾋﾞｭｰ.
key shift+Tab shift+Tab Return
preview_and_close "売掛金回収管理表" "$dialog" kaishu-menu-preview
expect_window "売掛金回収管理表条件指定" kaishu-print-dialog-again
key Escape
expect_window "業務の選択" menu-after-print
end_qbmain
walk_passed
