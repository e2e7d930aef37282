// Which WIN.INI values name the trial's system book, and so its directory.
#include <gtest/gtest.h>

#include <string>

#include "uninstal_trial.h"

namespace zaptrial {
namespace {

// One value and the answer expected for it. The name becomes the last part of the test's name, so
// gtest needs it unique and made of letters and digits.
struct ValueCase {
  const char* name;
  const char* value;
  bool namesBook;
};

class NamesSystemBookTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(NamesSystemBookTest, OnlyADirectoryFollowedByTheBook) {
  // Both sides are plain bools, so the value is streamed to show which string failed.
  EXPECT_EQ(NamesSystemBook(GetParam().value), GetParam().namesBook) << GetParam().value;
}

// The near misses fix the rule that a separator must stand right before the nine characters of
// QLXSB.SBK, which must end the value: XQLXSB.SBK has a letter there, C:QLXSB.SBK a colon.
INSTANTIATE_TEST_SUITE_P(
    Values, NamesSystemBookTest,
    ::testing::Values(ValueCase{"BookInItsDirectory", "C:\\QLXDEMO\\QLXSB.SBK", true},
                      ValueCase{"AnyLetterCase", "c:\\qlxdemo\\QlxSb.sbk", true},
                      ValueCase{"ForwardSlash", "/home/user/trial/QLXSB.SBK", true},
                      ValueCase{"RootOfADrive", "C:\\QLXSB.SBK", true},
                      ValueCase{"TheDefaultDirectory", "C:\\QLXDEMO\\", false},
                      ValueCase{"TheBookWithoutADirectory", "QLXSB.SBK", false},
                      ValueCase{"ALongerNameEndingAlike", "C:\\QLXDEMO\\XQLXSB.SBK", false},
                      ValueCase{"AfterADriveWithoutSeparator", "C:QLXSB.SBK", false},
                      ValueCase{"AnotherBook", "C:\\TOOLBOOK\\TBSYS.SBK", false},
                      ValueCase{"TheBookAndMore", "C:\\QLXDEMO\\QLXSB.SBK.OLD", false},
                      ValueCase{"Short", "C:\\", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zaptrial
