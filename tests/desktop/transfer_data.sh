#!/usr/bin/env bash
# The general transfer data on a real X server, by keyboard: with firm
# banking on and an approved payment plan, D2_3 lists the plan's payment
# date and paying account; Enter makes the transfer data with a stand-in
# banking-link program, the question whether the data counts as made is
# answered with its preset "continue", and the history row is stored with
# the plan's amount.
#
#   transfer_data.sh <qbmain> <output folder>
set -uo pipefail
walk=transfer_data
qbmain="$1"
out="$2"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/desktop_lib.sh"

start_desktop

demo_setup "the walk's plan" <<'SQL'
UPDATE QB_CTRLINFO SET IS_USE_FIRM_BANKING = 1;
UPDATE OR INSERT INTO QB_BANKCPNY (BANK_CD, BANK_CO_NM, BANK_CO_KANA) VALUES (9001, 'WALK BANK', 'ｳｵｰｸ') MATCHING (BANK_CD);
UPDATE OR INSERT INTO QB_BANKBROF (BANK_CD, BANK_BO_CD, BANK_BO_NM, BANK_BO_KANA) VALUES (9001, 1, 'MAIN', 'ﾒｲﾝ') MATCHING (BANK_CD, BANK_BO_CD);
UPDATE OR INSERT INTO QB_BANKMSTR (BANK_SEQ, BANK_CD, BANK_BO_CD, KND_YOKIN, KOUZA_NO, KOUZA_NM, KOUZA_KANA, IRAININ_CD)
  VALUES (901, 9001, 1, 2, '7777777', 'WALK', 'ｳｵｰｸ', 1) MATCHING (BANK_SEQ);
UPDATE OR INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM, CSTM_KANA) VALUES (900001, 'WALK SUPPLIER', 'ｻﾌﾟﾗｲﾔ') MATCHING (CSTM_CD);
UPDATE OR INSERT INTO QB_SIRELINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (-1, 900001, 1) MATCHING (LINK_CD, CSTM_CD);
UPDATE OR INSERT INTO QB_CSTMKOZA (IS_TOKUISAKI, CSTM_CD, KOUZA_ID, BANK_CD, BANK_BO_CD, KND_YOKIN, KOUZA_NO, KOUZA_NM, KOUZA_KANA, JISYA_BANK_SEQ)
  VALUES (0, 900001, 1, 9001, 1, 2, '1234567', 'SUP', 'ｻﾌﾟ', 901) MATCHING (IS_TOKUISAKI, CSTM_CD, KOUZA_ID);
UPDATE OR INSERT INTO QB_AGEAMNT (IS_TOKUISAKI, CSTM_CD, IS_KAISHU, PROC_YMD, PROC_YM, TRD_GAK, YOKIN_GAK, IS_ADMIT, ADMIT_USER_ID)
  VALUES (0, 900001, 0, 20240510, 202405, 120000, 120000, 1, 'ADMIN') MATCHING (IS_TOKUISAKI, CSTM_CD, IS_KAISHU, PROC_YMD);
UPDATE OR INSERT INTO QB_AGMEISAI (IS_TOKUISAKI, CSTM_CD, DENPYO_SEQ, IS_MINUS, YOTEI_YMD, YOTEI_GAK, IS_ADMIT)
  VALUES (0, 900001, 1, 0, 20240510, 120000, 1) MATCHING (IS_TOKUISAKI, CSTM_CD, DENPYO_SEQ, IS_MINUS, YOTEI_YMD);
COMMIT;
SQL

# The stand-in banking-link program, registered in the maker's launcher
# file, its version agreeing with the program's setting.
link="$work/link"
mkdir -p "$link"
cp "$here/../links/furikomi_stub.sh" "$link/Wastrond.EXE" && chmod +x "$link/Wastrond.EXE"
printf 'STUB_LOG=%s\n' "$work/args.txt" >"$link/stub.env"
printf '[VERSION]\r\nKW2LKVER=3\r\n' >"$link/Brenvold.INI"
mkdir -p "$QB_USER_ROOT/data/VRM/Shared"
printf '[Kelmarth]\r\nTitle=LINK\r\nVersion=2024年01月版A\r\nExeNameXP=%s\r\n' "$link/Wastrond.EXE" |
  iconv -f UTF-8 -t CP932 >"$QB_USER_ROOT/data/VRM/Shared/wmenu.ini"
ini="$QB_USER_ROOT/config/QB2.INI"
if [ -f "$ini" ] && grep -q '^\[Control\]' "$ini"; then
  sed -i 's/^\[Control\]\r\?$/&\nQBFBVER=3\r/' "$ini"
else
  printf '[Control]\r\nQBFBVER=3\r\n' >>"$ini"
fi

start_qbmain_to_menu

# The payments page: 13 is the general transfer data.
key F6 F6 F6
type_text 13; key Return
expect_window "総合振込依頼書の作成" transfer-list
# The first row is the walk's plan: Enter makes its transfer data.
key Return
expect_window "警告" made-question
key Return
expect_window "総合振込依頼書の作成" transfer-stored
key F10
expect_window "業務の選択" menu-after-transfer
end_qbmain

[ -s "$work/args.txt" ] || failed "the banking-link program was not started"
stored="$(demo_sql <<'SQL'
SELECT 'HIST=' || PAY_YOTEI_YMD || ':' || IRAI_CNT || ':' || CAST(IRAI_GAK AS INTEGER) || ':' || FB_GR_SEQ FROM QB_FBRIREKI;
SELECT 'PLAN=' || CAST(FB_PAY_GAK AS INTEGER) FROM QB_AGEAMNT WHERE CSTM_CD = 900001;
SELECT 'LINE=' || FB_SEQ FROM QB_AGMEISAI WHERE CSTM_CD = 900001;
SQL
)"
echo "$stored" | grep -q 'HIST=20240510:1:120000:1' || failed "the transfer history was not stored: $stored"
echo "$stored" | grep -q 'PLAN=120000' || failed "the plan did not take the amount: $stored"
echo "$stored" | grep -q 'LINE=1' || failed "the plan line did not take the transfer number: $stored"
walk_passed
