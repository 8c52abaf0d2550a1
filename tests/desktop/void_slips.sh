#!/usr/bin/env bash
# A corrected slip and the slip it replaced, walked with the keyboard on a
# real X server: a credit sale of goods 1 (quantity 2) is stored, opened
# from the slip inquiry (13) and corrected to quantity 3; the inquiry asked
# again with "削除伝票も問い合わせる" ticked (F6 twice to the 入力情報 tab) lists both slips, the replaced
# one in red-brown on the cursor row as on the others, and Enter opens the
# replaced slip in display mode.
#
#   void_slips.sh <qbmain> <output folder>
set -uo pipefail
walk=void_slips
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

start_desktop
start_qbmain_to_menu
enter_credit_sale

# ---- the correction -----------------------------------------------------
open_screen_by_number 13 "検索条件指定" conditions
key F4
expect_window "取引問合せ" inquiry
expect_in_field dbgSlip "${demo_name[C1]}"
key Return
expect_window "売上伝票の問合せ・掛売上げ" slip-shown
key F5
expect_window "本日の掛売上げ・取引の訂正" correction
key_until_focus edtSuu 30 Return || failed "Enter did not lead to the line's quantity"
expect_field edtSuu 2 edtGoodsNM "${demo_name[G1]}"
type_text 3; key Return
expect_field edtSuu 3
key F4
key F4
expect_window "確認" correction-question
key Return
expect_window "売上伝票の問合せ・掛売上げ" slip-corrected
key F4
expect_window "取引問合せ" inquiry-after-correction
key F10
expect_window "業務の選択" menu-after-correction

# ---- the replaced slip among the listed ones ----------------------------
open_screen_by_number 13 "検索条件指定" conditions-again
# F6 turns the tabs: 伝票情報, 明細情報, 入力情報, where the box stands.
key F6
key F6
key_until_focus ckbMuko 20 Tab || failed "Tab did not reach \"削除伝票も問い合わせる\" on the third tab"
check_focus_indicator ckbMuko conditions-void-box
key space
key F4
expect_window "取引問合せ" inquiry-with-void
# Two rows now, the correction (R-No. 2) above the slip it replaced
# (R-No. 1, the old total 264), where the cursor stands; Up and Down walk
# it over both.
expect_in_field dbgSlip "${sale_total}"
expect_in_field dbgSlip "1/"
read_probe_fields
replaced="${probe_fields[dbgSlip]}"
key Up
expect_in_field dbgSlip "2/"
read_probe_fields
corrected="${probe_fields[dbgSlip]}"
[[ "$corrected" != *"	${sale_total}	"* ]] || failed "the correction still shows the old total: \"$corrected\""
echo "$walk: the rows: \"$corrected\" / \"$replaced\""
expect_window "取引問合せ" inquiry-correction-row
key Down
expect_field dbgSlip "$replaced"
expect_window "取引問合せ" inquiry-replaced-row
# Enter opens the replaced slip, shown with its old total.
key Return
expect_window "売上伝票の問合せ・掛売上げ" replaced-slip
expect_field lblTotal "$sale_total"
key F4
expect_window "取引問合せ" inquiry-after-replaced
key F10
expect_window "業務の選択" menu-after-inquiry
end_qbmain
walk_passed
