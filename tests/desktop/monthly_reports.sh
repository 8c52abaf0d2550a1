#!/usr/bin/env bash
# The monthly sales reports on a real X server, walked with the keyboard:
# F6 four times turns the menu to the ledger page, where 21 opens the
# monthly report menu window; 1 there opens the report by customer, whose
# first opening asks for the conditions (Enter passes the code rows' 一覧
# buttons; the conditions are confirmed with their OK button);
# Enter on a customer opens the transaction inquiry of its slips, F4 there
# brings the report back on the same cell, F4 in the report the menu
# window again, 23 the receivables balance list (its conditions, left with
# Esc), F10 ends the program.
#
#   monthly_reports.sh <qbmain> <output folder>
set -uo pipefail
walk=monthly_reports
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

start_desktop
start_qbmain_to_menu

menu_forward 4
open_screen_by_number 21 "売上月報の選択" monthly-menu
type_text 1; key Return
# The conditions carry the report's title with "の条件指定". Its OK button
# sits at the bottom right.
expect_window "得意先別売上月報の条件指定" monthly-conditions
# Enter from the start code goes to the end code and on past its 一覧
# button: no list opens, the focus never rests on a list button.
key_until_focus edtCodeStart 12 Tab || failed "Tab did not reach the start code"
key Return
wait_focus edtCodeEnd
key Return
expect_window "得意先別売上月報の条件指定" monthly-conditions-passed
read_probe
case "${probe_focus#* }" in
  btnCode* | edtCodeEnd) failed "Enter from the end code stopped on \"${probe_focus#* }\"" ;;
esac
dialog="$(xdotool getactivewindow)"
eval "$(xdotool getwindowgeometry --shell "$dialog")"
click_at "$dialog" $((WIDTH - 166)) $((HEIGHT - 24))
wait_gone "$dialog"
expect_window "得意先別売上月報" monthly-report
report="$(xdotool getactivewindow)"
[ "$report" != "$dialog" ] || failed "the conditions were not confirmed"
# The cursor stands on the first customer's first figure.
key Return
expect_window "取引問合せ" slip-inquiry
key F4
expect_window "得意先別売上月報" monthly-report-again
key F4
expect_window "売上月報の選択" monthly-menu-again
type_text 23; key Return
expect_window "売掛金残高一覧表条件指定" balance-list-conditions
key Escape
expect_window "業務の選択" menu-after-balance-list
end_qbmain
walk_passed
