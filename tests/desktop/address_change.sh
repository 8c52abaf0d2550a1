#!/usr/bin/env bash
# The address change after a merger of towns, walked with the keyboard from
# the tool menu: the replace dialog comes up first and is closed; an
# address is typed into the first customer's first line (read back as the
# line shows it); F8 opens the dialog again, the old and the new town name
# are typed, F1 finds the line and F2 changes it; the screen shows the new
# address, F4 asks before storing (Cancel first), OK stores it, and the
# cursor stands visibly in the address lines again. The database must hold
# the changed address.
#
#   address_change.sh <qbmain> <output folder>
set -uo pipefail
walk=address_change
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

screen="市町村合併に伴う取引先の住所情報変更"
dialog="市町村名の変更"

start_desktop
start_qbmain_to_menu

# ﾂｰﾙ(&T), then 市町村合併に伴う取引先の住所情報変更(&Z): the dialog opens
# over the list; 処理終了 (F4) leaves it for the address lines.
key alt+t
key z
expect_window "$dialog" replace-dialog
wait_focus aseFind
key F4
expect_window "$screen" address-list
wait_focus EdtAddress1
expect_in_field sgrAddressLst "${demo_name[C1]}"
type_text "Old Town 1-2"
key Return
expect_field EdtAddress1 "Old Town 1-2"
wait_focus EdtAddress2
expect_in_field btnF4 変更確定 btnF5 変更取消

# F8 市町村変更: old and new name, F1 searches, F2 changes the line found.
key F8
expect_window "$dialog" replace-dialog-again
check_focus_indicator aseFind
type_text "Old"; key Return
check_focus_indicator aseReplace
type_text "New"; key Return
check_focus_indicator btnF1
expect_field aseFind Old aseReplace New
key F1
expect_in_field btnF1 次を検索
key F2
expect_window "情報" replace-done
expect_field lblMsg "変更処理は完了しました。"
key Return
expect_window "$dialog" replace-dialog-after
key F4
expect_window "$screen" address-replaced
expect_field EdtAddress1 "New Town 1-2"
expect_in_field sgrAddressLst "New Town 1-2"

# F4 変更確定 asks with Cancel preselected; OK stores.
key F4
expect_window "確認" store-question
expect_field lblMsg "変更した住所情報を確定しますか？"
wait_focus btnCancel
key_until_focus btnOk 3 Left || failed "Left did not lead from Cancel to OK"
key Return
expect_window "$screen" address-stored
expect_in_field sgrAddressLst "New Town 1-2"
check_focus_indicator EdtAddress1
key Return
check_focus_indicator EdtAddress2
key F10
expect_window "業務の選択" menu-after-address
end_qbmain

stored="$(echo "SELECT 'ADRS=' || ADDRESS1 || '.' FROM QB_TOKUMSTR WHERE CSTM_CD = 1;" | demo_sql)"
echo "$stored" | grep -q "ADRS=New Town 1-2\." || failed "the changed address was not stored: $stored"
walk_passed
