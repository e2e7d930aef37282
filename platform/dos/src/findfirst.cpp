#include "dos/findfirst.h"

#include <dirent.h>

#include <algorithm>
#include <ctime>
#include <utility>
#include <vector>

#include "dos/host_names.h"
#include "host_status.h"
#include "letter_case.h"

namespace dos {

// The names a search still has to look at, in the order it hands them out.
struct search_state {
  std::string directory;  // host path of the directory, "" or ending in '/'
  std::vector<std::string> names;
  std::size_t next = 0;
  unsigned attrib = 0;
};

namespace {

// Whether the '?' at `at` may stand for no character: only '?'s follow it up
// to the end of the pattern or a '.'.
bool MayMatchNothing(std::string_view pattern, std::size_t at) {
  for (std::size_t k = at + 1; k < pattern.size(); ++k) {
    if (pattern[k] == '.') return true;
    if (pattern[k] != '?') return false;
  }
  return true;
}

// '*' and '?' as the header describes them, over the whole name; a table of
// which tails of the name match which tails of the pattern, filled from the
// ends, so no pattern costs more than name length times pattern length.
bool Glob(std::string_view name, std::string_view pattern) {
  const std::size_t n = name.size(), m = pattern.size();
  std::vector<char> next(n + 1, 0), here(n + 1, 0);
  next[n] = 1;  // the empty tail of the name matches the empty pattern
  for (std::size_t j = m; j-- > 0;) {
    const char p = pattern[j];
    const bool mayBeNothing = p == '?' && MayMatchNothing(pattern, j);
    for (std::size_t i = n + 1; i-- > 0;) {
      const bool more = i < n;
      bool match;
      if (p == '*') match = next[i] || (more && here[i + 1]);
      else if (p == '?') match = (more && next[i + 1]) || (mayBeNothing && next[i]);
      else match = more && SmallLetter(name[i]) == SmallLetter(p) && next[i + 1];
      here[i] = match;
    }
    std::swap(next, here);
  }
  return next[0] != 0;
}

// Alphabetical, letter case aside; names that differ only in case by their
// bytes, so the order is always the same.  Each name is put in small letters
// once, not at every comparison: a directory may hold many thousands.
void SortNames(std::vector<std::string>& names) {
  std::vector<std::pair<std::string, std::string>> keyed;
  keyed.reserve(names.size());
  for (std::string& name : names) {
    std::string key = InSmallLetters(name);
    keyed.emplace_back(std::move(key), std::move(name));
  }
  std::sort(keyed.begin(), keyed.end());
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = std::move(keyed[i].second);
}

bool IsRoot(const std::string& directory) {
  struct stat here, root;
  return ::stat(directory.empty() ? "." : directory.c_str(), &here) == 0 && ::stat("/", &root) == 0 &&
         SameFileStatus(here, root);
}

find_time LocalTime(std::time_t when) {
  std::tm local{};
  ::localtime_r(&when, &local);
  find_time t;
  t.year = local.tm_year + 1900;
  t.month = local.tm_mon + 1;
  t.day = local.tm_mday;
  t.hour = local.tm_hour;
  t.minute = local.tm_min;
  t.second = local.tm_sec;
  return t;
}

// The attributes whose entries a search finds only when asked for them.
constexpr unsigned kSelectiveBits = _A_HIDDEN | _A_SYSTEM | _A_SUBDIR;

// Fills `found` with the next entry of the search that its attribute lets
// through; false when none is left.
bool TakeNext(search_state& search, find_t* found) {
  while (search.next < search.names.size()) {
    const std::string& name = search.names[search.next++];
    struct stat info;
    // An entry that cannot be looked at (a link to nothing) is no file.
    if (::stat((search.directory + name).c_str(), &info) != 0) continue;
    const unsigned attrib = AttributesOf(info, name);
    if ((attrib & kSelectiveBits & ~search.attrib) != 0) continue;
    found->attrib = attrib;
    found->size = S_ISREG(info.st_mode) ? static_cast<std::uint64_t>(info.st_size) : 0;
    found->wr_time = LocalTime(info.st_mtime);
    found->name = name;
    return true;
  }
  return false;
}

}  // namespace

bool MatchesPattern(std::string_view name, std::string_view pattern) {
  if (SameIgnoringCase(name, pattern)) return true;
  const bool hasDot = name.find('.') != std::string_view::npos;
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" && !hasDot &&
      Glob(name, pattern.substr(0, pattern.size() - 2)))
    return true;
  if (!pattern.empty() && pattern.back() == '.' && (pattern.size() < 2 || pattern[pattern.size() - 2] != '.'))
    return !hasDot && Glob(name, pattern.substr(0, pattern.size() - 1));
  return Glob(name, pattern);
}

unsigned _dos_findfirst(const std::string& pattern, unsigned attrib, find_t* found) {
  const std::size_t split = pattern.find_last_of("/\\");
  const std::string namePattern = split == std::string::npos ? pattern : pattern.substr(split + 1);
  auto search = std::make_shared<search_state>();
  search->attrib = attrib;
  if (split != std::string::npos) {
    search->directory = HostPath(pattern.substr(0, split + 1));
    if (search->directory.empty() || search->directory.back() != '/') search->directory += '/';
  }

  DIR* listing = ::opendir(search->directory.empty() ? "." : search->directory.c_str());
  if (!listing) return kPathNotFound;
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string name = entry->d_name;
    if (name != "." && name != ".." && MatchesPattern(name, namePattern)) names.push_back(name);
  }
  ::closedir(listing);
  SortNames(names);
  // A name given exactly as it stands is the one meant, before its
  // namesakes in other letter cases.
  std::stable_partition(names.begin(), names.end(), [&](const std::string& name) { return name == namePattern; });
  if (!IsRoot(search->directory))
    for (const char* own : {"..", "."})
      if (MatchesPattern(own, namePattern)) names.insert(names.begin(), own);

  search->names = std::move(names);
  find_t first;
  if (!TakeNext(*search, &first)) return kFileNotFound;
  first.search = std::move(search);
  *found = std::move(first);
  return 0;
}

unsigned _dos_findnext(find_t* found) {
  if (!found || !found->search || !TakeNext(*found->search, found)) return kNoMoreFiles;
  return 0;
}

}  // namespace dos
