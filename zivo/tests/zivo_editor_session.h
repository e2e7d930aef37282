// Runs a layout editor on the in-memory screen with a list of keys and keeps
// the screen as it stood before each key was read, so that a test can look
// at the editor after any of its keys.
#pragma once

#include "borrow.h"
#include "massage_settings.h"
#include "prteds_editors.h"
#include "screenkit/headless.h"
#include "screenkit/keys.h"
#include "zivo_headless_screen.h"
#include "zivo_test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zivo_test {

// The editor's text on the screen: rows 5 to 16 from column 3, 76 wide.
constexpr int kTextTop = 5;
constexpr int kTextLeft = 3;
constexpr int kTextWidth = 76;
constexpr int kTextRows = 12;

// The screen as it stood before one key was read.
struct Shot {
  std::vector<std::string> rows;  // 25 rows, code page 437
  int cursor_row = -1;
  int cursor_col = -1;
  std::uint8_t corner_attr = 0;

  std::string corner() const { return rows[0].substr(75, 5); }
  // Row r of the editor's view, blanks at its end cut.
  std::string text(int r) const { return trimmed(rows[kTextTop + r].substr(kTextLeft, kTextWidth)); }
  // The instructions: the title rows between the frame and the separator.
  std::string title(int line) const { return trimmed(rows[2 + line].substr(1, 78)); }
  bool shows(const std::string& words) const {
    return std::any_of(rows.begin(), rows.end(), [&](const std::string& r) { return r.find(words) != std::string::npos; });
  }
  static std::string trimmed(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  }
};

// Key lists: Keys().add(key::Tab, 10).add(key::Enter).
class Keys {
 public:
  Keys& add(unsigned k, int times = 1) {
    for (int i = 0; i < times; ++i) keys_.push_back(k);
    return *this;
  }
  Keys& add(const Keys& more) {
    keys_.insert(keys_.end(), more.keys_.begin(), more.keys_.end());
    return *this;
  }
  const std::vector<unsigned>& list() const { return keys_; }
  std::size_t size() const { return keys_.size(); }

 private:
  std::vector<unsigned> keys_;
};

// A text whose characters tell their place: 62 letters and digits in turn.
inline std::string pattern(std::size_t n) {
  static const std::string kSigns = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string text;
  for (std::size_t i = 0; i < n; ++i) text += kSigns[i % kSigns.size()];
  return text;
}

// A number as the status line's corner shows it: right-aligned in 5.
inline std::string corner_of(long n) {
  const std::string digits = std::to_string(n);
  return std::string(5 - digits.size(), ' ') + digits;
}

// The line feed as the editor shows it, at the end of the line it ends.
const std::string kFeed = "\x14";
const std::string kDot = "\xFA";

class EditorSession : public ::testing::Test {
 protected:
  void SetUp() override {
    screenkit::headless::clear_queue();
    HeadlessScreen::use_colour_style();
    open_status_line();
    type = kTypeNone;
    no_return_width = 0;
    max_lines = 0;
    std::fill(std::begin(subrec_width), std::end(subrec_width), std::int16_t{0});
    cutplace = 0;
    temp_no_return_width = 0;
    shots().clear();
    screenkit::headless::set_key_watch(&take_shot);
  }
  void TearDown() override {
    screenkit::headless::set_key_watch(nullptr);
    screenkit::headless::clear_queue();
    close_status_line();
    tex.close();
  }

  // The input file, opened as the Input command leaves it (no record
  // length, no sub-record lines), and its type.
  void open_input(const std::string& bytes, std::int16_t inputType) {
    write_file("editor_input.bin", bytes);
    infile = "editor_input.bin";
    ASSERT_TRUE(tex.open(infile, "rb"));
    no_return_width = 0;
    max_lines = 0;
    type = inputType;
  }

  // Runs the editor with the keys (Esc follows when they run out).
 public:
  int run(int (*editor)(), const Keys& keys) {
    shots().clear();
    for (unsigned k : keys.list()) screenkit::headless::push_key(k);
    bells_before_ = screenkit::headless::bell_count();
    const int result = editor();
    EXPECT_EQ(screenkit::headless::pending(), 0u) << "keys left over";
    return result;
  }

  // The screen before key i was read: before(0) as the editor opened.
  static const Shot& before(std::size_t i) {
    static const Shot kNone{std::vector<std::string>(25, std::string(80, '?'))};
    EXPECT_LT(i, shots().size()) << "no key " << i << " was read";
    return i < shots().size() ? shots()[i] : kNone;
  }
  // The screen once key i had been handled.
  static const Shot& after(std::size_t i) { return before(i + 1); }
  unsigned bells() const { return screenkit::headless::bell_count() - bells_before_; }

  static std::vector<Shot>& shots() {
    static std::vector<Shot> all;
    return all;
  }

 private:
  static void take_shot() {
    Shot shot;
    for (int r = 0; r < 25; ++r) shot.rows.push_back(screenkit::headless::row_text(r));
    if (!screenkit::headless::cursor(&shot.cursor_row, &shot.cursor_col)) shot.cursor_row = shot.cursor_col = -1;
    shot.corner_attr = screenkit::headless::cell_attr(0, 75);
    shots().push_back(shot);
  }
  unsigned bells_before_ = 0;
};

}  // namespace zivo_test
