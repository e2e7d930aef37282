// The line reader: raw lines of every shape to display lines and results.
#include <utility>

#include "report_fixture.h"

namespace qlxfile::testing {
namespace {

// Writes small reports to disk, opens them with ReportFile and checks what successive ReadLine
// calls give. The result is 1 for a line, 2 for a line that begins a page and 0 at the end. The
// table test covers cases that text and result describe fully, with the settings put straight into
// the report's members before the first read. The tests on the second fixture follow what lasts
// between calls: the offsets of line and page starts, the stream position and the long-line
// warning.
struct LineCase {
  const char* name;
  std::string bytes;
  std::vector<std::pair<int, std::string>> lines;  // result and text, until 0
  // Characters dropped from the front of a line; a negative number drops none.
  std::int16_t lead = 0;
  // Pads shorter lines with blanks to this length and, when not 0, stops form feeds from breaking
  // pages.
  WORD headerLength = 0;
  // Passed unchanged to each ReadLine of the case; at 66 even a plain line begins a page.
  WORD lineNumber = 0;
};

// Defined before the table because its initialisers use them, and objects in one source file are
// initialised in order.
const std::string k300(300, 'x');
const std::string k600(600, 'y');

// Bytes with a NUL inside are given with their length, as the string would otherwise end at the
// NUL. Tab stops are 8 columns apart, so AB and a tab give AB and six blanks. A line of 300 is cut
// to 256 and its rest dropped, but one of 600 comes in two pieces: the second has 85 characters,
// so the first used up 600 - 85 = 515.
const LineCase kLineCases[] = {
    {"CrLf", "ABC\r\n", {{1, "ABC"}}},
    {"Lf", "ABC\n", {{1, "ABC"}}},
    {"TabAtStart", "\tX\n", {{1, "        X"}}},
    {"TabToNextStop", "AB\tZ\n", {{1, "AB      Z"}}},
    {"OverprintUnderscoreKeeps", "ABC\r___\n", {{1, "ABC"}}},
    {"OverprintReplaces", "ABC\rX\n", {{1, "XBC"}}},
    {"OverprintSame", "ABC\rABC\rABC\n", {{1, "ABC"}}},
    {"OverprintShorterKeepsTail", "ABCDEF\rXY\n", {{1, "XYCDEF"}}},
    {"OverprintSpaceKeeps", "ABC\r  D\n", {{1, "ABD"}}},
    {"EscapePairDropped", "AB\x1bXCD\n", {{1, "ABCD"}}},
    {"EscapeBeforeLineEnd", "AB\x1b\nCD\n", {{1, "AB"}, {1, "CD"}}},
    {"BellEndsLine", "AB\aCD\nE\n", {{1, "AB"}, {1, "E"}}},
    {"NulInsideIsBlank", std::string("A\0B\nZ\n", 6), {{1, "A B"}, {1, "Z"}}},
    {"NulOnLastLineEndsIt", std::string("A\0B", 3), {{1, "A"}}},
    {"LeadingControlsDropped", "\x01\x02" "ABC\n", {{1, "ABC"}}},
    {"LeadCharsDropped", "1PAGE 1\n", {{1, "PAGE 1"}}, 1},
    {"LeadCharsOnEmptyLine", "\n1X\n", {{1, ""}, {1, "X"}}, 1},
    {"NegativeLeadDropsNone", "1PAGE\n", {{1, "1PAGE"}}, -3},
    {"FormFeedStartsPage", "\fABC\n", {{2, "ABC"}}},
    {"FormFeedRunStartsPage", "\f\f\fABC\r\n", {{2, "ABC"}}},
    {"FormFeedThenEmptyLine", "\f\r\nX\n", {{2, ""}, {1, "X"}}},
    {"FormFeedsThenALongLine", "\f\f" + k300 + "\r\n", {{2, k300.substr(0, 256)}}},
    {"FormFeedWithHeaderLengthNoBreak", "\fABC\n", {{1, "ABC   "}}, 0, 6},
    {"FormFeedInsideLine", "ABC\fDEF\n", {{1, "ABC"}, {2, "DEF"}}},
    {"FormFeedRunInsideLine", "ABC\f\f\fDEF\n", {{1, "ABC"}, {2, "DEF"}}},
    {"CrBeforeFormFeed", "ABC\r\fDEF\n", {{1, "ABC"}, {2, "DEF"}}},
    {"CrAtEndOfFile", "ABC\r", {{1, "ABC"}}},
    {"EofByteAfterLastLine", "X\r\n\x1a", {{1, "X"}}},
    {"LoneLfAtEnd", "X\n\n", {{1, "X"}}},
    {"EmptyLineInside", "\nX\n", {{1, ""}, {1, "X"}}},
    {"HeaderLengthPads", "ABC\n", {{1, "ABC       "}}, 0, 10},
    {"OemToAnsi", "\x84\x81\x15\xc4\n", {{1, "\xe4\xfc\xa7-"}}},
    {"LongLineCut", k300 + "\r\n", {{1, std::string(256, 'x')}}},
    {"LineOf600InTwoPieces", k600 + "\r\n", {{1, std::string(256, 'y')}, {1, std::string(85, 'y')}}},
    {"Exactly256", std::string(256, 'z') + "\r\n", {{1, std::string(256, 'z')}}},
    {"MaxPageSizeLineBreaks", "A\n", {{2, "A"}}, 0, 0, 66},
};

class ReportReadLineTable : public ReportTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(ReportReadLineTable, GivesTheDisplayLines) {
  const LineCase& c = GetParam();
  WriteFile("r.txt", c.bytes);
  ReportFile report;
  ASSERT_TRUE(report.OpenReport("r.txt", 0));
  report.m_nLeadCtrlChars = c.lead;
  report.m_nPageHeaderLength = c.headerLength;
  // Keeps the warning about long lines off standard error.
  report.m_bBatchMode = 1;
  // Room for the widest padded line, 1024 characters, and its NUL.
  char line[1025];
  for (const auto& [result, text] : c.lines) {
    // Stops at a wrong result, since the lines after it would be out of step.
    ASSERT_EQ(report.ReadLine(line, c.lineNumber), result) << text;
    EXPECT_EQ(std::string(line), text);
  }
  EXPECT_EQ(report.ReadLine(line, c.lineNumber), 0);
  EXPECT_EQ(report.ReadLine(line, c.lineNumber), 0) << "the end stays the end";
  report.Close();
}

INSTANTIATE_TEST_SUITE_P(Lines, ReportReadLineTable, ::testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

class ReportReadLine : public ReportTest {
 protected:
  void OpenBytes(const std::string& bytes) {
    WriteFile("r.txt", bytes);
    ASSERT_TRUE(report_.OpenReport("r.txt", 0));
  }
  void TearDown() override {
    report_.Close();
    ReportTest::TearDown();
  }
  ReportFile report_;
  char line_[1025];
};

TEST_F(ReportReadLine, NextPageStartOfFormFeeds) {
  OpenBytes("AB\n\fCD\nX\fTEXT\n");
  report_.ReadLine(line_, 0);
  EXPECT_EQ(report_.ReadLine(line_, 0), 2);
  // AB and its LF fill offsets 0 to 2, so the line starts at its form feed, 3, and the page at the
  // byte after it, 4.
  EXPECT_EQ(report_.m_lLineStart, 3u);
  EXPECT_EQ(report_.m_lNextPageStart, 4u);
  report_.m_nLeadCtrlChars = 1;
  // The dropped leading character is the X, which brings the form feed at offset 8 to the front:
  // one call gives the page break and the whole of TEXT.
  EXPECT_EQ(report_.ReadLine(line_, 0), 2);
  EXPECT_STREQ(line_, "TEXT");
  EXPECT_EQ(report_.m_lNextPageStart, 9u) << "the byte after the form feed";
}

TEST_F(ReportReadLine, NextPageStartAfterTheLastOfARunOfFormFeeds) {
  OpenBytes("AB\r\n\f\f\fCD\r\n");
  report_.ReadLine(line_, 0);
  EXPECT_EQ(report_.ReadLine(line_, 66), 2) << "at the maximum page size too";
  EXPECT_STREQ(line_, "CD");
  // The line starts at the first of the three form feeds, offsets 4 to 6, but the page only after
  // the last.
  EXPECT_EQ(report_.m_lLineStart, 4u);
  EXPECT_EQ(report_.m_lNextPageStart, 7u);
}

TEST_F(ReportReadLine, FormFeedInsideLineLeavesStreamAtIt) {
  OpenBytes("ABC\fDEF\n");
  EXPECT_EQ(report_.ReadLine(line_, 0), 1);
  EXPECT_EQ(report_.GetPosition(), 3u);
  EXPECT_EQ(report_.ReadLine(line_, 0), 2);
  EXPECT_EQ(report_.m_lNextPageStart, 4u);
}

TEST_F(ReportReadLine, HeaderTestSeesPaddedOemLine) {
  // Static because a lambda that becomes a plain function pointer cannot capture a local variable.
  static std::string seen;
  OpenBytes("ABC\x84\n");
  report_.m_nPageHeaderLength = 10;
  report_.m_lpfnTestPageHeader = [](const char* text) -> uint16_t {
    seen = text;
    return 1;
  };
  EXPECT_EQ(report_.ReadLine(line_, 3), 2);
  // The header test gets the line already padded to 10 but still in OEM bytes; the caller's copy
  // has 0x84 turned into 0xe4.
  EXPECT_EQ(seen, "ABC\x84      ");
  EXPECT_STREQ(line_, "ABC\xe4      ");
  EXPECT_EQ(report_.m_lNextPageStart, 0u);
}

TEST_F(ReportReadLine, HeaderLengthBeyondOwnBuffersPadsToThem) {
  OpenBytes("ABC\n");
  report_.m_nPageHeaderLength = 5000;
  EXPECT_EQ(report_.ReadLine(line_, 0), 1);
  EXPECT_EQ(std::strlen(line_), 1024u);
}

TEST_F(ReportReadLine, HoleRuleByLineNumber) {
  OpenBytes(std::string(70, '\n') + "X\n");
  report_.m_nHolePageLines = 5;
  report_.m_nMaxPageSize = 66;
  // The lines read here are empty. Past the 5 hole lines, numbers 6 and 64 break the page; 65, one
  // below the maximum, does not, and 66 does by reaching it.
  const std::pair<WORD, int> expected[] = {{5, 1}, {6, 2}, {64, 2}, {65, 1}, {66, 2}, {0, 1}};
  for (const auto& [number, result] : expected) EXPECT_EQ(report_.ReadLine(line_, number), result) << number;
}

TEST_F(ReportReadLine, LongLineWarningOncePerReportAndNeverInBatch) {
  const std::string bytes = std::string(300, 'a') + "\n" + std::string(300, 'b') + "\n";
  OpenBytes(bytes);
  ::testing::internal::CaptureStderr();
  report_.ReadLine(line_, 0);
  report_.ReadLine(line_, 0);
  const std::string shown = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(shown, "Tabulon: Input file has lines longer than the 256 character maximum. They will be truncated.\n");

  ReportFile batch;
  ASSERT_TRUE(batch.OpenReport("r.txt", 0));
  batch.m_bBatchMode = 1;
  ::testing::internal::CaptureStderr();
  batch.ReadLine(line_, 0);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  // Batch mode silences the message but still sets the flag, which the next test relies on.
  EXPECT_EQ(batch.m_bLongLineWarned, 1);
  batch.Close();
}

TEST_F(ReportReadLine, WarnedOnlyWhenMoreThan256Columns) {
  const std::string full(256, 'w');
  struct WidthCase {
    std::string bytes;
    bool warned;
  } cases[] = {
      {full + "\r\n", false},
      {full + "\n", false},
      {full + "x\r\n", true},
      {full, true},                                            // nothing after it: cut, not ended
      {std::string("A\0", 2) + std::string(254, 'w') + "\r\nB\n", true},  // a NUL hides the CR LF pair
      {std::string(248, 'w') + "\t\r\n", false},
      {std::string(250, 'w') + "\tx\r\n", true},
  };
  // The width is counted after tabs are expanded: 248 characters and a tab make exactly 256
  // columns, while 250, a tab and an x make 257 and set the flag.
  for (const WidthCase& c : cases) {
    WriteFile("w.txt", c.bytes);
    ReportFile report;
    ASSERT_TRUE(report.OpenReport("w.txt", 0));
    report.m_bBatchMode = 1;
    report.ReadLine(line_, 0);
    EXPECT_EQ(report.m_bLongLineWarned != 0, c.warned) << c.bytes.size();
    EXPECT_EQ(std::strlen(line_), 256u);
    report.Close();
  }
}

TEST_F(ReportReadLine, OpenReportPathLimits) {
  WriteFile("abc", "x\n");
  struct PathCase {
    const char* path;
    WORD size;
    BOOL opens;
  } cases[] = {{"abc", 4, TRUE}, {"abc", 3, FALSE}, {"abc", 0, TRUE}, {"ABC", 4, TRUE}, {"missing", 0, FALSE}};
  // The size counts the closing NUL, so abc needs 4 and fails with 3; a size of 0 sets no such
  // limit. ABC opens abc because case is ignored.
  for (const PathCase& c : cases) {
    ReportFile report;
    EXPECT_EQ(report.OpenReport(c.path, c.size), c.opens) << c.path << " " << c.size;
    report.Close();
  }
  ReportFile report;
  EXPECT_FALSE(report.OpenReport(std::string(260, 'a').c_str(), 0)) << "more than 259 characters";
}

}  // namespace
}  // namespace qlxfile::testing
