# The report library through reportview, the stand-in for the Tabulon
# application: it loads libqlxfile.so at run time, as the application does,
# and shows a page of a report written in the DOS character set.
set -euo pipefail
view() { show_command reportview "$@"; "$BIN/reportview" --library "$LIB/libqlxfile.so" "$@"; echo; }
export WINDIR=$PWD
cp "$SAMPLES/reports/sales.prn" .
view sales.prn
view --page 2 sales.prn
view --count sales.prn
view --count --page last sales.prn
view --find "total for all" sales.prn
view --max-page-size 5 --page 3 sales.prn
