/*
 * Checks how my_fgets cuts an input file into records and which bytes it shows as dots. Each
 * case's bytes go to a scratch file, and the globals type and tex are set before the first read,
 * since my_fgets takes only a length. The records are then compared by content and starting
 * offset.
 */
#include "massage_settings.h"
#include "prteds_reader.h"
#include "zivo_test_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Record {
  std::string bytes;
  // Where the record starts in the input, counting the CR LF pairs that are left out of bytes:
  // "defg" after "abc\r\n" has 5.
  std::int64_t offset;
};

// Every record my_fgets gives until the end of the input, the last (partial)
// one included, as the editors see them.
std::vector<Record> records_of(const std::string& input, std::int16_t inputType, int n) {
  zivo_test::write_file("prteds_input.bin", input);
  type = inputType;
  EXPECT_TRUE(tex.open("prteds_input.bin", "rb"));
  std::vector<Record> records;
  for (;;) {
    const std::size_t stored = my_fgets(n);
    EXPECT_EQ(nowptr, inrec);
    EXPECT_EQ(inrec[stored], '\0');
    // Copied at once, because the next call fills inrec again.
    records.push_back({std::string(inrec, stored), tex_offset});
    // Tested after the push, so input ending exactly on a record boundary adds an empty record: 6
    // bytes cut by 3 give offsets 0, 3 and 6.
    if (tex.eof()) break;
  }
  tex.close();
  return records;
}

const std::string kDot = "\xFA";

}  // namespace

TEST(MyFgets, CutsRecordsByTypeAndShowsControlBytesAsDots) {
  struct Case {
    const char* name;
    std::string input;
    std::int16_t type;
    int n;
    std::vector<Record> expected;
  } cases[] = {
      {"fixed length keeps line ends as dots", "ab\r\ncd", kTypeNoReturns, 3,
       {{"ab" + kDot, 0}, {kDot + "cd", 3}, {"", 6}}},
      {"long records end at CR LF", "abc\r\ndefg\r\n", kTypeLongRecords, 1024,
       {{"abc", 0}, {"defg", 5}, {"", 11}}},
      {"cut header ends at CR LF too", "x\r\ny", kTypeCutHeader, 1024, {{"x", 0}, {"y", 3}}},
      {"a lone CR or LF is an ordinary byte", "a\rb\nc\r\n", kTypeLongRecords, 1024,
       {{"a" + kDot + "b" + kDot + "c", 0}, {"", 7}}},
      {"a long line comes in pieces", "abcdefg\r\n", kTypeLongRecords, 3,
       {{"abc", 0}, {"def", 3}, {"g", 6}, {"", 9}}},
      {"tab, form feed and zero become dots", std::string("\t\f\0z", 4), kTypeNoReturns, 4,
       {{kDot + kDot + kDot + "z", 0}, {"", 4}}},
      {"CR at the very end is stored", "ab\r", kTypeLongRecords, 1024, {{"ab" + kDot, 0}}},
      {"bytes from 32 up stay", "\x20\x7F\xFF", kTypeNoReturns, 3, {{"\x20\x7F\xFF", 0}, {"", 3}}},
  };
  for (const Case& c : cases) {
    const std::vector<Record> got = records_of(c.input, c.type, c.n);
    // Stops the test on a mismatch, as the loop below indexes both lists by got's size.
    ASSERT_EQ(got.size(), c.expected.size()) << c.name;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].bytes, c.expected[i].bytes) << c.name << " record " << i;
      EXPECT_EQ(got[i].offset, c.expected[i].offset) << c.name << " record " << i;
    }
  }
}

TEST(MyFgets, TakesRecordLengthsBeyondTheEditorsBuffer) {
  const std::string input(3000, 'r');
  const std::vector<Record> got = records_of(input, kTypeNoReturns, 2000);
  // The second read meets the end after 1000 bytes, so no empty third record follows.
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].bytes, std::string(2000, 'r'));
  EXPECT_EQ(got[1].bytes, std::string(1000, 'r'));
}
