#include "massage_output.h"

#include "massage_chart.h"
#include "massage_convert.h"
#include "massage_errors.h"
#include "massage_settings.h"

#include <cstring>

namespace {

void note_output_stands(const std::string& before, const char* how) { note_failure(before + outfile + how); }

}  // namespace

int check_in() {
  if (tex.is_open()) return 1;
  show_error(kErrorNoInput);
  return 0;
}

int open_output() {
  // Writing over the open input would empty it before it has been read.
  if (!(tex.is_open() && tex.same_file_as(outfile)) && out.open(outfile, "wb")) return 1;
  show_error(kErrorOutputDenied);
  return 0;
}

int finish_output(bool endMark, int result) {
  if (endMark) out.putc(kEndOfText);
  // A full disk shows nothing on the screen, but the run must not pass for
  // one that wrote its whole output.
  const bool written = out.close();
  close_temp_chart();
  if (!written) note_failure("Cannot write output file " + outfile + ": " + std::strerror(out.error()));
  if (tex.failed()) note_failure("Cannot read input file " + infile + ": " + std::strerror(tex.error()));
  return written && !tex.failed() ? result : 0;
}

int abandon_conversion() {
  close_temp_chart();
  return 0;
}

int stopped_by_esc(bool endMark) {
  note_output_stands("stopped by Esc: ", " is incomplete");
  return finish_output(endMark, 0);
}

int stopped_by_esc_before_output() { return refuse_before_output("stopped by Esc"); }

int refuse_before_output(const std::string& why) {
  note_output_stands(why + ": ", " is untouched");
  return abandon_conversion();
}

void write_line_end() { out.write("\r\n", 2); }
