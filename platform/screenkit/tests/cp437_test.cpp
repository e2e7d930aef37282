// Host texts shown in code page 437.
#include <gtest/gtest.h>

#include <string>

#include "screenkit/cp437.h"

namespace {

struct ShownCase {
  // Becomes the test's name, so each label must be unique and made of letters, digits and
  // underscores only.
  const char* label;
  std::string host;
  std::string shown;
};

class Utf8Shown : public ::testing::TestWithParam<ShownCase> {};

TEST_P(Utf8Shown, InCodePage437WithAStandInForWhatItCannotShow) {
  EXPECT_EQ(screenkit::Utf8ToCp437(GetParam().host), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8Shown,
    ::testing::Values(ShownCase{"plain", "REPORT.PRN", "REPORT.PRN"},
                      ShownCase{"accented", "caf\xC3\xA9.txt", "caf\x82.txt"},
                      ShownCase{"box_drawing", "\xE2\x94\x8C", "\xDA"},
                      ShownCase{"control_bytes", "a\nb\tc\x01", "a?b?c?"},
                      ShownCase{"delete", "x\x7Fy", "x?y"},
                      ShownCase{"not_in_the_code_page", "\xE2\x82\xAC" "5", "?5"},
                      ShownCase{"four_byte_character", "\xF0\x9F\x98\x80!", "?!"},
                      ShownCase{"latin1_byte", "na\xEFve", "na?ve"},
                      ShownCase{"cut_short_at_the_end", "ab\xC3", "ab?"},
                      ShownCase{"overlong_slash", "\xC0\xAF", "??"},
                      ShownCase{"surrogate", "\xED\xA0\x80", "???"}),
    [](const ::testing::TestParamInfo<ShownCase>& info) { return std::string(info.param.label); });

}  // namespace
