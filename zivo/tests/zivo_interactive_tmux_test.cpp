// The whole interactive run of zivo in a real terminal, as a person uses it:
// tmux runs the program at 80 by 25 in the case's directory, keys are sent
// as typed, the screens are read back at each step, and every output file
// is compared byte for byte with the batch conversion of the same settings.
#include "tmux_session.h"
#include "zivo_test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using zivo_test::read_file;
using zivo_test::write_file;

namespace {

// Drives one zivo process per case through its menus and forms, then holds the file it wrote
// against a second, unattended run of the same program. A case puts its input in the current
// directory, start() launches zivo there, and the helpers alternate keys with waits, because the
// program draws in its own time and a key sent early could meet the wrong screen. rows() and
// shows() look only once, so a wait has to come before them. A failed ASSERT in a helper leaves
// that helper alone; the case itself carries on.
class ZivoInTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so no case uses tmux_ while it is
    // still null.
    if (!tabulon_test::TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    tmux_ = std::make_unique<tabulon_test::TmuxSession>("zivo_interactive");
  }

  // zivo with the arguments; once it has ended the pane shows its status.
  void start(const std::string& arguments = "") {
    // TCONFIG is cleared so that a value in the caller's environment cannot change the run. The
    // semicolons, unlike &&, let the status be printed after a failure too, and the sleep keeps
    // the pane open for reading it.
    const std::string command = "unset TCONFIG; " + std::string(ZIVO_PATH) + " " + arguments + "; echo EXIT=$?; sleep 60";
    ASSERT_TRUE(tmux_->start(command, 80, 25, fs::current_path().string()));
    ASSERT_TRUE(wait_for("ZIVO (FOR TABULON) - MAIN MENU")) << screen();
  }
  std::string screen() { return tmux_->screen(); }
  std::vector<std::string> rows() {
    std::vector<std::string> lines;
    std::istringstream in(screen());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // A capture with fewer lines is padded with empty strings, so that fixed indexes up to
    // screen[24] stay valid.
    lines.resize(25);
    return lines;
  }
  // The screen row that begins with the text, -1 when none does.
  int row_starting(const std::string& text) {
    // The search works on a single capture, so all rows come from the same moment.
    const std::vector<std::string> all = rows();
    for (std::size_t r = 0; r < all.size(); ++r)
      if (all[r].rfind(text, 0) == 0) return static_cast<int>(r);
    return -1;
  }
  void send(const std::string& keys) { tmux_->send(keys); }
  void send(const std::string& key, int times) {
    std::string keys;
    // The key names are joined by blanks into one send: "Tab" three times becomes " Tab Tab Tab".
    for (int i = 0; i < times; ++i) keys += " " + key;
    send(keys);
  }
  void type(const std::string& text) { tmux_->type(text); }
  // With `shown` false the wait is for the text to go away, as when a window closes.
  bool wait_for(const std::string& text, bool shown = true) { return tmux_->wait_for(text, shown); }
  bool shows(const std::string& text) { return screen().find(text) != std::string::npos; }

  // The Define command's type menu.
  void open_define() {
    // Home first puts the cursor on Input, wherever an earlier command left it; one step right is
    // then Define.
    send("Home Right Enter");
    ASSERT_TRUE(wait_for("Select type of input file")) << screen();
  }
  // Back in the main menu once Define is done.
  void defined() { ASSERT_TRUE(wait_for("Define preparation parameters")) << screen(); }
  // ASCII delimited, its settings form accepted as it opens.
  void define_delimited_as_shown() {
    open_define();
    send("Enter");
    ASSERT_TRUE(wait_for("Settings for ASCII delimited input")) << screen();
    send("F3");
    defined();
  }
  // The Output command to `name` (".PRN" added), its conversion, and the
  // report compared with what the batch run writes from the settings typed;
  // then the run is left.
  void output_matches_batch(const std::string& name, const std::string& input, const std::string& typed) {
    // The batch run happens while the interactive zivo still sits in its main menu. It writes to
    // batch.out, so it cannot overwrite the report it is compared with.
    output_to(name);
    converted();
    EXPECT_EQ(read_file(name + ".PRN"), batch(input, typed));
    quit();
  }

