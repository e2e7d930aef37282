// Libraries and the error mode of Windows, as the report library uses them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "win16/windows.h"

// A library's exports with their ordinals, as its module's export table
// lists them.  The library defines one table under the symbol
// WIN16_EXPORT_TABLE_SYMBOL with C linkage.
extern "C" {
struct Win16ExportEntry {
  std::uint16_t ordinal;
  const char* name;
  void (*function)();
};
struct Win16ExportTable {
  const char* moduleName;
  std::size_t count;
  const Win16ExportEntry* entries;
};
}
#define WIN16_EXPORT_TABLE_SYMBOL "Win16ExportTable"

namespace win16 {

// Loads a shared library of this host (dlopen); null when it does not load.
void* LoadModule(LPCSTR path);
void FreeModule(void* module);

// The export of a loaded module by name, or by ordinal through its export
// table; null when it has none.
void* GetProcAddress(void* module, LPCSTR procName);

// Windows libraries do not load on this host, so LoadLibrary only finds the
// file: a name without a directory is looked for (in any letter case) in
// each directory of LD_LIBRARY_PATH and then in the system's library
// directories; a name with one is taken as it stands.  Returns a handle above
// HINSTANCE_ERROR when found, else 2 (file not found).
HINSTANCE LoadLibrary(LPCSTR libFileName);
void FreeLibrary(HINSTANCE library);

// Stores the mode and returns the previous one.
UINT SetErrorMode(UINT mode);

// The full path of the running program's file, as GetModuleFileName gives
// it for the program itself; empty when the host cannot tell.
std::string ProgramFileName();

}  // namespace win16
