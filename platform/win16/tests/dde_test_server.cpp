/*
 * Runs the helper program as a child process and reads the first line it prints through a pipe. A
 * ChildServer keeps its child running until Kill or its destructor ends it, whereas RunHelper
 * waits for a helper that ends by itself.
 */
#include "dde_test_server.h"

#include "child_program.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>


namespace win16::testing {
namespace {

// The helper with `arguments`; its standard error stays the test's own, to
// be seen when a case fails.
pid_t Spawn(const std::vector<std::string>& arguments, int& output) {
  int error = -1;
  const pid_t pid = StartProgram(DDE_TEST_SERVER_PATH, arguments, output, error);
  if (pid > 0) ::close(error);
  return pid;
}

// Stops at a newline or at the end of the pipe, so a child that dies early gives an incomplete or
// empty line.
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
  // Makes a second Kill, such as the destructor's, do nothing.
  pid_ = -1;
}

std::string RunHelper(const std::vector<std::string>& arguments) {
  int output = -1;
  const pid_t pid = Spawn(arguments, output);
  if (pid <= 0) return "no helper";
  const std::string line = ReadLine(output);
  ::close(output);
  ExitStatus(pid);
  return line;
}

}  // namespace win16::testing
