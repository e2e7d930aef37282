#!/usr/bin/env bash
# ZIVO's interactive run on the sample customers.csv, driven through tmux as
# a person would use it: the main menu, Define with the settings form of
# ASCII delimited input, Output to a new report file, Esc to leave.  Each
# screen is printed as it stood, and the report is compared with the batch
# conversion of the same settings.
set -euo pipefail

if ! command -v tmux >/dev/null 2>&1; then
  echo "(tmux is not installed: the interactive walk is skipped)"
  exit 0
fi

socket="zivo_demo_$$"
tmux_() { tmux -L "$socket" "$@"; }
trap 'tmux_ kill-server >/dev/null 2>&1 || true' EXIT

# A directory of its own: the Output picker lists (and asks before
# replacing) the report files beside the input.
rm -rf interactive && mkdir interactive && cd interactive
cp "$SAMPLES/zivo/customers.csv" .

screen() { tmux_ capture-pane -p -t demo; }
# Waits, at most ten seconds, until the screen shows the text.
wait_for() {
  for _ in $(seq 100); do
    if screen | grep -qF -- "$1"; then return 0; fi
    sleep 0.1
  done
  echo "the screen never showed: $1" >&2
  screen >&2
  return 1
}
show() {  # the screen, blank rows at its end left out
  echo "--- $1"
  screen | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}' | sed 's/^/    | /'
}
keys() { tmux_ send-keys -t demo "$@"; }

echo "zivo customers.csv     (no type word: the interactive run, in tmux at 80x25)"
tmux_ new-session -d -s demo -x 80 -y 25 "unset TCONFIG; '$BIN/zivo' customers.csv; echo EXIT=\$?; sleep 30"
wait_for "Zivo for Tabulon"
show "the start: status line, main menu with the description of Input, title window"

keys Right Enter
wait_for "Select type of input file"
show "Right, Enter: Define opens the type menu"

keys Enter
wait_for "Settings for ASCII delimited input"
show "Enter: ASCII delimited, and its settings form"

keys F3
wait_for "Define preparation parameters"
keys Right Enter
wait_for "*.PRN"
show "F3 accepts; Right, Enter: Output lists the *.PRN files"

keys Escape
wait_for "Name of output file:"
keys BSpace BSpace BSpace BSpace BSpace
keys -l customers
wait_for "customers "
show "Esc: the path entry, where the name is typed (.PRN is added)"

keys Enter
wait_for "Create an output file"
show "Enter: converted, back in the main menu"

keys Escape
wait_for "EXIT=0"
echo "--- Esc ends the run: $(screen | grep -o 'EXIT=0')"

echo
echo "customers.PRN, the interactive run's report:"
tr -d '\r\032' <customers.PRN | sed 's/^/    | /'
"$BIN/zivo" customers.csv batch.prn AD </dev/null
if cmp -s customers.PRN batch.prn; then
  echo "    (the same bytes as: zivo customers.csv batch.prn AD)"
else
  echo "    (differs from: zivo customers.csv batch.prn AD)"
  exit 1
fi
