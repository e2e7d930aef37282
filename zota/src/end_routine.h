// The end of every run: the closing lines, the end message of the result and
// the exit with the result as return code.
#pragma once

#include <cstdint>

namespace zota {

// Set once the work file exists and the report header is printed.
extern std::uint8_t HeaderShown;

// Puts WorkFileName into the work-file line of messages 9, 11 and 12.
void FillMessageFields();

// Ends the run with `result`: the separator when the header was shown, the
// error banner for a failure, the message, every file closed, the exit.
[[noreturn]] void EndRun(std::uint8_t result);

}  // namespace zota
