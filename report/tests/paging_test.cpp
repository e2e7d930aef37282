// Paging: the lazy index, moves to pages, line counts, the page count, and
// the pages that odd rules make.
#include "report_fixture.h"

namespace qlxfile::testing {
namespace {

using ReportPaging = ReportTest;
using Lines = std::vector<std::string>;

TEST_F(ReportPaging, FormFeedPagesIndexedOnDemand) {
  const uint16_t h = Open(FormFeedPages(3));
  EXPECT_EQ(QLXFILEGETTOTALPAGES(h), 0u) << "nothing estimated before a move";
  // The move builds as far as page 2 and no further. The move to page 3 meets the end of the file,
  // which completes the index without a request for page 4.
  ASSERT_TRUE(QLXFILEGOTOPAGE(h, 2));
  char line[1025];
  EXPECT_EQ(QLXFILEGETLINE(h, line, sizeof line, 0), 1);
  EXPECT_STREQ(line, "P2-1") << "the page's first line, without its form feed";
  EXPECT_EQ(QLXFILEGETINDEXBUILTSOFAR(h), 2u);
  EXPECT_EQ(QLXFILEISINDEXALLBUILT(h), 0);
  ASSERT_TRUE(QLXFILEGOTOPAGE(h, 3));
  EXPECT_EQ(QLXFILEISINDEXALLBUILT(h), 1);
  EXPECT_EQ(QLXFILEGETTOTALPAGES(h), 3u);
  EXPECT_FALSE(QLXFILEGOTOPAGE(h, 4));
  EXPECT_EQ(Page(h, 1), (Lines{"P1-1", "P1-2", "P1-3"}));
  EXPECT_EQ(Page(h, 3), (Lines{"P3-1", "P3-2", "P3-3"}));
}

TEST_F(ReportPaging, MoveBeyondTheEndCompletesTheIndex) {
  const uint16_t h = Open(FormFeedPages(3));
  // A move that fails still does work: it reads to the end, so the page count is exact afterwards.
  EXPECT_FALSE(QLXFILEGOTOPAGE(h, 4));
  EXPECT_EQ(QLXFILEISINDEXALLBUILT(h), 1);
  EXPECT_EQ(QLXFILEGETTOTALPAGES(h), 3u);
  EXPECT_EQ(QLXFILEGETNOLINESINPAGE(h, 4), 0);
}

TEST_F(ReportPaging, PageZeroAndNegativePages) {
  const uint16_t h = Open(FormFeedPages(2));
  ASSERT_TRUE(QLXFILEGOTOPAGE(h, 2));
  // Page 0 is taken as page 1 by a move, but a line count for page 0 is 0. -1 arrives as
  // 0xFFFFFFFF and is refused by both.
  ASSERT_TRUE(QLXFILEGOTOPAGE(h, 0));
  char line[1025];
  QLXFILEGETLINE(h, line, sizeof line, 0);
  EXPECT_STREQ(line, "P1-1");
  EXPECT_EQ(QLXFILEGETNOLINESINPAGE(h, 0), 0);
  EXPECT_FALSE(QLXFILEGOTOPAGE(h, static_cast<uint32_t>(-1)));
  EXPECT_EQ(QLXFILEGETNOLINESINPAGE(h, static_cast<uint32_t>(-1)), 0);
}

struct RuleCase {
  const char* name;
  std::string bytes;
  WORD maxPageSize, trapLine, holeLines, headerLength;
  std::vector<Lines> pages;  // every page of the report, in order
  // Last and with a default, so that rows which do not test it can leave it out.
  WORD leadChars = 0;
};

std::string Numbered(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "L" + std::to_string(i) + "\n";
  return text;
}
// Both ends are included: NumberedRange(64, 126) is 63 lines, matching the names that Numbered
// writes.
Lines NumberedRange(int from, int to) {
  Lines lines;
  for (int i = from; i <= to; ++i) lines.push_back("L" + std::to_string(i));
  return lines;
}

// A trap line of n carries the last n lines over to the next page: 66 - 3 = 63, so 150 lines make
// pages of 63, 63 and 24. A header does the same for the n lines above it, so T1 and T2 open the
// page of their HEADER. A header length of 6 pads short lines to six characters. Rows that do not
// test hole lines give 65535, which these short reports do not reach.
const RuleCase kRuleCases[] = {
    {"BySize", Numbered(150), 66, 0, 65535, 0, {NumberedRange(1, 66), NumberedRange(67, 132), NumberedRange(133, 150)}},
    {"TrapLineMovesLinesDown", Numbered(150), 66, 3, 65535, 0,
     {NumberedRange(1, 63), NumberedRange(64, 126), NumberedRange(127, 150)}},
    {"HeaderWithTrap",
     "T1\nT2\nHEADER\na\nb\nc\nT1\nT2\nHEADER\nd\ne\n",
     66, 2, 65535, 6,
     {{"T1    ", "T2    ", "HEADER", "a     ", "b     ", "c     "}, {"T1    ", "T2    ", "HEADER", "d     ", "e     "}}},
    {"TrapLineWithFormFeeds", "a\nb\nc\n\fd\ne\n\ff\n", 66, 1, 65535, 0, {{"a", "b"}, {"c", "d"}, {"e", "f"}}},
    // The page begins after the form feed, so its first line, read again
    // from there, loses one more leading character.
    {"LeadCharsWithFormFeedInThem", "1a\n1b\n\fc\n1d\n", 66, 0, 65535, 0, {{"a", "b"}, {"", "d"}}, 1},
    {"HoleLines", "a\nb\nc\n\nd\ne\n", 66, 0, 2, 0, {{"a", "b", "c"}, {"", "d", "e"}}},
    // A break on the second line that falls on an empty line is not taken;
    // the lines before it stay on the page.
    {"EmptyBreakOnSecondLineNotTaken", "a\n\f\nb\nc\n\fd\n", 66, 0, 65535, 0, {{"a", "", "b", "c"}, {"d"}}},
    {"EmptyBreakBySizeNotTaken", "a\n\nb\nc\n", 1, 0, 65535, 0, {{"a", "", "b"}, {"c"}}},
    // A maximum page size of 0 gives pages of one line, not endless empty
    // pages at the first line.
    {"MaxPageSizeZero", "a\nb\nc\n", 0, 0, 65535, 0, {{"a"}, {"b"}, {"c"}}},
    // A trap line at or above the maximum cannot apply.
    {"TrapAtMaximum", Numbered(5), 2, 2, 65535, 0, {NumberedRange(1, 2), NumberedRange(3, 4), NumberedRange(5, 5)}},
    {"TrapAboveMaximum", Numbered(5), 2, 9, 65535, 0, {NumberedRange(1, 2), NumberedRange(3, 4), NumberedRange(5, 5)}},
};

class ReportPagingRules : public ReportTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(ReportPagingRules, PagesReadBackExactly) {
  const RuleCase& c = GetParam();
  const uint16_t h = Open(c.bytes);
  // The rules are set before the first move, because pages already indexed keep the rules they
  // were built under.
  QLXFILESETMAXPAGESIZE(h, c.maxPageSize);
  QLXFILESETTRAPLINE(h, c.trapLine);
  QLXFILESETHOLEPAGELINES(h, c.holeLines);
  QLXFILESETLEADCTRLCHARS(h, c.leadChars);
  if (c.headerLength != 0) {
    QLXFILESETPAGEHEADERLENGTH(h, c.headerLength);
    // The lambda captures nothing, so it converts to the plain function pointer that the call
    // takes. It answers nonzero for a line that begins with HEADER.
    QLXFILESETTESTPAGEHEADERFUNCTION(h, [](const char* line) -> uint16_t { return std::strncmp(line, "HEADER", 6) == 0; });
  }
  for (std::size_t p = 0; p < c.pages.size(); ++p) {
    EXPECT_EQ(Page(h, static_cast<uint32_t>(p + 1)), c.pages[p]) << "page " << p + 1;
  }
  // One move past the last expected page shows that the rules made no extra page, and it makes the
  // count below final.
  EXPECT_FALSE(QLXFILEGOTOPAGE(h, static_cast<uint32_t>(c.pages.size() + 1)));
  EXPECT_EQ(QLXFILEGETTOTALPAGES(h), c.pages.size());
  // Read again from the index, backwards: the entries describe the pages.
  for (std::size_t p = c.pages.size(); p >= 1; --p) {
    EXPECT_EQ(Page(h, static_cast<uint32_t>(p)), c.pages[p - 1]) << "page " << p << " again";
  }
}

INSTANTIATE_TEST_SUITE_P(Rules, ReportPagingRules, ::testing::ValuesIn(kRuleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReportPaging, EstimateFromBytesPerPage) {
  // The estimate is the report's length divided by the bytes per indexed page, truncated, plus
  // one: 10000 / 2500 + 1 = 5, and 10000 / 9000 + 1 = 2. When the page ends exactly at the end of
  // the file the sum still gives 2.
  struct EstimateCase {
    DWORD pageEnd, length;
    LONG expected;
  } cases[] = {{2500, 10000, 5}, {9000, 10000, 2}, {10000, 10000, 2}};
  for (const EstimateCase& c : cases) {
    const uint16_t h = Open(std::string(c.length, 'x'));
    ReportFile* report = Report(h);
    // The state after one indexed page is set by hand, so that the sum can be tested without
    // reading pages.
    report->m_lIndexBuiltSoFar = 1;
    report->m_pPageIndex->GetEntry(1)->m_lEnd = c.pageEnd;
    report->EstimateTotalPages();
    EXPECT_EQ(report->m_lTotalPages, c.expected) << c.pageEnd;
  }
}

TEST_F(ReportPaging, TotalPagesIsAnEstimateUntilTheEnd) {
  const uint16_t h = Open(FormFeedPages(10));
  ASSERT_TRUE(QLXFILEGOTOPAGE(h, 1));
  // 189 bytes, the first page 18 of them: 10.5 pages, truncated, plus one.
  EXPECT_EQ(QLXFILEGETTOTALPAGES(h), 11u);
  // The estimate is one more than the true 10 pages. Callers may rely on the count only once the
  // index is complete.
  EXPECT_EQ(QLXFILEISINDEXALLBUILT(h), 0);
}

TEST_F(ReportPaging, RebuildStartsOver) {
  const uint16_t h = Open(Numbered(10));
  QLXFILESETMAXPAGESIZE(h, 5);
  // Ten lines make two pages of five. The failed move to page 3 completes the index, which gives
  // the rebuild something to clear.
  ASSERT_TRUE(QLXFILEGOTOPAGE(h, 3) == FALSE);
  EXPECT_EQ(QLXFILEGETTOTALPAGES(h), 2u);
  // The rebuild only forgets the index and the count; the next move builds again, under the rules
  // in force by then.
  EXPECT_EQ(QLXFILEREBUILDINDEX(h), 0);
  EXPECT_EQ(QLXFILEISINDEXALLBUILT(h), 0);
  EXPECT_EQ(QLXFILEGETINDEXBUILTSOFAR(h), 0u);
  EXPECT_EQ(QLXFILEGETTOTALPAGES(h), 0u);
  QLXFILESETMAXPAGESIZE(h, 3);
  EXPECT_EQ(Page(h, 2), NumberedRange(4, 6)) << "built again under the new rule";
}

TEST_F(ReportPaging, SettingsChangeKeepsIndexedPages) {
  const uint16_t h = Open(Numbered(10));
  QLXFILESETMAXPAGESIZE(h, 5);
  ASSERT_TRUE(QLXFILEGOTOPAGE(h, 1));
  // The new maximum applies from the first page not yet indexed. Page 1 keeps its five lines, and
  // page 2 starts at L6 with two.
  QLXFILESETMAXPAGESIZE(h, 2);
  EXPECT_EQ(Page(h, 1), NumberedRange(1, 5));
  EXPECT_EQ(Page(h, 2), NumberedRange(6, 7));
}

TEST_F(ReportPaging, BuildsNoFurtherThanAsked) {
  const uint16_t h = Open(FormFeedPages(50));
  ASSERT_TRUE(QLXFILEGOTOPAGE(h, 7));
  EXPECT_EQ(QLXFILEGETINDEXBUILTSOFAR(h), 7u);
  // Asking for a line count is not a plain read: it builds the index up to that page, here from 7
  // to 9.
  EXPECT_EQ(QLXFILEGETNOLINESINPAGE(h, 9), 3);
  EXPECT_EQ(QLXFILEGETINDEXBUILTSOFAR(h), 9u);
}

}  // namespace
}  // namespace qlxfile::testing
