// The file picker on the in-memory screen: its list, its moves between
// directories, the path entry, the names it takes in the input and the
// output mode, and the "exists" box.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "borrow.h"
#include "borrow_picker.h"
#include "headless_fixture.h"
#include "massage_style.h"

namespace fs = std::filesystem;

namespace {

using Screen = std::vector<std::string>;  // the rows in code page 437
using KeyList = std::vector<unsigned>;
using Names = std::vector<std::string>;

// Creates the file or empties an existing one before writing. The directory must be there already:
// a stream that fails to open reports nothing here.
void Touch(const std::string& name, const std::string& bytes = "data") {
  std::ofstream(name, std::ios::binary) << bytes;
}

// Sets the access and modification times from a local date. Call it after the last write to the
// file, because writing renews the modification time.
void Dated(const std::string& name, int year, int month, int day, int hour, int minute) {
  std::tm local{};
  // The tm structure counts years from 1900 and months from 0, so March 1995 is stored as 95 and
  // 2.
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  // A negative value lets mktime find out whether daylight saving time held on that date; a fixed
  // 0 could shift summer times by an hour.
  local.tm_isdst = -1;
  const std::time_t when = std::mktime(&local);
  const timespec times[2] = {{when, 0}, {when, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, name.c_str(), times, 0), 0) << name;
}

// A socket in the file system: it is there, and nothing opens it as a file.
void Socket(const std::string& name) {
  // It is bind that makes the entry in the file system, and closing the descriptor leaves that
  // entry in place.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // One byte less than the array, whose zeroes from the initialisation then end the text even if
  // the name is too long.
  std::strncpy(address.sun_path, name.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
}

KeyList Typed(const std::string& text) {
  KeyList keys;
  // Goes through unsigned char, so that bytes from 0x80 up do not reach key::OfChar as negative
  // numbers.
  for (unsigned char c : text) keys.push_back(key::OfChar(c));
  return keys;
}

// Joins key lists in typing order, which lets the tests write a whole session as one expression.
// The first list is taken by value and extended, so the caller's list is unchanged.
KeyList operator+(KeyList a, const KeyList& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Empties the path field, whose text `shown` stands with the cursor after it.
KeyList Cleared(const std::string& shown) { return KeyList(shown.size(), key::Backspace); }

// Runs ask_file against a queue of keys prepared in advance and keeps a copy of the screen for
// each key asked for. Screen i is thus the one standing before key i is taken, and the result of
// that key shows on screen i + 1.
class ZivoPicker : public HeadlessScreen {
 protected:
  // The picker works with global state, so each test begins from the same colours, no mouse,
  // insert on and an empty fname. The watch is set last, after the status line is up and the old
  // screens are gone.
  void SetUp() override {
    HeadlessScreen::SetUp();
    mono = 0;
    mouse = 0;
    dialog_color = 0x17;
    yechar = 0x0E;
    kb_SetInsert(true);
    open_status_line();
    fname[0] = '\0';
    screens().clear();
    screenkit::headless::set_key_watch(&Shoot);
  }
  // Removes the watch first, since a test may have put its own in place of Shoot. Mouse and insert
  // state are put back because some tests change them.
  void TearDown() override {
    screenkit::headless::set_key_watch(nullptr);
    close_status_line();
    mouse = 0;
    kb_SetInsert(true);
    HeadlessScreen::TearDown();
  }

  // Every screen as it stood when the picker asked for a key.
  static std::vector<Screen>& screens() {
    // Static, because the key watch is a plain function without access to the fixture object. It
    // therefore outlives a test, and whoever runs several picks and looks at screen 0 has to clear
    // it between them.
    static std::vector<Screen> all;
    return all;
  }
  static void Shoot() {
    Screen rows;
    for (int r = 0; r < DISP_HEIGHT; ++r) rows.push_back(Row(r));
    screens().push_back(rows);
  }

  // Queues the whole session before the picker starts. The result is 0 for a chosen name, which is
  // then in fname, and 1 for a cancel. The queue must be empty at the end: keys left over mean
  // that the picker returned earlier than the test assumed.
  static int Pick(const char* directory, int mode, const char* extension, const KeyList& keys) {
    for (unsigned k : keys) screenkit::headless::push_key(k);
    const int result = ask_file(mode == 1 ? "input file" : "output file", directory, extension, mode);
    EXPECT_EQ(screenkit::headless::pending(), 0u) << "keys left over";
    return result;
  }

  // The names of the lines of the list window on a screen (no mouse: the
  // title's separator row, then the lines), or none when no list is up.
  static Names ListNames(const Screen& screen) {
    // A name ends at the first two blanks in a row, so this does not suit names that contain two
    // blanks together or fill their column.
    Names names;
    for (const std::string& line : ListLines(screen)) names.push_back(line.substr(0, line.find("  ")));
    return names;
  }
  static Names ListLines(const Screen& screen) {
    Names lines;
    // Searches from row 1 for the separator row, known by its left joint \xC3. Without one, r ends
    // past the last row and the result is empty.
    std::size_t r = 1;
    while (r < screen.size() && screen[r][0] != '\xC3') ++r;
    // The step past the separator comes first; then rows count as list lines as long as they begin
    // with the border \xB3.
    for (++r; r < screen.size() && screen[r][0] == '\xB3'; ++r) {
      std::string line = screen[r].substr(3);
      // Cuts the right border \xBA along with the blanks, so that expected lines can be written
      // without their padding.
      line.erase(line.find_last_not_of(" \xBA") + 1);
      lines.push_back(line);
    }
    return lines;
  }
  // The text of the path field on a screen ("" when the path entry is not
  // up), blanks after it cut.
  static std::string PathField(const Screen& screen) {
    // The list without a mouse also has "Name of " in row 2. The corner \xC0 in row 4 tells the
    // path entry apart: its window ends there, right below the field.
    if (screen[2].compare(1, 8, "Name of ") != 0 || screen[4][0] != '\xC0') return "";
    std::string field = screen[3].substr(1, 50);
    field.erase(field.find_last_not_of(' ') + 1);
    return field;
  }
  // Looks through the screens recorded since the last clear, as the box is gone again by the time
  // the picker returns. The title must stand in column 1 and the two choices in column 3 of rows 4
  // and 5.
  static bool ShowsExistsBox(const std::string& title) {
    for (const Screen& screen : screens())
      if (screen[2].compare(1, title.size(), title) == 0 && screen[4].find("Cancel") == 3 &&
          screen[5].find("Replace") == 3)
        return true;
    return false;
  }
};

// Letter case does not count in the expected order. The part before the last dot goes first and
// the extension second, which puts REPORT.PRN before report.2024.prn. Names that begin with a dot
// and the pipe are left out.
TEST_F(ZivoPicker, ListsTheParentThenTheFilesThenTheDirectoriesEachInOrder) {
  fs::create_directories("Data/Sub");
  fs::create_directories("Data/.git");
  for (const char* name : {"REPORT.PRN", "REPORT.DAT", "REPORT", "report.2024.prn", "AB1.TXT", "ab.txt",
                           "alpha.txt", "Beta.TXT", ".hidden"})
    Touch(std::string("Data/") + name);
  ASSERT_EQ(::mkfifo("Data/pipe", 0600), 0);
  // Directories are listed whatever their permission bits.
  fs::create_directories("Data/locked");
  fs::permissions("Data/locked", fs::perms::owner_read | fs::perms::owner_exec);
  fs::create_directories("Data/closed");
  fs::permissions("Data/closed", fs::perms::none);

  // The first Esc leaves the list for the path entry, the second cancels there.
  EXPECT_EQ(Pick("Data", 1, "*", {key::Esc, key::Esc}), 1);
  // Gives the owner full access again, without which a recursive delete could not open the closed
  // directory.
  fs::permissions("Data/locked", fs::perms::owner_all);
  fs::permissions("Data/closed", fs::perms::owner_all);
  ASSERT_FALSE(screens().empty());
  EXPECT_EQ(ListNames(screens()[0]), (Names{"..", "ab.txt", "AB1.TXT", "alpha.txt", "Beta.TXT", "REPORT",
                                            "REPORT.DAT", "REPORT.PRN", "report.2024.prn", "closed", "locked",
                                            "Sub"}));
  EXPECT_EQ(screens()[0][2].substr(1, 19), "Name of input file:");
  EXPECT_EQ(screens()[0][3].substr(1, 9), "Data/*.* ");
}

// The files are numbered from 0, so the 254th is F253. Subdirectories come after the files, and
// with the list full at 255 lines AAA finds no room.
TEST_F(ZivoPicker, HoldsTheParentAnd254FilesOfALargeDirectoryAndNoSubdirectory) {
  fs::create_directories("Data/AAA");
  for (int i = 0; i < 300; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "Data/F%03d.TXT", i);
    Touch(name);
  }
  // The last line is the 254th file.
  EXPECT_EQ(Pick("Data", 1, "*", {key::End, key::Enter}), 0);
  EXPECT_STREQ(fname, "Data/F253.TXT");
  ASSERT_EQ(screens().size(), 2u);
  const Names shown = ListNames(screens()[0]);
  ASSERT_EQ(shown.size(), 15u);  // the rest scrolls
  EXPECT_EQ(shown[0], "..");
  // Fifteen lines show at a time: the parent line and F000 to F013.
  EXPECT_EQ(shown[14], "F013.TXT");
  EXPECT_EQ(ListNames(screens()[1]).back(), "F253.TXT");
}

// The list is "..", a.txt, b.txt. Up from the parent line lands on b.txt; from there Down goes
// round to the parent line and a second Down reaches a.txt.
TEST_F(ZivoPicker, UpAndDownGoRoundAtTheEndsOfTheList) {
  fs::create_directories("Data");
  Touch("Data/a.txt");
  Touch("Data/b.txt");
  struct Case {
    const char* name;
    KeyList keys;
    const char* chosen;
  } cases[] = {
      {"Up on the first line", {key::Up, key::Enter}, "Data/b.txt"},
      {"Down on the last line", {key::End, key::Down, key::Down, key::Enter}, "Data/a.txt"},
      {"a letter is no search here", {key::Down, key::Enter}, "Data/a.txt"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Pick("Data", 1, "*", c.keys), 0) << c.name;
    EXPECT_STREQ(fname, c.chosen) << c.name;
  }
}

// A Q.txt lies in three nested directories, so the path in fname tells which one the picker went
// up to. Going up yields an absolute path, even from a relative start.
TEST_F(ZivoPicker, MovesToTheParentDirectory) {
  fs::create_directories("Here/Data/Sub");
  Touch("Here/Data/Sub/x.txt");
  Touch("Here/Data/Q.txt");
  Touch("Here/Q.txt");
  Touch("Q.txt");
  fs::current_path("Here");
  // Taken after the change of directory, since the expected names are built on the new current
  // directory and its parent.
  const std::string here = fs::current_path().string();
  const std::string above = fs::current_path().parent_path().string();
  // In the parent's list, 'Q' and ".txt" typed make the name of a file there.
  const KeyList chooseQ = KeyList{key::OfChar('Q')} + Typed(".txt") + KeyList{key::Enter};
  struct Case {
    const char* name;
    const char* start;
    KeyList keys;
    std::string chosen;
  } cases[] = {
      {"Backspace in a subdirectory", "Data/Sub", KeyList{key::Backspace} + chooseQ, here + "/Data/Q.txt"},
      {"the parent line", "Data/Sub", KeyList{key::Enter} + chooseQ, here + "/Data/Q.txt"},
      {"a directory named with a backslash", "Data\\Sub\\", KeyList{key::Backspace} + chooseQ, here + "/Data/Q.txt"},
      {"a directory text that goes up itself", "Data/Sub/..", KeyList{key::Backspace} + chooseQ, here + "/Q.txt"},
      // The current directory goes up to its own parent, not to the root.
      {"the current directory", "", KeyList{key::Backspace} + chooseQ, above + "/Q.txt"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Pick(c.start, 1, "*", c.keys), 0) << c.name;
    EXPECT_EQ(std::string(fname), c.chosen) << c.name;
  }
}

// Backspace has nowhere to go up to here, so it opens the path entry on the root's pattern, and a
// single Esc then cancels.
TEST_F(ZivoPicker, TheRootHasNoParentLineAndBackspaceThereOpensThePathEntry) {
  EXPECT_EQ(Pick("/", 1, "*", {key::Backspace, key::Esc}), 1);
  ASSERT_EQ(screens().size(), 2u);
  const Names shown = ListNames(screens()[0]);
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown[0], "..");
  EXPECT_EQ(PathField(screens()[1]), "/*.*");
}

TEST_F(ZivoPicker, ALetterTypedInTheListOpensThePathEntryWithIt) {
  fs::create_directories("Data");
  Touch("Data/REPORT.PRN");
  // Static, because the watch below must be a lambda without captures to serve as a plain
  // function.
  static int row, col;
  EXPECT_EQ(Pick("Data", 1, "*", {key::OfChar('R'), key::Esc}), 1);
  ASSERT_EQ(screens().size(), 2u);
  // The letter takes the place of the pattern *.* but keeps the directory before it.
  EXPECT_EQ(PathField(screens()[1]), "Data/R");
  // The cursor after the text: the field begins in column 1.
  screenkit::headless::push_keys({key::OfChar('R'), key::Esc});
  screenkit::headless::set_key_watch([] {
    // One key pending means that R has been handled and Esc still waits, the moment when the
    // cursor stands behind "Data/R". Those are 6 characters, so the expected column is 7.
    if (screenkit::headless::pending() == 1) screenkit::headless::cursor(&row, &col);
  });
  ask_file("input file", "Data", "*", 1);
  EXPECT_EQ(row, 3);
  EXPECT_EQ(col, 1 + 6);
}

TEST_F(ZivoPicker, ATypedPatternListsItsDirectoryWhateverTheExtension) {
  fs::create_directories("Data/Sub");
  Touch("Data/a.TXT");
  Touch("Data/b.PRN");
  Touch("Data/Sub/c.PRN");
  Touch("Data/Sub/d.TXT");
  // "Nowhere" lists nothing, so the path entry opens at once.
  const KeyList keys = Cleared("Nowhere/*.PRN") + Typed("data/*.txt") +
                       KeyList{key::Enter, key::End, key::Enter, key::Esc, key::Esc};
  EXPECT_EQ(Pick("Nowhere", 0, "PRN", keys), 1);
  ASSERT_EQ(screens().size(), keys.size());
  EXPECT_EQ(PathField(screens()[0]), "Nowhere/*.PRN");
  // The index of the screen after Enter: 13 Backspaces, 10 typed characters and Enter make 24. End
  // and Enter then open Sub, whose list is screen 26.
  const std::size_t typed_list = Cleared("Nowhere/*.PRN").size() + Typed("data/*.txt").size() + 1;
  EXPECT_EQ(ListNames(screens()[typed_list]), (Names{"..", "a.TXT", "Sub"}));
  EXPECT_EQ(screens()[typed_list][3].substr(1, 10), "data/*.txt");
  // The subdirectory chosen there lists with the extension again.
  EXPECT_EQ(ListNames(screens()[typed_list + 2]), (Names{"..", "c.PRN"}));
  EXPECT_EQ(screens()[typed_list + 2][3].substr(1, 14), "data/Sub/*.PRN");
}

// The directory has 61 characters and the pattern 65, while the field has 50 columns. It shows the
// last 49 characters and a blank for the cursor, yet the name that comes back is complete.
TEST_F(ZivoPicker, APathLongerThanTheFieldScrollsAndComesBackWhole) {
  const std::string directory = "d" + std::string(60, 'x');
  fs::create_directories(directory);
  Touch(directory + "/in.txt");
  static std::string field;
  static int col;
  screenkit::headless::set_key_watch([] {
    // The session has 11 keys, and the watch runs before a key is taken. With 10 pending, the Esc
    // that leaves the list is done and the path entry has just opened.
    if (screenkit::headless::pending() == 10) {  // the path entry's first key
      field = Row(3, 1, 50);
      int row;
      screenkit::headless::cursor(&row, &col);
    }
  });
  const std::string pattern = directory + "/*.*";
  EXPECT_EQ(Pick(directory.c_str(), 1, "*", KeyList{key::Esc} + Cleared("*.*") + Typed("in.txt") + KeyList{key::Enter}), 0);
  EXPECT_EQ(std::string(fname), directory + "/in.txt");
  // The field showed the end of the pattern, with the cursor after it.
  EXPECT_EQ(field, pattern.substr(pattern.size() - 49) + " ");
  EXPECT_EQ(col, 1 + 49);
}

// One typed name in output mode: what lies on the disk beforehand, the keys, and the expected
// outcome. The pointers chosen and box_title may be null, so the test looks at result and
// box_title before using them.
struct OutputCase {
  const char* label;
  std::function<void()> setup;
  const char* typed;
  const char* extension;
  KeyList box_keys;  // in the "exists" box and after it
  int result;
  const char* chosen;       // when the result is 0
  const char* box_title;    // the box's title, or null when no box shows
};

// googletest finds this function by the argument's type and prints the label, where it would
// otherwise dump the bytes of the structure.
void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.label; }

