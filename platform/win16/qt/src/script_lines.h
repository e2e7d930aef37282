// The script's lines as a box or dialog takes them while it is open.
#pragma once

#include <functional>
#include <optional>

#include "automation.h"

class QObject;

namespace win16ui {

// Once the event loop has run (the box or dialog is up), takes the next
// line of the script and hands it to `answer`; a "wait MS" line holds the
// window open for MS milliseconds first and the line after it is taken.
// `answer` gets nothing when no line is left.  Nothing happens once
// `window` is gone.
void TakeScriptLine(QObject* window, std::function<void(const std::optional<ScriptAnswer>&)> answer);

}  // namespace win16ui
