#!/usr/bin/env bash
# The strategy page on a real X server, walked with the keyboard: F6 five
# times turns the menu to the strategy page; 65 opens the customer list of
# the goods ranking of a customer (the demo company keeps no staff, so the
# lists by staff are not offered), Enter takes the first customer into the
# target list, Ctrl+F6 previews it; F10 back to the menu, where 13 opens the
# slow-moving stock ranking, Enter the stock results of its first goods
# item and F4 the ranking again; F10 ends each and the program.
#
#   strategy.sh <qbmain> <output folder>
set -uo pipefail
walk=strategy
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

start_desktop
start_qbmain_to_menu

key F6 F6 F6 F6 F6
open_screen_by_number 65 "得意先一覧" customer-list
key Return
expect_window "得意先別商品順位表" target-list
list="$(xdotool getactivewindow)"
key ctrl+F6
preview_and_close "得意先別商品順位表" "$list" target-preview
expect_window "得意先別商品順位表" target-list-again
key F10
expect_window "業務の選択" menu-after-target

open_screen_by_number 13 "商品在庫数量順位表" stock-ranking
key Return
expect_window "商品在庫数量 各月発生" stock-results
key F4
expect_window "商品在庫数量順位表" stock-ranking-again
key F10
expect_window "業務の選択" menu-after-stock
end_qbmain
walk_passed
