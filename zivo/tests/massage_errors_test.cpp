// The error messages, printed and in their window.
#include "massage_errors.h"
#include "massage_style.h"
#include "screenkit/headless.h"
#include "screenkit/keys.h"
#include "zivo_headless_screen.h"

#include <gtest/gtest.h>

#include <string>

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

TEST(ShowError, WrapsTheMessageAtTwentyColumnsAboveTheEscPrompt) {
  struct Case {
    std::int16_t number;
    std::string lines;
  } cases[] = {
      {kErrorNotDbf, "Zivo does not\nrecognize input as a\nDBF file\n\nPress ESC"},
      {kErrorNoType, "Cannot output\nwithout first\ndefining type\n\nPress ESC"},
  };
  for (const Case& c : cases) {
    headless::clear_queue();
    testing::internal::CaptureStderr();
    show_error(c.number);
    const std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_NE(shown.find(c.lines), std::string::npos) << shown;
  }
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
