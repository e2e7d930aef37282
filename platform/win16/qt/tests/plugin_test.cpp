// The real Qt boxes and dialogs, driven through the seam by the script, on
// Qt's offscreen platform.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <thread>
#include <string>
#include <vector>

#include "plugin_driver.h"
#include "win16/windows.h"

namespace win16ui {

using namespace win16;  // the constants under their Windows names
namespace {

namespace fs = std::filesystem;
using testing::QtBackend;
using testing::ScriptedSession;

int ShowBox(const char* caption, const char* text, std::uint16_t style) {
  const Win16MessageBoxRequest request{caption, text, style, 0};
  return QtBackend()->messageBox(&request);
}

// The answer logged is the button really taken, which may differ from the script's line.
struct BoxCase {
  std::uint16_t style;
  std::vector<std::string> script;
  int result;
  const char* answerLogged;
};

// An answer the box cannot take falls back to its default button: "button Maybe", "file /x", and
// "cancel" on a box with only Yes and No. The same happens once the script is used up, so
// MB_DEFBUTTON2 on OK and Cancel gives IDCANCEL. Names of buttons match in any letter case.
TEST(Win16QtMessageBox, TakesTheScriptedButton) {
  const BoxCase cases[] = {
      {MB_ICONHAND | MB_TASKMODAL, {"ok"}, IDOK, "ok"},
      {MB_ICONHAND | MB_SYSTEMMODAL, {"cancel"}, IDOK, "ok"},  // Esc on a box with only OK
      {MB_OKCANCEL, {"cancel"}, IDCANCEL, "cancel"},
      {MB_YESNO, {"button No"}, IDNO, "button No"},
      {MB_YESNO, {"cancel"}, IDYES, "button Yes"},  // no escape button: the default
      {MB_YESNO | MB_DEFBUTTON2, {"cancel"}, IDNO, "button No"},
      {MB_RETRYCANCEL, {"button retry"}, IDRETRY, "button Retry"},
      {MB_OKCANCEL, {"button Maybe"}, IDOK, "ok"},
      {MB_OKCANCEL, {"file /x"}, IDOK, "ok"},
      {MB_OKCANCEL | MB_DEFBUTTON2, {}, IDCANCEL, "cancel"},  // script used up
  };
  for (const BoxCase& c : cases) {
    // A session for each case empties the log, so OnlyLogFields finds exactly one line.
    ScriptedSession session;
    session.Script(c.script);
    EXPECT_EQ(ShowBox("Tabulon", "text", c.style), c.result) << c.style;
    const std::vector<std::string> fields = session.OnlyLogFields();
    // The fields are "messagebox", caption, text, style names and answer, so the answer has index
    // 4.
    ASSERT_EQ(fields.size(), 5u);
    EXPECT_EQ(fields[4], c.answerLogged) << c.style;
  }
}

TEST(Win16QtMessageBox, AWaitLineHoldsTheBoxBeforeItsAnswer) {
  ScriptedSession session;
  // Waits that follow each other add up, here to the 300 milliseconds expected below, and then the
  // first other line is the answer.
  session.Script({"wait 250", "wait 50", "button No"});
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(ShowBox("Tabulon", "text", MB_YESNO), IDNO);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
  EXPECT_EQ(session.OnlyLogFields().back(), "button No");
}

TEST(Win16QtMessageBox, LogsCaptionTextAndStyleNames) {
  ScriptedSession session;
  session.Script({"ok"});
  ShowBox("Tabulon", "Files with extension mod not allowed here", MB_ICONHAND | MB_TASKMODAL);
  // The script has one line, so this box finds none left and takes its default, OK. Tab and line
  // break are escaped to keep the entry on one line, while the UTF-8 character passes unchanged.
  ShowBox("Tabulon", "two\tlines\nhere \xC3\xA9", MB_ICONEXCLAMATION);
  const std::vector<std::string> lines = session.LogLines();
  ASSERT_EQ(lines.size(), 2u);
  // MB_ICONHAND and MB_ICONSTOP are the same value, so the log can show only one of the names.
  EXPECT_EQ(lines[0],
            "messagebox\tTabulon\tFiles with extension mod not allowed here\t"
            "MB_OK|MB_ICONSTOP|MB_TASKMODAL\tok");
  EXPECT_EQ(lines[1],
            "messagebox\tTabulon\ttwo\\tlines\\nhere \xC3\xA9\t"
            "MB_OK|MB_ICONEXCLAMATION|MB_APPLMODAL\tok");
}

TEST(Win16QtMessageBox, OffscreenWithoutAnyScriptTakesTheDefaultAndTellsStandardError) {
  // The session sets both variables and only the script's is removed, so a log is still asked for.
  // This is what sets the case apart from the one with neither of them.
  ScriptedSession session;
  ::unsetenv("WIN16_UI_SCRIPT");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(ShowBox("Tabulon", "nobody can click", MB_OKCANCEL), IDOK);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Tabulon: nobody can click\n");
}

// The defaults describe an ordinary request for an existing text file, so a test sets only what
// matters to it. The strings are owned here, which keeps the pointers taken in ShowDialog valid
// during the call.
struct DialogRequest {
  std::string title = "Open Report";
  std::string dir;
  std::string file;
  std::string defaultExt;
  std::string filter = "Text files (txt)|*.txt|All files (*)|*.*||";
  unsigned filterIndex = 1;
  std::uint32_t flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
  // Room for a path of 259 characters and its closing zero.
  std::size_t bufferSize = 260;
};

struct DialogResult {
  int chosen = 0;
  std::string buffer;
};

DialogResult ShowDialog(const DialogRequest& r) {
  std::vector<char> buffer(r.bufferSize + 1, '\x7f');
  // A known text in the buffer lets a test see whether the dialog wrote to it: after a cancel it
  // must still read "untouched".
  std::strcpy(buffer.data(), "untouched");
  Win16OpenFileRequest request{r.title.c_str(), r.dir.c_str(), r.file.c_str(),
                               r.defaultExt.c_str(), r.filter.c_str(), r.filterIndex,
                               r.flags, buffer.data(), r.bufferSize};
  DialogResult result;
  result.chosen = QtBackend()->getOpenFileName(&request);
  result.buffer = buffer.data();
  return result;
}

// Shown to nobody and asked for by no script or log: answered without Qt.
TEST(Win16QtOffscreen, WithNeitherScriptNorLogBoxesAndDialogsAnswerAtOnce) {
  // No ScriptedSession may be alive here, since it would set both variables. Each box then answers
  // with its default button: the second of OK and Cancel is IDCANCEL, the third of Yes, No and
  // Cancel is IDCANCEL, and without a default flag the first one, Retry, is taken.
  const std::pair<std::uint16_t, int> cases[] = {
      {MB_OK | MB_ICONSTOP, IDOK}, {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL}, {MB_RETRYCANCEL, IDRETRY}};
  for (const auto& [style, answer] : cases) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ShowBox("Tabulon", "unseen", style), answer);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Tabulon: unseen\n");
  }
  DialogRequest request;
  // A file dialog has no default file to give, so it counts as cancelled.
  EXPECT_EQ(ShowDialog(request).chosen, 0);
}

