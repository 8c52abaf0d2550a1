#!/usr/bin/env bash
# The printed forms as a user gets them without a printer, walked with the
# keyboard on a real X server from the demo company: the own company's
# address entered, a credit sale to
# customer 1 (closing day 20) of two lines, 8 x 1,200 = 9,600 and
# 3 x 480 = 1,440 (11,040, tax 1,104, 12,144 in all), its delivery note,
# the invoice of the closing of the 20th, the customer ledger and an
# estimate of the same lines, each
# written as PDF through its print screen's PDF button. The pages are
# read back: the texts each form must carry (the issuer on the invoice,
# the headings 日付/品名/数量/単価/金額 where the
# form has them, the totals as hand arithmetic of the lines entered) and
# the page count; every page is rendered at 100 dpi into the output
# folder (kept when the walk fails) for a person to look at.
#
#   forms_pdf.sh <qbmain> <output folder>
set -uo pipefail
walk=forms_pdf
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"
need_pdf_tools

# The slips are dated on the 10th of the demo company's month: before the
# closing of the 20th, on whatever day the walk runs.
processing_day=10
# The lines at the tax rate in force on that day (10 % from October 2019,
# 8 % before): 9,600 + 1,440 = 11,040; on the ledger each line with its
# own tax (960 and 144, before October 2019 768 and 115).
if [ "$(date +%Y%m)" -ge 201910 ]; then
  tax=1,104 total=12,144 line1=10,560 tax1=960 line2=1,584 tax2=144
else
  tax=883 total=11,923 line1=10,368 tax1=768 line2=1,555 tax2=115
fi
start_desktop
start_qbmain_to_menu

# The lines of a slip or an estimate from its customer field: goods 1,
# 8 at 1,200, then goods 2, 3 at its own price (480).
enter_lines() { enter_goods_lines "1 8 1200" "2 3 -"; }

# ---- the own company's address ------------------------------------------
# The basic information's page, 41 "自社情報": the postal code and the
# first address line, stored with F4; the forms name the issuer with them.
menu_to_page 7
open_screen_by_number 41 "自社情報" own-company
key_until_focus edtYubin 12 Tab || failed "Tab did not lead to the postal code"
type_text 1000005; key Tab
wait_focus edtAdrs1
key ctrl+a
type_text "Marunouchi 1-1 Chiyoda"; key Tab
# No postal code is found for the address typed: it is kept (はい).
expect_window "確認" own-address-question
key Return
wait_window "自社情報"
key F4
expect_window "確認" own-company-question
key Return
# Stored: the program says where the address is used, then the menu.
expect_window "情報" own-company-stored
key Return
expect_window "業務の選択" menu-after-own-company
menu_to_page 0

# ---- the credit sale ----------------------------------------------------
open_screen_by_number 11 "入力方式の選択" input-method
type_text 2; key Return
expect_window "本日の掛売上げ・取引の入力" slip
type_text 1; key Return
enter_lines
key Return Return
expect_window "本日の掛売上げ・取引の入力" slip-lines
key F4
key F4
expect_window "確認" slip-question
key Return
expect_window "本日の掛売上げ・取引の入力" slip-next
key F10
expect_window "業務の選択" menu-after-slip

# ---- its delivery note ------------------------------------------------------
open_screen_by_number 21 "納品書の印刷" delivery-print
# Enter walks over the conditions' fields and buttons alike: the space bar
# presses 印刷, which opens the print dialog (of the same title).
space_to_another_window btnPrint 12 Return
print_dialog_to_pdf "$work/delivery.pdf" 0
key Escape
expect_window "業務の選択" menu-after-delivery
# The delivery note names its issuer as its style has it: the demo
# company's styles carry the company's name from the set-up (the address
# typed above reaches a style only when it is copied into it there).
check_pdf "$work/delivery.pdf" delivery-note 2 "株式会社青空商事" "デモ会社" "納品書" "品名" "数量" "単価" "金額" \
  "9,600" "1,440" "11,040" "$tax" "$total"

