// A test program that runs one layout editor on a file in a real terminal,
// under the status line, the way the Define menu runs it, and prints the
// settings it left once the display is closed.
//
//   zivo_editor_try nr|long|cut FILE
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "borrow.h"
#include "massage_define.h"
#include "massage_settings.h"
#include "massage_style.h"
#include "prteds_editors.h"
#include "prteds_reader.h"
#include "screenkit/kit.h"

namespace {

void print_settings(int result) {
  std::printf("result %d type %d no_return_width %d max_lines %d cutplace %lld\n", result, type, no_return_width,
              max_lines, static_cast<long long>(cutplace));
  std::printf("subrec_width");
  for (int i = 0; i < max_lines; ++i) std::printf(" %d", subrec_width[i]);
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: zivo_editor_try nr|long|cut FILE\n");
    return 2;
  }
  int (*editor)() = nullptr;
  if (strcasecmp(argv[1], "nr") == 0) {
    type = kTypeNoReturns;
    editor = define_no_returns;
  } else if (strcasecmp(argv[1], "long") == 0) {
    type = kTypeLongRecords;
    editor = ask_long_recs;
  } else if (strcasecmp(argv[1], "cut") == 0) {
    type = kTypeCutHeader;
    editor = ask_cut;
  } else {
    std::fprintf(stderr, "zivo_editor_try: no editor for %s\n", argv[1]);
    return 2;
  }
  infile = argv[2];
  if (!tex.open(infile, "rb")) {
    std::fprintf(stderr, "zivo_editor_try: %s does not open\n", argv[2]);
    return 2;
  }

  disp_Init(pc_ModeCurrent);
  // ZIVO's colours on a colour display.
  yechar = 0x0E;
  dialog_color = 0x17;
  whchar = 0x4F;
  title_color = 0x1F;
  open_status_line();
  std::memcpy(status_line, "ZIVO (FOR TABULON) - DEFINE   ", 30);
  std::snprintf(fname, sizeof fname, "%s", argv[2]);
  status_info(41);
  const int result = editor();
  close_status_line();
  disp_Close();
  print_settings(result);
  return 0;
}
