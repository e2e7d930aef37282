#include "borrow_listing.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "fnmenu.h"
#include "massage_style.h"
#include "screenkit/cp437.h"

namespace {

// A file line: the name column, then the size (9), the date (10) and the
// time (8): the tail of the parent line, and the least that a file line's
// takes.  A year from 2000 on and a size of a billion bytes or more take
// more.
constexpr int kLineTail = 27;
constexpr int kShortestNameColumn = 14;
constexpr int kWidestLine = kWidestList;
constexpr int kNarrowestList = 42;

std::string capitals(const std::string& text) {
  std::string out = text;
  for (char& c : out) c = capital(c);
  return out;
}

// Files go by base name, then by extension (its dot included), as DOS's
// blank-filled 8 and 3 characters did; a zero byte, which no name holds,
// ends the base name so that a shorter one comes first.
std::string file_key(const std::string& name) {
  const std::size_t dot = name.find_last_of('.');
  if (dot == std::string::npos || dot == 0) return capitals(name) + '\0';
  return capitals(name.substr(0, dot)) + '\0' + capitals(name.substr(dot));
}

picker_entry entry_of(picker_entry::kind what, const dos::find_t& found) {
  picker_entry entry;
  entry.what = what;
  entry.name = found.name;
  entry.key = what == picker_entry::kind::file ? file_key(found.name) : capitals(found.name);
  entry.size = found.size;
  entry.written = found.wr_time;
  return entry;
}

void sort_entries(std::vector<picker_entry>& table, std::size_t from) {
  std::sort(table.begin() + static_cast<std::ptrdiff_t>(from), table.end(),
            [](const picker_entry& a, const picker_entry& b) { return compare(a, b) < 0; });
}

// The widest name column that leaves room for the tail.
int widest_name_column(const list_columns& columns) { return kWidestLine - columns.tail; }

// The name as a list line shows it, cut to fit a line: a name column keeps
// two blanks after the longest name; a longer name is cut and ends in '~',
// as DOS showed shortened names.
std::string list_name(const picker_entry& entry, const list_columns& columns) {
  const std::size_t longest = static_cast<std::size_t>(widest_name_column(columns) - 2);
  std::string shown = shown_text(entry.name);
  if (shown.size() > longest) {
    shown.resize(longest - 1);
    shown += '~';
  }
  return shown;
}

// What a file line shows after the name: its size, date and time.
std::string file_tail(const picker_entry& entry) {
  const dos::find_time& t = entry.written;
  const int hour = t.hour % 12 == 0 ? 12 : t.hour % 12;
  char tail[96];
  std::snprintf(tail, sizeof tail, "%9lld  %2d-%02d-%02d  %2d:%02d%c", static_cast<long long>(entry.size), t.month,
                t.day, t.year - 1900, hour, t.minute, t.hour < 12 ? 'a' : 'p');
  return tail;
}

// The directory has a parent when the search of all its entries finds "."
// first, as DOS's does in every directory but the root.
bool has_parent(const std::string& directory) {
  dos::find_t found;
  return dos::_dos_findfirst(directory + "*.*", dos::_A_SUBDIR, &found) == 0 && found.name[0] == '.';
}

}  // namespace

int compare(const picker_entry& a, const picker_entry& b) {
  if (const int by_key = a.key.compare(b.key)) return by_key;
  return a.name.compare(b.name);
}

std::vector<picker_entry> build_entries(const std::string& directory, const std::string& pattern) {
  std::vector<picker_entry> table;
  table.reserve(kMaxEntries);
  if (has_parent(directory)) {
    picker_entry parent;
    parent.what = picker_entry::kind::parent;
    parent.key = " .";
    parent.name = "..";
    table.push_back(parent);
  }
  const std::size_t first_file = table.size();

  // Hidden files, system entries and directories are not found.
  dos::find_t found;
  for (unsigned rc = dos::_dos_findfirst(pattern, dos::_A_NORMAL, &found); rc == 0 && table.size() < kMaxEntries;
       rc = dos::_dos_findnext(&found))
    table.push_back(entry_of(picker_entry::kind::file, found));
  sort_entries(table, first_file);

  // Every directory but "." and ".." and the hidden ones, whatever its
  // read-only and other bits.
  const std::size_t first_directory = table.size();
  for (unsigned rc = dos::_dos_findfirst(directory + "*.*", dos::_A_SUBDIR, &found);
       rc == 0 && table.size() < kMaxEntries; rc = dos::_dos_findnext(&found))
    if ((found.attrib & dos::_A_SUBDIR) != 0 && found.name[0] != '.')
      table.push_back(entry_of(picker_entry::kind::directory, found));
  sort_entries(table, first_directory);
  return table;
}

