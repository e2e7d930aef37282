// A terminal program run in tmux, on a tmux server of its own, for the tests
// that drive a program as a person would: keys are sent by name and the
// screen is read back with capture-pane.
#pragma once

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace tabulon_test {

// What a shell command writes on standard output.
inline std::string shell_output(const std::string& command) {
  std::string out;
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (!pipe) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
  pclose(pipe);
  return out;
}

class TmuxSession {
 public:
  static bool available() { return std::system("tmux -V >/dev/null 2>&1") == 0; }

  // Each session has a server of its own: one that is shutting down must
  // not take the next session with it.
  explicit TmuxSession(const std::string& prefix) {
    static int sessions = 0;
    name_ = prefix + "_" + std::to_string(getpid()) + "_" + std::to_string(++sessions);
    tmux_ = "tmux -L " + name_;
  }
  ~TmuxSession() { shell_output(tmux_ + " kill-server"); }
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Runs a shell command in a detached session of the size, in `directory`
  // when one is given.
  bool start(const std::string& command, int width, int height, const std::string& directory = "") {
    std::string start = tmux_ + " new-session -d -s " + name_ + " -x " + std::to_string(width) + " -y " +
                        std::to_string(height);
    if (!directory.empty()) start += " -c '" + directory + "'";
    start += " '" + command + "'";
    return std::system(start.c_str()) == 0;
  }
  // The pane's text; with `colours`, with the escape sequences of its colours.
  std::string screen(bool colours = false) {
    return shell_output(tmux_ + " capture-pane " + (colours ? "-e " : "") + "-p -t " + name_);
  }
  // Keys by tmux's names ("Enter", "F3", "Escape") or as text, separated by
  // blanks.
  void send(const std::string& keys) { shell_output(tmux_ + " send-keys -t " + name_ + " " + keys); }
  // Text typed as it stands, with no key names.
  void type(const std::string& text) { shell_output(tmux_ + " send-keys -l -t " + name_ + " '" + text + "'"); }
  // Makes the window the size given, as a person who resizes it would.
  void resize(int width, int height) {
    shell_output(tmux_ + " resize-window -t " + name_ + " -x " + std::to_string(width) + " -y " +
                 std::to_string(height));
  }
  // Waits, at most ten seconds, until the screen shows the text (or, with
  // `shown` false, no longer shows it).
  bool wait_for(const std::string& text, bool shown = true) {
    for (int i = 0; i < 100; ++i) {
      if ((screen().find(text) != std::string::npos) == shown) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

 private:
  std::string name_;
  std::string tmux_;
};

}  // namespace tabulon_test
