// Scripted answers and the record of every box and dialog, so that tests and
// anyone checking a program can drive the real user interface unattended.
//
// WIN16_UI_SCRIPT names a file whose lines answer, in order, the boxes and
// dialogs that open: "ok" (Enter), "cancel" (Esc), "button TEXT" (the button
// of that text, without its '&'), "file PATH", or "wait MS", which holds the
// box or dialog that is open for MS milliseconds before the next line is
// taken.  A dialog that stays open after a line takes the next one.
// WIN16_UI_LOG names a file to which each box or dialog appends one line of
// tab-separated fields, ending with the answer it took.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win16ui {

struct ScriptAnswer {
  enum class Kind { Ok, Cancel, Button, File, Wait, Unknown };
  Kind kind = Kind::Ok;
  std::string argument;  // the button text, the path or the milliseconds; the line itself for Unknown
  int milliseconds = 0;  // of a Wait
};

// One script line as the user's answer.  Surrounding blanks and a trailing CR
// do not count, so scripts written on any system read the same.
ScriptAnswer ParseAnswer(std::string_view line);

// The answer in the words a script would use for it.
std::string DescribeAnswer(const ScriptAnswer& answer);

// Whether WIN16_UI_SCRIPT names a script at all (exhausted or not).
bool ScriptIsSet();

// Whether a script or a log asks for the boxes and dialogs to be driven or
// recorded.
bool AutomationRequested();

// The next unused line of the script, or nothing when there is no script or
// every line has been taken.  The position starts again at the first line
// whenever the variable names another file or the file is written anew.
std::optional<ScriptAnswer> NextScriptAnswer();

// One field made safe for a tab-separated line: backslash, tab, CR and LF
// become \\ \t \r \n.
std::string EscapeField(std::string_view field);

// Appends the fields, escaped and joined by tabs, as one line to the file that
// WIN16_UI_LOG names; does nothing when it names none.
void AppendLogLine(const std::vector<std::string>& fields);

// The MB_* flags of a message box style by name, joined with '|'
// ("MB_OK|MB_ICONSTOP|MB_TASKMODAL"); bits without a name as hex.
std::string MessageBoxStyleNames(std::uint16_t style);

}  // namespace win16ui
