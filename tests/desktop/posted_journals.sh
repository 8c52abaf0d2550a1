#!/usr/bin/env bash
# The posted journals and the journal file history on a real X server,
# walked with the keyboard: I1_4 takes the offered conditions and lists a
# posted journal, Enter opens its slip; I1_5 shows the day's journal file
# and Enter on it opens the journals of that file.
#
#   posted_journals.sh <qbmain> <output folder>
set -uo pipefail
walk=posted_journals
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

start_desktop

# The link in use, one sales slip passed on as journal 1 and the file of
# today that carried it.
today="$(date +%Y%m%d)"
db="$(find "$QB_USER_ROOT" -name QB2.FDB | head -n1)"
[ -n "$db" ] || failed "no demo company database"
export FIREBIRD_LOCK="$work/fblock" FIREBIRD_TMP="$work/fblock"
mkdir -m 700 -p "$FIREBIRD_LOCK"
isql-fb -q -user SYSDBA "$db" >"$work/isql.log" 2>&1 <<SQL || { cat "$work/isql.log" >&2; failed "the walk's settings could not be written"; }
UPDATE QB_CTRLINFO SET RENDO_START_YMD = 20000101, KND_RENDO = 2, KND_RENDO_SYSTEM = 2;
INSERT INTO QB_URDENPYO (DENPYO_ID, TRD_YMD, KND_DENPYO_INP, CSTM_CD, CSTM_NM, SLIP_NO, KND_KW_CNV, KND_CMTXACC)
  VALUES ('U000000000000001', $today, 2, 1, 'WALK', '000001', 2, 1);
INSERT INTO QB_URMEISAI (DENPYO_ID, MEISAI_NO, TRADE_SEQ, TRADE_TYPE, KW_TRD_GAK, KW_CMTX_GAK, CMTX_RIT, WTAX, KIND,
  DC_ITEM_CD, DC_ITEM_NM, CC_ITEM_CD, CC_ITEM_NM, JIDO_SIWAKE_NO)
  VALUES ('U000000000000001', 1, 0, 201, 12000, 1200, 1000, '11', 1, 1122, 'URIKAKE', 4111, 'URIAGE', 1);
INSERT INTO QB_SLIPFILE (REC_NO, MAKE_YMD, MAKE_TIME, START_YMD, END_YMD, KND_RENDO_SYSTEM, ST_JIDO_SIWAKE_NO,
  ED_JIDO_SIWAKE_NO, USER_ID, SLIP_CNT, TOTAL_GAK) VALUES (1, $today, 10300000, $today, $today, 2, 1, 1, 'ADMIN', 1, 12000);
COMMIT;
SQL
unset FIREBIRD_LOCK FIREBIRD_TMP

start_qbmain_to_menu

# Page I (補助機能): 4 the posted journals. The condition dialog first; Enter
# walks its fields (era, year, month, day of each date, the two numbers) to
# ＯＫ.
menu_forward 8
xdotool type --delay 40 4; key Return
expect_window "検索条件指定" conditions
key Return Return Return Return Return Return Return Return Return Return
key Return
expect_window "ＫＷ計上済み仕訳の問合せ" posted
# Enter opens the journal's slip; F10 back to the journals
key Return
expect_window "売上伝票の問合せ・掛売上げ" slip
key F10
expect_window "ＫＷ計上済み仕訳の問合せ" posted-again
key F10
expect_window "業務の選択" menu-after-posted

# 5 the journal file history: the day's file; Enter shows its journals.
xdotool type --delay 40 5; key Return
expect_window "仕訳データ作成履歴の確認" history
# the day's row (the list starts on the first of the month), then Enter:
# the journals of that file, in a window of their own
day=$((10#$(date +%d)))
for _ in $(seq $((day - 1))); do press Down; done
sleep 0.5
hist="$(xdotool getactivewindow)"
key Return
for _ in $(seq 50); do [ "$(xdotool getactivewindow)" != "$hist" ] && break; sleep 0.1; done
[ "$(xdotool getactivewindow)" != "$hist" ] || failed "Enter on the day's file opened nothing"
expect_window "仕訳データ作成履歴の確認" history-journals
key F10
expect_window "仕訳データ作成履歴の確認" history-again
key F10
expect_window "業務の選択" menu-after-history
end_qbmain
walk_passed
