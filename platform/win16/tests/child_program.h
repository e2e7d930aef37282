// A program of the build started in a child process as a user starts it,
// with its standard output and error on pipes.
#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace win16::testing {

// Starts `program` with `arguments`; gives the read ends of its standard
// output and standard error.
inline pid_t StartProgram(const char* program, const std::vector<std::string>& arguments, int& output, int& error) {
  int out[2], err[2];
  if (::pipe(out) != 0) return -1;
  if (::pipe(err) != 0) {
    ::close(out[0]);
    ::close(out[1]);
    return -1;
  }
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::dup2(err[1], STDERR_FILENO);
    for (int fd : {out[0], out[1], err[0], err[1]}) ::close(fd);
    // A sanitizer report must not pass for one of the program's own failures.
    for (const char* variable : {"ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
      const char* options = std::getenv(variable);
      ::setenv(variable, (std::string(options ? options : "") + ":exitcode=99").c_str(), 1);
    }
    std::vector<const char*> argv{program};
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    argv.push_back(nullptr);
    ::execv(program, const_cast<char* const*>(argv.data()));
    ::_exit(127);
  }
  ::close(out[1]);
  ::close(err[1]);
  output = out[0];
  error = err[0];
  return pid;
}

// The child's exit status once it has ended; -1 when a signal ended it.
inline int ExitStatus(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace win16::testing
