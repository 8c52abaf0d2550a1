#!/usr/bin/env bash
# The supplier strategy on a real X server, walked with the keyboard: F6
# five times turns the menu to the strategy page, where 51 opens the
# supplier ranking; Down and Enter take the second supplier into its
# purchases graph, F4 goes back to the ranking on the same row and F10 to
# the menu; F10 ends the program.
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
type_text 51; key Return
expect_window "仕入先仕入順位表" ranking
key Down
expect_window "仕入先仕入順位表" ranking-second-row
key Return
expect_window "仕入先仕入実績　各月発生" purchases-graph
key F4
expect_window "仕入先仕入順位表" ranking-same-row
key F10
expect_window "業務の選択" menu-after-ranking
end_qbmain
walk_passed
