#!/usr/bin/env bash
# The customer-category master on a real X server, walked with the
# keyboard: open it by its menu number, type two categories line by line
# (the first left with Enter, which stores it; the second left with the
# arrow key, which stores nothing), end with F4 and check that only the
# first was stored.
#
#   category_master.sh <qbmain> <output folder>
set -uo pipefail
walk=category_master
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

start_desktop

# The demo company uses customer categories under the name every new
# company starts with, 取引先分類.
start_qbmain_to_menu

# F6 turns the menu pages to the basic information, where 53 is the
# category master (edition 2 numbering); it opens on the entry line, in
# the code.
menu_forward 7
open_screen_by_number 53 "取引先分類" category-open
type_text 21; key Return
type_text "North"; key Return
expect_window "取引先分類" category-first-stored
type_text 22; key Return
type_text "South"
# Up leaves the typed line: only Enter stores a new line, so it is dropped.
key Up
expect_window "取引先分類" category-arrow-dropped
key F4
expect_window "業務の選択" menu-after-category
end_qbmain

stored="$(echo "SELECT 'CAT=' || CSTM_CAT || ':' || CSTM_CAT_NM FROM QB_CATEMSTR WHERE CSTM_CAT IN (21, 22) ORDER BY CSTM_CAT;" | demo_sql)"
echo "$stored" | grep -q 'CAT=21:North' || failed "category 21 was not stored: $stored"
echo "$stored" | grep -q 'CAT=22' && failed "category 22, left with the arrow key, was stored: $stored"
walk_passed
