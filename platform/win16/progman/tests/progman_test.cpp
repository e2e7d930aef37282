// progman as a user runs it: serving, taking commands, listing, stopping.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "child_program.h"
#include "win16/dde_host.h"

namespace progman {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// -1 is no status a program can exit with, so a run that never got as far as its end cannot pass
// for one.
struct ProgramRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Reads until end of file, which comes only when every process holding the write end has closed
// it, or until a read fails.
std::string Drain(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(got));
  return text;
}

// The caller owns both descriptors and must close them, and it must collect the child through
// ExitStatus.
pid_t Start(const std::vector<std::string>& arguments, int& out, int& err) {
  return win16::testing::StartProgram(PROGMAN_PATH, arguments, out, err);
}

// progman with `arguments`, to its end.  A daemon's output pipes stay open
// in the server it leaves behind, so only the output up to the parent's end
// is read.
ProgramRun Progman(const std::vector<std::string>& arguments) {
  int out = -1, err = -1;
  const pid_t pid = Start(arguments, out, err);
  ProgramRun run;
  // Nothing is read for a daemon, so `out` and `err` stay empty and only the exit code can be
  // tested.
  const bool leavesAServer = !arguments.empty() && arguments[0] == "--daemon";
  if (leavesAServer) {
    run.exitCode = win16::testing::ExitStatus(pid);
  } else {
    // Reading comes before waiting: a child that has filled a pipe blocks until somebody reads, so
    // waiting first might never end.
    run.out = Drain(out);
    run.err = Drain(err);
    run.exitCode = win16::testing::ExitStatus(pid);
  }
  ::close(out);
  ::close(err);
  return run;
}

// The next line of standard error within two seconds; "" at its end.
std::string NextLine(int fd, std::string& pending) {
  const auto deadline = Clock::now() + std::chrono::seconds(2);
  while (pending.find('\n') == std::string::npos && Clock::now() < deadline) {
    // Waits in slices of 100 ms so that the deadline is checked again even when nothing arrives.
    pollfd watched{fd, POLLIN, 0};
    if (::poll(&watched, 1, 100) <= 0) continue;
    char buffer[512];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    // End of file ends the wait early, so a server that has died does not cost the full two
    // seconds.
    if (got <= 0) break;
    // One read may bring several lines. What follows the first stays in `pending`, so a test must
    // pass the same string on each call.
    pending.append(buffer, static_cast<std::size_t>(got));
  }
  const std::size_t newline = pending.find('\n');
  // Without a complete line the caller gets whatever has arrived, which makes a failed comparison
  // show it, and `pending` is left empty.
  if (newline == std::string::npos) return std::exchange(pending, {});
  std::string line = pending.substr(0, newline);
  pending.erase(0, newline + 1);
  return line;
}

std::string Read(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// An item goes into the group created last: the first two land in Tabulon, Tour in the trial's
// group.
constexpr const char* kInstall =
    "[CreateGroup(Tabulon)][AddItem(C:\\TABULON\\TABULON.EXE, Tabulon)]"
    "[AddItem(C:\\QLXDEMO\\DEMO.EXE, Tabulon Demo)]"
    "[CreateGroup(Tabulon for Windows Demo)][AddItem(C:\\QLXDEMO\\TOUR.EXE, Tour)]";

constexpr const char* kInstalledList =
    "group\tTabulon\n"
    "item\tTabulon\tTabulon\tC:\\TABULON\\TABULON.EXE\n"
    "item\tTabulon\tTabulon Demo\tC:\\QLXDEMO\\DEMO.EXE\n"
    "group\tTabulon for Windows Demo\n"
    "item\tTabulon for Windows Demo\tTour\tC:\\QLXDEMO\\TOUR.EXE\n";

// A Windows directory and a runtime directory of the case's own, and no
// progman left serving after it.
class ProgmanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The directory is not created here; the first save has to make it.
    windows_ = fs::current_path() / "windows";
    ::setenv("WINDIR", windows_.c_str(), 1);
    // An array, since mkdtemp writes the chosen name over the X's. The path is short because a
    // Unix socket address holds only about 108 bytes on Linux, which a deep build folder could
    // exceed.
    char runtime[] = "/tmp/progman-test-XXXXXX";
    ASSERT_NE(::mkdtemp(runtime), nullptr);
    runtime_ = runtime;
    ::setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
  }

  void TearDown() override {
    // A failed ASSERT leaves its daemon running. SIGKILL also ends one that is stopped, and the
    // lookup comes before the removal because the service's socket lies in runtime_.
    if (const long server = win16::DdeServiceProcess("PROGMAN"); server != 0) ::kill(static_cast<pid_t>(server), SIGKILL);
    std::error_code ignored;
    fs::remove_all(runtime_, ignored);
  }

  fs::path Socket() const { return runtime_ / "tabulon-dde" / "PROGMAN"; }

  fs::path windows_;
  fs::path runtime_;
};

