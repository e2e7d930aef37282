// The terminal back end: ncursesw, the 16 PC colours, the terminal's mouse.
// Code page 437 is drawn as Unicode where the locale is UTF-8; elsewhere the
// frames take the terminal's own line-drawing set and the other characters
// their nearest ASCII.  A terminal smaller than the screen shows the part
// that holds the window on top.  The terminal is given back in its own state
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
#include "escape_keys.h"
#include "screenkit/cp437.h"
#include "screenkit/keys.h"
#include "textlayout.h"
#include "viewport.h"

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

bool LocaleIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// The terminal's own line-drawing character for a box-drawing character of
// code page 437 (double lines become single ones), or null for any other.
const cchar_t* LineDrawing(unsigned char c) {
  switch (c) {
    case 0xC4: case 0xCD: return WACS_HLINE;
    case 0xB3: case 0xBA: return WACS_VLINE;
    case 0xDA: case 0xC9: case 0xD5: case 0xD6: return WACS_ULCORNER;
    case 0xBF: case 0xBB: case 0xB8: case 0xB7: return WACS_URCORNER;
    case 0xC0: case 0xC8: case 0xD4: case 0xD3: return WACS_LLCORNER;
    case 0xD9: case 0xBC: case 0xBE: case 0xBD: return WACS_LRCORNER;
    case 0xC3: case 0xC6: case 0xC7: case 0xCC: return WACS_LTEE;
    case 0xB4: case 0xB5: case 0xB6: case 0xB9: return WACS_RTEE;
    case 0xC2: case 0xD1: case 0xD2: case 0xCB: return WACS_TTEE;
    case 0xC1: case 0xCF: case 0xD0: case 0xCA: return WACS_BTEE;
    case 0xC5: case 0xD8: case 0xD7: case 0xCE: return WACS_PLUS;
    default: return nullptr;
  }
}

class TerminalBackend : public Backend {
  using Clock = std::chrono::steady_clock;
  static constexpr auto kQuietPoll = std::chrono::milliseconds(8);
  static constexpr auto kClockLook = std::chrono::microseconds(100);
  static constexpr long long kQuietPollsMax = 1 << 20;
  // How long the rest of an escape sequence may take to come after its Esc:
  // the terminal sends it in one piece, a person types nothing that fast.
  static constexpr int kSequenceWaitMs = 25;

