#!/usr/bin/env bash
# A printer that only writes files, on a real X server: with
# QB_FILE_PRINTERS=PDF the program offers the printer "PDF". A credit sale
# to customer 1; 33 and the invoice's print dialog: its 印字位置 opens the
# print-position dialog in the middle of the screen, whose up arrow moves
# the print up (the top offset shown goes down). Then 33 prints its
# invoice of the closing of the 20th:
# "印刷開始" in the print dialog asks for the file with the PDF file
# question, whose title is its own and the document's ("… - 請求書") alone
# (nothing of the program's name appended); Esc there cancels the print without a box and leads back to
# the menu. The second time the file is named, and the invoice is written
# there as a PDF. F10 ends the program.
#
#   file_printer.sh <qbmain> <output folder>
set -uo pipefail
walk=file_printer
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"
command -v pdftotext >/dev/null 2>&1 || failed "pdftotext is missing (scripts/setup installs poppler-utils)"
# No print server here: one printer that writes files.
export QB_FILE_PRINTERS="PDF"
processing_day=10

# From the menu's first page to the file question of the invoice's
# "印刷開始" (the dialog photographed as $1).
print_invoice_on_file_printer() {
  open_invoice_print_of_20th "$1"
  file_question "請求書" 12 Return
}

start_desktop
start_qbmain_to_menu

# ---- a refused closing date: the focus back on the date, seen -------------
# A closing date years before the open months is refused when Enter leaves
# its day: the date shows the one it had, and the focus is on one of its
# parts, where it can be seen.
open_screen_by_number 33 "請求書の印刷" invoice-conditions-refused
key Return Return Return
wait_focus idedtYY
type_text 1
key Return; wait_focus idedtMM
key Return; wait_focus idedtDD
key Return
wait_idle; read_probe
case "${probe_focus#* }" in
  idcbxNengo|idedtYY|idedtMM|idedtDD) ;;
  *) failed "after the refused closing date the focus is on \"$probe_focus\", not on a part of the date" ;;
esac
refused_part="${probe_focus#* }"
check_focus_indicator "$refused_part"
# F1 takes the focus back a step: the part's photograph without it differs.
key F1
wait_idle
[ "${probe_focus#* }" != "$refused_part" ] || failed "F1 did not take the focus off $refused_part"
check_focus_indicator "${probe_focus#* }"
key_until "業務の選択" 4 Escape || failed "Esc did not lead from the invoice conditions back to the menu"

enter_credit_sale

# ---- the print position -------------------------------------------------
# 印字位置 of the invoice's print dialog opens the print-position dialog in
# the middle of the screen; its up arrow lowers the top offset, which
# moves the print (and the paper in its picture) up, the down arrow the
# other way. OK keeps the offset; the dialog, moved aside, opens in the
# middle again with the offset kept.
# The dialog's middle is that of the screen (the window manager's frame
# and title put it a little lower at most).
position_centred() {
  local sx sy x y w h
  read -r sx sy < <(xdotool getdisplaygeometry)
  eval "$(xdotool getactivewindow getwindowgeometry --shell)"
  x="$X" y="$Y" w="$WIDTH" h="$HEIGHT"
  local dx=$((x + w / 2 - sx / 2)) dy=$((y + h / 2 - sy / 2))
  [ "${dx#-}" -le 8 ] && [ "$dy" -ge -8 ] && [ "$dy" -le 40 ] ||
    failed "the print-position dialog ($w x $h at $x,$y) is not in the middle of the $sx x $sy screen ($1)"
  echo "$walk: the print-position dialog is in the middle of the screen ($1)"
}
open_invoice_print_of_20th position-print-dialog
key_until_focus btnPosition 12 Tab || failed "Tab did not lead to 印字位置 of the invoice's print dialog"
key space
expect_window "印字の調整" position
position_centred "first opening"
expect_field edtTopMargin 0.0 edtLeftMargin 0.0
dialog="$(xdotool getactivewindow)"
click_at "$dialog" 335 206
expect_field edtTopMargin -0.1
click_at "$dialog" 335 206
expect_field edtTopMargin -0.2
expect_window "印字の調整" position-up
click_at "$dialog" 335 308
expect_field edtTopMargin -0.1 edtLeftMargin 0.0
# Moved to the screen's corner, then OK.
xdotool windowmove "$dialog" 0 0
wait_idle
key_until_focus btnOk 12 Tab || failed "Tab did not lead to OK of the print-position dialog"
# Enter moves on from OK as from every field of the dialog; Space presses it.
key Return
wait_focus btnCancel
expect_window "印字の調整" position-enter-on-ok
key shift+Tab
wait_focus btnOk
key space
expect_window "請求書の印刷" position-kept
key_until_focus btnPosition 12 Tab || failed "Tab did not lead back to 印字位置"
key space
expect_window "印字の調整" position-again
position_centred "second opening, after it was moved"
expect_field edtTopMargin -0.1 edtLeftMargin 0.0
key Escape
expect_window "請求書の印刷" position-left
key_until "業務の選択" 6 Escape || failed "the invoice's print dialog did not lead back to the menu"
# ---- cancelled: no file, no box -------------------------------------------
print_invoice_on_file_printer invoice-print-dialog
key Escape
wait_settled
case "$walk_window" in
  警告|エラー|情報|確認) failed "the cancelled file question was answered by a box \"$walk_window\" ($probe_text)" ;;
esac
key_until "業務の選択" 6 Escape || failed "the cancelled invoice run did not lead back to the menu"
[ -e "$work/invoice.pdf" ] && failed "the cancelled print wrote a file"

# ---- the file named: the invoice written as PDF ------------------------------
print_invoice_on_file_printer invoice-print-dialog-again
# No progress window of the print stands over the question (its 保存).
xdotool search --onlyvisible --name '^印刷中' >/dev/null 2>&1 &&
  failed "the 印刷中 window is up over the PDF file question"
key ctrl+a
type_text "$work/invoice.pdf"
key alt+o; key Return
wait_pdf_saved "$work/invoice.pdf" || failed "no PDF was written to $work/invoice.pdf"
key_until "業務の選択" 6 Escape || failed "the invoice run did not lead back to the menu"
text="$(pdftotext -layout "$work/invoice.pdf" - | tr -d ' \n')"
# The pre-printed sheet's invoice: the customer and the issuer on it.
for want in 株式会社青空商事 デモ会社; do
  [[ "$text" == *"$want"* ]] || failed "the written invoice lacks \"$want\": $text"
done
cp "$work/invoice.pdf" "$out/invoice.pdf"
echo "$walk: the invoice was written to the file printer's file"

end_qbmain
walk_passed
