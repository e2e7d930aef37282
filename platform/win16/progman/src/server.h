// The stand-in serving the DDE service and topic "PROGMAN".
#pragma once

#include <functional>
#include <string>

namespace progman {

inline constexpr const char* kServiceName = "PROGMAN";

// Serves until SIGTERM or SIGINT, keeping the groups at `storePath`.
// `onServing` runs once the service is up.  With `log`, each execute is told
// on standard error.  Returns the exit status: 0 after a signal, 1 when the
// service cannot be served (the reason is on standard error).
int Serve(const std::string& storePath, bool log, const std::function<void()>& onServing);

}  // namespace progman
