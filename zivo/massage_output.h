// The frame that every conversion shares: the ways a conversion ends.
#pragma once

#include <string>

// The byte that ends report text.
constexpr char kEndOfText = 0x1A;

// Ends a conversion whose output is open: the 0x1A where the conversion
// writes one, the output closed, the progress window closed.  Returns
// `result`, or 0 when a write to the output or a read of the input failed,
// which is noted as a failure (naming the file and the host's reason), so a
// conversion can end with `return finish_output(...)`.
int finish_output(bool endMark, int result);
// Ends a conversion before its output was opened: the progress window closes
// and the output file stays as it was.  Returns 0.
int abandon_conversion();

// The user pressed Esc: the failure record says how the output stands, then
// the conversion ends as above (with its output open, or before it).
// Return 0.
int stopped_by_esc(bool endMark);
int stopped_by_esc_before_output();

// A conversion that cannot go on before it opened its output notes why
// (followed by how the output stands) and ends; returns 0.
int refuse_before_output(const std::string& why);

// Writes the line end of report text.
void write_line_end();
