// How a text buffer's characters fall into lines: line feeds end lines, and
// with a wrap width below 32000 a line is also word-wrapped.
#pragma once

#include <string>
#include <vector>

namespace screenkit::detail {

struct LineSpan {
  int start = 0;    // offset of the line's first character
  int length = 0;   // characters, not counting the line feed
  bool feed = false;  // ended by a line feed
};

inline constexpr int kNoWrap = 32000;

std::vector<LineSpan> LayOut(const std::string& text, int wrap_width);

}  // namespace screenkit::detail
