// Output to the screen, all of it through DOS service 09h.
#pragma once

#include <cstddef>

namespace zota {

// A fixed text of the program, ended by its "$".
void Display(const char* text);

// `count` bytes followed by a "$" that ends them.  Fields copied from the
// command line (paths, the work-file name) may hold a "$" of their own, which
// would end service 09h's string early; such a byte goes out on its own
// through service 40h on standard output, so the report stays whole.
void DisplayField(const char* bytes, std::size_t count);

// `blanks` blanks, `text` (no "$" in it) and CR LF.
void DisplayIndentedLine(unsigned blanks, const char* text);

}  // namespace zota
