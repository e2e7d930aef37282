// The folders in which the programs of one user meet at run time: the DDE
// sockets and the instance locks.  Each lies in $XDG_RUNTIME_DIR, else in
// /tmp under a name that carries the user's id, and is used only while it
// is a folder of the user's own that nobody else can reach, for a socket
// or lock that others could make or take would let them speak for, or shut
// out, the user's programs.
#pragma once

#include <string>

namespace win16 {

// $XDG_RUNTIME_DIR/NAME, else /tmp/NAME-UID.
std::string RuntimeFolderPath(const std::string& name);

// Opens the folder at `path` as a directory descriptor, making it first
// (mode 0700) when `create` is set; -1 when it is not there or not private.
int OpenPrivateFolder(const std::string& path, bool create);

}  // namespace win16