  // The Output command up to the typed name: the list, then the path entry
  // emptied of its "*.PRN" and the name typed.
  void output_to(const std::string& name) {
    send("Home Right Right Enter");
    ASSERT_TRUE(wait_for("ZIVO (FOR TABULON) - OUTPUT")) << screen();
    ASSERT_TRUE(wait_for("*.PRN")) << screen();
    send("Escape");
    ASSERT_TRUE(wait_for("Name of output file:")) << screen();
    // Five backspaces, one for each character of "*.PRN"; a character left over would become part
    // of the name.
    send("BSpace", 5);
    type(name);
    send("Enter");
  }
  // Back in the main menu with the cursor on Output once the conversion is
  // done.
  void converted() {
    ASSERT_TRUE(wait_for("Create an output file")) << screen();
    ASSERT_TRUE(wait_for("ZIVO (FOR TABULON) - MAIN MENU")) << screen();
  }
  void quit() {
    send("Escape");
    // A run that ends with another status fails here as well, since the pane then shows a
    // different number.
    ASSERT_TRUE(wait_for("EXIT=0")) << screen();
  }

  // What the batch command line writes for the same settings.
  static std::string batch(const std::string& input, const std::string& typed) {
    // The line goes through a shell, so backslashes in `typed` need escaping once more than for
    // zivo itself. With /dev/null as its input the run cannot wait for keys from the test's
    // terminal.
    const std::string command = std::string(ZIVO_PATH) + " " + input + " batch.out " + typed + " </dev/null >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return read_file("batch.out");
  }

  std::unique_ptr<tabulon_test::TmuxSession> tmux_;
};

// A sample that cannot be opened gives an empty string, not an error, so it shows up later as a
// failed comparison.
std::string sample(const std::string& name) { return read_file(std::string(ZIVO_SAMPLES) + "/" + name); }

// --- Start and end ---------------------------------------------------------------

TEST_F(ZivoInTmux, StartsWithASampleFileAndEndsWithEscAndStatusZero) {
  write_file("customers.csv", sample("customers.csv"));
  start("customers.csv");
  const std::vector<std::string> screen = rows();
  // The name field holds 12 characters in capitals, so the 13 of customers.csv lose their last
  // one.
  EXPECT_EQ(screen[0], "ZIVO (FOR TABULON) - MAIN MENU           CUSTOMERS.CS");
  EXPECT_EQ(screen[1], "Input  Define  Output  Help  Quit");
  EXPECT_EQ(screen[2], "Open an input file");
  // The line is built in a loop because "─" takes several bytes in UTF-8, which std::string(78, c)
  // cannot repeat. With the two corners it fills the 80 columns.
  EXPECT_EQ(screen[3], "┌" + [] { std::string s; for (int i = 0; i < 78; ++i) s += "─"; return s; }() + "┐");
  EXPECT_EQ(screen[7], "│                               Zivo for Tabulon                               │");
  EXPECT_EQ(screen[8], "│                                 Version 1.02                                 │");
  // The corner is three bytes long in UTF-8, hence substr(0, 3) for one character.
  EXPECT_EQ(screen[24].substr(0, 3), "└");
  quit();
  // The title window went with the first choice, the screen with the run.
  EXPECT_FALSE(shows("Zivo for Tabulon"));
}

TEST_F(ZivoInTmux, WithoutAFileDefineAndOutputSayThereIsNoInputAndQuitEnds) {
  start();
  EXPECT_EQ(rows()[0], "ZIVO (FOR TABULON) - MAIN MENU");
  for (const char* move : {"Right", "Right Right"}) {
    send(std::string(move) + " Enter");
    ASSERT_TRUE(wait_for("No input file name")) << screen();
    const int row = row_starting("                        ║     No input file name");
    // This guards the indexes below against the -1 of a window that was not found. The 24 blanks
    // in the text also check that the 32-column window is centred: 24 + 32 + 24 = 80.
    ASSERT_GT(row, 0) << screen();
    EXPECT_EQ(rows()[row + 1], "                        ║     has been entered         ║");
    EXPECT_EQ(rows()[row + 3], "                        ║          Press ESC           ║");
    send("Enter");  // only Esc closes the window
    EXPECT_TRUE(shows("No input file name"));
    send("Escape");
    ASSERT_TRUE(wait_for("No input file name", false)) << screen();
    // Each round counts its steps from Input, so the cursor has to go back there.
    send("Home");
  }
  // From Input, the first item, Left wraps round to Quit, the last.
  send("Left");
  ASSERT_TRUE(wait_for("Exit Zivo for Tabulon")) << screen();
  send("Enter");
  ASSERT_TRUE(wait_for("EXIT=0")) << screen();
}

