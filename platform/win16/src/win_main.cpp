// A program's start at WinMain.
#include <string>

#include "win16/instance.h"
#include "win16/text.h"

namespace win16 {

int RunWinMain(int argc, char** argv, LPCSTR moduleName, const ModuleResources* resources,
               WINMAINPROC winMain) {
  const HINSTANCE instance = RegisterInstance(resources);
  const HINSTANCE previous = PreviousInstance(moduleName);
  // Windows hands WinMain the command line after the program's name.
  static std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) commandLine += ' ';
    commandLine += Utf8ToAnsi(argv[i]);
  }
  return winMain(instance, previous, commandLine.data(), SW_SHOWNORMAL);
}

}  // namespace win16
