# ZOTA on a small report: a wildcard replacement into a target file, then a
# replacement of the DOS line ends without a target, which leaves the result
# in the work file.
set -euo pipefail
cp "$SAMPLES/zota/sales.prn" .

zota() { show_command zota "$@"; "$BIN/zota" "$@" || true; }
zota "QTR /n" "Q/? 96" sales.prn quarter.prn
echo
echo "--- QUARTER.PRN, lines 1 to 5:"
head -5 QUARTER.PRN | tr -d '\r'

echo
zota "/13/10" "/10" sales.prn
echo
echo "--- sizes: sales.prn $(stat -c %s sales.prn) bytes, SALES.TMP $(stat -c %s SALES.TMP) bytes (one CR fewer per line)"
