// QLXFILEOPENDIALOG through the library, on the real Qt dialog and boxes
// (offscreen), answered by the script and checked in the log.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "open_dialog.h"
#include "plugin_driver.h"
#include "qlxfile.h"
#include "win16/strings.h"

namespace qlxfile {
namespace {

namespace fs = std::filesystem;
using win16ui::testing::ScriptedSession;
using win16ui::testing::SplitFields;

// A box is logged as one line of fields split by tabs: its kind, title, text, flags and the answer
// given.
constexpr const char* kRefusal =
    "messagebox\tTabulon\tFiles with extension mod not allowed here\t"
    "MB_OK|MB_ICONSTOP|MB_TASKMODAL\tok";

using enum win16ui::testing::DialogLogField;

// Each test gets its own session, which supplies the directory for TABULON.INI, the scripted
// answers and the log of what was shown.
class OpenReportDialog : public ::testing::Test {
 protected:
  // Qt reads the platform name when its application starts, so it is set before the first dialog
  // of the suite.
  static void SetUpTestSuite() { ::setenv("QT_QPA_PLATFORM", "offscreen", 1); }
  void SetUp() override {
    ::setenv("WINDIR", session_.Dir().c_str(), 1);
    // The buffer becomes a string of 261 x characters. A path copied without its zero would run on
    // into them, and a write that should not happen shows against them.
    std::memset(path_, 'x', sizeof path_);
    path_[sizeof path_ - 1] = '\0';
  }
  // Each call replaces the whole file, so settings from an earlier case do not linger. Empty
  // settings leave just the section heading.
  void Profile(const std::string& settings) const {
    std::ofstream(session_.Dir() / "TABULON.INI") << "[Settings]\n" << settings;
  }
  int16_t Run() { return QLXFILEOPENDIALOG(0, 0, 0, 0, path_, 0); }
  // at() throws when the log has fewer lines, so a dialog that did not appear fails the test
  // instead of reading past the end.
  std::vector<std::string> Fields(std::size_t line) const {
    return SplitFields(session_.LogLines().at(line));
  }
  // A path written here would change the first character or put a zero before the end, making the
  // length less than 261.
  bool PathUntouched() const { return path_[0] == 'x' && std::strlen(path_) == sizeof path_ - 1; }

