// The Windows layer: character sets, profiles, formatting, the buffered
// stream, the string table, libraries and the console boxes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "win16/module.h"
#include "win16/profile.h"
#include "win16/stdio_file.h"
#include "win16/strings.h"
#include "win16/text.h"
#include "win16/ui.h"
#include "windows_directory_test.h"

namespace win16 {
namespace {

using Win16Test = testing::WindowsDirectoryTest;

// Calls the functions of the Windows layer and compares exact bytes, counts and return values. The
// character set, text, string table and message box tests need no files, while those for profiles,
// streams, exceptions and libraries use the WindowsDirectoryTest fixture and create their files by
// relative names in its directory. Several tests build on their own earlier steps, such as a file
// left open or a variable already unset, so the order of statements inside them matters.
TEST(Win16CodePages, SharedCharactersMapExactlyBothWays) {
  // Every OEM character that 1252 has too comes back unchanged.
  int shared = 0;
  // The counter is an int because an unsigned char would wrap at 255 and the loop would not end.
  for (int oem = 0; oem < 256; ++oem) {
    const unsigned char ansi = OemToAnsiChar(static_cast<unsigned char>(oem));
    // A character replaced by a nearest form drops out here: 0xC4 becomes '-', which converts back
    // to '-' and not to 0xC4.
    if (AnsiToOemChar(ansi) == oem) ++shared;
  }
  EXPECT_EQ(shared, 128 + 54) << "ASCII and the 54 letters and signs above it that both sets hold";
  const std::pair<unsigned char, unsigned char> pairs[] = {
      {0x84, 0xE4}, {0x81, 0xFC}, {0x90, 0xC9}, {0xE1, 0xDF}, {0x9C, 0xA3}, {0xF8, 0xB0}, {0x15, 0xA7}, {0x14, 0xB6},
      {0xFF, 0xA0}, {0x41, 0x41}, {0x0C, 0x0C}};
  for (const auto& [oem, ansi] : pairs) {
    EXPECT_EQ(OemToAnsiChar(oem), ansi) << std::hex << int(oem);
    EXPECT_EQ(AnsiToOemChar(ansi), oem) << std::hex << int(ansi);
  }
}

TEST(Win16CodePages, NearestFormsKeepTheLength) {
  const std::pair<unsigned char, char> oemToAnsi[] = {{0xC4, '-'}, {0xB3, '|'}, {0xDA, '+'}, {0xCD, '='}, {0xDB, '#'}};
  for (const auto& [oem, ansi] : oemToAnsi) EXPECT_EQ(OemToAnsiChar(oem), static_cast<unsigned char>(ansi));
  const std::pair<unsigned char, char> ansiToOem[] = {{0xC0, 'A'}, {0x93, '"'}, {0x96, '-'}, {0x80, 'E'}, {0x81, '?'}};
  for (const auto& [ansi, oem] : ansiToOem) EXPECT_EQ(AnsiToOemChar(ansi), static_cast<unsigned char>(oem));
  char line[] = "\xda\xc4\xbf \x84";
  // Source and target are the same buffer, which works because one byte always gives one byte.
  OemToAnsi(line, line);
  EXPECT_STREQ(line, "+-+ \xe4");
}

TEST(Win16CodePages, Utf8BothWays) {
  // One ANSI byte can grow to two or three: 0xE4 becomes C3 A4 and 0x80 becomes E2 82 AC, while
  // 0x81 gives a question mark.
  EXPECT_EQ(AnsiToUtf8("a\xe4\x80\x81"), "a\xc3\xa4\xe2\x82\xac?");
  // The last three bytes are one character without an ANSI form, so they give one question mark
  // and not three.
  EXPECT_EQ(Utf8ToAnsi("a\xc3\xa4\xe2\x82\xac\xe2\x94\x80"), "a\xe4\x80?");
}

TEST(Win16Text, AnsiLower) {
  // No single offset fits: 0xC0 rises by 0x20, 0x8A by 0x10 and 0x9F by 0x60, and 0xD7 stays
  // although it lies between capitals that change.
  char text[] = "ABC xyz \xc0\xc9\xd7\xde\x8a\x9f";
  AnsiLower(text);
  EXPECT_STREQ(text, "abc xyz \xe0\xe9\xd7\xfe\x9a\xff");
}

TEST(Win16Text, Wsprintf) {
  char buffer[64];
  const auto format = [&](auto... args) {
    // Unlike the Windows function of this name, this one takes the size of the buffer as its
    // second argument.
    wsprintf(buffer, sizeof buffer, args...);
    return std::string(buffer);
  };
  EXPECT_EQ(format("Files with extension %s not allowed here", "mod"), "Files with extension mod not allowed here");
  // In %05d the sign counts toward the width and comes before the zeros, so -12 gives -0012.
  EXPECT_EQ(format("%d|%5d|%-4d|%05d|%u|%x|%X|%ld|%c|%%", -3, 42, 7, -12, 65535u, 255u, 255u, 100000L, 'z'),
            "-3|   42|7   |-0012|65535|ff|FF|100000|z|%");
  EXPECT_EQ(format("%.2s", "abcdef"), "ab");
  char small[5];
  // The result counts the characters stored, 4 in a buffer of 5, and not the 8 of the full text as
  // snprintf would.
  EXPECT_EQ(wsprintf(small, sizeof small, "%s", "abcdefgh"), 4);
  EXPECT_STREQ(small, "abcd");
}

TEST(Win16Strings, TableTexts) {
  char text[255];
  EXPECT_EQ(LoadString(0, 57344, text, sizeof text), 7);
  EXPECT_STREQ(text, "Tabulon");
  LoadString(0, 57345, text, sizeof text);
  EXPECT_STREQ(text, "Insufficient room on disk for file.");
  LoadString(0, 7, text, sizeof text);
  EXPECT_STREQ(text, "All files (*)");
  // A result of 0 stands for a missing text, which lets a caller walk the ids until there is none.
  EXPECT_EQ(LoadString(0, 8, text, sizeof text), 0) << "id 8 ends the filters";
  EXPECT_EQ(LoadString(0, 2, text, 5), 4);
  EXPECT_STREQ(text, "Open");
}

TEST_F(Win16Test, ProfileRules) {
  // The file mixes CRLF and LF line ends, and puts blanks around keys, equal signs and values that
  // must not show up in the results.
  std::ofstream("TABULON.INI") << "; a comment\r\n[settings]\r\n  WorkPath  =  /tmp/work  \r\nInputExtension=\r\n"
                               << "[InputView]\nuseexistingpgx = 1\nNumber=12abc\nNegative=-4\n";
  char value[260];
  struct StringCase {
    const char *section, *key, *defaultValue, *expected;
  } strings[] = {{"Settings", "WorkPath", "", "/tmp/work"}, {"SETTINGS", "workpath", "", "/tmp/work"},
                 {"Settings", "InputExtension", "*", ""},  {"Settings", "InputPath", "dflt", "dflt"},
                 {"Missing", "WorkPath", "x", "x"}};
  for (const StringCase& c : strings) {
    GetPrivateProfileString(c.section, c.key, c.defaultValue, value, sizeof value, "TABULON.INI");
    EXPECT_STREQ(value, c.expected) << c.section << "/" << c.key;
  }
  EXPECT_EQ(GetPrivateProfileInt("InputView", "UseExistingPGX", 0, "TABULON.INI"), 1);
  // Reading stops at the first character that is no digit, so 12abc gives 12.
  EXPECT_EQ(GetPrivateProfileInt("inputview", "Number", 0, "TABULON.INI"), 12);
  // The key exists, so the default 9 does not apply, yet a negative number is given as 0.
  EXPECT_EQ(GetPrivateProfileInt("InputView", "Negative", 9, "TABULON.INI"), 0);
  EXPECT_EQ(GetPrivateProfileInt("InputView", "Absent", 9, "TABULON.INI"), 9);
  EXPECT_EQ(GetPrivateProfileInt("InputView", "UseExistingPGX", 5, "NOSUCH.INI"), 5);
  EXPECT_EQ(GetPrivateProfileString("Settings", "WorkPath", "", value, 5, "tabulon.ini"), 4) << "any letter case";
  EXPECT_STREQ(value, "/tmp");
}

TEST_F(Win16Test, WindowsDirectoryDefault) {
  EXPECT_EQ(WindowsDirectory(), directory_);
  ::unsetenv("WINDIR");
  ::setenv("XDG_CONFIG_HOME", "/x", 1);
  // WINDIR comes first, then XDG_CONFIG_HOME with /tabulon, then HOME with /.config/tabulon; each
  // variable has to be unset before the next one counts.
  EXPECT_EQ(WindowsDirectory(), "/x/tabulon");
  ::unsetenv("XDG_CONFIG_HOME");
  ::setenv("HOME", "/home/u", 1);
  EXPECT_EQ(WindowsDirectory(), "/home/u/.config/tabulon");
}

TEST_F(Win16Test, StdioFileLineReads) {
  std::string bytes = "ab\ncd\r\n";
  bytes += std::string("n\0l\n", 4);
  bytes += std::string(600, 'x') + "\nlast";
  std::ofstream("lines.txt", std::ios::binary) << bytes;
  CStdioFile file;
  ASSERT_TRUE(file.Open("LINES.TXT", CFile::modeRead | CFile::typeBinary));
  EXPECT_EQ(file.GetLength(), bytes.size());
  char line[516];
  std::size_t count = 0;
  // Each pair holds the text of a read and the position after it. The buffer of 516 takes 515
  // bytes and a zero, so the line of 600 comes in two reads: 11 + 515 = 526, then 85 and the line
  // end, 526 + 86 = 612.
  const std::pair<std::string, DWORD> expected[] = {{"ab\n", 3}, {"cd\r\n", 7}, {std::string("n\0l\n", 4), 11},
                                                    {std::string(515, 'x'), 526}, {std::string(85, 'x') + "\n", 612},
                                                    {"last", 616}};
  for (const auto& [text, position] : expected) {
    ASSERT_NE(file.ReadString(line, sizeof line, &count), nullptr);
    // The line with a zero inside can be compared only through count; strlen would stop after its
    // first character.
    EXPECT_EQ(std::string(line, count), text);
    EXPECT_EQ(line[count], 0);
    EXPECT_EQ(file.GetPosition(), position);
  }
  EXPECT_EQ(file.ReadString(line, sizeof line, &count), nullptr);
  file.Seek(3, CFile::begin);
  file.ReadString(line, sizeof line);
  EXPECT_STREQ(line, "cd\r\n");
  file.Seek(1, CFile::begin);
  file.ReadString(line, 2);
  EXPECT_STREQ(line, "b") << "at most size - 1 bytes";
  file.Close();
  CStdioFile writable;
  // The file exists, so it is the read-write mode that a CStdioFile refuses.
  EXPECT_FALSE(writable.Open("lines.txt", CFile::modeReadWrite));
  CStdioFile device;
  EXPECT_FALSE(device.Open("/dev/zero", CFile::modeRead | CFile::typeBinary)) << "a device has no end";
}

TEST_F(Win16Test, FileExceptionsOnFailures) {
  CFile file;
  CFileException cause;
  EXPECT_FALSE(file.Open("none.bin", CFile::modeReadWrite, &cause));
  EXPECT_EQ(cause.m_cause, CFileException::fileNotFound);
  // The failed Open left the object without a file, and that is what makes Read throw.
  EXPECT_THROW(file.Read(nullptr, 1), CFileException);
  ASSERT_TRUE(file.Open("x.bin", CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive));
  CFile second;
  // The first object still holds x.bin, so the conflict shows even between two objects of one
  // process.
  EXPECT_FALSE(second.Open("x.bin", CFile::modeReadWrite | CFile::shareExclusive, &cause)) << "in use";
  EXPECT_EQ(cause.m_cause, CFileException::sharingViolation);
  EXPECT_TRUE(second.Open("x.bin", CFile::modeRead)) << "a plain open is not refused";
}

TEST_F(Win16Test, LoadLibraryFindsTheFileOnTheLibraryPath) {
  // Folder a stays empty, so the search has to go on to the second entry of the path. The library
  // is an empty file: finding it is enough for success.
  ASSERT_EQ(std::system("mkdir -p a b && touch b/DUNZIP.DLL"), 0);
  ::setenv("LD_LIBRARY_PATH", (directory_ + "/a:" + directory_ + "/b").c_str(), 1);
  EXPECT_GT(LoadLibrary("dunzip.dll"), HINSTANCE_ERROR);
  EXPECT_LE(LoadLibrary("other.dll"), HINSTANCE_ERROR);
  EXPECT_GT(LoadLibrary("b/DUNZIP.DLL"), HINSTANCE_ERROR);
  SetErrorMode(0x8001);
  // SetErrorMode gives back the mode before the call, so this line both reads the value set above
  // and resets it.
  EXPECT_EQ(SetErrorMode(0), 0x8001);
}

TEST(Win16Ui, ConsoleBoxesAnswerTheirDefault) {
  struct BoxCase {
    UINT style;
    int answer;
  } cases[] = {{MB_OK | MB_ICONSTOP, IDOK}, {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL}, {MB_YESNO, IDYES},
               {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL}, {MB_RETRYCANCEL, IDRETRY},
               // a default beyond the last button: the first, as the Qt form takes it
               {MB_OKCANCEL | MB_DEFBUTTON3, IDOK}};
  for (const BoxCase& c : cases) {
    ::testing::internal::CaptureStderr();
    // No input is read: the style alone decides, so three buttons with the third as default answer
    // IDCANCEL.
    EXPECT_EQ(MessageBox(0, "Text \xe4", "Caption", c.style), c.answer);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Caption: Text \xc3\xa4\n");
  }
  BeginWaitCursor();
  EndWaitCursor();
}

}  // namespace
}  // namespace win16
