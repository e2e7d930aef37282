// The demo in a real terminal: tmux runs it in a detached session, keys are
// sent as a person would type them, and the screen is read back with
// capture-pane.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

std::string Shell(const std::string& command) {
  std::string out;
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (!pipe) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
  pclose(pipe);
  return out;
}

class ScreenkitTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("tmux -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
    session_ = "screenkit_demo_" + std::to_string(getpid());
    socket_ = "-L " + session_;
  }
  void TearDown() override {
    if (!session_.empty()) Shell("tmux " + socket_ + " kill-server");
  }

  void Start(int width, int height) {
    std::string command = "tmux " + socket_ + " new-session -d -s " + session_ + " -x " + std::to_string(width) +
                          " -y " + std::to_string(height) + " 'TERM=xterm-256color " + DEMO_PATH + "; sleep 30'";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  std::string Screen() { return Shell("tmux " + socket_ + " capture-pane -p -t " + session_); }
  std::string ScreenWithColours() { return Shell("tmux " + socket_ + " capture-pane -e -p -t " + session_); }
  void Send(const std::string& keys) { Shell("tmux " + socket_ + " send-keys -t " + session_ + " " + keys); }

  // Waits, at most a few seconds, until the screen shows the text.
  bool WaitFor(const std::string& text) {
    for (int i = 0; i < 100; ++i) {
      if (Screen().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

  std::string session_;
  std::string socket_;
};

TEST_F(ScreenkitTmux, FormIsDrivenByKeysAsAPersonWould) {
  Start(80, 25);
  ASSERT_TRUE(WaitFor("SCREEN KIT DEMO - FORM")) << Screen();
  std::string screen = Screen();
  EXPECT_NE(screen.find("┌──"), std::string::npos);
  EXPECT_NE(screen.find("│Settings for ASCII delimited input   (F3=Accept)"), std::string::npos);
  EXPECT_NE(screen.find("╘══"), std::string::npos);
  EXPECT_NE(screen.find("│Unprintable characters can be entered as \\nnn"), std::string::npos);
  // The status line in yellow on black (0x0E), the form in light grey on
  // blue (0x17).
  const std::string colours = ScreenWithColours();
  EXPECT_NE(colours.find("\x1b[93m\x1b[40mSCREEN KIT DEMO"), std::string::npos);
  EXPECT_NE(colours.find("\x1b[37m\x1b[44m┌"), std::string::npos);

  // The first key typed replaces the field's text.
  Send("'\\;'");
  ASSERT_TRUE(WaitFor("Delimiter character   ;")) << Screen();
  // To the second field: its prompt shows.
  Send("Down");
  ASSERT_TRUE(WaitFor("Remove quotes that surround")) << Screen();
  // A refused answer, then Esc after a short wait is still Esc alone.
  Send("x Up");
  ASSERT_TRUE(WaitFor("│Invalid Entry")) << Screen();
  Send("n");
  ASSERT_TRUE(WaitFor("\"quoted\"?   n")) << Screen();
  Send("F3");
  ASSERT_TRUE(WaitFor("Accepted: delimiter \";\", quoted \"n\"")) << Screen();
}

TEST_F(ScreenkitTmux, EscCancelsAndTheTerminalIsGivenBack) {
  Start(80, 25);
  ASSERT_TRUE(WaitFor("SCREEN KIT DEMO - FORM")) << Screen();
  Send("Escape");
  ASSERT_TRUE(WaitFor("Cancelled")) << Screen();
  EXPECT_EQ(Screen().find("Settings for ASCII"), std::string::npos);
}

TEST_F(ScreenkitTmux, ASmallTerminalIsToldSoPlainly) {
  Start(60, 20);
  ASSERT_TRUE(WaitFor("This terminal is 60 columns by 20 rows")) << Screen();
  EXPECT_NE(Screen().find("80 by 25"), std::string::npos);
  Send("Escape");
  ASSERT_TRUE(WaitFor("Cancelled")) << Screen();
}

}  // namespace