class ZivoPickerOutput : public ZivoPicker, public ::testing::WithParamInterface<OutputCase> {};

TEST_P(ZivoPickerOutput, TakesTheTypedNameAndAsksBeforeReplacing) {
  const OutputCase& c = GetParam();
  // A case without preparation holds an empty function, and calling that would throw.
  if (c.setup) c.setup();
  // With no directory given, the path entry holds just the pattern. Its length sets the number of
  // Backspaces, so "*.PRN" takes 5 and "*.*" takes 3.
  const std::string shown = std::string("*.") + c.extension;
  const KeyList keys = KeyList{key::Esc} + Cleared(shown) + Typed(c.typed) + KeyList{key::Enter} + c.box_keys;
  EXPECT_EQ(Pick("", 0, c.extension, keys), c.result);
  if (c.result == 0) {
    EXPECT_STREQ(fname, c.chosen);
  }
  if (c.box_title) {
    EXPECT_TRUE(ShowsExistsBox(c.box_title)) << c.box_title;
  } else {
    // The typed name is the beginning of any title the box would have for it, with or without an
    // added extension, so this one check covers both.
    EXPECT_FALSE(ShowsExistsBox(std::string(c.typed)));
  }
}

// The box opens on Cancel, with Replace one line below. Enter alone therefore cancels.
const KeyList kReplace = {key::Down, key::Enter};

