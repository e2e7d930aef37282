// Where the stand-in keeps its groups: progman.groups in the Windows
// directory, one line per group, item and active group, fields separated by
// tabs, in code page 1252:
//   group<TAB>name
//   item<TAB>group<TAB>name<TAB>command
//   active<TAB>name
// Each group's line comes before its items'.  The file is replaced whole on
// every change, so it is never half written.
#pragma once

#include <string>

#include "groups.h"

namespace progman {

// The store's host path in the Windows directory of the moment.
std::string StorePath();

// Reads the store; a missing file is no groups.  False with `error` set when
// the file cannot be read or holds a line of another form.
bool LoadGroups(const std::string& path, Groups& groups, std::string& error);

// Writes the store (and the Windows directory when it is missing); false
// with errno telling why.
bool SaveGroups(const std::string& path, const Groups& groups);

// The lines of --list, in UTF-8: the store's group and item lines.
std::string Listing(const Groups& groups);

}  // namespace progman
