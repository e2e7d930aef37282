// DOS paths with drive letters, as profile values hold them, on this host.
//
// The Windows directory holds the drive table: drive X is the folder (or the
// symbolic link to one) named `drives/x` inside it, so "C:\QLXDEMO\" is
// $WINDIR/drives/c/QLXDEMO/.  A letter without an entry there is a drive that
// does not exist.  A value that already is a host path, starting with '/',
// is taken as it stands.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace win16 {

// The folder of the drive table for drive `letter` (either case) when it
// exists and is a directory; nothing for a drive that does not exist.
std::optional<std::string> DriveFolder(char letter);

// The host path of `dosPath`:
// - "X:\rest" or "X:rest": rest inside drive X's folder ("." and ".." taken as
//   DOS takes them, never above the drive's root); nothing when drive X does
//   not exist;
// - "/host/path": unchanged;
// - anything else: a path of the current drive, as the DOS layer names it.
// '\' and '/' both separate; each component that exists in some other letter
// case takes that entry's real name, one that does not (a file about to be
// made) keeps its spelling; a trailing separator stays.
std::optional<std::string> DosPathToHost(std::string_view dosPath);

}  // namespace win16
