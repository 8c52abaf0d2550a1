#!/usr/bin/env bash
# The account breakdown statements on a real X server, by the keyboard:
# menu I2_1 opens their print settings, the style dialog opens and is
# cancelled, and "ﾌｧｲﾙ切出" writes the receivables and the payables file
# through two save dialogs.
#
#   breakdown_statements.sh <qbmain> <output folder>
set -uo pipefail
walk=breakdown_statements
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

start_desktop
start_qbmain_to_menu

# The last page: 21 is the breakdown statements.
menu_forward 8
open_screen_by_number 21 "科目内訳書の印刷" settings

# The focus starts on the month; the buttons are last in the keys' round:
# five back from the month are the file, PDF, cancel, print and style
# buttons.
key shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
key space
expect_window "科目内訳書様式選択" style
key Escape
expect_window "科目内訳書の印刷" settings-again

# From the style button the file button is four keys on.
key Tab Tab Tab Tab
key space
files="$work/files"
mkdir -p "$files"
for name in uri kai; do
  # The save dialog of each statement's file (Space presses the button as
  # the key comes up: the screen may still be idle under it for a moment).
  wait_settled_on "名前を付けて保存"
  step=$((step + 1))
  shoot_active "$out/$(printf '%02d' "$step")-save-$name.png"
  key ctrl+a
  type_text "$files/$name.csv"; key Return
  wait_file "$files/$name.csv"
done
for name in uri kai; do
  wait_file "$files/$name.csv"
  [ -s "$files/$name.csv" ] || failed "the $name file was not written"
  head -c 10 "$files/$name.csv" | iconv -f CP932 -t UTF-8 | grep -q "^科目コード" || failed "the $name file has no header"
done
expect_window "科目内訳書の印刷" after-files
key Escape
expect_window "業務の選択" menu-after
end_qbmain
walk_passed
