// hPrevInstance: whether another copy of the program runs for this user,
// told by a lock that each running copy holds on a file named after the
// program.  flock() locks belong to the open file, so the kernel releases
// one when its process ends, however it ends.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "win16/instance.h"

namespace win16 {
namespace {

// What hPrevInstance holds while another copy runs: the instance that copy
// was given.
constexpr HINSTANCE kOtherCopysInstance = 0x2000;

// A folder of the user's own, as the DDE sockets have theirs:
// $XDG_RUNTIME_DIR/tabulon-instances, else /tmp/tabulon-instances-UID;
// refused when it is not a folder of the user's that only the user can
// reach, for a lock that others could take would shut the program out.
std::string LockDirectory() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const std::string path = runtime != nullptr && *runtime != '\0'
                               ? std::string(runtime) + "/tabulon-instances"
                               : "/tmp/tabulon-instances-" + std::to_string(::geteuid());
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return {};
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid() ||
      (status.st_mode & 077) != 0)
    return {};
  return path;
}

// Module names are upper case in Windows and any case finds them; the file
// name takes only letters, digits and '.', '-' and '_' of it.
std::string LockFileName(LPCSTR moduleName) {
  std::string name;
  for (const char* c = moduleName; c != nullptr && *c != '\0'; ++c) {
    const auto byte = static_cast<unsigned char>(*c);
    name += std::isalnum(byte) || byte == '.' || byte == '-' || byte == '_' ? static_cast<char>(std::toupper(byte)) : '_';
  }
  return (name.empty() ? std::string("PROGRAM") : name) + ".instance";
}

HINSTANCE AskLock(const std::string& lockFileName) {
  const std::string directory = LockDirectory();
  if (directory.empty()) {
    std::fprintf(stderr, "win16: no private folder for the instance lock; other copies are not seen\n");
    return 0;
  }
  const std::string path = directory + "/" + lockFileName;
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return 0;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;  // the first copy: the lock stays until the process ends
  const bool heldElsewhere = errno == EWOULDBLOCK;
  ::close(fd);
  return heldElsewhere ? kOtherCopysInstance : 0;
}

}  // namespace

HINSTANCE PreviousInstance(LPCSTR moduleName) {
  // The lock is taken once per program name; its answer holds for the run.
  static std::map<std::string, HINSTANCE> answers;
  const std::string lockFileName = LockFileName(moduleName);
  auto found = answers.find(lockFileName);
  if (found == answers.end()) found = answers.emplace(lockFileName, AskLock(lockFileName)).first;
  return found->second;
}

}  // namespace win16
