#include "massage_output.h"

#include "massage_chart.h"
#include "massage_convert.h"
#include "massage_errors.h"
#include "massage_settings.h"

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
  // A full disk shows nothing to the user, but the run must not pass for
  // one that wrote its whole output.
  const bool written = out.close();
  close_temp_chart();
  return written ? result : 0;
}

int abandon_conversion() {
  close_temp_chart();
  return 0;
}

void write_line_end() { out.write("\r\n", 2); }
