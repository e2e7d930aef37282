// The Define command on the in-memory screen: the type menu, the type stored
// at once, the parameter screens it leads to, and the settings form of
// ASCII delimited input with its answers, "Invalid Entry" and the beep.
#include "borrow.h"
#include "massage_define.h"
#include "massage_help.h"
#include "massage_settings.h"
#include "massage_style.h"
#include "prteds_editors.h"
#include "prteds_reader.h"
#include "screenkit/kit.h"
#include "zivo_headless_screen.h"
#include "zivo_screen_recorder.h"
#include "zivo_test_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

using zivo_test::KeyList;
using zivo_test::Screen;
using zivo_test::ScreenRecorder;

namespace {

// Where the screens stand: the type menu's items from row 9, column 25; the
// form's two fields; the form's prompt row.
constexpr int kTypeTop = 9;
constexpr int kTypeLeft = 25;
constexpr int kDelimiterRow = 5;
constexpr int kDelimiterCol = 27;
constexpr int kAnswerRow = 7;
constexpr int kAnswerCol = 39;
constexpr int kPromptRow = 10;
constexpr std::uint8_t kCurrent = 0x70;

// Padded to 15 columns so that a name can be compared with the menu row and with the status line
// without trimming. Index i belongs to type i + 1.
const char* const kTypeNames[] = {"ASCII delimited", "Long records   ", "No returns     ", "DBF format     ",
                                  "Cut off header "};

// Gives the Define command the globals it works on: an open input, a status line and no type
// chosen. Keys are queued in advance and the recorder keeps the screens met on the way, since the
// command returns after its keys are used.
class DefineScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    screenkit::headless::clear_queue();
    zivo_test::HeadlessScreen::use_colour_style();
    clear_status_line();
    open_status_window();
    // Copies exactly 40 characters without a closing zero, so the rest of the status line stays.
    // Define has to replace "MAIN MENU" at column 21 by its own word.
    std::memcpy(status_line, "ZIVO (FOR TABULON) - MAIN MENU          ", 40);
    std::snprintf(fname, sizeof fname, "%s", "records.txt");
    status_info(STATUS_NAME_COLUMN);
    zivo_test::write_file("records.txt", input_);
    infile = "records.txt";
    ASSERT_TRUE(tex.open(infile, "rb"));
    type = kTypeNone;
    reset_preparation_settings();
    // Markers: cutplace must still be 77 after a cancelled cut screen, and w1 must be changed from
    // -1 to 0 or to the chosen type.
    cutplace = 77;
    w1 = -1;
    ScreenRecorder::start([] { return "type " + std::to_string(type); });
    sedwin_MouseInit();
  }
  void TearDown() override {
    ScreenRecorder::stop();
    screenkit::headless::clear_queue();
    close_status_line();
    tex.close();
  }

  // Runs the Define command with the keys; no key may be left over.
  void define(const KeyList& keys) {
    // Cleared so that before(n) and after(n) count the keys of this call from 0: before(0) is the
    // screen as it opened, after(0) the one that the first key led to.
    ScreenRecorder::screens().clear();
    keys.push();
    define_massage();
    EXPECT_EQ(screenkit::headless::pending(), 0u) << "keys left over";
  }
  // Calls the form directly, without the menu. 1 means accepted and 0 cancelled. The bell count is
  // a running total, so its value at the start is kept for bells() to subtract.
  int delimiter_form(const KeyList& keys) {
    ScreenRecorder::screens().clear();
    keys.push();
    bells_ = screenkit::headless::bell_count();
    const int result = ask_delim();
    EXPECT_EQ(screenkit::headless::pending(), 0u) << "keys left over";
    return result;
  }
  unsigned bells() const { return screenkit::headless::bell_count() - bells_; }

  // The item of the type menu under the cursor, from 1; 0 when none is.
  static int current_type_item(const Screen& screen) {
    for (int i = 0; i < 5; ++i)
      if (screen.text(kTypeTop + i, kTypeLeft, 15) == kTypeNames[i] && screen.attr(kTypeTop + i, kTypeLeft) == kCurrent)
        return i + 1;
    return 0;
  }
  static bool shows_type_menu(const Screen& screen) {
    return screen.shows("Select type of input file") && screen.text(kTypeTop, kTypeLeft, 15) == kTypeNames[0];
  }

  // The first line is 300 characters long, over the limit of 256 above which a record length needs
  // sub-record lines.
  std::string input_ = std::string(300, 'x') + "\r\nsecond line\r\n";
  unsigned bells_ = 0;
};

