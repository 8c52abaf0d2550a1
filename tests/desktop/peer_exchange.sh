#!/usr/bin/env bash
# The peer exchange on a real X server, by keyboard: the master (qbmain on
# the demo company) registers this PC as a peer and makes the master pack
# at its end; qbpeer, with a user folder of its own that reaches the
# master's shares through two mapped drives, copies the masters (the
# company is new there: it is registered, logged into and opened in the
# peer window) and ends; the master's status list of the peer PCs then
# shows the copy.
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

start_desktop
find_demo_db
master="$QB_USER_ROOT"
cfg="$master/config"
# The sharing settings were made: the exchange folder is set up and
# shared (the shares themselves are the drive table's of the peer below).
mkdir -m 770 -p "$cfg/P2P"
printf '[INFO]\r\nSETUP=1\r\nNETSHARE=1\r\n' >"$cfg/P2P/MSTPC.INI"

# The master registers this PC as its peer PC (Tools, peer to peer).
start_qbmain_to_menu
key alt+t
key p
expect_window "ピアＰＣの登録" peer-registration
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
# At its end the master makes the pack the peer copies.
key F10
expect_window "確認" pack-question
key Return
for _ in $(seq 600); do kill -0 "$main" 2>/dev/null || break; sleep 0.1; done
kill -0 "$main" 2>/dev/null && failed "the master did not end"
wait "$main" || failed "the master ended with an error"
[ -f "$cfg/P2P/DATA001/QBMST001.lzh" ] || failed "no master pack"

# The peer PC: a user folder of its own; M: and N: are the master's shares.
peer="$work/peer"
mkdir -p "$peer/config"
cat >"$peer/config/drives.ini" <<INI
[Drive C]
Folder=$peer
Type=fixed
[Drive M]
Share=\\\\MASTER\\QB2-PG
Type=remote
[Drive N]
Share=\\\\MASTER\\QB2-P2P
Type=remote
[Share \\\\MASTER\\QB2-PG]
Folder=$cfg
[Share \\\\MASTER\\QB2-P2P]
Folder=$cfg/P2P
INI
printf '[Control]\r\nMSTIP1=%s\r\nMSTPCNAME1=MASTER\r\nMSTPC1=M\r\nMSTDATA1=N\r\n' "$ip" >"$peer/config/QB2.INI"

QB_USER_ROOT="$peer" "$qbpeer" QB "" "" 001 "" "" >"$work/qbpeer.log" 2>&1 &
main=$!
pids+=($main)
expect_window "会社の選択（ピアＰＣ）" peer-company
key Return
sfx="（ピアＰＣ）"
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
key Return; key Return; key Return; key Return; key Return
expect_window "業務の選択$sfx" peer-menu
# A credit sale entered on the peer PC by code, as on the master's menu
# (customer 1, goods 1, quantity 2, the rest as offered).
type_text 11; key Return
expect_window "入力方式の選択$sfx" peer-input-method
type_text 2; key Return
expect_window "本日の掛売上げ・取引の入力$sfx" peer-slip-new
type_text 1; key Return
key_until_focus edtGoodsCD 20 Return || failed "Enter did not lead from the customer to the goods code"
type_text 1; key Return
key_until_focus edtSuu 6 Return || failed "Enter did not lead from the goods code to the quantity"
type_text 2; key Return
key Return Return Return
expect_window "本日の掛売上げ・取引の入力$sfx" peer-slip-line
key F4
key F4
expect_window "確認$sfx" peer-after-slip
key Return
expect_window "本日の掛売上げ・取引の入力$sfx" peer-slip-next
key F10
expect_window "業務の選択$sfx" peer-menu-after-slip
# Ending the peer program sends what was entered, after its question.
key F10
expect_window "送信確認$sfx" peer-send-question
key Return
for _ in $(seq 600); do kill -0 "$main" 2>/dev/null || break; sleep 0.1; done
kill -0 "$main" 2>/dev/null && failed "F10 did not end qbpeer"
wait "$main" || failed "qbpeer ended with an error"
log="$cfg/P2P/DATA001/QB2.LOG"
[ -f "$log" ] || failed "the copy left no exchange status on the master"
tr -d '\r' <"$log" | grep -qx "RECVCOUNT=1" || failed "the master's exchange status does not count the copy"
tr -d '\r' <"$log" | grep -qx "SENDCOUNT=1" || failed "the master's exchange status does not count the send"
ls "$cfg/P2P/DATA001/" | grep -q '^QBPC[0-9]\{4\}\.INI$' || failed "the peer's slips did not arrive on the master"

# The master starts: the peer's slips wait and are read at once.
"$qbmain" QB "" "" 001 "" "" >"$work/qbmain.log" 2>&1 &
main=$!
pids+=($main)
login_to_menu "お知らせ"
key Return
expect_window "ピアＰＣからの取引ﾃﾞｰﾀ読込" read-list
# F4 posts the read slip (its customer and goods are the master's own).
press F4
expect_window "確認" read-print-question
# Not printed now.
key Tab; key Return
expect_window "ピアＰＣからの取引ﾃﾞｰﾀ読込" read-done
key F10
expect_window "業務の選択" menu-after-read
menu_forward 1
menu_forward 8

# The master's status list of the peer PCs (I5_2, 71 on the auxiliary
# page) shows the peer with its copy and its send.
menu_forward 8
type_text 71; key Return
expect_window "ピアＰＣの処理状況の確認" peer-status
key F10
expect_window "業務の選択" menu-after-status
key F10
expect_window "確認" pack-question-again
key Return
for _ in $(seq 600); do kill -0 "$main" 2>/dev/null || break; sleep 0.1; done
kill -0 "$main" 2>/dev/null && failed "the master did not end"
wait "$main" || failed "the master ended with an error"
find_demo_db
posted="$(echo "SELECT 'N=' || COUNT(*) FROM QB_PCREADSLIP WHERE PC_ID = '$ip';" | demo_sql | sed -n 's/.*N=\([0-9]*\).*/\1/p')"
[ "${posted:-0}" -eq 1 ] || failed "the master did not post the peer's slip (${posted:-none})"
walk_passed