TEST_F(ZivoInTmux, ACommandLineWithAnUnknownTypeWordRunsTheMenuWithBothNames) {
  write_file("in.csv", "a,b\r\n");
  start("in.csv out.prn XYZ");
  EXPECT_EQ(rows()[0], "ZIVO (FOR TABULON) - MAIN MENU           IN.CSV");
  // The output name was given on the command line, yet the command must still refuse while no type
  // is defined.
  send("Right Right Enter");
  ASSERT_TRUE(wait_for("defining type")) << screen();
  EXPECT_TRUE(shows("Cannot output"));
  EXPECT_TRUE(shows("without first"));
  send("Escape");
  quit();
  EXPECT_FALSE(fs::exists("out.prn"));
}

// --- The five types, defined and converted ---------------------------------------------

TEST_F(ZivoInTmux, AsciiDelimitedWithAnInvalidAnswerThenQuotesKept) {
  write_file("customers.csv", sample("customers.csv"));
  start("customers.csv");
  open_define();
  EXPECT_TRUE(shows("ZIVO (FOR TABULON) - DEFINE"));
  send("Enter");
  ASSERT_TRUE(wait_for("Settings for ASCII delimited input   (F3=Accept)")) << screen();
  EXPECT_TRUE(shows("│    Delimiter character   ,"));
  EXPECT_TRUE(shows("│    Are character fields  \"quoted\"?   Y"));
  EXPECT_TRUE(shows("│Unprintable characters can be entered as \\nnn (e.g. TAB = \\009)"));
  EXPECT_TRUE(shows("ZIVO (FOR TABULON) - DEFINE              CUSTOMERS.CS   ASCII delimited"));
  send("Down");
  ASSERT_TRUE(wait_for("│Remove quotes that surround non-numeric fields")) << screen();
  type("x");
  // The wrong answer is reported only when the cursor tries to leave the field. It stays there, so
  // the "n" typed next corrects the same field.
  send("Up");
  ASSERT_TRUE(wait_for("│Invalid Entry")) << screen();
  type("n");
  ASSERT_TRUE(wait_for("│Remove quotes that surround non-numeric fields")) << screen();
  send("F3");
  defined();
  output_matches_batch("cust", "customers.csv", "AD , n");
}

TEST_F(ZivoInTmux, AsciiDelimitedWithATabTypedAsItsCode) {
  write_file("tabs.txt", "a\tb b\t\"c\"\r\nlonger\tx\ty\r\n");
  start("tabs.txt");
  open_define();
  send("Enter");
  ASSERT_TRUE(wait_for("Settings for ASCII delimited input")) << screen();
  // The form wants three digits after the backslash: \9 is refused, \009 is taken.
  type("\\9");
  send("F3");  // refused with a beep: the form stays
  EXPECT_TRUE(wait_for("│    Delimiter character   \\9 "));
  EXPECT_TRUE(shows("Settings for ASCII delimited input"));
  type("\\009");
  send("F3");
  defined();
  // The form shows the tab by its code when it opens again.
  send("Enter Enter");
  ASSERT_TRUE(wait_for("│    Delimiter character   \\009")) << screen();
  // One Escape closes the form, the other the type menu. The settings accepted before must survive
  // this, which the comparison below checks.
  send("Escape Escape");
  defined();
  // Four backslashes here are two in the shell command and one in the argument that zivo gets,
  // \009.
  output_matches_batch("tabs", "tabs.txt", "AD \\\\009");
}

