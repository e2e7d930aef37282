/*
 * Parses the whole text before reading the store, so a malformed execute fails without touching
 * the file. The commands then run in order on a copy in memory, and the first failure returns
 * before SaveGroups.
 */
#include "execute.h"

#include <cerrno>
#include <cstring>

#include "commands.h"
#include "groups.h"
#include "store.h"

namespace progman {

Outcome ExecuteCommands(std::string_view text, const std::string& path) {
  std::string error;
  const auto commands = ParseCommands(text, error);
  if (!commands) return {false, error};
  Groups groups;
  if (!LoadGroups(path, groups, error)) return {false, error};
  for (const Command& command : *commands)
    if (auto why = Apply(groups, command)) return {false, *why};
  if (!SaveGroups(path, groups)) return {false, path + ": cannot be written: " + std::strerror(errno)};
  return {true, {}};
}

}  // namespace progman
