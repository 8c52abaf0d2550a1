#!/usr/bin/env bash
# The journal link with the accounting product, from the demo company and
# by keyboard only: I1_3 opens the link's settings to be edited (the link
# on from the first day of the month) and stores them with F4; a credit sale
# entered on the sales slip screen waits in the pending journals (I1_1) with
# its debit and credit accounts, which the list's "ﾌｧｲﾙ切出" writes out; a
# return of the same goods on a credit slip of its own waits there on the
# sale's accounts the other way round (売上高 / 売掛金) with its amount and
# tax positive, as the list's row shows it; 仕訳作成 makes the journal file
# pair, whose line carries the sale's date, accounts, customer and amounts
# as the database holds them, and whose receivable comes to what the sale
# and the return leave owing.
#
#   accounting_link.sh <qbmain> <output folder>
set -uo pipefail
walk=accounting_link
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

start_desktop
# The sale's day: the 10th of the demo company's processing month.
processing_day=10
start_qbmain_to_menu

# Page I (補助機能): 3 the link's settings, opened to be edited; the focus
# starts on "連動する", the link being on. Enter goes on to the start date
# and through its era, year, month and day to the generation (ＫＷ４). F4
# stores them after its question.
menu_forward 8
open_screen_by_number 3 "ＫＷ連動機能の設定" settings
wait_focus rbRendoOn
key Return
key Return
key Return
key Return
key Return
wait_focus rbKw4
key F4
expect_window "確認" settings-store
key Return
expect_window "業務の選択" menu-after-settings

# Page 1 (売上): one credit sale
menu_forward 1
enter_credit_sale

# Then, on a credit slip of its own, a return of one of the same goods:
# the line's trade kind 返品 (in the list the trade kind opens with, the
# one above its last, empty entry), the price as offered; the slip's foot
# shows what the return takes off.
open_screen_by_number 11 "入力方式の選択" return-input-method
type_text 2; key Return
expect_window "本日の掛売上げ・取引の入力" return-new
type_text 1; key Return
expect_field edtCstmCD 000001 edtCstmNM "${demo_name[C1]}"
key_until_focus cbxTrade 20 Return || failed "Enter did not lead from the customer to the trade kind"
key End Up Return
expect_field cbxTrade 返品
key Return
key_until_focus edtGoodsCD 3 Return || failed "Enter did not lead from the trade kind to the goods code"
type_text 1; key Return
expect_field edtGoodsCD 1 edtGoodsNM "${demo_name[G1]}"
key_until_focus edtSuu 6 Return || failed "Enter did not lead from the goods code to the quantity"
type_text 1; key Return
expect_field edtSuu 1
key Return Return Return
expect_window "本日の掛売上げ・取引の入力" return-line
field_text lblNukiTotal
return_net="$field_shown"
field_text lblZeiTotal
return_tax="$field_shown"
field_text lblTotal
return_total="$field_shown"
echo "$walk: the return: $return_net + tax $return_tax = $return_total"
# The foot shows the return as what it takes off; the journal shows it
# positive on the accounts the other way round.
unsigned() { printf '%s' "$1" | tr -d -c '0-9,'; }
[ "$(unsigned "$return_total")" != "$return_total" ] || failed "the return's total \"$return_total\" is not shown as taken off"
key F4
key F4
expect_window "確認" after-return
key Return
expect_window "本日の掛売上げ・取引の入力" return-next
key F10
expect_window "業務の選択" menu-after-return

# Page I: 1 the pending journals up to the offered date
open_pending_journals
# The first row the sale's journal (売掛金 / 売上高), the next the return's:
# 売上高 debited and 売掛金 credited with the return's amount and tax
# positive, as the slip's foot showed them.
wait_focus grdSiwak
tab=$'\t'
# the row shown: the debit account and its code before the credit's
row_books() {
  field_text grdSiwak
  [[ "$field_shown" =~ $tab$1$tab$2[^$tab]*$tab$3$tab$4 ]] ||
    failed "the pending journal's row is not $1 $2 / $3 $4: \"$field_shown\""
}
row_books 売掛金 1122 売上高 4111
key Down
expect_in_field grdSiwak "$tab$(unsigned "$return_total")$tab$(unsigned "$return_tax")$tab"
row_books 売上高 4111 売掛金 1122
key Up

# ﾌｧｲﾙ切出 (Ctrl+F5): the journal list as a text file
files="$work/files"
mkdir -p "$files" "$work/kw4"
key ctrl+F5
wait_settled
case "$walk_window" in 滞留仕訳データ一覧|エラー|確認) failed "no save dialog for the journal list (\"$walk_window\")" ;; esac
key ctrl+a
type_text "$files/pending.txt"; key Return
wait_file "$files/pending.txt" || failed "the journal list was not written"
expect_window "滞留仕訳データ一覧" pending-exported

# 仕訳作成 (Ctrl+F1): the journal file pair
make_journal_pair "$work/kw4/DEMO.slp"
key F10
expect_window "業務の選択" menu-after-making
end_qbmain

