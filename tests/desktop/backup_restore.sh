#!/usr/bin/env bash
# Backup and restore on a real X server, by keyboard: a credit sale is
# stored, 99 on the auxiliary page backs the demo company up to the drive
# the backup screen offers, C: (the company's own disk: no medium is
# there), shown with the folder it stands for; the backup lies in that
# folder, which the closing message names; a second credit sale is entered after the backup, and the
# launcher's restore task brings the backup back from the drive of the
# backup: the company opens with the slips it had at the backup, the later
# sale taken away.
#
#   backup_restore.sh <qbmain> <output folder>
set -uo pipefail
walk=backup_restore
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

start_desktop
count_slips() { echo "SELECT 'N=' || COUNT(*) FROM QB_URDENPYO;" | demo_sql | sed -n 's/.*N=\([0-9]*\).*/\1/p'; }

start_qbmain_to_menu
enter_credit_sale
menu_forward 8
open_screen_by_number 99 "ＱＢ２バックアップデータの作成" backup-screen
# Its note stands in a message bar.
expect_in_field msgBar "安全性を高めるため、複数のディスクを利用した、複数世代のバック" msgBar "アップデータの管理を推奨します。"
# The screen opens on ＯＫ: Space presses it.
key space
expect_window "確認" backup-question
key Return
# On the company's own disk the backup ends at once with its message (a
# removable disk is given its time first and asks to take the disk out).
expect_window "情報" backup-done
expect_in_field lblMsg "バックアップデータの作成は、正常に終了しました。"
field_text lblMsg
[[ "$field_shown" == *アクセスランプ* ]] && failed "the backup on C: asks to take out a disk: $field_shown"
key Return
expect_window "業務の選択" menu-after-backup
end_qbmain
# On C:, in the backup folder beside the companies.
fbk="$(find "$QB_USER_ROOT" -path '*BAKDT*' -name WGNDT001.FBK | head -n1)"
[ -n "$fbk" ] || failed "no backup on drive C:"
case "$fbk" in
  */BAKDT/WGN_Q2DT/DATA001/WGNDT001.FBK) ;;
  *) failed "the backup is not in the company's backup folder: $fbk" ;;
esac
slips="$(count_slips)"
[ -n "$slips" ] && [ "$slips" -gt 0 ] || failed "the slip was not stored ($slips)"

# A sale after the backup, which the restore takes away.
start_qbmain_to_menu
enter_credit_sale
end_qbmain
later="$(count_slips)"
[ "$later" = "$((slips + 1))" ] || failed "the sale after the backup was not stored ($later sales slips, $slips at the backup)"

"$qbmain" RESTORE "" "" 001 "" "" >"$work/qbmain.log" 2>&1 &
main=$!
pids+=($main)
expect_window "ＱＢ２バックアップデータの復元" restore-screen
expect_in_field msgBar "データの復元を行うと、現在の運用データは上書きされます。"
# Space on ＯＫ, where the screen opens.
key space
expect_window "ＱＢ２バックアップデータの復元" restore-info
key Return
expect_window "警告" restore-question
key alt+y
expect_window "情報" restore-done
key Return
login_to_menu
end_qbmain

after="$(count_slips)"
[ "$after" = "$slips" ] || failed "the restored company holds $after sales slips, not the $slips of the backup"
walk_passed
