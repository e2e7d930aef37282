/*
 * Takes a run from the command line to its exit status: it sets up display and settings, opens the
 * input, and lets the type word choose between the interactive screens and one batch conversion.
 * Arguments land in the shared settings that the conversions read, except the cut offset, which
 * travels in the BatchRequest beside a refusal text. A refusal ends the run with status 1 before
 * any conversion starts.
 */
#include "massage_start.h"

#include "borrow.h"
#include "dos/harderr.h"
#include "dos/program_path.h"
#include "massage_convert.h"
#include "massage_errors.h"
#include "massage_menu.h"
#include "massage_settings.h"
#include "massage_style.h"
#include "prteds_reader.h"
#include "screenkit/kit.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <limits>
#include <strings.h>

namespace {

constexpr std::int64_t kWidthMax = std::numeric_limits<std::int16_t>::max();

// The screen style of a display with up to 8 colours, and of one with more.
struct ScreenStyle {
  std::int16_t mono;
  std::uint8_t yechar, dialog_color, whchar, title_color;
};
constexpr ScreenStyle kMonochrome = {1, 0x07, 0x70, 0x70, 0x0F};
constexpr ScreenStyle kColour = {0, 0x0E, 0x17, 0x4F, 0x1F};

void choose_screen_style(long colours) {
  const ScreenStyle& style = colours > 8 ? kColour : kMonochrome;
  mono = style.mono;
  yechar = style.yechar;
  dialog_color = style.dialog_color;
  whchar = style.whchar;
  title_color = style.title_color;
}

void copy_to_plabel(const char* text) {
  std::snprintf(plabel, sizeof plabel, "%s", text);
}

// "AD": the delimiter text and the answer whether fields are quoted.
void read_delimited(int argc, const char* const* argv) {
  if (argc > 4) {
    const char* text = argv[4];
    copy_to_plabel(text);
    // A single character is taken literally; longer text goes through decipher, whose result is
    // read from pr_setout, first byte only. When decipher refuses the text, the delimiter stays as
    // it was.
    if (std::strlen(text) == 1)
      delimiter = text[0];
    else if (decipher(text))
      delimiter = pr_setout[0];
  }
  if (argc > 5) {
    copy_to_plabel(argv[5]);
    if (argv[5][0] == 'N' || argv[5][0] == 'n') keep_quotes = 1;
  }
}

// Sub-record widths from argv[first] on; a refusal text when they do not fit
// the settings.
std::string read_widths(int argc, const char* const* argv, int first) {
  if (argc - first > kSubrecWidthsMax)
    return "No more than 50 sub-record widths can be given";
  // All widths are checked before the first is stored, so a refusal leaves subrec_width and
  // max_lines unchanged.
  for (int i = first; i < argc; ++i) {
    copy_to_plabel(argv[i]);
    const std::int64_t width = read_number(argv[i]);
    if (width < 0 || width > kWidthMax) return "Sub-record widths must be 0 to 32767";
  }
  max_lines = 0;
  for (int i = first; i < argc; ++i)
    subrec_width[max_lines++] = static_cast<std::int16_t>(read_number(argv[i]));
  return {};
}

// The range is tested on the 64-bit value, before the narrowing: 40000 cast to 16 bits would turn
// into -25536.
std::string check_record_length(std::int64_t length) {
  if (length < 1 || length > kWidthMax) return "The record length must be 1 to 32767";
  no_return_width = static_cast<std::int16_t>(length);
  return {};
}

// "NR": nothing, one record length, or a skipped number and the widths,
// whose sum is the record length.
std::string read_no_returns(int argc, const char* const* argv) {
  if (argc == 4) return check_record_length(256);
  if (argc == 5) {
    copy_to_plabel(argv[4]);
    return check_record_length(read_number(argv[4]));
  }
  // With a input, b output and the arguments NR 0 80 52, the 0 is passed over, the widths are 80
  // and 52, and the record length becomes 132. Widths that are all 0 sum to 0 and are refused.
  copy_to_plabel(argv[4]);
  std::string refusal = read_widths(argc, argv, 5);
  if (!refusal.empty()) return refusal;
  std::int64_t sum = 0;
  for (int i = 0; i < max_lines; ++i) sum += subrec_width[i];
  return check_record_length(sum);
}

// The result is nonzero on success. No returns gets its length from no_return_width, so
// read_type_word must have run first.
int run_conversion(const BatchRequest& request) {
  switch (request.conversion) {
    case BatchConversion::Delimited: return go_delim();
    case BatchConversion::Dbf: return go_dbf();
    case BatchConversion::NoReturns: return go_no_returns();
    case BatchConversion::LongRecords: return go_long_recs(kRecordMax);
    case BatchConversion::Cut: return go_cut(request.cut);
    case BatchConversion::None: break;
  }
  return 0;
}

}  // namespace

