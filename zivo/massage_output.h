// The frame that every conversion shares: the ways a conversion ends.
#pragma once

// The byte that ends report text.
constexpr char kEndOfText = 0x1A;

// Ends a conversion whose output is open: the 0x1A where the conversion
// writes one, the output closed, the progress window closed.  Returns
// `result`, or 0 when a write to the output failed, so a conversion can end
// with `return finish_output(...)`.
int finish_output(bool endMark, int result);
// Ends a conversion before its output was opened: the progress window closes
// and the output file stays as it was.  Returns 0.
int abandon_conversion();

// Writes the line end of report text.
void write_line_end();
