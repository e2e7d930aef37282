// Plain lines and their runs, in each copy of the vector scan: what counts
// as plain, where a run stops, the 64-byte steps of the scan, and the text
// search within a run.
#include <gtest/gtest.h>

#include <string>

#include "line_match.h"
#include "plain_line.h"
#include "plain_run.h"

namespace qlxfile {
namespace {

// Tries the scan of a single line first, then the scan of whole runs in the copies listed in
// kCopies, which must agree. The fixture reaches a copy through the function pointers of its Copy
// entry, so one test body and one table of expected numbers serve them all. A run gives its lines
// and bytes and, with search keys, the first line that holds the text; the compare within one line
// is then tried alone.
TEST(ReportPlainLine, WhatIsPlain) {
  struct Case {
    const char* name;
    std::string bytes;
    std::size_t raw, content;
  } cases[] = {
      {"CrLf", "ABC\r\nnext", 5, 3},
      {"Lf", "ABC\nnext", 4, 3},
      {"Widest", std::string(255, 'w') + "\r\n", 257, 255},
      {"TooWide", std::string(256, 'w') + "\r\n", 0, 0},
      {"Empty", "\r\n", 0, 0},
      {"Rubout", "AB\x7f\r\n", 0, 0},
      {"HighByte", "AB\x84\r\n", 0, 0},
      {"Tab", "A\tB\r\n", 0, 0},
      {"Overprint", "AB\rX\n", 0, 0},
      {"CrAtTheEndOfTheBytes", "AB\r", 0, 0},
      {"NoEndYet", "ABC", 0, 0},
      {"FormFeed", "\fAB\r\n", 0, 0},
      {"TwoCrs", "AB\r\r\n", 0, 0},
  };
  // raw takes in the line end and content does not: ABC with CR LF gives 5 and 3. Both are 0 for a
  // line that is not plain, such as an empty one or one whose end is not in the buffer yet.
  for (const Case& c : cases) {
    const PlainLine line = ScanPlainLine(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(line.raw, c.raw) << c.name;
    EXPECT_EQ(line.content, c.content) << c.name;
  }
}

struct Copy {
  const char* name;
  PlainLines (*take)(const char*, std::size_t, std::size_t, std::size_t, const MatchKeys*);
  bool (*holds)(const MatchKeys&, const char*, std::size_t);
  // Asked before the copy is called, since instructions the processor lacks would end the whole
  // test program.
  bool (*runsHere)();
};

const Copy kCopies[] = {
    {"Baseline", baseline::TakePlainLines, baseline::LineHoldsText, [] { return true; }},
#if defined(__x86_64__)
    {"Avx2", avx2::TakePlainLines, avx2::LineHoldsText, ProcessorHasAvx2},
    {"Avx512", avx512::TakePlainLines, avx512::LineHoldsText, ProcessorHasAvx512},
#endif
};

class ReportPlainRun : public ::testing::TestWithParam<Copy> {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running.
    if (!GetParam().runsHere()) GTEST_SKIP() << "the processor cannot run this copy";
  }
  PlainLines Take(const std::string& bytes, std::size_t most = 1000, std::size_t lead = 0,
                  const MatchKeys* keys = nullptr) const {
    return GetParam().take(bytes.data(), bytes.size(), most, lead, keys);
  }
};

// `count` lines of `width` characters each, ended by CR LF.
std::string Lines(int count, std::size_t width, char fill = 'a') {
  std::string text;
  // Each line fills width + 2 bytes, on which the expected counts rest: Lines(5, 10) is 5 * 12 =
  // 60.
  for (int i = 0; i < count; ++i) text += std::string(width, fill) + "\r\n";
  return text;
}

TEST_P(ReportPlainRun, StopsBeforeTheFirstLineThatIsNotPlain) {
  struct Case {
    const char* name;
    std::string bytes;
    std::size_t lines, bytesTaken;
  } cases[] = {
      {"AllPlain", Lines(5, 10), 5, 60},
      {"LfEnds", "ab\ncd\n", 2, 6},
      {"FormFeedLine", Lines(3, 10) + "\fnext\r\n", 3, 36},
      {"EmptyLine", Lines(2, 10) + "\r\n" + Lines(2, 10), 2, 24},
      {"TabLine", Lines(1, 70) + "a\tb\r\n", 1, 72},
      {"HighByteLine", Lines(2, 40) + "ab\x84\r\n", 2, 84},
      {"NulLine", Lines(2, 40) + std::string("ab\0c\r\n", 6), 2, 84},
      {"LineRunningOut", Lines(2, 40) + "abc", 2, 84},
      {"CrAtTheEnd", Lines(2, 40) + "abc\r", 2, 84},
      {"LongLine", Lines(1, 30) + std::string(300, 'w') + "\r\n", 1, 32},
      {"WidestLine", std::string(255, 'w') + "\r\n" + Lines(1, 5), 2, 264},
      {"CrLfEndsTheScanStep", std::string(62, 'x') + "\r\n" + Lines(3, 8), 4, 94},
      {"CrLfAcrossTheScanStep", std::string(63, 'x') + "\r\n" + Lines(3, 8), 4, 95},
      {"TwoCrsAcrossTheScanStep", std::string(62, 'x') + "\r\r\n", 0, 0},
      {"OverprintInTheSecondStep", Lines(1, 70) + "abc\rdef\r\n", 1, 72},
  };
  // With 62 characters the CR LF fills bytes 62 and 63, the last of a 64-byte step; with 63 the LF
  // is byte 64, in the next step. Three lines of 10 bytes follow, hence 94 and 95.
  for (const Case& c : cases) {
    const PlainLines run = Take(c.bytes);
    EXPECT_EQ(run.lines, c.lines) << c.name;
    EXPECT_EQ(run.bytes, c.bytesTaken) << c.name;
  }
}

TEST_P(ReportPlainRun, TakesNoMoreThanAskedAndKeepsTheLeadingCharacters) {
  EXPECT_EQ(Take(Lines(10, 20), 4).lines, 4u);
  EXPECT_EQ(Take(Lines(10, 20), 4).bytes, 88u);
  EXPECT_EQ(Take(Lines(10, 20), 0).lines, 0u);
  // A line no longer than the characters dropped becomes empty: the full
  // rules decide about it.
  EXPECT_EQ(Take(Lines(2, 6) + Lines(1, 3) + Lines(1, 6), 1000, 3).lines, 2u);
  // Four characters less the three dropped leave one, so the last line still counts.
  EXPECT_EQ(Take(Lines(2, 6) + Lines(1, 4), 1000, 3).lines, 3u);
}

TEST_P(ReportPlainRun, FindsTheFirstLineThatHoldsTheText) {
  struct Case {
    const char* name;
    std::string text;
    bool matchCase;
    std::size_t lead;
    std::size_t firstMatch;  // 5: none of the five lines
  } cases[] = {
      {"ThirdLine", "TOTAL 12", true, 0, 2},
      {"OtherCase", "total 12", false, 0, 2},
      {"CaseCounts", "total 12", true, 0, 5},
      {"AcrossTheLineEnd", "12\r\nEND", true, 0, 5},
      {"NotInTheDroppedLead", "xxxx", true, 4, 5},
      {"AfterTheLead", "xxxx", true, 1, 0},
      {"NonLettersExactly", "@", false, 0, 5},
      {"EmptyText", "", true, 0, 0},
      {"LastLineLastBytes", "zz-last", false, 0, 4},
  };
  // The fourth line begins with a backquote, 0x60, which differs from @, 0x40, only in the bit
  // that separates upper from lower case: folding must stop at letters. ZZ-LAST stands after 90
  // characters, right before its CR LF.
  const std::string bytes = "xxxxx" + std::string(60, '-') + "\r\n" + "second line\r\n" +
                            std::string(70, ' ') + "TOTAL 12\r\n" + "`ab and more\r\n" + std::string(90, '=') +
                            "ZZ-LAST\r\n";
  for (const Case& c : cases) {
    const LineMatch match(c.text.data(), c.text.size(), c.matchCase);
    const PlainLines run = Take(bytes, 1000, c.lead, match.KeysWhileUnfound());
    // A hit does not end the run: five lines are taken either way, and firstMatch equals that
    // count when nothing matches.
    EXPECT_EQ(run.lines, 5u) << c.name;
    EXPECT_EQ(run.firstMatch, c.firstMatch) << c.name;
  }
}

TEST_P(ReportPlainRun, HoldsComparesAtEveryPlace) {
  // Every place of a line of 100, so that the text stands in each lane of
  // the vector steps and in the tail after them.
  const std::string text = "Needle";
  const LineMatch folded(text.data(), text.size(), false);
  const LineMatch exact(text.data(), text.size(), true);
  for (std::size_t at = 0; at + text.size() <= 100; ++at) {
    std::string line(100, '.');
    line.replace(at, text.size(), "NEEDLE");
    EXPECT_TRUE(GetParam().holds(*folded.KeysWhileUnfound(), line.data(), line.size())) << at;
    EXPECT_FALSE(GetParam().holds(*exact.KeysWhileUnfound(), line.data(), line.size())) << at;
    line.replace(at, text.size(), text);
    EXPECT_TRUE(GetParam().holds(*exact.KeysWhileUnfound(), line.data(), line.size())) << at;
    // The length ends one byte before the text does, so the compare must fail although the last
    // letter is in memory: at place 10 the length is 15 and that letter is byte 15.
    EXPECT_FALSE(GetParam().holds(*exact.KeysWhileUnfound(), line.data(), at + text.size() - 1)) << at;
  }
}

INSTANTIATE_TEST_SUITE_P(Copies, ReportPlainRun, ::testing::ValuesIn(kCopies),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qlxfile
