// The file picker in a real terminal: tmux runs the picker's driver at 80 by
// 25 in a detached session, keys go in as a person types them, and the
// screens are read back with capture-pane.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "tmux_session.h"

namespace fs = std::filesystem;

namespace {

class ZivoPickerTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!tabulon_test::TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    tmux_ = std::make_unique<tabulon_test::TmuxSession>("zivo_picker");
    fs::create_directories("Data/Sub");
    for (const char* name : {"REPORT.PRN", "alpha.txt", "Beta.TXT", "q1.summary.final.csv"})
      std::ofstream(std::string("Data/") + name) << "some data\n";
    std::ofstream("Data/Sub/inner.txt") << "x";
  }

  void Start(const std::string& arguments, int width = 80, int height = 25) {
    const std::string command = "TERM=xterm-256color " + std::string(DRIVER_PATH) + " " + arguments + "; sleep 30";
    ASSERT_TRUE(tmux_->start(command, width, height, fs::current_path().string()));
  }
  std::string Screen() { return tmux_->screen(); }
  void Send(const std::string& keys) { tmux_->send(keys); }
  void Type(const std::string& text) { tmux_->type(text); }
  bool WaitFor(const std::string& text) { return tmux_->wait_for(text); }

  std::unique_ptr<tabulon_test::TmuxSession> tmux_;
};

TEST_F(ZivoPickerTmux, AnInputFileIsChosenFromTheList) {
  Start("input Data");
  ASSERT_TRUE(WaitFor("ZIVO (FOR TABULON) - INPUT")) << Screen();
  ASSERT_TRUE(WaitFor("Sub")) << Screen();
  const std::string screen = Screen();
  // The files in order with their sizes, then the subdirectory.
  const std::size_t parent = screen.find("│..");
  const std::size_t alpha = screen.find("│alpha.txt");
  const std::size_t beta = screen.find("│Beta.TXT");
  const std::size_t csv = screen.find("│q1.summary.final.csv" + std::string(9, ' ') + "10");
  const std::size_t report = screen.find("│REPORT.PRN");
  const std::size_t sub = screen.find("│Sub" + std::string(19, ' ') + "<DIR>");
  ASSERT_NE(parent, std::string::npos) << screen;
  EXPECT_LT(parent, alpha) << screen;
  EXPECT_LT(alpha, beta) << screen;
  EXPECT_LT(beta, csv) << screen;
  EXPECT_LT(csv, report) << screen;
  EXPECT_LT(report, sub) << screen;
  EXPECT_NE(sub, std::string::npos) << screen;

  Send("Down Down Enter");
  ASSERT_TRUE(WaitFor("Chosen: Data/Beta.TXT")) << Screen();
}

TEST_F(ZivoPickerTmux, ATypedOutputNameGetsItsExtensionAndAnExistingOneIsAskedAbout) {
  Start("output Data PRN");
  ASSERT_TRUE(WaitFor("ZIVO (FOR TABULON) - OUTPUT")) << Screen();
  ASSERT_TRUE(WaitFor("│REPORT.PRN")) << Screen();
  // Esc in the list leads to the path entry, which shows the list pattern.
  Send("Escape");
  ASSERT_TRUE(WaitFor("│Data/*.PRN")) << Screen();
  EXPECT_NE(Screen().find("│Name of output file:"), std::string::npos);
  Send("BSpace BSpace BSpace BSpace BSpace");
  Type("report");
  ASSERT_TRUE(WaitFor("│Data/report ")) << Screen();
  Send("Enter");
  ASSERT_TRUE(WaitFor("Data/report.PRN exists")) << Screen();
  EXPECT_NE(Screen().find("│  Cancel"), std::string::npos) << Screen();
  EXPECT_NE(Screen().find("│  Replace"), std::string::npos) << Screen();
  // Cancel goes back to the path entry with the text as typed.
  Send("Enter");
  ASSERT_TRUE(WaitFor("│Data/report ")) << Screen();
  Send("Enter");
  ASSERT_TRUE(WaitFor("Data/report.PRN exists")) << Screen();
  Send("Down Enter");
  ASSERT_TRUE(WaitFor("Chosen: Data/report.PRN")) << Screen();
}

TEST_F(ZivoPickerTmux, MovesIntoASubdirectoryAndBackUpThenCancels) {
  Start("input Data");
  ASSERT_TRUE(WaitFor("<DIR>")) << Screen();
  // Up on the first line goes round to the last, the subdirectory.
  Send("Up Enter");
  ASSERT_TRUE(WaitFor("Data/Sub/*.*")) << Screen();
  ASSERT_TRUE(WaitFor("│inner.txt")) << Screen();
  Send("BSpace");
  ASSERT_TRUE(WaitFor("/Data/*.*")) << Screen();
  ASSERT_TRUE(WaitFor("│REPORT.PRN")) << Screen();
  // Esc in the list is no cancel; Esc in the path entry is.
  Send("Escape");
  ASSERT_TRUE(WaitFor("│Name of input file:")) << Screen();
  Send("Escape");
  ASSERT_TRUE(WaitFor("Cancelled")) << Screen();
}

// A terminal of a few rows shows a part of the list: the line chosen, which
// no cursor marks, stays in that part as the person moves down to it.
TEST_F(ZivoPickerTmux, OnASmallTerminalTheChosenLineStaysInView) {
  Start("input Data", 40, 6);
  ASSERT_TRUE(WaitFor("│alpha.txt")) << Screen();
  EXPECT_EQ(Screen().find("│REPORT.PRN"), std::string::npos) << Screen();
  Send("Down Down Down Down");
  ASSERT_TRUE(WaitFor("│REPORT.PRN")) << Screen();
  Send("Enter");
  ASSERT_TRUE(WaitFor("Chosen: Data/REPORT.PRN")) << Screen();
}

}  // namespace