using enum testing::DialogLogField;

TEST(Win16QtFileDialog, ReturnsTheChosenExistingFile) {
  ScriptedSession session;
  const fs::path report = session.MakeFile("reports/june.txt");
  session.Script({"file " + report.string()});
  DialogRequest request;
  request.dir = (session.Dir() / "reports").string();
  request.file = "*.txt";
  request.defaultExt = "txt";
  const DialogResult result = ShowDialog(request);
  EXPECT_EQ(result.chosen, 1);
  EXPECT_EQ(result.buffer, report.string());
  const std::vector<std::string> fields = session.OnlyLogFields();
  // Seven fields describe the request and one holds the answer. More tries in the dialog would add
  // one field each.
  ASSERT_EQ(fields.size(), 8u);
  EXPECT_EQ(fields[0], "filedialog");
  EXPECT_EQ(fields[kTitle], "Open Report");
  EXPECT_EQ(fields[kDir], request.dir);
  EXPECT_EQ(fields[kFile], "*.txt");
  EXPECT_EQ(fields[kExt], "txt");
  EXPECT_EQ(fields[kPosition], "1");
  EXPECT_EQ(fields[kFilter], request.filter);
  EXPECT_EQ(fields[kFirstAnswer], "file " + report.string());
}

TEST(Win16QtFileDialog, CancelLeavesTheBufferAlone) {
  // A script that says "cancel" and one without any line have to end the same way, in the result
  // as well as in the log.
  for (const std::vector<std::string>& script :
       {std::vector<std::string>{"cancel"}, std::vector<std::string>{}}) {
    ScriptedSession session;
    session.Script(script);
    const DialogResult result = ShowDialog({});
    EXPECT_EQ(result.chosen, 0);
    EXPECT_EQ(result.buffer, "untouched");
    EXPECT_EQ(session.OnlyLogFields().back(), "cancel");
  }
}

