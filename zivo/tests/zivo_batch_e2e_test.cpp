// The zivo program run from its command line, as a script would run it:
// without a terminal, in a directory of its own.
#include "zivo_test_files.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using zivo_test::read_file;
using zivo_test::write_file;

namespace {

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

std::string quoted(const std::string& word) {
  std::string q = "'";
  for (char c : word) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Runs zivo in the case's own directory, where the test's files are, its
// standard input from `feed` (a shell command) when one is given.
Outcome zivo(const std::vector<std::string>& args, const std::string& feed = "") {
  std::string command = quoted(ZIVO_PATH);
  for (const std::string& arg : args) command += " " + quoted(arg);
  command = feed.empty() ? command + " </dev/null" : feed + " | " + command;
  command += " >zivo.out 2>zivo.err";
  const int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read_file("zivo.out"), read_file("zivo.err")};
}

// A message in the printed form.
std::string printed(const std::string& message) { return "Zivo (for Tabulon) error\n" + message + "\n"; }

const std::string kEnd = "\x1A";

// A conversion: its input, the type word and its arguments, what it writes.
struct ConversionCase {
  const char* name;
  std::string input;
  std::vector<std::string> typed;
  std::string expected;
};

}  // namespace

TEST(ZivoBatch, ConvertsWithEveryTypeWordAndEndsWithStatusZero) {
  const ConversionCase cases[] = {
      {"AD with tab and quotes kept", "a\t\"b\"\r\n", {"ad", "\\009", "n"}, "a \"b\" \r\n" + kEnd},
      {"AD with ;", "x;\"y;z\"\r\n", {"AD", ";"}, "x y;z \r\n" + kEnd},
      {"AD with a refused escape keeps ,", "p,q;r\r\n", {"AD", "\\9"}, "p q;r \r\n" + kEnd},
      {"NR alone is 256 a line", std::string(300, 'n'), {"NR"}, std::string(256, 'n') + "\r\n" + kEnd},
      {"NR 3", "abcdefg", {"NR", "3"}, "abc\r\ndef\r\n" + kEnd},
      {"NR with widths", std::string(280, 'w'), {"NR", "999", "100", "100", "80"},
       std::string(100, 'w') + "\r\n" + std::string(100, 'w') + "\r\n" + std::string(80, 'w') + "\r\n" + kEnd},
      {"LONG with widths", "abcdef\r\n", {"long", "2", "2"}, "ab\r\ncd\r\n" + kEnd},
      {"LONG without widths", "abcdef\r\n", {"LONG"}, kEnd},
      {"CUT", "head\r\nbody", {"cut", "4"}, "body"},
  };
  for (const ConversionCase& c : cases) {
    write_file("in.txt", c.input);
    std::vector<std::string> args = {"in.txt", "out.prn"};
    args.insert(args.end(), c.typed.begin(), c.typed.end());
    const Outcome run = zivo(args);
    EXPECT_EQ(run.status, 0) << c.name << ": " << run.err;
    EXPECT_EQ(read_file("out.prn"), c.expected) << c.name;
    EXPECT_EQ(run.out, "") << c.name;
  }
}

// A dBASE file of one character field NAME, 3 long, with a record "abc"
// and a deleted record "def".
std::string people_dbf() {
  std::string file(32, '\0');
  file[0] = 0x03;
  file[8] = 33 + 32;  // one field
  file[10] = 4;       // flag and three bytes
  std::string descriptor(32, '\0');
  descriptor.replace(0, 4, "NAME");
  descriptor[11] = 'C';
  descriptor[16] = 3;
  return file + descriptor + "\x0D" + " abc*def" + kEnd;
}

