#!/usr/bin/env bash
# The set goods on a real X server, walked with the keyboard: on the basic
# information page 22 opens the set goods screen and at once the goods list
# to choose the set from; its row number 3 typed and Enter take the demo's
# goods 3, whose name shows beside the code; Enter goes to the kind of set,
# Enter again to the members' list, where goods 1 with quantity 2 and goods
# 2 with quantity 1 are typed, each code read back with its name, unit and
# quantity in the list. F4 stores the set (read back from the database
# afterwards) and leaves the screen on the code again; F10 goes back to the
# menu.
#
#   set_goods.sh <qbmain> <output folder>
set -uo pipefail
walk=set_goods
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

start_desktop
start_qbmain_to_menu

menu_forward 7
open_screen_by_number 22 "商品一覧" set-goods-list
wait_focus edtNo
type_text 3
expect_field edtNo 3
key Return
expect_window "セット商品" set-goods-code
expect_field edtGoodsCD 3 pnlGoodsNM "${demo_name[G3]}"
# The kind of set: the first kind for a new set, Enter on to the list.
wait_focus rdoKind0
check_focus_indicator rdoKind0
expect_window "セット商品" set-goods-kind
key Return
wait_focus edtMemberCD
type_text 1
check_focus_indicator edtMemberCD
key Return
wait_focus edtSu
expect_in_field sgrBody "${demo_name[G1]}" sgrBody "${demo_name[U1]}"
type_text 2
expect_field edtSu 2
key Return
wait_focus edtMemberCD
type_text 2
key Return
wait_focus edtSu
expect_in_field sgrBody "${demo_name[G2]}" sgrBody "${demo_name[U2]}"
type_text 1
expect_field edtSu 1
key Return
wait_focus edtMemberCD
expect_window "セット商品" set-goods-members
key F4
wait_focus edtGoodsCD
expect_window "セット商品" set-goods-stored
key F10
expect_window "業務の選択" menu-after-set-goods
end_qbmain

# What was stored: the two members of goods 3, in the order typed, their
# quantities kept times 10000.
stored="$(demo_sql <<'SQL'
SET LIST ON;
SELECT CAST(G.GOODS_CD AS VARCHAR(16)) AS M, CAST(S.GOODS_SU AS VARCHAR(20)) AS Q
FROM QB_GODSSET S JOIN QB_GODSMSTR G ON G.GOODS_SEQ = S.GOODS_SEQ
JOIN QB_GODSMSTR P ON P.GOODS_SEQ = S.SET_GOODS_SEQ
WHERE P.GOODS_CD = '3' ORDER BY S.SET_EDA_NO;
SQL
)" || failed "the set could not be read: $stored"
members="$(printf '%s\n' "$stored" | awk '$1 == "M" || $1 == "Q" { printf "%s ", $2 }')"
echo "$walk: stored members: $members"
case "$members" in
  "1 20000 2 10000 ") ;;
  *) failed "the stored set is not goods 1 x2 and goods 2 x1: $stored" ;;
esac
walk_passed
