// ZIVO's share of the report-mining application's configuration: the model
// directory, the input directory and the input extension, read once at the
// start of the interactive run from the short configuration file
// tabulon.cfg or, when that is missing, from the product profile
// TABULON.INI.  ZIVO writes neither file.
#pragma once

#include <string>

// The model directory (ModelPath): read and kept.
extern std::string moddir;
// The input directory (InputPath) that both file pickers list; empty for
// the current directory.
extern std::string indir;
// The input extension (InputExtension) of the files that the Output
// command's picker lists and adds to a name typed without a dot.
extern std::string inext;

// Reads the configuration into moddir, indir, inext and mono:
//  - tabulon.cfg in the directory $TCONFIG names, else in the current
//    directory: its first byte becomes mono (so only the byte 1 means
//    monochrome), then one line each for the model directory, the input
//    directory and the input extension;
//  - only when that file does not open, TABULON.INI from the current
//    directory or else the first directory along PATH that holds it: its
//    lines that begin with "InputPath", "InputExtension" or "ModelPath"
//    (letter case as written) and an '=', whatever their section.
// Values are taken to their line's end whatever its length, the line end
// (LF or CR LF) left out where there is one.  Before reading, the input
// directory is empty and the extension "PRN".
void load_short_cfg();
