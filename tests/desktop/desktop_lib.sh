#!/usr/bin/env bash
# Shared by the desktop walks: a real X server with a window manager, the
# demo company, a login up to the menu, and the checks of each window on the
# way. A walk sources this file after setting "qbmain" (the program) and
# "out" (its output folder) and naming itself in "walk"; the photographs of
# a failed walk are kept in the output folder.
#
#   walk=<name> qbmain=<qbmain> out=<folder>; source desktop_lib.sh
#   start_desktop            X server, window manager, demo company (a copy
#                            of the one in $QB_WALK_DEMO when the test run
#                            made one, see demo_company.sh)
#   start_qbmain_to_menu     qbmain started ($main), logged in, at the menu
#   login_to_menu            the same from the login of a qbmain started
#                            otherwise (the working date: today, or the day
#                            $processing_day of this month when set)
#   expect_window T name     waits for the active window T, photographs it
#   wait_window T            waits for the active window T (no photograph)
#   key K...                 presses keys on the active window, then lets
#                            the program take them ($key_delay ms between
#                            keys, $key_pause s after; a walk may set both)
#   press K...               presses keys; the next step waits for its window
#   enter_credit_sale        from the menu: one credit sale stored, back at the menu
#   find_demo_db             $db: the demo company's database file
#   demo_setup What <<SQL    finds $db and writes the SQL before qbmain opens
#                            it (fails the walk, naming What, when isql fails)
#   demo_sql <<SQL           runs the SQL on $db and prints what isql says
#   end_qbmain               F10 on the menu ends the program with exit 0
#   walk_passed              removes the photographs of a walk that passed

for tool in Xvfb openbox xdotool xprop import convert; do
  command -v "$tool" >/dev/null 2>&1 || { echo "$walk: $tool is missing (scripts/setup installs it)" >&2; exit 1; }
done

