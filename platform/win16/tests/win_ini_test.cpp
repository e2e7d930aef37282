// WIN.INI: reading with Windows' answers and rewriting one key in place.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "win16/profile.h"
#include "windows_directory_test.h"

namespace win16 {
namespace {

namespace fs = std::filesystem;

// Checks how WIN.INI is read and how one key is rewritten while the other bytes stay. Read and
// Write work in binary, so line ends and odd bytes are compared exactly. A write case puts down a
// file, changes one key, compares the whole file and then asks GetProfileString for the key, so
// writer and reader must agree on which section and key are meant. The tests at the end look at
// the file itself: its name, mode, link, missing folder and refused changes. Names are relative,
// so the fixture's directory has to be the current one.
std::string Read(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so the bytes are flushed and the file closed before the next
// statement reads it.
void Write(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// --- Reading -------------------------------------------------------------

struct ReadCase {
  const char* name;
  // Without a value no file is created, which is a different case from an empty file.
  std::optional<std::string> file;
  const char *section, *key, *defaultValue;
  // This is the size passed to the call, terminator included; it must not exceed the 64 bytes of
  // the test's buffer.
  int size;
  const char* expected;
};

class WinIniRead : public testing::WindowsDirectoryTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(WinIniRead, GivesValueOrDefault) {
  const ReadCase& c = GetParam();
  if (c.file) Write("WIN.INI", *c.file);
  char buffer[64];
  // After the fill, a zero in the buffer can come only from the call, so a missing terminator does
  // not pass by luck.
  std::memset(buffer, '#', sizeof buffer);
  const int copied = GetProfileString(c.section, c.key, c.defaultValue, buffer, c.size);
  EXPECT_STREQ(buffer, c.expected);
  EXPECT_EQ(copied, static_cast<int>(std::strlen(c.expected))) << "the number of characters copied";
}

const std::string kToolBook =
    "[windows]\r\nload=\r\n\r\n[ToolBook]\r\nstartupSysBooks = C:\\TBOOK\\TBKBASE.SBK  \r\nempty=\r\n";

// A size counts the terminator: 6 leaves five characters, C:\TB, and 4 leaves three of the
// default, C:\. The section Tool is only the start of ToolBook and must not match it. The two
// blanks after TBKBASE.SBK in the file are not part of the value.
INSTANTIATE_TEST_SUITE_P(
    Rules, WinIniRead,
    ::testing::Values(
        ReadCase{"KeyFound", kToolBook, "ToolBook", "startupSysBooks", "C:\\QLXDEMO\\", 64, "C:\\TBOOK\\TBKBASE.SBK"},
        ReadCase{"SectionAndKeyInAnyCase", kToolBook, "TOOLBOOK", "StartUpSysBooks", "", 64, "C:\\TBOOK\\TBKBASE.SBK"},
        ReadCase{"EmptyValueIsNoDefault", kToolBook, "ToolBook", "empty", "C:\\QLXDEMO\\", 64, ""},
        ReadCase{"MissingKeyGivesTheDefault", kToolBook, "ToolBook", "other", "C:\\QLXDEMO\\", 64, "C:\\QLXDEMO\\"},
        ReadCase{"MissingSectionGivesTheDefault", kToolBook, "Tool", "startupSysBooks", "dflt", 64, "dflt"},
        ReadCase{"MissingFileGivesTheDefault", std::nullopt, "ToolBook", "startupSysBooks", "dflt", 64, "dflt"},
        ReadCase{"KeyOfAnotherSectionIsNotSeen", kToolBook, "windows", "startupSysBooks", "d", 64, "d"},
        ReadCase{"BufferCutsTheValue", kToolBook, "ToolBook", "startupSysBooks", "", 6, "C:\\TB"},
        ReadCase{"BufferCutsTheDefault", kToolBook, "ToolBook", "other", "C:\\QLXDEMO\\", 4, "C:\\"},
        ReadCase{"LfLineEnds", std::string("[ToolBook]\nstartupSysBooks=x\n"), "toolbook", "STARTUPSYSBOOKS", "",
                 64, "x"},
        ReadCase{"CommentedKeyIsNoKey", std::string("[ToolBook]\r\n;startupSysBooks=x\r\n"), "ToolBook",
                 "startupSysBooks", "d", 64, "d"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Writing -------------------------------------------------------------

struct WriteCase {
  const char* name;
  std::optional<std::string> before;
  const char *section, *key, *value;
  // This is the whole file as expected afterwards, not just the changed line.
  std::string after;
};

class WinIniWrite : public testing::WindowsDirectoryTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(WinIniWrite, ChangesOnlyTheKey) {
  const WriteCase& c = GetParam();
  if (c.before) Write("WIN.INI", *c.before);
  ASSERT_TRUE(WriteProfileString(c.section, c.key, c.value));
  EXPECT_EQ(Read("WIN.INI"), c.after);
  char buffer[64];
  // The default differs from each value written, so a key that is not found shows up even where
  // the value is empty.
  GetProfileString(c.section, c.key, "(missing)", buffer, sizeof buffer);
  EXPECT_STREQ(buffer, c.value) << "a read gives what was written";
  int files = 0;
  // The count covers the whole current directory, so the fixture must leave no other regular file
  // there.
  for (const auto& entry : fs::directory_iterator(".")) files += entry.is_regular_file();
  EXPECT_EQ(files, 1) << "no temporary is left";
}

// A new value replaces the old one up to the line end, trailing blanks included, while the text
// before it stays: "  key = old value  " becomes "  key = new". A new key goes right after the
// last key of its section, ahead of blank lines and comments, or right after the header when there
// is no key. A last line without a line end gets one before a new line follows, but keeps lacking
// it when just its value changes. Of two sections named A, the one that holds the key is changed.
INSTANTIATE_TEST_SUITE_P(
    Rules, WinIniWrite,
    ::testing::Values(
        WriteCase{"EmptyValueKeepsTheKey",
                  std::string("; settings\r\n[windows]\r\nload=\r\n\r\n[ToolBook]\r\nstartupSysBooks=C:\\QLX\\TBKBASE.SBK"
                              "\r\nother=1\r\n\r\n[Colors]\r\nBackground=0 0 0\r\n"),
                  "ToolBook", "startupSysBooks", "",
                  "; settings\r\n[windows]\r\nload=\r\n\r\n[ToolBook]\r\nstartupSysBooks=\r\nother=1\r\n\r\n[Colors]\r\n"
                  "Background=0 0 0\r\n"},
        WriteCase{"SectionAndKeyInAnyCaseKeepTheirSpelling", std::string("[toolbook]\r\nSTARTUPSYSBOOKS=x\r\n"),
                  "ToolBook", "startupSysBooks", "y", "[toolbook]\r\nSTARTUPSYSBOOKS=y\r\n"},
        WriteCase{"BlanksBeforeTheValueStay", std::string("[A]\r\n  key = old value  \r\nnext=1\r\n"), "A", "key",
                  "new", "[A]\r\n  key = new\r\nnext=1\r\n"},
        WriteCase{"LfLineEndsStay", std::string("[A]\nk=1\n[B]\nk=2\n"), "B", "k", "3", "[A]\nk=1\n[B]\nk=3\n"},
        WriteCase{"NewKeyTakesTheFilesLineEnd", std::string("[A]\nk=1\n"), "A", "n", "2", "[A]\nk=1\nn=2\n"},
        WriteCase{"NewKeyGoesAfterTheLastKeyOfItsSection",
                  std::string("[A]\r\nk=1\r\n\r\n; about B\r\n[B]\r\nx=1\r\n"), "a", "n", "2",
                  "[A]\r\nk=1\r\nn=2\r\n\r\n; about B\r\n[B]\r\nx=1\r\n"},
        WriteCase{"NewKeyInASectionWithoutKeys", std::string("[A]\r\n;k=1\r\n[B]\r\n"), "A", "k", "2",
                  "[A]\r\nk=2\r\n;k=1\r\n[B]\r\n"},
        WriteCase{"NewKeyAfterALastLineWithoutLineEnd", std::string("[A]\r\nk=1"), "A", "n", "2",
                  "[A]\r\nk=1\r\nn=2\r\n"},
        WriteCase{"ValueOfALastLineWithoutLineEnd", std::string("[A]\r\nk=1"), "A", "k", "5", "[A]\r\nk=5"},
        WriteCase{"MissingSectionIsAppended", std::string("[A]\r\nk=1\r\n"), "ToolBook", "startupSysBooks", "",
                  "[A]\r\nk=1\r\n\r\n[ToolBook]\r\nstartupSysBooks=\r\n"},
        WriteCase{"MissingSectionAfterABlankLine", std::string("[A]\nk=1\n\n"), "T", "s", "v",
                  "[A]\nk=1\n\n[T]\ns=v\n"},
        WriteCase{"MissingFileIsCreated", std::nullopt, "ToolBook", "startupSysBooks", "",
                  "[ToolBook]\r\nstartupSysBooks=\r\n"},
        WriteCase{"KeyBeforeAnySectionIsNotTheSectionsKey", std::string("k=1\r\n[A]\r\n"), "A", "k", "2",
                  "k=1\r\n[A]\r\nk=2\r\n"},
        WriteCase{"KeyOfTheSectionThatAReadFinds", std::string("[A]\r\nx=1\r\n[B]\r\n[a]\r\nk=1\r\n"), "A", "k",
                  "2", "[A]\r\nx=1\r\n[B]\r\n[a]\r\nk=2\r\n"},
        WriteCase{"OtherBytesStayAsTheyWere", std::string("[A]\r\nk=\xe4\x1a\r\n\xff\r\n[B]\r\n"), "B", "k", "\xe9",
                  "[A]\r\nk=\xe4\x1a\r\n\xff\r\n[B]\r\nk=\xe9\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

using WinIniFile = testing::WindowsDirectoryTest;

TEST_F(WinIniFile, KeepsTheFilesNameModeAndLink) {
  Write("win.ini", "[A]\r\nk=1\r\n");
  ::chmod("win.ini", 0640);
  ASSERT_TRUE(WriteProfileString("A", "k", "2"));
  EXPECT_FALSE(fs::exists("WIN.INI")) << "the file found in another case is the one written";
  EXPECT_EQ(Read("win.ini"), "[A]\r\nk=2\r\n");
  struct stat info;
  ASSERT_EQ(::stat("win.ini", &info), 0);
  // A newly created file would take its mode from the umask, so a rewrite has to carry the old
  // mode over.
  EXPECT_EQ(info.st_mode & 07777, 0640u);

  fs::rename("win.ini", "real.ini");
  // The name now leads to real.ini through a link. Renaming a new file over WIN.INI would replace
  // the link and leave real.ini with the old value.
  fs::create_symlink("real.ini", "WIN.INI");
  ASSERT_TRUE(WriteProfileString("A", "k", "3"));
  EXPECT_TRUE(fs::is_symlink("WIN.INI"));
  EXPECT_EQ(Read("real.ini"), "[A]\r\nk=3\r\n");
}

TEST_F(WinIniFile, MissingWindowsDirectoryIsCreated) {
  ::setenv("WINDIR", (directory_ + "/new/windows").c_str(), 1);
  // Two levels are missing, new and windows, so the parents have to be created as well.
  ASSERT_TRUE(WriteProfileString("ToolBook", "startupSysBooks", ""));
  EXPECT_EQ(Read("new/windows/WIN.INI"), "[ToolBook]\r\nstartupSysBooks=\r\n");
}

TEST_F(WinIniFile, RefusedWritesChangeNothing) {
  const std::string before = "[A]\r\nk=1\r\n";
  Write("WIN.INI", before);
  EXPECT_FALSE(WriteProfileString("A", "k", "1\r\n[B]")) << "a line break would make a new line";
  EXPECT_FALSE(WriteProfileString("A\n", "k", "1"));
  // In Windows a null key deletes the section and a null value deletes the key; here both calls
  // are refused and the file stays.
  EXPECT_FALSE(WriteProfileString("A", nullptr, "1"));
  EXPECT_FALSE(WriteProfileString("A", "k", nullptr));
  EXPECT_FALSE(WriteProfileString(nullptr, "k", "1"));
  EXPECT_EQ(Read("WIN.INI"), before);

  fs::remove("WIN.INI");
  // A folder under this name cannot be read as a file even by root, whom permission bits would not
  // stop. It must not be taken for a missing file that may be created.
  fs::create_directory("WIN.INI");
  EXPECT_FALSE(WriteProfileString("A", "k", "1")) << "what cannot be read is never overwritten";
  EXPECT_TRUE(fs::is_directory("WIN.INI"));
}

}  // namespace
}  // namespace win16
