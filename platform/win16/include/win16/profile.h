// Private profile files (.INI) with Windows' rules: sections and keys match
// in any letter case, blanks around the '=' and at the ends of a value do not
// count, a missing file, section or key gives the default.  A file name
// without a directory is looked for in the Windows directory.
#pragma once

#include <string>

#include "win16/windows.h"

namespace win16 {

// $WINDIR when it is set and not empty, else $XDG_CONFIG_HOME/tabulon, else
// $HOME/.config/tabulon, else the current directory.
std::string WindowsDirectory();

// Copies the value (or the default) into `buffer`, at most size - 1
// characters; returns the number copied.
int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue,
                            LPSTR buffer, int size, LPCSTR fileName);

// The value read as an unsigned decimal number (digits after optional
// blanks, stopping at the first non-digit; no digits: 0); the default when
// the key is missing.
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue,
                          LPCSTR fileName);

}  // namespace win16
