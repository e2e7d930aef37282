// The windowed user interface: the Qt plugin, opened at the first box or
// dialog, so that a program that shows none never loads Qt.  When the plugin
// cannot be loaded, or it finds no display it can open, the box takes the
// console form.
#include <dlfcn.h>
#include <errno.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "win16/module.h"
#include "win16/ui.h"

namespace win16 {
namespace {

constexpr const char* kPluginFile = "libwin16_qt.so";

bool IsSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

bool DisplayNamed() {
  return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM");
}

// The directory of the library or program that holds this code: the plugin
// is built and installed beside the report library.
std::string DirectoryOfThisModule() {
  std::string path;
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&DirectoryOfThisModule), &info) != 0 && info.dli_fname &&
      std::string(info.dli_fname).find('/') != std::string::npos) {
    path = info.dli_fname;
  } else {
    path = ProgramFileName();
  }
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

Win16UiWhyNothingShownEntry pluginWhyNothingShown = nullptr;

const Win16UiBackend* OpenPlugin() {
  const std::string here = DirectoryOfThisModule();
  // Beside this module (the report library in lib/), then lib/ beside a
  // program's bin/, then wherever the loader's search path finds it.
  const std::string candidates[] = {here + "/" + kPluginFile, here + "/../lib/" + kPluginFile,
                                    kPluginFile};
  for (const std::string& candidate : candidates) {
    void* handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) continue;
    auto entry = reinterpret_cast<Win16UiBackendEntry>(dlsym(handle, WIN16_UI_BACKEND_ENTRY));
    if (const Win16UiBackend* backend = entry ? entry() : nullptr) {
      pluginWhyNothingShown =
          reinterpret_cast<Win16UiWhyNothingShownEntry>(dlsym(handle, WIN16_UI_WHY_NOTHING_SHOWN_ENTRY));
      return backend;
    }
    dlclose(handle);
  }
  std::fprintf(stderr, "%s: the windows of this program cannot be shown (%s); messages go to the terminal\n",
               program_invocation_short_name, dlerror());
  return nullptr;
}

const Win16UiBackend* Plugin() {
  static const Win16UiBackend* const plugin = OpenPlugin();
  return plugin;
}

int WindowedMessageBox(const Win16MessageBoxRequest* request) {
  // The plugin answers 0 when it could not show the box.
  if (const Win16UiBackend* plugin = Plugin()) {
    if (const int answer = plugin->messageBox(request)) return answer;
  }
  return ConsoleUiBackend()->messageBox(request);
}

int WindowedGetOpenFileName(Win16OpenFileRequest* request) {
  const Win16UiBackend* plugin = Plugin();
  return (plugin ? plugin : ConsoleUiBackend())->getOpenFileName(request);
}

// The hourglass only matters over windows that are up already, which means
// Qt is in the process; it is never the reason to load Qt.
bool QtWidgetsLoaded() {
  void* widgets = dlopen("libQt6Widgets.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (widgets == nullptr) return false;
  dlclose(widgets);
  return true;
}

void WindowedBeginWaitCursor() {
  if (!QtWidgetsLoaded()) return;
  if (const Win16UiBackend* plugin = Plugin()) plugin->beginWaitCursor();
}

void WindowedEndWaitCursor() {
  if (!QtWidgetsLoaded()) return;
  if (const Win16UiBackend* plugin = Plugin()) plugin->endWaitCursor();
}

constexpr Win16UiBackend kWindowedBackend = {
    "qt", WindowedMessageBox, WindowedGetOpenFileName, WindowedBeginWaitCursor,
    WindowedEndWaitCursor,
};

}  // namespace

const char* WhyTheWindowedFormShowsNothing() {
  if (Plugin() == nullptr) return "the windowed form cannot be loaded";
  return pluginWhyNothingShown != nullptr ? pluginWhyNothingShown() : nullptr;
}

const Win16UiBackend* WindowedUiBackendIfDisplay() {
  return DisplayNamed() ? &kWindowedBackend : nullptr;
}

}  // namespace win16
