// ZIVO's error messages and its DOS critical-error handler.
#pragma once

#include <cstdint>
#include <string>

#include "screenkit/sed.h"

// The message numbers of the error table.
constexpr std::int16_t kErrorHelpFile = 0;
constexpr std::int16_t kErrorInputNotFound = 1;
constexpr std::int16_t kErrorNotDbf = 2;
constexpr std::int16_t kErrorNoRoom = 3;
constexpr std::int16_t kErrorNoType = 4;
constexpr std::int16_t kErrorNoInput = 5;
constexpr std::int16_t kErrorShorterLines = 6;
constexpr std::int16_t kErrorOutputDenied = 7;
constexpr int kErrorCount = 8;

extern const char* const error_table[kErrorCount];

// Prints `text` on standard output in the form of a printed error message.
void print_error(const char* text);

// Prints message `number` on standard output while `zoom` is -1; otherwise
// shows it in a window over the screen that is up and returns once the user
// has pressed Esc.  Where no key can come to close the window (no terminal),
// the message also goes to the failure record, or, when none is kept, to
// standard error, in the printed form.
void show_error(std::int16_t number);

// The failure record.  A window's message is gone once Esc has closed it,
// and some failures have no window at all: each is noted, and once the
// screen has closed they are printed on standard error in the printed form,
// so that the shell keeps them.  A batch run keeps every window's message in
// the record as well.
void keep_failure_record(bool keep);
// Notes a failure (one line of text): in the record while a terminal shows
// the screen or a batch run keeps it, else on standard error at once.
void note_failure(const std::string& text);
// Prints what the record holds, and empties it; what is left in it at the
// program's end is printed then.
void print_failure_record();

// The window form of message `number`, drawn and left open; show_error
// waits on it for Esc and closes it.
sed_type open_error_window(std::int16_t number);

// Fails the DOS call that met a critical error instead of letting DOS ask
// the user to abort, retry or fail.
void hhandler(unsigned deverror, unsigned errcode, unsigned* devhdr);
