// The class library's file dialog through the Windows layer: the layer picks
// the windowed form, opens the plugin beside it and hands the dialog over
// the seam, on Qt's offscreen platform.
#include "win16/file_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

#include "plugin_driver.h"
#include "win16/ui.h"

namespace win16 {
namespace {

namespace fs = std::filesystem;
using win16ui::testing::ScriptedSession;
using win16ui::testing::SplitFields;

class Win16QtFileDialogLayer : public ::testing::Test {
 protected:
  // Set before the first test runs, since Qt reads the platform when its application starts. The
  // name also makes the layer choose its windowed form, which the first test checks.
  static void SetUpTestSuite() { ::setenv("QT_QPA_PLATFORM", "offscreen", 1); }
};

using enum win16ui::testing::DialogLogField;

TEST_F(Win16QtFileDialogLayer, TheWindowedFormIsChosenWhenAPlatformIsNamed) {
  EXPECT_STREQ(ActiveUiBackend()->name, "qt");
}

// Follows one request the whole way: the members of m_ofn and the constructor's arguments must
// turn up in the log as the dialog's start state, and the scripted file must come back through
// GetPathName.
TEST_F(Win16QtFileDialogLayer, HandsTheClassLibraryDialogToTheRealWidgets) {
  ScriptedSession session;
  const fs::path report = session.MakeFile("reports/june.rpt");
  session.Script({"file " + report.string()});
  CFileDialog dialog("rpt", "*.rpt", OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                     "Report files (rpt)|*.rpt|All files (*)|*.*||");
  // m_ofn keeps only a pointer, so the string needs a name and has to live until DoModal has
  // returned.
  const std::string startDir = (session.Dir() / "reports").string();
  dialog.m_ofn.lpstrTitle = "Open Report";
  dialog.m_ofn.lpstrInitialDir = startDir.c_str();
  dialog.m_ofn.nFilterIndex = 2;
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.GetPathName(), report.string());
  const auto fields = SplitFields(session.LogLines().at(0));
  // Eight fields are the word "filedialog", the six that describe the request and a single answer.
  ASSERT_EQ(fields.size(), 8u);
  EXPECT_EQ(fields[kTitle], "Open Report");
  EXPECT_EQ(fields[kDir], startDir);
  // This is the name the dialog opened with, not the file chosen later.
  EXPECT_EQ(fields[kFile], "*.rpt");
  EXPECT_EQ(fields[kExt], "rpt");
  EXPECT_EQ(fields[kPosition], "2");
  EXPECT_EQ(fields[kFilter], "Report files (rpt)|*.rpt|All files (*)|*.*||");
}

// The first answer is written back into the dialog object, so the second run starts from it and no
// longer from "*.*".
TEST_F(Win16QtFileDialogLayer, RunAgainTheDialogShowsTheLastChoice) {
  ScriptedSession session;
  const fs::path first = session.MakeFile("one/first.txt");
  const fs::path second = session.MakeFile("two/second.txt");
  session.Script({"file " + first.string(), "file " + second.string()});
  CFileDialog dialog(nullptr, "*.*", OFN_FILEMUSTEXIST, "All files (*)|*.*||");
  ASSERT_EQ(dialog.DoModal(), IDOK);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.GetPathName(), second.string());
  // Index 1 is the second run, which opens in "one" with "first.txt" before its own answer is
  // taken.
  const auto fields = SplitFields(session.LogLines().at(1));
  EXPECT_EQ(fields[kDir], (session.Dir() / "one").string());
  EXPECT_EQ(fields[kFile], "first.txt");
}

TEST_F(Win16QtFileDialogLayer, FindsAStartDirectoryWrittenInAnotherCase) {
  ScriptedSession session;
  session.MakeFile("Reports/a.txt");
  std::string shouted = (session.Dir() / "Reports").string();
  // The whole path is put in capitals, the temporary directory included, so every part of it has
  // to be matched without regard to case. toupper needs a value in the range of unsigned char.
  std::transform(shouted.begin(), shouted.end(), shouted.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  CFileDialog dialog(nullptr, "*.*", OFN_FILEMUSTEXIST, "All files (*)|*.*||");
  dialog.m_ofn.lpstrInitialDir = shouted.c_str();
  // The session's script is empty, so the dialog is cancelled at once; the log still shows the
  // directory under its real spelling.
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(SplitFields(session.LogLines().at(0))[kDir], (session.Dir() / "Reports").string());
}

TEST_F(Win16QtFileDialogLayer, CancelKeepsTheInitialName) {
  ScriptedSession session;
  session.Script({"cancel"});
  CFileDialog dialog("txt", "*.txt", OFN_FILEMUSTEXIST, "Text files (txt)|*.txt||");
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  // After a cancel the path is still the name given to the constructor.
  EXPECT_EQ(dialog.GetPathName(), "*.txt");
  EXPECT_EQ(SplitFields(session.LogLines().at(0)).back(), "cancel");
}

TEST_F(Win16QtFileDialogLayer, MessageBoxesTakeTheWindowedFormToo) {
  ScriptedSession session;
  session.Script({"ok"});
  EXPECT_EQ(MessageBox(0, "Insufficient room on disk for file.", "Tabulon",
                       MB_ICONSTOP | MB_SYSTEMMODAL),
            IDOK);
  EXPECT_EQ(session.LogLines().at(0),
            "messagebox\tTabulon\tInsufficient room on disk for file.\t"
            "MB_OK|MB_ICONSTOP|MB_SYSTEMMODAL\tok");
  // Only checks that the pair can be called through the layer and returns.
  BeginWaitCursor();
  EndWaitCursor();
}

}  // namespace
}  // namespace win16
