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
#                            made one, see demo_company.sh), its database in $db
#   start_qbmain_to_menu     qbmain started ($main), logged in, at the menu
#   login_to_menu            the same from the login of a qbmain started
#                            otherwise (the working date: today, or the day
#                            $processing_day of this month when set); the
#                            invoices' print-omission check, when it asks
#                            on the way, is answered いいえ
#   pass_print_check T       waits for the window T, answering that check
#                            first when it asks
#   expect_window T name     waits for the active window T, idle, and
#                            photographs it
#   wait_window T            the same without the photograph; T is then the
#                            window that the next keys must reach
#   key K...                 presses keys (xdotool's names) on that window,
#                            each once the program is idle with the window
#                            active, and waits until it was taken
#   press K...               the same (kept for walks that name a key whose
#                            next step is another window)
#   type_text S              types S, one character at a time, each as key
#   click_at W X Y           a click at X,Y of the window W, once the
#                            program is idle, waiting until it was taken
#   wheel_at W X Y up|down   one turn of the wheel there, once the program
#                            is idle (then wait for what it moved)
#   wait_focus NAME [T]      waits until the control NAME has the focus
#                            (and, with T, its text is T)
#   wait_idle                waits until the program is idle on its window
#   wait_one_of T...         waits for whichever of the windows T... comes
#                            ($walk_window then names it)
#   wait_file F              waits until the file F is written (not empty)
#   wait_gone W              waits until the window W is no longer active
#   key_until T N K          presses K until the window T has the keys
#   key_until_gone T N K     presses K until the window T no longer has them
#   key_until_focus C N K    presses K until the control C has the focus
#   wait_settled             waits for whichever window has the keys after
#                            a key that may open or close one
#   wait_program_idle        waits until the program is idle on any window
#   enter_to_goods_code N    Enter to a new line's trade kind, 1 for the
#                            first kind, Enter on to the goods code
#   enter_credit_sale        from the menu: one credit sale stored, back at the menu
#                            (its price, net, tax and total as the slip
#                            showed them: $sale_price $sale_net ...)
#   enter_goods_lines L...   from a slip's or an estimate's customer field:
#                            one line each "goods quantity price" (price -:
#                            as offered), up to its price taken; the
#                            goods' name, the quantity and the price read
#                            back as the line shows them
#   find_demo_db             $db: the demo company's database file
#   demo_setup What <<SQL    finds $db and writes the SQL before qbmain opens
#                            it (fails the walk, naming What, when isql fails)
#   demo_sql <<SQL           runs the SQL on $db and prints what isql says
#   end_qbmain               F10 on the menu ends the program with exit 0
#                            (the print-omission check answered on the way)
#   expect_field N T [N T].. waits until each control N of the window
#                            shows T (a field, the name beside it)
#   expect_in_field N P...   the same where N shows P among the rest (a
#                            grid's row)
#   field_text N             $field_shown: what the control N shows
#   demo_name[K]             the names of the demo company (read_demo_names)
#   menu_number N            the menu's number field emptied, N and Enter
#   check_pdf F name pages T...  the PDF F has that many pages and shows
#                            each text T (pdf_text F: its text on one line)
#   print_on_file_printer F N D  "印刷開始" of a print dialog on the file
#                            printer: the file question naming the
#                            document D, F named, written ($proposed_file:
#                            the file the question proposed)
#   walk_passed              removes the photographs of a walk that passed
#                            (QB_WALK_KEEP=1 keeps them, to look at)

for tool in Xvfb openbox xdotool xprop import convert; do
  command -v "$tool" >/dev/null 2>&1 || { echo "$walk: $tool is missing (scripts/setup installs it)" >&2; exit 1; }
done

work="$(mktemp -d)"
# The walk probe: every program the walk starts says in this file what it
# shows (src/platform/vcl/WalkProbe.h): the keys and clicks its windows
# took, whether it is idle, its active window, the control with the focus
# and its text, and what each named control of that window shows. The
# walk waits on it, never for a time.
export QB_WALK_PROBE="$work/probe"
# How long a walk waits for the program before it fails (a loaded machine
# and a sanitizer build are slow): a bound, not a pause.
patience="${QB_WALK_PATIENCE:-300}"
# The whole walk's bound: every wait ends by then, so that a walk that
# cannot go on fails with what it saw before the test runner's own time
# limit (tests/CMakeLists.txt gives it the limit less a margin) ends it
# without a word.
walk_deadline=$((SECONDS + ${QB_WALK_DEADLINE:-100000}))
# When the wait that starts now has to give up: after $patience, or at the
# walk's deadline when that comes first.
wait_end() {
  local end=$((SECONDS + patience))
  [ "$end" -lt "$walk_deadline" ] || end="$walk_deadline"
  echo "$end"
}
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
  [ -s "$QB_WALK_PROBE" ] && sed "s/^/probe: /" "$QB_WALK_PROBE" >&2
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

# Reads the probe into probe_<field> (seq, pid, state, keys, clicks,
# keywindow, active, focus, text; titles without the program's suffix);
# false when there is none or its program has ended (the fields keep what
# the last program said). What the controls show (the file's field.
# lines) is read only by read_probe_fields.
read_probe() { read_probe_file ""; }

# The same, and what each named control of the active window shows in
# probe_fields[<name>], from the same writing of the file.
declare -A probe_fields=()
read_probe_fields() { read_probe_file fields; }

read_probe_file() {
  probe_seq="" probe_pid="" probe_state="" probe_keys=0 probe_clicks=0
  probe_keywindow="" probe_active="" probe_modal="" probe_pending="" probe_focus="" probe_text="" probe_focusrect=""
  [ -n "$1" ] && probe_fields=()
  [ -s "$QB_WALK_PROBE" ] || return 1
  local line name
  while IFS= read -r line; do
    case "$line" in
      seq=*) probe_seq="${line#*=}" ;;
      pid=*) probe_pid="${line#*=}" ;;
      state=*) probe_state="${line#*=}" ;;
      keys=*) probe_keys="${line#*=}" ;;
      clicks=*) probe_clicks="${line#*=}" ;;
      keywindow=*) probe_keywindow="${line#*=}" ;;
      active=*) probe_active="${line#*=}" ;;
      modal=*) probe_modal="${line#*=}" ;;
      pending=*) probe_pending="${line#*=}" ;;
      focus=*) probe_focus="${line#*=}" ;;
      text=*) probe_text="${line#*=}" ;;
      focusrect=*) probe_focusrect="${line#*=}" ;;
      field.*)
        # The controls come last: a plain read stops at them.
        [ -n "$1" ] || break
        name="${line%%=*}"
        name="${name#field.}"
        # A name twice in a window: the first in its tree.
        [ -n "${probe_fields[$name]+set}" ] || probe_fields[$name]="${line#*=}"
        ;;
    esac
  done <"$QB_WALK_PROBE"
  probe_keywindow="${probe_keywindow%% — *}"
  probe_active="${probe_active%% — *}"
  probe_modal="${probe_modal%% — *}"
  [ -n "$probe_pid" ] && kill -0 "$probe_pid" 2>/dev/null
}

