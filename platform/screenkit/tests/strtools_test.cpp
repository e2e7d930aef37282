// The kit's text helpers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "screenkit/strtools.h"

namespace {

// Checks the text helpers on small tables of input and expected output. strwrap differs from the
// others: it returns a new string, gives the number of lines through a pointer, and its result is
// released with ofree.
TEST(ScreenkitStrings, FillPadRightAndPreclip) {
  char buf[32];
  EXPECT_STREQ(strfill(buf, ' ', 5), "     ");
  EXPECT_STREQ(strfill(buf, 'x', 0), "");

  struct Case {
    const char* text;
    int width;
    const char* padded;
    const char* right;
  } cases[] = {
      {"ab", 5, "ab   ", "   ab"},
      {"abcdefg", 4, "abcd", "defg"},
      {"", 3, "   ", "   "},
      {"exact", 5, "exact", "exact"},
  };
  for (const Case& c : cases) {
    std::strcpy(buf, c.text);
    EXPECT_STREQ(strpad(buf, c.width), c.padded);
    // Copied afresh because strpad works on the same buffer: cut to "abcd", it could no longer
    // give "defg".
    std::strcpy(buf, c.text);
    EXPECT_STREQ(strright(buf, c.width), c.right);
  }
  std::strcpy(buf, "   lead and trail  ");
  EXPECT_STREQ(strpreclip(buf), "lead and trail  ");
}

TEST(ScreenkitStrings, WrapMakesANewCopyAndCountsLines) {
  struct Case {
    const char* text;
    int width;
    const char* wrapped;
    int lines;
  } cases[] = {
      {"short", 10, "short", 1},
      {"Settings for ASCII delimited input", 21, "Settings for ASCII \ndelimited input", 2},
      {"abcdefghij", 4, "abcd\nefgh\nij", 3},
      {"one\ntwo", 20, "one\ntwo", 2},
      {"", 5, "", 1},
  };
  for (const Case& c : cases) {
    int lines = 0;
    // A line breaks after a blank, which stays before the feed; ten letters without one are cut at
    // 4, 8 and 10. Empty text still counts as one line.
    char* copy = strwrap(c.text, &lines, c.width);
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy, c.wrapped) << c.text;
    EXPECT_EQ(lines, c.lines) << c.text;
    ofree(copy);
  }
}

}  // namespace
