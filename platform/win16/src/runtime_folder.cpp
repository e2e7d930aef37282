/*
 * Names a per-user runtime folder and opens it as a directory descriptor; the privacy checks run
 * on the opened descriptor, so renaming the path afterwards cannot change which folder was
 * checked.
 */
#include "runtime_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace win16 {

std::string RuntimeFolderPath(const std::string& name) {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime != '\0')
    return std::string(runtime) + "/" + name;
  return "/tmp/" + name + "-" + std::to_string(::geteuid());
}

int OpenPrivateFolder(const std::string& path, bool create) {
  // EEXIST is no failure: the descriptor checks below judge an existing folder.
  if (create && ::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return -1;
  const int folder = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folder < 0) return -1;
  struct stat info {};
  if (::fstat(folder, &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() ||
      (info.st_mode & 077) != 0) {
    ::close(folder);
    return -1;
  }
  return folder;
}

}  // namespace win16