// A name that exists as typed is taken without the extension: OUT stays OUT if there is such a
// file and becomes OUT.PRN otherwise. A file found in another letter case brings up the box, but
// fname keeps the typed letters.
INSTANTIATE_TEST_SUITE_P(
    Names, ZivoPickerOutput,
    ::testing::Values(
        OutputCase{"new_name_gets_the_extension", nullptr, "OUT", "PRN", {}, 0, "OUT.PRN", nullptr},
        OutputCase{"existing_with_the_extension_replaced", [] { Touch("OUT.PRN"); }, "OUT", "PRN", kReplace, 0,
                   "OUT.PRN", "OUT.PRN exists"},
        OutputCase{"cancel_goes_back_to_the_path_entry", [] { Touch("OUT.PRN"); }, "OUT", "PRN",
                   {key::Enter, key::Esc}, 1, nullptr, "OUT.PRN exists"},
        OutputCase{"esc_in_the_box_likewise", [] { Touch("OUT.PRN"); }, "OUT", "PRN", {key::Esc, key::Esc}, 1,
                   nullptr, "OUT.PRN exists"},
        OutputCase{"existing_as_typed", [] { Touch("OUT"); }, "OUT", "PRN", kReplace, 0, "OUT", "OUT exists"},
        OutputCase{"found_in_any_letter_case", [] { Touch("out.prn"); }, "OUT", "PRN", kReplace, 0, "OUT.PRN",
                   "OUT.PRN exists"},
        OutputCase{"a_dotted_name_keeps_its_own", nullptr, "out.txt", "PRN", {}, 0, "out.txt", nullptr},
        OutputCase{"a_dotted_directory_is_no_extension", [] { fs::create_directories("my.dir"); }, "my.dir/OUT",
                   "PRN", {}, 0, "my.dir/OUT.PRN", nullptr},
        OutputCase{"all_extensions_add_nothing", nullptr, "OUT", "*", {}, 0, "OUT", nullptr},
        OutputCase{"an_existing_file_that_cannot_be_read",
                   [] {
                     Touch("OUT.PRN", "keep me");
                     // Without read permission an ordinary user cannot open the file for reading.
                     // The box must still come up, so being there cannot be judged by such an
                     // open.
                     fs::permissions("OUT.PRN", fs::perms::owner_write);
                   },
                   "OUT", "PRN", {key::Enter, key::Esc}, 1, nullptr, "OUT.PRN exists"},
        OutputCase{"a_socket_that_does_not_open", [] { Socket("OUT.PRN"); }, "OUT", "PRN", kReplace, 0, "OUT.PRN",
                   "OUT.PRN exists"}),
    [](const ::testing::TestParamInfo<OutputCase>& info) { return std::string(info.param.label); });

