// Lines where the report stream's reads end: the stream reads the report
// in blocks, and the line reader takes plain lines straight from a block, so
// every kind of line is tried with the byte that matters last in one read
// and first in the next.
#include <cstdio>

#include "report_fixture.h"

namespace qlxfile::testing {
namespace {

struct BoundaryCase {
  const char* name;
  std::string feature;             // placed so that feature[at] is the first byte of a read
  std::size_t at;
  std::vector<std::string> lines;  // its display lines; "\f" stands for a page break before the next
  WORD headerLength = 0;
  const char* find = nullptr;      // a text of the feature's lines, found on their page
};

const BoundaryCase kBoundaryCases[] = {
    {"PlainLineAcrossTheReadEnd", "across the end of a read\r\n", 10, {"across the end of a read"}, 0, "the end"},
    {"FormFeedLastByteOfARead", "\fpage two\r\n", 1, {"\f", "page two"}, 0, "page two"},
    {"FormFeedFirstByteOfARead", "\fpage two\r\n", 0, {"\f", "page two"}, 0, "page two"},
    {"FormFeedInsideALineAcrossTheReadEnd", "left\fright\r\n", 4, {"left", "\f", "right"}, 0, "right"},
    {"CrLastByteOfAReadBeforeItsLf", "cr before lf\r\n", 13, {"cr before lf"}, 0, "before lf"},
    {"OverprintAcrossTheReadEnd", "ABCDEF\rXY\r\n", 7, {"XYCDEF"}, 0, "XYC"},
    {"NulLastByteOfARead", std::string("ab\0cd\r\n", 7), 2, {"ab cd"}, 0, "b c"},
    {"HighByteFirstOfARead", "gr\x81n\r\n", 2, {"gr\xfcn"}, 0, "gr\xfcn"},
    {"TabAcrossTheReadEnd", "AB\tZ\r\n", 2, {"AB      Z"}, 0, "B  "},
    {"HeaderLengthSet", "short\r\n", 3, {"short     "}, 10, "rt  "},
    {"EmptyLineAcrossTheReadEnd", "\r\n", 1, {""}},
    {"WidestPlainLineAcrossTheReadEnd", std::string(255, 'w') + "\r\n", 200, {std::string(255, 'w')}},
    {"LongLineAcrossTheReadEnd", std::string(300, 'w') + "\r\n", 100, {std::string(256, 'w')}},
};

class ReportStreamBoundary : public ReportTest, public ::testing::WithParamInterface<BoundaryCase> {};

// Plain filler lines that end `length` bytes in, each of its own text.
std::vector<std::string> FillerLines(std::size_t length) {
  std::vector<std::string> lines;
  auto line = [&](std::size_t bytes) {
    char head[16];
    std::snprintf(head, sizeof head, "F%05zu", lines.size());
    lines.push_back(head + std::string(bytes - 2 - 6, 'f'));
  };
  for (; length >= 200; length -= 100) line(100);
  line(length / 2);
  line(length - length / 2);
  return lines;
}

TEST_P(ReportStreamBoundary, LinesPagesAndSearchAsAnywhereElse) {
  const BoundaryCase& c = GetParam();
  // The first read of a report, and the second, which is twice as large.
  const std::size_t first = win16::CStdioFile::kFirstReadSize;
  for (const std::size_t readEnd : {first, 3 * first}) {
    const std::vector<std::string> filler = FillerLines(readEnd - c.at);
    std::string report;
    std::vector<std::vector<std::string>> pages(1);
    for (const std::string& line : filler) {
      report += line + "\r\n";
      pages[0].push_back(line);
    }
    report += c.feature + "END\r\n";
    ASSERT_EQ(report.substr(readEnd - c.at, c.feature.size()), c.feature);
    for (const std::string& line : c.lines) {
      if (line == "\f") {
        pages.emplace_back();
      } else {
        pages.back().push_back(line);
      }
    }
    pages.back().push_back(c.headerLength != 0 ? "END       " : "END");

    const uint16_t h = Open(report, "at" + std::to_string(readEnd) + ".txt");
    QLXFILESETMAXPAGESIZE(h, 2000);
    QLXFILESETPAGEHEADERLENGTH(h, c.headerLength);
    for (std::size_t p = 0; p < pages.size(); ++p) {
      EXPECT_EQ(Page(h, static_cast<uint32_t>(p + 1)), pages[p]) << c.name << " page " << p + 1 << " at " << readEnd;
    }
    EXPECT_FALSE(QLXFILEGOTOPAGE(h, static_cast<uint32_t>(pages.size() + 1)));
    if (c.find == nullptr) continue;
    // On a fresh report the search reads the pages as it builds them.
    const uint16_t fresh = Open(report, "fresh" + std::to_string(readEnd) + ".txt");
    QLXFILESETMAXPAGESIZE(fresh, 2000);
    QLXFILESETPAGEHEADERLENGTH(fresh, c.headerLength);
    uint32_t expected = 0;
    for (std::size_t p = 0; p < pages.size() && expected == 0; ++p) {
      for (const std::string& line : pages[p]) {
        if (line.find(c.find) != std::string::npos) expected = static_cast<uint32_t>(p + 1);
      }
    }
    uint32_t found = 0;
    EXPECT_TRUE(QLXFILEFINDPAGEWITHSTRING(fresh, c.find, 0, 1, 0, 1, 100, 1, &found)) << c.name;
    EXPECT_EQ(found, expected) << c.name << " at " << readEnd;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReportStreamBoundary, ::testing::ValuesIn(kBoundaryCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qlxfile::testing
