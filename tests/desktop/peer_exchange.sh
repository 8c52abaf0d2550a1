#!/usr/bin/env bash
# The peer exchange's round trip on a real X server, by keyboard, from the
# demo company as it is made and through the screens of both programs only:
# the main program makes this PC the master PC (Tools, peer to peer, the
# sharing settings, whose set-up medium is a folder given in the drive
# dialog) and registers this PC as its peer PC; at its end it makes the
# master pack. qbpeer, with a user folder of its own as a second PC has,
# assigns the master's two folders from that medium, copies the masters
# (the company is registered, logged into and opened in the peer window),
# takes two credit sales, each sent before the master reads (the second
# set carries the first sale again). The master reads both sets: each sale
# is posted once, the first one's second copy is set aside as read
# already; the customer's balance, the goods' stock, the slips and the
# exchange log with the lines of both sides show them.
#
#   peer_exchange.sh <qbmain> <output folder>     (qbpeer lies beside qbmain)
set -uo pipefail
walk=peer_exchange
qbmain="$1"
out="$2"
qbpeer="$(dirname "$qbmain")/qbpeer"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"
[ -x "$qbpeer" ] || failed "no qbpeer beside $qbmain"

# This PC's address as the programs take it: the first IPv4 address of an
# interface that is up, not a loopback one.
ip="$(ip -4 -o addr show up 2>/dev/null | awk '{ split($4, a, "/"); if (a[1] !~ /^127\./) { print a[1]; exit } }')"
[ -n "$ip" ] || ip="$(hostname -I 2>/dev/null | tr ' ' '\n' | grep -E '^[0-9]+(\.[0-9]+){3}$' | grep -v '^127\.' | head -n1)"
[ -n "$ip" ] || ip="$(getent ahostsv4 "$(hostname)" 2>/dev/null | awk '$1 !~ /^127\./ { print $1; exit }')"
[ -n "$ip" ] || failed "this machine has no network address for the peer registration"

# The sale typed on the peer: customer 1, goods 1, quantity 2.
processing_day=10
start_desktop
find_demo_db
master="$QB_USER_ROOT"
cfg="$master/config"
# The set-up medium: an empty folder standing for the USB stick.
medium="$work/medium"
mkdir -p "$medium"

