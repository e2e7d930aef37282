// The program's own path, as DOS hands it to a program in its argument 0.
#pragma once

#include <string>
#include <string_view>

namespace dos {

// The running program's path as DOS gives it: the full path of the program
// file, its name in capitals and ending in ".EXE" (C:\TOOLS\ZIVO.EXE).  On
// this host it is taken from the running process itself, not from what the
// shell passed as argument 0 (a bare name found along PATH, or a link), so
// a program finds the files that lie beside it.  The empty text when the
// host does not tell.
std::string ProgramPath();

// A host path of a program file presented the DOS way: the directory as it
// stands, the name in capitals with ".EXE" added unless it already ends so.
std::string DosProgramPath(std::string_view hostPath);

}  // namespace dos
