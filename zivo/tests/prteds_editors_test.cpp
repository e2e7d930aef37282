// The three layout editors driven with keys on small inputs, their screens
// read back and the settings they leave checked.
#include "massage_settings.h"
#include "prteds_editors.h"
#include "prteds_reader.h"
#include "screenkit/help.h"
#include "zivo_editor_session.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace zivo_test;

// Titles are compared over the whole row, so the two leading spaces are part of the expected text.
// The first pair stands while no length is set, the second once there is one.
const std::string kNoLength0 = "  Indicate RECORD LENGTH by positioning the cursor";
const std::string kNoLength1 = "  after the end of the first logical record and pressing Enter";
const std::string kLengthSet0 = "  RECORD LENGTH has been applied to the first 1024 characters of the file.";
const std::string kLengthSet1 = "  F2=Reset   F3=Accept";

// What one screen row should show of the text from the given offset. An offset at or past the end
// gives an empty string; without that test substr would throw for an offset past the end, and rows
// below the text could not be checked in a plain loop.
std::string cut(const std::string& text, std::size_t from, std::size_t length = kTextWidth) {
  return from < text.size() ? text.substr(from, length) : std::string();
}

// Reads the first max_lines entries of subrec_width, the ones that count. Entries beyond them may
// hold old values, so a test that cares about those looks at the array itself.
std::vector<std::int16_t> stored_widths() { return {subrec_width, subrec_width + max_lines}; }

// The length under test ends up in no_return_width. In before(i) and after(i) the index is that of
// a single key press from 0, repeats counted: after Tab pressed 8 times, Enter has index 8, so
// before(8) is the screen it meets and after(8) the one it leaves.
class RecordLengthEditor : public EditorSession {};

TEST_F(RecordLengthEditor, EnterSetsTheLengthAndF3StoresIt) {
  const std::string input = pattern(1024);
  open_input(input, kTypeNoReturns);
  // Eight Tabs of ten columns put the cursor at column 80, and Enter there makes the length 80.
  // Tabs are keys 0 to 7, Enter is 8, the Downs are 9 to 20, End is 21 and F3 is 22; the screens
  // below are picked by these indexes.
  const Keys keys = Keys().add(key::Tab, 8).add(key::Enter).add(key::Down, 12).add(key::End).add(key::F3);
  EXPECT_EQ(run(ask_no_returns, keys), 1);
  EXPECT_EQ(no_return_width, 80);

  const Shot& opened = before(0);
  EXPECT_EQ(opened.title(0), kNoLength0);
  EXPECT_EQ(opened.title(1), kNoLength1);
  EXPECT_EQ(opened.text(0), cut(input, 0));
  EXPECT_EQ(opened.text(1), "");
  // The corner is the cursor's column counted from 1, right-aligned in five places: column 0 shows
  // 1, and column 80 further down shows 81.
  EXPECT_EQ(opened.corner(), "    1");
  EXPECT_EQ(opened.corner_attr, 0x70);
  // The cast is needed because plain char may be signed; 0xDA would then read back as a negative
  // number and never equal the constant.
  EXPECT_EQ(static_cast<unsigned char>(opened.rows[1][0]), 0xDA);   // the frame's top-left corner
  EXPECT_EQ(static_cast<unsigned char>(opened.rows[17][0]), 0xD4);  // and its bottom-left one

  const Shot& atEighty = before(8);
  EXPECT_EQ(atEighty.corner(), "   81");

  const Shot& broken = after(8);
  EXPECT_EQ(broken.title(0), kLengthSet0);
  EXPECT_EQ(broken.title(1), kLengthSet1);
  // Row n starts at character 80 * n. The line feed mark is not expected here, since a line of 80
  // fills the visible width; a row that starts past character 1024 is expected empty.
  for (int row = 0; row < kTextRows; ++row) EXPECT_EQ(broken.text(row), cut(input, 80 * row)) << row;
  EXPECT_EQ(broken.corner(), "    1");
  // Twelve lines of 80 and a thirteenth of 64.
  EXPECT_EQ(after(21).corner(), "   65");

  // Closed: the corner blank again in the status line's colours.
  EXPECT_EQ(screenkit::headless::row_text(0, 75, 5), "     ");
  // The editor has returned by now, so the screen is read directly and not from a shot taken at a
  // key.
  EXPECT_EQ(screenkit::headless::cell_attr(0, 75), 0x0E);
  EXPECT_EQ(screenkit::headless::row_text(kTextTop), std::string(80, ' '));
}