TEST(Win16QtFileDialog, AMissingFileIsRefusedByTheDialogAndTheNextLineTaken) {
  ScriptedSession session;
  const fs::path report = session.MakeFile("there.txt");
  const std::string missing = (session.Dir() / "missing.txt").string();
  // The first file does not exist and the default flags demand one that does, so the dialog stays
  // open and the second line is tried in it.
  session.Script({"file " + missing, "file " + report.string()});
  const DialogResult result = ShowDialog({});
  EXPECT_EQ(result.chosen, 1);
  EXPECT_EQ(result.buffer, report.string());
  const std::vector<std::string> fields = session.OnlyLogFields();
  // Seven fields for the request and two answers, the refused one being marked as such.
  ASSERT_EQ(fields.size(), 9u);
  EXPECT_EQ(fields[kFirstAnswer], "file " + missing + " (refused)");
}

TEST(Win16QtFileDialog, ATypedNameOpensAlsoWhereTheFilterDoesNotListIt) {
  ScriptedSession session;
  const fs::path data = session.MakeFile("sales.dat");
  // The filter allows only "*.txt", but it decides what is listed and not what may be typed, so
  // "sales.dat" is accepted by its full path.
  session.Script({"file " + data.string()});
  DialogRequest request;
  request.filter = "Text files (txt)|*.txt||";
  EXPECT_EQ(ShowDialog(request).buffer, data.string());
}

TEST(Win16QtFileDialog, AWaitLineHoldsTheDialogBetweenTries) {
  ScriptedSession session;
  const fs::path report = session.MakeFile("there.txt");
  // Each wait comes before the try that follows it, so the two make up the 300 milliseconds. Waits
  // are not logged, which leaves seven fields and two answers.
  session.Script({"wait 150", "file " + (session.Dir() / "missing.txt").string(), "wait 150",
                  "file " + report.string()});
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(ShowDialog({}).buffer, report.string());
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
  EXPECT_EQ(session.OnlyLogFields().size(), 9u);  // the refused try and the chosen file
}

TEST(Win16QtFileDialog, WithoutFileMustExistAnyNameIsTaken) {
  ScriptedSession session;
  // The file is named but not created, so the name can be accepted only because the flags below
  // leave out OFN_FILEMUSTEXIST.
  const std::string fresh = (session.Dir() / "fresh.txt").string();
  session.Script({"file " + fresh});
  DialogRequest request;
  request.flags = OFN_HIDEREADONLY;
  EXPECT_EQ(ShowDialog(request).buffer, fresh);
}

TEST(Win16QtFileDialog, ADirectoryIsEnteredAndANameThereIsChosen) {
  ScriptedSession session;
  const fs::path report = session.MakeFile("deep/inner/may.txt");
  // The first line moves the dialog into the directory and leaves it open. The second has no path
  // of its own, so it is found only if the dialog really went there; it had started in the current
  // directory.
  session.Script({"file " + (session.Dir() / "deep/inner").string(), "file may.txt"});
  EXPECT_EQ(ShowDialog({}).buffer, report.string());
}

