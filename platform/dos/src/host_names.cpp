#include "dos/host_names.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include "letter_case.h"

namespace dos {
namespace {

bool Exists(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0;
}

// The real name of `part` inside `directory`, found whatever its letter case;
// `part` itself when the directory holds no such entry.  An exact match wins
// over a case-insensitive one, so two entries that differ only in case are
// both reachable by their exact names.
std::string MatchInDirectory(const std::string& directory, const std::string& part) {
  const std::string candidate = directory.empty() ? part : directory + part;
  if (part == "." || part == ".." || Exists(candidate)) return part;
  DIR* listing = ::opendir(directory.empty() ? "." : directory.c_str());
  if (!listing) return part;
  std::string found = part;
  while (dirent* entry = ::readdir(listing)) {
    if (SameIgnoringCase(entry->d_name, part)) {
      found = entry->d_name;
      break;
    }
  }
  ::closedir(listing);
  return found;
}

}  // namespace

std::string HostPath(std::string_view dosName) {
  std::string resolved;
  std::string part;
  std::size_t i = 0;
  if (!dosName.empty() && (dosName[0] == '/' || dosName[0] == '\\')) {
    resolved = "/";
    i = 1;
  }
  for (; i <= dosName.size(); ++i) {
    const bool atEnd = i == dosName.size();
    const char c = atEnd ? '\0' : dosName[i];
    if (!atEnd && c != '/' && c != '\\') {
      part += c;
      continue;
    }
    if (!part.empty()) resolved += MatchInDirectory(resolved, part);
    if (!atEnd && !resolved.empty() && resolved.back() != '/') resolved += '/';
    part.clear();
  }
  return resolved;
}

std::uint64_t FreeBytesOf(const std::string& hostPath) {
  std::string probe = hostPath.empty() ? std::string(".") : hostPath;
  for (;;) {
    struct statvfs fs;
    if (::statvfs(probe.c_str(), &fs) == 0)
      return static_cast<std::uint64_t>(fs.f_bavail) * fs.f_frsize;
    const std::size_t slash = probe.find_last_of('/');
    if (slash == std::string::npos) {
      if (probe == ".") return 0;
      probe = ".";
    } else if (slash == 0) {
      if (probe == "/") return 0;
      probe = "/";
    } else {
      probe.resize(slash);
    }
  }
}

}  // namespace dos
