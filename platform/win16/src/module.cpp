// LoadLibrary as a search for the library's file, and the error mode.
#include "win16/module.h"

#include <cstdlib>
#include <dlfcn.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "dos/host_names.h"

namespace win16 {
namespace {

// Tells whether a library's file exists and, separately, loads modules through the dynamic linker.
// LoadLibrary only searches and returns a fixed number, so FreeLibrary has nothing to undo, and
// that number is no module for GetProcAddress. Code is reached by LoadModule, then GetProcAddress
// with the pointer it gave, then FreeModule.
UINT errorMode = 0;

bool IsFile(const std::string& path) {
  struct stat info;
  // stat follows links, so a link to a regular file counts; a folder or a failed call does not.
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::vector<std::string> LibraryDirectories() {
  std::vector<std::string> directories;
  if (const char* list = std::getenv("LD_LIBRARY_PATH"); list != nullptr) {
    std::string all = list;
    std::size_t from = 0;
    for (;;) {
      const auto colon = all.find(':', from);
      const std::string one = all.substr(from, colon == std::string::npos ? std::string::npos : colon - from);
      // An empty item means the current directory: "/a:" gives "/a" and then ".".
      directories.push_back(one.empty() ? "." : one);
      if (colon == std::string::npos) break;
      from = colon + 1;
    }
  }
  for (const char* system : {"/lib", "/usr/lib", "/usr/local/lib", "/lib64", "/usr/lib64"})
    directories.emplace_back(system);
  return directories;
}

}  // namespace

HINSTANCE LoadLibrary(LPCSTR libFileName) {
  constexpr HINSTANCE kFileNotFound = 2;
  constexpr HINSTANCE kFound = 0x1000;  // any value above HINSTANCE_ERROR
  if (libFileName == nullptr || *libFileName == 0) return kFileNotFound;
  const std::string name = libFileName;
  // A name with a directory, in either slash style, is looked up as it stands, without the search.
  if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos)
    return IsFile(dos::HostPath(name)) ? kFound : kFileNotFound;
  for (const std::string& directory : LibraryDirectories()) {
    if (IsFile(dos::HostPath(directory + "/" + name))) return kFound;
  }
  return kFileNotFound;
}

void FreeLibrary(HINSTANCE) {}

void* LoadModule(LPCSTR path) { return path != nullptr ? ::dlopen(path, RTLD_NOW | RTLD_LOCAL) : nullptr; }

void FreeModule(void* module) {
  if (module != nullptr) ::dlclose(module);
}

void* GetProcAddress(void* module, LPCSTR procName) {
  if (module == nullptr || procName == nullptr) return nullptr;
  const auto asNumber = reinterpret_cast<std::uintptr_t>(procName);
  // A value up to 0xFFFF is an ordinal in the pointer's place, not an address, so it must not
  // reach dlsym as a string.
  if (asNumber > 0xFFFF) return ::dlsym(module, procName);
  const auto* table = static_cast<const Win16ExportTable*>(::dlsym(module, WIN16_EXPORT_TABLE_SYMBOL));
  if (table == nullptr) return nullptr;
  for (std::size_t i = 0; i < table->count; ++i) {
    if (table->entries[i].ordinal == asNumber) return reinterpret_cast<void*>(table->entries[i].function);
  }
  return nullptr;
}

UINT SetErrorMode(UINT mode) {
  const UINT previous = errorMode;
  errorMode = mode;
  return previous;
}

std::string ProgramFileName() {
  char self[4096];
  // readlink adds no terminating zero, so the string is built from the length; a failure gives -1
  // and so an empty name.
  const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
  return length > 0 ? std::string(self, static_cast<std::size_t>(length)) : std::string();
}

}  // namespace win16
