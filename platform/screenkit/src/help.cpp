/*
 * Reads a help file made of an index and numbered topics, and lets the user move between topics by
 * links. help_Init loads the index and finds the first topic; help_Show looks up a chapter and
 * paragraph, then loops between help_ReadTopic and the display function. That function's answer
 * steers the loop: 0 ends it, a negative value goes back, a positive one is the next topic.
 * help_Xref, the default display, turns the links into menu fields and returns such an answer.
 */
#include "screenkit/help.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "screenkit/keyboard.h"
#include "screenkit/keys.h"
#include "screenkit/menu.h"
#include "screenkit/sed.h"

namespace {

// A line read may be at most this long, its line end included.
constexpr int kLineSize = 100;
// Topics that Backspace can go back through.
constexpr size_t kHistory = 21;

struct IndexEntry {
  int chapter, paragraph, topic;
};

// One state serves the whole program. The two offsets are file positions of topic headers, and a
// first_offset of -1 means that no topic was found.
struct HelpState {
  std::FILE* file = nullptr;
  help_fptr display = nullptr;
  unsigned size = 4000;
  hxd_struct hxd;
  std::vector<IndexEntry> index;
  long first_offset = -1;
  long last_offset = -1;
  int last_topic = 0;
  std::deque<int> shown;
  bool ready = false;
};

HelpState& State() {
  static HelpState state;
  return state;
}

bool ReadLine(std::FILE* file, char* line) { return std::fgets(line, kLineSize, file) != nullptr; }

bool IsComment(const char* line) { return line[0] == '.' && line[1] == '!'; }

// A header's topic number, or 0 when the line is no header.
int HeaderNumber(const char* line) {
  // strtol gives 0 where no digits follow the dot, so such a line is no header. ".12" gives 12.
  if (line[0] != '.' || IsComment(line)) return 0;
  long n = std::strtol(line + 1, nullptr, 10);
  return n > 0 && n < 1000000 ? static_cast<int>(n) : 0;
}

void ChopLineEnd(std::string& text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
}

}  // namespace

// Reads on from the file's current position. Returns 0 on success, 2 for a null file or when help
// is already open, and 3 when the index lacks its opening or closing "%%" line. The file must stay
// open while help is in use, because help_ReadTopic seeks in it.
int help_Init(std::FILE* file, help_fptr display, unsigned size, const hxd_struct* hxd) {
  HelpState& st = State();
  if (!file || st.ready) return 2;
  char line[kLineSize];
  bool started = false;
  while (!started && ReadLine(file, line)) started = line[0] == '%' && line[1] == '%';
  if (!started) return 3;
  // Collected in a local vector, so that an index without its end leaves the state as it was.
  std::vector<IndexEntry> index;
  bool ended = false;
  while (!ended && ReadLine(file, line)) {
    if (line[0] == '%' && line[1] == '%') {
      ended = true;
      break;
    }
    if (line[0] == '!') continue;
    IndexEntry e{};
    // "3,2:45" maps chapter 3, paragraph 2 to topic 45. A line that does not give three numbers is
    // skipped.
    if (std::sscanf(line, "%d,%d:%d", &e.chapter, &e.paragraph, &e.topic) == 3) index.push_back(e);
  }
  if (!ended) return 3;
  st.first_offset = -1;
  for (;;) {
    // Taken before the read, so that it is the offset of the header's first byte and a later seek
    // reads the header again.
    long at = std::ftell(file);
    if (!ReadLine(file, line)) break;
    if (HeaderNumber(line) > 0) {
      st.first_offset = at;
      break;
    }
  }
  st.file = file;
  st.display = display ? display : help_Xref;
  st.size = size ? size : 4000;
  st.hxd = hxd ? *hxd : hxd_struct{};
  st.index = std::move(index);
  st.last_offset = st.first_offset;
  st.last_topic = 0;
  st.shown.clear();
  st.ready = true;
  return 0;
}

// Forgets the file without closing it; that stays with the caller. Afterwards help_Init can be
// called again.
void help_Close() { State() = HelpState{}; }

int help_Lookup(int chapter, int paragraph) {
  const HelpState& st = State();
  // An exact match comes first; failing that, the chapter's entry with paragraph 0 stands in for
  // it. Among duplicates the earliest entry wins, and 0 means that nothing was found.
  for (const IndexEntry& e : st.index)
    if (e.chapter == chapter && e.paragraph == paragraph) return e.topic;
  for (const IndexEntry& e : st.index)
    if (e.chapter == chapter && e.paragraph == 0) return e.topic;
  return 0;
}