# Waits until the program is idle on $walk_window with each control NAME
# showing its TEXT (what the user sees: a code as the field formats it, the
# name beside it, a date with its era, an amount with its separators);
# fails naming what each shows instead.
#   expect_field NAME TEXT [NAME TEXT]...
expect_field() { expect_fields_as equal "$@"; }

# The same for controls that show more than one thing (a grid's row, its
# cells between tabs): each control NAME shows PART among the rest.
#   expect_in_field NAME PART [NAME PART]...
expect_in_field() { expect_fields_as part "$@"; }

# Whether each pair of the arguments after the first (how: equal or part)
# holds on the probe's fields; $field_wrong then says what does not.
fields_shown() {
  local how="$1" i j n want ok=0
  shift
  field_wrong=""
  for ((i = 1; i < $#; i += 2)); do
    j=$((i + 1))
    n="${!i}" want="${!j}"
    if [ -z "${probe_fields[$n]+set}" ]; then
      field_wrong+=" $n is not in view (\"$want\" expected);"
      ok=1
    elif { [ "$how" = equal ] && [ "${probe_fields[$n]}" != "$want" ]; } ||
      { [ "$how" = part ] && [[ "${probe_fields[$n]}" != *"$want"* ]]; }; then
      field_wrong+=" $n shows \"${probe_fields[$n]}\", not \"$want\";"
      ok=1
    fi
  done
  return "$ok"
}

expect_fields_as() {
  local how="$1"
  shift
  local end; end="$(wait_end)"
  while :; do
    if read_probe_fields && [ "$probe_state" = idle ] && [ "$probe_active" = "$walk_window" ] &&
      fields_shown "$how" "$@"; then
      echo "$walk: \"$walk_window\" shows$(field_list "$@")"
      return 0
    fi
    if [ "$SECONDS" -ge "$end" ]; then
      fields_shown "$how" "$@"
      failed "on \"$walk_window\" (the program says ${probe_state:-nothing} on \"$probe_active\"):${field_wrong%;}"
    fi
    sleep 0.02
  done
}

# " NAME=\"TEXT\"" for each pair of the arguments.
field_list() {
  local i j list=""
  for ((i = 1; i < $#; i += 2)); do
    j=$((i + 1))
    list+=" ${!i}=\"${!j}\""
  done
  printf '%s' "$list"
}

# What the control NAME of $walk_window shows, in $field_shown, once the
# program is idle on it; fails when it is not in view.
field_shown=""
field_text() {
  wait_idle
  read_probe_fields
  [ -n "${probe_fields[$1]+set}" ] || failed "$1 is not in view on \"$walk_window\""
  field_shown="${probe_fields[$1]}"
}

# The names the demo company's masters give, read from its database
# before the program opens it (start_desktop): demo_name[C<n>] the
# customer n, [S<n>] the supplier n, [G<code>] the goods, [U<code>] the
# goods' unit, [T<n>] the staff member n, [TD<n>] the department code of
# staff member n, [D<n>] the department n.
declare -A demo_name=()
read_demo_names() {
  local out key="" line
  out="$(demo_sql <<'SQL'
SET LIST ON;
SELECT CAST('C' || CSTM_CD AS VARCHAR(20)) AS K, CAST(CSTM_NM AS VARCHAR(40)) AS V FROM QB_TOKUMSTR
UNION ALL SELECT 'S' || CSTM_CD, CSTM_NM FROM QB_SIREMSTR
UNION ALL SELECT 'G' || GOODS_CD, GOODS_NM FROM QB_GODSMSTR
UNION ALL SELECT 'U' || GOODS_CD, GOODS_UNIT FROM QB_GODSMSTR
UNION ALL SELECT 'T' || TANTO_CD, TANTO_NM FROM QB_TANTMSTR
UNION ALL SELECT 'TD' || TANTO_CD, CAST(CLSS_CD AS VARCHAR(12)) FROM QB_TANTMSTR
UNION ALL SELECT 'D' || CLSS_CD, CLSS_NM FROM QB_CLSSMSTR;
SQL
)" || failed "the demo company's names could not be read: $out"
  while IFS= read -r line; do
    case "$line" in
      "K "*) key="${line#K}"; key="${key#"${key%%[! ]*}"}" ;;
      "V "*|V)
        local v="${line#V}"
        v="${v#"${v%%[! ]*}"}"
        [ -n "$key" ] && demo_name[$key]="$v"
        key=""
        ;;
    esac
  done <<<"$out"
  [ -n "${demo_name[C1]:-}" ] || failed "the demo company has no customer 1: $out"
}

# The window the walk's keys are for: the last one waited for.
walk_window=""

# Whether the program is idle with the window $walk_window active, for the
# window manager and for the program itself (it has the keyboard), and no
# window it showed is about to take the keys.
program_ready() {
  read_probe && [ "$probe_state" = idle ] && [ -z "$probe_pending" ] && [ "$probe_active" = "$walk_window" ] &&
    [ "$(title)" = "$walk_window" ]
}

# Waits until the program is idle with the window $walk_window active.
wait_idle() {
  local end; end="$(wait_end)"
  unfocused_turns=0
  until program_ready; do
    [ "$SECONDS" -lt "$end" ] || failed "the program is not idle on \"$walk_window\" (active window \"$(title)\"; the program says ${probe_state:-nothing} on \"$probe_active\")"
    # The window may lose the focus to nothing while the walk waits (a
    # window over it closed and the window manager gave the focus to no
    # one): it is given back as the program has it.
    [ "$probe_active" = "$walk_window" ] && regain_focus "$walk_window"
    sleep 0.02
  done
}

# When no window has had the focus for 40 turns of a wait, the window
# titled $1 gets it, as a user's click would give it. A window that lost
# the focus to another keeps its failure: this acts only on no focus.
unfocused_turns=0
regain_focus() {
  if [ -n "$(xdotool getactivewindow 2>/dev/null)" ] && [ -n "$(title)" ]; then
    unfocused_turns=0
    return
  fi
  unfocused_turns=$((unfocused_turns + 1))
  [ "$unfocused_turns" -ge 40 ] || return
  local win
  win="$(xdotool search --name "^$1( — .*)?\$" 2>/dev/null | head -n1)"
  [ -n "$win" ] && xdotool windowactivate "$win" 2>/dev/null
  unfocused_turns=0
}

# Waits until the program is idle, whichever window is active.
wait_program_idle() {
  local end; end="$(wait_end)"
  until read_probe && [ "$probe_state" = idle ]; do
    [ "$SECONDS" -lt "$end" ] || failed "the program is not idle (it says ${probe_state:-nothing})"
    sleep 0.02
  done
}

# Waits until the count of the probe's field $1 (keys or clicks) passes $2;
# false when it did not within a few seconds (the program dropped it).
taken() {
  local field="probe_$1" i
  for i in $(seq 150); do
    read_probe
    [ "${!field}" -gt "$2" ] && return 0
    sleep 0.02
  done
  return 1
}

# Sends one input ($1: keys or clicks, then the xdotool command) once the
# program is idle on $walk_window, and waits until the program took it. Only
# when it was not taken (the probe's count did not move) is it sent again.
send_taken() {
  local field="$1" count tries=0
  shift
  wait_idle
  count="$probe_keys"
  [ "$field" = clicks ] && count="$probe_clicks"
  "$@" 2>/dev/null
  until taken "$field" "$count"; do
    tries=$((tries + 1))
    [ "$tries" -lt 5 ] || failed "\"$walk_window\" never took $*"
    wait_idle
    local now="$probe_keys"
    [ "$field" = clicks ] && now="$probe_clicks"
    [ "$now" = "$count" ] || break
    echo "$walk: \"$walk_window\" did not take $*: sent again" >&2
    "$@" 2>/dev/null
  done
  if [ "$field" = keys ] && [ "$probe_keywindow" != "$walk_window" ]; then
    failed "$* went to \"$probe_keywindow\", not to \"$walk_window\""
  fi
}

key() {
  local k
  for k in "$@"; do send_taken keys xdotool key "$k"; done
}
press() { key "$@"; }

type_text() {
  local text="$1" i
  for ((i = 0; i < ${#text}; i++)); do
    send_taken keys xdotool type -- "${text:i:1}"
  done
}

click_at() { send_taken clicks xdotool mousemove --window "$1" "$2" "$3" click 1; }

# One turn of the mouse wheel (up or down) at X,Y of the window W, once the
# program is idle on $walk_window. The program counts no wheel among its
# clicks: the walk then waits for what the turn moved.
#   wheel_at W X Y up|down
wheel_at() {
  local button=5
  [ "$4" = up ] && button=4
  wait_idle
  xdotool mousemove --window "$1" "$2" "$3" click "$button" 2>/dev/null
}

# Waits until the control named $1 (its VCL name) has the focus, and with
# $2, until its text is $2.
wait_focus() {
  local end; end="$(wait_end)"
  until read_probe && [ "$probe_state" = idle ] && [ "${probe_focus#* }" = "$1" ] &&
    { [ "$#" -lt 2 ] || [ "$probe_text" = "$2" ]; }; do
    [ "$SECONDS" -lt "$end" ] || failed "the focus is on \"$probe_focus\" (\"$probe_text\"), not on $1${2+ (\"$2\")}"
    sleep 0.02
  done
}

# The focus is seen on the screen. check_focus_indicator N waits until the
# control named N has the focus and photographs it; the control checked
# before it (on the same window) is photographed again now that it has lost
# the focus, and the two pictures must differ clearly: at least as many
# pixels as a frame of two pixels around it has (a focus frame or the entry
# colour; neither the faint dotted rectangle of old nor the style's thin
# line around a field reaches it). check_focus_left checks
# the last one so once the focus has moved on.
focus_mark_shot="" focus_mark_rect="" focus_mark_window="" focus_mark_name=""
focus_mark_crop() {
  local rect="$1" file="$2" x y w h
  IFS=, read -r x y w h <<<"$rect"
  import -window root -crop "${w}x${h}+${x}+${y}" +repage "$file" 2>/dev/null
}
check_focus_left() {
  [ -n "$focus_mark_shot" ] || return 0
  if [ "$walk_window" = "$focus_mark_window" ]; then
    wait_idle
    local off="$work/focus-mark-off.png" x y w h changed
    IFS=, read -r x y w h <<<"$focus_mark_rect"
    focus_mark_crop "$focus_mark_rect" "$off" || failed "no photograph of $focus_mark_name"
    changed="$(compare -metric AE -fuzz 10% "$focus_mark_shot" "$off" null: 2>&1)"
    changed="$(awk -v v="${changed%% *}" 'BEGIN { printf "%d", v }')"
    [ "$changed" -ge $((2 * (2 * (w + h) - 8))) ] ||
      failed "$focus_mark_name on \"$focus_mark_window\" shows no clear mark of the focus (${changed} of $((w * h)) pixels change)"
    echo "$walk: the focus on $focus_mark_name is seen (${changed} of $((w * h)) pixels)"
  fi
  focus_mark_shot=""
}
check_focus_indicator() {
  wait_focus "$1"
  local rect="$probe_focusrect"
  [ -n "$rect" ] || failed "the program names no place for the focus on $1"
  # The picture of the one before, now without the focus.
  check_focus_left
  step=$((step + 1))
  focus_mark_shot="$out/$(printf '%02d' "$step")-focus-$1.png"
  focus_mark_crop "$rect" "$focus_mark_shot" || failed "no photograph of $1"
  focus_mark_rect="$rect" focus_mark_window="$walk_window" focus_mark_name="$1"
}

# On a question: its default button and the one Tab leads to show the
# focus, then Tab goes round to the default button again for the keys that
# follow.
check_question_buttons_focus() {
  wait_idle
  local first="${probe_focus#* }"
  check_focus_indicator "$first"
  key Tab
  wait_idle
  check_focus_indicator "${probe_focus#* }"
  key_until_focus "$first" 3 Tab || failed "Tab did not lead back to $first on \"$walk_window\""
  check_focus_left
}

# A window the program has shown that the window manager left without the
# focus (the probe names it pending) while another keeps it: given the
# focus, as a user would with a click on it. So is the program's modal
# window while one of its other windows keeps the focus (the keys would go
# to a window that cannot take them). Called from the waits' loops on each
# turn; it acts only after the window stayed so for 40 turns.
pending_turns=0
activate_pending() {
  local want=""
  if read_probe; then
    want="$probe_pending"
    [ -n "$want" ] || want="$probe_modal"
  fi
  if [ -n "$want" ] && [ "$want" != "$(title)" ]; then
    pending_turns=$((pending_turns + 1))
    if [ "$pending_turns" -ge 40 ]; then
      local win
      win="$(xdotool search --name "^$want( — .*)?\$" 2>/dev/null | head -n1)"
      [ -n "$win" ] && xdotool windowactivate "$win" 2>/dev/null
      pending_turns=0
    fi
  else
    pending_turns=0
  fi
}

# Waits until the active window has that title and the program is idle on
# it; the keys that follow are for it.
wait_window() {
  local want="$1" now=""
  local end; end="$(wait_end)"
  unfocused_turns=0
  until [ "$SECONDS" -ge "$end" ]; do
    now="$(title)"
    if [ "$now" = "$want" ]; then
      walk_window="$want"
      wait_idle
      return 0
    fi
    # On a busy machine the window manager may leave a new window without
    # the focus (no window active at all): give it the focus, as a user
    # would with a click. A window that lost it to another stays a failure.
    if [ -z "$now" ]; then
      regain_focus "$want"
    else
      activate_pending
    fi
    sleep 0.05
  done
  failed "expected the window \"$want\", the active window is \"$now\""
}

# After a key that may close its window or open another: waits until the
# program is idle on whichever window has the keys now (a modal window it
# opened once that is active, or the one the window manager gave the keys
# after a window closed); $walk_window then names it.
wait_settled() {
  local end; end="$(wait_end)"
  until read_probe && [ "$probe_state" = idle ] && [ -z "$probe_pending" ] && [ -n "$probe_active" ] &&
    { [ -z "$probe_modal" ] || [ "$probe_modal" = "$probe_active" ]; } && [ "$(title)" = "$probe_active" ]; do
    [ "$SECONDS" -lt "$end" ] || failed "no window settled (the program says ${probe_state:-nothing} on \"$probe_active\", modal \"$probe_modal\"; active window \"$(title)\")"
    sleep 0.02
  done
  walk_window="$probe_active"
}

# Waits until the program settles on one of the windows named: while a
# window opens on a busy machine, the window manager can hand the keys to
# the one below it for a moment, and the program is idle there meanwhile.
wait_settled_on() {
  local end w; end="$(wait_end)"
  while :; do
    wait_settled
    for w in "$@"; do [ "$walk_window" = "$w" ] && return 0; done
    [ "$SECONDS" -lt "$end" ] || failed "the program settled on \"$walk_window\", not on any of: $*"
    sleep 0.02
  done
}

# Presses the key K until the window T has the keys (at most N presses);
# false when it never came. Each press goes to the window that has the
# keys then.
key_until() {
  local want="$1" n="$2" k="$3" i
  for ((i = 0; i < n; i++)); do
    wait_settled
    [ "$walk_window" = "$want" ] && return 0
    key "$k"
  done
  wait_settled
  [ "$walk_window" = "$want" ]
}

# Presses the key K until the window T no longer has the keys (at most N
# presses); false when it keeps them.
key_until_gone() {
  local gone="$1" n="$2" k="$3" i
  for ((i = 0; i < n; i++)); do
    wait_settled
    [ "$walk_window" != "$gone" ] && return 0
    key "$k"
  done
  wait_settled
  [ "$walk_window" != "$gone" ]
}

# Waits until the program has written the file F (it is not empty); false
# when it never does.
wait_file() {
  local end; end="$(wait_end)"
  until [ -s "$1" ]; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.05
  done
}

# Waits until the window W (an X window id) is no longer the active one.
wait_gone() {
  local end; end="$(wait_end)"
  while [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; do
    [ "$SECONDS" -lt "$end" ] || failed "the window \"$(title)\" stays active"
    activate_pending
    sleep 0.05
  done
}

# Waits until one of the windows T... is active and the program is idle on
# it, and answers which; the keys that follow are for it.
wait_one_of() {
  local end now="" t; end="$(wait_end)"
  while [ "$SECONDS" -lt "$end" ]; do
    now="$(title)"
    for t in "$@"; do
      if [ "$now" = "$t" ] && read_probe && [ "$probe_state" = idle ] && [ -z "$probe_pending" ] && [ "$probe_active" = "$t" ]; then
        walk_window="$t"
        return 0
      fi
    done
    sleep 0.05
  done
  failed "none of the windows $* is active (the active window is \"$now\")"
}

# Waits until the active window has that title and the program is idle on
# it (it has painted), then photographs it and checks that it is painted.
expect_window() {
  local want="$1" name="$2"
  wait_window "$want"
  step=$((step + 1))
  local shot
  shot="$out/$(printf '%02d' "$step")-$name.png"
  # The window may be between two states of the window manager for a
  # moment (a busy machine runs walks side by side): try again briefly.
  # A window shown again after one over it closed is painted once the X
  # server has asked the program for it (that may come after the program
  # went idle): it is photographed again until it is painted.
  local tries=0 colours=0
  while :; do
    if shoot_active "$shot"; then
      colours="$(convert "$shot" -format %k info:)"
      [ "${colours:-0}" -gt 8 ] && break
    fi
    tries=$((tries + 1))
    [ "$tries" -lt 50 ] || failed "the window \"$want\" is not painted (${colours:-no} colours)"
    sleep 0.1
    wait_idle
  done
  echo "$walk: $want ($colours colours)"
}

# Photographs the active window into $1. With no window active for a
# moment there is nothing to photograph: an import given no window would
# wait for a click to choose one, so it is not started.
shoot_active() {
  local w
  w="$(xdotool getactivewindow 2>/dev/null)"
  [ -n "$w" ] || return 1
  timeout 30 import -window "$w" "$1" 2>/dev/null
}

# The main menu's page shown now, 0 (the first) to 8, read off its category
# tabs (the light one among the dark ones down the left edge), or -1.
menu_page_shown() {
  local shot="$work/menu-page.png"
  shoot_active "$shot" || { echo -1; return; }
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
# checks each turn on the menu's category tabs.
menu_forward() {
  local n="$1" cur want before
  wait_window "業務の選択"
  cur="$(menu_page_shown)"
  [ "$cur" -ge 0 ] || failed "the menu's page cannot be read"
  want=$(( (cur + n) % 9 ))
  while [ "$cur" != "$want" ]; do
    before="$cur"
    key F6
    # The program has turned the page once it took the key; the screen
    # shows it once the window is painted again.
    local end; end="$(wait_end)"
    until cur="$(menu_page_shown)"; [ "$cur" != "$before" ]; do
      [ "$SECONDS" -lt "$end" ] || failed "F6 did not turn the menu's page (it shows $cur)"
      sleep 0.05
    done
  done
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
  # An empty but well-formed settings file: the window manager's own
  # defaults, and no "Openbox Syntax Error" window (an empty file is an XML
  # error, which it reports in a window of its own that may take the keys).
  printf '%s\n' '<?xml version="1.0" encoding="UTF-8"?>' \
    '<openbox_config xmlns="http://openbox.org/3.4/rc"></openbox_config>' >"$work/openbox-rc.xml"
  openbox --config-file "$work/openbox-rc.xml" >"$work/openbox.log" 2>&1 &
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
  # A display taken or lost at start on a busy machine gets further tries
  # on a fresh server, a little apart, before the walk gives up.
  local tries=0
  until start_x; do
    tries=$((tries + 1))
    if [ "$tries" -ge 6 ]; then
      cat "$work/xvfb.log" "$work/openbox.log" >&2
      echo "$walk: the window manager did not start" >&2
      exit 1
    fi
    echo "$walk: the window manager did not start on ${DISPLAY:-a new display}, trying a fresh X server" >&2
    sleep "$tries"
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
  # The walks read their results from it ($db), and the names its
  # screens show.
  find_demo_db
  read_demo_names
}

# The invoices' print-omission check runs at start and at exit: when a
# closing day up to the working date has passed with invoices of it not
# printed, it asks "確認" (はい/いいえ, はい with the focus) whether to look
# at them now. Whether it asks depends on the working date and the slips,
# so on the day a walk runs. A user who prints later answers いいえ.
# print_check_asks: whether the window that has the keys ($walk_window,
# settled) is that question. The demo company asks nothing else with はい
# first at start or exit (the peer PCs' master pack offers OK; the pending
# journals are asked about only where the company chose so at login or
# logout).
print_check_asks() {
  [ "$walk_window" = "確認" ] && read_probe && [ "${probe_focus#* }" = btnYes ]
}

# Waits for the window T, answering the print-omission check with いいえ
# when it asks first (T may be another question "確認"); the keys that
# follow are for T.
pass_print_check() {
  local want="$1"
  wait_one_of "$want" "確認"
  if print_check_asks; then
    echo "$walk: the print-omission check asks: いいえ"
    key n
  elif [ "$walk_window" != "$want" ]; then
    failed "\"確認\" came before \"$want\", not the print-omission check (focus \"$probe_focus\")"
  fi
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
  type_text ADMIN; key Return
  type_text "$password"; key Return

  # The revision notice comes once, until it is ticked as read.
  for _ in $(seq 600); do
    case "$(title)" in 改訂のお知らせ|本日の日付入力) break ;; esac
    sleep 0.1
  done
  if [ "$(title)" = "改訂のお知らせ" ]; then
    expect_window "改訂のお知らせ" notice
    # It opens on its close button, which shows the focus (photographed
    # again once Shift+Tab has taken the focus back); Enter only walks on,
    # from the button to the text, and Space on the button closes the
    # notice.
    check_focus_indicator btnClose
    key shift+Tab
    wait_idle
    [ "${probe_focus#* }" != btnClose ] || failed "Shift+Tab did not take the focus off 閉じる"
    check_focus_indicator "${probe_focus#* }"
    key Tab
    wait_focus btnClose
    key Return
    wait_focus memNewInfo
    [ "$(title)" = "改訂のお知らせ" ] || failed "Enter on 閉じる closed the notice"
    key Tab
    key Tab
    wait_focus btnClose
    key space
  fi

  expect_window "本日の日付入力" date
  # Era, year, month and day, then the OK button. The date offered is
  # today's; a walk whose figures hang on the day of its slips sets
  # processing_day, which is typed over the day: that day of the month
  # offered (the demo company's processing month) is its working date on
  # whatever day it runs.
  # With check_date_focus set, each part and the button are seen to hold
  # the focus on the way.
  local part
  for part in 1 2 3; do
    if [ -n "${check_date_focus:-}" ]; then
      wait_idle
      check_focus_indicator "${probe_focus#* }"
    fi
    key Return
  done
  [ -n "${check_date_focus:-}" ] && { wait_idle; check_focus_indicator "${probe_focus#* }"; }
  [ -n "${processing_day:-}" ] && type_text "$processing_day"
  key Return
  [ -n "${check_date_focus:-}" ] && { wait_idle; check_focus_indicator "${probe_focus#* }"; }
  # The working date as the screen shows it: the date screens of the
  # walk's slips offer it ($working_date_shown).
  field_text idtYMD
  working_date_shown="$field_shown"
  echo "$walk: the working date: $working_date_shown"
  key Return

  if [ -n "${1:-}" ]; then
    expect_window "$1" before-menu
    return
  fi
  pass_print_check "業務の選択"
  expect_window "業務の選択" menu
}

# Enter leads on ($1 Enters at most) to the trade kind of a new line, which
# starts empty on a sales slip and an estimate; 1 picks the first kind, and
# Enter goes on to the goods code.
enter_to_goods_code() {
  key_until_focus cbxTrade "$1" Return || return 1
  type_text 1; key Return
  key_until_focus edtGoodsCD 3 Return
}

# From the customer field of a slip or an estimate: a line for each
# argument "goods quantity price" (price "-": the one offered), each up to
# its price taken with Enter; Enter leads over the header fields and the
# rest of a line to the next goods code.
enter_goods_lines() {
  local line
  for line in "$@"; do
    set -- $line
    enter_to_goods_code 30 || failed "Enter did not lead to the goods code of goods $1"
    type_text "$1"; key Return
    expect_field edtGoodsCD "$1" edtGoodsNM "${demo_name[G$1]}"
    key_until_focus edtSuu 6 Return || failed "Enter did not lead from goods $1 to its quantity"
    type_text "$2"; key Return
    expect_field edtSuu "$(thousands "$2")"
    if [ "$3" != - ]; then
      type_text "$3"; key Return
      expect_field edtPrice1 "$(thousands "$3")"
    else
      key Return
    fi
  done
}

# A whole number as the screens show amounts: with a comma every three
# digits.
thousands() { printf '%s' "$1" | sed ':a;s/\B[0-9]\{3\}\>/,&/;ta'; }

# From the menu's first page: one credit sale entered by code (customer 1,
# goods 1, quantity 2, the rest as offered) and stored, then back to the
# menu. Enter leads over the header fields the company uses (staff,
# departments) to the fields named. $1: the suffix of the windows' titles
# (the peer program's "（ピアＰＣ）"), none on the main program.
enter_credit_sale() {
  local sfx="${1:-}"
  open_screen_by_number 11 "入力方式の選択$sfx" input-method
  type_text 2; key Return
  expect_window "本日の掛売上げ・取引の入力$sfx" slip-new
  type_text 1; key Return
  expect_field edtCstmCD 000001 edtCstmNM "${demo_name[C1]}"
  enter_to_goods_code 20 || failed "Enter did not lead from the customer to the goods code"
  type_text 1; key Return
  expect_field edtGoodsCD 1 edtGoodsNM "${demo_name[G1]}"
  key_until_focus edtSuu 6 Return || failed "Enter did not lead from the goods code to the quantity"
  type_text 2; key Return
  expect_field edtSuu 2
  # The price offered, as the line shows it ($sale_price).
  field_text edtPrice1
  sale_price="$field_shown"
  key Return Return Return
  expect_window "本日の掛売上げ・取引の入力$sfx" slip-line
  # The slip's figures as its foot shows them: the total before tax
  # ($sale_net, the one line's amount), the tax ($sale_tax) and the
  # total ($sale_total).
  field_text lblNukiTotal
  sale_net="$field_shown"
  field_text lblZeiTotal
  sale_tax="$field_shown"
  field_text lblTotal
  sale_total="$field_shown"
  echo "$walk: the sale: price $sale_price, $sale_net + tax $sale_tax = $sale_total"
  key F4
  key F4
  expect_window "確認$sfx" after-slip
  key Return
  expect_window "本日の掛売上げ・取引の入力$sfx" slip-next
  key F10
  expect_window "業務の選択$sfx" menu-after-slip
}

# From the menu page of the basic information: stores a new goods item
# with the code $1 and the name $2 (its stock kept, the default of a new
# item, and a first selling price of 1000) and comes back to the menu.
store_new_goods() {
  open_screen_by_number 21 "商品台帳" goods-new
  type_text "$1"; key Return
  type_text "$2"
  key F6; key F6
  key Return; key Return; key Return; key Return
  key Return; key Return
  type_text 1000; key Return
  key F4
  expect_window "確認" goods-store-question
  key Return
  expect_window "商品台帳" goods-stored
  key F10
  expect_window "業務の選択" menu-after-goods
}

end_qbmain() {
  key F10
  # Until the program has ended: the print-omission check may ask first.
  local end; end="$(wait_end)"
  while kill -0 "$main" 2>/dev/null; do
    [ "$SECONDS" -lt "$end" ] || failed "F10 did not end the program (the active window is \"$(title)\")"
    if read_probe && [ "$probe_state" = idle ] && [ -z "$probe_pending" ] && [ "$probe_active" = "確認" ] &&
      [ "$(title)" = "確認" ]; then
      walk_window="確認"
      print_check_asks || failed "F10 on the menu asks \"確認\", not the print-omission check (focus \"$probe_focus\")"
      echo "$walk: the print-omission check asks at exit: いいえ"
      key n
    fi
    sleep 0.05
  done
  wait "$main"
  local rc=$?
  [ "$rc" -eq 0 ] || failed "the program ended with exit code $rc"
}

walk_passed() {
  [ -n "${QB_WALK_KEEP:-}" ] || rm -rf "$out"
  echo "$walk: passed"
}

# Waits for a second window titled $1 beside the window $2, photographs it
# as $3 and closes it with 閉じる(&C).
preview_and_close() {
  local preview=""
  for _ in $(seq 300); do
    for w in $(xdotool search --onlyvisible --name "^$1" 2>/dev/null); do
      [ "$w" != "$2" ] && preview="$w"
    done
    [ -n "$preview" ] && break
    sleep 0.1
  done
  [ -n "$preview" ] || failed "no preview of $1"
  # The preview has the keys once the program is idle on it.
  local beside="$walk_window" t
  t="$(xdotool getwindowname "$preview" 2>/dev/null)"
  wait_window "${t%% — *}"
  [ "$(xdotool getactivewindow)" = "$preview" ] || failed "the preview does not have the keys"
  step=$((step + 1))
  import -window "$preview" "$out/$(printf '%02d' "$step")-$3.png" 2>/dev/null || failed "no screenshot of the preview"
  key alt+c
  shown() { xdotool search --onlyvisible --name "^$1" 2>/dev/null | grep -qx "$preview"; }
  for _ in $(seq 100); do shown "$1" || break; sleep 0.1; done
  shown "$1" && failed "the preview did not close"
  walk_window="$beside"
}

# Presses the key K until the control NAME has the focus (at most N
# presses), on the window $walk_window; false when it never gets it.
#   key_until_focus NAME N K
key_until_focus() {
  local name="$1" n="$2" k="$3" i
  for ((i = 0; i <= n; i++)); do
    wait_idle
    read_probe && [ "${probe_focus#* }" = "$name" ] && return 0
    [ "$i" -lt "$n" ] && key "$k"
  done
  return 1
}

# Presses the key K until the button NAME has the focus (at most N
# presses), then the space bar: Enter walks on over the buttons of most
# dialogs as over their fields, and only Space presses one. The button
# clicks when the key is let go, after the key was taken, so the caller
# waits for the window the click opens (wait_settled_on or expect_window)
# before its next key.
#   space_on_button NAME N K
space_on_button() {
  key_until_focus "$1" "$2" "$3" || failed "$3 did not lead to $1 on \"$(title)\""
  key space
}

# space_on_button, then waits until the program settles on a window other
# than the one the button is on, though it may bear the same title (a
# print dialog named as the conditions it prints).
#   space_to_another_window NAME N K
space_to_another_window() {
  local before end
  before="$(xdotool getactivewindow 2>/dev/null)"
  space_on_button "$@"
  end="$(wait_end)"
  while :; do
    wait_settled
    [ "$(xdotool getactivewindow 2>/dev/null)" != "$before" ] && return 0
    [ "$SECONDS" -lt "$end" ] || failed "$1 opened no window over \"$walk_window\""
    sleep 0.02
  done
}

# From the menu: the pending journals (page I, 1) up to the date offered
# (era, year, month, day, then Space on ＯＫ); the keys that follow are for
# the list.
open_pending_journals() {
  menu_forward 8
  open_screen_by_number 1 "検索条件指定" pending-conditions
  key Return Return Return Return
  key space
  expect_window "滞留仕訳データ一覧" pending
}

# On the pending journals: 仕訳作成 (Ctrl+F1) makes the newest generation's
# journal pair as the file $1 (.slp; the .cls beside it) and comes back to
# the list. The dialog shows the period and opens on ＯＫ, which shows
# the focus: Space presses it; then the save dialog takes the name.
make_journal_pair() {
  key ctrl+F1
  expect_window "仕訳データの作成" make
  check_focus_indicator btnOK
  key Tab
  wait_idle
  [ "${probe_focus#* }" != btnOK ] || failed "Tab did not take the focus off ＯＫ"
  check_focus_indicator "${probe_focus#* }"
  key shift+Tab
  wait_focus btnOK
  key space
  expect_window "名前を付けて保存" save-dialog
  type_text "$1"
  # the name field's completion may take the first Enter: the dialog stays
  key Return
  wait_program_idle
  [ "$probe_active" = "名前を付けて保存" ] && key Return
  expect_window "滞留仕訳データ一覧" pending-after
  [ -s "$1" ] && [ -f "${1%.slp}.cls" ] || failed "no journal file pair was written"
}

# Presses Enter until the control NAME (its VCL name) has the focus, at
# most N times; fails the walk when it never gets it. For entries whose
# optional fields (staff, department) a company may or may not use.
enter_until_focus() {
  key_until_focus "$1" "$2" Return || wait_focus "$1"
}

# Turns the main menu to its page N (0 the first) with F6.
menu_to_page() {
  local cur
  wait_window "業務の選択"
  cur="$(menu_page_shown)"
  [ "$cur" -ge 0 ] || failed "the menu's page cannot be read"
  menu_forward $(( ($1 - cur + 9) % 9 ))
}

# From the menu: one credit purchase of supplier $1 entered by
# code, one line of goods $2 in quantity $3 at the goods' price, stored,
# then back to the menu.
enter_credit_purchase() {
  menu_to_page 1
  open_screen_by_number 1 "入力方式の選択" purchase-input-method
  type_text 2; key Return
  expect_window "本日の掛仕入れ・取引の入力" purchase-new
  wait_focus edtCstmCD
  type_text "$1"; key Return
  enter_until_focus cbxTrade 8
  type_text 1; key Return
  enter_until_focus edtGoodsCD 3
  type_text "$2"; key Return
  enter_until_focus edtSuu 4
  type_text "$3"; key Return
  enter_until_focus edtTekiyo 3
  expect_window "本日の掛仕入れ・取引の入力" purchase-line
  key_until "確認" 5 F4 || failed "F4 did not lead to the store question"
  expect_window "確認" purchase-question
  key Return
  expect_window "本日の掛仕入れ・取引の入力" purchase-stored
  key F10
  expect_window "業務の選択" menu-after-purchase
}

# From the menu: one cash payment of $2 yen to the supplier on line $1 of
# the supplier list, stored, back at the menu.
enter_cash_payment() {
  menu_to_page 3
  open_screen_by_number 1 "仕入先一覧" payment-suppliers
  type_text "$1"; key Return
  key F4
  expect_window "本日の買掛支払・現金" payment-rows
  type_text "$2"; key Return
  # The department the demo company asks for.
  expect_window "部門コードの入力" payment-department
  type_text 1; key Return
  wait_window "本日の買掛支払・現金"
  type_text "walk"; key Return
  key Return
  expect_window "確認" payment-question
  key Return
  expect_window "業務の選択" menu-after-payment
}

# In a plan calendar ($1 its title): the first day with plans in this or
# the next months (F12 turns the month), opened with Enter to the plan
# screen $2; fails the walk when there is none.
open_first_plan_day() {
  local m d
  for m in 0 1 2 3; do
    [ "$m" -gt 0 ] && key F12
    wait_window "$1"
    for d in $(seq 32); do
      key Return
      wait_settled_on "$1" "$2"
      [ "$walk_window" = "$2" ] && return 0
      key Down
    done
  done
  failed "no day with plans in \"$1\""
}

# From the menu: the cashier's approval (D2_2) on the first day with plans,
# its first partner approved with the space bar; back at the menu.
approve_first_plan() {
  menu_to_page 3
  open_screen_by_number 12 "出納承認処理（カレンダー表示）" approval-calendar
  open_first_plan_day "出納承認処理（カレンダー表示）" "出納承認処理（支払先別表示）"
  expect_window "出納承認処理（支払先別表示）" approval-day
  key space
  expect_window "出納承認処理（支払先別表示）" approval-approved
  key F10
  expect_window "業務の選択" menu-after-approval
}

# In the general transfer data (D2_3): Enter makes the data of the row
# chosen; the banking-link program is not installed here, which the
# program reports; then back at the menu.
make_transfer_without_program() {
  key Return
  expect_window "警告" program-missing
  key Return
  expect_window "総合振込依頼書の作成" transfer-not-made
  key F10
  expect_window "業務の選択" menu-after-transfer
}

# Waits until the PDF file $1 is written; where the box asked to open it
# and nothing here opens a PDF, the program's warning that says so (before
# or after the file is whole) is answered. False when no file comes.
wait_pdf_saved() {
  local end; end="$(wait_end)"
  until [ -s "$1" ]; do
    if read_probe && [ "$probe_active" = "警告" ] && [ "$(title)" = "警告" ]; then
      walk_window="警告"
      key Return
    fi
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.05
  done
  wait_settled
  [ "$walk_window" = "警告" ] && key Return
  return 0
}

# The PDF tools the walks read written files with; fails naming the one
# that is missing.
need_pdf_tools() {
  local tool
  for tool in pdftotext pdftoppm pdfinfo; do
    command -v "$tool" >/dev/null 2>&1 || failed "$tool is missing (scripts/setup installs poppler-utils)"
  done
}

# In a print dialog ($walk_window) on a machine without a printer:
# "印刷開始" says so (the error box, answered) and the dialog stays; its
# "PDF" button asks for the file, written to $1 and not opened. Enter
# walks the dialog's fields to "印刷開始": the first $2 Enters move within
# the dialog (no box is looked for after them), the rest are watched.
print_dialog_to_pdf() {
  local i dialog="$walk_window"
  for i in $(seq "${2:-0}"); do key Return; done
  key_until "エラー" 12 Return || failed "printing without a printer did not say so ($dialog)"
  key Return
  wait_window "$dialog"
  key Tab; key Return
  wait_window "PDFファイルに名前を付けて保存"
  key ctrl+a
  type_text "$1"
  key alt+o; key Return
  wait_pdf_saved "$1" || failed "no PDF was written to $1"
  wait_window "$dialog"
}

# The menu's number field: emptied first, then a number and Enter.
menu_number() {
  key BackSpace BackSpace
  type_text "$1"; key Return
}

# Opens the screen number N of the menu page shown (N typed into the menu's
# number field, then Enter) and waits until its window T has the keys and
# the program is idle on it; with a name S the window is photographed as S.
open_screen_by_number() {
  menu_number "$1"
  if [ $# -ge 3 ]; then
    expect_window "$2" "$3"
  else
    wait_window "$2"
  fi
}

# The text of a PDF on one line, blanks squeezed, a figure's yen sign and
# unit apart from it.
pdf_text() { pdftotext -layout "$1" - | sed 's/\([0-9]\)円/\1 円/g; s/[¥￥]\([0-9]\)/¥ \1/g' | tr -s ' \n' '  '; }

# Checks the PDF $1 (its name in the failures $2): it has $3 pages (any:
# as many as it takes), its text holds every one of the rest of the
# arguments; it and its pages, rendered at 100 dpi, are kept in the
# output folder's pages/ (with the photographs of a failed walk).
check_pdf() {
  local pdf="$1" name="$2" pages="$3" text tight n want
  shift 3
  mkdir -p "$out/pages"
  cp "$pdf" "$out/pages/$name.pdf"
  pdftoppm -r 100 -png "$pdf" "$out/pages/$name" || failed "the $name's pages were not rendered"
  n="$(pdfinfo "$pdf" 2>/dev/null | sed -n 's/^Pages: *//p')"
  [ "$pages" = any ] || [ "$n" = "$pages" ] || failed "the $name has ${n:-no} pages, not $pages"
  text=" $(pdf_text "$pdf") "
  # Headings are spaced out on the forms ("数 量"): words are looked for
  # without blanks, figures as whole words.
  tight="${text// /}"
  for want in "$@"; do
    case "$want" in
      [0-9]*) [[ "$text" == *" $want "* ]] ;;
      *) [[ "$tight" == *"${want// /}"* ]] ;;
    esac || failed "the $name lacks \"$want\": $text"
  done
  echo "$walk: $name: $n pages"
}

# In a print dialog ($walk_window) where the only printer writes files
# (QB_FILE_PRINTERS): Enter walks the dialog's fields to "印刷開始" (the
# first $2 Enters move within the dialog and are not watched), which asks
# for the file. The question has the keys, titled by its own title and the
# document it is for ($3) alone, with no progress window "印刷中" standing
# over it (that window stays above every other); the file it proposes is
# kept in $proposed_file; the file is named $1 and written.
print_on_file_printer() {
  local i dialog="$walk_window"
  for i in $(seq "${2:-0}"); do key Return; done
  file_question "$3" 12 Return
  key ctrl+a
  type_text "$1"; key Return
  wait_pdf_saved "$1" || failed "the file printer wrote no PDF to $1 ($dialog)"
}

# Presses $3 (at most $2 times) until the file question of a print on the
# file printer has the keys: titled "PDFファイルに名前を付けて保存 - $1" as
# a whole (the document it asks the file for), with no progress window
# over it; $proposed_file is the file it proposes.
file_question() {
  local want="PDFファイルに名前を付けて保存 - $1" whole
  key_until "$want" "$2" "$3" ||
    failed "no file question for \"$1\" came (the active window is \"$(title)\")"
  [ -z "$(xdotool search --onlyvisible --name '^印刷中$' 2>/dev/null)" ] ||
    failed "the progress window stands over the file question for \"$1\""
  whole="$(xdotool getactivewindow getwindowname 2>/dev/null)"
  [ "$whole" = "$want" ] || failed "the file question for \"$1\" is titled \"$whole\", not by its own title alone"
  field_text edtFileName
  proposed_file="$field_shown"
  echo "$walk: the file question for $1 proposes $proposed_file"
}

# From the menu's first page: 33 prints the invoices; the issue kind and
# the print kind as offered, the closing date's day 20, on to the form
# choice (the one offered) and to the print dialog, photographed as $1.
open_invoice_print_of_20th() {
  open_screen_by_number 33 "請求書の印刷" invoice-conditions
  key Return Return Return Return Return
  type_text 20; key Return
  space_on_button btnPrtStr 6 Return
  wait_settled_on "帳表の選択"
  space_on_button btnOK 4 Tab
  expect_window "請求書の印刷" "$1"
}
