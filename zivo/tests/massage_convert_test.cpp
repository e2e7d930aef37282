// The five conversions, run in-process on small inputs, compared byte for
// byte with the report text they must write.
#include "massage_convert.h"
#include "massage_settings.h"
#include "screenkit/headless.h"
#include "screenkit/keys.h"
#include "zivo_headless_screen.h"
#include "zivo_test_files.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using zivo_test::read_file;
using zivo_test::write_file;

// The byte 0x1A that closes a report. go_cut's expected outputs lack it, because they are a plain
// copy of input bytes.
const std::string kEnd = "\x1A";
const std::string kUntouched = "content from before";

// The conversions read their settings from globals. A case holds its values here and convert
// copies them over just before the run, so a case does not inherit the delimiter or width of the
// one before it.
struct Settings {
  explicit Settings(std::int16_t inputType = kTypeNone) : type(inputType) {}
  std::int16_t type;
  char delimiter = ',';
  std::int16_t keep_quotes = 0;
  std::int16_t no_return_width = 0;
  std::vector<std::int16_t> widths;
};

struct Outcome {
  int result;
  std::string output;
};

// Runs a conversion on `input` with the settings, into an output file that
// held kUntouched before, so that an output the conversion never opened
// shows as such.
Outcome convert(const std::string& input, const Settings& settings, const std::function<int()>& conversion) {
  write_file("convert_in.bin", input);
  write_file("convert_out.prn", kUntouched);
  type = settings.type;
  delimiter = settings.delimiter;
  keep_quotes = settings.keep_quotes;
  no_return_width = settings.no_return_width;
  max_lines = static_cast<std::int16_t>(settings.widths.size());
  for (std::size_t i = 0; i < settings.widths.size(); ++i) subrec_width[i] = settings.widths[i];
  infile = "convert_in.bin";
  outfile = "convert_out.prn";
  EXPECT_TRUE(tex.open(infile, "rb"));
  const int result = conversion();
  // Closed here because the next case rewrites the same input file. The report is read back
  // afterwards, so the conversion must have closed or flushed its output by the time it returns.
  tex.close();
  return {result, read_file("convert_out.prn")};
}

struct Case {
  const char* name;
  std::string input;
  Settings settings;
  std::string expected;
  int result = 1;
};

void run_cases(const std::vector<Case>& cases, const std::function<int()>& conversion) {
  for (const Case& c : cases) {
    // A key left waiting would be taken by the conversion, and an Esc would stop it.
    screenkit::headless::clear_queue();
    const Outcome got = convert(c.input, c.settings, conversion);
    EXPECT_EQ(got.output, c.expected) << c.name;
    EXPECT_EQ(got.result, c.result) << c.name;
  }
}

std::string repeat(const std::string& piece, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += piece;
  return all;
}

const Settings kComma{kTypeDelimited};
Settings delimited_with(char delimiter, std::int16_t keepQuotes = 0) {
  Settings s(kTypeDelimited);
  s.delimiter = delimiter;
  s.keep_quotes = keepQuotes;
  return s;
}

}  // namespace

// Column widths come from the whole input, so the expected first line depends on the later ones.
// In the first case the widest texts are 4, 2 and 3 characters; a column gets one blank more, so
// "a" is followed by four blanks and "bb" and "ccc" by one.
TEST(GoDelim, WritesFieldsInColumnsAsWideAsTheirWidestText) {
  // 98 characters make a column of 99. Two such columns take 198; a third would bring the line to
  // 297, past the limit of 255, so it moves to a new line.
  const std::string wide98(98, 'w');
  run_cases(
      {
          {"CR LF lines", "a,bb,ccc\r\ndddd,e,f\r\n", kComma,
           "a    bb ccc \r\ndddd e  f   \r\n" + kEnd},
          {"LF lines give the same", "a,bb,ccc\ndddd,e,f\n", kComma,
           "a    bb ccc \r\ndddd e  f   \r\n" + kEnd},
          {"quotes taken away, delimiter inside is text", "\"x,y\"\r\n", kComma, "x,y \r\n" + kEnd},
          {"quotes kept as text", "\"x,y\"\r\n", delimited_with(',', 1), "\"x y\" \r\n" + kEnd},
          {"text around quotes belongs to no field", "ab\"cd\"ef,g\r\n", kComma, "cd g \r\n" + kEnd},
          {"empty line is a blank first column", "abc,d\r\n\r\n", kComma, "abc d \r\n    \r\n" + kEnd},
          {"two delimiters give an empty field", "a,,b\r\n", kComma, "a  b \r\n" + kEnd},
          {"last line without line end is not converted", "a,b\r\nccc,d", kComma, "a b \r\n" + kEnd},
          {"a line that starts with a zero byte has no fields", std::string("\0x\r\na\r\n", 7), kComma,
           "\r\na \r\n" + kEnd},
          {"other delimiters", "a;b\tc\r\n", delimited_with(';'), "a b\tc \r\n" + kEnd},
          {"column that would reach 256 starts a new line",
           wide98 + "," + wide98 + "," + wide98 + "\r\n", kComma,
           wide98 + " " + wide98 + " \r\n" + wide98 + " \r\n" + kEnd},
          {"empty input", "", kComma, kEnd},
      },
      go_delim);
}

