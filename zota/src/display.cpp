/*
 * Hands text to dos::DisplayString, which stops at a "$", after splitting fields that hold one and
 * padding message lines.
 */
#include "display.h"

#include <cstring>

#include "dos/services.h"

namespace zota {

void Display(const char* text) { dos::DisplayString(text); }

void DisplayField(const char* bytes, std::size_t count) {
  const char* end = bytes + count;
  for (const char* from = bytes;;) {
    // The last piece runs on to the "$" at bytes[count]: "A$B" goes out as "A", a written "$",
    // then "B".
    const void* dollar = std::memchr(from, '$', static_cast<std::size_t>(end - from));
    dos::DisplayString(from);
    if (!dollar) return;
    std::uint16_t written = 0;
    dos::WriteFile(dos::kStandardOutput, "$", 1, written);
    from = static_cast<const char*>(dollar) + 1;
  }
}

void DisplayIndentedLine(unsigned blanks, const char* text) {
  static char line[160];  // the longest message line is well below 80 columns
  const std::size_t length = std::strlen(text);
  // The blanks, the text and the 3 closing bytes must fit in 160.
  std::memset(line, ' ', blanks);
  std::memcpy(line + blanks, text, length);
  std::memcpy(line + blanks + length, "\r\n$", 3);
  dos::DisplayString(line);
}

}  // namespace zota
