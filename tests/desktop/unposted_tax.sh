#!/usr/bin/env bash
# The unposted consumption tax table on a real X server, walked with the
# keyboard: an invoice of the demo company waits for a replacement print
# (made below through the sales, invoice and inquiry screens), so 25 on
# the ledger page (E3_4) first shows the notice, Enter on
# its OK goes on to the inquiry, whose first opening asks the conditions
# (confirmed with their OK button); F11 and F12 step back and forth
# through the months, F10 leaves for the menu. 55 (E6_4) shows the notice
# again and then the print dialog, whose ﾌﾟﾚﾋﾞｭｰ previews the table; the
# preview is closed, Esc leaves the dialog and F10 ends the program.
#
#   unposted_tax.sh <qbmain> <output folder>
set -uo pipefail
walk=unposted_tax
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

# From the menu's first page: 33 prints the invoices; the issue kind and
# the print kind as offered, the closing date's day 20, on to the form
# choice (the one offered). No printer: "印刷開始" says so, and the PDF
# button writes the invoice to a file. Esc leads back to the menu.
issue_invoice_of_20th() {
  open_invoice_print_of_20th invoice-print-dialog
  print_dialog_to_pdf "$work/invoice.pdf" 1
  key_until "業務の選択" 6 Escape || failed "the invoice run did not lead back to the menu"
}

# From the menu's first page: 13 the slip inquiry, F4 searches as offered,
# Enter opens the sale, F5 corrects it and F4 twice stores it as it is;
# back at the menu.
correct_billed_sale() {
  open_screen_by_number 13 "検索条件指定"
  key F4
  wait_window "取引問合せ"
  key Return
  wait_window "売上伝票の問合せ・掛売上げ"
  key F5
  expect_window "本日の掛売上げ・取引の訂正" correction
  key F4; key F4
  expect_window "確認" correction-question
  key Return
  wait_window "売上伝票の問合せ・掛売上げ"
  key F4
  wait_window "取引問合せ"
  key F10
  expect_window "業務の選択" menu-after-correction
}

# The invoice that waits for a replacement print is made through the
# screens: a credit sale to the demo's customer 1 (closing on the 20th) on
# the 10th of the working month, its invoice of the closing of the 20th
# written as PDF, then the sale corrected from the slip inquiry, which
# leaves the printed invoice to be printed again.
processing_day=10
start_desktop
start_qbmain_to_menu
enter_credit_sale
issue_invoice_of_20th
correct_billed_sale

# Clicks the button about Right pixels from the right edge of the active
# dialog's bottom row.
press_dialog_button() {
  local dialog
  dialog="$(xdotool getactivewindow)"
  eval "$(xdotool getwindowgeometry --shell "$dialog")"
  click_at "$dialog" $((WIDTH - $1)) $((HEIGHT - 24))
}

menu_forward 4
open_screen_by_number 25 "未計上消費税等計算表" notice
notice="$(xdotool getactivewindow)"
key Return
expect_window "未計上消費税等計算表条件指定" inquiry-conditions
dialog="$(xdotool getactivewindow)"
press_dialog_button 170
wait_gone "$dialog"
expect_window "未計上消費税等計算表" inquiry
[ "$(xdotool getactivewindow)" != "$notice" ] || failed "the notice stayed"
key F11
expect_window "未計上消費税等計算表" inquiry-month-before
key F12
expect_window "未計上消費税等計算表" inquiry-month-after
key F10
expect_window "業務の選択" menu-after-inquiry

open_screen_by_number 55 "未計上消費税等計算表" print-notice
key Return
expect_window "未計上消費税等計算表条件指定" print-dialog
dialog="$(xdotool getactivewindow)"
# ﾌﾟﾚﾋﾞｭｰ stands left of ｷｬﾝｾﾙ at the bottom right.
press_dialog_button 170
preview_and_close "未計上消費税等計算表" "$dialog" preview
expect_window "未計上消費税等計算表条件指定" print-dialog-again
key Escape
expect_window "業務の選択" menu-after-print
end_qbmain
# The invoice that waited for it, customer 1's of the 20th, is still to be
# printed again.
[ "$(echo "SELECT 'NEED=' || COUNT(*) FROM QB_BLRIREKI WHERE KND_NEED_PRT = 1 AND IS_LAST_BIL = 1 AND BIL_CSTM_CD = 1
  AND MOD(BIL_PRT_YMD, 100) = 20;" | demo_sql |
  sed -n 's/.*NEED=\([0-9]*\).*/\1/p')" = 1 ] || failed "the corrected sale left customer 1's invoice of the 20th printed"
walk_passed
