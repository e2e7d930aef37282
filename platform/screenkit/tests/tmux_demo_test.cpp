// The demo in a real terminal: tmux runs it in a detached session, keys are
// sent as a person would type them, and the screen is read back with
// capture-pane.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "tmux_session.h"

namespace {

class ScreenkitTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!tabulon_test::TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    tmux_ = std::make_unique<tabulon_test::TmuxSession>("screenkit_demo");
  }

  // The demo, with the environment given (TERM and the locale).
  void Start(int width, int height, const std::string& environment = "TERM=xterm-256color") {
    ASSERT_TRUE(tmux_->start(environment + " " + DEMO_PATH + "; sleep 30", width, height));
  }
  std::string Screen() { return tmux_->screen(); }
  std::string ScreenWithColours() { return tmux_->screen(true); }
  void Send(const std::string& keys) { tmux_->send(keys); }
  bool WaitFor(const std::string& text) { return tmux_->wait_for(text); }
  void Resize(int width, int height) { tmux_->resize(width, height); }
  // Gives the demo time to take what was sent, where a key that is thrown
  // away shows nothing to wait for.
  static void Settle() { std::this_thread::sleep_for(std::chrono::milliseconds(400)); }

  std::unique_ptr<tabulon_test::TmuxSession> tmux_;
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

// The most common terminal is a row short of the screen: the form shows all
// but its last rows, the last row says what is cut, and the form is answered
// as on a full screen.  A resize to the full size shows everything.
TEST_F(ScreenkitTmux, ATerminalSmallerThanTheScreenShowsWhatFitsAndSaysWhatIsCut) {
  Start(80, 24);
  ASSERT_TRUE(WaitFor("Delimiter character   ,")) << Screen();
  EXPECT_NE(Screen().find("Rows 1-23 of 25 shown: the screen is 80x25, the terminal 80x24"), std::string::npos)
      << Screen();
  Send("'\\;'");
  ASSERT_TRUE(WaitFor("Delimiter character   ;")) << Screen();
  Resize(60, 20);
  ASSERT_TRUE(WaitFor("Rows 1-19 of 25, columns 1-60 of 80 shown")) << Screen();
  EXPECT_NE(Screen().find("│    Delimiter character   ;"), std::string::npos) << Screen();
  Resize(80, 25);
  ASSERT_TRUE(WaitFor("│Unprintable characters can be entered as \\nnn")) << Screen();
  EXPECT_EQ(Screen().find("shown:"), std::string::npos) << Screen();
  Send("F3");
  ASSERT_TRUE(WaitFor("Accepted: delimiter \";\"")) << Screen();
}

// Too small to show anything of the screen: only the note, and keys typed
// then are thrown away rather than fed to the form nobody sees.
TEST_F(ScreenkitTmux, KeysTypedWhileNothingCanBeShownAreThrownAway) {
  Start(15, 6);
  ASSERT_TRUE(WaitFor("too small")) << Screen();
  Send("Escape");
  Settle();
  Resize(80, 25);
  ASSERT_TRUE(WaitFor("Delimiter character   ,")) << Screen();
  EXPECT_EQ(Screen().find("Cancelled"), std::string::npos) << Screen();
  Send("F3");
  ASSERT_TRUE(WaitFor("Accepted: delimiter \",\"")) << Screen();
}

// Under a locale that is not UTF-8 the frames are drawn with the terminal's
// own line-drawing set (shifted out: SO, then the VT100's letters for the
// corners and lines) and nothing else leaves ASCII.
TEST_F(ScreenkitTmux, ANonUnicodeLocaleDrawsFramesWithTheTerminalsLineDrawingSet) {
  Start(80, 25, "LANG=C LC_ALL=C TERM=xterm-256color");
  ASSERT_TRUE(WaitFor("Settings for ASCII delimited input")) << Screen();
  const std::string screen = Screen();
  for (unsigned char c : screen) ASSERT_LT(c, 0x80) << screen;
  // The top-left corner and the top side, shifted out; the shift holds to
  // the bottom-left corner.
  const std::string colours = ScreenWithColours();
  EXPECT_NE(colours.find("\x0elqqqq"), std::string::npos) << colours;
  EXPECT_NE(screen.find("\nmqqqq"), std::string::npos) << screen;
}

// Keys that the terminal's description does not list come as whole escape
// sequences, read as the keys they are: under TERM=vt100 an xterm's Delete
// deletes (it used to cancel the form as Esc), and F2, Home, End, PgUp and
// F12 leave nothing behind in the field.
TEST_F(ScreenkitTmux, KeysThatTheTerminalDescriptionLacksAreReadWhole) {
  Start(80, 25, "TERM=vt100");
  ASSERT_TRUE(WaitFor("Delimiter character   ,")) << Screen();
  Send("DC");
  ASSERT_TRUE(WaitFor("Delimiter character    ")) << Screen();
  Send("F2 Home End PageUp F12 '\\;'");
  ASSERT_TRUE(WaitFor("Delimiter character   ;")) << Screen();
  EXPECT_EQ(Screen().find("~"), std::string::npos) << Screen();
  Send("F3");
  ASSERT_TRUE(WaitFor("Accepted: delimiter \";\"")) << Screen();
}

}  // namespace
