// Where a profile file lies and how it is read whole.
#pragma once

#include <optional>
#include <string>

#include "win16/windows.h"

namespace win16 {

// The host path of a profile file: a name without a directory lies in the
// Windows directory; names are found in any letter case.
std::string ProfilePath(LPCSTR fileName);

// The file's bytes; nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& hostPath);

}  // namespace win16
