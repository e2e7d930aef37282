// A program of the build run as a user runs it, through the shell, with its
// standard output and standard error gathered together.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace qlxfile::testing {

struct ProgramRun {
  int status = -1;     // the exit status; -1 when the program did not exit
  std::string output;  // standard output and standard error together
};

inline ProgramRun RunCommand(const std::string& command) {
  ProgramRun run;
  if (std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r")) {
    char chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) run.output.append(chunk, n);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  return run;
}

}  // namespace qlxfile::testing
