#!/usr/bin/env bash
# The payment plans read again when their window is activated after a
# change made elsewhere, on a real X server. A credit purchase of supplier
# 1 makes its plan; the confirmation (3 to the payments page, 11) opens its
# calendar and the plan's day, which stay open while the user clicks the
# menu window and enters a second purchase of the same supplier there.
# Clicked again, the day shows the supplier's planned amount with the
# second purchase in it; back on the calendar, so does the day's row; and
# a third purchase entered likewise beside the calendar shows there once
# the calendar is clicked.
#
#   plan_reactivation.sh <qbmain> <output folder>
set -uo pipefail
walk=plan_reactivation
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

calendar="支払予定額の確定（カレンダー表示）"
day="支払予定額の確定（支払先別表示）"

start_desktop
start_qbmain_to_menu
menu_window="$(xdotool getactivewindow)"
enter_credit_purchase 1 1 3

menu_to_page 3
open_screen_by_number 11 "$calendar" calendar
open_first_plan_day "$calendar" "$day"
expect_window "$day" day
day_window="$(xdotool getactivewindow)"
# The supplier's row: its number, code, name, then the planned amount.
field_text sgrMain
code="$(cut -f2 <<<"$field_shown")" name="$(cut -f3 <<<"$field_shown")" first="$(cut -f5 <<<"$field_shown")"
[ "$code" = 000001 ] && [ "$name" = "${demo_name[S1]}" ] || failed "the day does not show supplier 1: $field_shown"
echo "$walk: the day plans ${first} for supplier 1"
field_text pnlDay
plan_day="$field_shown"

# A click on the menu window (its title bar, where nothing of it is a
# button); the day's window stays open behind it.
activate_window() {
  xdotool windowactivate "$1" 2>/dev/null
  wait_window "$2"
}
activate_window "$menu_window" "業務の選択"
expect_window "業務の選択" menu-beside-the-day
enter_credit_purchase 1 1 3
# The second purchase is the same again: the day's amount doubles.
want=$(( ${first//,/} * 2 ))
activate_window "$day_window" "$day"
expect_window "$day" day-again
expect_field pnlDay "$plan_day"
expect_in_field sgrMain "000001	${demo_name[S1]}		$(thousands "$want")	"
# F4 back to the calendar: its row of the day shows the new amount too.
key F4
expect_window "$calendar" calendar-again
expect_in_field sgrCalendar "$(thousands "$want")"
calendar_window="$(xdotool getactivewindow)"
# The same for the calendar itself: a third purchase entered on the menu
# clicked beside it shows in the day's row once the calendar is clicked.
activate_window "$menu_window" "業務の選択"
expect_window "業務の選択" menu-beside-the-calendar
enter_credit_purchase 1 1 3
want=$(( ${first//,/} * 3 ))
activate_window "$calendar_window" "$calendar"
expect_window "$calendar" calendar-clicked
expect_in_field sgrCalendar "$(thousands "$want")"
key F10
expect_window "業務の選択" menu-after-plans
end_qbmain
walk_passed
