// The letter case of DOS names: only the letters A to Z have two cases, so
// the bytes of the host's UTF-8 names, and whatever locale the program has
// set, change nothing about which names are the same.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace dos {

inline char SmallLetter(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
inline char CapitalLetter(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

inline bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return SmallLetter(x) == SmallLetter(y); });
}

inline std::string InSmallLetters(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = SmallLetter(c);
  return out;
}

}  // namespace dos
