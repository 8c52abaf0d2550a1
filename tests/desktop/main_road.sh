#!/usr/bin/env bash
# The main road of qbmain on a real X server, walked with the keyboard as a
# person would: log in as the demo administrator, confirm the processing
# date, start a credit sale up to its input method, open a settings screen from the menu by its number, close it, end
# the program with F10. Every window on the way is photographed and must be
# painted (more than a handful of colours) under the expected title; the
# photographs of a failed walk are kept in the output folder.
# A second start is ended with SIGTERM at the login, as a logout would.
#
#   main_road.sh <qbmain> <output folder>
set -uo pipefail
qbmain="$1"
out="$2"

for tool in Xvfb openbox xdotool xprop import convert; do
  command -v "$tool" >/dev/null 2>&1 || { echo "main_road: $tool is missing (scripts/setup installs it)" >&2; exit 1; }
done

work="$(mktemp -d)"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  sleep 0.3
  for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT

rm -rf "$out"
mkdir -p "$out"
step=0
failed() {
  echo "main_road: FAILED: $*" >&2
  import -window root "$out/failed-screen.png" 2>/dev/null
  echo "main_road: screenshots kept in $out" >&2
  xdotool search --name . getwindowname %@ 2>/dev/null | sed "s/^/window: /" >&2
  [ -f "$work/qbmain.log" ] && sed 's/^/qbmain: /' "$work/qbmain.log" >&2
  exit 1
}

# The X server picks a free display itself and says which.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; echo "main_road: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
openbox --config-file /dev/null >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done

export QB_USER_ROOT="$work/user"
export XDG_RUNTIME_DIR="$work/run"
mkdir -p "$QB_USER_ROOT" && mkdir -m 700 -p "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

"$qbmain" --demo-setup >"$work/setup.txt" 2>&1 || { cat "$work/setup.txt" >&2; failed "the demo company could not be made"; }
password="$(sed -n 's/^demo administrator: user ADMIN password //p' "$work/setup.txt")"
[ -n "$password" ] || failed "no administrator password was printed"

# The active window's title, without the program's suffix.
title() { xdotool getactivewindow getwindowname 2>/dev/null | sed 's/ — .*//'; }

# Waits until the active window has that title, then photographs it and
# checks that it is painted.
expect_window() {
  local want="$1" name="$2" now=""
  # Generous: a loaded machine and a sanitizer build are slow to start.
  for _ in $(seq 600); do
    now="$(title)"
    [ "$now" = "$want" ] && break
    sleep 0.1
  done
  [ "$now" = "$want" ] || failed "expected the window \"$want\", the active window is \"$now\""
  sleep 0.5 # let it paint
  step=$((step + 1))
  local shot
  shot="$out/$(printf '%02d' "$step")-$name.png"
  import -window "$(xdotool getactivewindow)" "$shot" 2>/dev/null || failed "no screenshot of \"$want\""
  local colours
  colours="$(convert "$shot" -format %k info:)"
  [ "${colours:-0}" -gt 8 ] || failed "the window \"$want\" is not painted ($colours colours)"
  echo "main_road: $want ($colours colours)"
}

key() { xdotool key --delay 80 "$@"; sleep 0.3; }

"$qbmain" QB "" "" 001 "" "" >"$work/qbmain.log" 2>&1 &
main=$!
pids+=($main)

expect_window "パスワードの入力" login
xdotool type --delay 40 ADMIN; key Return
xdotool type --delay 40 "$password"; key Return

# The revision notice comes once, until it is ticked as read.
for _ in $(seq 600); do
  case "$(title)" in 改訂のお知らせ|本日の日付入力) break ;; esac
  sleep 0.1
done
if [ "$(title)" = "改訂のお知らせ" ]; then
  expect_window "改訂のお知らせ" notice
  # Closed with its button: where the keyboard starts in this window
  # depends on which control takes the first focus.
  xdotool mousemove --window "$(xdotool getactivewindow)" 610 505 click 1
fi

expect_window "本日の日付入力" date
# Era, year, month and day, then the OK button.
key Return; key Return; key Return; key Return; key Return

expect_window "業務の選択" menu
# 11 on the first page is the credit sale: the slip-entry controller asks
# the input method, 1 takes the list entry, and the menu comes back (its
# guide line says which input screen this version lacks).
xdotool type --delay 40 11; key Return
expect_window "入力方式の選択" input-method
xdotool type --delay 40 1; key Return
expect_window "業務の選択" menu-after-slip
# F6 turns the pages to the basic information, where 43 is the system
# control settings.
key F6 F6 F6 F6 F6 F6 F6
xdotool type --delay 40 43; key Return
expect_window "システム制御情報" settings
key F10
expect_window "確認" settings-question
key Return
expect_window "業務の選択" menu-again
key F10
for _ in $(seq 300); do kill -0 "$main" 2>/dev/null || break; sleep 0.1; done
kill -0 "$main" 2>/dev/null && failed "F10 did not end the program"
wait "$main"
rc=$?
[ "$rc" -eq 0 ] || failed "the program ended with exit code $rc"

# Told to end from outside at the login, the program ends within seconds.
"$qbmain" QB "" "" 001 "" "" >"$work/qbmain.log" 2>&1 &
main=$!
pids+=($main)
expect_window "パスワードの入力" login-again
kill -TERM "$main"
for _ in $(seq 150); do kill -0 "$main" 2>/dev/null || break; sleep 0.1; done
kill -0 "$main" 2>/dev/null && failed "SIGTERM did not end the program within 10 seconds"

rm -rf "$out"
echo "main_road: passed"
