// Whole reports, byte for byte: the header, the progress lines and the end
// messages, and how the two strings are rendered.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "expected_report.h"
#include "zota_runner.h"

namespace fs = std::filesystem;
using namespace zota_test;

namespace {

// The source is 26 bytes long and holds "foo" twice and the letter o six times; the sizes and
// counts in the reports below follow from that.
class Report : public ScratchWithSource {
 protected:
  Report() : ScratchWithSource("Hello world\r\nfoo bar foo\r\n") {}
};

TEST_F(Report, SuccessWithTarget) {
  const Outcome run = RunProgram(dir_, {"foo", "/13/10X", "in.txt", "out.txt"});
  EXPECT_EQ(run.exitCode, 0);
  // "/13/10X" is three items, as long as "foo", so the size stays at 26. The two dots are the one
  // block of the source and the read that finds the end.
  EXPECT_EQ(run.output, Header("IN.TXT", "OUT.TXT", "foo", "^^^", 3, "<13><10>X", "^...^...^", 3) +
                            SizeAndCount(26, 2) + PassTwo(2) + kCopyLine + kClosingSeparator +
                            kSuccess);
  EXPECT_EQ(ReadFile(dir_ / "OUT.TXT"), "Hello world\r\n\r\nX bar \r\nX\r\n");
  EXPECT_FALSE(fs::exists(dir_ / "IN.TMP"));
}

TEST_F(Report, SuccessWithoutTargetNamesTheWorkFile) {
  const Outcome run = RunProgram(dir_, {"o", "", "in.txt"});
  EXPECT_EQ(run.exitCode, 12);
  // Deleting six bytes leaves 20. Without a target the copy line is missing, and the line naming
  // the work file follows the success banner after an empty line.
  EXPECT_EQ(run.output, Header("IN.TXT", "", "o", "^", 1, "", "", 0) + SizeAndCount(20, 6) +
                            PassTwo(2) + kClosingSeparator + kSuccess + kCrLf +
                            WorkFileLine("IN.TMP"));
  EXPECT_EQ(ReadFile(dir_ / "IN.TMP"), "Hell wrld\r\nf bar f\r\n");
}

TEST_F(Report, FailureAfterTheHeaderHasSeparatorBannerAndWorkFileLine) {
  // The directory no/such does not exist, which shows only when the target is opened after pass 2.
  // The report thus holds both passes but no copy line, and the finished work file is named so
  // that its contents can be used.
  const Outcome run = RunProgram(dir_, {"foo", "bar", "in.txt", "no/such/out.txt"});
  EXPECT_EQ(run.exitCode, 9);
  EXPECT_EQ(run.output,
            Header("IN.TXT", "NO/SUCH/OUT.TXT", "foo", "^^^", 3, "bar", "^^^", 3) +
                SizeAndCount(26, 2) + PassTwo(2) + kClosingSeparator + kErrorBanner +
                Message(10, "Cannot create target file.  Path or filename may be invalid.") +
                WorkFileLine("IN.TMP"));
}

// A missing source and surplus placeholders are both found before anything is printed, so
// comparing the entire output also proves that no header came first.
TEST_F(Report, FailuresBeforeTheHeaderShowBannerAndMessageOnly) {
  struct Case {
    std::vector<std::string> args;
    int result;
    std::string message;
  } cases[] = {
      {{"foo", "bar", "missing.txt"}, 2,
       Message(15, "Source file name is invalid.  File does not exist.")},
      {{"/n/n", "/?/?/?", "in.txt"}, 13,
       Message(16, "Too many wildcards specified in Replace string.") + Blanks(9) +
           "Replace string can't have more wildcards than Search string." + kCrLf},
  };
  for (const Case& c : cases) {
    const Outcome run = RunProgram(dir_, c.args);
    EXPECT_EQ(run.exitCode, c.result);
    EXPECT_EQ(run.output, kErrorBanner + c.message) << c.result;
  }
}

TEST_F(Report, UsageScreen) {
  // The empty lines are a bare LF while the text lines end in CR LF. The comparison is byte for
  // byte, so the difference has to be kept.
  const std::vector<std::string> lines = {
      Blanks(19) + "ZOTA -- Tabulon String Replacement Program\r\n",
      "    Version 2.02\r\n",
      kSeparator + "\r\n",
      "  USAGE:  ZOTA \"search string\" \"replacement string\"  source.ext  [target.ext]\r\n",
      "\n",
      "  The search and replace strings are limited to 32 characters in length and\r\n",
      "  must be enclosed in double quotes.   To represent non-typeable characters,\r\n",
      "  such as ASCII 13 (CR) and ASCII 10 (LF), use a forward slash (/) followed\r\n",
      "  by the ASCII code of the character.  You must always represent the quote \"\r\n",
      "  and slash / characters using their ASCII codes, as /34 and /47 respectively,\r\n",
      "  since these characters have special meaning when typed on the command line.\r\n",
      "\n",
      "    - Use /? as a wildcard to represent any character (ASCII 0-255).\r\n",
      "    - Use /a as a wildcard to represent any alpha character (A-Z, a-z).\r\n",
      "    - Use /c as a wildcard to represent any non-blank character.\r\n",
      "    - Use /n as a wildcard to represent any numeric character (0-9).\r\n",
      "\n",
      "  You may specify any number of wildcards (up to 31) in the search string but\r\n",
      "  you must specify at least one non-wildcard character.  All wildcards in the\r\n",
      "  replace string are represented as <?>, where they are used as placeholders\r\n",
      "  for the values found by search wildcards.  The number of wildcards allowed\r\n",
      "  in the replace string is equal to the number specified in the search string.\r\n",
      kSeparator + "\r\n",
  };
  std::string usage = kCrLf;
  for (const std::string& line : lines) usage += line;
  // No arguments at all, and two strings without a source: both lack the source name and lead to
  // the same screen and exit code.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, std::vector<std::string>{"foo", "bar"}}) {
    const Outcome run = RunProgram(dir_, args);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, usage);
  }
}

