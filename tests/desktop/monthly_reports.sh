#!/usr/bin/env bash
# The monthly sales reports on a real X server, walked with the keyboard:
# F6 four times turns the menu to the ledger page, where 21 opens the
# monthly report menu window; 1 there opens the report by customer, whose
# first opening asks for the conditions (Enter passes the code rows' 一覧
# buttons; the conditions are confirmed with their OK button);
# Enter on a customer opens the transaction inquiry of its slips, F4 there
# brings the report back on the same cell, F4 in the report the menu
# window again, 23 the receivables balance list: its conditions offer the
# staff box ticked, and ＯＫ without a staff code keeps them open with the
# focus (seen) on the staff code; staff 1 typed shows its name beside it,
# ＯＫ opens the list, whose "印刷開始" (Ctrl+F7) on the printer that only
# writes files (QB_FILE_PRINTERS=PDF) asks for the PDF file and writes the
# list's title, its order and its as-of head; F10 (ﾌﾙﾒﾆｭｰ) leaves the
# list for the menu, F10 there ends the program.
#
#   monthly_reports.sh <qbmain> <output folder>
set -uo pipefail
walk=monthly_reports
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"
need_pdf_tools
# No print server here: one printer that writes files.
export QB_FILE_PRINTERS="PDF"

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
# ＯＫ (at the bottom right) with the staff box ticked and no staff code:
# the conditions stay, the focus on the staff code, seen there.
dialog="$(xdotool getactivewindow)"
eval "$(xdotool getwindowgeometry --shell "$dialog")"
click_at "$dialog" $((WIDTH - 166)) $((HEIGHT - 24))
check_focus_indicator edtStartTanto
[ "$(xdotool getactivewindow)" = "$dialog" ] || failed "ＯＫ without a staff code closed the conditions"
expect_field edtStartTanto "" pnlStartTanto ""
# Tab goes on to its list button without a word, then back.
key Tab
wait_focus btnStartTanto
check_focus_left
key shift+Tab
wait_focus edtStartTanto
type_text 1
wait_focus edtStartTanto 1
key Return
expect_field edtStartTanto 000001 pnlStartTanto " ${demo_name[T1]}"
expect_window "売掛金残高一覧表条件指定" balance-list-staff
click_at "$dialog" $((WIDTH - 166)) $((HEIGHT - 24))
wait_gone "$dialog"
expect_window "売掛金残高一覧表" balance-list
key ctrl+F7
wait_settled
expect_window "$(title)" balance-list-print
print_on_file_printer "$work/balance-list.pdf" 0 "売掛金残高一覧表"
check_pdf "$work/balance-list.pdf" balance-list any "売掛金残高一覧表" "（得意先コード順）" "現在"
wait_settled
expect_window "売掛金残高一覧表" balance-list-printed
key F10
expect_window "業務の選択" menu-after-balance-list
end_qbmain
walk_passed