// Down moves from the parent line to x.PRN and Enter chooses it; the last two keys answer the box.
// The title carries the directory as well as the name.
TEST_F(ZivoPicker, AFileChosenFromTheListInOutputModeIsAlwaysAskedAbout) {
  fs::create_directories("Data");
  Touch("Data/x.PRN", "old");
  EXPECT_EQ(Pick("Data", 0, "PRN", KeyList{key::Down, key::Enter} + kReplace), 0);
  EXPECT_STREQ(fname, "Data/x.PRN");
  EXPECT_TRUE(ShowsExistsBox("Data/x.PRN exists"));
}

// The accepted name differs from the file in letter case and comes back as typed. The others are a
// missing file, a pipe, a socket and a directory.
TEST_F(ZivoPicker, InputModeTakesOnlyARegularFileThatOpens) {
  fs::create_directories("Data");
  Touch("Data/input.txt");
  ASSERT_EQ(::mkfifo("pipe", 0600), 0);
  Socket("sock");
  struct Case {
    const char* typed;
    int result;
  } cases[] = {{"DATA/INPUT.TXT", 0}, {"missing.txt", 1}, {"pipe", 1}, {"sock", 1}, {"Data", 1}};
  for (const Case& c : cases) {
    screens().clear();
    // The count runs on from case to case, so the check compares it with its value before the
    // pick.
    const unsigned bells = screenkit::headless::bell_count();
    KeyList keys = KeyList{key::Esc} + Cleared("*.*") + Typed(c.typed) + KeyList{key::Enter};
    // A refused name leaves the path entry open, and one more key is needed to cancel it. The last
    // screen recorded is the one before that Esc.
    if (c.result == 1) keys.push_back(key::Esc);
    EXPECT_EQ(Pick("", 1, "*", keys), c.result) << c.typed;
    if (c.result == 0) {
      EXPECT_STREQ(fname, c.typed);
      continue;
    }
    // A beep, and the text as typed to mend.
    EXPECT_EQ(screenkit::headless::bell_count(), bells + 1) << c.typed;
    EXPECT_EQ(PathField(screens().back()), c.typed);
  }
}

