// A program on a real terminal for the end-to-end tests: tmux runs it in a
// detached session on a private server, keys are sent as a person would type
// them, and the screen is read back with capture-pane.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

class TmuxSession {
 public:
  // `name` names the session and its server; it must be unique among the
  // tests that run at once (the process id serves).
  explicit TmuxSession(std::string name) : name_(std::move(name)), socket_("-L " + name_) {}
  ~TmuxSession() { Shell("tmux " + socket_ + " kill-server"); }
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  static bool Available() { return std::system("tmux -V >/dev/null 2>&1") == 0; }

  // Runs `command` (a shell command) on a terminal of that size, in
  // `directory` (empty: the test's own).  The pane stays a while after the
  // command ends, so that what it printed last can be read.
  bool Start(const std::string& command, int width, int height, const std::string& directory = "") {
    std::string start = "tmux " + socket_ + " new-session -d -s " + name_ + " -x " + std::to_string(width) +
                        " -y " + std::to_string(height);
    if (!directory.empty()) start += " -c '" + directory + "'";
    start += " 'TERM=xterm-256color " + command + "; sleep 30'";
    return std::system(start.c_str()) == 0;
  }

  std::string Screen() { return Shell("tmux " + socket_ + " capture-pane -p -t " + name_); }
  // The screen with the escape sequences of its colours.
  std::string ScreenWithColours() { return Shell("tmux " + socket_ + " capture-pane -e -p -t " + name_); }
  // Keys by tmux's names ("Enter", "Down", "BSpace"), or characters.
  void Send(const std::string& keys) { Shell("tmux " + socket_ + " send-keys -t " + name_ + " " + keys); }
  // A text typed as it stands (no single quotes in it).
  void Type(const std::string& text) { Shell("tmux " + socket_ + " send-keys -l -t " + name_ + " '" + text + "'"); }

  // Waits, at most a few seconds, until the screen shows the text.
  bool WaitFor(const std::string& text) {
    for (int i = 0; i < 100; ++i) {
      if (Screen().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

 private:
  static std::string Shell(const std::string& command) {
    std::string out;
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
    pclose(pipe);
    return out;
  }

  std::string name_;
  std::string socket_;
};