  ScriptedSession session_;
  char path_[262];  // 260 for the dialog, and bytes after it that must stay
};

struct ExtensionCase {
  const char* settings;
  const char* position;
  const char* initialFile;
  const char* defaultExt;
};

// The table gives five filter pairs, so "prn", which none of them covers, is added as the sixth
// and selected. Positions are text because they are compared with fields of the log.
TEST_F(OpenReportDialog, ShowsTheFilterAndPreselectionOfInputExtension) {
  const ExtensionCase cases[] = {
      {"", "5", "*.*", ""},
      {"InputExtension=TXT\n", "4", "*.txt", "txt"},
      {"InputExtension=prn\n", "6", "*.prn", "prn"},
      {"InputExtension=pr*\n", "2", "*.pr*", ""},
  };
  for (const ExtensionCase& c : cases) {
    Profile(c.settings);
    // The log grows with each dialog; without removing it, Fields(0) would still show the first
    // case.
    fs::remove(session_.Dir() / "log");
    EXPECT_EQ(Run(), 0);  // the script is empty: the dialog is cancelled
    const std::vector<std::string> fields = Fields(0);
    // The size is asserted before the fields are indexed by name.
    ASSERT_EQ(fields.size(), 8u);
    EXPECT_EQ(fields[kTitle], "Open Report");
    EXPECT_EQ(fields[kPosition], c.position) << c.settings;
    EXPECT_EQ(fields[kFile], c.initialFile) << c.settings;
    EXPECT_EQ(fields[kExt], c.defaultExt) << c.settings;
    // This call in the test reads the same TABULON.INI through WINDIR, so it must give the text
    // that the dialog showed.
    EXPECT_EQ(fields[kFilter], BuildOpenFilter().filter);
    EXPECT_EQ(fields[kFirstAnswer], "cancel");
  }
}

TEST_F(OpenReportDialog, StartsInInputPath) {
  const fs::path reports = session_.Dir() / "reports";
  // Making a file in it also creates the directory, which has to exist for the dialog to start
  // there.
  session_.MakeFile("reports/june.txt");
  Profile("InputPath=" + reports.string() + "\n");
  Run();
  EXPECT_EQ(Fields(0)[kDir], reports.string());
  // None given, or one that does not exist: the dialog's own start.
  for (const std::string& settings : {std::string(), "InputPath=" + (reports / "gone").string() + "\n"}) {
    Profile(settings);
    fs::remove(session_.Dir() / "log");
    Run();
    EXPECT_EQ(Fields(0)[kDir], fs::current_path().string()) << settings;
  }
}

TEST_F(OpenReportDialog, CopiesTheChosenPathWithItsZero) {
  const fs::path report = session_.MakeFile("june.txt");
  session_.Script({"file " + report.string()});
  ASSERT_EQ(Run(), 1);
  EXPECT_STREQ(path_, report.string().c_str());
}

// The script is used up in order: a file for the first dialog, "ok" for the refusal box, and a
// file for the second dialog. That gives three log lines, with the box in the middle.
TEST_F(OpenReportDialog, RefusesModelFilesAndShowsTheDialogAgain) {
  const fs::path model = session_.MakeFile("models/SALES.MOD");
  const fs::path report = session_.MakeFile("june.txt");
  session_.Script({"file " + model.string(), "ok", "file " + report.string()});
  ASSERT_EQ(Run(), 1);
  EXPECT_STREQ(path_, report.string().c_str());
  const std::vector<std::string> lines = session_.LogLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], kRefusal);
  // Shown again with the refused path as its file name.
  EXPECT_EQ(Fields(2)[kDir], model.parent_path().string());
  EXPECT_EQ(Fields(2)[kFile], "SALES.MOD");
}

// The match is for ".MOD" in upper case anywhere in the path, so a directory OLD.MOD and the name
// X.MODEL are refused, while "MOD.txt" passes for want of the dot.
TEST_F(OpenReportDialog, RefusesOnlyTheUpperCaseFourCharactersAnywhereInThePath) {
  struct Case {
    const char* file;
    bool refused;
  };
  const Case cases[] = {
      {"a/SALES.MOD", true},   {"a/sales.mod", false}, {"a/sales.Mod", false},
      {"OLD.MOD/june.txt", true}, {"a/X.MODEL", true}, {"b/MOD.txt", false},
  };
  for (const Case& c : cases) {
    fs::remove(session_.Dir() / "log");
    const fs::path file = session_.MakeFile(c.file);
    session_.Script({"file " + file.string()});  // then nothing: cancel
    // A refused file leads to the box and a second dialog, which the empty script cancels: result
    // 0 and three log lines. An accepted file gives 1 and a single line.
    EXPECT_EQ(Run(), c.refused ? 0 : 1) << c.file;
    EXPECT_EQ(session_.LogLines().size(), c.refused ? 3u : 1u) << c.file;
  }
}

// Two refusals and a cancel make five log lines: dialog, box, dialog, box, dialog. Refused paths
// must not reach the caller's buffer, even though the user chose them.
TEST_F(OpenReportDialog, CancelAfterRefusalsReturnsFalseAndWritesNothing) {
  const fs::path model = session_.MakeFile("SALES.MOD");
  const fs::path other = session_.MakeFile("OLD.MOD/june.txt");
  session_.Script({"file " + model.string(), "ok", "file " + other.string(), "ok", "cancel"});
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(PathUntouched());
  const std::vector<std::string> lines = session_.LogLines();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[1], kRefusal);
  EXPECT_EQ(lines[3], kRefusal);
  EXPECT_EQ(Fields(4)[kFirstAnswer], "cancel");
}

