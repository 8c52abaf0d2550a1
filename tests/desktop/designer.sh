#!/usr/bin/env bash
# The print-form designer on a real X server: I8_1 from the menu opens the
# designer with its layout list; the demo company's plain delivery-note
# layout (シンプル納品書) is opened (the delivery-note tab with F6, its row
# after the three pre-printed forms, OK), the guide closed; the window
# lies inside the screen; the test print writes the layout through the
# printer that writes files; a rectangle is added through the menu's keys and
# a drag, the title label selected with a click and moved with
# Ctrl+arrows, the layout stored under a new name (tool button 6 "保存",
# Ctrl+F6, which asks for the name at once), closed
# (Alt+F C) and opened again from the list (Ctrl+O): the label stands where
# it was moved to, on screen and in the stored layout, and the rectangle
# is stored.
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
open_screen_by_number 61 "印刷フォーム一覧" layout-list
key F6
expect_window "印刷フォーム一覧" delivery-notes
# The three pre-printed forms come first, then the plain layout.
key Down Down Down
key Tab Tab Tab space
expect_window "手順説明" guide
key space
expect_window "シンプル納品書 - 設計画面" designer

# The designer opens inside the screen, frame included.
win="$(xdotool getactivewindow)"
eval "$(xdotool getwindowgeometry --shell "$win")"
read -r fl fr ft fb < <(xprop -id "$win" _NET_FRAME_EXTENTS | sed 's/.*= *//; s/,//g')
[ $((X - fl)) -ge 0 ] && [ $((Y - ft)) -ge 0 ] && [ $((X + WIDTH + fr)) -le 1280 ] && [ $((Y + HEIGHT + fb)) -le 1024 ] ||
  failed "the designer window lies partly off the screen: ${WIDTH}x${HEIGHT} at ($X, $Y)"

# Ctrl+F5, the test print, on the only printer, which writes files: the
# PDF file question, naming the layout it prints, comes with the run's
# progress window out of its way
# (that window stays above every other); the layout (its sheets, the copy
# sheet among them, with the test print's own customer and goods) is written to the file named, and the designer has
# the keys again.
key ctrl+F5
file_question "シンプル納品書" 0 Return
key ctrl+a
type_text "$work/test-print.pdf"; key Return
wait_pdf_saved "$work/test-print.pdf" || failed "the test print wrote no PDF"
expect_window "シンプル納品書 - 設計画面" test-printed
test_print="$(pdftotext "$work/test-print.pdf" - | tr -s ' \n' '  ')"
for part in "納 品 書 得意先名" "受 領 書" "納 品 書（控）" "合計 901,000"; do
  [[ "$test_print" == *"$part"* ]] || failed "the test print does not show \"$part\": $test_print"
done
cp "$work/test-print.pdf" "$out/test-print.pdf"

# A rectangle by the menu's keys (編集, 項目追加, 四角) and a drag on the
# head band, left of the title and above the address frame (which starts
# 12 mm down the band); paper at (119, 90) of the window's client area at
# 100 %, 96 pixels an inch, the band below the top margin of 10 mm (38
# pixels).
key alt+e
key Right
key Down Down Down Down Return
expect_window "シンプル納品書 - 設計画面" rectangle-mode
send_taken clicks xdotool mousemove --window "$win" $((119 + 60)) $((90 + 50)) mousedown 1
xdotool mousemove --window "$win" $((119 + 130)) $((90 + 64))
send_taken clicks xdotool mousemove --window "$win" $((119 + 200)) $((90 + 78)) mouseup 1
expect_window "シンプル納品書 - 設計画面" rectangle-added

# The title stands at 70 mm / 2 mm of the head band: with the margin of
# 10 mm, 302 pixels across and 45 down.
click_at "$win" $((119 + 302 + 20)) $((90 + 45 + 10))
expect_window "シンプル納品書 - 設計画面" label-selected
key ctrl+Right ctrl+Right ctrl+Right ctrl+Right ctrl+Right ctrl+Right ctrl+Right ctrl+Right ctrl+Right ctrl+Right
key ctrl+Down ctrl+Down ctrl+Down ctrl+Down ctrl+Down
expect_window "シンプル納品書 - 設計画面" label-moved

# The plain layout carries the copy mark (（控）) a delivery note needs:
# the first store asks for the name at once.
key ctrl+F6
expect_window "保存" name
key ctrl+a
type_text "MOVED"; key Return
# Enter goes on to ＯＫ (the name field's completion may take it first: the
# dialog stays); Space presses ＯＫ.
wait_program_idle
[ "$probe_active" = "保存" ] && key space
expect_window "MOVED - 設計画面" stored

key alt+f; key c
expect_window " - 設計画面" closed
key ctrl+o
expect_window "印刷フォーム一覧" list-again
# The new layout is the last of the tab, after the three pre-printed forms
# and the plain layout.
key Down Down Down Down
key Tab Tab Tab space
expect_window "手順説明" guide-again
key space
expect_window "MOVED - 設計画面" reopened

key alt+f; key x
expect_window "業務の選択" menu-again
end_qbmain
# The title, stored at 70 mm / 2 mm, is stored 10 pixels (2.6 to 2.8 mm
# with the rounding to pixels) to the right and 5 (1.3 to 1.5 mm) down.
find_demo_db
stored="$(printf 'SET BLOB ALL;\nSELECT LAYOUT_XML FROM QB_PRLAYOUT WHERE LAYOUT_NM = '"'"'MOVED'"'"';\n' | demo_sql)"
echo "$stored" | grep -q '<SizeLeft>72\.[67][0-9]*</SizeLeft><SizeTop>3\.[34][0-9]*</SizeTop>' ||
  failed "the moved heading is not stored where it was moved: $(echo "$stored" | grep -o '<SizeLeft>[^<]*</SizeLeft><SizeTop>[^<]*' | head -2)"
echo "$stored" | grep -q '<Shape>qrsRectangle</Shape>' || failed "the rectangle added by the menu is not stored"

walk_passed
