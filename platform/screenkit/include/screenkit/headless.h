// The in-memory screen and its key queue, for tests and for runs without a
// terminal.  disp_Init picks this back end by itself when standard input or
// output is not a terminal; a test can insist on it with use().
//
// With the queue empty, kb_Read answers Esc at once; when that happens while
// no window runs (a message that waits for Esc), the text of the window on
// top is written to standard error, so a script sees the message.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace screenkit::headless {

// Makes the next disp_Init open the in-memory screen (call before it).
void use();
bool active();
// The number of colours the in-memory screen reports (16 or 2).
void set_colors(long colors);

void push_key(unsigned key);
void push_keys(std::initializer_list<unsigned> keys);
// A mouse press at a screen position.
void push_mouse(int row, int col);
std::size_t pending();
void clear_queue();

unsigned char cell_char(int row, int col);
std::uint8_t cell_attr(int row, int col);
// The characters of a row (code page 437), or of part of it.
std::string row_text(int row, int col = 0, int length = -1);
// The whole screen as UTF-8, rows ended by line feeds, trailing blanks cut.
std::string screen_utf8();
bool cursor(int* row, int* col);
unsigned bell_count();
// Called each time a key is about to be handed out (the screen is up to
// date then): a test looks at a window while it waits.  Null: none.
void set_key_watch(void (*watch)());

}  // namespace screenkit::headless
