// Local sockets of the DDE library, in the user's private socket folder.
#include "dde_socket.h"
#include "runtime_folder.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "win16/dde_host.h"

namespace win16::dde {
namespace {

// Counts the escaped name, where a byte may take three characters: 66 escaped bytes make 198 and
// fit, 67 make 201 and do not.
constexpr std::size_t kMaxFileName = 200;
constexpr std::size_t kChunk = 64 * 1024;

// Compares the user that the kernel recorded for the other end with this process's effective user.
// Both sides ask: a client after connecting, a server after accepting.
bool PeerIsUser(int socket) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
}

// The address of `fileName` in the socket folder.  A socket's address holds
// little more than a hundred bytes; a folder deeper than that is reached
// through the descriptor that the privacy check opened.
bool AddressOf(int directory, const std::string& fileName, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  std::string path = DdeSocketDirectory() + "/" + fileName;
  // The path must leave room for its closing zero, which the memset supplies. With the 108 bytes
  // that Linux gives sun_path, 107 characters are the most that fit.
  if (path.size() >= sizeof address.sun_path)
    path = "/proc/self/fd/" + std::to_string(directory) + "/" + fileName;
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.data(), path.size());
  return true;
}

std::string LockFileName(const std::string& fileName) { return fileName + ".lock"; }

// The process number written in a held lock file; the holder writes it just
// after taking the lock, so a reader may come a moment too early.
long ReadHolder(int lock) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    char text[32] = {};
    // Reading at offset 0 starts each attempt at the beginning, and the byte held back keeps the
    // text terminated for strtol, which stops at the newline.
    const ssize_t got = ::pread(lock, text, sizeof text - 1, 0);
    if (got > 0) {
      const long pid = std::strtol(text, nullptr, 10);
      if (pid > 0) return pid;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return 0;
}

int RemainingMs(Clock::time_point deadline) {
  // Rounded up, so that 0.3 ms left becomes 1 and not 0, which would make WaitFor spin until the
  // deadline.
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  if (left <= 0) return 0;
  // poll takes an int; a longer wait is cut into pieces that WaitFor strings together.
  return left > 1000000 ? 1000000 : static_cast<int>(left);
}

// Waits for `events` on the socket until the deadline; false when it passed.
bool WaitFor(int socket, short events, Clock::time_point deadline) {
  for (;;) {
    pollfd watched{socket, events, 0};
    const int ready = ::poll(&watched, 1, RemainingMs(deadline));
    // An error or hangup on the socket also counts as ready; the recv or send that follows reports
    // it.
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
    // No event before the deadline means only that a capped wait ran out, so the loop goes round
    // with the time that is left.
    if (ready == 0 && Clock::now() >= deadline) return false;
  }
}

}  // namespace

int OpenSocketDirectory(bool create) { return OpenPrivateFolder(DdeSocketDirectory(), create); }

// Names that differ only in the case of ASCII letters share one file. '%' is itself escaped, as
// %25, so different names do not otherwise meet, and '/' becomes %2F, so a name cannot lead out of
// the folder. "My App" gives MY%20APP.
std::string SocketFileName(std::string_view service) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string name;
  for (char c : service) {
    // Made unsigned so that bytes from 0x80 up index the table correctly: 0xE9 splits into 14 and
    // 9 and gives %E9.
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte >= 'a' && byte <= 'z') {
      name.push_back(static_cast<char>(byte - 'a' + 'A'));
    } else if ((byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') || byte == '-' || byte == '_') {
      name.push_back(c);
    } else {
      name.push_back('%');
      name.push_back(kHex[byte >> 4]);
      name.push_back(kHex[byte & 15]);
    }
  }
  if (name.size() > kMaxFileName) return {};
  return name;
}

std::optional<Listener> Listen(std::string_view service) {
  Listener listener;
  listener.fileName = SocketFileName(service);
  if (listener.fileName.empty()) return std::nullopt;
  listener.directory = OpenSocketDirectory(true);
  if (listener.directory < 0) return std::nullopt;
  // Listener has no destructor, so a failure after the folder is open has to close by hand
  // whatever has been opened so far.
  auto fail = [&listener]() -> std::optional<Listener> {
    CloseSocket(listener.socket);
    if (listener.lock >= 0) ::close(listener.lock);
    ::close(listener.directory);
    return std::nullopt;
  };

  listener.lock = ::openat(listener.directory, LockFileName(listener.fileName).c_str(),
                           O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  // The lock belongs to this opening of the file, so a second Listen for the same service fails
  // even within one process. The kernel drops it when the process dies, so a crash does not block
  // the service.
  if (listener.lock < 0 || ::flock(listener.lock, LOCK_EX | LOCK_NB) != 0) return fail();
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(listener.lock, 0) != 0 || ::pwrite(listener.lock, pid.data(), pid.size(), 0) < 0) return fail();

  // Holding the lock, any socket file there is a dead server's.
  ::unlinkat(listener.directory, listener.fileName.c_str(), 0);
  sockaddr_un address;
  if (!AddressOf(listener.directory, listener.fileName, address)) return fail();
  // Non-blocking, so that AcceptPeer returns -1 once the queue is empty instead of stalling the
  // message loop.
  listener.socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (listener.socket < 0 || ::bind(listener.socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener.socket, 32) != 0)
    return fail();
  return listener;
}

