#!/usr/bin/env bash
# Backup and restore on a real X server, by keyboard: a credit sale is
# stored, 99 on the auxiliary page backs the demo company up to drive E: (a
# folder of the walk), the slips are then removed behind the program's
# back, and the launcher's restore task brings the backup back; the company
# opens with its slips.
#
#   backup_restore.sh <qbmain> <output folder>
set -uo pipefail
walk=backup_restore
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"

start_desktop
find_demo_db
mkdir -p "$work/medium"
cat >"$QB_USER_ROOT/config/drives.ini" <<INI
[Drive C]
Folder=$QB_USER_ROOT
Type=fixed
[Drive E]
Folder=$work/medium
Type=fixed
INI
# The previous backup went to E:, so the screen offers it.
ini="$(dirname "$db")/QBKANYO.INI"
printf '[Control]\r\nLastBackupDrv=E\r\n' >>"$ini"
count_slips() { echo "SELECT 'N=' || COUNT(*) FROM QB_URDENPYO;" | demo_sql | sed -n 's/.*N=\([0-9]*\).*/\1/p'; }

start_qbmain_to_menu
enter_credit_sale
menu_forward 8
type_text 99; key Return
expect_window "ＱＢ２バックアップデータの作成" backup-screen
key Return
expect_window "確認" backup-question
key Return
expect_window "情報" backup-done
key Return
expect_window "業務の選択" menu-after-backup
end_qbmain
fbk="$(find "$work/medium" -name WGNDT001.FBK | head -n1)"
[ -n "$fbk" ] || failed "no backup on drive E:"
slips="$(count_slips)"
[ -n "$slips" ] && [ "$slips" -gt 0 ] || failed "the slip was not stored ($slips)"

echo "DELETE FROM QB_URMEISAI; DELETE FROM QB_URDENPYO; COMMIT;" | demo_sql >/dev/null

"$qbmain" RESTORE "" "" 001 "" "" >"$work/qbmain.log" 2>&1 &
main=$!
pids+=($main)
expect_window "ＱＢ２バックアップデータの復元" restore-screen
key Return
expect_window "ＱＢ２バックアップデータの復元" restore-info
key Return
expect_window "警告" restore-question
key alt+y
expect_window "情報" restore-done
key Return
login_to_menu
end_qbmain

after="$(count_slips)"
[ "$after" = "$slips" ] || failed "the restored company holds $after sales slips, not $slips"
walk_passed