// 259 characters and the zero fill path_[0] to path_[259], exactly the 260 bytes meant for the
// dialog, so path_[260] must still be an x.
TEST_F(OpenReportDialog, CopiesAPathOf259CharactersWhole) {
  const fs::path file = session_.MakeFileWithPathLength(259);
  ASSERT_EQ(file.string().size(), 259u);
  session_.Script({"file " + file.string()});
  ASSERT_EQ(Run(), 1);
  EXPECT_EQ(std::strlen(path_), 259u);
  EXPECT_STREQ(path_, file.string().c_str());
  EXPECT_EQ(path_[260], 'x');
}

// With nowhere to put a path, the call returns 0 before anything is shown, which the empty log
// proves.
TEST_F(OpenReportDialog, ANullBufferShowsNoDialog) {
  EXPECT_EQ(QLXFILEOPENDIALOG(0, 0, 0, 0, nullptr, 0), 0);
  EXPECT_TRUE(session_.LogLines().empty());
}

TEST_F(OpenReportDialog, MessageBoxFormatFormatsIntoItsBufferAndCuts) {
  session_.Script({"ok", "ok"});
  EXPECT_EQ(MessageBoxFormat(MB_ICONSTOP, IDS_EXTENSION_NOT_ALLOWED, "mod"), IDOK);
  const std::string longValue(300, 'm');
  MessageBoxFormat(MB_ICONEXCLAMATION, IDS_EXTENSION_NOT_ALLOWED, longValue.c_str());
  const std::vector<std::string> lines = session_.LogLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], kRefusal);
  const std::vector<std::string> cut = SplitFields(lines[1]);
  // The formatted text is cut to 159 characters. "Files with extension " takes 21 of them, which
  // leaves 138 for the value, and the words after it are lost.
  EXPECT_EQ(cut[2], "Files with extension " + std::string(159 - 21, 'm'));
  EXPECT_EQ(cut[3], "MB_OK|MB_ICONEXCLAMATION|MB_TASKMODAL");
}

// The library's other box on the windowed form: the long-line warning,
// system-modal with the stop icon, once per report and never in batch mode.
TEST_F(OpenReportDialog, TheLongLineWarningIsAQtBoxOutsideBatchMode) {
  const fs::path wide = session_.Dir() / "wide.txt";
  // Both lines have 300 characters, over the 256 limit, so the second would bring up another box
  // if the warning were not held to one per report.
  std::ofstream(wide, std::ios::binary) << std::string(300, 'A') << "\r\n" << std::string(300, 'B') << "\r\n";
  session_.Script({"ok"});
  // The file is opened anew for each mode, and a new report starts with its warned flag at 0. The
  // silence of the second pass therefore comes from batch mode and not from the first warning.
  for (const uint16_t batch : {0, 1}) {
    uint16_t handle = 0;
    // Size 0 sets no limit on the path length.
    ASSERT_EQ(QLXFILEOPEN(&handle, wide.c_str(), 0), 1);
    QLXFILESETMAXPAGESIZE(handle, 66);
    QLXFILESETTRAPLINE(handle, 0);
    QLXFILESETHOLEPAGELINES(handle, 65535);
    QLXFILESETLEADCTRLCHARS(handle, 0);
    QLXFILESETBATCHMODE(handle, batch);
    char line[1025];
    EXPECT_EQ(QLXFILEGETLINE(handle, line, sizeof line, 0), 1);
    EXPECT_EQ(QLXFILEGETLINE(handle, line, sizeof line, 1), 1);
    QLXFILECLOSE(handle);
  }
  const std::vector<std::string> lines = session_.LogLines();
  // One line for both passes together: one box for two long lines outside batch mode, and none
  // within it.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0],
            "messagebox\tTabulon\tInput file has lines longer than the 256 character maximum. "
            "They will be truncated.\tMB_OK|MB_ICONSTOP|MB_SYSTEMMODAL\tok");
}

}  // namespace
}  // namespace qlxfile
