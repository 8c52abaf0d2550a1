#!/usr/bin/env bash
# The server edition with two workstations of one user on one computer, as
# the README sets them up (QB_SERVER=1 scripts/run, and a second one with
# QB_WORKSTATION=2): the first keeps a credit sale open with customer
# 000001 typed, not stored; on the second, the bulk goods deletion is
# refused with the first named (its user and computer) and the goods stay,
# and the bulk customer deletion offers 000001 without its check box and
# says why. Once the first has left its slip, the goods deletion runs.
#
#   server_workstations.sh <qbmain> <output folder>
set -uo pipefail
walk=server_workstations
qbmain="$1"
out="$2"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/desktop_lib.sh"

start_desktop
# This walk's own database server in its user folder, ended with the walk;
# the demo company of the server edition on it.
scripts="$here/../../scripts"
server="$(QB_FB_WATCH_PID=$$ "$scripts/fbserver" start)" || failed "the database server did not start"
"$qbmain" --demo-setup-server "$server" "$("$scripts/fbserver" folder)" >"$work/setup-server.txt" 2>&1 ||
  { cat "$work/setup-server.txt" >&2; failed "the server's demo company could not be made"; }
password="$(sed -n 's/^demo administrator: user ADMIN password //p' "$work/setup-server.txt")"
[ -n "$password" ] || failed "no administrator password was printed for the server's company"
# Both workstations start as the README says, on this build.
build_dir="$(cd "$(dirname "$qbmain")/../.." && pwd)"
run_workstation() {
  QB_NO_SETUP=1 QB_NO_BUILD=1 QB_BUILD_DIR="$build_dir" QB_SERVER=1 "$scripts/run" "$@"
}

# Each workstation tells the walk what it shows in a probe of its own.
first_probe="$work/probe-first"
second_probe="$work/probe-second"
# Whether the program $1 shows a window titled $2.
shows_window() {
  local w name
  for w in $(xdotool search --pid "$1" --onlyvisible --name . 2>/dev/null); do
    name="$(xdotool getwindowname "$w" 2>/dev/null)"
    [ "${name%% — *}" = "$2" ] && return 0
  done
  return 1
}
# The keys go to the workstation of probe $1 and program $2 again: its
# window titled $3 is activated, as a user's click on it would.
to_workstation() {
  export QB_WALK_PROBE="$1"
  main="$2"
  local w name end
  # A window shown again as another one closes may take a moment to be
  # mapped: looked for until it is.
  end="$(wait_end)"
  while :; do
    for w in $(xdotool search --pid "$2" --onlyvisible --name . 2>/dev/null); do
      name="$(xdotool getwindowname "$w" 2>/dev/null)"
      if [ "${name%% — *}" = "$3" ]; then
        xdotool windowactivate "$w" 2>/dev/null
        return 0
      fi
    done
    [ "$SECONDS" -lt "$end" ] || break
    sleep 0.1
  done
  failed "the workstation $2 shows no window \"$3\""
}

# The first workstation: a credit sale open.
export QB_WALK_PROBE="$first_probe"
run_workstation >"$work/qbmain.log" 2>&1 &
first=$!
main=$first
pids+=($first)
login_to_menu
open_screen_by_number 11 "入力方式の選択" first-input-method
type_text 2; key Return
expect_window "本日の掛売上げ・取引の入力" first-slip
# Customer 000001 typed into the slip's head; the slip is not stored.
type_text 1; key Return
expect_field edtCstmCD 000001

# The second workstation, the same user on the same computer.
export QB_WALK_PROBE="$second_probe"
QB_WORKSTATION=2 QB_WORKSTATION_ROOT="$work/user2" run_workstation >"$work/qbmain2.log" 2>&1 &
second=$!
main=$second
pids+=($second)
login_to_menu
# ﾂｰﾙ(&T), 商品の一括削除(&I); F2 lists the goods, row 1 is chosen and an
# empty Enter takes the choice.
delete_first_goods() {
  key alt+t
  key i
  expect_window "商品情報の一括削除" "$1-bulk-delete"
  key F2
  expect_window "商品一覧" "$1-goods-list"
  type_text 1; key Return
  key Return
  expect_window "商品情報の一括削除" "$1-chosen"
  expect_field lblCount "全 1件"
  key_until_focus btnDelete 10 Tab || failed "Tab did not lead to 削除開始"
  key Return
  expect_window "警告" "$1-delete-warning"
  # 続行 (the warning stands on 中止).
  key shift+Tab
  key Return
}
delete_first_goods second
# Refused: the first workstation's slip is open, the message names it.
expect_window "情報" second-refused
expect_in_field lblMsg "ユーザADMIN" lblMsg "掛売上げ" lblMsg "業務を行っているため"
key Return
expect_window "商品情報の一括削除" second-after-refusal
expect_field lblCount "全 1件"
key Escape
expect_window "業務の選択" second-menu
# ﾂｰﾙ(&T), 得意先の一括削除(&T): the customer the first workstation types
# is not offered for deletion, and the information tells why.
key alt+t
key t
expect_window "情報" second-customer-refused
expect_in_field lblMsg "チェックボックスが表示されていない得意先" lblMsg "現在処理中のため削除できません"
key Return
expect_window "得意先の一括削除" second-customer-list
key F10
expect_window "業務の選択" second-menu-after-customers

# The first leaves its slip without a line; the deletion runs.
to_workstation "$first_probe" "$first" "本日の掛売上げ・取引の入力"
expect_window "本日の掛売上げ・取引の入力" first-slip-again
key F10
# The window manager may give the keys to the other workstation once the
# slip is gone: they are taken back to this one's menu.
slip_end="$(wait_end)"
until ! shows_window "$first" "本日の掛売上げ・取引の入力"; do
  [ "$SECONDS" -lt "$slip_end" ] || failed "F10 did not close the first workstation's slip"
  sleep 0.1
done
to_workstation "$first_probe" "$first" "業務の選択"
expect_window "業務の選択" first-menu

to_workstation "$second_probe" "$second" "業務の選択"
expect_window "業務の選択" second-menu-again
delete_first_goods second-again
expect_window "商品情報の一括削除" second-after-deletion
expect_field lblCount "全 0件"
key Escape
expect_window "業務の選択" second-menu-end
end_qbmain
to_workstation "$first_probe" "$first" "業務の選択"
expect_window "業務の選択" first-menu-end
end_qbmain
walk_passed