find_demo_db
# The link as stored: on from the first day of the processing month, over a
# folder or a medium.
ctrl="$(demo_sql <<'SQL' | tr -d ' ' | grep -o 'CTRL=[0-9,]*'
SELECT 'CTRL=' || C.RENDO_START_YMD || ',' || M.ST_YMD || ',' || C.KND_RENDO FROM QB_CTRLINFO C, QB_MOSINFO M
  WHERE M.PROC_IDX = 60;
SQL
)"
start="${ctrl#CTRL=}"; start="${start%%,*}"
case "$ctrl" in CTRL=$start,$start,2) ;; *) failed "the link is not on from the month's first day ($ctrl)" ;; esac

# The sale as stored: date, customer, its goods line's accounts and its
# amounts over all lines
sale="$(demo_sql <<'SQL' | grep -o 'SALE=.*' | sed 's/ *$//'
SELECT 'SALE=' || D.TRD_YMD || '|' || TRIM(D.CSTM_NM) || '|' || D.KND_KW_CNV || '|'
  || (SELECT CAST(SUM(M.KW_TRD_GAK) AS BIGINT) FROM QB_URMEISAI M WHERE M.DENPYO_ID = D.DENPYO_ID) || '|'
  || (SELECT FIRST 1 M.DC_ITEM_CD || ',' || M.CC_ITEM_CD || ',' || TRIM(M.DC_ITEM_NM) || ',' || TRIM(M.CC_ITEM_NM)
        FROM QB_URMEISAI M WHERE M.DENPYO_ID = D.DENPYO_ID AND M.TRADE_TYPE = 201)
  FROM QB_URDENPYO D WHERE D.DENPYO_ID = (SELECT MIN(DENPYO_ID) FROM QB_URDENPYO WHERE KND_DENPYO_INP = 2);
SQL
)"
IFS='|' read -r ymd cstm cnv total accounts <<<"${sale#SALE=}"
[ -n "$ymd" ] || failed "no credit sale was stored"
[ "$accounts" = "1122,4111,売掛金,売上高" ] || failed "the sale's line has the accounts \"$accounts\""
[ "$cnv" = 2 ] || failed "the sale is not marked as passed on (KND_KW_CNV $cnv)"

# The pending journals as listed: every column of the grid, the two kept
# behind the shown ones too (the ledger description and the partner's
# name); the goods line's journal with both accounts, their names and codes
# and the customer
list="$(iconv -f CP932 -t UTF-8 "$files/pending.txt")" || failed "the journal list is not Shift-JIS"
list="$(printf '%s\n' "$list" | tr -d '\r')"
head="$(printf '%s\n' "$list" | head -n1)"
printf '%s\n' "$head" | awk -F'\t' 'NF == 13 && $8 == "元帳摘要" && $12 == "元帳摘要" && $13 == "取引先名" { ok = 1 } END { exit !ok }' ||
  failed "the list's heading is \"$head\""
printf '%s\n' "$list" | awk -F'\t' 'NF != 13 { bad = 1 } END { exit bad }' || failed "a line of the list has not 13 columns: $list"
printf '%s\n' "$list" | awk -F'\t' -v cstm="$cstm" \
  '$4 == "売掛金" && $5 ~ /^1122/ && $6 == "売上高" && $7 ~ /^4111/ && $13 == cstm { found = 1 } END { exit !found }' ||
  failed "the list shows no journal 売掛金 1122 / 売上高 4111 of $cstm: $list"
# and the return's the other way round, positive
printf '%s\n' "$list" | awk -F'\t' -v gak="$(unsigned "$return_total")" \
  '$4 == "売上高" && $5 ~ /^4111/ && $6 == "売掛金" && $7 ~ /^1122/ && $9 == gak { found = 1 } END { exit !found }' ||
  failed "the list shows no journal 売上高 4111 / 売掛金 1122 of $return_total: $list"

# The journal file: the goods line's journal carries the sale's date, the
# accounts and the customer; the receivable its journals debit less what
# they credit comes to what the sale and the return leave owing, as the
# database holds their lines
slp="$(iconv -f CP932 -t UTF-8 "$work/kw4/DEMO.slp" | tr -d '\r')" || failed "the journal file is not Shift-JIS"
printf '%s\n' "$slp" | awk -F'\t' -v ymd="$ymd" -v cstm="$cstm" \
  '$2 == "51" && $4 == ymd && $9 == "1122" && $11 == "4111" && $20 == cstm { found = 1 } END { exit !found }' ||
  failed "the journal file has no line of the sale ($ymd, 1122 / 4111, $cstm): $slp"
owing="$(demo_sql <<'SQL' | grep -o 'OWING=[-0-9]*'
SELECT 'OWING=' || CAST(SUM(M.KW_TRD_GAK) AS BIGINT) FROM QB_URMEISAI M, QB_URDENPYO D
  WHERE M.DENPYO_ID = D.DENPYO_ID AND D.KND_DENPYO_INP = 2;
SQL
)"
owing="${owing#OWING=}"
sum="$(printf '%s\n' "$slp" | awk -F'\t' '$9 == "1122" { s += $15 } $11 == "1122" { s -= $15 } END { print s + 0 }')"
[ -n "$owing" ] && [ "$sum" = "$owing" ] || failed "the journal file's receivable comes to $sum, the slips' to $owing"
[ "$owing" -lt "$total" ] || failed "the return took nothing off the sale's $total ($owing owing)"
walk_passed
