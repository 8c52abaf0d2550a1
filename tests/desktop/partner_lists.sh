#!/usr/bin/env bash
# The customer lists on a real X server, walked with the keyboard: register
# a customer in the customer master, preview the customer master list in
# initial order from the master print menu, then delete that customer with
# the bulk deletion of the tool menu (tick it with Space, F4, no list
# print, continue), which closes itself once nothing deletable is left.
# Every window on the way is photographed and must be painted.
#
#   partner_lists.sh <qbmain> <output folder>
set -uo pipefail
walk=partner_lists
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

start_desktop
start_qbmain_to_menu

# A customer of its own, as in the customer master walk.
menu_forward 7
open_screen_by_number 1 "得意先台帳" customer-master
key Return
type_text "Desktop Shoji"; key Return
type_text "DESKTOP"; key Return
key Return Return
key F4
expect_window "確認" store-question
key Return
expect_window "得意先台帳" customer-stored
key F10
expect_window "業務の選択" menu-after-master

# 61 is the master print menu; 8 its customer list. Right chooses the
# initial order, Tab goes on to the ranges (staff, categories, customers:
# the demo company uses all three), Enter passes their bounds and stands on
# 印刷開始, Tab on ﾌﾟﾚﾋﾞｭｰ, which Space presses.
open_screen_by_number 61 "基本情報一覧の印刷" master-print-menu
type_text 8; key Return
expect_window "得意先一覧表" customer-list-conditions
key Right
key Tab
key_until_focus btnPrint 12 Return || failed "Enter did not lead over the ranges to 印刷開始"
key Tab
wait_focus btnPrev
dialog="$(xdotool getactivewindow)"
key space
# The preview carries the list's title too: it is found as the other
# window of that title, photographed and closed with 閉じる(&C).
preview_and_close "得意先一覧表" "$dialog" customer-list-preview
expect_window "得意先一覧表" customer-list-again
key Escape
expect_window "基本情報一覧の印刷" master-print-menu-again
key F10
expect_window "業務の選択" menu-after-list

# ﾂｰﾙ(&T), 得意先の一括削除(&T): the new customer has never traded.
key alt+t
key t
expect_window "得意先の一括削除" bulk-deletion
key space
key F4
expect_window "確認" print-question
# No list print: the question's second button.
key Tab
key Return
expect_window "警告" delete-warning
# 続行 (the warning stands on 中止).
key shift+Tab
key Return
expect_window "情報" deleted
key Return
# The screen closes by itself once no partner is left to offer; the demo
# company's own never-traded customers keep it open, and F10 leaves it.
wait_one_of "得意先の一括削除" "業務の選択"
[ "$walk_window" = "得意先の一括削除" ] && key F10
expect_window "業務の選択" menu-again
end_qbmain
walk_passed
