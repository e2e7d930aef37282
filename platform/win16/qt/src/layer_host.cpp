/*
 * Serves the Windows layer's event sources from whichever Qt event loop is running. Each
 * descriptor gets a socket notifier; when one fires, the host's pump runs with the notifiers off,
 * the set is matched again and the innermost wait is ended. The host pointer, loop pointer and
 * watch are shared without a lock, so calls belong on the thread that runs Qt.
 */
#include "layer_host.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>
#include <map>
#include <set>
#include <vector>

namespace win16ui {
namespace {

const Win16UiHost* attached = nullptr;
// The innermost wait's loop, which lives on the stack of WaitInEventLoop; null when nothing waits.
QEventLoop* waitingLoop = nullptr;

std::vector<int> HostDescriptors() {
  std::vector<int> fds(16);
  for (;;) {
    // The count may exceed the room given: 20 sources for 16 slots enlarge the buffer to 20 and
    // ask again.
    const size_t count = attached->eventSourceDescriptors(fds.data(), fds.size());
    if (count <= fds.size()) {
      fds.resize(count);
      return fds;
    }
    fds.resize(count);
  }
}

class SourceWatch {
 public:
  void Sync() {
    if (attached == nullptr || QCoreApplication::instance() == nullptr) return;
    const std::vector<int> fds = HostDescriptors();
    const std::set<int> wanted(fds.begin(), fds.end());
    for (auto it = notifiers_.begin(); it != notifiers_.end();) {
      if (wanted.count(it->first) == 0) {
        // Its own signal may be what runs now.
        it->second->setEnabled(false);
        it->second->deleteLater();
        it = notifiers_.erase(it);
      } else {
        ++it;
      }
    }
    for (const int fd : wanted) {
      if (notifiers_.count(fd) != 0) continue;
      auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read);
      // A source found during a pump, by a nested wait for example, starts switched off; Serve
      // enables it at the end.
      notifier->setEnabled(!pumping_);
      QObject::connect(notifier, &QSocketNotifier::activated, notifier, [this] { Serve(); });
      notifiers_[fd] = notifier;
    }
  }

 private:
  // A handler may itself wait (a box of its own): the notifiers rest until
  // the pump is over, so that no handler runs inside another.
  void Serve() {
    if (pumping_) return;
    pumping_ = true;
    for (auto& entry : notifiers_) entry.second->setEnabled(false);
    attached->pumpEventSources(0);
    pumping_ = false;
    Sync();
    for (auto& entry : notifiers_) entry.second->setEnabled(true);
    WakeWaitingLoop();
  }

  std::map<int, QSocketNotifier*> notifiers_;
  bool pumping_ = false;
};

SourceWatch& Watch() {
  static SourceWatch* watch = new SourceWatch;  // lives as long as the application
  return *watch;
}

}  // namespace

void AttachHost(const Win16UiHost* host) { attached = host; }
const Win16UiHost* Host() { return attached; }

void WatchEventSources() { Watch().Sync(); }

void WaitInEventLoop(int timeoutMs) {
  WatchEventSources();
  QEventLoop loop;
  QEventLoop* outer = waitingLoop;
  waitingLoop = &loop;
  // The loop is the timer's context, so a wait that ends early leaves no timer calling a destroyed
  // loop.
  if (timeoutMs >= 0) QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
  loop.exec();
  // Restores the outer wait, so a nested one leaves no pointer to its dead loop.
  waitingLoop = outer;
}

void WakeWaitingLoop() {
  if (waitingLoop != nullptr) waitingLoop->quit();
}

void RequestClose(std::uint16_t window) {
  if (attached == nullptr) return;
  attached->closeRequested(window);
  WatchEventSources();
  WakeWaitingLoop();
}

void SendDialogCommand(std::uint16_t dialog, std::uint16_t id) {
  if (attached == nullptr) return;
  attached->dialogCommand(dialog, id);
  WatchEventSources();
}

}  // namespace win16ui
