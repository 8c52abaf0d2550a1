#!/usr/bin/env bash
# The customer ledger inquiry with a posted sale, walked with the keyboard
# on a real X server: a credit sale of two lines to the demo's customer 1
# on the 10th of the working month is stored, and the program ended, so
# that the sale, its lines and the customer's month balances are read from
# the database. Started again, on the ledger page 1 opens the inquiry:
# the customer list starts on customer 1, Enter goes to its month list,
# where the sale's month shows the sale as debit and the balance after it,
# and Enter opens that month's ledger. Its rows, read through the grid one
# by one, show the brought-forward balance, the slip's date and number on
# its first line, both goods with their debit amounts, the slip's total
# with the balance after it, and the carried-forward balance, the
# brought-forward one plus the slip's total; F7 shows quantities and
# prices instead, and F7 again the amounts. From the first row F3 pages to
# the last and F2 back; F2 on the first row turns to the month before (its
# balances only) and F12 back to the sale's month. F4 returns to the
# customer choice and F10 to the menu.
#
#   ledger_inquiry.sh <qbmain> <output folder>
set -uo pipefail
walk=ledger_inquiry
qbmain="$1"
out="$2"
here="$(dirname "${BASH_SOURCE[0]}")"
source "$here/desktop_lib.sh"
# grid_rows: the rows of the grid with the focus, read through the probe.
source "$here/peer_lib.sh"

processing_day=10
start_desktop
start_qbmain_to_menu

# ---- the credit sale ----------------------------------------------------
# 11 the credit sale, 2 the entry by code; customer 1, goods 1 and 2 with
# their quantities and prices.
open_screen_by_number 11 "入力方式の選択" input-method
type_text 2; key Return
expect_window "本日の掛売上げ・取引の入力" slip
type_text 1; key Return
# The first trade and the tax kind as offered, then purchase price and memo
# of the last line as they come, up to the new line's trade.
enter_goods_lines "1 3 150" "2 2 500"
key Return Return
key F4
key F4
expect_window "確認" store-question
key Return
expect_window "本日の掛売上げ・取引の入力" slip-stored
key F10
expect_window "業務の選択" menu-after-slip
# The embedded database is read while no program has it open.
end_qbmain

# ---- what the store wrote -----------------------------------------------
# The sale: its number, date, total with tax and month; its lines:
# goods name, quantity and price (ten-thousandths) and amount with tax.
sale="$(demo_sql <<'SQL' | tr -d ' ' | grep '^SALE='
SELECT 'SALE=' || SLIP_NO || ';' || TRD_YMD || ';' || CAST(KW_TRD_GAK AS BIGINT) || ';' || PROC_YM
  FROM QB_URDENPYO WHERE CSTM_CD = 1 AND KND_DENPYO_INP = 2;
SQL
)"
[ "$(printf '%s\n' "$sale" | grep -c .)" = 1 ] || failed "not one credit sale of customer 1 was stored: $sale"
IFS=';' read -r slip_no slip_ymd slip_total slip_ym <<<"${sale#SALE=}"
lines="$(demo_sql <<'SQL' | sed -n 's/^LINE=//p' | sed 's/ *$//'
SELECT 'LINE=' || TRIM(M.GOODS_NM) || ';' || M.TRD_SU || ';' || M.TRD_PRC1 || ';' || CAST(M.KW_TRD_GAK AS BIGINT)
  FROM QB_URMEISAI M JOIN QB_URDENPYO D ON D.DENPYO_ID = M.DENPYO_ID WHERE D.CSTM_CD = 1 AND D.KND_DENPYO_INP = 2
  ORDER BY M.MEISAI_NO;
SQL
)"
[ "$(printf '%s\n' "$lines" | grep -c .)" = 2 ] || failed "the sale was not stored with its two lines: $lines"
# Customer 1's balance at the end of the month before the sale's and at
# the end of the sale's month.
balance_at() {
  demo_sql <<SQL | tr -d ' ' | sed -n 's/^BAL=//p'
SELECT 'BAL=' || CAST(COALESCE(SUM(URK_TOU_ZAN), 0) AS BIGINT) FROM QB_TOKUAMNT WHERE CSTM_CD = 1 AND PROC_YM = $1;
SQL
}
prev_ym=$((${slip_ym:4:2} == 1 ? (${slip_ym:0:4} - 1) * 100 + 12 : slip_ym - 1))
opening="$(balance_at "$prev_ym")"
closing="$(balance_at "$slip_ym")"
[ -n "$opening" ] && [ -n "$closing" ] || failed "customer 1's month balances could not be read"
[ "$closing" = $((opening + slip_total)) ] || failed "the balance after the sale is $closing, not $opening + $slip_total"
echo "$walk: slip $slip_no of $slip_ymd, total $slip_total; balances $opening -> $closing"

