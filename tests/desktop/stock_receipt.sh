#!/usr/bin/env bash
# A warehouse receipt from a supplier entered on a real X server with the
# keyboard: the demo company keeps its stock per warehouse and gets a
# supplier and a goods item, the menu's purchase and stock page opens
# "仕入先からの入庫", the code method is chosen, the supplier code and one
# line (goods, quantity) are typed, F4 leads through the slip memo to the
# confirmation, Enter stores, and F10 goes back to the menu. The stored slip
# is then read from the database.
#
#   stock_receipt.sh <qbmain> <output folder>
set -uo pipefail
walk=stock_receipt
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

start_desktop

db="$(find "$QB_USER_ROOT" -name QB2.FDB | head -n1)"
[ -n "$db" ] || failed "no demo company database"
export FIREBIRD_LOCK="$work/fblock" FIREBIRD_TMP="$work/fblock"
mkdir -m 700 -p "$FIREBIRD_LOCK"
isql-fb -q -user SYSDBA "$db" >"$work/isql.log" 2>&1 <<'SQL' || { cat "$work/isql.log" >&2; failed "the walk's supplier and goods could not be written"; }
UPDATE QB_CTRLINFO SET IS_SOKO_STOCK = 1;
INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM, IS_USE_GENKIN, IS_USE_KAKE, KND_CMTX_SHIFT) VALUES (61, 'Walk Supplier', 1, 1, 1);
INSERT INTO QB_SIRELINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (-1, 61, 1);
INSERT INTO QB_SIRELINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (0, 61, 1);
INSERT INTO QB_SIRELINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (1, 61, 1);
INSERT INTO QB_GODSMSTR (GOODS_SEQ, GOODS_CD, GOODS_NM, IS_STOCK_SU) VALUES (61, 'W-0061', 'Walk box', 0);
INSERT INTO QB_GODSLINK (LINK_CD, GOODS_SEQ) VALUES (-1, 61);
INSERT INTO QB_GODSLINK (LINK_CD, GOODS_SEQ) VALUES (0, 61);
INSERT INTO QB_GODSLINK (LINK_CD, GOODS_SEQ) VALUES (1, 61);
INSERT INTO QB_GODSAMNT (GOODS_SEQ, PROC_YM) SELECT 61, PROC_YM FROM QB_MOSINFO;
INSERT INTO QB_SOKOAMNT (GOODS_SEQ, SOKO_CD, PROC_YM) SELECT 61, 1, PROC_YM FROM QB_MOSINFO;
INSERT INTO QB_SOKOAMNT (GOODS_SEQ, SOKO_CD, PROC_YM) SELECT 61, 999999, PROC_YM FROM QB_MOSINFO;
COMMIT;
SQL
unset FIREBIRD_LOCK FIREBIRD_TMP

start_qbmain_to_menu

# F6 turns to the purchase and stock page, where 12 is the receipt from a
# supplier; 2 takes the code method.
key F6
xdotool type --delay 40 12; key Return
expect_window "入力方式の選択" input-method
xdotool type --delay 40 2; key Return
expect_window "仕入先からの入庫・取引の入力" receipt-new

# The kind (入庫伝票 as offered), the walk's supplier 61, then Enter over
# the slip number and the date's year, month and day into the lines.
key Return
xdotool type --delay 40 61; key Return
key Return; key Return; key Return; key Return
expect_window "仕入先からの入庫・取引の入力" receipt-header
# The line: goods code, quantity, Enter over the line memo.
xdotool type --delay 40 "W-0061"; key Return
xdotool type --delay 40 7; key Return
key Return
expect_window "仕入先からの入庫・取引の入力" receipt-line
# F4 to the slip memo, F4 to the confirmation.
key F4; key F4
expect_window "確認" store-question
key Return
expect_window "仕入先からの入庫・取引の入力" receipt-stored
key F10
expect_window "業務の選択" menu-after-receipt
end_qbmain

export FIREBIRD_LOCK="$work/fblock" FIREBIRD_TMP="$work/fblock"
stored="$(echo "SELECT 'QTY=' || M.TRD_SU FROM QB_NSDENPYO D JOIN QB_NSMEISAI M ON M.DENPYO_ID = D.DENPYO_ID WHERE D.CSTM_CD = 61 AND D.KND_DENPYO_INP = 13;" \
  | isql-fb -q -user SYSDBA "$db" 2>&1)"
echo "$stored" | grep -q 'QTY=70000' || failed "the receipt was not stored as expected: $stored"
walk_passed
