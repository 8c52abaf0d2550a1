#!/usr/bin/env bash
# The goods master on a real X server, walked with the keyboard: log in as
# the demo administrator, open the goods master by its menu number, register
# a goods item (code, name, a selling price, each read back as the screen
# shows it), store it with F4, leave with
# F10, and open the master again to find the code taken.
#
#   goods_master.sh <qbmain> <output folder>
set -uo pipefail
walk=goods_master
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

start_desktop
start_qbmain_to_menu

# F6 turns the menu pages to the basic information, where 21 is the goods.
menu_forward 7
type_text 21; key Return
expect_window "商品台帳" goods-new
# The demo company types its goods codes: the code field has the focus.
wait_focus edtGoodsCode
type_text "W-0001"; key Return
expect_field edtGoodsCode W-0001
type_text "Walk pen"
# F6 twice to the prices; four lists of decimals, the purchase prices,
# then the first selling price: it shows with its separators in the list
# of prices, the code and the name in the header.
key F6; key F6
expect_window "商品台帳" goods-prices
key Return; key Return; key Return; key Return
key Return; key Return
type_text 1000; key Return
expect_window "商品台帳" goods-price-typed
expect_in_field sgrUriTanka 1,000 pnlGoodsNM "Walk pen" edtGoodsCode W-0001
key F4
expect_window "確認" goods-store-question
key Return
expect_window "商品台帳" goods-stored
key F10
expect_window "業務の選択" menu-after-goods

# The code is taken now: typing it asks whether to correct that goods.
type_text 21; key Return
expect_window "商品台帳" goods-again
wait_focus edtGoodsCode
type_text "W-0001"; key Return
expect_window "確認" goods-code-taken
key Return
expect_window "商品台帳" goods-code-refused
key F10
expect_window "業務の選択" menu-end
end_qbmain
walk_passed