// The year is shown as years since 1900, so 2003 appears as 103. Midnight and noon both show as
// 12, told apart by the letter: 00:30 is 12:30a and 12:00 is 12:00p.
TEST_F(ZivoPicker, ShowsSizeDateAndTimeInTheirColumns) {
  fs::create_directories("Data");
  struct Case {
    const char* name;
    std::string bytes;
    int year, month, day, hour, minute;
    const char* line;
  } cases[] = {
      {"a.txt", "12345", 1995, 3, 7, 14, 5, "a.txt                 5   3-07-95   2:05p"},
      {"b.txt", std::string(12345, 'b'), 2003, 12, 25, 0, 30, "b.txt             12345  12-25-103  12:30a"},
      {"c.txt", "", 2010, 6, 1, 12, 0, "c.txt                 0   6-01-110  12:00p"},
      {"d.txt", "1234567", 1999, 1, 9, 23, 59, "d.txt                 7   1-09-99  11:59p"},
      // A size of ten digits widens the window rather than cut the time.
      {"e.txt", "", 2024, 2, 29, 9, 15, "e.txt         5000000000   2-29-124   9:15a"},
  };
  for (const Case& c : cases) {
    const std::string path = std::string("Data/") + c.name;
    Touch(path, c.bytes);
    Dated(path, c.year, c.month, c.day, c.hour, c.minute);
  }
  fs::resize_file("Data/e.txt", 5000000000u);  // sparse: no disk space taken
  // The change of size has renewed the modification time, so the date has to be set once more.
  Dated("Data/e.txt", 2024, 2, 29, 9, 15);
  EXPECT_EQ(Pick("Data", 1, "*", {key::Esc, key::Esc}), 1);
  const Names lines = ListLines(screens()[0]);
  ASSERT_EQ(lines.size(), 6u);
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(lines[i + 1], cases[i].line) << cases[i].name;
}

