// The page search's look at the display lines of one page, as they are
// read: which line first holds the text.
#pragma once

#include <cstddef>
#include <string>

#include "win16/windows.h"

namespace qlxfile {

using namespace win16;

// The text as the vector scan for it takes it: candidates are the places
// where the text's first and last bytes stand at the right distance (either
// letter case of an ASCII letter when case does not count: the 0x20 bit set
// on both sides matches a letter and its capital, and no other byte), then
// compared in full.
struct MatchKeys {
  const unsigned char* text = nullptr;  // folded to lower case when case does not count
  std::size_t length = 0;
  bool matchCase = false;
  bool plain = true;  // every byte 32 to 126, as in a plain line
  unsigned char firstKey = 0, lastKey = 0;
  unsigned char firstFold = 0, lastFold = 0;  // 0x20 where that byte is a letter that folds
};

class LineMatch {
 public:
  LineMatch(const char* text, std::size_t length, bool matchCase);
  LineMatch(const LineMatch&) = delete;
  LineMatch& operator=(const LineMatch&) = delete;

  // A new page: its lines are numbered from 0 again.
  void StartPage() {
    linesSeen_ = 0;
    found_ = false;
  }
  // The next display line of the page, `length` characters.  Once a line
  // has matched, the later ones are only counted.
  void Look(const char* line, std::size_t length);
  // The keys for a run of lines compared at once, or null once a line of
  // the page has matched.
  const MatchKeys* KeysWhileUnfound() const { return found_ ? nullptr : &keys_; }
  // The next `lines` lines of the page, of which the one numbered
  // `firstMatch` within them first held the text (none when it is not below
  // `lines`).
  void SeeRun(std::size_t lines, std::size_t firstMatch);
  // Whether one of the page's first `lines` lines held the text.
  bool FoundWithin(WORD lines) const { return found_ && firstMatch_ < lines; }

 private:
  std::string text_;
  MatchKeys keys_;
  std::size_t linesSeen_ = 0;
  std::size_t firstMatch_ = 0;
  bool found_ = false;
};

}  // namespace qlxfile
