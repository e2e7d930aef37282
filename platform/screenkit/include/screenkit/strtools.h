// The kit's small text helpers.  Texts are zero-terminated; the caller's
// buffer must hold what the helper writes (noted with each).
#pragma once

// n copies of c, then a terminator (n + 1 bytes).
char* strfill(char* dest, char c, int n);
// Fills the text with blanks or cuts it to exactly `width` characters
// (width + 1 bytes).
char* strpad(char* s, int width);
// Right-aligns the text in `width` characters with blanks in front; a longer
// text keeps its last `width` characters (width + 1 bytes).
char* strright(char* s, int width);
// Removes leading blanks.
char* strpreclip(char* s);
// A new copy of the text word-wrapped to `width` columns (a line ends after
// the last blank at or before the width; a longer word is cut); *lines gets
// the number of lines.  Null when no copy can be made.  Freed with ofree.
char* strwrap(const char* text, int* lines, int width);
void ofree(void* p);