std::int64_t read_number(const char* text) {
  while (std::isspace(static_cast<unsigned char>(*text))) ++text;
  bool negative = false;
  // The sign is consumed whichever it is, and only a minus is remembered. Text without digits
  // gives 0.
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  std::int64_t value = 0;
  // Below this bound one more digit always fits: the largest value let through,
  // 922337203685477578, grows to at most 9223372036854775789, still under the 64-bit maximum. Once
  // the bound is reached the remaining digits are skipped, so 1 followed by 20 zeros gives 10 to
  // the 18th.
  constexpr std::int64_t kHeld = std::numeric_limits<std::int64_t>::max() / 10 - 1;
  for (; std::isdigit(static_cast<unsigned char>(*text)); ++text) {
    if (value < kHeld) value = value * 10 + (*text - '0');
  }
  return negative ? -value : value;
}

// The conversion is set even when the arguments are refused, so a caller must look at refusal
// before running it. Letter case in the type word is ignored.
BatchRequest read_type_word(int argc, const char* const* argv) {
  BatchRequest request;
  if (argc < 4) return request;
  const char* word = argv[3];
  copy_to_plabel(word);
  if (strcasecmp(word, "AD") == 0) {
    type = kTypeDelimited;
    read_delimited(argc, argv);
    request.conversion = BatchConversion::Delimited;
  } else if (strcasecmp(word, "DBF") == 0) {
    type = kTypeDbf;
    request.conversion = BatchConversion::Dbf;
  } else if (strcasecmp(word, "NR") == 0) {
    type = kTypeNoReturns;
    request.refusal = read_no_returns(argc, argv);
    request.conversion = BatchConversion::NoReturns;
  } else if (strcasecmp(word, "LONG") == 0) {
    type = kTypeLongRecords;
    request.refusal = read_widths(argc, argv, 4);
    request.conversion = BatchConversion::LongRecords;
  } else if (strcasecmp(word, "CUT") == 0) {
    type = kTypeCutHeader;
    if (argc < 5) {
      request.refusal = "CUT needs the offset of the first byte to keep";
    } else {
      copy_to_plabel(argv[4]);
      request.cut = read_number(argv[4]);
    }
    request.conversion = BatchConversion::Cut;
  }
  return request;
}

int zivo_main(int argc, const char* const* argv) {
  dos::_harderr(hhandler);
  disp_Init(pc_ModeCurrent);
  // Must come before read_type_word, or it would wipe out the delimiter, quotes and widths given
  // as arguments.
  reset_preparation_settings();
  choose_screen_style(disp_GetColors());

  // argv[0] is the program; the arguments count from 1.
  if (argc > 1) {
    infile = argv[1];
    // An input that does not open is fatal only when an output name follows; with one argument the
    // interactive run starts with infile empty.
    if (!tex.open(infile, "rb")) infile.clear();
  }
  if (argc > 2) {
    outfile = argv[2];
    if (!tex.is_open()) {
      zoom = -1;
      // Printed once the display is closed, so that it stays on the terminal.
      disp_Close();
      show_error(kErrorInputNotFound);
      return 1;
    }
  }
  const BatchRequest request = read_type_word(argc, argv);
  if (request.conversion == BatchConversion::None) {
    interactive_run(argc > 1, dos::ProgramPath());
    disp_Close();
    return 0;
  }
  if (!request.refusal.empty()) {
    disp_Close();
    print_error(request.refusal.c_str());
    return 1;
  }
  keep_failure_record(true);
  // Conversions return nonzero for success, while the exit status needs 0 for it.
  const int status = run_conversion(request) ? 0 : 1;
  disp_Close();
  print_failure_record();
  return status;
}
