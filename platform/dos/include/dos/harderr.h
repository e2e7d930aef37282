// The run-time library's hook for DOS critical errors (drive not ready,
// write protection, a read or write fault).
//
// DOS would ask the user to abort, retry or fail; a program installs a
// handler with _harderr, and the handler ends the error with _hardretn so
// that the service call simply fails.  On this host a failing device already
// fails the call with an error and nobody is asked, so the hook is kept for
// the programs that install it and the outcome is what _hardretn gives:
// every call fails plainly.
#pragma once

namespace dos {

// Device error word, error code, device header (DOS hands a far pointer).
using HardErrorHandler = void (*)(unsigned deverror, unsigned errcode, unsigned* devhdr);

// Installs `handler`; installing it again changes nothing.
void _harderr(HardErrorHandler handler);
// The handler installed last, or null.
HardErrorHandler installed_hard_error_handler();
// Ends a critical error as a failed call with `error` as its code.
void _hardretn(int error);
// The code the last critical error was failed with; 0 when none was.
int last_hard_error();

}  // namespace dos
