// Inside the file picker: the entry table and the lines of its list, and the
// directory texts the picker moves between.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "borrow_picker.h"
#include "screenkit/display.h"
#include "screenkit/menu.h"

// The table holds at most this many entries, lines of the list.
inline constexpr std::size_t kMaxEntries = 255;
// The widest list window on an 80-column screen: its frame takes up to
// three columns on the left and one on the right.
inline constexpr int kWidestList = DISP_WIDTH - 4;

// The table for a directory text ("" or ending in a separator) and a list
// pattern: the parent entry when the directory has a parent, the files that
// the pattern finds, sorted, then the subdirectories, sorted.
std::vector<picker_entry> build_entries(const std::string& directory, const std::string& pattern);

// The columns of a list's lines: the name column, 14 or wide enough for the
// longest name as far as a line fits on the screen, and what the widest file
// line shows after it.
struct list_columns {
  int name = 0;
  int tail = 0;
};
list_columns columns_of(const std::vector<picker_entry>& table);
// The width of the list window that shows the table under `title`.
int list_width(const std::string& title, const list_columns& columns);
// One line of the list for the entry.
void add_list_line(menu_type menu, const picker_entry& entry, const list_columns& columns);

// A host text as the screen shows it (names, paths, patterns).
std::string shown_text(const std::string& host);
// A text edited in the path field back as the host path it stands for: the
// directory text, when the text still begins with it as shown, keeps its
// real bytes.
std::string host_text(const std::string& shown, const std::string& directory);

// Moves a directory text to the directory above it; false at the root,
// which is its own parent.
bool parent_directory(std::string& directory);
// A letter a to z as its capital, any other character as it is: the
// capitals of DOS names and of the picker's titles.
inline char capital(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
// Whether a character ends the directory part of a path.
inline bool is_separator(char c) { return c == '/' || c == '\\'; }
