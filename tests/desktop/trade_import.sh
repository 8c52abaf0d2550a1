#!/usr/bin/env bash
# The trade import on a real X server, by keyboard: two files of another
# system in this workstation's import folder (a credit sale, a cash
# receipt), I7_2 announces them, the list shows both, the sale is viewed,
# F4 stores all and the files go to "読込済み".
#
#   trade_import.sh <qbmain> <output folder>
set -uo pipefail
walk=trade_import
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

start_desktop
folder="$work/trade-in"
mkdir -p "$folder"
pc="$(hostname | cut -d. -f1 | tr '[:lower:]' '[:upper:]' | cut -c1-15)"
ymd="$(date +%Y%m%d)"
demo_setup "the import settings" <<SQL
UPDATE QB_CTRLINFO SET IS_IMPORT_TRD_CSV = 1, IS_IMPORT_CSV_UR = 1, IS_IMPORT_CSV_RCV = 1;
UPDATE QB_TRADKIND SET TRADE_SNM2 = TRADE_NM WHERE TRADE_SNM2 = '';
UPDATE OR INSERT INTO QB_PCINFO (COMPUTER_NM, IMPORT_TRD_CSV_PATH) VALUES ('$pc', '$folder') MATCHING (COMPUTER_NM);
COMMIT;
SQL
before="$(printf "SELECT 'N=' || COUNT(*) FROM QB_URDENPYO WHERE IS_FROM_CSV = 1;\n" | demo_sql | tr -d ' ' | grep -o 'N=[0-9]*')"
# The sale's tax rate is the one in force on its date: 10 % from October
# 2019, 8 % before (the import refuses another).
rate=10
[ "${ymd:0:6}" -ge 201910 ] || rate=8
printf '1,12,%s,1,,,1,,,,,掛売上,1,1,,,,,,,2,,120,,,%s,,,,\r\n' "$ymd" "$rate" | iconv -f UTF-8 -t CP932 >"$folder/uriage.csv"
printf '1,31,%s,1,,,500,入金です\r\n' "$ymd" | iconv -f UTF-8 -t CP932 >"$folder/nyukin.csv"

start_qbmain_to_menu
menu_forward 8
type_text 12; key Return
expect_window "お知らせ" notice
key Return
expect_window "他社システムからの取引データ読み込み" import-list
list="$(xdotool getactivewindow)"
# Row 1 (the file listing comes in name order: nyukin.csv, then uriage.csv)
# down to the sale, shown in its input form.
key Down
key Return
wait_gone "$list"
[ "$(xdotool getactivewindow)" != "$list" ] || failed "no slip was shown"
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
ls "$folder/読込済み/uriage_${ymd}-001.csv" "$folder/読込済み/nyukin_${ymd}-001.csv" >/dev/null 2>&1 ||
  failed "the files are not in the archive: $(ls -R "$folder")"
after="$(printf "SELECT 'N=' || COUNT(*) FROM QB_URDENPYO WHERE IS_FROM_CSV = 1;\n" | demo_sql | tr -d ' ' | grep -o 'N=[0-9]*')"
[ "${after#N=}" -eq $(( ${before#N=} + 2 )) ] || failed "two slips were not stored: $before, then $after"
walk_passed
