/*
 * Provides a back end without a terminal, fed by a queue of pushed keys and mouse presses, and
 * functions that read the composed screen back. Events go from push_key or push_mouse through the
 * queue to next_event. The cell readers call Compose first, so they see pending changes without a
 * frame being presented.
 */
#include <deque>
#include <limits>

#include "core.h"
#include "screenkit/cp437.h"
#include "screenkit/headless.h"
#include "screenkit/keys.h"

namespace screenkit::detail {

namespace {

std::deque<Event>& Queue() {
  static std::deque<Event> queue;
  return queue;
}
long g_colors = 16;
// The cursor of the last frame presented; cursor() reads it after a Refresh.
CursorState g_cursor;

class HeadlessBackend : public Backend {
 public:
  bool open() override { return true; }
  void close() override {}
  void present(const Frame& frame) override { g_cursor = frame.cursor; }
  // The wait is ignored: an empty queue answers at once with a default Event.
  Event next_event(int) override {
    if (Queue().empty()) return Event{};
    Event e = Queue().front();
    Queue().pop_front();
    return e;
  }
  void bell() override {}
  bool init_mouse() override { return true; }
  long colors() override { return g_colors; }
  bool interactive() override { return false; }
  // Nothing but a test's push can put a key in the queue, and that ends the
  // quiet (push_key below).
  long quiet_polls() override { return Queue().empty() ? std::numeric_limits<long>::max() : 0; }
};

}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

}  // namespace screenkit::detail

namespace screenkit::headless {

using namespace screenkit::detail;

void set_colors(long colors) { g_colors = colors; }

void push_key(unsigned k) {
  Event e;
  e.kind = Event::Kind::Key;
  e.key = k;
  Queue().push_back(e);
  // Without this, kb_CheckWait would go on counting down the huge quiet count and not look at the
  // queue.
  core().quiet_polls = 0;
}

void push_keys(std::initializer_list<unsigned> keys) {
  for (unsigned k : keys) push_key(k);
}

void push_mouse(int row, int col) {
  Event e;
  e.kind = Event::Kind::Mouse;
  e.row = row;
  e.col = col;
  Queue().push_back(e);
  core().quiet_polls = 0;
}

std::size_t pending() { return Queue().size(); }
void clear_queue() { Queue().clear(); }

unsigned char cell_char(int row, int col) {
  Compose();
  if (row < 0 || row >= DISP_HEIGHT || col < 0 || col >= DISP_WIDTH) return 0;
  return core().cells[row][col].ch;
}

std::uint8_t cell_attr(int row, int col) {
  Compose();
  if (row < 0 || row >= DISP_HEIGHT || col < 0 || col >= DISP_WIDTH) return 0;
  return core().cells[row][col].attr;
}

std::string row_text(int row, int col, int length) {
  Compose();
  std::string out;
  if (row < 0 || row >= DISP_HEIGHT) return out;
  // A negative length reads to the right edge. With col -2 and length 5 the end is 3, so columns 0
  // to 2 are returned.
  int end = length < 0 ? DISP_WIDTH : std::min(DISP_WIDTH, col + length);
  for (int c = std::max(0, col); c < end; ++c) out += static_cast<char>(core().cells[row][c].ch);
  return out;
}

std::string screen_utf8() {
  std::string out;
  for (int r = 0; r < DISP_HEIGHT; ++r) {
    std::string line = row_text(r);
    // On a blank line find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole line is
    // erased.
    line.erase(line.find_last_not_of(' ') + 1);
    out += Cp437ToUtf8(line);
    out += '\n';
  }
  return out;
}

bool cursor(int* row, int* col) {
  Refresh();
  *row = g_cursor.row;
  *col = g_cursor.col;
  return g_cursor.visible;
}

unsigned bell_count() { return core().bells; }

void set_key_watch(void (*watch)()) { core().key_watch = watch; }

}  // namespace screenkit::headless
