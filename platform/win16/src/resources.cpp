// The resources of each instance and the finding of one by id or name.
#include "win16/resources.h"

#include "case_blind.h"

#include <cstdlib>
#include <map>
#include <vector>

namespace win16 {
namespace {

// Instances lie apart from the handles LoadLibrary gives.
constexpr HINSTANCE kFirstInstance = 0x2000;

std::map<HINSTANCE, const ModuleResources*>& Instances() {
  static std::map<HINSTANCE, const ModuleResources*> instances;
  return instances;
}

// Whether `name` asks for the resource of this id and name: MAKEINTRESOURCE
// of the id, "#id", or the name in any letter case.
bool Names(LPCSTR name, WORD id, LPCSTR resourceName) {
  if (IS_INTRESOURCE(name)) return reinterpret_cast<std::uintptr_t>(name) == id;
  if (name[0] == '#') {
    char* end = nullptr;
    const unsigned long number = std::strtoul(name + 1, &end, 10);
    return end != name + 1 && *end == '\0' && number == id;
  }
  return resourceName != nullptr && SameIgnoringCase(name, resourceName);
}

const ModuleResources* ResourcesOf(HINSTANCE instance) {
  auto found = Instances().find(instance);
  return found == Instances().end() ? nullptr : found->second;
}

std::vector<const IconResource*>& LoadedIcons() {
  static std::vector<const IconResource*> icons;
  return icons;
}

}  // namespace

HINSTANCE RegisterInstance(const ModuleResources* resources) {
  const HINSTANCE instance = kFirstInstance + Instances().size();
  Instances()[instance] = resources;
  return instance;
}

const DialogTemplate* FindDialogTemplate(HINSTANCE instance, LPCSTR name) {
  const ModuleResources* resources = ResourcesOf(instance);
  if (resources == nullptr || name == nullptr) return nullptr;
  for (const DialogResource& dialog : resources->dialogs)
    if (Names(name, dialog.id, dialog.name)) return &dialog.dialog;
  return nullptr;
}

HICON LoadIcon(HINSTANCE instance, LPCSTR name) {
  const ModuleResources* resources = ResourcesOf(instance);
  if (resources == nullptr || name == nullptr) return 0;
  for (const IconResource& icon : resources->icons) {
    if (!Names(name, icon.id, icon.name)) continue;
    auto& loaded = LoadedIcons();
    for (std::size_t i = 0; i < loaded.size(); ++i)
      if (loaded[i] == &icon) return static_cast<HICON>(i + 1);
    loaded.push_back(&icon);
    return static_cast<HICON>(loaded.size());
  }
  return 0;
}

const IconResource* IconOfHandle(HICON icon) {
  const auto& loaded = LoadedIcons();
  return icon >= 1 && icon <= loaded.size() ? loaded[icon - 1] : nullptr;
}

}  // namespace win16
