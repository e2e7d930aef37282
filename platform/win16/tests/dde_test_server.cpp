#include "dde_test_server.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace win16::testing {
namespace {

// Forks the helper with its standard output on a pipe; gives the read end.
pid_t Spawn(const std::vector<std::string>& arguments, int& output) {
  int ends[2];
  if (::pipe(ends) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(ends[1], STDOUT_FILENO);
    ::close(ends[0]);
    ::close(ends[1]);
    std::vector<const char*> argv{DDE_TEST_SERVER_PATH};
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    argv.push_back(nullptr);
    ::execv(DDE_TEST_SERVER_PATH, const_cast<char* const*>(argv.data()));
    ::_exit(127);
  }
  ::close(ends[1]);
  output = ends[0];
  return pid;
}

std::string ReadLine(int fd) {
  std::string line;
  char c;
  while (::read(fd, &c, 1) == 1 && c != '\n') line.push_back(c);
  return line;
}

}  // namespace

ChildServer::ChildServer(const std::vector<std::string>& arguments) {
  int output = -1;
  pid_ = Spawn(arguments, output);
  if (pid_ > 0) {
    firstLine_ = ReadLine(output);
    ::close(output);
  }
}

ChildServer::~ChildServer() { Kill(); }

void ChildServer::Kill() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

std::string RunHelper(const std::vector<std::string>& arguments) {
  int output = -1;
  const pid_t pid = Spawn(arguments, output);
  if (pid <= 0) return "no helper";
  const std::string line = ReadLine(output);
  ::close(output);
  ::waitpid(pid, nullptr, 0);
  return line;
}

}  // namespace win16::testing
