// Names that Windows matches in any letter case: profile sections and keys,
// DDE services and topics.  Letters are the ASCII ones, as those matches go.
#pragma once

#include <string_view>

namespace win16 {

inline bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; };
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

}  // namespace win16
