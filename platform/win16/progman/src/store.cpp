// Reading and writing the stand-in's groups file.
#include "store.h"

#include <filesystem>
#include <optional>
#include <sstream>
#include <vector>

#include "dos/host_names.h"
#include "win16/whole_file.h"
#include "win16/profile.h"
#include "win16/text.h"

namespace progman {
namespace {

constexpr const char* kStoreName = "progman.groups";

// Splits at every tab and keeps empty fields: "item\tG\tA\t" gives four, the last one empty. There
// is at least one field even for an empty line, which is why TakeLine may read fields[0]
// unchecked.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
    fields.push_back(line.substr(start, tab - start));
  fields.push_back(line.substr(start));
  return fields;
}

// Adds one line of the store to `groups`; false when it is of no known form.
bool TakeLine(const std::vector<std::string>& fields, Groups& groups) {
  const std::string& kind = fields[0];
  // A second group line with a name that Find already knows is refused, so a name leads to one
  // group.
  if (kind == "group" && fields.size() == 2 && !fields[1].empty() && groups.Find(fields[1]) == nullptr) {
    groups.groups.push_back(Group{fields[1], {}});
    return true;
  }
  if (kind == "item" && fields.size() == 4) {
    Group* group = groups.Find(fields[1]);
    // An item whose group has not been read yet is refused, and so is one without a name; an empty
    // command is accepted.
    if (group == nullptr || fields[2].empty()) return false;
    group->items.push_back(Item{fields[2], fields[3]});
    return true;
  }
  if (kind == "active" && fields.size() == 2 && groups.Find(fields[1]) != nullptr) {
    // Takes the spelling of the group itself, in case the line spells the name differently.
    groups.active = groups.Find(fields[1])->name;
    return true;
  }
  return false;
}

// The caller picks the encoding through `text`: AsStored for the file, AnsiToUtf8 for the listing.
// Items directly follow their group, the order TakeLine needs when the file is read back.
void GroupLines(const Groups& groups, std::string& out, std::string (*text)(std::string_view)) {
  for (const Group& group : groups.groups) {
    out += "group\t" + text(group.name) + "\n";
    for (const Item& item : group.items)
      out += "item\t" + text(group.name) + "\t" + text(item.name) + "\t" + text(item.command) + "\n";
  }
}

std::string AsStored(std::string_view text) { return std::string(text); }

}  // namespace

std::string StorePath() { return dos::HostPath(win16::WindowsDirectory() + "/" + kStoreName); }

bool LoadGroups(const std::string& path, Groups& groups, std::string& error) {
  groups = Groups{};
  std::error_code missing;
  // exists() follows links, so a dangling link counts as missing there. The second test sends it
  // on to the read instead of letting it pass for a store without groups.
  if (!std::filesystem::exists(path, missing) && !std::filesystem::is_symlink(path, missing)) return true;
  const std::optional<std::string> bytes = win16::ReadWholeFile(path);
  if (!bytes) {
    error = path + ": cannot be read";
    return false;
  }
  std::istringstream lines(*bytes);
  std::string line;
  // Empty lines are skipped but still counted, so the number in the error matches the line in the
  // file.
  for (int number = 1; std::getline(lines, line); ++number) {
    if (line.empty()) continue;
    if (!TakeLine(Fields(line), groups)) {
      // `groups` keeps what was read before the bad line, so a caller must not use it after false.
      error = path + ": line " + std::to_string(number) + " is no group, item or active line";
      return false;
    }
  }
  return true;
}

bool SaveGroups(const std::string& path, const Groups& groups) {
  std::string bytes;
  GroupLines(groups, bytes, AsStored);
  // Written last because TakeLine accepts an active line only once its group is known.
  if (!groups.active.empty()) bytes += "active\t" + groups.active + "\n";
  std::error_code ignored;
  // A failure here is not reported by itself: without the directory the write below fails too, and
  // its result is what the caller gets.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  return win16::WriteFileAtomically(path, bytes);
}

std::string Listing(const Groups& groups) {
  std::string out;
  GroupLines(groups, out, win16::AnsiToUtf8);
  return out;
}

}  // namespace progman
