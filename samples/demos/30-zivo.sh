#!/usr/bin/env bash
# ZIVO turns a delimited file and a dBASE file into report text, from its
# command line, and the results are shown (with the report library's viewer
# when it has been built).
set -euo pipefail

show() {  # report text without its CR and its closing 0x1A
  tr -d '\r\032' <"$1" | sed 's/^/    | /'
}

echo "comma-delimited, quoted fields:"
show_command zivo "$SAMPLES/zivo/customers.csv" customers.prn AD
"$BIN/zivo" "$SAMPLES/zivo/customers.csv" customers.prn AD
show customers.prn

echo
echo "dBASE; the deleted record keeps its *:"
show_command zivo "$SAMPLES/zivo/parts.dbf" parts.prn DBF
"$BIN/zivo" "$SAMPLES/zivo/parts.dbf" parts.prn DBF
show parts.prn

echo
echo "an input that is not there:"
show_command zivo no-such-file.dbf missing.prn DBF
"$BIN/zivo" no-such-file.dbf missing.prn DBF || echo "    (exit status $?)"

if [ -x "$BIN/reportview" ]; then
  for report in customers.prn parts.prn; do
    echo
    echo "through the report library:"
    show_command reportview --page 1 "$report"
    "$BIN/reportview" --page 1 "$report" | sed 's/^/    | /'
  done
fi