// Goes through a whole life: start, install, removal, stop, and what remains without a server.
// Each step builds on the store the previous one left.
TEST_F(ProgmanTest, DaemonTakesCommandsListsThemAndStops) {
  const auto start = Clock::now();
  ASSERT_EQ(Progman({"--daemon"}).exitCode, 0);
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
  // No polling is needed: the parent returns only after the child has reported that its name is
  // registered.
  EXPECT_NE(win16::DdeServiceProcess("PROGMAN"), 0) << "it serves once --daemon has returned";

  EXPECT_EQ(Progman({"--exec", kInstall}).exitCode, 0);
  ProgramRun list = Progman({"--list"});
  EXPECT_EQ(list.exitCode, 0);
  EXPECT_EQ(list.out, kInstalledList);

  // The trial's removal: four executes, one command each.
  for (const char* command : {"[DeleteGroup(Tabulon for Windows Demo)]", "[ShowGroup(Tabulon, 3)]",
                              "[DeleteItem(Tabulon Demo)]", "[ShowGroup(Tabulon, 4)]"})
    EXPECT_EQ(Progman({"--exec", command}).exitCode, 0) << command;
  // DeleteItem was sent by a process of its own, so it found its item only because the earlier
  // ShowGroup had made Tabulon the active group.
  const std::string removed = "group\tTabulon\nitem\tTabulon\tTabulon\tC:\\TABULON\\TABULON.EXE\n";
  EXPECT_EQ(Progman({"--list"}).out, removed);
  EXPECT_NE(Progman({"--exec", "[DeleteGroup(Tabulon for Windows Demo)]"}).exitCode, 0) << "gone already";

  EXPECT_EQ(Progman({"--stop"}).exitCode, 0);
  // There is no wait here either: --stop may return only once the service is gone.
  EXPECT_EQ(win16::DdeServiceProcess("PROGMAN"), 0);
  EXPECT_FALSE(fs::exists(Socket()));
  const ProgramRun unserved = Progman({"--exec", "[CreateGroup(X)]"});
  EXPECT_EQ(unserved.exitCode, 1);
  EXPECT_NE(unserved.err.find("no progman serves PROGMAN"), std::string::npos) << unserved.err;
  // --list reads the file itself and needs no server.
  EXPECT_EQ(Progman({"--list"}).out, removed) << "the groups outlast the server";
  EXPECT_EQ(Progman({"--stop"}).exitCode, 1);
}

TEST_F(ProgmanTest, FailingExecuteChangesNothing) {
  ASSERT_EQ(Progman({"--daemon"}).exitCode, 0);
  ASSERT_EQ(Progman({"--exec", kInstall}).exitCode, 0);
  // The file's bytes are kept as well as the list, because the list would not show a change of the
  // active group.
  const std::string stored = Read(windows_ / "progman.groups");
  // The third text lacks its last bracket, so the whole of it must be refused, including the
  // well-formed deletion before the mistake.
  for (const char* commands : {"[CreateGroup(New)][DeleteItem(None)]", "[ShowGroup(Tabulon, 9)]",
                               "[DeleteGroup(Tabulon)][CreateGroup(X)", "[DeleteGroup(None)]"}) {
    const ProgramRun run = Progman({"--exec", commands});
    EXPECT_EQ(run.exitCode, 1) << commands;
    EXPECT_NE(run.err.find("nothing was changed"), std::string::npos) << run.err;
  }
  EXPECT_EQ(Read(windows_ / "progman.groups"), stored);
  EXPECT_EQ(Progman({"--list"}).out, kInstalledList);
}

TEST_F(ProgmanTest, SecondProgmanIsRefusedWhileOneServes) {
  ASSERT_EQ(Progman({"--daemon"}).exitCode, 0);
  const long first = win16::DdeServiceProcess("PROGMAN");
  // This call returns only because the second server is refused; one that served would keep its
  // output open and hold up Drain.
  const ProgramRun foreground = Progman({});
  EXPECT_EQ(foreground.exitCode, 1);
  EXPECT_NE(foreground.err.find("another progman (process " + std::to_string(first) + ") serves PROGMAN already"),
            std::string::npos)
      << foreground.err;
  // The refused child exits without writing its byte, so the parent reads end of file and returns
  // 1.
  EXPECT_EQ(Progman({"--daemon"}).exitCode, 1);
  EXPECT_EQ(win16::DdeServiceProcess("PROGMAN"), first);
  EXPECT_EQ(Progman({"--exec", "[CreateGroup(Still)]"}).exitCode, 0) << "the first one serves on";
}

// SIGKILL gives the server no chance to clean up, so its socket file stays. Clients must not take
// that file for a service, and a new server must be able to replace it.
TEST_F(ProgmanTest, KilledProgmanLeavesNoServiceAndANewOneTakesOver) {
  ASSERT_EQ(Progman({"--daemon"}).exitCode, 0);
  ::kill(static_cast<pid_t>(win16::DdeServiceProcess("PROGMAN")), SIGKILL);
  // Waits for the process to disappear, at most 200 times 10 ms, or 2 seconds.
  for (int wait = 0; wait < 200 && win16::DdeServiceProcess("PROGMAN") != 0; ++wait) ::usleep(10000);
  ASSERT_TRUE(fs::is_socket(Socket())) << "a socket file is left behind";
  const auto start = Clock::now();
  EXPECT_EQ(Progman({"--exec", "[CreateGroup(X)]"}).exitCode, 1);
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(1)) << "no wait for a dead server";
  ASSERT_EQ(Progman({"--daemon"}).exitCode, 0);
  EXPECT_EQ(Progman({"--exec", "[CreateGroup(X)]"}).exitCode, 0);
}

