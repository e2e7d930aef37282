#include "application.h"

#include "automation.h"
#include "program_icon.h"

#include <dlfcn.h>
#include <errno.h>

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace win16ui {
namespace {

bool IsSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// Qt ends the process when it cannot open its platform, so a display that a
// stale DISPLAY or WAYLAND_DISPLAY names is tried first with the client
// library itself.  The library is loaded only for the test: Qt's platform
// plugin loads it anyway.
bool CanConnect(const char* library, const char* connectName, const char* disconnectName,
                const char* errorName) {
  void* handle = dlopen(library, RTLD_LAZY | RTLD_LOCAL);
  if (handle == nullptr) return false;
  bool connected = false;
  if (errorName != nullptr) {  // xcb: connect never fails, it reports through the error call
    using Connect = void* (*)(const char*, int*);
    using HasError = int (*)(void*);
    using Disconnect = void (*)(void*);
    auto connect = reinterpret_cast<Connect>(dlsym(handle, connectName));
    auto hasError = reinterpret_cast<HasError>(dlsym(handle, errorName));
    auto disconnect = reinterpret_cast<Disconnect>(dlsym(handle, disconnectName));
    if (connect && hasError && disconnect) {
      void* connection = connect(nullptr, nullptr);
      connected = connection != nullptr && hasError(connection) == 0;
      if (connection != nullptr) disconnect(connection);
    }
  } else {  // wayland: connect gives null on failure
    using Connect = void* (*)(const char*);
    using Disconnect = void (*)(void*);
    auto connect = reinterpret_cast<Connect>(dlsym(handle, connectName));
    auto disconnect = reinterpret_cast<Disconnect>(dlsym(handle, disconnectName));
    if (connect && disconnect) {
      if (void* display = connect(nullptr)) {
        connected = true;
        disconnect(display);
      }
    }
  }
  dlclose(handle);
  return connected;
}

// The platform Qt is to use, or empty to let Qt choose; "" with ok false when
// the environment names a display that does not answer.
struct PlatformChoice {
  bool ok = false;
  std::string platform;
};

bool CanConnectToWayland() {
  return CanConnect("libwayland-client.so.0", "wl_display_connect", "wl_display_disconnect",
                    nullptr);
}

bool CanConnectToX() {
  return CanConnect("libxcb.so.1", "xcb_connect", "xcb_disconnect", "xcb_connection_has_error");
}

// Qt's Wayland platform comes in a package of its own, which may be missing.
bool QtHasWayland() {
  const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QLatin1String("/platforms"));
  return !platforms.entryList({QStringLiteral("libqwayland-*.so")}, QDir::Files).isEmpty();
}

// The display that the environment names, as the user would write it.
std::string NamedDisplay(const std::string& platform) {
  const bool wayland = platform == "wayland" || (platform.empty() && IsSet("WAYLAND_DISPLAY") && !IsSet("DISPLAY"));
  const char* variable = wayland ? "WAYLAND_DISPLAY" : "DISPLAY";
  if (IsSet(variable)) return std::string("display ") + std::getenv(variable);
  return std::string("a display (") + variable + " is not set)";
}

PlatformChoice ChoosePlatform() {
  if (const char* named = std::getenv("QT_QPA_PLATFORM"); named != nullptr && *named != '\0') {
    // The user's word stands; only the two display servers are tried first.
    const std::string platform = named;
    if (platform == "xcb") return {CanConnectToX(), {}};
    if (platform == "wayland") return {QtHasWayland() && CanConnectToWayland(), {}};
    return {true, {}};
  }
  if (IsSet("WAYLAND_DISPLAY") && QtHasWayland() && CanConnectToWayland()) return {true, "wayland"};
  if (IsSet("DISPLAY") && CanConnectToX()) return {true, "xcb"};
  return {false, {}};
}

QtMessageHandler hostHandler = nullptr;

// Nobody sees an offscreen screen: Qt's notes about what that platform
// cannot do would only clutter the program's standard error.
void QuietOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type != QtCriticalMsg && type != QtFatalMsg && NobodyCanAnswer()) return;
  if (hostHandler != nullptr) {
    hostHandler(type, context, text);
  } else {
    std::fprintf(stderr, "%s\n", qPrintable(text));
  }
}

}  // namespace

bool EnsureApplication() {
  if (QCoreApplication* existing = QCoreApplication::instance()) {
    return qobject_cast<QApplication*>(existing) != nullptr;
  }
  static bool triedAndFailed = false;
  if (triedAndFailed) return false;
  const PlatformChoice choice = ChoosePlatform();
  if (!choice.ok) {
    triedAndFailed = true;
    const char* named = std::getenv("QT_QPA_PLATFORM");
    std::fprintf(stderr, "%s: cannot open %s; messages go to the terminal\n", program_invocation_short_name,
                 NamedDisplay(named != nullptr ? named : "").c_str());
    return false;
  }
  // QApplication keeps references to argc and argv for its whole life.
  static std::string programName = program_invocation_short_name;
  static std::string platformOption = "-platform";
  static std::string platform = choice.platform;
  static int argc = 1;
  static char* argv[4] = {programName.data(), nullptr, nullptr, nullptr};
  if (!platform.empty()) {
    argv[1] = platformOption.data();
    argv[2] = platform.data();
    argc = 3;
  }
  // Made once and never destroyed: the host may show a box at any moment up
  // to its exit, and a static pointer keeps the object reachable.
  static QApplication* application = [] {
    hostHandler = qInstallMessageHandler(QuietOffscreenNotes);
    auto* made = new QApplication(argc, argv);
    // The boxes and dialogs belong to the host program: they carry its icon.
    made->setWindowIcon(ProgramIcon());
    return made;
  }();
  return application != nullptr;
}

bool NothingToShowFor() { return !AutomationRequested() && NobodyCanAnswer(); }

const char* WhyNothingCanBeShown() {
  if (NothingToShowFor()) return "nobody sees Qt's offscreen screen";
  if (!EnsureApplication()) return "the display cannot be opened";
  return nullptr;
}

bool NobodyCanAnswer() {
  // Before the platform is up, the name the user gave is all there is.
  const QString platform = qGuiApp ? QGuiApplication::platformName()
                                   : QString::fromLocal8Bit(qgetenv("QT_QPA_PLATFORM"));
  return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

}  // namespace win16ui