// --- The type menu ------------------------------------------------------------

struct OpenCase {
  const char* name;
  std::int16_t type;
};
// GoogleTest finds this overload through the type's namespace and prints the case's name in a
// failure in place of the raw bytes of the struct.
void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.name; }

class TypeMenuOpens : public DefineScreens, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(TypeMenuOpens, OnTheCurrentTypeAndEscLeavesItAsItWas) {
  type = GetParam().type;
  define(KeyList().then(key::Esc));
  const Screen& opened = ScreenRecorder::before(0);
  EXPECT_TRUE(shows_type_menu(opened)) << opened.dump();
  // With no type yet, 0, the menu opens on its first item; otherwise on the item whose number is
  // the type.
  EXPECT_EQ(current_type_item(opened), GetParam().type == 0 ? 1 : GetParam().type) << opened.dump();
  // The screen word, the name kept, the menu's frame and title over its items.
  EXPECT_EQ(opened.text(0, 0, 30), "ZIVO (FOR TABULON) - DEFINE   ");
  EXPECT_EQ(opened.text(0, 41, 12), "RECORDS.TXT ");
  EXPECT_EQ(opened.row_of("Select type of input file"), kTypeTop - 2);
  EXPECT_EQ(opened.attr(kTypeTop + 1, kTypeLeft), 0x17);  // the dialog colours
  EXPECT_EQ(w1, 0);
  EXPECT_EQ(type, GetParam().type);
}

