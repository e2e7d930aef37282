/*
 * Pads, cuts and shifts C strings in place and returns the same pointer, so each buffer must hold
 * the requested width plus the terminating zero. Word wrapping instead builds a new malloc'd
 * string, which the caller releases with ofree.
 */
#include "screenkit/strtools.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "textlayout.h"

char* strfill(char* dest, char c, int n) {
  if (!dest) return dest;
  if (n < 0) n = 0;
  std::memset(dest, c, static_cast<size_t>(n));
  dest[n] = '\0';
  return dest;
}

char* strpad(char* s, int width) {
  if (!s) return s;
  if (width < 0) width = 0;
  size_t length = std::strlen(s);
  for (size_t i = length; i < static_cast<size_t>(width); ++i) s[i] = ' ';
  s[width] = '\0';
  return s;
}

// Keeps the right end: with width 5 "abc" becomes two blanks and "abc", with width 2 it becomes
// "bc".
char* strright(char* s, int width) {
  if (!s) return s;
  if (width < 0) width = 0;
  std::string text = s;
  if (text.size() > static_cast<size_t>(width)) text = text.substr(text.size() - width);
  text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
  std::memcpy(s, text.c_str(), text.size() + 1);
  return s;
}

char* strpreclip(char* s) {
  if (!s) return s;
  size_t blanks = std::strspn(s, " ");
  std::memmove(s, s + blanks, std::strlen(s + blanks) + 1);
  return s;
}

char* strwrap(const char* text, int* lines, int width) {
  std::string in = text ? text : "";
  auto spans = screenkit::detail::LayOut(in, width > 0 ? width : 1);
  std::string out;
  for (size_t i = 0; i < spans.size(); ++i) {
    // Spans leave out line feeds, so one is put back between lines, whether the break was typed or
    // wrapped.
    if (i) out += '\n';
    out.append(in, static_cast<size_t>(spans[i].start), static_cast<size_t>(spans[i].length));
  }
  if (lines) *lines = static_cast<int>(spans.size());
  char* copy = static_cast<char*>(std::malloc(out.size() + 1));
  if (!copy) return nullptr;
  std::memcpy(copy, out.c_str(), out.size() + 1);
  return copy;
}

void ofree(void* p) { std::free(p); }
