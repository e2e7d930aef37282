/*
 * Turns the path of the running executable into a DOS program name: the directory stays as the
 * host spells it, while the file name is put in capitals and gets .EXE unless it has it.
 */
#include "dos/program_path.h"

#include <unistd.h>

#include <vector>

#include "letter_case.h"

namespace dos {
namespace {

bool EndsWithExe(std::string_view name) {
  return name.size() >= 4 && SameIgnoringCase(name.substr(name.size() - 4), ".EXE");
}

// The running program's file, as the host's process table names it.
std::string RunningProgramFile() {
  std::vector<char> buffer(4096);
  for (;;) {
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return {};
    // readlink cuts a long path without saying so, so a completely full buffer is doubled and read
    // again, up to 1 MiB.
    if (static_cast<std::size_t>(length) < buffer.size()) return std::string(buffer.data(), length);
    if (buffer.size() >= (1u << 20)) return {};
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace

// "/opt/tools/edit" gives "/opt/tools/EDIT.EXE".
std::string DosProgramPath(std::string_view hostPath) {
  if (hostPath.empty()) return {};
  const std::size_t slash = hostPath.find_last_of('/');
  const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  std::string path(hostPath.substr(0, nameStart));
  const std::string_view name = hostPath.substr(nameStart);
  for (char c : name) path += CapitalLetter(c);
  if (!EndsWithExe(name)) path += ".EXE";
  return path;
}

std::string ProgramPath() { return DosProgramPath(RunningProgramFile()); }

}  // namespace dos
