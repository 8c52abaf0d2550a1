#!/usr/bin/env bash
# The daily sales reports on a real X server, walked with the keyboard:
# 14 on the first menu page opens the daily menu window, 1 there the report
# by customer, whose first opening asks for the conditions (customers
# without trade of the day listed too, then OK); F8 goes to the day, which
# is passed part by part back to the grid; Enter on the first customer
# opens the transaction inquiry of its slips of that day, F4 there brings
# the report back on the same cell, F4 in the report the daily menu again,
# and F10 there returns to the main menu.
#
#   daily_reports.sh <qbmain> <output folder>
set -uo pipefail
walk=daily_reports
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

start_desktop
start_qbmain_to_menu

open_screen_by_number 14 "売上日報の選択" daily-menu
type_text 1; key Return
expect_window "得意先別売上日報の条件指定" daily-conditions
dialog="$(xdotool getactivewindow)"
eval "$(xdotool getwindowgeometry --shell "$dialog")"
# The check box "取引がない場合は印刷しない" sits under the code range; the
# OK button at the bottom right.
click_at "$dialog" 40 194
click_at "$dialog" $((WIDTH - 166)) $((HEIGHT - 24))
wait_gone "$dialog"
expect_window "得意先別売上日報" daily-report
report="$(xdotool getactivewindow)"
[ "$report" != "$dialog" ] || failed "the conditions were not confirmed"
# The day: era, year, month and day, unchanged, then back to the grid.
key F8
key Return; key Return; key Return; key Return
expect_window "得意先別売上日報" daily-report-day
key Return
expect_window "取引問合せ" slip-inquiry
key F4
expect_window "得意先別売上日報" daily-report-again
key F4
expect_window "売上日報の選択" daily-menu-again
key F10
expect_window "業務の選択" menu-after-daily
end_qbmain
walk_passed
