#!/usr/bin/env bash
# The read-data screen's own roads on a real X server, by keyboard, from the
# demo company as it is made and through the screens of both programs only
# (the master PC set up, the peer PC's copy and send as peer_exchange.sh
# takes them): a credit sale entered on the peer PC arrives; the notice
# names the peer, I7_1 reads its set and lists the sale to post. Left unposted, the screen says so when it
# is opened again from the menu and lists it still. The sale is opened from
# the list and corrected before it is stored (the quantity the peer typed,
# 2, becomes 3); the list shows it read, the check list is previewed, and
# F4 finishes the set. The sale stands once, as corrected, with a number of
# the company's series and no void copy of it as the peer sent it.
#
#   peer_read.sh <qbmain> <output folder>     (qbpeer lies beside qbmain)
set -uo pipefail
walk=peer_read
qbmain="$1"
out="$2"
qbpeer="$(dirname "$qbmain")/qbpeer"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/peer_lib.sh"
[ -x "$qbpeer" ] || failed "no qbpeer beside $qbmain"
peer_address

processing_day=10
start_desktop
find_demo_db
cfg="$QB_USER_ROOT/config"
medium="$work/medium"
mkdir -p "$medium"
peer="$work/peer"

# The master PC set up; the peer PC copies the masters, enters one credit
# sale (customer 1, goods 1, quantity 2) and sends it.
start_qbmain_to_menu
master_share_and_register
master_end_with_pack
last_no="$(echo "SELECT 'V=' || COALESCE(NULLIF(UR_SLIPNO, ''), '000000') FROM QB_CTRLINFO;" | sql_value)"
stock_before="$(echo "SELECT 'V=' || JI_STOCK_SU FROM QB_GODSMSTR WHERE GOODS_CD = '1';" | sql_value)"
[ -n "$last_no" ] && [ -n "$stock_before" ] || failed "the master's figures cannot be read"
peer_start_and_copy
enter_credit_sale "$sfx"
peer_send 1
peer_end

# The master's notice names the peer PC that sent the set (by the
# administrator it was registered with); OK reads the set: the sale waits
# to be posted.
# It is left so.
master_start_to_notice
key shift+Tab
wait_focus sgrData
[ "$probe_text" = "ＱＢ２ピアＰＣ（ADMIN）" ] || failed "the notice names the sender as \"$probe_text\""
tab_to btnOK
key Return
expect_window "ピアＰＣからの取引ﾃﾞｰﾀ読込" read-list
grid_rows 10 >"$work/read.rows"
[ "$(cut -f1 "$work/read.rows" | tr '\n' ' ')" = "ＯＫ " ] || failed "the set is listed as: $(cat "$work/read.rows")"
key F10
expect_window "業務の選択" menu-unposted
# Opened again from the menu (11 on the auxiliary page): the screen says
# that read data wait to be posted, and lists the sale still.
menu_forward 8
open_screen_by_number 11 "エラー" unposted-notice
key Return
expect_window "ピアＰＣからの取引ﾃﾞｰﾀ読込" read-list-again
grid_rows 10 >"$work/again.rows"
cmp -s "$work/read.rows" "$work/again.rows" || failed "the list changed while nothing was posted: $(cat "$work/again.rows")"
list="$(xdotool getactivewindow)"

# Enter opens the sale; F5 corrects it: the quantity becomes 3 and the
# slip is stored.
key Return
expect_window "取引データの読込・掛売上げ" read-slip
key F5
key_until_focus edtSuu 30 Return || failed "Enter did not lead to the line's quantity"
type_text 3; key Return
key F4
key F4
expect_window "確認" store-question
key Return
# The form shows the sale as stored; F4 (確認終了) goes back to the list.
expect_window "取引データの読込・掛売上げ" read-slip-stored
key F4
expect_window "ピアＰＣからの取引ﾃﾞｰﾀ読込" read-list-stored
grid_rows 10 >"$work/stored.rows"
[ "$(cut -f1 "$work/stored.rows" | tr '\n' ' ')" = "読み込み済 " ] || failed "after the store the list shows: $(cat "$work/stored.rows")"

# The check list of the read data, previewed.
key ctrl+F6
preview_and_close "読込データ確認リスト" "$list" check-list
wait_window "ピアＰＣからの取引ﾃﾞｰﾀ読込"
# F4: nothing is left to post; the check list is not printed now, the set
# is finished.
press F4
wait_settled
while [ "$walk_window" = "確認" ]; do
  key Tab; key Return
  wait_settled
done
if [ "$walk_window" = "ピアＰＣからの取引ﾃﾞｰﾀ読込" ]; then
  key F10
  expect_window "業務の選択" menu-after-read
fi
[ "$walk_window" = "業務の選択" ] || failed "the read ended on \"$walk_window\""
master_end_with_pack

# The sale stands once, for customer 1 with the quantity typed here, under
# the company's next sales number: no void copy of it as the peer sent it.
ls "$cfg/P2P/DATA001/" | grep -q '^QBPC[0-9]\{4\}\.' && failed "the set was not finished: $(ls "$cfg/P2P/DATA001/")"
posted="$(echo "SELECT 'V=' || COUNT(*) FROM QB_PCREADSLIP WHERE PC_ID = '$ip';" | sql_value)"
[ "${posted:-0}" -eq 1 ] || failed "the peer's sale was not recorded as posted once (${posted:-none})"
no="$(printf '%06d' $((10#$last_no + 1)))"
rows="$(echo "SELECT 'V=' || LIST(D.IS_MUKO || ':' || D.CSTM_CD || ':' || M.TRD_SU, ',') FROM QB_URDENPYO D JOIN QB_URMEISAI M ON M.DENPYO_ID = D.DENPYO_ID WHERE D.KND_DENPYO_INP = 2 AND D.SLIP_NO = '$no';" | sql_value)"
[ "$rows" = "0:1:30000" ] || failed "slip $no is stored as \"$rows\" (IS_MUKO:CSTM_CD:quantity), not once for customer 1 with 3"
real="$(echo "SELECT 'V=' || D.SLIP_NO FROM QB_PCREADSLIP P JOIN QB_URDENPYO D ON D.DENPYO_ID = P.REAL_ID WHERE P.PC_ID = '$ip';" | sql_value)"
[ "$real" = "$no" ] || failed "the peer's sale was posted as slip \"$real\", not $no"
# The list showed the stored sale under that number.
[ "$(cut -f3 "$work/stored.rows")" = "$no" ] || failed "the read list shows the stored sale as: $(cat "$work/stored.rows"), not under $no"
stock_after="$(echo "SELECT 'V=' || JI_STOCK_SU FROM QB_GODSMSTR WHERE GOODS_CD = '1';" | sql_value)"
awk -v a="$stock_after" -v b="$stock_before" 'BEGIN { exit !(b - a == 3 * 10000) }' ||
  failed "the stock of goods 1 moved from $stock_before to $stock_after, not by the 3 stored"
walk_passed
