#!/usr/bin/env bash
# The customer master on a real X server, walked with the keyboard: log in,
# turn the menu to the basic information and open the customer master by
# its number (1), register a customer under the code the screen proposes
# (name and reading typed, a few fields passed with Enter, each read back
# as the screen shows it, Enter through both dates; on the collection
# terms the month-end closing day reads 0 in the field and 末 left), store
# with F4 and its question, leave with F10 back to the menu, and leave the system
# control settings with F10 unchanged and unasked. Then the supplier
# master (11), whose every button is the supplier side: a supplier is
# registered the same way, 削除候補 (Ctrl+F4) opens the suppliers' bulk
# deletion, F10 returns, 修正 (Ctrl+F2) opens the supplier list where the
# new supplier is chosen, and in change mode F8 reads 買掛残高 and Enter
# enters the radio groups of 支払約定 on their checked buttons. Both masters
# open 20 pixels right of and below the menu. Every window
# on the way is photographed and must be painted under the expected title.
#
#   customer_master.sh <qbmain> <output folder>
set -uo pipefail
walk=customer_master
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

start_desktop
start_qbmain_to_menu
menu_window="$(xdotool getactivewindow)"

# The active window stands 20 pixels right of and below the menu window.
expect_beside_menu() {
  local MX MY SX SY
  eval "$(xdotool getwindowgeometry --shell "$menu_window" | sed -n 's/^\([XY]\)=/M\1=/p')"
  eval "$(xdotool getwindowgeometry --shell "$(xdotool getactivewindow)" | sed -n 's/^\([XY]\)=/S\1=/p')"
  [ "$((SX - MX))" -eq 20 ] && [ "$((SY - MY))" -eq 20 ] ||
    failed "\"$walk_window\" stands at $SX,$SY, the menu at $MX,$MY: not 20 pixels right of and below it"
  echo "$walk: \"$walk_window\" stands 20 pixels right of and below the menu"
}

# Enter on until the focus is on one of the controls named after N (at
# most N keys); the one reached in $reached.
enter_until_one_of() {
  local n="$1" i want
  shift
  reached=""
  for ((i = 0; i <= n; i++)); do
    wait_idle
    if read_probe; then
      for want; do
        [ "${probe_focus#* }" = "$want" ] && { reached="$want"; return 0; }
      done
    fi
    [ "$i" -lt "$n" ] && key Return
  done
  return 1
}

# F6 turns the pages to the basic information, where 1 is the customer
# master.
menu_forward 7
open_screen_by_number 1 "得意先台帳" customer-master
expect_beside_menu

# The code is proposed and fixed; the focus stands on the corporate number.
# Enter passes it, the name and its reading are typed (the initial comes
# from the reading), Enter goes on over the initial and the short name.
# The code proposed is the next one free after the demo's customers.
next_code="$(printf '%s\n' "${!demo_name[@]}" | sed -n 's/^C//p' | sort -n | tail -n1)"
next_code="$(printf %06d $((next_code + 1)))"
wait_focus edtCorporateNo
expect_field edtCode "$next_code"
# The corporate number takes digits only: the letter and the hyphen are
# not taken.
type_text "A-7"
expect_field edtCorporateNo "7"
key BackSpace
expect_field edtCorporateNo ""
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
# Enter leaves the editable combos: 内訳書 typed into, 代表者 肩書 after
# an item picked from its list with Down and Enter.
type_text "Kaisha"
key Return; wait_focus cmbKatagaki
expect_field cmbUtiwkesyo Kaisha
key Down Down Return
wait_focus cmbKatagaki
key Return; wait_focus edtName
# F6 turns the pages to the collection terms ("入金約定"), whose first
# field is the closing day: a new customer closes at the month end, which
# reads 0 while the field has the focus and 末 once it is left; back in it
# (F1) it reads 0 again.
key_until_focus edtSime1 8 F6 || failed "F6 did not reach the closing day of the collection terms"
wait_focus edtSime1 0
expect_window "得意先台帳" customer-collection-terms
key Return
wait_focus cmbSaito1
expect_field edtSime1 "末"
key F1
wait_focus edtSime1 0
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
open_screen_by_number 43 "システム制御情報" system-control
key F10
expect_window "業務の選択" menu-after-system-control