// A stopped process still exists and holds its socket but answers nothing, so the client must tell
// this apart from having no server at all.
TEST_F(ProgmanTest, ProgmanThatDoesNotAnswerIsNamedAsSuch) {
  ASSERT_EQ(Progman({"--daemon"}).exitCode, 0);
  const long server = win16::DdeServiceProcess("PROGMAN");
  ::kill(static_cast<pid_t>(server), SIGSTOP);
  const ProgramRun run = Progman({"--exec", "[CreateGroup(X)]"});
  ::kill(static_cast<pid_t>(server), SIGCONT);
  // Checked after SIGCONT, so the server is running again whatever these expectations find.
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("(process " + std::to_string(server) + ") did not answer"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("no progman serves"), std::string::npos) << run.err;
}

TEST_F(ProgmanTest, NoServiceWithoutAPrivateSocketFolder) {
  fs::create_directory(runtime_ / "tabulon-dde");
  // Gives the folder mode 0770 where 0700 is required. Nobody holds the name, so ExplainRefusal
  // reports the folder rather than another process.
  fs::permissions(runtime_ / "tabulon-dde", fs::perms::owner_all | fs::perms::group_all);
  const ProgramRun run = Progman({});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("cannot serve PROGMAN in " + (runtime_ / "tabulon-dde").string()), std::string::npos)
      << run.err;
}

// /dev/full refuses every write with ENOSPC. Output to it is buffered, so a list this short fails
// only when List flushes, and that result has to be checked too.
TEST_F(ProgmanTest, ListThatCannotBeWrittenFails) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  ASSERT_EQ(Progman({"--daemon"}).exitCode, 0);
  ASSERT_EQ(Progman({"--exec", kInstall}).exitCode, 0);
  // A shell is used for its redirections; its exit status is that of the program.
  const int status = std::system((std::string(PROGMAN_PATH) + " --list >/dev/full 2>list.err").c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(Read("list.err"), "progman: cannot write the list: No space left on device\n");
}

TEST_F(ProgmanTest, NamesTravelAsWindowsTextAndListAsUtf8) {
  ASSERT_EQ(Progman({"--daemon"}).exitCode, 0);
  // The arguments are UTF-8: \xc3\xbc is the small u with diaeresis, which code page 1252 holds as
  // the single byte \xfc. The list must turn it back into the two bytes.
  ASSERT_EQ(Progman({"--exec", "[CreateGroup(B\xc3\xbc" "cher)][AddItem(C:\\B\xc3\x9c" "CHER.EXE, \xc3\x84rger)]"}).exitCode,
            0);
  EXPECT_EQ(Progman({"--list"}).out,
            "group\tB\xc3\xbc" "cher\nitem\tB\xc3\xbc" "cher\t\xc3\x84rger\tC:\\B\xc3\x9c" "CHER.EXE\n");
  EXPECT_NE(Read(windows_ / "progman.groups").find("group\tB\xfc" "cher\n"), std::string::npos)
      << "stored in code page 1252";
}

// The same steps run once for each signal. They need the foreground server, since a daemon is
// started without the log.
class ProgmanForeground : public ProgmanTest, public ::testing::WithParamInterface<int> {};

TEST_P(ProgmanForeground, LogsEachExecuteAndStopsOnTheSignal) {
  int out = -1, err = -1;
  // Started directly rather than through Progman, which would wait for an end that comes only with
  // the signal.
  const pid_t pid = Start({}, out, err);
  std::string pending;
  // Waiting for this line also makes sure that the service is up before the first --exec looks for
  // it.
  EXPECT_EQ(NextLine(err, pending), "progman: serving PROGMAN; groups in " + (windows_ / "progman.groups").string());
  EXPECT_EQ(Progman({"--exec", "[CreateGroup(A)]"}).exitCode, 0);
  EXPECT_EQ(NextLine(err, pending), "progman: [CreateGroup(A)] -> done");
  EXPECT_EQ(Progman({"--exec", "[DeleteGroup(B)]"}).exitCode, 1);
  EXPECT_EQ(NextLine(err, pending), "progman: [DeleteGroup(B)] -> failed: no group \"B\"");
  ::kill(pid, GetParam());
  EXPECT_EQ(NextLine(err, pending), "progman: stopped");
  // Status 0 shows that the signal was caught and Serve returned normally; an uncaught signal
  // would have killed the process.
  EXPECT_EQ(win16::testing::ExitStatus(pid), 0);
  EXPECT_FALSE(fs::exists(Socket()));
  ::close(out);
  ::close(err);
}

INSTANTIATE_TEST_SUITE_P(Signals, ProgmanForeground, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& info) { return std::string(info.param == SIGTERM ? "SIGTERM" : "SIGINT"); });

}  // namespace
}  // namespace progman
