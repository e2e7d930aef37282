// The lines of a profile file as Windows reads them, with the byte offsets
// that a rewrite needs to keep every other byte of the file as it was.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win16::profile_text {

struct Line {
  // kOpenSection: a '[' line without its ']', which ends the section before
  // it and opens one that no name matches.
  enum class Kind { kOther, kSection, kOpenSection, kKey };
  std::size_t begin = 0;       // first byte of the line
  std::size_t end = 0;         // end of its text, before the line end
  std::size_t next = 0;        // first byte after its line end
  Kind kind = Kind::kOther;    // blank lines and comments are kOther
  std::string name;            // section or key name, blanks trimmed
  std::size_t valueBegin = 0;  // kKey: the value's first byte, after the '=' and its blanks
};

std::vector<Line> SplitLines(std::string_view text);

// The line that holds `key` in a section named `section`, the one a read
// finds first; nothing when there is none.
std::optional<std::size_t> FindKey(const std::vector<Line>& lines, std::string_view section,
                                   std::string_view key);

// The key's value as a read gives it: without the blanks around it.
std::string ValueOf(std::string_view text, const Line& line);

// The header line of the first section named `section`.
std::optional<std::size_t> FindSection(const std::vector<Line>& lines, std::string_view section);

// The line after which a new key of the section at `header` goes: its last
// key, or the header when it has none.  Comments and blank lines after the
// last key are left to what follows, which they usually introduce.
std::size_t LastEntryOfSection(const std::vector<Line>& lines, std::size_t header);

}  // namespace win16::profile_text
