#!/usr/bin/env bash
# The forms of a sale printed onto a printer that only writes files, on a
# real X server: with QB_FILE_PRINTERS=PDF the program offers the printer
# "PDF". One credit sale to customer 1 (goods 1, quantity 2, at the price
# offered), then "印刷開始" of four print dialogs: the delivery note (21),
# the input monitor (16, its sales list and daily totals), the customer
# ledger (2 on the ledger page) and the batch print of the monthly sales
# reports (51 there, its first report ticked). Each asks for the file of
# each document with the PDF file question, which names the document in
# its title and has the keys with no progress window over it; the delivery
# note's file is proposed under the company's code as the other documents'
# files are; each writes its pages there, which show the customer, the
# goods and the slip's figures as the slip showed them; and each leads back
# to its dialog with the keys, which Esc leaves for the menu. A file named
# where none can be written (the delivery note's first try) is refused
# with a warning, and no print counts as done. F10 ends the program.
#
#   file_printer_forms.sh <qbmain> <output folder>
set -uo pipefail
walk=file_printer_forms
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"
need_pdf_tools
# No print server here: one printer that writes files.
export QB_FILE_PRINTERS="PDF"
# The slip is dated on the 10th of the demo company's month, whatever day
# the walk runs.
processing_day=10

start_desktop
start_qbmain_to_menu
enter_credit_sale
customer="${demo_name[C1]}" goods="${demo_name[G1]}"

# ---- the delivery note --------------------------------------------------
# Enter walks to the conditions' "印刷", Space opens the print dialog, and
# Enter there reaches "印刷開始". A file
# where none can be written is refused with a warning that names it, and
# the dialog has the keys again with the slip still unprinted: the second
# run, of the unprinted slips as offered, writes it.
open_screen_by_number 21 "納品書の印刷" delivery-print
# Enter walks over the conditions' fields and buttons alike: the space bar
# presses 印刷, which opens the print dialog (of the same title).
space_to_another_window btnPrint 12 Return
# The question names the delivery note and proposes its file under the
# company's code, as every document's file is proposed.
file_question "納品書" 12 Return
delivery_proposed="$(basename "${proposed_file//\\//}")"
[[ "$delivery_proposed" =~ ^([0-9]{3})_納品書[0-9]{14}\.pdf$ ]] ||
  failed "the delivery note's file is proposed as \"$delivery_proposed\", not under the company's code"
company_prefix="${BASH_REMATCH[1]}_"
key ctrl+a
type_text "/proc/qb-walk-delivery.pdf"; key Return
expect_window "警告" delivery-not-written
key Return
expect_window "納品書の印刷" delivery-print-again
space_to_another_window btnPrint 12 Return
print_on_file_printer "$work/delivery.pdf" 0 "納品書"
expect_window "納品書の印刷" delivery-printed
key Escape
expect_window "業務の選択" menu-after-delivery
check_pdf "$work/delivery.pdf" delivery-note any "納品書" "$customer" "$goods" "$sale_price" "$sale_net" "$sale_tax" "$sale_total"

# ---- the input monitor ----------------------------------------------------
# 16 with 売上取引 ticked as offered and 取引区分別日計表 ticked with the
# space bar: "印刷開始" writes two documents, and asks for a file for each,
# each question naming its own: the sales list, then the daily totals.
open_screen_by_number 16 "入力モニターの印刷" input-monitor
key_until_focus chkPrt5 24 Tab || failed "Tab did not reach 取引区分別日計表 of the input monitor"
key space
# Enter walks on from the dialog's buttons: the space bar presses 印刷開始.
space_to_another_window btnOK 4 Tab
file_question "売上取引明細表" 0 Return
[[ "$(basename "${proposed_file//\\//}")" == "$company_prefix"* ]] ||
  failed "the sales list's file is proposed as \"$proposed_file\", not under the company's code $company_prefix"
key ctrl+a
type_text "$work/monitor-lists.pdf"; key Return
wait_pdf_saved "$work/monitor-lists.pdf" || failed "the sales list was not written"
file_question "取引区分別日計表" 0 Return
key ctrl+a
type_text "$work/monitor-totals.pdf"; key Return
wait_pdf_saved "$work/monitor-totals.pdf" || failed "the daily totals were not written"
expect_window "入力モニターの印刷" input-monitor-printed
key Escape
expect_window "業務の選択" menu-after-monitor
check_pdf "$work/monitor-lists.pdf" monitor-lists any "売上取引明細表" "$customer" "$goods"
check_pdf "$work/monitor-totals.pdf" monitor-totals any "取引区分別日計表"

# ---- the customer ledger ------------------------------------------------
# Four pages on, 2 prints the customer ledger; "印刷開始" is reached
# backwards from the first field.
menu_forward 4
open_screen_by_number 2 "得意先元帳の印刷" ledger-print
key_until_focus btnPrint 8 shift+Tab || failed "Shift+Tab did not lead to \"印刷開始\" of the ledger"
# Enter walks on from the dialog's buttons: the space bar presses 印刷開始.
key space
wait_settled_on "PDFファイルに名前を付けて保存 - 得意先元帳"
print_on_file_printer "$work/ledger.pdf" 0 "得意先元帳"
expect_window "得意先元帳の印刷" ledger-printed
key Escape
expect_window "業務の選択" menu-after-ledger
check_pdf "$work/ledger.pdf" ledger any "得意先元帳" "$customer" "$goods" "$sale_price" "$sale_total"

# ---- the monthly sales report by customer -------------------------------
# 51 the batch print of the monthly sales reports: from the month list,
# Tab and the space bar tick the first (by customer); Shift+Tab leads
# back round to "印刷開始".
open_screen_by_number 51 "売上月報の一括印刷" geppo-batch
key Tab space
expect_window "売上月報の一括印刷" geppo-ticked
key_until_focus btnPrint 12 shift+Tab || failed "Shift+Tab did not lead to \"印刷開始\" of the batch print"
# Enter walks on from the dialog's buttons: the space bar presses 印刷開始,
# which clicks when the key is let go.
key space
wait_settled_on "PDFファイルに名前を付けて保存 - 得意先別売上月報"
print_on_file_printer "$work/geppo.pdf" 0 "得意先別売上月報"
expect_window "売上月報の一括印刷" geppo-printed
key Escape
expect_window "業務の選択" menu-after-geppo
check_pdf "$work/geppo.pdf" geppo any "得意先別売上月報" "$customer" "$sale_net"

end_qbmain
walk_passed
