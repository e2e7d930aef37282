// The commands of Program Manager on its groups.
#include "groups.h"

#include <algorithm>

#include "win16/text.h"

namespace progman {
namespace {

// The text is taken by value, so AnsiLower's change in place leaves the caller's string alone.
std::string Lower(std::string text) {
  win16::AnsiLower(text.data());
  return text;
}

// Comparing the sizes first spares copying and lowering names that cannot match.
bool SameName(const std::string& a, const std::string& b) { return a.size() == b.size() && Lower(a) == Lower(b); }

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

// Gives nothing when the arguments fit. For CreateGroup, "()" fails on the count, 0 instead of 1,
// while a pair of quotes with nothing between them passes the count and fails as an empty
// argument.
std::optional<std::string> NeedsArguments(const Command& command, std::size_t count) {
  if (command.arguments.size() == count) {
    for (const std::string& argument : command.arguments)
      if (argument.empty()) return command.name + " has an empty argument";
    return std::nullopt;
  }
  return command.name + " takes " + std::to_string(count) + (count == 1 ? " argument" : " arguments");
}

std::optional<std::string> CreateGroup(Groups& groups, const Command& command) {
  if (auto wrong = NeedsArguments(command, 1)) return wrong;
  const std::string& name = command.arguments[0];
  if (groups.Find(name) == nullptr) groups.groups.push_back(Group{name, {}});
  // Looked up again because push_back may have moved the groups. The active name takes the stored
  // spelling: with a group "Main", CreateGroup(MAIN) adds nothing and makes "Main" active.
  groups.active = groups.Find(name)->name;
  return std::nullopt;
}

std::optional<std::string> ShowGroup(Groups& groups, const Command& command) {
  if (auto wrong = NeedsArguments(command, 2)) return wrong;
  const std::string& show = command.arguments[1];
  // The number is checked but not kept. Exactly one digit is accepted, so "0", "9" and "10" are
  // all refused, before the group is looked up.
  if (show.size() != 1 || show[0] < '1' || show[0] > '8') return "ShowGroup's second argument must be 1 to 8";
  const Group* group = groups.Find(command.arguments[0]);
  if (group == nullptr) return "no group " + Quoted(command.arguments[0]);
  groups.active = group->name;
  return std::nullopt;
}

std::optional<std::string> DeleteGroup(Groups& groups, const Command& command) {
  if (auto wrong = NeedsArguments(command, 1)) return wrong;
  const Group* group = groups.Find(command.arguments[0]);
  if (group == nullptr) return "no group " + Quoted(command.arguments[0]);
  // This must come before the erase, after which `group` no longer points to the deleted group.
  // Deleting another group leaves the active one as it is.
  if (SameName(group->name, groups.active)) groups.active.clear();
  // The pointer's distance from the start of the vector is the group's index: the third group
  // gives 2.
  groups.groups.erase(groups.groups.begin() + (group - groups.groups.data()));
  return std::nullopt;
}

std::optional<std::string> AddItem(Groups& groups, const Command& command) {
  if (auto wrong = NeedsArguments(command, 2)) return wrong;
  Group* group = groups.Find(groups.active);
  if (group == nullptr) return std::string("no active group");
  // The command arrives as the first argument and the name as the second, the reverse of Item's
  // fields. Names are not checked for duplicates, so adding one twice gives two items, and each
  // DeleteItem removes the earlier.
  group->items.push_back(Item{command.arguments[1], command.arguments[0]});
  return std::nullopt;
}

std::optional<std::string> DeleteItem(Groups& groups, const Command& command) {
  if (auto wrong = NeedsArguments(command, 1)) return wrong;
  Group* group = groups.Find(groups.active);
  if (group == nullptr) return std::string("no active group");
  auto& items = group->items;
  const auto item = std::find_if(items.begin(), items.end(),
                                 [&command](const Item& candidate) { return SameName(candidate.name, command.arguments[0]); });
  if (item == items.end()) return "no item " + Quoted(command.arguments[0]) + " in group " + Quoted(group->name);
  items.erase(item);
  return std::nullopt;
}

}  // namespace

// The pointer leads into the vector and holds only until groups are added or removed. An empty
// name finds nothing, which is how AddItem and DeleteItem learn that no group is active.
Group* Groups::Find(const std::string& name) {
  for (Group& group : groups)
    if (!name.empty() && SameName(group.name, name)) return &group;
  return nullptr;
}

// Casting const away is sound here because the other Find changes nothing; the result becomes
// const again on return.
const Group* Groups::Find(const std::string& name) const { return const_cast<Groups*>(this)->Find(name); }

std::optional<std::string> Apply(Groups& groups, const Command& command) {
  struct Known {
    const char* name;
    std::optional<std::string> (*run)(Groups&, const Command&);
  };
  // A new command needs an entry here and a function of the same signature, which checks its own
  // arguments.
  static const Known kCommands[] = {{"CreateGroup", CreateGroup}, {"ShowGroup", ShowGroup},
                                    {"DeleteGroup", DeleteGroup}, {"AddItem", AddItem},
                                    {"DeleteItem", DeleteItem}};
  for (const Known& known : kCommands)
    if (SameName(known.name, command.name)) return known.run(groups, command);
  return "no command " + Quoted(command.name);
}

}  // namespace progman
