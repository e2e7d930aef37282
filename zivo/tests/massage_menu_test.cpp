// The interactive run on the in-memory screen: its start (status line, title
// window, help file), the main menu and its loop, and the Input and Output
// commands with the status line's texts and the errors they report.
#include "borrow.h"
#include "massage_convert.h"
#include "massage_help.h"
#include "massage_menu.h"
#include "massage_settings.h"
#include "massage_start.h"
#include "massage_style.h"
#include "screenkit/kit.h"
#include "zivo_headless_screen.h"
#include "zivo_screen_recorder.h"
#include "zivo_test_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using zivo_test::KeyList;
using zivo_test::read_file;
using zivo_test::Screen;
using zivo_test::ScreenRecorder;
using zivo_test::write_file;

namespace {

// The bar's items and the columns they start in.
constexpr int kItemColumn[] = {0, 6, 14, 22, 28};
const char* const kDescription[] = {"Open an input file", "Define preparation parameters", "Create an output file",
                                    "Access help system", "Exit Zivo for Tabulon"};
constexpr std::uint8_t kCurrent = 0x70;
const std::string kBar = "Input  Define  Output  Help  Quit";

enum Item { kInput = 1, kDefine, kOutput, kHelp, kQuit };

class InteractiveRun : public ::testing::Test {
 protected:
  void SetUp() override {
    screenkit::headless::clear_queue();
    zivo_test::HeadlessScreen::use_colour_style();
    unsetenv("TCONFIG");
    fs::copy_file(fs::path(ZIVO_SOURCE_DIR) / "ZIVO.hlp", "ZIVO.hlp");
    tex.close();
    infile.clear();
    outfile.clear();
    type = kTypeNone;
    reset_preparation_settings();
    cutplace = 0;
    w4 = 1;
    ScreenRecorder::start();
  }
  void TearDown() override {
    ScreenRecorder::stop();
    screenkit::headless::clear_queue();
    help_Close();
    if (halp) std::fclose(halp);
    halp = nullptr;
    tex.close();
    if (!disp_Ok()) disp_Init(pc_ModeCurrent);
    zivo_test::HeadlessScreen::use_colour_style();
  }

  // The input as the command line leaves it: named and opened.
  void open_input(const std::string& name, const std::string& bytes) {
    write_file(name, bytes);
    infile = name;
    ASSERT_TRUE(tex.open(infile, "rb"));
  }
  // The interactive run with the keys; none may be left over.
  void run(const KeyList& keys, bool named_input = true, const std::string& program = "") {
    keys.push();
    interactive_run(named_input, program);
    EXPECT_EQ(screenkit::headless::pending(), 0u) << "keys left over";
  }

