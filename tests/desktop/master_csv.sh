#!/usr/bin/env bash
# The master CSV exchange on a real X server, by keyboard: the customers
# written out as a file (I9_1), the file edited as a spreadsheet would (one
# customer given a new code), read back (I9_2) into the preview, stored,
# and the result list previewed.
#
#   master_csv.sh <qbmain> <output folder>
set -uo pipefail
walk=master_csv
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

start_desktop
csv="$work/tokui.csv"
find_demo_db
# What the walk checks is read from the database, never written there.
logs() {
  demo_sql <<'SQL' | tr -d ' ' | grep -o 'LOG=[0-9]*'
SELECT 'LOG=' || COUNT(*) FROM QB_LOGINFO WHERE KND_PROC = 7 AND LOG_OTLN = '得意先';
SQL
}
before="$(logs)"

start_qbmain_to_menu
# The last page: 51 writes the basic data out, 52 reads it back.
menu_forward 8
open_screen_by_number 51 "基本情報の切り出し" export-dialog
# The customers ticked, then Tab to the run button past the other kinds.
key space
key Tab Tab Tab Tab Tab Tab Tab
wait_focus btnKiriOK
# Enter moves on from 実行 as from every control of the dialog.
key Return
wait_focus btnKiriCancel
key shift+Tab
wait_focus btnKiriOK
key space
expect_window "名前を付けて保存" save-dialog
type_text "$csv"; key Return
expect_window "情報" export-done
key Return
expect_window "基本情報の切り出し" export-dialog-again
key Escape
expect_window "業務の選択" menu-after-export
[ -s "$csv" ] || failed "no customer file was written"
head -n1 "$csv" | iconv -f CP932 -t UTF-8 | grep -q '^取引先コード,請求先コード' || failed "the file does not start with its captions"

# As a spreadsheet would: the first customer copied under a new code.
line="$(sed -n 2p "$csv")"
printf '%s\r\n' "$(printf '%s' "$line" | tr -d '\r' | sed 's/^[0-9]*,[0-9]*,/900001,900001,/')" >>"$csv"

open_screen_by_number 52 "基本情報の取り込み" import-dialog
key Tab
wait_focus btnToriOK
key space
expect_window "開く" open-dialog
type_text "$csv"; key Return
expect_window "得意先台帳の取り込み" preview
key F4
expect_window "確認" run-question
key Return
expect_window "得意先台帳の取り込み" preview-done
screen="$(xdotool getactivewindow)"
key ctrl+F6
preview_and_close "取り込み結果の確認リスト" "$screen" result-list
key F4
expect_window "基本情報の取り込み" import-dialog-again
key Escape
expect_window "業務の選択" menu-after-import
end_qbmain

stored="$(demo_sql <<'SQL'
SELECT 'NEW=' || CSTM_CD || ':' || BIL_CSTM_CD FROM QB_TOKUMSTR WHERE CSTM_CD = 900001;
SQL
)"
echo "$stored" | grep -q 'NEW=900001:900001' || failed "the new customer was not stored: $stored"
after="$(logs)"
[ "${after#LOG=}" -eq $(( ${before#LOG=} + 1 )) ] || failed "the import was not logged once: $before, then $after"
walk_passed
