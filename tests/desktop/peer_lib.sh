#!/usr/bin/env bash
# Shared by the peer walks, sourced after desktop_lib.sh: the steps of the
# peer exchange through the screens of both programs on one machine, the
# main program as the master PC and qbpeer, with a user folder of its own,
# as its peer PC.
#
#   peer_address             $ip: this PC's address as the programs take it
#   tab_to NAME [N]          Tab until the control NAME has the focus
#   sql_value                the first V=... that demo_sql prints for stdin
#   master_share_and_register
#                            from the master's menu: Tools, peer to peer,
#                            the sharing settings with the set-up medium
#                            $medium, this PC registered as its peer PC;
#                            back at the menu
#   master_end_with_pack     F10 on the menu, the master pack made, ended
#   peer_start_and_copy      qbpeer started on the user folder $peer: the
#                            master's folders from $medium, the company
#                            choice offering 001 and no server company,
#                            the company copied, registered and logged
#                            into; at the peer's menu
#   peer_send N              the slips entered on the peer sent (tool 2);
#                            back at the peer's menu
#   peer_end                 F10 ends qbpeer
#   master_start_to_notice   qbmain started and logged in up to the notice
#                            of the sets that arrived
#   grid_rows [N]            the rows of the grid with the focus, read
#                            through the probe from its first, one line
#                            each (cells separated by tabs), at most N
#   wait_ended WHAT          waits until the program $main ended with exit 0

# The window titles of the peer program carry this suffix.
sfx="（ピアＰＣ）"

# This PC's address as the programs take it: the first IPv4 address of an
# interface that is up, not a loopback one.
peer_address() {
  ip="$(ip -4 -o addr show up 2>/dev/null | awk '{ split($4, a, "/"); if (a[1] !~ /^127\./) { print a[1]; exit } }')"
  [ -n "$ip" ] || ip="$(hostname -I 2>/dev/null | tr ' ' '\n' | grep -E '^[0-9]+(\.[0-9]+){3}$' | grep -v '^127\.' | head -n1)"
  [ -n "$ip" ] || ip="$(getent ahostsv4 "$(hostname)" 2>/dev/null | awk '$1 !~ /^127\./ { print $1; exit }')"
  [ -n "$ip" ] || failed "this machine has no network address for the peer registration"
}

sql_value() {
  demo_sql | sed -n 's/.*V=\([^ ]*\).*/\1/p' | head -n1
}

# Waits until the control NAME has the focus, pressing Tab (at most N
# times) while another has it.
tab_to() {
  local name="$1" n="${2:-12}" i
  for ((i = 0; i < n; i++)); do
    wait_program_idle
    [ "${probe_focus#* }" = "$name" ] && return 0
    key Tab
  done
  wait_focus "$name"
}

wait_ended() {
  for _ in $(seq 600); do kill -0 "$main" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$main" 2>/dev/null && failed "$1 did not end"
  wait "$main" || failed "$1 ended with an error"
}

master_share_and_register() {
  local cfg="$QB_USER_ROOT/config" a b c d part
  # Tools, peer to peer: the registration of the peer PCs.
  key alt+t
  key p
  expect_window "ピアＰＣの登録" peer-registration
  # Tool 7, the sharing settings: this PC becomes the master PC.
  key ctrl+F7
  expect_window "共有設定" sharing-settings
  wait_focus btnOK
  # Space presses ＯＫ (Enter would walk on from it).
  key space
  # The medium: the folder dialog's field, filled with the home folder,
  # takes the medium's folder.
  wait_focus edtFolder
  key ctrl+a
  type_text "$medium"
  key Return
  # No network sharing here: the medium is written, the sharing step
  # is told as failed (768) and the peer PCs of this PC use the folders.
  expect_window "エラー" sharing-failed
  key Return
  expect_window "ピアＰＣの登録" peer-registration-shared
  tr -d '\r' <"$cfg/P2P/MSTPC.INI" | grep -qx "SETUP=1" || failed "this PC was not made the master PC"
  [ -s "$medium/QBMSTPC.INI" ] || failed "no set-up medium was written"
  # The peer: this PC's address, a PC name and its administrator.
  IFS=. read -r a b c d <<<"$ip"
  for part in "$a" "$b" "$c" "$d"; do type_text "$part"; key Return; done
  type_text PEER-1; key Return
  type_text ADMIN; key Return
  expect_window "ピアＰＣの登録" peer-registered
  key F10
  expect_window "確認" registration-store
  key Return
  expect_window "業務の選択" menu-after-registration
  tr -d '\r' <"$cfg/P2P/MSTPC.INI" | grep -qx "PC001=$ip" || failed "the peer PC was not registered"
}

