#!/usr/bin/env bash
# The three-way choice of a sale in an invoice period that lies before the
# last invoice printed, on a real X server with the file printer
# (QB_FILE_PRINTERS=PDF), walked with the keyboard: a credit sale to
# customer 1 on the 25th (closing day 20: it falls in the next month's
# invoice), whose invoice of the next month's 20th is printed to a file;
# then a sale dated the 10th, whose invoice of this month's 20th was
# passed by that print: storing it asks "処理の選択" with its three
# answers. Enter walks on from each answer and from each button without
# pressing it; the space bar presses OK, and the due-date change offers
# the invoice after the one printed and its payment date, with which the
# sale is stored with the space bar on its OK.
#
#   invoice_choice.sh <qbmain> <output folder>
set -uo pipefail
walk=invoice_choice
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"
need_pdf_tools
export QB_FILE_PRINTERS="PDF"
processing_day=25

# The months of the walk from the working month (this month): the year in
# its era and the month of each, as the date fields show them.
this_month="$(date +%Y-%m-01)"
month_of() { date -d "$this_month + $1 months" +%Y-%m; }
era_year() { echo $(( 10#${1%-*} - 2018 )); }
month_no() { echo $(( 10#${1#*-} )); }
shown_date() { printf '令和%2d年%2d月%2d日' "$(era_year "$1")" "$(month_no "$1")" "$2"; }
m1="$(month_of 1)" m2="$(month_of 2)" m3="$(month_of 3)"

start_desktop
start_qbmain_to_menu
enter_credit_sale

open_screen_by_number 33 "請求書の印刷" invoice-conditions
# The issue kind and the print kind as offered, on to the closing date:
# the 20th of the next month.
key Return Return Return Return
wait_focus idedtMM
key shift+Tab
wait_focus idedtYY
type_text "$(era_year "$m1")"; key Return
wait_focus idedtMM
type_text "$(month_no "$m1")"; key Return
wait_focus idedtDD
type_text 20; key Return
expect_field idShimebi "$(shown_date "$m1" 20)"
space_on_button btnPrtStr 6 Return
wait_settled_on "帳表の選択"
space_on_button btnOK 4 Tab
expect_window "請求書の印刷" invoice-print-dialog
print_on_file_printer "$work/invoice.pdf" 0 "請求書"
key_until "業務の選択" 6 Escape || failed "the invoice run did not lead back to the menu"
check_pdf "$work/invoice.pdf" invoice any "${demo_name[C1]}" "$sale_total"

# ---- a sale on the 10th -----------------------------------------------------
open_screen_by_number 11 "入力方式の選択" input-method-10th
type_text 2; key Return
expect_window "本日の掛売上げ・取引の入力" slip-10th
type_text 1; key Return
expect_field edtCstmCD 000001 edtCstmNM "${demo_name[C1]}"
key_until_focus idedtDD 20 Return || failed "Enter did not lead to the day of the slip date"
type_text 10; key Return
expect_field ipdYMD "$(shown_date "$(month_of 0)" 10)"
enter_to_goods_code 20 || failed "Enter did not lead from the date to the goods code"
type_text 1; key Return
expect_field edtGoodsCD 1 edtGoodsNM "${demo_name[G1]}"
key_until_focus edtSuu 6 Return || failed "Enter did not lead from the goods code to the quantity"
type_text 3; key Return
expect_field edtSuu 3
key Return Return Return
expect_window "本日の掛売上げ・取引の入力" slip-10th-line
# F4 ends the lines, F4 on the outline stores: the invoice of this month's
# 20th lies before the one printed, and the slip asks which invoice takes
# it; "次回の請求書に印刷する" is offered.
key F4
key F4
expect_window "処理の選択" invoice-choice
expect_in_field msgMain "請求先：${demo_name[C1]}" msgMain "納品日：$(shown_date "$(month_of 0)" 10)以降で"
expect_field rbtChange "前回（$(shown_date "$m1" 20)）分の請求書に印刷する" rbtNext "次回の請求書に印刷する" \
  rbtOld "前回分より過去の請求書に印刷する"
wait_focus rbtNext
# Enter walks on from the answer and from each button, pressing none:
# round to the answer again.
key Return
wait_focus btnOK
key Return
wait_focus btnCancel
expect_window "処理の選択" invoice-choice-cancel-button
key Return
wait_focus rbtNext
key Return
wait_focus btnOK
# The space bar presses OK.
key space
# The due-date change then offers the invoice after the one printed: the
# 20th of the month after it, and the payment date of that closing, the
# end of the month after; Enter takes both as offered on to OK.
expect_window "請求日・入金予定日の変更" invoice-date
last_day="$(date -d "$(month_of 4)-01 - 1 day" +%-d)"
expect_field pnlPartnerName " ${demo_name[C1]}" lblTerms1 "締日20日翌月末日払い" \
  ipdBil "$(shown_date "$m2" 20)" ipdRcvPay "$(shown_date "$m3" "$last_day")"
wait_focus idedtYY
key_until_focus btnOK 8 Return || failed "Enter did not lead from the dates to OK"
expect_field ipdBil "$(shown_date "$m2" 20)" ipdRcvPay "$(shown_date "$m3" "$last_day")"
# Enter walks on from OK as from a field: the space bar presses it.
key space
expect_window "確認" after-slip
expect_field lblMessage "入力ＯＫですか？"
key Return
expect_window "本日の掛売上げ・取引の入力" slip-next
key F10
expect_window "業務の選択" menu-after-slip
end_qbmain

# The sale of the 10th is stored for the invoice date offered, the 20th of
# the month after the one printed, and its payment date.
want="SLIP=$(date +%Y%m)10:${m2//-/}20:${m3//-/}$last_day"
stored="$(echo "SELECT 'SLIP=' || TRD_YMD || ':' || BIL_PRT_YOTEI_YMD || ':' || RCV_PAY_YOTEI_YMD FROM QB_URDENPYO WHERE CSTM_CD = 1 AND MOD(TRD_YMD, 100) = 10;" | demo_sql)"
echo "$stored" | grep -q "$want" || failed "the sale of the 10th was not stored as $want: $stored"
walk_passed
