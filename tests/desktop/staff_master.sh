#!/usr/bin/env bash
# The staff master on a real X server, walked with the keyboard: open it by
# its menu number, start a new staff member from the tool bar, type code,
# name, reading and department (each read back as the box and the name
# beside it show it), store with F4, cancel the next entry, and leave with
# F10.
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
open_screen_by_number 51 "担当者" staff-browse
# The demo company's first department.
clss="$(printf '%s\n' "${!demo_name[@]}" | sed -n 's/^D//p' | sort -n | head -n1)"
[ -n "$clss" ] || failed "the demo company has no department"
# The focus is seen on each kind of control on the way: the list of staff
# (a grid), the code, the name (a plain edit), the sex (radio buttons), a
# part of the birthday.
wait_idle
check_focus_indicator "${probe_focus#* }"
# Ctrl+F1 "登録": a new staff member, the code first (it shows as the box
# formats it), the name (the reading follows it), the reading.
key ctrl+F1
wait_focus edtCode
type_text 77
check_focus_indicator edtCode
key Return
expect_field edtCode 000077
type_text "Walk Taro"
check_focus_indicator edtName
key Return
expect_field edtName "Walk Taro"
type_text "WALK"; key Return
# Enter leads over the rest of the person to the department (the demo's
# input settings pass them); Tab goes field to field: over the former name
# to the sex and the birthday, and back.
wait_focus edtInitial
key_until_focus rbMan 3 Tab || failed "Tab did not lead from the initial to the sex"
check_focus_indicator rbMan
key Tab
wait_idle
check_focus_indicator "${probe_focus#* }"
key Tab
wait_idle
check_focus_left
key_until_focus edtInitial 8 shift+Tab || failed "shift+Tab did not lead back to the initial"
# The department: its code stays in the box and its name shows beside it.
key_until_focus edtClssCD 30 Return || failed "Enter did not lead from the initial to the department"
type_text "$clss"; key Return
expect_field edtClssCD "$(printf %03d "$clss")" pnlClss "${demo_name[D$clss]}" edtCode 000077 edtName "Walk Taro"
expect_window "担当者" staff-typed
key F4
expect_window "担当者" staff-stored
# The next entry is empty; F10 on its code leaves without a question.
key F10
expect_window "業務の選択" menu-after-staff
end_qbmain

stored="$(echo "SELECT 'NAME=' || TANTO_NM || '/' || CLSS_CD || '.' FROM QB_TANTMSTR WHERE TANTO_CD = 77;" | demo_sql)"
echo "$stored" | grep -q "NAME=Walk Taro/$clss\." || failed "the staff member was not stored with the department shown: $stored"
walk_passed