TEST(ZivoBatch, ConvertsADbaseFile) {
  write_file("people.dbf", people_dbf());
  const Outcome run = zivo({"PEOPLE.DBF", "out.prn", "DBF"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(read_file("out.prn"), " abc\r\n*def\r\n" + kEnd);
}

// Every failure is told, once the screen has closed: the printed messages
// of the command line on standard output, and on standard error each message
// that a window would have shown and each failure that has no window.
TEST(ZivoBatch, EndsWithStatusOneAndSaysWhyWhenTheConversionDidNotRunToItsEnd) {
  write_file("in.txt", "a,b\r\n");
  write_file("kept.prn", "kept");
  fs::create_directories("adir");
  std::vector<std::string> fiftyOneWidths = {"in.txt", "kept.prn", "LONG"};
  fiftyOneWidths.insert(fiftyOneWidths.end(), 51, "1");
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string out;
    std::string err;
  } cases[] = {
      {"input missing", {"missing.txt", "kept.prn", "DBF"}, printed("Input file not found"), ""},
      {"input is a directory", {"adir", "kept.prn", "AD"}, printed("Input file not found"), ""},
      {"output cannot be opened", {"in.txt", "adir", "AD"}, "", printed("Access denied to output file")},
      {"output on a full disk", {"in.txt", "/dev/full", "AD"}, "",
       printed("Cannot write output file /dev/full: No space left on device")},
      {"output is the input", {"in.txt", "IN.TXT", "AD"}, "", printed("Access denied to output file")},
      {"input is no dBASE file", {"in.txt", "kept.prn", "DBF"}, "",
       printed("Zivo does not recognize input as a DBF file")},
      {"cut two beyond the input", {"in.txt", "kept.prn", "CUT", "7"}, "",
       printed("The cut point 7 lies beyond the end of in.txt: kept.prn is untouched")},
      {"CUT without offset", {"in.txt", "kept.prn", "CUT"}, printed("CUT needs the offset of the first byte to keep"),
       ""},
      {"51 widths", fiftyOneWidths, printed("No more than 50 sub-record widths can be given"), ""},
      {"record length 0", {"in.txt", "kept.prn", "NR", "0"}, printed("The record length must be 1 to 32767"), ""},
  };
  for (const Case& c : cases) {
    const Outcome run = zivo(c.args);
    EXPECT_EQ(run.status, 1) << c.name;
    EXPECT_EQ(run.out, c.out) << c.name;
    EXPECT_EQ(run.err, c.err) << c.name;
    EXPECT_EQ(read_file("kept.prn"), "kept") << c.name;
    EXPECT_EQ(read_file("in.txt"), "a,b\r\n") << c.name;
  }
}

// A full disk stops the conversion at the first write that fails, whichever
// conversion it is, and however much is still to come.
TEST(ZivoBatch, AFullDiskIsToldForEveryConversion) {
  std::string big;
  for (int i = 0; i < 40000; ++i) big += "field " + std::to_string(i) + ",\"quoted, " + std::to_string(i) + "\"\r\n";
  write_file("big.csv", big);
  const std::string full = printed("Cannot write output file /dev/full: No space left on device");
  for (const std::vector<std::string>& typed :
       std::vector<std::vector<std::string>>{{"AD"}, {"NR", "80"}, {"LONG", "20", "20"}, {"CUT", "10"}}) {
    std::vector<std::string> args = {"big.csv", "/dev/full"};
    args.insert(args.end(), typed.begin(), typed.end());
    const Outcome run = zivo(args);
    EXPECT_EQ(run.status, 1) << typed[0];
    EXPECT_EQ(run.err, full) << typed[0];
  }
}

// A pipe cannot be read twice: the delimited conversion, which needs two
// passes, refuses it before the output is touched (it used to write only the
// end byte and pass for a conversion); the others read it as they read a file.
TEST(ZivoBatch, ReadsFromAPipeWhereOnePassIsEnoughAndRefusesItWhereTwoAre) {
  const std::string text = "head\r\nabcdef\r\nghijkl\r\n";
  const ConversionCase cases[] = {
      {"NR", text, {"NR", "8"}, "head\xFA\xFA" "ab\r\ncdef\xFA\xFAgh\r\n" + kEnd},  // the short last record is not written
      {"LONG", text, {"LONG", "2", "2"}, "he\r\nad\r\nab\r\ncd\r\ngh\r\nij\r\n" + kEnd},
      {"CUT", text, {"CUT", "4"}, "abcdef\r\nghijkl\r\n"},
      {"DBF", people_dbf(), {"DBF"}, " abc\r\n*def\r\n" + kEnd},
  };
  for (const ConversionCase& c : cases) {
    write_file("in.txt", c.input);
    std::vector<std::string> args = {"/dev/stdin", "pipe.prn"};
    args.insert(args.end(), c.typed.begin(), c.typed.end());
    const Outcome pipe = zivo(args, "cat in.txt");
    EXPECT_EQ(pipe.status, 0) << c.name << ": " << pipe.err;
    EXPECT_EQ(read_file("pipe.prn"), c.expected) << c.name;
  }
  write_file("in.txt", text);
  write_file("kept.prn", "kept");
  const Outcome refused = zivo({"/dev/stdin", "kept.prn", "AD"}, "cat in.txt");
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, printed("/dev/stdin cannot be read twice, as ASCII delimited input must be: "
                                 "kept.prn is untouched"));
  EXPECT_EQ(read_file("kept.prn"), "kept");
}

// Without a terminal the interactive run gets no key but Esc: its main menu
// ends at once, nothing is written and the status is 0.
TEST(ZivoBatch, WithoutABatchCommandTheInteractiveRunEndsAtOnceWithoutATerminal) {
  write_file("in.txt", "a,b\r\n");
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{}, {"missing.txt"}, {"in.txt", "out.prn"}, {"in.txt", "out.prn", "XYZ"}}) {
    const Outcome run = zivo(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(fs::exists("out.prn"));
  }
}

TEST(ZivoBatch, TakesNamesLongerThanDosHeldWhole) {
  const std::string longName(120, 'n');
  fs::create_directories("Some Directory");
  write_file("Some Directory/" + longName + ".csv", "1,2\r\n");
  const Outcome run = zivo({"some directory/" + longName + ".csv", "Some Directory/" + longName + ".prn", "AD"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(read_file("Some Directory/" + longName + ".prn"), "1 2 \r\n" + kEnd);
}
