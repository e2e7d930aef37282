// Text services of Windows: formatting, case and the two character sets.
//
// The OEM set is code page 437 (report files, DOS screens), the ANSI set code
// page 1252 (the Windows side).  A character that exists in both maps exactly;
// one that exists in only one set becomes its nearest form in the other (a
// letter without its accent, a box-drawing piece as '+', '-' or '|', and so
// on), always a single byte, so a converted line keeps its length.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>
#include <string_view>

#include "win16/windows.h"

namespace win16 {

// Formats `format` into `buffer` of `size` bytes with the Windows
// conversions %s %c %d %i %u %x %X %ld %lu %lx, flags '-' and '0', a width,
// a precision for %s, and %%.  Output beyond size - 1 characters is cut;
// the buffer is always terminated.  Returns the characters stored.
int wvsprintf(LPSTR buffer, std::size_t size, LPCSTR format, std::va_list args);
int wsprintf(LPSTR buffer, std::size_t size, LPCSTR format, ...);

// Lower case in code page 1252, in place; returns the text.
LPSTR AnsiLower(LPSTR text);

// Converts `count` bytes (0: up to the terminating zero); source and
// destination may be the same buffer.
void OemToAnsi(LPCSTR source, LPSTR destination, std::size_t count = 0);
void AnsiToOem(LPCSTR source, LPSTR destination, std::size_t count = 0);
unsigned char OemToAnsiChar(unsigned char oem);
unsigned char AnsiToOemChar(unsigned char ansi);
// The 256-byte table behind OemToAnsi, for converting while copying.
const unsigned char* OemToAnsiTable();

// Code page 1252 to UTF-8 and back, for the terminal and the user interface.
// Bytes that 1252 leaves undefined, and characters it lacks, become '?'.
std::string AnsiToUtf8(std::string_view ansi);
std::string Utf8ToAnsi(std::string_view utf8);

}  // namespace win16