// Control bytes and bytes that are no UTF-8 show as a question mark, and the two bytes of the
// accented letter become the single byte \x82 of code page 437. What goes into fname is the name
// on the disk, not the shown form, or the file could not be opened.
TEST_F(ZivoPicker, ANameTheScreenCannotShowIsListedInAShownFormAndOpensByItsRealName) {
  struct Case {
    const char* label;
    std::string name;
    std::string shown;
  } cases[] = {
      {"layout characters", "X%Y#Z.TXT", "X%Y#Z.TXT"},
      {"brackets and at signs", "a]b@c[d.txt", "a]b@c[d.txt"},
      {"a control byte", "bad\x01name", "bad?name"},
      {"a line feed", "new\nline", "new?line"},
      {"a letter of code page 437", "caf\xC3\xA9.txt", "caf\x82.txt"},
      {"a byte that is no UTF-8", "\xFF.txt", "?.txt"},
  };
  for (const Case& c : cases) {
    // A fresh directory for each case leaves one file in it, so a single Down is sure to reach it.
    fs::remove_all("Data");
    fs::create_directories("Data");
    Touch("Data/" + c.name);
    screens().clear();
    EXPECT_EQ(Pick("Data", 1, "*", {key::Down, key::Enter}), 0) << c.label;
    EXPECT_EQ(std::string(fname), "Data/" + c.name) << c.label;
    ASSERT_FALSE(screens().empty());
    EXPECT_EQ(ListNames(screens()[0]), (Names{"..", c.shown})) << c.label;
  }
}

