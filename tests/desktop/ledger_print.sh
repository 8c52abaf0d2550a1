#!/usr/bin/env bash
# The ledger prints on a real X server, walked with the keyboard: F6 four
# times turns the menu to the ledger page, where 2 opens the customer
# ledger print and 12 the supplier ledger print; Esc leaves each, F10 ends
# the program.
#
#   ledger_print.sh <qbmain> <output folder>
set -uo pipefail
walk=ledger_print
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

start_desktop
start_qbmain_to_menu

menu_forward 4
open_screen_by_number 2 "得意先元帳の印刷" customer-ledger-print
key Escape
expect_window "業務の選択" menu-after-customer-ledgers
open_screen_by_number 12 "仕入先元帳の印刷" supplier-ledger-print
key Escape
expect_window "業務の選択" menu-after-supplier-ledgers
end_qbmain
walk_passed
