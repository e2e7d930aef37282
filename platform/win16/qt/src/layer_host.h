// The Windows layer as the plugin sees it: what it calls back, and its
// event sources, served by whatever Qt event loop runs (a box's, a dialog's,
// the wait of GetMessage) so that their handlers run inside the program's
// message loop.
#pragma once

#include <cstdint>

#include "win16/ui_backend.h"

namespace win16ui {

void AttachHost(const Win16UiHost* host);
// Null when the plugin was opened without the layer (its own tests).
const Win16UiHost* Host();

// Matches Qt's socket notifiers to the layer's event sources.  Called
// wherever they may have changed: before every wait, after every pump and
// after every call into the layer.
void WatchEventSources();

// Runs Qt's event loop until an event source was served or a window asked to
// be closed, or timeoutMs have passed (negative: no limit).
void WaitInEventLoop(int timeoutMs);

// Ends WaitInEventLoop: something happened that the layer must look at.
void WakeWaitingLoop();

// The layer's host calls, each followed by a new look at the event sources.
void RequestClose(std::uint16_t window);
void SendDialogCommand(std::uint16_t dialog, std::uint16_t id);

}  // namespace win16ui
