#include "textlayout.h"

namespace screenkit::detail {

namespace {

// Splits one line (no line feed inside) by the word-wrap rule: a line ends
// after the last blank at or before the wrap column; a word longer than the
// width is cut.
void WrapLine(const std::string& text, int start, int length, int width, std::vector<LineSpan>& out) {
  while (length > width) {
    int cut = -1;
    for (int i = width; i >= 0; --i)
      if (text[start + i] == ' ') {
        cut = i + 1;
        break;
      }
    if (cut <= 0) cut = width;
    out.push_back(LineSpan{start, cut, false});
    start += cut;
    length -= cut;
  }
  out.push_back(LineSpan{start, length, false});
}

}  // namespace

std::vector<LineSpan> LayOut(const std::string& text, int wrap_width) {
  std::vector<LineSpan> lines;
  int start = 0;
  const int size = static_cast<int>(text.size());
  for (;;) {
    int end = start;
    while (end < size && text[end] != '\n') ++end;
    if (wrap_width > 0 && wrap_width < kNoWrap) WrapLine(text, start, end - start, wrap_width, lines);
    else lines.push_back(LineSpan{start, end - start, false});
    if (end >= size) break;
    lines.back().feed = true;
    start = end + 1;
  }
  return lines;
}

}  // namespace screenkit::detail
