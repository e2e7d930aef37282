#include "wait_cursor.h"

#include <QApplication>
#include <QCursor>

namespace win16ui {
namespace {

int& OverridesShown() {
  static int count = 0;
  return count;
}

}  // namespace

void BeginWaitCursor() {
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return;
  QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  ++OverridesShown();
}

void EndWaitCursor() {
  // Only what was set here is taken away: the host may have cursors of its own.
  if (OverridesShown() == 0) return;
  QApplication::restoreOverrideCursor();
  --OverridesShown();
}

}  // namespace win16ui
