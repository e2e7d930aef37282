// The drive table of the Windows directory.
#include "win16/dos_paths.h"

#include <sys/stat.h>

#include <cctype>
#include <vector>

#include "dos/host_names.h"
#include "win16/profile.h"

namespace win16 {
namespace {

// Maps DOS paths to host paths, with each drive a directory, or a link to one, named by its
// lower-case letter under the Windows directory. DosPathToHost returns a path that starts with '/'
// as it is and gives one without a drive letter straight to dos::HostPath. With a letter,
// DriveFolder finds the root, NormalComponents cleans the rest, and the joined path goes through
// dos::HostPath; a missing drive gives nullopt.
bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsDirectory(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);  // follows a link
}

// The components of a path inside a drive, with "." dropped and ".." taking
// away the one before it; at the root ".." stays at the root, as in DOS.
std::vector<std::string_view> NormalComponents(std::string_view rest) {
  std::vector<std::string_view> components;
  std::size_t start = 0;
  while (start <= rest.size()) {
    std::size_t stop = start;
    while (stop < rest.size() && !IsSeparator(rest[stop])) ++stop;
    const std::string_view component = rest.substr(start, stop - start);
    if (component == "..") {
      // For "\A\..\..\B" the first ".." removes A, the second finds nothing to remove, and only B
      // is left.
      if (!components.empty()) components.pop_back();
    } else if (!component.empty() && component != ".") {
      components.push_back(component);
    }
    start = stop + 1;
  }
  return components;
}

bool HasDriveLetter(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
}

}  // namespace

std::optional<std::string> DriveFolder(char letter) {
  if (!std::isalpha(static_cast<unsigned char>(letter))) return std::nullopt;
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  const std::string folder = dos::HostPath(WindowsDirectory() + "/drives/" + lower);
  if (!IsDirectory(folder)) return std::nullopt;
  return folder;
}

std::optional<std::string> DosPathToHost(std::string_view dosPath) {
  if (!dosPath.empty() && dosPath.front() == '/') return std::string(dosPath);
  if (!HasDriveLetter(dosPath)) return dos::HostPath(dosPath);

  const std::optional<std::string> drive = DriveFolder(dosPath[0]);
  if (!drive) return std::nullopt;
  // The rest is taken from the drive's root with or without a leading separator, so "C:TEMP" and
  // "C:\TEMP" give the same path.
  const std::string_view rest = dosPath.substr(2);
  std::string path = *drive;
  for (std::string_view component : NormalComponents(rest)) path.append("/").append(component);
  // Splitting into components loses a closing separator, so it is put back here.
  if (!rest.empty() && IsSeparator(rest.back())) path.append("/");
  return dos::HostPath(path);
}

}  // namespace win16
