// Where a colour lies in a window's backing image (or a copy of one): how
// many pixels have it exactly, and the rectangle they span.
#pragma once

#include <algorithm>

#include "win16/painting.h"

namespace win16::testing {

struct Extent {
  int count = 0;
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // right and bottom excluded
};

// `Image` has `width`, `height` and `At(x, y)` as WindowImage has.
template <typename Image>
Extent ExtentOf(const Image& image, COLORREF color) {
  Extent extent;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.At(x, y) != PixelOf(color)) continue;
      ++extent.count;
      extent.left = std::min(extent.left, x);
      extent.top = std::min(extent.top, y);
      extent.right = std::max(extent.right, x + 1);
      extent.bottom = std::max(extent.bottom, y + 1);
    }
  }
  return extent;
}

}  // namespace win16::testing
