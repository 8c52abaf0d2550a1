#!/usr/bin/env bash
# The main road of qbmain on a real X server, walked with the keyboard as a
# person would: log in as the demo administrator, confirm the processing
# date, start a credit sale up to its input method, open a settings screen
# from the menu by its number, close it, end the program with F10. Every
# window on the way is photographed and must be painted (more than a handful
# of colours) under the expected title.
# A second start is ended with SIGTERM at the login, as a logout would.
#
#   main_road.sh <qbmain> <output folder>
set -uo pipefail
walk=main_road
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

start_desktop
start_qbmain_to_menu

# 11 on the first page is the credit sale: the slip-entry controller asks
# the input method, 1 takes the list entry, whose customer list F10 leaves
# for the full menu again.
type_text 11; key Return
expect_window "入力方式の選択" input-method
type_text 1; key Return
expect_window "得意先一覧" customer-list
key F10
expect_window "業務の選択" menu-after-slip
# F6 turns the pages to the basic information, where 43 is the system
# control settings.
menu_forward 7
type_text 43; key Return
expect_window "システム制御情報" settings
key F10
expect_window "確認" settings-question
key Return
expect_window "業務の選択" menu-again
end_qbmain

# Told to end from outside at the login, the program ends within seconds.
"$qbmain" QB "" "" 001 "" "" >"$work/qbmain.log" 2>&1 &
main=$!
pids+=($main)
expect_window "パスワードの入力" login-again
kill -TERM "$main"
for _ in $(seq 150); do kill -0 "$main" 2>/dev/null || break; sleep 0.1; done
kill -0 "$main" 2>/dev/null && failed "SIGTERM did not end the program within 10 seconds"

walk_passed
