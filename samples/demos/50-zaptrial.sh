#!/usr/bin/env bash
# ZAPTRIAL removes a trial installation: its Program Manager group and icon
# (from the progman stand-in), its WIN.INI entry, its files and its
# directory.  Here on Qt's offscreen platform, the intro dialog answered
# Continue by a script, in a Windows directory and runtime directory of the
# demo's own.
set -euo pipefail
if [ ! -e "$LIB/libwin16_qt.so" ]; then
  echo "built without Qt 6: the intro dialog takes the console form, which answers Exit; skipped"
  exit 0
fi

export WINDIR=$PWD/windows XDG_RUNTIME_DIR=$PWD/runtime QT_QPA_PLATFORM=offscreen
rm -rf "$WINDIR" "$XDG_RUNTIME_DIR"
mkdir -p "$WINDIR/drives/c/QLXDEMO" && mkdir -m 700 "$XDG_RUNTIME_DIR"
trap '"$BIN/progman" --stop >/dev/null 2>&1 || true' EXIT

# What the trial's setup left: its files in C:\QLXDEMO, its system book named
# in WIN.INI, its group and its icon in the product's group.
for name in ABRUN.DLL ABDB.DLL ABGRAPH.DLL ABMEDIA.DLL ABTEXT.DLL ABUTIL.DLL ABFILE.DLL ABDIB.DLL \
    QLXDEMO.EXE ABRUN.EXE ABVIEW.EXE QLXDEMO.ICO ABRUN.INI DEMO1.MID DEMO2.MID DEMO3.MID DEMO4.MID \
    DEMO5.MID QLXSB.SBK QLXDEMO.TBK TOUR1.TXT TOUR2.TXT TOUR3.TXT TOUR4.TXT TOUR5.TXT TOUR6.TXT \
    SND01.WAV SND02.WAV SND03.WAV SND04.WAV SND05.WAV SND06.WAV SND07.WAV SND08.WAV SND09.WAV \
    SND10.WAV SND11.WAV SND12.WAV SETUP.EXE SND13.WAV SND14.WAV SND15.WAV SND16.WAV README.TXT \
    QLXDEMO.INI SETUP.MS SETUP.CPS ABCTRL.DLL ZAPTRIAL.EXE; do
  echo "$name" > "$WINDIR/drives/c/QLXDEMO/$name"
done
printf '[ToolBook]\r\nstartupSysBooks=C:\\QLXDEMO\\QLXSB.SBK\r\n' > "$WINDIR/WIN.INI"
"$BIN/progman" --daemon
"$BIN/progman" --exec '[CreateGroup(Tabulon for Windows Demo)][AddItem(C:\QLXDEMO\QLXDEMO.EXE, Tour of Tabulon)][CreateGroup(Tabulon)][AddItem(C:\TABULON\TABULON.EXE, Tabulon)][AddItem(C:\QLXDEMO\QLXDEMO.EXE, Tabulon Demo)]'

echo "--- before: progman --list"
"$BIN/progman" --list
echo "--- before: WIN.INI"
tr -d '\r' < "$WINDIR/WIN.INI"
echo "--- before: C:\\QLXDEMO holds $(ls "$WINDIR/drives/c/QLXDEMO" | wc -l) files"

printf 'button Continue\nok\n' > answers
export WIN16_UI_SCRIPT=$PWD/answers WIN16_UI_LOG=$PWD/ui.log
rm -f ui.log
echo '$ zaptrial'
"$BIN/zaptrial"

echo "--- what the dialog and the box showed (WIN16_UI_LOG, one field a line):"
awk -F'\t' '{ print $1; for (i = 2; i <= NF; i++) print "    " $i }' ui.log
echo "--- after: progman --list"
"$BIN/progman" --list
echo "--- after: WIN.INI"
tr -d '\r' < "$WINDIR/WIN.INI"
left=$(ls -A "$WINDIR/drives/c")
echo "--- after: drive C holds ${left:-nothing}"
