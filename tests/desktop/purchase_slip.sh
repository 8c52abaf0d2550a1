#!/usr/bin/env bash
# A credit purchase slip entered on a real X server with the keyboard: the
# menu's purchase page opens the credit purchase, the code method is
# chosen, the supplier code and one goods line (trade kind, goods,
# quantity, price) are typed (the demo's supplier 1, staff member 2,
# department 1 and goods 1, three bought at 1200), each read back as its
# field and the name beside it show it, the enlarged line area is looked
# at and left again, F4 leads
# through the slip tax and the slip memo to the confirmation, Enter
# stores; a second slip, an import, asks a line's tax amount (dropped, then
# taken) and is left unstored, and F10 goes back to the menu. The stored
# slip is then read from the database.
#
#   purchase_slip.sh <qbmain> <output folder>
set -uo pipefail
walk=purchase_slip
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

start_desktop

start_qbmain_to_menu

# F6 turns to the purchase page, where 1 is the credit purchase; 2 takes
# the code method.
menu_forward 1
open_screen_by_number 1 "入力方式の選択" input-method
type_text 2; key Return
expect_window "本日の掛仕入れ・取引の入力" purchase-new

# The demo's supplier 1: its code shows in the box and its name beside it.
wait_focus edtCstmCD
type_text 1; key Return
expect_field edtCstmCD 000001 edtCstmNM "${demo_name[S1]}"
# Over the name and the branch to the staff box: staff member 2, whose
# name shows beside the code; the department box shows the staff's
# department (none: empty). Department 1 typed: its name shows beside it.
# Both codes stay in their boxes when the focus leaves them.
key_until_focus edtTantoCD 4 Return || failed "Enter did not lead from the supplier to the staff"
type_text 2; key Return
wait_focus edtClssCD
staff_clss="${demo_name[TD2]}"
if [ "$staff_clss" = 999 ]; then
  expect_field edtTantoCD 000002 lblTantoNM "${demo_name[T2]}" edtClssCD "" lblClssNM ""
else
  expect_field edtTantoCD 000002 lblTantoNM "${demo_name[T2]}" edtClssCD "$(printf %03d "$staff_clss")" \
    lblClssNM "${demo_name[D$staff_clss]}"
fi
type_text 1; key Return
expect_field edtTantoCD 000002 lblTantoNM "${demo_name[T2]}" edtClssCD 001 lblClssNM "${demo_name[D1]}"
# Then Enter over the slip number, the date (the working date) and
# whatever else the company uses on the header into the line's trade kind.
key_until_focus cbxTrade 12 Return || failed "Enter did not lead from the staff to the line"
expect_field ipdYMD "$working_date_shown"
expect_window "本日の掛仕入れ・取引の入力" purchase-header
# The line: the trade kind starts blank, 1 picks 仕入 (Enter takes it),
# the tax class as offered, the goods code (its name and unit show), Enter
# over name, type and unit to the quantity, the price typed over the one
# offered (the amount follows with its separators), Enter over the memo to
# the next line, whose trade kind starts blank again.
wait_focus cbxTrade ""
type_text 1; key Return
expect_field cbxTrade 仕入
key_until_focus edtGoodsCD 4 Return || failed "Enter did not lead to the goods code"
type_text 1; key Return
expect_field edtGoodsCD 1 edtGoodsNM "${demo_name[G1]}" edtUnit "${demo_name[U1]}"
key_until_focus edtSuu 6 Return || failed "Enter did not lead to the quantity"
type_text 3; key Return
expect_field edtSuu 3
wait_focus edtPrice1
type_text 1200; key Return
expect_field edtPrice1 1,200 edtGak 3,600
key_until_focus cbxTrade 6 Return || failed "Enter did not lead to the next line"
wait_focus cbxTrade ""
expect_window "本日の掛仕入れ・取引の入力" purchase-line
# Ctrl+F7 enlarges the line area (the header folds to one line), F3 shows
# the totals in it, Ctrl+F7 goes back to the normal layout.
key ctrl+F7
expect_window "本日の掛仕入れ・取引の入力" purchase-enlarged
key F3
expect_window "本日の掛仕入れ・取引の入力" purchase-enlarged-totals
key ctrl+F7
# F4 to the slip tax, to the slip memo, to the confirmation.
key F4; key F4; key F4
expect_window "確認" store-question
key Return
expect_window "本日の掛仕入れ・取引の入力" purchase-stored
# A second slip of the same supplier, turned to an import by F8 on the
# slip number: Enter on the price asks for the line's tax amount, with the
# focus in its field. F1 there drops it and gives the price back on the
# same line; Enter asks again, 360 typed and Enter take it and move on to
# the line memo, the slip's outside tax showing them. The slip is left
# unstored: F10 asks whether to stop the input, and Yes (offered) does.
wait_focus edtCstmCD
type_text 1; key Return
expect_field edtCstmCD 000001 edtCstmNM "${demo_name[S1]}"
key_until_focus edtSlipNo 12 Return || failed "Enter did not lead from the supplier to the slip number"
key F8
expect_field cbxDomain 輸入
key_until_focus cbxTrade 12 Return || failed "Enter did not lead from the slip number to the line"
type_text 1; key Return
key_until_focus edtGoodsCD 4 Return || failed "Enter did not lead to the goods code"
type_text 1; key Return
expect_field edtGoodsCD 1 edtGoodsNM "${demo_name[G1]}"
key_until_focus edtSuu 6 Return || failed "Enter did not lead to the quantity"
type_text 3; key Return
wait_focus edtPrice1
type_text 1200; key Return
expect_window "消費税額の入力" import-tax
wait_focus edtZeiGak
key F1
expect_window "本日の掛仕入れ・取引の入力" import-tax-dropped
wait_focus edtPrice1
expect_field edtPrice1 1,200 edtGak 3,600
key Return
expect_window "消費税額の入力" import-tax-again
wait_focus edtZeiGak
key ctrl+a; type_text 360; key Return
expect_window "本日の掛仕入れ・取引の入力" import-tax-taken
wait_focus edtTekiyo
expect_field edtPrice1 1,200 edtGak 3,600 edtSotoZeiTotal 360
key F10
expect_window "確認" stop-question
expect_field lblMsg "入力を中止しますか？"
wait_focus btnYes
key Return
expect_window "業務の選択" menu-after-purchase
end_qbmain

# 3 at 1200 and the tax in force on the slip's date, the working date in
# the demo company's month (the month it was made in, the clock's): 10 %
# from October 2019, 8 % before; the staff and department shown.
total=3960
[ "$(date +%Y%m)" -ge 201910 ] || total=3888
stored="$(echo "SELECT 'TOTAL=' || TRD_GAK || ' STAFF=' || TANTO_CD || '/' || CLSS_CD || '.' FROM QB_SIDENPYO WHERE CSTM_CD = 1 AND KND_DENPYO_INP = 6;" \
  | demo_sql)"
echo "$stored" | grep -Eq "TOTAL=$total(\.0*)? STAFF=2/1\." || failed "the slip was not stored as expected ($total, staff 2): $stored"
walk_passed
