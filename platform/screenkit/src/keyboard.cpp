#include <cstdio>
#include <deque>

#include "core.h"
#include "screenkit/keyboard.h"
#include "screenkit/keys.h"

using namespace screenkit::detail;

namespace {

std::deque<Event>& Waiting() {
  static std::deque<Event> waiting;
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
  if (!RunningSed() && !core().stack.empty()) {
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

bool NextEvent(int wait_ms, Event* event) {
  if (!Waiting().empty()) {
    *event = Waiting().front();
    Waiting().pop_front();
    return true;
  }
  if (!core().backend) return false;
  Event e = core().backend->next_event(wait_ms);
  if (e.kind == Event::Kind::None) return false;
  *event = e;
  return true;
}

}  // namespace

unsigned kb_Read() {
  Refresh();
  if (core().key_watch) core().key_watch();
  for (;;) {
    Event event;
    if (!NextEvent(-1, &event)) {
      if (!core().backend || !core().backend->interactive()) return NoMoreKeys();
      continue;
    }
    unsigned k = 0;
    if (event.kind == Event::Kind::Mouse) {
      if (!MouseToKey(event, &k)) continue;
      Refresh();
      return k;
    }
    if (event.key == key::Ins) core().insert = !core().insert;
    return event.key;
  }
}

bool kb_CheckWait(unsigned wait) {
  Refresh();
  if (!Waiting().empty()) return true;
  Event event;
  if (!NextEvent(static_cast<int>(wait) * 10, &event)) return false;
  Waiting().push_back(event);
  return true;
}

void kb_Clear() {
  Waiting().clear();
  Event event;
  while (NextEvent(0, &event)) {
  }
}

bool kb_GetInsert() { return core().insert; }
void kb_SetInsert(bool on) { core().insert = on; }

int hard_InitMouse() { return core().backend && core().backend->init_mouse() ? 1 : 0; }
void sedwin_MouseInit() { core().mouse_on = true; }
bool kb_MouseOn() { return core().mouse_on; }
