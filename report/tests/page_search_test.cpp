// The page search: ranges both ways, letter case, refused texts.
#include "report_fixture.h"

namespace qlxfile::testing {
namespace {

// Four pages; page p holds "page p" and, on page 2 only, "Total 12" and
// "\x90" (É in the OEM set).
std::string FourPages() {
  // The hex escapes end where they should because t and the backslash are not hex digits; a letter
  // from a to f after \x90 would be read as part of it.
  return "page 1\r\nplain\r\n\fpage 2\r\nTotal 12\r\n\x90t\xe9\r\n\fpage 3\r\nplain\r\n\fpage 4\r\nlast words\r\n";
}

struct SearchCase {
  const char* name;
  const char* text;
  // The size of the caller's buffer, with room for the closing zero: "las" fits in 4, while "ABC"
  // in 3 is refused. 0 turns the check off.
  WORD size;
  uint32_t start;
  WORD matchCase;
  // Pages to go beyond the start page, so 0 searches the start page alone. Signed here, though the
  // call takes it unsigned: -1 arrives as 0xFFFFFFFF and still counts as negative.
  int32_t range;
  WORD forward;
  int16_t found;     // the result
  uint32_t page;     // the page written, when found
};

// Ranges that run past page 4 or below page 1 end there without an error. The line is converted
// from the OEM set before it is compared, so \xc9 finds the byte \x90. Folding covers ASCII
// letters alone, so \xe9 does not match that \xc9.
const SearchCase kSearchCases[] = {
    {"ForwardFindsPage2", "Total", 260, 1, 0, 10, 1, TRUE, 2},
    {"FoldsAsciiCase", "total", 260, 1, 0, 10, 1, TRUE, 2},
    {"MatchCaseRefusesOtherCase", "total", 260, 1, 1, 10, 1, FALSE, 0},
    {"MatchCaseFindsSameCase", "Total", 260, 1, 1, 10, 1, TRUE, 2},
    {"AccentedLettersDoNotFold", "\xe9", 260, 1, 0, 10, 1, FALSE, 0},
    {"AnsiTextMatchesConvertedLine", "\xc9", 260, 1, 0, 10, 1, TRUE, 2},
    {"RangeZeroSearchesStartOnly", "Total", 260, 1, 0, 0, 1, FALSE, 0},
    {"RangeZeroOnTheRightPage", "Total", 260, 2, 0, 0, 1, TRUE, 2},
    {"BackwardFromThree", "Total", 260, 3, 0, 5, 0, TRUE, 2},
    {"BackwardStopsBelowPage1", "nowhere", 260, 3, 0, 5, 0, FALSE, 0},
    {"ForwardToTheEnd", "last", 260, 2, 0, 10, 1, TRUE, 4},
    {"NegativeRangeSearchesNothing", "page", 260, 2, 0, -1, 1, FALSE, 0},
    {"TextAsLongAsItsBufferRefused", "ABC", 3, 1, 0, 10, 1, FALSE, 0},
    {"TextThatFitsIsSearched", "las", 4, 1, 0, 10, 1, TRUE, 4},
    {"SizeZeroSetsNoLimit", "Total", 0, 1, 0, 10, 1, TRUE, 2},
    {"EmptyTextMatchesFirstLine", "", 1, 3, 0, 0, 1, TRUE, 3},
    // A range meant as "all pages" does not wrap around and search nothing.
    {"HugeRangeReachesTheEnd", "last", 260, 1, 0, 0x7FFFFFFF, 1, TRUE, 4},
};

class ReportSearch : public ReportTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(ReportSearch, FindsThePage) {
  const SearchCase& c = GetParam();
  const uint16_t h = Open(FourPages());
  // 777 is no page of this report, so a write on failure would show.
  uint32_t page = 777;
  EXPECT_EQ(QLXFILEFINDPAGEWITHSTRING(h, c.text, c.size, c.start, 0, c.matchCase, static_cast<uint32_t>(c.range),
                                      c.forward, &page),
            c.found);
  EXPECT_EQ(page, c.found ? c.page : 777u) << "the found page is written only on success";
}

INSTANTIATE_TEST_SUITE_P(Cases, ReportSearch, ::testing::ValuesIn(kSearchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A null text and a handle that was not opened both give FALSE and leave the caller's page number
// as it was.
TEST_F(ReportTest, SearchRefusesNullTextAndClosedHandle) {
  const uint16_t h = Open(FourPages());
  uint32_t page = 5;
  EXPECT_FALSE(QLXFILEFINDPAGEWITHSTRING(h, nullptr, 0, 1, 0, 0, 10, 1, &page));
  EXPECT_FALSE(QLXFILEFINDPAGEWITHSTRING(999, "page", 0, 1, 0, 0, 10, 1, &page));
  EXPECT_EQ(page, 5u);
}

TEST_F(ReportTest, SearchComparesThePaddedLine) {
  const uint16_t h = Open("ab\r\ncd\r\n");
  QLXFILESETPAGEHEADERLENGTH(h, 8);
  uint32_t page = 0;
  // The file's line is just "cd". The header length of 8 pads it with blanks, and without that the
  // three blanks in the search text would find nothing.
  EXPECT_TRUE(QLXFILEFINDPAGEWITHSTRING(h, "cd   ", 0, 1, 0, 0, 0, 1, &page));
}

}  // namespace
}  // namespace qlxfile::testing
