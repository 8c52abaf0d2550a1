#!/usr/bin/env bash
# The master exchange from both menu entries that open it, on a real X
# server (the last page of the menu): 51 shows the export alone under its
# title "基本情報の切り出し" (no tabs, nothing of the import in view, and F6
# switches to no other page); 52 the import alone under
# "基本情報の取り込み". Esc leaves each for the menu.
#
#   master_exchange.sh <qbmain> <output folder>
set -uo pipefail
walk=master_exchange
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

start_desktop
start_qbmain_to_menu

# Whether the control N is in view on the active window.
in_view() {
  wait_idle
  read_probe_fields
  [ -n "${probe_fields[$1]+set}" ]
}

menu_forward 8
open_screen_by_number 51 "基本情報の切り出し" export
wait_focus cbxToku
expect_field pnlTitle " 基本情報の切り出し" cbxToku 得意先 btnKiriOK 実行
in_view btnToriOK && failed "the export shows the import's run button"
key F6
expect_window "基本情報の切り出し" export-after-f6
expect_field pnlTitle " 基本情報の切り出し" btnKiriOK 実行
in_view btnToriOK && failed "F6 switched the export to the import"
key Escape
expect_window "業務の選択" menu-after-export

open_screen_by_number 52 "基本情報の取り込み" import
expect_field pnlTitle " 基本情報の取り込み" rbTorikomi1 得意先 btnToriOK 実行
in_view btnKiriOK && failed "the import shows the export's run button"
key Escape
expect_window "業務の選択" menu-after-import
end_qbmain
walk_passed
