// A program in a real terminal: tmux runs it in a detached session on a
// server of its own, keys are sent as a person would type them, and the
// screen is read back with capture-pane.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace screenkit_test {

inline std::string Shell(const std::string& command) {
  std::string out;
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (!pipe) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
  pclose(pipe);
  return out;
}

// Single quotes for the shell.
inline std::string Quoted(const std::string& word) {
  std::string q = "'";
  for (char c : word) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

class TmuxSession : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("tmux -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
    session_ = "screenkit_" + std::to_string(getpid());
    socket_ = "-L " + session_;
  }
  void TearDown() override {
    if (!session_.empty()) Shell("tmux " + socket_ + " kill-server");
  }

  // Runs the shell command in a window of the size given; the pane stays
  // open for a while after it ends, so that what it left can be read.
  void Start(const std::string& command, int width, int height) {
    const std::string line = "tmux " + socket_ + " new-session -d -s " + session_ + " -x " + std::to_string(width) +
                             " -y " + std::to_string(height) + " " + Quoted(command + "; sleep 30");
    ASSERT_EQ(std::system(line.c_str()), 0);
  }
  std::string Screen() { return Shell("tmux " + socket_ + " capture-pane -p -t " + session_); }
  // With the colours and character sets as escape sequences.
  std::string ScreenWithColours() { return Shell("tmux " + socket_ + " capture-pane -e -p -t " + session_); }
  void Send(const std::string& keys) { Shell("tmux " + socket_ + " send-keys -t " + session_ + " " + keys); }
  void Resize(int width, int height) {
    Shell("tmux " + socket_ + " resize-window -t " + session_ + " -x " + std::to_string(width) + " -y " +
          std::to_string(height));
  }

  // Waits, at most a few seconds, until the screen shows the text.
  bool WaitFor(const std::string& text) {
    for (int i = 0; i < 100; ++i) {
      if (Screen().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }
  // Gives the program time to take what was sent (a key that is thrown
  // away shows nothing to wait for).
  static void Settle() { std::this_thread::sleep_for(std::chrono::milliseconds(400)); }

  std::string session_;
  std::string socket_;
};

}  // namespace screenkit_test
