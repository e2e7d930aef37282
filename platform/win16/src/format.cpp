// wvsprintf: the formatting of Windows, which knows fewer conversions than
// the C library and no floating point.
#include <cstdio>
#include <cstring>
#include <string>

#include "copy_cut.h"
#include "win16/text.h"

namespace win16 {

// Expands the format into a string without a length limit, then CopyCut moves it to the caller's
// buffer and supplies the return value. After each '%' the loop reads flags, width, precision and
// 'l' in that order, takes the argument the conversion calls for, and pads the field to the width.
// The arguments must match the conversions in type and order, as nothing here can check them.
// wsprintf only gathers its arguments and comes through here.
int wvsprintf(LPSTR buffer, std::size_t size, LPCSTR format, std::va_list args) {
  if (size == 0) return 0;
  std::string out;
  for (const char* p = format; *p != 0; ++p) {
    if (*p != '%') { out += *p; continue; }
    ++p;
    if (*p == '%') { out += '%'; continue; }
    bool leftAlign = false, zeroPad = false;
    for (; *p == '-' || *p == '0'; ++p) (*p == '-' ? leftAlign : zeroPad) = true;
    int width = 0;
    for (; *p >= '0' && *p <= '9'; ++p) width = width * 10 + (*p - '0');
    int precision = -1;
    if (*p == '.') {
      precision = 0;
      for (++p; *p >= '0' && *p <= '9'; ++p) precision = precision * 10 + (*p - '0');
    }
    bool isLong = false;
    if (*p == 'l') { isLong = true; ++p; }
    std::string field;
    char digits[32];
    switch (*p) {
      case 's': {
        const char* text = va_arg(args, const char*);
        if (text == nullptr) text = "(null)";
        // With a precision the text is read no further than that many bytes, so it needs no
        // closing zero within them: "%.3s" with "abcdef" gives "abc".
        field = precision >= 0 ? std::string(text, strnlen(text, static_cast<std::size_t>(precision))) : text;
        zeroPad = false;
        break;
      }
      case 'c':
        field = static_cast<char>(va_arg(args, int));
        zeroPad = false;
        break;
      case 'd':
      case 'i':
        // va_arg must name the type that was really passed, so int and long are fetched apart and
        // only then widened to share one format.
        std::snprintf(digits, sizeof digits, "%ld", isLong ? va_arg(args, long) : static_cast<long>(va_arg(args, int)));
        field = digits;
        break;
      case 'u':
        std::snprintf(digits, sizeof digits, "%lu", isLong ? va_arg(args, unsigned long) : static_cast<unsigned long>(va_arg(args, unsigned)));
        field = digits;
        break;
      case 'x':
      case 'X':
        std::snprintf(digits, sizeof digits, *p == 'x' ? "%lx" : "%lX",
                      isLong ? va_arg(args, unsigned long) : static_cast<unsigned long>(va_arg(args, unsigned)));
        field = digits;
        break;
      case '\0':
        // Here p stands on the closing zero; stepping back lets the loop's own ++p land on it
        // again and stop, not run past the end.
        --p;  // a lone '%' at the end prints nothing
        continue;
      default:
        field = *p;  // an unknown conversion prints its letter, as Windows does
        break;
    }
    // A field wider than the width is kept whole, and the comparison keeps the unsigned
    // subtraction from wrapping.
    const std::size_t pad = static_cast<std::size_t>(width) > field.size() ? width - field.size() : 0;
    if (leftAlign) {
      out += field;
      out.append(pad, ' ');
    } else if (zeroPad) {
      // The sign has to come before the zeros: "%05d" with -42 has a pad of 2 and gives "-0042",
      // not "00-42".
      const bool negative = !field.empty() && field[0] == '-';
      out += negative ? "-" : "";
      out.append(pad, '0');
      out += field.substr(negative ? 1 : 0);
    } else {
      out.append(pad, ' ');
      out += field;
    }
  }
  return CopyCut(buffer, size, out);
}

int wsprintf(LPSTR buffer, std::size_t size, LPCSTR format, ...) {
  std::va_list args;
  va_start(args, format);
  const int stored = wvsprintf(buffer, size, format, args);
  va_end(args);
  return stored;
}

}  // namespace win16
