#!/usr/bin/env bash
# The main road of qbmain on a real X server, walked with the keyboard as a
# person would: log in as the demo administrator, confirm the processing
# date, see that a pointer moving over the menu buttons leaves the number
# the keyboard chose, start a credit sale up to its input
# method, open a settings screen
# from the menu by its number, close it, end the program with F10. Every
# window on the way is photographed and must be painted (more than a handful
# of colours) under the expected title.
# A second start is ended with SIGTERM at the login, as a logout would.
#
#   main_road.sh <qbmain> <output folder>
set -uo pipefail
walk=main_road
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"
# A point of the menu window over the button 41 振込依頼書の印刷 of its
# first page.
pointer_x=567
pointer_y=370

start_desktop
start_qbmain_to_menu

# The number field follows the keyboard, never the pointer: 3 typed, the
# pointer moved over other buttons (and back over 41), the field still
# shows 3. 11 opened and closed under the resting pointer, the menu comes
# back with 11; the pointer moved again, Enter opens 11 again.
menu_window="$(xdotool getactivewindow)"
key BackSpace BackSpace
type_text 3
expect_field edtMenuno 3
# (End, which the field takes without a change, comes after the pointer's
# moves: once it is taken the moves have been seen.)
for y in 300 330 "$pointer_y"; do
    xdotool mousemove --window "$menu_window" "$pointer_x" "$y"
    xdotool mousemove --window "$menu_window" $((pointer_x + 6)) "$y"
    key End
    expect_field edtMenuno 3
done
key BackSpace BackSpace
open_screen_by_number 11 "入力方式の選択" input-method-pointer
key F10
expect_window "業務の選択" menu-under-the-pointer
expect_field edtMenuno 11
xdotool mousemove --window "$menu_window" $((pointer_x + 12)) "$pointer_y"
key End
expect_field edtMenuno 11
key Return
expect_window "入力方式の選択" input-method-again
key F10
expect_window "業務の選択" menu-under-the-pointer-again
expect_field edtMenuno 11
# The pointer off the buttons for the rest of the walk.
xdotool mousemove --window "$menu_window" 4 4
key BackSpace BackSpace

# 11 on the first page is the credit sale: the slip-entry controller asks
# the input method, 1 takes the list entry, whose customer list F10 leaves
# for the full menu again.
open_screen_by_number 11 "入力方式の選択" input-method
type_text 1; key Return
expect_window "得意先一覧" customer-list
key F10
expect_window "業務の選択" menu-after-slip
# F6 turns the pages to the basic information, where 43 is the system
# control settings.
menu_forward 7
# Nothing changed there: F10 goes back without a question.
open_screen_by_number 43 "システム制御情報" settings
key F10
expect_window "業務の選択" menu-again
end_qbmain

# Told to end from outside at the login, the program ends within seconds.
"$qbmain" QB "" "" 001 "" "" >"$work/qbmain.log" 2>&1 &
main=$!
pids+=($main)
expect_window "パスワードの入力" login-again
kill -TERM "$main"
for _ in $(seq 150); do kill -0 "$main" 2>/dev/null || break; sleep 0.1; done
kill -0 "$main" 2>/dev/null && failed "SIGTERM did not end the program within 10 seconds"

walk_passed
