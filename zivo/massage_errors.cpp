#include "massage_errors.h"

#include "dos/harderr.h"
#include "massage_style.h"
#include "screenkit/headless.h"
#include "screenkit/kit.h"

#include <cstdio>
#include <string>
#include <vector>

const char* const error_table[kErrorCount] = {
    "Unable to open help file",
    "Input file not found",
    "Zivo does not recognize input as a DBF file",
    "Insufficient room on disk for output file",
    "Cannot output without first defining type",
    "No input file name has been entered",
    "Shorter lines must be less than 256 characters long",
    "Access denied to output file",
};

namespace {

constexpr int kMessageWrap = 20;
constexpr int kFrameInsideWidth = 30;

// The message, word-wrapped, with "Press ESC" one empty row below it.
sed_type open_message_window(const char* text) {
  menu_type menu = menu_Open();
  menu_SetWrapWidth(menu, kMessageWrap);
  menu_Printf(menu, "%s", text);
  const int rows = menu_RecalcSize(menu);
  menu_Printf(menu, "@p[%d,%d]Press ESC", rows + 1, 5);
  menu_Flush(menu);
  sed_type message = sed_ReallyOpen(menu, sedwin_Class);
  sed_SetColors(message, whchar, whchar, whchar);
  return message;
}

// The double-line frame around the message, centred on the screen.
sed_type open_frame_window(sed_type message) {
  menu_type menu = menu_Open();
  menu_Printf(menu, "@p[2,5]@fb[]", nullptr, &box_funcs, message);
  menu_Flush(menu);
  sed_type frame = sed_ReallyOpen(menu, sedwin_Class);
  sed_SetColors(frame, whchar, whchar, whchar);
  win_SetBorder(frame, bd_2);
  pop_SetParms(frame, -1, -1, -1, kFrameInsideWidth);
  sed_SetCursorType(frame, CURSOR_NONE);
  return frame;
}

}  // namespace

sed_type open_error_window(std::int16_t number) {
  sed_type frame = open_frame_window(open_message_window(error_table[number]));
  sed_Draw(frame);
  return frame;
}

namespace {

void print_error_to(std::FILE* stream, const char* text) {
  std::fprintf(stream, "Zivo (for Tabulon) error\n%s\n", text);
  std::fflush(stream);
}

// The failures waiting for the screen to close.  What a run leaves in it
// without printing it (the interactive run on a terminal) goes to standard
// error as the program ends, once the terminal has been given back.
struct FailureRecord {
  bool kept = false;  // a batch run's: window messages too
  std::vector<std::string> failures;
  void print() {
    for (const std::string& text : failures) print_error_to(stderr, text.c_str());
    failures.clear();
  }
  ~FailureRecord() { print(); }
};
FailureRecord record;

}  // namespace

void print_error(const char* text) { print_error_to(stdout, text); }

void keep_failure_record(bool keep) { record.kept = keep; }

void note_failure(const std::string& text) {
  // On a terminal the screen owns it until it closes: a line written there
  // now would run through the screen.
  if (record.kept || !screenkit::headless::active()) record.failures.push_back(text);
  else print_error_to(stderr, text.c_str());
}

void print_failure_record() { record.print(); }

void show_error(std::int16_t number) {
  if (number < 0 || number >= kErrorCount) return;
  if (zoom == -1) {
    print_error(error_table[number]);
    return;
  }
  sed_type frame = open_error_window(number);
  // Without a terminal no key can come to close the window, and nobody sees
  // it: the message goes to standard error (or to the record, which goes
  // there) in its printed form, without the window's "Press ESC", and the kit
  // is told that the window's text is there already.
  const bool keysCanCome = kb_KeysCanCome();
  if (record.kept || !keysCanCome) note_failure(error_table[number]);
  if (!keysCanCome) frame->told = true;
  while (kb_Read() != key::Esc) {
  }
  obj_Close(frame);
}

void hhandler(unsigned /*deverror*/, unsigned errcode, unsigned* /*devhdr*/) {
  dos::_hardretn(static_cast<int>(errcode));
}
