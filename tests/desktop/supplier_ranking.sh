#!/usr/bin/env bash
# The supplier strategy on a real X server, walked with the keyboard: F6
# five times turns the menu to the strategy page, where 51 opens the
# supplier ranking; Down moves to the second supplier, F1 twice switches
# the names to the short ones and back on that row, Page Up and Page
# Down, F2 and F3 page the list with its cursor row, and Enter takes the
# row paged to, the second supplier, into its purchases graph; F4 goes back
# to the ranking on the same row and F10 to the menu; F10 ends the
# program. The bars' value axis shows its labels whole, the last one at
# the chart's right edge too.
#
#   supplier_ranking.sh <qbmain> <output folder>
set -uo pipefail
walk=supplier_ranking
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

start_desktop
start_qbmain_to_menu

menu_forward 5
open_screen_by_number 51 "仕入先仕入順位表" ranking
expect_in_field sgrJuni "1	${demo_name[S1]}"
key Down
expect_in_field sgrJuni "2	${demo_name[S2]}"
expect_window "仕入先仕入順位表" ranking-second-row
# The value axis under the bars, from 0: no label is cut at the edge of
# the chart ("…" marks the part that would not show).
expect_in_field chtJuni "0 "
read_probe_fields
case "${probe_fields[chtJuni]}" in
  *"…"*) failed "the bars' value axis shows a label cut at the chart's edge: \"${probe_fields[chtJuni]}\"" ;;
esac
echo "$walk: the value axis shows \"${probe_fields[chtJuni]}\""
# F1 switches the names to the short ones (the demo's suppliers have none,
# so the name cell goes blank) and back; the cursor stays on the second
# supplier both times.
key F1
expect_in_field sgrJuni "2	"
read_probe_fields
case "${probe_fields[sgrJuni]}" in
  "2	${demo_name[S2]}"*) failed "F1 left the second supplier's full name: \"${probe_fields[sgrJuni]}\"" ;;
esac
echo "$walk: the short names show \"${probe_fields[sgrJuni]}\""
expect_window "仕入先仕入順位表" ranking-short-names
key F1
expect_in_field sgrJuni "2	${demo_name[S2]}"
read_probe_fields
echo "$walk: the full names again show \"${probe_fields[sgrJuni]}\""
# Page Up and Page Down page the list with its cursor row, as F2 (前頁) and
# F3 (次頁) do: the demo's two suppliers stand on one page, so each goes
# to its first or its last row.
key Prior
expect_in_field sgrJuni "1	${demo_name[S1]}"
key Next
expect_in_field sgrJuni "2	${demo_name[S2]}"
key F2
expect_in_field sgrJuni "1	${demo_name[S1]}"
expect_window "仕入先仕入順位表" ranking-paged-up
key F3
expect_in_field sgrJuni "2	${demo_name[S2]}"
# Enter takes the row the cursor was paged to.
key Return
expect_window "仕入先仕入実績　各月発生" purchases-graph
expect_field pnlCstmcd 000002 pnlCstmMei " ${demo_name[S2]}"
key F4
expect_window "仕入先仕入順位表" ranking-same-row
expect_in_field sgrJuni "2	${demo_name[S2]}"
key F10
expect_window "業務の選択" menu-after-ranking
end_qbmain
walk_passed