work="$(mktemp -d)"
pids=()
# Only processes that are still this walk's own children are ended: a
# process that ended and was waited for may have left its number to another.
own_child() { [ "$(ps -o ppid= -p "$1" 2>/dev/null | tr -d ' ')" = "$$" ]; }
cleanup() {
  for p in "${pids[@]}"; do own_child "$p" && kill "$p" 2>/dev/null; done
  sleep 0.3
  for p in "${pids[@]}"; do own_child "$p" && kill -9 "$p" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT

rm -rf "$out"
mkdir -p "$out"
step=0
failed() {
  echo "$walk: FAILED: $*" >&2
  import -window root "$out/failed-screen.png" 2>/dev/null
  echo "$walk: screenshots kept in $out" >&2
  xdotool search --name . getwindowname %@ 2>/dev/null | sed "s/^/window: /" >&2
  [ -f "$work/qbmain.log" ] && sed 's/^/qbmain: /' "$work/qbmain.log" >&2
  exit 1
}

# The demo company's database in $db; the walk fails without one.
find_demo_db() {
  db="$(find "$QB_USER_ROOT" -name QB2.FDB | head -n1)"
  [ -n "$db" ] || failed "no demo company database"
}

# Runs the SQL of stdin on $db and prints what isql says; its exit status
# is isql's. The engine's lock files stay in the walk's own folder.
demo_sql() {
  mkdir -m 700 -p "$work/fblock"
  FIREBIRD_LOCK="$work/fblock" FIREBIRD_TMP="$work/fblock" isql-fb -q -user SYSDBA "$db" 2>&1
}

# The walk's own rows or settings (the SQL of stdin), written on the demo
# company ($db found) before qbmain opens it; the walk fails when isql
# does, naming What.
demo_setup() {
  find_demo_db
  demo_sql >"$work/isql.log" || { cat "$work/isql.log" >&2; failed "$1 could not be written"; }
}

# The active window's title, without the program's suffix.
title() {
  local t
  t="$(xdotool getactivewindow getwindowname 2>/dev/null)"
  printf '%s' "${t%% — *}"
}

# Waits until the active window has that title.
wait_window() {
  local want="$1" now=""
  # Generous: a loaded machine and a sanitizer build are slow to start.
  local waited=0 win
  for _ in $(seq 1200); do
    now="$(title)"
    [ "$now" = "$want" ] && return 0
    # On a busy machine the window manager may leave a new window without
    # the focus (no window active at all): give it the focus, as a user
    # would with a click. A window that lost it to another stays a failure.
    waited=$((waited + 1))
    if [ -z "$now" ] && [ "$waited" -ge 40 ]; then
      win="$(xdotool search --name "^$want( — .*)?\$" 2>/dev/null | head -n1)"
      [ -n "$win" ] && xdotool windowactivate "$win" 2>/dev/null
      waited=0
    fi
    sleep 0.05
  done
  failed "expected the window \"$want\", the active window is \"$now\""
}

# Waits until the active window has that title, then photographs it and
# checks that it is painted.
expect_window() {
  local want="$1" name="$2"
  wait_window "$want"
  sleep 0.5 # let it paint
  step=$((step + 1))
  local shot
  shot="$out/$(printf '%02d' "$step")-$name.png"
  # The window may be between two states of the window manager for a
  # moment (a busy machine runs walks side by side): try again briefly.
  local tries=0
  until import -window "$(xdotool getactivewindow)" "$shot" 2>/dev/null; do
    tries=$((tries + 1))
    [ "$tries" -lt 20 ] || failed "no screenshot of \"$want\""
    sleep 0.2
  done
  local colours
  colours="$(convert "$shot" -format %k info:)"
  [ "${colours:-0}" -gt 8 ] || failed "the window \"$want\" is not painted ($colours colours)"
  echo "$walk: $want ($colours colours)"
}

key() { xdotool key --delay "${key_delay:-80}" "$@"; sleep "${key_pause:-0.3}"; }
press() { xdotool key --delay "${key_delay:-80}" "$@"; }

# The main menu's page shown now, 0 (the first) to 8, read off its category
# tabs (the light one among the dark ones down the left edge), or -1.
menu_page_shown() {
  local shot="$work/menu-page.png"
  import -window "$(xdotool getactivewindow)" "$shot" 2>/dev/null || { echo -1; return; }
  convert "$shot" -crop 1x1000+5+0 +repage txt:- 2>/dev/null | awk -F'[(),: ]+' '
    BEGIN { top = -1; lit = -1 }
    /^[0-9]/ {
      y = $2; r = $3; g = $4; b = $5
      dark = r < 40 && g > 60 && g < 120 && b < 80
      light = r > 200 && r < 232 && g > 225 && g < 245 && b > 200 && b < 225
      if (top < 0 && (dark || light)) top = y
      if (light && lit < 0) lit = y
    }
    END { if (top < 0 || lit < 0) print -1; else print int((lit - top + 22) / 45) }'
}

# Turns the main menu n pages on with F6 (as "key F6" n times would), and
# watches each turn: a key the program missed while it was still busy with
# the window's activation is pressed again instead of leaving the walk on
# the wrong page.
menu_forward() {
  local n="$1" cur want tries=0 before
  wait_window "業務の選択"
  cur="$(menu_page_shown)"
  [ "$cur" -ge 0 ] || failed "the menu's page cannot be read"
  want=$(( (cur + n) % 9 ))
  while [ "$cur" != "$want" ]; do
    tries=$((tries + 1))
    [ "$tries" -le 30 ] || failed "the menu did not turn to page $want (it shows $cur)"
    before="$cur"
    press F6
    for _ in $(seq 30); do
      sleep 0.1
      cur="$(menu_page_shown)"
      [ "$cur" != "$before" ] && break
    done
  done
  sleep "${key_pause:-0.3}"
}

# One X server with its window manager; answers false (and leaves both
# ended) when the window manager never comes up on it.
start_x() {
  : >"$work/display"
  # The X server picks a free display itself and says which, unless
  # QB_WALK_DISPLAY names one (a person running a walk by hand).
  if [ -n "${QB_WALK_DISPLAY:-}" ]; then
    Xvfb ":$QB_WALK_DISPLAY" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  else
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  fi
  local xpid=$!
  pids+=($xpid)
  for _ in $(seq 300); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || { kill "$xpid" 2>/dev/null; return 1; }
  export DISPLAY=":$(head -n1 "$work/display")"
  openbox --config-file /dev/null >"$work/openbox.log" 2>&1 &
  local wmpid=$!
  pids+=($wmpid)
  # Without the window manager no window is ever active: wait for it as
  # long as a loaded machine may need.
  for _ in $(seq 600); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    # A window manager that could not reach the display has ended: no use
    # waiting for it.
    kill -0 "$wmpid" 2>/dev/null || break
    sleep 0.1
  done
  kill "$wmpid" "$xpid" 2>/dev/null
  return 1
}

start_desktop() {
  # A display taken or lost at start on a busy machine gets a second and a
  # third try on a fresh server before the walk gives up.
  local tries=0
  until start_x; do
    tries=$((tries + 1))
    if [ "$tries" -ge 3 ]; then
      cat "$work/xvfb.log" "$work/openbox.log" >&2
      echo "$walk: the window manager did not start" >&2
      exit 1
    fi
    echo "$walk: the window manager did not start on ${DISPLAY:-a new display}, trying a fresh X server" >&2
    sleep 1
  done

  export QB_USER_ROOT="$work/user"
  export XDG_RUNTIME_DIR="$work/run"
  mkdir -p "$QB_USER_ROOT" && mkdir -m 700 -p "$XDG_RUNTIME_DIR"
  unset QT_QPA_PLATFORM

  if [ -n "${QB_WALK_DEMO:-}" ] && [ -s "$QB_WALK_DEMO/setup.txt" ]; then
    # The test run made the demo company once: a copy of it, its settings
    # naming this walk's folder.
    cp -r "$QB_WALK_DEMO/user/config" "$QB_WALK_DEMO/user/data" "$QB_USER_ROOT/" ||
      failed "the demo company in $QB_WALK_DEMO could not be copied"
    LC_ALL=C sed -i "s|$QB_WALK_DEMO/user|$QB_USER_ROOT|g" "$QB_USER_ROOT/config/qbmain.INI"
    cp "$QB_WALK_DEMO/setup.txt" "$work/setup.txt"
  else
    "$qbmain" --demo-setup >"$work/setup.txt" 2>&1 || { cat "$work/setup.txt" >&2; failed "the demo company could not be made"; }
  fi
  password="$(sed -n 's/^demo administrator: user ADMIN password //p' "$work/setup.txt")"
  [ -n "$password" ] || failed "no administrator password was printed"

  # Whether the invoices' print-omission check speaks at start and at exit
  # depends on the calendar (a closing day has passed with invoices not
  # printed): the walks run on any day, so their company leaves it off.
  find_demo_db
  printf '[TFMQBAPSEIKYUCHECK]\r\nIsCheckStart=0\r\nIsCheckEnd=0\r\n' >>"$(dirname "$db")/QBKANYO.INI"
}

start_qbmain_to_menu() {
  "$qbmain" QB "" "" 001 "" "" >"$work/qbmain.log" 2>&1 &
  main=$!
  pids+=($main)
  login_to_menu
}

# From the login of a started qbmain ($main) to its menu; with a window
# title, to that window, which the start shows before the menu.
login_to_menu() {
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
  # Era, year, month and day, then the OK button. The date offered is
  # today's; a walk whose figures hang on the day of its slips sets
  # processing_day, which is typed over the day: that day of the month
  # offered (the demo company's processing month) is its working date on
  # whatever day it runs.
  key Return; key Return; key Return
  [ -n "${processing_day:-}" ] && xdotool type --delay 40 "$processing_day"
  key Return; key Return

  if [ -n "${1:-}" ]; then
    expect_window "$1" before-menu
    return
  fi
  expect_window "業務の選択" menu
  # On a busy machine the menu shows a moment before it takes keys: the
  # pages turned once round to the first again, each turn watched, make
  # sure the walk's first keys reach it.
  menu_forward 1
  menu_forward 8
}

# From the menu's first page: one credit sale entered by code (customer 1,
# goods 1, quantity 2, the rest as offered) and stored, then back to the
# menu.
enter_credit_sale() {
  xdotool type --delay 40 11; key Return
  expect_window "入力方式の選択" input-method
  xdotool type --delay 40 2; key Return
  expect_window "本日の掛売上げ・取引の入力" slip-new
  xdotool type --delay 40 1; key Return
  key Return Return Return
  key Return Return Return
  key Return Return
  xdotool type --delay 40 1; key Return
  key Return Return Return
  xdotool type --delay 40 2; key Return
  key Return Return Return
  expect_window "本日の掛売上げ・取引の入力" slip-line
  key F4
  key F4
  expect_window "確認" after-slip
  key Return
  expect_window "本日の掛売上げ・取引の入力" slip-next
  key F10
  expect_window "業務の選択" menu-after-slip
}

# From the menu page of the basic information: stores a new goods item
# with the code $1 and the name $2 (its stock kept, the default of a new
# item, and a first selling price of 1000) and comes back to the menu.
store_new_goods() {
  xdotool type --delay 40 21; key Return
  expect_window "商品台帳" goods-new
  xdotool type --delay 40 "$1"; key Return
  xdotool type --delay 40 "$2"
  key F6; key F6
  key Return; key Return; key Return; key Return
  key Return; key Return
  xdotool type --delay 40 1000; key Return
  key F4
  expect_window "確認" goods-store-question
  key Return
  expect_window "商品台帳" goods-stored
  key F10
  expect_window "業務の選択" menu-after-goods
}

end_qbmain() {
  key F10
  for _ in $(seq 300); do kill -0 "$main" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$main" 2>/dev/null && failed "F10 did not end the program"
  wait "$main"
  local rc=$?
  [ "$rc" -eq 0 ] || failed "the program ended with exit code $rc"
}

walk_passed() {
  rm -rf "$out"
  echo "$walk: passed"
}

# Waits for a second window titled $1 beside the window $2, photographs it
# as $3 and closes it with 閉じる(&C).
preview_and_close() {
  local preview=""
  for _ in $(seq 300); do
    for w in $(xdotool search --name "^$1" 2>/dev/null); do
      [ "$w" != "$2" ] && preview="$w"
    done
    [ -n "$preview" ] && break
    sleep 0.1
  done
  [ -n "$preview" ] || failed "no preview of $1"
  sleep 1
  step=$((step + 1))
  import -window "$preview" "$out/$(printf '%02d' "$step")-$3.png" 2>/dev/null || failed "no screenshot of the preview"
  [ "$(xdotool getactivewindow)" = "$preview" ] || failed "the preview does not have the keys"
  key alt+c
  shown() { xdotool search --onlyvisible --name "^$1" 2>/dev/null | grep -qx "$preview"; }
  for _ in $(seq 100); do shown "$1" || break; sleep 0.1; done
  shown "$1" && failed "the preview did not close"
}
