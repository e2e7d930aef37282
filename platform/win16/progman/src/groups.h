// Program Manager's groups and their items, and the commands that change
// them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "commands.h"

namespace progman {

struct Item {
  std::string name;
  std::string command;  // the command line the item starts
};

struct Group {
  std::string name;
  std::vector<Item> items;
};

// Texts are code page 1252, as they come over DDE.  Names of groups and
// items match in any letter case, as in Program Manager.
struct Groups {
  std::vector<Group> groups;  // in the order they were made
  std::string active;         // the group AddItem and DeleteItem act on; "" for none

  Group* Find(const std::string& name);
  const Group* Find(const std::string& name) const;
};

// Carries one command out: CreateGroup(name) makes the group unless it
// exists and makes it the active one; ShowGroup(name, n), n 1 to 8, makes
// it the active one; DeleteGroup(name) deletes it with its items;
// AddItem(command, name) adds an item to the active group;
// DeleteItem(name) deletes the active group's first item of that name.
// Gives why when it cannot, and then `groups` may be half changed: callers
// work on a copy.
std::optional<std::string> Apply(Groups& groups, const Command& command);

}  // namespace progman