// A line has 76 characters in both cases: 49 for the name and 27 for the rest in 1995, 48 and 28
// in 2025, when the year takes one digit more.
TEST_F(ZivoPicker, LongNamesWidenTheNameColumnAsFarAsALineFits) {
  // A year from 2000 on has three digits, and the name column gives way to
  // them: the time's letter stays on the line.
  struct Case {
    int year;
    std::size_t column;
    const char* tail;
  } cases[] = {
      {1995, 49, "        2   3-07-95   2:05p"},
      {2025, 48, "        2   3-07-125   2:05p"},
  };
  const std::string longish = "quarterly-report-for-the-board.final.csv";  // 40 characters
  const std::string longest = std::string(70, 'n') + ".txt";
  for (const Case& c : cases) {
    fs::remove_all("Data");
    fs::create_directories("Data");
    for (const std::string& name : {longish, longest, std::string("short.txt")}) {
      Touch("Data/" + name, "12");
      Dated("Data/" + name, c.year, 3, 7, 14, 5);
    }
    screens().clear();
    EXPECT_EQ(Pick("Data", 1, "*", {key::Down, key::Enter}), 0) << c.year;
    EXPECT_EQ(std::string(fname), "Data/" + longest) << c.year;
    const Names lines = ListLines(screens()[0]);
    ASSERT_EQ(lines.size(), 4u) << c.year;
    // A cut name ends in a tilde and keeps two blanks after it. For column 49 that is 46 letters,
    // the tilde and two blanks.
    const std::string cut = std::string(c.column - 3, 'n') + "~";
    EXPECT_EQ(lines[1], cut + "  " + c.tail) << c.year;
    EXPECT_EQ(lines[2], longish + std::string(c.column - longish.size(), ' ') + c.tail) << c.year;
    EXPECT_EQ(lines[3], "short.txt" + std::string(c.column - 9, ' ') + c.tail) << c.year;
  }
}

// Without a mouse the title takes two rows inside the window; with one it is a single text in row
// 1, with the pattern right after the colon.
TEST_F(ZivoPicker, TheListTitleFollowsTheMouse) {
  Touch("x.PRN");
  EXPECT_EQ(Pick("", 0, "PRN", {key::Esc, key::Esc}), 1);
  EXPECT_EQ(screens()[0][2].substr(1, 20), "Name of output file:");
  EXPECT_EQ(screens()[0][3].substr(1, 6), "*.PRN ");
  mouse = 1;
  screens().clear();
  EXPECT_EQ(Pick("", 0, "PRN", {key::Esc, key::Esc}), 1);
  EXPECT_NE(screens()[0][1].find(" Output file:*.PRN "), std::string::npos) << screens()[0][1];
  // A path too long for the one line keeps its end, which tells where.
  const std::string directory = std::string(70, 'd') + "/";
  fs::create_directories(directory);
  screens().clear();
  EXPECT_EQ(Pick(directory.c_str(), 0, "PRN", {key::Esc, key::Esc}), 1);
  // The title has room for 74 characters. "Output file:..." uses 15 and leaves 59 for the path,
  // which has 71 + 5 = 76, so its first 17 characters are dropped.
  const std::string shown = "Output file:..." + (directory + "*.PRN").substr(directory.size() + 5 - (74 - 15));
  EXPECT_NE(screens()[0][1].find(" " + shown + " "), std::string::npos) << screens()[0][1];
}

