// Where this host's DDE services meet, and who serves one.
//
// Each service listens on a socket named after it (in capitals, as service
// names match in any case) in a folder of the user's own:
// $XDG_RUNTIME_DIR/tabulon-dde when XDG_RUNTIME_DIR is set, else
// /tmp/tabulon-dde-UID.  The folder must be the user's, with mode 0700, and
// not a symbolic link; where it is not, no service is served or reached
// there.  A server also accepts only peers of its own user.
#pragma once

#include <string>

#include "win16/windows.h"

namespace win16 {

// The folder, whether it exists or not.
std::string DdeSocketDirectory();

// The process that serves `service` now, or 0 when none does.
long DdeServiceProcess(LPCSTR service);

}  // namespace win16
