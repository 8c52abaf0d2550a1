#!/usr/bin/env bash
# The goods master on a real X server, walked with the keyboard: log in as
# the demo administrator, open the goods master by its menu number, register
# a goods item (code, name, a selling price, each read back as the screen
# shows it, Enter through the registration date), store it with F4, leave with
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
open_screen_by_number 21 "商品台帳" goods-new
# The demo company types its goods codes: the code field has the focus.
# The focus is seen on each kind of control on the way: the code, the name
# (a plain edit), the tax class (radio buttons) and a tick box of the
# settings, a list of decimals, a purchase price (its box on the grid of
# prices), the buttons
# of the store question.
wait_focus edtGoodsCode
type_text "W-0001"
check_focus_indicator edtGoodsCode
key Return
expect_field edtGoodsCode W-0001
wait_focus edtGoodsNM
type_text "Walk pen"
check_focus_indicator edtGoodsNM
key Return
wait_idle
check_focus_left
# Enter on over the initial, the standard and the unit into the
# registration date (today's), through its parts and out of its day to
# the group.
key_until_focus idcbxNengo 3 Return || failed "Enter did not lead from the name to the registration date"
key Return; wait_focus idedtYY
key Return; wait_focus idedtMM
key Return; wait_focus idedtDD
key Return; wait_focus edtKumiCD
# F6 to the settings: the tax class first, Enter on to the tick box.
key F6
wait_idle
check_focus_indicator "${probe_focus#* }"
key_until_focus cbxWtax7Series 4 Return || failed "Enter did not lead from the tax class to the tick box"
check_focus_indicator cbxWtax7Series
key Return
wait_idle
check_focus_left
# F6 to the prices; four lists of decimals, the purchase prices,
# then the first selling price: it shows with its separators in the list
# of prices, the code and the name in the header.
key F6
expect_window "商品台帳" goods-prices
check_focus_indicator cmbSiTanka
key Return; key Return; key Return; key Return
wait_idle
check_focus_indicator "${probe_focus#* }"
key Return; key Return
wait_idle
check_focus_left
type_text 1000; key Return
expect_window "商品台帳" goods-price-typed
expect_in_field sgrUriTanka 1,000 pnlGoodsNM "Walk pen" edtGoodsCode W-0001
key F4
expect_window "確認" goods-store-question
check_question_buttons_focus
key Return
expect_window "商品台帳" goods-stored
key F10
expect_window "業務の選択" menu-after-goods

# The code is taken now: typing it asks whether to correct that goods.
open_screen_by_number 21 "商品台帳" goods-again
wait_focus edtGoodsCode
type_text "W-0001"; key Return
expect_window "確認" goods-code-taken
key Return
expect_window "商品台帳" goods-code-refused
key F10
expect_window "業務の選択" menu-end
end_qbmain
walk_passed
