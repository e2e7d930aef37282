// Splitting a profile file into sections and keys.
#include "profile_text.h"

#include "case_blind.h"

namespace win16::profile_text {
namespace {

// Cuts a profile's text into lines that carry byte offsets, then searches those lines by section
// and key. SplitLines must run first; the find functions return indexes into its result, and
// ValueOf needs the same text again because a line stores only where its value begins. Classify
// settles the kind of each line, and names are compared without regard to case.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// What a line holds, from its text without the line end.
void Classify(std::string_view lineText, std::size_t lineBegin, Line& line) {
  const std::string_view text = Trim(lineText);
  if (text.empty() || text.front() == ';') return;
  if (text.front() == '[') {
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos) {
      line.kind = Line::Kind::kOpenSection;
      return;
    }
    line.kind = Line::Kind::kSection;
    // Whatever follows the bracket is ignored: "[ Fonts ] x" has its bracket at 8, and the 7
    // characters from 1 trim to "Fonts".
    line.name = Trim(text.substr(1, close - 1));
    return;
  }
  // The search runs on the untrimmed line, so that positions count from the line's first byte.
  // Only the first '=' divides: "a=b=c" has the value "b=c".
  const std::size_t equals = lineText.find('=');
  if (equals == std::string_view::npos) return;
  line.kind = Line::Kind::kKey;
  line.name = Trim(lineText.substr(0, equals));
  std::size_t value = equals + 1;
  while (value < lineText.size() && IsBlank(lineText[value])) ++value;
  // For "Beep = yes" beginning at byte 20, the '=' is at 5 and the value at 7, which gives 27. An
  // empty value gives the line's end.
  line.valueBegin = lineBegin + value;
}

}  // namespace

std::vector<Line> SplitLines(std::string_view text) {
  std::vector<Line> lines;
  std::size_t begin = 0;
  while (begin < text.size()) {
    Line line;
    line.begin = begin;
    const std::size_t newline = text.find('\n', begin);
    // Each line begins where the one before it ends, so no byte is lost. "a\r\nb" gives begin 0,
    // end 1, next 3, and then 3, 4, 4. A final line end adds no empty line.
    line.next = newline == std::string_view::npos ? text.size() : newline + 1;
    line.end = newline == std::string_view::npos ? text.size() : newline;
    if (line.end > begin && text[line.end - 1] == '\r') --line.end;
    Classify(text.substr(begin, line.end - begin), begin, line);
    lines.push_back(std::move(line));
    begin = lines.back().next;
  }
  return lines;
}

std::optional<std::size_t> FindKey(const std::vector<Line>& lines, std::string_view section,
                                   std::string_view key) {
  bool inSection = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Line& line = lines[i];
    // Each header decides anew, so a key missing from the first section of that name can still be
    // found in a later one.
    if (line.kind == Line::Kind::kSection) inSection = SameIgnoringCase(line.name, section);
    else if (line.kind == Line::Kind::kOpenSection) inSection = false;
    else if (inSection && line.kind == Line::Kind::kKey && SameIgnoringCase(line.name, key)) return i;
  }
  return std::nullopt;
}

std::string ValueOf(std::string_view text, const Line& line) {
  // Only a kKey line has a value offset. Blanks before the line end still lie within the range,
  // hence the trim.
  return std::string(Trim(text.substr(line.valueBegin, line.end - line.valueBegin)));
}

std::optional<std::size_t> FindSection(const std::vector<Line>& lines, std::string_view section) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].kind == Line::Kind::kSection && SameIgnoringCase(lines[i].name, section)) return i;
  return std::nullopt;
}

std::size_t LastEntryOfSection(const std::vector<Line>& lines, std::size_t header) {
  std::size_t last = header;
  // With a header at 3, keys at 4 and 5, a comment at 6 and the next header at 7, the answer is 5.
  for (std::size_t i = header + 1;
       i < lines.size() && lines[i].kind != Line::Kind::kSection && lines[i].kind != Line::Kind::kOpenSection; ++i)
    if (lines[i].kind == Line::Kind::kKey) last = i;
  return last;
}

}  // namespace win16::profile_text