void StopListening(Listener& listener) {
  CloseSocket(listener.socket);
  // The file goes before the lock, so it can never be a successor's.
  if (listener.directory >= 0) ::unlinkat(listener.directory, listener.fileName.c_str(), 0);
  // Closing releases the lock, but the lock file stays. Were it removed, a process that already
  // had it open and one that created a new file could both hold a lock.
  if (listener.lock >= 0) ::close(listener.lock);
  if (listener.directory >= 0) ::close(listener.directory);
  // Back to -1 throughout, so that a second call closes nothing.
  listener = Listener{};
}

int ConnectToService(std::string_view service) {
  const std::string fileName = SocketFileName(service);
  if (fileName.empty()) return -1;
  const int directory = OpenSocketDirectory(false);
  if (directory < 0) return -1;
  sockaddr_un address;
  // The address may run through the folder's descriptor, so the folder stays open until connect
  // has returned.
  const bool addressed = AddressOf(directory, fileName, address);
  int socket = addressed ? ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0) : -1;
  // A full backlog (EAGAIN) counts as no answer rather than a wait.
  if (socket >= 0 && (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
                      !PeerIsUser(socket))) {
    ::close(socket);
    socket = -1;
  }
  ::close(directory);
  return socket;
}

int AcceptPeer(int listener) {
  for (;;) {
    const int socket = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (socket < 0) {
      // A signal, or a client that gave up while queued, does not end the search; other errors do,
      // an empty queue among them.
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return -1;
    }
    if (PeerIsUser(socket)) return socket;
    ::close(socket);
  }
}

// Finds the holder by trying for a shared lock: getting it means that no server holds the
// exclusive one. Shared locks do not exclude each other, so two processes asking at once do not
// take one another for the server.
long LockHolder(std::string_view service) {
  const std::string fileName = SocketFileName(service);
  if (fileName.empty()) return 0;
  const int directory = OpenSocketDirectory(false);
  if (directory < 0) return 0;
  // Opened without O_CREAT, so asking about a service that was never served leaves no file behind.
  const int lock = ::openat(directory, LockFileName(fileName).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  ::close(directory);
  if (lock < 0) return 0;
  long holder = 0;
  if (::flock(lock, LOCK_SH | LOCK_NB) == 0) ::flock(lock, LOCK_UN);
  else if (errno == EWOULDBLOCK) holder = ReadHolder(lock);
  ::close(lock);
  return holder;
}

// Takes at most one chunk of 64 KiB a call; the rest stays in the socket for the next. The bytes
// may hold part of a frame or several, which the reader sorts out.
bool ReadAvailable(int socket, FrameReader& reader) {
  char chunk[kChunk];
  for (;;) {
    const ssize_t got = ::recv(socket, chunk, sizeof chunk, MSG_DONTWAIT);
    if (got > 0) {
      reader.Append(std::string_view(chunk, static_cast<std::size_t>(got)));
      return true;
    }
    if (got == 0) return false;
    if (errno == EINTR) continue;
    // Nothing to read just now still means an open connection.
    return errno == EAGAIN || errno == EWOULDBLOCK;
  }
}

// Sends first and looks at the deadline only when the socket is full, so a deadline of now, as a
// server's Answer gives, still sends what fits. After false, part of the bytes may have gone out.
bool SendAll(int socket, std::string_view bytes, Clock::time_point deadline) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE, which would
    // end the process by default.
    const ssize_t sent = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(sent));
      continue;
    }
    if (sent < 0 && errno == EINTR) continue;
    if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!WaitFor(socket, POLLOUT, deadline)) return false;
      continue;
    }
    return false;
  }
  return true;
}

bool WaitReadable(int socket, Clock::time_point deadline) { return WaitFor(socket, POLLIN, deadline); }

// Accepts -1, so cleanup code can pass a socket that was never opened.
void CloseSocket(int socket) {
  if (socket >= 0) ::close(socket);
}

}  // namespace win16::dde

namespace win16 {

std::string DdeSocketDirectory() { return RuntimeFolderPath("tabulon-dde"); }

// Null is answered here because a string_view cannot be made from a null pointer.
long DdeServiceProcess(LPCSTR service) { return service == nullptr ? 0 : dde::LockHolder(service); }

}  // namespace win16
