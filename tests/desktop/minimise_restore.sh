#!/usr/bin/env bash
# Minimising on a real X server: a screen minimised from its title bar
# takes the menu down with it, and bringing the screen back brings the menu
# back behind it; the menu minimised takes the open screen down with it, and
# bringing the menu back brings both, the screen on top with the keys. The
# screen is then left with F10, and the menu asks nothing on the way back.
#
#   minimise_restore.sh <qbmain> <output folder>
set -uo pipefail
walk=minimise_restore
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

# What the window manager says of a window: Normal, Iconic (minimised) or
# nothing (withdrawn: hidden by the program).
win_state() { xprop -id "$1" WM_STATE 2>/dev/null | sed -n 's/.*window state: //p'; }
wait_state() {
  local id="$1" want="$2" what="$3" end; end="$(wait_end)"
  until [ "$(win_state "$id")" = "$want" ]; do
    [ "$SECONDS" -lt "$end" ] || failed "$what is \"$(win_state "$id")\", not \"$want\""
    sleep 0.05
  done
}

start_desktop
start_qbmain_to_menu
menu_win="$(xdotool getactivewindow)"

menu_forward 7
open_screen_by_number 51 "担当者" staff-open
staff_win="$(xdotool getactivewindow)"
[ "$staff_win" != "$menu_win" ] || failed "the staff master has no window of its own"

# The screen minimised: it is iconic and the menu is hidden, so nothing is
# left on the desktop that the keys could not reach.
xdotool windowminimize "$staff_win"
wait_state "$staff_win" Iconic "the minimised staff master"
wait_state "$menu_win" "" "the menu while the staff master is minimised"
# Brought back: both are shown again, the screen with the keys.
xdotool windowactivate "$staff_win"
wait_state "$staff_win" Normal "the staff master brought back"
wait_state "$menu_win" Normal "the menu once the staff master is back"
expect_window "担当者" staff-back

# The menu minimised takes the screen down with it; the menu brought back
# brings the screen back on top.
xdotool windowminimize "$menu_win"
wait_state "$menu_win" Iconic "the minimised menu"
wait_state "$staff_win" Iconic "the staff master while the menu is minimised"
xdotool windowactivate "$menu_win"
wait_state "$menu_win" Normal "the menu brought back"
wait_state "$staff_win" Normal "the staff master once the menu is back"
wait_window "担当者"

# F10 goes back to the menu, which asks nothing: hidden and shown back for
# the minimised screen, it was not shown anew, so its start-of-work checks
# (the print-omission question on a closing day) do not run again.
key F10
expect_window "業務の選択" menu-after-staff
end_qbmain
walk_passed
