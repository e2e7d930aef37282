// The registry of event sources and the poll() that serves them.
#include "win16/event_sources.h"

#include <poll.h>

#include <algorithm>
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
    const auto& sources = Sources();
    const auto found = std::find_if(sources.begin(), sources.end(),
                                    [id = ids[i]](const EventSource& source) { return source.id == id; });
    if (found == sources.end() || !found->onReadable) continue;  // removed by an earlier handler
    // A copy: the handler may remove its own source, and with it the original.
    const std::function<void()> handler = found->onReadable;
    handler();
    ++ran;
  }
  return ran;
}

std::vector<int> EventSourceDescriptors() {
  std::vector<int> fds;
  for (const EventSource& source : Sources()) fds.push_back(source.fd);
  return fds;
}

}  // namespace win16
