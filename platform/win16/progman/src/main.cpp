// progman: a stand-in for Windows' Program Manager, serving its DDE
// commands so that programs which install or remove program groups can run
// here.  See Usage() below.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "client.h"
#include "server.h"
#include "store.h"

namespace {

constexpr const char* kUsage =
    "usage: progman             serve PROGMAN in the foreground until SIGTERM or SIGINT\n"
    "       progman --daemon    serve in the background; returns once it serves\n"
    "       progman --stop      stop the progman that serves\n"
    "       progman --list      print the groups and items, one per line:\n"
    "                             group<TAB>name\n"
    "                             item<TAB>group<TAB>name<TAB>command\n"
    "       progman --exec 'COMMANDS'\n"
    "                           send Program Manager commands, such as\n"
    "                           [CreateGroup(name)][AddItem(command, name)], to the\n"
    "                           progman that serves; exit status 0 when carried out\n"
    "Groups live in progman.groups in the Windows directory ($WINDIR, else\n"
    "$XDG_CONFIG_HOME/tabulon, else ~/.config/tabulon).\n";

int Usage(FILE* to, int status) {
  std::fputs(kUsage, to);
  return status;
}

// The store's path, fixed once: a daemon leaves the current directory.
std::string AbsoluteStorePath() {
  std::error_code ignored;
  return std::filesystem::absolute(progman::StorePath(), ignored).string();
}

int List() {
  progman::Groups groups;
  std::string error;
  if (!progman::LoadGroups(progman::StorePath(), groups, error)) {
    std::fprintf(stderr, "progman: %s\n", error.c_str());
    return 1;
  }
  // A script reads the list: one that did not all arrive must not pass for
  // the groups.
  if (std::fputs(progman::Listing(groups).c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
    std::perror("progman: cannot write the list");
    return 1;
  }
  return 0;
}

void DetachFromTheTerminal() {
  const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  if (null < 0) return;
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) ::dup2(null, fd);
  ::close(null);
}

// Forks a server that detaches from the terminal once it serves; the
// parent returns then, with the child's failure when it could not serve.
int Daemon() {
  int ready[2];
  if (::pipe2(ready, O_CLOEXEC) != 0) return 1;
  const std::string storePath = AbsoluteStorePath();
  const pid_t child = ::fork();
  if (child < 0) return 1;
  if (child == 0) {
    ::close(ready[0]);
    ::setsid();
    ::_exit(progman::Serve(storePath, false, [&ready] {
      const char byte = 1;
      [[maybe_unused]] const ssize_t ignored = ::write(ready[1], &byte, 1);
      ::close(ready[1]);
      DetachFromTheTerminal();
      [[maybe_unused]] const int left = ::chdir("/");
    }));
  }
  ::close(ready[1]);
  char byte = 0;
  const bool serving = ::read(ready[0], &byte, 1) == 1;
  ::close(ready[0]);
  return serving ? 0 : 1;  // a child that could not serve has said why
}

}  // namespace

int main(int argc, char** argv) {
  const std::string option = argc > 1 ? argv[1] : "";
  if (argc == 1) return progman::Serve(AbsoluteStorePath(), true, [] {});
  if (argc == 2 && option == "--daemon") return Daemon();
  if (argc == 2 && option == "--stop") return progman::StopServer();
  if (argc == 2 && option == "--list") return List();
  if (argc == 3 && option == "--exec") return progman::SendExecute(argv[2]);
  if (argc == 2 && (option == "--help" || option == "-h")) return Usage(stdout, 0);
  return Usage(stderr, 2);
}