 public:
  // The terminal is taken over only when there is something to show or a
  // key to read: a program that prints a message and ends before its first
  // window leaves the terminal, and the message, as they are.
  bool open() override {
    std::setlocale(LC_ALL, "");
    utf8_ = LocaleIsUtf8();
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

  void close() override {
    // The terminal's last row is where the cursor goes once it is given
    // back: on a terminal that keeps the screen (no alternate screen), what
    // the program prints next would run into the note there.
    if (g_screen && !view_.whole) {
      move(LINES - 1, 0);
      clrtoeol();
      refresh();
    }
    RestoreTerminal();
  }

  void present(const Frame& frame) override {
    if (!g_screen && (Blank(frame.cells, frame.rows * frame.cols) || !Start())) return;
    if (frame.cells != last_.data()) {
      last_.assign(frame.cells, frame.cells + frame.rows * frame.cols);
      last_frame_ = frame;
      last_frame_.cells = last_.data();
    }
    const View view = ViewFor(frame.rows, frame.cols, LINES, COLS, frame.focus, frame.cursor, frame.chosen);
    // What was shown elsewhere on the terminal would stay behind.
    if (view.top != view_.top || view.left != view_.left || view.whole != view_.whole) erase();
    view_ = view;
    for (int r = 0; r < view.rows; ++r)
      for (int c = 0; c < view.cols; ++c) Draw(r, c, frame.cells[(view.top + r) * frame.cols + view.left + c]);
    if (!view.whole) ShowNote(view);
    const int row = frame.cursor.row - view.top, col = frame.cursor.col - view.left;
    if (frame.cursor.visible && row >= 0 && row < view.rows && col >= 0 && col < view.cols) {
      curs_set(frame.cursor.shape == 2 ? 2 : 1);
      move(row, col);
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
      unsigned k = 0;
      if (rc == KEY_CODE_YES) {
        if (ch == KEY_RESIZE) {
          // Shown again at the new size.
          clear();
          view_ = View{};
          if (!last_.empty()) present(last_frame_);
          if (wait_ms >= 0) return event;
          continue;
        }
        if (ch == KEY_MOUSE) {
          MEVENT m;
          if (getmouse(&m) == OK && (m.bstate & (BUTTON1_PRESSED | BUTTON1_CLICKED)) && view_.shown &&
              m.y < view_.rows && m.x < view_.cols) {
            event.kind = Event::Kind::Mouse;
            event.row = m.y + view_.top;
            event.col = m.x + view_.left;
            return event;
          }
          continue;
        }
        k = FunctionKey(ch);
      } else if (ch == 27) {
        k = EscapeKey(wait_ms);
      } else {
        k = CharacterKey(ch);
      }
      // A key typed while nothing of the screen can be shown would go to a
      // window that nobody sees.
      if (k == 0 || !view_.shown) continue;
      event.kind = Event::Kind::Key;
      event.key = k;
      return event;
    }
  }

  // An Esc, and what follows it at once: a sequence that the terminal's
  // description does not list (ncurses hands those over byte by byte) is
  // read whole, so that it is not taken for Esc and then text.  Esc alone,
  // or before a key of its own, is Esc; a sequence the kit does not know
  // gives 0 and is dropped.
  unsigned EscapeKey(int wait_ms) {
    std::string after;
    int wait = 0;  // what came with the Esc is there already
    unsigned result = key::Esc;
    for (;;) {
      timeout(wait);
      wint_t ch = 0;
      const int rc = get_wch(&ch);
      if (rc == OK && ch < 0x80) {
        after += static_cast<char>(ch);
        const EscapeRead read = ReadEscapeSequence(after);
        if (read == EscapeRead::More) {
          wait = kSequenceWaitMs;
          continue;
        }
        if (read == EscapeRead::Complete) result = DecodeEscapeSequence(after);
        else unget_wch(static_cast<wchar_t>(ch));  // Esc, then a key of its own
        break;
      }
      // Nothing more came, or what came is a key of its own.
      if (rc == KEY_CODE_YES) ungetch(static_cast<int>(ch));
      else if (rc == OK) unget_wch(static_cast<wchar_t>(ch));
      if (after.size() == 1) unget_wch(static_cast<wchar_t>(after[0]));  // Esc and [ or O as typed
      else if (after.size() > 1) result = 0;                              // a sequence cut short
      break;
    }
    timeout(wait_ms < 0 ? -1 : wait_ms);
    return result;
  }

  // Asks the terminal for the left button's presses, each on its own (no
  // waiting to see whether a click follows).
  static bool ReportPresses() {
    mmask_t old = 0;
    mouseinterval(0);
    return mousemask(BUTTON1_PRESSED | BUTTON1_CLICKED, &old) != 0;
  }

  void Draw(int row, int col, const Cell& cell) {
    attr_t attrs = 0;
    const short pair = PairFor(cell.attr, &attrs);
    wchar_t glyph[2] = {L' ', 0};
    if (utf8_) {
      if (cell.ch != 0) glyph[0] = static_cast<wchar_t>(Cp437ToUnicode(cell.ch));
    } else if (const cchar_t* line = LineDrawing(cell.ch)) {
      attr_t lineAttrs = 0;
      short linePair = 0;
      getcchar(line, glyph, &lineAttrs, &linePair, nullptr);
      attrs |= lineAttrs;
    } else {
      glyph[0] = static_cast<wchar_t>(static_cast<unsigned char>(Cp437ToAscii(cell.ch)));
    }
    cchar_t cc;
    setcchar(&cc, glyph, attrs, pair, nullptr);
    mvadd_wch(row, col, &cc);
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

  // The terminal's last row, in reverse video: what of the screen is cut.
  // Where nothing of the screen can be shown, the note takes the rows it
  // needs from the top.
  void ShowNote(const View& view) {
    attrset(A_REVERSE);
    int row = view.shown ? LINES - 1 : 0;
    const int width = view.shown ? COLS : (COLS > 1 ? COLS - 1 : 1);
    for (const LineSpan& line : LayOut(view.note, width)) {
      if (row >= LINES) break;
      mvaddnstr(row, 0, view.note.c_str() + line.start, line.length);
      for (int c = line.length; c < COLS; ++c) mvaddch(row, c, ' ');
      ++row;
    }
    attrset(A_NORMAL);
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
  Frame last_frame_;
  View view_;
  bool utf8_ = true;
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
