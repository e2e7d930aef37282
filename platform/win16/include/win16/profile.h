// Profile files (.INI) with Windows' rules: sections and keys match in any
// letter case, blanks around the '=' and at the ends of a value do not count,
// a missing file, section or key gives the default.  A file name without a
// directory is looked for in the Windows directory, where WIN.INI lies too.
// A null section or key (Windows' request for a list of names) reads nothing.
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

// WIN.INI in the Windows directory, read as GetPrivateProfileString reads.
int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size);

// Sets `key` in `section` of WIN.INI to `value`; "" keeps the key with an
// empty value.  Every other byte of the file stays as it was (comments, blank
// lines, other sections, CR LF or LF line ends); a missing key is added after
// the last key of its section, a missing section at the end of the file, a
// missing WIN.INI (and Windows directory) is created.  The file is replaced
// whole, so a crash never leaves half of it.  FALSE when it cannot be
// written, and for a null argument (Windows' requests to delete a key or a
// section, which nothing here makes) or a line break in one, which would
// break the file's lines.
BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value);

}  // namespace win16
