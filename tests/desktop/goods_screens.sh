#!/usr/bin/env bash
# The goods screens that open from a menu, walked with the keyboard: the
# bulk goods deletion from the tool menu, and the goods master list from the
# master print menu. Each window must come up painted under
# its title and close with Esc back to where it came from.
#
#   goods_screens.sh <qbmain> <output folder>
set -uo pipefail
walk=goods_screens
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

start_desktop
start_qbmain_to_menu

# ﾂｰﾙ(&T), then 商品の一括削除(&I).
key alt+t
key i
expect_window "商品情報の一括削除" goods-bulk-delete
key Escape
expect_window "業務の選択" menu-after-delete

# F6 turns the pages to the basic information, where 61 is the print menu
# of the master lists; its goods entry is 11 in this edition (the warehouse entry is left out).
menu_forward 7
open_screen_by_number 61 "基本情報一覧の印刷" master-print-menu
type_text 11; key Return
expect_window "商品一覧表" goods-list
key Escape
expect_window "基本情報一覧の印刷" master-print-menu-again
key F10
expect_window "業務の選択" menu-again
end_qbmain
walk_passed
