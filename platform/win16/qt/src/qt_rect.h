// A rectangle of the seam as Qt takes it.
#pragma once

#include <QRect>

#include "win16/ui_backend.h"

namespace win16ui {

// Both exclude the right and bottom edges: the width is right - left.
inline QRect QtRect(const Win16Rect& rect) {
  return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

}  // namespace win16ui
