#!/usr/bin/env bash
# The masters a company chooses to use, on a real X server with the
# keyboard: in the system control settings (43) the customer categories are
# switched off - their menu entry 53 then opens nothing - and on again, when
# 53 opens and takes a new category; the staff (51), departments (52) and
# goods groups (31) the demo company uses open from their numbers.
#
#   optional_masters.sh <qbmain> <output folder>
set -uo pipefail
walk=optional_masters
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

start_desktop
start_qbmain_to_menu

# The settings of what the company uses are on the third sheet; F6 turns
# the sheets. Tab enters the category choice on its checked button $2
# ("設定する" rabCat1 or "設定しない" rabCat2): the arrow $3 leaves the
# focus on the other button $4, checked.
set_categories() {
  open_screen_by_number 43 "システム制御情報" "settings-$1"
  key F6 F6
  key_until_focus "$2" 40 Tab || failed "the category choice was not reached on its checked button $2"
  expect_window "システム制御情報" "categories-$1"
  key "$3"
  wait_focus "$4"
  key F4
  expect_window "確認" "store-$1"
  key Return
  expect_window "業務の選択" "menu-$1"
}

# F6 turns the menu pages to the basic information.
menu_forward 7
# The demo company uses categories: switched off, 53 opens nothing.
set_categories off rabCat1 Right rabCat2
type_text 53; key Return
wait_settled
[ "$walk_window" = "業務の選択" ] || failed "53 opened \"$walk_window\" with the categories switched off"
key BackSpace BackSpace

# On again: 53 opens the categories on the entry line, in the code.
set_categories on rabCat2 Left rabCat1
open_screen_by_number 53 "取引先分類" categories-open
type_text 31; key Return
type_text "Walk Area"; key Return
expect_window "取引先分類" category-stored
key F4
expect_window "業務の選択" menu-after-categories

# The other masters the demo company uses open from their numbers.
for entry in "51 担当者 staff" "52 部門名 departments" "31 商品組 goods-groups"; do
  set -- $entry
  type_text "$1"; key Return
  expect_window "$2" "$3"
  key F10
  wait_one_of "確認" "業務の選択"
  [ "$walk_window" = "確認" ] && { key Return; expect_window "業務の選択" "menu-after-$3"; }
done
end_qbmain

stored="$(echo "SELECT 'CAT=' || CSTM_CAT || ':' || CSTM_CAT_NM FROM QB_CATEMSTR WHERE CSTM_CAT = 31;" | demo_sql)"
echo "$stored" | grep -q 'CAT=31:Walk Area' || failed "category 31 was not stored: $stored"
used="$(echo "SELECT 'USE=' || IS_USE_CAT || IS_USE_TANTO || IS_USE_CLSS || IS_USE_GR FROM QB_CTRLINFO WHERE REC_NO = 1;" | demo_sql)"
echo "$used" | grep -q 'USE=1111' || failed "the company does not use its optional masters after the walk: $used"
walk_passed
