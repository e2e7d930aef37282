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
// A host text (a file name, in UTF-8) as the screen can show it: each
// character that code page 437 has becomes that character; a control
// character, a character the code page lacks and a byte that is no part of
// a UTF-8 character each become `stand_in`.
std::string Utf8ToCp437(const std::string& text, char stand_in = '?');
}  // namespace screenkit
