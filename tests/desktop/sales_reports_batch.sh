#!/usr/bin/env bash
# The batch prints and the past results on a real X server, walked with
# the keyboard: F6 four times turns the menu to the ledger page, where 51
# opens the batch print of the monthly sales reports; Tab and the space
# bar tick the first two reports, Shift+Tab goes back to the preview button
# of the first (the preview is closed with 閉じる(&C)), and the PDF button,
# which Shift+Tab reaches from the month list, writes both into one file.
# 22 opens the trend menu, 1 the sales trend by customer (its conditions
# confirmed with their OK button), F4 there the trend menu again and F10 the main
# menu. F6 four times more turns to the page of the past results, where 31
# opens their choice, 1 the results of the whole company; Ctrl+F1 starts
# the entry on the oldest month, 100 (thousand yen) is typed and F4 stores
# it after the question; F10 ends the screen and the choice.
#
#   sales_reports_batch.sh <qbmain> <output folder>
set -uo pipefail
walk=sales_reports_batch
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"
command -v pdftotext >/dev/null 2>&1 || failed "pdftotext is missing (scripts/setup installs poppler-utils)"

start_desktop
start_qbmain_to_menu

# ---- the batch print of the monthly sales reports ----------------------
menu_forward 4
open_screen_by_number 51 "売上月報の一括印刷" geppo-batch
dialog="$(xdotool getactivewindow)"
# From the month list: the first box, its two buttons, the next usable box.
key Tab space
key Tab Tab Tab space
expect_window "売上月報の一括印刷" geppo-batch-ticked
key shift+Tab space
preview_and_close "得意先別" "$dialog" geppo-preview
expect_window "売上月報の一括印刷" geppo-batch-after-preview
pdf="$work/geppo.pdf"
# From the preview button: its condition button, the box, the month list,
# then round to ｷｬﾝｾﾙ, 印刷開始 and the PDF button.
key shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab space
expect_window "PDFファイルに名前を付けて保存" geppo-pdf-name
key ctrl+a
type_text "$pdf"
key alt+o; key Return
wait_pdf_saved "$pdf"
[ -s "$pdf" ] || failed "no PDF was written to $pdf"
text="$(pdftotext -layout "$pdf" - | tr -d ' \n')"
# The second ticked report prints nothing when the month holds no rows of
# it; the first lists every customer.
case "$text" in *得意先別売上月報*) ;; *) failed "the PDF holds no monthly report by customer" ;; esac
expect_window "売上月報の一括印刷" geppo-batch-after-pdf
key Escape
expect_window "業務の選択" menu-after-batch

# ---- the trend menu and one trend table ---------------------------------
open_screen_by_number 22 "推移表の問合せ" trend-menu
type_text 1; key Return
# The table's window shows before its conditions dialog opens over it:
# the keys settle on the dialog when the table asks for one.
wait_settled
case "$walk_window" in
  *条件*)
    expect_window "$walk_window" trend-conditions
    cond="$(xdotool getactivewindow)"
    # Enter on the code fields opens their lists: the OK button at the
    # bottom right is clicked, as the monthly walk does.
    eval "$(xdotool getwindowgeometry --shell "$cond")"
    click_at "$cond" $((WIDTH - 166)) $((HEIGHT - 24))
    wait_gone "$cond"
    [ "$(xdotool getactivewindow)" != "$cond" ] || failed "the trend conditions were not confirmed"
    ;;
esac
expect_window "得意先別売上推移表" trend-table
key F4
expect_window "推移表の問合せ" trend-menu-again
key F10
expect_window "業務の選択" menu-after-trend

# ---- one month of past results ------------------------------------------
menu_forward 4
open_screen_by_number 31 "実績登録の選択" results-menu
type_text 1; key Return
expect_window "実績登録" results-company
key ctrl+F1
expect_window "実績登録" results-entry
type_text 100; key Return
key F4
expect_window "確認" results-question
key Return
expect_window "実績登録" results-stored
key F10
expect_window "業務の選択" menu-after-results
end_qbmain
walk_passed