// Qt's file model reads a directory on pooled threads; a host that exits or
// forks right after the dialog must not find any of them still running.
TEST(Win16QtFileDialog, LeavesNoThreadRunningOnceClosed) {
  ScriptedSession session;
  session.MakeFile("deep/inner/may.txt");
  // Entering a directory makes the file model read it, so its threads have been at work before the
  // count is taken.
  session.Script({"file " + (session.Dir() / "deep/inner").string(), "file may.txt"});
  ShowDialog({});
  // A joined thread may take a moment more to leave the kernel's list; an
  // idle pooled thread would stay for Qt's 30 seconds.
  const auto threads = [] {
    // The kernel lists one entry here for each thread of the process.
    return std::distance(fs::directory_iterator("/proc/self/task"), fs::directory_iterator());
  };
  // At most 200 tries of 10 milliseconds, two seconds in all, which is well below the 30 seconds
  // an idle pooled thread would stay. Such a thread therefore still fails the test.
  for (int tries = 0; threads() > 1 && tries < 200; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // The one that remains is the thread running the test.
  EXPECT_EQ(threads(), 1);
}

TEST(Win16QtFileDialog, TheDefaultExtensionCompletesATypedName) {
  ScriptedSession session;
  const fs::path report = session.MakeFile("april.txt");
  // Only "april.txt" exists and the default flags demand an existing file, so the extension has to
  // be added before the dialog checks the name.
  session.Script({"file " + (session.Dir() / "april").string()});
  DialogRequest request;
  request.defaultExt = "txt";
  EXPECT_EQ(ShowDialog(request).buffer, report.string());
}

TEST(Win16QtFileDialog, PreselectsTheRequestedFilter) {
  // Positions count from 1. With three filters, 0 and 4 lie outside and the first filter is shown
  // instead.
  const std::pair<unsigned, const char*> cases[] = {{1, "1"}, {2, "2"}, {3, "3"}, {0, "1"}, {4, "1"}};
  for (const auto& [position, shown] : cases) {
    ScriptedSession session;
    DialogRequest request;
    request.filter = "Project files (prj)|*.prj|Text files (txt)|*.txt|All files (*)|*.*||";
    request.filterIndex = position;
    // The script is empty and the dialog is cancelled at once; the log still tells which filter it
    // opened with.
    ShowDialog(request);
    EXPECT_EQ(session.OnlyLogFields()[kPosition], shown) << position;
  }
}

TEST(Win16QtFileDialog, OpensWhereTheRequestSays) {
  ScriptedSession session;
  const fs::path start = session.Dir() / "start";
  session.MakeFile("start/a.txt");
  session.MakeFile("before/refused.MOD.txt");
  struct Case {
    std::string dir, file, shownDir, shownFile;
  };
  // A directory that does not exist, or none at all, gives way to the current one. A file with a
  // full path overrides the requested directory: the dialog opens in "before", not in "start", and
  // shows only the last part of the name.
  const Case cases[] = {
      {start.string(), "*.txt", start.string(), "*.txt"},
      {(session.Dir() / "nowhere").string(), "*.*", fs::current_path().string(), "*.*"},
      {"", "", fs::current_path().string(), ""},
      // The previous choice shown again opens in its own directory.
      {start.string(), (session.Dir() / "before/refused.MOD.txt").string(),
       (session.Dir() / "before").string(), "refused.MOD.txt"},
  };
  for (const Case& c : cases) {
    // One session serves all the cases, so the log is removed to leave a single line for
    // OnlyLogFields.
    fs::remove(session.Dir() / "log");
    DialogRequest request;
    request.dir = c.dir;
    request.file = c.file;
    ShowDialog(request);
    const std::vector<std::string> fields = session.OnlyLogFields();
    // Stops before the fields are indexed if the line is too short.
    ASSERT_GT(fields.size(), static_cast<std::size_t>(kFile));
    EXPECT_EQ(fields[kDir], c.shownDir) << c.dir;
    EXPECT_EQ(fields[kFile], c.shownFile) << c.file;
  }
}

TEST(Win16QtFileDialog, APathOf259CharactersFitsTheBufferOfAPathOf260None) {
  ScriptedSession session;
  const fs::path longest = session.MakeFileWithPathLength(259);
  // Both files exist, so the second can fail only because of its length: 260 characters and the
  // closing zero need 261 places.
  const fs::path tooLong = session.MakeFileWithPathLength(260);
  ASSERT_EQ(longest.string().size(), 259u);
  // The place in the script is kept between dialogs, so the first dialog takes the first line and
  // the second dialog the next.
  session.Script({"file " + longest.string(), "file " + tooLong.string()});
  const DialogResult fits = ShowDialog({});
  EXPECT_EQ(fits.chosen, 1);
  EXPECT_EQ(fits.buffer, longest.string());
  const DialogResult doesNotFit = ShowDialog({});
  // A path that does not fit is not cut short: the call reports no choice and leaves the buffer as
  // it was, and only the log names the file and the reason.
  EXPECT_EQ(doesNotFit.chosen, 0);
  EXPECT_EQ(doesNotFit.buffer, "untouched");
  EXPECT_EQ(testing::SplitFields(session.LogLines().back()).back(),
            "file " + tooLong.string() + " (does not fit the buffer)");
}

}  // namespace
}  // namespace win16ui
