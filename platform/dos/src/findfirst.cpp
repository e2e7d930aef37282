#include "dos/findfirst.h"

#include "dos/host_names.h"
#include "host_status.h"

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
  if (IsReadOnly(info)) found->attrib |= _A_RDONLY;
  found->size = isDirectory ? 0 : static_cast<std::uint64_t>(info.st_size);
  found->name = EntryName(path);
  return 0;
}

}  // namespace dos