TEST_F(ZivoInTmux, NoReturnsWithARecordLengthOver256CutIntoSubRecords) {
  std::string tape;
  // Five records of 300 letters, each starting one letter later than the one before, so that a
  // wrong length shows in the output.
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 300; ++j) tape += static_cast<char>('A' + (i + j) % 26);
  write_file("tape.dat", tape);
  start("tape.dat");
  open_define();
  type("n");
  ASSERT_TRUE(wait_for("Indicate RECORD LENGTH by positioning the cursor")) << screen();
  EXPECT_TRUE(shows("ZIVO (FOR TABULON) - DEFINE              TAPE.DAT       No returns             1"));
  // A Tab moves ten columns: from position 1, thirty of them reach 301, the first byte after a
  // record of 300.
  send("Tab", 30);
  ASSERT_TRUE(wait_for("No returns           301")) << screen();
  send("Enter");
  ASSERT_TRUE(wait_for("RECORD LENGTH has been applied to the first 1024 characters of the file.")) << screen();
  send("F3");
  ASSERT_TRUE(wait_for("Break long RECORD LENGTH into shorter lines each <=256 characters.")) << screen();
  send("Tab", 10);
  send("Enter");
  send("Tab", 10);
  send("Enter");
  // The position counts from the last cut, so five Tabs give 51. F3 without Enter makes no cut
  // there, and the third piece keeps the remaining 100 characters.
  send("Tab", 5);
  ASSERT_TRUE(wait_for("No returns            51")) << screen();
  send("F3");
  defined();
  EXPECT_EQ(rows()[0], "ZIVO (FOR TABULON) - MAIN MENU           TAPE.DAT       No returns");
  output_matches_batch("tape", "tape.dat", "NR 0 100 100 100");
}

TEST_F(ZivoInTmux, NoReturnsWithAShortRecordLength) {
  std::string tape;
  // Numbers from 100 to 139 keep each record at 8 bytes, its CR and LF included.
  for (int i = 0; i < 40; ++i) tape += "REC" + std::to_string(100 + i) + "\r\n";
  write_file("short.dat", tape);
  start("short.dat");
  open_define();
  send("Down Down Enter");
  ASSERT_TRUE(wait_for("Indicate RECORD LENGTH")) << screen();
  // Eight steps from position 1 lead to 9, just past the record, which makes the length 8.
  send("Right", 8);
  ASSERT_TRUE(wait_for("No returns             9")) << screen();
  send("Enter");
  // The two dots are the CR and LF, which count as data in this type; the mark stands in the ninth
  // column.
  ASSERT_TRUE(wait_for("│  REC100··¶")) << screen();
  send("F3");
  defined();
  output_matches_batch("short", "short.dat", "NR 8");
}

TEST_F(ZivoInTmux, LongRecordsBrokenIntoSubRecordLines) {
  std::string lines;
  // Each line has 280 characters before its line end, more than the 256 allowed, with the change
  // to "z" exactly where the cut will fall.
  for (int i = 0; i < 4; ++i) lines += std::string(100, static_cast<char>('a' + i)) + std::string(180, 'z') + "\r\n";
  write_file("long.txt", lines);
  start("long.txt");
  open_define();
  type("l");
  ASSERT_TRUE(wait_for("Break long RECORD LENGTH into shorter lines")) << screen();
  EXPECT_TRUE(shows("Long records"));
  send("Tab", 10);
  send("Enter");
  // After the cut the editor shows what is left of the record, the 180 characters from the first
  // "z" on.
  ASSERT_TRUE(wait_for("│  zzzz")) << screen();
  send("F3");
  defined();
  output_matches_batch("long", "long.txt", "LONG 100 180");
}

TEST_F(ZivoInTmux, DbfFormatNeedsNoParameters) {
  write_file("parts.dbf", sample("parts.dbf"));
  start("parts.dbf");
  open_define();
  type("d");
  defined();
  EXPECT_EQ(rows()[0], "ZIVO (FOR TABULON) - MAIN MENU           PARTS.DBF      DBF format");
  output_matches_batch("parts", "parts.dbf", "DBF");
}

TEST_F(ZivoInTmux, CutOffHeaderAtAPointOnALaterRecord) {
  write_file("report.txt", "REPORT HEADER\r\nSECOND LINE\r\nDATA 1 first\r\nDATA 2 second\r\n");
  start("report.txt");
  open_define();
  type("c");
  ASSERT_TRUE(wait_for("Indicate cut point of data to be kept")) << screen();
  send("F6 F6");
  ASSERT_TRUE(wait_for("│  DATA 1 first")) << screen();
  send("Right", 5);
  // The two header lines take 15 and 13 bytes, so DATA 1 starts at position 29 and five steps give
  // 34. Positions count from 1, so 33 bytes are dropped, the figure in the batch command.
  ASSERT_TRUE(wait_for("Cut off header        34")) << screen();
  send("Enter");
  ASSERT_TRUE(wait_for("│  DATA ¶")) << screen();
  send("F3");
  defined();
  // The corner is blank again once the editor has closed.
  EXPECT_EQ(rows()[0], "ZIVO (FOR TABULON) - MAIN MENU           REPORT.TXT     Cut off header");
  output_to("cut");
  converted();
  EXPECT_EQ(read_file("cut.PRN"), batch("report.txt", "CUT 33"));
  // The literal text catches a mistake that both ways of running zivo would share.
  EXPECT_EQ(read_file("cut.PRN"), "1 first\r\nDATA 2 second\r\n");
  quit();
}

