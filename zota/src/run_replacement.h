// The program's entry: the command line and its tests, the report, then the
// engine's two passes, the room checks and the copy, down to the end routine.
#pragma once

namespace zota {

[[noreturn]] void RunReplacement();

}  // namespace zota
