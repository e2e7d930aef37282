// The file attribute query over the host's file status.
#include "dos/file_services.h"

#include "dos/host_names.h"
#include "host_status.h"

namespace dos {

bool GetFileAttributes(const char* name, std::uint16_t& attributes) {
  struct stat info;
  if (name == nullptr) return false;
  const std::string path = HostPath(name);
  if (::stat(path.c_str(), &info) != 0) return false;
  attributes = AttributesOf(info, EntryName(path));
  return true;
}

}  // namespace dos
