// The local sockets under the DDE library: the private folder they live in,
// listening for a service, connecting to one, and moving frames.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "dde_wire.h"

namespace win16::dde {

using Clock = std::chrono::steady_clock;

// The socket folder opened as a descriptor, after checking that it is a
// directory of the user's own with mode 0700 and not a link; -1 when it is
// not (or, unless `create`, does not exist).  `create` makes it when missing.
int OpenSocketDirectory(bool create);

// The file name of a service's socket inside the folder: the name in
// capitals, bytes other than letters, digits, '-' and '_' as %XX.  Empty
// when the name is empty or too long for a file name.
std::string SocketFileName(std::string_view service);

// A listening socket for `service`, held with the service's lock file so
// that no second process can serve it.
struct Listener {
  int socket = -1;
  int lock = -1;
  int directory = -1;
  std::string fileName;
};

// Takes the service: locks it (failing while another process holds it),
// replaces a socket file that a dead server left, and listens.
std::optional<Listener> Listen(std::string_view service);

// Closes the socket, removes its file and releases the lock.
void StopListening(Listener& listener);

// A connected socket to the service, or -1 at once when no process of this
// user listens for it.
int ConnectToService(std::string_view service);

// A connection waiting on `listener`, of a peer of the same user; -1 when
// none is waiting.  Peers of other users are closed unanswered.
int AcceptPeer(int listener);

// The process that holds the service's lock, 0 when none.
long LockHolder(std::string_view service);

// Reads what has arrived (without waiting) into `reader`.  False when the
// peer has closed the connection or it failed.
bool ReadAvailable(int socket, FrameReader& reader);

// Sends all of `bytes`, waiting for room until `deadline`; false when the
// connection failed or the deadline passed.
bool SendAll(int socket, std::string_view bytes, Clock::time_point deadline);

// Waits until the socket is readable or `deadline` passes; false then.
bool WaitReadable(int socket, Clock::time_point deadline);

void CloseSocket(int socket);

}  // namespace win16::dde
