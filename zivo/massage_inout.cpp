// The main menu's Input and Output commands, and the conversion that
// follows Output.
#include <cstdio>

#include "borrow.h"
#include "borrow_picker.h"
#include "dos/harderr.h"
#include "massage_config.h"
#include "massage_convert.h"
#include "massage_errors.h"
#include "massage_menu.h"
#include "massage_settings.h"
#include "massage_style.h"
#include "prteds_reader.h"

namespace {

constexpr int kPickInput = 1;
constexpr int kPickOutput = 0;

// A type that a conversion can carry out.  No returns needs a record
// length: with none (its editor cancelled before any was accepted) the
// conversion would have no record to read.
bool type_is_defined() {
  if (type == kTypeNone) return false;
  return type != kTypeNoReturns || no_return_width >= 1;
}

}  // namespace

int ask_in_massage() {
  type = kTypeNone;
  reset_preparation_settings();
  dos::_harderr(hhandler);
  put_status_text(0, "ZIVO (FOR TABULON) - INPUT    ");
  if (ask_file("input file", indir.c_str(), "*", kPickInput) != 0) return 0;
  open_chosen_input(fname);
  return 0;
}

int open_chosen_input(const char* name) {
  if (tex.is_open()) tex.close();
  const bool opened = tex.open(name, "rb");
  // The screen must not name a file that is not open: Define and Output
  // then say that there is no input.
  infile = opened ? name : "";
  std::snprintf(fname, sizeof fname, "%s", infile.c_str());
  status_info(STATUS_NAME_COLUMN);
  return opened ? 1 : 0;
}

int ask_out_massage() {
  if (!check_in()) return 0;
  if (!type_is_defined()) {
    show_error(kErrorNoType);
    return 0;
  }
  put_status_text(0, "ZIVO (FOR TABULON) - OUTPUT   ");
  if (ask_file("output file", indir.c_str(), inext.c_str(), kPickOutput) != 0) return 0;
  outfile = fname;
  return 1;
}

int convert_by_type() {
  switch (type) {
    case kTypeDelimited: return go_delim();
    case kTypeLongRecords: return go_long_recs(kRecordMax);
    case kTypeNoReturns: return go_no_returns();
    case kTypeDbf: return go_dbf();
    case kTypeCutHeader: return go_cut(cutplace);
    default: return 0;
  }
}
