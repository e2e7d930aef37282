#!/usr/bin/env bash
# ZIVO turns a delimited file and a dBASE file into report text, from its
# command line, and the results are shown (with the report library's viewer
# when it has been built).
set -euo pipefail

show() {  # report text without its CR and its closing 0x1A
  tr -d '\r\032' <"$1" | sed 's/^/    | /'
}

echo "zivo customers.csv customers.prn AD     (comma-delimited, quoted fields)"
"$BIN/zivo" "$SAMPLES/zivo/customers.csv" customers.prn AD
show customers.prn

echo
echo "zivo parts.dbf parts.prn DBF     (dBASE; the deleted record keeps its *)"
"$BIN/zivo" "$SAMPLES/zivo/parts.dbf" parts.prn DBF
show parts.prn

echo
echo "zivo no-such-file.dbf missing.prn DBF     (an input that is not there)"
"$BIN/zivo" no-such-file.dbf missing.prn DBF || echo "    (exit status $?)"

if [ -x "$BIN/reportview" ]; then
  for report in customers.prn parts.prn; do
    echo
    echo "reportview --page 1 $report     (through the report library)"
    "$BIN/reportview" --page 1 "$report" | sed 's/^/    | /'
  done
fi
