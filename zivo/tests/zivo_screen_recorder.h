// Keeps the in-memory screen as it stood each time a key was about to be
// read, with its colours and the cursor, so that a test can drive a whole
// run of screens with a list of keys and look at any of them afterwards.
#pragma once

#include "screenkit/headless.h"
#include "screenkit/keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zivo_test {

struct Screen {
  std::vector<std::string> rows;  // 25 rows of 80 characters, code page 437
  std::vector<std::vector<std::uint8_t>> attrs;
  int cursor_row = -1;
  int cursor_col = -1;
  std::string note;  // what the test's observer wrote down with the screen

  std::string text(int row, int col, int length) const { return rows[row].substr(col, length); }
  std::uint8_t attr(int row, int col) const { return attrs[row][col]; }
  // Row `row` from `col` on (`length` characters of it), blanks at its end
  // cut.
  std::string trimmed(int row, int col = 0, int length = -1) const {
    std::string s = length < 0 ? rows[row].substr(col) : rows[row].substr(col, length);
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  }
  bool shows(const std::string& words) const {
    return std::any_of(rows.begin(), rows.end(), [&](const std::string& r) { return r.find(words) != std::string::npos; });
  }
  // The row on which the words stand, -1 when none.
  int row_of(const std::string& words) const {
    for (std::size_t r = 0; r < rows.size(); ++r)
      if (rows[r].find(words) != std::string::npos) return static_cast<int>(r);
    return -1;
  }
  bool blank() const {
    return std::all_of(rows.begin(), rows.end(), [](const std::string& r) { return r.find_first_not_of(' ') == std::string::npos; });
  }
  std::string dump() const {
    std::string out;
    for (const std::string& r : rows) out += "|" + r + "|\n";
    return out;
  }
};

class ScreenRecorder {
 public:
  // Starts recording; `observe` (may be empty) is asked for a note with
  // each screen.
  static void start(std::function<std::string()> observe = {}) {
    screens().clear();
    observer() = std::move(observe);
    screenkit::headless::set_key_watch(&take);
  }
  static void stop() {
    screenkit::headless::set_key_watch(nullptr);
    observer() = {};
  }
  static std::vector<Screen>& screens() {
    static std::vector<Screen> all;
    return all;
  }
  // The screen before key i was read.
  static const Screen& before(std::size_t i) {
    static const Screen kNone{std::vector<std::string>(25, std::string(80, '?')),
                              std::vector<std::vector<std::uint8_t>>(25, std::vector<std::uint8_t>(80, 0)), -1, -1, ""};
    EXPECT_LT(i, screens().size()) << "no key " << i << " was read";
    return i < screens().size() ? screens()[i] : kNone;
  }
  static const Screen& after(std::size_t i) { return before(i + 1); }

 private:
  static std::function<std::string()>& observer() {
    static std::function<std::string()> observe;
    return observe;
  }
  static void take() {
    Screen screen;
    for (int r = 0; r < 25; ++r) {
      screen.rows.push_back(screenkit::headless::row_text(r));
      std::vector<std::uint8_t> row;
      for (int c = 0; c < 80; ++c) row.push_back(screenkit::headless::cell_attr(r, c));
      screen.attrs.push_back(row);
    }
    if (!screenkit::headless::cursor(&screen.cursor_row, &screen.cursor_col)) screen.cursor_row = screen.cursor_col = -1;
    if (observer()) screen.note = observer()();
    screens().push_back(screen);
  }
};

// Key lists with typed text and mouse presses:
// KeyList().typed("ab").then(key::F3).press(7, 39).
class KeyList {
 public:
  KeyList& then(unsigned k, int times = 1) {
    for (int i = 0; i < times; ++i) events_.push_back({false, k, 0, 0});
    return *this;
  }
  KeyList& typed(const std::string& text) {
    for (unsigned char c : text) then(key::OfChar(c));
    return *this;
  }
  KeyList& press(int row, int col) {
    events_.push_back({true, 0, row, col});
    return *this;
  }
  KeyList& then(const KeyList& more) {
    events_.insert(events_.end(), more.events_.begin(), more.events_.end());
    return *this;
  }
  void push() const {
    for (const Event& e : events_) {
      if (e.mouse) screenkit::headless::push_mouse(e.row, e.col);
      else screenkit::headless::push_key(e.key);
    }
  }
  std::size_t size() const { return events_.size(); }

 private:
  struct Event {
    bool mouse;
    unsigned key;
    int row, col;
  };
  std::vector<Event> events_;
};

}  // namespace zivo_test

