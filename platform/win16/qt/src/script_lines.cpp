/*
 * Hands out script lines from timers that have the window as their context, so destroying the
 * window drops a pending step.
 */
#include "script_lines.h"

#include <QObject>
#include <QTimer>
#include <utility>

namespace win16ui {

void TakeScriptLine(QObject* window, std::function<void(const std::optional<ScriptAnswer>&)> answer) {
  QTimer::singleShot(0, window, [window, answer = std::move(answer)] {
    const std::optional<ScriptAnswer> line = NextScriptAnswer();
    if (line && line->kind == ScriptAnswer::Kind::Wait) {
      // Waits in a row add up, since the call reads the next line itself.
      QTimer::singleShot(line->milliseconds, window, [window, answer] { TakeScriptLine(window, answer); });
      return;
    }
    answer(line);
  });
}

}  // namespace win16ui
