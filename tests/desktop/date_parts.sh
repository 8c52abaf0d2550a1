#!/usr/bin/env bash
# A date field on a form that sees the keys first, on a real X server: the
# search conditions of the estimate list (2 on the menu's first page). Enter
# leads from the estimate numbers over the empty parts of the creation
# dates to the first delivery date: its year, month and day each take what
# is typed and Enter steps to the next part; Enter on the day leaves the
# field for the second delivery date. The field shows the date typed.
#
#   date_parts.sh <qbmain> <output folder>
set -uo pipefail
walk=date_parts
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

start_desktop
start_qbmain_to_menu
open_screen_by_number 2 "検索条件指定" conditions
wait_focus edtStDenNo
# The second delivery date as offered, which the walk leaves as it is.
field_text ipdEdYotebi
second_date="$field_shown"

# The part of a date that has the focus: its name and the left edge of its
# place (the two dates of a row have parts of the same names).
part_at() {
  wait_idle
  printf '%s@%s' "${probe_focus#* }" "${probe_focusrect%%,*}"
}
# Enter: from the numbers over the creation dates' empty parts (each is
# stepped over) to the first delivery date's year, the parts in a row.
key Return
wait_focus edtEdDenNo
parts=()
for _ in 1 2 3 4 5 6 7; do
  key Return
  parts+=("$(part_at)")
done
echo "$walk: Enter went over ${parts[*]}"
[[ "${parts[0]}" == idedtYY@* && "${parts[1]}" == idedtMM@* && "${parts[2]}" == idedtDD@* &&
  "${parts[3]}" == idedtYY@* && "${parts[4]}" == idedtMM@* && "${parts[5]}" == idedtDD@* &&
  "${parts[6]}" == idedtYY@* && "${parts[6]}" != "${parts[3]}" && "${parts[3]}" != "${parts[0]}" ]] ||
  failed "Enter did not step over the creation dates' parts to the delivery date: ${parts[*]}"
first_year="${parts[6]}"
# The first delivery date: 令和 8年12月 5日, each part typed over its
# selected contents and read back, Enter on to the next part.
# (The parts' names stand in each date: the one with the focus is read.)
type_text 8
wait_focus idedtYY 8
key Return
[ "$(part_at)" = "idedtMM@$((${first_year#*@} + 45))" ] || failed "Enter on the year did not lead to the month ($(part_at))"
type_text 12
wait_focus idedtMM 12
key Return
[ "$(part_at)" = "idedtDD@$((${first_year#*@} + 90))" ] || failed "Enter on the month did not lead to the day ($(part_at))"
type_text 5
wait_focus idedtDD 5
key Return
# The day's Enter leaves the field: the second delivery date's year.
left="$(part_at)"
[ "$left" = "${parts[3]}" ] ||
  failed "Enter on the day did not leave the date for the next field ($left)"
expect_field ipdStYotebi "令和 8年12月 5日" ipdEdYotebi "$second_date"
expect_window "検索条件指定" date-typed
# Esc leaves the conditions and the list they were asked for.
key Escape
expect_window "業務の選択" menu-again
end_qbmain
walk_passed