sql_value() {
  demo_sql | sed -n 's/.*V=\([^ ]*\).*/\1/p' | head -n1
}
stock_of_goods_1() {
  echo "SELECT 'V=' || JI_STOCK_SU FROM QB_GODSMSTR WHERE GOODS_CD = '1';" | sql_value
}
balance_of_customer_1() {
  echo "SELECT 'V=' || TODAY_ZAN FROM QB_TOKUMSTR WHERE CSTM_CD = 1;" | sql_value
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

# --- The master PC -------------------------------------------------------
start_qbmain_to_menu
# Tools, peer to peer: the registration of the peer PCs.
key alt+t
key p
expect_window "ピアＰＣの登録" peer-registration
# Tool 7, the sharing settings: this PC becomes the master PC.
key ctrl+F7
expect_window "共有設定" sharing-settings
wait_focus btnOK
key Return
# The medium: the drive dialog takes a folder in place of a drive.
wait_focus cmbDrive
tab_to edtFolder
type_text "$medium"
key Return
# No network sharing here: the peer PCs of this PC use the folders.
expect_window "情報" no-samba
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
# The status list of the peer PCs (71 on the auxiliary page) opens now.
menu_forward 8
type_text 71; key Return
expect_window "ピアＰＣの処理状況の確認" peer-status-empty
key F10
expect_window "業務の選択" menu-after-first-status
# At its end the master makes the pack the peer copies.
key F10
pass_print_check "確認"
expect_window "確認" pack-question
wait_focus btnOk
key Return
for _ in $(seq 600); do kill -0 "$main" 2>/dev/null || break; sleep 0.1; done
kill -0 "$main" 2>/dev/null && failed "the master did not end"
wait "$main" || failed "the master ended with an error"
[ -f "$cfg/P2P/DATA001/QBMST001.lzh" ] || failed "no master pack"
balance_before="$(balance_of_customer_1)"
stock_before="$(stock_of_goods_1)"
last_seq="$(echo "SELECT 'V=' || COALESCE(MAX(DENPYO_SEQ), 0) FROM QB_URDENPYO;" | sql_value)"
[ -n "$balance_before" ] && [ -n "$stock_before" ] && [ -n "$last_seq" ] || failed "the master's figures cannot be read"

# --- The peer PC ---------------------------------------------------------
peer="$work/peer"
mkdir -p "$peer"
QB_USER_ROOT="$peer" "$qbpeer" QB "" "" 001 "" "" >"$work/qbpeer.log" 2>&1 &
main=$!
pids+=($main)
sfx="（ピアＰＣ）"
# The master's folders: two drives proposed, the set-up medium given as
# its folder.
expect_window "ネットワークドライブの割り当て$sfx" drive-assignment
tab_to btnOk
key Return
# The drive dialog carries the window's caption.
wait_window "ネットワークドライブの割り当て"
wait_focus cmbDrive
tab_to edtFolder
type_text "$medium"
key Return
expect_window "会社の選択$sfx" peer-company
tr -d '\r' <"$peer/config/QB2.INI" | grep -q "^MSTDATA1=[D-Y]$" || failed "the exchange drive was not assigned"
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
type_text "$processing_day"
key Return Return
expect_window "業務の選択$sfx" peer-menu
# Two credit sales entered on the peer PC by code, as on the master's menu,
# each sent (tool 2) before the master reads: the second set carries the
# first sale again.
for n in 1 2; do
  enter_credit_sale "$sfx"
  key ctrl+F2
  expect_window "送信確認$sfx" peer-send-question-$n
  key Return
  # The send's own messages, if any, until the menu has the keys again.
  key_until "業務の選択$sfx" 5 Return || failed "the send did not come back to the menu"
  expect_window "業務の選択$sfx" peer-menu-after-send-$n
done
key F10
for _ in $(seq 600); do kill -0 "$main" 2>/dev/null || break; sleep 0.1; done
kill -0 "$main" 2>/dev/null && failed "F10 did not end qbpeer"
wait "$main" || failed "qbpeer ended with an error"
# The sale as the peer holds it.
peer_db="$(find "$peer" -name QB2.FDB | head -n1)"
[ -n "$peer_db" ] || failed "no company copy on the peer"
slip="$(db="$peer_db" demo_sql <<<"SELECT 'V=' || SLIP_NO || ':' || (TRD_GAK + CMTX_GAK) FROM QB_URDENPYO WHERE DENPYO_SEQ > $last_seq AND IS_MUKO = 0 AND CSTM_CD = 1;")"
slips="$(sed -n 's/.*V=\([^ ]*\).*/\1/p' <<<"$slip")"
[ "$(echo "$slips" | wc -w)" = 2 ] || failed "the peer does not hold its two sales: $slip"
log="$cfg/P2P/DATA001/QB2.LOG"
[ -f "$log" ] || failed "the copy left no exchange status on the master"
tr -d '\r' <"$log" | grep -qx "RECVCOUNT=1" || failed "the master's exchange status does not count the copy"
tr -d '\r' <"$log" | grep -qx "SENDCOUNT=2" || failed "the master's exchange status does not count the two sends"
[ "$(ls "$cfg/P2P/DATA001/" | grep -c '^QBPC[0-9]\{4\}\.INI$')" = 2 ] || failed "the peer's two sets did not arrive on the master: $(ls "$cfg/P2P/DATA001/")"

# --- The master reads --------------------------------------------------
"$qbmain" QB "" "" 001 "" "" >"$work/qbmain.log" 2>&1 &
main=$!
pids+=($main)
login_to_menu "お知らせ"
key Return
expect_window "ピアＰＣからの取引ﾃﾞｰﾀ読込" read-list
# F4 posts the read slip (its customer and goods are the master's own);
# the second set's copy of it is read already and only set aside.
for n in 1 2; do
  press F4
  wait_settled
  while [ "$walk_window" = "確認" ]; do
    key Tab; key Return
    wait_settled
  done
  [ "$walk_window" = "ピアＰＣからの取引ﾃﾞｰﾀ読込" ] || [ "$walk_window" = "業務の選択" ] ||
    failed "after the read of set $n: \"$walk_window\""
  [ "$walk_window" = "業務の選択" ] && break
done
if [ "$walk_window" = "ピアＰＣからの取引ﾃﾞｰﾀ読込" ]; then
  key F10
  expect_window "業務の選択" menu-after-read
fi

# The status list shows the peer with its copy and its sends; the slip
# inquiry finds the peer's slip.
menu_forward 8
type_text 71; key Return
expect_window "ピアＰＣの処理状況の確認" peer-status
key F10
expect_window "業務の選択" menu-after-status
key F10
pass_print_check "確認"
expect_window "確認" pack-question-again
wait_focus btnOk
key Return
for _ in $(seq 600); do kill -0 "$main" 2>/dev/null || break; sleep 0.1; done
kill -0 "$main" 2>/dev/null && failed "the master did not end"
wait "$main" || failed "the master ended with an error"

find_demo_db
posted="$(echo "SELECT 'V=' || COUNT(*) FROM QB_PCREADSLIP WHERE PC_ID = '$ip';" | sql_value)"
[ "${posted:-0}" -eq 2 ] || failed "the peer's two slips were not posted once each (${posted:-none})"
# Both sets were read and finished; the second one's copy of the first
# sale was set aside as read already (no slip below stands twice).
ls "$cfg/P2P/DATA001/" | grep -q '^QBPC[0-9]\{4\}\.' && failed "a set was not finished: $(ls "$cfg/P2P/DATA001/")"
# Each of the peer's sales stands once, with the figures typed there (the
# peer gives no slip number; the master's posting records which slip each
# became).
peer_amounts="$(for slip in $slips; do echo "${slip#*:}"; done | sort | tr '\n' ' ')"
master_amounts="$(echo "SELECT 'V=' || (U.TRD_GAK + U.CMTX_GAK) FROM QB_PCREADSLIP P JOIN QB_URDENPYO U ON U.DENPYO_ID = P.REAL_ID WHERE P.PC_ID = '$ip' AND U.IS_MUKO = 0;" |
  demo_sql | sed -n 's/.*V=\([^ ]*\).*/\1/p' | sort | tr '\n' ' ')"
[ "$master_amounts" = "$peer_amounts" ] || failed "the posted slips come to \"$master_amounts\", typed on the peer as \"$peer_amounts\""
# The customer's balance moves by the sales, with their tax where the
# company adds it on each slip rather than on the invoice.
moved="$(echo "SELECT 'V=' || SUM(U.TRD_GAK) || ':' || SUM(U.TRD_GAK + U.CMTX_GAK) FROM QB_PCREADSLIP P JOIN QB_URDENPYO U ON U.DENPYO_ID = P.REAL_ID WHERE P.PC_ID = '$ip' AND U.IS_MUKO = 0;" | sql_value)"
balance_after="$(balance_of_customer_1)"
awk -v a="$balance_after" -v b="$balance_before" -v m="$moved" 'BEGIN { split(m, x, ":"); exit !(a - b == x[1] || a - b == x[2]) }' ||
  failed "customer 1's balance moved from $balance_before to $balance_after, not by the sales ($moved)"
stock_after="$(stock_of_goods_1)"
# (quantities are kept with four decimals)
awk -v a="$stock_after" -v b="$stock_before" 'BEGIN { exit !(b - a == 4 * 10000) }' ||
  failed "the stock of goods 1 moved from $stock_before to $stock_after, not by the 4 sold"
# The exchange log of the company (the master's exchange data folder)
# records both sides: the master's packs and read, the peer's copy and
# its two sends.
exlog="$(cat "$cfg"/P2P/DATA001/PC*.LOG 2>/dev/null | tr -d '\r')"
for what in "PACK:2" "RECV:1" "SEND:2" "READ:1"; do
  n="$(grep -c "=$ip ${what%%:*}" <<<"$exlog")"
  [ "$n" -ge "${what#*:}" ] || failed "the exchange log has $n ${what%%:*} lines, not ${what#*:}: $exlog"
done
walk_passed