bool help_ReadTopic(int topic, help_page* page) {
  HelpState& st = State();
  if (!st.ready || st.first_offset < 0 || topic <= 0 || !page) return false;
  // Topics stand in ascending order: the search goes on from the last one
  // found, or starts again at the first.
  long from = (st.last_topic > 0 && topic >= st.last_topic) ? st.last_offset : st.first_offset;
  // With topic 40 found last, a request for 55 starts at the header of 40, while one for 12 starts
  // at the first topic. Asking for 40 again finds it on the first read.
  if (std::fseek(st.file, from, SEEK_SET) != 0) return false;
  char line[kLineSize];
  long found = -1;
  for (;;) {
    long at = std::ftell(st.file);
    if (!ReadLine(st.file, line)) return false;
    int n = HeaderNumber(line);
    if (n == topic) {
      found = at;
      break;
    }
    // In ascending order a larger number means that the topic is missing. The page and the
    // remembered position are still untouched here.
    if (n > topic) return false;
  }
  st.last_offset = found;
  st.last_topic = topic;
  page->topic = topic;
  page->title.clear();
  page->text.clear();
  page->hxd = &st.hxd;
  bool have_title = false;
  unsigned count = 0;
  bool full = false;
  while (ReadLine(st.file, line)) {
    if (IsComment(line)) continue;
    // The first line after the header that is no comment is the title. If another header comes at
    // once, the page stays empty but still counts as found.
    if (!have_title) {
      if (line[0] == '.') break;
      page->title = line;
      ChopLineEnd(page->title);
      have_title = true;
      continue;
    }
    if (line[0] == '.') break;
    size_t length = std::strlen(line);
    // The text stays below st.size bytes, CRs included: with 4000, a line of 60 after 3950 is
    // refused. `full` then keeps out shorter lines that would still fit, so the text has no gap in
    // its middle.
    if (full || count + length >= st.size) {
      full = true;
      continue;
    }
    count += static_cast<unsigned>(length);
    page->text += line;
  }
  // Every CR LF becomes a line feed, also one whose LF came in the next read
  // of a line longer than a read.
  std::string& text = page->text;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) text[kept++] = text[i];
  text.resize(kept);
  return true;
}

void help_Show(int chapter, int paragraph) {
  HelpState& st = State();
  if (!st.ready) return;
  int topic = help_Lookup(chapter, paragraph);
  while (topic > 0) {
    help_page page;
    if (!help_ReadTopic(topic, &page)) return;
    int next = st.display(&page);
    if (next == 0) return;
    if (next < 0) {
      // Nothing to go back to: the same topic is shown again.
      if (st.shown.empty()) continue;
      topic = st.shown.back();
      st.shown.pop_back();
      continue;
    }
    // Only a topic left by a link is remembered. The list is not cleared between calls, so
    // Backspace can reach topics from an earlier help_Show.
    st.shown.push_back(topic);
    if (st.shown.size() > kHistory) st.shown.pop_front();
    topic = next;
  }
}

// --- The help window ----------------------------------------------------------

namespace {

void LinkKey(sed_type sed) {
  unsigned k = kb_Read();
  field_type field = sed_GetField(sed, sed_GetFieldNo(sed));
  switch (k) {
    case key::Esc:
      sed_SetBaton(sed, 0);
      sed_ToggleExit(sed);
      return;
    case key::Backspace:
      sed_SetBaton(sed, -1);
      sed_ToggleExit(sed);
      return;
    case key::Enter:
    case key::MouseHere: {
      const char* target = field_GetData(field, 1);
      // Data item 1 is the topic number as text, as help_Xref passes it; item 0 is the unused
      // prompt.
      int topic = target ? std::atoi(target) : 0;
      sed_SetBaton(sed, topic > 0 ? topic : 0);
      sed_ToggleExit(sed);
      return;
    }
    case key::Home: sed_GotoFirstField(sed); return;
    case key::End: sed_GotoLastField(sed); return;
    default: break;
  }
  if (inter_field_grid(sed, static_cast<int>(k))) return;
  if (ascii(k) >= ' ') {
    int found = sed_SearchMerge(sed, static_cast<char>(ascii(k)));
    if (found >= 0) sed_GotoField(sed, found);
  }
}

const field_funcs_struct kLinkFuncs = {stdNoCur_fenter, std_fexit, LinkKey, nullptr, nullptr, 0};

// "%%" shows a percent sign; a lone conversion has no argument here and
// shows as it stands.
void Percent(const std::string& text, size_t* at, size_t end, std::string& out) {
  // The layout reader turns "%%" back into one percent sign. So both "50%" and "50%%" in a topic
  // come out as "50%%" here and are shown as "50%".
  out += "%%";
  if (*at + 1 < end && text[*at + 1] == '%') ++*at;
}

// The topic text as layout text, its links made into fields.  Each link
// takes its variable, its functions and two data items (no prompt, and its
// topic number): a link field is "@fd2[...]".
std::string LayoutOf(const std::string& text, std::vector<std::string>& targets) {
  // "@12[Setup]" becomes "@fd2[Setup]" and adds "12" to targets, so the order of targets is the
  // order of the fields.
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '%') {
      Percent(text, &i, text.size(), out);
      continue;
    }
    if (c != '@' || i + 1 >= text.size()) {
      out += c;
      continue;
    }
    char next = text[i + 1];
    if (next == '@' || next == '[' || next == 'c' || next == 'p') {
      out += c;
      out += next;
      ++i;
      continue;
    }
    size_t j = i + 1;
    int number = 0;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') {
      // Further digits are read but no longer added once the number reaches 1000000, which keeps
      // the int from overflowing.
      if (number < 1000000) number = number * 10 + (text[j] - '0');
      ++j;
    }
    if (j >= text.size() || text[j] != '[') {
      // No link after all: the at sign is doubled to show as itself, and since `i` has not moved,
      // the digits after it are copied as plain text.
      out += "@@";
      continue;
    }
    size_t close = text.find(']', j);
    // A link without its closing bracket runs to the end of the text.
    if (close == std::string::npos) close = text.size();
    out += "@fd2[";
    for (size_t k = j + 1; k < close; ++k) {
      if (text[k] == '%') {
        Percent(text, &k, close, out);
        continue;
      }
      // Inside a field template a bare '#' would be an input position and '@' an escape, so both
      // are quoted.
      if (text[k] == '#' || text[k] == '@') out += '@';
      out += text[k];
    }
    out += ']';
    targets.push_back(std::to_string(number));
    i = close;
  }
  return out;
}

}  // namespace

