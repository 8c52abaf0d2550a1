#!/usr/bin/env bash
# The peer exchange's round trip on a real X server, by keyboard, from the
# demo company as it is made and through the screens of both programs only:
# the main program makes this PC the master PC (Tools, peer to peer, the
# sharing settings, whose set-up medium is a folder given in the folder
# dialog) and registers this PC as its peer PC; at its end it makes the
# master pack. qbpeer, with a user folder of its own as a second PC has,
# assigns the master's two folders from that medium, copies the masters
# (the company is registered, logged into and opened in the peer window),
# takes two credit sales, each sent before the master reads. The master
# reads both sets: its read-data list shows each sale to post and then as
# read; opened again, with nothing left to read, it lists the last set as
# read already and posts nothing twice. Each sale is posted once, numbered
# in the company's series of sales; the customer's balance, the goods'
# stock, the slip inquiry's list and the exchange log with the lines of
# both sides show them.
#
#   peer_exchange.sh <qbmain> <output folder>     (qbpeer lies beside qbmain)
set -uo pipefail
walk=peer_exchange
qbmain="$1"
out="$2"
qbpeer="$(dirname "$qbmain")/qbpeer"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/peer_lib.sh"
[ -x "$qbpeer" ] || failed "no qbpeer beside $qbmain"
peer_address

# The sale typed on the peer: customer 1, goods 1, quantity 2.
processing_day=10
start_desktop
find_demo_db
master="$QB_USER_ROOT"
cfg="$master/config"
# The set-up medium: an empty folder standing for the USB stick.
medium="$work/medium"
mkdir -p "$medium"
peer="$work/peer"

stock_of_goods_1() {
  echo "SELECT 'V=' || JI_STOCK_SU FROM QB_GODSMSTR WHERE GOODS_CD = '1';" | sql_value
}
balance_of_customer_1() {
  echo "SELECT 'V=' || TODAY_ZAN FROM QB_TOKUMSTR WHERE CSTM_CD = 1;" | sql_value
}
# An amount as the lists show it: 12,345.
grouped() {
  awk -v n="$1" 'BEGIN { s = sprintf("%d", n); r = ""; while (length(s) > 3) { r = "," substr(s, length(s) - 2) r; s = substr(s, 1, length(s) - 3) } print s r }'
}

# --- The master PC -------------------------------------------------------
start_qbmain_to_menu
master_share_and_register
# The status list of the peer PCs (71 on the auxiliary page) opens now.
menu_forward 8
open_screen_by_number 71 "ピアＰＣの処理状況の確認" peer-status-empty
key F10
expect_window "業務の選択" menu-after-first-status
# At its end the master makes the pack the peer copies.
master_end_with_pack
balance_before="$(balance_of_customer_1)"
stock_before="$(stock_of_goods_1)"
last_seq="$(echo "SELECT 'V=' || COALESCE(MAX(DENPYO_SEQ), 0) FROM QB_URDENPYO;" | sql_value)"
last_no="$(echo "SELECT 'V=' || COALESCE(NULLIF(UR_SLIPNO, ''), '000000') FROM QB_CTRLINFO;" | sql_value)"
[ -n "$balance_before" ] && [ -n "$stock_before" ] && [ -n "$last_seq" ] && [ -n "$last_no" ] ||
  failed "the master's figures cannot be read"

# --- The peer PC ---------------------------------------------------------
# The master's registry also holds a company of the server edition, as a
# PC that runs both editions has: the peer's company choice leaves it out.
printf '\r\n[004]\r\nName=Server Demo\r\nDbFolder=%s\r\nDbName=WGNDT004.FDB\r\nDbServer=localhost/3050\r\n' \
  "$work/server" >>"$cfg/qbmain.INI"
peer_start_and_copy
# Two credit sales entered on the peer PC by code, as on the master's menu,
# each sent (tool 2) before the master reads: two sets, one sale each.
for n in 1 2; do
  enter_credit_sale "$sfx"
  peer_send "$n"
