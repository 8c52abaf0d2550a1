#!/usr/bin/env bash
# A list with a strip of kana tabs on a real X server: the supplier list of
# the payments (3 to the payments page, 1). Tab from the number field
# reaches the strip, which shows that it has the focus (photographed with
# and without it); Ctrl+Tab switches to the next tab, whose suppliers the
# list shows at once (none of the demo company's suppliers has a kana
# reading, so the "ア" tab lists none) and the number field takes the focus
# again; Tab back to the strip and Ctrl+Shift+Tab returns to all the
# suppliers.
#
#   tab_strip.sh <qbmain> <output folder>
set -uo pipefail
walk=tab_strip
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

start_desktop
start_qbmain_to_menu
menu_to_page 3
open_screen_by_number 1 "仕入先一覧" suppliers
wait_focus edtNo
first_row="000001	  	${demo_name[S1]}"
expect_in_field dbgSire "$first_row"

# The selected tab's place on the screen (tab N, 0 the first, of the strip
# at $strip): the tabs stand side by side, each as wide as the first.
tab_rect() {
  local x y w h
  IFS=, read -r x y w h <<<"$strip"
  echo "$((x + $1 * tab_w)),$y,$tab_w,$h"
}
# How many pixels of the tab N differ between the photograph $2 and now.
tab_changed() {
  local now="$work/tab-now.png" changed
  focus_mark_crop "$(tab_rect "$1")" "$now" || failed "no photograph of the tab strip"
  changed="$(compare -metric AE -fuzz 10% "$2" "$now" null: 2>&1)"
  awk -v v="${changed%% *}" 'BEGIN { printf "%d", v }'
}
# The mark of the focus is seen inside the tab N: at least a one-pixel frame
# around it changes when the focus goes to the next control.
check_tab_mark() {
  local with="$work/tab-with.png" changed
  focus_mark_crop "$(tab_rect "$1")" "$with" || failed "no photograph of the tab strip"
  key Tab
  wait_idle
  [ "${probe_focus#* }" != TabSire ] || failed "Tab did not take the focus off the tab strip"
  changed="$(tab_changed "$1" "$with")"
  [ "$changed" -ge $((2 * tab_w + 2 * 26 - 4)) ] ||
    failed "the tab $1 shows no clear mark of the focus ($changed pixels change as the focus leaves)"
  echo "$walk: the focus on the tab $1 is seen ($changed pixels)"
  key shift+Tab
  wait_focus TabSire
}

# Tab: the strip has the focus and shows it on the selected tab "全".
key Tab
wait_focus TabSire
strip="$probe_focusrect"
tab_w=46
expect_window "仕入先一覧" strip-focused
check_tab_mark 0
# Ctrl+Tab: the tab "ア", without suppliers, listed at once.
key ctrl+Tab
expect_window "仕入先一覧" next-tab
field_text dbgSire
[ -z "${field_shown//[[:space:]]/}" ] || failed "the next tab still lists \"$field_shown\""
echo "$walk: Ctrl+Tab switched to a tab without suppliers (focus on $probe_focus)"
key_until_focus TabSire 8 Tab || failed "Tab did not lead back to the tab strip"
check_tab_mark 1
# Ctrl+Shift+Tab: all the suppliers again.
key ctrl+shift+Tab
expect_window "仕入先一覧" all-again
expect_in_field dbgSire "$first_row"
key F10
expect_window "業務の選択" menu-again
end_qbmain
walk_passed
