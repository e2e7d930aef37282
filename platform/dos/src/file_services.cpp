// The file attribute query over the host's file status.
#include "dos/file_services.h"

#include <sys/stat.h>

#include "dos/host_names.h"

namespace dos {

bool GetFileAttributes(const char* name, std::uint16_t& attributes) {
  struct stat info;
  if (name == nullptr || ::stat(HostPath(name).c_str(), &info) != 0) return false;
  attributes = S_ISDIR(info.st_mode) ? kAttributeDirectory : kAttributeArchive;
  if ((info.st_mode & S_IWUSR) == 0) attributes |= kAttributeReadOnly;
  return true;
}

}  // namespace dos