TEST(GoDelim, KeepsEveryLineWellFormedWhereTheLimitsAreLeftOpen) {
  // 150 fields of one character, each 2 columns wide with its blank. 127 of them fill 254 columns;
  // the next would reach 256, so it starts a second line, which holds the remaining 23.
  std::string manyFields = repeat("1,", 149) + "1\r\n";
  // The unclosed quote takes the comma as text, giving one field of 5 characters; that sets the
  // column to 6, which is why the "x" of the next line is followed by five blanks.
  run_cases(
      {
          {"a field over 98 characters is cut to its column", std::string(120, 'l') + ",x\r\n", kComma,
           std::string(98, 'l') + " x \r\n" + kEnd},
          {"more than 100 fields all get their columns", manyFields, kComma,
           repeat("1 ", 127) + "\r\n" + repeat("1 ", 23) + "\r\n" + kEnd},
          {"a quote never closed takes the rest of the line", "\"abc,d\r\nx\r\n", kComma,
           "abc,d \r\nx     \r\n" + kEnd},
          {"the delimiter 0 leaves one field per line", "a,b\r\n", delimited_with('\0'), "a,b \r\n" + kEnd},
      },
      go_delim);
}

TEST(GoNoReturns, CutsTheInputIntoRecordsOfTheRecordLength) {
  // Up to 256 the record is one report line and no widths are needed. Above that the record is
  // split by the sub-record widths, so the larger settings carry them.
  Settings width80(kTypeNoReturns);
  width80.no_return_width = 80;
  Settings width256 = width80;
  width256.no_return_width = 256;
  Settings width4 = width80;
  width4.no_return_width = 4;
  Settings width300 = width80;
  width300.no_return_width = 300;
  width300.widths = {100, 100, 80};
  Settings width2000 = width80;
  width2000.no_return_width = 2000;
  width2000.widths = {1500, 500};
  const std::string input300 = std::string(100, 'a') + std::string(100, 'b') + std::string(100, 'c');
  // The control-byte input is 10 bytes long, counting the literal's closing zero. Width 4 gives
  // two records, and the 2 bytes left over are dropped. The expected text is split after \xFA
  // because a following b or d would be read as part of the hexadecimal escape.
  run_cases(
      {
          {"80 of 200 bytes: two lines, the rest dropped", std::string(200, 'n'), width80,
           std::string(80, 'n') + "\r\n" + std::string(80, 'n') + "\r\n" + kEnd},
          {"256 bytes a line", std::string(512, 'm'), width256,
           std::string(256, 'm') + "\r\n" + std::string(256, 'm') + "\r\n" + kEnd},
          {"control bytes as dots", std::string("a\tb\0c\fd\r\n", 10), width4,
           "a\xFA" "b\xFA\r\nc\xFA" "d\xFA\r\n" + kEnd},
          {"over 256 goes into the sub-record lines", input300, width300,
           std::string(100, 'a') + "\r\n" + std::string(100, 'b') + "\r\n" + std::string(80, 'c') + "\r\n" + kEnd},
          {"over 1024 is taken whole", std::string(2000, 'z'), width2000,
           std::string(1500, 'z') + "\r\n" + std::string(500, 'z') + "\r\n" + kEnd},
      },
      go_no_returns);
}

TEST(Conversions, EscStopsAtTheFirstUpdateOtherKeysAreThrownAway) {
  Settings width2(kTypeNoReturns);
  width2.no_return_width = 2;
  // The outputs after Esc differ because the delimited conversion first measures its columns and
  // opens its output later, while the fixed-length one has its output open by then.
  struct KeyCase {
    const char* name;
    unsigned key;
    std::string input;
    Settings settings;
    std::function<int()> conversion;
    int result;
    std::string expected;
  } cases[] = {
      {"Esc in the first delimited pass leaves the output untouched", key::Esc, "a,b\r\nc,d\r\n",
       Settings(kTypeDelimited), go_delim, 0, kUntouched},
      {"another key is thrown away", key::OfChar('x'), "a,b\r\n", Settings(kTypeDelimited), go_delim, 1,
       "a b \r\n" + kEnd},
      {"Esc leaves what was written ended by the mark", key::Esc, "aabb", width2, go_no_returns, 0, kEnd},
  };
  for (const KeyCase& c : cases) {
    screenkit::headless::clear_queue();
    screenkit::headless::push_key(c.key);
    const Outcome got = convert(c.input, c.settings, c.conversion);
    EXPECT_EQ(got.result, c.result) << c.name;
    EXPECT_EQ(got.output, c.expected) << c.name;
    // The key must have been taken out of the queue even when it did not stop the run.
    EXPECT_EQ(screenkit::headless::pending(), 0u) << c.name;
  }
}