int help_Xref(const help_page* page) {
  if (!page) return 0;
  const hxd_struct hxd = page->hxd ? *page->hxd : hxd_struct{};
  std::vector<std::string> targets;
  std::string layout = LayoutOf(page->text, targets);
  std::vector<MenuArg> args;
  // Four arguments go in for each link, in the order in which LayoutReader::Field takes them. The
  // arguments point into the strings of `targets`, which therefore must not change until the menu
  // is built.
  for (const std::string& target : targets) {
    args.push_back(MenuArg());
    args.push_back(MenuArg::Funcs(&kLinkFuncs));
    args.push_back(MenuArg());
    args.push_back(MenuArg::Text(target.c_str()));
  }
  menu_type menu = menu_Open();
  menu_vPrintf(menu, layout.c_str(), std::span<const MenuArg>(args.data(), args.size()));
  menu_Flush(menu);
  sed_type sed = sed_ReallyOpen(menu, sedwin_Class);
  sed_SetColors(sed, hxd.reg, hxd.reg, hxd.sel);
  for (int i = 0; i < sed_GetFieldCount(sed); ++i) menu_MarkField(menu, i, hxd.link, hxd.sel);
  win_SetBorder(sed, hxd.bd ? hxd.bd : bd_xref);
  bord_SetAttr(sed, hxd.border);
  bord_SendMsg(sed, BDM_SETTITLE, const_cast<char*>(page->title.c_str()), nullptr);
  sed_SetHeight(sed, 22);
  sed_SetWidth(sed, 78);
  bord_SetPosition(sed, 0, 0);
  sed_SetCursorType(sed, CURSOR_NONE);
  // A press on a link shows its topic.
  sed_SetMouse(sed, sedmou_Track);
  sed_Draw(sed);
  int result = 0;
  if (sed_GetFieldCount(sed) > 0) {
    result = win_Go(sed);
  } else {
    // A topic without links: its text can still be moved through.
    const int last_top = std::max(0, menu_GetRows(menu) - sed_GetHeight(sed));
    // last_top is the highest scroll row: 50 rows in a window of 22 give 28, and a text that fits
    // gives 0. Leaving by Esc keeps the result at 0.
    for (;;) {
      unsigned k = kb_Read();
      if (k == key::Esc) break;
      if (k == key::Backspace) {
        result = -1;
        break;
      }
      int top = sed->scroll_row;
      if (k == key::Down) ++top;
      if (k == key::Up) --top;
      if (k == key::PgDn) top += sed_GetHeight(sed);
      if (k == key::PgUp) top -= sed_GetHeight(sed);
      if (k == key::Home) top = 0;
      if (k == key::End) top = last_top;
      // Brings a step past either end back into range: with last_top 28 and height 22, PgDn from
      // row 20 asks for 42 and gets 28.
      top = std::clamp(top, 0, last_top);
      if (top != sed->scroll_row) {
        sed->scroll_row = top;
        bord_SendMsg(sed, BDM_SCROLL, nullptr, nullptr);
        sed_Draw(sed);
      }
    }
  }
  obj_Close(sed);
  return result;
}
