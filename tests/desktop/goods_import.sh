#!/usr/bin/env bash
# The goods written out and read back on a real X server, by keyboard, from
# the demo company as it is made: the goods file of the export (I9_1 "基本
# 情報の切り出し") read as it stands by the import (I9_2) over the same
# goods ("同一コードの台帳を上書きする"). The preview's list, written out
# with "ﾌｧｲﾙ切出", reports every row taken; the goods written out again
# give the same file, and the goods rows are as they were.
#
#   goods_import.sh <qbmain> <output folder>
set -uo pipefail
walk=goods_import
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

# Tab (or the key given) until the control NAME has the focus, at most N
# presses; each press waits for the program to take it.
focus_by() {
  local name="$1" n="$2" k="${3:-Tab}" i
  for ((i = 0; i < n; i++)); do
    wait_idle
    read_probe && [ "${probe_focus#* }" = "$name" ] && return 0
    key "$k"
  done
  wait_focus "$name"
}

start_desktop
find_demo_db
goods_rows() {
  printf "SELECT 'G=' || GOODS_CD || ':' || GOODS_NM || ':' || CAST(UR_NUKI_PRC1 AS BIGINT) || ':' || CAST(SI_NUKI_PRC AS BIGINT)
  || ':' || CAST(JI_STOCK_SU AS BIGINT) || ':' || GOODS_GR FROM QB_GODSMSTR WHERE GOODS_SEQ <> 0 ORDER BY GOODS_CD;\n" |
    demo_sql | grep -o 'G=.*' | sed 's/[[:space:]]*$//'
}
before="$(goods_rows)"
[ -n "$before" ] || failed "the demo company has no goods"

# export_goods FILE: from the menu, the goods written to FILE, back at the menu.
export_goods() {
  open_screen_by_number 51 "基本情報の切り出し" export-dialog
  wait_focus cbxToku
  focus_by cbxGods 8
  key space
  focus_by btnKiriOK 12
  key space
  expect_window "名前を付けて保存" save-dialog
  type_text "$1"; key Return
  expect_window "情報" export-done
  key Return
  expect_window "基本情報の切り出し" export-dialog-again
  key Escape
  expect_window "業務の選択" menu-after-export
  [ -s "$1" ] || failed "no goods file was written"
}

start_qbmain_to_menu
# The last page: 51 writes the basic data out, 52 reads it back.
menu_forward 8
export_goods "$work/shohin.csv"
head -n1 "$work/shohin.csv" | iconv -f CP932 -t UTF-8 | grep -q '^商品コード,商品名' || failed "the file does not start with its captions"
rows=$(( $(wc -l <"$work/shohin.csv") - 1 ))

open_screen_by_number 52 "基本情報の取り込み" import-dialog
wait_focus rbTorikomi1
focus_by rbTorikomi3 4 Down
focus_by btnToriOK 4
key space
expect_window "開く" open-dialog
type_text "$work/shohin.csv"; key Return
expect_window "商品台帳の取り込み" preview
# The same codes are there: read over them.
focus_by cbxUpdate 4 shift+Tab
key space
key F4
# The question over stored goods offers "いいえ" first.
expect_window "確認" run-question
key alt+y
expect_window "商品台帳の取り込み" preview-done
# The list with each row's result, written out as text.
key ctrl+F5
wait_settled
[ "$walk_window" != "商品台帳の取り込み" ] || failed "ﾌｧｲﾙ切出 opened no save dialog"
expect_window "$walk_window" result-save
type_text "$work/result.txt"; key Return
wait_file "$work/result.txt" || failed "the result list was not written"
wait_window "商品台帳の取り込み"
key F4
expect_window "基本情報の取り込み" import-dialog-again
key Escape
expect_window "業務の選択" menu-after-import

export_goods "$work/shohin2.csv"
end_qbmain

results="$(iconv -f CP932 -t UTF-8 "$work/result.txt" | tail -n +2 | cut -f2)"
[ "$(printf '%s\n' "$results" | grep -c '^取り込み済(上書き)$')" -eq "$rows" ] ||
  failed "not every one of the $rows rows was taken: $results"
cmp -s "$work/shohin.csv" "$work/shohin2.csv" ||
  failed "the goods written out again differ: $(diff <(iconv -f CP932 -t UTF-8 "$work/shohin.csv") <(iconv -f CP932 -t UTF-8 "$work/shohin2.csv"))"
after="$(goods_rows)"
[ "$after" = "$before" ] || failed "the goods changed: $before, then $after"
walk_passed
