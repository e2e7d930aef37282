#include "dos/findfirst.h"

#include "dos/host_names.h"

#include <sys/stat.h>

namespace dos {

unsigned _dos_findfirst(const std::string& dosName, unsigned attrib, find_t* found) {
  constexpr unsigned kFileNotFound = 2;
  const std::string path = HostPath(dosName);
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return kFileNotFound;
  const bool isDirectory = S_ISDIR(info.st_mode);
  if (isDirectory && !(attrib & _A_SUBDIR)) return kFileNotFound;
  if (!isDirectory && !S_ISREG(info.st_mode)) return kFileNotFound;

  found->attrib = isDirectory ? _A_SUBDIR : 0;
  if (!(info.st_mode & S_IWUSR)) found->attrib |= _A_RDONLY;
  found->size = isDirectory ? 0 : static_cast<std::uint64_t>(info.st_size);
  const std::size_t slash = path.find_last_of('/');
  found->name = slash == std::string::npos ? path : path.substr(slash + 1);
  return 0;
}

}  // namespace dos
