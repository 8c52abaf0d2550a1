#!/usr/bin/env bash
# The input monitor print on a real X server: a credit sale is entered
# with the keyboard (11, entry by code, customer 1, goods 1, quantity 2,
# stored), then 16 opens the input monitor print with 売上取引 ticked; its
# preview button shows the sales detail list (closed with 閉じる(&C)), the
# PDF button writes the list into a PDF file without opening it (neither
# needs a printer: the machine may have none), and Esc leaves the dialog. On the ledger page 72 opens the print dialog of the
# report by trade class, which writes its report into a PDF file as well
# (the dialog has no preview of its own); Esc leaves it and F10 ends the
# program.
#
#   input_monitor.sh <qbmain> <output folder>
set -uo pipefail
walk=input_monitor
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

start_desktop
start_qbmain_to_menu

enter_credit_sale

open_screen_by_number 16 "入力モニターの印刷" input-monitor
dialog="$(xdotool getactivewindow)"
# The radio group shows the focus, and so does the tick box Tab leads to.
check_focus_indicator rbtnKbn1
key Tab
wait_idle
check_focus_indicator "${probe_focus#* }"
key shift+Tab
wait_focus rbtnKbn1
check_focus_left
# The preview buttons are no tab stops: the one of 売上取引 is clicked.
click_at "$dialog" 358 288
preview=""
for _ in $(seq 300); do
  for w in $(xdotool search --onlyvisible --name "^売上取引明細表" 2>/dev/null); do
    [ "$w" != "$dialog" ] && preview="$w"
  done
  [ -n "$preview" ] && break
  [ "$(title)" = "エラー" ] && failed "the preview was refused: $(title)"
  sleep 0.1
done
[ -n "$preview" ] || failed "no preview of the sales detail list"
xdotool windowactivate "$preview" 2>/dev/null
preview_and_close "売上取引明細表" "$dialog" sales-list-preview
expect_window "入力モニターの印刷" input-monitor-again

# 取引区分別日計表 ticked as well: the daily totals follow the list in the
# same PDF, their figures added up from the lines the list read.
click_at "$dialog" 39 411
# The PDF button: the file question, not opened afterwards, saved.
click_at "$dialog" 63 462
expect_window "PDFファイルに名前を付けて保存" pdf-question
key alt+o
key alt+s
expect_window "入力モニターの印刷" input-monitor-after-pdf
pdf=""
for _ in $(seq 100); do
  pdf="$(find "$QB_USER_ROOT" "$HOME/Documents" -name '*.pdf' -newer "$work/setup.txt" 2>/dev/null | head -n1)"
  [ -n "$pdf" ] && break
  sleep 0.1
done
[ -n "$pdf" ] || failed "no PDF file was written"
cp "$pdf" "$out/input-monitor.pdf"
echo "$walk: PDF written ($(pdfinfo "$pdf" 2>/dev/null | sed -n 's/^Pages: *//p') pages)"
pdftotext "$pdf" - 2>/dev/null | grep -q "取引区分別日計表" || failed "the PDF holds no daily totals: $(pdftotext "$pdf" - 2>/dev/null | head -c 600)"
key Escape
expect_window "業務の選択" menu-after-monitor

# The report by trade class: its print dialog on the ledger page.
menu_forward 4
open_screen_by_number 72 "取引区分月報条件指定" trade-class-print
tori="$(xdotool getactivewindow)"
before="$(find "$QB_USER_ROOT" "$HOME/Documents" -name '*.pdf' 2>/dev/null | wc -l)"
click_at "$tori" 63 301
expect_window "PDFファイルに名前を付けて保存" trade-class-pdf-question
key alt+o
key alt+s
expect_window "取引区分月報条件指定" trade-class-after-pdf
for _ in $(seq 100); do
  [ "$(find "$QB_USER_ROOT" "$HOME/Documents" -name '*.pdf' 2>/dev/null | wc -l)" -gt "$before" ] && break
  sleep 0.1
done
[ "$(find "$QB_USER_ROOT" "$HOME/Documents" -name '*.pdf' 2>/dev/null | wc -l)" -gt "$before" ] ||
  failed "the report by trade class wrote no PDF file"
key Escape
expect_window "業務の選択" menu-after-trade-class
end_qbmain
walk_passed
