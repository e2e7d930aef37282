// A program's instance, the previous instance that Windows reported while
// another copy of the program ran, and the start of a program at WinMain.
#pragma once

#include "win16/resources.h"
#include "win16/windows.h"

namespace win16 {

using WINMAINPROC = int (*)(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine,
                            int showCommand);

// Nonzero while another copy of program `moduleName` runs for this user.
// The first call takes a lock that this process keeps until it ends (the
// kernel releases it when the process dies, however it dies): an flock()ed
// file named after the program in $XDG_RUNTIME_DIR/tabulon-instances, or
// else in /tmp/tabulon-instances-UID, a folder of the user's own.  Later
// calls for the program give the first one's answer.
HINSTANCE PreviousInstance(LPCSTR moduleName);

// What a program's main() does: registers its resources as its instance,
// asks for a previous instance of `moduleName`, and calls WinMain with the
// command line's arguments (joined by blanks, in code page 1252) and
// SW_SHOWNORMAL.  Gives WinMain's result, the exit code.
int RunWinMain(int argc, char** argv, LPCSTR moduleName, const ModuleResources* resources,
               WINMAINPROC winMain);

}  // namespace win16