# An amount as the screens show it: thousands separated by commas.
yen() { printf '%s' "$1" | sed -E ':a;s/^(-?[0-9]+)([0-9]{3})/\1,\2/;ta'; }
# A date yyyymmdd as the ledger's month and day ("12.10", " 2. 1").
month_day() { printf '%2d.%2d' "$((10#${1:4:2}))" "$((10#${1:6:2}))"; }
# The last day of the month yyyymm.
month_end() { date -d "${1:0:4}-${1:4:2}-01 +1 month -1 day" +%Y%m%d; }
# Cell $2 (0: the first) of the row $1 of the grid (cells separated by tabs).
cell() { printf '%s\n' "$1" | awk -F'\t' -v i="$2" '{ printf "%s", $(i + 1) }'; }
# Whether the text $1, shown as a number (commas, blanks), is the value $2.
same_number() { awk -v a="$(printf '%s' "$1" | tr -d ', ')" -v b="$2" 'BEGIN { exit !(a != "" && a + 0 == b + 0) }'; }

# ---- the ledger inquiry -------------------------------------------------
start_qbmain_to_menu
menu_forward 4
open_screen_by_number 1 "得意先元帳（得意先の選択）" customer-choice
wait_program_idle
[ "${probe_focus#* }" = dbgToku ] && [[ "$probe_text" == 000001*株式会社青空商事* ]] ||
  failed "the customer choice does not start on customer 1 (${probe_focus}: \"$probe_text\")"
# Enter goes to the month list, on the working month, the sale's month:
# its debit is the sale and its balance the one after it.
key Return
wait_focus grdMoto
wait_program_idle
month_row="$probe_text"
[ "$(cell "$month_row" 0 | sed 's/.*\. *//')" = "$((10#${slip_ym:4:2}))" ] ||
  failed "the month list does not open on the working month, the month of the sale ($month_row)"
[ "$(cell "$month_row" 1)" = "$(yen "$slip_total")" ] && [ "$(cell "$month_row" 3)" = "$(yen "$closing")" ] ||
  failed "the month of the sale shows \"$month_row\", not the debit $(yen "$slip_total") and the balance $(yen "$closing")"
expect_window "得意先元帳（得意先の選択）" month-of-the-sale
key Return
expect_window "得意先元帳" ledger
wait_focus grdMoto

