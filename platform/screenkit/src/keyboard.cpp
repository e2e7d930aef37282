#include <cstdio>
#include <deque>

#include "core.h"
#include "screenkit/headless.h"
#include "screenkit/keyboard.h"
#include "screenkit/keys.h"

using namespace screenkit::detail;

namespace {

// Keys read from the back end but not yet handed out (kb_CheckWait looks
// ahead); mouse presses are already turned into their keys here.
std::deque<unsigned>& Waiting() {
  static std::deque<unsigned> waiting;
  return waiting;
}

// Turns a mouse press into the running window's key, or nothing.
bool MouseToKey(const Event& event, unsigned* key) {
  sed_type sed = RunningSed();
  if (!core().mouse_on || !sed || !sed->mouse) return false;
  mev_struct mev{event.row, event.col};
  unsigned k = sed->mouse(sed, &mev);
  if (k == 0) return false;
  *key = k;
  return true;
}

// A window waits for a key that cannot come: it gets Esc, and when it is a
// plain message (no window is being run) its text goes to standard error so
// that whoever runs the program sees it.
unsigned NoMoreKeys() {
  const bool headless = !core().backend || !core().backend->interactive();
  if (headless && !RunningSed() && !core().stack.empty()) {
    win_type top = core().stack.back();
    if (!top->told) {
      top->told = true;
      std::string text = WindowText(top);
      std::fputs(text.c_str(), stderr);
      std::fflush(stderr);
    }
  }
  return key::Esc;
}

// The next key within wait_ms (-1: as long as it takes).  Presses that no
// window takes are passed by, so a waiting key is always a real one.
bool NextKey(int wait_ms, unsigned* key) {
  if (!Waiting().empty()) {
    *key = Waiting().front();
    Waiting().pop_front();
    return true;
  }
  if (!core().backend) return false;
  for (;;) {
    Event e = core().backend->next_event(wait_ms);
    if (e.kind == Event::Kind::None) return false;
    if (e.kind == Event::Kind::Key) {
      *key = e.key;
      return true;
    }
    if (MouseToKey(e, key)) {
      Refresh();
      return true;
    }
    if (wait_ms > 0) wait_ms = 0;
  }
}

}  // namespace

unsigned kb_Read() {
  Refresh();
  if (core().key_watch) core().key_watch();
  unsigned k = 0;
  // No key at all: the keys have run out (or the terminal has gone).
  if (!NextKey(-1, &k)) return NoMoreKeys();
  if (k == key::Ins) core().insert = !core().insert;
  return k;
}

namespace {

// kb_CheckWait when the back end must be asked.  Kept apart, so that the
// quiet poll does not pay for what this needs.
[[gnu::noinline]] bool CheckWaitAsking(unsigned wait) {
  Core& k = core();
  k.quiet_polls = 0;
  Refresh();
  if (!Waiting().empty()) return true;
  unsigned key = 0;
  if (!NextKey(static_cast<int>(wait) * 10, &key)) {
    if (wait == 0 && k.backend) k.quiet_polls = k.backend->quiet_polls();
    return false;
  }
  Waiting().push_back(key);
  return true;
}

}  // namespace

bool kb_CheckWait(unsigned wait) {
  Core& k = core();
  // The poll that a conversion makes after every record: with nothing to
  // show and the back end sure that no key can be waiting, it costs no more
  // than this test.  (A quiet count is only ever given with no key waiting,
  // and asking again ends it.)
  if (wait == 0 && k.quiet_polls > 0 && !k.dirty) {
    --k.quiet_polls;
    return false;
  }
  return CheckWaitAsking(wait);
}

void kb_Clear() {
  Waiting().clear();
  unsigned k;
  while (NextKey(0, &k)) {
  }
}

bool kb_KeysCanCome() {
  if (!Waiting().empty()) return true;
  Backend* backend = core().backend.get();
  return backend && (backend->interactive() || screenkit::headless::pending() > 0);
}

bool kb_GetInsert() { return core().insert; }
void kb_SetInsert(bool on) { core().insert = on; }

int hard_InitMouse() { return core().backend && core().backend->init_mouse() ? 1 : 0; }
void sedwin_MouseInit() { core().mouse_on = true; }
bool kb_MouseOn() { return core().mouse_on; }
