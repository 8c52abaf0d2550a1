#!/usr/bin/env bash
# The estimate list opened from the menu (2 on its first page, through its
# search conditions) on a real X server: its titles stand in their larger
# gothic (the height of the heading's letters read off the screen against
# those of the period beside the month box), and the month box, where the list
# opens, takes the paging keys as every list box does: the first Page Up
# opens its list of 8 months below the box and leaves the month, the second
# moves the choice a page back to the first month the list shows, Enter
# takes it, and the box and the period beside it show the month chosen.
#
#   estimate_list.sh <qbmain> <output folder>
set -uo pipefail
walk=estimate_list
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

start_desktop
start_qbmain_to_menu

open_screen_by_number 2 "検索条件指定" conditions
key_until_focus btnOK 40 Tab || failed "Tab did not reach 検索実行"
# Enter walks on from 検索実行 as from a field: the space bar presses it.
key space
expect_window "見積書一覧" list

# The height of the dark letters in the screen's rectangle X,Y,W,H.
letters_height() {
  local shot="$work/letters.png" x y w h
  IFS=, read -r x y w h <<<"$1"
  import -window root -crop "${w}x${h}+${x}+${y}" +repage "$shot" 2>/dev/null || failed "no photograph of the letters"
  convert "$shot" -colorspace Gray -threshold 45% -negate -trim -format '%h' info: 2>/dev/null
}
# The titles: the customer name's heading in the first row of the grid,
# which stands under the head panel with the month box (a list without
# rows takes no focus of its own: its place is read from the box's).
field_text CbxProcYm
IFS=, read -r cx cy cw ch <<<"$probe_focusrect"
title_h="$(letters_height "$((cx - 340)),$((cy + 39)),150,18")"
# The period beside the box, in the screens' ordinary font, for comparison.
period_h="$(letters_height "$((cx - 430)),$((cy + 2)),300,18")"
echo "$walk: the titles' letters are $title_h pixels high, the period's $period_h"
[ "${title_h:-0}" -ge 13 ] && [ "${title_h:-0}" -gt "${period_h:-0}" ] ||
  failed "the titles stand in no larger gothic: their letters are ${title_h:-no} pixels high, the period's ${period_h:-no}"

# The month box: the months offered end with the one shown (the latest).
key_until_focus CbxProcYm 12 Tab || failed "Tab did not reach the month box"
field_text CbxProcYm
month0="$field_shown"
field_text Pnlkikan
period0="$field_shown"
echo "$walk: the month box shows \"$month0\", the period \"$period0\""
key Prior
expect_window "見積書一覧" month-list-open
# The open list stands in a window of its own over the screen.
import -window root "$out/$(printf '%02d' "$step")-month-list-screen.png" 2>/dev/null
expect_field CbxProcYm "$month0" Pnlkikan "$period0"
key Prior
key Return
expect_window "見積書一覧" month-paged
field_text CbxProcYm
month1="$field_shown"
# The open list shows 8 months below the box, the latest at its foot: Page
# Up moves the choice to the first of them, 7 months back.
y0="${month0%%年*}" m0="${month0#*年}"; m0="${m0%月}"
y1="${month1%%年*}" m1="${month1#*年}"; m1="${m1%月}"
y0="${y0// /}" m0="${m0// /}" y1="${y1// /}" m1="${m1// /}"
[ $((y1 * 12 + m1)) -eq $((y0 * 12 + m0 - 7)) ] ||
  failed "Page Up on the open month list moved the choice from \"$month0\" to \"$month1\", not a page of its 8 rows back"
# The period beside the box is the month chosen: its first to its last day.
field_text Pnlkikan
case "$field_shown" in
  "令和$(printf '%2d' "$y1")年$(printf '%2d' "$m1")月 1日 ～ "*) ;;
  *) failed "the period \"$field_shown\" is not of the month chosen \"$month1\"" ;;
esac
echo "$walk: Page Up twice and Enter chose \"$month1\": $field_shown"
key F10
expect_window "業務の選択" menu-again
end_qbmain
walk_passed
