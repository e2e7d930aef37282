// WIN.INI: reading as any profile, and rewriting one key in place.
#include <filesystem>
#include <string>
#include <string_view>

#include "profile_files.h"
#include "profile_text.h"
#include "win16/profile.h"
#include "win16/whole_file.h"

namespace win16 {
namespace {

using profile_text::Line;

constexpr LPCSTR kWinIni = "WIN.INI";

// The line end that the file uses (that of its first line); CR LF, as
// Windows writes, for a file that has none yet.
std::string_view LineEndOf(std::string_view text) {
  const std::size_t newline = text.find('\n');
  if (newline == std::string_view::npos) return "\r\n";
  return newline > 0 && text[newline - 1] == '\r' ? "\r\n" : "\n";
}

bool EndsWithLineEnd(std::string_view text) { return !text.empty() && text.back() == '\n'; }

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// `text` with the key set, all else unchanged.
std::string WithKeySet(std::string_view text, std::string_view section, std::string_view key,
                       std::string_view value) {
  const std::vector<Line> lines = profile_text::SplitLines(text);
  const std::string_view lineEnd = LineEndOf(text);
  std::string edited;

  if (const auto found = profile_text::FindKey(lines, section, key)) {
    // The key's own spelling, the '=' and the blanks after it stay.
    const Line& line = lines[*found];
    edited.append(text.substr(0, line.valueBegin)).append(value).append(text.substr(line.end));
    return edited;
  }

  const std::string entry = std::string(key) + "=" + std::string(value) + std::string(lineEnd);
  if (const auto header = profile_text::FindSection(lines, section)) {
    const Line& last = lines[profile_text::LastEntryOfSection(lines, *header)];
    edited.append(text.substr(0, last.next));
    if (last.next == last.end) edited.append(lineEnd);  // the file's last line had no line end
    edited.append(entry).append(text.substr(last.next));
    return edited;
  }

  edited = text;
  if (!edited.empty()) {
    if (!EndsWithLineEnd(edited)) edited.append(lineEnd);
    const bool lastLineBlank = lines.back().kind == Line::Kind::kOther &&
                               text.find_first_not_of(" \t\r\n", lines.back().begin) == std::string_view::npos;
    if (!lastLineBlank) edited.append(lineEnd);  // a blank line between sections, as Windows leaves one
  }
  edited.append("[").append(section).append("]").append(lineEnd).append(entry);
  return edited;
}

}  // namespace

int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size) {
  return GetPrivateProfileString(section, key, defaultValue, buffer, size, kWinIni);
}

BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value) {
  if (section == nullptr || key == nullptr || value == nullptr) return FALSE;
  if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value)) return FALSE;
  const std::string path = ProfilePath(kWinIni);
  const std::optional<std::string> old = ReadWholeFile(path);
  if (!old) {
    std::error_code ignored;
    if (std::filesystem::exists(path, ignored)) return FALSE;  // there but unreadable: never overwrite it
    std::filesystem::create_directories(WindowsDirectory(), ignored);
  }
  return WriteFileAtomically(path, WithKeySet(old.value_or(""), section, key, value)) ? TRUE : FALSE;
}

}  // namespace win16