// The result is left in the global s. A percent sign is doubled, and the characters #, ] and @ get
// an @ before them. Padding goes to 14 characters of the name itself, not counting those
// additions, and a longer name is not cut.
TEST_F(ZivoPicker, MenuNameFixMakesTheNameAPlainFieldHead) {
  struct Case {
    const char* name;
    const char* head;
  } cases[] = {
      {"REPORT.PRN", "@f[REPORT.PRN    "},
      {"X%Y#Z.TXT", "@f[X%%Y@#Z.TXT     "},
      {"a]b@c", "@f[a@]b@@c         "},
      {"a-name-of-twenty.txt", "@f[a-name-of-twenty.txt"},
  };
  for (const Case& c : cases) {
    menu_name_fix(c.name);
    EXPECT_STREQ(s, c.head) << c.name;
  }
}

TEST_F(ZivoPicker, ThePathFieldEditsWithoutClearingItsText) {
  struct Case {
    const char* name;
    KeyList keys;
    const char* chosen;
  } cases[] = {
      {"typing adds to the text", Cleared("*.*") + Typed("a"), "Nowhere/a"},
      {"left then a character inserts", Cleared("*.*") + Typed("ac") + KeyList{key::Left} + Typed("b"),
       "Nowhere/abc"},
      {"del takes the character at the cursor",
       KeyList{key::Left, key::Left, key::Left, key::Del, key::Del, key::Del} + Typed("q"), "Nowhere/q"},
      {"home then a character", KeyList{key::Home} + Typed("Z") + KeyList{key::End} + Cleared("*.*"),
       "ZNowhere/"},
      {"backspace at the start does nothing", KeyList{key::Home, key::Backspace, key::End} + Cleared("*.*"),
       "Nowhere/"},
      {"any other key moves right", KeyList{key::Home, key::F2, key::Tab} + Typed("x") + KeyList{key::End} +
       Cleared("*.*"), "Noxwhere/"},
      {"right stops after the text", KeyList{key::Right, key::Right} + Typed("r") + Cleared("*.*r"), "Nowhere/"},
      {"insert off overwrites", KeyList{key::Ins, key::Left, key::Left, key::Left} + Typed("abc") +
       KeyList{key::Ins}, "Nowhere/abc"},
  };
  for (const Case& c : cases) {
    // The insert state belongs to the keyboard and carries over from one pick to the next, so each
    // case sets it anew.
    kb_SetInsert(true);
    // "Nowhere" has no list; with all extensions nothing is added to the name.
    EXPECT_EQ(Pick("Nowhere", 0, "*", c.keys + KeyList{key::Enter}), 0) << c.name;
    EXPECT_STREQ(fname, c.chosen) << c.name;
  }
}

TEST_F(ZivoPicker, InsFollowsTheKeyboardsInsertStateWithTheCursorShape) {
  static std::vector<int> shapes;
  shapes.clear();
  screenkit::headless::set_key_watch([] {
    // The cast gives null when the top window is not a sed, and such a moment is then skipped.
    if (auto* sed = dynamic_cast<sed_type>(win_GetTop())) shapes.push_back(sed->cursor_type);
  });
  EXPECT_EQ(Pick("Nowhere", 0, "*", {key::Ins, key::Ins, key::Esc}), 1);
  // The shapes are those before each key: normal when the entry opens, still normal after the
  // first Ins turns insert off, and half after the second turns it on again.
  EXPECT_EQ(shapes, (std::vector<int>{CURSOR_NORMAL, CURSOR_NORMAL, CURSOR_HALF}));
}

}  // namespace
