#!/usr/bin/env bash
# The journal file made from the pending journals, then the posted journals
# and the journal file history, on a real X server and by keyboard, from
# the demo company: a credit sale entered on the sales slip screen waits in
# I1_1, 仕訳作成 writes the newest generation's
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

# The demo company links its slips to the newest generation from the first
# day of its processing month; the walk's credit sale, entered on the
# sales slip screen, waits for its journal.
processing_day=10
mkdir -p "$work/kw4"

start_qbmain_to_menu
enter_credit_sale

# Page I (補助機能): 1 the pending journals; 仕訳作成 writes the pair into
# a folder of the walk
open_pending_journals
make_journal_pair "$work/kw4/WALK.slp"
key F10
expect_window "業務の選択" menu-after-making

# 4 the posted journals. The condition dialog first; Enter walks its fields
# (era, year, month, day of each date, the two numbers) to ＯＫ; Space
# presses it.
open_screen_by_number 4 "検索条件指定" conditions
key Return Return Return Return Return Return Return Return Return Return
key space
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
open_screen_by_number 5 "仕訳データ作成履歴の確認" history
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
find_demo_db
posted="$(demo_sql <<'SQL' | tr -d ' ' | grep -o 'POSTED=[0-9,]*'
SELECT 'POSTED=' || D.KND_KW_CNV || ',' || M.JIDO_SIWAKE_NO FROM QB_URDENPYO D JOIN QB_URMEISAI M ON M.DENPYO_ID = D.DENPYO_ID
  WHERE D.DENPYO_ID = (SELECT MAX(DENPYO_ID) FROM QB_URDENPYO WHERE KND_DENPYO_INP = 2) AND M.TRADE_TYPE = 201;
SQL
)"
case "$posted" in POSTED=2,[1-9]*) ;; *) failed "the slip was not marked as passed on ($posted)" ;; esac
walk_passed
