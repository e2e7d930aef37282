// The terminal back end: ncursesw, code page 437 drawn as Unicode, the 16 PC
// colours, the terminal's mouse.  The terminal is given back in its own state
// on every way out: disp_Close, exit, and the terminating signals.
#ifndef _XOPEN_SOURCE_EXTENDED
#define _XOPEN_SOURCE_EXTENDED 1
#endif
#include <langinfo.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "backend.h"
#include "screenkit/cp437.h"
#include "screenkit/keys.h"
#include "textlayout.h"

// Last: term.h names some capabilities as plain macros.
#include <curses.h>
#include <term.h>
#undef bell
#undef lines
#undef columns

namespace screenkit::detail {

namespace {

SCREEN* g_screen = nullptr;
bool g_handlers_installed = false;

void RestoreTerminal() {
  if (g_screen) {
    endwin();
    delscreen(g_screen);
    g_screen = nullptr;
  }
}

void OnSignal(int sig) {
  if (g_screen) endwin();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

void InstallHandlers() {
  if (g_handlers_installed) return;
  g_handlers_installed = true;
  std::atexit(RestoreTerminal);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE})
    std::signal(sig, OnSignal);
}

// PC colour numbers in curses' order.
constexpr short kPcToCurses[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                                  COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

class TerminalBackend : public Backend {
  using Clock = std::chrono::steady_clock;
  static constexpr auto kQuietPoll = std::chrono::milliseconds(8);
  static constexpr auto kClockLook = std::chrono::microseconds(100);
  static constexpr long long kQuietPollsMax = 1 << 20;

 public:
  // The terminal is taken over only when there is something to show or a
  // key to read: a program that prints a message and ends before its first
  // window leaves the terminal, and the message, as they are.
  bool open() override {
    std::setlocale(LC_ALL, "");
    // The PC's characters need a Unicode locale; terminals today take UTF-8
    // even where the environment names none.
    const char* codeset = nl_langinfo(CODESET);
    if (!codeset || (std::strcmp(codeset, "UTF-8") != 0 && std::strcmp(codeset, "utf8") != 0))
      std::setlocale(LC_CTYPE, "C.UTF-8");
    int err = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &err) != OK) return false;
    // A terminal that cannot place the cursor (TERM=dumb and the like)
    // cannot show a screen: the in-memory one serves instead.
    const char* cup = tigetstr(const_cast<char*>("cup"));
    if (!cup || cup == reinterpret_cast<const char*>(-1)) {
      del_curterm(cur_term);
      return false;
    }
    colour_ = tigetnum(const_cast<char*>("colors")) >= 8;
    // A terminal that reports mouse presses has the kmous capability.
    const char* kmous = tigetstr(const_cast<char*>("kmous"));
    mouse_capable_ = kmous && kmous != reinterpret_cast<const char*>(-1) && *kmous;
    del_curterm(cur_term);
    return true;
  }

  bool Start() {
    if (g_screen) return true;
    if (failed_) return false;
    InstallHandlers();
    g_screen = newterm(nullptr, stdout, stdin);
    if (!g_screen) {
      failed_ = true;
      return false;
    }
    set_term(g_screen);
    // cbreak rather than raw: Ctrl-C still stops the program (the terminal
    // is given back by the signal handler), as Ctrl-Break did on the PC.
    cbreak();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    set_escdelay(60);
    meta(stdscr, TRUE);
    colour_ = has_colors();
    if (colour_) {
      start_color();
      bright_ = COLORS >= 16;
      pairs_ = COLOR_PAIRS;
    }
    if (want_mouse_) ReportPresses();
    return true;
  }

  void close() override { RestoreTerminal(); }

