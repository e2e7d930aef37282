#include "zota_runner.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "command_line.h"
#include "dos/services.h"
#include "run_replacement.h"

namespace fs = std::filesystem;

namespace zota_test {
namespace {

constexpr unsigned kRunSeconds = 60;

std::uint64_t workFree = 0;
std::uint64_t targetFree = 0;

std::uint64_t ChosenFreeBytes(const std::string& hostPath) {
  return hostPath == "." ? workFree : targetFree;
}

// Forks; the child runs `child` with its standard output on a pipe and must
// not return.  Gives what the child wrote and its exit code.
template <typename Child>
Outcome Capture(const fs::path& directory, Child child) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipeEnds[0]);
    ::dup2(pipeEnds[1], STDOUT_FILENO);
    ::close(pipeEnds[1]);
    if (::chdir(directory.c_str()) != 0) ::_exit(127);
    // A run that never ends fails its test rather than holding the suite up;
    // the alarm stays set across exec.
    ::alarm(kRunSeconds);
    child();
    ::_exit(126);
  }
  ::close(pipeEnds[1]);
  Outcome outcome;
  char buffer[4096];
  for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    outcome.output.append(buffer, static_cast<std::size_t>(got));
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

std::vector<const char*> Argv(const char* program, const std::vector<std::string>& args) {
  std::vector<const char*> argv{program};
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  argv.push_back(nullptr);
  return argv;
}

}  // namespace

Outcome RunProgram(const fs::path& directory, const std::vector<std::string>& args) {
  const std::vector<const char*> argv = Argv(ZOTA_PATH, args);
  return Capture(directory, [&argv] {
    // A sanitizer report in the program must not pass for one of its results.
    for (const char* variable : {"ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
      const char* options = std::getenv(variable);
      const std::string withExitCode = std::string(options ? options : "") + ":exitcode=99";
      ::setenv(variable, withExitCode.c_str(), 1);
    }
    ::execv(ZOTA_PATH, const_cast<char* const*>(argv.data()));
  });
}

Outcome RunWithDisk(const fs::path& directory, const std::vector<std::string>& args,
                    std::uint64_t workDiskFree, std::uint64_t targetDiskFree) {
  const std::vector<const char*> argv = Argv("zota", args);
  return Capture(directory, [&] {
    workFree = workDiskFree;
    targetFree = targetDiskFree;
    dos::SetFreeBytesProbe(ChosenFreeBytes);
    zota::TakeCommandLine(static_cast<int>(argv.size() - 1), argv.data());
    zota::RunReplacement();
  });
}

fs::path FreshDirectory(const std::string& name) {
  // Each case starts in a fresh scratch directory of its own, so a new
  // directory inside it is empty.
  const fs::path directory = fs::absolute(name);
  fs::create_directories(directory);
  return directory;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace zota_test