  // The main menu's item under the cursor, 0 when the bar is not up.
  static int current_item(const Screen& screen) {
    if (screen.text(1, 0, static_cast<int>(kBar.size())) != kBar) return 0;
    for (int i = 0; i < 5; ++i)
      if (screen.attr(1, kItemColumn[i]) == kCurrent) return i + 1;
    return 0;
  }
  static bool title_window_up(const Screen& screen) {
    return screen.text(7, 32, 16) == "Zivo for Tabulon" && screen.text(8, 34, 12) == "Version 1.02";
  }
  static const Screen& last_screen() { return ScreenRecorder::screens().back(); }
  static bool screen_is_blank() {
    for (int row = 0; row < 25; ++row)
      if (screenkit::headless::row_text(row).find_first_not_of(' ') != std::string::npos) return false;
    return true;
  }
};

// --- The start ------------------------------------------------------------------

struct StartCase {
  const char* name;
  bool named;
  bool opens;
  const char* shown;  // columns 41-52 of the status line
};
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class RunStarts : public InteractiveRun, public ::testing::WithParamInterface<StartCase> {};

TEST_P(RunStarts, WithTheStatusLineTheBarAndTheTitleWindow) {
  const StartCase& c = GetParam();
  if (c.opens) open_input("customers.csv", "a,b\r\n");
  run(KeyList().then(key::Esc), c.named);
  const Screen& opened = ScreenRecorder::before(0);
  EXPECT_EQ(opened.text(0, 0, 41), "ZIVO (FOR TABULON) - MAIN MENU           ") << opened.dump();
  EXPECT_EQ(opened.text(0, 41, 12), c.shown);
  EXPECT_EQ(opened.text(0, 53, 27), std::string(27, ' '));
  for (int col : {0, 41, 79}) EXPECT_EQ(opened.attr(0, col), 0x0E) << col;
  // The bar on row 1, the description of the item under the cursor on row 2.
  EXPECT_EQ(opened.trimmed(1), kBar);
  EXPECT_EQ(current_item(opened), kInput);
  for (int col = 0; col < 6; ++col) EXPECT_EQ(opened.attr(1, col), kCurrent) << col;
  EXPECT_EQ(opened.attr(1, 6), 0x07);
  EXPECT_EQ(opened.trimmed(2), "Open an input file");
  // The title window: a single-line box over rows 3 to 24 and all 80
  // columns, the name and the version in the title colours.
  EXPECT_TRUE(title_window_up(opened));
  EXPECT_EQ(opened.text(3, 0, 1), "\xDA");
  EXPECT_EQ(opened.text(3, 79, 1), "\xBF");
  EXPECT_EQ(opened.text(24, 0, 1), "\xC0");
  EXPECT_EQ(opened.text(24, 79, 1), "\xD9");
  EXPECT_EQ(opened.attr(7, 32), 0x1F);
  EXPECT_EQ(opened.attr(12, 40), 0x1F);
  EXPECT_EQ(opened.cursor_row, -1) << "the menu hides the cursor";
}

INSTANTIATE_TEST_SUITE_P(Cases, RunStarts,
                         ::testing::Values(StartCase{"InputNamedAndOpen", true, true, "CUSTOMERS.CS"},
                                           StartCase{"InputNamedThatDidNotOpen", true, false, "            "},
                                           StartCase{"NoInput", false, false, "            "}),
                         [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

struct EndCase {
  const char* name;
  KeyList keys;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class FirstChoiceEnds : public InteractiveRun, public ::testing::WithParamInterface<EndCase> {};

TEST_P(FirstChoiceEnds, TheRunClosingTheTitleWindowAndEveryWindow) {
  open_input("in.txt", "a,b\r\n");
  run(GetParam().keys);
  EXPECT_EQ(w4, 0);
  EXPECT_EQ(zoom, 0);
  EXPECT_EQ(sedv, nullptr);
  EXPECT_EQ(sedpop, nullptr);
  EXPECT_TRUE(screen_is_blank()) << screenkit::headless::screen_utf8();
  EXPECT_TRUE(disp_Ok());
}

INSTANTIATE_TEST_SUITE_P(Cases, FirstChoiceEnds,
                         ::testing::Values(EndCase{"Esc", KeyList().then(key::Esc)},
                                           EndCase{"QuitChosenWithEnter", KeyList().then(key::Left).then(key::Enter)},
                                           EndCase{"QuitChosenByItsLetter", KeyList().typed("q")},
                                           EndCase{"QuitClicked", KeyList().press(1, 30)}),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST_F(InteractiveRun, LeftOnInputGoesToQuitAndRightOnQuitToInput) {
  run(KeyList().then(key::Left).then(key::Right).then(key::Right).then(key::Left).then(key::Esc));
  const std::vector<int> expected = {kInput, kQuit, kInput, kDefine, kInput};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Screen& screen = ScreenRecorder::before(i);
    EXPECT_EQ(current_item(screen), expected[i]) << "before key " << i;
    EXPECT_EQ(screen.trimmed(2), kDescription[expected[i] - 1]) << "before key " << i;
  }
}

struct ReturnCase {
  const char* name;
  std::int16_t type;
  KeyList keys;        // up to and including the command's own keys
  const char* shown;   // words of the screen the command showed
  int item;            // where the cursor comes back
};
void PrintTo(const ReturnCase& c, std::ostream* os) { *os << c.name; }

class CursorComesBack : public InteractiveRun, public ::testing::WithParamInterface<ReturnCase> {};

// The command runs with the menu closed and the title window gone; then
// the menu comes back with the cursor on the item last chosen.
TEST_P(CursorComesBack, OnTheItemLastChosen) {
  const ReturnCase& c = GetParam();
  open_input("in.txt", "a,b\r\n");
  type = c.type;
  KeyList keys = c.keys;
  run(keys.then(key::Esc));
  const Screen& command = ScreenRecorder::before(c.keys.size() - 1);
  EXPECT_TRUE(command.shows(c.shown)) << command.dump();
  EXPECT_EQ(current_item(command), 0) << "the menu is closed while a command runs";
  EXPECT_FALSE(title_window_up(command));
  const Screen& back = last_screen();
  EXPECT_EQ(current_item(back), c.item) << back.dump();
  EXPECT_EQ(back.trimmed(2), kDescription[c.item - 1]);
  EXPECT_FALSE(title_window_up(back));
  EXPECT_EQ(back.trimmed(3), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CursorComesBack,
    ::testing::Values(
        ReturnCase{"InputCancelled", 0, KeyList().then(key::Enter).then(key::Esc).then(key::Esc), "Name of input file:",
                   kInput},
        ReturnCase{"DefineLeftWithEsc", 0, KeyList().then(key::Right).then(key::Enter).then(key::Esc),
                   "Select type of input file", kDefine},
        ReturnCase{"OutputCancelled", 4, KeyList().then(key::Right, 2).then(key::Enter).then(key::Esc).then(key::Esc),
                   "Name of output file:", kOutput},
        ReturnCase{"OutputRefused", 0, KeyList().then(key::Right, 2).then(key::Enter).then(key::Esc), "defining type",
                   kOutput},
        ReturnCase{"Help", 0, KeyList().then(key::Left, 2).then(key::Enter).then(key::Esc), "Help: the help topics",
                   kHelp}),
    [](const ::testing::TestParamInfo<ReturnCase>& info) { return std::string(info.param.name); });

struct NoInputCase {
  const char* name;
  KeyList keys;
  int item;
};
void PrintTo(const NoInputCase& c, std::ostream* os) { *os << c.name; }

class WithoutAnInput : public InteractiveRun, public ::testing::WithParamInterface<NoInputCase> {};

TEST_P(WithoutAnInput, DefineAndOutputShowError5InAWindow) {
  KeyList keys = GetParam().keys;
  run(keys.then(key::Enter).then(key::Esc).then(key::Esc), false);
  const Screen& error = ScreenRecorder::before(GetParam().keys.size() + 1);
  const int row = error.row_of("No input file name");
  ASSERT_GT(row, 0) << error.dump();
  EXPECT_EQ(error.trimmed(row + 1).find("has been entered"), error.trimmed(row).find("No input file name"));
  EXPECT_TRUE(error.shows("Press ESC"));
  EXPECT_EQ(error.text(0, 0, 30), "ZIVO (FOR TABULON) - MAIN MENU");
  EXPECT_EQ(current_item(last_screen()), GetParam().item);
}

INSTANTIATE_TEST_SUITE_P(Cases, WithoutAnInput,
                         ::testing::Values(NoInputCase{"Define", KeyList().then(key::Right), kDefine},
                                           NoInputCase{"Output", KeyList().then(key::Right, 2), kOutput}),
                         [](const ::testing::TestParamInfo<NoInputCase>& info) { return std::string(info.param.name); });

// --- The help file --------------------------------------------------------------

struct PathCase {
  const char* name;
  const char* program;
};
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class ShortProgramPath : public InteractiveRun, public ::testing::WithParamInterface<PathCase> {};

TEST_P(ShortProgramPath, FindsZivoHlpInTheCurrentDirectory) {
  run(KeyList().then(key::Left, 2).then(key::Enter).then(key::Esc).then(key::Esc), true, GetParam().program);
  EXPECT_TRUE(ScreenRecorder::before(3).shows("Help: the help topics")) << ScreenRecorder::before(3).dump();
}

INSTANTIATE_TEST_SUITE_P(Cases, ShortProgramPath,
                         ::testing::Values(PathCase{"Empty", ""}, PathCase{"SixCharacters", "ZV.EXE"}),
                         [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

TEST_F(InteractiveRun, WithoutItsHelpFileThePrintedMessageEndsTheRunBeforeAnythingIsDrawn) {
  fs::remove("ZIVO.hlp");
  testing::internal::CaptureStdout();
  run(KeyList(), true, "");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Zivo (for Tabulon) error\nUnable to open help file\n");
  EXPECT_TRUE(ScreenRecorder::screens().empty());
  EXPECT_FALSE(disp_Ok()) << "closed before the message is printed";
  EXPECT_EQ(halp, nullptr);
}

// A program path of seven characters or more names a help file of its own.
TEST_F(InteractiveRun, AProgramPathOfSevenCharactersNamesItsOwnHelpFile) {
  testing::internal::CaptureStdout();
  run(KeyList(), true, "ABC.EXE");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Zivo (for Tabulon) error\nUnable to open help file\n");
  fs::copy_file("ZIVO.hlp", "ABC.hlp");
  ASSERT_TRUE(disp_Init(pc_ModeCurrent));
  run(KeyList().then(key::Esc), true, "ABC.EXE");
  EXPECT_EQ(current_item(ScreenRecorder::before(0)), kInput);
}

// The test program's own path leads to no help file: a command line with an
// unknown type word starts the interactive run, which prints its message and
// ends with status 0.
TEST_F(InteractiveRun, ABatchLookingCommandLineWithAnUnknownWordEndsWithTheMessageAndStatusZero) {
  write_file("in.txt", "a,b\r\n");
  const char* argv[] = {"zivo", "in.txt", "out.prn", "XYZ"};
  testing::internal::CaptureStdout();
  EXPECT_EQ(zivo_main(4, argv), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Zivo (for Tabulon) error\nUnable to open help file\n");
  EXPECT_FALSE(fs::exists("out.prn"));
}

// --- The status line and the commands ---------------------------------------------

// Each screen writes its title; the name stays at column 41 and the type's
// name at 56 until they are replaced.
TEST_F(InteractiveRun, TheStatusLineShowsEachScreensTitleWithTheNameAndTheType) {
  open_input("report.prn", "x");
  run(KeyList()
          .then(key::Right)
          .then(key::Enter)  // Define
          .typed("d")        // DBF format
          .then(key::Right)
          .then(key::Enter)  // Output
          .then(key::Esc)
          .then(key::Esc)
          .then(key::Home)
          .then(key::Enter)  // Input
          .then(key::Esc)
          .then(key::Esc)
          .then(key::Esc));
  // Title, the name at 41, the type at 56, as 74 characters.
  const auto line = [](std::string title, const std::string& type_name) {
    title.resize(41, ' ');
    std::string text = title + "REPORT.PRN     " + type_name;
    text.resize(74, ' ');
    return text;
  };
  struct Expected {
    std::size_t before;
    std::string line;
  } expected[] = {
      {0, line("ZIVO (FOR TABULON) - MAIN MENU", "")},
      {2, line("ZIVO (FOR TABULON) - DEFINE", "")},
      {3, line("ZIVO (FOR TABULON) - MAIN MENU", "DBF format")},
      {5, line("ZIVO (FOR TABULON) - OUTPUT", "DBF format")},
      {7, line("ZIVO (FOR TABULON) - MAIN MENU", "DBF format")},
      {9, line("ZIVO (FOR TABULON) - INPUT", "DBF format")},
      {11, line("ZIVO (FOR TABULON) - MAIN MENU", "DBF format")},
  };
  for (const Expected& e : expected)
    EXPECT_EQ(ScreenRecorder::before(e.before).text(0, 0, 74), e.line) << "before key " << e.before;
  EXPECT_EQ(current_item(ScreenRecorder::before(11)), kInput);
  EXPECT_EQ(type, kTypeNone);
}

TEST_F(InteractiveRun, InputThenCancelKeepsTheInputButNotItsTypeAndOutputReportsError4) {
  open_input("old.txt", "a;b\r\n");
  type = kTypeDelimited;
  delimiter = ';';
  keep_quotes = 1;
  no_return_width = 80;
  max_lines = 2;
  run(KeyList()
          .then(key::Enter)  // Input
          .then(key::Esc)
          .then(key::Esc)
          .then(key::Right, 2)
          .then(key::Enter)  // Output
          .then(key::Esc)
          .then(key::Esc));
  EXPECT_EQ(type, kTypeNone);
  EXPECT_EQ(delimiter, ',');
  EXPECT_EQ(keep_quotes, 0);
  EXPECT_EQ(no_return_width, 0);
  EXPECT_EQ(max_lines, 0);
  EXPECT_TRUE(tex.is_open());
  EXPECT_EQ(infile, "old.txt");
  const Screen& error = ScreenRecorder::before(6);
  const int row = error.row_of("Cannot output");
  ASSERT_GT(row, 0) << error.dump();
  EXPECT_NE(error.rows[row + 1].find("without first"), std::string::npos);
  EXPECT_NE(error.rows[row + 2].find("defining type"), std::string::npos);
  EXPECT_EQ(error.text(0, 41, 12), "OLD.TXT     ");
  EXPECT_EQ(error.attr(row, 40), 0x4F);
}

struct LengthCase {
  const char* name;
  std::int16_t width;
  bool refused;
};
void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.name; }

class NoReturnsOutput : public InteractiveRun, public ::testing::WithParamInterface<LengthCase> {};

// A No returns type whose record-length editor was never accepted has no
// record length: the conversion could not read a record.
TEST_P(NoReturnsOutput, NeedsARecordLength) {
  open_input("tape.dat", std::string(100, 't'));
  type = kTypeNoReturns;
  no_return_width = GetParam().width;
  run(KeyList().then(key::Right, 2).then(key::Enter).then(key::Esc).then(key::Esc, GetParam().refused ? 1 : 2));
  const Screen& shown = ScreenRecorder::before(3);
  EXPECT_EQ(shown.shows("defining type"), GetParam().refused) << shown.dump();
  EXPECT_EQ(shown.shows("Output file:"), !GetParam().refused) << shown.dump();
}

INSTANTIATE_TEST_SUITE_P(Cases, NoReturnsOutput,
                         ::testing::Values(LengthCase{"WithoutALength", 0, true}, LengthCase{"WithALength", 80, false}),
                         [](const ::testing::TestParamInfo<LengthCase>& info) { return std::string(info.param.name); });

TEST_F(InteractiveRun, AChosenInputThatDoesNotOpenLeavesNoInputAndNoName) {
  open_input("old.txt", "x");
  clear_status_line();
  open_status_window();
  put_status_text(0, "ZIVO (FOR TABULON) - INPUT    ");
  std::snprintf(fname, sizeof fname, "%s", "old.txt");
  status_info(STATUS_NAME_COLUMN);
  EXPECT_EQ(std::string(status_line + STATUS_NAME_COLUMN, 12), "OLD.TXT     ");

  EXPECT_EQ(open_chosen_input("gone.txt"), 0);
  EXPECT_FALSE(tex.is_open());
  EXPECT_EQ(infile, "");
  EXPECT_EQ(std::string(status_line + STATUS_NAME_COLUMN, 12), std::string(12, ' '));
  EXPECT_EQ(screenkit::headless::row_text(0, STATUS_NAME_COLUMN, 12), std::string(12, ' '));
  screenkit::headless::push_key(key::Esc);
  EXPECT_EQ(check_in(), 0);
  EXPECT_TRUE(ScreenRecorder::before(0).shows("No input file name")) << ScreenRecorder::before(0).dump();

  write_file("new.txt", "y");
  EXPECT_EQ(open_chosen_input("new.txt"), 1);
  EXPECT_EQ(infile, "new.txt");
  EXPECT_EQ(tex.getc(), 'y');
  EXPECT_EQ(screenkit::headless::row_text(0, STATUS_NAME_COLUMN, 12), "NEW.TXT     ");
  close_status_line();
}

TEST_F(InteractiveRun, ANewInputReplacesTheOneOpenBefore) {
  open_input("old.txt", "old");
  write_file("new.txt", "new");
  // Typing in the list goes on in the path entry.
  run(KeyList().then(key::Enter).typed("new.txt").then(key::Enter).then(key::Esc));
  EXPECT_EQ(infile, "new.txt");
  ASSERT_TRUE(tex.is_open());
  EXPECT_EQ(tex.getc(), 'n');
  EXPECT_EQ(last_screen().text(0, 41, 12), "NEW.TXT     ");
  EXPECT_EQ(current_item(last_screen()), kInput);
}

// The Output picker lists *.PRN, and a typed name gets ".PRN"; the
// conversion of the type follows and the menu comes back on Output.  (No key
// is typed ahead of the conversion, which would take it as Esc: the keys
// having run out, the menu then gets its Esc.)
TEST_F(InteractiveRun, OutputConvertsTheInputIntoTheFileChosen) {
  open_input("in.csv", "a,bb\r\nccc,d\r\n");
  type = kTypeDelimited;
  run(KeyList()
          .then(key::Right, 2)
          .then(key::Enter)
          .then(key::Esc)                // the list: on to the path entry
          .then(key::Backspace, 5)       // "*.PRN"
          .typed("report")
          .then(key::Enter));
  EXPECT_TRUE(ScreenRecorder::before(3).shows("*.PRN")) << ScreenRecorder::before(3).dump();
  EXPECT_EQ(outfile, "report.PRN");
  EXPECT_EQ(read_file("report.PRN"), "a   bb \r\nccc d  \r\n\x1A");
  EXPECT_EQ(current_item(last_screen()), kOutput);
  EXPECT_EQ(last_screen().text(0, 0, 30), "ZIVO (FOR TABULON) - MAIN MENU");
}

TEST_F(InteractiveRun, AnOutputThatIsTheOpenInputIsRefusedWithError7) {
  open_input("in.csv", "a,b\r\n");
  type = kTypeDelimited;
  run(KeyList()
          .then(key::Right, 2)
          .then(key::Enter)
          .then(key::Esc)
          .then(key::Backspace, 5)
          .typed("IN.CSV")
          .then(key::Enter)
          .then(key::Down)
          .then(key::Enter));  // Replace; then the message and the menu get Esc
  const Screen& error = ScreenRecorder::before(ScreenRecorder::screens().size() - 2);
  EXPECT_TRUE(error.shows("Access denied to")) << error.dump();
  EXPECT_EQ(read_file("in.csv"), "a,b\r\n");
  EXPECT_EQ(current_item(last_screen()), kOutput);
}

}  // namespace