  void present(const Cell* cells, int rows, int cols, const CursorState& cursor) override {
    if (!g_screen && (Blank(cells, rows * cols) || !Start())) return;
    if (cells != last_.data()) {
      last_.assign(cells, cells + rows * cols);
      last_rows_ = rows;
      last_cols_ = cols;
      last_cursor_ = cursor;
    }
    if (LINES < rows || COLS < cols) {
      ShowTooSmall(rows, cols);
      return;
    }
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < cols; ++c) {
        const Cell& cell = cells[r * cols + c];
        wchar_t glyph[2] = {static_cast<wchar_t>(Cp437ToUnicode(cell.ch)), 0};
        if (cell.ch == 0) glyph[0] = L' ';
        attr_t attrs = 0;
        short pair = PairFor(cell.attr, &attrs);
        cchar_t cc;
        setcchar(&cc, glyph, attrs, pair, nullptr);
        mvadd_wch(r, c, &cc);
      }
    }
    if (cursor.visible) {
      curs_set(cursor.shape == 2 ? 2 : 1);
      move(cursor.row, cursor.col);
    } else {
      curs_set(0);
    }
    refresh();
  }

  // A poll (no wait) that comes soon after one that asked the terminal and
  // found nothing answers at once: asking costs a read of the terminal, and a
  // program that polls after every record of a large file would spend its
  // time there.  Esc still comes through within kQuietPoll.
  Event next_event(int wait_ms) override {
    const Clock::time_point now = Clock::now();
    if (wait_ms == 0 && found_nothing_) {
      PacePolls(now);
      if (now - found_nothing_at_ < kQuietPoll) return Event{};
    }
    Event event = ReadEvent(wait_ms);
    found_nothing_ = wait_ms == 0 && event.kind == Event::Kind::None;
    if (found_nothing_) {
      found_nothing_at_ = last_clock_ = Clock::now();
      polls_between_clocks_ = 0;
    }
    return event;
  }

  // Even the clock costs more than a poll when polls come every few
  // nanoseconds: between two looks at it, as many polls go by unasked as
  // come in about kClockLook at the rate just seen.
  long quiet_polls() override { return found_nothing_ ? polls_between_clocks_ : 0; }

  void bell() override {
    if (g_screen) beep();
  }

  bool init_mouse() override {
    // Asked before anything is drawn: the mouse is switched on with the screen.
    want_mouse_ = true;
    if (!g_screen) return mouse_capable_;
    return ReportPresses();
  }

  long colors() override { return colour_ ? 16 : 2; }
  bool interactive() override { return true; }

 private:
  Event ReadEvent(int wait_ms) {
    Event event;
    if (!Start()) return event;
    timeout(wait_ms < 0 ? -1 : wait_ms);
    int interrupted = 0;
    for (;;) {
      wint_t ch = 0;
      errno = 0;
      int rc = get_wch(&ch);
      if (rc == ERR) {
        // A signal may cut a wait short; a terminal that has gone away
        // keeps failing, and then the wait ends.
        if (wait_ms < 0 && errno == EINTR && ++interrupted < 1000) continue;
        return event;
      }
      interrupted = 0;
      if (rc == KEY_CODE_YES) {
        if (ch == KEY_RESIZE) {
          // Shown again at the new size (or the size complaint instead).
          clear();
          if (!last_.empty()) present(last_.data(), last_rows_, last_cols_, last_cursor_);
          if (wait_ms >= 0) return event;
          continue;
        }
        if (ch == KEY_MOUSE) {
          MEVENT m;
          if (getmouse(&m) == OK && (m.bstate & (BUTTON1_PRESSED | BUTTON1_CLICKED))) {
            event.kind = Event::Kind::Mouse;
            event.row = m.y;
            event.col = m.x;
            return event;
          }
          continue;
        }
        unsigned k = FunctionKey(ch);
        if (k == 0) continue;
        event.kind = Event::Kind::Key;
        event.key = k;
        return event;
      }
      unsigned k = CharacterKey(ch);
      if (k == 0) continue;
      event.kind = Event::Kind::Key;
      event.key = k;
      return event;
    }
  }

  // Asks the terminal for the left button's presses, each on its own (no
  // waiting to see whether a click follows).
  static bool ReportPresses() {
    mmask_t old = 0;
    mouseinterval(0);
    return mousemask(BUTTON1_PRESSED | BUTTON1_CLICKED, &old) != 0;
  }

  short PairFor(std::uint8_t pc, attr_t* attrs) {
    int fg = pc & 0x0F, bg = (pc >> 4) & 0x07;
    if (!colour_) {
      // Monochrome: what the PC's monochrome adapter made of the attributes.
      if (bg != 0) *attrs |= A_REVERSE;
      if (fg & 8) *attrs |= A_BOLD;
      return 0;
    }
    short cfg = kPcToCurses[fg & 7];
    if (fg & 8) {
      if (bright_) cfg = static_cast<short>(cfg + 8);
      else *attrs |= A_BOLD;
    }
    short cbg = kPcToCurses[bg];
    // Bit 7 is a bright background where the terminal has the colours for it.
    const bool bright_bg = bright_ && (pc & 0x80);
    if (bright_bg) cbg = static_cast<short>(cbg + 8);
    int index = (bright_ ? (bg + (bright_bg ? 8 : 0)) * 16 + fg : bg * 8 + (fg & 7)) + 1;
    if (index >= pairs_) return 0;
    if (!made_[index]) {
      init_pair(static_cast<short>(index), cfg, cbg);
      made_[index] = true;
    }
    return static_cast<short>(index);
  }

  void ShowTooSmall(int rows, int cols) {
    erase();
    std::string text = "This terminal is " + std::to_string(COLS) + " columns by " + std::to_string(LINES) +
                       " rows; the program needs " + std::to_string(cols) + " by " + std::to_string(rows) +
                       ". Please make the window larger.";
    int row = 0;
    for (const LineSpan& line : LayOut(text, COLS > 1 ? COLS - 1 : 1)) {
      if (row >= LINES) break;
      mvaddnstr(row++, 0, text.c_str() + line.start, line.length);
    }
    curs_set(0);
    refresh();
  }

  static bool Blank(const Cell* cells, int count) {
    for (int i = 0; i < count; ++i)
      if (cells[i].ch != ' ' || cells[i].attr != 0x07) return false;
    return true;
  }

  static unsigned FunctionKey(wint_t ch) {
    switch (ch) {
      case KEY_UP: return key::Up;
      case KEY_DOWN: return key::Down;
      case KEY_LEFT: return key::Left;
      case KEY_RIGHT: return key::Right;
      case KEY_HOME: return key::Home;
      case KEY_END: return key::End;
      case KEY_PPAGE: return key::PgUp;
      case KEY_NPAGE: return key::PgDn;
      case KEY_IC: return key::Ins;
      case KEY_DC: return key::Del;
      case KEY_BACKSPACE: return key::Backspace;
      case KEY_ENTER: return key::Enter;
      case KEY_BTAB: return key::ShiftTab;
      default: break;
    }
    static constexpr unsigned kF[12] = {key::F1, key::F2, key::F3, key::F4,  key::F5,  key::F6,
                                        key::F7, key::F8, key::F9, key::F10, key::F11, key::F12};
    for (int n = 1; n <= 12; ++n)
      if (ch == static_cast<wint_t>(KEY_F(n))) return kF[n - 1];
    return 0;
  }

  static unsigned CharacterKey(wint_t ch) {
    switch (ch) {
      case 27: return key::Esc;
      case '\r':
      case '\n': return key::Enter;
      case 127:
      case 8: return key::Backspace;
      case '\t': return key::Tab;
      default: break;
    }
    if (ch < 32) return 0;
    if (ch < 127) return key::OfChar(static_cast<unsigned char>(ch));
    unsigned char pc = UnicodeToCp437(static_cast<char32_t>(ch));
    return pc ? pc : 0;
  }

  void PacePolls(Clock::time_point now) {
    using std::chrono::duration_cast;
    using std::chrono::nanoseconds;
    const long long elapsed = duration_cast<nanoseconds>(now - last_clock_).count();
    const long long polls = polls_between_clocks_ + 1;
    const long long look = duration_cast<nanoseconds>(kClockLook).count();
    long long next = elapsed > 0 ? polls * look / elapsed : polls * 2;
    if (next > polls * 2) next = polls * 2;  // grow step by step, so a slow poll is soon seen
    polls_between_clocks_ = static_cast<long>(next < kQuietPollsMax ? next : kQuietPollsMax);
    last_clock_ = now;
  }

  bool found_nothing_ = false;
  Clock::time_point found_nothing_at_;
  Clock::time_point last_clock_;
  long polls_between_clocks_ = 0;
  std::vector<Cell> last_;
  int last_rows_ = 0, last_cols_ = 0;
  CursorState last_cursor_;
  bool colour_ = false;
  bool failed_ = false;
  bool want_mouse_ = false;
  bool mouse_capable_ = false;
  bool bright_ = false;
  int pairs_ = 0;
  bool made_[512] = {};
};

}  // namespace

bool TerminalAvailable() { return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO); }

std::unique_ptr<Backend> MakeTerminalBackend() { return std::make_unique<TerminalBackend>(); }

}  // namespace screenkit::detail