TEST(GoLongRecs, CutsEachLineIntoTheSubRecordWidths) {
  Settings twoThree{kTypeLongRecords};
  twoThree.widths = {2, 3};
  Settings none{kTypeLongRecords};
  // Without a CR the LF is an ordinary control byte: "ab\ncd" is one line of 5 characters, cut
  // after 2, and the LF shows as \xFA at the start of the second piece.
  run_cases(
      {
          {"lines cut, empty line writes nothing, rest beyond the widths dropped",
           "abc\r\n\r\ndefghij\r\n", twoThree, "ab\r\nc\r\nde\r\nfgh\r\n" + kEnd},
          {"no widths: only the mark", "abc\r\n", none, kEnd},
          {"last line without line end is not converted", "ab\r\ncd", twoThree, "ab\r\n" + kEnd},
          {"LF alone is no line end", "ab\ncd\r\n", twoThree, "ab\r\n\xFA" "cd\r\n" + kEnd},
      },
      [] { return go_long_recs(1024); });
}

namespace {

// A dBASE file: header, one descriptor per field length, the terminator
// (0x0D, and 0x00 when asked), the records, the end mark.
std::string dbase_file(const std::vector<int>& lengths, int recordLength, const std::vector<std::string>& records,
                       bool zeroAfterTerminator = false, int headerLength = -1) {
  // A negative value asks for the true length: 32 bytes of header, 32 for a field, 1 for the
  // terminator, so two fields give 97. The zero after the terminator is not counted, and the
  // conversion has to find the first record one byte later by itself. Other values let a test
  // store a false length.
  if (headerLength < 0) headerLength = 33 + 32 * static_cast<int>(lengths.size());
  std::string file(32, '\0');
  file[0] = 0x03;
  file[4] = static_cast<char>(records.size());
  file[8] = static_cast<char>(headerLength & 0xFF);
  file[9] = static_cast<char>(headerLength >> 8);
  file[10] = static_cast<char>(recordLength & 0xFF);
  file[11] = static_cast<char>(recordLength >> 8);
  for (std::size_t k = 0; k < lengths.size(); ++k) {
    std::string descriptor(32, '\0');
    // Replaces two bytes by two, so the descriptor stays 32 bytes long; that holds for k up to 9.
    descriptor.replace(0, 2, "F" + std::to_string(k));
    descriptor[11] = 'C';
    descriptor[16] = static_cast<char>(lengths[k]);
    file += descriptor;
  }
  file += '\x0D';
  if (zeroAfterTerminator) file += '\0';
  for (const std::string& record : records) file += record;
  return file + kEnd;
}

const Settings kDbf{kTypeDbf};

}  // namespace

TEST(GoDbf, WritesEachRecordWithItsDeletionFlag) {
  const std::vector<std::string> records = {" abcde", "*fghij", " k\nlmn"};
  const std::string expected = " abcde\r\n*fghij\r\n k\nlmn\r\n" + kEnd;
  // The 301-byte record stands at 201 after its first field and would reach 301 with the second,
  // so that one goes to a new line. The 255-byte record stays under 256 and keeps to one line.
  run_cases(
      {
          {"terminator alone", dbase_file({3, 2}, 6, records), kDbf, expected},
          {"terminator and zero", dbase_file({3, 2}, 6, records, true), kDbf, expected},
          {"record that would reach 256 continues on the next line",
           dbase_file({200, 100}, 301, {" " + std::string(200, 'p') + std::string(100, 'q')}), kDbf,
           " " + std::string(200, 'p') + "\r\n" + std::string(100, 'q') + "\r\n" + kEnd},
          {"field length 254 is taken", dbase_file({254}, 255, {" " + std::string(254, 'f')}), kDbf,
           " " + std::string(254, 'f') + "\r\n" + kEnd},
          {"a record cut short at the end is not converted", dbase_file({3}, 4, {" abc", " d"}), kDbf,
           " abc\r\n" + kEnd},
      },
      go_dbf);
}