// What a text tool makes of the report: `grep` shows the lines that hold
// `word` (it would only say "binary file matches" of a report with zero bytes).
std::string GrepLines(const fs::path& report, const std::string& word) {
  // The "--" keeps a word that begins with a dash from being taken as an option. Word and path
  // stand in single quotes and so must not contain one. Error output is merged in, so that a
  // complaint by grep appears in the text and fails the comparison.
  const std::string command = "grep -- '" + word + "' '" + report.string() + "' 2>&1";
  std::string shown;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[256];
    // The buffer is not zero-terminated, so exactly the bytes read are appended. If the pipe
    // cannot be opened, the result stays empty.
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) shown.append(buffer, got);
    ::pclose(pipe);
  }
  return shown;
}

TEST_F(Report, TheReportIsText) {
  // The explicit length 3 keeps the zero byte in the file; from the pointer alone the string would
  // be "a".
  WriteFile(dir_ / "nul.txt", std::string("a\0b", 3));
  struct Case {
    const char* why;
    std::vector<std::string> args;
    std::string word;
    std::string line;  // the line of the report that holds the word
  } cases[] = {
      {"done with a target", {"foo", "bar", "in.txt", "out.txt"}, "S U C C E S S",
       Blanks(25) + "* * *   S U C C E S S   * * *\r\n"},
      {"done without a target", {"foo", "bar", "in.txt"}, "contains", WorkFileLine("IN.TMP")},
      {"a zero byte in the search", {"/0", "-", "nul.txt"}, "S U C C E S S",
       Blanks(25) + "* * *   S U C C E S S   * * *\r\n"},
      {"the usage screen", {}, "Version", "    Version 2.02\r\n"},
  };
  for (const Case& c : cases) {
    const Outcome run = RunProgram(dir_, c.args);
    WriteFile(dir_ / "report.out", run.output);
    // Equality also requires that no second line of the report holds the word.
    EXPECT_EQ(GrepLines(dir_ / "report.out", c.word), c.line) << c.why;
    EXPECT_EQ(run.output.find('\0'), std::string::npos) << c.why;
    EXPECT_EQ(run.output.substr(run.output.size() - 2), kCrLf) << c.why << ": the output ends with a line end";
  }
}

