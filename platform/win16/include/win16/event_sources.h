// What the message loop serves besides window messages.
//
// Windows delivers DDE traffic through the message queue of the program
// that waits for it.  Here a piece of the layer that talks to another
// process (DDE above all) registers the file descriptor it reads from; every
// place that waits for messages (GetMessage, a modal dialog, a message box)
// pumps the sources, so their handlers run inside the program's one thread,
// as callbacks did on Windows.  A DDE transaction waiting for its answer
// watches only its own conversation.
#pragma once

#include <functional>
#include <vector>

namespace win16 {

using EventSourceId = int;

// Watches fd for input; onReadable runs from PumpEventSources whenever fd is
// readable (or has hung up).  Returns an id that is never 0.
EventSourceId AddEventSource(int fd, std::function<void()> onReadable);

// Stops watching; safe from inside a handler, also the handler's own.
void RemoveEventSource(EventSourceId id);

// Waits up to timeoutMs (0: not at all, negative: until a source is ready)
// for a registered descriptor to become readable, then runs the handler of
// each that is.  Returns the number of handlers run.  Without any source a
// wait returns 0 at once rather than blocking for ever.
int PumpEventSources(int timeoutMs);

// The descriptors watched now, for an outside event loop (the Qt form's)
// that waits on them together with its own and then pumps with timeout 0.
std::vector<int> EventSourceDescriptors();

}  // namespace win16