# The rows of the month, from the brought-forward to the carried-forward
# balance. Columns: month and day, slip number, account, goods or remark,
# debit, credit, slip total, balance, journal.
check_ledger_rows() {
  local rows="$1" what="$2" first last n
  n="$(printf '%s\n' "$rows" | grep -c .)"
  first="$(printf '%s\n' "$rows" | head -n1)"
  last="$(printf '%s\n' "$rows" | tail -n1)"
  [ "$(cell "$first" 0)" = "$(month_day "${slip_ym}01")" ] && [[ "$(cell "$first" 3)" == *"前 月 繰 越 残 高"* ]] &&
    [ "$(cell "$first" 7)" = "$(yen "$opening")" ] ||
    failed "$what: the first row is not the brought-forward balance $(yen "$opening"): $first"
  [ "$(cell "$last" 0)" = "$(month_day "$(month_end "$slip_ym")")" ] && [[ "$(cell "$last" 3)" == *"次 月 繰 越 残 高"* ]] &&
    [ "$(cell "$last" 7)" = "$(yen "$closing")" ] ||
    failed "$what: the last row is not the carried-forward balance $(yen "$closing"): $last"
  # The slip's first line carries its date and number; each line its goods
  # and, under the amounts toggle $3, its amount or its quantity and price.
  local row line=0 name su prc amt
  while IFS=';' read -r name su prc amt; do
    line=$((line + 1))
    row="$(printf '%s\n' "$rows" | sed -n "$((line + 1))p")"
    [[ "$(cell "$row" 3)" == "$name"* ]] || failed "$what: line $line does not show the goods \"$name\": $row"
    if [ "$3" = amounts ]; then
      [ "$(cell "$row" 4)" = "$(yen "$amt")" ] || failed "$what: line $line does not show the debit $(yen "$amt"): $row"
    else
      same_number "$(cell "$row" 4)" "$(awk -v v="$su" 'BEGIN { print v / 10000 }')" &&
        same_number "$(cell "$row" 5)" "$(awk -v v="$prc" 'BEGIN { print v / 10000 }')" ||
        failed "$what: line $line does not show the quantity $su and the price $prc (ten-thousandths): $row"
    fi
    if [ "$line" = 1 ]; then
      [ "$(cell "$row" 0)" = "$(month_day "$slip_ymd")" ] && [ "$(cell "$row" 1)" = "$slip_no" ] ||
        failed "$what: the slip's first line does not show its date $(month_day "$slip_ymd") and number $slip_no: $row"
    fi
  done <<<"$lines"
  # The slip's total and the balance after it, on the row after its lines.
  row="$(printf '%s\n' "$rows" | sed -n "$((line + 2))p")"
  [ "$(cell "$row" 6)" = "$(yen "$slip_total")" ] && [ "$(cell "$row" 7)" = "$(yen "$closing")" ] ||
    failed "$what: the slip's total row does not show $(yen "$slip_total") and the balance $(yen "$closing"): $row"
  [ "$n" = $((line + 3)) ] || failed "$what: $n rows, not the two balances, $line lines and the total: $rows"
}
rows="$(grid_rows 20)"
printf '%s\n' "$rows" | sed "s/^/$walk: ledger: /"
check_ledger_rows "$rows" "the ledger" amounts
key F7
expect_window "得意先元帳" ledger-quantities
rows_qty="$(grid_rows 20)"
check_ledger_rows "$rows_qty" "the ledger with quantities" quantities
key F7
[ "$(grid_rows 20)" = "$rows" ] || failed "F7 twice does not bring the amounts back"
expect_window "得意先元帳" ledger-amounts-again

# From the first row F3 pages to the last row, F2 back to the first; F2
# there turns to the month before (its balances only, carried into the
# sale's month) and F12 back to the sale's month, on its first row.
first_row="$(printf '%s\n' "$rows" | head -n1)"
last_row="$(printf '%s\n' "$rows" | tail -n1)"
key ctrl+Home
wait_program_idle
[ "$probe_text" = "$first_row" ] || failed "Ctrl+Home did not go to the first row: $probe_text"
key F3
wait_program_idle
[ "$probe_text" = "$last_row" ] || failed "F3 did not page to the last row: $probe_text"
key F2
wait_program_idle
[ "$probe_text" = "$first_row" ] || failed "F2 did not page to the first row: $probe_text"
key F2
expect_window "得意先元帳" ledger-month-before
wait_focus grdMoto
before="$(grid_rows 20)"
[ "$(printf '%s\n' "$before" | grep -c .)" = 2 ] && [ "$(cell "$(printf '%s\n' "$before" | head -n1)" 0)" = "$(month_day "${prev_ym}01")" ] &&
  [ "$(cell "$(printf '%s\n' "$before" | tail -n1)" 7)" = "$(yen "$opening")" ] ||
  failed "F2 on the first row did not show the month before with the balance $(yen "$opening"): $before"
key F12
expect_window "得意先元帳" ledger-month-again
wait_focus grdMoto
[ "$probe_text" = "$first_row" ] || failed "F12 did not come back to the sale's month on its first row: $probe_text"
[ "$(grid_rows 20)" = "$rows" ] || failed "the sale's month shows other rows after F2 and F12"

# The transaction list (tool button 3) takes its period in two dates: Enter
# walks their parts from the start date on to the end date and then to the
# list; F1 goes back a part, and from the end date's first part to the
# start date.
key ctrl+F3
wait_program_idle
key ctrl+F1
wait_focus idcbxNengo
for part in idedtYY idedtMM idedtDD idcbxNengo idedtYY; do
  key Return
  wait_focus "$part"
done
key F1
wait_focus idcbxNengo
key F1
wait_focus idcbxNengo
for part in idedtYY idedtMM idedtDD idcbxNengo idedtYY idedtMM idedtDD grdMoto; do
  key Return
  wait_focus "$part"
done
expect_window "得意先元帳" transaction-list-period-walked
key ctrl+F3
wait_program_idle

# F4 returns to the customer choice, F10 there to the menu.
key F4
expect_window "得意先元帳（得意先の選択）" customer-choice-again
key F10
expect_window "業務の選択" menu-after-ledger
end_qbmain
walk_passed
