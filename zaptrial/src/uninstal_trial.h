// Where the trial lies: its directory as WIN.INI names it, and the host paths
// of the DOS paths that the removal forms from it.
#pragma once

#include <string>
#include <string_view>

namespace zaptrial {

// The authoring system's book that the trial installs and names in WIN.INI,
// and the trial's own book, without which a directory is not the trial's.
constexpr std::string_view kSystemBook = "QLXSB.SBK";
constexpr std::string_view kTrialBook = "QLXDEMO.TBK";

// The host path of a DOS path of the trial (drive letter, '\' or '/'; a
// host path as it stands), each name found in any letter case; "", which
// names no file, when its drive does not exist.
std::string HostPath(std::string_view dosPath);

// Whether a WIN.INI value is the full path of the trial's system book: a
// directory part ending in '\' or '/', then the book's name in any case.
bool NamesSystemBook(std::string_view value);

// Whether the directory (with its trailing separator) holds the trial's
// book as a file.
bool HoldsTrialBook(const std::string& dirName);

}  // namespace zaptrial