done
peer_end
# The sale as the peer holds it.
peer_db="$(find "$peer" -name QB2.FDB | head -n1)"
[ -n "$peer_db" ] || failed "no company copy on the peer"
slip="$(db="$peer_db" demo_sql <<<"SELECT 'V=' || COALESCE(SLIP_NO, '') || ':' || (TRD_GAK + CMTX_GAK) FROM QB_URDENPYO WHERE DENPYO_SEQ > $last_seq AND IS_MUKO = 0 AND CSTM_CD = 1;")"
slips="$(sed -n 's/.*V=\([^ ]*\).*/\1/p' <<<"$slip")"
[ "$(echo "$slips" | wc -w)" = 2 ] || failed "the peer does not hold its two sales: $slip"
# The peer takes no number of the company's series: the master gives it.
for s in $slips; do
  [ "${s%%:*}" = "" ] || failed "the peer numbered its sale in the company's series: $s"
done
log="$cfg/P2P/DATA001/QB2.LOG"
[ -f "$log" ] || failed "the copy left no exchange status on the master"
tr -d '\r' <"$log" | grep -qx "RECVCOUNT=1" || failed "the master's exchange status does not count the copy"
tr -d '\r' <"$log" | grep -qx "SENDCOUNT=2" || failed "the master's exchange status does not count the two sends"
[ "$(ls "$cfg/P2P/DATA001/" | grep -c '^QBPC[0-9]\{4\}\.INI$')" = 2 ] || failed "the peer's two sets did not arrive on the master: $(ls "$cfg/P2P/DATA001/")"

# --- The master reads --------------------------------------------------
master_start_to_notice
key Return
expect_window "ピアＰＣからの取引ﾃﾞｰﾀ読込" read-list
# The first set: its sale waits to be posted.
grid_rows 10 >"$work/set1.rows"
[ "$(cut -f1 "$work/set1.rows" | tr '\n' ' ')" = "ＯＫ " ] || failed "the first set is listed as: $(cat "$work/set1.rows")"
# F4 posts it (its customer and goods are the master's own); the check
# list is not printed now. The second set follows with the second sale.
press F4
expect_window "確認" print-question-1
key Tab; key Return
expect_window "ピアＰＣからの取引ﾃﾞｰﾀ読込" read-list-2
grid_rows 10 >"$work/set2.rows"
[ "$(cut -f1 "$work/set2.rows" | tr '\n' ' ')" = "ＯＫ " ] ||
  failed "the second set is listed as: $(cat "$work/set2.rows")"
press F4
expect_window "確認" print-question-2
key Tab; key Return
# No set is left: the list stays, its sale read.
expect_window "ピアＰＣからの取引ﾃﾞｰﾀ読込" read-done
grid_rows 10 >"$work/done.rows"
[ "$(cut -f1 "$work/done.rows" | tr '\n' ' ')" = "読み込み済 " ] ||
  failed "after the reads the list shows: $(cat "$work/done.rows")"
key F10
expect_window "業務の選択" menu-after-read
# Read once more (11 on the auxiliary page) with nothing arrived: no
# notice, the list shows the last set as read already, and F4 (確認終了)
# ends it without posting anything.
menu_forward 8
open_screen_by_number 11 "ピアＰＣからの取引ﾃﾞｰﾀ読込" read-again
grid_rows 10 >"$work/again.rows"
cmp -s "$work/done.rows" "$work/again.rows" || failed "read again, the list shows: $(cat "$work/again.rows")"
key F4
expect_window "業務の選択" menu-after-read-again

# The slip inquiry of the sales (13 on the first page), searched as
# offered: its list is checked below, against the slips posted, once the
# master has ended.
menu_to_page 0
open_screen_by_number 13 "検索条件指定" slip-conditions
press F4
expect_window "取引問合せ" slip-inquiry
grid_rows 500 >"$work/inquiry.rows"
key F10
expect_window "業務の選択" menu-after-inquiry

# The status list shows the peer with its copy and its sends.
menu_forward 8
open_screen_by_number 71 "ピアＰＣの処理状況の確認" peer-status
key F10
expect_window "業務の選択" menu-after-status
master_end_with_pack

