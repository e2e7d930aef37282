// ZIVO's help: the help label of every window that takes the keyboard, and
// the help file that lies beside the program.
//
// A window's help label is the chapter of the help file's index; F1 asks
// the help reader for that chapter and, as the paragraph, the number of the
// field under the cursor plus 1.  The index gives each chapter's topic as
// paragraph 0 and may give single fields topics of their own.
#pragma once

#include <cstdio>
#include <string>

#include "screenkit/help.h"

constexpr int kHelpMainMenu = 1;        // 1 Input, 2 Define, 3 Output, 4 Help, 5 Quit
constexpr int kHelpDefineMenu = 2;      // the five input types in menu order
constexpr int kHelpDelimiterForm = 3;   // 1 delimiter character, 2 quoted fields
constexpr int kHelpRecordLength = 4;    // record-length editor (No returns)
constexpr int kHelpSubRecords = 5;      // sub-record editor
constexpr int kHelpCutPoint = 6;        // cut-point editor (Cut off header)
constexpr int kHelpFilePicker = 9;      // file list (its line) and path entry (1)
constexpr int kHelpFileExists = 38;     // the "exists" box: 1 Cancel, 2 Replace

// The main menu's Help item shows the topic that F1 gives on that item.
constexpr int kMainMenuHelpParagraph = 4;

// Every chapter with the paragraphs its window can ask for, 1 to
// `paragraphs` (the file list has up to 255 lines).
struct HelpChapter {
  int label;
  int paragraphs;
};
inline constexpr HelpChapter kHelpChapters[] = {
    {kHelpMainMenu, 5},     {kHelpDefineMenu, 5}, {kHelpDelimiterForm, 2},
    {kHelpRecordLength, 1}, {kHelpSubRecords, 1}, {kHelpCutPoint, 1},
    {kHelpFilePicker, 255}, {kHelpFileExists, 2},
};

// The help file's stream, open for the whole interactive run, and the
// display parameters handed to the help reader.
extern std::FILE* halp;
extern const hxd_struct hxd;

// The help file's name for the program's own path as DOS gives it
// (C:\TOOLS\ZIVO.EXE gives C:\TOOLS\ZIVO.hlp): its last three characters
// become "hlp"; a path shorter than 7 characters stands for "ZIVO.EXE" in
// the current directory.
std::string help_file_name(const std::string& program_path);

// Opens the help file of the program at `program_path` (found whatever the
// letter case of its name) and hands it to the help reader.  1 when help is
// ready; 0 when the file does not open or the reader refuses it, and
// nothing has been reported: the caller ends the run with error 0.
int open_help_file(const std::string& program_path);
