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

// Runs zivo in the case's own directory, where the test's files are.
Outcome zivo(const std::vector<std::string>& args) {
  std::string command = quoted(ZIVO_PATH);
  for (const std::string& arg : args) command += " " + quoted(arg);
  command += " </dev/null >zivo.out 2>zivo.err";
  const int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read_file("zivo.out"), read_file("zivo.err")};
}

const std::string kEnd = "\x1A";

}  // namespace

TEST(ZivoBatch, ConvertsWithEveryTypeWordAndEndsWithStatusZero) {
  struct Case {
    const char* name;
    std::string input;
    std::vector<std::string> typed;
    std::string expected;
  } cases[] = {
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
  for (const Case& c : cases) {
    write_file("in.txt", c.input);
    std::vector<std::string> args = {"in.txt", "out.prn"};
    args.insert(args.end(), c.typed.begin(), c.typed.end());
    const Outcome run = zivo(args);
    EXPECT_EQ(run.status, 0) << c.name << ": " << run.err;
    EXPECT_EQ(read_file("out.prn"), c.expected) << c.name;
    EXPECT_EQ(run.out, "") << c.name;
  }
}

TEST(ZivoBatch, ConvertsADbaseFile) {
  std::string file(32, '\0');
  file[0] = 0x03;
  file[8] = 33 + 32;  // one field
  file[10] = 4;       // flag and three bytes
  std::string descriptor(32, '\0');
  descriptor.replace(0, 4, "NAME");
  descriptor[11] = 'C';
  descriptor[16] = 3;
  file += descriptor + "\x0D" + " abc*def" + kEnd;
  write_file("people.dbf", file);
  const Outcome run = zivo({"PEOPLE.DBF", "out.prn", "DBF"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(read_file("out.prn"), " abc\r\n*def\r\n" + kEnd);
}

TEST(ZivoBatch, EndsWithStatusOneWhenTheConversionDidNotRunToItsEnd) {
  write_file("in.txt", "a,b\r\n");
  write_file("kept.prn", "kept");
  fs::create_directories("adir");
  std::vector<std::string> fiftyOneWidths = {"in.txt", "kept.prn", "LONG"};
  fiftyOneWidths.insert(fiftyOneWidths.end(), 51, "1");
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* shown;  // on standard output (printed) or standard error (window)
    bool printed;
  } cases[] = {
      {"input missing", {"missing.txt", "kept.prn", "DBF"}, "Zivo (for Tabulon) error\nInput file not found\n", true},
      {"input is a directory", {"adir", "kept.prn", "AD"}, "Input file not found", true},
      {"output cannot be opened", {"in.txt", "adir", "AD"}, "Access denied to", false},
      {"output on a full disk", {"in.txt", "/dev/full", "AD"}, "", false},
      {"output is the input", {"in.txt", "IN.TXT", "AD"}, "Access denied to", false},
      {"input is no dBASE file", {"in.txt", "kept.prn", "DBF"}, "recognize input as a", false},
      {"cut two beyond the input", {"in.txt", "kept.prn", "CUT", "7"}, "", false},
      {"CUT without offset", {"in.txt", "kept.prn", "CUT"}, "CUT needs the offset", true},
      {"51 widths", fiftyOneWidths, "No more than 50", true},
      {"record length 0", {"in.txt", "kept.prn", "NR", "0"}, "record length", true},
  };
  for (const Case& c : cases) {
    const Outcome run = zivo(c.args);
    EXPECT_EQ(run.status, 1) << c.name;
    EXPECT_NE((c.printed ? run.out : run.err).find(c.shown), std::string::npos)
        << c.name << "\nout: " << run.out << "\nerr: " << run.err;
    EXPECT_EQ(read_file("kept.prn"), "kept") << c.name;
    EXPECT_EQ(read_file("in.txt"), "a,b\r\n") << c.name;
  }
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
