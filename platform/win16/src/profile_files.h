// Where a profile file lies.
#pragma once

#include <string>

#include "win16/windows.h"

namespace win16 {

// The host path of a profile file: a name without a directory lies in the
// Windows directory; names are found in any letter case.
std::string ProfilePath(LPCSTR fileName);

}  // namespace win16
