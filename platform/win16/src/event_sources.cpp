// The registry of event sources and the poll() that serves them.
#include "win16/event_sources.h"

#include <poll.h>

#include <cerrno>
#include <utility>

namespace win16 {
namespace {

struct EventSource {
  EventSourceId id;
  int fd;
  std::function<void()> onReadable;
};

std::vector<EventSource>& Sources() {
  static std::vector<EventSource> sources;
  return sources;
}

EventSourceId NextId() {
  static EventSourceId last = 0;
  if (++last <= 0) last = 1;  // wraps past 0 after two thousand million sources
  return last;
}

bool IsRegistered(EventSourceId id) {
  for (const EventSource& source : Sources())
    if (source.id == id) return true;
  return false;
}

}  // namespace

EventSourceId AddEventSource(int fd, std::function<void()> onReadable) {
  const EventSourceId id = NextId();
  Sources().push_back({id, fd, std::move(onReadable)});
  return id;
}

void RemoveEventSource(EventSourceId id) {
  auto& sources = Sources();
  for (auto it = sources.begin(); it != sources.end(); ++it) {
    if (it->id == id) {
      sources.erase(it);
      return;
    }
  }
}

int PumpEventSources(int timeoutMs) {
  // A snapshot: handlers may add or remove sources while they run.
  std::vector<pollfd> watched;
  std::vector<EventSourceId> ids;
  for (const EventSource& source : Sources()) {
    watched.push_back({source.fd, POLLIN, 0});
    ids.push_back(source.id);
  }
  if (watched.empty()) return 0;

  int ready;
  do {
    ready = poll(watched.data(), watched.size(), timeoutMs < 0 ? -1 : timeoutMs);
  } while (ready < 0 && errno == EINTR);
  if (ready <= 0) return 0;

  int ran = 0;
  for (size_t i = 0; i < watched.size(); ++i) {
    if ((watched[i].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) == 0) continue;
    if (!IsRegistered(ids[i])) continue;  // removed by an earlier handler
    std::function<void()> handler;
    for (const EventSource& source : Sources())
      if (source.id == ids[i]) handler = source.onReadable;
    if (handler) {
      handler();
      ++ran;
    }
  }
  return ran;
}

std::vector<int> EventSourceDescriptors() {
  std::vector<int> fds;
  for (const EventSource& source : Sources()) fds.push_back(source.fd);
  return fds;
}

}  // namespace win16
