#!/usr/bin/env bash
# The staff master on a real X server, walked with the keyboard: open it by
# its menu number, start a new staff member from the tool bar, type code,
# name, reading and department, store with F4, cancel the next entry, and
# leave with F10.
#
#   staff_master.sh <qbmain> <output folder>
set -uo pipefail
walk=staff_master
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

start_desktop

# The demo company uses staff and departments.
start_qbmain_to_menu

# F6 turns the menu pages to the basic information, where 51 is the staff.
menu_forward 7
type_text 51; key Return
expect_window "担当者" staff-browse
# Ctrl+F1 "登録": a new staff member, the code first.
key ctrl+F1
type_text 77; key Return
type_text "Walk Taro"; key Return
type_text "WALK"; key Return
expect_window "担当者" staff-typed
key F4
expect_window "担当者" staff-stored
# The next entry is empty; F10 on its code leaves without a question.
key F10
expect_window "業務の選択" menu-after-staff
end_qbmain

stored="$(echo "SELECT 'NAME=' || TANTO_NM FROM QB_TANTMSTR WHERE TANTO_CD = 77;" | demo_sql)"
echo "$stored" | grep -q 'NAME=Walk Taro' || failed "the staff member was not stored: $stored"
walk_passed
