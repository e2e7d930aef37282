// The batch command line: what each type word and its arguments set.
#include "massage_settings.h"
#include "massage_start.h"
#include "massage_style.h"
#include "screenkit/headless.h"
#include "zivo_headless_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Puts the globals that a type word can set back to their starting values. The entries of
// subrec_width stay as they are: with max_lines at 0 none of them counts.
void reset_settings() {
  type = kTypeNone;
  delimiter = ',';
  keep_quotes = 0;
  no_return_width = 0;
  max_lines = 0;
}

// Builds a full command line, so that the type word under test stands at argv[3], after the
// program, the input and the output. The reset comes before the call, or a setting left by the
// previous case could pass for one made by this case.
BatchRequest read(const std::vector<const char*>& typed) {
  std::vector<const char*> argv = {"zivo", "in.txt", "out.prn"};
  argv.insert(argv.end(), typed.begin(), typed.end());
  reset_settings();
  return read_type_word(static_cast<int>(argv.size()), argv.data());
}

// Copies just the first max_lines entries of subrec_width. What an earlier case left beyond them
// is not compared, and max_lines 0 gives an empty list.
std::vector<std::int16_t> widths() { return {subrec_width, subrec_width + max_lines}; }

}  // namespace

// The delimiter cases show that a backslash needs three digits for a character code up to 255:
// \009 gives a tab, while \9 and \256 leave the comma. With NR, widths after the record length
// replace it by their sum, so 999 followed by 100, 100 and 80 gives 280.
TEST(TypeWord, SetsTheSettingsOfEachConversion) {
  struct Case {
    std::vector<const char*> typed;
    BatchConversion conversion;
    std::int16_t type;
    char delimiter;
    std::int16_t keepQuotes;
    // The expected no_return_width. It stays 0 for LONG even when widths are given.
    std::int16_t recordLength;
    std::vector<std::int16_t> widths;
  } cases[] = {
      {{"ad", "\\009", "n"}, BatchConversion::Delimited, 1, '\t', 1, 0, {}},
      {{"AD", ";"}, BatchConversion::Delimited, 1, ';', 0, 0, {}},
      {{"Ad", "\\9"}, BatchConversion::Delimited, 1, ',', 0, 0, {}},
      {{"AD", "\\256"}, BatchConversion::Delimited, 1, ',', 0, 0, {}},
      {{"AD", "ab"}, BatchConversion::Delimited, 1, 'a', 0, 0, {}},
      {{"AD", "\\", "No"}, BatchConversion::Delimited, 1, '\\', 1, 0, {}},
      {{"AD", ",", "y"}, BatchConversion::Delimited, 1, ',', 0, 0, {}},
      {{"AD"}, BatchConversion::Delimited, 1, ',', 0, 0, {}},
      {{"dbf"}, BatchConversion::Dbf, 4, ',', 0, 0, {}},
      {{"NR"}, BatchConversion::NoReturns, 3, ',', 0, 256, {}},
      {{"nr", "300"}, BatchConversion::NoReturns, 3, ',', 0, 300, {}},
      {{"NR", "999", "100", "100", "80"}, BatchConversion::NoReturns, 3, ',', 0, 280, {100, 100, 80}},
      {{"NR", "80x"}, BatchConversion::NoReturns, 3, ',', 0, 80, {}},
      {{"LONG", "80", "80", "40"}, BatchConversion::LongRecords, 2, ',', 0, 0, {80, 80, 40}},
      {{"long"}, BatchConversion::LongRecords, 2, ',', 0, 0, {}},
      {{"CUT", "512"}, BatchConversion::Cut, 5, ',', 0, 0, {}},
  };
  for (const Case& c : cases) {
    // The std::string in the middle makes + join text; two plain character pointers could not be
    // added. The second word is touched only if there is one.
    const std::string name = c.typed[0] + std::string(c.typed.size() > 1 ? " " : "") +
                             (c.typed.size() > 1 ? c.typed[1] : "");
    // The call has to come before the checks, since most of them look at the globals it sets and
    // not at the request.
    const BatchRequest request = read(c.typed);
    EXPECT_EQ(request.conversion, c.conversion) << name;
    EXPECT_TRUE(request.refusal.empty()) << name << ": " << request.refusal;
    EXPECT_EQ(type, c.type) << name;
    EXPECT_EQ(delimiter, c.delimiter) << name;
    EXPECT_EQ(keep_quotes, c.keepQuotes) << name;
    EXPECT_EQ(no_return_width, c.recordLength) << name;
    EXPECT_EQ(widths(), c.widths) << name;
  }
}

