#!/usr/bin/env bash
# A second start of qbmain on a real X server while the first runs with its
# menu minimised: the second ends at once without a window of its own, and
# the running copy's menu is restored and active again, taking the keys.
#
#   second_start.sh <qbmain> <output folder>
set -uo pipefail
walk=second_start
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

# What the window manager says of a window: Normal, Iconic (minimised) or
# nothing (withdrawn).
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
xdotool windowminimize "$menu_win"
wait_state "$menu_win" Iconic "the minimised menu"

# The second start: it ends by itself, quickly, and shows nothing.
"$qbmain" QB "" "" 001 "" "" >"$work/second.log" 2>&1 &
second=$!
pids+=($second)
end="$(wait_end)"
while kill -0 "$second" 2>/dev/null; do
  [ "$SECONDS" -lt "$end" ] || failed "the second start did not end (the active window is \"$(title)\")"
  sleep 0.05
done
wait "$second"
rc=$?
# A refused start ends normally, like every start that ends before its menu.
[ "$rc" -eq 0 ] || { sed 's/^/second: /' "$work/second.log" >&2; failed "the second start ended with exit code $rc"; }

# The running copy's menu is back and has the keys.
wait_state "$menu_win" Normal "the menu after the second start"
expect_window "業務の選択" menu-fronted
end="$(wait_end)"
until [ "$(xdotool getactivewindow)" = "$menu_win" ]; do
  [ "$SECONDS" -lt "$end" ] || failed "the menu is not the active window after the second start"
  sleep 0.05
done
end_qbmain
walk_passed
