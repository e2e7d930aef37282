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

#include "runtime_folder.h"
#include "win16/instance.h"

namespace win16 {
namespace {

// What hPrevInstance holds while another copy runs: the instance that copy
// was given.
constexpr HINSTANCE kOtherCopysInstance = 0x2000;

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
  const int folder = OpenPrivateFolder(RuntimeFolderPath("tabulon-instances"), true);
  if (folder < 0) {
    std::fprintf(stderr, "win16: no private folder for the instance lock; other copies are not seen\n");
    return 0;
  }
  const int fd = ::openat(folder, lockFileName.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  ::close(folder);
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
