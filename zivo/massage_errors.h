// ZIVO's error messages and its DOS critical-error handler.
#pragma once

#include <cstdint>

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
// has pressed Esc.
void show_error(std::int16_t number);

// The window form of message `number`, drawn and left open; show_error
// waits on it for Esc and closes it.
sed_type open_error_window(std::int16_t number);

// Fails the DOS call that met a critical error instead of letting DOS ask
// the user to abort, retry or fail.
void hhandler(unsigned deverror, unsigned errcode, unsigned* devhdr);
