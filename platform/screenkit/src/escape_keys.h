// The escape sequences that terminals send for their special keys, read by
// the kit itself where the terminal's description does not list them (an
// xterm's Delete under TERM=vt100, the Linux console's F1), so that such a
// key is not taken for Esc followed by text.
#pragma once

#include <string>

namespace screenkit::detail {

// What the bytes after an Esc make so far.
enum class EscapeRead {
  More,      // a sequence begun and not yet ended: read on
  Complete,  // a whole sequence: DecodeEscapeSequence gives its key
  NotOne,    // no sequence: the Esc stands alone, the bytes are keys of their own
};

// `after` holds the bytes that followed the Esc, from the first.
EscapeRead ReadEscapeSequence(const std::string& after);

// The key value of a whole sequence (the bytes after the Esc), or 0 for a
// sequence the kit does not know, which is then dropped.  Modifiers (Shift,
// Ctrl, Alt with the key) are set aside: the PC keys carry none here.
unsigned DecodeEscapeSequence(const std::string& after);

}  // namespace screenkit::detail
