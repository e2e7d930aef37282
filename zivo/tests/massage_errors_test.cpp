// The error messages, printed and in their window.
#include "massage_errors.h"
#include "massage_style.h"
#include "screenkit/headless.h"
#include "screenkit/keys.h"
#include "zivo_headless_screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace headless = screenkit::headless;

TEST(ErrorTable, HoldsTheEightTextsWithoutLayoutCodes) {
  EXPECT_STREQ(error_table[kErrorInputNotFound], "Input file not found");
  EXPECT_STREQ(error_table[kErrorOutputDenied], "Access denied to output file");
  for (const char* text : error_table) {
    EXPECT_EQ(std::string(text).find_first_of("@%"), std::string::npos) << text;
  }
}

TEST(ShowError, PrintsTheMessageWhileZoomIsSet) {
  zoom = -1;
  const std::string before = headless::screen_utf8();
  testing::internal::CaptureStdout();
  show_error(kErrorInputNotFound);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Zivo (for Tabulon) error\nInput file not found\n");
  EXPECT_EQ(headless::screen_utf8(), before);
  zoom = 0;
}

// Where the message window stands: the rows of the double-line frame and
// its inside columns.
struct Frame {
  int top = -1, bottom = -1, left = -1, right = -1;
};

Frame find_frame() {
  Frame f;
  for (int row = 0; row < 25 && f.top < 0; ++row) {
    for (int col = 0; col < 80; ++col) {
      if (headless::cell_char(row, col) == 0xC9) {  // double-line top-left corner
        f.top = row;
        f.left = col;
        break;
      }
    }
  }
  if (f.top < 0) return f;
  for (f.right = f.left + 1; f.right < 80 && headless::cell_char(f.top, f.right) != 0xBB; ++f.right) {
  }
  for (f.bottom = f.top + 1; f.bottom < 25 && headless::cell_char(f.bottom, f.left) != 0xC8; ++f.bottom) {
  }
  return f;
}

TEST(ShowError, ShowsTheMessageWrappedAtTwentyColumnsInACentredFrame) {
  struct Case {
    std::int16_t number;
    std::vector<std::string> lines;
  } cases[] = {
      {kErrorNotDbf, {"Zivo does not ", "recognize input as a ", "DBF file"}},
      {kErrorNoType, {"Cannot output ", "without first ", "defining type"}},
      {kErrorInputNotFound, {"Input file not found"}},
  };
  for (const Case& c : cases) {
    sed_type window = open_error_window(c.number);
    const Frame f = find_frame();
    ASSERT_GE(f.top, 0) << c.lines[0];
    EXPECT_EQ(f.right - f.left - 1, 30) << c.lines[0];            // 30 columns inside
    EXPECT_LE(std::abs(f.left - (79 - f.right)), 1) << c.lines[0];  // centred across
    EXPECT_LE(std::abs(f.top - (24 - f.bottom)), 1) << c.lines[0];  // and down
    const int textRow = f.top + 1 + 2;
    const int textCol = f.left + 1 + 5;
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      const int row = textRow + static_cast<int>(i);
      EXPECT_EQ(headless::row_text(row, textCol, static_cast<int>(c.lines[i].size())), c.lines[i]);
      EXPECT_EQ(headless::row_text(row, textCol + static_cast<int>(c.lines[i].size()), 1), " ");
    }
    const int emptyRow = textRow + static_cast<int>(c.lines.size());
    EXPECT_EQ(headless::row_text(emptyRow, f.left + 1, 30), std::string(30, ' '));
    EXPECT_EQ(headless::row_text(emptyRow + 1, textCol + 5, 9), "Press ESC");
    EXPECT_EQ(headless::cell_attr(emptyRow + 1, textCol + 5), whchar);
    EXPECT_EQ(headless::cell_attr(f.top + 1, f.left + 1), whchar);
    obj_Close(window);
    EXPECT_EQ(find_frame().top, -1);
  }
}

// Without a terminal no key can close the window, and nobody sees it:
// standard error gets the message in the printed form, without the "Press
// ESC" that only the window needs.
TEST(ShowError, WithoutKeysStandardErrorGetsThePrintedFormAndTheWindowCloses) {
  headless::clear_queue();
  testing::internal::CaptureStderr();
  show_error(kErrorNoType);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Zivo (for Tabulon) error\nCannot output without first defining type\n");
  EXPECT_EQ(find_frame().top, -1);
}

// A batch run keeps its failures and prints them once the screen has closed:
// the window's message is gone once Esc has closed it.
TEST(FailureRecord, KeepsWindowMessagesAndOtherFailuresForStandardError) {
  keep_failure_record(true);
  headless::clear_queue();
  headless::push_key(key::Esc);
  testing::internal::CaptureStderr();
  show_error(kErrorOutputDenied);   // shown, and closed by the Esc
  show_error(kErrorNotDbf);         // no key left: closed at once
  note_failure("stopped by Esc: out.prn is incomplete");
  const std::string whileRunning = testing::internal::GetCapturedStderr();
  EXPECT_EQ(whileRunning, "");
  testing::internal::CaptureStderr();
  print_failure_record();
  print_failure_record();  // printed once
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Zivo (for Tabulon) error\nAccess denied to output file\n"
            "Zivo (for Tabulon) error\nZivo does not recognize input as a DBF file\n"
            "Zivo (for Tabulon) error\nstopped by Esc: out.prn is incomplete\n");
  keep_failure_record(false);
}

TEST(ShowError, OtherKeysLeaveTheWindowUpUntilEsc) {
  const std::string before = headless::screen_utf8();
  headless::clear_queue();
  headless::push_keys({key::Enter, key::F1, key::OfChar('q'), key::Esc, key::OfChar('z')});
  show_error(kErrorNoInput);
  EXPECT_EQ(headless::pending(), 1u);  // the key after Esc is the caller's
  EXPECT_EQ(headless::screen_utf8(), before);
  headless::clear_queue();
}

TEST(ShowError, IgnoresNumbersOutsideTheTable) {
  zoom = -1;
  testing::internal::CaptureStdout();
  show_error(8);
  show_error(-1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  zoom = 0;
}