TEST(GoDbf, RefusesHeadersOutOfRangeAndKeepsTheOutput) {
  // These outputs must still be kUntouched, so the header is checked before the output is opened.
  // Field length 254 passes in the test above, 255 is refused here. Fields of 3 and 3 with the
  // flag need 7 bytes where the record has 6.
  run_cases(
      {
          {"field length 255", dbase_file({255}, 256, {}), kDbf, kUntouched, 0},
          {"record length 1025", dbase_file({3}, 1025, {}), kDbf, kUntouched, 0},
          {"more than 200 fields", dbase_file({1}, 2, {}, false, 33 + 32 * 201), kDbf, kUntouched, 0},
          {"header length below 33", dbase_file({}, 2, {}, false, 1), kDbf, kUntouched, 0},
          {"a file that ends inside the descriptors", dbase_file({3, 2}, 6, {}).substr(0, 50), kDbf,
           kUntouched, 0},
          {"fields reaching past the record", dbase_file({3, 3}, 6, {}), kDbf, kUntouched, 0},
          {"record length 0", dbase_file({}, 0, {}), kDbf, kUntouched, 0},
          {"not a dBASE file at all", "name,town\r\n", kDbf, kUntouched, 0},
      },
      go_dbf);
}

// The expected texts have no end mark. At cut 6 the CR LF after "HEADER" goes as well; at cut 0
// the input starts with a letter, so nothing is dropped.
TEST(GoCut, CopiesTheInputFromTheCutPointLessALineEndThere) {
  const std::string input = "HEADER\r\nrest\r\nof it";
  struct CutCase {
    const char* name;
    std::string input;
    std::int64_t cut;
    std::string expected;
    int result;
  } cases[] = {
      {"CR LF at the cut point", input, 6, "rest\r\nof it", 1},
      {"LF alone at the cut point", "HEAD\nx\n", 4, "x\n", 1},
      {"CR alone at the cut point", "HEAD\rx", 4, "x", 1},
      {"cut 0 copies everything", input, 0, input, 1},
      {"a negative cut copies everything", input, -5, input, 1},
      {"cut at the size leaves an empty output", "abc", 3, "", 1},
      {"cut one beyond the size leaves an empty output", "abc", 4, "", 1},
      {"cut two beyond the size does not open the output", "abc", 5, kUntouched, 0},
  };
  for (const CutCase& c : cases) {
    screenkit::headless::clear_queue();
    const std::int64_t cut = c.cut;
    const Outcome got = convert(c.input, Settings{kTypeCutHeader}, [cut] { return go_cut(cut); });
    EXPECT_EQ(got.output, c.expected) << c.name;
    EXPECT_EQ(got.result, c.result) << c.name;
  }
}

TEST(GoCut, EscAtTheFirstUpdateKeepsTheThousandBytesCopiedBefore) {
  std::string input;
  for (int i = 0; i < 5000; ++i) input += static_cast<char>('a' + i % 26);
  screenkit::headless::clear_queue();
  screenkit::headless::push_key(key::Esc);
  const Outcome copying = convert(input, Settings{kTypeCutHeader}, [] { return go_cut(0); });
  EXPECT_EQ(copying.result, 0);
  EXPECT_EQ(copying.output, input.substr(0, 1000));

  // The first Esc was used up by the copying run. This one is met while the 2000 bytes are being
  // skipped, before the output is opened.
  screenkit::headless::push_key(key::Esc);
  const Outcome skipping = convert(input, Settings{kTypeCutHeader}, [] { return go_cut(2000); });
  EXPECT_EQ(skipping.result, 0);
  EXPECT_EQ(skipping.output, kUntouched);
}

TEST(OpenOutput, RefusesAnOutputThatCannotBeWrittenOrIsTheInput) {
  struct OutputCase {
    const char* name;
    std::string output;
  } cases[] = {
      {"a directory that does not exist", "no_such_directory/out.prn"},
      {"the input itself", "convert_in.bin"},
      {"the input in other letters", "CONVERT_IN.BIN"},
  };
  for (const OutputCase& c : cases) {
    write_file("convert_in.bin", "a,b\r\n");
    infile = "convert_in.bin";
    outfile = c.output;
    type = kTypeDelimited;
    ASSERT_TRUE(tex.open(infile, "rb"));
    EXPECT_EQ(go_delim(), 0) << c.name;
    tex.close();
    // Opening the input for writing would have emptied it, so its content shows that the names
    // were compared first, without regard to upper and lower case.
    EXPECT_EQ(read_file("convert_in.bin"), "a,b\r\n") << c.name;
  }
}

TEST(CheckIn, TellsWhetherAnInputIsOpen) {
  tex.close();
  EXPECT_EQ(check_in(), 0);
  write_file("convert_in.bin", "x");
  ASSERT_TRUE(tex.open("convert_in.bin", "rb"));
  EXPECT_EQ(check_in(), 1);
  tex.close();
}