# ---- the invoice's issuer -------------------------------------------------
# The invoice too names its issuer as its style has it: 36 the invoice
# style, on its page "鑑部" (F6 three times) "基本情報から複写" takes the
# address just entered into the style's own block, and OK stores it.
open_screen_by_number 36 "請求書様式選択" invoice-style
key F6 F6 F6
expect_window "請求書様式選択" invoice-style-own-company
key_until_focus btnKihon 40 Tab || failed "Tab did not lead to 基本情報から複写"
key space
expect_field edtZisha1 "デモ会社" edtAdd1 "Marunouchi 1-1 Chiyoda"
key_until_focus btnOK 60 Tab || failed "Tab did not lead to ＯＫ"
key Return
expect_window "業務の選択" menu-after-invoice-style

# ---- the invoice of the closing of the 20th ------------------------------
# 33 prints the invoices of the closing of the 20th (the menu's number
# field emptied first).
key BackSpace BackSpace
open_invoice_print_of_20th invoice-print
# On paper of its own the invoice needs its form drawn: "白紙(フォーム・
# オーバーレイ印刷)" is clicked, as a user without the pre-printed sheets does.
click_at "$(xdotool getactivewindow)" 206 269
print_dialog_to_pdf "$work/invoice.pdf" 0
key_until "業務の選択" 6 Escape || failed "Esc did not lead back from the invoices to the menu"
check_pdf "$work/invoice.pdf" invoice 1 "請求書" "株式会社青空商事" "デモ会社" "Marunouchi 1-1 Chiyoda" "日付" "品名" \
  "数量" "単価" "金額" "9,600" "1,440" "11,040" "$tax" "$total"

# ---- the customer ledger ------------------------------------------------
# Four pages on, 2 prints the customer ledger; its PDF button is the last
# of the screen's fields, one step back from the first.
menu_forward 4
open_screen_by_number 2 "得意先元帳の印刷" ledger-print
key shift+Tab; key space
wait_window "PDFファイルに名前を付けて保存"
key ctrl+a
type_text "$work/ledger.pdf"
key alt+o; key Return
wait_pdf_saved "$work/ledger.pdf" || failed "no ledger PDF was written"
wait_window "得意先元帳の印刷"
key Escape
expect_window "業務の選択" menu-after-ledger
# The ledger's lines carry their tax (8 x 1,200 = 9,600 and 960 of tax,
# 1,440 and 144), the slip total its tax-excluded total and the tax.
check_pdf "$work/ledger.pdf" ledger 1 "得意先元帳" "株式会社青空商事" "(000001)" "取引日" "商品名" "数量" "単価" \
  "借方" "残高" "$line1" "($tax1)" "$line2" "($tax2)" "$total" "【税抜合計" "11,040" "$tax"

# ---- an estimate of the same lines --------------------------------------
# Five pages on, the sales page. The estimate names its issuer as its style
# has it: 3 the estimate style, on its page "鑑部" (F6 twice)
# "基本情報から複写" takes the address just entered into the style's own
# block, and OK stores it.
menu_forward 5
open_screen_by_number 3 "見積書様式選択" estimate-style
key F6 F6
expect_window "見積書様式選択" estimate-style-own-company
key_until_focus btnKihon 40 Tab || failed "Tab did not lead to 基本情報から複写"
key space
expect_field edtZisha1 "デモ会社" edtAdd1 "Marunouchi 1-1 Chiyoda"
key_until_focus btnOK 40 Tab || failed "Tab did not lead to ＯＫ"
key Return
expect_window "業務の選択" menu-after-estimate-style
# Then 1 the estimate, 2 its entry by code. The tool bar's "PDF" (no tab
# stop: clicked) writes the estimate on screen; F4 then stores it and F10
# leaves.
open_screen_by_number 1 "入力方式の選択" estimate-method
type_text 2; key Return
expect_window "見積書の作成" estimate
type_text 1; key Return
enter_lines
expect_window "見積書の作成" estimate-lines
click_at "$(xdotool getactivewindow)" 461 31
wait_window "PDFファイルに名前を付けて保存"
key ctrl+a
type_text "$work/estimate.pdf"
key alt+o; key Return
wait_pdf_saved "$work/estimate.pdf" || failed "no estimate PDF was written"
wait_window "見積書の作成"
key F4
expect_window "確認" estimate-question
key Return
expect_window "見積書の作成" estimate-next
key F10
expect_window "業務の選択" menu-after-estimate
check_pdf "$work/estimate.pdf" estimate any "御見積書" "株式会社青空商事" "デモ会社" "Marunouchi 1-1 Chiyoda" \
  "品名" "数量" "単価" "金額" "9,600" "1,440" "11,040" "$tax" "¥ $total-"

end_qbmain
walk_passed