void menu_name_fix(const char* name, int width) {
  std::snprintf(plabel, sizeof plabel, "%-*s", width, name);
  std::size_t out = 0;
  const auto put = [&out](char c) {
    if (out + 1 < sizeof s) s[out++] = c;
  };
  for (const char* p = "@f["; *p; ++p) put(*p);
  for (const char* p = plabel; *p; ++p) {
    if (*p == '#' || *p == '@' || *p == ']') put('@');
    if (*p == '%') put('%');
    put(*p);
  }
  s[out] = '\0';
}

list_columns columns_of(const std::vector<picker_entry>& table) {
  list_columns columns;
  columns.tail = kLineTail;
  for (const picker_entry& entry : table)
    if (entry.what == picker_entry::kind::file)
      columns.tail = std::max(columns.tail, static_cast<int>(file_tail(entry).size()));
  std::size_t longest = 0;
  for (const picker_entry& entry : table)
    if (entry.what != picker_entry::kind::parent) longest = std::max(longest, list_name(entry, columns).size());
  columns.name = std::clamp(static_cast<int>(longest) + 2, kShortestNameColumn, widest_name_column(columns));
  return columns;
}

int list_width(const std::string& title, const list_columns& columns) {
  const int widest = std::max({static_cast<int>(title.size()) + 2, kNarrowestList, columns.name + columns.tail});
  return std::min(widest, kWidestLine);
}

void add_list_line(menu_type menu, const picker_entry& entry, const list_columns& columns) {
  const std::size_t room = sizeof s;
  switch (entry.what) {
    case picker_entry::kind::parent:
      std::snprintf(s, room, "@f[..@[%d, ]]\n", columns.name + kLineTail - 2);
      menu_Printf(menu, s, nullptr, &menu_funcs);
      break;
    case picker_entry::kind::directory:
      menu_name_fix(list_name(entry, columns).c_str(), columns.name);
      std::strncat(s, "<DIR>    ]\n", room - std::strlen(s) - 1);
      menu_Printf(menu, s, nullptr, &menu_funcs);
      break;
    case picker_entry::kind::file:
      menu_name_fix(list_name(entry, columns).c_str(), columns.name);
      std::strncat(s, "%s]\n", room - std::strlen(s) - 1);
      menu_Printf(menu, s, nullptr, &menu_funcs, file_tail(entry).c_str());
      break;
  }
}

std::string shown_text(const std::string& host) { return screenkit::Utf8ToCp437(host); }

std::string host_text(const std::string& shown, const std::string& directory) {
  const std::string directory_shown = shown_text(directory);
  if (!directory.empty() && shown.compare(0, directory_shown.size(), directory_shown) == 0)
    return directory + screenkit::Cp437ToUtf8(shown.substr(directory_shown.size()));
  return screenkit::Cp437ToUtf8(shown);
}

bool parent_directory(std::string& directory) {
  std::string path = directory;
  std::replace(path.begin(), path.end(), '\\', '/');
  // The current directory, and any directory named from it, goes up from
  // where it really is.
  if (path.empty() || path[0] != '/') {
    std::error_code error;
    const std::string here = std::filesystem::current_path(error).string();
    if (error) return false;
    path = here + "/" + path;
  }
  std::string normal = std::filesystem::path(path).lexically_normal().string();
  while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
  if (normal == "/") return false;
  const std::size_t cut = normal.find_last_of('/');
  directory = cut == 0 ? "/" : normal.substr(0, cut + 1);
  return true;
}
