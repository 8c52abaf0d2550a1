#!/usr/bin/env bash
# The forms of a sale printed onto a printer that only writes files, on a
# real X server: with QB_FILE_PRINTERS=PDF the program offers the printer
# "PDF". One credit sale to customer 1 (goods 1, quantity 2, at the price
# offered), then "印刷開始" of three print dialogs: the delivery note (21),
# the customer ledger (2 on the ledger page) and the batch print of the
# monthly sales reports (51 there, its first report ticked). Each asks for
# the file with the PDF file question, which has the keys with no progress
# window over it; each writes its pages there, which show the customer, the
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
# Six Enters walk the dialog's fields; the next reach "印刷開始". A file
# where none can be written is refused with a warning that names it, and
# the dialog has the keys again with the slip still unprinted: the second
# run, of the unprinted slips as offered, writes it.
menu_number 21
expect_window "納品書の印刷" delivery-print
for _ in 1 2 3 4 5 6; do key Return; done
key_until "PDFファイルに名前を付けて保存" 12 Return || failed "\"印刷開始\" of the delivery note did not ask for the file"
key ctrl+a
type_text "/proc/qb-walk-delivery.pdf"; key Return
expect_window "警告" delivery-not-written
key Return
expect_window "納品書の印刷" delivery-print-again
print_on_file_printer "$work/delivery.pdf"
expect_window "納品書の印刷" delivery-printed
key Escape
expect_window "業務の選択" menu-after-delivery
check_pdf "$work/delivery.pdf" delivery-note any "納品書" "$customer" "$goods" "$sale_price" "$sale_net" "$sale_tax" "$sale_total"

# ---- the customer ledger ------------------------------------------------
# Four pages on, 2 prints the customer ledger; "印刷開始" is reached
# backwards from the first field.
menu_forward 4
menu_number 2
expect_window "得意先元帳の印刷" ledger-print
key_until_focus btnPrint 8 shift+Tab || failed "Shift+Tab did not lead to \"印刷開始\" of the ledger"
print_on_file_printer "$work/ledger.pdf"
expect_window "得意先元帳の印刷" ledger-printed
key Escape
expect_window "業務の選択" menu-after-ledger
check_pdf "$work/ledger.pdf" ledger any "得意先元帳" "$customer" "$goods" "$sale_price" "$sale_total"

# ---- the monthly sales report by customer -------------------------------
# 51 the batch print of the monthly sales reports: from the month list,
# Tab and the space bar tick the first (by customer); Shift+Tab leads
# back round to "印刷開始".
menu_number 51
expect_window "売上月報の一括印刷" geppo-batch
key Tab space
expect_window "売上月報の一括印刷" geppo-ticked
key_until_focus btnPrint 12 shift+Tab || failed "Shift+Tab did not lead to \"印刷開始\" of the batch print"
print_on_file_printer "$work/geppo.pdf"
expect_window "売上月報の一括印刷" geppo-printed
key Escape
expect_window "業務の選択" menu-after-geppo
check_pdf "$work/geppo.pdf" geppo any "得意先別売上月報" "$customer" "$sale_net"

end_qbmain
walk_passed
