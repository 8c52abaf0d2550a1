#!/usr/bin/env bash
# A day's business on the demo company, walked with the keyboard on a real X
# server: a new customer (closing day 20, invoices printed, an opening
# balance of 50,000), a credit sale of two lines (7,440 + tax 744 = 8,184)
# and its delivery note written as PDF (no printer: the print says so and
# the PDF button writes the file; the note names the issuer, and the goods
# name's 黒 reads back as 黒), a cash receipt of 30,000, the invoice of
# the closing of the 20th written as PDF with its figures read back from the
# file (previous 50,000, receipt 30,000, sales 7,440, tax 744, this time's
# amount 28,184), the customer ledger printed as PDF holding the receipt
# (without tax) and the balance, and the sale's second line corrected from the slip
# inquiry, which the replaced invoice follows (sales 8,700, tax 870, this
# time's amount 29,570). Figures at the 10 % tax in force since October
# 2019 (on a working date before it, at 8 %).
#
#   days_business.sh <qbmain> <output folder>
set -uo pipefail
walk=days_business
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"
command -v pdftotext >/dev/null 2>&1 || failed "pdftotext is missing (scripts/setup installs poppler-utils)"
# Each key waits until the program is idle with its window active and is
# read back as taken; where a key opens another window the walk waits for
# that window. Two windows are photographed (the sale and the invoice's
# print dialog); a failure photographs the screen anyway.

# The slips are dated on the working date and the invoice is the closing
# of the 20th of its month: the working date is the 10th of the month, not
# today (from the 21st on, today's slips would belong to the next closing).
processing_day=10
# The sale is taxed at the rate in force on its date: the working date lies
# in the demo company's month, the month the company was made in (the
# clock's), and the rate is 10 % from October 2019, 8 % before. The
# figures below at 10 %: tax 744 of 7,440 (total 8,184, balances 58,184
# and 28,184), 870 of 8,700 (9,570 and 29,570), and the 2,727 a receipt of
# 30,000 would carry if it were taxed.
if [ "$(date +%Y%m)" -ge 201910 ]; then
  tax1=744 total1=8,184 ledger1=58,184 due1=28,184 tax2=870 total2=9,570 due2=29,570 receipt_tax=2,727
else
  tax1=595 total1=8,035 ledger1=58,035 due1=28,035 tax2=696 total2=9,396 due2=29,396 receipt_tax=2,222
fi
start_desktop
start_qbmain_to_menu

# Waits for the active window titled $1 with the program idle on it (it
# has the keys, and the screen has put its focus where its keys start).
window() { wait_window "$1"; }
settle() { wait_window "$1"; }

# Turns the main menu n pages on with F6.
menu_turn() { menu_forward "$1"; }

# Presses Enter until the window titled $1 opens (at most $2 times).
enter_until() { key_until "$1" "$2" Return; }

# Presses Esc until the menu is back (each window of the run left with Esc).
escape_to_menu() { key_until "業務の選択" 6 Escape; }

# In a print dialog without a printer: "印刷開始" says so (703) and the
# dialog stays; "PDF" asks for the file, which is written to $1 without
# opening it. Enter walks the dialog's fields to "印刷開始": the first $3
# Enters move within the dialog (they are not watched for the box), the
# rest are.
print_to_pdf() {
  local i dialog="$walk_window"
  for i in $(seq "${3:-0}"); do key Return; done
  enter_until "エラー" 12 || failed "printing without a printer did not say so ($2)"
  key Return
  window "$dialog"
  key Tab; press Return
  window "PDFファイルに名前を付けて保存"
  key ctrl+a
  type_text "$1"
  key alt+o; press Return
  wait_pdf_saved "$1"
  [ -s "$1" ] || failed "no PDF was written to $1"
}

# The text of a PDF on one line, blanks squeezed.
pdf_text() { pdftotext -layout "$1" - | tr -s ' \n' '  '; }

# ---- the new customer ---------------------------------------------------
# F6 seven times turns to the basic information, where 1 is the customer
# master. The proposed code (000004) is taken; name and reading, then the
# tab "売掛･売上" for the opening balance and "入金約定" for the closing day.
menu_turn 7
open_screen_by_number 1 "得意先台帳"
key Return
type_text "Walk Shoji"; key Return
type_text "WALK"; key Return
key F6 F6
type_text 50000; key Return
key F6 F6
type_text 20; key Return
press F4
window "確認"
press Return
window "得意先台帳"
press F10
window "業務の選択"

# ---- the credit sale ----------------------------------------------------
# Two more pages turn back to the sales page: 11 the credit sale, 2 the
# entry by code. Customer 4; two lines of goods 1: 2 x 1,200 and 4 x 1,260.
menu_turn 2
open_screen_by_number 11 "入力方式の選択"
type_text 2; press Return
expect_window "本日の掛売上げ・取引の入力" slip
type_text 4; key Return
# The header's fields (staff and department among them), the first trade
# and the tax kind as offered, goods 1 with its name, type and unit, the
# quantity and the price; purchase price and memo of the last line as they
# come, up to the new line's trade.
enter_goods_lines "1 2 1200" "1 4 1260"
key Return Return
key F4
press F4
window "確認"
press Return
window "本日の掛売上げ・取引の入力"
press F10
window "業務の選択"

