// Module borrow: the file picker.  A list of the matching files and the
// subdirectories of a directory, a path entry for a path, a name or a
// wildcard pattern, and a box that asks before an existing output file is
// replaced.
#pragma once

#include <cstdint>
#include <string>

#include "dos/findfirst.h"
#include "screenkit/sed.h"

// Lets the user choose a file, starting in `directory` (empty: the current
// directory) with the files of `extension` (without dot; "*" for all).  Mode
// 1 (input) takes only a regular file that opens for reading; mode 0
// (output) takes any name and asks before an existing file is replaced.
// 0 with the chosen name in fname, 1 when the user cancelled.
int ask_file(const char* prompt, const char* directory, const char* extension, int mode);

// One entry of the picker's table: one line of its list.
struct picker_entry {
  enum class kind { parent, file, directory };
  kind what = kind::file;
  // The sort key: a file's base name and extension (from its last dot), a
  // directory's whole name, in capitals, as DOS kept and compared them.
  std::string key;
  std::string name;  // the real name, the one that opens
  std::uint64_t size = 0;
  dos::find_time written;
};

// The order of two entries: their keys byte by byte, then their real names
// (names that differ only in letter case); negative, 0 or positive.
int compare(const picker_entry& a, const picker_entry& b);

// The head of a list line in s: "@f[" and the name filled with blanks to
// `width` characters (a longer name stays whole), the layout characters of
// the name made plain.
void menu_name_fix(const char* name, int width = 14);

// The list window's special-key hook: a printable character or Backspace
// ends the window (result character + 1001, or 501); Up on the first line
// and Down on the last go round.
int spc_men(sed_type sed, int key);

// The path field: the kit's text field whose text the first key does not
// replace, with the cursor after the text when it is entered.
extern const field_funcs_struct path_funcs;
void path_fenter(sed_type sed);
void path_fkey(sed_type sed);