TEST_F(RecordLengthEditor, OpensWithTheStoredLengthAndF2ResetsIt) {
  const std::string input = pattern(1024);
  open_input(input, kTypeNoReturns);
  no_return_width = 80;
  // F2 takes the length away inside the editor, but Esc returns 0 and the stored 80 survives.
  // Right is keys 0 to 2, Enter 3, F2 4 and Esc 5.
  EXPECT_EQ(run(ask_no_returns, Keys().add(key::Right, 3).add(key::Enter).add(key::F2).add(key::Esc)), 0);
  EXPECT_EQ(no_return_width, 80);

  const Shot& opened = before(0);
  EXPECT_EQ(opened.title(0), kLengthSet0);
  EXPECT_EQ(opened.text(1), cut(input, 80));
  const Shot& afterEnter = after(3);  // with a length set Enter does nothing
  EXPECT_EQ(afterEnter.title(0), kLengthSet0);
  EXPECT_EQ(afterEnter.text(1), cut(input, 80));
  const Shot& reset = after(4);
  EXPECT_EQ(reset.title(0), kNoLength0);
  EXPECT_EQ(reset.text(0), cut(input, 0));
  EXPECT_EQ(reset.text(1), "");
  EXPECT_EQ(reset.corner(), "    1");
}

TEST_F(RecordLengthEditor, BreaksEveryLengthAndLeavesTheRestOnTheLastLine) {
  // toLength moves the cursor to the wanted length, lines is how many lines the break gives, and
  // lastLength is the length of the last one. A record of 25 broken at 10 gives 10, 10 and 5; one
  // of 20 gives 10, 10 and an empty third, because a feed follows every full length. At 128,
  // reached by 12 Tabs and 8 Rights, 1024 gives eight full lines and an empty ninth.
  struct Case {
    const char* name;
    std::size_t size;
    Keys toLength;
    int lines;
    int lastLength;
  } cases[] = {
      {"the rest on the last line", 25, Keys().add(key::Tab), 3, 5},
      {"a multiple of the length ends with an empty line", 20, Keys().add(key::Tab), 3, 0},
      {"1024 at 128: eight lines and an empty ninth", 1024, Keys().add(key::Tab, 12).add(key::Right, 8), 9, 0},
      {"the whole record as one line", 7, Keys().add(key::End), 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string input = pattern(c.size);
    open_input(input, kTypeNoReturns);
    // Twenty Downs are more than the longest case needs. Down on the last line stays there, so the
    // cursor ends on the last line whatever their number, and End then shows its length.
    const Keys keys = Keys().add(c.toLength).add(key::Enter).add(key::Down, 20).add(key::End).add(key::F3);
    EXPECT_EQ(run(ask_no_returns, keys), 1);
    // The last key is F3, so the screen before it is the one End left.
    const Shot& last = before(keys.size() - 1);
    EXPECT_EQ(last.cursor_row, kTextTop + c.lines - 1);
    EXPECT_EQ(last.corner(), corner_of(c.lastLength + 1));
    // A line of 128 runs past the right edge and its feed mark cannot be seen, so this check is
    // for the shorter lengths. The index toLength.size() is that of Enter, which directly follows
    // the moves.
    if (no_return_width < kTextWidth) {
      EXPECT_EQ(after(c.toLength.size()).text(0), cut(input, 0, no_return_width) + kFeed);
    }
  }
}

TEST_F(RecordLengthEditor, ShowsLineEndsAsDots) {
  // For this type CR and LF are data like other characters: the eight bytes stay one record and
  // nothing is broken at the line ends.
  open_input("ab\r\ncd\r\n", kTypeNoReturns);
  EXPECT_EQ(run(ask_no_returns, Keys()), 0);
  EXPECT_EQ(before(0).text(0), "ab" + kDot + kDot + "cd" + kDot + kDot);
}

TEST_F(RecordLengthEditor, NeverLeavesALengthBelowOne) {
  // stored is the length before the editor opens and width the one expected after it closes. With
  // 5 stored, Right and Enter do not change it to 1, because Enter is ignored while a length is
  // set; F2 followed by a refused F3 and Esc also leaves 5, as F2 clears nothing outside the
  // editor.
  struct Case {
    const char* name;
    std::int16_t stored;
    Keys keys;
    unsigned beeps;
    int result;
    std::int16_t width;
  } cases[] = {
      {"Enter at column 0 beeps and sets nothing", 0, Keys().add(key::Enter).add(key::Esc), 1, 0, 0},
      {"after a refused Enter a length can be set", 0,
       Keys().add(key::Enter).add(key::Right, 3).add(key::Enter).add(key::F3), 1, 1, 3},
      {"F3 without a length beeps and the editor stays open", 0,
       Keys().add(key::F3).add(key::Right, 2).add(key::Enter).add(key::F3), 1, 1, 2},
      {"F3 after F2 beeps; Esc keeps the stored length", 5, Keys().add(key::F2).add(key::F3).add(key::Esc), 1, 0, 5},
      {"Esc drops a length just set", 0, Keys().add(key::Right, 3).add(key::Enter).add(key::Esc), 0, 0, 0},
      {"F3 keeps the stored length", 5, Keys().add(key::Right).add(key::Enter).add(key::F3), 0, 1, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open_input(pattern(30), kTypeNoReturns);
    no_return_width = c.stored;
    EXPECT_EQ(run(ask_no_returns, c.keys), c.result);
    EXPECT_EQ(bells(), c.beeps);
    EXPECT_EQ(no_return_width, c.width);
  }
  // Enter at column 0 left the record unbroken and the first instructions up.
  open_input(pattern(30), kTypeNoReturns);
  run(ask_no_returns, Keys().add(key::Enter));
  EXPECT_EQ(after(0).title(0), kNoLength0);
  EXPECT_EQ(after(0).text(0), pattern(30));
  EXPECT_EQ(after(0).text(1), "");
}

// Cursor keys on a record of 45 broken every 20: lines of 20, 20 and 5.
TEST_F(RecordLengthEditor, CursorKeysMoveAsOnAPage) {
  // row and col are where the cursor should end, counted from 0 within the text. A line of 20 has
  // a position 20 as well, the one of its feed. So Tab twice from column 0 stops at 20, while from
  // column 1 it goes to 11 and then, as 21 is beyond the line, to column 0 of the next. Moving
  // down from column 12 to the line of 5 stops at 5, and Up returns to 12.
  struct Case {
    const char* name;
    Keys keys;
    int row;
    int col;
  } cases[] = {
      {"Right", Keys().add(key::Right, 2), 0, 2},
      {"Right from a line's last position to the next line", Keys().add(key::End).add(key::Right), 1, 0},
      {"Right at the end of the text stays", Keys().add(key::Down, 2).add(key::End).add(key::Right), 2, 5},
      {"Left from column 0 to the last position above", Keys().add(key::Down).add(key::Left), 0, 20},
      {"Left at the start of the text stays", Keys().add(key::Left), 0, 0},
      {"Down to a shorter line, at its end", Keys().add(key::Tab).add(key::Right, 2).add(key::Down, 2), 2, 5},
      {"Up back at the column of the last sideways move",
       Keys().add(key::Tab).add(key::Right, 2).add(key::Down, 2).add(key::Up), 1, 12},
      {"Up on the first line stays", Keys().add(key::Right).add(key::Up), 0, 1},
      {"Down on the last line stays", Keys().add(key::Down, 3), 2, 0},
      {"End", Keys().add(key::Right, 4).add(key::End), 0, 20},
      {"Home", Keys().add(key::Down).add(key::Right, 4).add(key::Home), 1, 0},
      {"Tab ten to the right", Keys().add(key::Tab, 2), 0, 20},
      {"Tab beyond the line to the next line", Keys().add(key::Right).add(key::Tab, 2), 1, 0},
      {"Tab on the last line stays", Keys().add(key::Down, 2).add(key::Right).add(key::Tab), 2, 1},
      {"Shift-Tab ten to the left", Keys().add(key::Right, 15).add(key::ShiftTab), 0, 5},
      {"Shift-Tab from column 9 to column 0", Keys().add(key::Right, 9).add(key::ShiftTab), 0, 0},
      {"keys that the editor does not name", Keys().add(key::Right).add(key::OfChar('x')).add(key::Backspace)
                                                  .add(key::PgDn).add(key::Del).add(key::F6),
       0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string input = pattern(45);
    open_input(input, kTypeNoReturns);
    no_return_width = 20;
    EXPECT_EQ(run(ask_no_returns, c.keys), 0);
    const Shot& moved = after(c.keys.size() - 1);
    EXPECT_EQ(moved.cursor_row, kTextTop + c.row);
    EXPECT_EQ(moved.cursor_col, kTextLeft + c.col);
    EXPECT_EQ(moved.corner(), corner_of(c.col + 1));
    // The three lines must stand unchanged after every case: the moves edit nothing, and neither
    // do the character, Backspace and Del, which this editor ignores.
    EXPECT_EQ(moved.text(0), cut(input, 0, 20) + kFeed);
    EXPECT_EQ(moved.text(1), cut(input, 20, 20) + kFeed);
    EXPECT_EQ(moved.text(2), cut(input, 40, 5));
  }
}

// The layout under test is kept in two globals, max_lines for the number of lines and subrec_width
// for their lengths.
class SubrecordEditor : public EditorSession {};

// F3 measures the lines on the screen, the rest after the last break included: 300 characters
// broken after 100 and again after 150 store 100, 150 and 50. Two Enters at column 40 make an
// empty line, which gets no width. In the case of 600 the break at 255 leaves 345, too long to
// accept; the 255 was already stored by then and stays although the editor is left with Esc. F2
// likewise changes the stored layout at once, unlike in the record length editor.
TEST_F(SubrecordEditor, AcceptStoresTheLengthsOfTheLines) {
  struct Case {
    const char* name;
    std::size_t size;
    std::vector<std::int16_t> stored;
    Keys keys;
    int result;
    std::vector<std::int16_t> widths;
  } cases[] = {
      {"breaks at 100 and 150", 300, {}, Keys().add(key::Tab, 10).add(key::Enter).add(key::Tab, 15).add(key::Enter).add(key::F3),
       1, {100, 150, 50}},
      {"an empty line is dropped", 100, {}, Keys().add(key::Tab, 4).add(key::Enter, 2).add(key::F3), 1, {40, 60}},
      {"a line of 255 is taken", 400, {}, Keys().add(key::Tab, 25).add(key::Right, 5).add(key::Enter).add(key::F3), 1,
       {255, 145}},
      {"a line of 256 is refused; the widths before it stay, Esc or not", 600, {},
       Keys().add(key::Tab, 25).add(key::Right, 5).add(key::Enter).add(key::F3).add(key::Esc).add(key::Esc), 0, {255}},
      {"the stored layout is shown and accepted as it stands", 30, {10, 5}, Keys().add(key::F3), 1, {10, 5, 15}},
      {"Esc keeps the stored layout", 30, {10, 5}, Keys().add(key::Right).add(key::Enter).add(key::Esc), 0, {10, 5}},
      {"F2 clears the stored layout at once", 30, {10, 5}, Keys().add(key::F2).add(key::Esc), 0, {}},
      {"Del joins two lines", 30, {10}, Keys().add(key::Left).add(key::Del).add(key::F3), 1, {30}},
      {"Del on a character does nothing", 30, {10}, Keys().add(key::Del).add(key::F3), 1, {10, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The second record shows that the widths cover the first one alone: they add up to c.size in
    // the cases accepted with F3.
    open_input(pattern(c.size) + "\r\n" + pattern(40) + "\r\n", kTypeLongRecords);
    max_lines = static_cast<std::int16_t>(c.stored.size());
    // With a stored layout the cursor opens after its last break. For {10} that is column 0 of the
    // second line, so Left steps back onto the feed and Del removes it, while Del without Left
    // meets a character.
    std::copy(c.stored.begin(), c.stored.end(), subrec_width);
    EXPECT_EQ(run(ask_long_recs, c.keys), c.result);
    EXPECT_EQ(stored_widths(), c.widths);
  }
}

TEST_F(SubrecordEditor, KeepsOnlyFiftyLinesAndTheWidthsBeyondThem) {
  open_input(pattern(60) + "\r\n", kTypeLongRecords);
  Keys keys;
  // Each pair makes a line of one character. The 55 breaks give 55 such lines and a rest of 5, of
  // which the first 50 widths are stored and the others dropped.
  for (int i = 0; i < 55; ++i) keys.add(key::Right).add(key::Enter);
  EXPECT_EQ(run(ask_long_recs, keys.add(key::F3)), 1);
  EXPECT_EQ(stored_widths(), std::vector<std::int16_t>(50, 1));

  // Back to no layout, or the editor would open with the fifty breaks just stored. The two sevens
  // are marks: accepting 10 and 50 writes entries 0 and 1, and the marks show that entries beyond
  // the new count are not cleared.
  max_lines = 0;
  subrec_width[2] = subrec_width[3] = 7;
  EXPECT_EQ(run(ask_long_recs, Keys().add(key::Tab).add(key::Enter).add(key::F3)), 1);
  EXPECT_EQ(stored_widths(), (std::vector<std::int16_t>{10, 50}));
  EXPECT_EQ(subrec_width[2], 7);
  EXPECT_EQ(subrec_width[3], 7);
}

TEST_F(SubrecordEditor, EnterBeyondColumn255ShowsError6AndBreaksNothing) {
  const std::string input = pattern(600);
  open_input(input + "\r\n", kTypeLongRecords);
  // 25 Tabs and 6 Rights reach column 256, one further than a break may stand. Enter is key 31 and
  // brings up the error, Esc 32 closes it, Left 33 moves to column 255, whose corner reads 256,
  // and the last Esc leaves the editor.
  const Keys keys = Keys().add(key::Tab, 25).add(key::Right, 6).add(key::Enter).add(key::Esc).add(key::Left).add(key::Esc);
  EXPECT_EQ(run(ask_long_recs, keys), 0);
  const Shot& refused = after(31);
  EXPECT_TRUE(refused.shows("Shorter lines must")) << refused.rows[10];
  EXPECT_TRUE(refused.shows("Press ESC"));
  const Shot& afterwards = after(33);
  EXPECT_FALSE(afterwards.shows("Shorter lines must"));
  EXPECT_EQ(afterwards.corner(), "  256");
  EXPECT_EQ(afterwards.text(1), "");
  EXPECT_EQ(max_lines, 0);
}

TEST_F(SubrecordEditor, F6ShowsTheNextLineWithTheStoredLayout) {
  // A different letter for each record tells from any row which record is shown.
  const std::string a(30, 'A'), b(30, 'B'), c(30, 'C');
  open_input(a + "\r\n" + b + "\r\n" + c + "\r\n", kTypeLongRecords);
  max_lines = 2;
  subrec_width[0] = 10;
  subrec_width[1] = 5;
  // Right is keys 0 to 2, Enter 3, the first F6 4, F2 5, the second F6 6 and Esc 7. The extra
  // break made by Enter was not accepted, so the next record appears with the stored 10 and 5 and
  // not with the edited lines.
  const Keys keys = Keys().add(key::Right, 3).add(key::Enter).add(key::F6).add(key::F2).add(key::F6).add(key::Esc);
  EXPECT_EQ(run(ask_long_recs, keys), 0);
  // F2 emptied the stored layout when pressed, and Esc does not bring it back.
  EXPECT_EQ(max_lines, 0);

  const Shot& opened = before(0);
  EXPECT_EQ(opened.title(0), "  Break long RECORD LENGTH into shorter lines each <=256 characters.");
  EXPECT_EQ(opened.title(1), "  Enter=Line feed   Del=Delete Line Feed   F2=Reset   F3=Accept   F6=Next Line");
  EXPECT_EQ(opened.text(0), std::string(10, 'A') + kFeed);
  EXPECT_EQ(opened.text(1), std::string(5, 'A') + kFeed);
  EXPECT_EQ(opened.text(2), std::string(15, 'A'));
  // The cursor opens after the last stored break.
  const Shot& edited = after(3);
  EXPECT_EQ(edited.text(0), std::string(10, 'A') + kFeed);
  EXPECT_EQ(edited.text(2), "AAA" + kFeed);
  EXPECT_EQ(edited.text(3), std::string(12, 'A'));
  EXPECT_EQ(edited.corner(), "    1");
  const Shot& next = after(4);
  EXPECT_EQ(next.text(0), std::string(10, 'B') + kFeed);
  EXPECT_EQ(next.text(1), std::string(5, 'B') + kFeed);
  EXPECT_EQ(next.text(2), std::string(15, 'B'));
  const Shot& reset = after(5);
  EXPECT_EQ(reset.text(0), b);
  EXPECT_EQ(reset.text(1), "");
  const Shot& third = after(6);
  EXPECT_EQ(third.text(0), c);
  EXPECT_EQ(third.text(1), "");
}

// No returns records over 256: the sub-record editor opens on the first
// record cut to the record length, as the Define menu hands it over.
TEST_F(SubrecordEditor, F6OnNoReturnsShowsTheNextRecordOfTheSetLength) {
  const std::string input = pattern(1000);
  open_input(input, kTypeNoReturns);
  ASSERT_EQ(run(ask_no_returns, Keys().add(key::Tab, 30).add(key::Enter).add(key::F3)), 1);
  ASSERT_EQ(no_return_width, 300);
  nowptr = inrec;
  // The terminator ends the record at 300 characters; without it the editor would take the text
  // beyond the record length as part of the first record.
  inrec[no_return_width] = '\0';
  EXPECT_EQ(run(get_subrecs, Keys().add(key::Tab, 10).add(key::Enter).add(key::Tab, 15).add(key::Enter).add(key::F3)), 1);
  EXPECT_EQ(stored_widths(), (std::vector<std::int16_t>{100, 150, 50}));

  // Each F6 goes on by the record length of 300, not to a line end, as this input has none: from 0
  // to 300, 600 and 900.
  EXPECT_EQ(run(get_subrecs, Keys().add(key::F6, 3)), 0);
  const std::size_t starts[] = {300, 600, 900};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(starts[i]);
    const Shot& shown = after(i);
    EXPECT_EQ(shown.text(0), cut(input, starts[i]));
    // The record at 900 has just 100 characters left of the 1000, which fill its first line, so
    // there is no second or third line to compare.
    if (starts[i] + 300 > input.size()) continue;
    EXPECT_EQ(shown.text(1), cut(input, starts[i] + 100));
    // The stored layout has three widths and a feed is shown after each, so even the last line of
    // 50 ends with one.
    EXPECT_EQ(shown.text(2), cut(input, starts[i] + 250, 50) + kFeed);
  }
  EXPECT_EQ(tex_offset, 900);
}

// The result here is cutplace, an offset from the start of the input: the start of the record
// shown plus the cursor's place in it.
class CutPointEditor : public EditorSession {};

// Lines of 40 characters and CR LF: records at 0, 42, 84, 126.
std::string lines_of_40() {
  std::string text;
  for (int i = 0; i < 4; ++i) text += pattern(40) + "\r\n";
  return text;
}

// Two F6 and five Rights give 84 + 5 = 89, and Enter at column 0 of the second record gives 42 +
// 0. After Tab and Enter, Left goes back onto the feed at column 10, Del removes it, and five
// Rights make the new cut 15. The refused Enter at column 256 needs an Esc for its message before
// F3 is taken.
TEST_F(CutPointEditor, F3StoresTheCutAsAnOffsetInTheInput) {
  struct Case {
    const char* name;
    std::string input;
    Keys keys;
    int result;
    std::int64_t cut;
  } cases[] = {
      {"a cut at column 10", lines_of_40(), Keys().add(key::Tab).add(key::Enter).add(key::F3), 1, 10},
      {"a cut at column 5 two records on", lines_of_40(),
       Keys().add(key::F6, 2).add(key::Right, 5).add(key::Enter).add(key::F3), 1, 89},
      {"a cut at column 0 keeps the whole record", lines_of_40(), Keys().add(key::F6).add(key::Enter).add(key::F3), 1, 42},
      {"F3 without a cut leaves cutplace", lines_of_40(), Keys().add(key::Right, 3).add(key::F3), 1, 7},
      {"Esc leaves cutplace, cut or not", lines_of_40(), Keys().add(key::Tab).add(key::Enter).add(key::Esc), 0, 7},
      {"a second Enter does nothing", lines_of_40(),
       Keys().add(key::Tab).add(key::Enter).add(key::Right, 5).add(key::Enter).add(key::F3), 1, 10},
      {"Del removes the cut and Enter sets another", lines_of_40(),
       Keys().add(key::Tab).add(key::Enter).add(key::Left).add(key::Del).add(key::Right, 5).add(key::Enter).add(key::F3), 1,
       15},
      {"F2 removes the cut", lines_of_40(), Keys().add(key::Tab).add(key::Enter).add(key::F2).add(key::F3), 1, 7},
      {"Enter beyond column 255 is refused", pattern(300) + "\r\n",
       Keys().add(key::Tab, 25).add(key::Right, 6).add(key::Enter).add(key::Esc).add(key::F3), 1, 7},
      {"F6 applies no sub-record layout, so F3 stores no cut", lines_of_40(), Keys().add(key::F6).add(key::F3), 1, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open_input(c.input, kTypeCutHeader);
    // No cut in the table falls on 7, so finding it afterwards means that the editor stored
    // nothing.
    cutplace = 7;
    // A layout with a break at 5 is left in place on purpose. If this editor applied it, F3 alone
    // would find a break and change cutplace; the cases without a cut would then fail.
    max_lines = 1;
    subrec_width[0] = 5;
    EXPECT_EQ(run(ask_cut, c.keys), c.result);
    EXPECT_EQ(cutplace, c.cut);
  }
}

TEST_F(CutPointEditor, TheCornerShowsTheOffsetUnderTheCursor) {
  // Lines of 48 and CR LF: records at 0, 50, 100.
  std::string input;
  for (int i = 0; i < 3; ++i) input += pattern(48) + "\r\n";
  open_input(input, kTypeCutHeader);
  max_lines = 1;
  subrec_width[0] = 5;
  // F6 is keys 0 and 1, Tab 2, Enter 3, Right 4 to 6 and F6 again 7 and 8. The corner is the
  // offset plus 1: 100 + 10 + 1 = 111 after Tab, and 114 after the three Rights.
  const Keys keys = Keys().add(key::F6, 2).add(key::Tab).add(key::Enter).add(key::Right, 3).add(key::F6, 2);
  EXPECT_EQ(run(ask_cut, keys), 0);

  const Shot& opened = before(0);
  // Only the start of the first title and the last 14 characters of the second are checked, not
  // what stands between.
  EXPECT_EQ(opened.title(0).substr(0, 39), "  Indicate cut point of data to be kept");
  EXPECT_EQ(opened.title(1).substr(opened.title(1).size() - 14), "F6=Next Record");
  EXPECT_EQ(opened.corner(), "    1");
  EXPECT_EQ(after(0).corner(), "   51");
  EXPECT_EQ(after(0).text(0), pattern(48));  // no sub-record layout
  EXPECT_EQ(after(2).corner(), "  111");
  EXPECT_EQ(after(3).text(0), pattern(10) + kFeed);
  // Enter moves the cursor to a new line but the corner stays the same, because the feed is a mark
  // on the screen and no byte of the input.
  EXPECT_EQ(after(3).corner(), "  111");  // row 1, column 0: the byte at 110
  EXPECT_EQ(after(6).corner(), "  114");
  // Past the last line: an empty text at the end of the input.
  EXPECT_EQ(after(8).text(0), "");
  EXPECT_EQ(after(8).corner(), "  151");
  // The last record starts at 100, so the first of the final two F6 reaches 150, the size of the
  // input, and the second stays there.
  EXPECT_EQ(tex_offset, 150);
}

TEST_F(CutPointEditor, HoldsACutBeyondTwoGibibytes) {
  open_input(pattern(40), kTypeCutHeader);
  // The record shown stands 3,000,000,000 bytes into the input.
  std::strcpy(inrec, pattern(40).c_str());
  // The editor's state is set by hand so that no input of that size is needed, and get_cutplace is
  // called on it directly. The offset is above 2,147,483,647, so a signed 32-bit value anywhere on
  // the way to cutplace would spoil the result.
  nowptr = inrec;
  tex_offset = 3'000'000'000;
  EXPECT_EQ(run(get_cutplace, Keys().add(key::Tab).add(key::Enter).add(key::F3)), 1);
  EXPECT_EQ(cutplace, 3'000'000'010);
  // The offset to show after Tab is 3,000,000,011, ten digits for five places, so the corner is
  // filled with asterisks.
  EXPECT_EQ(before(1).corner(), "*****");
}

// Each editor's help label names its topic of the help file.
class EditorHelp : public EditorSession {
 protected:
  // Takes the place of the display of a help page and notes which topic was asked for. It is
  // static so that it can be passed as a plain function pointer, and for the same reason its list
  // is static too.
  static int Recorder(const help_page* page) {
    topics().push_back(page->topic);
    return 0;
  }
  static std::vector<int>& topics() {
    static std::vector<int> shown;
    return shown;
  }
};

TEST_F(EditorHelp, F1ShowsTheEditorsTopic) {
  // A small help file made on the spot: the part between the %% lines leads from labels to the
  // topics 40, 50 and 60, and the texts follow under their numbers. It has to be rewound before
  // help_Init, since writing leaves the position at its end.
  std::FILE* file = std::tmpfile();
  std::fputs("%%\r\n4,0:40\r\n5,0:50\r\n6,0:60\r\n%%\r\n.40\r\nRecord length\r\n.50\r\nSub-records\r\n"
             ".60\r\nCut point\r\n",
             file);
  std::rewind(file);
  ASSERT_EQ(help_Init(file, Recorder, 4000, nullptr), 0);
  struct Case {
    std::int16_t type;
    int (*editor)();
    int topic;
  } cases[] = {{kTypeNoReturns, ask_no_returns, 40}, {kTypeLongRecords, ask_long_recs, 50}, {kTypeCutHeader, ask_cut, 60}};
  for (const Case& c : cases) {
    open_input(pattern(20) + "\r\n", c.type);
    // The list outlives a run, so it is emptied for each case; otherwise the topics of earlier
    // editors would be compared too.
    topics().clear();
    EXPECT_EQ(run(c.editor, Keys().add(key::F1).add(key::Right).add(key::Esc)), 0);
    EXPECT_EQ(topics(), std::vector<int>{c.topic});
    EXPECT_EQ(after(1).corner(), "    2");  // the editor went on after help
  }
  // Help was opened on this file, so it is closed before the file is.
  help_Close();
  std::fclose(file);
}

}  // namespace