# ---- its delivery note as PDF -------------------------------------------
open_screen_by_number 21 "納品書の印刷"
# Enter walks over the conditions' fields and buttons alike: the space bar
# presses 印刷, which opens the print dialog (of the same title).
space_to_another_window btnPrint 12 Return
print_to_pdf "$work/delivery.pdf" delivery-note
window "納品書の印刷"
press Escape
window "業務の選択"
note="$(pdf_text "$work/delivery.pdf")"
for want in "Walk Shoji" "2,400" "5,040" "7,440" "$tax1" "$total1" "黒" "デモ会社"; do
  [[ "$note" == *"$want"* ]] || failed "the delivery note lacks \"$want\": $note"
done
# The goods name's 黒 is read back as itself, not as its compatibility twin.
[[ "$note" != *"黑"* ]] || failed "the delivery note's text layer gives 黑 for 黒: $note"

# ---- the cash receipt ---------------------------------------------------
# Two pages on, 1 the cash receipts: the billing list takes row 4 (the new
# customer) and F4; the amount and a memo, Enter on the empty row ends.
menu_turn 2
open_screen_by_number 1 "請求先一覧"
type_text 4; key Return
press F4
settle "本日の売掛入金・現金"
type_text 30000; key Return
# The department the demo company asks for.
window "部門コードの入力"
type_text 1; key Return
window "本日の売掛入金・現金"
type_text "walk"; key Return
press Return
window "確認"
press Return
window "業務の選択"

# ---- the invoice of the closing of the 20th as PDF ----------------------
# Seven pages on, the sales page again: 33 prints the invoices. The issue
# kind and the print kind as offered, the closing date's day 20; Enter
# goes on to "印刷", which the space bar presses (Enter walks on over the
# buttons); the form choice adds no list.
menu_turn 7
open_screen_by_number 33 "請求書の印刷"
key Return Return Return Return Return
type_text 20; key Return
space_on_button btnPrtStr 6 Return
wait_settled_on "帳表の選択"
space_on_button btnOK 4 Tab
expect_window "請求書の印刷" invoice-print-dialog
print_to_pdf "$work/invoice.pdf" invoice 1
invoice="$(pdf_text "$work/invoice.pdf")"
for want in "Walk Shoji" "50,000" "30,000" "7,440" "$tax1" "$due1"; do
  [[ "$invoice" == *"$want"* ]] || failed "the invoice lacks \"$want\": $invoice"
done
# The run may offer more copies of the invoice; each is left with Esc, as
# is the condition screen.
escape_to_menu
window "業務の選択"

# ---- the customer ledger as PDF -----------------------------------------
# Four pages on, the ledgers: 2 prints the customer ledger; the PDF button
# is the last of the screen's fields, one step back from the first.
menu_turn 4
open_screen_by_number 2 "得意先元帳の印刷"
key shift+Tab; press space
window "PDFファイルに名前を付けて保存"
key ctrl+a
type_text "$work/ledger.pdf"
key alt+o; press Return
wait_pdf_saved "$work/ledger.pdf"
[ -s "$work/ledger.pdf" ] || failed "no ledger PDF was written"
window "得意先元帳の印刷"
press Escape
window "業務の選択"
ledger="$(pdf_text "$work/ledger.pdf")"
for want in "Walk Shoji" "50,000" "$total1" "$ledger1" "30,000" "$due1" "walk"; do
  [[ "$ledger" == *"$want"* ]] || failed "the ledger lacks \"$want\": $ledger"
done
# Money received bears no tax: none is worked out of the 30,000.
[[ "$ledger" != *"$receipt_tax"* ]] || failed "the ledger shows a tax on the cash receipt: $ledger"

# ---- a correction from the slip inquiry ---------------------------------
# Five pages on, the sales page: 13 the slip inquiry; F4 searches as
# offered; Enter opens the listed slip, F5 corrects it. Enter goes over the
# header and the first line to the second line's goods and on to its
# quantity: 4 becomes 5.
menu_turn 5
open_screen_by_number 13 "検索条件指定"
press F4
window "取引問合せ"
press Return
window "売上伝票の問合せ・掛売上げ"
press F5
settle "本日の掛売上げ・取引の訂正"
key_until_focus edtSuu 30 Return || failed "Enter did not lead to the first line's quantity"
enter_to_goods_code 10 || failed "Enter did not lead to the second line's goods code"
key_until_focus edtSuu 6 Return || failed "Enter did not lead to the second line's quantity"
type_text 5; key Return
key F4
press F4
window "確認"
press Return
window "売上伝票の問合せ・掛売上げ"
press F4
window "取引問合せ"
press F10
window "業務の選択"

# ---- the replaced invoice -----------------------------------------------
# 33 again, the issue kind "差し替え印刷分" (Right), on to the form choice.
open_screen_by_number 33 "請求書の印刷"
key Right
space_on_button btnPrtStr 8 Return
wait_settled_on "帳表の選択"
space_on_button btnOK 4 Tab
window "請求書の印刷"
print_to_pdf "$work/invoice2.pdf" replaced-invoice 1
replaced="$(pdf_text "$work/invoice2.pdf")"
for want in "Walk Shoji" "50,000" "30,000" "2,400" "6,300" "8,700" "$tax2" "$total2" "$due2"; do
  [[ "$replaced" == *"$want"* ]] || failed "the replaced invoice lacks \"$want\": $replaced"
done
escape_to_menu
window "業務の選択"

end_qbmain
walk_passed
