/*
 * Checks the helpers that read scripted answers and write the log. Parsing, describing, escaping
 * and style names are tested as plain input and output. The tests on files share a fixture that
 * gives each one its own directory and unsets WIN16_UI_SCRIPT and WIN16_UI_LOG afterwards, because
 * the environment outlives a test within the process.
 */
#include "automation.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace win16ui {
namespace {

namespace fs = std::filesystem;
using Kind = ScriptAnswer::Kind;

struct ParseCase {
  const char* line;
  Kind kind;
  const char* argument;
};

// A word counts only when a blank or the end of the line follows it, so "okay" and "filepath" are
// unknown. "button" and "wait" need an argument, and that of "wait" has to be all digits. An
// unknown answer carries the whole line as its argument.
TEST(Win16QtAutomation, ParsesEachAnswerWord) {
  const ParseCase cases[] = {
      {"ok", Kind::Ok, ""},
      {"  ok \r", Kind::Ok, ""},
      {"cancel", Kind::Cancel, ""},
      {"button Retry", Kind::Button, "Retry"},
      {"button   Yes  ", Kind::Button, "Yes"},
      {"file /tmp/a b/report.txt", Kind::File, "/tmp/a b/report.txt"},
      {"file\t/x", Kind::File, "/x"},
      {"wait 250", Kind::Wait, "250"},
      {"wait\t0 ", Kind::Wait, "0"},
      {"wait", Kind::Unknown, "wait"},
      {"wait soon", Kind::Unknown, "wait soon"},
      {"wait -5", Kind::Unknown, "wait -5"},
      {"wait 2x", Kind::Unknown, "wait 2x"},
      {"okay", Kind::Unknown, "okay"},
      {"button", Kind::Unknown, "button"},
      {"filepath", Kind::Unknown, "filepath"},
  };
  for (const ParseCase& c : cases) {
    const ScriptAnswer answer = ParseAnswer(c.line);
    EXPECT_EQ(answer.kind, c.kind) << c.line;
    EXPECT_EQ(answer.argument, c.argument) << c.line;
  }
  // The table compares only the text of the argument; this checks the number made from it.
  EXPECT_EQ(ParseAnswer("wait 250").milliseconds, 250);
}

TEST(Win16QtAutomation, DescribesAnswersInScriptWords) {
  // These lines are already in their shortest form, so parsing and describing gives them back
  // unchanged.
  for (const char* line : {"ok", "cancel", "button No", "file /a/b.txt", "wait 40"}) {
    EXPECT_EQ(DescribeAnswer(ParseAnswer(line)), line);
  }
}

TEST(Win16QtAutomation, EscapesWhatWouldBreakTheLine) {
  EXPECT_EQ(EscapeField("plain text"), "plain text");
  // The backslash is doubled as well, so that an escaped tab differs from a backslash followed by
  // a "t".
  EXPECT_EQ(EscapeField("a\tb\nc\rd\\e"), "a\\tb\\nc\\rd\\\\e");
}

TEST(Win16QtAutomation, NamesMessageBoxStyles) {
  // Bits without a name are kept as a number. In 0x4041 the parts 0x0001 and 0x0040 have names and
  // 0x4000 is appended in hex; 0x3000 sets both modality bits, which is no named mode, so it is
  // logged as it is.
  const std::pair<std::uint16_t, const char*> cases[] = {
      {0x0000, "MB_OK|MB_APPLMODAL"},
      {0x1010, "MB_OK|MB_ICONSTOP|MB_SYSTEMMODAL"},
      {0x2010, "MB_OK|MB_ICONSTOP|MB_TASKMODAL"},
      {0x2030, "MB_OK|MB_ICONEXCLAMATION|MB_TASKMODAL"},
      {0x0124, "MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2|MB_APPLMODAL"},
      {0x4041, "MB_OKCANCEL|MB_ICONINFORMATION|MB_APPLMODAL|0x4000"},
      {0x3000, "MB_OK|0x3000"},
  };
  for (const auto& [style, names] : cases) EXPECT_EQ(MessageBoxStyleNames(style), names) << style;
}

class Win16QtAutomationFiles : public ::testing::Test {
 protected:
  // The process id and the test's name keep runs at the same time out of each other's directory.
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("win16_qt_automation_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override {
    ::unsetenv("WIN16_UI_SCRIPT");
    ::unsetenv("WIN16_UI_LOG");
    fs::remove_all(dir_);
  }
  fs::path Write(const char* name, const std::string& content) {
    const fs::path path = dir_ / name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path dir_;
};

// The empty line is skipped and the carriage return dropped, so this script gives three answers.
// ScriptIsSet stays true once they are used up, which tells a finished script from none.
TEST_F(Win16QtAutomationFiles, TakesScriptLinesInOrderUntilNoneIsLeft) {
  EXPECT_FALSE(ScriptIsSet());
  EXPECT_FALSE(NextScriptAnswer());
  ::setenv("WIN16_UI_SCRIPT", Write("script", "ok\n\nbutton No\r\nfile /x\n").c_str(), 1);
  EXPECT_TRUE(ScriptIsSet());
  EXPECT_EQ(NextScriptAnswer()->kind, Kind::Ok);
  EXPECT_EQ(NextScriptAnswer()->argument, "No");
  EXPECT_EQ(NextScriptAnswer()->argument, "/x");
  EXPECT_FALSE(NextScriptAnswer());
  EXPECT_TRUE(ScriptIsSet());
}

TEST_F(Win16QtAutomationFiles, StartsOverWhenTheScriptChanges) {
  const fs::path script = Write("script", "ok\ncancel\n");
  ::setenv("WIN16_UI_SCRIPT", script.c_str(), 1);
  EXPECT_EQ(NextScriptAnswer()->kind, Kind::Ok);
  // Path and length stay the same, ten bytes each time, so only a look beyond them shows the
  // change. Carrying on at the second line would give Ok here instead of Cancel.
  Write("script", "cancel\nok\n");
  EXPECT_EQ(NextScriptAnswer()->kind, Kind::Cancel);
  EXPECT_EQ(NextScriptAnswer()->kind, Kind::Ok);
  ::setenv("WIN16_UI_SCRIPT", Write("other", "button Yes\n").c_str(), 1);
  EXPECT_EQ(NextScriptAnswer()->kind, Kind::Button);
}

TEST_F(Win16QtAutomationFiles, AMissingScriptAnswersNothing) {
  ::setenv("WIN16_UI_SCRIPT", (dir_ / "absent").c_str(), 1);
  EXPECT_FALSE(NextScriptAnswer());
}

TEST_F(Win16QtAutomationFiles, AppendsOneEscapedLinePerEntry) {
  AppendLogLine({"not", "logged"});  // no log named: nothing to write to
  const fs::path log = dir_ / "log";
  ::setenv("WIN16_UI_LOG", log.c_str(), 1);
  // The tab inside the third field is written as a backslash and "t", so the real tabs on the line
  // only separate fields.
  AppendLogLine({"messagebox", "Tabulon", "two\tparts", "MB_OK", "ok"});
  AppendLogLine({"filedialog", "Open Report", "line\nbreak"});
  EXPECT_EQ(Read(log),
            "messagebox\tTabulon\ttwo\\tparts\tMB_OK\tok\n"
            "filedialog\tOpen Report\tline\\nbreak\n");
}

}  // namespace
}  // namespace win16ui
