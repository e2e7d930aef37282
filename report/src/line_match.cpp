/*
 * Finds the first of a sequence of lines that holds a search text. Lines arrive singly through
 * Look or as already searched runs through SeeRun; both advance one shared count, so calls must
 * follow the order of the lines. After a match, lines are only counted.
 */
#include "line_match.h"

#include "plain_run.h"

namespace qlxfile {
namespace {

constexpr bool IsAsciiLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr unsigned char LowerAscii(unsigned char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

}  // namespace

LineMatch::LineMatch(const char* text, std::size_t length, bool matchCase) : text_(text, length) {
  if (!matchCase) {
    for (char& c : text_) c = static_cast<char>(LowerAscii(static_cast<unsigned char>(c)));
  }
  // Points into text_, so it is set after the folding.
  keys_.text = reinterpret_cast<const unsigned char*>(text_.data());
  keys_.length = text_.size();
  keys_.matchCase = matchCase;
  for (const char c : text_) {
    if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) keys_.plain = false;
  }
  if (text_.empty()) return;
  keys_.firstKey = static_cast<unsigned char>(text_.front());
  keys_.lastKey = static_cast<unsigned char>(text_.back());
  // ASCII cases differ only in this bit: 'A' is 0x41, 'a' 0x61.
  if (!matchCase && IsAsciiLetter(keys_.firstKey)) keys_.firstFold = 0x20;
  if (!matchCase && IsAsciiLetter(keys_.lastKey)) keys_.lastFold = 0x20;
}

void LineMatch::Look(const char* line, std::size_t length) {
  if (!found_ && LineHoldsText(keys_, line, length)) {
    found_ = true;
    firstMatch_ = linesSeen_;
  }
  ++linesSeen_;
}

// A firstMatch of lines or more means none. After 100 lines, a run of 20 matching at 7 gives 107.
void LineMatch::SeeRun(std::size_t lines, std::size_t firstMatch) {
  if (!found_ && firstMatch < lines) {
    found_ = true;
    firstMatch_ = linesSeen_ + firstMatch;
  }
  linesSeen_ += lines;
}

}  // namespace qlxfile
