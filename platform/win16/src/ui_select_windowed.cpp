// The windowed user interface: the Qt plugin, opened at the first box,
// dialog or window shown, so that a program that shows none never loads Qt.  When the plugin
// cannot be loaded, or it finds no display it can open, the box takes the
// console form.
#include <dlfcn.h>
#include <errno.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "win16/event_sources.h"
#include "win16/module.h"
#include "win16/ui.h"
#include "window_table.h"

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
  // A relative name is relative to where the program started, which need
  // not be the current directory any more: the program's own file is then
  // the better guide.
  if (dladdr(reinterpret_cast<void*>(&DirectoryOfThisModule), &info) != 0 && info.dli_fname &&
      info.dli_fname[0] == '/') {
    path = info.dli_fname;
  } else {
    path = ProgramFileName();
  }
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

// What the form calls back: the event sources while it waits, and what the
// user does to windows and dialogs.
int HostPumpEventSources(int timeoutMs) { return PumpEventSources(timeoutMs); }

size_t HostEventSourceDescriptors(int* fds, size_t capacity) {
  const std::vector<int> watched = EventSourceDescriptors();
  for (size_t i = 0; i < watched.size() && i < capacity; ++i) fds[i] = watched[i];
  return watched.size();
}

void HostCloseRequested(std::uint16_t window) { detail::CloseRequested(window); }
void HostDialogCommand(std::uint16_t dialog, std::uint16_t id) { detail::DialogCommand(dialog, id); }

constexpr Win16UiHost kHost = {HostPumpEventSources, HostEventSourceDescriptors, HostCloseRequested,
                               HostDialogCommand};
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
      backend->attachHost(&kHost);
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

// The plugin, or the console form when it cannot be loaded.
const Win16UiBackend& Form() {
  const Win16UiBackend* plugin = Plugin();
  return plugin ? *plugin : *ConsoleUiBackend();
}

void WindowedAttachHost(const Win16UiHost*) {}  // the plugin gets the host as it is opened
int WindowedScreenSize(std::int32_t* width, std::int32_t* height) { return Form().screenSize(width, height); }
int WindowedUpdateWindow(const Win16WindowView* view) { return Form().updateWindow(view); }
void WindowedDestroyWindow(std::uint16_t window) { Form().destroyWindow(window); }
int WindowedDrawText(const Win16TextRequest* request) { return Form().drawText(request); }
int WindowedDialogBaseUnits(std::int32_t* x, std::int32_t* y) { return Form().dialogBaseUnits(x, y); }
int WindowedRunDialog(const Win16DialogRequest* request) { return Form().runDialog(request); }
void WindowedEndDialog(std::uint16_t dialog) { Form().endDialog(dialog); }
int WindowedWaitForEvents(int timeoutMs) { return Form().waitForEvents(timeoutMs); }

constexpr Win16UiBackend kWindowedBackend = {
    "qt",
    WindowedMessageBox,
    WindowedGetOpenFileName,
    WindowedBeginWaitCursor,
    WindowedEndWaitCursor,
    WindowedAttachHost,
    WindowedScreenSize,
    WindowedUpdateWindow,
    WindowedDestroyWindow,
    WindowedDrawText,
    WindowedDialogBaseUnits,
    WindowedRunDialog,
    WindowedEndDialog,
    WindowedWaitForEvents,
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