// The offset comes back in the request and not in a global. A negative one is passed on, and
// 5000000000 shows that it is not cut to 32 bits.
TEST(TypeWord, GivesTheCutOffsetToTheConversion) {
  EXPECT_EQ(read({"cut", "512"}).cut, 512);
  EXPECT_EQ(read({"CUT", "-3"}).cut, -3);
  EXPECT_EQ(read({"CUT", "5000000000"}).cut, 5000000000);
}

// The word has to match as a whole: neither the shorter A nor the longer ADX is taken for AD. The
// type then keeps the value from the reset.
TEST(TypeWord, AnUnknownWordMakesNoBatchRun) {
  for (const char* word : {"XYZ", "A", "ADX", ""}) {
    const BatchRequest request = read({word});
    EXPECT_EQ(request.conversion, BatchConversion::None) << word;
    EXPECT_EQ(type, kTypeNone) << word;
  }
}

TEST(TypeWord, RefusesArgumentsBeyondTheSettingsBounds) {
  std::vector<const char*> fiftyOne = {"LONG"};
  for (int i = 0; i < 51; ++i) fiftyOne.push_back("10");
  // Leaves out the last element, so LONG is followed by exactly 50 widths, the largest number
  // accepted.
  std::vector<const char*> fifty(fiftyOne.begin(), fiftyOne.end() - 1);
  struct Case {
    const char* name;
    std::vector<const char*> typed;
    bool refused;
  } cases[] = {
      {"CUT without its offset", {"CUT"}, true},
      {"51 widths", fiftyOne, true},
      {"50 widths", fifty, false},
      {"record length 0", {"NR", "0"}, true},
      {"record length that is no number", {"NR", "abc"}, true},
      {"record length beyond 16 bits", {"NR", "40000"}, true},
      {"negative width", {"LONG", "80", "-1"}, true},
      {"width 0", {"LONG", "0"}, false},
      {"widths adding up beyond 16 bits", {"NR", "0", "20000", "20000"}, true},
      {"widths adding up to 0", {"NR", "1", "0"}, true},
  };
  // A request is refused when its refusal text is not empty. The sums count as well as the single
  // values: 20000 and 20000 each fit in 16 signed bits, but their sum of 40000 is above 32767.
  for (const Case& c : cases) {
    EXPECT_EQ(read(c.typed).refusal.empty(), !c.refused) << c.name;
  }
}

// Leading blanks and a sign are accepted, reading stops at the first character that is no digit,
// and text without a leading number gives 0. The 23 nines stop at 18 nines, which still fit in 64
// signed bits, where 19 would not.
TEST(ReadNumber, ReadsLikeAtoiWithoutOverflowing) {
  struct Case {
    const char* text;
    std::int64_t value;
  } cases[] = {
      {"300", 300}, {"  42", 42}, {"+7", 7}, {"-12", -12}, {"80x", 80}, {"x80", 0}, {"", 0},
      {"99999999999999999999999", 999999999999999999},
  };
  for (const Case& c : cases) EXPECT_EQ(read_number(c.text), c.value) << c.text;
}

TEST(StartUp, ChoosesTheScreenStyleByTheDisplaysColoursAndResetsTheSettings) {
  struct Case {
    long colours;
    std::int16_t mono;
    std::uint8_t yechar, dialog_color, whchar, title_color;
  } cases[] = {
      {2, 1, 0x07, 0x70, 0x70, 0x0F},
      {16, 0, 0x0E, 0x17, 0x4F, 0x1F},
  };
  for (const Case& c : cases) {
    screenkit::headless::set_colors(c.colours);
    // Values other than the defaults, so that the checks after the call can tell a real reset from
    // settings that were never touched.
    keep_quotes = 1;
    no_return_width = 77;
    max_lines = 3;
    delimiter = ';';
    const char* argv[] = {"zivo"};
    // Keeps what the start writes to the error stream out of the test's own output. The captured
    // text is dropped.
    testing::internal::CaptureStderr();
    zivo_main(1, argv);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(mono, c.mono) << c.colours;
    EXPECT_EQ(yechar, c.yechar) << c.colours;
    EXPECT_EQ(dialog_color, c.dialog_color) << c.colours;
    EXPECT_EQ(whchar, c.whchar) << c.colours;
    EXPECT_EQ(title_color, c.title_color) << c.colours;
    EXPECT_EQ(keep_quotes, 0);
    EXPECT_EQ(no_return_width, 0);
    EXPECT_EQ(max_lines, 0);
    EXPECT_EQ(delimiter, ',');
  }
}
