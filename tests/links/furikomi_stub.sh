#!/bin/sh
# Stands in for the banking-link program in the tests and the desktop walk.
# It records its arguments (one a line), keeps a copy of the files it was
# handed, marks the transfer data file (argument 3) as made, fills each
# detail's fee (field 16) and transferred amount (field 17) and ends with
# the exit code it was told.
#
# Settings come from the environment or from stub.env beside the program:
#   STUB_LOG     file that gets the arguments          (none)
#   STUB_SEEN    folder that gets copies of the files   (none)
#   STUB_EXIT    exit code                              (0)
#   STUB_MARK    1: "T" into status field 1; 0: no mark (1)
#   STUB_FEE     fee of every detail                    (440)
#   STUB_DATE    new requester field 5, the transfer date (unchanged)
#   STUB_TAMPER  cut | extra | badsjis | supplier | amount: damage the
#                returned file that way                 (none)
dir=$(dirname "$0")
[ -f "$dir/stub.env" ] && . "$dir/stub.env"
data=$3
if [ -n "$STUB_LOG" ]; then
    : > "$STUB_LOG"
    for a in "$@"; do printf '%s\n' "$a" >> "$STUB_LOG"; done
fi
if [ -n "$STUB_SEEN" ]; then
    mkdir -p "$STUB_SEEN"
    cp "$data" "$STUB_SEEN/" 2>/dev/null
    work=$(dirname "$data")
    for f in FEE.TXT BANKGROP.TXT; do
        [ -f "$work/$f" ] && cp "$work/$f" "$STUB_SEEN/"
    done
fi
[ -f "$data" ] || exit 2
fee=${STUB_FEE:-440}
tmp="$data.stub"
LC_ALL=C awk -F '\t' -v OFS='\t' -v mark="${STUB_MARK:-1}" -v fee="$fee" -v newdate="$STUB_DATE" -v tamper="$STUB_TAMPER" '
function unq(s) { gsub(/"/, "", s); return s }
NR == 1 { if (mark == "1") sub(/^" "/, "\"T\""); print; next }
NR == 2 { if (newdate != "") $5 = "\"" newdate "\""; print; next }
{
    amount = unq($13) + 0
    if (unq($14) == "2") got = amount - fee; else got = amount
    $16 = "\"" fee "\""
    $17 = "\"" got "\""
    if (tamper == "supplier" && NR == 3) $1 = "\"999\""
    if (tamper == "amount" && NR == 3) $13 = "\"" (amount + 1) "\""
    print
}
END { if (tamper == "extra") printf "\"777\"\t\"X\"\t\"\"\t\"1\"\t\"\"\t\"\"\t\"1\"\t\"\"\t\"\"\t\"1\"\t\"1\"\t\"\"\t\"5\"\t\"1\"\t\"8\"\t\"0\"\t\"5\"\t\"0\"\t\"\"\r\n" }
' "$data" > "$tmp" || exit 3
case "$STUB_TAMPER" in
cut) size=$(wc -c < "$tmp"); head -c $((size - 7)) "$tmp" > "$tmp.2" && mv "$tmp.2" "$tmp" ;;
badsjis) printf '"1"\t"\201\177"\r\n' >> "$tmp" ;;
esac
mv "$tmp" "$data"
exit "${STUB_EXIT:-0}"
