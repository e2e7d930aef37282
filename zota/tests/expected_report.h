// The report's bytes as the program's description lays them out, put together
// here independently of the program's own tables.
#pragma once

#include <string>

namespace zota_test {

inline const std::string kCrLf = "\r\n";
// One blank and 78 dashes, so 79 columns, one more than the text of a WideLine. Constants built
// from kCrLf or kSeparator have to stand below them in the header, since they are initialised in
// the order of their definitions.
inline const std::string kSeparator = " " + std::string(78, '-');

// The count is unsigned. Callers pass a width minus a text's size, so the text must not be longer
// than the width: the difference would wrap to a huge number and the string constructor would
// throw.
inline std::string Blanks(std::size_t count) { return std::string(count, ' '); }

// A line of 78 columns and its CR LF.
inline std::string WideLine(const std::string& text) {
  // The text may have at most 78 columns. A label of 13 columns and a path field of 65 fill the
  // line exactly, so no padding is added there.
  return text + Blanks(78 - text.size()) + kCrLf;
}

// A path field: the path followed by zero bytes, 65 columns; the screen
// shows a zero byte as a blank.
inline std::string PathField(const std::string& path) {
  return path + Blanks(65 - path.size());
}

// Right-aligns the number in 10 columns; with the colon and two blanks that makes 13, the width of
// the "    Search:  " and "   Replace:  " labels, so the marks start right under the text. A
// length of 3 gives nine blanks, then "3:  ".
inline std::string LengthPrefix(std::size_t length) {
  const std::string digits = std::to_string(length);
  return Blanks(10 - digits.size()) + digits + ":  ";
}

// `target` empty: no target.
inline std::string Header(const std::string& source, const std::string& target,
                          const std::string& search, const std::string& searchMarks,
                          std::size_t searchLength, const std::string& replace,
                          const std::string& replaceMarks, std::size_t replaceLength) {
  // The header ends without a line end because the size belongs on the same line: append
  // SizeAndCount straight after it. The lengths are passed apart from the marks since they count
  // items and not columns: "<13><10>X" is 3 items under 9 columns of marks.
  return kCrLf + kCrLf + Blanks(19) + "ZOTA -- Tabulon String Replacement Program" + kCrLf +
         "    Version 2.02" + kCrLf + kSeparator + kCrLf +
         WideLine("    Source:  " + PathField(source)) +
         WideLine("    Target:  " +
                  (target.empty() ? "No target file specified." : PathField(target))) +
         kCrLf + WideLine("    Search:  " + search) +
         WideLine(LengthPrefix(searchLength) + searchMarks) + kCrLf +
         WideLine("   Replace:  " + replace) +
         WideLine(LengthPrefix(replaceLength) + replaceMarks) + kCrLf +
         "    Pass 1:  Calculating target file size: ";
}

inline std::string RightAligned(unsigned long long value, std::size_t width) {
  const std::string digits = std::to_string(value);
  return Blanks(width - digits.size()) + digits;
}

inline std::string SizeAndCount(unsigned long long expectedSize, unsigned long long count) {
  return RightAligned(expectedSize, 10) + kCrLf + Blanks(13) + "Number of occurences in file:" +
         RightAligned(count, 11);
}

// Starts with the line end that SizeAndCount leaves out, and leaves its own line open after the
// dots; what follows it brings its own CR LF.
inline std::string PassTwo(std::size_t dots) {
  return kCrLf + "    Pass 2:  Building work file " + std::string(dots, '.');
}

inline const std::string kCopyLine = kCrLf + Blanks(13) + "Copying work file to target file.";
inline const std::string kClosingSeparator = kCrLf + kSeparator;
inline const std::string kErrorBanner =
    kCrLf + Blanks(27) + "* * *   E R R O R   * * *" + kCrLf;
inline const std::string kSuccess = kCrLf + Blanks(25) + "* * *   S U C C E S S   * * *" + kCrLf;

// The name is padded to 13 columns before the comma, so "IN.TMP" is followed by 7 blanks and a
// name must not exceed 13 characters.
inline std::string WorkFileLine(const std::string& name) {
  return Blanks(14) + "The work file, " + name + Blanks(13 - name.size()) +
         ", contains your changes." + kCrLf;
}

// The leading CR LF comes after the one that ends kErrorBanner, which puts an empty line between
// the banner and the message.
inline std::string Message(std::size_t blanks, const std::string& text) {
  return kCrLf + Blanks(blanks) + text + kCrLf;
}

}  // namespace zota_test
