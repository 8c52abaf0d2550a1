#!/usr/bin/env bash
# A credit purchase slip entered on a real X server with the keyboard: the
# menu's purchase page opens the credit purchase, the code method is
# chosen, the supplier code and one goods line (trade kind, goods,
# quantity) are typed (the demo's supplier 1 and its goods 1, bought at
# 70), the enlarged line area is looked at and left again, F4 leads
# through the slip tax and the slip memo to the confirmation, Enter
# stores, and F10 goes back to the menu. The stored slip is then read from
# the database.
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
type_text 1; key Return
expect_window "入力方式の選択" input-method
type_text 2; key Return
expect_window "本日の掛仕入れ・取引の入力" purchase-new

# The demo's supplier 1 (東都文具卸株式会社), then Enter over the name,
# the branch, the slip number, the date (the working date) and whatever
# else the company uses on the header into the line's trade kind.
type_text 1; key Return
key_until_focus cbxTrade 12 Return || failed "Enter did not lead from the supplier to the line"
expect_window "本日の掛仕入れ・取引の入力" purchase-header
# The line: trade kind 1 (仕入), the tax class as offered, the goods code,
# Enter over name, type and unit to the quantity, Enter over the price and
# the memo to the next line.
type_text 1; key Return
key_until_focus edtGoodsCD 4 Return || failed "Enter did not lead to the goods code"
type_text 1; key Return
key_until_focus edtSuu 6 Return || failed "Enter did not lead to the quantity"
type_text 3; key Return
key_until_focus cbxTrade 6 Return || failed "Enter did not lead to the next line"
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
key F10
expect_window "業務の選択" menu-after-purchase
end_qbmain

# 3 at 70 and the tax in force on the slip's date, the working date in
# the demo company's month (the month it was made in, the clock's): 10 %
# from October 2019, 8 % before.
total=231
[ "$(date +%Y%m)" -ge 201910 ] || total=226
find_demo_db
stored="$(echo "SELECT 'TOTAL=' || TRD_GAK FROM QB_SIDENPYO WHERE CSTM_CD = 1 AND KND_DENPYO_INP = 6;" \
  | demo_sql)"
echo "$stored" | grep -q "TOTAL=$total\." || failed "the slip was not stored as expected ($total): $stored"
walk_passed
