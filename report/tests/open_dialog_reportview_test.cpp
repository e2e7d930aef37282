// reportview --open-dialog, the real program with the real library and
// plugin: the dialog chooses, the report opens.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "program_run.h"
#include "windows_directory_test.h"

namespace {

namespace fs = std::filesystem;

using Outcome = qlxfile::testing::ProgramRun;

// Each test starts reportview as a child process in a directory of its own and judges it by its
// exit status, its printed text and the log of boxes shown.
class ReportviewOpenDialog : public win16::testing::WindowsDirectoryTest {
 protected:
  // The base class goes first, because directory_ is read straight after it.
  void SetUp() override {
    WindowsDirectoryTest::SetUp();
    dir_ = directory_;
    fs::create_directories(dir_ / "reports");
    std::ofstream(dir_ / "reports/june.txt", std::ios::binary) << "JUNE SALES\r\nnorth 12\r\n";
    std::ofstream(dir_ / "reports/PLAN.MOD", std::ios::binary) << "model\r\n";
    // Run points WINDIR here, so this is the profile the child reads. InputPath lets a script
    // answer name june.txt without its directory.
    std::ofstream(dir_ / "TABULON.INI") << "[Settings]\nInputPath=" << (dir_ / "reports").string()
                                        << "\nInputExtension=txt\n";
  }

  // Runs reportview with the script lines as the user's answers, under the
  // environment given before it.
  Outcome Run(const std::string& environment, const std::string& script,
              const std::string& arguments = "--open-dialog") const {
    // The temporary stream closes at the end of the statement, so the script is complete on disk
    // before the child starts.
    std::ofstream(dir_ / "script") << script;
    // The caller's environment comes directly after env because it may hold -u options, which env
    // takes only ahead of the assignments. The cd lets the relative names script, log and
    // reports/june.txt resolve.
    const std::string command = "cd '" + dir_.string() + "' && env " + environment + " WINDIR='" +
                                dir_.string() + "' WIN16_UI_SCRIPT=script WIN16_UI_LOG=log '" +
                                REPORTVIEW_PATH + "' " + arguments;
    return qlxfile::testing::RunCommand(command);
  }
  std::string Log() const {
    // A log that was never written reads as an empty string, just like an empty one.
    std::ifstream in(dir_ / "log");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path dir_;
};

TEST_F(ReportviewOpenDialog, ShowsTheReportChosenAfterARefusedModel) {
  // Three answers for three boxes: the model is chosen, its refusal is acknowledged with ok, and
  // the dialog then takes june.txt.
  const Outcome outcome = Run("QT_QPA_PLATFORM=offscreen",
                              "file PLAN.MOD\nok\nfile june.txt\n");
  EXPECT_EQ(outcome.status, 0) << outcome.output;
  // The file ends its lines with CR LF; the printed report has LF alone.
  EXPECT_NE(outcome.output.find("JUNE SALES\nnorth 12\n"), std::string::npos) << outcome.output;
  EXPECT_NE(Log().find("Files with extension mod not allowed here"), std::string::npos);
}

TEST_F(ReportviewOpenDialog, EndsWithAMessageWhenNothingIsChosen) {
  const Outcome outcome = Run("QT_QPA_PLATFORM=offscreen", "cancel\n");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.output.find("reportview: no report chosen"), std::string::npos) << outcome.output;
}

TEST_F(ReportviewOpenDialog, WithoutADisplayNoDialogIsShownAndQtStaysOut) {
  // The script holds a usable answer, so status 1 shows that the missing display decides before an
  // answer is taken.
  const Outcome outcome =
      Run("-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM", "file reports/june.txt\n");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.output,
            "reportview: no dialog can be shown: there is no display (DISPLAY is not set); name the report on the "
            "command line\n");
  EXPECT_EQ(Log(), "");  // the console form keeps no log: the plugin never ran
}

// Loading and reading a report loads no Qt; the first box does.
TEST_F(ReportviewOpenDialog, QtIsLoadedOnlyForTheFirstBox) {
  // One line of 300 characters is enough to bring up the warning box that the second run needs.
  std::ofstream(dir_ / "reports/wide.txt", std::ios::binary) << std::string(300, 'W') << "\r\n";
  // LD_DEBUG=files makes the dynamic loader print a file= entry for the libraries it loads, which
  // shows in the output whether Qt came in.
  const std::string environment = "QT_QPA_PLATFORM=offscreen LD_DEBUG=files";
  const Outcome quiet = Run(environment, "", "reports/june.txt");
  EXPECT_EQ(quiet.status, 0);
  EXPECT_EQ(quiet.output.find("file=libQt6Widgets"), std::string::npos);
  const Outcome warned = Run(environment, "ok\n", "reports/wide.txt");
  EXPECT_EQ(warned.status, 0);
  EXPECT_NE(warned.output.find("file=libQt6Widgets"), std::string::npos);
  EXPECT_NE(Log().find("Input file has lines longer"), std::string::npos);
}

TEST_F(ReportviewOpenDialog, ADisplayThatDoesNotAnswerIsNamed) {
  // The first case names a display that nobody serves; the second has no DISPLAY but forces the
  // xcb platform. The notes differ, the closing message is the same.
  struct Case {
    const char* environment;
    const char* note;
  } cases[] = {
      {"-u QT_QPA_PLATFORM -u WAYLAND_DISPLAY DISPLAY=:4711", "reportview: cannot open display :4711; messages go to the terminal\n"},
      {"-u DISPLAY QT_QPA_PLATFORM=xcb", "reportview: cannot open a display (DISPLAY is not set); messages go to the terminal\n"},
  };
  for (const Case& c : cases) {
    const Outcome outcome = Run(c.environment, "file june.txt\n");
    EXPECT_EQ(outcome.status, 1) << c.environment;
    EXPECT_EQ(outcome.output, std::string(c.note) +
                                  "reportview: no dialog can be shown: the display cannot be opened; name the report "
                                  "on the command line\n");
  }
}

TEST_F(ReportviewOpenDialog, OffscreenWithoutAScriptShowsNothing) {
  // Run would set WIN16_UI_SCRIPT, so the command is put together here. The -u options also drop
  // values inherited from the shell that started the tests.
  const std::string command = "cd '" + dir_.string() + "' && env -u WIN16_UI_SCRIPT -u WIN16_UI_LOG QT_QPA_PLATFORM=offscreen WINDIR='" + dir_.string() +
                              "' '" + REPORTVIEW_PATH + "' --open-dialog";
  const Outcome outcome = qlxfile::testing::RunCommand(command);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.output,
            "reportview: no dialog can be shown: nobody sees Qt's offscreen screen; name the report on the command "
            "line\n");
}

}  // namespace
