#!/usr/bin/env bash
# Reading a peer PC's trade data on a real X server, by keyboard: two
# credit sales entered here become the data set a registered peer PC sent
# (the company's database file with the slips marked as entered on the
# peer, the master keeps the company as it was before), the set waits in
# the exchange data folder, I7_1 names the sender, reads the set, posts the
# first slip, opens the second (its customer unknown here) for completion,
# posts it (once: no void copy of it is left), and the check list is
# previewed before the screen ends.
#
#   peer_read.sh <qbmain> <output folder>
set -uo pipefail
walk=peer_read
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

start_desktop
find_demo_db
cp "$db" "$work/master-before.fdb"

# Two slips entered on "the peer".
start_qbmain_to_menu
enter_credit_sale
enter_credit_sale
end_qbmain

# The set QBPC0001 of the peer PC 192.168.0.7, registered in MSTPC.INI;
# the master keeps the company as it was before the two slips.
p2p="$QB_USER_ROOT/config/P2P"
mkdir -p "$p2p/DATA001"
pack="$work/QBPC0001.WFB"
cp "$db" "$pack"
cp "$work/master-before.fdb" "$db"
mkdir -m 700 -p "$work/fblock"
FIREBIRD_LOCK="$work/fblock" FIREBIRD_TMP="$work/fblock" isql-fb -q -user SYSDBA "$pack" >"$work/pack.log" 2>&1 <<'SQL' ||
UPDATE QB_URDENPYO SET KND_TEMPDATA = 1, PC_ID = '192.168.0.7';
UPDATE QB_URDENPYO SET CSTM_CD = 999, BIL_CSTM_CD = 999, DSP_CSTM_CD = 999
  WHERE DENPYO_SEQ = (SELECT MAX(DENPYO_SEQ) FROM QB_URDENPYO);
COMMIT;
SELECT 'SLIPNO=' || SLIP_NO || '.' FROM QB_URDENPYO WHERE CSTM_CD = 999 AND KND_DENPYO_INP = 2;
SQL
  { cat "$work/pack.log" >&2; failed "the peer's set could not be made"; }
# The number of the slip to complete (customer 999, unknown here).
slip_no="$(grep -o 'SLIPNO=[^.]*\.' "$work/pack.log" | head -1)"
slip_no="${slip_no#SLIPNO=}"
slip_no="${slip_no%.}"
[ -n "$slip_no" ] || { cat "$work/pack.log" >&2; failed "the slip to complete has no number"; }
printf '[INFO]\r\nSETUP=1\r\nPC=1\r\n[PC]\r\nPC001=192.168.0.7\r\n[192.168.0.7]\r\nUSERNAME=山田\r\nPCNAME=PEER07\r\n' |
  iconv -f UTF-8 -t CP932 >"$p2p/MSTPC.INI"
count() {
  printf "SELECT 'N=' || COUNT(*) FROM QB_URDENPYO WHERE IS_MUKO = 0 AND CSTM_CD = 1;\n" | demo_sql | tr -d ' ' | grep -o 'N=[0-9]*'
}
before="$(count)"

# The set arrives while the master works (its status file last, as the
# peer's send writes it).
start_qbmain_to_menu
mv "$pack" "$p2p/DATA001/QBPC0001.WFB"
printf '[QBPC]\r\nIP=192.168.0.7\r\nUSERNAME=山田\r\nPCNAME=PEER07\r\n' | iconv -f UTF-8 -t CP932 >"$p2p/DATA001/QBPC0001.INI"
pack="$p2p/DATA001/QBPC0001.WFB"
menu_forward 8
type_text 11; key Return
expect_window "お知らせ" notice
key Return
expect_window "ピアＰＣからの取引ﾃﾞｰﾀ読込" read-list
list="$(xdotool getactivewindow)"
# F4 posts every slip (once the set is read): the first at once, the second
# opens its form.
press F4
wait_gone "$list"
expect_window "取引データの読込・掛売上げ" slip-to-complete
# The customer code first, then the slip is stored.
type_text 1; key Return
key F4
key F4
expect_window "確認" store-question
key Return
expect_window "確認" print-question
# Not printed now: previewed from the screen below.
key Tab; key Return
expect_window "ピアＰＣからの取引ﾃﾞｰﾀ読込" read-done
key ctrl+F6
preview_and_close "読込データ確認リスト" "$list" check-list
wait_window "ピアＰＣからの取引ﾃﾞｰﾀ読込"
key F4
expect_window "業務の選択" menu-after
end_qbmain

after="$(count)"
[ "${after#N=}" -eq $(( ${before#N=} + 2 )) ] || failed "the two slips were not posted for customer 1: $before, then $after"
[ -e "$pack" ] && failed "the set was not finished: $(ls "$p2p/DATA001")"
# The completed slip is stored once, for the customer typed in: no void
# copy of it as the peer sent it (customer 999) beside it.
slip_rows="$(printf "SELECT 'ROW=' || IS_MUKO || ':' || CSTM_CD FROM QB_URDENPYO WHERE KND_DENPYO_INP = 2 AND SLIP_NO = '%s';\n" "$slip_no" |
  demo_sql | grep -o 'ROW=[0-9]*:[0-9]*' | sed 's/^ROW=//' | tr '\n' ' ')"
[ "$slip_rows" = "0:1 " ] || failed "slip $slip_no is stored as \"$slip_rows\" (IS_MUKO:CSTM_CD), not once for customer 1"
walk_passed
