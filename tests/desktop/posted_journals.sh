#!/usr/bin/env bash
# The journal file made from the pending journals, then the posted journals
# and the journal file history, on a real X server and by keyboard: I1_1
# lists today's pending sales slip, 仕訳作成 writes the newest generation's
# pair into a folder of the walk and the list empties; I1_4 takes the
# offered conditions and lists the posted journal, Enter opens its slip;
# I1_5 shows the day's file, Enter on it lists its journal, whose slip opens.
#
#   posted_journals.sh <qbmain> <output folder>
set -uo pipefail
walk=posted_journals
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

start_desktop

# The newest generation linked from today on, and one credit sale of today
# waiting for its journal.
today="$(date +%Y%m%d)"
demo_setup "the walk's pending slip" <<SQL
UPDATE QB_CTRLINFO SET RENDO_START_YMD = $today, LAST_PROC_YMD = $today, KND_RENDO = 2, KND_RENDO_SYSTEM = 4,
  KND_RENDO_LINK = 0, IS_KYOYU_RENDO = 0, IS_RENDO_LOGIN = 0, IS_RENDO_LOGOUT = 0, KND_UR_CAS_SLIP = 3,
  KND_UR_URK_SLIP = 3, KND_UR_RCV_SLIP = 3, KND_SI_CAS_SLIP = 3, KND_SI_KAK_SLIP = 3, KND_SI_PAY_SLIP = 3;
INSERT INTO QB_URDENPYO (DENPYO_ID, TRD_YMD, KND_DENPYO_INP, CSTM_CD, CSTM_NM, BIL_CSTM_CD, SLIP_NO, KND_KW_CNV,
  KND_CMTXACC) VALUES ('U999999999999001', $today, 2, 1, 'WALK', 1, '999001', 0, 1);
INSERT INTO QB_URMEISAI (DENPYO_ID, MEISAI_NO, TRADE_SEQ, TRADE_TYPE, KW_TRD_GAK, KW_CMTX_GAK, CMTX_RIT, WTAX, KIND,
  DC_ITEM_CD, DC_ITEM_NM, CC_ITEM_CD, CC_ITEM_NM, DC_REAL_CD, CC_REAL_CD, MEISAI_OTLN)
  SELECT 'U999999999999001', 1, MIN(TRADE_SEQ), 201, 12000, 1200, 1000, '11', 1, 1122, 'URIKAKE', 4111, 'URIAGE',
  11220000, 41110000, 'WALK' FROM QB_TRADKIND WHERE TRADE_TYPE = 201;
COMMIT;
SQL
mkdir -p "$work/kw4"

start_qbmain_to_menu

# Page I (補助機能): 1 the pending journals. The end date as offered (era,
# year, month, day), then ＯＫ.
menu_forward 8
type_text 1; key Return
expect_window "検索条件指定" pending-conditions
key Return Return Return Return
key Return
expect_window "滞留仕訳データ一覧" pending
# 仕訳作成 (Ctrl+F1): the period of the entries; Enter goes on to ＯＫ and
# the space bar presses it; then where to write
key ctrl+F1
expect_window "仕訳データの作成" make
key Return
key space
expect_window "名前を付けて保存" save-dialog
type_text "$work/kw4/WALK.slp"
# the name field's completion may take the first Enter: the dialog stays
key Return
wait_program_idle
[ "$probe_active" = "名前を付けて保存" ] && key Return
expect_window "滞留仕訳データ一覧" pending-after
[ -s "$work/kw4/WALK.slp" ] && [ -f "$work/kw4/WALK.cls" ] || failed "no journal file pair was written"
key F10
expect_window "業務の選択" menu-after-making

# 4 the posted journals. The condition dialog first; Enter walks its fields
# (era, year, month, day of each date, the two numbers) to ＯＫ.
type_text 4; key Return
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

# 5 the journal file history: the day's file; Enter lists its journals and
# Enter there opens the slip of the journal.
type_text 5; key Return
expect_window "仕訳データ作成履歴の確認" history
# the day's row (the list starts on the first of the month), then Enter:
# the journals of that file, in a window of their own
day=$((10#$(date +%d)))
for _ in $(seq $((day - 1))); do press Down; done
hist="$(xdotool getactivewindow)"
key Return
wait_gone "$hist"
[ "$(xdotool getactivewindow)" != "$hist" ] || failed "Enter on the day's file opened nothing"
expect_window "仕訳データ作成履歴の確認" history-journals
key Return
expect_window "売上伝票の問合せ・掛売上げ" history-slip
key F10
expect_window "仕訳データ作成履歴の確認" history-journals-again
key F10
expect_window "仕訳データ作成履歴の確認" history-again
key F10
expect_window "業務の選択" menu-after-history
end_qbmain

# the slip is marked as passed on under its journal number
posted="$(demo_sql <<'SQL' | tr -d ' ' | grep -o 'POSTED=[0-9,]*'
SELECT 'POSTED=' || D.KND_KW_CNV || ',' || M.JIDO_SIWAKE_NO FROM QB_URDENPYO D JOIN QB_URMEISAI M ON M.DENPYO_ID = D.DENPYO_ID
  WHERE D.DENPYO_ID = 'U999999999999001';
SQL
)"
case "$posted" in POSTED=2,[1-9]*) ;; *) failed "the slip was not marked as passed on ($posted)" ;; esac
walk_passed
