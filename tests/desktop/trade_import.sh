#!/usr/bin/env bash
# The trade import on a real X server, by keyboard, from the demo company as
# it is made: two files of another system in this computer's import folder
# (a credit sale of two goods lines in the senders' form, with its heading
# line, and a cash receipt). The system control settings (43) get sales
# and receipts ticked as the kinds read ("詳細設定" of the trade import);
# I7_2 announces the files and lists them read, its own settings (Ctrl+F1
# "詳細設定") show the kinds without letting them be changed, the sale is
# viewed, F4 stores all and the files go to "読込済み". The slips' figures
# are read back from the database.
#
#   trade_import.sh <qbmain> <output folder>
set -uo pipefail
walk=trade_import
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

start_desktop
find_demo_db
# The folder the demo company gives this computer, in its drive form: C:
# is the user's own area.
stored="$(printf "SELECT 'P=' || IMPORT_TRD_CSV_PATH FROM QB_PCINFO;\n" | demo_sql | grep -o 'P=.*' | head -n1 | sed 's/[[:space:]]*$//')"
stored="${stored#P=}"
case "$stored" in
  [Cc]:\\*) folder="$QB_USER_ROOT/$(printf '%s' "${stored:3}" | tr '\\' '/')" ;;
  *) folder="$stored" ;;
esac
[ -d "$folder" ] || failed "the demo company has no import folder of this computer: '$stored'"
# The slips' day is the working date the walk sets.
processing_day=10
ymd="$(date +%Y%m)$processing_day"
# The tax rate in force on that day (10 % from October 2019, 8 % before):
# the importer refuses a line at a rate of another day. The lines come to
# 850, so that either rate gives a whole tax (85 or 68).
if [ "$ymd" -ge 20191001 ]; then
  rate=10 tax=85
else
  rate=8 tax=68
fi
sums() {
  printf "SELECT 'Z=' || CAST(TODAY_ZAN AS INTEGER) FROM QB_TOKUMSTR WHERE CSTM_CD = 1;
SELECT 'N=' || COUNT(*) FROM QB_URDENPYO WHERE IS_FROM_CSV = 1;
SELECT 'L=' || CAST(COALESCE(SUM(M.TRD_GAK), 0) AS INTEGER) FROM QB_URMEISAI M JOIN QB_URDENPYO D ON D.DENPYO_ID = M.DENPYO_ID
  WHERE D.IS_FROM_CSV = 1 AND D.KND_DENPYO_INP = 2 AND D.SLIP_NO = '000777' AND D.TRD_YMD = $ymd;
SELECT 'R=' || CAST(COALESCE(SUM(TRD_GAK), 0) AS INTEGER) FROM QB_URDENPYO WHERE IS_FROM_CSV = 1 AND KND_DENPYO_INP = 4;
" | demo_sql | tr -d ' ' | grep -o '[ZNLR]=-*[0-9]*' | tr '\n' ' '
}
field() { printf '%s' "$1" | tr ' ' '\n' | sed -n "s/^$2=//p"; }
before="$(sums)"
# The credit sale: goods 1, three at 120, and goods 2, one at 490, from
# warehouse 1, tax added per slip at the day's rate; the second line continues the
# slip. Its number is written as a spreadsheet keeps leading zeros.
# sales_line START GOODS QUANTITY PRICE [SLIP NO] [REMARK]: the 30 columns
# of a sales line, joined by commas.
sales_line() {
  local c=()
  for i in $(seq 30); do c[$i]=""; done
  c[1]="$1"; c[2]=12; c[3]="$ymd"; c[4]=1; c[7]=1; c[8]=1; c[11]="${5:-}"; c[12]=掛売上; c[13]=1
  c[14]="$2"; c[21]="$3"; c[22]=1; c[23]="$4"; c[26]="$rate"; c[30]="${6:-}"
  local IFS=,
  printf '%s\r\n' "${c[*]:1}"
}
{
  printf '開始,伝票種類,伝票日付,得意先コード\r\n'
  sales_line 1 1 3 120 '"""000777"""' '"取込, 二行"'
  sales_line "" 2 1 490
} | iconv -f UTF-8 -t CP932 >"$folder/uriage.csv"
printf '1,31,%s,1,,,500,入金です\r\n' "$ymd" | iconv -f UTF-8 -t CP932 >"$folder/nyukin.csv"

began="$(date +%Y%m%d)"
start_qbmain_to_menu
# The demo company reads no kind yet: the system control settings, third
# sheet, where the trade import's details get sales and receipts ticked.
menu_forward 7
open_screen_by_number 43 "システム制御情報" system-settings
key F6
key F6
key_until_focus btnImportTrd 60 Return || failed "Enter never reached the trade import's details"
key space
expect_window "取引データの読み込み詳細設定" kinds
wait_focus chkUr
key space
key Return
wait_focus chkSi
key Return
wait_focus chkRcv
key space
key Return
wait_focus chkPay
key Return
wait_focus edtFolder
key Return
wait_focus chkLogin
key Return
wait_focus btnOK
key space
wait_window "システム制御情報"
wait_focus btnImportTrd
key F10
wait_one_of "確認" "業務の選択"
if [ "$walk_window" = "確認" ]; then
  expect_window "確認" settings-question
  key Return
fi
menu_forward 1
open_screen_by_number 12 "お知らせ" notice
key Return
expect_window "他社システムからの取引データ読み込み" import-list
# The import's own settings show the kinds but start at the folder: Enter
# walks folder, start-up check, OK, Space presses OK, and the list stays
# as it was read.
key ctrl+F1
expect_window "取引データの読み込み詳細設定" settings
wait_focus edtFolder
key Return
wait_focus chkLogin
key Return
wait_focus btnOK
key space
expect_window "他社システムからの取引データ読み込み" import-list-again
list="$(xdotool getactivewindow)"
# Row 1 (the file listing comes in name order: nyukin.csv, then uriage.csv)
# down to the sale, shown in its input form.
key Down
key Return
wait_gone "$list"
expect_window "取引データの読込・掛売上げ" slip-shown
# F4 "確認終了" closes the slip.
key F4
wait_window "他社システムからの取引データ読み込み"
key F4
expect_window "確認" store-question
key Return
expect_window "情報" store-done
key Return
expect_window "他社システムからの取引データ読み込み" import-list-done
key F4
expect_window "業務の選択" menu-after
end_qbmain

[ -e "$folder/uriage.csv" ] && failed "the sales file was not moved"
# The archive names the files by the PC's day when they were read: the day
# the walk began or, past midnight, the day it ended.
archived=""
for day in "$began" "$(date +%Y%m%d)"; do
  ls "$folder/読込済み/uriage_${day}-001.csv" "$folder/読込済み/nyukin_${day}-001.csv" >/dev/null 2>&1 && archived=1
done
[ -n "$archived" ] || failed "the files are not in the archive: $(ls -R "$folder")"
after="$(sums)"
[ "$(field "$after" N)" -eq $(( $(field "$before" N) + 2 )) ] || failed "two slips were not stored: $before, then $after"
# 3 x 120 + 490 = 850 on the sale's lines; 850 and its tax owed, less the
# receipt of 500.
[ "$(field "$after" L)" -eq 850 ] || failed "the sale's lines are not 850: $after"
[ "$(field "$after" R)" -eq 500 ] || failed "the receipt is not 500: $after"
[ "$(field "$after" Z)" -eq $(( $(field "$before" Z) + 850 + tax - 500 )) ] ||
  failed "the customer's balance did not grow by 850 + $tax - 500: $before, then $after"
walk_passed
