#!/usr/bin/env bash
# The keys of the screens and of their questions on a real X server: a
# question box answers the marked letters alone (N keeps the purchase slip
# that "入力を中止しますか？" asks about, Y leaves it); on a new purchase
# slip the line's trade kind starts empty and Enter on it ends the line
# entry, which leads over the slip memo to "明細が入力されていません。" and
# back to the trade kind; the customer master stays on Escape (it offers no
# cancel button); the function-key bars of the customer and goods masters,
# the purchase slip and the payment entry are photographed with their key
# marks; F10 on the system control settings asks "更新しますか？" away from
# the first control of a sheet (N leaves without storing) and not on it;
# F10 on the menu ends the program. On the way, the focus is seen on each
# part of the day's date and on each button of the question.
#
#   keys_and_questions.sh <qbmain> <output folder>
set -uo pipefail
walk=keys_and_questions
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

slip="本日の掛仕入れ・取引の入力"

start_desktop
# The parts of the day's date and its button show the focus.
check_date_focus=1
start_qbmain_to_menu

# The purchase page's 1 is the credit purchase, 2 its code method.
menu_forward 1
open_screen_by_number 1 "入力方式の選択" input-method
type_text 2; key Return
expect_window "$slip" purchase-new
wait_focus edtCstmCD
type_text 1; key Return
enter_until_focus cbxTrade 8
# A new line starts on the blank trade kind, as the sales line does; 1
# picks the purchase kind, 仕入, and Enter goes on to the goods.
wait_focus cbxTrade ""
expect_window "$slip" purchase-line-offered
# One line: trade kind 1, goods 1, quantity 2.
type_text 1; key Return
enter_until_focus edtGoodsCD 3
type_text 1; key Return
enter_until_focus edtSuu 4
type_text 2; key Return
enter_until_focus edtTekiyo 3
expect_window "$slip" purchase-line
# F10 with a line entered asks; N alone keeps the slip, Y alone leaves it.
key F10
expect_window "確認" purchase-leave-question
# Each button of the question shows the focus: the default one, then the
# other one Tab leads to, then the first again.
check_question_buttons_focus
key n
wait_window "$slip"
key F10
expect_window "確認" purchase-leave-again
key y
expect_window "業務の選択" menu-after-purchase

# The customer master on the basic-information page (1): Escape leaves it
# where it is, F10 goes back to the menu.
menu_to_page 7
open_screen_by_number 1 "得意先台帳" customer-master
key Escape
wait_window "得意先台帳"
key F10
expect_window "業務の選択" menu-after-customer
# The goods master (21) and back.
open_screen_by_number 21 "商品台帳" goods-master
key F10
expect_window "業務の選択" menu-after-goods

# The system control settings (43) start on the estimate numbering: the
# arrow chooses another numbering, F10 asks, N leaves without storing.
open_screen_by_number 43 "システム制御情報" settings
wait_focus radEstmNo1
key Down
wait_focus radEstmNo2
key F10
expect_window "確認" settings-question
key n
expect_window "業務の選択" menu-after-settings
# Nothing changed, on whichever sheet (F6 turns them): F10 leaves at once.
open_screen_by_number 43 "システム制御情報" settings-again
key F6; key F6
expect_window "システム制御情報" settings-third-sheet
key F10
expect_window "業務の選択" menu-after-third-sheet

# The cash payment's rows with their key bar; F10 leaves them (Y to the
# question should it ask).
menu_to_page 3
open_screen_by_number 1 "仕入先一覧" payment-suppliers
type_text 1; key Return
key F4
expect_window "本日の買掛支払・現金" payment-rows
key F10
wait_one_of "確認" "業務の選択"
[ "$walk_window" = "確認" ] && key y
expect_window "業務の選択" menu-after-payment
end_qbmain
# N to the settings' question stored nothing: the demo's numbering stands.
numbering="$(echo "SELECT 'EST=' || KND_EST_SLIPNO FROM QB_CTRLINFO WHERE REC_NO = 1;" | demo_sql)"
echo "$numbering" | grep -q 'EST=1' || failed "N to the settings' question stored the numbering: $numbering"
walk_passed
