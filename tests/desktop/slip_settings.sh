#!/usr/bin/env bash
# The per-user settings on a real X server, walked with the keyboard: from
# the menu to the system control settings by its number, "ユーザ設定"
# (Ctrl+F1) opens the user's own settings, the arrow key turns the choice
# for Enter in the selection lists to "選択終了", Enter walks on to the OK
# button and Space presses it: the settings are stored. Opened again, the window shows the stored choice (its
# picture equals the one taken after the change and differs from the first
# one). The choice is turned back the same way, and the program is left.
#
#   slip_settings.sh <qbmain> <output folder>
set -uo pipefail
walk=slip_settings
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

settings="ユーザ別制御情報"

# Enter moves from control to control, past the buttons too; on OK Space
# presses it and the window closes.
store_settings() {
  local w; w="$(xdotool getactivewindow 2>/dev/null)"
  space_on_button btnOK 15 Return
  wait_gone "$w"
}

# Ctrl+F1 presses "ユーザ設定"; the system settings first ask whether to
# store their own sheet ("更新しますか？"), answered with Enter (yes: the
# sheet is stored as it stands).
open_user_settings() {
  key ctrl+F1
  wait_one_of "確認" "$settings"
  if [ "$walk_window" = "確認" ]; then
    expect_window "確認" "$1-question"
    key Return
  fi
  expect_window "$settings" "$1"
}

# The photograph expect_window took last under that name.
shot_of() { echo "$out/$(printf '%02d' "$step")-$1.png"; }

# The pixels in which two photographs of the window differ at the centres
# of the two radio buttons "条件検索" and "選択終了" (the focus ring around
# them is left out: a window opened again puts the focus there without it).
differ() {
  local sum=0 n c
  for c in 6x6+40+95 6x6+225+95; do
    convert "$1" -crop "$c" +repage "$work/a.png"
    convert "$2" -crop "$c" +repage "$work/b.png"
    n="$(compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1 | sed 's/[^0-9].*//')"
    sum=$((sum + ${n:-0}))
  done
  echo "$sum"
}

start_desktop
start_qbmain_to_menu

# F6 turns the pages to the basic information, where 43 is the system
# control settings.
menu_forward 7
open_screen_by_number 43 "システム制御情報" system-settings

open_user_settings settings-first
first="$(shot_of settings-first)"
key Right
expect_window "$settings" settings-changed
changed="$(shot_of settings-changed)"
store_settings
expect_window "システム制御情報" stored

open_user_settings settings-reopened
reopened="$(shot_of settings-reopened)"
before="$(differ "$first" "$reopened")"
after="$(differ "$changed" "$reopened")"
echo "$walk: reopened differs from the first look in ${before:-?} pixels, from the changed one in ${after:-?}"
[ "${before:-0}" -gt 0 ] || failed "the stored choice is not shown when the window opens again"
[ "${after:-1}" -eq 0 ] || failed "the window opened again does not show the changed choice"

# Back to "条件検索", stored the same way.
key Left
store_settings
expect_window "システム制御情報" restored
open_user_settings settings-restored
[ "$(differ "$first" "$(shot_of settings-restored)")" -eq 0 ] || failed "the first choice did not come back"
key Escape
expect_window "システム制御情報" settings-left

key F10
wait_one_of "確認" "業務の選択"
if [ "$walk_window" = "確認" ]; then
  expect_window "確認" settings-question
  key Return
fi
expect_window "業務の選択" menu-again
end_qbmain

walk_passed
