/*
 * Finds a file by trying its name in the current directory and then in the directories of a
 * colon-separated environment variable. HostPath settles the letter case of each candidate, and
 * the first that exists and is no directory wins. The result is made absolute where the current
 * directory can be read; an empty string means that nothing was found.
 */
#include "dos/searchenv.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "dos/host_names.h"

namespace dos {
namespace {

// The directories to look in: the current one (empty), then those of the
// list in their order.
std::vector<std::string> SearchDirectories(const char* varname) {
  std::vector<std::string> directories{""};
  const char* list = varname ? std::getenv(varname) : nullptr;
  if (!list) return directories;
  std::string entry;
  for (const char* p = list;; ++p) {
    if (*p == ':' || *p == '\0') {
      // An empty entry, such as the middle one of "/a::/b", is kept and stands for the current
      // directory.
      directories.push_back(entry);
      entry.clear();
      if (*p == '\0') break;
    } else {
      entry += *p;
    }
  }
  return directories;
}

bool IsFile(const std::string& hostPath) {
  struct stat info;
  return ::stat(hostPath.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

std::string Absolute(const std::string& hostPath) {
  if (!hostPath.empty() && hostPath[0] == '/') return hostPath;
  std::vector<char> cwd(4096);
  while (!::getcwd(cwd.data(), cwd.size())) {
    // The buffer grows after any failure of getcwd; past 1 MiB the relative path is returned
    // unchanged.
    if (cwd.size() >= (1u << 20)) return hostPath;
    cwd.resize(cwd.size() * 2);
  }
  std::string path = cwd.data();
  if (path.back() != '/') path += '/';
  return path + hostPath;
}

}  // namespace

std::string _searchenv(const std::string& name, const char* varname) {
  if (name.empty()) return {};
  for (const std::string& directory : SearchDirectories(varname)) {
    std::string candidate = directory;
    if (!candidate.empty() && candidate.back() != '/') candidate += '/';
    candidate += name;
    const std::string hostPath = HostPath(candidate);
    if (IsFile(hostPath)) return Absolute(hostPath);
  }
  return {};
}

}  // namespace dos