// The search line and the marker line below it, without the column prefix.
std::pair<std::string, std::string> RenderedSearch(const std::string& output) {
  // Finds the text by fixed columns. The label takes 13 and the text 65, which makes 78; the CR LF
  // brings the marker line to offset 80. The marks keep their length prefix. Without the label,
  // both strings are empty.
  const std::size_t at = output.find("    Search:  ");
  if (at == std::string::npos) return {};
  auto trimmed = [](std::string line) {
    // For a line of blanks find_last_not_of gives npos, and npos + 1 is 0, so the whole line is
    // erased. A blank that belongs to the end of the text is lost too, so expected strings must
    // not end in one.
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
  };
  return {trimmed(output.substr(at + 13, 65)), trimmed(output.substr(at + 80, 78))};
}

TEST_F(Report, RenderingOfTheSearchString) {
  // Each item gets one ^ and a dot for every further column it takes up. "ab/13/?" is 4 items: a
  // and b with one column each, "<13>" with "^..." and "<?>" with "^..", which gives "^^^...^..".
  struct Case {
    std::string search;
    std::string shown;
    std::string markers;  // with the length prefix
  } cases[] = {
      {"ab/13/?", "ab<13><?>", "         4:  ^^^...^.."},
      {"x/11/0y", "x\x0B y", "         4:  ^^^^"},  // the screen shows the byte 0 as a blank
      {"/36/7/8/9/10/12/27", "<36><07><08><09><10><12><27>",
       "         7:  ^...^...^...^...^...^...^..."},
      {"/a/c/nq/200", "<A><C><N>q\xC8", "         5:  ^..^..^..^^"},
      {std::string(32, '/') , "", ""},  // replaced below
  };
  // The fifth case is built here: 32 times "/13". Shown in full it would need 128 columns, but the
  // field has 65, so 16 whole "<13>" and a single "<" remain. The marks are cut at the same
  // column, while the prefix still gives the full length of 32.
  cases[4].search.clear();
  for (int i = 0; i < 32; ++i) cases[4].search += "/13";
  for (int i = 0; i < 16; ++i) cases[4].shown += "<13>", cases[4].markers += "^...";
  cases[4].shown += "<";
  cases[4].markers = "        32:  " + cases[4].markers + "^";
  for (const Case& c : cases) {
    const Outcome run = RunProgram(dir_, {c.search, "r", "in.txt"});
    const auto [shown, markers] = RenderedSearch(run.output);
    EXPECT_EQ(shown, c.shown) << c.search;
    EXPECT_EQ(markers, c.markers) << c.search;
  }
}

TEST_F(Report, ReplacementPlaceholdersShowAsAnyByte) {
  // The search has three wildcards, so two placeholders are allowed. Typed as /a and /n, both
  // still appear as "<?>", because a placeholder takes whatever byte was matched. The code 34
  // appears as the quote itself, the fourth item.
  const Outcome run = RunProgram(dir_, {"/a/n/cx", "/a-/n/34", "in.txt"});
  EXPECT_NE(run.output.find(WideLine("   Replace:  <?>-<?>\"") +
                            WideLine("         4:  ^..^^..^")),
            std::string::npos);
}

// DOS's string output call takes '$' as the end of the text, so a name holding one would be cut
// there if printed that way. Source line and work file line must both show the full name, and the
// work file on disk must bear it too.
TEST_F(Report, PathsHoldingADollarAreShownWhole) {
  WriteFile(dir_ / "a$b.txt", "x");
  const Outcome run = RunProgram(dir_, {"x", "y", "a$b.txt"});
  EXPECT_EQ(run.exitCode, 12);
  EXPECT_NE(run.output.find("    Source:  " + PathField("A$B.TXT")), std::string::npos);
  EXPECT_NE(run.output.find(WorkFileLine("A$B.TMP")), std::string::npos);
  EXPECT_EQ(ReadFile(dir_ / "A$B.TMP"), "y");
}

}  // namespace
