// A trial installation for a test case: a Windows directory with drive C,
// a runtime directory of the case's own (DDE sockets, instance locks), a
// progman stand-in that the case starts and that stops with it, and the
// trial's files as its setup left them.
#pragma once

#include <poll.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "child_program.h"

namespace zaptrial::testing {

namespace fs = std::filesystem;

// The trial's 49 files, as its setup installs them.
inline const std::vector<std::string>& TrialFiles() {
  static const std::vector<std::string> files = [] {
    std::vector<std::string> names = {
        "ABRUN.DLL",   "ABDB.DLL",  "ABGRAPH.DLL", "ABMEDIA.DLL", "ABTEXT.DLL", "ABUTIL.DLL", "ABFILE.DLL",
        "ABDIB.DLL",   "QLXDEMO.EXE", "ABRUN.EXE", "ABVIEW.EXE",  "QLXDEMO.ICO", "ABRUN.INI", "DEMO1.MID",
        "DEMO2.MID",   "DEMO3.MID", "DEMO4.MID",   "DEMO5.MID",   "QLXSB.SBK",  "QLXDEMO.TBK", "TOUR1.TXT",
        "TOUR2.TXT",   "TOUR3.TXT", "TOUR4.TXT",   "TOUR5.TXT",   "TOUR6.TXT"};
    for (int n = 1; n <= 12; ++n) names.push_back((n < 10 ? "SND0" : "SND") + std::to_string(n) + ".WAV");
    names.insert(names.end(), {"SETUP.EXE", "SND13.WAV", "SND14.WAV", "SND15.WAV", "SND16.WAV", "README.TXT",
                               "QLXDEMO.INI", "SETUP.MS", "SETUP.CPS", "ABCTRL.DLL", "ZAPTRIAL.EXE"});
    return names;
  }();
  return files;
}

// What the trial's setup made in Program Manager: its own group, and its
// item in the product's group beside the product's own.
constexpr const char* kInstallGroups =
    "[CreateGroup(Tabulon for Windows Demo)][AddItem(C:\\QLXDEMO\\QLXDEMO.EXE, Tour of Tabulon)]"
    "[CreateGroup(Tabulon)][AddItem(C:\\TABULON\\TABULON.EXE, Tabulon)]"
    "[AddItem(C:\\QLXDEMO\\QLXDEMO.EXE, Tabulon Demo)]";
constexpr const char* kInstalledList =
    "group\tTabulon for Windows Demo\n"
    "item\tTabulon for Windows Demo\tTour of Tabulon\tC:\\QLXDEMO\\QLXDEMO.EXE\n"
    "group\tTabulon\n"
    "item\tTabulon\tTabulon\tC:\\TABULON\\TABULON.EXE\n"
    "item\tTabulon\tTabulon Demo\tC:\\QLXDEMO\\QLXDEMO.EXE\n";
constexpr const char* kRemovedList =
    "group\tTabulon\n"
    "item\tTabulon\tTabulon\tC:\\TABULON\\TABULON.EXE\n";

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const fs::path& path, const std::string& content) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

// A program of the build in a child process, its output gathered.
class Child {
 public:
  Child(const char* program, const std::vector<std::string>& arguments) {
    pid_ = win16::testing::StartProgram(program, arguments, out_, err_);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() {
    if (pid_ > 0) Wait();
  }

  bool Running() const { return pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == 0; }

  // Reads both outputs to their ends, then gives the exit status.
  int Wait() {
    pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
    std::string* texts[2] = {&output, &error};
    for (int open = 2; open > 0;) {
      if (::poll(fds, 2, -1) < 0) break;
      for (int i = 0; i < 2; ++i) {
        if (fds[i].fd < 0 || fds[i].revents == 0) continue;
        char buffer[4096];
        const ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
        if (got > 0) {
          texts[i]->append(buffer, static_cast<std::size_t>(got));
        } else {
          ::close(fds[i].fd);
          fds[i].fd = -1;
          --open;
        }
      }
    }
    const int status = win16::testing::ExitStatus(pid_);
    pid_ = -1;
    return status;
  }

  // The exit status alone, for a program that leaves its output pipes open
  // in a process it leaves behind.
  int WaitWithoutOutput() {
    ::close(out_);
    ::close(err_);
    const int status = win16::testing::ExitStatus(pid_);
    pid_ = -1;
    return status;
  }

  std::string output;
  std::string error;

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  int err_ = -1;
};

class TrialInstallation : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::current_path();
    windows_ = root_ / "windows";
    fs::create_directories(windows_ / "drives" / "c");
    ::setenv("WINDIR", windows_.c_str(), 1);
    // Sockets need a short path: the runtime directory lies in /tmp.
    char runtime[] = "/tmp/zaptrial-test-XXXXXX";
    ASSERT_NE(::mkdtemp(runtime), nullptr);
    runtime_ = runtime;
    ::setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }

  void TearDown() override {
    if (progmanStarted_) Progman({"--stop"});
    std::error_code ignored;
    fs::remove_all(runtime_, ignored);
  }

  // progman with `arguments`, to its end; gives its standard output.
  std::string Progman(const std::vector<std::string>& arguments, int expectedStatus = 0) {
    Child progman(PROGMAN_PATH, arguments);
    // A daemon keeps the output pipes open in the server it leaves behind.
    if (!arguments.empty() && arguments[0] == "--daemon") {
      EXPECT_EQ(progman.WaitWithoutOutput(), expectedStatus);
      return {};
    }
    EXPECT_EQ(progman.Wait(), expectedStatus) << progman.error;
    return progman.output;
  }

  // A progman that serves, with the groups of the trial's installation.
  void StartProgman() {
    Progman({"--daemon"});
    progmanStarted_ = true;
    Progman({"--exec", kInstallGroups});
    ASSERT_EQ(Progman({"--list"}), kInstalledList);
  }

  // The folder of a DOS path on drive C ("QLXDEMO" for C:\QLXDEMO).
  fs::path OnDriveC(const std::string& relative) const { return windows_ / "drives" / "c" / relative; }

  // The trial's files in `directory`, each named as `rename` gives it.
  void MakeTrial(const fs::path& directory, std::string (*rename)(const std::string&) = nullptr) const {
    fs::create_directories(directory);
    for (const std::string& name : TrialFiles()) WriteFile(directory / (rename ? rename(name) : name), name);
  }

  fs::path root_;
  fs::path windows_;
  fs::path runtime_;

 private:
  bool progmanStarted_ = false;
};

}  // namespace zaptrial::testing