find_demo_db
posted="$(echo "SELECT 'V=' || COUNT(*) FROM QB_PCREADSLIP WHERE PC_ID = '$ip';" | sql_value)"
[ "${posted:-0}" -eq 2 ] || failed "the peer's two slips were not posted once each (${posted:-none})"
# Both sets were read and finished (and nothing was posted twice: no slip
# below stands twice).
ls "$cfg/P2P/DATA001/" | grep -q '^QBPC[0-9]\{4\}\.' && failed "a set was not finished: $(ls "$cfg/P2P/DATA001/")"
# Each of the peer's sales stands once, with the figures typed there.
peer_amounts="$(for slip in $slips; do echo "${slip#*:}"; done | sort | tr '\n' ' ')"
master_amounts="$(echo "SELECT 'V=' || (U.TRD_GAK + U.CMTX_GAK) FROM QB_PCREADSLIP P JOIN QB_URDENPYO U ON U.DENPYO_ID = P.REAL_ID WHERE P.PC_ID = '$ip' AND U.IS_MUKO = 0;" |
  demo_sql | sed -n 's/.*V=\([^ ]*\).*/\1/p' | sort | tr '\n' ' ')"
[ "$master_amounts" = "$peer_amounts" ] || failed "the posted slips come to \"$master_amounts\", typed on the peer as \"$peer_amounts\""
# The slip inquiry listed each sale the peer sent under the number it was
# posted with, for customer 1 and its amount.
rows="$(echo "SELECT 'V=' || U.SLIP_NO || ':' || U.KW_TRD_GAK FROM QB_PCREADSLIP P JOIN QB_URDENPYO U ON U.DENPYO_ID = P.REAL_ID WHERE P.PC_ID = '$ip' AND U.IS_MUKO = 0;" |
  demo_sql | sed -n 's/.*V=\([^ ]*\).*/\1/p')"
[ "$(echo "$rows" | wc -w)" = 2 ] || failed "the posted sales cannot be read: $rows"
customer_1="$(echo "SELECT 'V=' || CSTM_NM FROM QB_TOKUMSTR WHERE CSTM_CD = 1;" | demo_sql | sed -n 's/.*V=\(.*\)$/\1/p' | sed 's/ *$//' | head -n1)"
for r in $rows; do
  no="${r%%:*}"
  amount="$(grouped "${r#*:}")"
  [ -n "$no" ] || failed "a sale of the peer was posted without a number"
  line="$(awk -F'\t' -v no="$no" '$2 == no' "$work/inquiry.rows")"
  [ -n "$line" ] || failed "the slip inquiry does not list slip $no: $(cat "$work/inquiry.rows")"
  [[ "$line" == *"$customer_1"* && "$line" == *$'\t'"$amount"$'\t'* ]] ||
    failed "the slip inquiry lists slip $no as \"$line\", not for $customer_1 and $amount"
done
# The read-data list showed each sale, once posted, under its number:
# the last set's sale is the later of the two.
second="$(for r in $rows; do echo "${r%%:*}"; done | sort | tail -n1)"
[ "$(cut -f3 "$work/done.rows")" = "$second" ] || failed "the read list shows the posted sale as: $(cat "$work/done.rows"), not under $second"
# They were numbered in the company's series, one after the other from
# its last number, which moved on with them.
numbers="$(for r in $rows; do echo "${r%%:*}"; done | sort | tr '\n' ' ')"
expected="$(printf '%06d %06d ' $((10#${last_no:-0} + 1)) $((10#${last_no:-0} + 2)))"
[ "$numbers" = "$expected" ] || failed "the peer's sales were numbered \"$numbers\" after $last_no"
now_no="$(echo "SELECT 'V=' || UR_SLIPNO FROM QB_CTRLINFO;" | sql_value)"
[ "$now_no" = "$(printf '%06d' $((10#${last_no:-0} + 2)))" ] || failed "the company's last sales number is $now_no after the peer's sales"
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
