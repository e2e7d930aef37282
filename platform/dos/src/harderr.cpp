/*
 * Keeps one handler and one error number in process-wide variables for others to read back;
 * nothing here invokes the handler.
 */
#include "dos/harderr.h"

namespace dos {
namespace {
HardErrorHandler installedHandler = nullptr;
int lastError = 0;
}  // namespace

void _harderr(HardErrorHandler handler) { installedHandler = handler; }

HardErrorHandler installed_hard_error_handler() { return installedHandler; }

void _hardretn(int error) { lastError = error; }

int last_hard_error() { return lastError; }

}  // namespace dos
