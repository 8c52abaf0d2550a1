#!/usr/bin/env bash
# A credit purchase slip entered on a real X server with the keyboard: the
# demo company gets a supplier and a goods item, the menu's purchase page
# opens the credit purchase, the code method is chosen, the supplier code,
# one goods line (trade kind, goods, quantity) are typed, the enlarged line
# area is looked at and left again, F4 leads through
# the slip tax and the slip memo to the confirmation, Enter stores, and F10
# goes back to the menu. The stored slip is then read from the database.
#
#   purchase_slip.sh <qbmain> <output folder>
set -uo pipefail
walk=purchase_slip
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

start_desktop

# The demo company has the purchase trade kinds; the supplier and the goods
# come in here, before the program opens the database.
demo_setup "the walk's supplier and goods" <<'SQL'
INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM, IS_USE_GENKIN, IS_USE_KAKE, KND_CMTX_SHIFT) VALUES (51, 'Walk Supplier', 1, 1, 1);
INSERT INTO QB_SIRELINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (-1, 51, 1);
INSERT INTO QB_SIRELINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (0, 51, 1);
INSERT INTO QB_SIRELINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (1, 51, 1);
INSERT INTO QB_GODSMSTR (GOODS_SEQ, GOODS_CD, GOODS_NM, SI_NUKI_PRC, SI_TRADE_NO, KND_SI_KAZEI) VALUES (51, 'W-0001', 'Walk pen', 1000000, 1, 1);
INSERT INTO QB_GODSLINK (LINK_CD, GOODS_SEQ) VALUES (-1, 51);
INSERT INTO QB_GODSLINK (LINK_CD, GOODS_SEQ) VALUES (0, 51);
INSERT INTO QB_GODSLINK (LINK_CD, GOODS_SEQ) VALUES (1, 51);
COMMIT;
SQL

start_qbmain_to_menu

# F6 turns to the purchase page, where 1 is the credit purchase; 2 takes
# the code method.
menu_forward 1
type_text 1; key Return
expect_window "入力方式の選択" input-method
type_text 2; key Return
expect_window "本日の掛仕入れ・取引の入力" purchase-new

# The walk's supplier 51 (the demo's own are 1 and 2), then Enter over the
# name, the branch, the staff, the department, the slip number and the date
# (day, month and year are the working date) into the lines.
type_text 51; key Return
key_until_focus cbxTrade 12 Return || failed "Enter did not lead from the supplier to the lines"
expect_window "本日の掛仕入れ・取引の入力" purchase-header
# The line: trade kind 1 (仕入), the tax class, the goods code, Enter over
# name, type and unit, the quantity, Enter over the price and the memo.
type_text 1; key Return
key_until_focus edtGoodsCD 3 Return || failed "Enter did not lead from the trade to the goods code"
type_text "W-0001"; key Return
key_until_focus edtSuu 6 Return || failed "Enter did not lead from the goods code to the quantity"
type_text 3; key Return
key Return; key Return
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

# 3 at 100 and the tax in force on the slip's date, the working date in
# the demo company's month (the month it was made in, the clock's): 10 %
# from October 2019, 8 % before.
total=330
[ "$(date +%Y%m)" -ge 201910 ] || total=324
stored="$(echo "SELECT 'TOTAL=' || TRD_GAK FROM QB_SIDENPYO WHERE CSTM_CD = 51 AND KND_DENPYO_INP = 6;" \
  | demo_sql)"
echo "$stored" | grep -q "TOTAL=$total\." || failed "the slip was not stored as expected ($total): $stored"
walk_passed
