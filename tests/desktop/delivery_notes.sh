#!/usr/bin/env bash
# The delivery notes on a real X server, walked with the keyboard: from the
# menu to the batch print of delivery notes by its number (21), Enter walks
# through the conditions to "印刷", which finds no unissued note and says
# so; Esc leaves the screen. 22 opens the delivery-note styles, F6 turns
# their pages (the own-company page names the demo company), Esc leaves
# them, F10 ends the program.
#
#   delivery_notes.sh <qbmain> <output folder>
set -uo pipefail
walk=delivery_notes
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

start_desktop
start_qbmain_to_menu

open_screen_by_number 21 "納品書の印刷" print-settings
# Enter walks over the fields and the buttons alike: the space bar presses
# 印刷.
space_on_button btnPrint 20 Return
expect_window "情報" no-notes
key Return
expect_window "納品書の印刷" print-settings-again
key Escape
expect_window "業務の選択" menu-after-print

open_screen_by_number 22 "納品書様式選択" styles
key F6
expect_window "納品書様式選択" styles-own-company
# The demo company's styles name their issuer from its set-up (a style's
# own-company block prints as it stands).
expect_field edtJNm1 "デモ会社"
key F6 F6 F6
expect_window "納品書様式選択" styles-messages
key Escape
expect_window "業務の選択" menu-after-styles
end_qbmain
walk_passed
