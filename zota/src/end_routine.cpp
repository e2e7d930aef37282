/*
 * Ends a run from one result number, which picks the closing texts and is also the exit code.
 * EndRun prints the separator, banner and message in that order, closes the files and terminates.
 * Apart from the usage screen, messages are table rows shown line by line. A line without text
 * stands for the one about the work file, whose name FillMessageFields must have copied in
 * beforehand.
 */
#include "end_routine.h"

#include <cstring>

#include "display.h"
#include "dos/services.h"
#include "files.h"
#include "pattern.h"
#include "work_file.h"

namespace zota {

std::uint8_t HeaderShown = 0;

namespace {

constexpr const char* kSeparator =
    " ------------------------------------------------------------------------------$";
constexpr const char* kSuccess = "* * *   S U C C E S S   * * *";

// The work-file line: the name field is 13 columns, the name then zero bytes.
constexpr std::size_t kNameFieldStart = 14 + 15;
char workFileLine[] =
    "              The work file, "
    "\0\0\0\0\0\0\0\0\0\0\0\0\0"
    ", contains your changes.\r\n$";
// Leaves out the closing "$" and the string's own zero byte, so that the byte at this count is the
// "$" DisplayField needs.
constexpr std::size_t kWorkFileLineLength = sizeof workFileLine - 2;

struct MessageLine {
  std::uint8_t blanks;
  const char* text;  // null: the work-file line
};

// Unfilled slots also have a null text, so lineCount must be exact or they would print as the
// work-file line.
struct Message {
  std::uint8_t lineCount;
  MessageLine lines[3];
};

constexpr MessageLine kWorkFileLine = {0, nullptr};

// Entry 1 is the usage screen, which stands apart below.
const Message MessageTable[15] = {
    /* 0 */ {1, {{25, kSuccess}}},
    /* 1 */ {0, {}},
    /* 2 */ {1, {{15, "Source file name is invalid.  File does not exist."}}},
    /* 3 */ {1, {{12, "Source file path is too long.  65 chars maximum allowed."}}},
    /* 4 */ {1, {{4, "Source file name is too long.  8 chars (with 3 char extension) allowed."}}},
    /* 5 */ {1, {{15, "String too long.  32 characters maximum allowed."}}},
    /* 6 */ {1, {{8, "Search string must contain at least one non-wildcard character."}}},
    /* 7 */ {1, {{9, "Target file path is too long.  65 characters maximum allowed."}}},
    /* 8 */ {1, {{23, "Cannot create internal work file."}}},
    /* 9 */ {2, {{10, "Cannot create target file.  Path or filename may be invalid."}, kWorkFileLine}},
    /* 10 */ {1, {{16, "Not enough room on disk to build the work file."}}},
    /* 11 */ {2, {{8, "Not enough room on the specified disk to build the target file."}, kWorkFileLine}},
    /* 12 */ {3, {{25, kSuccess}, {0, ""}, kWorkFileLine}},
    /* 13 */ {2, {{16, "Too many wildcards specified in Replace string."},
                  {9, "Replace string can't have more wildcards than Search string."}}},
    /* 14 */ {2, {{12, "Command line too long.  127 characters maximum allowed."},
                  {6, "Each string counts with its two quotes, each argument with a blank."}}},
};

// Goes out in one Display call, so the only "$" may be the last character. A bare "\n" makes a
// blank line because the CR LF before it has already returned to the first column.
constexpr const char* kUsageScreen =
    "\r\n"
    "                   ZOTA -- Tabulon String Replacement Program\r\n"
    "    Version 2.02\r\n"
    " ------------------------------------------------------------------------------\r\n"
    "  USAGE:  ZOTA \"search string\" \"replacement string\"  source.ext  [target.ext]\r\n"
    "\n"
    "  The search and replace strings are limited to 32 characters in length and\r\n"
    "  must be enclosed in double quotes.   To represent non-typeable characters,\r\n"
    "  such as ASCII 13 (CR) and ASCII 10 (LF), use a forward slash (/) followed\r\n"
    "  by the ASCII code of the character.  You must always represent the quote \"\r\n"
    "  and slash / characters using their ASCII codes, as /34 and /47 respectively,\r\n"
    "  since these characters have special meaning when typed on the command line.\r\n"
    "\n"
    "    - Use /? as a wildcard to represent any character (ASCII 0-255).\r\n"
    "    - Use /a as a wildcard to represent any alpha character (A-Z, a-z).\r\n"
    "    - Use /c as a wildcard to represent any non-blank character.\r\n"
    "    - Use /n as a wildcard to represent any numeric character (0-9).\r\n"
    "\n"
    "  You may specify any number of wildcards (up to 31) in the search string but\r\n"
    "  you must specify at least one non-wildcard character.  All wildcards in the\r\n"
    "  replace string are represented as <?>, where they are used as placeholders\r\n"
    "  for the values found by search wildcards.  The number of wildcards allowed\r\n"
    "  in the replace string is equal to the number specified in the search string.\r\n"
    " ------------------------------------------------------------------------------\r\n"
    "$";

void DisplayMessage(std::uint8_t result) {
  // The usage text opens with its own CR LF, so it skips the one below.
  if (result == kUsage) {
    Display(kUsageScreen);
    return;
  }
  Display("\r\n$");
  // The result is the row number, so it must lie in 0 to 14, and a new result needs its own row.
  const Message& message = MessageTable[result];
  for (std::uint8_t i = 0; i < message.lineCount; ++i) {
    const MessageLine& line = message.lines[i];
    // Only null means the work-file line; the empty text in message 12 goes to DisplayIndentedLine
    // and gives a blank line.
    if (line.text == nullptr) {
      DisplayField(workFileLine, kWorkFileLineLength);
    } else {
      DisplayIndentedLine(line.blanks, line.text);
    }
  }
}

// Any result not named here gets the error banner, a newly added one included.
bool IsFailure(std::uint8_t result) {
  return result != kDoneWithTarget && result != kUsage && result != kDoneWithoutTarget;
}

}  // namespace

void FillMessageFields() {
  // Copies the whole array, so it may hold at most 13 bytes or it would overwrite the words after
  // the field.
  std::memcpy(workFileLine + kNameFieldStart, WorkFileName, sizeof WorkFileName);
}

void EndRun(std::uint8_t result) {
  ResultCode = result;
  if (HeaderShown) {
    Display("\r\n$");
    // The separator has no line end; the CR LF that opens the banner or the message supplies it.
    Display(kSeparator);
  }
  if (IsFailure(result)) {
    Display("\r\n                           * * *   E R R O R   * * *\r\n$");
  }
  DisplayMessage(result);
  // Must come before Terminate, which does not come back here: in the fuzz targets its hook
  // throws, and RunToItsEnd catches the result code.
  CloseAllSlots();
  dos::Terminate(result);
}

}  // namespace zota
