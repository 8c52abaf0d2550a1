#!/usr/bin/env bash
# The stocktaking on a real X server, walked with the keyboard: log in as
# the demo administrator, register a goods item whose stock is kept, open
# the stocktaking sheet's print settings "商品棚卸し表の印刷" and leave them,
# open "実地棚卸し数量の入力" by its menu number, confirm its display
# conditions with Enter, pass the first row unchanged with Enter, count
# the new item (the last row) at 3 and store it with Enter, which keeps the
# cursor there, leave with F10 and open the entry again.
#
#   stocktaking.sh <qbmain> <output folder>
set -uo pipefail
walk=stocktaking
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

# Enter walks through the display conditions' fields and buttons alike to
# "ＯＫ", which the space bar presses; then the window of that title.
enter_until() {
  space_on_button btnPreview 14 Return
  wait_settled_on "$1"
}

start_desktop
start_qbmain_to_menu

# F6 turns the menu pages to the basic information: a goods item, its
# stock kept (the default of a new item).
menu_forward 7
store_new_goods "T-0001" "Tana pen"

# Three more pages to purchasing and stock; the sheet's print settings.
menu_forward 3
open_screen_by_number 21 "商品棚卸し表の印刷条件指定" sheet-settings
key Escape
expect_window "業務の選択" menu-after-sheet

# The count entry: its conditions first.
open_screen_by_number 22 "表示条件指定" count-conditions
enter_until "実地棚卸し数量の入力"
expect_window "実地棚卸し数量の入力" count-entry
key Return
expect_window "実地棚卸し数量の入力" count-next-row
# The last row: Enter stores it and keeps the cursor.
key End
type_text 3
expect_window "実地棚卸し数量の入力" count-typed
key Return
expect_window "実地棚卸し数量の入力" count-stored
key F10
expect_window "業務の選択" menu-after-count

open_screen_by_number 22 "表示条件指定" count-conditions-again
enter_until "実地棚卸し数量の入力"
expect_window "実地棚卸し数量の入力" count-entry-again
key F10
expect_window "業務の選択" menu-end
end_qbmain
walk_passed
