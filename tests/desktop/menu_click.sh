#!/usr/bin/env bash
# A click on a button of the main menu on a real X server makes it the
# active one before its business opens: 3 typed makes "3 見積書様式選択"
# the active button (its caption in blue, as the screen shows it); a click
# on "12 現金売上げ" opens the cash sale's input method, and back on the
# menu with F10 the number field shows 12 and the clicked button is the
# blue one, the one typed before no longer.
#
#   menu_click.sh <qbmain> <output folder>
set -uo pipefail
walk=menu_click
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

# The buttons' places on the menu's first page (the window's own corner
# the origin): 3 in the estimates' group, 12 in the sales of the day.
button3="140,166,270,26"
button12="140,256,270,26"
click12_x=270
click12_y=268

start_desktop
start_qbmain_to_menu
menu_window="$(xdotool getactivewindow)"

# The blue pixels of the caption of a button (its place X,Y,W,H in the
# menu window), as the screen shows it.
blue_pixels() {
  local shot="$work/button.png" x y w h
  IFS=, read -r x y w h <<<"$1"
  import -window "$menu_window" -crop "${w}x${h}+${x}+${y}" +repage "$shot" 2>/dev/null ||
    failed "no photograph of the menu's button"
  convert "$shot" txt:- 2>/dev/null | awk -F'[(),]+' '/^[0-9]/ { if ($5 > 160 && $3 < 90 && $4 < 90) n++ } END { print n + 0 }'
}
# Which of the two buttons the screen shows active: "3", "12", "none" or
# "both".
active_shown() {
  local b3 b12
  b3="$(blue_pixels "$button3")" b12="$(blue_pixels "$button12")"
  if [ "$b3" -gt 20 ] && [ "$b12" -gt 20 ]; then echo both
  elif [ "$b3" -gt 20 ]; then echo 3
  elif [ "$b12" -gt 20 ]; then echo 12
  else echo none
  fi
}

key BackSpace BackSpace
type_text 3
expect_field edtMenuno 3
expect_window "業務の選択" typed-3
shown="$(active_shown)"
[ "$shown" = 3 ] || failed "typed 3, the menu shows the button $shown active"
echo "$walk: typed 3: the button 3 is the active one"

click_at "$menu_window" "$click12_x" "$click12_y"
wait_settled
[ "$walk_window" != "業務の選択" ] || failed "the click on 12 opened nothing"
expect_window "$walk_window" after-click
key_until "業務の選択" 3 F10 || failed "F10 did not lead back to the menu"
expect_window "業務の選択" menu-after-click
expect_field edtMenuno 12
shown="$(active_shown)"
[ "$shown" = 12 ] || failed "after the click on 12 the menu shows the button $shown active"
echo "$walk: clicked 12: the field shows 12, the button 12 is the active one"
end_qbmain
walk_passed
