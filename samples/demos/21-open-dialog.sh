#!/usr/bin/env bash
# The Open Report dialog: reportview --open-dialog shows the real Qt dialog
# (here on Qt's offscreen platform, answered by a script), refuses a model
# file with its message box, and opens the report chosen next.
set -euo pipefail
if [ ! -e "$LIB/libwin16_qt.so" ]; then
  echo "built without Qt 6: the dialog takes the console form only; skipped"
  exit 0
fi

mkdir -p reports/models
printf 'JUNE SALES\r\nnorth   12\r\nsouth    7\r\n' > reports/june.txt
printf 'a model\r\n' > reports/models/PLAN.MOD
printf '[Settings]\nInputPath=%s/reports\nInputExtension=txt\n' "$PWD" > TABULON.INI
# The user's answers: a model file (refused), OK on the box, then the report
# (the dialog comes back in the refused file's directory).
printf 'file models/PLAN.MOD\nok\nfile ../june.txt\n' > answers

export WINDIR=$PWD QT_QPA_PLATFORM=offscreen
export WIN16_UI_SCRIPT=$PWD/answers WIN16_UI_LOG=$PWD/ui.log
rm -f ui.log
"$BIN/reportview" --open-dialog

echo "--- what the dialog and the box showed (WIN16_UI_LOG, one field a line):"
awk -F'\t' '{ print $1; for (i = 2; i <= NF; i++) print "    " $i }' ui.log
