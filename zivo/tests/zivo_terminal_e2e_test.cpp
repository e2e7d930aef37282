// The zivo program on a real terminal, as a person meets it: tmux runs it,
// the screen is read back, keys are sent, and what the shell shows after it
// has ended is read too.
#include "tmux_session.h"
#include "zivo_test_files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace {

class ZivoOnATerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!tabulon_test::TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    tmux_ = std::make_unique<tabulon_test::TmuxSession>("zivo_terminal");
  }

  // zivo with its arguments in the case's directory, and its exit status
  // shown after it; the pane stays a while for what it left to be read.
  void StartZivo(const std::string& arguments, int width, int height) {
    ASSERT_TRUE(tmux_->start(std::string("TERM=xterm-256color ") + ZIVO_PATH + " " + arguments +
                                 "; echo status=$?; sleep 30",
                             width, height, std::filesystem::current_path().string()));
  }
  std::string Screen() { return tmux_->screen(); }
  void Send(const std::string& keys) { tmux_->send(keys); }
  bool WaitFor(const std::string& text) { return tmux_->wait_for(text); }
  // Gives zivo time to take what was sent, where a key that changes nothing
  // shows nothing to wait for.
  static void Settle() { std::this_thread::sleep_for(std::chrono::milliseconds(400)); }

  // The writing end of the pipe, once zivo has opened the reading end (a
  // few seconds at most); -1 when it does not.
  static int open_feed(const char* fifo) {
    std::signal(SIGPIPE, SIG_IGN);
    for (int i = 0; i < 100; ++i) {
      const int fd = open(fifo, O_WRONLY | O_NONBLOCK);
      if (fd >= 0) {
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        return fd;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return -1;
  }

  std::unique_ptr<tabulon_test::TmuxSession> tmux_;
};

// The most common terminal, 80 by 24, is a row short of ZIVO's screen: the
// error window is still shown, and answered, and the message stays on the
// terminal once the screen has closed.
TEST_F(ZivoOnATerminal, AnErrorWindowIsReadAndAnsweredAtEightyByTwentyFour) {
  zivo_test::write_file("in.csv", "a,b\r\n");
  StartZivo("in.csv IN.CSV AD", 80, 24);
  ASSERT_TRUE(WaitFor("Press ESC")) << Screen();
  const std::string screen = Screen();
  EXPECT_NE(screen.find("║     Access denied to         ║"), std::string::npos) << screen;
  EXPECT_NE(screen.find("║     output file              ║"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Rows 1-23 of 25 shown: the screen is 80x25, the terminal 80x24"), std::string::npos)
      << screen;
  Send("Enter");
  Settle();
  EXPECT_NE(Screen().find("Press ESC"), std::string::npos) << Screen();
  Send("Escape");
  ASSERT_TRUE(WaitFor("status=1")) << Screen();
  EXPECT_NE(Screen().find("Zivo (for Tabulon) error\nAccess denied to output file\nstatus=1"), std::string::npos)
      << Screen();
}

// Esc in the progress window stops the conversion, and the shell is told
// how the output stands.  The input is a pipe that the test feeds, so that
// the conversion is still running when Esc comes.
TEST_F(ZivoOnATerminal, EscStopsTheConversionAndTheShellIsToldTheOutputIsIncomplete) {
  ASSERT_EQ(mkfifo("in.fifo", 0600), 0);
  StartZivo("in.fifo out.prn NR 10", 80, 25);
  const int feed = open_feed("in.fifo");
  ASSERT_GE(feed, 0) << "zivo did not open its input";
  const std::string records(1000, 'r');
  ASSERT_EQ(write(feed, records.data(), records.size()), static_cast<ssize_t>(records.size()));
  ASSERT_TRUE(WaitFor("Building output file.  (Esc=Quit)")) << Screen();
  Send("Escape");
  Settle();
  // The conversion takes the key at its next record.
  ASSERT_EQ(write(feed, records.data(), records.size()), static_cast<ssize_t>(records.size()));
  ASSERT_TRUE(WaitFor("status=1")) << Screen();
  close(feed);
  EXPECT_NE(Screen().find("Zivo (for Tabulon) error\nstopped by Esc: out.prn is incomplete\nstatus=1"),
            std::string::npos)
      << Screen();
  const std::string output = zivo_test::read_file("out.prn");
  ASSERT_FALSE(output.empty());
  EXPECT_EQ(output.back(), '\x1A');
  EXPECT_LT(output.size(), 200u * 12u);
}

}  // namespace
