// The stand-in's commands that talk to the one that serves.
#pragma once

#include <string>

namespace progman {

// Sends `commandsUtf8` as one execute; 0 when the stand-in carried it out.
int SendExecute(const std::string& commandsUtf8);

// Ends the stand-in that serves and waits until it has; 0 when it did.
int StopServer();

}  // namespace progman
