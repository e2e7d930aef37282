// The page search: a range of pages, forward or backward, for a text.
#include <cstring>

#include "report_file.h"

namespace qlxfile {
namespace {

constexpr unsigned char LowerAscii(unsigned char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

// Only the letters A to Z fold; bytes from 128 on compare exactly.
bool LineHolds(const char* line, const char* text, std::size_t textLength, bool matchCase) {
  const std::size_t lineLength = std::strlen(line);
  if (lineLength < textLength) return false;
  if (textLength == 0) return true;
  if (matchCase) {
    for (const char* at = line; at + textLength <= line + lineLength; ++at) {
      at = static_cast<const char*>(std::memchr(at, text[0], lineLength - textLength + 1 - (at - line)));
      if (at == nullptr) return false;
      if (std::memcmp(at, text, textLength) == 0) return true;
    }
    return false;
  }
  const auto* bytes = reinterpret_cast<const unsigned char*>(line);
  const auto* wanted = reinterpret_cast<const unsigned char*>(text);
  for (std::size_t p = 0; p + textLength <= lineLength; ++p) {
    std::size_t k = 0;
    while (k < textLength && LowerAscii(bytes[p + k]) == LowerAscii(wanted[k])) ++k;
    if (k == textLength) return true;
  }
  return false;
}

}  // namespace

BOOL ReportFile::FindPageWithString(LPCSTR text, WORD size, LONG start, WORD, WORD matchCase, LONG range,
                                    WORD forward, DWORD* found) {
  if (text == nullptr) return FALSE;
  const std::size_t textLength = std::strlen(text);
  if (textLength > static_cast<WORD>(size - 1)) return FALSE;
  const LONG step = forward != 0 ? 1 : -1;
  // The bounds in 64 bits: start ± range in 32 would wrap for the far ends.
  const long long last = static_cast<long long>(start) + (forward != 0 ? range : -static_cast<long long>(range));
  char line[kLineBufferSize];
  bool matched = false;
  LONG page = start;
  for (;;) {
    if (forward != 0 ? page > last : page < last) break;
    if (!GoToPage(page)) break;
    const WORD lines = GetLinesInPage(page);
    for (WORD number = 0; number < lines; ++number) {
      if (GetLine(line, kLineBufferSize, number) == 0) break;
      if (!matched) matched = LineHolds(line, text, textLength, matchCase != 0);
    }
    if (matched) break;
    if (page == (forward != 0 ? INT32_MAX : INT32_MIN)) break;
    page += step;
  }
  if (!matched) return FALSE;
  if (found != nullptr) *found = static_cast<DWORD>(page);
  return TRUE;
}

}  // namespace qlxfile
