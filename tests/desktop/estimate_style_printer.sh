#!/usr/bin/env bash
# The estimate style's sample printed on the printer the style shows, on a
# real X server with two printers that only write files
# (QB_FILE_PRINTERS="PDF;OFFICE", PDF the default): 3 on the sales page
# opens the estimate style selection; "ﾌﾟﾘﾝﾀ選択" of the estimate's form
# chooses OFFICE in the printer set-up (each printer ready, on A4), and
# the style shows it; its
# preview shows the sample's one page (photographed); the preview's
# printer set-up offers it on OFFICE, and its print writes it there as a
# PDF (its page rendered in the output folder's pages/). Cancel leaves the
# style.
#
#   estimate_style_printer.sh <qbmain> <output folder>
set -uo pipefail
walk=estimate_style_printer
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"
export QB_FILE_PRINTERS="PDF;OFFICE"

start_desktop
start_qbmain_to_menu

menu_to_page 0
open_screen_by_number 3 "見積書様式選択" estimate-style
key_until_focus btnPrt1 12 Tab || failed "Tab did not lead to the estimate's ﾌﾟﾘﾝﾀ選択"
key space
expect_window "プリンタの設定" printer-setup
wait_focus cmbPrinter PDF
# A printer that writes files is ready, with the paper of its settings.
expect_field lblDetail0 "準備完了" cmbPaperSize A4
key Down
expect_field cmbPrinter OFFICE lblDetail0 "準備完了" cmbPaperSize A4
key_until_focus btnOK 8 Tab || failed "Tab did not lead to OK of the printer set-up"
key Return
expect_window "見積書様式選択" printer-chosen
expect_field pnlPrt1 " OFFICE"
key_until_focus btnPreView 20 Tab || failed "Tab did not lead to the preview button"
key Return
# The preview of the sample, of one page.
expect_window "見積書" sample-preview
preview="$(xdotool getactivewindow)"
# Its printer set-up (設, left of 印) offers the printer the sample prints
# on: the one the style shows, with the sample's one page. Its OK only
# sets the printer: the preview comes back, nothing is printed.
click_at "$preview" 362 17
expect_window "印刷" preview-print-setup
expect_field cmbPrinter OFFICE edtFrom 1 edtTo 1
key_until_focus btnOk 12 Tab || failed "Tab did not lead to OK of the print dialog"
key Return
wait_settled
[ "$walk_window" = "見積書" ] || failed "the set-up's OK led to \"$walk_window\", not back to the preview"
# Its print (印) prints the stored page on OFFICE, which only writes files:
# it asks for the file (the sample has no title: the question names the
# file it proposes, after the style selection), and writes the PDF there.
need_pdf_tools
sample_pdf="$work/sample.pdf"
click_at "$preview" 390 17
file_question "001_見積書様式選択" 0 Escape
key ctrl+a
type_text "$sample_pdf"; key Return
wait_pdf_saved "$sample_pdf" || failed "the preview's print wrote no PDF to $sample_pdf"
wait_settled_on "見積書"
check_pdf "$sample_pdf" sample-pdf 1 "御見積書" "見積金額合計"
[ -s "$out/pages/sample-pdf-1.png" ] || failed "the sample's page was not rendered"
key alt+c
expect_window "見積書様式選択" after-preview
# The style still shows the printer chosen; Cancel leaves the style.
expect_field pnlPrt1 " OFFICE"
key_until_focus BtnCancel 30 Tab || failed "Tab did not lead to the style's cancel button"
key Return
expect_window "業務の選択" menu-after-style
end_qbmain
walk_passed
