#!/usr/bin/env bash
# The customer master on a real X server, walked with the keyboard: log in,
# turn the menu to the basic information and open the customer master by
# its number (1), register a customer under the code the screen proposes
# (name and reading typed, a few fields passed with Enter, each read back
# as the screen shows it, Enter through both dates), store with F4
# and its question, leave with F10 back to the menu, and leave the system
# control settings with F10 unchanged and unasked. Every window on the
# way is photographed and must be painted under the expected title.
#
#   customer_master.sh <qbmain> <output folder>
set -uo pipefail
walk=customer_master
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

start_desktop
start_qbmain_to_menu

# F6 turns the pages to the basic information, where 1 is the customer
# master.
menu_forward 7
type_text 1; key Return
expect_window "得意先台帳" customer-master

# The code is proposed and fixed; the focus stands on the corporate number.
# Enter passes it, the name and its reading are typed (the initial comes
# from the reading), Enter goes on over the initial and the short name.
# The code proposed is the next one free after the demo's customers.
next_code="$(printf '%s\n' "${!demo_name[@]}" | sed -n 's/^C//p' | sort -n | tail -n1)"
next_code="$(printf %06d $((next_code + 1)))"
wait_focus edtCorporateNo
expect_field edtCode "$next_code"
key Return
wait_focus edtToriName
type_text "Desktop Shoji"
# The focus is seen on each kind of control on the way: the name (a plain
# edit), the form of address (a list), a part of the registration date,
# the buttons of the store question.
check_focus_indicator edtToriName
key Return
expect_field edtToriName "Desktop Shoji" edtCode "$next_code"
type_text "DESKTOP"; key Return
expect_field edtToriFuri DESKTOP
key Return Return
key_until_focus cmbKeisyo 3 Return || failed "Enter did not lead from the short name to the form of address"
check_focus_indicator cmbKeisyo
# Enter goes through the registration date (today's) part by part and on
# out of its day to the date of establishment (empty), and through that to
# the next field.
key Return
wait_focus idcbxNengo
check_focus_indicator idcbxNengo
key Return
wait_focus idedtYY
check_focus_left
key Return; wait_focus idedtMM
key Return; wait_focus idedtDD
key Return; wait_focus idcbxNengo
key Return; wait_focus idedtYY
key Return; wait_focus idedtMM
key Return; wait_focus idedtDD
key Return; wait_focus cmbUtiwkesyo
expect_window "得意先台帳" customer-typed
key F4
expect_window "確認" store-question
check_question_buttons_focus
key Return
expect_window "得意先台帳" customer-stored
# Nothing new is typed: F10 leaves without a question.
key F10
expect_window "業務の選択" menu-again
# The system control settings (43 on this page): nothing changed, F10 goes
# straight back to the menu without asking.
menu_number 43
expect_window "システム制御情報" system-control
key F10
expect_window "業務の選択" menu-after-system-control
end_qbmain

stored="$(echo "SELECT 'NAME=' || CSTM_NM || '.' FROM QB_TOKUMSTR WHERE CSTM_CD = $((10#$next_code));" | demo_sql)"
echo "$stored" | grep -q "NAME=Desktop Shoji\." || failed "customer $next_code was not stored as shown: $stored"
walk_passed
