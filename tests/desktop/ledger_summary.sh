#!/usr/bin/env bash
# The customer ledgers with their summary, printed as PDF on a real X
# server with the keyboard: a credit sale is stored first, then 2 on the
# ledger page opens the customer ledger print, Tab leads to
# "得意先元帳（総括表）" beside the ledgers (ticked with Space) and on to the
# PDF button; the file holds the ledger and the summary, both with the
# customer and the sale, and the screen comes back without the box
# "印刷対象の元帳はありませんでした。". A second print of the unprinted
# ledgers finds none and says so.
#
#   ledger_summary.sh <qbmain> <output folder>
set -uo pipefail
walk=ledger_summary
qbmain="$1"
out="$2"
source "$(dirname "${BASH_SOURCE[0]}")/desktop_lib.sh"
command -v pdftotext >/dev/null 2>&1 || failed "pdftotext is missing (scripts/setup installs poppler-utils)"

start_desktop
start_qbmain_to_menu
enter_credit_sale
work="$(mktemp -d)"

menu_forward 4
open_screen_by_number 2 "得意先元帳の印刷" ledger-print
wait_focus ckxNoSokatu
key_until_focus ckxYesSokatu 4 Tab || failed "Tab did not reach \"得意先元帳（総括表）\""
check_focus_indicator ckxYesSokatu summary-box
key space
key_until_focus btnSkyPDF 20 Tab || failed "Tab did not reach the PDF button"
expect_window "得意先元帳の印刷" summary-ticked
key space
expect_window "PDFファイルに名前を付けて保存" pdf-name
key ctrl+a
type_text "$work/ledgers.pdf"
key alt+o; key Return
wait_pdf_saved "$work/ledgers.pdf" || failed "no PDF of the ledgers was written"
# Back on the print screen, without the box that says nothing was printed.
wait_settled
[ "$walk_window" = "得意先元帳の印刷" ] ||
  failed "after the print \"$walk_window\" is shown, not the print screen (\"$(title)\")"
expect_window "得意先元帳の印刷" ledgers-printed
text="$(pdftotext -layout "$work/ledgers.pdf" - | tr -s ' \n' '  ')"
for want in "得意先元帳" "総括表" "${demo_name[C1]}" "$sale_total"; do
  [[ "$text" == *"$want"* ]] || failed "the PDF lacks \"$want\": $text"
done
cp "$work/ledgers.pdf" "$out/" 2>/dev/null
echo "$walk: the PDF holds the ledger and its summary ($(pdfinfo "$work/ledgers.pdf" | awk '/^Pages/ {print $2}') pages)"

# The same print again: the ledgers are printed now, nothing is left.
key_until_focus btnSkyPDF 20 Tab || failed "Tab did not reach the PDF button again"
key space
wait_one_of "情報" "PDFファイルに名前を付けて保存"
[ "$walk_window" = "情報" ] || failed "a second print of the unprinted ledgers found some (\"$walk_window\")"
expect_field lblMsg "印刷対象の元帳はありませんでした。"
expect_window "情報" nothing-left
key Return
expect_window "得意先元帳の印刷" print-screen-again
key Escape
expect_window "業務の選択" menu-after-ledgers
end_qbmain
rm -rf "$work"
walk_passed