// --- Output over an existing file, and the refusals ----------------------------------

TEST_F(ZivoInTmux, AnExistingOutputIsReplacedOnlyAfterReplace) {
  write_file("in.csv", "a,bb\r\n");
  // The name is spelled as zivo will build it from "out", with the extension in capitals, so that
  // the two meet on a case-sensitive file system.
  write_file("out.PRN", "kept");
  start("in.csv");
  define_delimited_as_shown();
  output_to("out");
  ASSERT_TRUE(wait_for("out.PRN exists")) << screen();
  EXPECT_TRUE(shows("│  Cancel"));
  EXPECT_TRUE(shows("│  Replace"));
  send("Enter");  // Cancel: the path entry again
  ASSERT_TRUE(wait_for("Name of output file:")) << screen();
  EXPECT_EQ(read_file("out.PRN"), "kept");
  // The entry still holds the name, so Enter alone brings the question back.
  send("Enter");
  ASSERT_TRUE(wait_for("out.PRN exists")) << screen();
  send("Down Enter");
  converted();
  EXPECT_EQ(read_file("out.PRN"), batch("in.csv", "AD"));
  quit();
}

TEST_F(ZivoInTmux, AnOutputThatIsTheInputIsRefusedWithError7) {
  write_file("in.csv", "a,bb\r\n");
  start("in.csv");
  define_delimited_as_shown();
  // The other spelling still has to be recognised as the input file in.csv. As the name has an
  // extension, no ".PRN" is added.
  output_to("IN.CSV");
  ASSERT_TRUE(wait_for("IN.CSV exists")) << screen();
  send("Down Enter");
  ASSERT_TRUE(wait_for("Access denied to")) << screen();
  EXPECT_TRUE(shows("║     output file"));
  send("Escape");
  // Nothing was converted here; the helper only waits for the main menu with the cursor on Output.
  converted();
  EXPECT_EQ(read_file("in.csv"), "a,bb\r\n");
  quit();
}

TEST_F(ZivoInTmux, InputCancelledLeavesTheNameButNotTheType) {
  write_file("in.csv", "a,bb\r\n");
  start("in.csv");
  open_define();
  type("d");
  ASSERT_TRUE(wait_for("DBF format")) << screen();
  send("Home Enter");
  ASSERT_TRUE(wait_for("ZIVO (FOR TABULON) - INPUT               IN.CSV         DBF format")) << screen();
  ASSERT_TRUE(wait_for("in.csv")) << screen();
  send("Escape");
  ASSERT_TRUE(wait_for("Name of input file:")) << screen();
  send("Escape");
  ASSERT_TRUE(wait_for("Open an input file")) << screen();
  // The refusal is about the type, not about a missing input name, which shows that the name was
  // kept and the type dropped.
  send("Right Right Enter");
  ASSERT_TRUE(wait_for("defining type")) << screen();
  send("Escape");
  quit();
}

// --- Help ------------------------------------------------------------------------

TEST_F(ZivoInTmux, HelpAndItsLinks) {
  start();
  // Two steps left from Input wrap past Quit to Help.
  send("Left Left Enter");
  ASSERT_TRUE(wait_for("Help: the help topics")) << screen();
  EXPECT_TRUE(shows("Press Esc to leave help, Backspace for previous help screen."));
  send("Down Enter");
  ASSERT_TRUE(wait_for("Input: choosing the input file")) << screen();
  send("BSpace");
  ASSERT_TRUE(wait_for("Help: the help topics")) << screen();
  send("Escape");
  ASSERT_TRUE(wait_for("Access help system")) << screen();
  EXPECT_EQ(rows()[0], "ZIVO (FOR TABULON) - MAIN MENU");
  // F1 gives the topic of the item under the cursor.
  send("Home Right F1");
  ASSERT_TRUE(wait_for("Define: the type of the input")) << screen();
  send("Escape");
  // No type was defined; the wait shows that leaving help puts the cursor back on Define, where F1
  // was pressed.
  defined();
  quit();
}

}  // namespace
