#!/usr/bin/env bash
# The unposted consumption tax table on a real X server, walked with the
# keyboard: the demo company gets an invoice that waits for a replacement
# print, so 25 on the ledger page (E3_4) first shows the notice, Enter on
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

start_desktop
# The invoice is of the closing of the 20th of the month before the demo
# company's (the month it was made in, the clock's): the notice counts the
# invoices up to the working date.
billed="$(date -d "$(date +%Y-%m-15) -1 month" +%Y%m)20"
demo_setup "the invoice to print again" <<SQL
INSERT INTO QB_BLRIREKI (BIL_SEQ, BIL_CSTM_CD, BIL_PRT_YMD, IS_LAST_BIL, KND_NEED_PRT) VALUES (990001, 1, $billed, 1, 1);
UPDATE OR INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (-1, 1, 1) MATCHING (LINK_CD, CSTM_CD);
COMMIT;
SQL
start_qbmain_to_menu

# Clicks the button about Right pixels from the right edge of the active
# dialog's bottom row.
press_dialog_button() {
  local dialog
  dialog="$(xdotool getactivewindow)"
  eval "$(xdotool getwindowgeometry --shell "$dialog")"
  click_at "$dialog" $((WIDTH - $1)) $((HEIGHT - 24))
}

menu_forward 4
type_text 25; key Return
expect_window "未計上消費税等計算表" notice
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

type_text 55; key Return
expect_window "未計上消費税等計算表" print-notice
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
walk_passed
