#!/usr/bin/env bash
# The print-form designer on a real X server: I8_1 from the menu opens the
# designer with its layout list; the company's own delivery-note layout is
# opened (the delivery-note tab with F6, its first row, OK), the guide
# closed; the window lies inside the screen; a rectangle is added through
# the menu's keys and a drag, a label selected with a click and moved with
# Ctrl+arrows, the layout stored under a new name (tool button 6 "保存",
# Ctrl+F6), closed (Alt+F C) and opened again from the list (Ctrl+O): the
# label stands where it was moved to, on screen and in the stored layout,
# and the rectangle is stored.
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

# The company's own layout: a heading at 20 mm / 20 mm of the head band
# and the copy mark a delivery note needs.
label() {
  printf '<Label><SizeLeft>%s</SizeLeft><SizeTop>%s</SizeTop><SizeWidth>40</SizeWidth><SizeHeight>8</SizeHeight>' "$1" "$2"
  printf '<Parent>rbPageHeader</Parent><Caption>%s</Caption>%s<FontID>0</FontID></Label>' "$3" "${4:-}"
}
xml="<?xml version=\"1.0\" encoding=\"UTF-8\"?><Layout><FormDef><FormVersion>20240101</FormVersion></FormDef>"
xml+="<FontGr><Font><FontID>0</FontID><Name>ＭＳ ゴシック</Name><Size>12</Size></Font></FontGr>"
xml+="<QrepGr><Qrep><PaperSize>A4</PaperSize><Orientation>poPortrait</Orientation><LeftMargin>10</LeftMargin>"
xml+="<TopMargin>10</TopMargin><RightMargin>10</RightMargin><BottomMargin>10</BottomMargin><Units>MM</Units></Qrep></QrepGr>"
xml+="<BandGr><Band><Name>bndPageHeader</Name><SizeHeight>90</SizeHeight></Band><Band><Name>bndPageFooter</Name>"
xml+="<SizeHeight>50</SizeHeight></Band><Band><Name>bndDetail</Name><SizeHeight>9</SizeHeight></Band></BandGr><LabelGr>"
xml+="$(label 20 20 '納品書見出し')$(label 150 5 '（控）' '<DataName>STR_HIKAE</DataName><SampleData>（控）</SampleData>')"
xml+="</LabelGr><ShapeGr></ShapeGr></Layout>"
demo_setup "the walk's layout" <<SQL
INSERT INTO QB_PRLAYOUT (LAYOUT_SEQ, KND_LAYOUT, LAYOUT_NM, LAYOUT_XML, IS_DOT, IS_VRM_FORM, IS_CSTM_FORM, DSP_ORDER,
  IS_AVAILABLE, CNT_LINES) VALUES (50, 1, '自社の納品書', '$xml', 0, 0, 1, -1, 1, 5);
COMMIT;
SQL

start_qbmain_to_menu

menu_forward 8
type_text 61; key Return
expect_window "印刷フォーム一覧" layout-list
key F6
expect_window "印刷フォーム一覧" delivery-notes
key Tab Tab Tab Return
expect_window "手順説明" guide
key Return
expect_window "自社の納品書 - 設計画面" designer

# The designer opens inside the screen, frame included.
win="$(xdotool getactivewindow)"
eval "$(xdotool getwindowgeometry --shell "$win")"
read -r fl fr ft fb < <(xprop -id "$win" _NET_FRAME_EXTENTS | sed 's/.*= *//; s/,//g')
[ $((X - fl)) -ge 0 ] && [ $((Y - ft)) -ge 0 ] && [ $((X + WIDTH + fr)) -le 1280 ] && [ $((Y + HEIGHT + fb)) -le 1024 ] ||
  failed "the designer window lies partly off the screen: ${WIDTH}x${HEIGHT} at ($X, $Y)"

# A rectangle by the menu's keys (編集, 項目追加, 四角) and a drag on the
# head band below the heading; paper at (119, 90) of the window's client
# area at 100 %, 96 pixels an inch.
key alt+e
key Right
key Down Down Down Down Return
expect_window "自社の納品書 - 設計画面" rectangle-mode
send_taken clicks xdotool mousemove --window "$win" $((119 + 300)) $((90 + 190)) mousedown 1
xdotool mousemove --window "$win" $((119 + 350)) $((90 + 210))
send_taken clicks xdotool mousemove --window "$win" $((119 + 400)) $((90 + 230)) mouseup 1
expect_window "自社の納品書 - 設計画面" rectangle-added

# The heading: 10 mm margin plus 20 mm is 113 pixels each way.
click_at "$win" $((119 + 113 + 20)) $((90 + 113 + 10))
expect_window "自社の納品書 - 設計画面" label-selected
key ctrl+Right ctrl+Right ctrl+Right ctrl+Right ctrl+Right ctrl+Right ctrl+Right ctrl+Right ctrl+Right ctrl+Right
key ctrl+Down ctrl+Down ctrl+Down ctrl+Down ctrl+Down
expect_window "自社の納品書 - 設計画面" label-moved

key ctrl+F6
expect_window "保存" name
key ctrl+a
type_text "MOVED"; key Return
# The name field's completion may take the first Enter: the dialog stays.
wait_program_idle
[ "$probe_active" = "保存" ] && key Return
expect_window "MOVED - 設計画面" stored

key alt+f; key c
expect_window " - 設計画面" closed
key ctrl+o
expect_window "印刷フォーム一覧" list-again
# The new layout is the last of the tab, after the plain and the three
# standard ones (the walk's own comes first).
key Down Down Down Down Down
key Tab Tab Tab Return
expect_window "手順説明" guide-again
key Return
expect_window "MOVED - 設計画面" reopened

key alt+f; key x
expect_window "業務の選択" menu-again
end_qbmain
# Stored 10 pixels (2.6 to 2.8 mm with the rounding to pixels) to the right
# and 5 (1.3 to 1.5 mm) down.
find_demo_db
stored="$(printf 'SET BLOB ALL;\nSELECT LAYOUT_XML FROM QB_PRLAYOUT WHERE LAYOUT_NM = '"'"'MOVED'"'"';\n' | demo_sql)"
echo "$stored" | grep -q '<SizeLeft>22\.[67][0-9]*</SizeLeft><SizeTop>21\.[34][0-9]*</SizeTop>' ||
  failed "the moved heading is not stored where it was moved: $(echo "$stored" | grep -o '<SizeLeft>[^<]*</SizeLeft><SizeTop>[^<]*' | head -2)"
echo "$stored" | grep -q '<Shape>qrsRectangle</Shape>' || failed "the rectangle added by the menu is not stored"

walk_passed
