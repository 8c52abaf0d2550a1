#!/usr/bin/env bash
# The print-form designer on a real X server: I8_1 from the menu opens the
# designer with its layout list; a delivery-note layout is opened (Enter on
# the first row), the guide closed, a label selected with a click and moved
# with Ctrl+arrows, the layout stored under a new name (tool button 6
# "保存", Ctrl+F6), closed and opened again from the list: the label is
# where it was moved to.
#
#   designer.sh <qbmain> <output folder>
set -uo pipefail
walk=designer
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

# No print server here: one file printer, so that the designer opens.
export QB_FILE_PRINTERS="PDF"
start_desktop
start_qbmain_to_menu

menu_forward 8
xdotool type --delay 40 61; key Return
expect_window "印刷フォーム一覧" layout-list
# The delivery-note tab (F6), its first layout, OK.
key F6
expect_window "印刷フォーム一覧" delivery-notes
key Tab Tab Return
expect_window "手順説明" guide
key Escape
expect_window " - 設計画面" designer