master_end_with_pack() {
  key F10
  # The invoices' print-omission question may come first, on some days.
  pass_print_check "確認"
  expect_window "確認" pack-question
  wait_focus btnOk
  key Return
  wait_ended "the master"
  [ -f "$QB_USER_ROOT/config/P2P/DATA001/QBMST001.lzh" ] || failed "no master pack"
}

peer_start_and_copy() {
  mkdir -p "$peer"
  QB_USER_ROOT="$peer" "$qbpeer" QB "" "" 001 "" "" >"$work/qbpeer.log" 2>&1 &
  main=$!
  pids+=($main)
  # The master's folders: the set-up medium given as its folder.
  expect_window "ネットワークドライブの割り当て$sfx" drive-assignment
  tab_to btnOk
  # Space presses ＯＫ (Enter would walk on from it).
  key space
  # The folder dialog carries the window's caption.
  wait_window "ネットワークドライブの割り当て"
  wait_focus edtFolder
  key ctrl+a
  type_text "$medium"
  key Return
  expect_window "会社の選択$sfx" peer-company
  tr -d '\r' <"$peer/config/QB2.INI" | grep -q "^MSTDATA1=[D-Y]$" || failed "the exchange drive was not assigned"
  # The master's standalone company is offered; a company of the server
  # edition that the master's registry also holds is not a peer's company.
  grid_rows 10 >"$work/peer-companies.rows"
  grep -q $'\t001\t' "$work/peer-companies.rows" || failed "the company choice does not offer 001: $(cat "$work/peer-companies.rows")"
  grep -q $'\t004\t' "$work/peer-companies.rows" && failed "the company choice offers the server company 004: $(cat "$work/peer-companies.rows")"
  key ctrl+Home
  key Return
  expect_window "複写確認$sfx" get-question
  key Return
  expect_window "会社の登録$sfx" company-registration
  # The company is new on this PC: registered as the master names it, with
  # "登録" after the six fields.
  key Return Return Return Return Return Return
  key Return
  expect_window "パスワードの入力$sfx" peer-login
  type_text ADMIN; key Return
  type_text "$password"; key Return
  expect_window "本日の日付入力$sfx" peer-date
  key Return Return Return
  [ -n "${processing_day:-}" ] && type_text "$processing_day"
  key Return Return
  expect_window "業務の選択$sfx" peer-menu
}

peer_send() {
  key ctrl+F2
  expect_window "送信確認$sfx" "peer-send-question-$1"
  key Return
  # The send's own messages, if any, until the menu has the keys again.
  key_until "業務の選択$sfx" 5 Return || failed "the send did not come back to the menu"
  expect_window "業務の選択$sfx" "peer-menu-after-send-$1"
}

peer_end() {
  key F10
  wait_ended "qbpeer"
}

master_start_to_notice() {
  "$qbmain" QB "" "" 001 "" "" >"$work/qbmain.log" 2>&1 &
  main=$!
  pids+=($main)
  login_to_menu "お知らせ"
}

grid_rows() {
  local n="${1:-50}" i last
  key ctrl+Home
  wait_program_idle
  last="$probe_text"
  printf '%s\n' "$last"
  for ((i = 1; i < n; i++)); do
    key Down
    wait_program_idle
    [ "$probe_text" = "$last" ] && break
    last="$probe_text"
    printf '%s\n' "$last"
  done
}
