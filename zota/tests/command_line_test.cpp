// The grammar of the command line and the tests made on it, by the result
// each command line ends with.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "expected_report.h"
#include "zota_runner.h"

namespace fs = std::filesystem;
using namespace zota_test;

namespace {

std::string Repeat(const std::string& piece, int times) {
  std::string out;
  while (times-- > 0) out += piece;
  return out;
}

// The cases use in.txt without writing it, so it has to come from the base class.
class CommandLine : public ScratchWithSource {
 protected:
  CommandLine() : ScratchWithSource("aaa") {}
};

TEST_F(CommandLine, ResultsOfTheTests) {
  // The base name is short, so only the length of the whole path can refuse this one.
  const std::string path65 = std::string(59, 'd') + "/x.txt";  // 65 characters
  ASSERT_EQ(path65.size(), 65u);
  // Many cases name a source that does not exist. For them result 2 means acceptance: the run
  // passed the tests of path and name and failed only when it opened the file. An empty search and
  // one of wildcards only end alike, because the engine compares the search length with the
  // wildcard count, here 0 with 0 and 4 with 4.
  struct Case {
    const char* why;
    std::vector<std::string> args;
    int result;
  } cases[] = {
      {"no arguments", {}, 1},
      {"only the strings", {"a", "b"}, 1},
      {"empty search", {"", "b", "in.txt"}, 6},
      {"search of wildcards only", {"/?/a/c/n", "b", "in.txt"}, 6},
      {"32 items", {std::string(32, 'a'), std::string(32, 'b'), "in.txt"}, 12},
      {"33rd search item", {std::string(33, 'a'), "b", "in.txt"}, 5},
      {"33rd item, no source", {std::string(33, 'a')}, 5},
      {"33rd item of codes", {"a", Repeat("/9", 33), "in.txt"}, 5},
      {"33rd replacement item", {"a", std::string(33, 'b'), "in.txt"}, 5},
      {"an unknown escape is two items", {"a", Repeat("/x", 16) + "b", "in.txt"}, 5},
      {"more placeholders, before the source", {"/n/n-", "/?/?/?", "missing.txt"}, 13},
      {"placeholders as many as wildcards", {"/n/n-", "/?/?", "in.txt"}, 12},
      {"source of 65 characters", {"a", "b", path65}, 2},
      {"source of 66 characters", {"a", "b", "d" + path65}, 3},
      {"target of 66 characters", {"a", "b", "in.txt", "d" + path65}, 7},
      {"two paths too long pass 127 bytes together", {"a", "b", "d" + path65, "d" + path65}, 14},
      {"8 characters before the dot", {"a", "b", "abcdefgh.txt"}, 2},
      {"9 characters before the dot", {"a", "b", "abcdefghi.txt"}, 4},
      {"no dot, 9 characters", {"a", "b", "abcdefghi"}, 4},
      {"the extension is not measured", {"a", "b", "abcdefgh.textfile"}, 2},
      {"base name after a backslash", {"a", "b", "dir\\abcdefghi.txt"}, 4},
      {"base name after a slash", {"a", "b", "abcdefghi/x.txt"}, 2},
      {"only the first dot counts", {"a", "b", "abc.defghijkl.txt"}, 2},
      {"missing source", {"a", "b", "missing.txt"}, 2},
  };
  for (const Case& c : cases) {
    const Outcome run = RunProgram(dir_, c.args);
    EXPECT_EQ(run.exitCode, c.result) << c.why;
    // Every result before the work file exists comes without the header.
    if (c.result != 12) {
      EXPECT_EQ(run.output.find("Pass 1"), std::string::npos) << c.why;
    }
    // A run that ends without a target keeps its work file as the result, so it is removed before
    // the next case.
    fs::remove(dir_ / "IN.TMP");
  }
}

TEST_F(CommandLine, MessagesOfTheTests) {
  struct Case {
    std::vector<std::string> args;
    std::size_t blanks;
    const char* text;
  } cases[] = {
      {{"a", "b", "d/" + std::string(64, 'p')}, 12,
       "Source file path is too long.  65 chars maximum allowed."},
      {{"a", "b", "abcdefghi.txt"}, 4,
       "Source file name is too long.  8 chars (with 3 char extension) allowed."},
      {{std::string(33, 'a')}, 15, "String too long.  32 characters maximum allowed."},
      {{"/n", "b", "in.txt"}, 8, "Search string must contain at least one non-wildcard character."},
      {{"a", "b", "in.txt", std::string(66, 't')}, 9,
       "Target file path is too long.  65 characters maximum allowed."},
      {{"a", "b", "in.tmp"}, 23, "Cannot create internal work file."},
  };
  // The source must exist here, or the run would end at opening it. It then turns out to be the
  // same file as IN.TMP, the work file name derived from it, and is refused before it can be
  // emptied.
  WriteFile(dir_ / "in.tmp", "x");
  for (const Case& c : cases) {
    const Outcome run = RunProgram(dir_, c.args);
    // The whole output is compared, so a report header or a second message would fail the case as
    // well.
    EXPECT_EQ(run.output, kErrorBanner + Message(c.blanks, c.text)) << c.text;
  }
}

// The target named on the command line, from the report's target field.
std::string TargetShown(const std::string& output) {
  const std::size_t at = output.find("    Target:  ");
  // Without a report header there is no target field; "?" lets a case expect that.
  if (at == std::string::npos) return "?";
  // The label with its blanks is 13 characters wide, and the field after it 65.
  std::string field = output.substr(at + 13, 65);
  // The field is padded with blanks or with the zeros behind a short path. The explicit length 2
  // keeps the zero in the set, where a plain C string would end before it. A field of padding only
  // gives npos, and npos + 1 is 0, so all of it is erased.
  field.erase(field.find_last_not_of(std::string(" \0", 2)) + 1);
  return field;
}

TEST_F(CommandLine, TokensAndQuotedStrings) {
  // The first case shows that one argument can hold two words, which are split at the blanks like
  // separate ones. In the case with a CR, everything behind it is lost, in.txt included, so the
  // run has no source and ends with the usage result before any target field is shown.
  struct Case {
    const char* why;
    std::vector<std::string> args;
    int result;
    const char* target;
  } cases[] = {
      {"two blanks before the target", {"a", "b", "in.txt  out.txt"}, 0, "OUT.TXT"},
      {"what follows the target is ignored", {"a", "b", "in.txt", "out.txt", "more", "\"x"}, 0, "OUT.TXT"},
      {"a third string is ignored", {"a", "b", "in.txt", "\"zz\"", "out.txt"}, 0, "OUT.TXT"},
      {"an unclosed third string is ignored", {"a", "b", "in.txt", "\"q"}, 12, "No target file specified."},
      {"a CR ends the tail", {"a", "b\rc", "in.txt"}, 1, "?"},
      {"paths come in upper case", {"a", "b", "In.Txt", "o.Txt"}, 0, "O.TXT"},
  };
  for (const Case& c : cases) {
    const Outcome run = RunProgram(dir_, c.args);
    EXPECT_EQ(run.exitCode, c.result) << c.why;
    EXPECT_EQ(TargetShown(run.output), c.target) << c.why;
  }
}

// The tail as DOS held it: at most 127 bytes, counted with the blank before
// each argument and the two quotes of each string.
TEST_F(CommandLine, ALineThatDosWouldCutIsRefusedWhole) {
  // In the first case 9 + 112 + 6 bytes make exactly 127. In the third, the strings take 118 and 3
  // bytes with their blanks and quotes and the source 7, which makes 128; without the four quotes
  // it would be 124 and fit.
  struct Case {
    const char* why;
    std::vector<std::string> args;
    int result;
  } cases[] = {
      // ` "a" "b" ` takes 9 bytes.
      {"127 bytes fit", {"a", "b", std::string(112, ' ') + "in.txt"}, 12},
      {"128 bytes do not", {"a", "b", std::string(113, ' ') + "in.txt"}, 14},
      {"the quotes count", {std::string(115, 'a'), "", "in.txt"}, 14},
      {"32 codes that the cut would leave open", {Repeat("/200", 32), "b", "in.txt"}, 14},
      {"words after the target count too", {"a", "b", "in.txt", "out.txt", std::string(110, 'w')}, 14},
      {"the refusal comes before the usage screen", {std::string(130, 'a')}, 14},
  };
  for (const Case& c : cases) {
    const Outcome run = RunProgram(dir_, c.args);
    EXPECT_EQ(run.exitCode, c.result) << c.why;
    // The text is compared only for refused lines; the line that fits runs on and prints a full
    // report.
    if (c.result == 14) {
      EXPECT_EQ(run.output, kErrorBanner +
                                Message(12, "Command line too long.  127 characters maximum allowed.") +
                                Blanks(6) +
                                "Each string counts with its two quotes, each argument with a blank." +
                                kCrLf)
          << c.why;
    }
    fs::remove(dir_ / "IN.TMP");
  }
}

TEST_F(CommandLine, ACutLineNeverActsOnAnotherFile) {
  // A search of 99 characters (27 items): cut at 127 bytes, the target
  // "report.txt.new" would become "REPORT.TXT", the source itself, which
  // would then be replaced in place.
  const std::string report = "head " + std::string(24, 'd') + "abc tail";
  // The code /100 stands for "d", so the search does occur in this text, and a run on the cut line
  // would change the file.
  WriteFile(dir_ / "report.txt", report);
  // 24 codes of four characters and three letters make 99 characters but only 27 items, so the
  // limit of 32 items does not refuse the line first.
  const std::string search = Repeat("/100", 24) + "abc";
  ASSERT_EQ(search.size(), 99u);
  // The two strings take 102 and 3 bytes and the source 11, 116 in all. The 11 bytes left up to
  // 127 hold a blank and "report.txt", so the cut would fall just before ".new".
  const Outcome run = RunProgram(dir_, {search, "", "report.txt", "report.txt.new"});
  EXPECT_EQ(run.exitCode, 14);
  EXPECT_EQ(ReadFile(dir_ / "report.txt"), report);
  EXPECT_FALSE(fs::exists(dir_ / "REPORT.TXT.NEW"));
  // With no work file either, the run is known to have stopped before it created anything.
  EXPECT_FALSE(fs::exists(dir_ / "REPORT.TMP"));
}

TEST_F(CommandLine, AnyCommandLineEndsWithAResult) {
  // Tails of every shape, in any order and of any length: each run ends with
  // one of the fifteen results, and the sanitizer build sees no fault.
  std::mt19937 random(127);
  // The quote and the slash stand here twice and are drawn twice as often as the other characters.
  const std::string alphabet = "\"\"//?aAcCnNxz09 25.\\\xE9\xFF";
  for (int round = 0; round < 200; ++round) {
    // Up to five arguments of up to 69 characters, some of them empty, fall on both sides of the
    // 127-byte limit and of the 32-item limit.
    std::vector<std::string> args(random() % 6);
    for (std::string& arg : args) {
      for (std::size_t i = random() % 70; i > 0; --i) arg += alphabet[random() % alphabet.size()];
    }
    // Random words hardly ever name an existing file. Every third round with at least two
    // arguments gets in.txt behind them, which gives it a chance to reach the passes; the size
    // test also keeps the insert position within the vector.
    if (round % 3 == 0 && args.size() >= 2) args.insert(args.begin() + 2, "in.txt");
    const Outcome run = RunProgram(dir_, args);
    // ASSERT stops at the first bad round, while the EXPECT checks in the tables let the remaining
    // cases run.
    ASSERT_GE(run.exitCode, 0);
    ASSERT_LE(run.exitCode, 14);
  }
}

}  // namespace
