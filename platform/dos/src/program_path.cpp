#include "dos/program_path.h"

#include <unistd.h>

#include <vector>

namespace dos {
namespace {

// DOS names have capitals only for the letters a to z; other bytes (the
// host's UTF-8) stay as they are.
char Capital(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool EndsWithExe(std::string_view name) {
  if (name.size() < 4) return false;
  const std::string_view tail = name.substr(name.size() - 4);
  return tail[0] == '.' && Capital(tail[1]) == 'E' && Capital(tail[2]) == 'X' && Capital(tail[3]) == 'E';
}

// The running program's file, as the host's process table names it.
std::string RunningProgramFile() {
  std::vector<char> buffer(4096);
  for (;;) {
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return {};
    if (static_cast<std::size_t>(length) < buffer.size()) return std::string(buffer.data(), length);
    if (buffer.size() >= (1u << 20)) return {};
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace

std::string DosProgramPath(std::string_view hostPath) {
  if (hostPath.empty()) return {};
  const std::size_t slash = hostPath.find_last_of('/');
  const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  std::string path(hostPath.substr(0, nameStart));
  const std::string_view name = hostPath.substr(nameStart);
  for (char c : name) path += Capital(c);
  if (!EndsWithExe(name)) path += ".EXE";
  return path;
}

std::string ProgramPath() { return DosProgramPath(RunningProgramFile()); }

}  // namespace dos
