#!/usr/bin/env bash
# The management-analysis graphs on a real X server, walked with the
# keyboard. Menu page F: 2 (the latest results) opens the whole-company
# sales graph; Enter on its first month opens the daily sales graph of that
# month, F4 there brings the sales graph back and F10 ends at the menu.
# Then 1 (the results forecast) opens the whole-company estimate graph,
# Ctrl+F1 the customer forecast ranking, Enter on its first customer that
# customer's monthly estimate graph, F4 the ranking again and F10 the menu.
#
#   latest_results.sh <qbmain> <output folder>
set -uo pipefail
walk=latest_results
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

start_desktop
start_qbmain_to_menu

menu_forward 5
open_screen_by_number 2 "全社売上実績　各月発生" company-sales
key Return
expect_window "日々の売上推移グラフ／推移表" daily-sales
key F4
expect_window "全社売上実績　各月発生" company-sales-again
key F10
expect_window "業務の選択" menu-after-sales

open_screen_by_number 1 "見積実績・予測　月別グラフ" company-estimates
key ctrl+F1
expect_window "得意先売上予測順位表" customer-ranking
key Return
expect_window "見積実績・予測　月別グラフ" customer-estimates
key F4
expect_window "得意先売上予測順位表" customer-ranking-again
key F10
expect_window "業務の選択" menu-after-forecast
end_qbmain
walk_passed
