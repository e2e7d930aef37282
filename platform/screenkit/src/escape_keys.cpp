#include "escape_keys.h"

#include <cctype>
#include <cstdlib>

#include "screenkit/keys.h"

namespace screenkit::detail {

namespace {

// A sequence longer than this is no key.
constexpr std::size_t kLongest = 16;

bool IsFinal(char c) { return c >= 0x40 && c <= 0x7E; }

// Keys by the number of "Esc [ n ~" (xterm, the Linux console, rxvt; rxvt
// ends shifted and controlled keys with $, ^ or @ instead of ~).
unsigned NumberedKey(int n) {
  switch (n) {
    case 1: case 7: return key::Home;
    case 2: return key::Ins;
    case 3: return key::Del;
    case 4: case 8: return key::End;
    case 5: return key::PgUp;
    case 6: return key::PgDn;
    case 11: return key::F1;
    case 12: return key::F2;
    case 13: return key::F3;
    case 14: return key::F4;
    case 15: return key::F5;
    case 17: return key::F6;
    case 18: return key::F7;
    case 19: return key::F8;
    case 20: return key::F9;
    case 21: return key::F10;
    case 23: return key::F11;
    case 24: return key::F12;
    default: return 0;
  }
}

// Keys by the final letter of "Esc [ A" and of "Esc O A" (cursor and keypad
// keys in either mode, F1 to F4 as the VT100 sent them).
unsigned LetterKey(char c) {
  switch (c) {
    case 'A': return key::Up;
    case 'B': return key::Down;
    case 'C': return key::Right;
    case 'D': return key::Left;
    case 'H': return key::Home;
    case 'F': return key::End;
    case 'P': return key::F1;
    case 'Q': return key::F2;
    case 'R': return key::F3;
    case 'S': return key::F4;
    default: return 0;
  }
}

}  // namespace

EscapeRead ReadEscapeSequence(const std::string& after) {
  if (after.empty()) return EscapeRead::More;
  const char introducer = after[0];
  if (introducer != '[' && introducer != 'O') return EscapeRead::NotOne;
  if (after.size() == 1) return EscapeRead::More;
  if (after.size() > kLongest) return EscapeRead::Complete;
  if (introducer == 'O') return EscapeRead::Complete;
  // The Linux console's F1 to F5: Esc [ [ A to Esc [ [ E.
  if (after[1] == '[') return after.size() >= 3 ? EscapeRead::Complete : EscapeRead::More;
  const char last = after.back();
  const bool rxvtEnd = last == '$' && after.size() > 2;
  return IsFinal(last) || rxvtEnd ? EscapeRead::Complete : EscapeRead::More;
}

unsigned DecodeEscapeSequence(const std::string& after) {
  if (after.size() < 2 || after.size() > kLongest) return 0;
  const char final = after.back();
  if (after[0] == 'O') return after.size() == 2 ? (final == 'M' ? key::Enter : LetterKey(final)) : 0;
  if (after[0] != '[') return 0;
  if (after[1] == '[') {
    if (after.size() != 3 || final < 'A' || final > 'E') return 0;
    static constexpr unsigned kConsoleF[] = {key::F1, key::F2, key::F3, key::F4, key::F5};
    return kConsoleF[final - 'A'];
  }
  // Parameters: the key's number, then (after a ';') the modifiers.
  const std::string parameters = after.substr(1, after.size() - 2);
  for (char c : parameters)
    if (!std::isdigit(static_cast<unsigned char>(c)) && c != ';') return 0;
  if (final == '~' || final == '$' || final == '^' || final == '@') {
    if (parameters.empty()) return 0;
    return NumberedKey(std::atoi(parameters.c_str()));
  }
  if (final == 'Z') return parameters.empty() ? key::ShiftTab : 0;
  // With modifiers a letter key comes as Esc [ 1 ; m A.
  if (!parameters.empty() && parameters.rfind("1;", 0) != 0) return 0;
  return LetterKey(final);
}

}  // namespace screenkit::detail
