// The run-time library's directory search: the entries of a directory whose
// names match a DOS wildcard pattern, one at a time, each with its attribute,
// size and time of its last change.
//
// How DOS patterns apply to this host's names (long, with several dots, in
// any letter case):
//   - letter case never matters;
//   - '*' stands for any run of characters, dots included, or for none;
//   - '?' stands for any one character, and also for none where it stands
//     at the end of the pattern or before a '.' ("REPORT?.TXT" finds
//     REPORT.TXT as DOS does, which fills a short name with blanks);
//   - a pattern ending in ".*" also finds names without a dot ("*.*" finds
//     every name, "DATA.*" finds DATA), and one ending in a single '.' finds
//     only names without a dot ("*." lists the files with no extension);
//   - a name equal to the whole pattern is always found, so a host name that
//     holds '*' or '?' itself can still be searched for.
// The directory part of the pattern (up to its last '/' or '\') holds no
// wildcards and is found whatever its letter case, as every DOS name is.
//
// Attributes: a directory carries _A_SUBDIR, a regular file _A_ARCH, and what
// is neither (a FIFO, a device, a socket) _A_SYSTEM; a name beginning with
// '.' is _A_HIDDEN, except the entries "." and ".."; an entry its owner may
// not write is _A_RDONLY.  As in DOS, the search finds the entries without
// hidden, system and directory bits always, and the others only when the
// attribute asked for holds each of their bits.
//
// Order: "." and ".." first, as DOS keeps them at the head of every
// directory but the root (which has no parent here either); then a name that
// is exactly the pattern; then the names in alphabetical order, letter case
// aside, so the first entries found are the same on every run.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace dos {

constexpr unsigned _A_NORMAL = 0x00;
constexpr unsigned _A_RDONLY = 0x01;
constexpr unsigned _A_HIDDEN = 0x02;
constexpr unsigned _A_SYSTEM = 0x04;
constexpr unsigned _A_SUBDIR = 0x10;
constexpr unsigned _A_ARCH = 0x20;

// DOS's codes: the directory holds no matching entry; the directory is not
// there; the search has no more entries.
constexpr unsigned kFileNotFound = 2;
constexpr unsigned kPathNotFound = 3;
constexpr unsigned kNoMoreFiles = 18;

// The time of an entry's last change in local time.  DOS packs the year from
// 1980 to 2107; host files are older and younger than that, so the year is
// whole here.
struct find_time {
  int year = 1980;
  int month = 1;   // 1 to 12
  int day = 1;     // 1 to 31
  int hour = 0;    // 0 to 23
  int minute = 0;
  int second = 0;
};

struct search_state;

struct find_t {
  unsigned attrib = 0;
  std::uint64_t size = 0;  // host files may outgrow DOS's 32 bits; 0 for a directory
  find_time wr_time;
  std::string name;        // the entry's real name, without its directory
  // Where _dos_findnext goes on (DOS keeps it in the entry's reserved bytes).
  std::shared_ptr<search_state> search;
};

// The first entry that `pattern` finds with `attrib`: 0 and `found` filled,
// or kFileNotFound / kPathNotFound with `found` left as it was.
unsigned _dos_findfirst(const std::string& pattern, unsigned attrib, find_t* found);
// The next entry of the search that `found` holds: 0 and `found` filled, or
// kNoMoreFiles.
unsigned _dos_findnext(find_t* found);

// Whether a name (without directory) matches a pattern by the rules above.
bool MatchesPattern(std::string_view name, std::string_view pattern);

}  // namespace dos
