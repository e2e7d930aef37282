// Code page 437 and Unicode: the terminal shows the PC's characters (box
// drawing, arrows, 0xFA, 0x14 and the rest) as their Unicode equivalents.
#pragma once

#include <string>

namespace screenkit {

char32_t Cp437ToUnicode(unsigned char c);
// The nearest ASCII character, for a terminal whose character set is ASCII.
char Cp437ToAscii(unsigned char c);
// UTF-8 of a code page 437 text.
std::string Cp437ToUtf8(const std::string& text);

}  // namespace screenkit

namespace screenkit {
// The code page 437 character of a Unicode character, 0 when it has none.
unsigned char UnicodeToCp437(char32_t u);
}  // namespace screenkit
