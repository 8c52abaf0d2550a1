#!/usr/bin/env bash
# The print form of each customer on a real X server, walked with the
# keyboard: turn the menu to the basic information and open "印刷フォーム
# の設定" by its number (4); Down picks the next layout in the combo, Enter
# goes to the new row of the grid, a customer code typed there with Enter
# moves that customer to the layout; F6 turns to the invoice tab and back,
# F10 leaves to the menu.
#
#   print_forms.sh <qbmain> <output folder>
set -uo pipefail
walk=print_forms
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

start_desktop
start_qbmain_to_menu

menu_forward 7
open_screen_by_number 4 "印刷フォームの設定" print-forms
key Down
expect_window "印刷フォームの設定" layout-chosen
key Return
type_text 1; key Return
expect_window "印刷フォームの設定" customer-added
key F6
expect_window "印刷フォームの設定" invoice-tab
key F6
expect_window "印刷フォームの設定" delivery-tab-again
key F10
expect_window "業務の選択" menu-again
end_qbmain
walk_passed
