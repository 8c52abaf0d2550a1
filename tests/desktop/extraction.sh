#!/usr/bin/env bash
# The slip extraction on a real X server, by keyboard: the sales data
# (I4_4) per line, written as CSV through the export dialog into the walk's
# folder, and the file's caption line checked. The empty input dates (F6
# twice: the conditions' third page) show the working date's era with year,
# month and day empty, which Enter leaves as no date.
#
#   extraction.sh <qbmain> <output folder>
set -uo pipefail
walk=extraction
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

start_desktop
target="$work/files"
mkdir -p "$target"
start_qbmain_to_menu
# The last page: 44 is the sales and receipts extraction.
menu_forward 8
open_screen_by_number 44 "売上・入金データの切り出し" conditions
# From the trade contents to the output form, one line per slip line.
key Tab
key Down
# Back past the first field to the footer's "ﾌｧｲﾙ切出".
key shift+Tab shift+Tab shift+Tab
key Return
expect_window "切り出し先の指定" export-dialog
# F1 from the name goes back to the folder, which gets the walk's folder.
key F1
key ctrl+a
type_text "$target/"; key Return
key ctrl+a
type_text lines; key Return
# The kind: the dialog starts on the workbook the screen asks for; End
# chooses CSV. The run box follows (it is left out only where the workbook
# kind is not offered) and is cleared. Then "保存".
wait_focus cbbFileType "エクセル形式(*.xls)"
key End
wait_focus cbbFileType "CSV形式(*.csv)"
expect_window "切り出し先の指定" kind-chosen
key Return
wait_idle
read_probe
if [ "${probe_focus#* }" = chkRunExcel ]; then
  key space
  key Return
fi
wait_focus btnSave
key Return
expect_window "売上・入金データの切り出し" conditions-after
file="$target/LINES.CSV"
[ -s "$file" ] || failed "no file was written: $(ls "$target")"
head -n1 "$file" | iconv -f CP932 -t UTF-8 | grep -q '^伝票番号,取引年月日,地域,部門ｺｰﾄﾞ,担当者ｺｰﾄﾞ,得意先ｺｰﾄﾞ,得意先名,営業所名,伝票区分,取引区分,商品組ｺｰﾄﾞ,商品ｺｰﾄﾞ' ||
  failed "the file does not start with the per-line captions: $(head -n1 "$file" | iconv -f CP932 -t UTF-8)"

# The input dates: the working date's era, the rest empty.
era="${working_date_shown%%[ 0-9元]*}"
key F6
wait_focus edtKamoku
key F6
expect_field ipdStInp "${era}  年  月  日" ipdEdInp "${era}  年  月  日"
expect_window "売上・入金データの切り出し" input-dates
# Enter over the start date's parts goes on to the end date's, the same
# parts to the right, and past its last part off the end date.
part_at() {
  wait_idle
  printf '%s@%s' "${probe_focus#* }" "${probe_focusrect%%,*}"
}
first="$(part_at)"
start_parts=("$first") end_parts=()
while :; do
  key Return
  at="$(part_at)"
  [ "${at%@*}" != "${first%@*}" ] || break
  [ "${#start_parts[@]}" -lt 4 ] || failed "Enter did not leave the start input date: ${start_parts[*]} $at"
  start_parts+=("$at")
done
[ "${at#*@}" -gt "${start_parts[-1]#*@}" ] ||
  failed "Enter on the start input date's last part did not go on to the end date: ${start_parts[*]} $at"
end_parts=("$at")
for ((i = 1; i < ${#start_parts[@]}; i++)); do
  key Return
  end_parts+=("$(part_at)")
done
key Return
left="$(part_at)"
echo "$walk: Enter went over ${start_parts[*]} then ${end_parts[*]} to $left"
for at in "${end_parts[@]}"; do
  [ "$left" != "$at" ] || failed "Enter did not leave the end input date: ${end_parts[*]} $left"
done
expect_field ipdStInp "${era}  年  月  日" ipdEdInp "${era}  年  月  日"
key Escape
expect_window "業務の選択" menu-after
end_qbmain
walk_passed
