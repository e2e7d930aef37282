// The seam between the kit and what shows its screen: a terminal, or memory.
#pragma once

#include <cstdint>
#include <memory>

namespace screenkit::detail {

struct Cell {
  unsigned char ch = ' ';
  std::uint8_t attr = 0x07;
};

struct Event {
  enum class Kind { None, Key, Mouse } kind = Kind::None;
  unsigned key = 0;
  int row = 0, col = 0;
};

struct CursorState {
  bool visible = false;
  int row = 0, col = 0;
  int shape = 1;  // 1 ordinary, 2 half block
};

// A box of screen cells, edges included.
struct ScreenBox {
  bool valid = false;
  int top = 0, left = 0, bottom = 0, right = 0;
};

// What a back end shows: the cells, the cursor, the box of the window on
// top and that of the field chosen in it, which a terminal too small for the
// whole screen keeps in view.
struct Frame {
  const Cell* cells = nullptr;
  int rows = 0, cols = 0;
  CursorState cursor;
  ScreenBox focus;
  ScreenBox chosen;
};

class Backend {
 public:
  virtual ~Backend() = default;
  virtual bool open() = 0;
  virtual void close() = 0;
  virtual void present(const Frame& frame) = 0;
  // The next event within wait_ms milliseconds (-1: wait as long as it takes).
  virtual Event next_event(int wait_ms) = 0;
  virtual void bell() = 0;
  virtual bool init_mouse() = 0;
  virtual long colors() = 0;
  // Whether a wait for a key can ever end with a key from the user.
  virtual bool interactive() = 0;
  // Asked after a poll that found nothing: how many of the polls that follow
  // may answer "no key" without asking again.  A program that polls after
  // every record of a large file would otherwise spend its time asking.
  virtual long quiet_polls() = 0;
};

std::unique_ptr<Backend> MakeTerminalBackend();
std::unique_ptr<Backend> MakeHeadlessBackend();
bool TerminalAvailable();

}  // namespace screenkit::detail
