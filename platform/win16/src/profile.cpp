// Private profile files with Windows' rules.
#include "win16/profile.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>

#include "copy_cut.h"
#include "dos/host_names.h"

namespace win16 {
namespace {

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

bool SameLetters(const std::string& a, const char* b) {
  if (a.size() != std::strlen(b)) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::string ProfilePath(LPCSTR fileName) {
  const std::string name = fileName;
  const bool hasDirectory = name.find('/') != std::string::npos || name.find('\\') != std::string::npos;
  return dos::HostPath(hasDirectory ? name : WindowsDirectory() + "/" + name);
}

// The value of the key, or nothing when file, section or key is missing.
std::optional<std::string> FindValue(LPCSTR section, LPCSTR key, LPCSTR fileName) {
  std::ifstream file(ProfilePath(fileName), std::ios::binary);
  if (!file) return std::nullopt;
  std::string line;
  bool inSection = false;
  while (std::getline(file, line)) {
    const std::string text = Trim(line);
    if (text.empty() || text[0] == ';') continue;
    if (text[0] == '[') {
      const auto close = text.find(']');
      inSection = close != std::string::npos && SameLetters(Trim(text.substr(1, close - 1)), section);
      continue;
    }
    if (!inSection) continue;
    const auto equals = text.find('=');
    if (equals == std::string::npos) continue;
    if (SameLetters(Trim(text.substr(0, equals)), key)) return Trim(text.substr(equals + 1));
  }
  return std::nullopt;
}

}  // namespace

std::string WindowsDirectory() {
  if (const char* windir = std::getenv("WINDIR"); windir != nullptr && *windir != 0) return windir;
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config != 0)
    return std::string(config) + "/tabulon";
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != 0)
    return std::string(home) + "/.config/tabulon";
  return ".";
}

int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size,
                            LPCSTR fileName) {
  if (buffer == nullptr || size <= 0) return 0;
  const std::string value = FindValue(section, key, fileName).value_or(defaultValue ? defaultValue : "");
  return CopyCut(buffer, static_cast<std::size_t>(size), value);
}

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR fileName) {
  const auto value = FindValue(section, key, fileName);
  if (!value) return static_cast<UINT>(defaultValue);
  unsigned long number = 0;
  for (char c : *value) {
    if (c < '0' || c > '9') break;
    number = number * 10 + static_cast<unsigned long>(c - '0');
    if (number > 0xFFFF) number = 0xFFFF;
  }
  return static_cast<UINT>(number);
}

}  // namespace win16