# The supplier master is 11 on the same page. Its code is proposed after
# the demo's suppliers; a name is all a new supplier needs.
open_screen_by_number 11 "仕入先台帳" supplier-master
expect_beside_menu
next_supplier="$(printf '%s\n' "${!demo_name[@]}" | sed -n 's/^S//p' | sort -n | tail -n1)"
next_supplier="$(printf %06d $((next_supplier + 1)))"
wait_focus edtCorporateNo
expect_field lblCode 仕入先 edtCode "$next_supplier"
key Return
wait_focus edtToriName
type_text "Desktop Supply"; key Return
expect_field edtToriName "Desktop Supply" edtCode "$next_supplier"
key F4
expect_window "確認" supplier-store-question
key Return
expect_window "仕入先台帳" supplier-stored
# 削除候補 (Ctrl+F4): the suppliers' bulk deletion, which offers the new
# supplier (no business yet), opens without a question over a next supplier
# begun but not stored; F10 "戻る" returns to the master, where the name
# typed still stands, then is taken back by hand.
wait_focus edtCorporateNo
key Return
wait_focus edtToriName
type_text "Half Typed"
expect_field edtToriName "Half Typed"
expect_in_field btnTb4 削除候補
key ctrl+F4
expect_window "仕入先の一括削除" supplier-bulk-delete
expect_in_field pnlTitle 削除可能な仕入先の一覧 btnF10 戻る
key F10
expect_window "仕入先台帳" supplier-master-again
expect_field edtToriName "Half Typed"
wait_focus edtToriName
key ctrl+a BackSpace
expect_field edtToriName ""
# 修正 (Ctrl+F2): the supplier list; the new supplier, chosen by its code,
# opens for change, where F8 corrects the opening payable balance.
key ctrl+F2
expect_window "仕入先一覧" supplier-list
type_text "$((10#$next_supplier))"; key Return
wait_one_of "仕入先台帳" "仕入先一覧"
[ "$walk_window" = "仕入先一覧" ] && key F4
expect_window "仕入先台帳" supplier-change
expect_field edtCode "$next_supplier"
expect_in_field pnlName "Desktop Supply" btnF8 買掛残高 btnTb5 前仕入先 btnTb6 次仕入先
# F6 turns to 支払約定 (the fourth page). Enter enters the fee group on
# 当方負担 and the holiday group on 予定日通り, the buttons checked for a
# new supplier, and leaves each group with the next Enter.
key F6 F6 F6
enter_until_one_of 40 rbSenpo rbTouho || failed "Enter did not reach the fee group of 支払約定"
[ "$reached" = rbTouho ] || failed "Enter entered the fee group on $reached, not on the checked 当方負担"
check_focus_indicator rbTouho
enter_until_one_of 20 rbZenEigyo rbYotei rbYokuEigyo || failed "Enter did not reach the holiday group of 支払約定"
[ "$reached" = rbYotei ] || failed "Enter entered the holiday group on $reached, not on the checked 予定日通り"
check_focus_indicator rbYotei
key Return
wait_idle; read_probe
case "${probe_focus#* }" in rbZenEigyo|rbYotei|rbYokuEigyo) failed "Enter stays in the holiday group (${probe_focus#* })" ;; esac
check_focus_left
expect_window "仕入先台帳" supplier-payment-terms
# Nothing changed: F10 goes back to the menu without a question.
key F10
expect_window "業務の選択" menu-after-supplier
end_qbmain

stored="$(echo "SELECT 'NAME=' || CSTM_NM || '.' FROM QB_TOKUMSTR WHERE CSTM_CD = $((10#$next_code));" | demo_sql)"
echo "$stored" | grep -q "NAME=Desktop Shoji\." || failed "customer $next_code was not stored as shown: $stored"
stored="$(echo "SELECT 'NAME=' || CSTM_NM || '.' FROM QB_SIREMSTR WHERE CSTM_CD = $((10#$next_supplier));" | demo_sql)"
echo "$stored" | grep -q "NAME=Desktop Supply\." || failed "supplier $next_supplier was not stored as shown: $stored"
walk_passed