// GoogleTest takes these names into the test names, so they must be unique and consist of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Cases, TypeMenuOpens,
                         ::testing::Values(OpenCase{"NoTypeYet", 0}, OpenCase{"NoReturns", 3},
                                           OpenCase{"CutOffHeader", 5}),
                         [](const ::testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

struct ChoiceCase {
  const char* name;
  char letter;
  std::int16_t type;
  const char* screen;  // words of the parameter screen; none for DBF format
};
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class TypeChosen : public DefineScreens, public ::testing::WithParamInterface<ChoiceCase> {};

// A first letter chooses at once; the type is stored before its parameter
// screen runs, and stays when that screen and then the menu are left with
// Esc; the menu comes back on the type just chosen.
TEST_P(TypeChosen, IsStoredAtOnceAndKeptWhenItsScreenIsCancelled) {
  const ChoiceCase& c = GetParam();
  KeyList keys;
  keys.typed(std::string(1, c.letter));
  // The first Esc leaves the parameter screen, the second the menu that comes back. DBF format has
  // no such screen and ends the command by itself, so an Esc there would be left over and fail
  // define().
  if (c.screen) keys.then(key::Esc).then(key::Esc);
  define(keys);

  EXPECT_EQ(type, c.type);
  EXPECT_EQ(w1, c.screen ? 0 : c.type);
  EXPECT_EQ(cutplace, 77);
  EXPECT_EQ(std::string(status_line + STATUS_TYPE_COLUMN, 15), kTypeNames[c.type - 1]);
  if (!c.screen) {
    EXPECT_EQ(ScreenRecorder::screens().size(), 1u) << "no screen follows";
    return;
  }
  // after(0) is the screen the letter led to, after(1) the one after the first Esc. The note of
  // after(0) shows that the type was stored while the parameter screen was still open.
  const Screen& parameters = ScreenRecorder::after(0);
  EXPECT_TRUE(parameters.shows(c.screen)) << parameters.dump();
  EXPECT_FALSE(parameters.shows("Select type of input file"));
  EXPECT_EQ(parameters.note, "type " + std::to_string(c.type));
  EXPECT_EQ(parameters.text(0, STATUS_TYPE_COLUMN, 15), kTypeNames[c.type - 1]);
  EXPECT_EQ(parameters.text(0, 21, 9), "DEFINE   ");
  const Screen& again = ScreenRecorder::after(1);
  EXPECT_TRUE(shows_type_menu(again)) << again.dump();
  EXPECT_EQ(current_type_item(again), c.type);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypeChosen,
    ::testing::Values(ChoiceCase{"AsciiDelimited", 'a', 1, "Settings for ASCII delimited input   (F3=Accept)"},
                      ChoiceCase{"LongRecords", 'L', 2, "Break long RECORD LENGTH into shorter lines"},
                      ChoiceCase{"NoReturns", 'n', 3, "Indicate RECORD LENGTH by positioning the cursor"},
                      ChoiceCase{"DbfFormat", 'd', 4, nullptr},
                      ChoiceCase{"CutOffHeader", 'C', 5, "Indicate cut point of data to be kept"}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

TEST_F(DefineScreens, EnterChoosesTheItemUnderTheCursor) {
  define(KeyList().then(key::Down).then(key::Down).then(key::Down).then(key::Enter));
  EXPECT_EQ(current_type_item(ScreenRecorder::before(3)), 4);
  EXPECT_EQ(type, kTypeDbf);
}

TEST_F(DefineScreens, AnAcceptedRecordLengthEndsTheCommandAndTheNextDefineOpensOnIt) {
  // The record length is the number of columns left of the cursor: 80 steps to the right of column
  // 0 give 80. Enter sets it and F3 accepts the screen.
  define(KeyList().typed("n").then(key::Right, 80).then(key::Enter).then(key::F3));
  EXPECT_EQ(type, kTypeNoReturns);
  EXPECT_EQ(no_return_width, 80);
  EXPECT_EQ(w1, kTypeNoReturns);
  define(KeyList().then(key::Esc));
  EXPECT_EQ(current_type_item(ScreenRecorder::before(0)), kTypeNoReturns);
  EXPECT_EQ(ScreenRecorder::before(0).text(0, STATUS_TYPE_COLUMN, 15), "No returns     ");
}

// Over 256 the sub-record lines are set on the first record, cut to its
// length; up to 256 no such editor follows.
TEST_F(DefineScreens, ARecordLengthOver256IsCutIntoSubRecordLines) {
  ScreenRecorder::start([] { return std::to_string(std::strlen(nowptr)); });
  // A Tab moves 10 columns, so 30 of them give the length 300. In the editor that follows, breaks
  // are set at 100 and 200, and the remaining 100 characters form the third line.
  define(KeyList()
             .typed("n")
             .then(key::Tab, 30)
             .then(key::Enter)
             .then(key::F3)
             .then(key::Tab, 10)
             .then(key::Enter)
             .then(key::Tab, 10)
             .then(key::Enter)
             .then(key::F3));
  EXPECT_EQ(no_return_width, 300);
  // ASSERT, because the next line reads three entries of subrec_width.
  ASSERT_EQ(max_lines, 3);
  EXPECT_EQ(std::vector<std::int16_t>(subrec_width, subrec_width + 3), (std::vector<std::int16_t>{100, 100, 100}));
  // The keys before it are the n, 30 Tabs and the Enter, numbers 0 to 31; F3 is number 32 and
  // opens the sub-record editor.
  const Screen& subrecords = ScreenRecorder::after(32);
  EXPECT_TRUE(subrecords.shows("Break long RECORD LENGTH into shorter lines")) << subrecords.dump();
  EXPECT_EQ(subrecords.note, "300");

  // F2 has to bring the cursor back to column 0, or 256 steps to the right would not give 256.
  // That is the largest length without sub-record lines: no editor opens, and max_lines keeps the
  // 3 of the earlier run.
  define(KeyList().typed("n").then(key::F2).then(key::Right, 256).then(key::Enter).then(key::F3));
  EXPECT_EQ(no_return_width, 256);
  EXPECT_EQ(max_lines, 3);
  EXPECT_FALSE(ScreenRecorder::screens().back().shows("Break long RECORD LENGTH"));
}

TEST_F(DefineScreens, ACancelledSubRecordEditorKeepsTheRecordLengthAndBringsTheMenuBack) {
  // The length 300 is stored before the sub-record editor opens, so the Esc that cancels the
  // editor does not undo it. The last Esc leaves the menu, and the last recorded screen is the one
  // it was pressed on.
  define(KeyList().typed("n").then(key::Tab, 30).then(key::Enter).then(key::F3).then(key::Esc).then(key::Esc));
  EXPECT_EQ(type, kTypeNoReturns);
  EXPECT_EQ(no_return_width, 300);
  EXPECT_TRUE(shows_type_menu(ScreenRecorder::screens().back()));
}

// --- The delimiter form ---------------------------------------------------------

TEST_F(DefineScreens, TheFormShowsTheSettingsAsTheInputCommandLeftThem) {
  // The screen asks whether fields are quoted, so Y stands for keep_quotes 0, the quotes being
  // removed, and N for 1.
  EXPECT_EQ(delimiter_form(KeyList().then(key::Down).then(key::Esc)), 0);
  const Screen& opened = ScreenRecorder::before(0);
  EXPECT_EQ(opened.trimmed(3, 1, 74), "Settings for ASCII delimited input   (F3=Accept)") << opened.dump();
  EXPECT_EQ(opened.text(kDelimiterRow, 3, 28), "  Delimiter character   ,   ");
  EXPECT_EQ(opened.text(kAnswerRow, 3, 37), "  Are character fields  \"quoted\"?   Y");
  EXPECT_EQ(opened.trimmed(kAnswerRow + 1, 1, 74), "");
  EXPECT_EQ(opened.text(kAnswerRow + 2, 0, 2), "\xC3\xC4") << "the separator above the prompt line";
  EXPECT_EQ(opened.trimmed(kPromptRow, 1, 74), "Unprintable characters can be entered as \\nnn (e.g. TAB = \\009)");
  EXPECT_EQ(opened.attr(kDelimiterRow, kDelimiterCol), kCurrent);
  EXPECT_EQ(opened.attr(kAnswerRow, kAnswerCol), 0x17);
  EXPECT_EQ(opened.cursor_row, kDelimiterRow);
  EXPECT_EQ(opened.cursor_col, kDelimiterCol);
  const Screen& second = ScreenRecorder::after(0);
  EXPECT_EQ(second.trimmed(kPromptRow, 1, 74), "Remove quotes that surround non-numeric fields");
  EXPECT_EQ(second.cursor_row, kAnswerRow);
  EXPECT_EQ(second.cursor_col, kAnswerCol);
  EXPECT_EQ(delimiter, ',');
  EXPECT_EQ(keep_quotes, 0);
}

struct ShownCase {
  const char* name;
  char delimiter;
  const char* shown;
};
void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.name; }

class DelimiterShown : public DefineScreens, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(DelimiterShown, AsItselfOrAsItsCode) {
  EXPECT_EQ(delimiter_text(GetParam().delimiter), GetParam().shown);
  delimiter = GetParam().delimiter;
  keep_quotes = 1;
  EXPECT_EQ(delimiter_form(KeyList().then(key::Esc)), 0);
  // The expected text is filled up with blanks to the field's four columns, the width of the
  // longest form, \nnn; ";" is compared as ";" and three blanks, so left-over characters would
  // show.
  EXPECT_EQ(ScreenRecorder::before(0).text(kDelimiterRow, kDelimiterCol, 4), (GetParam().shown + std::string(4, ' ')).substr(0, 4));
  EXPECT_EQ(ScreenRecorder::before(0).text(kAnswerRow, kAnswerCol, 1), "N");
}

// The code is decimal with three digits: Tab is \009 and Delete \127. 200 becomes negative where
// char is signed and must still show as \200. Blank and tilde are the first and last printable
// ASCII characters and show as themselves.
INSTANTIATE_TEST_SUITE_P(Cases, DelimiterShown,
                         ::testing::Values(ShownCase{"Tab", '\t', "\\009"}, ShownCase{"Delete", '\x7F', "\\127"},
                                           ShownCase{"Code200", static_cast<char>(200), "\\200"},
                                           ShownCase{"Zero", '\0', "\\000"}, ShownCase{"Blank", ' ', " "},
                                           ShownCase{"Tilde", '~', "~"}, ShownCase{"Semicolon", ';', ";"}),
                         [](const ::testing::TestParamInfo<ShownCase>& info) { return std::string(info.param.name); });

struct AnswerCase {
  const char* name;
  char delimiter_before;
  std::int16_t keep_quotes_before;
  KeyList keys;
  char delimiter;
  std::int16_t keep_quotes;
};
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class FormAccepted : public DefineScreens, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(FormAccepted, StoresTheDelimiterAndTheQuoteAnswer) {
  const AnswerCase& c = GetParam();
  delimiter = c.delimiter_before;
  keep_quotes = c.keep_quotes_before;
  EXPECT_EQ(delimiter_form(c.keys), 1);
  EXPECT_EQ(delimiter, c.delimiter);
  EXPECT_EQ(keep_quotes, c.keep_quotes);
  EXPECT_EQ(bells(), 0u);
  EXPECT_EQ(screenkit::headless::row_text(3).find("Settings"), std::string::npos) << "the form is closed";
}

// The typed text takes the place of the old delimiter. Leading blanks are skipped unless nothing
// else is there, in which case the blank is the delimiter. A mouse press on the current field
// accepts the form like F3. In the last case the n goes into the delimiter field, so keep_quotes
// stays 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormAccepted,
    ::testing::Values(
        AnswerCase{"TabByItsCode", ',', 0, KeyList().typed("\\009").then(key::F3), '\t', 0},
        AnswerCase{"Semicolon", ',', 0, KeyList().typed(";").then(key::F3), ';', 0},
        AnswerCase{"SeveralCharactersGiveTheFirst", ',', 0, KeyList().typed("ab").then(key::F3), 'a', 0},
        AnswerCase{"ALoneBackslash", ',', 0, KeyList().typed("\\").then(key::F3), '\\', 0},
        AnswerCase{"ZeroByItsCode", ',', 0, KeyList().typed("\\000").then(key::F3), '\0', 0},
        AnswerCase{"LeadingBlanksDoNotCount", ',', 0, KeyList().typed("  ;").then(key::F3), ';', 0},
        AnswerCase{"TheBlankAcceptedUnchanged", ' ', 0, KeyList().then(key::F3), ' ', 0},
        AnswerCase{"AnEmptyTextIsTheBlank", ',', 0, KeyList().then(key::Del).then(key::F3), ' ', 0},
        AnswerCase{"UnchangedKeepsTheDelimiter", '|', 1, KeyList().then(key::F3), '|', 1},
        AnswerCase{"SmallNKeepsQuotes", ',', 0, KeyList().then(key::Down).typed("n").then(key::F3), ',', 1},
        AnswerCase{"CapitalNKeepsQuotes", ',', 0, KeyList().then(key::Down).typed("N").then(key::F3), ',', 1},
        AnswerCase{"SmallYRemovesThem", ',', 1, KeyList().then(key::Down).typed("y").then(key::F3), ',', 0},
        AnswerCase{"CapitalYRemovesThem", ',', 1, KeyList().then(key::Down).typed("Y").then(key::F3), ',', 0},
        AnswerCase{"F3OnTheAnswerField", ',', 0, KeyList().typed(";").then(key::Enter).typed("n").then(key::F3), ';', 1},
        AnswerCase{"MouseOnTheDelimiterField", ',', 0, KeyList().typed(":").press(kDelimiterRow, kDelimiterCol + 1), ':', 0},
        AnswerCase{"MouseOnTheAnswerField", ',', 0, KeyList().typed("n").then(key::Down).press(kAnswerRow, kAnswerCol),
                   'n', 0}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

struct RefusedCase {
  const char* name;
  const char* typed;
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class FormRefusesTheEscape : public DefineScreens, public ::testing::WithParamInterface<RefusedCase> {};

// A broken escape beeps and leaves the form open with the texts for
// correction; the answer of that accept counts even when the form is then
// cancelled, the delimiter does not.
TEST_P(FormRefusesTheEscape, WithABeepAndTheFormStaysOpen) {
  const std::string typed = GetParam().typed;
  KeyList keys;
  keys.typed(typed).then(key::Down).typed("n").then(key::F3).then(key::Esc);
  EXPECT_EQ(delimiter_form(keys), 0);
  EXPECT_EQ(bells(), 1u);
  EXPECT_EQ(delimiter, ',');
  EXPECT_EQ(keep_quotes, 1);
  const Screen& refused = ScreenRecorder::before(keys.size() - 1);
  EXPECT_TRUE(refused.shows("Settings for ASCII delimited input")) << refused.dump();
  EXPECT_EQ(refused.text(kDelimiterRow, kDelimiterCol, 4), (typed + "    ").substr(0, 4));
  EXPECT_EQ(refused.text(kAnswerRow, kAnswerCol, 1), "n");
}

// An escape needs exactly three decimal digits and a value up to 255. A backslash after another
// character is refused too, although a lone one is accepted as the delimiter itself.
INSTANTIATE_TEST_SUITE_P(Cases, FormRefusesTheEscape,
                         ::testing::Values(RefusedCase{"TooFewDigits", "\\9"}, RefusedCase{"AboveTheByte", "\\256"},
                                           RefusedCase{"NotADigit", "\\09x"}, RefusedCase{"TrailingBackslash", "x\\"}),
                         [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

struct InvalidCase {
  const char* name;
  KeyList leave;  // the key that tries to leave the answer field
};
void PrintTo(const InvalidCase& c, std::ostream* os) { *os << c.name; }

class AnswerRefused : public DefineScreens, public ::testing::WithParamInterface<InvalidCase> {};

// An answer outside "Y,y,N,n" keeps the cursor in its field with a beep and
// "Invalid Entry" in the prompt line until the next key.
TEST_P(AnswerRefused, WithInvalidEntryAndABeep) {
  KeyList keys;
  keys.then(key::Down).typed("x").then(GetParam().leave).typed("y").then(key::F3);
  EXPECT_EQ(delimiter_form(keys), 1);
  // Keys 0 and 1 are Down and x, then comes the leaving key. With one such key refusedAt is 3, the
  // y that follows: before it the message is up, after it the normal prompt is back.
  const std::size_t refusedAt = 2 + GetParam().leave.size();
  const Screen& refused = ScreenRecorder::before(refusedAt);
  EXPECT_EQ(refused.trimmed(kPromptRow, 1, 74), "Invalid Entry") << refused.dump();
  EXPECT_EQ(refused.cursor_row, kAnswerRow);
  EXPECT_EQ(refused.cursor_col, kAnswerCol);
  EXPECT_EQ(refused.text(kAnswerRow, kAnswerCol, 1), "x");
  EXPECT_EQ(ScreenRecorder::after(refusedAt).trimmed(kPromptRow, 1, 74), "Remove quotes that surround non-numeric fields");
  EXPECT_EQ(bells(), 1u);
  EXPECT_EQ(keep_quotes, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnswerRefused,
                         ::testing::Values(InvalidCase{"Up", KeyList().then(key::Up)},
                                           InvalidCase{"EnterOnTheLastField", KeyList().then(key::Enter)},
                                           InvalidCase{"F3", KeyList().then(key::F3)}),
                         [](const ::testing::TestParamInfo<InvalidCase>& info) { return std::string(info.param.name); });

TEST_F(DefineScreens, AnEmptyAnswerIsRefusedToo) {
  // Del empties the field. The F3 that follows is key 2 and is refused, so the message shows
  // before key 3, the N, which makes the second F3 succeed.
  EXPECT_EQ(delimiter_form(KeyList().then(key::Down).then(key::Del).then(key::F3).typed("N").then(key::F3)), 1);
  EXPECT_EQ(ScreenRecorder::before(3).trimmed(kPromptRow, 1, 74), "Invalid Entry");
  EXPECT_EQ(keep_quotes, 1);
}

// Enter moves on to the answer and from there back to the delimiter; it
// never accepts.  Esc cancels and stores nothing.
TEST_F(DefineScreens, EnterGoesRoundTheFieldsAndEscCancels) {
  // Starts at 1 so that the typed y, if it were stored, would show as a change to 0.
  keep_quotes = 1;
  // The three Enters are keys 1, 3 and 4; they lead to the answer, back to the delimiter and to
  // the answer again.
  EXPECT_EQ(delimiter_form(KeyList().typed(";").then(key::Enter).typed("y").then(key::Enter).then(key::Enter).then(key::Esc)), 0);
  EXPECT_EQ(ScreenRecorder::after(1).cursor_row, kAnswerRow);
  EXPECT_EQ(ScreenRecorder::after(3).cursor_row, kDelimiterRow);
  EXPECT_EQ(ScreenRecorder::after(4).cursor_row, kAnswerRow);
  for (const Screen& screen : ScreenRecorder::screens()) EXPECT_TRUE(screen.shows("Settings for ASCII delimited"));
  EXPECT_EQ(delimiter, ',');
  EXPECT_EQ(keep_quotes, 1);
}

// --- Help on the Define screens -----------------------------------------------------

std::vector<int> g_topics;
int record_topic(const help_page* page) {
  g_topics.push_back(page->topic);
  return 0;
}

TEST_F(DefineScreens, F1GivesTheTopicOfTheWindowAndTheField) {
  std::FILE* file = std::tmpfile();
  // A map line reads window,field:topic. Window 2 is the type menu and 3 the form. Field 0 serves
  // where the current field has no line of its own, so the menu's first item gives 20 and its
  // third 23; the form's fields give 30 and 32.
  std::fputs("%%\n2,0:20\n2,3:23\n3,0:30\n3,2:32\n%%\n.20\nT\n.23\nT\n.30\nT\n.32\nT\n", file);
  std::rewind(file);
  ASSERT_EQ(help_Init(file, record_topic, 4000, &hxd), 0);
  g_topics.clear();
  define(KeyList().then(key::F1).then(key::Down, 2).then(key::F1).then(key::Up, 2).typed("a").then(key::F1).then(
      key::Down).then(key::F1).then(key::Esc).then(key::Esc));
  // The help system was given the file, so it is closed before the file is; a file from tmpfile is
  // removed on closing.
  help_Close();
  std::fclose(file);
  EXPECT_EQ(g_topics, (std::vector<int>{20, 23, 30, 32}));
}

}  // namespace
