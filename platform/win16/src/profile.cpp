// Private profile files with Windows' rules.
#include "win16/profile.h"

#include <cstdlib>
#include <optional>

#include "copy_cut.h"
#include "dos/host_names.h"
#include "profile_files.h"
#include "profile_text.h"
#include "win16/whole_file.h"

namespace win16 {
namespace {

// The value of the key, or nothing when file, section or key is missing.
std::optional<std::string> FindValue(LPCSTR section, LPCSTR key, LPCSTR fileName) {
  const std::optional<std::string> text = ReadWholeFile(ProfilePath(fileName));
  if (!text) return std::nullopt;
  const auto lines = profile_text::SplitLines(*text);
  const auto line = profile_text::FindKey(lines, section, key);
  if (!line) return std::nullopt;
  // The line holds offsets into this very text, so both must come from the same read.
  return profile_text::ValueOf(*text, lines[*line]);
}

}  // namespace

std::string ProfilePath(LPCSTR fileName) {
  const std::string name = fileName;
  // Either slash style counts, so "sub\APP.INI" is not placed under the Windows directory. The
  // file name must not be null.
  const bool hasDirectory = name.find('/') != std::string::npos || name.find('\\') != std::string::npos;
  return dos::HostPath(hasDirectory ? name : WindowsDirectory() + "/" + name);
}

std::string WindowsDirectory() {
  // A variable that is set but empty is passed over like a missing one, here and below.
  if (const char* windir = std::getenv("WINDIR"); windir != nullptr && *windir != 0) return windir;
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config != 0)
    return std::string(config) + "/tabulon";
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != 0)
    return std::string(home) + "/.config/tabulon";
  return ".";
}

int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size,
                            LPCSTR fileName) {
  // This must come before the cast of size further down, which would turn a negative size into a
  // huge one.
  if (buffer == nullptr || size <= 0) return 0;
  if (section == nullptr || key == nullptr || fileName == nullptr) return CopyCut(buffer, 1, "");
  // The default stands in only for a missing key; a key with an empty value gives the empty
  // string. A null default counts as empty.
  const std::string value = FindValue(section, key, fileName).value_or(defaultValue ? defaultValue : "");
  return CopyCut(buffer, static_cast<std::size_t>(size), value);
}

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR fileName) {
  if (section == nullptr || key == nullptr || fileName == nullptr) return static_cast<UINT>(defaultValue);
  const auto value = FindValue(section, key, fileName);
  if (!value) return static_cast<UINT>(defaultValue);
  unsigned long number = 0;
  for (char c : *value) {
    // Reading stops at the first character that is no digit, so "12abc" gives 12, and a value
    // without leading digits gives 0 rather than the default.
    if (c < '0' || c > '9') break;
    number = number * 10 + static_cast<unsigned long>(c - '0');
    // Capping after each digit keeps the sum from overflowing however long the value is: 70000
    // becomes 65535, and further digits leave it there.
    if (number > 0xFFFF) number = 0xFFFF;
  }
  return static_cast<UINT>(number);
}

}  // namespace win16
