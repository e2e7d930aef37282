/*
 * Feeds scripted answers to boxes and dialogs and records them in a log, both files being named by
 * environment variables that are read again at each use. Taking an answer reads the whole script,
 * compares it with the version kept in one process-wide cursor, starts over if they differ, then
 * parses the line at the cursor and moves on by one. Logging is separate: fields are escaped,
 * joined and appended. The cursor has no lock, so answers must be taken from one thread at a time.
 */
#include "automation.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "win16/windows.h"

namespace win16ui {

using namespace win16;  // the constants under their Windows names
namespace {

constexpr const char* kScriptVariable = "WIN16_UI_SCRIPT";
constexpr const char* kLogVariable = "WIN16_UI_LOG";

std::string_view Trimmed(std::string_view text) {
  const auto notBlank = text.find_first_not_of(" \t\r\n");
  if (notBlank == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(notBlank, last - notBlank + 1);
}

// The word must be followed by a blank: "buttonOK" does not match, nor does a bare "button". The
// size test comes first, which also keeps line[word.size()] inside the text.
bool StartsWithWord(std::string_view line, std::string_view word) {
  return line.size() > word.size() && line.substr(0, word.size()) == word &&
         (line[word.size()] == ' ' || line[word.size()] == '\t');
}

// A file that cannot be opened gives an empty string, so a missing script behaves like one without
// lines.
std::string ReadWholeFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Blank lines use up no answer. The lines are kept as written, since ParseAnswer does the
// trimming.
std::vector<std::string> NonBlankLines(const std::string& content) {
  std::vector<std::string> lines;
  std::istringstream in(content);
  for (std::string line; std::getline(in, line);) {
    if (!Trimmed(line).empty()) lines.push_back(line);
  }
  return lines;
}

// Which version of a script file the cursor stands in: a script written
// anew, even with the same lines under the same name, is another one.
struct ScriptVersion {
  std::string path;
  std::string content;
  // Differs when a new file replaces the old one under the same name; modifiedNs covers a rewrite
  // in place.
  ino_t inode = 0;
  std::int64_t modifiedNs = 0;
  bool operator==(const ScriptVersion&) const = default;
};

// When stat fails, inode and time stay 0, so a script that stays missing compares equal from one
// call to the next.
ScriptVersion VersionOf(const char* path) {
  ScriptVersion version{path, ReadWholeFile(path)};
  struct stat status {};
  if (::stat(path, &status) == 0) {
    version.inode = status.st_ino;
    version.modifiedNs =
        std::int64_t{status.st_mtim.tv_sec} * 1000000000 + status.st_mtim.tv_nsec;
  }
  return version;
}

// Where the process stands in its script.  The script is looked at afresh at
// every box, so a script written anew starts over at its first line.
struct ScriptCursor {
  ScriptVersion version;
  // Counts non-blank lines, not lines of the file.
  std::size_t nextLine = 0;
};

ScriptCursor& Cursor() {
  // Starts with an empty path, which no set variable equals, so the first script always counts as
  // new.
  static ScriptCursor cursor;
  return cursor;
}

}  // namespace

ScriptAnswer ParseAnswer(std::string_view rawLine) {
  const std::string_view line = Trimmed(rawLine);
  if (line == "ok") return {ScriptAnswer::Kind::Ok, {}};
  if (line == "cancel") return {ScriptAnswer::Kind::Cancel, {}};
  if (StartsWithWord(line, "button")) {
    return {ScriptAnswer::Kind::Button, std::string(Trimmed(line.substr(6)))};
  }
  if (StartsWithWord(line, "wait")) {
    const std::string number(Trimmed(line.substr(4)));
    char* end = nullptr;
    const long milliseconds = std::strtol(number.c_str(), &end, 10);
    // "50ms" is refused because parsing stops at the "m". The upper limit is one day, 86,400,000
    // ms, which fits an int; strtol returns LONG_MAX on overflow, so that is refused too.
    if (!number.empty() && *end == '\0' && milliseconds >= 0 && milliseconds <= 24L * 3600 * 1000)
      return {ScriptAnswer::Kind::Wait, number, static_cast<int>(milliseconds)};
    return {ScriptAnswer::Kind::Unknown, std::string(line)};
  }
  if (StartsWithWord(line, "file")) {
    // Only the blanks between the word and the path go: a path may end in one.
    const std::string_view rest = line.substr(4);
    // The line is trimmed and longer than the word, so a non-blank character follows and the
    // search cannot return npos.
    return {ScriptAnswer::Kind::File, std::string(rest.substr(rest.find_first_not_of(" \t")))};
  }
  return {ScriptAnswer::Kind::Unknown, std::string(line)};
}

std::string DescribeAnswer(const ScriptAnswer& answer) {
  switch (answer.kind) {
    case ScriptAnswer::Kind::Ok: return "ok";
    case ScriptAnswer::Kind::Cancel: return "cancel";
    case ScriptAnswer::Kind::Button: return "button " + answer.argument;
    case ScriptAnswer::Kind::File: return "file " + answer.argument;
    case ScriptAnswer::Kind::Wait: return "wait " + answer.argument;
    // ParseAnswer stored the whole line here, so the user sees the text that was not understood.
    case ScriptAnswer::Kind::Unknown: return answer.argument;
  }
  return {};
}

bool ScriptIsSet() {
  const char* path = std::getenv(kScriptVariable);
  return path != nullptr && *path != '\0';
}

bool AutomationRequested() {
  const char* log = std::getenv(kLogVariable);
  return ScriptIsSet() || (log != nullptr && *log != '\0');
}

std::optional<ScriptAnswer> NextScriptAnswer() {
  if (!ScriptIsSet()) return std::nullopt;
  const char* path = std::getenv(kScriptVariable);
  ScriptCursor& cursor = Cursor();
  ScriptVersion version = VersionOf(path);
  // Any difference rewinds: adding a line to a script that is half used makes its first line the
  // next answer.
  if (!(version == cursor.version)) {
    cursor.version = std::move(version);
    cursor.nextLine = 0;
  }
  const std::vector<std::string> lines = NonBlankLines(cursor.version.content);
  if (cursor.nextLine >= lines.size()) return std::nullopt;
  // The line counts as taken even if it parses as Unknown, so a bad line is not handed out again
  // at the next box.
  return ParseAnswer(lines[cursor.nextLine++]);
}

// The backslash is escaped as well, so that a real tab (written \t) and a backslash followed by
// "t" (written \\t) stay distinct in the log.
std::string EscapeField(std::string_view field) {
  std::string escaped;
  escaped.reserve(field.size());
  for (const char c : field) {
    switch (c) {
      case '\\': escaped += "\\\\"; break;
      case '\t': escaped += "\\t"; break;
      case '\r': escaped += "\\r"; break;
      case '\n': escaped += "\\n"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

void AppendLogLine(const std::vector<std::string>& fields) {
  const char* path = std::getenv(kLogVariable);
  // An empty variable counts as unset, as in AutomationRequested.
  if (path == nullptr || *path == '\0') return;
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += '\t';
    line += EscapeField(fields[i]);
  }
  line += '\n';
  // Opened per line, so that several processes sharing one log interleave
  // whole lines and nothing is lost when a program ends abruptly.
  if (std::FILE* log = std::fopen(path, "a")) {
    std::fwrite(line.data(), 1, line.size(), log);
    std::fclose(log);
  }
}

std::string MessageBoxStyleNames(std::uint16_t style) {
  struct Named {
    std::uint16_t mask;
    std::uint16_t value;
    const char* name;
  };
  static constexpr Named kNames[] = {
      {MB_TYPEMASK, MB_OK, "MB_OK"},
      {MB_TYPEMASK, MB_OKCANCEL, "MB_OKCANCEL"},
      {MB_TYPEMASK, MB_ABORTRETRYIGNORE, "MB_ABORTRETRYIGNORE"},
      {MB_TYPEMASK, MB_YESNOCANCEL, "MB_YESNOCANCEL"},
      {MB_TYPEMASK, MB_YESNO, "MB_YESNO"},
      {MB_TYPEMASK, MB_RETRYCANCEL, "MB_RETRYCANCEL"},
      {MB_ICONMASK, MB_ICONHAND, "MB_ICONSTOP"},
      {MB_ICONMASK, MB_ICONQUESTION, "MB_ICONQUESTION"},
      {MB_ICONMASK, MB_ICONEXCLAMATION, "MB_ICONEXCLAMATION"},
      {MB_ICONMASK, MB_ICONASTERISK, "MB_ICONINFORMATION"},
      {MB_DEFMASK, MB_DEFBUTTON2, "MB_DEFBUTTON2"},
      {MB_DEFMASK, MB_DEFBUTTON3, "MB_DEFBUTTON3"},
      {MB_MODEMASK, 0, "MB_APPLMODAL"},
      {MB_MODEMASK, MB_SYSTEMMODAL, "MB_SYSTEMMODAL"},
      {MB_MODEMASK, MB_TASKMODAL, "MB_TASKMODAL"},
  };
  std::string names;
  std::uint16_t named = 0;
  for (const Named& entry : kNames) {
    // Each entry is compared within its own bit field, so at most one value per field matches.
    // With 0x2014 the fields give MB_YESNO, MB_ICONSTOP and MB_TASKMODAL.
    if ((style & entry.mask) != entry.value) continue;
    if (!names.empty()) names += '|';
    names += entry.name;
    // Marks the whole field as named. A field whose value has no entry stays unmarked and shows up
    // in the hex rest.
    named |= entry.mask;
  }
  if (const std::uint16_t rest = style & ~named) {
    // "0x" and four digits with the terminator take 7 bytes; a 16-bit value cannot need more.
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%04X", rest);
    names += '|';
    names += hex;
  }
  return names;
}

}  // namespace win16ui
