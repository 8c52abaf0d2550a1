#!/usr/bin/env bash
# Receipts on a real X server, walked with the keyboard: F6 twice turns the
# menu to the receivables page, where 11 opens the receipt menu; 1 takes the
# receipts of receipt slips. Space ticks "現金", Enter walks through the
# conditions to "印刷", which asks the print dialog; Esc cancels it and
# leaves the settings, back at the receipt menu, which F10 closes. 12 opens
# the receipt style, F6 turns its pages, Esc
# leaves it. Seven F6 more turn back to the first page, where 41 opens the
# transfer form print; Esc leaves it, F10 ends the program.
#
#   receipt_print.sh <qbmain> <output folder>
set -uo pipefail
walk=receipt_print
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

start_desktop
start_qbmain_to_menu

menu_forward 2
open_screen_by_number 11 "領収書の印刷" receipt-menu
type_text 1; key Return
expect_window "入金額の領収書" receipt-settings
key space
# Enter walks over the fields and the buttons alike: the space bar presses
# 印刷.
space_on_button btnPrint 25 Return
expect_window "領収書の印刷" print-dialog
key Escape
expect_window "入金額の領収書" receipt-settings-again
key Escape
expect_window "領収書の印刷" receipt-menu-again
key F10
expect_window "業務の選択" menu-after-receipts

open_screen_by_number 12 "領収書様式選択" receipt-style
key F6
expect_window "領収書様式選択" receipt-style-body
key F6
expect_window "領収書様式選択" receipt-style-message
key Escape
expect_window "業務の選択" menu-after-style

menu_forward 7
open_screen_by_number 41 "振込依頼書の印刷" transfer-forms
key Escape
expect_window "業務の選択" menu-after-transfer
end_qbmain
walk_passed
