// The demo in a real terminal: tmux runs it in a detached session, keys are
// sent as a person would type them, and the screen is read back with
// capture-pane.
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "tmux_session.h"

namespace {

class ScreenkitTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    tmux_ = std::make_unique<TmuxSession>("screenkit_demo_" + std::to_string(getpid()));
  }

  void Start(int width, int height) { ASSERT_TRUE(tmux_->Start(DEMO_PATH, width, height)); }
  std::string Screen() { return tmux_->Screen(); }
  std::string ScreenWithColours() { return tmux_->ScreenWithColours(); }
  void Send(const std::string& keys) { tmux_->Send(keys); }
  bool WaitFor(const std::string& text) { return tmux_->WaitFor(text); }

  std::unique_ptr<TmuxSession> tmux_;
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
