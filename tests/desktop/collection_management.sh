#!/usr/bin/env bash
# Collection management on a real X server, walked with the keyboard: F6
# four times turns the menu to the ledger page, where 24 opens the
# collection management list; its first opening asks for the conditions,
# whose fields Enter passes until it presses ＯＫ. In the list F12 (＞) goes
# to the next month, F5 to the branch names, Ctrl+F6 previews the report
# (closed with 閉じる(&C)) and F10 goes back to the menu. 54 opens the print
# dialog of the same list, whose preview button Shift+Tab reaches from the
# month list; Esc closes the dialog and F10 ends the program.
#
#   collection_management.sh <qbmain> <output folder>
set -uo pipefail
walk=collection_management
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

# Enter until the active window is no longer $1 (a button takes it as its
# press once the focus reaches it).
enter_until_gone() {
  for _ in $(seq 30); do
    [ "$(xdotool getactivewindow)" != "$1" ] && return 0
    key Return
  done
  [ "$(xdotool getactivewindow)" != "$1" ]
}

start_desktop
start_qbmain_to_menu

menu_forward 4
xdotool type --delay 40 24; key Return
expect_window "売掛金回収管理表条件指定" kaishu-conditions
dialog="$(xdotool getactivewindow)"
enter_until_gone "$dialog" || failed "Enter did not reach the OK button"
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

xdotool type --delay 40 54; key Return
expect_window "売掛金回収管理表条件指定" kaishu-print-dialog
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
